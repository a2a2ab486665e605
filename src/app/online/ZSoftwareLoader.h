#pragma once
// A download thread ("Software Loader Thread") for one software install package at a time: the
// ZIP archive streams into a hidden file in the chosen folder and is unpacked there whole or not
// at all; the hidden file never stays. The outcome goes to the listeners, last registered first,
// on the loader's thread.
#include <juce_core/juce_core.h>

#include <atomic>

class ZSoftwareLoaderListener
{
public:
    virtual ~ZSoftwareLoaderListener() = default;
    virtual void ZsoftwareDownloadCompleted(bool successful) = 0;
};

class ZSoftwareLoader : public juce::Thread, private juce::Thread::Listener
{
public:
    ZSoftwareLoader();
    // Cuts a download under way short (no notice, nothing left) and waits for the thread.
    ~ZSoftwareLoader() override;

    void ZaddListener(ZSoftwareLoaderListener* listener);
    void ZremoveListener(ZSoftwareLoaderListener* listener);
    // Accepts one download while none is busy; false, changing nothing, otherwise. The caller
    // starts the loader afterwards.
    bool ZaddSoftwareToLoader(const juce::String& downloadAddress, const juce::String& destinationDirectory);
    bool ZisBusy() const;
    // Starts the thread unless it runs; an accepted download is taken also by a thread ending.
    void ZstartLoader();
    // Bytes of the download under way (0 when none).
    juce::int64 ZgetReceivedBytes() const { return received.load(); }
    void run() override;

    static constexpr int C_pauseAfterDownloadMs = 500;
    static constexpr int C_stopTimeoutMs = 10000;

private:
    bool zdownload(const juce::String& url, const juce::File& folder);
    void exitSignalSent() override;

    mutable juce::CriticalSection lock;
    bool busy = false;
    bool taken = false;  // the busy download was taken by the thread
    bool ending = false; // the thread found no work and is leaving
    juce::String destinationDirectory, downloadAddress;
    juce::Array<ZSoftwareLoaderListener*> listeners; // not owned
    std::atomic<bool> aborting{false};
    std::atomic<juce::int64> received{0};
};
