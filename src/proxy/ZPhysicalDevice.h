#pragma once
// The registry's record of one device found on the network. Wraps the device's proxy, mirrors
// the proxy's online and ready states, and turns the proxies' action letters into calls on its
// status listeners. A device with a network-audio (Dante) interface gives that side as a facet
// of its own (ZgetNetworkAudio()), which answers from the interface's proxy and hears the rest
// of the letters.
#include "core/ZThreadRules.h"
#include "objects/ZNamedComponent.h"
#include "proxy/ZDeviceProxy.h"
#include "proxy/ZNetworkAudioFacet.h"
#include "proxy/ZPhysicalDeviceStatusListener.h"

#include <array>
#include <atomic>
#include <functional>
#include <memory>

class ZPhysicalDevice : public ZNamedComponent
{
public:
    // Listens to the proxy (not owned; may be null) and copies its online flag.
    explicit ZPhysicalDevice(ZDeviceProxy* proxy);
    // Tells the status listeners first, then detaches from both proxies.
    ~ZPhysicalDevice() override;

    // Takes the device name from the proxy's identity.
    void ZobjectInitialize() override;
    // Physical devices are never cloned: logged, nothing copied.
    void ZobjectClone(ZBaseObject* target, bool asNewObject) override;

    ZDeviceProxy* ZgetDeviceProxy() const { return deviceProxy; }
    // Stops listening to both proxies and forgets them (the registry, before their managers
    // delete them); the device then answers the neutral values.
    void ZdetachFromProxies();
    // The device's network-audio side; null for a device without such an interface.
    ZNetworkAudioFacet* ZgetNetworkAudio() const { return networkAudioSide.load(); }
    // Gives the device its network-audio side (once; the side's family makes it, from any
    // thread, as a Dante proxy is paired) and returns it.
    ZNetworkAudioFacet& ZsetNetworkAudio(std::unique_ptr<ZNetworkAudioFacet> side);
    // The proxy's online flag when there is a proxy, else the device's own flag.
    bool ZisDeviceOnline() const;
    // The last ready status copied from the proxy ("b"), or set by a load that was queued.
    ZorvanDeviceReadyStatus ZgetReadyStatus() const { return readyStatus; }
    void ZsetReadyStatus(ZorvanDeviceReadyStatus status) { readyStatus = status; }

    // Each list holds a listener once; adding again or removing an absent one does nothing.
    void ZaddStatusListener(ZPhysicalDeviceStatusListener* listener);
    void ZremoveStatusListener(ZPhysicalDeviceStatusListener* listener);
    int ZgetNumStatusListeners() const { return statusListeners.size(); }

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
    // Calls the status listeners, last registered first (message thread).
    void zcallStatusListenersLastFirst(const std::function<void(ZPhysicalDeviceStatusListener&)>& call);

private:
    void zattach(ZDeviceProxy* proxy);
    void zdetach(ZDeviceProxy* proxy);
    bool zhandleGeneralAction(const juce::String& text);
    // Calls the status listeners now on the message thread, else posts the call there (dropped
    // when the device is gone by then).
    void zcallStatusListeners(std::function<void(ZPhysicalDeviceStatusListener&)> call);

    std::atomic<ZDeviceProxy*> deviceProxy{nullptr};
    bool online = false; // the last online flag copied from the proxy ("c", "O")
    ZorvanDeviceReadyStatus readyStatus = Z_DEVICE_NOT_READY;
    juce::Array<ZPhysicalDeviceStatusListener*> statusListeners;
    // Made by the interface's family; destroyed after the destructor's detaching.
    std::unique_ptr<ZNetworkAudioFacet> networkAudio;
    std::atomic<ZNetworkAudioFacet*> networkAudioSide{nullptr};
    // Status calls from other threads, run on the message thread while the device lives.
    ZThreadRules::ZMessageThreadHandoff toMessageThread;

    friend class ZNetworkAudioFacet;
    JUCE_DECLARE_NON_COPYABLE(ZPhysicalDevice)
};
