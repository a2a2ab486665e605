#include "app/ZDeviceServices.h"

#include "proxy/ZDSPProxyManager.h"
#include "proxy/ZDeviceFamily.h"
#include "core/ZWorkerPool.h"
#include "proxy/ZPhysicalDeviceManager.h"

#include <condition_variable>
#include <mutex>
#include <set>
#include <sys/stat.h>

namespace
{
// What tells one version of a file from another: a replaced file has another inode, a file
// written in place another modification time (to the nanosecond) or size.
struct FileVersion
{
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};

    static FileVersion of(const juce::File& file)
    {
        FileVersion version;
        struct stat info = {};
        if (::stat(file.getFullPathName().toRawUTF8(), &info) != 0)
            return version;
        version.exists = true;
        version.device = info.st_dev;
        version.inode = info.st_ino;
        version.size = info.st_size;
        version.modified = info.st_mtim;
        return version;
    }
    bool operator==(const FileVersion& o) const
    {
        return exists == o.exists && device == o.device && inode == o.inode && size == o.size &&
               modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec;
    }
};
} // namespace

struct ZDeviceCacheReadAhead::State
{
    juce::File file;
    std::mutex lock;
    std::condition_variable finished;
    bool done = false;
    // What the worker saw of the file before reading it, and what it read.
    FileVersion version;
    std::unique_ptr<ZPhysicalDeviceManager::ZCachedDeviceList> list;
};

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

// Marks the reading done when the job ends, or when a job never run is discarded, so a
// waiter always wakes.
struct ReadAheadJob
{
    std::shared_ptr<ZDeviceCacheReadAhead::State> state;
    explicit ReadAheadJob(std::shared_ptr<ZDeviceCacheReadAhead::State> s) : state(std::move(s)) {}
    ReadAheadJob(ReadAheadJob&&) = default;
    ~ReadAheadJob()
    {
        if (state == nullptr)
            return;
        {
            const std::lock_guard<std::mutex> guard(state->lock);
            state->done = true;
        }
        state->finished.notify_all();
    }
    void operator()()
    {
        const FileVersion version = FileVersion::of(state->file);
        auto list = std::make_unique<ZPhysicalDeviceManager::ZCachedDeviceList>(
            ZPhysicalDeviceManager::ZparseDeviceListFile(state->file));
        {
            const std::lock_guard<std::mutex> guard(state->lock);
            state->version = version;
            state->list = std::move(list);
            state->done = true;
        }
        state->finished.notify_all();
    }
};

std::set<juce::uint64> zregisteredIDs(ZPhysicalDeviceManager& registry)
{
    std::set<juce::uint64> ids;
    registry.ZforEachDevice([&ids](juce::uint64 id, ZPhysicalDevice&) { ids.insert(id); });
    return ids;
}
} // namespace

ZDeviceCacheReadAhead::ZDeviceCacheReadAhead() = default;
// A worker still reading keeps the state alive by its own reference.
ZDeviceCacheReadAhead::~ZDeviceCacheReadAhead() = default;

void ZDeviceCacheReadAhead::Zstart(ZWorkerPool& pool)
{
    state = std::make_shared<State>();
    state->file = ZPhysicalDeviceManager::ZgetDeviceListFile();
    // std::function needs a copyable job: the one run (or discarded) is held in a shared pointer.
    auto job = std::make_shared<ReadAheadJob>(state);
    if (!pool.Zsubmit([job] { (*job)(); }))
        ReadAheadJob{state}();
}

std::unique_ptr<ZPhysicalDeviceManager::ZCachedDeviceList> ZDeviceCacheReadAhead::Ztake()
{
    const auto taken = std::move(state);
    if (taken == nullptr)
        return nullptr;
    std::unique_ptr<ZPhysicalDeviceManager::ZCachedDeviceList> list;
    {
        std::unique_lock<std::mutex> guard(taken->lock);
        taken->finished.wait(guard, [&] { return taken->done; });
        list = std::move(taken->list);
    }
    if (list == nullptr || taken->file != ZPhysicalDeviceManager::ZgetDeviceListFile() ||
        !(FileVersion::of(taken->file) == taken->version))
        return nullptr;
    return list;
}

namespace ZDeviceServices
{
juce::Array<int> ZstartServices()
{
    juce::Array<int> reportedPorts;
    if (g_started)
        return reportedPorts;
    g_started = true;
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
