#include "network/transport/ZSocketServicePool.h"

#include "core/ZLogger.h"
#include "core/ZThreadStop.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <mutex>

class ZSocketServicePool::Worker : public juce::Thread
{
public:
    Worker(ZSocketServicePool& owner, const juce::String& name)
        : juce::Thread(name), pool(owner), wakeFd(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC))
    {
    }

    ~Worker() override
    {
        if (wakeFd >= 0)
            ::close(wakeFd);
    }

    void Zwake()
    {
        if (wakeFd >= 0)
        {
            const uint64_t one = 1;
            [[maybe_unused]] const auto written = ::write(wakeFd, &one, sizeof(one));
        }
    }

    void run() override
    {
        struct Watched
        {
            std::shared_ptr<Entry> entry;
            int fdIndex = -1; // into fds, or -1
            bool due = false;
            juce::int64 nextTurnMs = 0;
        };
        std::vector<Watched> pass;
        std::vector<pollfd> fds;
        while (!threadShouldExit())
        {
            juce::int64 now = juce::Time::currentTimeMillis();
            juce::int64 nextMs = now + pool.maxWaitMs;
            pass.clear();
            fds.clear();
            fds.push_back({wakeFd, POLLIN, 0});
            {
                // Sockets are read under the lock (atomics only); entries removed later are skipped.
                const juce::ScopedLock sl(pool.lock);
                for (const auto& entry : entries)
                {
                    entry->woken = false;
                    Watched watched;
                    watched.entry = entry;
                    nextMs = std::min(nextMs, entry->nextTurnMs);
                    const int handle = entry->client->ZgetServiceSocket();
                    if (handle >= 0)
                    {
                        watched.fdIndex = (int) fds.size();
                        const short events = entry->client->ZwantsServiceWrite() ? POLLIN | POLLOUT : POLLIN;
                        fds.push_back({handle, events, 0});
                    }
                    pass.push_back(std::move(watched));
                }
            }
            const int waitMs = (int) juce::jlimit((juce::int64) 0, (juce::int64) pool.maxWaitMs, nextMs - now);
            const int ready = ::poll(fds.data(), (nfds_t) fds.size(), waitMs);
            if (ready > 0 && (fds[0].revents & POLLIN) != 0)
            {
                uint64_t count = 0;
                [[maybe_unused]] const auto got = ::read(wakeFd, &count, sizeof(count));
            }
            now = juce::Time::currentTimeMillis();
            {
                const juce::ScopedLock sl(pool.lock);
                for (auto& watched : pass)
                {
                    auto& entry = *watched.entry;
                    const bool readable = ready > 0 && watched.fdIndex >= 0 &&
                                          (fds[(size_t) watched.fdIndex].revents & (POLLIN | POLLOUT | POLLHUP | POLLERR)) != 0;
                    watched.due = !entry.removed && (readable || now >= entry.nextTurnMs);
                    watched.fdIndex = readable ? 1 : 0;
                    entry.inTurn = watched.due;
                }
            }
            for (auto& watched : pass)
            {
                if (!watched.due)
                    continue;
                if (threadShouldExit())
                {
                    watched.nextTurnMs = 0;
                    continue;
                }
                try
                {
                    watched.nextTurnMs = now + juce::jmax(0, watched.entry->client->ZserviceTurn(watched.fdIndex == 1));
                }
                catch (...)
                {
                    ZLogger::Zlog(ZLOG_ERROR, "ZSocketServicePool: exception in a connection's turn, skipped");
                    watched.nextTurnMs = now + pool.maxWaitMs;
                }
            }
            const juce::ScopedLock sl(pool.lock);
            for (auto& watched : pass)
            {
                auto& entry = *watched.entry;
                if (!watched.due)
                    continue;
                entry.inTurn = false;
                if (!entry.woken)
                    entry.nextTurnMs = watched.nextTurnMs;
            }
        }
    }

    ZSocketServicePool& pool;
    const int wakeFd;
    std::vector<std::shared_ptr<Entry>> entries; // under pool.lock
};

ZSocketServicePool::ZSocketServicePool(const juce::String& name, int threadCount, int waitLimitMs)
    : maxWaitMs(juce::jmax(1, waitLimitMs))
{
    for (int i = 0; i < juce::jmax(1, threadCount); ++i)
    {
        workers.push_back(std::make_unique<Worker>(*this, name + " " + juce::String(i + 1)));
        workers.back()->startThread();
    }
}

ZSocketServicePool::~ZSocketServicePool()
{
    Zstop(10000);
}

int ZSocketServicePool::ZdefaultThreadCount()
{
    return juce::jlimit(2, 4, juce::SystemStats::getNumCpus() / 2);
}

std::shared_ptr<ZSocketServicePool> ZSocketServicePool::ZgetShared(const juce::String& name)
{
    static std::mutex sharedLock;
    static std::map<juce::String, std::weak_ptr<ZSocketServicePool>> shared;
    const std::lock_guard<std::mutex> g(sharedLock);
    auto& slot = shared[name];
    auto pool = slot.lock();
    if (pool == nullptr)
    {
        pool = std::make_shared<ZSocketServicePool>(name, ZdefaultThreadCount(), 1000);
        slot = pool;
    }
    return pool;
}

ZSocketServicePool::Worker* ZSocketServicePool::zfindWorker(ZSocketServiceClient* client) const
{
    for (const auto& worker : workers)
        for (const auto& entry : worker->entries)
            if (entry->client == client)
                return worker.get();
    return nullptr;
}

bool ZSocketServicePool::Zadd(ZSocketServiceClient* client)
{
    Worker* chosen = nullptr;
    {
        const juce::ScopedLock sl(lock);
        if (stopped || client == nullptr)
            return false;
        if (zfindWorker(client) != nullptr)
            return true;
        for (const auto& worker : workers)
            if (chosen == nullptr || worker->entries.size() < chosen->entries.size())
                chosen = worker.get();
        auto entry = std::make_shared<Entry>();
        entry->client = client;
        chosen->entries.push_back(std::move(entry));
    }
    chosen->Zwake();
    return true;
}

bool ZSocketServicePool::ZremoveIfIdle(ZSocketServiceClient* client)
{
    const juce::ScopedLock sl(lock);
    for (const auto& worker : workers)
    {
        auto& entries = worker->entries;
        const auto found = std::find_if(entries.begin(), entries.end(),
                                        [client](const auto& entry) { return entry->client == client; });
        if (found != entries.end())
        {
            if ((*found)->inTurn)
                return false;
            (*found)->removed = true;
            entries.erase(found);
            return true;
        }
    }
    return true;
}

void ZSocketServicePool::Zwake(ZSocketServiceClient* client)
{
    const juce::ScopedLock sl(lock);
    if (auto* worker = zfindWorker(client))
    {
        for (auto& entry : worker->entries)
            if (entry->client == client)
            {
                entry->nextTurnMs = 0;
                entry->woken = true;
            }
        worker->Zwake();
    }
}

bool ZSocketServicePool::Zstop(int timeoutMs)
{
    {
        const juce::ScopedLock sl(lock);
        stopped = true;
    }
    for (auto& worker : workers)
    {
        worker->signalThreadShouldExit();
        worker->Zwake();
    }
    const juce::uint32 deadline = juce::Time::getMillisecondCounter() + (juce::uint32) juce::jmax(0, timeoutMs);
    bool allStopped = true;
    for (auto& worker : workers)
    {
        const int left = (int) (deadline - juce::Time::getMillisecondCounter());
        if (!ZThreadStop::ZwaitForExit(*worker, juce::jmax(0, left)))
            allStopped = false;
    }
    if (!allStopped)
        ZLogger::Zlog(ZLOG_ERROR, "ZSocketServicePool: a service thread did not stop in time");
    return allStopped;
}

int ZSocketServicePool::ZgetThreadCount() const
{
    return (int) workers.size();
}
