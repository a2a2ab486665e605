#include "proxy/ZProxyProcessorPool.h"

#include "core/ZLogger.h"

ZProxyProcessorPool* ZProxyProcessorPool::C_Singleton = nullptr;

// One thread that runs the commands handed to it, one at a time, and ends when it has been
// idle for the pool's idle lifetime or is told to exit.
class ZProxyProcessorPool::Worker : public juce::Thread
{
public:
    explicit Worker(ZProxyProcessorPool& owner) : juce::Thread("Proxy_Processor"), pool(owner) {}
    ~Worker() override { stopThread(10000); }

    // Under the pool's lock: the command the worker runs next.
    void zgive(ZBaseProxy* commandProxy, ZProxyCommandType commandCode, ZProxyValues commandValues)
    {
        proxy = commandProxy;
        command = commandCode;
        values = std::move(commandValues);
        wake.signal();
    }

    void zwake() { wake.signal(); }

    void run() override
    {
        while (!threadShouldExit())
        {
            if (!wake.wait(pool.idleLifetime))
            {
                if (pool.zretireWorker(this))
                    return;
                continue;
            }
            if (threadShouldExit())
                return;
            ZBaseProxy* commandProxy = nullptr;
            ZProxyCommandType commandCode = 0;
            ZProxyValues commandValues;
            {
                const juce::ScopedLock scoped(pool.lock);
                std::swap(commandProxy, proxy);
                commandCode = command;
                std::swap(commandValues, values);
            }
            if (commandProxy == nullptr)
                continue;
            commandProxy->ZpreppareProxyObjectForAsyncProcessing();
            if (commandValues.size() <= (size_t) ZBaseProxy::C_maxCommandValues)
                commandProxy->ZperformRemoteCommand(commandCode, commandValues);
            else
                ZLogger::Zlog(ZLOG_ERROR, "ZProxyProcessor->run: Invalid number of argument :" +
                                              juce::String((int) commandValues.size()) + " Operation Skipped");
            commandProxy->ZfinishProxyObjectForAsyncProcessing();
            commandValues.clear();
            pool.zworkerFinished(this);
        }
    }

private:
    ZProxyProcessorPool& pool;
    juce::WaitableEvent wake;
    ZBaseProxy* proxy = nullptr;
    ZProxyCommandType command = 0;
    ZProxyValues values;
};

ZProxyProcessorPool::ZProxyProcessorPool(int idleLifetimeMs) : idleLifetime(idleLifetimeMs) {}

ZProxyProcessorPool::~ZProxyProcessorPool()
{
    ZwaitUntilIdle();
    // Taken out under the lock and ended outside it: a worker reaching its idle time meanwhile
    // asks for the lock before it sees that it should exit.
    juce::OwnedArray<Worker> ending;
    {
        const juce::ScopedLock scoped(lock);
        while (!idleWorkers.isEmpty())
            ending.add(idleWorkers.removeAndReturn(0));
        while (!retiredWorkers.isEmpty())
            ending.add(retiredWorkers.removeAndReturn(0));
    }
    for (auto* worker : ending)
    {
        worker->signalThreadShouldExit();
        worker->zwake();
    }
    ending.clear(); // each worker's destruction waits for its thread
}

bool ZProxyProcessorPool::ZrunCommand(ZBaseProxy* proxy, ZProxyCommandType command, ZProxyValues values)
{
    if (proxy == nullptr)
        return false;
    const juce::ScopedLock scoped(lock);
    zdeleteRetiredWorkers();
    Worker* worker = idleWorkers.isEmpty() ? new Worker(*this) : idleWorkers.removeAndReturn(0);
    busyWorkers.add(worker);
    worker->zgive(proxy, command, std::move(values));
    if (!worker->isThreadRunning())
        worker->startThread();
    return true;
}

void ZProxyProcessorPool::zworkerFinished(Worker* worker)
{
    const juce::ScopedLock scoped(lock);
    const int index = busyWorkers.indexOf(worker);
    if (index >= 0)
        idleWorkers.add(busyWorkers.removeAndReturn(index));
}

bool ZProxyProcessorPool::zretireWorker(Worker* worker)
{
    const juce::ScopedLock scoped(lock);
    const int index = idleWorkers.indexOf(worker);
    if (index < 0)
        return false;
    retiredWorkers.add(idleWorkers.removeAndReturn(index));
    return true;
}

void ZProxyProcessorPool::zdeleteRetiredWorkers()
{
    for (int i = retiredWorkers.size(); --i >= 0;)
        if (!retiredWorkers.getUnchecked(i)->isThreadRunning())
            retiredWorkers.remove(i);
}

void ZProxyProcessorPool::ZwaitUntilIdle()
{
    for (;;)
    {
        {
            const juce::ScopedLock scoped(lock);
            if (busyWorkers.isEmpty())
                return;
        }
        juce::Thread::sleep(5);
    }
}

int ZProxyProcessorPool::ZgetNumWorkers()
{
    const juce::ScopedLock scoped(lock);
    return busyWorkers.size() + idleWorkers.size();
}

void ZProxyProcessorPool::ZcreateInstance()
{
    jassert(C_Singleton == nullptr);
    if (C_Singleton == nullptr)
        C_Singleton = new ZProxyProcessorPool();
}

void ZProxyProcessorPool::ZdeleteInstance()
{
    delete C_Singleton;
    C_Singleton = nullptr;
}
