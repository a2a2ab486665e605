// The configuration and routing requests of a Dante device proxy.
#include "core/ZLogger.h"
#include "core/ZThreadRules.h"
#include "network/dante/ZDanteBase.h"
#include "proxy/dante/ZDanteDeviceProxy.h"

namespace
{
// The running Dante processing, or null (logged once) before its start or after its stop.
ZDanteBase* zdanteHub()
{
    auto* hub = ZDanteBase::ZgetInstance();
    if (hub == nullptr)
        ZLogger::ZlogOnce(ZLOG_WARNING, "ZDanteDeviceProxy: Dante processing is not running; requests are dropped.");
    return hub;
}
} // namespace

template <typename Value, typename Send>
void ZDanteDeviceProxy::zmirrorAndSend(const char* operation, unsigned int channel,
                                       std::array<Value, C_maxChannels>& table, const Value& value,
                                       juce::uint16 pendingBit, Send&& send)
{
    ZASSERT_MODEL_THREAD();
    juce::String name;
    if (!zdanteName(operation, name))
        return;
    if (channel >= (unsigned int) C_maxChannels)
    {
        ZLogger::Zlog(ZLOG_ERROR, juce::String("ZDanteDeviceProxy->") + operation + ": Invalid Channel Number " +
                                      juce::String(channel));
        return;
    }
    auto& entry = table[channel];
    if (entry == value)
        return;
    // Mirrored and marked pending before anything is sent: kept until a report from the device
    // replaces it, also when the request cannot go out.
    const Value previous = entry;
    entry = value;
    channelPendingFlags[channel] = (juce::uint16)(channelPendingFlags[channel] | pendingBit);
    if (auto* hub = zdanteHub())
        send(*hub, name, previous);
}

template <typename Send>
void ZDanteDeviceProxy::zsendRequest(const char* operation, Send&& send)
{
    juce::String name;
    if (!zdanteName(operation, name))
        return;
    if (auto* hub = zdanteHub())
        send(*hub, name);
}

void ZDanteDeviceProxy::ZsendDeviceIfstatQuery()
{
    zsendRequest("ZsendDeviceIfstatQuery",
                 [](ZDanteBase& hub, const juce::String& name) { hub.ZsendDeviceIfstatQuery(name); });
}

void ZDanteDeviceProxy::ZcleanupAndDisconnectDevice()
{
    // The removal runs on the Dante processing thread.
    zsendRequest("ZcleanupAndDisconnectDevice",
                 [](ZDanteBase& hub, const juce::String& name) { hub.ZremoveDevice(name); });
}

void ZDanteDeviceProxy::ZsendDeviceSoftReset()
{
    zsendRequest("ZsendDeviceSoftReset",
                 [&](ZDanteBase& hub, const juce::String& name) { hub.ZsendDeviceSoftReset(name); });
}

void ZDanteDeviceProxy::ZsendDeviceIdentify()
{
    zsendRequest("ZsendDeviceIdentify",
                 [&](ZDanteBase& hub, const juce::String& name) { hub.ZsendDeviceIdentify(name); });
}

void ZDanteDeviceProxy::ZsendDeviceIfstatClearError()
{
    zsendRequest("ZsendDeviceIfstatClearError",
                 [&](ZDanteBase& hub, const juce::String& name) { hub.ZsendDeviceIfstatClearError(name); });
}

void ZDanteDeviceProxy::ZconfigDeviceClockingPerferredMaster(bool preferred)
{
    zsendRequest("ZconfigDeviceClockingPerferredMaster", [&](ZDanteBase& hub, const juce::String& name)
                 { hub.ZconfigClockingPerferredMaster(name, preferred); });
}

void ZDanteDeviceProxy::ZconfigDeviceClockingSlaveOnly(bool slaveOnly)
{
    zsendRequest("ZconfigDeviceClockingSlaveOnly",
                 [&](ZDanteBase& hub, const juce::String& name) { hub.ZconfigClockingSlaveOnly(name, slaveOnly); });
}

void ZDanteDeviceProxy::ZconfigDeviceSamplingRate(juce::uint64 rate)
{
    zsendRequest("ZconfigDeviceSamplingRate",
                 [&](ZDanteBase& hub, const juce::String& name) { hub.ZconfigSamplingRate(name, rate); });
}

void ZDanteDeviceProxy::ZconfigDeviceEncodingFormat(juce::uint64 encoding)
{
    zsendRequest("ZconfigDeviceEncodingFormat",
                 [&](ZDanteBase& hub, const juce::String& name) { hub.ZconfigEncodingFormat(name, encoding); });
}

void ZDanteDeviceProxy::ZconfigDeviceInterfaceDynamic(int interfaceNumber)
{
    zsendRequest("ZconfigDeviceInterfaceDynamic", [&](ZDanteBase& hub, const juce::String& name)
                 { hub.ZconfigDeviceInterfaceDynamic(name, interfaceNumber); });
}

void ZDanteDeviceProxy::ZconfigDeviceInterfaceStatic(int interfaceNumber, int ip, int mask, int dns, int gateway)
{
    zsendRequest("ZconfigDeviceInterfaceStatic", [&](ZDanteBase& hub, const juce::String& name)
                 { hub.ZconfigDeviceInterfaceStatic(name, interfaceNumber, ip, mask, dns, gateway); });
}

void ZDanteDeviceProxy::ZconfigDeviceUnicastPerformance(juce::uint64 latency, juce::uint64 fpp)
{
    zsendRequest("ZconfigDeviceUnicastPerformance", [&](ZDanteBase& hub, const juce::String& name)
                 { hub.ZconfigDeviceUnicastPerformance(name, latency, fpp); });
}

void ZDanteDeviceProxy::ZconfigSetDeviceName(const juce::String& newName)
{
    zsendRequest("ZconfigSetDeviceName",
                 [&](ZDanteBase& hub, const juce::String& name) { hub.ZconfigSetDeviceName(name, newName); });
}

void ZDanteDeviceProxy::ZconfigConnectDeviceReceiveChannel(unsigned int channel, const juce::String& sourceDevice,
                                                           const juce::String& sourceChannel)
{
    zmirrorAndSend("ZconfigConnectDeviceReceiveChannel", channel, receiveConnectionNames,
                   sourceChannel + "@" + sourceDevice, PENDING_RX_CONNECTION,
                   [&](ZDanteBase& hub, const juce::String& name, const juce::String&)
                   { hub.ZconfigConnectDeviceReceiveChannel(name, channel, sourceDevice, sourceChannel); });
}

void ZDanteDeviceProxy::ZconfigClearDeviceReceiveChannel(unsigned int channel)
{
    zmirrorAndSend("ZconfigClearDeviceReceiveChannel", channel, receiveConnectionNames, juce::String(),
                   PENDING_RX_CONNECTION,
                   [&](ZDanteBase& hub, const juce::String& name, const juce::String&)
                   { hub.ZconfigClearDeviceReceiveChannel(name, channel); });
}

void ZDanteDeviceProxy::ZconfigSetDeviceReceiveChannelName(unsigned int channel, const juce::String& newName)
{
    zmirrorAndSend("ZconfigSetDeviceReceiveChannelName", channel, receiveChannelNames, newName, PENDING_RX_NAME,
                   [&](ZDanteBase& hub, const juce::String& name, const juce::String&)
                   { hub.ZconfigSetDeviceReceiveChannelName(name, channel, newName); });
}

void ZDanteDeviceProxy::ZconfigSetDeviceTransmitChannelLabel(unsigned int channel, const juce::String& label)
{
    zmirrorAndSend("ZconfigSetDeviceTransmitChannelLabel", channel, transmitChannelLabels, label, PENDING_TX_LABEL,
                   [&](ZDanteBase& hub, const juce::String& name, const juce::String& previous)
                   { hub.ZconfigSetDeviceTransmitChannelLabel(name, channel, previous, label); });
}

void ZDanteDeviceProxy::ZconfigSetDeviceReceiveChannelMute(unsigned int channel, bool mute)
{
    zmirrorAndSend("ZconfigSetDeviceReceiveChannelMute", channel, receiveChannelMuteStates, mute, PENDING_RX_MUTE,
                   [&](ZDanteBase& hub, const juce::String& name, bool)
                   { hub.ZconfigSetDeviceReceiveChannelMute(name, channel, mute); });
}

void ZDanteDeviceProxy::ZconfigSetDeviceTransmitChannelMute(unsigned int channel, bool mute)
{
    zmirrorAndSend("ZconfigSetDeviceTransmitChannelMute", channel, transmitChannelMuteStates, mute, PENDING_TX_MUTE,
                   [&](ZDanteBase& hub, const juce::String& name, bool)
                   { hub.ZconfigSetDeviceTransmitChannelMute(name, channel, mute); });
}

void ZDanteDeviceProxy::ZconfigSetDeviceTransmitChannelEnable(unsigned int channel, bool enable)
{
    zmirrorAndSend("ZconfigSetDeviceTransmitChannelEnable", channel, transmitChannelEnableStates, enable,
                   PENDING_TX_ENABLE,
                   [&](ZDanteBase& hub, const juce::String& name, bool)
                   { hub.ZconfigSetDeviceTransmitChannelEnable(name, channel, enable); });
}
