#include "proxy/ZDeviceListFile.h"

#include "core/ZLogger.h"
#include "core/ZSafeFile.h"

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
    stopThread(10000);
    Zflush();
}

void ZDeviceListFile::ZrequestWrite()
{
    if (!pending.exchange(true) && running.load())
        wake.signal();
}

bool ZDeviceListFile::Zflush()
{
    zwriteIfPending();
    return !pending.load();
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
                waitMs = lastWriteMs + spacing.load() - juce::Time::getMillisecondCounterHiRes();
            }
            if (waitMs > 0.0)
            {
                // Woken early only to stop; the pending write then goes out in Zstop.
                wait((int) std::ceil(waitMs));
                continue;
            }
            zwriteIfPending();
        }
    }
}

bool ZDeviceListFile::zwriteIfPending()
{
    const juce::ScopedLock lock(writeLock);
    if (!pending.exchange(false))
        return false;
    const juce::File file = target();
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
