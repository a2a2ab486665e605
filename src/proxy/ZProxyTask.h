#pragma once
// A step that an owner of a proxy runs on the proxy's pooled lane: in order with the proxy's
// pooled commands, off the caller's thread, and while it is queued or runs the proxy stays.
#include "proxy/ZBaseProxy.h"

#include <functional>

struct ZProxyTask : juce::ReferenceCountedObject
{
    using Ptr = juce::ReferenceCountedObjectPtr<ZProxyTask>;
    std::function<void()> run;

    // The pooled command that carries one task as its only value.
    static constexpr ZProxyCommandType C_commandRunTask = -1;

    // Queues the step behind the proxy's pooled commands; false (logged) when no worker can be had.
    static bool ZqueueTask(ZBaseProxy& proxy, std::function<void()> step)
    {
        Ptr task = new ZProxyTask();
        task->run = std::move(step);
        return proxy.ZprocessRemoteCommandValues(Z_PROXY_MODE_POOLED, C_commandRunTask, {juce::var(task.get())});
    }

    // The task a pooled command carries, or null when it carries none.
    static ZProxyTask* ZtaskOf(ZProxyCommandType command, const ZProxyValues& values)
    {
        if (command != C_commandRunTask || values.size() != 1)
            return nullptr;
        return dynamic_cast<ZProxyTask*>(values[0].getObject());
    }
};
