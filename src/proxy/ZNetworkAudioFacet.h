#pragma once
// The network-audio (Dante) side of a physical device, a facet the device gives through
// ZPhysicalDevice::ZgetNetworkAudio() (null for a device without such an interface). It keeps the
// proxy of the interface, its listeners, and the getters and requests; while no proxy is attached
// the getters answer the neutral value (empty, 0, false, null) and the requests do nothing. The
// implementation is proxy/dante/ZPhysicalDeviceDante.h.
#include "proxy/ZPhysicalDeviceStatusListener.h"

#include <array>
#include <functional>

class ZDanteDeviceProxy;
class ZDeviceProxy;
class ZPhysicalDevice;

class ZNetworkAudioFacet
{
public:
    // The proxy's channel tables, by channel from 0, and its clock state numbers (the Dante
    // API's, unchanged).
    static constexpr int C_danteChannels = 128;
    using ZDanteStringTable = std::array<juce::String, C_danteChannels>;
    using ZDanteIntTable = std::array<juce::int32, C_danteChannels>;
    using ZDanteBoolTable = std::array<bool, C_danteChannels>;
    using ZDanteClockState = int;
    using ZDanteClockServoState = int;

    virtual ~ZNetworkAudioFacet() = default;

    // The proxy the getters answer from: the attached one, or the device's own for a device the
    // Dante discovery found itself; null when there is none.
    virtual ZDanteDeviceProxy* ZgetDanteProxy() const = 0;
    bool ZhasDanteProxy() const { return ZgetDanteProxy() != nullptr; }
    // A device found by the Dante discovery itself (not one carrying a Dante proxy beside its own).
    virtual bool ZisDanteDevice() const = 0;
    // The proxy attached beside the device's own; attaching (null detaches) tells the device's
    // status listeners (on the message thread).
    virtual ZDanteDeviceProxy* ZgetDanteAuxDeviceProxy() const = 0;
    virtual void ZsetDanteAuxDeviceProxy(ZDanteDeviceProxy* proxy) = 0;
    // Stops listening to the attached proxy and forgets it (the device's detaching).
    virtual void ZleaveDanteAuxProxy() = 0;
    // A proxy's action letter: true when it was one of the interface's (message thread).
    virtual bool ZhandleAction(const juce::String& text) = 0;

    // Each list holds a listener once; adding again or removing an absent one does nothing.
    virtual void ZaddDanteStatusListener(ZPhysicalDanteDeviceStatusListener* listener) = 0;
    virtual void ZremoveDanteStatusListener(ZPhysicalDanteDeviceStatusListener* listener) = 0;
    virtual void ZaddDanteDetailListener(ZPhysicalDanteDeviceStatusListener* listener) = 0;
    virtual void ZremoveDanteDetailListener(ZPhysicalDanteDeviceStatusListener* listener) = 0;
    virtual int ZgetNumDanteStatusListeners() const = 0;
    virtual int ZgetNumDanteDetailListeners() const = 0;

    // The per-interface getters accept interfaces 0 and 1 and log any other number.
    virtual juce::String ZgetDanteDeviceName() = 0;
    // The sampling rate the Dante side reported; 0 when none.
    virtual juce::uint64 ZgetDanteDeviceSRate() = 0;
    virtual int ZgetDanteNumOfInterface() = 0;
    virtual bool ZgetDanteInterfaceOnline(int interfaceNumber) = 0;
    virtual juce::uint32 ZgetDanteInterfaceSpeed(int interfaceNumber) = 0;
    virtual const unsigned char* ZgetDanteDeviceIp(int interfaceNumber) = 0;
    virtual const unsigned char* ZgetDanteDeviceSubnetMask(int interfaceNumber) = 0;
    virtual const unsigned char* ZgetDanteDeviceGateway(int interfaceNumber) = 0;
    virtual bool ZgetDanteDeviceDHCP(int interfaceNumber) = 0;
    virtual int ZgetDanteNumOfInput() = 0;
    virtual int ZgetDanteNumOfOutput() = 0;
    // The channel tables by channel from 0; null without a proxy.
    virtual const ZDanteStringTable* ZgetDanteTransmitChannelNames() = 0;
    virtual const ZDanteStringTable* ZgetDanteTransmitChannelLabels() = 0;
    virtual const ZDanteStringTable* ZgetDanteReceiveChannelNames() = 0;
    virtual const ZDanteStringTable* ZgetDanteReceiveConnectionNames() = 0;

    // Channel configuration, forwarded to the proxy.
    virtual void ZconfigSetDeviceTransmitChannelLabel(unsigned int channel, const juce::String& label) = 0;
    virtual void ZconfigSetDeviceReceiveChannelName(unsigned int channel, const juce::String& name) = 0;
    virtual void ZconfigConnectDeviceReceiveChannel(unsigned int channel, const juce::String& sourceDevice,
                                                    const juce::String& sourceChannel) = 0;
    virtual void ZconfigClearDeviceReceiveChannel(unsigned int channel) = 0;
    virtual void ZconfigSetDeviceTransmitChannelMute(unsigned int channel, bool mute) = 0;
    virtual void ZconfigDeviceEncodingFormat(juce::uint64 encoding) = 0;
    virtual void ZconfigDeviceUnicastPerformance(juce::uint64 latency, juce::uint64 fpp) = 0;

    // The rest, read from the proxy and its identity as they hold the values.
    virtual juce::String ZgetDanteDeviceVendor() = 0;
    virtual juce::String ZgetDanteDeviceProductType() = 0;
    virtual juce::String ZgetDanteDeviceProductVersion() = 0;
    virtual juce::String ZgetDanteDeviceModelName() = 0;
    virtual juce::String ZgetDanteDeviceSWVersion() = 0;
    virtual juce::String ZgetDanteDeviceFWVersion() = 0;
    virtual juce::Array<juce::uint64> ZgetDanteDeviceAvailableSRate() = 0;
    virtual juce::uint64 ZgetDanteDeviceEnc() = 0;
    virtual juce::Array<juce::uint64> ZgetDanteDeviceAvailabeEnc() = 0;
    virtual juce::uint64 ZgetDanteDeviceUnicastLatency() = 0;
    virtual juce::uint64 ZgetDanteDeviceLatencyFPP() = 0;
    virtual juce::uint64 ZgetDanteDeviceLatencyMin() = 0;
    virtual juce::uint32 ZgetDanteDeviceCapability() = 0;
    virtual ZDanteClockState ZgetDanteDeviceClockState(int interfaceNumber) = 0;
    virtual juce::String ZgetDanteDeviceClockStateName(int interfaceNumber) = 0;
    // 6 ("NONE") without a proxy; the names are empty until the first clocking report.
    virtual ZDanteClockServoState ZgetDanteDeviceClockServoState() = 0;
    virtual juce::String ZgetDanteDeviceClockServoStateName() = 0;
    virtual bool ZgetDanteDeviceClockPreferredMaster() = 0;
    virtual juce::int32 ZgetDanteDeviceClockDrift() = 0;
    virtual juce::int32 ZgetDanteDeviceClockMaxDrift() = 0;
    virtual juce::uint16 ZgetDanteDeviceClockCapabilityFlag() = 0;
    virtual const unsigned char* ZgetDanteDeviceDNS(int interfaceNumber) = 0;
    virtual const unsigned char* ZgetDanteDeviceMac(int interfaceNumber) = 0;
    virtual juce::uint32 ZgetDanteInterfaceTxUtil(int interfaceNumber) = 0;
    virtual juce::uint32 ZgetDanteInterfaceTxError(int interfaceNumber) = 0;
    virtual juce::uint32 ZgetDanteInterfaceRxUtil(int interfaceNumber) = 0;
    virtual juce::uint32 ZgetDanteInterfaceRxError(int interfaceNumber) = 0;
    virtual juce::uint16 ZgetDanteInterfaceFlags(int interfaceNumber) = 0;
    virtual const ZDanteBoolTable* ZgetDanteTransmitChannelMuteStates() = 0;
    virtual const ZDanteBoolTable* ZgetDanteTransmitChannelEnableStates() = 0;
    virtual const ZDanteIntTable* ZgetDanteTransmitChannelSamplingRates() = 0;
    virtual const ZDanteBoolTable* ZgetDanteReceiveChannelMuteStates() = 0;
    virtual const ZDanteIntTable* ZgetDanteReceiveChannelSamplingRates() = 0;
    // One channel's entry; the proxy checks the number against its channel counts. Without a
    // proxy a mute state is true.
    virtual juce::String ZgetDanteTransmitChannelName(int channel) = 0;
    virtual juce::String ZgetDanteTransmitChannelLabel(int channel) = 0;
    virtual bool ZgetDanteTransmitChannelMuteState(int channel) = 0;
    virtual bool ZgetDanteTransmitChannelEnableState(int channel) = 0;
    virtual juce::int32 ZgetDanteTransmitChannelSamplingRate(int channel) = 0;
    virtual juce::String ZgetDanteReceiveChannelName(int channel) = 0;
    virtual juce::String ZgetDanteReceiveConnectionName(int channel) = 0;
    virtual bool ZgetDanteReceiveChannelMuteState(int channel) = 0;
    virtual juce::int32 ZgetDanteReceiveChannelSamplingRate(int channel) = 0;

    // Device requests, forwarded to the proxy. The clean-up and the statistics query name the
    // device by its Dante identity (logged without one).
    virtual void ZenableDanteIfstatPeriodicQuery(bool enable) = 0;
    virtual void ZcleanupAndDisconnectDevice() = 0;
    virtual void ZsendDeviceSoftReset() = 0;
    virtual void ZsendDeviceIdentify() = 0;
    virtual void ZsendDeviceIfstatQuery() = 0;
    virtual void ZsendDeviceIfstatClearError() = 0;
    virtual void ZconfigDeviceClockingPerferredMaster(bool preferred) = 0;
    virtual void ZconfigDeviceClockingSlaveOnly(bool slaveOnly) = 0;
    virtual void ZconfigDeviceSamplingRate(juce::uint64 rate) = 0;
    virtual void ZconfigDeviceInterfaceDynamic(int interfaceNumber) = 0;
    virtual void ZconfigDeviceInterfaceStatic(int interfaceNumber, int ip, int mask, int dns, int gateway) = 0;
    virtual void ZconfigSetDeviceReceiveChannelMute(unsigned int channel, bool mute) = 0;
    virtual void ZconfigSetDeviceTransmitChannelEnable(unsigned int channel, bool enable) = 0;
    virtual void ZconfigSetDeviceName(const juce::String& newName) = 0;

protected:
    // The owning device's proxy listening and its status listeners, for the implementation.
    static void zlistenTo(ZPhysicalDevice& owner, ZDeviceProxy* proxy);
    static void zstopListeningTo(ZPhysicalDevice& owner, ZDeviceProxy* proxy);
    static void ztellStatusListeners(ZPhysicalDevice& owner, std::function<void(ZPhysicalDeviceStatusListener&)> call);
};
