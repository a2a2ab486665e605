/*
 * Turns Dante reports into a set of device proxies and tells listeners when a device is complete
 * or goes away. Handlers copy their arguments into closures, which are queued under a lock and
 * applied in order on the message thread, where the proxies and both look-up maps are used. The
 * proxies list owns the objects; the maps by ID and by name hold plain pointers to them. A proxy
 * starts under a provisional ID, moves to its MAC-based ID when a report brings one, and is
 * announced after both its identity and its channel counts have arrived.
 */
#include "proxy/dante/ZDanteDeviceProxyManager.h"

#include "core/ZLogger.h"
#include "proxy/ZDSPProxyManager.h"
#include "proxy/ZPhysicalDeviceManager.h"

#include <algorithm>
#include <cstring>

ZSharedInstance<ZDanteDeviceProxyManager> ZDanteDeviceProxyManager::C_Singleton;

namespace
{
const char* const c_addHeader = "ZDanteDeviceProxyManager->zaddDeviceProxy: ";

// Zero and negative numbers stand for no known MAC and are refused, as is anything above the MAC
// range, where an ID cannot be used as a key of the ID map.
bool zisMacDeviceID(juce::int64 id)
{
    return id > 0 && id <= ZDanteDeviceProxyManager::C_maxMacDeviceID;
}

juce::String zquoted(const juce::String& text)
{
    return "\"" + text + "\"";
}
} // namespace

ZDanteDeviceProxyManager::ZDanteDeviceProxyManager() = default;

// The posted call captures this, so it is revoked before any member goes. The maps hold plain
// pointers and are emptied before the list that owns the proxies; the allocator comes last, after
// the proxies that carry its IDs.
ZDanteDeviceProxyManager::~ZDanteDeviceProxyManager()
{
    toMessageThread.Zrevoke();
    proxiesByID.clear();
    proxiesByName.clear();
    proxyAddedListeners.clear();
    proxyRemovedListeners.clear();
    proxies.clear();
    provisionalIDAllocator.Zclear();
}

ZDanteDeviceProxyManager* ZDanteDeviceProxyManager::ZgetInstance()
{
    return C_Singleton.load();
}

void ZDanteDeviceProxyManager::ZcreateInstance()
{
    if (C_Singleton.load() == nullptr)
        C_Singleton.set(std::make_unique<ZDanteDeviceProxyManager>());
}

void ZDanteDeviceProxyManager::ZdeleteInstance()
{
    C_Singleton.take().reset();
}

// Posts one call for a whole burst of reports. If A, B and C arrive before the message thread
// runs, A makes the size 1 and posts, B and C just join the queue, and the one call applies all
// three in order of arrival.
void ZDanteDeviceProxyManager::zpostReport(std::function<void()> apply)
{
    {
        const std::lock_guard<std::mutex> guard(reportLock);
        waitingReports.push_back(std::move(apply));
        if (waitingReports.size() > 1)
            return; // the call that applies them is already on its way
    }
    toMessageThread.Zpost([this] { zapplyWaitingReports(); });
}

void ZDanteDeviceProxyManager::zapplyWaitingReports()
{
    std::vector<std::function<void()>> batch;
    {
        const std::lock_guard<std::mutex> guard(reportLock);
        // The swap empties the queue, so the next report finds size 1 again and posts a new call.
        // The reports run after the lock is released; a handler on another thread is not held up
        // by them, and a report that queues another does not deadlock.
        batch.swap(waitingReports);
    }
    for (auto& apply : batch)
        apply();
}

// ---- handlers of the creating reports and the counts (event hub thread) ----

void ZDanteDeviceProxyManager::ZdeviceOnlineStatusUpdateHandler(const juce::String& name, bool online)
{
    zpostReport([this, name, online] { ZapplyOnlineStatus(name, online); });
}

void ZDanteDeviceProxyManager::ZdeviceIdentityUpdateHandler(const juce::String& name,
                                                            const juce::String& manufacturerName,
                                                            juce::uint64 manufacturerID, const juce::String& modelName,
                                                            juce::uint64 modelID, const juce::String& modelVersion)
{
    zpostReport([this, name, manufacturerName, manufacturerID, modelName, modelID, modelVersion]
                { ZapplyIdentity(name, manufacturerName, manufacturerID, modelName, modelID, modelVersion); });
}

void ZDanteDeviceProxyManager::ZdeviceInterfaceUpdateHandler(const juce::String& name, juce::int64 deviceID,
                                                             int numInterfaces, int interface, const juce::uint8* mac,
                                                             juce::uint32 ip)
{
    // The report is applied later, when the caller's buffer may be gone, so the six bytes are
    // copied now. A null pointer gives an all-zero address.
    std::array<juce::uint8, 6> macCopy{};
    if (mac != nullptr)
        std::memcpy(macCopy.data(), mac, macCopy.size());
    zpostReport([this, name, deviceID, numInterfaces, interface, macCopy, ip]
                { ZapplyInterface(name, deviceID, numInterfaces, interface, macCopy, ip); });
}

void ZDanteDeviceProxyManager::ZdeviceInterfaceOnlineStatusUpdateHandler(const juce::String& name, juce::int64 deviceID,
                                                                         int interface, bool up, juce::uint32 linkSpeed)
{
    zpostReport([this, name, deviceID, interface, up, linkSpeed]
                { ZapplyInterfaceOnlineStatus(name, deviceID, interface, up, linkSpeed); });
}

void ZDanteDeviceProxyManager::ZdeviceNumberOfDanteIOUpdateHandler(const juce::String& name, int numRx, int numTx)
{
    zpostReport([this, name, numRx, numTx] { ZapplyNumberOfDanteIO(name, numRx, numTx); });
}

// ---- maps (message thread) ----

ZDanteDeviceProxy* ZDanteDeviceProxyManager::zfindProxy(const juce::String& name) const
{
    ZASSERT_MODEL_THREAD();
    if (name.isEmpty())
        return nullptr;
    const auto found = proxiesByName.find(name);
    return found != proxiesByName.end() ? found->second : nullptr;
}

ZDanteDeviceProxy* ZDanteDeviceProxyManager::ZgetProxyByName(const juce::String& name) const
{
    return zfindProxy(name);
}

// The map takes in just IDs of the MAC range, so a report with ID 0 finds nothing here, and a
// proxy still under its provisional ID has to be looked up by name.
ZDanteDeviceProxy* ZDanteDeviceProxyManager::ZgetProxyByID(juce::int64 deviceID) const
{
    ZASSERT_MODEL_THREAD();
    const auto found = proxiesByID.find(deviceID);
    return found != proxiesByID.end() ? found->second : nullptr;
}

// The name goes into the identity at once, so it matches the key under which the caller enters the
// proxy. The provisional ID has to be given back to the allocator when it is replaced or the proxy
// is deleted.
std::unique_ptr<ZDanteDeviceProxy> ZDanteDeviceProxyManager::zmakeProxy(const juce::String& name)
{
    auto identity = std::make_unique<ZDanteDeviceID>();
    identity->deviceID = provisionalIDAllocator.ZnextID();
    identity->deviceName = name;
    auto proxy = std::make_unique<ZDanteDeviceProxy>(std::move(identity));
    proxy->objectID = C_proxyObjectID;
    proxy->ZobjectInitialize();
    proxy->guiObjectID = C_proxyGUIObjectID;
    return proxy;
}

// An empty name creates nothing, since the name is the only key a new proxy has. The result of
// zaddDeviceProxy can be ignored here: a fresh proxy has had neither its identity nor its channel
// counts, so no announcement can be due.
ZDanteDeviceProxy* ZDanteDeviceProxyManager::zfindOrCreateProxy(const juce::String& name, bool& created)
{
    created = false;
    if (name.isEmpty())
        return nullptr;
    if (auto* found = zfindProxy(name))
        return found;
    auto made = zmakeProxy(name);
    ZDanteDeviceProxy* proxy = made.get();
    proxies.push_back(std::move(made));
    zaddDeviceProxy((juce::int64) proxy->ZgetDeviceID(), name, proxy);
    created = true;
    return proxy;
}

// Answers true once and marks the proxy in the same step, so a caller that gets true must go on to
// announce it. The two reports may come in either order; whichever completes the pair makes the
// announcement due.
bool ZDanteDeviceProxyManager::zannouncementDue(ZDanteDeviceProxy& proxy)
{
    if (proxy.proxyAnnounced || !proxy.ioCountReceived || !proxy.identityReceived)
        return false;
    proxy.proxyAnnounced = true;
    return true;
}

// Enters the proxy in both maps and returns whether the caller now has to call zannounce. Calling
// it again for a proxy already entered is harmless and is used to re-test for the announcement. An
// ID outside the MAC range skips the first map and gives false, so the proxy is then found by name
// alone.
bool ZDanteDeviceProxyManager::zaddDeviceProxy(juce::int64 deviceID, const juce::String& name, ZDanteDeviceProxy* proxy)
{
    ZASSERT_MODEL_THREAD();
    bool announce = false;
    if (zisMacDeviceID(deviceID))
    {
        auto entry = proxiesByID.find(deviceID);
        if (entry == proxiesByID.end())
        {
            // A first entry under this ID announces whenever both reports are in, without asking
            // whether the proxy was announced before; the branch for an existing entry does ask,
            // through zannouncementDue.
            proxiesByID[deviceID] = proxy;
            if (proxy->ioCountReceived && proxy->identityReceived)
            {
                proxy->proxyAnnounced = true;
                announce = true;
            }
        }
        else if (entry->second == proxy)
        {
            announce = zannouncementDue(*proxy);
        }
        else
        {
            ZLogger::Zlog(ZLOG_WARNING, juce::String(c_addHeader) + "try to add in duplicate device ID " +
                                            zquoted(juce::String(deviceID)) + " device Name " + zquoted(name));
            // The newest proxy takes over the entry. The one it displaces is not deleted here and
            // stays in the owning list.
            entry->second = proxy;
        }
    }
    if (name.isNotEmpty())
    {
        const juce::String& hash = name;
        auto entry = proxiesByName.find(hash);
        if (entry == proxiesByName.end())
        {
            ZLogger::Zlog(ZLOG_DEBUG, juce::String(c_addHeader) + "Add in Name list device ID " +
                                          zquoted(juce::String(deviceID)) + " device Name " + zquoted(name));
            proxiesByName[hash] = proxy;
        }
        else if (entry->second != proxy)
        {
            ZLogger::Zlog(ZLOG_WARNING, juce::String(c_addHeader) + "try to add in duplicate device Name " +
                                            zquoted(juce::String(deviceID)) + " device Name " + zquoted(name));
            entry->second = proxy;
        }
    }
    return announce;
}

// Moves a proxy from its provisional ID to the reported one. False means that no announcement is
// due, which covers a report without a usable ID as well as a refused change of ID. A proxy that
// already has a MAC-based ID changes it only while that ID is still marked as coming from the
// cache.
bool ZDanteDeviceProxyManager::zgiveMacID(ZDanteDeviceProxy* proxy, juce::int64 deviceID, const juce::String& name)
{
    const auto current = (juce::int64) proxy->ZgetDeviceID();
    if (!zisMacDeviceID(deviceID))
        return false; // no MAC known yet: the provisional ID stays
    if (zisMacDeviceID(current) && current != deviceID && proxy->idFromCache)
        return zrekeyCachedProxy(proxy, current, deviceID, name);
    if (zisMacDeviceID(current) && current != deviceID)
    {
        // A proxy stays under the one MAC-based ID it was given.
        ZLogger::Zlog(ZLOG_WARNING, "ZDanteDeviceProxyManager: device Name " + zquoted(name) + " keeps device ID " +
                                        zquoted(juce::String(current)) + ", reported " +
                                        zquoted(juce::String(deviceID)));
        return false;
    }
    // Given back before ZsetDeviceID overwrites it, as the proxy is where the provisional ID is
    // kept.
    if (current >= C_firstProvisionalID)
        provisionalIDAllocator.ZreleaseID((juce::uint64) current);
    proxy->ZsetDeviceID(deviceID);
    return zaddDeviceProxy(deviceID, name, proxy);
}

// Moves an unconfirmed cached proxy to the ID the live device reports. To listeners this is a
// removal followed by an addition: going from ID 100 to 200 drops entry 100, reports the removal,
// sets the new ID and makes entry 200, which returns true when both reports are in so that the
// caller announces the proxy again. The proxy object itself and its name entry stay.
bool ZDanteDeviceProxyManager::zrekeyCachedProxy(ZDanteDeviceProxy* proxy, juce::int64 cachedID, juce::int64 deviceID,
                                                 const juce::String& name)
{
    ZLogger::Zlog(ZLOG_WARNING, "ZDanteDeviceProxyManager: device Name " + zquoted(name) + " cached as device ID " +
                                    zquoted(juce::String(cachedID)) + " takes reported device ID " +
                                    zquoted(juce::String(deviceID)));
    // Cleared first, so a further report with yet another ID is refused by zgiveMacID instead of
    // moving the proxy again.
    proxy->idFromCache = false;
    const auto found = proxiesByID.find(cachedID);
    // Erased only if the entry still points to this proxy, since a duplicate ID may have handed it
    // to another one.
    if (found != proxiesByID.end() && found->second == proxy)
        proxiesByID.erase(found);
    // The registry lets go of the cached device while the proxy still has its ID.
    if (proxy->proxyAnnounced)
    {
        proxyRemovedListeners.callNewestFirst([proxy](ZProxyListener& listener) { listener.ZproxyRemovedHandler(proxy); });
        proxy->proxyAnnounced = false;
    }
    if (auto* dsp = ZDSPProxyManager::ZgetInstance())
        dsp->ZclearAllProxyObjectDeviceIDCache((juce::uint64) cachedID);
    proxy->ZsetDeviceID(deviceID);
    return zaddDeviceProxy(deviceID, name, proxy);
}

void ZDanteDeviceProxyManager::zannounce(ZDanteDeviceProxy* proxy)
{
    proxyAddedListeners.callNewestFirst([proxy](ZProxyListener& listener) { listener.ZproxyAddedHandler(proxy); });
}

void ZDanteDeviceProxyManager::zsetReady(ZDanteDeviceProxy& proxy, bool online)
{
    proxy.ZsetReadyStatus(online ? Z_DEVICE_READY : Z_DEVICE_NOT_READY);
}

// ---- the creating reports and the counts (message thread) ----

void ZDanteDeviceProxyManager::ZapplyOnlineStatus(const juce::String& name, bool online)
{
    ZASSERT_MODEL_THREAD();
    bool created = false;
    ZDanteDeviceProxy* proxy = zfindOrCreateProxy(name, created);
    if (proxy == nullptr)
        return;
    // Decided before the update but acted on at the end, so that listeners meet the proxy with its
    // new name and online state. A proxy created by this same call cannot be due yet.
    const bool announce = !created && zannouncementDue(*proxy);
    if (auto* identity = proxy->ZgetDanteIdentity())
    {
        bool renamed = false;
        {
            std::lock_guard<std::recursive_mutex> guard(proxy->identityLock);
            if (identity->deviceName != name)
            {
                identity->deviceName = name;
                renamed = true;
            }
        }
        if (renamed)
            proxy->ZsendActionMessage(Z_ACTION_DEVICE_NAME_CHANGED);
        proxy->ZsetProxyOnlineStatus(online);
        zsetReady(*proxy, online);
    }
    if (announce)
        zannounce(proxy);
}

void ZDanteDeviceProxyManager::ZapplyIdentity(const juce::String& name, const juce::String& manufacturerName,
                                              juce::uint64 manufacturerID, const juce::String& modelName,
                                              juce::uint64 modelID, const juce::String& modelVersion)
{
    ZASSERT_MODEL_THREAD();
    bool created = false;
    ZDanteDeviceProxy* proxy = zfindOrCreateProxy(name, created);
    if (proxy == nullptr)
        return;
    // The identity is stored before the flag is set and the announcement tested, so listeners that
    // hear of the proxy can already read its vendor and model.
    proxy->ZdeviceIdentityUpdate(name, manufacturerName, manufacturerID, modelName, modelID, modelVersion);
    proxy->identityReceived = true;
    if (!created && zannouncementDue(*proxy))
        zannounce(proxy);
}

void ZDanteDeviceProxyManager::ZapplyInterface(const juce::String& name, juce::int64 deviceID, int numInterfaces,
                                               int interface, const std::array<juce::uint8, 6>& mac, juce::uint32 ip)
{
    ZASSERT_MODEL_THREAD();
    if (name.isEmpty())
        return;
    // The two look-ups decide the case: neither found makes a new proxy, only the ID found means a
    // renamed device, only the name found means the ID is new to the map, and both found leaves
    // the maps alone.
    ZDanteDeviceProxy* byName = zfindProxy(name);
    ZDanteDeviceProxy* byID = ZgetProxyByID(deviceID);
    ZDanteDeviceProxy* proxy = byName;
    bool announce = false;
    if (byName == nullptr && byID == nullptr)
    {
        bool created = false;
        // The new proxy keeps its provisional ID for now, even if this report carried a MAC-based
        // one; a later interface or link report gives it that ID through zgiveMacID.
        proxy = zfindOrCreateProxy(name, created);
    }
    else if (byName == nullptr)
    {
        // The device got a new name: its proxy moves to it when the new name is free.
        proxy = byID;
        // Read before the identity is overwritten below, because the old name is the key of the
        // entry to be removed. It is a copy, so it stays valid after the rename.
        const juce::String oldName = proxy->ZreadDeviceIdentity(
            [](const ZDeviceID* identity) { return identity != nullptr ? identity->deviceName : juce::String(); });
        const juce::String& oldHash = oldName;
        const auto oldEntry = proxiesByName.find(oldHash);
        // The old entry is moved only if it belongs to this proxy; otherwise the rename is skipped
        // and the proxy still receives the addresses of this report.
        if (oldName.isNotEmpty() && oldEntry != proxiesByName.end() && oldEntry->second == proxy &&
            proxiesByName.count(name) == 0)
        {
            proxiesByName.erase(oldEntry);
            proxiesByName[name] = proxy;
            if (auto* identity = proxy->ZgetDanteIdentity())
            {
                {
                    std::lock_guard<std::recursive_mutex> guard(proxy->identityLock);
                    identity->deviceName = name;
                }
                proxy->ZsendActionMessage(Z_ACTION_DEVICE_NAME_CHANGED);
            }
        }
    }
    else if (byID == nullptr)
    {
        announce = zgiveMacID(byName, deviceID, name);
    }
    if (proxy == nullptr)
        return;

    int interfaces = numInterfaces;
    if (interfaces >= 3)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZDanteDeviceProxy->ZdeviceInterfaceUpdateHandler: max interface too large : " +
                                      juce::String(numInterfaces));
        interfaces = ZDanteDeviceID::C_maxInterfaces;
    }
    if (auto* identity = proxy->ZgetDanteIdentity())
    {
        bool changed = false;
        {
            std::lock_guard<std::recursive_mutex> guard(proxy->identityLock);
            // The interface count is stored even when the interface number turns out to be
            // invalid; only the addresses depend on a number of 0 or 1.
            changed = identity->danteNumOfInterface != interfaces;
            identity->danteNumOfInterface = interfaces;
            if (interface == 0 || interface == 1)
            {
                if (std::memcmp(identity->danteDeviceMac[interface], mac.data(), mac.size()) != 0)
                {
                    std::memcpy(identity->danteDeviceMac[interface], mac.data(), mac.size());
                    changed = true;
                }
                // The lowest byte of the number is the first octet: 0x1401A8C0 gives C0, A8, 01,
                // 14 in hex, which is 192.168.1.20. Shifting instead of copying memory makes the
                // result independent of the machine's byte order.
                const unsigned char address[4] = {(unsigned char) (ip & 0xFF), (unsigned char) ((ip >> 8) & 0xFF),
                                                  (unsigned char) ((ip >> 16) & 0xFF),
                                                  (unsigned char) ((ip >> 24) & 0xFF)};
                if (std::memcmp(identity->danteDeviceIP[interface], address, 4) != 0)
                {
                    std::memcpy(identity->danteDeviceIP[interface], address, 4);
                    changed = true;
                }
            }
        }
        if (interface != 0 && interface != 1)
            ZLogger::Zlog(ZLOG_ERROR, "ZDanteDeviceProxy->ZdeviceInterfaceUpdateHandler: trying to set interface "
                                      "number : " +
                                          juce::String(interface) + ". Aborted!");
        if (changed)
        {
            proxy->ZsendActionMessage(Z_ACTION_DANTE_INTERFACE_CHANGED);
            proxy->ZsendActionMessage(Z_ACTION_DANTE_DETAIL_CHANGED);
        }
    }
    if (announce)
        zannounce(proxy);
}

void ZDanteDeviceProxyManager::ZapplyInterfaceOnlineStatus(const juce::String& name, juce::int64 deviceID,
                                                           int interface, bool up, juce::uint32 linkSpeed)
{
    ZASSERT_MODEL_THREAD();
    bool created = false;
    ZDanteDeviceProxy* proxy = zfindOrCreateProxy(name, created);
    if (proxy == nullptr)
        return;
    bool announce = false;
    if (!created)
    {
        // An ID not yet in the map is offered to the proxy. One already there, whether for this
        // proxy or another, is left alone and just the announcement is tested.
        if (ZgetProxyByID(deviceID) == nullptr)
            announce = zgiveMacID(proxy, deviceID, name);
        else
            announce = zannouncementDue(*proxy);
    }
    if (auto* identity = proxy->ZgetDanteIdentity())
    {
        int interfaces = 0;
        {
            std::lock_guard<std::recursive_mutex> guard(proxy->identityLock);
            interfaces = identity->ZgetUsedInterfaceCount();
        }
        // The first half bounds the index into the two-entry arrays, the second refuses an
        // interface the identity does not have. For a device with one interface, a report for
        // interface 1 is logged and changes neither link nor online state.
        if ((interface == 0 || interface == 1) && interface < interfaces)
        {
            const bool changed =
                proxy->interfaceOnline[interface] != up || proxy->interfaceSpeed[interface] != linkSpeed;
            proxy->interfaceOnline[interface] = up;
            proxy->interfaceSpeed[interface] = linkSpeed;
            // Only a live link with the same ID confirms a cached one. The link-down reports
            // replayed by ZrestoreCachedDevice have up set to false, so they cannot confirm it.
            if (up && (juce::int64) proxy->ZgetDeviceID() == deviceID)
                proxy->idFromCache = false;
            if (changed)
                proxy->ZsendActionMessage(Z_ACTION_DANTE_INTERFACE_ONLINE_CHANGED);
            // The device counts as online while any of its interfaces is up. If interface 0 goes
            // down and interface 1 is still up, anyUp stays true; it becomes offline when the last
            // one drops.
            bool anyUp = false;
            for (int i = 0; i < interfaces; ++i)
                anyUp = anyUp || proxy->interfaceOnline[i];
            proxy->ZsetProxyOnlineStatus(anyUp);
            zsetReady(*proxy, anyUp);
        }
        else
        {
            ZLogger::Zlog(ZLOG_ERROR, "ZDanteDeviceProxy->ZdeviceInterfaceOnlineStatusUpdateHandler: trying to set "
                                      "non-exists interface number : " +
                                          juce::String(interface) + ". Aborted!");
        }
    }
    if (announce)
        zannounce(proxy);
}

// Unlike the identity and status reports, this one creates no proxy: counts for an unknown name
// are logged and dropped.
void ZDanteDeviceProxyManager::ZapplyNumberOfDanteIO(const juce::String& name, int numRx, int numTx)
{
    ZASSERT_MODEL_THREAD();
    ZDanteDeviceProxy* proxy = zfindProxy(name);
    if (proxy == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZDanteDeviceProxyManager->ZdeviceNumberOfDanteIOUpdateHandler: Cannot find device Proxy: " +
                          name);
        return;
    }
    if (auto* identity = proxy->ZgetDanteIdentity())
    {
        bool changed = false;
        {
            std::lock_guard<std::recursive_mutex> guard(proxy->identityLock);
            changed = identity->danteNumOfInput != numRx || identity->danteNumOfOutput != numTx;
            identity->danteNumOfInput = numRx;
            identity->danteNumOfOutput = numTx;
        }
        if (changed)
            proxy->ZsendActionMessage(Z_ACTION_DANTE_NUMBER_IO_CHANGED);
    }
    // Set even when the counts are the same as before, as it records that a report came. It must
    // precede zaddDeviceProxy, which reads it to decide on the announcement; under a provisional
    // ID that call gives false and the announcement waits.
    proxy->ioCountReceived = true;
    if (zaddDeviceProxy((juce::int64) proxy->ZgetDeviceID(), name, proxy))
        zannounce(proxy);
}

// Replays a stored identity through the same steps as live reports. The identity comes first
// because it creates the proxy, which the channel counts need to find. With both in place, the
// first interface that brings a usable ID gets the device announced, although it is still offline.
// Each interface's addresses and count go in before its link state, which is checked against that
// count.
void ZDanteDeviceProxyManager::ZrestoreCachedDevice(const ZDanteDeviceID& identity)
{
    ZASSERT_MODEL_THREAD();
    const juce::String name = identity.deviceName;
    const auto deviceID = (juce::int64) identity.deviceID;
    // The reports carry the first address byte lowest.
    const auto reported = [](const unsigned char* bytes)
    {
        return (juce::uint32) bytes[0] | ((juce::uint32) bytes[1] << 8) | ((juce::uint32) bytes[2] << 16) |
               ((juce::uint32) bytes[3] << 24);
    };
    ZapplyIdentity(name, identity.danteDeviceVendor, identity.danteManufacturerID, identity.danteDeviceProductType,
                   identity.danteModelID, identity.danteDeviceProductVersion);
    ZapplyNumberOfDanteIO(name, identity.danteNumOfInput, identity.danteNumOfOutput);
    const int interfaces = identity.ZgetUsedInterfaceCount();
    for (int i = 0; i < interfaces; ++i)
    {
        std::array<juce::uint8, 6> mac{};
        std::memcpy(mac.data(), identity.danteDeviceMac[i], mac.size());
        ZapplyInterface(name, deviceID, interfaces, i, mac, reported(identity.danteDeviceIP[i]));
        ZapplyInterfaceOnlineStatus(name, deviceID, i, false, 0);
        ZapplyInterfaceDetail(name, i, reported(identity.danteDeviceSubnetMask[i]),
                              reported(identity.danteDeviceGateway[i]), reported(identity.danteDeviceDNS[i]),
                              identity.danteDeviceDHCP[i]);
    }
    // What the device last reported of itself, shown while it is offline.
    ZapplyVersion(name, identity.danteDeviceModelName, identity.danteDeviceSWVersion, identity.danteDeviceFWVersion,
                  identity.danteDeviceCapability);
    ZapplySamplingRate(name, identity.danteDeviceSRate, identity.danteDeviceAvailableSRate);
    ZapplyEncoding(name, identity.danteDeviceEnc, identity.danteDeviceAvailableEnc);
    ZapplyClockRoles(name, identity.danteDeviceClockPreferredMaster, identity.danteDeviceClockSlaveOnly);
    // A device found on the network meanwhile keeps what it reported.
    if (auto* proxy = zfindProxy(name); proxy != nullptr && !proxy->ZisProxyOnline() &&
                                        (juce::int64) proxy->ZgetDeviceID() == deviceID)
        proxy->idFromCache = true;
}

// ---- removal and look-ups (message thread) ----

bool ZDanteDeviceProxyManager::ZfindDeviceProxyState(juce::uint64 deviceID, ZDeviceID*& identity, bool& online)
{
    ZASSERT_MODEL_THREAD();
    ZDanteDeviceProxy* proxy = ZgetProxyByID((juce::int64) deviceID);
    if (proxy == nullptr)
        return false;
    // Hands out the proxy's own identity, not a copy, so the pointer is good only while the proxy
    // exists. When no proxy is found, both outputs are left untouched.
    identity = proxy->ZgetDeviceIdentity();
    online = proxy->ZisProxyOnline();
    return true;
}

// ZofflineRemoval is given this manager and the removal step and returns a callable, which is run
// at once with the ID. The removal step is a lambda that drops the result of zremoveDeviceProxy.
bool ZDanteDeviceProxyManager::ZremoveOfflineProxy(juce::int64 deviceID)
{
    return ZPhysicalDeviceManager::ZofflineRemoval("ZDanteDeviceProxyManager", *this,
                                                   [this](juce::uint64 id)
                                                   { zremoveDeviceProxy((juce::int64) id); })(deviceID);
}

// The proxy leaves both maps first, so a look-up made by a listener no longer finds it, yet the
// object lives until every listener and the DSP proxies have let go of it. An unknown ID is logged
// and also answers true, so the result does not tell whether something was removed.
bool ZDanteDeviceProxyManager::zremoveDeviceProxy(juce::int64 deviceID)
{
    ZASSERT_MODEL_THREAD();
    const auto found = proxiesByID.find(deviceID);
    if (found == proxiesByID.end() || found->second == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZDanteDeviceProxyManager::zremoveDeviceProxy: Cannot find Dante Device Proxy to "
                                  "delete");
        return true;
    }
    ZDanteDeviceProxy* proxy = found->second;
    proxiesByID.erase(found);
    // Goes by pointer and not by the identity's name, so an entry left under a different name is
    // removed too and cannot dangle. The loop continues from the iterator that erase returns, as
    // the erased one is no longer valid.
    for (auto entry = proxiesByName.begin(); entry != proxiesByName.end();)
        entry = entry->second == proxy ? proxiesByName.erase(entry) : std::next(entry);
    proxyRemovedListeners.callNewestFirst([proxy](ZProxyListener& listener) { listener.ZproxyRemovedHandler(proxy); });
    if (auto* dsp = ZDSPProxyManager::ZgetInstance())
        dsp->ZclearAllProxyObjectDeviceIDCache((juce::uint64) deviceID);
    zdeleteProxy(proxy);
    return true;
}

// The ID is read before the erase, which destroys the proxy. Only provisional IDs go back to the
// allocator, as MAC-based ones did not come from it. A pointer that is not in the owning list is
// ignored.
void ZDanteDeviceProxyManager::zdeleteProxy(ZDanteDeviceProxy* proxy)
{
    const auto owned = std::find_if(proxies.begin(), proxies.end(),
                                    [proxy](const std::unique_ptr<ZDanteDeviceProxy>& p) { return p.get() == proxy; });
    if (owned == proxies.end())
        return;
    const auto id = (juce::int64) proxy->ZgetDeviceID();
    if (id >= C_firstProvisionalID)
        provisionalIDAllocator.ZreleaseID((juce::uint64) id);
    proxies.erase(owned);
}

// A listener may be in either list or both, so it is taken out of the two together; one left
// behind could be called after it is gone.
void ZDanteDeviceProxyManager::ZremoveProxyListener(ZProxyListener* listener)
{
    proxyAddedListeners.remove(listener);
    proxyRemovedListeners.remove(listener);
}
