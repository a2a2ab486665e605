#pragma once
// Common base of every device proxy: the online mirror of one device found on the network.
// Owns the device's identity record, answers the identity questions asked of a found device,
// and runs its online life: a sign of life takes it online and reloads its heartbeat countdown,
// each network tick lowers the countdown, and the device goes offline when it runs out. It also
// carries the ready status, the local-operation progress and the online-check guard.
#include "core/ZDeviceID.h"
#include "core/ZOwned.h"
#include "definitions/ZDefinitionTypes.h"
#include "network/transport/ZNetworkTimer.h"
#include "proxy/ZBaseProxy.h"

#include <memory>
#include <mutex>

class ZDanteDeviceProxy;
class ZCardBasedDeviceDefinition;

class ZDeviceProxy : public ZBaseProxy, public ZNetworkTimerListener
{
public:
    static constexpr juce::int32 C_objectID = 300000;

    // Takes the identity record (may be null for a proxy built without one). Not registered
    // with the network timer until it goes online.
    explicit ZDeviceProxy(std::unique_ptr<ZDeviceID> identity);
    // Leaves the network timer (waiting for a tick of it in progress on another thread).
    ~ZDeviceProxy() override;

    // Offline, countdown -1, ready status 0.
    void ZobjectInitialize() override;

    ZDeviceID* ZgetDeviceIdentity() const { return deviceIdentity.get(); }
    // The proxy as a Dante device's, which the registry pairs with the maker's devices; null
    // for the other families' proxies.
    virtual ZDanteDeviceProxy* ZasDanteDeviceProxy() { return nullptr; }
    // The identity's field lock (a lock of the proxy's own without identity): the service
    // threads' reports and the workers write the identity under it, and a reader on another
    // thread reads under it. Held only while fields are copied.
    std::recursive_mutex& identityLock;
    // Gives what read returns (a copy) of the identity, read under the identity lock; read gets
    // null without identity. Read is short: no callback, no wait.
    template <typename Read>
    auto ZreadDeviceIdentity(Read&& read) const
    {
        std::lock_guard<std::recursive_mutex> guard(identityLock);
        return read(static_cast<const ZDeviceID*>(deviceIdentity.get()));
    }
    // What a command hands its service: a copy of the identity read under the identity lock, as
    // a report may rewrite the live record on a network thread meanwhile. Null without identity
    // (or, typed, when the record is of another kind).
    std::unique_ptr<ZDeviceID> ZcopyDeviceIdentity() const
    {
        return ZreadDeviceIdentity([](const ZDeviceID* identity)
                                   { return identity != nullptr ? identity->ZcloneIdentity() : nullptr; });
    }
    // The same holding only what reaches the device (ZDeviceID::ZcloneAddress).
    std::unique_ptr<ZDeviceID> ZcopyDeviceAddress() const
    {
        return ZreadDeviceIdentity([](const ZDeviceID* identity)
                                   { return identity != nullptr ? identity->ZcloneAddress() : nullptr; });
    }
    template <class Record>
    std::unique_ptr<Record> ZcopyDeviceIdentityAs() const
    {
        return ZownedAs<Record>(ZcopyDeviceIdentity());
    }
    // Writes the identity's device element under the identity lock; true without identity.
    bool ZwriteDeviceIdentityXML(juce::OutputStream* stream) const;
    // The identity's 64-bit device ID; 0 without identity.
    juce::uint64 ZgetDeviceID() const;
    // The device's commands share the pool's turn with its parameter proxies.
    juce::uint64 ZgetCommandGroup() const override { return ZgetDeviceID(); }
    // The device's address, and its family by the kind of its identity record.
    ZCommandKey ZgetCommandKey() const override;

    // Applies an identity report: true when the identity changed; "a" when the device ID
    // changed, "d" when the name did. The report stays the caller's.
    virtual bool ZcheckAndUpdateDeviceID(const ZDeviceID* report);
    // The device took a new name (a load sent it): the identity holds it at once and, when it
    // changed, "d" announces it, so that the views need not wait for the next device report.
    void ZadoptDeviceName(const juce::String& name);
    // Whether a design load gives the device the name of its block in the project.
    virtual bool ZisNamedByDesignLoad() const { return false; }
    // Two devices answering with this device's MAC from two addresses: its reports go back to an
    // address they left less than C_addressConflictMs before. Both addresses in text order, or
    // empty while no conflict was seen; once seen it stays for the run (logged once).
    juce::StringArray ZgetAddressConflict() const;
    static constexpr int C_addressConflictMs = 60000;
    // Every family's heartbeat, from its address: heartbeats flipping between two addresses are
    // two devices with one MAC, seen as an identity report moving back would be (any thread).
    void ZnoteHeartbeatAddress(const juce::String& address);
    // The device showed an identity other than the one it was first seen with (a changed TLS key)
    // and is sent nothing until the person accepts it: shown offline meanwhile. Any thread;
    // a change sends "identity detail changed".
    void ZsetIdentityChanged(bool changed);
    bool ZisIdentityChanged() const { return identityChanged.load(); }
    virtual juce::String ZgetDeviceModelDescription();
    virtual bool ZisWanBasedDevice() { return false; }
    // Pointers into the identity (null without identity); callers keep them no longer than the proxy.
    virtual const unsigned char* ZgetDeviceMacAddress();
    virtual juce::String ZgetDeviceIPAddressString();
    virtual const unsigned char* ZgetDeviceIPAddress();
    virtual const unsigned char* ZgetDeviceSubnetMaskAddress();
    virtual const unsigned char* ZgetDeviceGatewayAddress();
    virtual bool ZgetDeviceDHCPEnableFlag();
    virtual int ZgetNetworkViewGUIObjectID();
    virtual juce::String ZgetDeviceImageName();
    // The serial number of a Tolmar identity; empty otherwise.
    virtual juce::String ZgetDeviceSerialNumber();
    virtual juce::String ZgetDeviceVersionString();
    virtual juce::String ZgetDeviceFullVersionString();
    virtual int ZgetNumIOPoints(ZorvanIOType type, ZorvanIOBehavior behavior);
    // The entry point of every sign of life (true) and of the heartbeat running out (false):
    // going online registers with the network timer and loads the countdown; going offline
    // unregisters and sets it to -1; a repeated true reloads the countdown.
    virtual void ZsetDeviceOnlineStatus(bool online);
    virtual void ZsetDeviceAsWanBased(bool) {}
    // Stores the identity's device status flags; "e" and true when they changed.
    virtual bool ZsetDeviceIDStatusFlag(juce::uint32 flags);
    // One heartbeat tick: lowers the countdown; the device goes offline when it was 0 or less.
    void ZtimerCallback() override;

    // Replaces the identity's device ID, logging when a different non-zero ID is overridden.
    void ZsetDeviceID(juce::int64 id);

    ZorvanDeviceReadyStatus ZgetReadyStatus() const { return (ZorvanDeviceReadyStatus) readyStatus.load(); }
    // Stores the status; when it changed, sends "b" and returns true.
    bool ZsetReadyStatus(ZorvanDeviceReadyStatus status);
    // Whether the status was ever ready or "no configuration" (what a read of the device ends in).
    bool ZhasBeenReady() const { return readiedOnce.load(); }

    // Sets (on) or clears the local status flag bits of the identity and sends "f", also when
    // they already had that value; nothing without an identity.
    void ZupdateDeviceIDLocalStatusFlag(juce::uint32 flag, bool on);
    // Local-operation progress: with step true one more step is done (while steps remain the
    // local-progress bit, text and fraction are set, else cleared); otherwise the bit, text and
    // fraction are set. Sends "f"; nothing without an identity.
    void ZupdateDeviceIDLocalProgress(bool start, bool step, const juce::String& text, double fraction);
    // The number of steps of the local operation that starts (0: no steps).
    void ZsetLocalOperationSteps(int steps);
    // The loading flag: a local load (firmware or design) into the device runs.
    bool ZisLoading() const { return localOperationInProgress.load(); }

    // Lets one online check run at a time: false (logged) while one runs.
    bool zstartOnlineCheckProcess();
    // Ends the online check; called on every way out of it.
    void zfinishOnlineCheckProcess();
    bool ZisOnlineCheckInProgress() const;

    // Ticks left before the device is declared offline; -1 while offline.
    int ZgetHeartbeatCountdown() const { return heartbeatCountdown.load(); }
    // The countdown's reload: the base count plus the setting OFFLINE_TORANCE (3 when absent).
    int ZgetHeartbeatReload() const;

    // A device registered from a datagram that has not answered its first exchange yet: the
    // device cache leaves it out, and its manager lets it go when the wait runs out.
    bool ZisAwaitingFirstAnswer() const { return awaitingFirstAnswer.load(); }
    void ZsetAwaitingFirstAnswer(bool awaiting) { awaitingFirstAnswer.store(awaiting); }
    // Network ticks (seconds) such a device is given to answer.
    static std::atomic<int> C_firstAnswerTicks;

    // The step the design load is at, as a person reads it; empty when the load named none.
    // Set by the load on its worker, read on the message thread.
    void ZsetLoadStep(const juce::String& step);
    juce::String ZgetLoadStep() const;

    // Local status bit of a running local operation (load, firmware, read).
    static constexpr juce::uint32 C_localProgressFlag = 0x01;
    static const juce::String C_defaultDeviceImageName; // device_default_png

    // The maker's device definition the proxy caches for its device model; none by default.
    virtual ZCardBasedDeviceDefinition* ZgetCachedDefinition() const { return nullptr; }
    // True when the device's definition has its clock checked and the device reports a clock
    // other than the computer's; the name is the device's, read with the flag. False by default.
    virtual bool ZclockDiffersFromComputer(juce::String& deviceName) const { return false; }

    // ---- Asked by the application's dialogs (neutral defaults; a family overrides)
    // Ends the link to a device reached over a wide-area network; false when there is none.
    virtual bool ZdisconnectRemote() { return false; }
    // Asks a device reached over a wide-area network for its identity; false when not asked.
    virtual bool ZaskForWanDeviceInfo() { return false; }
    // Asks the person again about the changed identity the device waits with; false when none.
    virtual bool ZaskAboutChangedIdentity() { return false; }
    // A USB recovery's state, as its progress dialog shows it (none by default; any thread).
    virtual double ZgetUSBProgress() const { return 0.0; }
    virtual juce::String ZgetUSBStatusText() const { return {}; }
    virtual bool ZisUSBBusy() const { return false; }
    // The user's cancel request.
    virtual void ZrequestUSBAbort() {}

protected:
    std::unique_ptr<ZDeviceID> deviceIdentity;
    // Extra ticks added to every reload; fixed by the subclass constructor.
    int heartbeatBaseCount = 0;
    std::atomic<bool> localOperationInProgress{false};
    std::atomic<int> progressStepCount{0};
    std::atomic<int> progressStepsDone{0};

    // Registers with the network timer while online, leaves it while offline.
    void zfollowOnlineFlagWithTimer();
    // ZsetDeviceOnlineStatus's work; true for the one caller whose call changed the flag.
    bool zchangeDeviceOnlineStatus(bool online);

private:
    // A heartbeat monitor line of the kind, when the monitor is on.
    void zmonitor(int kind);

    std::recursive_mutex lockWithoutIdentity;
    std::atomic<int> heartbeatCountdown{-1};
    std::atomic<bool> awaitingFirstAnswer{false};
    std::atomic<bool> readiedOnce{false};
    std::atomic<juce::int32> readyStatus{Z_DEVICE_NOT_READY};
    mutable juce::CriticalSection proxyLock;
    bool onlineCheckInProgress = false;
    juce::String loadStep;
    // The address the reports last moved away from, and when (guarded by the identity lock).
    juce::String leftAddress;
    juce::uint32 addressLeftAt = 0;
    juce::String heartbeatAddress; // the address the last heartbeat came from
    // A move of the reports from one address to another: true when it goes back to the address
    // they left less than C_addressConflictMs before (the conflict then kept). Under the identity lock.
    bool zmoveAddress(const juce::String& from, const juce::String& to);
    void zlogAddressConflict();
    juce::StringArray conflictAddresses;
    std::atomic<bool> identityChanged{false};

    JUCE_DECLARE_NON_COPYABLE(ZDeviceProxy)
};

class ZDeviceFamily;

// How the parameter proxies and the registry ask a family's device-proxy manager about one
// device without knowing the manager's class: the proxy layer registers each family's manager
// (ZDeviceFamily::Zfinder) at its start-up and unregisters it before the manager goes (which
// waits for a call in progress).
class ZDeviceProxyFinder
{
public:
    virtual ~ZDeviceProxyFinder() = default;
    // Under the manager's own lock: the identity and online flag of the proxy registered under
    // the device ID; false when there is none.
    virtual bool ZfindDeviceProxyState(juce::uint64 deviceID, ZDeviceID*& identity, bool& online) = 0;

    static void Zregister(const ZDeviceFamily& family, ZDeviceProxyFinder* finder);
    static void Zunregister(const ZDeviceFamily& family, ZDeviceProxyFinder* finder);
    // Asks the family's registered managers, newest first; false when none knows the device.
    static bool Zfind(const ZDeviceFamily& family, juce::uint64 deviceID, ZDeviceID*& identity, bool& online);
    // The device of a parameter of the maker's processors, whatever its DSP type: asks the
    // managers of the families holding maker devices, in list order (Varnello, then Tolmar).
    static bool ZfindMakerDevice(juce::uint64 deviceID, ZDeviceID*& identity, bool& online);
};
