#include "core/ZUtility.h"

#include <cstdio>

juce::uint32 ZUtility::C_crcLookupTable[256] = {};
std::atomic<bool> ZUtility::C_crc32Initialized { false };

namespace
{
juce::String zformatStamp(bool withMilliseconds)
{
    const juce::Time now = juce::Time::getCurrentTime();
    char text[64];
    if (withMilliseconds)
        std::snprintf(text, sizeof(text), "%4d-%02d-%02d %02d:%02d:%02d.%03d", now.getYear(), now.getMonth() + 1,
                      now.getDayOfMonth(), now.getHours(), now.getMinutes(), now.getSeconds(),
                      now.getMilliseconds());
    else
        std::snprintf(text, sizeof(text), "%4d-%02d-%02d %02d:%02d:%02d", now.getYear(), now.getMonth() + 1,
                      now.getDayOfMonth(), now.getHours(), now.getMinutes(), now.getSeconds());
    return juce::String(text);
}
} // namespace

juce::String ZUtility::ZgetCurrentTimeStamp()
{
    return zformatStamp(true);
}

juce::String ZUtility::ZgetCurrentTimeStampUpToSecond()
{
    return zformatStamp(false);
}

void ZUtility::ZdumpBuffer(const juce::String&, const void*, unsigned int)
{
}
