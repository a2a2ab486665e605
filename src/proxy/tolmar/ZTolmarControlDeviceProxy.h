#pragma once
// The device proxy of a Tolmar control panel. Only the Tolmar device base is built: the panel is
// discovered, named and mapped like any Tolmar device; the panel's own commands are not built yet
// (the first proxy made logs this once), and its design load (command 19: configuration image,
// device name) is refused.
#include "core/ZLogger.h"
#include "proxy/tolmar/ZPanelDesignLoad.h"
#include "proxy/tolmar/ZTolmarDeviceProxy.h"

class ZTolmarControlDeviceProxy : public ZTolmarDeviceProxy
{
public:
    static constexpr ZorvanObjectID C_objectID = 300009;
    static constexpr ZProxyCommandType C_commandLoadDesign = ZPanelDesignLoad::C_commandLoadDesign;

    explicit ZTolmarControlDeviceProxy(std::unique_ptr<ZDeviceID> identity) : ZTolmarDeviceProxy(std::move(identity))
    {
        static std::atomic<bool> logged{false};
        if (!logged.exchange(true))
            ZLogger::Zlog(ZLOG_WARNING, "ZTolmarControlDeviceProxy: the control panel's own commands are not "
                                        "available yet; only discovery and mapping are");
    }
    ~ZTolmarControlDeviceProxy() override = default;

    bool ZperformRemoteCommand(ZProxyCommandType command, const ZProxyValues& values) override
    {
        if (command == C_commandLoadDesign && values.size() == 2)
        {
            static std::atomic<bool> loadLogged{false};
            if (ZPanelDesignLoad::ZgetImage(values) == nullptr)
                return false;
            return ZPanelDesignLoad::Zrefuse(*this, loadLogged,
                                             "ZTolmarControlDeviceProxy::zloadDevicePanelConfig: loading a control "
                                             "panel's design is not available yet; nothing was loaded");
        }
        return ZTolmarDeviceProxy::ZperformRemoteCommand(command, values);
    }

private:
    JUCE_DECLARE_NON_COPYABLE(ZTolmarControlDeviceProxy)
};
