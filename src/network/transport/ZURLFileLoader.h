#pragma once
// A download thread ("URL Loader Thread") working off a set of jobs, one per file path: each
// fetches one address and either stores the body under the file path or takes the one file of
// its name out of a ZIP archive into a folder. Bodies stream into a ".part" file, used only when
// whole; a failed or refused job leaves nothing behind and the old file as it was. Each finished
// job is reported to the listeners, last registered first, on the loader's thread. The thread
// ends when no job is left.
#include <juce_core/juce_core.h>

#include <atomic>
#include <map>

class ZURLFileLoaderListener
{
public:
    virtual ~ZURLFileLoaderListener() = default;
    virtual void ZfileDownloadCompleted(juce::String fileName, bool success) = 0;
};

class ZURLFileLoader : public juce::Thread, private juce::Thread::Listener
{
public:
    ZURLFileLoader();
    // Stops the thread (a download under way is cut short) before the jobs go.
    ~ZURLFileLoader() override;

    // Kept once each; null ignored.
    void ZaddDownloadListener(ZURLFileLoaderListener* listener);
    void ZremoveDownloadListener(ZURLFileLoaderListener* listener);
    int ZgetListenerCount() const;
    // Queues one job keyed by its file path; false, queueing nothing, while a job of that path
    // waits. Unzip jobs accept only an archive holding exactly the file named by the path's last
    // part and move it into folder; others write the file path, which must be absolute. The
    // owner starts the loader afterwards.
    bool ZaddFileToLoader(const juce::String& filePath, const juce::String& folder, const juce::String& url,
                          bool unzip);
    int ZgetQueuedCount() const;
    // Starts the thread unless it runs; a job queued while it was ending is taken too.
    void ZstartLoader();
    // Cuts a download short, ends the thread and waits for it; jobs left stay queued.
    void ZstopLoader();
    void run() override;

    // Streams the address into part (replaced); false when cut short or failed. received counts
    // the bytes as they arrive (may be null); abort and the program's stop cut it short.
    static bool ZfetchToFile(const juce::String& url, const juce::File& part, std::atomic<bool>& abort,
                             std::atomic<juce::int64>* received);
    // Set when the program stops: every download under way ends at once and later ones fail
    // (false again only for tests).
    static void ZabortAllDownloads(bool abort = true);
    static bool ZareDownloadsAborted();
    // Bytes of the download under way (0 when none).
    juce::int64 ZgetReceivedBytes() const { return received.load(); }

    static constexpr juce::int64 C_maxDownloadBytes = 256 * 1024 * 1024;
    static constexpr int C_pauseBetweenJobsMs = 500;
    static constexpr int C_stopTimeoutMs = 10000;

private:
    struct Job
    {
        juce::String folder, url;
        bool unzip = false;
    };
    // Fetches and stores one job; true when its file or unpacked entries are in place.
    bool zperformJob(const juce::String& filePath, const Job& job);
    // An archive holding exactly the file named by the job's path (its last part) replaces that
    // file in the folder; anything else leaves the folder as it was.
    bool zperformUnzipJob(const juce::String& filePath, const Job& job);
    bool ztakeJob(juce::String& filePath, Job& job);
    // Any exit signal cuts a download under way short.
    void exitSignalSent() override;

    mutable juce::CriticalSection lock;
    std::map<juce::String, Job> jobs;
    juce::Array<ZURLFileLoaderListener*> listeners; // not owned
    bool ending = false; // the thread found no job and is leaving (under lock)
    std::atomic<bool> aborting{false};
    std::atomic<juce::int64> received{0};
};
