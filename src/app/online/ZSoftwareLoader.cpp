#include "app/online/ZSoftwareLoader.h"

#include "core/ZThreadStop.h"
#include "core/ZUtility.h"
#include "network/transport/ZURLClient.h"
#include "network/transport/ZURLFileLoader.h"

ZSoftwareLoader::ZSoftwareLoader() : juce::Thread("Software Loader Thread")
{
    addListener(this);
}

ZSoftwareLoader::~ZSoftwareLoader()
{
    signalThreadShouldExit();
    notify();
    ZThreadStop::Zstop(*this, C_stopTimeoutMs);
    removeListener(this);
}

void ZSoftwareLoader::exitSignalSent()
{
    aborting = true;
    ZWebTransfer::ZwakeTransfers();
}

void ZSoftwareLoader::ZaddListener(ZSoftwareLoaderListener* listener)
{
    const juce::ScopedLock sl(lock);
    if (listener != nullptr)
        listeners.addIfNotAlreadyThere(listener);
}

void ZSoftwareLoader::ZremoveListener(ZSoftwareLoaderListener* listener)
{
    const juce::ScopedLock sl(lock);
    listeners.removeFirstMatchingValue(listener);
}

bool ZSoftwareLoader::ZaddSoftwareToLoader(const juce::String& address, const juce::String& directory)
{
    const juce::ScopedLock sl(lock);
    if (busy)
        return false;
    busy = true;
    taken = false;
    downloadAddress = address;
    destinationDirectory = directory;
    return true;
}

bool ZSoftwareLoader::ZisBusy() const
{
    const juce::ScopedLock sl(lock);
    return busy;
}

void ZSoftwareLoader::ZstartLoader()
{
    {
        const juce::ScopedLock sl(lock);
        if (isThreadRunning() && !ending)
            return; // the running thread takes an accepted download
    }
    // A thread on its way out takes no more work: let it end, then start it again.
    ZThreadStop::ZwaitForExit(*this, C_stopTimeoutMs);
    {
        const juce::ScopedLock sl(lock);
        ending = false;
    }
    aborting = false;
    startThread();
}

void ZSoftwareLoader::run()
{
    for (;;)
    {
        juce::String url, directory;
        {
            const juce::ScopedLock sl(lock);
            if (!busy || taken || threadShouldExit())
            {
                ending = true;
                return;
            }
            taken = true;
            url = downloadAddress;
            directory = destinationDirectory;
        }
        const bool success = zdownload(url, juce::File::isAbsolutePath(directory) ? juce::File(directory) : juce::File());
        if (aborting || ZURLFileLoader::ZareDownloadsAborted())
            return;
        juce::Array<ZSoftwareLoaderListener*> toCall;
        {
            const juce::ScopedLock sl(lock);
            toCall = listeners;
        }
        for (int i = toCall.size(); --i >= 0;)
            toCall.getUnchecked(i)->ZsoftwareDownloadCompleted(success);
        {
            const juce::ScopedLock sl(lock);
            busy = false;
        }
        wait(C_pauseAfterDownloadMs);
    }
}

bool ZSoftwareLoader::zdownload(const juce::String& url, const juce::File& folder)
{
    if (folder == juce::File() || !folder.createDirectory().wasOk())
        return false;
    const juce::File part = folder.getNonexistentChildFile(".software-download", ".part", false);
    bool stored = false;
    if (ZURLFileLoader::ZfetchToFile(url, part, aborting, &received))
    {
        const juce::MemoryMappedFile mapped(part, juce::MemoryMappedFile::readOnly);
        // The unpacker leaves the folder as it was when it refuses the archive.
        stored = mapped.getData() != nullptr && mapped.getSize() > 0 &&
                 ZUtility::ZisZipData(mapped.getData(), mapped.getSize()) &&
                 ZUtility::ZunzipBinaryData(mapped.getData(), mapped.getSize(), folder);
    }
    part.deleteFile();
    return stored;
}
