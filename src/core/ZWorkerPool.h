#pragma once
// A bounded set of worker threads for short jobs that may wait on a peer: a job runs on an idle
// worker, or on a new one while fewer than the limit exist, or waits its turn. Workers are kept
// until the stop, which lets the jobs taken run to their end (they watch their owner's stop) and
// joins every worker.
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
    ZWorkerPool(const juce::String& name, int maxThreads);
    ~ZWorkerPool();

    // False once stopped (until Zstart): the job is not run.
    bool Zsubmit(std::function<void()> job);
    // Runs every job already taken or waiting, then ends and joins the workers; later jobs are
    // refused. Not from a worker.
    void Zstop();
    // Takes jobs again after a stop.
    void Zstart();

    int ZgetThreadCount() const;
    int ZgetMaxThreads() const { return maxThreads; }

private:
    void zrun();

    const juce::String name;
    const int maxThreads;
    mutable std::mutex lock;
    std::condition_variable wake;
    std::deque<std::function<void()>> jobs;
    std::vector<std::thread> workers;
    int idle = 0;
    bool stopping = false;

    JUCE_DECLARE_NON_COPYABLE(ZWorkerPool)
};
