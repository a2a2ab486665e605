#pragma once
// A bounded set of worker threads for short jobs that may wait on a peer: a job runs on an idle
// worker, or on a new one while fewer than the limit exist, or waits its turn. A worker idle for
// `idleEndMs` ends (joined by the next job or the stop), so a burst's threads do not stay; the
// stop lets the jobs taken run to their end (they watch their owner's stop) and joins every worker.
#include <juce_core/juce_core.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class ZWorkerPool
{
public:
    static constexpr int C_idleEndMs = 10000;

    ZWorkerPool(const juce::String& name, int maxThreads, int idleEndMs = C_idleEndMs);
    ~ZWorkerPool();

    // False once stopped (until Zstart): the job is not run.
    bool Zsubmit(std::function<void()> job);
    // Runs every job already taken or waiting, then ends and joins the workers; later jobs are
    // refused. Not from a worker.
    void Zstop();
    // Takes jobs again after a stop.
    void Zstart();

    // Workers running now (an idle one that ended is not counted).
    int ZgetThreadCount() const;
    int ZgetMaxThreads() const { return maxThreads; }

private:
    void zrun();
    // Joins the workers that ended for idleness (not under the lock).
    static void zjoin(std::vector<std::thread>& ended);

    const juce::String name;
    const int maxThreads;
    const int idleEndMs;
    mutable std::mutex lock;
    std::condition_variable wake;
    std::deque<std::function<void()>> jobs;
    std::vector<std::thread> workers;
    std::vector<std::thread> ended; // idle workers that ended, not joined yet
    int idle = 0;
    bool stopping = false;

    JUCE_DECLARE_NON_COPYABLE(ZWorkerPool)
};
