#pragma once
// The workers that run pooled proxy commands off the caller's thread. Every command gets a
// worker of its own: an idle one when there is one (the one idle longest), else a new one, so
// commands never wait for each other, also two for one proxy. A worker left idle for
// C_idleLifetimeMs ends. Created and deleted by the proxy layer's start-up and shutdown;
// deleting the pool waits for every command handed out.
#include <juce_core/juce_core.h>

#include "proxy/ZBaseProxy.h"

#include <memory>

class ZProxyProcessorPool
{
public:
    static constexpr int C_idleLifetimeMs = 30000;

    explicit ZProxyProcessorPool(int idleLifetimeMs = C_idleLifetimeMs);
    // Waits until every command handed out has run, then ends every worker.
    ~ZProxyProcessorPool();

    // Starts one command on a worker; false when there is no proxy. The worker runs the
    // prepare hook, the command and the finish hook; the command's result is dropped, and
    // the values (with the counted references they hold) are released when it has run.
    bool ZrunCommand(ZBaseProxy* proxy, ZProxyCommandType command, ZProxyValues values);
    // Blocks until no command is running.
    void ZwaitUntilIdle();
    // Workers that exist, busy or idle.
    int ZgetNumWorkers();

    // The pool of the running program, or null outside start-up and shutdown.
    static ZProxyProcessorPool* ZgetInstance() { return C_Singleton; }
    static void ZcreateInstance();
    static void ZdeleteInstance();

private:
    class Worker;
    friend class Worker;

    // Called by a worker when its command has run.
    void zworkerFinished(Worker* worker);
    // Called by a worker idle for its lifetime: true when it was still idle and may end.
    bool zretireWorker(Worker* worker);
    // Deletes the workers that retired (their threads have ended or are ending); under the lock.
    void zdeleteRetiredWorkers();

    const int idleLifetime;
    juce::CriticalSection lock;
    juce::OwnedArray<Worker> busyWorkers;
    juce::OwnedArray<Worker> idleWorkers;
    juce::OwnedArray<Worker> retiredWorkers;

    static ZProxyProcessorPool* C_Singleton;

    JUCE_DECLARE_NON_COPYABLE(ZProxyProcessorPool)
};
