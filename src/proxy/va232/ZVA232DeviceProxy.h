#pragma once
// The online mirror of one VA232 gateway (a serial line carried over the network): a device
// proxy whose heartbeat outlasts the ten-second discovery probe, and whose one command sends the
// gateway a new network and serial configuration.
#include "ids/va232/ZVA232DeviceID.h"
#include "proxy/ZDeviceProxy.h"

class ZVA232DeviceProxy : public ZDeviceProxy
{
public:
    static constexpr juce::int32 C_objectID = 300010;
    static constexpr ZProxyCommandType C_commandConfigure = 22;
    static constexpr int C_configurationSize = 40;
    // The pause between a configuration and the probe that asks for the gateway's new answer.
    static constexpr int C_probePauseMs = 100;
    static const juce::String C_defaultVA232DeviceImageName; // "device_va232_png"

    // Takes the identity; every reload of the countdown adds 10 ticks.
    explicit ZVA232DeviceProxy(std::unique_ptr<ZDeviceID> identity);
    ~ZVA232DeviceProxy() override;

    // Command 22 with a gateway identity: the configuration to the broadcast address, then,
    // 100 ms later, the discovery probe. True once the configuration was sent. Other commands go
    // to the base.
    bool ZperformRemoteCommand(ZProxyCommandType command, const ZProxyValues& values) override;
    // Stores the flag; on a change sends "O" and returns true.
    bool ZsetProxyOnlineStatus(bool online) override;
    juce::String ZgetDeviceImageName() override;

    // The configuration of a gateway identity with the code of bytes 6 to 11 (six characters;
    // anything else leaves zeros there).
    static void ZbuildConfiguration(const ZVA232DeviceID& identity, const juce::String& code,
                                    unsigned char (&message)[C_configurationSize]);

private:
    bool zsendConfiguration(const ZVA232DeviceID& identity);

    JUCE_DECLARE_NON_COPYABLE(ZVA232DeviceProxy)
};
