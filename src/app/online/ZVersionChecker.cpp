#include "app/online/ZVersionChecker.h"
#include "core/ZThreadStop.h"

#include "core/ZLogger.h"

ZVersionChecker::ZVersionChecker() : juce::Thread("Version Checker Thread") {}

ZVersionChecker::~ZVersionChecker()
{
    ZThreadStop::Zstop(*this, 10000);
}

void ZVersionChecker::ZaddListener(ZVersionCheckerListener* listener)
{
    const juce::ScopedLock sl(lock);
    if (listener != nullptr)
        listeners.addIfNotAlreadyThere(listener);
}

void ZVersionChecker::ZremoveListener(ZVersionCheckerListener* listener)
{
    const juce::ScopedLock sl(lock);
    listeners.removeFirstMatchingValue(listener);
}

void ZVersionChecker::run()
{
    // No update location is asked yet: the check ends at once and tells no listener.
    ZLogger::ZlogOnce(ZLOG_WARNING, "ZVersionChecker: checking for newer software, firmware and drivers is not "
                                    "built yet; nothing was checked");
}
