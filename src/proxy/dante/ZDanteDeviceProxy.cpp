/*
 * Answers questions about one Dante device from two places: the Dante identity, which holds names,
 * addresses and channel counts, and the proxy's own tables, which hold link state and per-channel
 * values. Each interface or channel getter first passes its index through a check that logs a bad
 * one, then answers a neutral value instead of reading past an array. The identity is found by a
 * cast on each call, so a proxy without a Dante identity still answers. Identity reports are
 * stored under the identity lock, and a change message follows once the lock is released.
 */
#include "proxy/dante/ZDanteDeviceProxy.h"

#include "core/ZLogger.h"
#include "network/transport/ZNetworkTimer.h"

const juce::String ZDanteDeviceProxy::C_defaultDanteDeviceImageName{"device_dante_png"};

ZDanteDeviceProxy::ZDanteDeviceProxy(std::unique_ptr<ZDeviceID> identity) : ZDeviceProxy(std::move(identity)) {}

ZDanteDeviceProxy::~ZDanteDeviceProxy()
{
    // Before the fields go: a tick of the network timer may be about to read them.
    if (auto* timer = ZNetworkTimerManager::ZgetInstance())
        timer->ZremoveTimerListener(this);
}

juce::String ZDanteDeviceProxy::ZgetDeviceImageName()
{
    return C_defaultDanteDeviceImageName;
}

// The base answers false for an unchanged flag, and the early return then keeps a repeated report
// from sending a second message or touching the timer. Listeners are told before the timer
// registration follows the new flag.
bool ZDanteDeviceProxy::ZsetProxyOnlineStatus(bool online)
{
    if (!ZDeviceProxy::ZsetProxyOnlineStatus(online))
        return false;
    ZsendActionMessage(Z_ACTION_DANTE_ONLINE_CHANGED);
    zfollowOnlineFlagWithTimer();
    return true;
}

// Both conditions are tested again at each tick, so clearing ifstatPeriodicQueryEnabled stops the
// queries without leaving the timer.
void ZDanteDeviceProxy::ZtimerCallback()
{
    if (ZisProxyOnline() && ifstatPeriodicQueryEnabled)
        ZsendDeviceIfstatQuery();
}

const unsigned char* ZDanteDeviceProxy::ZgetDeviceMacAddress()
{
    auto* identity = ZgetDanteIdentity();
    return identity != nullptr ? identity->ZgetDanteDeviceMac(0) : nullptr;
}

const unsigned char* ZDanteDeviceProxy::ZgetDeviceIPAddress()
{
    auto* identity = ZgetDanteIdentity();
    return identity != nullptr ? identity->ZgetDanteDeviceIP(0) : nullptr;
}

bool ZDanteDeviceProxy::ZgetDeviceDHCPEnableFlag()
{
    const auto* identity = ZgetDanteIdentity();
    return identity != nullptr && identity->danteDeviceDHCP[0];
}

// Input and output are seen from the device: what it receives from the network counts as input,
// what it transmits as output. Another type or behavior has no points here and gives 0.
int ZDanteDeviceProxy::ZgetNumIOPoints(ZorvanIOType type, ZorvanIOBehavior behavior)
{
    if (type != Z_IO_NETWORK_AUDIO)
        return 0;
    if (behavior == Z_IO_INPUT)
        return ZgetDanteNumOfInput();
    if (behavior == Z_IO_OUTPUT)
        return ZgetDanteNumOfOutput();
    return 0;
}

// Null when there is no identity or when it is of another kind. The pointer stays owned by the
// proxy, and no lock is taken here, so code that writes through it takes identityLock itself.
ZDanteDeviceID* ZDanteDeviceProxy::ZgetDanteIdentity() const
{
    return dynamic_cast<ZDanteDeviceID*>(deviceIdentity.get());
}

bool ZDanteDeviceProxy::zcheckInterface(const char* operation, int interfaceNumber)
{
    if (interfaceNumber == 0 || interfaceNumber == 1)
        return true;
    ZLogger::Zlog(ZLOG_ERROR, juce::String("ZDanteDeviceProxy->") + operation + ": Invalid interface Number " +
                                  juce::String(interfaceNumber));
    return false;
}

int ZDanteDeviceProxy::ZgetDanteNumOfInterface() const
{
    const auto* identity = ZgetDanteIdentity();
    return identity != nullptr ? identity->danteNumOfInterface : 0;
}

// The interface check stands first in the condition, so a bad number is logged even when there is
// no identity; a missing identity alone gives null without a log line. The same holds for the
// other address getters. The result points into the identity and is valid no longer than it.
const unsigned char* ZDanteDeviceProxy::ZgetDanteDeviceIp(int interfaceNumber) const
{
    auto* identity = ZgetDanteIdentity();
    if (!zcheckInterface("ZgetDanteDeviceIp", interfaceNumber) || identity == nullptr)
        return nullptr;
    return identity->ZgetDanteDeviceIP(interfaceNumber);
}

const unsigned char* ZDanteDeviceProxy::ZgetDanteDeviceSubnetMask(int interfaceNumber) const
{
    const auto* identity = ZgetDanteIdentity();
    if (!zcheckInterface("ZgetDanteDeviceSubnetMask", interfaceNumber) || identity == nullptr)
        return nullptr;
    return identity->danteDeviceSubnetMask[interfaceNumber];
}

const unsigned char* ZDanteDeviceProxy::ZgetDanteDeviceGateway(int interfaceNumber) const
{
    const auto* identity = ZgetDanteIdentity();
    if (!zcheckInterface("ZgetDanteDeviceGateway", interfaceNumber) || identity == nullptr)
        return nullptr;
    return identity->danteDeviceGateway[interfaceNumber];
}

bool ZDanteDeviceProxy::ZgetDanteDeviceDHCP(int interfaceNumber) const
{
    const auto* identity = ZgetDanteIdentity();
    if (!zcheckInterface("ZgetDanteDeviceDHCP", interfaceNumber) || identity == nullptr)
        return false;
    return identity->danteDeviceDHCP[interfaceNumber];
}

const unsigned char* ZDanteDeviceProxy::ZgetDanteDeviceMac(int interfaceNumber) const
{
    auto* identity = ZgetDanteIdentity();
    if (!zcheckInterface("ZgetDanteDeviceMac", interfaceNumber) || identity == nullptr)
        return nullptr;
    return identity->ZgetDanteDeviceMac(interfaceNumber);
}

// Link state lives in the proxy and not in the identity, so this needs no identity. The check must
// stay on the left: it guards the array index on the right.
bool ZDanteDeviceProxy::ZgetDanteInterfaceOnline(int interfaceNumber) const
{
    return zcheckInterface("ZgetDanteInterfaceOnline", interfaceNumber) && interfaceOnline[interfaceNumber];
}

juce::uint32 ZDanteDeviceProxy::ZgetDanteInterfaceSpeed(int interfaceNumber) const
{
    return zcheckInterface("ZgetDanteInterfaceSpeed", interfaceNumber) ? interfaceSpeed[interfaceNumber] : 0;
}

int ZDanteDeviceProxy::ZgetDanteNumOfInput() const
{
    const auto* identity = ZgetDanteIdentity();
    return identity != nullptr ? identity->danteNumOfInput : 0;
}

int ZDanteDeviceProxy::ZgetDanteNumOfOutput() const
{
    const auto* identity = ZgetDanteIdentity();
    return identity != nullptr ? identity->danteNumOfOutput : 0;
}

// Two upper bounds are needed because the count comes from the device while the tables have a
// fixed size. With a count of 16, channel 16 fails the first; with a count of 200, channel 130
// passes the first and is stopped by the table size of 128.
bool ZDanteDeviceProxy::zcheckChannel(const char* operation, const char* side, int channel, int count)
{
    if (channel >= 0 && channel < count && channel < C_maxChannels)
        return true;
    ZLogger::Zlog(ZLOG_ERROR, juce::String("ZDanteDeviceProxy->") + operation + ": Invalid " + side +
                                  " Channel Number " + juce::String(channel));
    return false;
}

// Without an identity the count would read 0 and refuse every channel, so the table size stands in
// and channels 0 to 127 remain readable.
bool ZDanteDeviceProxy::zcheckTransmitChannel(const char* operation, int channel) const
{
    const bool identity = ZgetDanteIdentity() != nullptr;
    return zcheckChannel(operation, "Output", channel, identity ? ZgetDanteNumOfOutput() : C_maxChannels);
}

bool ZDanteDeviceProxy::zcheckReceiveChannel(const char* operation, int channel) const
{
    const bool identity = ZgetDanteIdentity() != nullptr;
    return zcheckChannel(operation, "Input", channel, identity ? ZgetDanteNumOfInput() : C_maxChannels);
}

namespace
{
// The text getters return references, so a refused channel needs a string that outlives the call.
// This one is built at first use and shared by them all.
const juce::String& zemptyText()
{
    static const juce::String empty;
    return empty;
}
} // namespace

const juce::String& ZDanteDeviceProxy::ZgetDanteTransmitChannelName(int channel) const
{
    return zcheckTransmitChannel("ZgetDanteTransmitChannelName", channel) ? transmitChannelNames[(size_t) channel]
                                                                          : zemptyText();
}

const juce::String& ZDanteDeviceProxy::ZgetDanteTransmitChannelLabel(int channel) const
{
    return zcheckTransmitChannel("ZgetDanteTransmitChannelLabel", channel) ? transmitChannelLabels[(size_t) channel]
                                                                           : zemptyText();
}

juce::int32 ZDanteDeviceProxy::ZgetDanteTransmitChannelSamplingRate(int channel) const
{
    return zcheckTransmitChannel("ZgetDanteTransmitChannelSamplingRate", channel)
               ? transmitChannelSamplingRates[(size_t) channel]
               : 0;
}

// A refused channel answers false, that is, not muted, whereas a valid channel without a report
// yet answers true, because the mute table starts filled with true.
bool ZDanteDeviceProxy::ZgetDanteTransmitChannelMuteState(int channel) const
{
    return zcheckTransmitChannel("ZgetDanteTransmitChannelMuteState", channel) &&
           transmitChannelMuteStates[(size_t) channel];
}

bool ZDanteDeviceProxy::ZgetDanteTransmitChannelEnableState(int channel) const
{
    return zcheckTransmitChannel("ZgetDanteTransmitChannelEnableState", channel) &&
           transmitChannelEnableStates[(size_t) channel];
}

const juce::String& ZDanteDeviceProxy::ZgetDanteReceiveChannelName(int channel) const
{
    return zcheckReceiveChannel("ZgetDanteReceiveChannelName", channel) ? receiveChannelNames[(size_t) channel]
                                                                        : zemptyText();
}

juce::int32 ZDanteDeviceProxy::ZgetDanteReceiveChannelSamplingRate(int channel) const
{
    return zcheckReceiveChannel("ZgetDanteReceiveChannelSamplingRate", channel)
               ? receiveChannelSamplingRates[(size_t) channel]
               : 0;
}

bool ZDanteDeviceProxy::ZgetDanteReceiveChannelMuteState(int channel) const
{
    return zcheckReceiveChannel("ZgetDanteReceiveChannelMuteState", channel) &&
           receiveChannelMuteStates[(size_t) channel];
}

const juce::String& ZDanteDeviceProxy::ZgetDanteReceiveConnectionName(int channel) const
{
    return zcheckReceiveChannel("ZgetDanteReceiveConnectionName", channel) ? receiveConnectionNames[(size_t) channel]
                                                                           : zemptyText();
}

// Without a Dante identity the report is dropped silently. All six fields are compared and stored
// under one hold of the lock, so a reader that takes it sees either the old set or the new one,
// and several changed fields still give a single message.
void ZDanteDeviceProxy::ZdeviceIdentityUpdate(const juce::String& name, const juce::String& manufacturerName,
                                              juce::uint64 manufacturerID, const juce::String& modelName,
                                              juce::uint64 modelID, const juce::String& modelVersion)
{
    bool changed = false;
    {
        std::lock_guard<std::recursive_mutex> guard(identityLock);
        auto* identity = ZgetDanteIdentity();
        if (identity == nullptr)
            return;
        // Generic because the fields are strings as well as integers. The flag is set just on a
        // real difference, so the same report arriving twice sends nothing the second time.
        const auto store = [&changed](auto& field, const auto& value)
        {
            if (field == value)
                return;
            field = value;
            changed = true;
        };
        store(identity->deviceName, name);
        store(identity->danteDeviceProductType, modelName);
        store(identity->danteModelID, modelID);
        store(identity->danteDeviceVendor, manufacturerName);
        store(identity->danteManufacturerID, manufacturerID);
        store(identity->danteDeviceProductVersion, modelVersion);
    }
    if (changed)
        ZsendActionMessage(Z_ACTION_DANTE_IDENTITY_CHANGED);
}

// Copies the name out inside the read callback, so the caller can use it afterwards without
// holding on to the identity. On failure the caller's string is left as it was. An empty name
// still counts as found, since the test is for the identity and not for its text.
bool ZDanteDeviceProxy::zdanteName(const char* operation, juce::String& name) const
{
    const bool found = ZreadDeviceIdentity(
        [&name](const ZDeviceID* identity)
        {
            if (dynamic_cast<const ZDanteDeviceID*>(identity) == nullptr)
                return false;
            name = identity->deviceName;
            return true;
        });
    if (!found)
        ZLogger::Zlog(ZLOG_ERROR,
                      juce::String("ZDanteDeviceProxy->") + operation + ": Error getting Dante Device name.");
    return found;
}
