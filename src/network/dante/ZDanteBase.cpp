#include "network/dante/ZDanteBase.h"
#include "core/ZThreadStop.h"

#include "core/ZLogger.h"

std::atomic<int> ZDanteEnvironment::failing{(int) ZDanteCall::none};
std::unique_ptr<ZDanteBase> ZDanteBase::C_Singleton;

bool ZDanteEnvironment::Zcall(ZDanteCall call)
{
    return failing.load() != (int) call;
}

void ZDanteEnvironment::ZsetFailingCall(ZDanteCall call)
{
    failing = (int) call;
}

ZDanteBrowseProcessor::ZDanteBrowseProcessor() : juce::Thread("Dante Browse Thread") {}

ZDanteBrowseProcessor::~ZDanteBrowseProcessor()
{
    stopFlag = true;
    ZThreadStop::Zstop(*this, 10000);
}

void ZDanteBrowseProcessor::ZqueueError(ZorvanDanteErrorType type, const juce::String& text)
{
    const juce::ScopedLock sl(lock);
    pendingErrors.add({type, text});
}

void ZDanteBrowseProcessor::run()
{
    juce::Array<std::pair<ZorvanDanteErrorType, juce::String>> errors;
    {
        const juce::ScopedLock sl(lock);
        errors.swapWith(pendingErrors);
    }
    for (const auto& error : errors)
    {
        if (threadShouldExit() || stopFlag)
            return;
        if (auto* base = ZDanteBase::ZgetInstance())
            base->ZreportSystemError(error.first, error.second);
    }
    // No Dante device is found on this network: the thread only waits to be stopped.
    while (!threadShouldExit() && !stopFlag)
        wait(100);
}

ZDanteBase::ZDanteBase() = default;

void ZDanteBase::ZcreateInstance()
{
    if (C_Singleton == nullptr)
        C_Singleton.reset(new ZDanteBase());
}

void ZDanteBase::ZdeleteInstance()
{
    if (C_Singleton != nullptr)
        C_Singleton->ZstopDanteProcessing();
    C_Singleton.reset();
}

void ZDanteBase::ZaddErrorListener(ZDanteSystemErrorListener* listener)
{
    const juce::ScopedLock sl(lock);
    if (listener != nullptr)
        errorListeners.addIfNotAlreadyThere(listener);
}

void ZDanteBase::ZremoveErrorListener(ZDanteSystemErrorListener* listener)
{
    const juce::ScopedLock sl(lock);
    errorListeners.removeFirstMatchingValue(listener);
}

int ZDanteBase::ZgetErrorListenerCount() const
{
    const juce::ScopedLock sl(lock);
    return errorListeners.size();
}

void ZDanteBase::ZreportSystemError(ZorvanDanteErrorType type, const juce::String& text)
{
    juce::Array<ZDanteSystemErrorListener*> listeners;
    {
        const juce::ScopedLock sl(lock);
        listeners = errorListeners;
    }
    // No lock is held while a listener runs: it may wait for the user.
    for (int i = listeners.size(); --i >= 0;)
    {
        const bool stillRegistered = [&]
        {
            const juce::ScopedLock sl(lock);
            return errorListeners.contains(listeners[i]);
        }();
        if (stillRegistered)
            listeners[i]->ZdanteSystemErrorHandler(type, text);
    }
}

bool ZDanteBase::ZstartDanteProcessing()
{
    if (processing)
        return environmentReady;
    ZLogger::Zlog(ZLOG_INFO, "ZDanteBase->ZstartDanteProcessing: Starting Dante Network Protocol ...");
    environmentReady = ZDanteEnvironment::Zcall(ZDanteCall::createEnvironment) &&
                       ZDanteEnvironment::Zcall(ZDanteCall::getRuntime) &&
                       ZDanteEnvironment::Zcall(ZDanteCall::getDomainHandler);
    browseProcessor.stopFlag = false;
    if (!environmentReady)
        browseProcessor.ZqueueError(1, C_environmentError);
    else
    {
        if (!ZDanteEnvironment::Zcall(ZDanteCall::createRouting))
            ZLogger::Zlog(ZLOG_ERROR, "ZinitializeRoutingService->run: Cannot Create devices");
        if (!ZDanteEnvironment::Zcall(ZDanteCall::createConmonClient) ||
            !ZDanteEnvironment::Zcall(ZDanteCall::createCMMClient))
            browseProcessor.ZqueueError(1, "Error starting Dante control and monitoring!");
        if (!ZDanteEnvironment::Zcall(ZDanteCall::createBrowser) ||
            !ZDanteEnvironment::Zcall(ZDanteCall::startBrowsing))
            browseProcessor.ZqueueError(2, "Error starting Dante browsing!");
    }
    processing = true;
    browseProcessor.startThread();
    return environmentReady;
}

void ZDanteBase::ZstopDanteProcessing()
{
    if (!processing)
        return;
    ZLogger::Zlog(ZLOG_INFO, "ZDanteBase->ZstopDanteProcessing: Stopping Dante Network Protocol ...");
    browseProcessor.stopFlag = true;
    browseProcessor.signalThreadShouldExit();
    browseProcessor.notify();
    ZThreadStop::Zstop(browseProcessor, 10000);
    processing = false;
}
