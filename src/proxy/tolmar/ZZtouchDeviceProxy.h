#pragma once
// The device proxy of a Ztouch touch panel. Discovery, naming and mapping are the Tolmar device
// base's; the design load (command 19: configuration image, driver list text, device name) is
// refused until the panel's file transfer is built.
#include "proxy/tolmar/ZPanelDesignLoad.h"
#include "proxy/tolmar/ZTolmarDeviceProxy.h"

class ZZtouchDeviceProxy : public ZTolmarDeviceProxy
{
public:
    static constexpr ZorvanObjectID C_objectID = 300011;
    static constexpr ZProxyCommandType C_commandLoadDesign = ZPanelDesignLoad::C_commandLoadDesign;

    explicit ZZtouchDeviceProxy(std::unique_ptr<ZDeviceID> identity) : ZTolmarDeviceProxy(std::move(identity)) {}
    ~ZZtouchDeviceProxy() override = default;

    bool ZperformRemoteCommand(ZProxyCommandType command, const ZProxyValues& values) override
    {
        if (command == C_commandLoadDesign && values.size() == 3)
        {
            static std::atomic<bool> logged{false};
            if (ZPanelDesignLoad::ZgetImage(values) == nullptr)
                return false;
            return ZPanelDesignLoad::Zrefuse(*this, logged,
                                             "ZZtouchDeviceProxy::zloadDevicePanelConfig: loading a touch panel's "
                                             "design is not available yet; nothing was loaded");
        }
        return ZTolmarDeviceProxy::ZperformRemoteCommand(command, values);
    }

private:
    JUCE_DECLARE_NON_COPYABLE(ZZtouchDeviceProxy)
};
