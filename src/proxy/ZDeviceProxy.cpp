/*
 * Mirrors one network device: its identity record, its online state with the heartbeat countdown,
 * and its ready and progress states. Reports and heartbeats change fields under the identity lock,
 * and the action messages go out after that block has ended. A sign of life loads the countdown
 * and joins the network timer, whose ticks lower it until the proxy goes offline and leaves the
 * timer. The second half keeps the finders registered for each family and asks them, newest first,
 * for a device's state or for a copy of its identity.
 */
#include "proxy/ZDeviceProxy.h"
#include "proxy/ZDeviceIdentityCopy.h"
#include "proxy/ZDeviceFamily.h"

#include "core/ZLogger.h"
#include "core/ZListenerList.h"
#include "core/ZSystemSetting.h"
#include "core/ZUtility.h"

#include <typeinfo>

const juce::String ZDeviceProxy::C_defaultDeviceImageName{"device_default_png"};
std::atomic<int> ZDeviceProxy::C_firstAnswerTicks{60};

namespace
{
// Whether the logger writes DEBUG lines now: the online and offline texts are built only then
// (a thousand devices coming back at once stay cheap).
bool zdebugLogged()
{
    const int level = ZLogger::C_CurrentLogLevel.load(std::memory_order_relaxed);
    // The tuning level is ruled out by name, so the numeric comparison alone does not decide.
    return ZLogger::ZisLoggingToFile() && level != ZLOG_TUNING && level >= ZLOG_DEBUG;
}
} // namespace

// identityLock is declared before deviceIdentity and so is bound first, while the parameter still
// holds the record; in the other order the pointer would already be moved out and the fallback
// lock chosen. The reference stays tied to this record's lock, so the record must live as long as
// the proxy uses the lock.
ZDeviceProxy::ZDeviceProxy(std::unique_ptr<ZDeviceID> identity)
    : identityLock(identity != nullptr ? identity->fieldLock : lockWithoutIdentity), deviceIdentity(std::move(identity))
{
}

ZDeviceProxy::~ZDeviceProxy()
{
    // A proxy left in the timer's list would be called after its deletion; without a timer there
    // is nothing to leave.
    if (auto* timer = ZNetworkTimerManager::ZgetInstance())
        timer->ZremoveTimerListener(this);
}

void ZDeviceProxy::ZsetLoadStep(const juce::String& step)
{
    const juce::ScopedLock scoped(proxyLock);
    loadStep = step;
}

juce::String ZDeviceProxy::ZgetLoadStep() const
{
    const juce::ScopedLock scoped(proxyLock);
    return loadStep;
}

void ZDeviceProxy::ZobjectInitialize()
{
    ZBaseProxy::ZobjectInitialize();
    heartbeatCountdown = -1;
    // Stored directly and not through ZsetReadyStatus, so no message is sent. readiedOnce keeps
    // its value.
    readyStatus = Z_DEVICE_NOT_READY;
}

ZBaseProxy::ZCommandKey ZDeviceProxy::ZgetCommandKey() const
{
    return ZreadDeviceIdentity(
        [](const ZDeviceID* identity)
        {
            ZCommandKey key;
            if (identity == nullptr)
                return key;
            const unsigned char* ip = identity->deviceIPAddress;
            key.host = ((juce::uint32) ip[0] << 24) | ((juce::uint32) ip[1] << 16) | ((juce::uint32) ip[2] << 8) | ip[3];
            // The hash of the record's runtime type separates families at the same address. It may
            // differ from one program run to the next, so the key is not for storing.
            key.family = (juce::uint64) typeid(*identity).hash_code();
            return key;
        });
}

juce::uint64 ZDeviceProxy::ZgetDeviceID() const
{
    return ZreadDeviceIdentity([](const ZDeviceID* identity)
                               { return identity != nullptr ? identity->deviceID : juce::uint64(0); });
}

bool ZDeviceProxy::ZwriteDeviceIdentityXML(juce::OutputStream* stream) const
{
    std::lock_guard<std::recursive_mutex> guard(identityLock);
    // A missing identity counts as written, so a writer going through its proxies does not take it
    // for a failed stream.
    return deviceIdentity == nullptr || deviceIdentity->ZupdateDeviceIDXML(stream);
}

bool ZDeviceProxy::ZcheckAndUpdateDeviceID(const ZDeviceID* report)
{
    juce::uint64 oldID = 0;
    bool sameName = true;
    bool conflictSeen = false;
    {
        std::lock_guard<std::recursive_mutex> guard(identityLock);
        if (report == nullptr || deviceIdentity == nullptr || deviceIdentity->ZisTheSameID(report))
            return false;
        // The old ID, name and address are taken before the copy overwrites them; they decide
        // below which messages go out. A report that changes only other fields still returns true,
        // but sends neither the ID nor the name message.
        oldID = deviceIdentity->deviceID;
        sameName = deviceIdentity->deviceName == report->deviceName;
        const juce::String oldAddress = deviceIdentity->deviceIPAddressString;
        deviceIdentity->ZcopyFromIDObject(report, true);
        // Called while the identity lock is held, as zmoveAddress reads and writes the address
        // history without locking it itself.
        conflictSeen = zmoveAddress(oldAddress, deviceIdentity->deviceIPAddressString);
    }
    if (conflictSeen)
        zlogAddressConflict();
    if (oldID != report->deviceID)
        ZsendActionMessage(Z_ACTION_DEVICE_ID_CHANGED);
    if (!sameName)
        ZsendActionMessage(Z_ACTION_DEVICE_NAME_CHANGED);
    return true;
}

bool ZDeviceProxy::zmoveAddress(const juce::String& from, const juce::String& to)
{
    // An unknown address on either side is no move, so the first address ever seen cannot start a
    // conflict.
    if (from.isEmpty() || to.isEmpty() || from == to)
        return false;
    // A device that moved does not come back at once: one that does is two devices.
    const juce::uint32 now = juce::Time::getMillisecondCounter();
    bool seen = false;
    // For a device seen at A, then at B, then 10 seconds later at A again, the second move goes to
    // the address just left and 10000 is below 60000, so a conflict is seen. Had it stayed at B
    // for two minutes, the return would pass as an ordinary move. The unsigned difference stays
    // right when the millisecond counter wraps round. Once a pair is kept, later flips are not
    // reported.
    if (conflictAddresses.isEmpty() && to == leftAddress && now - addressLeftAt < (juce::uint32) C_addressConflictMs)
    {
        conflictAddresses = {juce::jmin(from, to), juce::jmax(from, to)};
        seen = true;
    }
    // Updated for each real move, with or without a conflict, so the next move is compared with
    // the address left last.
    leftAddress = from;
    addressLeftAt = now;
    return seen;
}

void ZDeviceProxy::zlogAddressConflict()
{
    const juce::StringArray both = ZgetAddressConflict();
    const auto* mac = ZgetDeviceMacAddress();
    ZLogger::Zlog(ZLOG_ERROR, "ZDeviceProxy: two devices answer with MAC " +
                                  (mac != nullptr ? ZUtility::ZconvertMacAddressToString(mac) : juce::String()) +
                                  ", at " + both[0] + " and " + both[1] + "; the device list keeps one of them");
    ZsendActionMessage(Z_ACTION_IDENTITY_DETAIL_CHANGED);
}

void ZDeviceProxy::ZnoteHeartbeatAddress(const juce::String& address)
{
    bool conflictSeen = false;
    {
        std::lock_guard<std::recursive_mutex> guard(identityLock);
        if (address.isEmpty() || address == heartbeatAddress)
            return;
        const juce::String from = heartbeatAddress;
        heartbeatAddress = address;
        // The first heartbeat passes an empty address here and only leaves its own behind.
        // Heartbeats and identity reports share one history of left addresses, so a move seen by
        // either counts for the other.
        conflictSeen = zmoveAddress(from, address);
    }
    if (conflictSeen)
        zlogAddressConflict();
}

void ZDeviceProxy::ZsetIdentityChanged(bool changed)
{
    // The exchange lets just one of several callers setting the same value go on, so a change is
    // announced once.
    if (identityChanged.exchange(changed) == changed)
        return;
    // Only setting the mark touches the online state. Clearing it does not bring the device back
    // online; that takes a sign of life.
    if (changed)
        ZsetDeviceOnlineStatus(false);
    ZsendActionMessage(Z_ACTION_IDENTITY_DETAIL_CHANGED);
}

juce::StringArray ZDeviceProxy::ZgetAddressConflict() const
{
    std::lock_guard<std::recursive_mutex> guard(identityLock);
    return conflictAddresses;
}

void ZDeviceProxy::ZadoptDeviceName(const juce::String& name)
{
    {
        std::lock_guard<std::recursive_mutex> guard(identityLock);
        // As the name is stored here, a later report carrying the same name finds no difference
        // and does not announce it again.
        if (deviceIdentity == nullptr || deviceIdentity->deviceName == name)
            return;
        deviceIdentity->deviceName = name;
    }
    ZsendActionMessage(Z_ACTION_DEVICE_NAME_CHANGED);
}

juce::String ZDeviceProxy::ZgetDeviceModelDescription()
{
    std::lock_guard<std::recursive_mutex> guard(identityLock);
    return deviceIdentity != nullptr ? deviceIdentity->deviceModelName : juce::String();
}

const unsigned char* ZDeviceProxy::ZgetDeviceMacAddress()
{
    return deviceIdentity != nullptr ? deviceIdentity->deviceMacAddress : nullptr;
}

juce::String ZDeviceProxy::ZgetDeviceIPAddressString()
{
    std::lock_guard<std::recursive_mutex> guard(identityLock);
    return deviceIdentity != nullptr ? deviceIdentity->deviceIPAddressString : juce::String();
}

const unsigned char* ZDeviceProxy::ZgetDeviceIPAddress()
{
    return deviceIdentity != nullptr ? deviceIdentity->deviceIPAddress : nullptr;
}

const unsigned char* ZDeviceProxy::ZgetDeviceSubnetMaskAddress()
{
    return deviceIdentity != nullptr ? deviceIdentity->deviceSubnetMaskAddress : nullptr;
}

const unsigned char* ZDeviceProxy::ZgetDeviceGatewayAddress()
{
    return deviceIdentity != nullptr ? deviceIdentity->deviceGatewayAddress : nullptr;
}

bool ZDeviceProxy::ZgetDeviceDHCPEnableFlag()
{
    std::lock_guard<std::recursive_mutex> guard(identityLock);
    return deviceIdentity != nullptr && deviceIdentity->deviceDHCPEnableFlag != 0;
}

int ZDeviceProxy::ZgetNetworkViewGUIObjectID()
{
    return 410000;
}

juce::String ZDeviceProxy::ZgetDeviceImageName()
{
    return C_defaultDeviceImageName;
}

juce::String ZDeviceProxy::ZgetDeviceSerialNumber()
{
    std::lock_guard<std::recursive_mutex> guard(identityLock);
    return deviceIdentity != nullptr ? deviceIdentity->ZgetSerialNumber() : juce::String();
}

juce::String ZDeviceProxy::ZgetDeviceVersionString()
{
    std::lock_guard<std::recursive_mutex> guard(identityLock);
    return deviceIdentity != nullptr ? deviceIdentity->ZgetDeviceVersion() : juce::String();
}

juce::String ZDeviceProxy::ZgetDeviceFullVersionString()
{
    return ZgetDeviceVersionString();
}

int ZDeviceProxy::ZgetNumIOPoints(ZorvanIOType, ZorvanIOBehavior)
{
    return 0;
}

int ZDeviceProxy::ZgetHeartbeatReload() const
{
    // Computed at each call, so a changed tolerance counts from the next reload. A base of 0 and a
    // tolerance of 3 give 3.
    return heartbeatBaseCount + ZSystemSetting::C_Singleton.offlineTolerance;
}

void ZDeviceProxy::zmonitor(int kind)
{
    // The monitor switch is tested before the lock is taken, so a switched-off monitor costs a
    // tick next to nothing.
    if (!ZLogger::C_heartbeatMonitor.load() || deviceIdentity == nullptr)
        return;
    std::lock_guard<std::recursive_mutex> guard(identityLock);
    ZLogger::ZheartbeatMonitor((ZHeartBeatMonitorType) kind, deviceIdentity->deviceName,
                               juce::MACAddress(deviceIdentity->deviceMacAddress).toString().toUpperCase(),
                               deviceIdentity->deviceIPAddressString);
}

void ZDeviceProxy::ZsetDeviceOnlineStatus(bool online)
{
    // Drops the result. An override that must know whether its own call made the change can use
    // zchangeDeviceOnlineStatus instead.
    zchangeDeviceOnlineStatus(online);
}

bool ZDeviceProxy::zchangeDeviceOnlineStatus(bool online)
{
    // Loaded before the flag, so a tick never finds an online proxy with an expired countdown.
    if (online)
        heartbeatCountdown = ZgetHeartbeatReload();
    const bool changed = ZsetProxyOnlineStatus(online);
    // A repeated sign of life ends here, with the countdown already reloaded and the timer
    // registration left alone.
    if (!changed)
        return false;
    zmonitor(online ? ZHEARTBEAT_ONLINE : ZHEARTBEAT_OFFLINE);
    if (zdebugLogged())
        ZLogger::Zlog(ZLOG_DEBUG, "ZDeviceProxy->ZsetDeviceOnlineStatus: Device " + juce::String(ZgetDeviceID()) +
                                      (online ? " Go ONLINE" : " Go OFFLINE"));
    // Another thread may have brought the device back since the flag was cleared. Its countdown
    // must then stay, or the next tick would take the device offline again.
    if (!online && !ZisProxyOnline())
        heartbeatCountdown = -1;
    zfollowOnlineFlagWithTimer();
    return true;
}

void ZDeviceProxy::zfollowOnlineFlagWithTimer()
{
    auto* timer = ZNetworkTimerManager::ZgetInstance();
    if (timer == nullptr)
        return;
    // A heartbeat and a tick may change the flag at once: each caller checks the flag again after
    // its own change of the registration, so the last change always matches the flag. No lock is
    // held here, since a removal waits for a tick's call of this proxy to end.
    for (;;)
    {
        const bool online = ZisProxyOnline();
        // Suppose a tick reads offline here, and before it removes the proxy a heartbeat sets the
        // flag and registers it. The tick's removal then undoes that registration, but its check
        // below sees the flag online and the next round adds the proxy again.
        if (online)
            timer->ZaddTimerListener(this);
        else
            timer->ZremoveTimerListener(this);
        if (ZisProxyOnline() == online)
            return;
    }
}

void ZDeviceProxy::ZtimerCallback()
{
    // The value before the decrement decides. From a reload of 3 the ticks find 3, 2, 1 and 0, so
    // the fourth tick without a sign of life takes the device offline.
    const int old = heartbeatCountdown.fetch_sub(1);
    if (old <= 0)
        ZsetDeviceOnlineStatus(false);
    // One tick between two heartbeats is normal and leaves the reload minus 1. With a reload of 3,
    // the first tick leaves 2 and logs nothing, while the second leaves 1 and is logged as missed.
    if (ZLogger::C_heartbeatMonitor.load() && ZisProxyOnline() && heartbeatCountdown.load() < ZgetHeartbeatReload() - 1)
        zmonitor(ZHEARTBEAT_MISSED);
}

bool ZDeviceProxy::ZsetDeviceIDStatusFlag(juce::uint32 flags)
{
    {
        std::lock_guard<std::recursive_mutex> guard(identityLock);
        // Repeated equal flags end here, so listeners hear only of real changes.
        if (deviceIdentity == nullptr || deviceIdentity->deviceIDStatusFlag == flags)
            return false;
        deviceIdentity->deviceIDStatusFlag = flags;
    }
    ZsendActionMessage(Z_ACTION_STATUS_FLAG_CHANGED);
    return true;
}

void ZDeviceProxy::ZsetDeviceID(juce::int64 id)
{
    std::lock_guard<std::recursive_mutex> guard(identityLock);
    if (deviceIdentity == nullptr)
        return;
    // An ID of 0 counts as not yet given, so the first assignment logs nothing. No message is sent
    // for the new ID, unlike in ZcheckAndUpdateDeviceID.
    if (deviceIdentity->deviceID != 0 && deviceIdentity->deviceID != (juce::uint64) id)
        ZLogger::Zlog(ZLOG_WARNING, "ZDeviceProxy->ZsetDeviceID: Overriding Deivce ID Old " +
                                        juce::String(deviceIdentity->deviceID) + ", New " + juce::String(id) +
                                        " for device \"" + deviceIdentity->deviceName + "\"");
    deviceIdentity->deviceID = (juce::uint64) id;
}

bool ZDeviceProxy::ZsetReadyStatus(ZorvanDeviceReadyStatus status)
{
    // Set before the message below, so a listener asking ZhasBeenReady gets the new answer. It is
    // not cleared when the status falls back later.
    if (status == Z_DEVICE_READY || status == Z_DEVICE_NO_CONFIGURATION)
        readiedOnce.store(true);
    if (readyStatus.exchange(status) == status)
        return false;
    ZsendActionMessage(Z_ACTION_READY_STATUS_CHANGED);
    return true;
}

void ZDeviceProxy::ZupdateDeviceIDLocalStatusFlag(juce::uint32 flag, bool on)
{
    if (deviceIdentity == nullptr)
        return;
    {
        std::lock_guard<std::recursive_mutex> guard(identityLock);
        // Only the given bits change: clearing 0x01 in 0x05 leaves 0x04. The read and the write of
        // the flags sit under one lock, so two threads changing different bits do not lose one
        // another's change.
        if (on)
            deviceIdentity->deviceLocalStatusFlag |= flag;
        else
            deviceIdentity->deviceLocalStatusFlag &= ~flag;
    }
    ZsendActionMessage(Z_ACTION_LOCAL_STATUS_FLAG_CHANGED);
}

void ZDeviceProxy::ZsetLocalOperationSteps(int steps)
{
    // Called before the operation's first progress update, as it also resets the steps done. A
    // negative count becomes 0, which means progress by fraction alone.
    progressStepCount = juce::jmax(0, steps);
    progressStepsDone = 0;
}

void ZDeviceProxy::ZupdateDeviceIDLocalProgress(bool start, bool step, const juce::String& text, double fraction)
{
    juce::ignoreUnused(start);
    if (deviceIdentity == nullptr)
        return;
    auto& identity = *deviceIdentity;
    const int steps = progressStepCount.load();
    {
        std::lock_guard<std::recursive_mutex> guard(identityLock);
        const int done = step && steps > 0 ? ++progressStepsDone : progressStepsDone.load();
        // The last step, or any finished step of an operation without a step count, ends the
        // progress display. A surplus step after the last clears it again and does no harm to the
        // fraction.
        if (step && (steps <= 0 || done >= steps))
        {
            identity.deviceLocalStatusFlag &= ~C_localProgressFlag;
            identity.deviceLocalProgressText.clear();
            identity.deviceLocalProgress = 0.0;
        }
        else
        {
            identity.deviceLocalStatusFlag |= C_localProgressFlag;
            identity.deviceLocalProgressText = text;
            // With 4 steps and 1 done, a fraction of 0.5 within the second shows (1 + 0.5) / 4 =
            // 0.375. Finishing that step shows 2 / 4 = 0.5. Without steps the fraction is shown as
            // given.
            identity.deviceLocalProgress =
                step ? (double) done / steps : (steps > 0 ? (done + fraction) / steps : fraction);
        }
    }
    ZsendActionMessage(Z_ACTION_LOCAL_STATUS_FLAG_CHANGED);
}

bool ZDeviceProxy::zstartOnlineCheckProcess()
{
    const juce::ScopedLock scoped(proxyLock);
    // The test and the set share one lock, so two threads cannot both start a check. Only the
    // caller that got true may call zfinishOnlineCheckProcess; a refused caller doing so would end
    // the other's check.
    if (onlineCheckInProgress)
    {
        ZLogger::Zlog(
            ZLOG_WARNING,
            "ZDeviceProxy->zstartOnlineCheckProcess: --- Online checking already in progress! Skip this one.");
        return false;
    }
    onlineCheckInProgress = true;
    return true;
}

void ZDeviceProxy::zfinishOnlineCheckProcess()
{
    const juce::ScopedLock scoped(proxyLock);
    onlineCheckInProgress = false;
}

bool ZDeviceProxy::ZisOnlineCheckInProgress() const
{
    const juce::ScopedLock scoped(proxyLock);
    return onlineCheckInProgress;
}

namespace
{
// The finders registered under each family, by the family's slot.
ZListenerList<ZDeviceProxyFinder> finderLists[ZDeviceFamily::C_count];

ZListenerList<ZDeviceProxyFinder>* zfindersOf(const ZDeviceFamily& family)
{
    const int slot = family.Zslot();
    // A slot outside the array gives null, which callers treat as a family without finders:
    // registering does nothing and a search finds nothing.
    return slot >= 0 && slot < ZDeviceFamily::C_count ? &finderLists[slot] : nullptr;
}
} // namespace

void ZDeviceProxyFinder::Zregister(const ZDeviceFamily& family, ZDeviceProxyFinder* finder)
{
    if (auto* finders = zfindersOf(family))
        finders->add(finder);
}

void ZDeviceProxyFinder::Zunregister(const ZDeviceFamily& family, ZDeviceProxyFinder* finder)
{
    if (auto* finders = zfindersOf(family))
        finders->remove(finder);
}

bool ZDeviceProxyFinder::Zfind(const ZDeviceFamily& family, juce::uint64 deviceID, ZDeviceID*& identity, bool& online)
{
    // Both outputs are reset before the search, so a family without finders leaves null and
    // offline, not the caller's old values.
    identity = nullptr;
    online = false;
    auto* finders = zfindersOf(family);
    if (finders == nullptr)
        return false;
    bool found = false;
    finders->callNewestFirst(
        [&](ZDeviceProxyFinder& finder)
        {
            // The walk goes on through the remaining finders after a hit, so this test keeps an
            // older manager from overwriting the newest one's answer.
            if (!found)
                found = finder.ZfindDeviceProxyState(deviceID, identity, online);
        });
    return found;
}

namespace
{
// The family's managers' copy (the whole identity, or only what reaches the device), newest first.
std::unique_ptr<ZDeviceID> zcopyOf(const ZDeviceFamily& family, juce::uint64 deviceID, bool addressOnly)
{
    std::unique_ptr<ZDeviceID> copy;
    auto* finders = zfindersOf(family);
    if (finders == nullptr)
        return copy;
    finders->callNewestFirst(
        [&](ZDeviceProxyFinder& finder)
        {
            if (copy != nullptr)
                return;
            if (auto* source = dynamic_cast<ZDeviceIdentitySource*>(&finder))
            {
                // The source makes its copy inside its own call, under its own lock, so no pointer
                // to the record leaves it.
                copy = addressOnly ? source->ZcopyDeviceProxyAddress(deviceID)
                                   : source->ZcopyDeviceProxyIdentity(deviceID);
                // A source that does not know the device leaves the copy null and is not asked a
                // second way; the walk goes on to the next older manager.
                return;
            }
            ZDeviceID* identity = nullptr;
            bool online = false;
            // A finder may report a proxy that has no identity, so the pointer is tested as well
            // as the result.
            if (finder.ZfindDeviceProxyState(deviceID, identity, online) && identity != nullptr)
                copy = addressOnly ? identity->ZreadAddressCopy() : identity->ZreadCopy();
        });
    return copy;
}

std::unique_ptr<ZDeviceID> zcopyMakerOf(juce::uint64 deviceID, bool addressOnly)
{
    for (const auto* family : ZDeviceFamily::Zall())
        if (family->ZholdsMakerDevices())
            if (auto copy = zcopyOf(*family, deviceID, addressOnly))
                return copy;
    return nullptr;
}
} // namespace

std::unique_ptr<ZDeviceID> ZDeviceIdentityCopy::Zcopy(const ZDeviceFamily& family, juce::uint64 deviceID)
{
    return zcopyOf(family, deviceID, false);
}

std::unique_ptr<ZDeviceID> ZDeviceIdentityCopy::ZcopyMaker(juce::uint64 deviceID)
{
    return zcopyMakerOf(deviceID, false);
}

std::unique_ptr<ZDeviceID> ZDeviceIdentityCopy::ZcopyMakerAddress(juce::uint64 deviceID)
{
    return zcopyMakerOf(deviceID, true);
}

bool ZDeviceProxyFinder::ZfindMakerDevice(juce::uint64 deviceID, ZDeviceID*& identity, bool& online)
{
    for (const auto* family : ZDeviceFamily::Zall())
        if (family->ZholdsMakerDevices() && Zfind(*family, deviceID, identity, online))
            return true;
    return false;
}
