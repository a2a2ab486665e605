#include "network/tolmar/ZTolmarDeviceInfoPool.h"

#include "core/ZLogger.h"
#include "core/ZThreadStop.h"
#include "network/transport/ZNetworkSeams.h"

#include <algorithm>
#include <chrono>

class ZTolmarDeviceInfoPool::Worker : public juce::Thread
{
public:
    explicit Worker(ZTolmarDeviceInfoPool& p) : juce::Thread("Tolmar Device Info"), pool(p) {}
    ~Worker() override { ZThreadStop::Zstop(*this, ZNetworkTime::Zget().serverThreadStopMs); }
    void run() override { pool.zwork(*this); }

private:
    ZTolmarDeviceInfoPool& pool;
};

ZTolmarDeviceInfoPool::ZTolmarDeviceInfoPool(Runner run, Aborter cut, int workerLimit, int queueLimit)
    : runner(std::move(run)), aborter(std::move(cut)), maxWorkers(juce::jmax(1, workerLimit)),
      maxQueued(juce::jmax(1, queueLimit))
{
}

ZTolmarDeviceInfoPool::~ZTolmarDeviceInfoPool()
{
    Zstop();
}

bool ZTolmarDeviceInfoPool::Zsubmit(const Job& job)
{
    {
        const std::lock_guard<std::mutex> guard(lock);
        if (stopping || pendingDevices.count(job.macKey) > 0 || pendingHosts.count(job.ip) > 0 ||
            (int) queue.size() >= maxQueued)
            return false;
        queue.push_back(job);
        pendingDevices.insert(job.macKey);
        pendingHosts.insert(job.ip);
        if (idleWorkers < (int) queue.size() && (int) workers.size() < maxWorkers)
        {
            // Started under the lock, so a stop never sees it listed and not yet started.
            workers.push_back(std::make_unique<Worker>(*this));
            ++idleWorkers; // counted idle until it takes its first job
            ++workersInLoop;
            workers.back()->startThread();
        }
    }
    wake.notify_one();
    return true;
}

void ZTolmarDeviceInfoPool::zwork(Worker& worker)
{
    std::unique_lock<std::mutex> guard(lock);
    struct Leave
    {
        ZTolmarDeviceInfoPool& pool;
        ~Leave()
        {
            --pool.workersInLoop;
            pool.ended.notify_all();
        }
    } leave{*this};
    for (;;)
    {
        wake.wait(guard, [&] { return stopping || worker.threadShouldExit() || !queue.empty(); });
        if (stopping || worker.threadShouldExit())
            break;
        const Job job = queue.front();
        queue.pop_front();
        --idleWorkers;
        running.push_back(job);
        guard.unlock();
        try
        {
            runner(job);
        }
        catch (...)
        {
            ZLogger::Zlog(ZLOG_ERROR, "ZTolmarDeviceInfoPool: Exception detected! Skipping message...");
        }
        guard.lock();
        const auto done =
            std::find_if(running.begin(), running.end(), [&](const Job& other) { return other.macKey == job.macKey; });
        if (done != running.end())
            running.erase(done);
        pendingDevices.erase(job.macKey);
        pendingHosts.erase(job.ip);
        ++idleWorkers;
        ended.notify_all();
    }
}

void ZTolmarDeviceInfoPool::Zstart()
{
    const std::lock_guard<std::mutex> guard(lock);
    stopping = false;
}

bool ZTolmarDeviceInfoPool::ZisStopping() const
{
    const std::lock_guard<std::mutex> guard(lock);
    return stopping;
}

void ZTolmarDeviceInfoPool::Zstop()
{
    std::vector<std::unique_ptr<Worker>> ending;
    {
        const std::lock_guard<std::mutex> guard(lock);
        stopping = true;
        for (const auto& job : queue)
        {
            pendingDevices.erase(job.macKey);
            pendingHosts.erase(job.ip);
        }
        queue.clear();
        ending.swap(workers);
    }
    for (auto& worker : ending)
        worker->signalThreadShouldExit();
    wake.notify_all();
    // A running exchange may still be connecting when first cut short: cut again until it ends,
    // waking as soon as the workers are out of their loops.
    const auto& times = ZNetworkTime::Zget();
    const juce::uint32 deadline = juce::Time::getMillisecondCounter() + (juce::uint32) times.serverThreadStopMs;
    for (;;)
    {
        std::vector<Job> cut;
        {
            const std::lock_guard<std::mutex> guard(lock);
            cut = running;
        }
        for (const auto& job : cut)
            aborter(job);
        std::unique_lock<std::mutex> guard(lock);
        if (ended.wait_for(guard, std::chrono::milliseconds(juce::jmax(1, times.replyPollMs)),
                           [this] { return workersInLoop == 0; }) ||
            juce::Time::getMillisecondCounter() > deadline)
            break;
    }
    for (auto& worker : ending)
    {
        const int left =
            (int) juce::jmax((juce::int64) 0, (juce::int64) deadline - juce::Time::getMillisecondCounter());
        ZThreadStop::ZwaitForExit(*worker, left);
    }
    for (auto& worker : ending)
        if (worker->isThreadRunning())
        {
            ZLogger::Zlog(ZLOG_ERROR, "ZTolmarDeviceInfoPool: a device information request did not end; left running");
            worker.release(); // never deleted under its own thread
        }
    {
        const std::lock_guard<std::mutex> guard(lock);
        idleWorkers = 0;
    }
}

int ZTolmarDeviceInfoPool::ZgetWorkerCount() const
{
    const std::lock_guard<std::mutex> guard(lock);
    return (int) workers.size();
}

int ZTolmarDeviceInfoPool::ZgetPendingCount() const
{
    const std::lock_guard<std::mutex> guard(lock);
    return (int) pendingDevices.size();
}
