#pragma once
// The Dante side of a physical device (ZNetworkAudioFacet): the proxy of its Dante interface, the
// Dante listeners, and the getters and requests answered from that proxy. The device owns it and
// gives it while it has a Dante interface: a stand-alone Dante device answers from its own
// proxy; any other device from the Dante proxy attached beside its own (and a device with a
// built-in interface, while none is attached, reports the addresses its own proxy holds).
#include "proxy/ZNetworkAudioFacet.h"
#include "proxy/ZPhysicalDevice.h"
#include "proxy/dante/ZDanteDeviceProxy.h"

class ZPhysicalDeviceDante final : public ZNetworkAudioFacet
{
public:
    // The addresses a device reports of its built-in Dante interface from its own proxy, for
    // while no Dante proxy is attached (the first interface's, whatever number is asked).
    struct ZBuiltInAddresses
    {
        std::function<const unsigned char*()> ip, mask, gateway;
        std::function<bool()> dhcp;
    };

    // standAlone: the device's own proxy is its Dante proxy.
    ZPhysicalDeviceDante(ZPhysicalDevice& owner, bool standAlone, ZBuiltInAddresses builtIn = {});
    ~ZPhysicalDeviceDante() override;

    // The device's Dante side, made (not stand-alone) when it has none yet.
    static ZNetworkAudioFacet& Zof(ZPhysicalDevice& device);
    // Attaches the Dante proxy of the device's Dante interface (null detaches), making its Dante
    // side when it has none.
    static void ZattachDanteProxy(ZPhysicalDevice& device, ZDanteDeviceProxy* proxy);

    ZDanteDeviceProxy* ZgetDanteProxy() const override;
    bool ZisDanteDevice() const override { return standAlone; }
    ZDanteDeviceProxy* ZgetDanteAuxDeviceProxy() const override { return auxProxy; }
    void ZsetDanteAuxDeviceProxy(ZDanteDeviceProxy* proxy) override;
    void ZleaveDanteAuxProxy() override;
    bool ZhandleAction(const juce::String& text) override;

    void ZaddDanteStatusListener(ZPhysicalDanteDeviceStatusListener* listener) override;
    void ZremoveDanteStatusListener(ZPhysicalDanteDeviceStatusListener* listener) override;
    void ZaddDanteDetailListener(ZPhysicalDanteDeviceStatusListener* listener) override;
    void ZremoveDanteDetailListener(ZPhysicalDanteDeviceStatusListener* listener) override;
    int ZgetNumDanteStatusListeners() const override { return statusListeners.size(); }
    int ZgetNumDanteDetailListeners() const override { return detailListeners.size(); }

    juce::String ZgetDanteDeviceName() override;
    juce::uint64 ZgetDanteDeviceSRate() override;
    int ZgetDanteNumOfInterface() override;
    bool ZgetDanteInterfaceOnline(int interfaceNumber) override;
    juce::uint32 ZgetDanteInterfaceSpeed(int interfaceNumber) override;
    const unsigned char* ZgetDanteDeviceIp(int interfaceNumber) override;
    const unsigned char* ZgetDanteDeviceSubnetMask(int interfaceNumber) override;
    const unsigned char* ZgetDanteDeviceGateway(int interfaceNumber) override;
    bool ZgetDanteDeviceDHCP(int interfaceNumber) override;
    int ZgetDanteNumOfInput() override;
    int ZgetDanteNumOfOutput() override;
    const ZDanteStringTable* ZgetDanteTransmitChannelNames() override;
    const ZDanteStringTable* ZgetDanteTransmitChannelLabels() override;
    const ZDanteStringTable* ZgetDanteReceiveChannelNames() override;
    const ZDanteStringTable* ZgetDanteReceiveConnectionNames() override;

    void ZconfigSetDeviceTransmitChannelLabel(unsigned int channel, const juce::String& label) override;
    void ZconfigSetDeviceReceiveChannelName(unsigned int channel, const juce::String& name) override;
    void ZconfigConnectDeviceReceiveChannel(unsigned int channel, const juce::String& sourceDevice,
                                            const juce::String& sourceChannel) override;
    void ZconfigClearDeviceReceiveChannel(unsigned int channel) override;
    void ZconfigSetDeviceTransmitChannelMute(unsigned int channel, bool mute) override;
    void ZconfigDeviceEncodingFormat(juce::uint64 encoding) override;
    void ZconfigDeviceUnicastPerformance(juce::uint64 latency, juce::uint64 fpp) override;

    juce::String ZgetDanteDeviceVendor() override;
    juce::String ZgetDanteDeviceProductType() override;
    juce::String ZgetDanteDeviceProductVersion() override;
    juce::String ZgetDanteDeviceModelName() override;
    juce::String ZgetDanteDeviceSWVersion() override;
    juce::String ZgetDanteDeviceFWVersion() override;
    juce::Array<juce::uint64> ZgetDanteDeviceAvailableSRate() override;
    juce::uint64 ZgetDanteDeviceEnc() override;
    juce::Array<juce::uint64> ZgetDanteDeviceAvailabeEnc() override;
    juce::uint64 ZgetDanteDeviceUnicastLatency() override;
    juce::uint64 ZgetDanteDeviceLatencyFPP() override;
    juce::uint64 ZgetDanteDeviceLatencyMin() override;
    juce::uint32 ZgetDanteDeviceCapability() override;
    // Other interface numbers are logged with the "ZPhysicalDevice->" prefix.
    ZDanteClockState ZgetDanteDeviceClockState(int interfaceNumber) override;
    juce::String ZgetDanteDeviceClockStateName(int interfaceNumber) override;
    ZDanteClockServoState ZgetDanteDeviceClockServoState() override;
    juce::String ZgetDanteDeviceClockServoStateName() override;
    bool ZgetDanteDeviceClockPreferredMaster() override;
    juce::int32 ZgetDanteDeviceClockDrift() override;
    juce::int32 ZgetDanteDeviceClockMaxDrift() override;
    juce::uint16 ZgetDanteDeviceClockCapabilityFlag() override;
    const unsigned char* ZgetDanteDeviceDNS(int interfaceNumber) override;
    const unsigned char* ZgetDanteDeviceMac(int interfaceNumber) override;
    juce::uint32 ZgetDanteInterfaceTxUtil(int interfaceNumber) override;
    juce::uint32 ZgetDanteInterfaceTxError(int interfaceNumber) override;
    juce::uint32 ZgetDanteInterfaceRxUtil(int interfaceNumber) override;
    juce::uint32 ZgetDanteInterfaceRxError(int interfaceNumber) override;
    juce::uint16 ZgetDanteInterfaceFlags(int interfaceNumber) override;
    const ZDanteBoolTable* ZgetDanteTransmitChannelMuteStates() override;
    const ZDanteBoolTable* ZgetDanteTransmitChannelEnableStates() override;
    const ZDanteIntTable* ZgetDanteTransmitChannelSamplingRates() override;
    const ZDanteBoolTable* ZgetDanteReceiveChannelMuteStates() override;
    const ZDanteIntTable* ZgetDanteReceiveChannelSamplingRates() override;
    juce::String ZgetDanteTransmitChannelName(int channel) override;
    juce::String ZgetDanteTransmitChannelLabel(int channel) override;
    bool ZgetDanteTransmitChannelMuteState(int channel) override;
    bool ZgetDanteTransmitChannelEnableState(int channel) override;
    juce::int32 ZgetDanteTransmitChannelSamplingRate(int channel) override;
    juce::String ZgetDanteReceiveChannelName(int channel) override;
    juce::String ZgetDanteReceiveConnectionName(int channel) override;
    bool ZgetDanteReceiveChannelMuteState(int channel) override;
    juce::int32 ZgetDanteReceiveChannelSamplingRate(int channel) override;

    void ZenableDanteIfstatPeriodicQuery(bool enable) override;
    void ZcleanupAndDisconnectDevice() override;
    void ZsendDeviceSoftReset() override;
    void ZsendDeviceIdentify() override;
    void ZsendDeviceIfstatQuery() override;
    void ZsendDeviceIfstatClearError() override;
    void ZconfigDeviceClockingPerferredMaster(bool preferred) override;
    void ZconfigDeviceClockingSlaveOnly(bool slaveOnly) override;
    void ZconfigDeviceSamplingRate(juce::uint64 rate) override;
    void ZconfigDeviceInterfaceDynamic(int interfaceNumber) override;
    void ZconfigDeviceInterfaceStatic(int interfaceNumber, int ip, int mask, int dns, int gateway) override;
    void ZconfigSetDeviceReceiveChannelMute(unsigned int channel, bool mute) override;
    void ZconfigSetDeviceTransmitChannelEnable(unsigned int channel, bool enable) override;
    void ZconfigSetDeviceName(const juce::String& newName) override;

    // Reads the Dante proxy's identity under its lock; read gets null without one.
    template <typename Read>
    auto ZreadDanteIdentity(Read&& read) const
    {
        const auto* dante = ZgetDanteProxy();
        const ZDanteDeviceID* none = nullptr;
        return dante != nullptr ? dante->ZreadDanteIdentity(read) : read(none);
    }

private:
    // True for interface 0 or 1; otherwise logs "<prefix><operation>: Invalid interface Number <n>"
    // (prefix: the device kind's own when null).
    bool zcheckInterface(const char* operation, int interfaceNumber, const char* prefix = nullptr) const;
    // The Dante proxy for a per-interface getter: null for an interface other than 0 or 1
    // (logged as zcheckInterface says; a stand-alone device without a proxy logs nothing) and
    // without a Dante proxy.
    ZDanteDeviceProxy* zdanteForInterface(const char* operation, int interfaceNumber,
                                          const char* prefix = nullptr) const;

    ZPhysicalDevice& owner;
    const bool standAlone;
    const ZBuiltInAddresses builtIn;
    std::atomic<ZDanteDeviceProxy*> auxProxy{nullptr};
    juce::Array<ZPhysicalDanteDeviceStatusListener*> statusListeners;
    juce::Array<ZPhysicalDanteDeviceStatusListener*> detailListeners;

    JUCE_DECLARE_NON_COPYABLE(ZPhysicalDeviceDante)
};
