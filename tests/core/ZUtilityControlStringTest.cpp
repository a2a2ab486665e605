#include "core/ZUtility.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{
std::string str(const unsigned char* p, unsigned int n)
{
    return p == nullptr ? std::string() : std::string((const char*) p, n);
}

struct Pair
{
    bool ok;
    std::string target, data;
    unsigned int position;
};

Pair readPair(std::vector<unsigned char>& buf, unsigned int& pos)
{
    unsigned char *t = (unsigned char*) 1, *d = (unsigned char*) 1;
    unsigned int tl = 9, dl = 9;
    const bool ok =
        ZUtility::ZobtainNextTargetDataPairFromBuffer(buf.data(), (unsigned int) buf.size(), pos, t, tl, d, dl);
    if (!ok)
    {
        EXPECT_EQ(t, nullptr);
        EXPECT_EQ(d, nullptr);
        EXPECT_EQ(tl + dl, 0u);
    }
    if (dl == 0)
    {
        EXPECT_EQ(d, nullptr);
    }
    return {ok, str(t, tl), str(d, dl), pos};
}

std::vector<unsigned char> bytes(const std::string& s)
{
    return std::vector<unsigned char>(s.begin(), s.end());
}

// Builds a firmware text: records of h bytes, each as 2h hex digits (high nibble first) and a checksum.
std::string makeFirmware(const std::vector<unsigned char>& image, unsigned int h, bool lowerCase,
                         const std::string& trailer)
{
    const char* digits = lowerCase ? "0123456789abcdef" : "0123456789ABCDEF";
    std::string text;
    for (size_t k = 0; k * h < image.size(); ++k)
    {
        unsigned int sum = 0;
        for (unsigned int i = 0; i < h; ++i)
        {
            const unsigned char b = image[k * h + i];
            const char c1 = digits[b >> 4], c2 = digits[b & 15];
            text += c1;
            text += c2;
            sum += (unsigned char) c1 + (unsigned char) c2;
        }
        text += "0123456789ABCDEF"[(sum >> 4) & 15];
        text += "0123456789ABCDEF"[sum & 15];
    }
    return text + trailer;
}
} // namespace

TEST(ZUtilityControlString, ReadsPairsUntilCarriageReturn)
{
    auto buf = bytes("/GAIN:-3.5;/MUTE:1\r");
    unsigned int pos = 0;
    auto p = readPair(buf, pos);
    EXPECT_TRUE(p.ok);
    EXPECT_EQ(p.target, "/GAIN");
    EXPECT_EQ(p.data, "-3.5");
    EXPECT_EQ(pos, 11u);
    p = readPair(buf, pos);
    EXPECT_TRUE(p.ok);
    EXPECT_EQ(p.target, "/MUTE");
    EXPECT_EQ(p.data, "1");
    EXPECT_EQ(pos, 18u); // stays on the carriage return
    EXPECT_FALSE(readPair(buf, pos).ok);
}

TEST(ZUtilityControlString, ReaderEdgeCases)
{
    struct Case
    {
        std::string buffer;
        unsigned int start;
        bool ok;
        std::string target, data;
        unsigned int next;
    };
    const Case cases[] = {
        {"/X:;/Y:2\r", 0, true, "/X", "", 4},
        {"/X;:1\r", 0, false, "", "", 0},
        {"/X\r:1\r", 0, false, "", "", 0},
        {"/X", 0, false, "", "", 0},
        {"/X:", 0, false, "", "", 0},
        {"/X:12", 0, false, "", "", 0}, // no terminator before the end
        {"A/X:1\r", 0, false, "", "", 0},
        {"/X:1\r", 7, false, "", "", 7},
        {std::string("/CTL:a;b\rc\0;/N:1\r", 17), 0, true, "/CTL", "a;b\rc", 12},
        {std::string("/D_B1:\x01\x02\0/N:1\r", 14), 0, true, "/D_B1", "\x01\x02", 9},
        {"/CTL:abc", 0, true, "/CTL", "ab", 8}, // runs to the buffer's last byte
        {"/CTL:a", 0, true, "/CTL", "", 6},
    };
    for (const auto& c : cases)
    {
        auto buf = bytes(c.buffer);
        unsigned int pos = c.start;
        const auto p = readPair(buf, pos);
        EXPECT_EQ(p.ok, c.ok) << c.buffer;
        EXPECT_EQ(p.target, c.target) << c.buffer;
        EXPECT_EQ(p.data, c.data) << c.buffer;
        EXPECT_EQ(pos, c.next) << c.buffer;
    }
    unsigned char *t, *d;
    unsigned int pos = 0, tl, dl;
    EXPECT_FALSE(ZUtility::ZobtainNextTargetDataPairFromBuffer(nullptr, 10, pos, t, tl, d, dl));
}

TEST(ZUtilityControlString, WritesPairs)
{
    std::vector<unsigned char> buf(64, 0xAA);
    unsigned int pos = 0;
    ASSERT_TRUE(ZUtility::ZaddNextTargetNumericDataToBuffer(buf.data(), pos, "/A", 1));
    EXPECT_EQ(str(buf.data(), pos), "/A:1\r");
    ASSERT_TRUE(ZUtility::ZaddNextTargetNumericDataToBuffer(buf.data(), pos, "/B", 2));
    ASSERT_TRUE(ZUtility::ZaddNextTargetNumericDataToBuffer(buf.data(), (unsigned int) buf.size(), pos, "/G", -3));
    EXPECT_EQ(str(buf.data(), pos), "/A:1;/B:2;/G:-3\r");
    EXPECT_EQ(pos, 16u);

    // Round trip through the reader.
    unsigned int r = 0;
    std::string seen;
    for (auto p = readPair(buf, r); p.ok; p = readPair(buf, r))
        seen += p.target + "=" + p.data + " ";
    EXPECT_EQ(seen, "/A=1 /B=2 /G=-3 ");
}

TEST(ZUtilityControlString, WriterRefusesWhatDoesNotFit)
{
    std::vector<unsigned char> buf(12, 0xAA);
    unsigned int pos = 0;
    ASSERT_TRUE(ZUtility::ZaddNextTargetNumericDataToBuffer(buf.data(), 12, pos, "/A", 1)); // 5 bytes
    const auto before = buf;
    // Needs 8 bytes, 7 remain.
    EXPECT_FALSE(ZUtility::ZaddNextTargetNumericDataToBuffer(buf.data(), 12, pos, "/BCD", 10));
    EXPECT_EQ(buf, before);
    EXPECT_EQ(pos, 5u);
    // Needs exactly 7.
    EXPECT_TRUE(ZUtility::ZaddNextTargetNumericDataToBuffer(buf.data(), 12, pos, "/BCD", 1));
    EXPECT_EQ(str(buf.data(), pos), "/A:1;/BCD:1\r");

    unsigned int far = 0xFFFFFFF0u;
    EXPECT_FALSE(ZUtility::ZaddNextTargetNumericDataToBuffer(buf.data(), 12, far, "/A", 1));
    EXPECT_FALSE(ZUtility::ZaddNextTargetNumericDataToBuffer(nullptr, 12, pos, "/A", 1));

    // Numeric data into a raw target is still written.
    std::vector<unsigned char> big(32);
    pos = 0;
    EXPECT_TRUE(ZUtility::ZaddNextTargetNumericDataToBuffer(big.data(), 32, pos, "/CTL7", 5));
    EXPECT_EQ(str(big.data(), pos), "/CTL7:5\r");
}

TEST(ZUtilityFirmware, TrailerRead)
{
    const std::string text = "ABCD" + std::string("010400821A2bFF");
    unsigned int count = 1, length = 1, first = 1, second = 1;
    ASSERT_TRUE(
        ZUtility::ZgetVarnelloFirmwareInfo(text.data(), (unsigned int) text.size(), count, length, first, second));
    EXPECT_EQ(count, 0x104u);
    EXPECT_EQ(length, 0x82u);
    EXPECT_EQ(first, 0x1Au);
    EXPECT_EQ(second, 0x2Bu);

    count = 7;
    EXPECT_FALSE(ZUtility::ZgetVarnelloFirmwareInfo(text.data(), 13, count, length, first, second));
    EXPECT_FALSE(ZUtility::ZgetVarnelloFirmwareInfo(text.data(), 2101263, count, length, first, second));
    EXPECT_FALSE(ZUtility::ZgetVarnelloFirmwareInfo((const char*) nullptr, 20, count, length, first, second));
    EXPECT_EQ(count, 7u);
}

TEST(ZUtilityFirmware, InsertsModelAndReencodes)
{
    const unsigned int h = 64, count = 260;
    std::vector<unsigned char> image(h * count);
    for (size_t i = 0; i < image.size(); ++i)
        image[i] = (unsigned char) (i * 7 + 3);
    const std::string trailer = "010400821A2bFF";
    std::string text = makeFirmware(image, h, true, trailer);

    ASSERT_TRUE(ZUtility::ZinsertModelStringIntoVarnelloFirmware(&text[0], (unsigned int) text.size(), count, 2 * h + 2,
                                                                 "VX-400", "VX-400"));
    std::vector<unsigned char> expected = image;
    for (int i = 0; i < 6; ++i)
    {
        expected[0x4000 + i] = (unsigned char) "VX-400"[i];
        expected[0x4030 + i] = (unsigned char) "VX-400"[i];
    }
    EXPECT_EQ(text, makeFirmware(expected, h, false, trailer));
    EXPECT_EQ(text.substr(text.size() - 14), trailer);
}

TEST(ZUtilityFirmware, RefusesRecordsBeyondText)
{
    std::string text = makeFirmware(std::vector<unsigned char>(16, 0x11), 8, false, "000200120000FF");
    const std::string original = text;
    // Two records of 18 characters fit; three do not.
    EXPECT_FALSE(ZUtility::ZinsertModelStringIntoVarnelloFirmware(&text[0], 36, 3, 18, "M", "M"));
    EXPECT_FALSE(ZUtility::ZinsertModelStringIntoVarnelloFirmware(&text[0], (unsigned int) text.size(), 0xFFFF, 0xFFFF,
                                                                  "M", "M"));
    EXPECT_FALSE(
        ZUtility::ZinsertModelStringIntoVarnelloFirmware(&text[0], (unsigned int) text.size(), 2, 1, "M", "M"));
    EXPECT_EQ(text, original);
    EXPECT_TRUE(ZUtility::ZinsertModelStringIntoVarnelloFirmware(&text[0], 36, 2, 18, "M", "M"));
    EXPECT_EQ(text, original); // model offsets lie beyond these records

    std::string empty = "abcdef";
    EXPECT_TRUE(ZUtility::ZinsertModelStringIntoVarnelloFirmware(&empty[0], 6, 2, 3, "M", "M"));
    EXPECT_EQ(empty, "0000ef");
}

// Twelve digits at least, as "%012llX" gives them, up to all sixteen of the widest ID.
TEST(ZUtilityControlString, DeviceIDsInHexAsPrintfGivesThem)
{
    for (const juce::uint64 id :
         {(juce::uint64) 0, (juce::uint64) 0x10, (juce::uint64) 0xABCDEF, (juce::uint64) 0x1122334455,
          (juce::uint64) 0xFFFFFFFFFFFF, (juce::uint64) 0x1000000000000, ~(juce::uint64) 0})
    {
        char expected[24];
        std::snprintf(expected, sizeof(expected), "%012llX", (unsigned long long) id);
        std::string text = "0x";
        ZUtility::ZappendDeviceHex(text, id);
        EXPECT_EQ(text, std::string("0x") + expected);
    }
}
