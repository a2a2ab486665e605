#pragma once
// A download thread with a queue of files to fetch into a folder. Each finished download is
// reported to the listeners, on the loader's thread.
#include <juce_core/juce_core.h>

class ZURLFileLoaderListener
{
public:
    virtual ~ZURLFileLoaderListener() = default;
    virtual void ZfileDownloadCompleted(juce::String fileName, bool success) = 0;
};

class ZURLFileLoader : public juce::Thread
{
public:
    ZURLFileLoader();
    ~ZURLFileLoader() override;

    // Kept once each.
    void ZaddDownloadListener(ZURLFileLoaderListener* listener);
    void ZremoveDownloadListener(ZURLFileLoaderListener* listener);
    int ZgetListenerCount() const;
    // Queues one download; the thread must run to process it.
    void ZaddFileToLoader(const juce::String& url, const juce::String& folder, const juce::String& fileName,
                          bool unzip);
    int ZgetQueuedCount() const;
    void run() override;

private:
    struct Job
    {
        juce::String url, folder, fileName;
        bool unzip = false;
    };
    mutable juce::CriticalSection lock;
    juce::Array<Job> queue;
    juce::Array<ZURLFileLoaderListener*> listeners; // not owned
};
