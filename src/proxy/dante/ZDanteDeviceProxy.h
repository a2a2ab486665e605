#pragma once
// The online mirror of one Dante device: per-interface link state and the per-channel tables
// of its transmit and receive channels, and the channel configuration requests the physical
// device forwards to it.
#include "ids/dante/ZDanteDeviceID.h"
#include "network/dante/ZDanteTypes.h"
#include "proxy/ZDeviceProxy.h"

#include <array>

class ZDanteDeviceProxy : public ZDeviceProxy
{
public:
    ZDanteDeviceProxy* ZasDanteDeviceProxy() override { return this; }
    static constexpr int C_maxInterfaces = 2;
    static constexpr int C_maxChannels = 128;
    using ZDanteStringTable = std::array<juce::String, C_maxChannels>;
    using ZDanteIntTable = std::array<juce::int32, C_maxChannels>;
    using ZDanteBoolTable = std::array<bool, C_maxChannels>;
    using ZDantePendingTable = std::array<juce::uint16, C_maxChannels>;

    explicit ZDanteDeviceProxy(std::unique_ptr<ZDeviceID> identity);
    ~ZDanteDeviceProxy() override;

    // Stores the flag and, when it changed, sends "q" and joins (online) or leaves the network
    // timer; false when unchanged.
    bool ZsetProxyOnlineStatus(bool online) override;
    // One network tick: the interface statistics query while online and enabled (no heartbeat).
    void ZtimerCallback() override;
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
    // Gives what read returns of the Dante identity, read under the identity lock; read gets
    // null without one.
    template <typename Read>
    auto ZreadDanteIdentity(Read&& read) const
    {
        return ZreadDeviceIdentity([&read](const ZDeviceID* identity)
                                   { return read(dynamic_cast<const ZDanteDeviceID*>(identity)); });
    }

    // Per-interface getters: interfaces 0 and 1; any other number is logged and answers
    // null, false or 0.
    int ZgetDanteNumOfInterface() const;
    const unsigned char* ZgetDanteDeviceIp(int interfaceNumber) const;
    const unsigned char* ZgetDanteDeviceSubnetMask(int interfaceNumber) const;
    const unsigned char* ZgetDanteDeviceGateway(int interfaceNumber) const;
    bool ZgetDanteDeviceDHCP(int interfaceNumber) const;
    const unsigned char* ZgetDanteDeviceMac(int interfaceNumber) const;
    bool ZgetDanteInterfaceOnline(int interfaceNumber) const;
    juce::uint32 ZgetDanteInterfaceSpeed(int interfaceNumber) const;

    // The identity's receive (input) and transmit (output) channel counts; 0 without identity.
    int ZgetDanteNumOfInput() const;
    int ZgetDanteNumOfOutput() const;

    // The proxy's fixed channel tables, by channel index from 0.
    const ZDanteStringTable* ZgetDanteTransmitChannelNames() const { return &transmitChannelNames; }
    const ZDanteStringTable* ZgetDanteTransmitChannelLabels() const { return &transmitChannelLabels; }
    const ZDanteStringTable* ZgetDanteReceiveChannelNames() const { return &receiveChannelNames; }
    const ZDanteStringTable* ZgetDanteReceiveConnectionNames() const { return &receiveConnectionNames; }

    // Stores the reported name, product type, model ID, vendor, manufacturer ID and product
    // version in the Dante identity; "p" when any changed.
    void ZdeviceIdentityUpdate(const juce::String& name, const juce::String& manufacturerName,
                               juce::uint64 manufacturerID, const juce::String& modelName, juce::uint64 modelID,
                               const juce::String& modelVersion);
    // Asks the Dante processors for a fresh interface statistics report of this device.
    void ZsendDeviceIfstatQuery();
    // Drops the device from the Dante processors.
    void ZcleanupAndDisconnectDevice();

    // Requests towards the device through the Dante processors, by the identity's name; without
    // identity each is logged and dropped. The answer comes back as a Dante report.
    void ZsendDeviceSoftReset();
    void ZsendDeviceIdentify();
    void ZsendDeviceIfstatClearError();
    void ZconfigDeviceClockingPerferredMaster(bool preferred);
    void ZconfigDeviceClockingSlaveOnly(bool slaveOnly);
    void ZconfigDeviceSamplingRate(juce::uint64 rate);
    virtual void ZconfigDeviceEncodingFormat(juce::uint64 encoding);
    void ZconfigDeviceInterfaceDynamic(int interfaceNumber);
    // Addresses with the first octet most significant.
    void ZconfigDeviceInterfaceStatic(int interfaceNumber, int ip, int mask, int dns, int gateway);
    virtual void ZconfigDeviceUnicastPerformance(juce::uint64 latency, juce::uint64 fpp);
    // The device keeps its name in the identity until it reports the new one.
    void ZconfigSetDeviceName(const juce::String& newName);

    // Channel requests (channels 0..127): each stores the new value in its table and sets its
    // pending bit before the request goes out; a value equal to the table's sends nothing.
    // A subscription is stored as "channel@device".
    virtual void ZconfigConnectDeviceReceiveChannel(unsigned int channel, const juce::String& sourceDevice,
                                                    const juce::String& sourceChannel);
    virtual void ZconfigClearDeviceReceiveChannel(unsigned int channel);
    virtual void ZconfigSetDeviceReceiveChannelName(unsigned int channel, const juce::String& name);
    // The request carries the previous label too, for the device to drop it.
    virtual void ZconfigSetDeviceTransmitChannelLabel(unsigned int channel, const juce::String& label);
    void ZconfigSetDeviceReceiveChannelMute(unsigned int channel, bool mute);
    virtual void ZconfigSetDeviceTransmitChannelMute(unsigned int channel, bool mute);
    void ZconfigSetDeviceTransmitChannelEnable(unsigned int channel, bool enable);

    static const juce::String C_defaultDanteDeviceImageName; // device_dante_png

    // Bits of channelPendingFlags: changes asked of the device and not yet reported back.
    static constexpr juce::uint16 PENDING_TX_NAME = 0x01;
    static constexpr juce::uint16 PENDING_TX_LABEL = 0x02;
    static constexpr juce::uint16 PENDING_TX_ENABLE = 0x04;
    static constexpr juce::uint16 PENDING_TX_MUTE = 0x08;
    static constexpr juce::uint16 PENDING_RX_NAME = 0x20;
    static constexpr juce::uint16 PENDING_RX_MUTE = 0x40;
    static constexpr juce::uint16 PENDING_RX_CONNECTION = 0x80;

    // Written by the Dante device proxy manager from the Dante events.
    bool ioCountReceived = false;
    bool identityReceived = false;
    bool proxyAnnounced = false;
    // Its MAC-based ID came from the device cache and no live link report has confirmed it yet.
    bool idFromCache = false;
    std::atomic<bool> ifstatPeriodicQueryEnabled{false}; // read by the network timer's ticks
    bool interfaceOnline[C_maxInterfaces] = {false, false};
    juce::uint64 unicastLatency = 0;
    juce::uint64 latencyFPP = 0;
    juce::uint64 latencyMin = 0;
    ZorvanDanteClockState clockState[C_maxInterfaces] = {0, 0};
    juce::String clockStateName[C_maxInterfaces];
    ZorvanDanteClockServoState clockServoState = 6;
    juce::String clockServoStateName;
    juce::int32 clockDrift = 0;
    juce::int32 clockMaxDrift = 0;
    juce::uint16 clockCapabilityFlag = 0;
    juce::uint32 interfaceTxUtil[C_maxInterfaces] = {0, 0};
    juce::uint32 interfaceRxUtil[C_maxInterfaces] = {0, 0};
    juce::uint32 interfaceTxError[C_maxInterfaces] = {0, 0};
    juce::uint32 interfaceRxError[C_maxInterfaces] = {0, 0};
    juce::uint16 interfaceFlags[C_maxInterfaces] = {0, 0};
    juce::uint32 interfaceSpeed[C_maxInterfaces] = {0, 0};
    ZDanteStringTable transmitChannelNames;
    ZDanteStringTable transmitChannelLabels;
    ZDanteIntTable transmitChannelSamplingRates{};
    ZDanteBoolTable transmitChannelEnableStates = zfilled(false);
    ZDanteBoolTable transmitChannelMuteStates = zfilled(true);
    ZDanteStringTable receiveChannelNames;
    ZDanteStringTable receiveConnectionNames;
    ZDanteIntTable receiveChannelSamplingRates{};
    ZDanteBoolTable receiveChannelMuteStates = zfilled(true);
    ZDantePendingTable channelPendingFlags{};

    // One channel's entry: transmit channels below the output count, receive channels below the
    // input count (only 0..127 without identity); others are logged and answer empty, false or 0.
    const juce::String& ZgetDanteTransmitChannelName(int channel) const;
    const juce::String& ZgetDanteTransmitChannelLabel(int channel) const;
    juce::int32 ZgetDanteTransmitChannelSamplingRate(int channel) const;
    bool ZgetDanteTransmitChannelMuteState(int channel) const;
    bool ZgetDanteTransmitChannelEnableState(int channel) const;
    const juce::String& ZgetDanteReceiveChannelName(int channel) const;
    juce::int32 ZgetDanteReceiveChannelSamplingRate(int channel) const;
    bool ZgetDanteReceiveChannelMuteState(int channel) const;
    const juce::String& ZgetDanteReceiveConnectionName(int channel) const;

private:
    // True for interface 0 or 1; otherwise logs the operation's invalid-interface line.
    static bool zcheckInterface(const char* operation, int interfaceNumber);
    // True for a channel below the count (the table bound without identity); otherwise logs
    // the operation's invalid-channel line.
    bool zcheckTransmitChannel(const char* operation, int channel) const;
    bool zcheckReceiveChannel(const char* operation, int channel) const;
    static bool zcheckChannel(const char* operation, const char* side, int channel, int count);
    // The identity's Dante name, or logs the operation's missing-name line and answers false.
    bool zdanteName(const char* operation, juce::String& name) const;
    // Sends through the Dante processors with the identity's name; nothing without it.
    template <typename Send>
    void zsendRequest(const char* operation, Send&& send);
    // Stores value in table[channel] and sets the pending bit, then sends; nothing when the
    // channel is beyond the tables or the value is already stored.
    template <typename Value, typename Send>
    void zmirrorAndSend(const char* operation, unsigned int channel, std::array<Value, C_maxChannels>& table,
                        const Value& value, juce::uint16 pendingBit, Send&& send);
    static ZDanteBoolTable zfilled(bool value)
    {
        ZDanteBoolTable table;
        table.fill(value);
        return table;
    }

    JUCE_DECLARE_NON_COPYABLE(ZDanteDeviceProxy)
};
