// The Raruzoviru DSP device's push.
#include "model/devices/ZRaruzoviruDSPDevice.h"

#include "core/ZLogger.h"
#include "texts/ZLiteral.h"

bool ZRaruzoviruDSPDevice::ZpushProjectToPhysicalDevice(juce::Array<ZPhysicalDevice*>&, bool, bool,
                                                        juce::String& message)
{
    // Not built yet: nothing is loaded, and the push says so.
    static std::atomic<bool> logged{false};
    if (!logged.exchange(true))
        ZLogger::Zlog(ZLOG_WARNING, "ZRaruzoviruDSPDevice::ZpushProjectToPhysicalDevice: the Raruzoviru push is "
                                    "not built; nothing loaded");
    message << ZLiteral::ZgetLiteral(67) << name << "\n";
    return false;
}
