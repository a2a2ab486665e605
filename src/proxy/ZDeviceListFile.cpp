#include "proxy/ZDeviceListFile.h"
#include "core/ZThreadStop.h"

#include "core/ZLogger.h"
#include "core/ZSafeFile.h"
#include "core/ZXMLAttributes.h"
#include "ids/ZDanteDeviceID.h"
#include "ids/ZTolmarDeviceID.h"
#include "ids/ZVA232DeviceID.h"
#include "ids/ZVarnelloDeviceID.h"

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
    ZThreadStop::Zstop(*this, 10000);
    Zflush();
}

void ZDeviceListFile::ZrequestWrite()
{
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
    // A failed write is not retried on its own: the next request writes again.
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

int ZDeviceListFile::ZreadDeviceList(const juce::XmlElement& root, const ZIdentityReceiver (&receivers)[Z_FAMILY_COUNT])
{
    ZVarnelloDeviceID varnello;
    ZTolmarDeviceID tolmar;
    ZDanteDeviceID dante;
    ZVA232DeviceID va232;
    struct Pass
    {
        const char* tag;
        ZDeviceID* identity;
        ZFamily family;
    };
    const Pass passes[] = {{"DEVICE_VARNELLO", &varnello, Z_FAMILY_VARNELLO},
                           {"DEVICE_TOLMAR", &tolmar, Z_FAMILY_TOLMAR},
                           {"DEVICE_DANTE", &dante, Z_FAMILY_DANTE},
                           {"DEVICE_VA232", &va232, Z_FAMILY_VA232}};
    int handed = 0;
    // A file of another kind holds no devices.
    if (!root.getTagName().equalsIgnoreCase("ZORVAN"))
        return handed;
    for (auto* devices : root.getChildIterator())
    {
        if (!devices->getTagName().equalsIgnoreCase("DEVICES"))
            continue;
        for (const auto& pass : passes)
            for (auto* element : devices->getChildIterator())
            {
                if (!element->getTagName().equalsIgnoreCase(pass.tag))
                    continue;
                // The fields are read through a cursor, in the order the writer put them.
                ZAttributeCursor cursor(*element);
                if (!pass.identity->ZloadDeviceIDXMLAttribute(cursor))
                    continue;
                if (pass.family == Z_FAMILY_VARNELLO && pass.identity->deviceModelName == "TOLMAR_CONTROL")
                    continue;
                ++handed;
                if (receivers[pass.family])
                    receivers[pass.family](*pass.identity);
            }
    }
    return handed;
}
