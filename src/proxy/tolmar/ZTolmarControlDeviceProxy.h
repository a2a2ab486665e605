#pragma once
// The device proxy of a Tolmar control panel. Only the Tolmar device base is built: the panel is
// discovered, named and mapped like any Tolmar device; the panel's own commands are not built yet
// (the first proxy made logs this once).
#include "core/ZLogger.h"
#include "proxy/tolmar/ZTolmarDeviceProxy.h"

class ZTolmarControlDeviceProxy : public ZTolmarDeviceProxy
{
public:
    static constexpr ZorvanObjectID C_objectID = 300009;

    explicit ZTolmarControlDeviceProxy(std::unique_ptr<ZDeviceID> identity) : ZTolmarDeviceProxy(std::move(identity))
    {
        static std::atomic<bool> logged{false};
        if (!logged.exchange(true))
            ZLogger::Zlog(ZLOG_WARNING, "ZTolmarControlDeviceProxy: the control panel's own commands are not "
                                        "available yet; only discovery and mapping are");
    }
    ~ZTolmarControlDeviceProxy() override = default;

private:
    JUCE_DECLARE_NON_COPYABLE(ZTolmarControlDeviceProxy)
};
