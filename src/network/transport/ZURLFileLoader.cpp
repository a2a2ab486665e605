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

bool ZURLFileLoader::ZaddFileToLoader(const juce::String& filePath, const juce::String& folder,
                                      const juce::String& url, bool unzip)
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
        if (aborting)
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

bool ZURLFileLoader::zperformJob(const juce::String& filePath, const Job& job)
{
    const bool folderOk = juce::File::isAbsolutePath(job.folder);
    if (job.unzip ? !folderOk : !juce::File::isAbsolutePath(filePath))
        return false;
    const juce::File target = job.unzip ? juce::File(job.folder).getChildFile(juce::File::createLegalFileName(
                                              filePath.fromLastOccurrenceOf("/", false, false)))
                                        : juce::File(filePath);
    const juce::File part = target.getSiblingFile(target.getFileName() + ".part");
    if (!target.getParentDirectory().createDirectory().wasOk() || (part.exists() && !part.deleteFile()))
        return false;

    bool fetched = false;
    {
        juce::FileOutputStream out(part, 32768);
        if (out.openedOk())
        {
            fetched = ZWebTransfer::Zdownload(job.url, out, C_maxDownloadBytes, &aborting).transferred;
            out.flush();
            fetched = fetched && out.getStatus().wasOk();
        }
    }
    bool stored = false;
    if (fetched && !aborting)
    {
        const bool zipName = !job.unzip && filePath.endsWithIgnoreCase(".zip");
        bool isZip = false;
        {
            const juce::MemoryMappedFile mapped(part, juce::MemoryMappedFile::readOnly);
            if (mapped.getData() != nullptr && mapped.getSize() > 0)
            {
                isZip = ZUtility::ZisZipData(mapped.getData(), mapped.getSize());
                if (job.unzip)
                    stored = isZip && ZUtility::ZunzipBinaryData(mapped.getData(), mapped.getSize(), juce::File(job.folder));
                else
                    stored = !zipName || isZip;
            }
        }
        if (stored && !job.unzip)
            stored = part.moveFileTo(target);
    }
    part.deleteFile();
    return stored;
}
