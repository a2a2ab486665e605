#pragma once
// The online mirror of one Dante device: per-interface link state and the per-channel tables
// of its transmit and receive channels, and the channel configuration requests the physical
// device forwards to it.
#include "ids/ZDanteDeviceID.h"
#include "proxy/ZDeviceProxy.h"

class ZDanteDeviceProxy : public ZDeviceProxy
{
public:
    static constexpr int C_maxInterfaces = 2;
    static constexpr int C_maxChannels = 128;

    explicit ZDanteDeviceProxy(std::unique_ptr<ZDeviceID> identity);
    ~ZDanteDeviceProxy() override;

    // Stores the flag and, when it changed, sends "q" (the network timer registration comes with the timer).
    bool ZsetProxyOnlineStatus(bool online) override;
    // Interface 0's MAC and IP address and DHCP flag; null or false without a Dante identity.
    const unsigned char* ZgetDeviceMacAddress() override;
    const unsigned char* ZgetDeviceIPAddress() override;
    bool ZgetDeviceDHCPEnableFlag() override;
    int ZgetNetworkViewGUIObjectID() override { return 410007; }
    juce::String ZgetDeviceImageName() override;
    // Network audio inputs and outputs are the identity's receive and transmit counts.
    int ZgetNumIOPoints(ZorvanIOType type, ZorvanIOBehavior behavior) override;

    // The identity as a Dante identity, or null.
    ZDanteDeviceID* ZgetDanteIdentity() const;

    // Per-interface getters: interfaces 0 and 1; any other number is logged and answers
    // null, false or 0.
    int ZgetDanteNumOfInterface() const;
    const unsigned char* ZgetDanteDeviceIp(int interfaceNumber) const;
    const unsigned char* ZgetDanteDeviceSubnetMask(int interfaceNumber) const;
    const unsigned char* ZgetDanteDeviceGateway(int interfaceNumber) const;
    bool ZgetDanteDeviceDHCP(int interfaceNumber) const;
    bool ZgetDanteInterfaceOnline(int interfaceNumber) const;
    juce::uint32 ZgetDanteInterfaceSpeed(int interfaceNumber) const;

    // The identity's receive (input) and transmit (output) channel counts; 0 without identity.
    int ZgetDanteNumOfInput() const;
    int ZgetDanteNumOfOutput() const;

    // Per-channel tables by channel index from 0; null until the device has reported them.
    const juce::StringArray* ZgetDanteTransmitChannelNames() const { return zorNull(transmitChannelNames); }
    const juce::StringArray* ZgetDanteTransmitChannelLabels() const { return zorNull(transmitChannelLabels); }
    const juce::StringArray* ZgetDanteReceiveChannelNames() const { return zorNull(receiveChannelNames); }
    const juce::StringArray* ZgetDanteReceiveConnectionNames() const { return zorNull(receiveConnectionNames); }

    // Channel configuration towards the device; callers neither wait nor read a result. Dante
    // control is not built yet: each kind is dropped and logged once.
    virtual void ZconfigSetDeviceTransmitChannelLabel(unsigned int channel, const juce::String& label);
    virtual void ZconfigSetDeviceReceiveChannelName(unsigned int channel, const juce::String& name);
    virtual void ZconfigConnectDeviceReceiveChannel(unsigned int channel, const juce::String& sourceDevice,
                                                    const juce::String& sourceChannel);
    virtual void ZconfigClearDeviceReceiveChannel(unsigned int channel);
    virtual void ZconfigSetDeviceTransmitChannelMute(unsigned int channel, bool mute);
    virtual void ZconfigDeviceEncodingFormat(juce::uint64 encoding);
    virtual void ZconfigDeviceUnicastPerformance(juce::uint64 latency, juce::uint64 fpp);

    static const juce::String C_defaultDanteDeviceImageName; // device_dante_png

    // Link state per interface, written by the Dante events.
    bool interfaceOnline[C_maxInterfaces] = {false, false};
    juce::uint32 interfaceSpeed[C_maxInterfaces] = {0, 0};
    // Channel tables as the device reported them (empty: not reported).
    juce::StringArray transmitChannelNames;
    juce::StringArray transmitChannelLabels;
    juce::StringArray receiveChannelNames;
    juce::StringArray receiveConnectionNames;
    juce::Array<bool> transmitChannelMuteStates;
    juce::Array<bool> transmitChannelEnableStates;
    juce::Array<int> transmitChannelSamplingRates;
    juce::Array<bool> receiveChannelMuteStates;
    juce::Array<int> receiveChannelSamplingRates;

    // One channel's entry of the tables above; channels not reported answer an empty text,
    // muted, disabled or 0.
    juce::String ZgetDanteTransmitChannelName(int channel) const { return transmitChannelNames[channel]; }
    juce::String ZgetDanteTransmitChannelLabel(int channel) const { return transmitChannelLabels[channel]; }
    juce::String ZgetDanteReceiveChannelName(int channel) const { return receiveChannelNames[channel]; }
    juce::String ZgetDanteReceiveConnectionName(int channel) const { return receiveConnectionNames[channel]; }
    bool ZgetDanteTransmitChannelMuteState(int channel) const;
    bool ZgetDanteTransmitChannelEnableState(int channel) const { return transmitChannelEnableStates[channel]; }
    int ZgetDanteTransmitChannelSamplingRate(int channel) const { return transmitChannelSamplingRates[channel]; }
    bool ZgetDanteReceiveChannelMuteState(int channel) const;
    int ZgetDanteReceiveChannelSamplingRate(int channel) const { return receiveChannelSamplingRates[channel]; }

private:
    // True for interface 0 or 1; otherwise logs the operation's invalid-interface line.
    static bool zcheckInterface(const char* operation, int interfaceNumber);
    static const juce::StringArray* zorNull(const juce::StringArray& table)
    {
        return table.isEmpty() ? nullptr : &table;
    }

    JUCE_DECLARE_NON_COPYABLE(ZDanteDeviceProxy)
};
