#include "proxy/ZProxyProcessorPool.h"

#include "core/ZLogger.h"

#include <utility>

ZSharedInstance<ZProxyProcessorPool> ZProxyProcessorPool::C_Singleton;

ZProxyProcessor::ZProxyProcessor(ZProxyProcessorPool& owner) : juce::Thread("Proxy_Processor"), pool(owner) {}

ZProxyProcessor::~ZProxyProcessor()
{
    signalThreadShouldExit();
    wake.signal();
    stopThread(10000);
}

void ZProxyProcessor::ZsetCommand(ZBaseProxy* commandProxy, ZProxyCommandType commandCode, ZProxyValues commandValues)
{
    proxy = commandProxy;
    command = commandCode;
    values = std::move(commandValues);
    if (proxy != nullptr)
        ++proxy->commandsInFlight;
}

void ZProxyProcessor::ZstartProcessor()
{
    ++pool.running;
    if (started)
    {
        wake.signal();
        return;
    }
    started = true;
    const int alive = ++pool.threads;
    for (int peak = pool.peakThreads.load(); alive > peak && !pool.peakThreads.compare_exchange_weak(peak, alive);)
    {
    }
    wake.signal();
    startThread();
}

void ZProxyProcessor::run()
{
    for (;;)
    {
        wake.wait(-1);
        if (threadShouldExit())
            break;
        zperform();
        busy = false;
        pool.zcommandFinished();
    }
}

void ZProxyProcessor::zperform()
{
    ZBaseProxy* commandProxy = std::exchange(proxy, nullptr);
    ZProxyValues commandValues = std::move(values);
    values.clear();
    if (commandProxy == nullptr)
        return;
    commandProxy->ZpreppareProxyObjectForAsyncProcessing();
    if (commandValues.size() <= (size_t) ZBaseProxy::C_maxCommandValues)
        commandProxy->ZperformRemoteCommand(command, commandValues);
    else
        ZLogger::Zlog(ZLOG_ERROR, "ZProxyProcessor->run: Invalid number of argument :" +
                                      juce::String((int) commandValues.size()) + " Operation Skipped");
    commandProxy->ZfinishProxyObjectForAsyncProcessing();
    commandValues.clear();
    --commandProxy->commandsInFlight;
}

ZProxyProcessorPool::ZProxyProcessorPool()
{
    if (auto* timer = ZNetworkTimerManager::ZgetInstance())
    {
        timer->ZaddTimerListener(this);
        registered = true;
    }
}

ZProxyProcessorPool::~ZProxyProcessorPool()
{
    if (registered)
        if (auto* timer = ZNetworkTimerManager::ZgetInstance())
            timer->ZremoveTimerListener(this);
    ZwaitUntilIdle();
    juce::OwnedArray<ZProxyProcessor> ending;
    {
        const juce::ScopedLock scoped(lock);
        while (!idleWorkers.isEmpty())
            ending.add(idleWorkers.removeAndReturn(0));
        while (!busyWorkers.isEmpty())
            ending.add(busyWorkers.removeAndReturn(0));
    }
    ending.clear(); // each worker's destruction ends its parked thread
}

ZProxyProcessor* ZProxyProcessorPool::ZgetProcessor()
{
    const juce::ScopedLock scoped(lock);
    ZProxyProcessor* worker = idleWorkers.isEmpty() ? new ZProxyProcessor(*this) : idleWorkers.removeAndReturn(0);
    worker->busy = true;
    worker->idleTimeLeft = C_idleLifetimeMs;
    busyWorkers.add(worker);
    return worker;
}

bool ZProxyProcessorPool::ZrunCommand(ZBaseProxy* proxy, ZProxyCommandType command, ZProxyValues values)
{
    if (proxy == nullptr)
        return false;
    ZProxyProcessor* worker = ZgetProcessor();
    worker->ZsetCommand(proxy, command, std::move(values));
    worker->ZstartProcessor();
    return true;
}

void ZProxyProcessorPool::ZtimerCallback()
{
    std::vector<std::unique_ptr<ZProxyProcessor>> expired;
    {
        const juce::ScopedLock scoped(lock);
        juce::Array<ZProxyProcessor*> finished;
        for (auto* worker : busyWorkers)
            if (!worker->busy.load())
                finished.add(worker);
        for (int i = idleWorkers.size(); --i >= 0;)
        {
            auto* worker = idleWorkers.getUnchecked(i);
            const int before = worker->idleTimeLeft;
            worker->idleTimeLeft = before - C_tickMs;
            if (before <= C_tickMs)
                expired.emplace_back(idleWorkers.removeAndReturn(i));
        }
        for (auto* worker : finished)
        {
            worker->idleTimeLeft = C_idleLifetimeMs;
            idleWorkers.add(busyWorkers.removeAndReturn(busyWorkers.indexOf(worker)));
        }
    }
    for (auto& worker : expired)
        zendWorker(std::move(worker));
}

void ZProxyProcessorPool::zendWorker(std::unique_ptr<ZProxyProcessor> worker)
{
    --threads;
    worker->signalThreadShouldExit();
    worker->wake.signal();
    if (auto* cleanup = ZNetworkThreadCleanupManager::ZgetInstance())
        cleanup->ZaddThreadToCleanup(std::move(worker));
}

void ZProxyProcessorPool::zcommandFinished()
{
    --running;
    finishedEvent.signal();
}

void ZProxyProcessorPool::ZwaitUntilIdle()
{
    while (running.load() > 0)
        finishedEvent.wait(50);
}

int ZProxyProcessorPool::ZgetNumWorkers() const
{
    const juce::ScopedLock scoped(lock);
    return busyWorkers.size() + idleWorkers.size();
}

int ZProxyProcessorPool::ZgetNumBusyWorkers() const
{
    const juce::ScopedLock scoped(lock);
    return busyWorkers.size();
}

int ZProxyProcessorPool::ZgetNumIdleWorkers() const
{
    const juce::ScopedLock scoped(lock);
    return idleWorkers.size();
}

namespace
{
std::atomic<bool> g_pausesStopped{false};
juce::WaitableEvent g_pausesStoppedEvent(true);
} // namespace

bool ZProxyProcessorPool::Zpause(int milliseconds)
{
    if (milliseconds > 0 && !g_pausesStopped.load())
        g_pausesStoppedEvent.wait(milliseconds);
    return !g_pausesStopped.load();
}

void ZProxyProcessorPool::ZstopPauses()
{
    g_pausesStopped = true;
    g_pausesStoppedEvent.signal();
}

void ZProxyProcessorPool::ZcreateInstance()
{
    g_pausesStopped = false;
    g_pausesStoppedEvent.reset();
    jassert(C_Singleton.load() == nullptr);
    if (C_Singleton.load() == nullptr)
        C_Singleton.set(std::make_unique<ZProxyProcessorPool>());
}

void ZProxyProcessorPool::ZdeleteInstance()
{
    C_Singleton.take();
}
