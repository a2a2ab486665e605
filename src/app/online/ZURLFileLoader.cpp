#include "app/online/ZURLFileLoader.h"
#include "core/ZThreadStop.h"

#include "core/ZLogger.h"

ZURLFileLoader::ZURLFileLoader() : juce::Thread("URL File Loader") {}

ZURLFileLoader::~ZURLFileLoader()
{
    ZThreadStop::Zstop(*this, 10000);
}

void ZURLFileLoader::ZaddDownloadListener(ZURLFileLoaderListener* listener)
{
    const juce::ScopedLock sl(lock);
    if (listener != nullptr)
        listeners.addIfNotAlreadyThere(listener);
}

void ZURLFileLoader::ZremoveDownloadListener(ZURLFileLoaderListener* listener)
{
    const juce::ScopedLock sl(lock);
    listeners.removeFirstMatchingValue(listener);
}

int ZURLFileLoader::ZgetListenerCount() const
{
    const juce::ScopedLock sl(lock);
    return listeners.size();
}

void ZURLFileLoader::ZaddFileToLoader(const juce::String& url, const juce::String& folder, const juce::String& fileName,
                                      bool unzip)
{
    {
        const juce::ScopedLock sl(lock);
        queue.add({url, folder, fileName, unzip});
    }
    ZLogger::ZlogOnce(ZLOG_WARNING, "ZURLFileLoader: downloads are not built yet; queued files are not fetched");
}

int ZURLFileLoader::ZgetQueuedCount() const
{
    const juce::ScopedLock sl(lock);
    return queue.size();
}

void ZURLFileLoader::run()
{
    // Downloads are not fetched yet: the queue is kept for when they are.
    while (!threadShouldExit())
        wait(200);
}
