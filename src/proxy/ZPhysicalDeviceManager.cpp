/*
 * Turns arriving device proxies into owned ZPhysicalDevice objects filed by device ID, and tells
 * listeners when they come and go. An arriving proxy is matched to a registered kind, its device
 * is filed and queued, and zhandleQueues announces it; when the proxy goes, its device moves to
 * removedDevices until zfinishRemovals reports and destroys it. Dante proxies are joined to an
 * existing device or parked under a hashed MAC text until a matching device turns up. deviceLock
 * guards the device map and its queues, parkingLock the two parking maps; where both are held,
 * deviceLock is taken first. Changes also request a rewrite of the device list file, which can be
 * read back and handed out through one receiver per family slot.
 */
#include "proxy/ZPhysicalDeviceManager.h"

#include "core/ZInputText.h"
#include "core/ZLogger.h"
#include "core/ZSystemSetting.h"
#include "core/ZUtility.h"
#include "core/ZXMLUtility.h"
#include "proxy/ZDeviceFamily.h"
#include "proxy/ZDeviceListFile.h"
#include "core/ZCallLastFirst.h"

#include <algorithm>
#include <cstring>

ZSharedInstance<ZPhysicalDeviceManager> ZPhysicalDeviceManager::C_Singleton;

namespace
{
constexpr ZorvanXMLType C_deviceListXMLType = 4;

// The parking key of a MAC or name text: the framework's 64-bit string hash of its upper case.
juce::uint64 zkeyOf(const juce::String& text)
{
    // Texts that differ only in case, such as "0a:1b" and "0A:1B", share one key. The cast keeps
    // the bits of a negative hash.
    return (juce::uint64) text.toUpperCase().hashCode64();
}

bool zonMessageThread()
{
    // Asks without creating a message manager. When there is none, the answer is true, so callers
    // do their work at once instead of leaving it for a message loop.
    auto* mm = juce::MessageManager::getInstanceWithoutCreating();
    return mm == nullptr || mm->isThisTheMessageThread();
}

const char* const C_header = "ZPhysicalDeviceManager::ZproxyAddedHandler: ";
} // namespace

// A null address gives an empty text, which zsearchDanteComponentForZorvanDevice takes as "no MAC
// yet". The result is upper case, so whatever is compared with it directly must be upper case too.
juce::String ZPhysicalDeviceManager::zmacText(const unsigned char* mac)
{
    return mac != nullptr ? ZUtility::ZconvertMacAddressToString(mac).toUpperCase() : juce::String();
}

std::unique_ptr<ZPhysicalDevice> ZPhysicalDeviceManager::zcreateDevice(ZorvanObjectID id, ZDeviceProxy* proxy)
{
    return ZownedAs<ZPhysicalDevice>(std::unique_ptr<ZBaseObject>(ZBaseObject::ZcreateObject(id, nullptr, proxy)));
}

ZPhysicalDeviceManager::ZPhysicalDeviceManager()
{
    // Both tables are indexed by family slot and get their size here; the setters and
    // ZrestoreDeviceList check a slot against that size before they index.
    offlineRemoval.resize((size_t) ZDeviceFamily::Zcount());
    deviceListReceivers.resize((size_t) ZDeviceFamily::Zcount());
    deviceListFile =
        std::make_unique<ZDeviceListFile>(&ZPhysicalDeviceManager::ZgetDeviceListFile,
                                          [this](juce::OutputStream& out) { return ZwriteDeviceList(out); });
}

ZPhysicalDeviceManager::~ZPhysicalDeviceManager()
{
    queuesChanged.Zrevoke();
    // The writer's callback captures this object and reads the device map, so the writer goes
    // before the devices do. It is also reset before deviceLock is taken, because ZwriteDeviceList
    // takes the same lock.
    deviceListFile.reset();
    const juce::ScopedLock lock(deviceLock);
    // The queue holds plain pointers to devices the map owns, so it is emptied before their owners
    // are.
    newDeviceQueue.clear();
    removedDevices.clear();
    devices.clear();
}

ZPhysicalDeviceManager* ZPhysicalDeviceManager::ZgetInstance()
{
    // The assertion only stops debug builds; a release build returns null when no instance exists.
    jassert(C_Singleton.load() != nullptr);
    return C_Singleton.load();
}

void ZPhysicalDeviceManager::ZcreateInstance()
{
    jassert(C_Singleton.load() == nullptr);
    if (C_Singleton.load() == nullptr)
        C_Singleton.set(std::unique_ptr<ZPhysicalDeviceManager>(new ZPhysicalDeviceManager()));
}

void ZPhysicalDeviceManager::ZdeleteInstance()
{
    C_Singleton.take();
}

// Registers a kind of proxy or replaces the one with the same class name; a null or empty name is
// refused. The name and the definition text are kept as pointers, not copies, so they must outlive
// their entry.
bool ZPhysicalDeviceManager::zregisterProxyClass(const ZProxyKindRow& row, std::function<bool(ZDeviceProxy*)> matches,
                                                 std::function<const void*(ZDeviceProxy*)> definition,
                                                 std::function<const unsigned char*(ZDeviceProxy*)> danteMac)
{
    if (row.proxyClassName == nullptr || *row.proxyClassName == 0)
        return false;
    ZProxyKind made{row.proxyClassName,        row.physicalDeviceID, row.pairAtCreation,    row.parking,
                    row.missingDefinitionText, std::move(matches),   std::move(definition), std::move(danteMac)};
    const juce::ScopedLock lock(deviceLock);
    for (auto& kind : kinds)
        if (std::strcmp(row.proxyClassName, kind.proxyClassName) == 0)
        {
            // Assigning in place keeps the entry's address and its rank in the search order, so a
            // filed device that points to this kind sees the new functions.
            kind = std::move(made);
            return true;
        }
    kinds.push_back(std::move(made));
    return true;
}

std::vector<ZPhysicalDeviceManager::ZProxyKindRow> ZPhysicalDeviceManager::ZgetProxyKindRows() const
{
    const juce::ScopedLock lock(deviceLock);
    std::vector<ZProxyKindRow> rows;
    rows.reserve(kinds.size());
    for (const auto& kind : kinds)
        rows.push_back(
            {kind.proxyClassName, kind.physicalDeviceID, kind.pairAtCreation, kind.parking, kind.missingDefinitionText});
    return rows;
}

// The first kind whose test accepts the proxy wins, so registration order counts when two tests
// can accept the same proxy. A kind without a test is passed over.
const ZPhysicalDeviceManager::ZProxyKind* ZPhysicalDeviceManager::zfindKind(ZDeviceProxy* proxy) const
{
    for (const auto& kind : kinds)
        if (kind.matches && kind.matches(proxy))
            return &kind;
    return nullptr;
}

void ZPhysicalDeviceManager::ZaddDeviceListener(ZPhysicalDeviceListener* listener)
{
    // A listener added twice is still called once, and one removal takes it off. The list does not
    // own its listeners, so each must be removed before it is destroyed.
    if (listener != nullptr)
        deviceListeners.addIfNotAlreadyThere(listener);
}

void ZPhysicalDeviceManager::ZremoveDeviceListener(ZPhysicalDeviceListener* listener)
{
    deviceListeners.removeFirstMatchingValue(listener);
}

// Removals are reported to this list only; a listener that wants both additions and removals has
// to be on both lists.
void ZPhysicalDeviceManager::ZaddDeviceRemovalListener(ZPhysicalDeviceListener* listener)
{
    if (listener != nullptr)
        deviceRemovalListeners.addIfNotAlreadyThere(listener);
}

void ZPhysicalDeviceManager::ZremoveDeviceRemovalListener(ZPhysicalDeviceListener* listener)
{
    deviceRemovalListeners.removeFirstMatchingValue(listener);
}

void ZPhysicalDeviceManager::ZproxyAddedHandler(ZBaseProxy* proxy)
{
    auto* deviceProxy = dynamic_cast<ZDeviceProxy*>(proxy);
    if (deviceProxy == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, juce::String(C_header) + "Null Device Proxy object to add. Abort Adding Device!");
        return;
    }
    // Checked first, because a proxy can arrive again after its ID has changed. If its device is
    // filed under 5 and the proxy now says 9, the entry moves to 9 and no second device is made.
    if (zrekeyDeviceOf(deviceProxy))
    {
        zupdateDeviceListXML();
        return;
    }
    if (auto* dante = deviceProxy->ZasDanteDeviceProxy())
    {
        zaddDanteProxy(dante);
        return;
    }
    const ZProxyKind* kind = zfindKind(deviceProxy);
    if (kind == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, juce::String(C_header) + "Unexpected Proxy Type \"" + juce::String(proxy->objectID) +
                                      "\". Abort Adding Device!");
        return;
    }
    // A null text means that the kind needs no definition. A kind with a text but no definition
    // function is refused in the same way as one whose function returns null.
    if (kind->missingDefinitionText != nullptr && (!kind->definition || kind->definition(deviceProxy) == nullptr))
    {
        // A site-manager row without a definition is refused like the others, with the same kind of line.
        ZLogger::Zlog(ZLOG_ERROR, juce::String(C_header) + kind->missingDefinitionText +
                                      " Device Definition is null. Abort Adding Device!");
        return;
    }
    auto device = zcreateDevice(kind->physicalDeviceID, deviceProxy);
    if (device == nullptr)
        return;
    // Kept as a plain pointer because zaddDevice empties the owning one.
    ZPhysicalDevice* added = device.get();
    // Pairing comes before filing, so the device already has its Dante side when listeners first
    // hear of it.
    const bool paired = kind->pairAtCreation && zsearchDanteComponentForZorvanDevice(proxy, added);
    // From here on the proxy's change messages reach actionListenerCallback, until
    // ZproxyRemovedHandler takes the listener off again.
    deviceProxy->addActionListener(this);
    // zaddDevice has to run first in this test: if it refuses the device, the pointer may already
    // be dead and must not be announced.
    if (zaddDevice(deviceProxy->ZgetDeviceID(), device, kind) && paired)
        zannounceDanteAdded(added);
    zupdateDeviceListXML();
}

// Joins the two at once when the device is known. Otherwise the Dante proxy waits under the hashed
// key until zsearchDanteComponentForZorvanDevice looks for the same text, so the map and key
// passed in must fit the parking rule of the device's kind.
void ZPhysicalDeviceManager::zpairOrPark(ZPhysicalDevice* device, ZDanteDeviceProxy* dante,
                                         std::map<juce::uint64, ZDanteDeviceProxy*>& parking, const juce::String& key)
{
    if (device != nullptr)
    {
        zpairDante(device, dante);
        return;
    }
    {
        // A key already parked keeps its first Dante proxy.
        const juce::ScopedLock lock(parkingLock);
        parking.emplace(zkeyOf(key), dante);
    }
    zupdateDeviceListXML();
}

void ZPhysicalDeviceManager::zpairDante(ZPhysicalDevice* device, ZDanteDeviceProxy* dante)
{
    {
        // One hold of the lock covers attaching and announcing, so another thread cannot unfile
        // the device in between. The lock is re-entrant, so zannounceDanteAdded can take it again.
        const juce::ScopedLock lock(deviceLock);
        zattachDante(device, dante);
        zannounceDanteAdded(device);
    }
    zupdateDeviceListXML();
}

// Looks for a parked Dante proxy that belongs to this device, by the Dante MAC or by the device's
// own MAC as its kind says. True means that one was attached just now; the caller then has to
// announce it.
bool ZPhysicalDeviceManager::zsearchDanteComponentForZorvanDevice(ZBaseProxy* proxy, ZPhysicalDevice* device)
{
    auto* deviceProxy = dynamic_cast<ZDeviceProxy*>(proxy);
    const ZProxyKind* kind = deviceProxy != nullptr ? zfindKind(deviceProxy) : nullptr;
    if (device == nullptr || kind == nullptr || kind->parking == Z_PARK_NONE)
        return false;
    const bool byDanteMac = kind->parking == Z_PARK_BY_DANTE_MAC;
    {
        const juce::ScopedLock lock(parkingLock);
        if ((byDanteMac ? parkedByDanteMac : parkedByMacName).empty())
            return false; // the usual heartbeat: nothing waits for a device
    }
    const juce::String mac = byDanteMac ? zmacText(kind->danteMac ? kind->danteMac(deviceProxy) : nullptr)
                                        : zmacText(deviceProxy->ZgetDeviceMacAddress());
    if (mac.isEmpty())
        return false;
    // The lock was released while the MAC text was built, so the map may have changed since the
    // empty check and is searched afresh.
    const juce::ScopedLock lock(parkingLock);
    auto& parked = byDanteMac ? parkedByDanteMac : parkedByMacName;
    const auto found = parked.find(zkeyOf(mac));
    if (found == parked.end())
        return false;
    zattachDante(device, found->second);
    // Taking the proxy out of the map gives it to one device only, and keeps the next update from
    // pairing and announcing it again.
    parked.erase(found);
    return true;
}

// Leaves the caller's pointer empty in every case: the device is moved into the map, destroyed, or
// put in removedDevices.
bool ZPhysicalDeviceManager::zaddDevice(juce::uint64 deviceID, std::unique_ptr<ZPhysicalDevice>& device,
                                        const ZProxyKind* kind)
{
    const juce::ScopedLock lock(deviceLock);
    const auto found = devices.find(deviceID);
    if (found != devices.end())
    {
        if (found->second.device != device)
            ZLogger::Zlog(ZLOG_ERROR, "ZPhysicalDeviceManager::ZaddDevice: try to add in duplicate device");
        // The refused device never reached a listener; it lets go of its proxies here.
        device->ZdetachFromProxies();
        // Off the message thread the refused device is left for zfinishRemovals to destroy. The
        // false flag says that it was never announced, so removal listeners do not hear of it.
        if (zonMessageThread())
            device.reset();
        else
            removedDevices.emplace_back(std::move(device), false);
        return false;
    }
    // Queued before the move below, after which device.get() would be null.
    newDeviceQueue.add(device.get());
    devices[deviceID] = ZRegisteredDevice{std::move(device), kind};
    queuesChanged.Zsignal();
    return true;
}

// Searches by proxy because the ID a device is filed under can lag behind the proxy's current one.
// The iterator is only good while the caller holds deviceLock itself, as both callers do.
std::map<juce::uint64, ZPhysicalDeviceManager::ZRegisteredDevice>::iterator
ZPhysicalDeviceManager::zfindDeviceOf(const ZDeviceProxy* proxy)
{
    const juce::ScopedLock lock(deviceLock);
    return std::find_if(devices.begin(), devices.end(),
                        [proxy](const auto& entry) { return entry.second.device->ZgetDeviceProxy() == proxy; });
}

// True means that the proxy already has a device, whether or not its entry had to move, so the
// caller must not create another.
bool ZPhysicalDeviceManager::zrekeyDeviceOf(ZDeviceProxy* proxy)
{
    const juce::ScopedLock lock(deviceLock);
    const auto found = zfindDeviceOf(proxy);
    if (found == devices.end())
        return false;
    const juce::uint64 deviceID = proxy->ZgetDeviceID();
    if (found->first == deviceID)
        return true;
    // The new ID belongs to another device, so this one stays filed under its old ID.
    if (devices.count(deviceID) > 0)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZPhysicalDeviceManager::ZaddDevice: try to add in duplicate device");
        return true;
    }
    // Only the entry moves; the device keeps its address, so pointers in the queues stay good.
    auto entry = std::move(found->second);
    devices.erase(found);
    devices[deviceID] = std::move(entry);
    return true;
}

void ZPhysicalDeviceManager::zannounceDanteAdded(ZPhysicalDevice* device)
{
    // A device still queued hears of its Dante side right after its announcement.
    const juce::ScopedLock lock(deviceLock);
    // A direct call needs a device that has already been announced and the message thread; all
    // else waits in danteAddedQueue. Listeners called from here run with deviceLock held.
    if (!newDeviceQueue.contains(device) && zonMessageThread())
    {
        ZcallLastFirst(deviceListeners, [device](ZPhysicalDeviceListener& l) { l.ZdeviceDanteAddedHandler(device); });
        return;
    }
    // Two pairings before the queue is emptied lead to one call.
    danteAddedQueue.addIfNotAlreadyThere(device);
    queuesChanged.Zsignal();
}

// Drops each reference the manager keeps to a Dante proxy that is going away, parked or attached,
// so that a later pairing or a device cannot use a dead pointer.
void ZPhysicalDeviceManager::zforgetDanteProxy(ZDanteDeviceProxy* dante)
{
    {
        // parkingLock is released before deviceLock is taken. ZproxyUpdatedHandler nests them with
        // deviceLock outside, so holding both here in the reverse order could deadlock.
        const juce::ScopedLock lock(parkingLock);
        for (auto* parked : {&parkedByDanteMac, &parkedByMacName})
            for (auto it = parked->begin(); it != parked->end();)
                it = it->second == dante ? parked->erase(it) : std::next(it);
    }
    const juce::ScopedLock lock(deviceLock);
    for (auto& entry : devices)
        if (auto* audio = entry.second.device->ZgetNetworkAudio(); audio != nullptr && audio->ZgetDanteAuxDeviceProxy() == dante)
            audio->ZsetDanteAuxDeviceProxy(nullptr);
}

void ZPhysicalDeviceManager::ZproxyRemovedHandler(ZBaseProxy* proxy)
{
    auto* deviceProxy = dynamic_cast<ZDeviceProxy*>(proxy);
    if (deviceProxy != nullptr)
    {
        if (auto* dante = deviceProxy->ZasDanteDeviceProxy())
            zforgetDanteProxy(dante);
        {
            // Found by its proxy: the ID it was filed under may have passed since.
            const juce::ScopedLock lock(deviceLock);
            const auto found = zfindDeviceOf(deviceProxy);
            if (found != devices.end())
            {
                // Moved out first, since erasing the entry would destroy the device.
                std::unique_ptr<ZPhysicalDevice> device = std::move(found->second.device);
                devices.erase(found);
                // A device still queued was never announced. If it is added and removed before
                // zhandleQueues runs, the flag is false and removal listeners are not called for
                // it.
                const bool announced = !newDeviceQueue.contains(device.get());
                // Both queues hold plain pointers, which must be gone before the device is
                // destroyed or zhandleQueues would pass on a dead one.
                newDeviceQueue.removeFirstMatchingValue(device.get());
                danteAddedQueue.removeFirstMatchingValue(device.get());
                device->ZdetachFromProxies();
                removedDevices.emplace_back(std::move(device), announced);
            }
        }
        proxy->removeActionListener(this);
        // Elsewhere than on the message thread, the device stays in removedDevices, detached from
        // its proxies, until a later zfinishRemovals.
        if (zonMessageThread())
            zfinishRemovals();
        else
            queuesChanged.Zsignal();
    }
    zupdateDeviceListXML();
}

void ZPhysicalDeviceManager::zfinishRemovals()
{
    std::vector<std::pair<std::unique_ptr<ZPhysicalDevice>, bool>> removed;
    {
        const juce::ScopedLock lock(deviceLock);
        // The swap lets listeners run after this lock is released, and a removal made meanwhile
        // goes into a new batch.
        removed.swap(removedDevices);
    }
    for (auto& entry : removed)
    {
        ZPhysicalDevice* device = entry.first.get();
        if (entry.second)
            ZcallLastFirst(deviceRemovalListeners,
                           [device](ZPhysicalDeviceListener& l) { l.ZdeviceRemovedHandler(device); });
        // Destroyed after its listeners have returned, so they may use the pointer during the call
        // but must not keep it.
        entry.first.reset();
    }
}

void ZPhysicalDeviceManager::ZproxyUpdatedHandler(ZBaseProxy* proxy)
{
    auto* deviceProxy = dynamic_cast<ZDeviceProxy*>(proxy);
    bool paired = false;
    {
        // Held from the lookup to the announcement, so the device found cannot be unfiled by
        // another thread on the way.
        const juce::ScopedLock lock(deviceLock);
        ZPhysicalDevice* device = deviceProxy != nullptr ? ZgetDevice(deviceProxy->ZgetDeviceID()) : nullptr;
        if (device == nullptr)
        {
            ZLogger::Zlog(ZLOG_ERROR, "ZPhysicalDeviceManager::ZproxyUpdatedHandler: Null Device Proxy object to "
                                      "update. Abort operation!");
            return;
        }
        // Gives a device that found no Dante partner on arrival another try with each update.
        paired = zsearchDanteComponentForZorvanDevice(proxy, device);
        if (paired)
            zannounceDanteAdded(device);
    }
    zupdateDeviceListXML();
}

void ZPhysicalDeviceManager::actionListenerCallback(const juce::String& text)
{
    // The message carries only a text and not its sender, so the whole list is requested anew
    // rather than one entry. Other action texts are ignored.
    const auto& letters = ZBaseProxy::C_actionText;
    if (text == letters[Z_ACTION_DEVICE_ID_CHANGED] || text == letters[Z_ACTION_DEVICE_NAME_CHANGED] ||
        text == letters[Z_ACTION_CONFIGURATION_CHANGED] || text == letters[Z_ACTION_FIRMWARE_UPGRADE_CHANGED] ||
        text == letters[Z_ACTION_IDENTITY_DETAIL_CHANGED])
        zupdateDeviceListXML();
}

void ZPhysicalDeviceManager::zhandleQueues()
{
    {
        // Under the device lock: a removal on another thread waits until the device is announced.
        const juce::ScopedLock lock(deviceLock);
        // Swapping leaves the member queues empty, so whatever listeners add during the calls
        // waits for the next run. New devices are announced before Dante additions, so a listener
        // knows a device before it hears of its Dante side.
        juce::Array<ZPhysicalDevice*> added, danteAdded;
        added.swapWith(newDeviceQueue);
        danteAdded.swapWith(danteAddedQueue);
        for (auto* device : added)
            ZcallLastFirst(deviceListeners, [device](ZPhysicalDeviceListener& l) { l.ZdeviceAddedHandler(device); });
        for (auto* device : danteAdded)
            ZcallLastFirst(deviceListeners,
                           [device](ZPhysicalDeviceListener& l) { l.ZdeviceDanteAddedHandler(device); });
    }
    zfinishRemovals();
}

// The ID does not tell its family, so each registered function is asked in slot order until one
// reports that it removed the device.
bool ZPhysicalDeviceManager::ZremoveOfflinePhysicalDevice(juce::uint64 deviceID)
{
    for (const auto& removal : offlineRemoval)
        if (removal && removal((juce::int64) deviceID))
            return true;
    return false;
}

void ZPhysicalDeviceManager::ZsetOfflineProxyRemoval(const ZDeviceFamily& family,
                                                     std::function<bool(juce::int64)> removeOfflineProxy)
{
    const int slot = family.Zslot();
    if (slot >= 0 && slot < (int) offlineRemoval.size())
        offlineRemoval[(size_t) slot] = std::move(removeOfflineProxy);
}

std::function<bool(juce::int64)> ZPhysicalDeviceManager::ZofflineRemoval(const juce::String& managerName,
                                                                         ZDeviceProxyFinder& finder,
                                                                         std::function<void(juce::uint64)> remove)
{
    // The finder is captured by reference and must outlive the returned function; the name and the
    // removal function are held by value. Unknown and online devices give false, which lets
    // ZremoveOfflinePhysicalDevice go on to the next family.
    return [managerName, &finder, remove = std::move(remove)](juce::int64 id)
    {
        const juce::uint64 deviceID = (juce::uint64) id;
        ZDeviceID* identity = nullptr;
        bool online = false;
        if (!finder.ZfindDeviceProxyState(deviceID, identity, online))
        {
            ZLogger::Zlog(ZLOG_WARNING,
                          managerName + "::ZremoveOfflineProxy: Device Not found! Device ID:" + juce::String(deviceID));
            return false;
        }
        if (online)
        {
            ZLogger::Zlog(ZLOG_WARNING,
                          managerName + "::ZremoveOfflineProxy: Device is ONLINE! Device ID:" + juce::String(deviceID));
            return false;
        }
        remove(deviceID);
        return true;
    };
}

// The map keeps ownership and the lock ends on return. A caller that needs the device to stay must
// hold deviceLock around both the call and the use, as ZproxyUpdatedHandler does.
ZPhysicalDevice* ZPhysicalDeviceManager::ZgetDevice(juce::uint64 deviceID)
{
    const juce::ScopedLock lock(deviceLock);
    const auto found = devices.find(deviceID);
    return found != devices.end() ? found->second.device.get() : nullptr;
}

// The comparison is exact, against the text as ZconvertMacAddressToString writes it, with no
// change of case.
ZPhysicalDevice* ZPhysicalDeviceManager::ZgetDeviceWithMacName(const juce::String& macText)
{
    const juce::ScopedLock lock(deviceLock);
    for (auto& entry : devices)
    {
        auto* proxy = entry.second.device->ZgetDeviceProxy();
        const juce::String text =
            proxy != nullptr ? ZUtility::ZconvertMacAddressToString(proxy->ZgetDeviceMacAddress()) : juce::String();
        if (text == macText)
            return entry.second.device.get();
    }
    return nullptr;
}

// Compares with zmacText, so the given text must be upper case. Devices whose kind has no Dante
// MAC function are skipped.
ZPhysicalDevice* ZPhysicalDeviceManager::ZgetDeviceWithDanteMac(const juce::String& macText)
{
    const juce::ScopedLock lock(deviceLock);
    for (auto& entry : devices)
    {
        const ZProxyKind* kind = entry.second.kind;
        auto* proxy = entry.second.device->ZgetDeviceProxy();
        if (kind == nullptr || !kind->danteMac || proxy == nullptr)
            continue;
        if (zmacText(kind->danteMac(proxy)) == macText)
            return entry.second.device.get();
    }
    return nullptr;
}

// Adds to the array without clearing it; the result tells whether this call added anything, not
// whether the array has entries.
bool ZPhysicalDeviceManager::ZgetDeviceListForModel(const juce::String& model, juce::Array<juce::int64>& deviceIDs)
{
    const juce::ScopedLock lock(deviceLock);
    bool appended = false;
    for (auto& entry : devices)
    {
        auto* proxy = entry.second.device->ZgetDeviceProxy();
        if (proxy != nullptr &&
            proxy->ZreadDeviceIdentity([&model](const ZDeviceID* identity)
                                       { return identity != nullptr && identity->deviceModelName == model; }))
        {
            deviceIDs.add((juce::int64) entry.first);
            appended = true;
        }
    }
    return appended;
}

// Compares exactly, so names that differ in case count as different. Only devices filed now are
// asked, and one without an identity blocks no name.
bool ZPhysicalDeviceManager::ZcheckAvailableDeviceName(const juce::String& name)
{
    const juce::ScopedLock lock(deviceLock);
    for (auto& entry : devices)
    {
        auto* proxy = entry.second.device->ZgetDeviceProxy();
        if (proxy != nullptr &&
            proxy->ZreadDeviceIdentity([&name](const ZDeviceID* identity)
                                       { return identity != nullptr && identity->deviceName == name; }))
            return false;
    }
    return true;
}

int ZPhysicalDeviceManager::ZgetNumDevices()
{
    const juce::ScopedLock lock(deviceLock);
    return (int) devices.size();
}

// The call runs under deviceLock and inside the loop over the map, so it must not add or remove
// devices and should be short.
void ZPhysicalDeviceManager::ZforEachDevice(const std::function<void(juce::uint64, ZPhysicalDevice&)>& call)
{
    const juce::ScopedLock lock(deviceLock);
    for (auto& entry : devices)
        call(entry.first, *entry.second.device);
}

// The devices stay filed but are no longer announced. Since they have left the queue, they count
// as announced when removed, and removal listeners do hear of them.
void ZPhysicalDeviceManager::ZclearNewDeviceQueue()
{
    const juce::ScopedLock lock(deviceLock);
    newDeviceQueue.clear();
    danteAddedQueue.clear();
}

void ZPhysicalDeviceManager::ZsetDeviceListSaving(bool on)
{
    if (on)
        deviceListFile->Zstart();
    else
        deviceListFile->Zstop();
}

void ZPhysicalDeviceManager::ZrequestDeviceListWrite()
{
    zupdateDeviceListXML();
}

bool ZPhysicalDeviceManager::ZflushDeviceList()
{
    return deviceListFile->Zflush();
}

int ZPhysicalDeviceManager::ZgetDeviceListWriteCount() const
{
    return deviceListFile->ZgetWriteCount();
}

void ZPhysicalDeviceManager::ZsetDeviceListSpacingMs(int spacingMs)
{
    deviceListFile->ZsetSpacingMs(spacingMs);
}

juce::File ZPhysicalDeviceManager::ZgetDeviceListFile()
{
    // An unset or relative folder gives an empty File, which ZparseDeviceListFile reads as an
    // empty list. A folder "/data" gives "/data/Devices.xml".
    const juce::String folder = ZSystemSetting::C_Singleton.dataFolder;
    if (folder.isEmpty() || !juce::File::isAbsolutePath(folder))
        return {};
    return juce::File(folder + "/Devices.xml");
}

void ZPhysicalDeviceManager::zupdateDeviceListXML()
{
    // A request made while saving is stopped is dropped here, not remembered.
    if (deviceListFile->ZisRunning())
        deviceListFile->ZrequestWrite();
}

// Writes header, identities and footer in that order. False means that the stream holds an
// incomplete list.
bool ZPhysicalDeviceManager::ZwriteDeviceList(juce::OutputStream& stream)
{
    if (!ZXMLUtility::ZwriteXMLHeader(&stream, C_deviceListXMLType) ||
        !stream.writeText("\n<DEVICES>", false, false, nullptr))
    {
        ZLogger::Zlog(ZLOG_INFO, "ZPhysicalDeviceManager::zupdateDeviceListXML: Error writing header");
        return false;
    }
    // The elements are made in memory a few devices at a time under the device lock, so a
    // heartbeat never waits for the whole list; the disk sees them after.
    // Kept by each writing thread for its next write, so a long list does not take fresh memory
    // (and its page faults) every time.
    thread_local juce::MemoryOutputStream elements;
    // Empties what this thread's last write left behind, which would otherwise be written again.
    elements.reset();
    bool written = true;
    // IDs are copied because the lock is released between batches, when map iterators could go
    // stale. A device removed meanwhile is not found below and is skipped; one added meanwhile
    // waits for a later write.
    std::vector<juce::uint64> ids;
    {
        const juce::ScopedLock lock(deviceLock);
        ids.reserve(devices.size());
        for (auto& entry : devices)
            ids.push_back(entry.first);
    }
    constexpr size_t C_devicesPerLock = 32;
    // With 70 devices the lock is taken three times, for indexes 0 to 31, 32 to 63 and 64 to 69.
    for (size_t first = 0; first < ids.size() && written; first += C_devicesPerLock)
    {
        const juce::ScopedLock lock(deviceLock);
        for (size_t i = first; i < std::min(ids.size(), first + C_devicesPerLock); ++i)
        {
            const auto found = devices.find(ids[i]);
            auto* proxy = found != devices.end() ? found->second.device->ZgetDeviceProxy() : nullptr;
            // Each identity is written under its own lock: the list holds a snapshot of it. A
            // device that has not answered its first exchange yet is not kept for the next run.
            if (proxy != nullptr && !proxy->ZisAwaitingFirstAnswer() && !proxy->ZwriteDeviceIdentityXML(&elements))
            {
                written = false;
                break;
            }
        }
    }
    // If one identity failed, none of the elements reach the stream, and the footer is left out as
    // well.
    written = written && stream.write(elements.getData(), elements.getDataSize());
    if (!written || !stream.writeText("\n</DEVICES>", false, false, nullptr) || !ZXMLUtility::ZwriteXMLFooter(&stream))
    {
        ZLogger::Zlog(ZLOG_INFO, "ZPhysicalDeviceManager::zupdateDeviceListXML: Error writing footer");
        return false;
    }
    return true;
}

void ZPhysicalDeviceManager::ZsetDeviceListReceiver(ZProxyManagerSlot slot,
                                                    std::function<void(ZDeviceID& identity)> receiver)
{
    if (slot >= 0 && slot < (int) deviceListReceivers.size())
        deviceListReceivers[(size_t) slot] = std::move(receiver);
}

void ZPhysicalDeviceManager::ZsetDeviceListReceiver(const ZDeviceFamily& family,
                                                    std::function<void(ZDeviceID& identity)> receiver)
{
    ZsetDeviceListReceiver(family.Zslot(), std::move(receiver));
}

int ZPhysicalDeviceManager::ZreadDeviceListFile()
{
    // Parsing uses nothing of the manager's state; only the restore step needs the receivers,
    // which must be set by then.
    auto list = ZparseDeviceListFile(ZgetDeviceListFile());
    return ZrestoreDeviceList(list);
}

// A missing, empty or unreadable file gives an empty list rather than an error.
ZPhysicalDeviceManager::ZCachedDeviceList ZPhysicalDeviceManager::ZparseDeviceListFile(const juce::File& file)
{
    ZCachedDeviceList list;
    if (!file.existsAsFile() || file.getSize() == 0)
        return list;
    const auto root = ZInputText::ZparseXMLFile(file);
    if (root == nullptr)
        return list;
    // The reader reuses one identity a family, so each is kept as a copy.
    const auto receiver = [&list](const ZDeviceFamily& family, ZDeviceID& identity)
    { list.identities.emplace_back(family.Zslot(), identity.ZcloneIdentity()); };
    ZDeviceListFile::ZreadDeviceList(*root, receiver);
    return list;
}

int ZPhysicalDeviceManager::ZrestoreDeviceList(ZCachedDeviceList& list)
{
    // Not under the device lock: the receivers hand identities to the proxy managers, whose
    // listeners take their own locks; a device found meanwhile is added as usual.
    for (auto& [slot, identity] : list.identities)
        if (slot >= 0 && slot < (int) deviceListReceivers.size() && deviceListReceivers[(size_t) slot])
            deviceListReceivers[(size_t) slot](*identity);
    // Counts the identities in the list, including those whose slot has no receiver: with five
    // read and two not taken, the result is still 5.
    return (int) list.identities.size();
}
