#include "proxy/ZProxyProcessorPool.h"

#include "core/ZLogger.h"

ZProxyProcessorPool* ZProxyProcessorPool::C_Singleton = nullptr;

ZProxyProcessorPool::ZProxyProcessorPool() : threads(C_workerCount) {}

ZProxyProcessorPool::~ZProxyProcessorPool()
{
    ZwaitUntilIdle();
}

bool ZProxyProcessorPool::ZrunCommand(ZBaseProxy* proxy, ZProxyCommandType command, ZProxyValues values)
{
    if (proxy == nullptr)
        return false;
    threads.addJob(
        [proxy, command, values = std::move(values)]
        {
            proxy->ZpreppareProxyObjectForAsyncProcessing();
            if (values.size() <= (size_t) ZBaseProxy::C_maxCommandValues)
                proxy->ZperformRemoteCommand(command, values);
            else
                ZLogger::Zlog(ZLOG_ERROR, "ZProxyProcessor->run: Invalid number of argument :" +
                                              juce::String((int) values.size()) + " Operation Skipped");
            proxy->ZfinishProxyObjectForAsyncProcessing();
        });
    return true;
}

void ZProxyProcessorPool::ZwaitUntilIdle()
{
    while (threads.getNumJobs() > 0)
        juce::Thread::sleep(5);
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
