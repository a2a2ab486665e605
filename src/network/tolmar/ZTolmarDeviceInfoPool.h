#pragma once
// Runs the "DevInfo" exchanges that heartbeats of new devices call for, off the UDP processor
// threads: a few worker threads of its own, at most one exchange per device and per host at
// once, and a bounded queue. A host that never answers therefore holds one worker, not the
// discovery of every other device.
#include <juce_core/juce_core.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

class ZTolmarDeviceInfoPool
{
public:
    // One device's heartbeat settings, as the exchange and its failure report need them.
    struct Job
    {
        juce::uint64 macKey = 0;
        juce::String ip;
        int controlPort = 0;
        juce::String gateway;
        juce::String subnet;
        bool dhcp = false;
        int status = 0;
    };
    using Runner = std::function<void(const Job&)>;
    // Cuts a running exchange short (called by the stop, from the stopping thread).
    using Aborter = std::function<void(const Job&)>;

    ZTolmarDeviceInfoPool(Runner runner, Aborter aborter, int maxWorkers, int maxQueued);
    ~ZTolmarDeviceInfoPool();

    // Queues the exchange; false when the device or its host already has one pending, the queue
    // is full or the pool is stopped.
    bool Zsubmit(const Job& job);
    // Takes jobs again after a stop.
    void Zstart();
    // Drops the queued jobs, cuts the running ones short and waits for the workers to end
    // (bounded by the server stop limit).
    void Zstop();
    bool ZisStopping() const;

    int ZgetWorkerCount() const;
    int ZgetPendingCount() const;

private:
    class Worker;
    void zwork(Worker& worker);

    const Runner runner;
    const Aborter aborter;
    const int maxWorkers;
    const int maxQueued;

    mutable std::mutex lock;
    std::condition_variable wake;
    std::condition_variable ended; // a job or a worker's loop ended
    std::deque<Job> queue;
    std::vector<Job> running;
    std::set<juce::uint64> pendingDevices;
    std::set<juce::String> pendingHosts;
    std::vector<std::unique_ptr<Worker>> workers;
    int idleWorkers = 0;
    int workersInLoop = 0; // workers started and not yet out of their loop
    bool stopping = false;
};
