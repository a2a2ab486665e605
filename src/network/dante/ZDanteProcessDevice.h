#pragma once
// One record per Dante device name, filled by the Dante processors, and the list that owns
// the records, finds them by name and keys them by device ID (provisional from 2^48 until the
// MAC of interface 0 is known). Records and list belong to the Dante processing thread.
#include "core/ZUnique64BitID.h"
#include "network/dante/ZDanteTypes.h"

#include <juce_core/juce_core.h>

#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

struct dr_txchannel_t;
struct dr_rxchannel_t;

struct ZDanteProcessDevice
{
    static constexpr int C_maxChannels = 128;
    static constexpr int C_interfaces = 2;

    juce::String name;
    juce::int64 deviceID = 0;
    dr_device_t* routingDevice = nullptr;
    bool online = false;
    bool keepAliveRegistered = false;
    bool manfVersionsReceived = false;
    juce::int64 manfQueryDueTime = 0;
    bool routingOpenPending = false;
    bool routingOpen = false;
    int reopenTickCount = 0;
    int reopensLeft = 5;
    bool pingPending = false;
    int pingRetriesLeft = -1;
    juce::uint32 pendingUpdateRequestId = 0;
    juce::uint64 manufacturerID = 0;
    juce::uint64 modelID = 0;
    juce::String manufacturerName, modelName, modelVersion;
    juce::String danteModelName, softwareVersion, firmwareVersion;
    juce::uint64 sampleRate = 0;
    juce::Array<juce::uint64> availableSampleRates;
    juce::uint64 encoding = 0;
    juce::Array<juce::uint64> availableEncodings;
    juce::uint64 txLatencyMinUs = 0, txFramesPerPacket = 0, rxLatencyMinUs = 0;
    std::array<ZorvanDanteClockState, C_interfaces> clockPortState{};
    ZorvanDanteClockServoState clockServoState = 6;
    bool clockPreferred = false;
    int clockDrift = 0;
    int clockMaxDrift = 0;
    juce::uint16 clockCapabilities = 0;
    std::array<juce::uint32, C_interfaces> ifTxUtil{}, ifRxUtil{}, ifTxErrors{}, ifRxErrors{};
    std::array<juce::uint16, C_interfaces> ifFlags{};
    juce::uint32 capabilityFlags = 0;
    int numInterfaces = 0;
    juce::uint16 numTxChannels = 0, numRxChannels = 0;
    std::array<std::array<juce::uint8, 6>, C_interfaces> interfaceMac{};
    std::array<juce::uint32, C_interfaces> interfaceIP{}, interfaceSubnet{}, interfaceGateway{}, interfaceDNS{};
    std::array<bool, C_interfaces> interfaceDHCP{};
    std::array<juce::String, C_maxChannels> txChannelName, txChannelLabel;
    std::array<int, C_maxChannels> txChannelSampleRate{};
    std::array<bool, C_maxChannels> txChannelEnabled{}, txChannelMuted{};
    std::array<juce::String, C_maxChannels> rxChannelName, rxChannelSubscription;
    std::array<int, C_maxChannels> rxChannelSampleRate{};
    std::array<bool, C_maxChannels> rxChannelMuted{};
    // The routing channel handles, copied when the channel lists were read; valid while
    // routingDevice is, and emptied when it closes.
    std::vector<dr_txchannel_t*> txChannels;
    std::vector<dr_rxchannel_t*> rxChannels;

    // Closes the routing connection, if open, and forgets its channel handles.
    void ZcloseRouting();

    // Setters of the decoders: a bad index logs and changes nothing; true when a stored value
    // changed (the caller tells listeners only then).
    bool ZsetDanteDeviceClockState(int interface, ZorvanDanteClockState state);
    bool ZsetDanteDevieIfTxUtil(int interface, juce::uint32 value);
    bool ZsetDanteDevieIfRxUtil(int interface, juce::uint32 value);
    bool ZsetDanteDevieIfTxError(int interface, juce::uint32 value);
    bool ZsetDanteDevieIfRxError(int interface, juce::uint32 value);
    bool ZsetDanteDevieIfFlags(int interface, juce::uint16 value);
    bool ZsetDanteDeviceInterfaceMac(int interface, const juce::uint8* mac);
    bool ZsetDanteDeviceInterfaceIP(int interface, juce::uint32 value);
    bool ZsetDanteDeviceInterfaceSubnet(int interface, juce::uint32 value);
    bool ZsetDanteDeviceInterfaceGateway(int interface, juce::uint32 value);
    bool ZsetDanteDeviceInterfaceDNS(int interface, juce::uint32 value);
    bool ZsetDanteDeviceInterfaceDHCP(int interface, bool value);
    bool ZupdateTransmitChannelName(int channel, const juce::String& channelName, const juce::String& label);
    bool ZupdateTransmitChannelInfo(int channel, int rate, bool enabled, bool muted);
    bool ZupdateReceiveChannelName(int channel, const juce::String& channelName);
    bool ZupdateReceiveChannelConnectionName(int channel, const juce::String& subscription);
    bool ZudpateReceiveChannelInfo(int channel, int rate, bool muted);
};

class ZDanteProcessDeviceList
{
public:
    ZDanteProcessDeviceList();
    ~ZDanteProcessDeviceList();

    // h = h * 101 + code point, modulo 2^64, from 0.
    static juce::uint64 ZhashName(const juce::String& name);

    ZDanteProcessDevice* ZfindByName(const juce::String& name) const;
    ZDanteProcessDevice* ZfindByID(juce::int64 deviceID) const;
    // Null when the name (by hash) or the new ID is already present.
    ZDanteProcessDevice* ZcreateProcessDevice(const juce::String& name);
    void ZdestroyProcessDevice(const juce::String& name);
    void ZchangeProcessDeviceID(const juce::String& name, juce::int64 newID);
    // Destroys every record and starts the IDs again.
    void Zclear();

    int Zsize() const { return (int) devicesByName.size(); }
    // Calls f(record) on every record; f must not create or destroy records.
    template <typename F>
    void ZforEach(F&& f) const
    {
        for (const auto& entry : devicesByName)
            f(entry.second.get());
    }

    // The device ID a MAC address gives: its six bytes read as a big-endian number.
    static juce::int64 ZidFromMac(const juce::uint8* mac);

private:
    std::unordered_map<juce::uint64, std::unique_ptr<ZDanteProcessDevice>> devicesByName;
    std::unordered_map<juce::int64, ZDanteProcessDevice*> devicesByID;
    ZUnique64BitID idAllocator{ZUnique64BitID::C_danteFirstID};

    JUCE_DECLARE_NON_COPYABLE(ZDanteProcessDeviceList)
};
