/*
 * Queues jobs and grows a set of threads on demand. Zsubmit adds a job and, when too few workers
 * are waiting, starts a thread on zrun, which takes jobs from the front of the queue. A thread
 * cannot join itself, so a worker that times out moves its handle to a second list for a later
 * Zsubmit or Zstop to join. One lock guards the queue, both lists, the idle count and the stop
 * flag; jobs and joins run outside it.
 */
#include "core/ZWorkerPool.h"

#include "core/ZLogger.h"

#include <algorithm>
#include <chrono>

ZWorkerPool::ZWorkerPool(const juce::String& poolName, int limit, int idleEnd)
    : name(poolName), maxThreads(juce::jmax(1, limit)), idleEndMs(juce::jmax(1, idleEnd))
{
}

void ZWorkerPool::zjoin(std::vector<std::thread>& done)
{
    for (auto& worker : done)
        worker.join();
    done.clear();
}

ZWorkerPool::~ZWorkerPool()
{
    Zstop();
}

bool ZWorkerPool::Zsubmit(std::function<void()> job)
{
    std::vector<std::thread> idleEnded;
    {
        std::lock_guard<std::mutex> g(lock);
        idleEnded.swap(ended);
    }
    zjoin(idleEnded);
    std::lock_guard<std::mutex> g(lock);
    if (stopping)
        return false;
    jobs.push_back(std::move(job));
    // The new job is already counted, and a notified worker stays idle until it wakes: with 1 idle
    // worker and 2 jobs queued, a thread is started if the limit allows.
    if (idle >= (int) jobs.size() || (int) workers.size() >= maxThreads)
    {
        wake.notify_one();
        return true;
    }
    try
    {
        workers.emplace_back([this] { zrun(); });
    }
    catch (const std::system_error&)
    {
        // No thread to be had: the job waits for a worker there is.
        ZLogger::Zlog(ZLOG_ERROR, "ZWorkerPool->Zsubmit: Cannot start a worker of " + name);
        if (workers.empty())
        {
            // The lock has been held since the push, so the last job is still this one.
            jobs.pop_back();
            return false;
        }
        wake.notify_one();
    }
    return true;
}

void ZWorkerPool::zrun()
{
    juce::Thread::setCurrentThreadName(name);
    std::unique_lock<std::mutex> l(lock);
    for (;;)
    {
        ++idle;
        const bool woken =
            wake.wait_for(l, std::chrono::milliseconds(idleEndMs), [&] { return stopping || !jobs.empty(); });
        --idle;
        if (!woken)
        {
            // Idle for the whole wait: this worker ends, joined by the next job or the stop.
            const auto self =
                std::find_if(workers.begin(), workers.end(),
                             [](const std::thread& worker) { return worker.get_id() == std::this_thread::get_id(); });
            if (self == workers.end())
                continue;
            // Moved out before the erase, as destroying a joinable std::thread terminates the
            // program.
            ended.push_back(std::move(*self));
            workers.erase(self);
            return;
        }
        if (jobs.empty())
            return; // stopping, nothing left
        auto job = std::move(jobs.front());
        jobs.pop_front();
        l.unlock();
        try
        {
            job();
        }
        catch (...)
        {
            ZLogger::Zlog(ZLOG_ERROR, "ZWorkerPool->zrun: Exception detected in " + name + "! Skipping...");
        }
        // Destroys the job's captures before locking again, so a destructor that calls Zsubmit
        // does not deadlock.
        job = nullptr;
        l.lock();
    }
}

void ZWorkerPool::Zstop()
{
    std::vector<std::thread> running, idleEnded;
    {
        std::lock_guard<std::mutex> g(lock);
        stopping = true;
        running.swap(workers);
        idleEnded.swap(ended);
    }
    wake.notify_all();
    // Joined without the lock, which the workers need to take the remaining jobs and leave.
    zjoin(running);
    zjoin(idleEnded);
    std::lock_guard<std::mutex> g(lock);
    jobs.clear(); // none is left unless no worker could ever be started
}

void ZWorkerPool::Zstart()
{
    std::lock_guard<std::mutex> g(lock);
    stopping = false;
}

int ZWorkerPool::ZgetThreadCount() const
{
    std::lock_guard<std::mutex> g(lock);
    return (int) workers.size();
}
