#include "app/ZDeviceServices.h"

#include "proxy/ZDSPProxyManager.h"
#include "proxy/ZDeviceFamily.h"
#include "core/ZOpenFiles.h"
#include "core/ZWorkerPool.h"
#include "proxy/ZPhysicalDeviceManager.h"

#include <set>

namespace
{
bool g_started = false;
// The IDs handed over while the device cache is read (message thread only).
std::set<juce::uint64>* g_cachedIDs = nullptr;

void zrecordCached(const ZDeviceID& identity)
{
    if (g_cachedIDs != nullptr)
        g_cachedIDs->insert(identity.deviceID);
}

std::set<juce::uint64> zregisteredIDs(ZPhysicalDeviceManager& registry)
{
    std::set<juce::uint64> ids;
    registry.ZforEachDevice([&ids](juce::uint64 id, ZPhysicalDevice&) { ids.insert(id); });
    return ids;
}
} // namespace

void ZDeviceCacheReadAhead::Zstart(ZWorkerPool& pool)
{
    file = ZPhysicalDeviceManager::ZgetDeviceListFile();
    reading.Zstart(pool,
                   [file = file]
                   {
                       auto read = std::make_unique<Reading>();
                       read->version = ZFileVersion::Zof(file);
                       read->list = ZPhysicalDeviceManager::ZparseDeviceListFile(file);
                       return read;
                   });
}

std::unique_ptr<ZPhysicalDeviceManager::ZCachedDeviceList> ZDeviceCacheReadAhead::Ztake()
{
    const auto read = reading.Ztake();
    if (read == nullptr || file != ZPhysicalDeviceManager::ZgetDeviceListFile() ||
        ZFileVersion::Zof(file) != read->version)
        return nullptr;
    return std::make_unique<ZPhysicalDeviceManager::ZCachedDeviceList>(std::move(read->list));
}

namespace ZDeviceServices
{
juce::Array<int> ZstartServices()
{
    juce::Array<int> reportedPorts;
    if (g_started)
        return reportedPorts;
    g_started = true;
    // The table the devices' connections share, once a run (the log is open by now).
    ZOpenFiles::ZlogLimit();
    for (const auto* family : ZDeviceFamily::Zall())
        if (family->ZhasService())
            family->ZstartService(reportedPorts);
    return reportedPorts;
}

void ZreadDeviceCache(ZDeviceCacheReadAhead* readAhead)
{
    auto* registry = ZPhysicalDeviceManager::ZgetInstance();
    if (registry == nullptr)
        return;
    // Cached identities go to their family's proxy manager, offline.
    for (const auto* family : ZDeviceFamily::Zall())
        if (family->ZcacheSlot() >= 0)
            registry->ZsetDeviceListReceiver((ZPhysicalDeviceManager::ZProxyManagerSlot) family->ZcacheSlot(),
                                             [family](ZDeviceID& identity)
                                             {
                                                 if (family->ZrestoreCachedDevice(identity))
                                                     zrecordCached(identity);
                                             });
    // Read outside the device lock, so no proxy manager runs under it; devices found on the
    // network meanwhile are added as usual, while saving is still off.
    const std::set<juce::uint64> before = zregisteredIDs(*registry);
    std::set<juce::uint64> cached;
    g_cachedIDs = &cached;
    auto list = readAhead != nullptr ? readAhead->Ztake() : nullptr;
    if (list != nullptr)
        registry->ZrestoreDeviceList(*list);
    else
        registry->ZreadDeviceListFile();
    g_cachedIDs = nullptr;
    registry->ZsetDeviceListSaving(true);
    // What the file holds is not written back; a device that arrived during the reading is.
    for (auto id : zregisteredIDs(*registry))
        if (before.count(id) == 0 && cached.count(id) == 0)
        {
            registry->ZrequestDeviceListWrite();
            break;
        }
}

namespace
{
// Adds the parameter proxy registry to the services' listeners, or removes it (which waits
// for a delivery in progress, so none reaches the registry after this).
void zlinkDSPProxyManager(bool add)
{
    if (auto* proxies = ZDSPProxyManager::ZgetInstance())
        for (const auto* family : ZDeviceFamily::Zall())
            family->ZlinkDSPProxyManager(*proxies, add);
}
} // namespace

void ZconnectDSPProxyManager()
{
    if (g_started)
        zlinkDSPProxyManager(true);
}

void ZaskForDevices()
{
    for (const auto* family : ZDeviceFamily::Zall())
        family->ZaskForDevices();
}

void ZstopServices()
{
    if (!g_started)
        return;
    g_started = false;
    auto* registry = ZPhysicalDeviceManager::ZgetInstance();
    if (registry != nullptr)
        registry->ZclearNewDeviceQueue();
    zlinkDSPProxyManager(false);
    for (const auto* family : ZDeviceFamily::Zall())
        if (family->ZhasService())
            family->ZstopService();
    if (registry != nullptr)
        registry->ZsetDeviceListSaving(false);
}

bool ZisStarted()
{
    return g_started;
}
} // namespace ZDeviceServices
