#pragma once
// A Tolmar device proxy for a device reached by its IP address on another LAN segment: it runs
// the remote device-information query (command 39) and tells its change listeners when one ends.
#include "proxy/tolmar/ZTolmarDeviceProxy.h"

class ZTolmarWanDeviceProxy : public ZTolmarDeviceProxy
{
public:
    static constexpr ZorvanObjectID C_objectID = 300014;

    explicit ZTolmarWanDeviceProxy(std::unique_ptr<ZDeviceID> identity) : ZTolmarDeviceProxy(std::move(identity))
    {
        ZsetDeviceAsWanBased(true);
    }
    ~ZTolmarWanDeviceProxy() override = default;

    bool ZperformRemoteCommand(ZProxyCommandType command, const ZProxyValues& values) override
    {
        const bool done = ZTolmarDeviceProxy::ZperformRemoteCommand(command, values);
        if (command == C_commandWanDeviceInfo)
            ZsendChangeMessage();
        return done;
    }

private:
    JUCE_DECLARE_NON_COPYABLE(ZTolmarWanDeviceProxy)
};
