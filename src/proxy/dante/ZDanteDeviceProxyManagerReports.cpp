// The Dante reports that store a known device's further state and its channel tables.
#include "proxy/dante/ZDanteDeviceProxyManager.h"

#include "core/ZLogger.h"

#include <atomic>

namespace
{
// Reports not stored yet are logged once per kind.
void zlogNotStoredOnce(std::atomic<bool>& logged, const char* report)
{
    if (!logged.exchange(true))
        ZLogger::Zlog(ZLOG_DEBUG, juce::String("ZDanteDeviceProxyManager: report not stored yet: ") + report);
}
} // namespace

void ZDanteDeviceProxyManager::ZdeviceInterfaceDetailUpdateHandler(const juce::String& name, int interface,
                                                                   juce::uint32 subnet, juce::uint32 gateway,
                                                                   juce::uint32 dns, bool dhcp)
{
    zpostReport([this, name, interface, subnet, gateway, dns, dhcp]
                { ZapplyInterfaceDetail(name, interface, subnet, gateway, dns, dhcp); });
}

void ZDanteDeviceProxyManager::ZdeviceVersionUpdateHandler(const juce::String& name,
                                                           const juce::String& danteModelName,
                                                           const juce::String& softwareVersion,
                                                           const juce::String& firmwareVersion,
                                                           juce::uint32 capabilityFlags)
{
    zpostReport([this, name, danteModelName, softwareVersion, firmwareVersion, capabilityFlags]
                { ZapplyVersion(name, danteModelName, softwareVersion, firmwareVersion, capabilityFlags); });
}

void ZDanteDeviceProxyManager::ZdeviceSamplingRateUpdateHandler(const juce::String& name, juce::uint64 sampleRate,
                                                                juce::Array<juce::uint64>& availableSampleRates)
{
    zpostReport([this, name, sampleRate, rates = availableSampleRates]
                { ZapplySamplingRate(name, sampleRate, rates); });
}

void ZDanteDeviceProxyManager::ZdeviceEncodingUpdateHandler(const juce::String& name, juce::uint64 encoding,
                                                            juce::Array<juce::uint64>& availableEncodings)
{
    zpostReport([this, name, encoding, encodings = availableEncodings]
                { ZapplyEncoding(name, encoding, encodings); });
}

void ZDanteDeviceProxyManager::ZdeviceClockingDetailUpdateHandler(const juce::String& name,
                                                                  ZorvanDanteClockServoState servo, bool preferred,
                                                                  int drift, int maxDrift, juce::uint16 capabilities)
{
    zpostReport([this, name, servo, preferred, drift, maxDrift, capabilities]
                { ZapplyClockingDetail(name, servo, preferred, drift, maxDrift, capabilities); });
}

void ZDanteDeviceProxyManager::ZdeviceClockingStateUpdateHandler(const juce::String& name, int interface,
                                                                 ZorvanDanteClockState state)
{
    zpostReport([this, name, interface, state] { ZapplyClockingState(name, interface, state); });
}

void ZDanteDeviceProxyManager::ZdeviceIfstatUpdateHandler(const juce::String& name, int interface, juce::uint64 tx,
                                                          juce::uint64 rx, juce::uint16 flags)
{
    zpostReport([this, name, interface, tx, rx, flags] { ZapplyIfstat(name, interface, tx, rx, flags); });
}

void ZDanteDeviceProxyManager::ZdeviceUnicastLatencyUpdateHandler(const juce::String& name,
                                                                  juce::uint64 txLatencyMinUs,
                                                                  juce::uint64 txFramesPerPacket,
                                                                  juce::uint64 rxLatencyMinUs)
{
    zpostReport([this, name, txLatencyMinUs, txFramesPerPacket, rxLatencyMinUs]
                { ZapplyUnicastLatency(name, txLatencyMinUs, txFramesPerPacket, rxLatencyMinUs); });
}

void ZDanteDeviceProxyManager::ZdeviceDanteTransmitChannelNameChangedHandler(const juce::String& name, int channel,
                                                                             const juce::String& channelName,
                                                                             const juce::String& label)
{
    zpostReport([this, name, channel, channelName, label]
                { ZapplyTransmitChannelName(name, channel, channelName, label); });
}

void ZDanteDeviceProxyManager::ZdeviceDanteTransmitChannelInfoChangedHandler(const juce::String& name, int channel,
                                                                             int sampleRate, bool enabled, bool muted)
{
    zpostReport([this, name, channel, sampleRate, enabled, muted]
                { ZapplyTransmitChannelInfo(name, channel, sampleRate, enabled, muted); });
}

void ZDanteDeviceProxyManager::ZdeviceDanteReceiveChannelNameChangedHandler(const juce::String& name, int channel,
                                                                            const juce::String& channelName)
{
    zpostReport([this, name, channel, channelName] { ZapplyReceiveChannelName(name, channel, channelName); });
}

void ZDanteDeviceProxyManager::ZdeviceDanteReceiveChannelConnectionChangedHandler(const juce::String& name,
                                                                                  int channel,
                                                                                  const juce::String& subscription)
{
    zpostReport([this, name, channel, subscription]
                { ZapplyReceiveChannelConnection(name, channel, subscription); });
}

void ZDanteDeviceProxyManager::ZdeviceDanteReceiveChannelInfoChangedHandler(const juce::String& name, int channel,
                                                                            int sampleRate, bool muted)
{
    zpostReport([this, name, channel, sampleRate, muted]
                { ZapplyReceiveChannelInfo(name, channel, sampleRate, muted); });
}

// ---- applied on the message thread ----

void ZDanteDeviceProxyManager::ZapplyInterfaceDetail(const juce::String&, int, juce::uint32, juce::uint32,
                                                     juce::uint32, bool)
{
    static std::atomic<bool> logged{false};
    zlogNotStoredOnce(logged, "interface detail");
}

void ZDanteDeviceProxyManager::ZapplyVersion(const juce::String&, const juce::String&, const juce::String&,
                                             const juce::String&, juce::uint32)
{
    static std::atomic<bool> logged{false};
    zlogNotStoredOnce(logged, "version");
}

void ZDanteDeviceProxyManager::ZapplySamplingRate(const juce::String&, juce::uint64, const juce::Array<juce::uint64>&)
{
    static std::atomic<bool> logged{false};
    zlogNotStoredOnce(logged, "sampling rate");
}

void ZDanteDeviceProxyManager::ZapplyEncoding(const juce::String&, juce::uint64, const juce::Array<juce::uint64>&)
{
    static std::atomic<bool> logged{false};
    zlogNotStoredOnce(logged, "encoding");
}

void ZDanteDeviceProxyManager::ZapplyClockingDetail(const juce::String&, ZorvanDanteClockServoState, bool, int, int,
                                                    juce::uint16)
{
    static std::atomic<bool> logged{false};
    zlogNotStoredOnce(logged, "clocking detail");
}

void ZDanteDeviceProxyManager::ZapplyClockingState(const juce::String&, int, ZorvanDanteClockState)
{
    static std::atomic<bool> logged{false};
    zlogNotStoredOnce(logged, "clocking state");
}

void ZDanteDeviceProxyManager::ZapplyIfstat(const juce::String&, int, juce::uint64, juce::uint64, juce::uint16)
{
    static std::atomic<bool> logged{false};
    zlogNotStoredOnce(logged, "interface statistics");
}

void ZDanteDeviceProxyManager::ZapplyUnicastLatency(const juce::String&, juce::uint64, juce::uint64, juce::uint64)
{
    static std::atomic<bool> logged{false};
    zlogNotStoredOnce(logged, "unicast latency");
}

void ZDanteDeviceProxyManager::ZapplyTransmitChannelName(const juce::String&, int, const juce::String&,
                                                         const juce::String&)
{
    static std::atomic<bool> logged{false};
    zlogNotStoredOnce(logged, "transmit channel name");
}

void ZDanteDeviceProxyManager::ZapplyTransmitChannelInfo(const juce::String&, int, int, bool, bool)
{
    static std::atomic<bool> logged{false};
    zlogNotStoredOnce(logged, "transmit channel info");
}

void ZDanteDeviceProxyManager::ZapplyReceiveChannelName(const juce::String&, int, const juce::String&)
{
    static std::atomic<bool> logged{false};
    zlogNotStoredOnce(logged, "receive channel name");
}

void ZDanteDeviceProxyManager::ZapplyReceiveChannelConnection(const juce::String&, int, const juce::String&)
{
    static std::atomic<bool> logged{false};
    zlogNotStoredOnce(logged, "receive channel connection");
}

void ZDanteDeviceProxyManager::ZapplyReceiveChannelInfo(const juce::String&, int, int, bool)
{
    static std::atomic<bool> logged{false};
    zlogNotStoredOnce(logged, "receive channel info");
}
