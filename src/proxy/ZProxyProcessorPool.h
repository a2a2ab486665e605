#pragma once
// The workers that run pooled proxy commands off the caller's thread. Created and deleted by
// the proxy layer's start-up and shutdown; deleting it waits for every command handed out.
#include <juce_core/juce_core.h>

#include "proxy/ZBaseProxy.h"

#include <memory>

class ZProxyProcessorPool
{
public:
    static constexpr int C_workerCount = 8;

    ZProxyProcessorPool();
    // Waits until every command handed out has run.
    ~ZProxyProcessorPool();

    // Queues one command on the proxy; false when the pool no longer takes work. The worker
    // runs the prepare hook, the command and the finish hook; the command's result is dropped.
    bool ZrunCommand(ZBaseProxy* proxy, ZProxyCommandType command, ZProxyValues values);
    // Blocks until no command is queued or running.
    void ZwaitUntilIdle();

    // The pool of the running program, or null outside start-up and shutdown.
    static ZProxyProcessorPool* ZgetInstance() { return C_Singleton; }
    static void ZcreateInstance();
    static void ZdeleteInstance();

private:
    juce::ThreadPool threads;
    static ZProxyProcessorPool* C_Singleton;

    JUCE_DECLARE_NON_COPYABLE(ZProxyProcessorPool)
};
