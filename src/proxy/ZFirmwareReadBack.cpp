/*
 * Runs the caller's write, then its read, and hands both buffers to the difference search; a
 * result equal to size means a match. No state is kept between calls.
 */
#include "proxy/ZFirmwareReadBack.h"

#include "core/ZLogger.h"

#include <cstring>
#include <memory>
#include <new>

juce::uint32 ZFirmwareReadBack::ZfirstDifference(const unsigned char* image, const unsigned char* device,
                                                 juce::uint32 size)
{
    // Whole blocks by memcmp, so an equal image costs one pass; the byte scan only in the
    // block that differs.
    constexpr juce::uint32 block = 65536;
    juce::uint32 at = 0;
    while (at < size)
    {
        const juce::uint32 count = juce::jmin(block, size - at);
        if (std::memcmp(image + at, device + at, count) != 0)
        {
            // Needs no bound, as memcmp has just found a difference in this block. With size 70000
            // and only byte 65540 differing, the first block passes, at becomes 65536 and the scan
            // stops at 65540.
            while (image[at] == device[at])
                ++at;
            return at;
        }
        at += count;
    }
    return size;
}

bool ZFirmwareReadBack::ZwriteReadBackCompare(const unsigned char* data, juce::uint32 size, const Write& write,
                                              const Read& read, const juce::String& prefix, const char* mismatchText)
{
    std::unique_ptr<unsigned char[]> readBack;
    if (data != nullptr && size > 0)
        readBack.reset(new (std::nothrow) unsigned char[size]);
    // A null buffer covers null data, size 0 and a failed allocation alike; the read runs only
    // after a successful write.
    if (readBack == nullptr || !write(data, size) || !read(readBack.get(), size))
    {
        ZLogger::Zlog(ZLOG_ERROR, prefix + "error loading device firmware!");
        return false;
    }
    const juce::uint32 at = ZfirstDifference(data, readBack.get(), size);
    if (at == size)
        return true;
    ZLogger::Zlog(ZLOG_ERROR, prefix + mismatchText + juce::String(at) + " value:" + juce::String((unsigned int) data[at]) +
                                  " device value:" + juce::String((unsigned int) readBack[at]));
    return false;
}
