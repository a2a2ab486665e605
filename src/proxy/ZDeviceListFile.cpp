/*
 * Keeps the device cache file up to date through a pending flag and a writer thread, and reads
 * such a file back into identities. ZrequestWrite only sets the flag and wakes the thread; run
 * waits out the spacing and calls zwriteIfPending, which Zflush also calls directly, without the
 * spacing. The write lock covers the last write time and the write itself, so the thread and a
 * flush take turns. ZreadDeviceList uses none of this state.
 */
#include "proxy/ZDeviceListFile.h"
#include "core/ZThreadStop.h"

#include "core/ZLogger.h"
#include "core/ZSafeFile.h"
#include "core/ZXMLAttributes.h"
#include "proxy/ZDeviceFamily.h"

#include <vector>

ZDeviceListFile::ZDeviceListFile(std::function<juce::File()> targetFile, ZContentWriter contentWriter)
    : juce::Thread("Device List Writer"), target(std::move(targetFile)), writer(std::move(contentWriter))
{
}

ZDeviceListFile::~ZDeviceListFile()
{
    Zstop();
}

void ZDeviceListFile::Zstart()
{
    // The flag is set before pending is looked at, while ZrequestWrite sets pending before it
    // looks at running, so a request made during the start is signalled by at least one side.
    if (running.exchange(true))
        return;
    startThread();
    if (pending.load())
        wake.signal();
}

void ZDeviceListFile::Zstop()
{
    if (!running.exchange(false))
        return;
    signalThreadShouldExit();
    wake.signal();
    ZThreadStop::Zstop(*this, 10000);
    // The flush comes after the thread's stop and runs on the caller's thread, so a rewrite still
    // waiting for its spacing goes out without the wait.
    Zflush();
}

void ZDeviceListFile::ZrequestWrite()
{
    // Requests made while one is pending add nothing: ten in a row give one signal and one write.
    if (!pending.exchange(true) && running.load())
        wake.signal();
}

bool ZDeviceListFile::Zflush()
{
    return zwriteIfPending();
}

void ZDeviceListFile::run()
{
    while (!threadShouldExit())
    {
        wake.wait(-1);
        while (pending.load() && !threadShouldExit())
        {
            double waitMs = 0.0;
            {
                const juce::ScopedLock lock(writeLock);
                // With a spacing of 1000, a last write at 5000 and the clock at 5300, 700 ms
                // remain. The far negative start value lets the first write go at once.
                waitMs = lastWriteMs + spacing.load() - juce::Time::getMillisecondCounterHiRes();
            }
            if (waitMs > 0.0)
            {
                // Woken early only to stop; the pending write then goes out in Zstop.
                wait((int) std::ceil(waitMs));
                // Pending is checked again after the wait, since a flush may have written
                // meanwhile.
                continue;
            }
            zwriteIfPending();
        }
    }
}

bool ZDeviceListFile::zwriteIfPending()
{
    const juce::ScopedLock lock(writeLock);
    // A failed write is not retried on its own: the next request writes again.
    if (!pending.exchange(false))
        return false;
    const juce::File file = target();
    // Taken before the outcome is known, so a failed attempt also starts a new spacing.
    lastWriteMs = juce::Time::getMillisecondCounterHiRes();
    if (file == juce::File())
        return false;
    const auto result = ZSafeFile::Zwrite(file, writer);
    switch (result.stage)
    {
    case ZSafeFile::Z_SAFE_OK:
        ++writeCount;
        return true;
    case ZSafeFile::Z_SAFE_CREATE_FAILED:
        ZLogger::Zlog(ZLOG_ERROR, "ZPhysicalDeviceManager->zupdateDeviceListXML: Cannot open device list file");
        break;
    case ZSafeFile::Z_SAFE_REPLACE_FAILED:
        ZLogger::Zlog(ZLOG_INFO,
                      "ZPhysicalDeviceManager::zupdateDeviceListXML: Error copying temp file to device file");
        break;
    default:
        break; // the content writer logged which part failed
    }
    return false;
}

int ZDeviceListFile::ZreadDeviceList(const juce::XmlElement& root, const ZIdentityReceiver& receiver)
{
    struct Pass
    {
        const ZDeviceFamily* family;
        const char* tag;
        std::unique_ptr<ZDeviceID> identity;
    };
    int handed = 0;
    // A file of another kind holds no devices.
    if (!root.getTagName().equalsIgnoreCase("ZORVAN"))
        return handed;
    std::vector<Pass> passes;
    for (const auto* family : ZDeviceFamily::Zall())
        if (const char* tag = family->ZcacheElement())
            if (auto identity = family->ZmakeCachedIdentity())
                passes.push_back({family, tag, std::move(identity)});
    for (auto* devices : root.getChildIterator())
    {
        if (!devices->getTagName().equalsIgnoreCase("DEVICES"))
            continue;
        // Within one DEVICES element the families come one after another, whatever the order of
        // the elements in the file.
        for (const auto& pass : passes)
            for (auto* element : devices->getChildIterator())
            {
                if (!element->getTagName().equalsIgnoreCase(pass.tag))
                    continue;
                // The fields are read through a cursor, in the order the writer put them.
                ZAttributeCursor cursor(*element);
                if (!pass.identity->ZloadDeviceIDXMLAttribute(cursor) || !pass.family->ZisCachedDevice(*pass.identity))
                    continue;
                // Counted without a receiver too, so a null receiver just counts the devices.
                ++handed;
                if (receiver)
                    receiver(*pass.family, *pass.identity);
            }
    }
    return handed;
}
