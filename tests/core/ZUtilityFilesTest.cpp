/*
 * Checks the ZUtility loaders that read a file from disk: FIR coefficients parsed from text into
 * floats, an AEC configuration copied byte for byte, and a whole file read into a heap buffer.
 * Each test writes its input into a temporary folder, calls one loader and compares the return
 * value, the buffer and the error text. The loaders differ on an empty file and on what they leave
 * in the outputs, so each of them has its own cases for that.
 */
#include "core/ZUtility.h"

#include "ZTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// A group size of 1 puts a space between bytes, which gives the spacing used in the expected
// strings below.
juce::String hexOf(const juce::MemoryBlock& block)
{
    return juce::String::toHexString(block.getData(), (int) block.getSize(), 1).toUpperCase();
}

const char* const kNoData = "No coefficient data available in file! Please select the correct file and retry.";
} // namespace

TEST(ZUtilityFiles, FIRCoefficientTable)
{
    struct Case
    {
        // A std::string with an explicit length, because one case holds a zero byte that would end
        // a C string early.
        std::string content;
        bool ok;
        const char* hex;
    };
    // Each number becomes a 32-bit float with its high byte first: 0.5 is 3F 00 00 00 and 64 is 42
    // 80 00 00.
    const Case cases[] = {
        {"0.5\n-0.25\n1e-3\n", true, "3F 00 00 00 BE 80 00 00 3A 83 12 6F"},
        {"0.5\r\n-0.25\r\n1e-3", true, "3F 00 00 00 BE 80 00 00 3A 83 12 6F"},
        {"0.5, -0.25,1e-3", true, "3F 00 00 00 BE 80 00 00 3A 83 12 6F"},
        {"0.5\t9\n-0.25\t9\n", true, "3F 00 00 00 BE 80 00 00"},      // a tab is no separator
        {"FIR-Coefficients\n0.5\n", true, "00 00 00 00 3F 00 00 00"}, // "-Coefficients" reads as 0
        {"Tap64\n", true, "42 80 00 00"},
        {"1\xC3\xA9 2\n", true, "40 00 00 00"}, // a number with a high byte is dropped
        {std::string("1\0"
                     "5 2",
                     5),
         true, "3F 80 00 00 40 00 00 00"}, // a zero byte ends the number's text
        {"abc xyz\n", false, nullptr},
    };
    ztest::TempFolder tmp;
    const auto f = tmp.file("fir.txt");
    for (const auto& c : cases)
    {
        // Written as raw data so that line endings and the zero byte reach the loader unchanged.
        ASSERT_TRUE(f.replaceWithData(c.content.data(), c.content.size()));
        juce::MemoryBlock block;
        juce::String error;
        EXPECT_EQ(ZUtility::ZloadFIRCoefficientFromFile(f, block, 64, error), c.ok) << c.content;
        if (c.ok)
            EXPECT_EQ(hexOf(block), c.hex) << c.content;
        else
            EXPECT_EQ(error, kNoData);
    }
}

TEST(ZUtilityFiles, FIRLimitsAndErrors)
{
    ztest::TempFolder tmp;
    const auto f = tmp.file("taps.txt");
    juce::String lines;
    for (int i = 0; i < 65; ++i)
        lines << "0.01\n";
    ASSERT_TRUE(f.replaceWithText(lines));

    // The preset content shows that a refused load leaves the caller's block alone; 65 values are
    // one more than the 64 allowed.
    juce::MemoryBlock block("keep", 4);
    juce::String error;
    EXPECT_FALSE(ZUtility::ZloadFIRCoefficientFromFile(f, block, 64, error));
    EXPECT_EQ(error, "Number of coefficient data is : 65 which is larger than the max number of Tap defined in FIR "
                     "filter. Either increase the number of Tap or decrease the number of coefficients in file.");
    EXPECT_EQ(block.toString(), "keep");

    // Spaces separate values as line breaks do. Ten floats of 4 bytes give 40, so the old 4 bytes
    // are replaced, not appended to.
    ASSERT_TRUE(f.replaceWithText("1 2 3 4 5 6 7 8 9 10"));
    ASSERT_TRUE(ZUtility::ZloadFIRCoefficientFromFile(f, block, 64, error));
    EXPECT_EQ(block.getSize(), 40u);

    EXPECT_FALSE(ZUtility::ZloadFIRCoefficientFromFile(tmp.file("none.txt"), block, 64, error));
    EXPECT_EQ(error, "Cannot open file : " + tmp.file("none.txt").getFullPathName());
    EXPECT_FALSE(ZUtility::ZloadFIRCoefficientFromFile(tmp.dir, block, 64, error));
    EXPECT_EQ(error, "Cannot open file : " + tmp.dir.getFullPathName());

    const auto empty = tmp.file("empty.txt");
    ASSERT_TRUE(empty.create().wasOk());
    EXPECT_FALSE(ZUtility::ZloadFIRCoefficientFromFile(empty, block, 64, error));
    EXPECT_EQ(error, kNoData);
}

TEST(ZUtilityFiles, AECConfig)
{
    ztest::TempFolder tmp;
    const auto f = tmp.file("aec.bin");
    // Values that text handling could alter or stop at; all five have to arrive as they are.
    const unsigned char raw[5] = {0, 1, 0xFF, ';', 13};
    ASSERT_TRUE(f.replaceWithData(raw, 5));

    juce::MemoryBlock block("old", 3);
    juce::String error = "untouched";
    ASSERT_TRUE(ZUtility::ZloadAECADIConfigFromFile(f, block, error));
    EXPECT_EQ(block, juce::MemoryBlock(raw, 5));
    EXPECT_EQ(error, "untouched");

    const auto empty = tmp.file("empty.bin");
    ASSERT_TRUE(empty.create().wasOk());
    // An empty file counts as success here, unlike in the FIR loader, and the block keeps its
    // earlier five bytes.
    EXPECT_TRUE(ZUtility::ZloadAECADIConfigFromFile(empty, block, error));
    EXPECT_EQ(block, juce::MemoryBlock(raw, 5));

    EXPECT_FALSE(ZUtility::ZloadAECADIConfigFromFile(tmp.file("missing.bin"), block, error));
    EXPECT_EQ(error, "Cannot open file : " + tmp.file("missing.bin").getFullPathName());
}

TEST(ZUtilityFiles, WholeFileLoad)
{
    ztest::TempFolder tmp;
    const auto f = tmp.file("data.bin");
    ASSERT_TRUE(f.replaceWithText("payload"));

    // Both outputs start with stale values, to show that the loader replaces them.
    std::unique_ptr<unsigned char[]> data(new unsigned char[1]);
    unsigned int size = 99;
    ASSERT_TRUE(ZUtility::ZloadDataFromFile(f.getFullPathName(), data, size));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(size, 7u);
    EXPECT_EQ(std::string((const char*) data.get(), size), "payload");

    const auto empty = tmp.file("empty.bin");
    ASSERT_TRUE(empty.create().wasOk());
    // Here an empty file is a failure, and it resets the buffer to null and the size to 0 instead
    // of leaving the earlier payload.
    EXPECT_FALSE(ZUtility::ZloadDataFromFile(empty.getFullPathName(), data, size));
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(size, 0u);
    EXPECT_FALSE(ZUtility::ZloadDataFromFile("relative/data.bin", data, size));
    EXPECT_FALSE(ZUtility::ZloadDataFromFile(tmp.file("missing").getFullPathName(), data, size));
    EXPECT_FALSE(ZUtility::ZloadDataFromFile(tmp.dir.getFullPathName(), data, size));
}
