/*
 * Keeps the parameter proxies of all devices, one per device and proxy key, and carries values
 * from the device side to them. Look-ups and deliveries hold the registry's lock shared; changes
 * to the tables hold it exclusively. A proxy handed out with a use added under the lock stays
 * until that use is given back, because the clean-up needs the exclusive lock and skips held
 * proxies. Making and freeing proxies and copying device identities happen outside the lock. The
 * timer callback drives the upkeep: finished unsubscribe jobs, unused proxies, then periodic
 * reads.
 */
#include "proxy/ZDSPProxyManager.h"

#include "core/ZLogger.h"
#include "core/ZSystemSetting.h"
#include "core/ZUtility.h"
#include "definitions/ZDSPModuleDefinition.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZParameterDefinition.h"
#include "ids/ZParameterOf.h"
#include "ids/ZDSP3rdPartyParameterID.h"
#include "ids/ZDSPZorvanParameterID.h"
#include "proxy/ZDSPFamily.h"
#include "proxy/ZDeviceIdentityCopy.h"
#include "proxy/ZDeviceProxy.h"
#include "proxy/ZProxyProcessorPool.h"

#include <algorithm>

ZSharedInstance<ZDSPProxyManager> ZDSPProxyManager::C_Singleton;

namespace
{
// The family row of a maker parameter, or null.
const ZDSPFamily* zfamilyOf(ZDSPParameterID* parameter)
{
    // A dynamic_cast of a null pointer gives null, so a null parameter and one that is not a
    // maker's both end up without a family.
    auto* maker = dynamic_cast<ZDSPZorvanParameterID*>(parameter);
    return maker != nullptr ? ZDSPFamily::Zfind(maker->dspType) : nullptr;
}

// The row of the family whose devices the registry follows (their service's DSP broadcasts), or null.
const ZDSPFamily* zfollowingFamily()
{
    // When more than one family follows devices, the one with the lowest DSP type is taken.
    for (juce::int32 type = 0; type < ZDSPFamily::C_maxDSPTypes; ++type)
        if (const auto* family = ZDSPFamily::Zfind(type); family != nullptr && family->ZfollowsNewDevices())
            return family;
    return nullptr;
}

// A maker parameter whose proxy carries its family's value-update subscription.
bool zisSubscriptionParameter(ZDSPParameterID* parameter)
{
    const auto* family = zfamilyOf(parameter);
    // The cast cannot give null here: a family is found only after the same cast succeeded in
    // zfamilyOf.
    return family != nullptr && family->ZcarriesSubscription(*dynamic_cast<ZDSPZorvanParameterID*>(parameter));
}

int zperiodicReadReload()
{
    // The setting is in seconds, the countdown in milliseconds: 30 gives 30000. Zero or a negative
    // setting gives 5000, which only fills the countdown, as zperiodicRead does nothing with such
    // a setting.
    const int seconds = ZSystemSetting::C_Singleton.dsp3rdPartyPeriodicRead;
    return seconds > 0 ? seconds * 1000 : 5000;
}

// Third-party device keys carry a non-zero byte in bits 48-55.
bool zisThirdPartyDevice(juce::uint64 deviceKey)
{
    // Only that one byte counts: 0x0001000000000005 is a third-party key, 0x0100000000000005 is
    // not, because its set bit lies above bit 55.
    return ((deviceKey >> 48) & 0xFF) != 0;
}

// Holds one use of a proxy for the scope.
struct ZHeldUse
{
    // Takes over a use the caller has already added and adds none itself. Null is allowed and
    // releases nothing.
    explicit ZHeldUse(ZDSPProxy* held) : proxy(held) {}
    ~ZHeldUse()
    {
        if (proxy != nullptr)
            proxy->ZreleaseUse();
    }
    // A copy would give the same use back twice.
    ZHeldUse(const ZHeldUse&) = delete;
    ZHeldUse& operator=(const ZHeldUse&) = delete;
    ZDSPProxy* proxy;
};
} // namespace

ZDSPProxyManager::ZDSPProxyManager()
{
    periodicReadCountdown = zperiodicReadReload();
}

ZDSPProxyManager::~ZDSPProxyManager()
{
    // Drivers report no further values to a registry that is going.
    ZDeviceDriverHost::ZleaveHosts(this);
    // Unsubscribe jobs run on pool workers and own the texts being sent, so the registry stays
    // until the last one has finished. Pruning takes the lock exclusively by itself, hence the
    // separate shared lock for the check afterwards.
    for (bool waiting = true; waiting;)
    {
        zpruneUnsubscribeJobs();
        {
            const std::shared_lock<std::shared_mutex> scoped(lock);
            waiting = !unsubscribeJobs.empty();
        }
        // The wait holds no lock: look-ups and reports go on meanwhile.
        if (waiting)
            juce::Thread::sleep(5);
    }
    // A proxy a pool worker still runs a command of is not freed here: the pool frees it once
    // idle, as it does the proxies the clean-up removes. Freed after the lock is released.
    std::vector<std::unique_ptr<ZDSPProxy>> proxies;
    {
        const std::unique_lock<std::shared_mutex> scoped(lock);
        for (auto& device : devices)
            for (auto& entry : device.second->proxies)
            {
                // The proxies may outlive the registry in the pool's care, so they must not keep a
                // pointer to it as a listener.
                if (auto* maker = dynamic_cast<ZDSPZorvanProxy*>(entry.second.get()))
                    maker->subscriptionListeners.removeAllInstancesOf(this);
                proxies.push_back(std::move(entry.second));
            }
        devices.clear();
        dataTypeCache.clear();
    }
    for (auto& proxy : proxies)
        ZProxyProcessorPool::ZdeleteWhenIdle(std::shared_ptr<ZBaseProxy>(std::move(proxy)));
}

ZDSPProxyManager* ZDSPProxyManager::ZgetInstance()
{
    return C_Singleton.load();
}

void ZDSPProxyManager::ZcreateInstance()
{
    if (C_Singleton.load() != nullptr)
        return;
    // The instance is stored first because the timer and the driver hosts are given the stored
    // pointer. Without a network timer the registry still works, but this function then attaches
    // nothing that calls its upkeep.
    C_Singleton.set(std::make_unique<ZDSPProxyManager>());
    if (auto* timer = ZNetworkTimerManager::ZgetInstance())
        timer->ZaddTimerListener(C_Singleton.load());
    // A registry made while drivers run (a replacement) hears them as the first one did.
    ZDeviceDriverHost::ZjoinHosts(C_Singleton.load());
}

void ZDSPProxyManager::ZdeleteInstance()
{
    // The local handle keeps the registry alive until the function ends, so the timer listener is
    // removed before this handle gives the registry up.
    const auto manager = C_Singleton.take();
    if (manager == nullptr)
        return;
    if (auto* timer = ZNetworkTimerManager::ZgetInstance())
        timer->ZremoveTimerListener(manager.get());
}

juce::uint64 ZDSPProxyManager::ZhashText(const juce::String& text)
{
    // Each character is added after multiplying by 101, wrapping at 64 bits: "AB" gives 65 * 101 +
    // 66 = 6631, and an empty text gives 0. Values reported by name are found through this hash as
    // the proxy key, so a change here would make those look-ups miss.
    juce::uint64 hash = 0;
    for (auto p = text.getCharPointer(); !p.isEmpty();)
        hash = hash * 101 + (juce::uint64) p.getAndAdvance();
    return hash;
}

// ---- find or create ----

void ZDSPProxyManager::zenterInterest(juce::uint64 deviceKey, Device& device)
{
    // The instance returned is remembered and passed in again next time, so the family can tell
    // whether the device is already entered with its present service. Without a following family
    // the device stays as it is.
    if (const auto* family = zfollowingFamily())
        device.interestEnteredWith = family->ZenterInterest(deviceKey, device.interestEnteredWith);
}

ZDSPProxyManager::Device* ZDSPProxyManager::zfindDevice(juce::uint64 deviceKey, bool create, bool& created)
{
    // The caller holds the lock: shared is enough while create is false, but creating changes the
    // map and needs it exclusively. The flag is true only when this very call made the entry.
    created = false;
    auto found = devices.find(deviceKey);
    if (found != devices.end())
        return found->second.get();
    if (!create)
        return nullptr;
    created = true;
    return devices.emplace(deviceKey, std::make_unique<Device>()).first->second.get();
}

namespace
{
// The first slot of a key in a table of a power-of-two size.
size_t zslotOf(juce::int64 key, size_t size)
{
    // The mask works as a remainder only for a power-of-two size. Key 1 multiplies to
    // 0x9E3779B97F4A7C15, whose upper half ends in 0xB9: slot 9 of 16, slot 25 of 32. The same key
    // thus moves when the table grows.
    return (size_t) (((juce::uint64) key * 0x9E3779B97F4A7C15ull) >> 32) & (size - 1);
}

// Enters the key into a table with a free slot; true when it was not there.
bool zenter(std::vector<std::pair<juce::int64, ZDSPProxy*>>& table, juce::int64 key, ZDSPProxy* proxy)
{
    // A taken slot sends the search to the next one, wrapping at the end. The loop has no other
    // exit, so the table must have a free slot or already hold the key.
    for (size_t i = zslotOf(key, table.size());; i = (i + 1) & (table.size() - 1))
    {
        auto& slot = table[i];
        // A null proxy marks a free slot, not the key, since 0 is a possible key. A key already
        // present gets the new proxy and is not counted again.
        if (slot.second == nullptr || slot.first == key)
        {
            const bool added = slot.second == nullptr;
            slot = {key, proxy};
            return added;
        }
    }
}
} // namespace

ZDSPProxy* ZDSPProxyManager::Device::Zfind(juce::int64 proxyKey) const
{
    // An empty table has no slot to look at, and its size would make the mask in zslotOf all ones.
    if (byKey.empty())
        return nullptr;
    for (size_t i = zslotOf(proxyKey, byKey.size());; i = (i + 1) & (byKey.size() - 1))
    {
        const auto& slot = byKey[i];
        // A free slot ends the chain of a key, so the key is not in the table. This is why an
        // entry must never simply be blanked: keys placed behind it would no longer be found.
        // ZdropUnindexed rebuilds the table instead.
        if (slot.second == nullptr)
            return nullptr;
        if (slot.first == proxyKey)
            return slot.second;
    }
}

void ZDSPProxyManager::Device::Zprefetch(juce::int64 proxyKey) const
{
    // Only a hint to the processor for the first slot of the key; nothing is read or changed, and
    // a key that was pushed further along is still found by Zfind.
    if (!byKey.empty())
        __builtin_prefetch(&byKey[zslotOf(proxyKey, byKey.size())]);
}

void ZDSPProxyManager::Device::Zindex(juce::int64 proxyKey, ZDSPProxy* proxy)
{
    // A null proxy would look like a free slot and cut the chains running through it.
    if (proxy == nullptr)
        return;
    // At most half the slots are used, which keeps chains short and guarantees the free slot every
    // search relies on. The first entry makes 16 slots (2 > 0); with 8 entries held, the next call
    // gives (8 + 1) * 2 = 18 > 16 and doubles the table to 32. All entries are placed anew because
    // their slots depend on the size.
    if ((indexed + 1) * 2 > byKey.size())
    {
        std::vector<std::pair<juce::int64, ZDSPProxy*>> grown(juce::jmax((size_t) 16, byKey.size() * 2));
        for (const auto& slot : byKey)
            if (slot.second != nullptr)
                zenter(grown, slot.first, slot.second);
        byKey.swap(grown);
    }
    if (zenter(byKey, proxyKey, proxy))
        ++indexed;
}

void ZDSPProxyManager::Device::ZdropUnindexed()
{
    // Call this after erasing from the proxies map and before the next look-up, with the lock held
    // exclusively. The old slots may still name removed proxies, so only their keys are checked
    // against the map. Starting from an empty table also lets it shrink after many removals.
    std::vector<std::pair<juce::int64, ZDSPProxy*>> kept;
    kept.swap(byKey);
    indexed = 0;
    for (const auto& slot : kept)
        if (slot.second != nullptr && proxies.count(slot.first) != 0)
            Zindex(slot.first, slot.second);
}

ZDSPProxy* ZDSPProxyManager::zfindProxy(Device& device, juce::int64 proxyKey)
{
    // A proxy's own key wins over an alias. The caller holds the lock, and the pointer is good
    // only under it unless a use is added.
    if (auto* proxy = device.Zfind(proxyKey))
        return proxy;
    if (device.aliases.empty())
        return nullptr;
    auto alias = device.aliases.find(proxyKey);
    return alias != device.aliases.end() ? alias->second : nullptr;
}

namespace
{
// Filled at start-up on the message thread, read by any caller of the registry.
std::atomic<const ZDSPProxyKind*> zkinds[ZDSPProxyManager::C_maxProxyKinds] = {};

const ZDSPProxyKind* zkindOf(ZDSPParameterID& parameter)
{
    // The first slot whose kind accepts the parameter decides, so where two kinds accept the same
    // parameter the slot order matters.
    for (auto& slot : zkinds)
        if (const auto* kind = slot.load(); kind != nullptr && kind->accepts(parameter))
            return kind;
    return nullptr;
}
} // namespace

bool ZDSPProxyManager::ZregisterProxyKind(const ZDSPProxyKind& kind)
{
    // The whole table is searched before a slot is taken: after an earlier kind left, a free slot
    // can lie ahead of this kind's own, and a single pass would enter it twice.
    for (auto& slot : zkinds)
        if (slot.load() == &kind)
            return true;
    for (auto& slot : zkinds)
    {
        // Set to null anew for each slot, because a failed exchange writes the pointer it found
        // into this variable, and the next comparison would then be made against another kind.
        const ZDSPProxyKind* none = nullptr;
        if (slot.compare_exchange_strong(none, &kind))
            return true;
    }
    return false;
}

void ZDSPProxyManager::ZunregisterProxyKind(const ZDSPProxyKind& kind)
{
    for (auto& slot : zkinds)
    {
        const ZDSPProxyKind* registered = &kind;
        slot.compare_exchange_strong(registered, nullptr);
    }
}

std::unique_ptr<ZDSPProxy> ZDSPProxyManager::zmakeProxy(juce::uint64 deviceKey, ZDSPParameterID* parameter)
{
    // The kind is needed even when a proxy maker is set: the maker replaces only the construction,
    // while the object ID and the online test still come from the kind.
    const ZDSPProxyKind* kind = parameter != nullptr ? zkindOf(*parameter) : nullptr;
    if (kind == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZDSPProxyManager->ZgetDSPProxyObject: Unexpected parameter ID type");
        return nullptr;
    }
    const juce::int32 objectID = kind->objectID;
    std::unique_ptr<ZDSPProxy> proxy = proxyMaker != nullptr ? proxyMaker(deviceKey, *parameter) : kind->make();
    if (proxy == nullptr)
        return nullptr;
    proxy->objectID = objectID;
    // Initialising clears the parameter copy and the device link, so the online state and the
    // binding to the parameter have to come after it.
    proxy->ZobjectInitialize();
    proxy->guiObjectID = 9999999;
    proxy->ZsetPhysicalDeviceID(deviceKey);
    // A kind without an online test has its proxies start online.
    const bool online = kind->online == nullptr || kind->online(deviceKey);
    // The base version is called on purpose: the override in ZDSPProxy would also send a change
    // message, and nobody can be attached to this proxy yet.
    proxy->ZBaseProxy::ZsetProxyOnlineStatus(online);
    proxy->ZinitializeDSPProxyObject(parameter);
    return proxy;
}

ZDSPProxy* ZDSPProxyManager::zholdOrCreate(juce::uint64 deviceKey, ZDSPParameterID* parameter, bool create,
                                           bool& created)
{
    // Every proxy returned carries one use added while the lock is held, so the clean-up cannot
    // free it before the caller has it. The caller gives that use back with ZreleaseUse. Null
    // means no parameter, no existing proxy while create is false, or a proxy that could not be
    // made.
    created = false;
    if (parameter == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZDSPProxyManager->ZgetDSPProxyObject: Unexpected parameter ID type");
        return nullptr;
    }
    const juce::int64 proxyKey = parameter->ZgenerateProxyKey();
    {
        // Proxies that exist are found here under the shared lock, so callers do not hold each
        // other up. The exclusive lock below is taken only after a proxy was made.
        const std::shared_lock<std::shared_mutex> scoped(lock);
        bool newDevice = false;
        if (auto* device = zfindDevice(deviceKey, false, newDevice))
            if (auto* proxy = zfindProxy(*device, proxyKey))
            {
                proxy->ZaddUse();
                return proxy;
            }
    }
    if (!create)
        return nullptr;
    // Made outside the lock (it asks the device-proxy managers, which take their own locks),
    // then entered unless another caller was first: one proxy per key, whoever asks.
    auto made = zmakeProxy(deviceKey, parameter);
    if (made == nullptr)
        return nullptr;
    const std::unique_lock<std::shared_mutex> scoped(lock);
    bool newDevice = false;
    auto* device = zfindDevice(deviceKey, true, newDevice);
    if (newDevice)
        if (const auto* family = zfamilyOf(parameter); family != nullptr && family->ZfollowsNewDevices())
            zenterInterest(deviceKey, *device);
    // Looked up a second time because another thread may have entered the same key while this one
    // was making its proxy. The surplus proxy is destroyed after the lock is released, as it was
    // declared before the lock.
    if (auto* existing = zfindProxy(*device, proxyKey))
    {
        existing->ZaddUse();
        return existing;
    }
    // The plain pointer is taken before ownership moves into the map, after which the local holder
    // is null. The map owns the proxy and the index only points to it, so both entries are made
    // under the same lock.
    auto* proxy = made.get();
    device->proxies.emplace(proxyKey, std::move(made));
    device->Zindex(proxyKey, proxy);
    if (zisSubscriptionParameter(parameter))
        if (auto* maker = dynamic_cast<ZDSPZorvanProxy*>(proxy))
            maker->subscriptionListeners.addIfNotAlreadyThere(this);
    proxy->ZaddUse();
    created = true;
    return proxy;
}

ZDSPProxy* ZDSPProxyManager::ZholdDSPProxyObject(juce::uint64 deviceKey, ZDSPParameterID* parameter)
{
    bool created = false;
    return zholdOrCreate(deviceKey, parameter, true, created);
}

ZDSPProxy* ZDSPProxyManager::ZgetDSPProxyObject(juce::uint64 deviceKey, ZDSPParameterID* parameter)
{
    auto* proxy = ZholdDSPProxyObject(deviceKey, parameter);
    // The plain decrement leaves the clean-up flag alone. ZreleaseUse would raise it when the
    // count reaches 0 and so ask the upkeep to free the proxy just handed out.
    if (proxy != nullptr)
        --proxy->useCount; // the caller raises it itself when it keeps the proxy
    return proxy;
}

bool ZDSPProxyManager::ZhasDSPProxy(juce::uint64 deviceKey, ZDSPParameterID* parameter)
{
    if (parameter == nullptr)
        return false;
    const juce::int64 proxyKey = parameter->ZgenerateProxyKey();
    const std::shared_lock<std::shared_mutex> scoped(lock);
    return zfindExisting(deviceKey, proxyKey) != nullptr;
}

// The caller holds the lock, shared or exclusive. No use is added, so the result may be used only
// while that lock is held.
ZDSPProxy* ZDSPProxyManager::zfindExisting(juce::uint64 deviceKey, juce::int64 proxyKey)
{
    bool created = false;
    auto* device = zfindDevice(deviceKey, false, created);
    return device != nullptr ? zfindProxy(*device, proxyKey) : nullptr;
}

ZDSPProxy* ZDSPProxyManager::ZfindDSPProxyObject(juce::uint64 deviceKey, juce::int64 proxyKey)
{
    const std::shared_lock<std::shared_mutex> scoped(lock);
    auto* proxy = zfindExisting(deviceKey, proxyKey);
    if (proxy == nullptr)
        return nullptr;
    // Starts fetching what a delivery will touch, as callers usually go on to deliver a value. The
    // use added next must be given back with ZreleaseUse.
    proxy->ZprefetchDeliveryState();
    proxy->ZaddUse();
    return proxy;
}

// Runs the delivery under the shared lock, which takes the place of a use: the proxy cannot be
// removed without the exclusive lock, so two atomic steps on the use count are saved. The callable
// must therefore not call anything that takes this lock again. A value for a parameter without a
// proxy is dropped and gives false.
template <typename Deliver>
bool ZDSPProxyManager::zdeliverToExisting(juce::uint64 deviceKey, juce::int64 proxyKey, Deliver&& deliver)
{
    const std::shared_lock<std::shared_mutex> scoped(lock);
    auto* proxy = zfindExisting(deviceKey, proxyKey);
    if (proxy == nullptr)
        return false;
    proxy->ZprefetchDeliveryState();
    deliver(*proxy);
    // As a use given back would: a proxy nobody holds is left to the upkeep.
    if (proxy->useCount.load(std::memory_order_relaxed) <= 0)
        ZDSPProxy::C_needDSPProxyCleanup = true;
    return true;
}

// ---- walks ----

void ZDSPProxyManager::ZgetAllDSPProxyParametersForDevice(juce::uint64 deviceKey,
                                                          juce::Array<ZDSPParameterID*>& parameters)
{
    // Parameters are appended to what the array already holds, and only from proxies in use that
    // need periodic queries. The pointers lead to the proxies' own copies and end with those
    // proxies.
    const std::shared_lock<std::shared_mutex> scoped(lock);
    bool created = false;
    if (auto* device = zfindDevice(deviceKey, false, created))
        for (auto& entry : device->proxies)
            if (entry.second->useCount.load() > 0)
                if (auto* parameter = entry.second->ZgetParameterID();
                    parameter != nullptr && parameter->ZneedPeriodicQueryFromNetwork())
                    parameters.add(parameter);
}

void ZDSPProxyManager::ZupdateDSPProxyOnlineStatus(juce::uint64 deviceKey, bool online)
{
    const std::shared_lock<std::shared_mutex> scoped(lock);
    bool created = false;
    if (auto* device = zfindDevice(deviceKey, false, created))
        for (auto& entry : device->proxies)
            entry.second->ZsetProxyOnlineStatus(online);
}

void ZDSPProxyManager::ZclearAllProxyObjectDeviceIDCache(juce::uint64 deviceKey)
{
    const std::shared_lock<std::shared_mutex> scoped(lock);
    bool created = false;
    if (auto* device = zfindDevice(deviceKey, false, created))
        for (auto& entry : device->proxies)
            entry.second->ZclearDeviceIDCache();
}

int ZDSPProxyManager::ZgetNumProxies() const
{
    const std::shared_lock<std::shared_mutex> scoped(lock);
    int count = 0;
    for (auto& device : devices)
        count += (int) device.second->proxies.size();
    return count;
}

int ZDSPProxyManager::ZgetNumDevices() const
{
    const std::shared_lock<std::shared_mutex> scoped(lock);
    return (int) devices.size();
}

ZDSPProxyManager::ZProxyMaker ZDSPProxyManager::ZsetProxyMaker(ZProxyMaker newMaker)
{
    // The swap leaves the former maker in the argument, so the caller gets it back and can restore
    // it later.
    std::swap(proxyMaker, newMaker);
    return newMaker;
}

void ZDSPProxyManager::ZsetUnsubscribeSender(ZUnsubscribeSender sender)
{
    const std::unique_lock<std::shared_mutex> scoped(lock);
    unsubscribeSender = std::move(sender);
}

// ---- data types ----

void ZDSPProxyManager::ZconstructParamDataTypeCache()
{
    // The new table is filled in a local map and moved in at the end, so look-ups see either the
    // old table or the complete new one, and the lock is not held during the walk through the
    // libraries.
    std::map<std::pair<juce::String, int>, int> cache;
    // Control-logic parameters of every type, then DSP parameters with a type other than 0; the
    // first entry of a pair stays.
    const auto add = [&cache](ZorvanDefintionLibraryType library, bool dsp)
    {
        for (auto id : ZDefinitionLibraryManager::ZgetDefinitionIDList(library))
        {
            auto* module = dynamic_cast<ZDSPModuleDefinition*>(ZDefinitionLibraryManager::ZgetDefinition(id));
            if (module == nullptr)
                continue;
            for (auto number : module->parameterIDList)
            {
                auto found = module->parameterMap.find((int) number);
                auto* parameter = found != module->parameterMap.end() ? found->second.get() : nullptr;
                const bool fits =
                    dsp ? dynamic_cast<ZDSPParameterDefinition*>(parameter) != nullptr && parameter->valueType != 0
                        : dynamic_cast<ZCTLParameterDefinition*>(parameter) != nullptr;
                if (!fits)
                    continue;
                // The module's map is searched with the number as listed, but the cache is keyed
                // by its low byte taken as unsigned: -56 is filed under 200. Callers of
                // ZgetParamDataType must ask with the unsigned form.
                const int unsignedNumber = (int) (juce::uint8) number;
                if (!cache.emplace(std::make_pair(module->name, unsignedNumber), (int) parameter->valueType).second)
                    ZLogger::Zlog(ZLOG_ERROR,
                                  "ZDSPProxyManager->ZconstructParamDataTypeCache: duplicate parameter ID " +
                                      module->name + juce::String(unsignedNumber));
            }
        }
    };
    add(Z_LIBRARY_CTL, false);
    add(Z_LIBRARY_DSP, true);
    const std::unique_lock<std::shared_mutex> scoped(lock);
    dataTypeCache = std::move(cache);
}

int ZDSPProxyManager::ZgetParamDataType(const juce::String& moduleName, int parameterNumber) const
{
    const std::shared_lock<std::shared_mutex> scoped(lock);
    auto found = dataTypeCache.find(std::make_pair(moduleName, parameterNumber));
    // The result 0 stands for an unknown pair and also for a control-logic parameter whose type is
    // 0; the two cannot be told apart here.
    return found != dataTypeCache.end() ? found->second : 0;
}

juce::var ZDSPProxyManager::zconvertValueText(ZDSPProxy& proxy, const juce::String& text)
{
    juce::var value;
    // A maker proxy carries the data type its text has to be read as; every other proxy gets the
    // text read as a decimal integer.
    if (auto* maker = dynamic_cast<ZDSPZorvanProxy*>(&proxy))
        ZUtility::ZconvertStringToVarDataValue(value, (ZorvanValueDataType) maker->ZgetValueDataType(), text);
    else
        value = (int) ZDSPParameterID::ZreadDecimal(text);
    return value;
}

// ---- values from the device side ----

void ZDSPProxyManager::ZDSPTolmarDataUpdated(long long deviceKey, long long proxyKey, juce::String& valueText)
{
    zdeliverToExisting((juce::uint64) deviceKey, proxyKey,
                       [&](ZDSPProxy& proxy) { ZdeliverReadValue(proxy, valueText); });
}

void ZDSPProxyManager::ZObtainStartupSubscriptionList(long long deviceKey, juce::Array<juce::String*>& targets)
{
    const std::shared_lock<std::shared_mutex> scoped(lock);
    bool created = false;
    if (auto* device = zfindDevice((juce::uint64) deviceKey, false, created))
        if (&targets != &device->subscriptions)
            targets = device->subscriptions;
}

void ZDSPProxyManager::ZDSPVarnelloDataUpdated(juce::uint64 deviceKey, ZDSPZorvanParameterID* parameter, int value)
{
    if (parameter == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZDSPProxyManager->ZDSPVarnelloDataUpdated: Parameter ID not valid");
        return;
    }
    zdeliverToExisting(deviceKey, parameter->ZgenerateProxyKey(),
                       [value](ZDSPProxy& proxy)
                       {
                           // A reported value proves the device reachable, so the proxy goes
                           // online first. The value is stored as an integer variant, whose type
                           // takes part in the proxy's comparison with its present value.
                           proxy.ZsetProxyOnlineStatus(true);
                           proxy.ZsetValueFromNetwork(juce::var(value));
                       });
}

void ZDSPProxyManager::ZDSPQueryInterestedInDevice(juce::uint64 deviceKey, bool& interested)
{
    const std::shared_lock<std::shared_mutex> scoped(lock);
    bool created = false;
    auto* device = zfindDevice(deviceKey, false, created);
    interested = device != nullptr && !device->proxies.empty();
}

void ZDSPProxyManager::ZDSPRaruzoviruDataUpdated(juce::int64 deviceKey, juce::String& name, juce::String& value)
{
    ZupdateDSPProxyValueFromNetwork(deviceKey, name, value);
}

void ZDSPProxyManager::ZupdateDSPProxyValueFromNetwork(juce::int64 deviceKey, juce::String& keyText,
                                                       juce::String& valueText)
{
    zdeliverToExisting((juce::uint64) deviceKey, (juce::int64) ZhashText(keyText),
                       [&](ZDSPProxy& proxy) { ZdeliverReadValue(proxy, valueText); });
}

void ZDSPProxyManager::ZupdateDSPProxyValueFromNetwork(ZDSPParameterID* parameter, juce::String& valueText)
{
    // A proxy made for this value comes back with one use. Giving it back here lowers the count to
    // 0 unless somebody took the proxy meanwhile, and the upkeep may then free it.
    if (auto* made = ZupdateDSPProxyValueKeepingNew(parameter, valueText))
        made->ZreleaseUse();
}

ZDSPProxy* ZDSPProxyManager::ZupdateDSPProxyValueKeepingNew(ZDSPParameterID* parameter, const juce::String& valueText,
                                                            bool* delivered)
{
    // Cleared first so that both early returns report false. The flag is needed because a null
    // result also stands for a value delivered to a proxy that already existed.
    if (delivered != nullptr)
        *delivered = false;
    if (parameter == nullptr)
        return nullptr;
    bool created = false;
    ZHeldUse held(zholdOrCreate(parameter->ZgetDevicePhysicalID(), parameter, true, created));
    if (held.proxy == nullptr)
        return nullptr;
    if (delivered != nullptr)
        *delivered = true;
    held.proxy->ZsetProxyOnlineStatus(true);
    held.proxy->ZsetValueFromNetwork(zconvertValueText(*held.proxy, valueText));
    if (!created)
        return nullptr;
    // The second use is for the caller. For a new proxy nobody else holds, the count goes from 1
    // to 2 here and back to 1 when the scope's use ends, so the proxy returned is still held.
    held.proxy->ZaddUse();
    return held.proxy;
}

void ZDSPProxyManager::ZholdDSPProxies(const std::vector<std::pair<juce::uint64, juce::int64>>& keys,
                                       std::vector<ZDSPProxy*>& held)
{
    // Far enough ahead for a fetch to arrive before its look-up, near enough to stay cached.
    constexpr size_t c_ahead = 8;
    // Each result sits at the index of its key, null where no proxy exists. Every entry that is
    // not null carries its own use to be given back, so a key listed twice adds two.
    held.assign(keys.size(), nullptr);
    const std::shared_lock<std::shared_mutex> scoped(lock);
    Device* device = nullptr;
    juce::uint64 deviceKey = 0;
    const auto deviceOf = [&](juce::uint64 key)
    {
        // The last device is remembered, so keys grouped by device cost one map look-up per group.
        // Keys in mixed order still give right results, only more slowly; an unknown device is
        // looked up again for each of its keys.
        if (device == nullptr || key != deviceKey)
        {
            bool created = false;
            device = zfindDevice(key, false, created);
            deviceKey = key;
        }
        return device;
    };
    if (!keys.empty())
        deviceOf(keys.front().first);
    for (size_t i = 0; i < keys.size(); ++i)
    {
        // At index 0 the slot of key 8 is fetched, at index 1 that of key 9, and so on. Keys of
        // another device are skipped, since its table is not known yet.
        if (i + c_ahead < keys.size() && device != nullptr && keys[i + c_ahead].first == deviceKey)
            device->Zprefetch(keys[i + c_ahead].second);
        if (auto* found = deviceOf(keys[i].first))
            held[i] = zfindProxy(*found, keys[i].second);
    }
    // The uses are added in a second pass so that the proxies' own memory can be fetched ahead as
    // well. The shared lock covers both passes, so no proxy found above can be freed before its
    // use is added.
    for (size_t i = 0; i < held.size(); ++i)
    {
        if (i + c_ahead < held.size() && held[i + c_ahead] != nullptr)
            held[i + c_ahead]->ZprefetchDeliveryState();
        if (held[i] != nullptr)
            held[i]->ZaddUse();
    }
}

void ZDSPProxyManager::ZdeliverReadValue(ZDSPProxy& proxy, const juce::String& valueText)
{
    // The proxy is set online before the value is stored, so a listener told about the value finds
    // it online. The caller must hold the lock or a use of the proxy.
    proxy.ZsetProxyOnlineStatus(true);
    proxy.ZsetValueFromNetwork(zconvertValueText(proxy, valueText));
}

void ZDSPProxyManager::ZDSPGenericDataUpdated(ZDSPGenericParameterID* parameter, juce::var& value, bool createIfMissing)
{
    if (parameter == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZDSPProxyManager->ZDSPGenericDataUpdated: Generic Parameter Parameter ID not valid");
        return;
    }
    bool created = false;
    auto* id = ZparameterOf(parameter);
    ZHeldUse held(zholdOrCreate(id->ZgetDevicePhysicalID(), id, createIfMissing, created));
    // The value already has its type and needs no conversion. Unlike the deliveries by text, this
    // one leaves the online state as it is. When the proxy is missing and may not be made, the
    // value is dropped.
    if (held.proxy != nullptr)
        held.proxy->ZsetValueFromNetwork(value);
}

void ZDSPProxyManager::ZLuaDeviceDriverDataUpdated(ZDSPGenericParameterID* parameter, juce::var& value,
                                                   bool createIfMissing, ZDSPProxy*& proxy)
{
    // Cleared first, so the caller never keeps an old pointer when the parameter is null or no
    // proxy is had.
    proxy = nullptr;
    if (parameter == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZDSPProxyManager->ZLuaDeviceDriverDataUpdated: Generic Parameter Parameter ID not valid");
        return;
    }
    bool created = false;
    auto* id = ZparameterOf(parameter);
    proxy = zholdOrCreate(id->ZgetDevicePhysicalID(), id, createIfMissing, created);
    if (proxy != nullptr)
        proxy->ZsetValueFromNetwork(value); // the use stays with the caller
}

void ZDSPProxyManager::ZLuaDeviceDriverDataGetState(ZDSPGenericParameterID* parameter, juce::var& value)
{
    if (parameter == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZDSPProxyManager->ZLuaDeviceDriverDataGetState: Generic Parameter Parameter ID not valid");
        return;
    }
    auto* id = ZparameterOf(parameter);
    ZHeldUse held(ZfindDSPProxyObject(id->ZgetDevicePhysicalID(), id->ZgenerateProxyKey()));
    // Never creates a proxy. A missing proxy and one that has not yet had a value from its device
    // both give an empty text, so the initial integer 0 is not mistaken for a reported value.
    if (held.proxy != nullptr && held.proxy->ZisValueReceived())
        value = held.proxy->ZgetDSPValue();
    else
        value = juce::String();
}

void ZDSPProxyManager::ZLuaDeviceDriverConsoleLogUpdated(juce::String&) {}

// ---- subscriptions ----

void ZDSPProxyManager::ZDSPSubscriptionStateChangedHandler(juce::uint64 deviceKey, juce::String& target,
                                                           bool subscribed)
{
    const std::unique_lock<std::shared_mutex> scoped(lock);
    bool created = false;
    auto* device = zfindDevice(deviceKey, false, created);
    if (device == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZDSPProxyManager::ZDSPSubscriptionStateChangedHandler: Cannot locate device "
                                  "subscription list");
        return;
    }
    if (subscribed)
        device->subscriptions.addIfNotAlreadyThere(&target);
    else if (!device->subscriptions.contains(&target))
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZDSPProxyManager::ZDSPSubscriptionStateChangedHandler: Cannot locate target to unsubscribe");
    else
        device->subscriptions.removeAllInstancesOf(&target);
}

bool ZDSPProxyManager::ZisSubscribed(juce::uint64 deviceKey, const juce::String& target) const
{
    const std::shared_lock<std::shared_mutex> scoped(lock);
    auto found = devices.find(deviceKey);
    if (found == devices.end())
        return false;
    for (auto* text : found->second->subscriptions)
        if (text != nullptr && *text == target)
            return true;
    return false;
}

int ZDSPProxyManager::ZgetNumSubscriptions() const
{
    const std::shared_lock<std::shared_mutex> scoped(lock);
    int count = 0;
    for (auto& device : devices)
        count += device.second->subscriptions.size();
    return count;
}

// ---- upkeep ----

namespace
{
// The Tolmar unsubscriptions of freed proxies, sent on a worker so the tick never waits for a
// device. Owns the freed proxies (their control strings are the batch's texts) until sent.
class ZUnsubscribeBatches : public ZBaseProxy
{
public:
    struct Batch
    {
        // The device groups the batch; the service gets the copy read at batching.
        juce::uint64 deviceKey = 0;
        std::unique_ptr<ZDeviceID> device;
        juce::Array<juce::String*> targets;
    };

    bool ZperformRemoteCommand(ZProxyCommandType, const ZProxyValues&) override
    {
        // Runs on a pool worker with one call per batch. The job must not be freed before this
        // returns, because the targets point into the proxies it owns.
        for (auto& batch : batches)
            sender(batch.device.get(), batch.targets);
        return true;
    }
    std::vector<Batch> batches;
    std::vector<std::unique_ptr<ZDSPProxy>> freed;
    ZDSPProxyManager::ZUnsubscribeSender sender;
};
} // namespace

int ZDSPProxyManager::ZremoveUnusedProxies()
{
    // Most ticks end here without touching the lock; the walk is made only after a proxy was left
    // without a holder.
    if (!ZDSPProxy::C_needDSPProxyCleanup.load())
        return 0;
    // Released proxies in collection order; freed after the lock is released.
    std::vector<std::unique_ptr<ZDSPProxy>> released;
    std::vector<std::unique_ptr<Device>> emptied;
    {
        const std::unique_lock<std::shared_mutex> scoped(lock);
        // Lowered before the walk, so a use given back while it runs raises the flag again and the
        // next tick looks once more. Clearing it afterwards could lose that request.
        ZDSPProxy::C_needDSPProxyCleanup = false;
        for (auto it = devices.begin(); it != devices.end();)
        {
            Device& device = *it->second;
            const size_t releasedBefore = released.size();
            for (auto entry = device.proxies.begin(); entry != device.proxies.end();)
            {
                ZDSPProxy* proxy = entry->second.get();
                // Both counts must be 0: a proxy with a command still in flight stays even when
                // nobody holds it.
                if (proxy->useCount.load() > 0 || proxy->ZgetCommandsInFlight() > 0)
                {
                    ++entry;
                    continue;
                }
                // Aliases are plain pointers, so any that lead to this proxy have to go before it
                // is freed.
                for (auto alias = device.aliases.begin(); alias != device.aliases.end();)
                    alias = alias->second == proxy ? device.aliases.erase(alias) : std::next(alias);
                if (auto* maker = dynamic_cast<ZDSPZorvanProxy*>(proxy))
                {
                    auto* parameter = dynamic_cast<ZDSPZorvanParameterID*>(maker->ZgetParameterID());
                    // The address of the parameter's own string is needed, not an equal text,
                    // because the subscription list holds pointers. The entry is removed now since
                    // the string is freed together with the proxy.
                    const juce::String* target = parameter != nullptr ? &parameter->controlString
                                                                      : &ZDSPZorvanParameterID::C_emptyProtocolString;
                    device.subscriptions.removeAllInstancesOf(const_cast<juce::String*>(target));
                    maker->subscriptionListeners.removeAllInstancesOf(this);
                }
                // Ownership moves out before the map entry is erased, which puts the destruction
                // off until the lock is released.
                released.push_back(std::move(entry->second));
                entry = device.proxies.erase(entry);
            }
            // The index still holds the erased keys, so it is rebuilt before the lock is released
            // and anyone can search it.
            if (released.size() != releasedBefore)
                device.ZdropUnindexed();
            if (device.proxies.empty())
            {
                if (const auto* family = zfollowingFamily())
                    family->ZleaveInterest(it->first);
                emptied.push_back(std::move(it->second));
                it = devices.erase(it);
            }
            else
            {
                // A device that keeps proxies is entered (again) when it lost some; the others
                // are in the service's list already (a walk over thousands of devices then
                // asks the service nothing).
                if (released.size() != releasedBefore)
                    device.interestEnteredWith = nullptr;
                zenterInterest(it->first, device);
                ++it;
            }
        }
    }
    // Counted before the loop below moves proxies into the job, so the result includes those still
    // waiting for their unsubscription to be sent.
    const int count = (int) released.size();
    // The Tolmar unsubscriptions: consecutive proxies of one device form a batch. The device
    // identities are looked up without the registry's lock (the managers take their own).
    auto job = std::make_unique<ZUnsubscribeBatches>();
    for (auto& proxy : released)
    {
        auto* maker = dynamic_cast<ZDSPZorvanProxy*>(proxy.get());
        auto* parameter = maker != nullptr ? dynamic_cast<ZDSPZorvanParameterID*>(maker->ZgetParameterID()) : nullptr;
        if (!zisSubscriptionParameter(parameter))
            continue;
        const juce::uint64 deviceKey = parameter->ZgetDevicePhysicalID();
        // The walk went device by device, so one comparison with the last batch is enough: proxies
        // of devices A, A, B give two batches, with two targets and one.
        if (job->batches.empty() || job->batches.back().deviceKey != deviceKey)
        {
            auto identity = ZDeviceIdentityCopy::ZcopyMaker(deviceKey);
            // Without an identity there is nobody to address. The proxy then stays in the released
            // list and is freed below with no unsubscription sent.
            if (identity == nullptr)
                continue;
            job->batches.push_back({deviceKey, std::move(identity), {}});
        }
        // The pointer stays good after the next line: moving the unique_ptr changes the owner, not
        // the place of the proxy or its parameter.
        job->batches.back().targets.add(&parameter->controlString);
        job->freed.push_back(std::move(proxy));
    }
    released.clear();
    if (!job->batches.empty())
    {
        {
            // The sender is copied into the job under the lock, so one set later affects only
            // later jobs.
            const std::unique_lock<std::shared_mutex> scoped(lock);
            job->sender = unsubscribeSender;
        }
        if (job->sender == nullptr)
            job->sender = [](ZDeviceID* device, juce::Array<juce::String*>& targets)
            { ZDSPZorvanProxy::ZsendValueSubscription(device, targets, false); };
        auto* pool = ZProxyProcessorPool::ZgetInstance();
        // Once started, the job is kept in the list until no command of it is in flight. If no
        // worker can be had, it ends with this function, and its proxies are freed without the
        // unsubscription.
        if (pool != nullptr && pool->ZrunCommand(job.get(), 0, {}))
        {
            const std::unique_lock<std::shared_mutex> scoped(lock);
            unsubscribeJobs.push_back(std::move(job));
        }
    }
    return count;
}

void ZDSPProxyManager::ZsetPeriodicReadActive(bool active)
{
    const std::unique_lock<std::shared_mutex> scoped(lock);
    periodicReadActive = active;
    // The full interval starts again at every call, also when the state does not change.
    periodicReadCountdown = zperiodicReadReload();
}

void ZDSPProxyManager::zperiodicRead()
{
    if (!periodicReadActive.load() || ZSystemSetting::C_Singleton.dsp3rdPartyPeriodicRead <= 0)
        return;
    const std::unique_lock<std::shared_mutex> scoped(lock);
    // Each call counts as 1000 ms. From 5000, four calls find 5000, 4000, 3000 and 2000 and
    // return; the fifth finds 1000 and starts the reads, after which the countdown is refilled.
    const int before = periodicReadCountdown;
    periodicReadCountdown -= 1000;
    if (before > 1000)
        return;
    auto* pool = ZProxyProcessorPool::ZgetInstance();
    // The lock is held while the reads are handed to the pool, so no proxy is removed during the
    // walk. A command that cannot be started is logged for its proxy and the walk goes on.
    for (auto& device : devices)
        if (zisThirdPartyDevice(device.first))
            for (auto& entry : device.second->proxies)
                if (pool == nullptr || !pool->ZrunCommand(entry.second.get(), ZDSPProxy::C_commandRead, {}))
                    ZLogger::Zlog(ZLOG_ERROR, "ZDSPProxy->ZreadProxyDSPValueFromNetwork: Cannot get processor.");
    periodicReadCountdown = zperiodicReadReload();
}

void ZDSPProxyManager::zpruneUnsubscribeJobs()
{
    // Declared before the lock and so destroyed after it is released: finished jobs free their
    // proxies without holding up look-ups.
    std::vector<std::unique_ptr<ZBaseProxy>> done;
    const std::unique_lock<std::shared_mutex> scoped(lock);
    for (auto it = unsubscribeJobs.begin(); it != unsubscribeJobs.end();)
        if ((*it)->ZgetCommandsInFlight() == 0)
        {
            done.push_back(std::move(*it));
            it = unsubscribeJobs.erase(it);
        }
        else
            ++it;
}

void ZDSPProxyManager::ZtimerCallback()
{
    // Unused proxies are removed before the periodic read, so no read is started for them. A job
    // started by the removal is looked at again on the next call at the earliest.
    zpruneUnsubscribeJobs();
    ZremoveUnusedProxies();
    zperiodicRead();
}
