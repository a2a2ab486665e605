// The manager's handlers of the Dante reports that only store a known device's state: interface
// details, versions, sample rate and encoding, clocking, interface statistics, latency and the
// channel reports. Each handler copies its report to the message thread, where the proxy is
// found by name, the values that changed are stored and their letters sent.
#include "proxy/dante/ZDanteDeviceProxyManager.h"

#include "core/ZLogger.h"
#include "network/dante/api/ZDanteApi.h"

#include <mutex>

namespace
{
using Proxy = ZDanteDeviceProxy;

// Stores the value; true when it differed.
template <typename T, typename V>
bool zstore(T& field, const V& value)
{
    if (field == (T) value)
        return false;
    field = (T) value;
    return true;
}

// A 32-bit address of a report, lowest byte first.
bool zstoreAddress(unsigned char (&bytes)[4], juce::uint32 value)
{
    bool changed = false;
    for (int i = 0; i < 4; ++i)
        changed |= zstore(bytes[i], (unsigned char) (value >> (8 * i)));
    return changed;
}

// The proxy has a Dante identity and the interface is 0 or 1 and below its interface count; a
// proxy with an identity logs the operation's line otherwise (no lock held while logging).
bool zhasKnownInterface(Proxy& proxy, int interfaceNumber, const char* operation)
{
    int interfaces = 0;
    {
        const std::lock_guard<std::recursive_mutex> guard(proxy.identityLock);
        const auto* identity = proxy.ZgetDanteIdentity();
        if (identity == nullptr)
            return false;
        interfaces = identity->danteNumOfInterface;
    }
    if ((interfaceNumber == 0 || interfaceNumber == 1) && interfaceNumber < interfaces)
        return true;
    ZLogger::Zlog(ZLOG_ERROR, juce::String("ZDanteDeviceProxy->") + operation +
                                  ": trying to set non-exists interface number : " + juce::String(interfaceNumber) +
                                  ". Aborted!");
    return false;
}

// Runs write on the proxy's Dante identity under its lock (nothing without one); sends the
// letter afterwards when write reports a change.
template <typename Write>
void zwriteIdentity(Proxy& proxy, ZProxyActionType letter, Write&& write)
{
    bool changed = false;
    {
        const std::lock_guard<std::recursive_mutex> guard(proxy.identityLock);
        auto* identity = proxy.ZgetDanteIdentity();
        if (identity == nullptr)
            return;
        changed = write(*identity);
    }
    if (changed)
        proxy.ZsendActionMessage(letter);
}

// One reported value of a channel against its table entry: a different value is stored and
// sends its changed letter (a pending bit stays); an equal value whose pending bit is set
// clears the bit and sends its confirmed letter.
template <typename T, typename V>
void zapplyChannelValue(Proxy& proxy, int channel, T& entry, const V& reported, ZProxyActionType changed,
                        ZProxyActionType confirmed = Z_ACTION_COUNT, juce::uint16 pendingBit = 0)
{
    if (zstore(entry, reported))
    {
        proxy.ZsendActionMessage(changed, channel);
        return;
    }
    auto& pending = proxy.channelPendingFlags[channel];
    if ((pending & pendingBit) == 0)
        return;
    pending = (juce::uint16)(pending & ~pendingBit);
    proxy.ZsendActionMessage(confirmed, channel);
}

// The log texts of one channel report kind.
struct ChannelReportTexts
{
    const char* handler; // the manager's handler, for the missing-proxy line
    const char* change;  // the proxy's operation, for the bad-channel line
};

constexpr ChannelReportTexts c_txName{"ZdeviceDanteTransmitChannelNameChangedHandler",
                                      "ZdeviceDanteTransmitChannelNameChanged"};
constexpr ChannelReportTexts c_txInfo{"ZdeviceDanteTransmitChannelInfoChangedHandler",
                                      "ZdeviceDanteTransmitChannelInfoChanged"};
constexpr ChannelReportTexts c_rxName{"ZdeviceDanteReceiveChannelNameChangedHandler",
                                      "ZdeviceDanteReceiveChannelNameChanged"};
constexpr ChannelReportTexts c_rxConnection{"ZdeviceDanteReceiveChannelConnectionChangedHandler",
                                            "ZdeviceDanteReceiveChannelConnectionChanged"};
constexpr ChannelReportTexts c_rxInfo{"ZdeviceDanteReceiveChannelInfoChangedHandler",
                                      "ZdeviceDanteReceiveChannelInfoChanged"};

// A channel report's proxy when it was found and the channel has a place in its tables (0 to
// 127); otherwise the kind's line is logged and null given.
Proxy* zchannelTarget(Proxy* proxy, const ChannelReportTexts& texts, const juce::String& name, int channel)
{
    if (proxy == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, juce::String("ZDanteDeviceProxyManager->") + texts.handler +
                                      ": Cannot find device Proxy: " + name);
        return nullptr;
    }
    if (!juce::isPositiveAndBelow(channel, Proxy::C_maxChannels))
    {
        ZLogger::Zlog(ZLOG_ERROR, juce::String("ZDanteDeviceProxy->") + texts.change + ": Invalid Out Channel " +
                                      juce::String(channel));
        return nullptr;
    }
    return proxy;
}
} // namespace

void ZDanteDeviceProxyManager::ZdeviceInterfaceDetailUpdateHandler(const juce::String& name, int interface,
                                                                   juce::uint32 subnet, juce::uint32 gateway,
                                                                   juce::uint32 dns, bool dhcp)
{
    zpostReport([this, name, interface, subnet, gateway, dns, dhcp]
                { ZapplyInterfaceDetail(name, interface, subnet, gateway, dns, dhcp); });
}

void ZDanteDeviceProxyManager::ZdeviceVersionUpdateHandler(const juce::String& name, const juce::String& danteModelName,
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
    zpostReport([this, name, encoding, encodings = availableEncodings] { ZapplyEncoding(name, encoding, encodings); });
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

void ZDanteDeviceProxyManager::ZdeviceUnicastLatencyUpdateHandler(const juce::String& name, juce::uint64 txLatencyMinUs,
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

void ZDanteDeviceProxyManager::ZdeviceDanteReceiveChannelConnectionChangedHandler(const juce::String& name, int channel,
                                                                                  const juce::String& subscription)
{
    zpostReport([this, name, channel, subscription] { ZapplyReceiveChannelConnection(name, channel, subscription); });
}

void ZDanteDeviceProxyManager::ZdeviceDanteReceiveChannelInfoChangedHandler(const juce::String& name, int channel,
                                                                            int sampleRate, bool muted)
{
    zpostReport([this, name, channel, sampleRate, muted]
                { ZapplyReceiveChannelInfo(name, channel, sampleRate, muted); });
}

// ---- applied on the message thread ----

void ZDanteDeviceProxyManager::ZapplyInterfaceDetail(const juce::String& name, int interface, juce::uint32 subnet,
                                                     juce::uint32 gateway, juce::uint32 dns, bool dhcp)
{
    auto* proxy = zfindProxy(name);
    if (proxy != nullptr && zhasKnownInterface(*proxy, interface, "ZdeviceInterfaceDetailUpdate"))
        zwriteIdentity(*proxy, Z_ACTION_DANTE_DETAIL_CHANGED,
                       [&](ZDanteDeviceID& identity)
                       {
                           bool changed = zstoreAddress(identity.danteDeviceSubnetMask[interface], subnet);
                           changed |= zstoreAddress(identity.danteDeviceGateway[interface], gateway);
                           changed |= zstoreAddress(identity.danteDeviceDNS[interface], dns);
                           changed |= zstore(identity.danteDeviceDHCP[interface], dhcp);
                           return changed;
                       });
}

void ZDanteDeviceProxyManager::ZapplyVersion(const juce::String& name, const juce::String& danteModelName,
                                             const juce::String& softwareVersion, const juce::String& firmwareVersion,
                                             juce::uint32 capabilityFlags)
{
    if (auto* proxy = zfindProxy(name))
        zwriteIdentity(*proxy, Z_ACTION_DANTE_DETAIL_CHANGED,
                       [&](ZDanteDeviceID& identity)
                       {
                           bool changed = zstore(identity.danteDeviceModelName, danteModelName);
                           changed |= zstore(identity.danteDeviceSWVersion, softwareVersion);
                           changed |= zstore(identity.danteDeviceFWVersion, firmwareVersion);
                           changed |= zstore(identity.danteDeviceCapability, capabilityFlags);
                           return changed;
                       });
}

void ZDanteDeviceProxyManager::ZapplySamplingRate(const juce::String& name, juce::uint64 sampleRate,
                                                  const juce::Array<juce::uint64>& availableSampleRates)
{
    if (auto* proxy = zfindProxy(name))
        zwriteIdentity(*proxy, Z_ACTION_DANTE_DETAIL_CHANGED,
                       [&](ZDanteDeviceID& identity)
                       {
                           identity.ZsetDanteDeviceAvailableSRate(availableSampleRates);
                           return zstore(identity.danteDeviceSRate, sampleRate);
                       });
}

void ZDanteDeviceProxyManager::ZapplyEncoding(const juce::String& name, juce::uint64 encoding,
                                              const juce::Array<juce::uint64>& availableEncodings)
{
    if (auto* proxy = zfindProxy(name))
        zwriteIdentity(*proxy, Z_ACTION_DANTE_DETAIL_CHANGED,
                       [&](ZDanteDeviceID& identity)
                       {
                           identity.ZsetDanteDeviceAvailableEnc(availableEncodings);
                           return zstore(identity.danteDeviceEnc, encoding);
                       });
}

void ZDanteDeviceProxyManager::ZapplyClockingDetail(const juce::String& name, ZorvanDanteClockServoState servo,
                                                    bool preferred, int drift, int maxDrift, juce::uint16 capabilities)
{
    auto* proxy = zfindProxy(name);
    if (proxy == nullptr)
        return;
    bool changed = false;
    {
        const std::lock_guard<std::recursive_mutex> guard(proxy->identityLock);
        auto* identity = proxy->ZgetDanteIdentity();
        if (identity == nullptr)
            return;
        changed = zstore(identity->danteDeviceClockPreferredMaster, preferred);
    }
    // States beyond the named ones read "unknown".
    if (zstore(proxy->clockServoState, servo))
    {
        proxy->clockServoStateName = servo >= 0 && servo <= 6 ? conmon_audinate_servo_state_string(servo) : "unknown";
        changed = true;
    }
    changed |= zstore(proxy->clockDrift, drift);
    changed |= zstore(proxy->clockMaxDrift, maxDrift);
    changed |= zstore(proxy->clockCapabilityFlag, capabilities);
    if (changed)
        proxy->ZsendActionMessage(Z_ACTION_DANTE_CLOCKING_CHANGED);
}

void ZDanteDeviceProxyManager::ZapplyClockRoles(const juce::String& name, bool preferredMaster, bool slaveOnly)
{
    if (auto* proxy = zfindProxy(name))
        zwriteIdentity(*proxy, Z_ACTION_DANTE_CLOCKING_CHANGED,
                       [&](ZDanteDeviceID& identity)
                       {
                           bool changed = zstore(identity.danteDeviceClockPreferredMaster, preferredMaster);
                           changed |= zstore(identity.danteDeviceClockSlaveOnly, slaveOnly);
                           return changed;
                       });
}

void ZDanteDeviceProxyManager::ZapplyClockingState(const juce::String& name, int interface, ZorvanDanteClockState state)
{
    auto* proxy = zfindProxy(name);
    if (proxy == nullptr || !zhasKnownInterface(*proxy, interface, "ZdeviceClockingStateUpdate"))
        return;
    if (!zstore(proxy->clockState[interface], state))
        return;
    proxy->clockStateName[interface] = state >= 0 && state <= 10 ? conmon_audinate_port_state_string(state) : "unknown";
    proxy->ZsendActionMessage(Z_ACTION_DANTE_CLOCKING_CHANGED);
}

void ZDanteDeviceProxyManager::ZapplyIfstat(const juce::String& name, int interface, juce::uint64 tx, juce::uint64 rx,
                                            juce::uint16 flags)
{
    auto* proxy = zfindProxy(name);
    if (proxy == nullptr || !zhasKnownInterface(*proxy, interface, "ZdeviceIfstatUpdate"))
        return;
    bool changed = zstore(proxy->interfaceTxUtil[interface], (juce::uint32)(tx >> 32));
    changed |= zstore(proxy->interfaceTxError[interface], (juce::uint32) tx);
    changed |= zstore(proxy->interfaceRxUtil[interface], (juce::uint32)(rx >> 32));
    changed |= zstore(proxy->interfaceRxError[interface], (juce::uint32) rx);
    changed |= zstore(proxy->interfaceFlags[interface], flags);
    if (changed)
        proxy->ZsendActionMessage(Z_ACTION_DANTE_IFSTAT_CHANGED, interface);
}

void ZDanteDeviceProxyManager::ZapplyUnicastLatency(const juce::String& name, juce::uint64 txLatencyMinUs,
                                                    juce::uint64 txFramesPerPacket, juce::uint64 rxLatencyMinUs)
{
    auto* proxy = zfindProxy(name);
    if (proxy == nullptr)
        return;
    bool changed = zstore(proxy->unicastLatency, txLatencyMinUs);
    changed |= zstore(proxy->latencyFPP, txFramesPerPacket);
    changed |= zstore(proxy->latencyMin, rxLatencyMinUs);
    if (changed)
        proxy->ZsendActionMessage(Z_ACTION_DANTE_LATENCY_CHANGED);
}

void ZDanteDeviceProxyManager::ZapplyTransmitChannelName(const juce::String& name, int channel,
                                                         const juce::String& channelName, const juce::String& label)
{
    if (auto* proxy = zchannelTarget(zfindProxy(name), c_txName, name, channel))
    {
        const auto c = (size_t) channel;
        zapplyChannelValue(*proxy, channel, proxy->transmitChannelNames[c], channelName, Z_ACTION_DANTE_TX_NAME,
                           Z_ACTION_DANTE_TX_NAME_CONFIRMED, Proxy::PENDING_TX_NAME);
        zapplyChannelValue(*proxy, channel, proxy->transmitChannelLabels[c], label, Z_ACTION_DANTE_TX_LABEL,
                           Z_ACTION_DANTE_TX_LABEL_CONFIRMED, Proxy::PENDING_TX_LABEL);
    }
}

void ZDanteDeviceProxyManager::ZapplyTransmitChannelInfo(const juce::String& name, int channel, int sampleRate,
                                                         bool enabled, bool muted)
{
    if (auto* proxy = zchannelTarget(zfindProxy(name), c_txInfo, name, channel))
    {
        const auto c = (size_t) channel;
        zapplyChannelValue(*proxy, channel, proxy->transmitChannelSamplingRates[c], sampleRate,
                           Z_ACTION_DANTE_TX_SAMPLING);
        zapplyChannelValue(*proxy, channel, proxy->transmitChannelEnableStates[c], enabled, Z_ACTION_DANTE_TX_ENABLE,
                           Z_ACTION_DANTE_TX_ENABLE_CONFIRMED, Proxy::PENDING_TX_ENABLE);
        zapplyChannelValue(*proxy, channel, proxy->transmitChannelMuteStates[c], muted, Z_ACTION_DANTE_TX_MUTE,
                           Z_ACTION_DANTE_TX_MUTE_CONFIRMED, Proxy::PENDING_TX_MUTE);
    }
}

void ZDanteDeviceProxyManager::ZapplyReceiveChannelName(const juce::String& name, int channel,
                                                        const juce::String& channelName)
{
    if (auto* proxy = zchannelTarget(zfindProxy(name), c_rxName, name, channel))
        zapplyChannelValue(*proxy, channel, proxy->receiveChannelNames[(size_t) channel], channelName,
                           Z_ACTION_DANTE_RX_NAME, Z_ACTION_DANTE_RX_NAME_CONFIRMED, Proxy::PENDING_RX_NAME);
}

void ZDanteDeviceProxyManager::ZapplyReceiveChannelConnection(const juce::String& name, int channel,
                                                              const juce::String& subscription)
{
    if (auto* proxy = zchannelTarget(zfindProxy(name), c_rxConnection, name, channel))
        zapplyChannelValue(*proxy, channel, proxy->receiveConnectionNames[(size_t) channel], subscription,
                           Z_ACTION_DANTE_RX_CONNECTION, Z_ACTION_DANTE_RX_CONNECTION_CONFIRMED,
                           Proxy::PENDING_RX_CONNECTION);
}

void ZDanteDeviceProxyManager::ZapplyReceiveChannelInfo(const juce::String& name, int channel, int sampleRate,
                                                        bool muted)
{
    if (auto* proxy = zchannelTarget(zfindProxy(name), c_rxInfo, name, channel))
    {
        const auto c = (size_t) channel;
        zapplyChannelValue(*proxy, channel, proxy->receiveChannelSamplingRates[c], sampleRate,
                           Z_ACTION_DANTE_RX_SAMPLING);
        zapplyChannelValue(*proxy, channel, proxy->receiveChannelMuteStates[c], muted, Z_ACTION_DANTE_RX_MUTE,
                           Z_ACTION_DANTE_RX_MUTE_CONFIRMED, Proxy::PENDING_RX_MUTE);
    }
}
