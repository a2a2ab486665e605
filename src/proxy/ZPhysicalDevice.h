#pragma once
// The registry's record of one device found on the network. Wraps the device's proxy (and,
// for the maker's devices with a Dante interface, a second Dante proxy), mirrors the proxy's
// online and ready states, and turns the proxies' action letters into calls on its status
// and Dante listeners. The Dante getters and configuration calls answer from the Dante proxy;
// they are defined beside the Dante proxy (proxy/dante/ZPhysicalDeviceDante.cpp).
#include "core/ZThreadRules.h"
#include "objects/ZNamedComponent.h"
#include "proxy/ZDeviceProxy.h"
#include "proxy/ZPhysicalDeviceStatusListener.h"

#include <array>
#include <atomic>
#include <functional>
#include <memory>

class ZDanteDeviceID;
class ZDanteDeviceProxy;

class ZPhysicalDevice : public ZNamedComponent
{
public:
    // The Dante proxy's channel tables, by channel from 0, and its clock state numbers (the Dante
    // API's, unchanged).
    static constexpr int C_danteChannels = 128;
    using ZDanteStringTable = std::array<juce::String, C_danteChannels>;
    using ZDanteIntTable = std::array<juce::int32, C_danteChannels>;
    using ZDanteBoolTable = std::array<bool, C_danteChannels>;
    using ZDanteClockState = int;
    using ZDanteClockServoState = int;

    // Listens to the proxy (not owned; may be null) and copies its online flag.
    explicit ZPhysicalDevice(ZDeviceProxy* proxy);
    // Tells the status listeners first, then detaches from both proxies.
    ~ZPhysicalDevice() override;

    // Takes the device name from the proxy's identity.
    void ZobjectInitialize() override;
    // Physical devices are never cloned: logged, nothing copied.
    void ZobjectClone(ZBaseObject* target, bool asNewObject) override;

    ZDeviceProxy* ZgetDeviceProxy() const { return deviceProxy; }
    ZDanteDeviceProxy* ZgetDanteAuxDeviceProxy() const { return danteAuxProxy; }
    // Attaches the Dante proxy of the device's Dante interface (null detaches) and tells the
    // status listeners (on the message thread).
    void ZsetDanteAuxDeviceProxy(ZDanteDeviceProxy* proxy);
    // Stops listening to both proxies and forgets them (the registry, before their managers
    // delete them); the device then answers the neutral values.
    void ZdetachFromProxies();
    // The proxy the Dante getters answer from: the Dante auxiliary proxy here.
    virtual ZDanteDeviceProxy* ZgetDanteProxy() const { return danteAuxProxy; }
    // True when the device has a Dante side.
    bool ZhasDanteProxy() const { return ZgetDanteProxy() != nullptr; }
    // A device found by the Dante discovery itself (not one carrying a Dante proxy beside its own).
    virtual bool ZisDanteDevice() const { return false; }

    // The proxy's online flag when there is a proxy, else the device's own flag.
    bool ZisDeviceOnline() const;
    // The last ready status copied from the proxy ("b"), or set by a load that was queued.
    ZorvanDeviceReadyStatus ZgetReadyStatus() const { return readyStatus; }
    void ZsetReadyStatus(ZorvanDeviceReadyStatus status) { readyStatus = status; }

    // Each list holds a listener once; adding again or removing an absent one does nothing.
    void ZaddStatusListener(ZPhysicalDeviceStatusListener* listener);
    void ZremoveStatusListener(ZPhysicalDeviceStatusListener* listener);
    void ZaddDanteStatusListener(ZPhysicalDanteDeviceStatusListener* listener);
    void ZremoveDanteStatusListener(ZPhysicalDanteDeviceStatusListener* listener);
    void ZaddDanteDetailListener(ZPhysicalDanteDeviceStatusListener* listener);
    void ZremoveDanteDetailListener(ZPhysicalDanteDeviceStatusListener* listener);
    int ZgetNumStatusListeners() const { return statusListeners.size(); }
    int ZgetNumDanteStatusListeners() const { return danteStatusListeners.size(); }
    int ZgetNumDanteDetailListeners() const { return danteDetailListeners.size(); }

    // The proxies' action letters (message thread).
    void actionListenerCallback(const juce::String& text) override;

    // General getters, answered from the device proxy.
    virtual int ZgetNetworkViewGUIObjectID();
    virtual juce::String ZgetDeviceVendor();
    virtual juce::String ZgetDeviceImageName();
    virtual juce::String ZgetDeviceSerialNumber();
    virtual juce::String ZgetDeviceVersionString();
    virtual juce::String ZgetDeviceFullVersionString();
    virtual int ZgetNumIOPoints(ZorvanIOType type, ZorvanIOBehavior behavior);
    // Queues the setting of the device's clock from the computer's, and the reboot that makes
    // it take effect; false for a device without them or when no worker took the request.
    virtual bool ZsynchroniseDeviceClock() { return false; }
    virtual bool ZqueueClockReset() { return false; }

    // Dante getters: the neutral value without a Dante proxy. The per-interface ones accept
    // interfaces 0 and 1 and log any other number.
    virtual juce::String ZgetDanteDeviceName();
    // The sampling rate the Dante side reported; 0 when none.
    virtual juce::uint64 ZgetDanteDeviceSRate();
    virtual int ZgetDanteNumOfInterface();
    virtual bool ZgetDanteInterfaceOnline(int interfaceNumber);
    virtual juce::uint32 ZgetDanteInterfaceSpeed(int interfaceNumber);
    virtual const unsigned char* ZgetDanteDeviceIp(int interfaceNumber);
    virtual const unsigned char* ZgetDanteDeviceSubnetMask(int interfaceNumber);
    virtual const unsigned char* ZgetDanteDeviceGateway(int interfaceNumber);
    virtual bool ZgetDanteDeviceDHCP(int interfaceNumber);
    virtual int ZgetDanteNumOfInput();
    virtual int ZgetDanteNumOfOutput();
    // The Dante proxy's channel tables by channel from 0; null without a Dante proxy.
    virtual const ZDanteStringTable* ZgetDanteTransmitChannelNames();
    virtual const ZDanteStringTable* ZgetDanteTransmitChannelLabels();
    virtual const ZDanteStringTable* ZgetDanteReceiveChannelNames();
    virtual const ZDanteStringTable* ZgetDanteReceiveConnectionNames();

    // Dante channel configuration, forwarded to the Dante proxy; nothing without one.
    virtual void ZconfigSetDeviceTransmitChannelLabel(unsigned int channel, const juce::String& label);
    virtual void ZconfigSetDeviceReceiveChannelName(unsigned int channel, const juce::String& name);
    virtual void ZconfigConnectDeviceReceiveChannel(unsigned int channel, const juce::String& sourceDevice,
                                                    const juce::String& sourceChannel);
    virtual void ZconfigClearDeviceReceiveChannel(unsigned int channel);
    virtual void ZconfigSetDeviceTransmitChannelMute(unsigned int channel, bool mute);
    virtual void ZconfigDeviceEncodingFormat(juce::uint64 encoding);
    virtual void ZconfigDeviceUnicastPerformance(juce::uint64 latency, juce::uint64 fpp);

    // The rest of the Dante side, read from the Dante proxy and its identity as they hold the
    // values; the neutral value (empty, 0, false, null) without them.
    virtual juce::String ZgetDanteDeviceVendor();
    virtual juce::String ZgetDanteDeviceProductType();
    virtual juce::String ZgetDanteDeviceProductVersion();
    virtual juce::String ZgetDanteDeviceModelName();
    virtual juce::String ZgetDanteDeviceSWVersion();
    virtual juce::String ZgetDanteDeviceFWVersion();
    virtual juce::Array<juce::uint64> ZgetDanteDeviceAvailableSRate();
    virtual juce::uint64 ZgetDanteDeviceEnc();
    virtual juce::Array<juce::uint64> ZgetDanteDeviceAvailabeEnc();
    virtual juce::uint64 ZgetDanteDeviceUnicastLatency();
    virtual juce::uint64 ZgetDanteDeviceLatencyFPP();
    virtual juce::uint64 ZgetDanteDeviceLatencyMin();
    virtual juce::uint32 ZgetDanteDeviceCapability();
    // Interface 0 or 1; other numbers are logged with the "ZPhysicalDevice->" prefix.
    virtual ZDanteClockState ZgetDanteDeviceClockState(int interfaceNumber);
    virtual juce::String ZgetDanteDeviceClockStateName(int interfaceNumber);
    // 6 ("NONE") without a Dante proxy; the names are empty until the first clocking report.
    virtual ZDanteClockServoState ZgetDanteDeviceClockServoState();
    virtual juce::String ZgetDanteDeviceClockServoStateName();
    virtual bool ZgetDanteDeviceClockPreferredMaster();
    virtual juce::int32 ZgetDanteDeviceClockDrift();
    virtual juce::int32 ZgetDanteDeviceClockMaxDrift();
    virtual juce::uint16 ZgetDanteDeviceClockCapabilityFlag();
    virtual const unsigned char* ZgetDanteDeviceDNS(int interfaceNumber);
    virtual const unsigned char* ZgetDanteDeviceMac(int interfaceNumber);
    virtual juce::uint32 ZgetDanteInterfaceTxUtil(int interfaceNumber);
    virtual juce::uint32 ZgetDanteInterfaceTxError(int interfaceNumber);
    virtual juce::uint32 ZgetDanteInterfaceRxUtil(int interfaceNumber);
    virtual juce::uint32 ZgetDanteInterfaceRxError(int interfaceNumber);
    virtual juce::uint16 ZgetDanteInterfaceFlags(int interfaceNumber);
    virtual const ZDanteBoolTable* ZgetDanteTransmitChannelMuteStates();
    virtual const ZDanteBoolTable* ZgetDanteTransmitChannelEnableStates();
    virtual const ZDanteIntTable* ZgetDanteTransmitChannelSamplingRates();
    virtual const ZDanteBoolTable* ZgetDanteReceiveChannelMuteStates();
    virtual const ZDanteIntTable* ZgetDanteReceiveChannelSamplingRates();
    // One channel's entry; the Dante proxy checks the number against its channel counts.
    // Without a Dante proxy a mute state is true.
    virtual juce::String ZgetDanteTransmitChannelName(int channel);
    virtual juce::String ZgetDanteTransmitChannelLabel(int channel);
    virtual bool ZgetDanteTransmitChannelMuteState(int channel);
    virtual bool ZgetDanteTransmitChannelEnableState(int channel);
    virtual juce::int32 ZgetDanteTransmitChannelSamplingRate(int channel);
    virtual juce::String ZgetDanteReceiveChannelName(int channel);
    virtual juce::String ZgetDanteReceiveConnectionName(int channel);
    virtual bool ZgetDanteReceiveChannelMuteState(int channel);
    virtual juce::int32 ZgetDanteReceiveChannelSamplingRate(int channel);

    // Dante device requests, forwarded to the Dante proxy; nothing without one. The clean-up
    // and the statistics query name the device by its Dante identity (logged without one).
    virtual void ZenableDanteIfstatPeriodicQuery(bool enable);
    virtual void ZcleanupAndDisconnectDevice();
    virtual void ZsendDeviceSoftReset();
    virtual void ZsendDeviceIdentify();
    virtual void ZsendDeviceIfstatQuery();
    virtual void ZsendDeviceIfstatClearError();
    virtual void ZconfigDeviceClockingPerferredMaster(bool preferred);
    virtual void ZconfigDeviceClockingSlaveOnly(bool slaveOnly);
    virtual void ZconfigDeviceSamplingRate(juce::uint64 rate);
    virtual void ZconfigDeviceInterfaceDynamic(int interfaceNumber);
    virtual void ZconfigDeviceInterfaceStatic(int interfaceNumber, int ip, int mask, int dns, int gateway);
    virtual void ZconfigSetDeviceReceiveChannelMute(unsigned int channel, bool mute);
    virtual void ZconfigSetDeviceTransmitChannelEnable(unsigned int channel, bool enable);
    virtual void ZconfigSetDeviceName(const juce::String& newName);

    static const juce::String C_deviceDefaultImageName; // device_default_png
    static const juce::String C_3rdPartyVendorName;     // Unknown

    // ---- The live control the network view opens for a processor
    // How the design the processor runs gives its live control.
    enum class ZControlDesign
    {
        none,                  // no live control from a design
        schematic,             // a schematic file; its physical I/O as the definition gives it
        schematicWithDeviceIO, // a schematic file; its physical I/O as the device's points give it
        awDesign               // an AW design, or the CPU page of a fixed design
    };
    virtual ZControlDesign ZgetControlDesign() const { return ZControlDesign::none; }
    // The design's bytes as the device's proxy holds them; empty without them.
    virtual juce::MemoryBlock ZgetControlDesignBytes() const { return {}; }
    // Whether the device's live control is the control page of its CPU module (its proxy the
    // family's).
    virtual bool ZopensCPUControlPage() const { return false; }

    // ---- The network-view tile's identify button
    // Whether the device takes the front-panel flashing command (its proxy speaks the maker's
    // protocol).
    virtual bool ZtakesFlashCommand() const { return false; }
    // Whether it takes the command and its proxy's definition has the FLASH capability.
    virtual bool ZcanFlashFrontPanel() const { return false; }
    // Starts or stops the front-panel flashing on a proxy worker (command 2); nothing when the
    // device does not take the command.
    virtual void ZsendFlashCommand(bool start) { juce::ignoreUnused(start); }

    // ---- Going online
    // Whether the device's firmware lets it go online, judged from its identity's status flags
    // as the caller read them (hasIdentity false: no identity yet); makerBlockDevice tells
    // whether the design's device is a block device of the maker's. False by default.
    virtual bool ZpassesFirmwareCheck(bool hasIdentity, juce::uint32 statusFlags, bool makerBlockDevice) const
    {
        juce::ignoreUnused(hasIdentity, statusFlags, makerBlockDevice);
        return false;
    }
    // The device asks for a password it has not been given.
    virtual bool ZawaitsPassword() const { return false; }

    // ---- The set-up screen's general page (neutral answers by default)
    // Whether the device takes a new name, a password and a remote reset.
    virtual bool ZoffersGeneralSetup() const { return false; }
    // The proxy's password state.
    virtual bool ZisSetupPasswordValid() const { return false; }
    virtual bool ZhasSetupPassword() const { return false; }
    // Whether the definition the proxy caches offers setting a password / a remote reset.
    virtual bool ZofferedSetPassword() const { return false; }
    virtual bool ZofferedRemoteReset() const { return false; }
    // Asks the proxy to rename the device (true when taken) / to reset it.
    virtual bool ZrequestSetupName(const juce::String& name)
    {
        juce::ignoreUnused(name);
        return false;
    }
    virtual void ZrequestSetupReset() {}
    // The password the proxy holds; a new one (empty clears); logging in with one.
    virtual juce::String ZgetDevicePassword() { return {}; }
    virtual bool ZsetDevicePassword(const juce::String& text)
    {
        juce::ignoreUnused(text);
        return false;
    }
    virtual bool ZloginToDevice(const juce::String& password, bool force)
    {
        juce::ignoreUnused(password, force);
        return false;
    }
    // A processor's reports: whether the device keeps them, whether its proxy has a diagnostic
    // report / a project backup, and copying each into a local file.
    virtual bool ZkeepsDeviceReports() const { return false; }
    virtual bool ZhasDiagnosticReport() const { return false; }
    virtual bool ZhasProjectBackup() const { return false; }
    virtual void ZreadDiagnosticReport(const juce::String& localPath) { juce::ignoreUnused(localPath); }
    virtual void ZreadProjectBackupFile(const juce::String& localPath) { juce::ignoreUnused(localPath); }
    // The diagnostic log: whether the page shows it, whether the device prepares it, copying
    // the prepared archive into a local file.
    virtual bool ZshowsDiagnosticLog() const { return false; }
    virtual bool ZpreparesDiagnosticLog() const { return false; }
    virtual void ZreadDiagnosticZipFile(const juce::String& localPath) { juce::ignoreUnused(localPath); }
    // Work for a worker thread on a copy of the identity (the proxy may go meanwhile): asking
    // the device to prepare its log / whether the prepared log is there. Empty without an
    // identity of the device's protocol.
    virtual std::function<void()> ZdiagnosticLogRequest() const { return {}; }
    virtual std::function<bool()> ZdiagnosticLogPoll() const { return {}; }

    // ---- The set-up screen's resource page
    // Temperature, DSP errors, data, program and external memory use (two each).
    using ZResourceUsage = std::array<juce::int32, 8>;
    // Whether the device reports its resource usage.
    virtual bool ZreportsResourceUsage() const { return false; }
    // Asks an online proxy for a fresh report.
    virtual void ZrequestResourceUsage() {}
    // The usage the proxy's identity holds; false (values untouched) without one.
    virtual bool ZreadResourceUsage(ZResourceUsage& values) const
    {
        juce::ignoreUnused(values);
        return false;
    }

    // ---- The set-up screen's card page
    // What the page offers: a changeable sampling rate (with the rates the model's definition
    // lists), the card slots the definition configures and its Dante option card.
    struct ZCardPage
    {
        bool samplingRate = false;
        juce::Array<int> rates;
        int slots = 0;
        bool danteCard = false;
    };
    virtual ZCardPage ZgetCardPage() const { return {}; }
    // The cards the proxy's identity reports: the Dante option card's definition ID, then each
    // slot's definition ID and version; false (untouched) without such an identity.
    struct ZCardReport
    {
        juce::int32 danteCard = 0;
        juce::Array<juce::int32> slotCards;
        juce::StringArray slotVersions;
    };
    virtual bool ZreadCardReport(ZCardReport& report) const
    {
        juce::ignoreUnused(report);
        return false;
    }
    // The sampling rate index the identity holds; 0 without one.
    virtual int ZgetSetupSamplingRate() const { return 0; }
    // Whether a Dante option card sits in the device (read under the identity lock).
    virtual bool ZhasDanteOptionCard() const { return false; }
    // Asks the device to clear its user data and take the rate index.
    virtual void ZchangeSamplingRate(int rate) { juce::ignoreUnused(rate); }

    // ---- The set-up screen's network page
    // Whether the page shows the control network and time sections; whether the DNS address
    // goes with the control network's request (else with the time section's).
    virtual bool ZoffersNetworkSetup() const { return false; }
    virtual bool ZtakesDNSWithNetwork() const { return false; }
    // The sections the model's definition offers.
    struct ZNetworkPage
    {
        bool clock = false;
        bool tests = false;
        bool setNetwork = false;
    };
    virtual ZNetworkPage ZgetNetworkPage() const { return {}; }
    // What the proxy reports: the DNS server (null without one), network time and time zone.
    virtual const unsigned char* ZgetDeviceDNSIP() { return nullptr; }
    virtual bool ZgetDeviceNTPEnabled() { return false; }
    virtual juce::String ZgetDeviceTimeZone() { return {}; }
    // The requests, each true when queued.
    virtual bool ZsetDeviceEthernet(const unsigned char* ip, const unsigned char* mask, const unsigned char* gateway,
                                    bool dhcp, const unsigned char* dns)
    {
        juce::ignoreUnused(ip, mask, gateway, dhcp, dns);
        return false;
    }
    virtual bool ZsetDeviceDNS(const unsigned char* dns)
    {
        juce::ignoreUnused(dns);
        return false;
    }
    virtual bool ZsetTimeZone(bool ntp, const juce::String& zone)
    {
        juce::ignoreUnused(ntp, zone);
        return false;
    }
    virtual bool ZperformTCPTest() { return false; }
    virtual bool ZperformUDPTest() { return false; }
    virtual bool ZperformUDPLoopTestStart(const juce::String& interfaceAddress)
    {
        juce::ignoreUnused(interfaceAddress);
        return false;
    }
    virtual bool ZperformUDPLoopTestStop() { return false; }
    // The tests' results: the TCP and UDP test states, the loop test's sent and lost requests
    // and its round-trip histogram; false (untouched) without a proxy that runs them.
    struct ZNetworkTests
    {
        juce::uint32 tcp = 0;
        juce::uint32 udp = 0;
        juce::uint32 sent = 0;
        juce::uint32 lost = 0;
        juce::Array<juce::uint32> histogram;
    };
    virtual bool ZreadNetworkTests(ZNetworkTests& tests) const
    {
        juce::ignoreUnused(tests);
        return false;
    }
    // The device's clock: whether its proxy reads it (then the page listens to the proxy),
    // asking for a read when nothing is in flight, and the text last read.
    virtual bool ZreadsDeviceClock() const { return false; }
    virtual void ZrequestDeviceClock() {}
    virtual juce::String ZgetDeviceClockText() const { return {}; }

protected:
    // True for interface 0 or 1; otherwise logs "<prefix><operation>: Invalid interface Number <n>"
    // (prefix: the class's own when null).
    bool zcheckInterface(const char* operation, int interfaceNumber, const char* prefix = nullptr) const;
    // The Dante proxy for a per-interface getter: null for an interface other than 0 or 1
    // (logged as zcheckInterface says) and without a Dante proxy.
    ZDanteDeviceProxy* zdanteForInterface(const char* operation, int interfaceNumber,
                                          const char* prefix = nullptr) const;
    // Whether a wrong interface number is logged also when there is no Dante proxy.
    virtual bool zchecksInterfaceWithoutDante() const { return true; }
    // Reads the Dante proxy's identity under its lock; read gets null without one (defined in
    // proxy/dante/ZPhysicalDeviceDante.h).
    template <typename Read>
    auto zreadDanteIdentity(Read&& read) const;
    // The class name that begins the invalid-interface log lines.
    virtual const char* zinterfaceLogPrefix() const { return "ZPhysicalDevice->"; }
    // Calls the status listeners, last registered first (message thread).
    void zcallStatusListenersLastFirst(const std::function<void(ZPhysicalDeviceStatusListener&)>& call);

private:
    void zattach(ZDeviceProxy* proxy);
    void zdetach(ZDeviceProxy* proxy);
    bool zhandleGeneralAction(const juce::String& text);
    bool zhandleDanteAction(ZDanteDeviceProxy& dante, const juce::String& text);
    // Stops listening to the Dante proxy and forgets it.
    void zleaveDanteAuxProxy();
    // Calls the status listeners now on the message thread, else posts the call there (dropped
    // when the device is gone by then).
    void zcallStatusListeners(std::function<void(ZPhysicalDeviceStatusListener&)> call);

    std::atomic<ZDeviceProxy*> deviceProxy{nullptr};
    std::atomic<ZDanteDeviceProxy*> danteAuxProxy{nullptr};
    bool online = false; // the last online flag copied from the proxy ("c", "O")
    ZorvanDeviceReadyStatus readyStatus = Z_DEVICE_NOT_READY;
    juce::Array<ZPhysicalDeviceStatusListener*> statusListeners;
    juce::Array<ZPhysicalDanteDeviceStatusListener*> danteStatusListeners;
    juce::Array<ZPhysicalDanteDeviceStatusListener*> danteDetailListeners;
    // Status calls from other threads, run on the message thread while the device lives.
    ZThreadRules::ZMessageThreadHandoff toMessageThread;

    JUCE_DECLARE_NON_COPYABLE(ZPhysicalDevice)
};
