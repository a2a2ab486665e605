#pragma once
// The workers that run pooled proxy commands off the caller's thread. Every command gets a
// worker of its own: an idle one when there is one (the one returned longest ago), else a new
// one, so commands never wait for each other, also two for one proxy. A worker parks its thread
// between hand-outs, so a worker handed out again never races its own thread's end. Finished
// workers go back to the idle list at the next network tick; a worker idle for thirty ticks
// ends. Created and deleted by the proxy layer's start-up and shutdown; deleting the pool waits
// for every command handed out.
#include <juce_core/juce_core.h>
#include "core/ZOwned.h"

#include "network/transport/ZNetworkTimer.h"
#include "proxy/ZBaseProxy.h"

#include <atomic>

class ZProxyProcessorPool;

// One worker: a thread named "Proxy_Processor" that runs the commands handed to it, one at a
// time, and parks between them.
class ZProxyProcessor : public juce::Thread
{
public:
    explicit ZProxyProcessor(ZProxyProcessorPool& owner);
    ~ZProxyProcessor() override;

    // Between ZgetProcessor and ZstartProcessor: the command to run. The proxy counts it as in
    // flight from here until its finish hook has run.
    void ZsetCommand(ZBaseProxy* proxy, ZProxyCommandType command, ZProxyValues values);
    // Runs the command set: wakes the parked thread, or starts it the first time. Once per hand-out.
    void ZstartProcessor();

    bool ZisBusy() const { return busy.load(); }
    // Milliseconds of idleness left before the worker ends (-1 when new).
    int ZgetIdleTimeLeft() const { return idleTimeLeft; }

private:
    friend class ZProxyProcessorPool;
    void run() override;
    // Runs one command: hooks, command, hooks; the result is dropped.
    void zperform();

    ZProxyProcessorPool& pool;
    juce::WaitableEvent wake;
    ZBaseProxy* proxy = nullptr;
    ZProxyCommandType command = 0;
    ZProxyValues values;
    int idleTimeLeft = -1; // under the pool's lock
    bool started = false;  // the thread was started (it then parks between commands)
    std::atomic<bool> busy{false};

    JUCE_DECLARE_NON_COPYABLE(ZProxyProcessor)
};

class ZProxyProcessorPool : public ZNetworkTimerListener
{
public:
    static constexpr int C_idleLifetimeMs = 30000;
    static constexpr int C_tickMs = 1000;

    // Registers with the network timer when there is one.
    ZProxyProcessorPool();
    // Unregisters, waits until every command handed out has run, then ends every worker.
    ~ZProxyProcessorPool() override;

    // A worker marked busy and recorded as busy; the caller sets its command and starts it
    // exactly once.
    ZProxyProcessor* ZgetProcessor();
    // ZgetProcessor, ZsetCommand and ZstartProcessor in one; false for a null proxy.
    bool ZrunCommand(ZBaseProxy* proxy, ZProxyCommandType command, ZProxyValues values);

    // One network tick: workers idle thirty ticks end, finished workers become idle. Never
    // blocks: an ending worker's thread is handed to the thread clean-up.
    void ZtimerCallback() override;

    // Blocks until no command handed out is still running (real time).
    void ZwaitUntilIdle();
    // Workers that exist, busy or idle; busy ones; idle ones; the most threads alive at once.
    int ZgetNumWorkers() const;
    int ZgetNumBusyWorkers() const;
    int ZgetNumIdleWorkers() const;
    int ZgetPeakThreads() const { return peakThreads.load(); }

    // A pause inside a pooled command (a retry's wait): false, at once, once the proxy layer is
    // shutting down, so the command gives up instead of holding the shutdown.
    static bool Zpause(int milliseconds);
    // Called first by the proxy layer's shutdown: every pause ends and later ones return false.
    static void ZstopPauses();

    // The pool of the running program, or null outside start-up and shutdown.
    static ZProxyProcessorPool* ZgetInstance() { return C_Singleton.load(); }
    static void ZcreateInstance();
    static void ZdeleteInstance();

private:
    friend class ZProxyProcessor;
    // A worker's command has run (its thread is parked or about to park).
    void zcommandFinished();
    // Stops a worker's parked thread and deletes it, off the calling thread when possible.
    void zendWorker(std::unique_ptr<ZProxyProcessor> worker);

    mutable juce::CriticalSection lock;
    juce::OwnedArray<ZProxyProcessor> busyWorkers;
    juce::OwnedArray<ZProxyProcessor> idleWorkers;
    std::atomic<int> running{0};
    std::atomic<int> threads{0};
    std::atomic<int> peakThreads{0};
    juce::WaitableEvent finishedEvent;
    bool registered = false;

    static ZSharedInstance<ZProxyProcessorPool> C_Singleton;

    JUCE_DECLARE_NON_COPYABLE(ZProxyProcessorPool)
};
