#pragma once
// The online mirror of one device that speaks the Varnello protocol, and the base of the own
// protocols' proxies: identity getters, online state kept with the heartbeats, firmware status
// from the model definition, the password check, the network tests and the device commands
// common to every Varnello device.
#include "definitions/tolmar/ZTolmarDeviceDefinition.h"
#include "ids/varnello/ZVarnelloDeviceID.h"
#include "proxy/ZDeviceProxy.h"

#include <array>
#include <atomic>
#include <functional>
#include <mutex>

class ZZorvanFirmware;
class ZZorvanNetworkConfig;

// Defines Class::getter(), which reads one field of the identity (as identityOf() gives it) under
// the identity lock, or gives the fallback without such an identity.
#define Z_PROXY_IDENTITY_FIELD(Class, identityOf, getter, type, expression, fallback)                                  \
    type Class::getter()                                                                                               \
    {                                                                                                                  \
        std::lock_guard<std::recursive_mutex> guard(identityLock);                                                     \
        auto* identity = identityOf();                                                                                 \
        return identity != nullptr ? (type) (expression) : fallback;                                                   \
    }

class ZVarnelloDeviceProxy : public ZDeviceProxy
{
public:
    // Command codes performed here (the values they take in brackets).
    static constexpr ZProxyCommandType C_commandRemoteReset = 0;
    static constexpr ZProxyCommandType C_commandSetName = 1;        // text
    static constexpr ZProxyCommandType C_commandFlashPanel = 2;     // bool
    static constexpr ZProxyCommandType C_commandMute = 3;           // bool
    static constexpr ZProxyCommandType C_commandSetPassword = 4;    // text
    static constexpr ZProxyCommandType C_commandSetNetwork = 5;     // ZZorvanNetworkConfig
    static constexpr ZProxyCommandType C_commandCameOnline = 6;     // none, or one ignored value
    static constexpr ZProxyCommandType C_commandWentOffline = 7;    // none
    static constexpr ZProxyCommandType C_commandTCPTest = 9;        // none
    static constexpr ZProxyCommandType C_commandUDPTest = 10;       // none
    static constexpr ZProxyCommandType C_commandLoopTestStart = 11; // local interface address
    static constexpr ZProxyCommandType C_commandLoopTestStop = 12;  // none
    static constexpr ZProxyCommandType C_commandClearUserData = 16; // none
    static constexpr ZProxyCommandType C_commandNetworkFirmware = 23; // ZZorvanFirmware
    static constexpr ZProxyCommandType C_commandUSBFirmware = 24;   // ZZorvanFirmware
    static constexpr ZProxyCommandType C_commandClockSync = 25;     // none
    static constexpr ZProxyCommandType C_commandSetDNS = 26;        // address, first octet most significant
    static constexpr ZProxyCommandType C_commandSetTimeZone = 27;   // NTP flag, zone text

    // Test states of the TCP and UDP tests.
    static constexpr juce::uint32 C_testIdle = 0;
    static constexpr juce::uint32 C_testRunning = 1;
    static constexpr juce::uint32 C_testPassed = 2;
    static constexpr juce::uint32 C_testFailed = 3;
    static constexpr int C_histogramBuckets = 13;

    // Local status flag bits kept by the proxies.
    static constexpr juce::uint32 C_localOperationRunning = 0x01;
    static constexpr juce::uint32 C_clockDiffers = 0x02;
    static constexpr juce::uint32 C_newerFirmware = 0x04;
    static constexpr juce::uint32 C_newerMajorFirmwareNeeded = 0x08;
    static constexpr juce::uint32 C_clockAhead = 0x10;
    static constexpr juce::uint32 C_designLoadFailed = 0x40;

    // Takes the identity.
    explicit ZVarnelloDeviceProxy(std::unique_ptr<ZDeviceID> identity);
    ~ZVarnelloDeviceProxy() override;

    void ZobjectInitialize() override;

    // A panel application package (firmware kind 3) is 14 to 40,000,000 bytes and goes to the
    // device under this name.
    static constexpr juce::uint32 C_minAndroidPackageSize = 14;
    static constexpr juce::uint32 C_maxAndroidPackageSize = 40000000;
    static constexpr const char* C_androidPackageName = "AndroidApp.zip";

    // Queues the network firmware load (command 23) or the USB firmware load (command 24) with
    // the firmware on a worker. True once queued; without firmware false, the text unchanged;
    // when no worker takes it, false with message 214.
    bool ZloadFirmwareFile(ZZorvanFirmware* firmware, juce::String& message);
    bool ZloadUSBFirmwareFile(ZZorvanFirmware* firmware, juce::String& errorText);

    // Commands of every Varnello device; the others go to the base (logged, false).
    bool ZperformRemoteCommand(ZProxyCommandType command, const ZProxyValues& values) override;
    // The read queued when the device comes online is its first contact and online check.
    bool ZisContactCommand(ZProxyCommandType command) const override { return command == C_commandCameOnline; }

    // Stores the flag; "c" and true when it changed.
    bool ZsetProxyOnlineStatus(bool online) override;
    // Copies a changed report in ("a", "d" as the base), reruns the firmware status and sends
    // "j" when the upgrading flag changed.
    bool ZcheckAndUpdateDeviceID(const ZDeviceID* report) override;
    juce::String ZgetDeviceModelDescription() override;
    int ZgetNetworkViewGUIObjectID() override;
    juce::String ZgetDeviceImageName() override;
    // Digital(version) Analog(id:version) Panel(id:version).
    juce::String ZgetDeviceFullVersionString() override;
    int ZgetNumIOPoints(ZorvanIOType type, ZorvanIOBehavior behavior) override;
    // As the base, then queues command 6 or 7 when the online flag changed.
    void ZsetDeviceOnlineStatus(bool online) override;
    // As the base, then the UDP test's tick.
    void ZtimerCallback() override;

    // Bits 0x04 and 0x08 from the model's firmware version; each bit's "f" goes out.
    virtual void ZupdateDeviceFirmwareStatus();

    virtual juce::String ZgetDevicePassword();
    virtual juce::String ZgetDeviceLocalPassword();
    virtual bool ZisDeviceHasPassword();
    virtual bool ZisDevicePasswordValid();
    // Stores the entered password; true when it matches (or skipCheck).
    virtual bool ZloginToDevice(const juce::String& password, bool skipCheck);
    virtual bool ZisFirmwareUpgrading();
    // Sets the identity's firmware-upgrading flag (nothing without such an identity).
    virtual void ZsetFirmwareUpgrading(bool upgrading);
    // The network firmware loads (command 23) ended so far, and whether the last one ended with
    // the device told to upgrade; from any thread. The end of each sends "f".
    int ZgetFirmwareLoadsEnded() const { return firmwareLoadsEnded.load(); }
    bool ZdidLastFirmwareLoadStart() const { return lastFirmwareLoadStarted.load(); }

    virtual const unsigned char* ZgetDeviceDante1MacAddress() { return nullptr; }
    virtual const unsigned char* ZgetDeviceDante1IPAddress();
    virtual const unsigned char* ZgetDeviceDante1SubnetMaskAddress();
    virtual const unsigned char* ZgetDeviceDante1GatewayAddress();
    virtual bool ZgetDeviceDante1DHCPEnableFlag();
    virtual const unsigned char* ZgetDeviceDante2MacAddress() { return nullptr; }
    virtual const unsigned char* ZgetDeviceDante2IPAddress();
    virtual const unsigned char* ZgetDeviceDante2SubnetMaskAddress();
    virtual const unsigned char* ZgetDeviceDante2GatewayAddress();
    virtual bool ZgetDeviceDante2DHCPEnableFlag();
    virtual const unsigned char* ZgetDeviceDNSIP();
    virtual bool ZgetDeviceNTPEnabled();
    virtual juce::String ZgetDeviceTimeZone();

    // The model definition (not owned); subclasses check their caches here.
    virtual void ZsetDeviceDefinitionCache(ZTolmarDeviceDefinition* definition);
    ZTolmarDeviceDefinition* ZgetDeviceDefinitionCache() const { return deviceDefinition.load(); }
    ZCardBasedDeviceDefinition* ZgetCachedDefinition() const override { return ZgetDeviceDefinitionCache(); }
    bool ZclockDiffersFromComputer(juce::String& deviceName) const override;

    // The identity as a Varnello identity, or null.
    ZVarnelloDeviceID* ZgetVarnelloDeviceID() const;

    // A UDP test answer arrived (the manager, on the service thread).
    void ZhandleUDPTestAnswer();

    // Network test state, read by the setup dialogs.
    juce::uint32 ZgetTCPTestStatus() const { return tcpTestStatus.load(); }
    juce::uint32 ZgetUDPTestStatus() const { return udpTestStatus.load(); }
    int ZgetUDPTestTickCounter() const { return udpTestTickCounter.load(); }
    juce::uint32 ZgetLoopRequestsSent() const { return loopRequestsSent.load(); }
    juce::uint32 ZgetLoopRepliesReceived() const { return loopRepliesReceived.load(); }
    juce::uint32 ZgetLoopRequestsLost() const { return loopRequestsLost.load(); }
    juce::uint32 ZgetHistogramBucket(int bucket) const;
    // The bucket of a round-trip time in milliseconds.
    static int ZgetHistogramBucketFor(juce::int64 roundTripMs);

    // The major number of a version text: the integer before the first separator.
    static int ZgetMajorVersion(const juce::String& version);

    // The state the serial (USB) procedures share with the USB upgrade dialog, from any thread.
    // The status text is replaced whole; a reader sees the old or the new one.
    juce::String ZgetUSBStatusText() const override;
    void ZsetUSBStatusText(const juce::String& text);
    double ZgetUSBProgress() const override { return usbProgress.load(); }
    void ZsetUSBProgress(double progress) { usbProgress = progress; }
    // Takes the busy flag in one step: false when a procedure holds it already.
    bool ZtryTakeUSBBusy();
    void ZreleaseUSBBusy() { usbBusy = false; }
    bool ZisUSBBusy() const override { return usbBusy.load(); }
    // The user's cancel request; each procedure clears it when it starts.
    void ZrequestUSBAbort() override { usbAbort = true; }
    void ZclearUSBAbort() { usbAbort = false; }
    bool ZisUSBAbortRequested() const { return usbAbort.load(); }

protected:
    // Leaves the network timer, waiting for a tick in progress; each subclass's destructor calls
    // it first, so no tick runs on members already destroyed.
    void zleaveNetworkTimer();
    // Takes the loading flag for a network firmware load in one step: false when a load holds
    // it already. Given back at every end of the load.
    bool ztakeLoadingFlag()
    {
        bool idle = false;
        return localOperationInProgress.compare_exchange_strong(idle, true);
    }
    void zreleaseLoadingFlag() { localOperationInProgress = false; }
    // Records the end of a network firmware load, clears the local progress bit and sends "f";
    // returns started.
    bool zendNetworkFirmwareLoad(bool started);

    // The online full read of a processor coming online. The first run calls setOnline; each
    // attempt that fails is followed by a pause of pauseMs (the last included); after the last
    // pause "<prefix>Online Full Read action failed after all retry." is logged at ERROR. A
    // success sets the ready status and returns true. A pooled command spends each pause queued
    // on the pool (ZProxyProcessorPool::ZrunAgainLater) and makes one attempt a run; a direct
    // one pauses in place through pause (false: shutting down). A stop during a pause ends the
    // read with "<prefix>Online Full Read action abandoned: the program is shutting down.".
    bool zrunOnlineFullRead(const char* prefix, int attempts, int pauseMs, const std::function<void()>& setOnline,
                            const std::function<bool()>& attempt, const std::function<bool(int)>& pause);

    // Device operations; subclasses replace them.
    virtual bool zremoteResetDevice();
    virtual bool zperformClearAllUserData();
    virtual bool zperformTCPTest();
    virtual bool zperformUDPTest();
    virtual bool zperformUDPTestOnInterface(const juce::String& interfaceAddress);
    virtual bool zsetDeviceName(const juce::String& name);
    virtual bool zsetDevicePassword(const juce::String& password);
    virtual bool zsetDeviceEthernet(const ZZorvanNetworkConfig& config);
    virtual bool zflashDeviceFrontPanel(bool on);
    virtual bool zmuteDevice(bool on);
    virtual bool zsendUDPTestResponse();
    virtual bool zsyncDeviceRealTimeClock();
    virtual bool zsetDNSIP(juce::uint32 address);
    virtual bool zsetTimeZone(bool ntp, const juce::String& zone);
    virtual bool zcheckDNSTimeZoneFromDevice();
    // Network firmware (command 23, a firmware image of kind 1 or zipped package of kind 2): written
    // in segments (512 or 4096 bytes), read back and compared, then the run request; "j" and the
    // upgrading flag once it went out. Other kinds: false, not logged. One network load at a time
    // per proxy: a second is refused while one runs. False, logged, on any failure.
    virtual bool zloadDeviceFirmware(ZZorvanFirmware* firmware);
    // A panel application package (command 23, kind 3) sent whole in one extended message; the
    // upgrading flag once the device accepted it. Other kinds: false, not logged.
    virtual bool zloadAndroidDeviceFirmware(ZZorvanFirmware* firmware);
    // USB firmware (command 24, a Varnello firmware of type 1): the model name written into the
    // image, then its records to the boot loader on the firmware's serial port. One USB load at a
    // time per proxy; the busy and firmware-upgrading flags are held for the run.
    virtual bool zloadDeviceUSBFirmware(ZZorvanFirmware* firmware);

    // The test state the device operations of every family keep.
    void zsetTCPTestStatus(juce::uint32 status) { tcpTestStatus = status; }
    void zsetUDPTestRunning() { udpTestStatus = C_testRunning; }
    // A UDP test request that could not go out: failed, nothing outstanding.
    void zsetUDPTestFailed();
    // A UDP test request went out: its time, one more sent, ticks counted from 0.
    void zrecordUDPRequestSent();

private:
    // The transfer of the image's records on the serial port; true when every record was
    // acknowledged.
    bool zprocessVarnelloUSBFirmwareUpgrade(const juce::String& serialPort, unsigned char* image,
                                            juce::uint32 imageLength, unsigned int recordCount,
                                            unsigned int recordLength, unsigned int firstStartByte,
                                            unsigned int secondStartByte);
    bool zstartLoopTest(const juce::String& interfaceAddress);
    void zresetLoopStatistics();
    // No UDP client: the test fails at once (logged).
    bool zrefuseUDPTest();

    std::atomic<juce::uint32> tcpTestStatus{C_testIdle};
    std::atomic<juce::uint32> udpTestStatus{C_testIdle};
    std::atomic<int> udpTestTickCounter{-1};
    std::mutex loopInterfaceLock;
    juce::String loopTestInterface;
    std::atomic<bool> loopTestMode{false};
    std::atomic<juce::int64> udpRequestTime{0};
    std::atomic<juce::uint32> loopRequestsSent{0};
    std::atomic<juce::uint32> loopRepliesReceived{0};
    std::atomic<juce::uint32> loopRequestsLost{0};
    std::array<std::atomic<juce::uint32>, C_histogramBuckets> roundTripHistogram{};
    juce::String fullVersionText;
    std::atomic<ZTolmarDeviceDefinition*> deviceDefinition{nullptr};
    mutable std::mutex usbStatusLock; // guards usbStatusText only
    juce::String usbStatusText;
    std::atomic<double> usbProgress{0.0};
    std::atomic<bool> usbBusy{false};
    std::atomic<bool> usbAbort{false};
    std::atomic<bool> lastFirmwareLoadStarted{false};
    std::atomic<int> firmwareLoadsEnded{0};

    JUCE_DECLARE_NON_COPYABLE(ZVarnelloDeviceProxy)
};
