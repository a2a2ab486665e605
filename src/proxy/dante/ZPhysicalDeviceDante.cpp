#include "proxy/dante/ZPhysicalDeviceDante.h"

#include "core/ZCallLastFirst.h"
#include "core/ZLogger.h"
#include "core/ZUtility.h"

#include <type_traits>

static_assert(std::is_same<ZPhysicalDevice::ZDanteStringTable, ZDanteDeviceProxy::ZDanteStringTable>::value &&
                  std::is_same<ZPhysicalDevice::ZDanteIntTable, ZDanteDeviceProxy::ZDanteIntTable>::value &&
                  std::is_same<ZPhysicalDevice::ZDanteBoolTable, ZDanteDeviceProxy::ZDanteBoolTable>::value &&
                  std::is_same<ZPhysicalDevice::ZDanteClockState, ZorvanDanteClockState>::value &&
                  std::is_same<ZPhysicalDevice::ZDanteClockServoState, ZorvanDanteClockServoState>::value,
              "the physical device's Dante tables and states are its Dante proxy's");

void ZPhysicalDevice::ZsetDanteAuxDeviceProxy(ZDanteDeviceProxy* proxy)
{
    if (danteAuxProxy != nullptr)
        zdetach(danteAuxProxy);
    danteAuxProxy = proxy;
    if (danteAuxProxy != nullptr)
        zattach(danteAuxProxy);
    zcallStatusListeners([this](ZPhysicalDeviceStatusListener& l) { l.ZdeviceDanteComponentAddedHandler(this); });
}

void ZPhysicalDevice::zleaveDanteAuxProxy()
{
    if (danteAuxProxy != nullptr)
        zdetach(danteAuxProxy);
    danteAuxProxy = nullptr;
}

namespace
{
// Tells one listener of a channel's change of the given kind, with the value it now has.
void ztellDanteChannelChange(ZPhysicalDanteDeviceStatusListener& l, ZDanteDeviceProxy& dante, int type, int n)
{
    const bool confirmed = type >= Z_ACTION_DANTE_TX_NAME_CONFIRMED;
    switch (type)
    {
    case Z_ACTION_DANTE_TX_NAME:
    case Z_ACTION_DANTE_TX_NAME_CONFIRMED:
        l.ZdeviceDanteTransmitNameChanged(confirmed, n, dante.ZgetDanteTransmitChannelName(n));
        break;
    case Z_ACTION_DANTE_TX_LABEL:
    case Z_ACTION_DANTE_TX_LABEL_CONFIRMED:
        l.ZdeviceDanteTransmitLabelChanged(confirmed, n, dante.ZgetDanteTransmitChannelLabel(n));
        break;
    case Z_ACTION_DANTE_TX_SAMPLING:
        l.ZdeviceDanteTransmitSamplingChanged(n, dante.ZgetDanteTransmitChannelSamplingRate(n));
        break;
    case Z_ACTION_DANTE_TX_MUTE:
    case Z_ACTION_DANTE_TX_MUTE_CONFIRMED:
        l.ZdeviceDanteTransmitMuteChanged(confirmed, n, dante.ZgetDanteTransmitChannelMuteState(n));
        break;
    case Z_ACTION_DANTE_TX_ENABLE:
    case Z_ACTION_DANTE_TX_ENABLE_CONFIRMED:
        l.ZdeviceDanteTransmitEnabledChanged(confirmed, n, dante.ZgetDanteTransmitChannelEnableState(n));
        break;
    case Z_ACTION_DANTE_RX_NAME:
    case Z_ACTION_DANTE_RX_NAME_CONFIRMED:
        // Listeners read the names back through the getters; the connection text goes along.
        l.ZdeviceDanteReceiveNameChanged(confirmed, n, dante.ZgetDanteReceiveConnectionName(n));
        break;
    case Z_ACTION_DANTE_RX_SAMPLING:
        l.ZdeviceDanteReceiveSamplingChanged(n, dante.ZgetDanteReceiveChannelSamplingRate(n));
        break;
    case Z_ACTION_DANTE_RX_MUTE:
    case Z_ACTION_DANTE_RX_MUTE_CONFIRMED:
        l.ZdeviceDanteReceiveMuteChanged(confirmed, n, dante.ZgetDanteReceiveChannelMuteState(n));
        break;
    default:
        l.ZdeviceDanteReceiveConnectionChanged(confirmed, n, dante.ZgetDanteReceiveConnectionName(n));
        break;
    }
}
} // namespace

bool ZPhysicalDevice::zhandleDanteAction(ZDanteDeviceProxy& dante, const juce::String& text)
{
    const auto& letters = ZBaseProxy::C_actionText;
    const ZDanteDeviceID* identity = dante.ZgetDanteIdentity();
    auto& listeners = danteStatusListeners;

    if (text == letters[Z_ACTION_DANTE_IDENTITY_CHANGED])
    {
        const juce::String danteName = identity != nullptr ? identity->deviceName : juce::String();
        const juce::String vendor = identity != nullptr ? identity->danteDeviceVendor : juce::String();
        const juce::String model = identity != nullptr ? identity->danteDeviceModelName : juce::String();
        ZcallLastFirst(listeners, [&](ZPhysicalDanteDeviceStatusListener& l)
                       { l.ZdeviceDanteIdentityChangedHandler(danteName, vendor, model); });
        return true;
    }
    if (text == letters[Z_ACTION_DANTE_ONLINE_CHANGED])
    {
        const bool danteOnline = dante.ZisProxyOnline();
        ZcallLastFirst(listeners, [&](ZPhysicalDanteDeviceStatusListener& l)
                       { l.ZdeviceDanteDeviceOnlineStatusChangedHandler(this, danteOnline); });
        sendChangeMessage();
        return true;
    }
    const int interfaceCount = identity != nullptr ? identity->ZgetUsedInterfaceCount() : 0;
    if (text == letters[Z_ACTION_DANTE_INTERFACE_CHANGED])
    {
        for (int i = 0; i < interfaceCount; ++i)
            ZcallLastFirst(listeners,
                           [&](ZPhysicalDanteDeviceStatusListener& l) {
                               l.ZdeviceDanteInterfaceChangedHandler(interfaceCount, i, identity->danteDeviceMac[i],
                                                                     identity->danteDeviceIP[i]);
                           });
        return true;
    }
    if (text == letters[Z_ACTION_DANTE_INTERFACE_ONLINE_CHANGED])
    {
        // No listener reads the flag; the system passes false for every interface.
        for (int i = 0; i < interfaceCount; ++i)
        {
            const int speed = (int) dante.ZgetDanteInterfaceSpeed(i);
            ZcallLastFirst(listeners, [&](ZPhysicalDanteDeviceStatusListener& l)
                           { l.ZdeviceDanteInterfaceOnlineStatusChangedHandler(i, false, speed); });
        }
        sendChangeMessage();
        return true;
    }
    if (text == letters[Z_ACTION_DANTE_NUMBER_IO_CHANGED])
    {
        const int inputs = dante.ZgetDanteNumOfInput();
        const int outputs = dante.ZgetDanteNumOfOutput();
        ZcallLastFirst(listeners, [&](ZPhysicalDanteDeviceStatusListener& l)
                       { l.ZdeviceDanteNumberIOChangedHandler(inputs, outputs); });
        return true;
    }

    juce::String letter;
    int n = 0;
    ZUtility::ZbreakActionEventString(text, letter, n);
    const auto isDetail = [&]
    {
        return text == letters[Z_ACTION_DANTE_DETAIL_CHANGED] || text == letters[Z_ACTION_DANTE_LATENCY_CHANGED] ||
               text == letters[Z_ACTION_DANTE_CLOCKING_CHANGED] || letter == letters[Z_ACTION_DANTE_IFSTAT_CHANGED];
    };
    int type = -1;
    for (int t = Z_ACTION_DANTE_TX_NAME; t <= Z_ACTION_DANTE_RX_CONNECTION_CONFIRMED && type < 0; ++t)
        if (letter == letters[t])
            type = t;
    if (type < 0)
    {
        if (!isDetail())
            return false;
        ZcallLastFirst(danteDetailListeners,
                       [](ZPhysicalDanteDeviceStatusListener& l) { l.ZdeviceDanteDeviceDetailChangedHandler(); });
        return true;
    }

    ZcallLastFirst(listeners,
                   [&](ZPhysicalDanteDeviceStatusListener& l) { ztellDanteChannelChange(l, dante, type, n); });
    return true;
}

ZDanteDeviceProxy* ZPhysicalDevice::zdanteForInterface(const char* operation, int interfaceNumber,
                                                       const char* prefix) const
{
    ZDanteDeviceProxy* dante = ZgetDanteProxy();
    if (dante == nullptr && !zchecksInterfaceWithoutDante())
        return nullptr;
    return zcheckInterface(operation, interfaceNumber, prefix) ? dante : nullptr;
}

juce::String ZPhysicalDevice::ZgetDanteDeviceName()
{
    const auto* dante = ZgetDanteProxy();
    const auto* identity = dante != nullptr ? dante->ZgetDanteIdentity() : nullptr;
    return identity != nullptr ? identity->deviceName : juce::String();
}

int ZPhysicalDevice::ZgetDanteNumOfInterface()
{
    const auto* dante = ZgetDanteProxy();
    return dante != nullptr ? dante->ZgetDanteNumOfInterface() : 0;
}

bool ZPhysicalDevice::ZgetDanteInterfaceOnline(int interfaceNumber)
{
    const auto* dante = zdanteForInterface("ZgetDanteInterfaceOnline", interfaceNumber);
    return dante != nullptr && dante->ZgetDanteInterfaceOnline(interfaceNumber);
}

juce::uint32 ZPhysicalDevice::ZgetDanteInterfaceSpeed(int interfaceNumber)
{
    const auto* dante = zdanteForInterface("ZgetDanteInterfaceSpeed", interfaceNumber);
    return dante != nullptr ? dante->ZgetDanteInterfaceSpeed(interfaceNumber) : 0;
}

const unsigned char* ZPhysicalDevice::ZgetDanteDeviceIp(int interfaceNumber)
{
    const auto* dante = zdanteForInterface("ZgetDanteDeviceIp", interfaceNumber);
    return dante != nullptr ? dante->ZgetDanteDeviceIp(interfaceNumber) : nullptr;
}

const unsigned char* ZPhysicalDevice::ZgetDanteDeviceSubnetMask(int interfaceNumber)
{
    const auto* dante = zdanteForInterface("ZgetDanteDeviceSubnetMask", interfaceNumber);
    return dante != nullptr ? dante->ZgetDanteDeviceSubnetMask(interfaceNumber) : nullptr;
}

const unsigned char* ZPhysicalDevice::ZgetDanteDeviceGateway(int interfaceNumber)
{
    const auto* dante = zdanteForInterface("ZgetDanteDeviceGateway", interfaceNumber);
    return dante != nullptr ? dante->ZgetDanteDeviceGateway(interfaceNumber) : nullptr;
}

bool ZPhysicalDevice::ZgetDanteDeviceDHCP(int interfaceNumber)
{
    const auto* dante = zdanteForInterface("ZgetDanteDeviceDHCP", interfaceNumber);
    return dante != nullptr && dante->ZgetDanteDeviceDHCP(interfaceNumber);
}

juce::uint64 ZPhysicalDevice::ZgetDanteDeviceSRate()
{
    const auto* dante = ZgetDanteProxy();
    const auto* identity = dante != nullptr ? dante->ZgetDanteIdentity() : nullptr;
    return identity != nullptr ? identity->danteDeviceSRate : 0;
}

int ZPhysicalDevice::ZgetDanteNumOfInput()
{
    const auto* dante = ZgetDanteProxy();
    return dante != nullptr ? dante->ZgetDanteNumOfInput() : 0;
}

int ZPhysicalDevice::ZgetDanteNumOfOutput()
{
    const auto* dante = ZgetDanteProxy();
    return dante != nullptr ? dante->ZgetDanteNumOfOutput() : 0;
}

const ZPhysicalDevice::ZDanteStringTable* ZPhysicalDevice::ZgetDanteTransmitChannelNames()
{
    const auto* dante = ZgetDanteProxy();
    return dante != nullptr ? dante->ZgetDanteTransmitChannelNames() : nullptr;
}

const ZPhysicalDevice::ZDanteStringTable* ZPhysicalDevice::ZgetDanteTransmitChannelLabels()
{
    const auto* dante = ZgetDanteProxy();
    return dante != nullptr ? dante->ZgetDanteTransmitChannelLabels() : nullptr;
}

const ZPhysicalDevice::ZDanteStringTable* ZPhysicalDevice::ZgetDanteReceiveChannelNames()
{
    const auto* dante = ZgetDanteProxy();
    return dante != nullptr ? dante->ZgetDanteReceiveChannelNames() : nullptr;
}

const ZPhysicalDevice::ZDanteStringTable* ZPhysicalDevice::ZgetDanteReceiveConnectionNames()
{
    const auto* dante = ZgetDanteProxy();
    return dante != nullptr ? dante->ZgetDanteReceiveConnectionNames() : nullptr;
}

void ZPhysicalDevice::ZconfigSetDeviceTransmitChannelLabel(unsigned int channel, const juce::String& label)
{
    if (auto* dante = ZgetDanteProxy())
        dante->ZconfigSetDeviceTransmitChannelLabel(channel, label);
}

void ZPhysicalDevice::ZconfigSetDeviceReceiveChannelName(unsigned int channel, const juce::String& channelName)
{
    if (auto* dante = ZgetDanteProxy())
        dante->ZconfigSetDeviceReceiveChannelName(channel, channelName);
}

void ZPhysicalDevice::ZconfigConnectDeviceReceiveChannel(unsigned int channel, const juce::String& sourceDevice,
                                                         const juce::String& sourceChannel)
{
    if (auto* dante = ZgetDanteProxy())
        dante->ZconfigConnectDeviceReceiveChannel(channel, sourceDevice, sourceChannel);
}

void ZPhysicalDevice::ZconfigClearDeviceReceiveChannel(unsigned int channel)
{
    if (auto* dante = ZgetDanteProxy())
        dante->ZconfigClearDeviceReceiveChannel(channel);
}

void ZPhysicalDevice::ZconfigSetDeviceTransmitChannelMute(unsigned int channel, bool mute)
{
    if (auto* dante = ZgetDanteProxy())
        dante->ZconfigSetDeviceTransmitChannelMute(channel, mute);
}

void ZPhysicalDevice::ZconfigDeviceEncodingFormat(juce::uint64 encoding)
{
    if (auto* dante = ZgetDanteProxy())
        dante->ZconfigDeviceEncodingFormat(encoding);
}

void ZPhysicalDevice::ZconfigDeviceUnicastPerformance(juce::uint64 latency, juce::uint64 fpp)
{
    if (auto* dante = ZgetDanteProxy())
        dante->ZconfigDeviceUnicastPerformance(latency, fpp);
}

// ---- the rest of the Dante side ----

juce::String ZPhysicalDevice::ZgetDanteDeviceVendor()
{
    return zreadDanteIdentity([](const ZDanteDeviceID* id)
                              { return id != nullptr ? id->danteDeviceVendor : juce::String(); });
}

juce::String ZPhysicalDevice::ZgetDanteDeviceProductType()
{
    return zreadDanteIdentity([](const ZDanteDeviceID* id)
                              { return id != nullptr ? id->danteDeviceProductType : juce::String(); });
}

juce::String ZPhysicalDevice::ZgetDanteDeviceProductVersion()
{
    return zreadDanteIdentity([](const ZDanteDeviceID* id)
                              { return id != nullptr ? id->danteDeviceProductVersion : juce::String(); });
}

juce::String ZPhysicalDevice::ZgetDanteDeviceModelName()
{
    return zreadDanteIdentity([](const ZDanteDeviceID* id)
                              { return id != nullptr ? id->danteDeviceModelName : juce::String(); });
}

juce::String ZPhysicalDevice::ZgetDanteDeviceSWVersion()
{
    return zreadDanteIdentity([](const ZDanteDeviceID* id)
                              { return id != nullptr ? id->danteDeviceSWVersion : juce::String(); });
}

juce::String ZPhysicalDevice::ZgetDanteDeviceFWVersion()
{
    return zreadDanteIdentity([](const ZDanteDeviceID* id)
                              { return id != nullptr ? id->danteDeviceFWVersion : juce::String(); });
}

juce::Array<juce::uint64> ZPhysicalDevice::ZgetDanteDeviceAvailableSRate()
{
    return zreadDanteIdentity([](const ZDanteDeviceID* id)
                              { return id != nullptr ? id->danteDeviceAvailableSRate : juce::Array<juce::uint64>(); });
}

juce::uint64 ZPhysicalDevice::ZgetDanteDeviceEnc()
{
    return zreadDanteIdentity([](const ZDanteDeviceID* id)
                              { return id != nullptr ? id->danteDeviceEnc : juce::uint64(0); });
}

juce::Array<juce::uint64> ZPhysicalDevice::ZgetDanteDeviceAvailabeEnc()
{
    return zreadDanteIdentity([](const ZDanteDeviceID* id)
                              { return id != nullptr ? id->danteDeviceAvailableEnc : juce::Array<juce::uint64>(); });
}

juce::uint64 ZPhysicalDevice::ZgetDanteDeviceUnicastLatency()
{
    const auto* dante = ZgetDanteProxy();
    return dante != nullptr ? dante->unicastLatency : 0;
}

juce::uint64 ZPhysicalDevice::ZgetDanteDeviceLatencyFPP()
{
    const auto* dante = ZgetDanteProxy();
    return dante != nullptr ? dante->latencyFPP : 0;
}

juce::uint64 ZPhysicalDevice::ZgetDanteDeviceLatencyMin()
{
    const auto* dante = ZgetDanteProxy();
    return dante != nullptr ? dante->latencyMin : 0;
}

juce::uint32 ZPhysicalDevice::ZgetDanteDeviceCapability()
{
    return zreadDanteIdentity([](const ZDanteDeviceID* id)
                              { return id != nullptr ? id->danteDeviceCapability : juce::uint32(0); });
}

ZPhysicalDevice::ZDanteClockState ZPhysicalDevice::ZgetDanteDeviceClockState(int interfaceNumber)
{
    const auto* dante = zdanteForInterface("ZgetDanteDeviceClockState", interfaceNumber, "ZPhysicalDevice->");
    return dante != nullptr ? dante->clockState[interfaceNumber] : 0;
}

juce::String ZPhysicalDevice::ZgetDanteDeviceClockStateName(int interfaceNumber)
{
    const auto* dante = zdanteForInterface("ZgetDanteDeviceClockStateName", interfaceNumber, "ZPhysicalDevice->");
    return dante != nullptr ? dante->clockStateName[interfaceNumber] : juce::String();
}

ZPhysicalDevice::ZDanteClockServoState ZPhysicalDevice::ZgetDanteDeviceClockServoState()
{
    const auto* dante = ZgetDanteProxy();
    return dante != nullptr ? dante->clockServoState : 6;
}

juce::String ZPhysicalDevice::ZgetDanteDeviceClockServoStateName()
{
    const auto* dante = ZgetDanteProxy();
    return dante != nullptr ? dante->clockServoStateName : juce::String();
}

bool ZPhysicalDevice::ZgetDanteDeviceClockPreferredMaster()
{
    return zreadDanteIdentity([](const ZDanteDeviceID* id)
                              { return id != nullptr && id->danteDeviceClockPreferredMaster; });
}

juce::int32 ZPhysicalDevice::ZgetDanteDeviceClockDrift()
{
    const auto* dante = ZgetDanteProxy();
    return dante != nullptr ? dante->clockDrift : 0;
}

juce::int32 ZPhysicalDevice::ZgetDanteDeviceClockMaxDrift()
{
    const auto* dante = ZgetDanteProxy();
    return dante != nullptr ? dante->clockMaxDrift : 0;
}

juce::uint16 ZPhysicalDevice::ZgetDanteDeviceClockCapabilityFlag()
{
    const auto* dante = ZgetDanteProxy();
    return dante != nullptr ? dante->clockCapabilityFlag : (juce::uint16) 0;
}

const unsigned char* ZPhysicalDevice::ZgetDanteDeviceDNS(int interfaceNumber)
{
    const auto* dante = zdanteForInterface("ZgetDanteDeviceDNS", interfaceNumber);
    const auto* identity = dante != nullptr ? dante->ZgetDanteIdentity() : nullptr;
    return identity != nullptr ? identity->danteDeviceDNS[interfaceNumber] : nullptr;
}

const unsigned char* ZPhysicalDevice::ZgetDanteDeviceMac(int interfaceNumber)
{
    const auto* dante = zdanteForInterface("ZgetDanteDeviceMac", interfaceNumber);
    return dante != nullptr ? dante->ZgetDanteDeviceMac(interfaceNumber) : nullptr;
}

juce::uint32 ZPhysicalDevice::ZgetDanteInterfaceTxUtil(int interfaceNumber)
{
    const auto* dante = zdanteForInterface("ZgetDanteInterfaceTxUtil", interfaceNumber);
    return dante != nullptr ? dante->interfaceTxUtil[interfaceNumber] : 0;
}

juce::uint32 ZPhysicalDevice::ZgetDanteInterfaceTxError(int interfaceNumber)
{
    const auto* dante = zdanteForInterface("ZgetDanteInterfaceTxError", interfaceNumber);
    return dante != nullptr ? dante->interfaceTxError[interfaceNumber] : 0;
}

juce::uint32 ZPhysicalDevice::ZgetDanteInterfaceRxUtil(int interfaceNumber)
{
    const auto* dante = zdanteForInterface("ZgetDanteInterfaceRxUtil", interfaceNumber);
    return dante != nullptr ? dante->interfaceRxUtil[interfaceNumber] : 0;
}

juce::uint32 ZPhysicalDevice::ZgetDanteInterfaceRxError(int interfaceNumber)
{
    const auto* dante = zdanteForInterface("ZgetDanteInterfaceRxError", interfaceNumber);
    return dante != nullptr ? dante->interfaceRxError[interfaceNumber] : 0;
}

juce::uint16 ZPhysicalDevice::ZgetDanteInterfaceFlags(int interfaceNumber)
{
    const auto* dante = zdanteForInterface("ZgetDanteInterfaceFlags", interfaceNumber);
    return dante != nullptr ? dante->interfaceFlags[interfaceNumber] : (juce::uint16) 0;
}

const ZPhysicalDevice::ZDanteBoolTable* ZPhysicalDevice::ZgetDanteTransmitChannelMuteStates()
{
    const auto* dante = ZgetDanteProxy();
    return dante != nullptr ? &dante->transmitChannelMuteStates : nullptr;
}

const ZPhysicalDevice::ZDanteBoolTable* ZPhysicalDevice::ZgetDanteTransmitChannelEnableStates()
{
    const auto* dante = ZgetDanteProxy();
    return dante != nullptr ? &dante->transmitChannelEnableStates : nullptr;
}

const ZPhysicalDevice::ZDanteIntTable* ZPhysicalDevice::ZgetDanteTransmitChannelSamplingRates()
{
    const auto* dante = ZgetDanteProxy();
    return dante != nullptr ? &dante->transmitChannelSamplingRates : nullptr;
}

const ZPhysicalDevice::ZDanteBoolTable* ZPhysicalDevice::ZgetDanteReceiveChannelMuteStates()
{
    const auto* dante = ZgetDanteProxy();
    return dante != nullptr ? &dante->receiveChannelMuteStates : nullptr;
}

const ZPhysicalDevice::ZDanteIntTable* ZPhysicalDevice::ZgetDanteReceiveChannelSamplingRates()
{
    const auto* dante = ZgetDanteProxy();
    return dante != nullptr ? &dante->receiveChannelSamplingRates : nullptr;
}

juce::String ZPhysicalDevice::ZgetDanteTransmitChannelName(int channel)
{
    const auto* dante = ZgetDanteProxy();
    return dante != nullptr ? dante->ZgetDanteTransmitChannelName(channel) : juce::String();
}

juce::String ZPhysicalDevice::ZgetDanteTransmitChannelLabel(int channel)
{
    const auto* dante = ZgetDanteProxy();
    return dante != nullptr ? dante->ZgetDanteTransmitChannelLabel(channel) : juce::String();
}

bool ZPhysicalDevice::ZgetDanteTransmitChannelMuteState(int channel)
{
    const auto* dante = ZgetDanteProxy();
    return dante == nullptr || dante->ZgetDanteTransmitChannelMuteState(channel);
}

bool ZPhysicalDevice::ZgetDanteTransmitChannelEnableState(int channel)
{
    const auto* dante = ZgetDanteProxy();
    return dante != nullptr && dante->ZgetDanteTransmitChannelEnableState(channel);
}

juce::int32 ZPhysicalDevice::ZgetDanteTransmitChannelSamplingRate(int channel)
{
    const auto* dante = ZgetDanteProxy();
    return dante != nullptr ? dante->ZgetDanteTransmitChannelSamplingRate(channel) : 0;
}

juce::String ZPhysicalDevice::ZgetDanteReceiveChannelName(int channel)
{
    const auto* dante = ZgetDanteProxy();
    return dante != nullptr ? dante->ZgetDanteReceiveChannelName(channel) : juce::String();
}

juce::String ZPhysicalDevice::ZgetDanteReceiveConnectionName(int channel)
{
    const auto* dante = ZgetDanteProxy();
    return dante != nullptr ? dante->ZgetDanteReceiveConnectionName(channel) : juce::String();
}

bool ZPhysicalDevice::ZgetDanteReceiveChannelMuteState(int channel)
{
    const auto* dante = ZgetDanteProxy();
    return dante == nullptr || dante->ZgetDanteReceiveChannelMuteState(channel);
}

juce::int32 ZPhysicalDevice::ZgetDanteReceiveChannelSamplingRate(int channel)
{
    const auto* dante = ZgetDanteProxy();
    return dante != nullptr ? dante->ZgetDanteReceiveChannelSamplingRate(channel) : 0;
}

void ZPhysicalDevice::ZenableDanteIfstatPeriodicQuery(bool enable)
{
    if (auto* dante = ZgetDanteProxy())
        dante->ifstatPeriodicQueryEnabled = enable;
}

void ZPhysicalDevice::ZcleanupAndDisconnectDevice()
{
    if (auto* dante = ZgetDanteProxy())
        dante->ZcleanupAndDisconnectDevice();
}

void ZPhysicalDevice::ZsendDeviceSoftReset()
{
    if (auto* dante = ZgetDanteProxy())
        dante->ZsendDeviceSoftReset();
}

void ZPhysicalDevice::ZsendDeviceIdentify()
{
    if (auto* dante = ZgetDanteProxy())
        dante->ZsendDeviceIdentify();
}

void ZPhysicalDevice::ZsendDeviceIfstatQuery()
{
    if (auto* dante = ZgetDanteProxy())
        dante->ZsendDeviceIfstatQuery();
}

void ZPhysicalDevice::ZsendDeviceIfstatClearError()
{
    if (auto* dante = ZgetDanteProxy())
        dante->ZsendDeviceIfstatClearError();
}

void ZPhysicalDevice::ZconfigDeviceClockingPerferredMaster(bool preferred)
{
    if (auto* dante = ZgetDanteProxy())
        dante->ZconfigDeviceClockingPerferredMaster(preferred);
}

void ZPhysicalDevice::ZconfigDeviceClockingSlaveOnly(bool slaveOnly)
{
    if (auto* dante = ZgetDanteProxy())
        dante->ZconfigDeviceClockingSlaveOnly(slaveOnly);
}

void ZPhysicalDevice::ZconfigDeviceSamplingRate(juce::uint64 rate)
{
    if (auto* dante = ZgetDanteProxy())
        dante->ZconfigDeviceSamplingRate(rate);
}

void ZPhysicalDevice::ZconfigDeviceInterfaceDynamic(int interfaceNumber)
{
    if (auto* dante = ZgetDanteProxy())
        dante->ZconfigDeviceInterfaceDynamic(interfaceNumber);
}

void ZPhysicalDevice::ZconfigDeviceInterfaceStatic(int interfaceNumber, int ip, int mask, int dns, int gateway)
{
    if (auto* dante = ZgetDanteProxy())
        dante->ZconfigDeviceInterfaceStatic(interfaceNumber, ip, mask, dns, gateway);
}

void ZPhysicalDevice::ZconfigSetDeviceReceiveChannelMute(unsigned int channel, bool mute)
{
    if (auto* dante = ZgetDanteProxy())
        dante->ZconfigSetDeviceReceiveChannelMute(channel, mute);
}

void ZPhysicalDevice::ZconfigSetDeviceTransmitChannelEnable(unsigned int channel, bool enable)
{
    if (auto* dante = ZgetDanteProxy())
        dante->ZconfigSetDeviceTransmitChannelEnable(channel, enable);
}

void ZPhysicalDevice::ZconfigSetDeviceName(const juce::String& newName)
{
    if (auto* dante = ZgetDanteProxy())
        dante->ZconfigSetDeviceName(newName);
}
