#include "network/transport/ZURLFileLoader.h"
#include "network/transport/ZURLClient.h"

#include "core/ZThreadStop.h"
#include "core/ZUtility.h"

ZURLFileLoader::ZURLFileLoader() : juce::Thread("URL Loader Thread")
{
    addListener(this);
}

ZURLFileLoader::~ZURLFileLoader()
{
    ZstopLoader();
    removeListener(this);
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

bool ZURLFileLoader::ZaddFileToLoader(const juce::String& filePath, const juce::String& folder, const juce::String& url,
                                      bool unzip)
{
    const juce::ScopedLock sl(lock);
    return jobs.emplace(filePath, Job{folder, url, unzip}).second;
}

int ZURLFileLoader::ZgetQueuedCount() const
{
    const juce::ScopedLock sl(lock);
    return (int) jobs.size();
}

void ZURLFileLoader::ZstartLoader()
{
    bool wasEnding = false;
    {
        const juce::ScopedLock sl(lock);
        if (isThreadRunning() && !ending)
            return;
        wasEnding = ending;
    }
    // A thread on its way out takes no more jobs: let it end, then start it again.
    if (wasEnding)
        ZThreadStop::ZwaitForExit(*this, C_stopTimeoutMs);
    {
        const juce::ScopedLock sl(lock);
        ending = false;
    }
    aborting = false;
    startThread();
}

void ZURLFileLoader::exitSignalSent()
{
    aborting = true;
    ZWebTransfer::ZwakeTransfers();
}

void ZURLFileLoader::ZstopLoader()
{
    signalThreadShouldExit();
    notify();
    ZThreadStop::Zstop(*this, C_stopTimeoutMs);
}

bool ZURLFileLoader::ztakeJob(juce::String& filePath, Job& job)
{
    const juce::ScopedLock sl(lock);
    if (threadShouldExit() || jobs.empty())
    {
        ending = true;
        return false;
    }
    const auto first = jobs.begin();
    filePath = first->first;
    job = first->second;
    jobs.erase(first);
    return true;
}

void ZURLFileLoader::run()
{
    juce::String filePath;
    Job job;
    while (ztakeJob(filePath, job))
    {
        const bool success = zperformJob(filePath, job);
        if (aborting || ZareDownloadsAborted())
            return;
        juce::Array<ZURLFileLoaderListener*> toCall;
        {
            const juce::ScopedLock sl(lock);
            toCall = listeners;
        }
        for (int i = toCall.size(); --i >= 0;)
            toCall.getUnchecked(i)->ZfileDownloadCompleted(filePath, success);
        wait(C_pauseBetweenJobsMs);
    }
}

#include <mutex>
#include <set>

namespace
{
std::atomic<bool> programStopping{false};
std::mutex runningMutex;
std::set<std::atomic<bool>*> runningAborts; // the abort flags of the downloads under way

// Registers a download's abort flag while it runs, so the program's stop reaches it.
struct RunningDownload
{
    explicit RunningDownload(std::atomic<bool>& flag) : abort(flag)
    {
        const std::lock_guard<std::mutex> sl(runningMutex);
        runningAborts.insert(&abort);
        if (programStopping)
            abort = true;
    }
    ~RunningDownload()
    {
        const std::lock_guard<std::mutex> sl(runningMutex);
        runningAborts.erase(&abort);
    }
    std::atomic<bool>& abort;
};

// Counts the bytes passed on; refuses them once the program stops.
class CountingStream : public juce::OutputStream
{
public:
    CountingStream(juce::OutputStream& target, std::atomic<juce::int64>* counter) : out(target), count(counter) {}
    bool write(const void* data, size_t size) override
    {
        if (programStopping.load() || !out.write(data, size))
            return false;
        if (count != nullptr)
            count->fetch_add((juce::int64) size);
        return true;
    }
    void flush() override { out.flush(); }
    juce::int64 getPosition() override { return out.getPosition(); }
    bool setPosition(juce::int64) override { return false; }

private:
    juce::OutputStream& out;
    std::atomic<juce::int64>* count;
};
} // namespace

void ZURLFileLoader::ZabortAllDownloads(bool abort)
{
    const std::lock_guard<std::mutex> sl(runningMutex);
    programStopping = abort;
    if (abort)
        for (auto* flag : runningAborts)
            *flag = true;
    if (abort)
        ZWebTransfer::ZwakeTransfers();
}

bool ZURLFileLoader::ZareDownloadsAborted()
{
    return programStopping.load();
}

bool ZURLFileLoader::ZfetchToFile(const juce::String& url, const juce::File& part, std::atomic<bool>& abort,
                                  std::atomic<juce::int64>* received)
{
    const RunningDownload running(abort);
    if (received != nullptr)
        *received = 0;
    if (programStopping || (part.exists() && !part.deleteFile()))
        return false;
    bool fetched = false;
    {
        // Large writes: a download of hundreds of megabytes in few system calls.
        juce::FileOutputStream file(part, 1 << 20);
        if (file.openedOk())
        {
            CountingStream out(file, received);
            fetched = ZWebTransfer::Zdownload(url, out, C_maxDownloadBytes, &abort).transferred;
            file.flush();
            fetched = fetched && file.getStatus().wasOk();
        }
    }
    fetched = fetched && !abort && !programStopping;
    if (!fetched)
        part.deleteFile();
    if (received != nullptr)
        *received = 0;
    return fetched;
}

bool ZURLFileLoader::zperformJob(const juce::String& filePath, const Job& job)
{
    if (job.unzip)
        return zperformUnzipJob(filePath, job);
    if (!juce::File::isAbsolutePath(filePath))
        return false;
    const juce::File target(filePath);
    const juce::File part = target.getSiblingFile(target.getFileName() + ".part");
    if (!target.getParentDirectory().createDirectory().wasOk())
        return false;
    bool stored = false;
    if (ZfetchToFile(job.url, part, aborting, &received))
    {
        // An empty body stores nothing; a ".zip" path takes only a ZIP archive.
        stored = part.getSize() > 0;
        if (stored && filePath.endsWithIgnoreCase(".zip"))
        {
            const juce::MemoryMappedFile mapped(part, juce::MemoryMappedFile::readOnly);
            stored = mapped.getData() != nullptr && ZUtility::ZisZipData(mapped.getData(), mapped.getSize());
        }
        if (stored)
            stored = part.moveFileTo(target);
    }
    part.deleteFile();
    return stored;
}

bool ZURLFileLoader::zperformUnzipJob(const juce::String& filePath, const Job& job)
{
    if (!juce::File::isAbsolutePath(job.folder))
        return false;
    const juce::File folder(job.folder);
    const juce::String name = juce::File::createLegalFileName(filePath.fromLastOccurrenceOf("/", false, false));
    if (name.isEmpty())
        return false;
    // Download and unpack beside the folder; the folder only ever receives the checked file.
    const juce::File staging =
        folder.getParentDirectory().getNonexistentChildFile("." + folder.getFileName() + "-" + name, ".unpack", false);
    if (!staging.createDirectory().wasOk())
        return false;
    const juce::File part = staging.getChildFile("download.part");
    const juce::File unpacked = staging.getChildFile("unpacked");
    bool stored = false;
    if (ZfetchToFile(job.url, part, aborting, &received) && unpacked.createDirectory().wasOk())
    {
        {
            const juce::MemoryMappedFile mapped(part, juce::MemoryMappedFile::readOnly);
            stored = mapped.getData() != nullptr && mapped.getSize() > 0 &&
                     ZUtility::ZisZipData(mapped.getData(), mapped.getSize()) &&
                     ZUtility::ZunzipBinaryData(mapped.getData(), mapped.getSize(), unpacked);
        }
        // Exactly one entry, the expected file at the top: anything else refuses the archive.
        const auto found =
            unpacked.findChildFiles(juce::File::findFilesAndDirectories, true, "*", juce::File::FollowSymlinks::no);
        const juce::File only = found.size() == 1 ? found.getFirst() : juce::File();
        stored = stored && only.getParentDirectory() == unpacked && only.getFileName() == name && only.existsAsFile() &&
                 !only.isSymbolicLink() && folder.createDirectory().wasOk() &&
                 only.replaceFileIn(folder.getChildFile(name));
    }
    staging.deleteRecursively();
    return stored;
}
