// The write, read-back and compare step of the network firmware loads, on transfers in memory:
// the first difference found wherever it lies (block edges included), refusals of either
// transfer, and a device copy that is never written past the image's size.
#include <gtest/gtest.h>

#include "ZLogCapture.h"

#include "proxy/ZFirmwareReadBack.h"

#include <vector>

TEST(FirmwareReadBack, TheFirstDifferenceIsFoundWhereverItLies)
{
    const juce::uint32 size = 3 * 65536 + 7;
    std::vector<unsigned char> image(size);
    for (juce::uint32 i = 0; i < size; ++i)
        image[i] = (unsigned char) (i * 31);
    EXPECT_EQ(ZFirmwareReadBack::ZfirstDifference(image.data(), image.data(), size), size);
    for (juce::uint32 at : {0u, 65535u, 65536u, 65537u, 2 * 65536u + 1, size - 1})
    {
        auto device = image;
        device[at] ^= 0x80;
        device[size - 1] ^= at == size - 1 ? 0 : 0x01; // a later difference too
        EXPECT_EQ(ZFirmwareReadBack::ZfirstDifference(image.data(), device.data(), size), at) << at;
    }
}

TEST(FirmwareReadBack, WriteReadBackAndCompareFailLoggedAndNeverOverrunTheBuffer)
{
    ztest::LogCapture log(ZLOG_ERROR);
    const std::vector<unsigned char> image{1, 2, 3, 250, 5};
    std::vector<unsigned char> stored;
    const ZFirmwareReadBack::Write write = [&](const unsigned char* data, juce::uint32 size)
    {
        stored.assign(data, data + size);
        return true;
    };
    int corruptAt = -1;
    const ZFirmwareReadBack::Read read = [&](unsigned char* buffer, juce::uint32 size)
    {
        if (size != stored.size())
            return false;
        std::copy(stored.begin(), stored.end(), buffer);
        if (corruptAt >= 0)
            buffer[corruptAt] = 9;
        return true;
    };
    EXPECT_TRUE(ZFirmwareReadBack::ZwriteReadBackCompare(image.data(), 5, write, read, "P: ", "Bad at :"));
    EXPECT_EQ(stored, image);

    corruptAt = 3;
    EXPECT_FALSE(ZFirmwareReadBack::ZwriteReadBackCompare(image.data(), 5, write, read, "P: ", "Bad at :"));
    EXPECT_TRUE(log.contains("P: Bad at :3 value:250 device value:9"));

    const ZFirmwareReadBack::Write refuse = [](const unsigned char*, juce::uint32) { return false; };
    int reads = 0;
    const ZFirmwareReadBack::Read counted = [&](unsigned char*, juce::uint32)
    {
        ++reads;
        return false;
    };
    EXPECT_FALSE(ZFirmwareReadBack::ZwriteReadBackCompare(image.data(), 5, refuse, counted, "W: ", "Bad at :"));
    EXPECT_EQ(reads, 0); // nothing is read back after a refused write
    EXPECT_FALSE(ZFirmwareReadBack::ZwriteReadBackCompare(image.data(), 5, write, counted, "R: ", "Bad at :"));
    EXPECT_FALSE(ZFirmwareReadBack::ZwriteReadBackCompare(image.data(), 0, write, read, "E: ", "Bad at :"));
    for (const char* prefix : {"W: ", "R: ", "E: "})
        EXPECT_TRUE(log.contains(juce::String(prefix) + "error loading device firmware!")) << prefix;
}
