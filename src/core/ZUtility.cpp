#include "core/ZUtility.h"

#include <cstdio>
#include <ctime>

juce::uint32 ZUtility::C_crcLookupTable[256] = {};
std::atomic<bool> ZUtility::C_crc32Initialized{false};

namespace
{
juce::String zformatStamp(bool withMilliseconds)
{
    // One local-time conversion for all fields (each of the framework's field getters makes its own).
    const juce::int64 now = juce::Time::currentTimeMillis();
    const std::time_t seconds = static_cast<std::time_t>(now / 1000);
    std::tm local{};
#if JUCE_WINDOWS
    localtime_s(&local, &seconds);
#else
    localtime_r(&seconds, &local);
#endif
    char text[64];
    if (withMilliseconds)
        std::snprintf(text, sizeof(text), "%4d-%02d-%02d %02d:%02d:%02d.%03d", local.tm_year + 1900, local.tm_mon + 1,
                      local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(now % 1000));
    else
        std::snprintf(text, sizeof(text), "%4d-%02d-%02d %02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                      local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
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

void ZUtility::ZdumpBuffer(const juce::String&, const void*, unsigned int) {}
