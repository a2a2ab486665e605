#include "core/ZWorkerPool.h"

#include "core/ZLogger.h"

ZWorkerPool::ZWorkerPool(const juce::String& poolName, int limit) : name(poolName), maxThreads(juce::jmax(1, limit))
{
}

ZWorkerPool::~ZWorkerPool()
{
    Zstop();
}

bool ZWorkerPool::Zsubmit(std::function<void()> job)
{
    std::lock_guard<std::mutex> g(lock);
    if (stopping)
        return false;
    jobs.push_back(std::move(job));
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
        wake.wait(l, [&] { return stopping || !jobs.empty(); });
        --idle;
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
        job = nullptr;
        l.lock();
    }
}

void ZWorkerPool::Zstop()
{
    std::vector<std::thread> ended;
    {
        std::lock_guard<std::mutex> g(lock);
        stopping = true;
        ended.swap(workers);
    }
    wake.notify_all();
    for (auto& worker : ended)
        worker.join();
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
