/*
 * Serves many connections from a fixed set of threads, each polling the sockets of its own clients
 * plus an eventfd used to interrupt the poll. A worker's pass copies its entries under the shared
 * lock, polls without it, marks the due entries under it, runs their turns without it, then takes
 * it again to store the next turn times. The pool's calls change the entries under that same lock
 * and wake the worker, so a change is seen at once. Stopping sets a flag, wakes every worker and
 * waits for them up to one common deadline; a late thread is detached and keeps alive what it
 * uses.
 */
#include "network/transport/ZSocketServicePool.h"

#include "core/ZLogger.h"
#include "network/transport/ZNetworkSeams.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <pthread.h>
#include <thread>

class ZSocketServicePool::Worker
{
public:
    // If eventfd fails, wakeFd is -1: poll ignores a negative descriptor and Zwake does nothing,
    // so changes and the exit flag are then noticed when the poll ends by itself, after maxWaitMs
    // at most.
    Worker(std::shared_ptr<Shared> s, const juce::String& threadName)
        : shared(std::move(s)), name(threadName), wakeFd(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC))
    {
    }

    ~Worker()
    {
        if (wakeFd >= 0)
            ::close(wakeFd);
    }

    // The thread holds its worker, so a thread left past a stop outlives the pool safely.
    static void Zstart(const std::shared_ptr<Worker>& worker)
    {
        // The thread must be joined or detached before its Worker is destroyed, or std::thread
        // ends the process; Zstop sees to that. Linux takes thread names of at most 15 characters,
        // hence the cut: a 14-character pool name followed by " 1" loses its number.
        worker->thread = std::thread(
            [self = worker]() mutable
            {
                ::pthread_setname_np(::pthread_self(), self->name.substring(0, 15).toRawUTF8());
                self->run();
                const auto last = std::move(self); // freed here when the pool has gone
            });
    }

    void Zwake()
    {
        if (wakeFd >= 0)
        {
            // An eventfd takes 8-byte values and adds them up, so several wakes before the next
            // read merge into one. A wake sent before the worker reaches poll is not lost, as the
            // descriptor stays readable until read.
            const uint64_t one = 1;
            [[maybe_unused]] const auto written = ::write(wakeFd, &one, sizeof(one));
        }
    }

    void ZsignalExit()
    {
        // The flag is set before the wake, so a worker roused by it finds the flag already true.
        exit = true;
        Zwake();
    }

    bool ZwaitForEnd(int timeoutMs)
    {
        std::unique_lock<std::mutex> guard(endLock);
        // The predicate is tested under endLock before waiting, so an end that came earlier is
        // still seen, even with a timeout of 0.
        return endedWake.wait_for(guard, std::chrono::milliseconds(juce::jmax(0, timeoutMs)), [this] { return ended; });
    }

    bool ZhasEnded()
    {
        const std::lock_guard<std::mutex> guard(endLock);
        return ended;
    }

    void run()
    {
        struct Watched
        {
            std::shared_ptr<Entry> entry;
            int fdIndex = -1; // into fds, or -1
            bool due = false;
            juce::int64 nextTurnMs = 0;
        };
        const int maxWaitMs = shared->maxWaitMs;
        std::vector<Watched> pass;
        std::vector<pollfd> fds;
        while (!exit)
        {
            pass.clear(); // a client let go meanwhile may be freed here, with no lock held
            fds.clear();
            juce::int64 now = juce::Time::currentTimeMillis();
            juce::int64 nextMs = now + maxWaitMs;
            // The wake descriptor takes index 0, so client sockets start at index 1.
            fds.push_back({wakeFd, POLLIN, 0});
            {
                // Sockets are read under the lock (atomics only); entries removed later are skipped.
                const juce::ScopedLock sl(shared->lock);
                for (const auto& entry : entries)
                {
                    // Cleared at the start of the pass so that a wake arriving from here on can be
                    // told apart when the turn times are stored at its end.
                    entry->woken = false;
                    Watched watched;
                    watched.entry = entry;
                    nextMs = std::min(nextMs, entry->nextTurnMs);
                    // An entry without a socket stays in the pass and gets its turns by time
                    // alone. These client calls run under the lock the whole pool shares, so they
                    // must be quick.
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
            // With maxWaitMs 1000 and now 50000, an entry due at 50200 gives a wait of 200. A new
            // or woken entry has time 0, which makes the difference negative, and the clamp turns
            // it into a poll that does not wait.
            const int waitMs = (int) juce::jlimit((juce::int64) 0, (juce::int64) maxWaitMs, nextMs - now);
            const int ready = ::poll(fds.data(), (nfds_t) fds.size(), waitMs);
            if (ready > 0 && (fds[0].revents & POLLIN) != 0)
            {
                // Reading resets the eventfd counter; left unread, it would make every later poll
                // return immediately.
                uint64_t count = 0;
                [[maybe_unused]] const auto got = ::read(wakeFd, &count, sizeof(count));
            }
            // The poll may have slept for a while, so the time is taken again before judging which
            // entries are due.
            now = juce::Time::currentTimeMillis();
            {
                const juce::ScopedLock sl(shared->lock);
                for (auto& watched : pass)
                {
                    auto& entry = *watched.entry;
                    const bool readable = ready > 0 && watched.fdIndex >= 0 &&
                                          (fds[(size_t) watched.fdIndex].revents & (POLLIN | POLLOUT | POLLHUP | POLLERR)) != 0;
                    watched.due = !entry.removed && (readable || now >= entry.nextTurnMs);
                    // From here on fdIndex no longer indexes fds but serves as the readable flag,
                    // 1 or 0, passed to the turn.
                    watched.fdIndex = readable ? 1 : 0;
                    // Every due entry is marked before the first turn runs and unmarked after the
                    // last one, so ZremoveIfIdle also refuses an entry that is still queued in
                    // this pass or has just had its turn.
                    entry.inTurn = watched.due;
                }
            }
            // Turns run without the shared lock, so a client may call back into the pool and a
            // long turn does not hold up the other workers.
            for (auto& watched : pass)
            {
                if (!watched.due)
                    continue;
                if (exit)
                {
                    watched.nextTurnMs = 0;
                    continue;
                }
                try
                {
                    // The delay counts from the time taken after the poll, not from the end of the
                    // turn. A result of 250 means now + 250; a negative one is treated as 0, so
                    // the entry is due again on the next pass.
                    watched.nextTurnMs = now + juce::jmax(0, watched.entry->client->ZserviceTurn(watched.fdIndex == 1));
                }
                catch (...)
                {
                    ZLogger::Zlog(ZLOG_ERROR, "ZSocketServicePool: exception in a connection's turn, skipped");
                    // A client that throws stays in service; unless its socket becomes ready or it
                    // is woken, it is tried again after maxWaitMs.
                    watched.nextTurnMs = now + maxWaitMs;
                }
            }
            const juce::ScopedLock sl(shared->lock);
            for (auto& watched : pass)
            {
                auto& entry = *watched.entry;
                if (!watched.due)
                    continue;
                entry.inTurn = false;
                // A client woken since the pass began keeps the time 0 set by Zwake; storing the
                // turn's answer would lose that wake. A wake that arrives during the poll
                // therefore leads to a turn in this pass and another in the next.
                if (!entry.woken)
                    entry.nextTurnMs = watched.nextTurnMs;
            }
        }
        // Stopped: what it served is let go here, outside the lock.
        std::vector<std::shared_ptr<Entry>> served;
        {
            const juce::ScopedLock sl(shared->lock);
            for (auto& entry : entries)
                entry->removed = true;
            // Swapping empties the list under the lock while the clients are released after it, so
            // a client's destructor does not run with the lock held.
            served.swap(entries);
        }
        pass.clear();
        served.clear();
        const std::lock_guard<std::mutex> guard(endLock);
        // Set last, once the entries are released, so whoever sees ended knows this worker has let
        // go of its clients.
        ended = true;
        endedWake.notify_all();
    }

    const std::shared_ptr<Shared> shared;
    const juce::String name;
    const int wakeFd;
    std::vector<std::shared_ptr<Entry>> entries; // under shared->lock
    std::thread thread;                           // by the pool only
    // Not set back to false once raised, so a stopped worker cannot be started again.
    std::atomic<bool> exit{false};

private:
    std::mutex endLock;
    std::condition_variable endedWake;
    bool ended = false;
};

// Both numbers are raised to at least 1: zero threads would leave Zadd no worker to choose, and a
// zero wait would keep the poll spinning. The worker list is filled here and not changed
// afterwards, which is why it can be walked without the lock.
ZSocketServicePool::ZSocketServicePool(const juce::String& name, int threadCount, int waitLimitMs)
    : shared(std::make_shared<Shared>(juce::jmax(1, waitLimitMs)))
{
    for (int i = 0; i < juce::jmax(1, threadCount); ++i)
    {
        workers.push_back(std::make_shared<Worker>(shared, name + " " + juce::String(i + 1)));
        Worker::Zstart(workers.back());
    }
}

ZSocketServicePool::~ZSocketServicePool()
{
    Zstop(ZNetworkTime::Zget().serverThreadStopMs);
}

int ZSocketServicePool::ZdefaultThreadCount()
{
    // Half the processors, kept within 2 to 4: 2 processors give 2 threads, 6 give 3 and 16 give
    // 4.
    return juce::jlimit(2, 4, juce::SystemStats::getNumCpus() / 2);
}

namespace
{
// The shared pools by name, each alive while someone holds it.
std::mutex sharedLock;
std::map<juce::String, std::weak_ptr<ZSocketServicePool>> sharedPools;
} // namespace

std::shared_ptr<ZSocketServicePool> ZSocketServicePool::ZgetShared(const juce::String& name)
{
    // Held while a pool is built, so two callers asking for the same name at once get the same
    // pool.
    const std::lock_guard<std::mutex> g(sharedLock);
    auto& slot = sharedPools[name];
    // A slot whose pool has gone yields null and is filled anew. The new pool may start while the
    // old one is still stopping, since the destructor does not take sharedLock.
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
            if (entry->client.get() == client)
                return worker.get();
    return nullptr;
}

bool ZSocketServicePool::Zadd(ZSocketServiceClient* client)
{
    if (client == nullptr)
        return false;
    // The empty deleter lets a plain client share the code of the other overload while its
    // ownership stays with the caller.
    return Zadd(std::shared_ptr<ZSocketServiceClient>(client, [](ZSocketServiceClient*) {}));
}

bool ZSocketServicePool::Zadd(std::shared_ptr<ZSocketServiceClient> client)
{
    Worker* chosen = nullptr;
    {
        const juce::ScopedLock sl(shared->lock);
        // Zstop sets the flag under this same lock, so a client is either refused here or in a
        // worker's list before the stop begins, where the exiting worker will release it.
        if (stopped || client == nullptr)
            return false;
        // Adding a client twice changes nothing and still reports true, so one removal is enough.
        if (zfindWorker(client.get()) != nullptr)
            return true;
        // Ties go to the earlier worker: with 2, 1 and 1 entries the second one is chosen.
        for (const auto& worker : workers)
            if (chosen == nullptr || worker->entries.size() < chosen->entries.size())
                chosen = worker.get();
        auto entry = std::make_shared<Entry>();
        entry->client = std::move(client);
        chosen->entries.push_back(std::move(entry));
    }
    // The worker may be asleep in a poll that does not include the new socket; without this wake
    // the client could wait up to maxWaitMs for its first turn.
    chosen->Zwake();
    return true;
}

// Returns true when the client is not found as well. The entry is handed out through gone so that
// its last reference can drop in the caller, after the lock is released.
bool ZSocketServicePool::ztakeEntry(ZSocketServiceClient* client, bool onlyIfIdle, std::shared_ptr<Entry>& gone)
{
    const juce::ScopedLock sl(shared->lock);
    for (const auto& worker : workers)
    {
        auto& entries = worker->entries;
        const auto found = std::find_if(entries.begin(), entries.end(),
                                        [client](const auto& entry) { return entry->client.get() == client; });
        if (found != entries.end())
        {
            if (onlyIfIdle && (*found)->inTurn)
                return false;
            (*found)->removed = true;
            gone = std::move(*found);
            entries.erase(found);
            break;
        }
    }
    return true;
}

bool ZSocketServicePool::ZremoveIfIdle(ZSocketServiceClient* client)
{
    std::shared_ptr<Entry> gone; // a shared client may be freed here, outside the lock
    // Called from the client's own turn this returns false, because the entry is marked as in turn
    // until the pass ends.
    return ztakeEntry(client, true, gone);
}

void ZSocketServicePool::Zremove(ZSocketServiceClient* client)
{
    std::shared_ptr<Entry> gone; // freed here, outside the lock, unless a turn holds it
    // Does not wait for a turn, so one may still be running, or be about to run in the current
    // pass, when this returns.
    ztakeEntry(client, false, gone);
}

void ZSocketServicePool::Zwake(ZSocketServiceClient* client)
{
    const juce::ScopedLock sl(shared->lock);
    if (auto* worker = zfindWorker(client))
    {
        for (auto& entry : worker->entries)
            if (entry->client.get() == client)
            {
                // Time 0 makes the entry due on the next check, and woken protects that value from
                // a turn already in progress. An unknown client is ignored.
                entry->nextTurnMs = 0;
                entry->woken = true;
            }
        worker->Zwake();
    }
}

bool ZSocketServicePool::Zstop(int timeoutMs)
{
    {
        const juce::ScopedLock sl(shared->lock);
        stopped = true;
    }
    // All workers are told to exit before any is waited for, so they wind down side by side.
    for (auto& worker : workers)
        worker->ZsignalExit();
    // One deadline covers all workers: with 500 ms, a first worker taking 300 leaves 200 for the
    // second. Once it has passed, the wait becomes 0, yet a worker that has already ended is still
    // joined.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(juce::jmax(0, timeoutMs));
    bool allStopped = true;
    for (auto& worker : workers)
    {
        // An earlier stop already joined or detached this thread, so its end flag gives the
        // answer. This lets the destructor call Zstop again after an explicit stop.
        if (!worker->thread.joinable())
        {
            allStopped = allStopped && worker->ZhasEnded();
            continue;
        }
        // A thread cannot join itself, so it is detached; this case leaves the result unchanged.
        if (worker->thread.get_id() == std::this_thread::get_id())
        {
            worker->thread.detach(); // stopped from its own turn: it ends right after it
            continue;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (worker->ZwaitForEnd((int) left.count()))
        {
            // The worker has set its end flag, so the join waits just for the last few steps of
            // the thread.
            worker->thread.join();
        }
        else
        {
            worker->thread.detach(); // ends by itself after its turn, holding what it serves
            allStopped = false;
        }
    }
    if (!allStopped)
        ZLogger::Zlog(ZLOG_ERROR, "ZSocketServicePool: a service thread did not stop in time; it ends after its turn");
    return allStopped;
}

int ZSocketServicePool::ZgetThreadCount() const
{
    return (int) workers.size();
}
