// Typed device attribute lists: layout, growth, replacement, element format and reading.
#include "ids/generic/ZDeviceGenericParameterID.h"

#include "ZParameterIDTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
juce::String write(ZDeviceGenericParameterID& list)
{
    juce::MemoryOutputStream out;
    EXPECT_TRUE(list.ZupdateDeviceParamXML(&out));
    return out.toString();
}

// Starts follow from the slot lengths and the used length is their sum.
void expectConsistent(const ZDeviceGenericParameterID& list)
{
    ASSERT_EQ(list.deviceAttrType.size(), list.numOfDeviceAttr);
    ASSERT_EQ(list.deviceAttrData.size(), list.numOfDeviceAttr);
    ASSERT_EQ(list.deviceAttrDataLength.size(), list.numOfDeviceAttr);
    ASSERT_EQ(list.deviceAttrSlotLength.size(), list.numOfDeviceAttr);
    juce::uint32 offset = 0;
    for (int i = 0; i < list.numOfDeviceAttr; ++i)
    {
        EXPECT_EQ(list.deviceAttrData[i], list.deviceAttrBuffer.get() + offset) << i;
        EXPECT_EQ(list.deviceAttrSlotLength[i] % 4, 0u) << i;
        EXPECT_LE(list.deviceAttrDataLength[i], list.deviceAttrSlotLength[i]) << i;
        for (auto b = list.deviceAttrDataLength[i]; b < list.deviceAttrSlotLength[i]; ++b)
            EXPECT_EQ(list.deviceAttrData[i][b], 0) << i;
        offset += list.deviceAttrSlotLength[i];
    }
    EXPECT_EQ(list.deviceAttrLength, offset);
    EXPECT_LE(list.deviceAttrLength, list.deviceAttrBufferSize);
}
} // namespace

TEST(ZDeviceGenericParameterID, EmptyListWritesNothing)
{
    ZDeviceGenericParameterID list;
    EXPECT_EQ(list.numOfDeviceAttr, 0);
    EXPECT_EQ(list.deviceAttrBufferSize, 128u);
    EXPECT_EQ(write(list), "");
    EXPECT_EQ(ZDeviceGenericParameterID::ZgetParamTypeName(3), "Unsigend 16 bit Integer");
    EXPECT_EQ(ZDeviceGenericParameterID::ZgetParamTypeName(20), "Unknown");
}

TEST(ZDeviceGenericParameterID, SlotsFollowEachOther)
{
    ZDeviceGenericParameterID list;
    list.ZaddDeviceAttr((unsigned char) 7);
    list.ZaddDeviceAttr(juce::String("ab"));
    list.ZaddDeviceAttr(0.5);
    expectConsistent(list);
    EXPECT_EQ(list.deviceAttrLength, 16u);
    EXPECT_EQ(list.deviceAttrData[1] - list.deviceAttrBuffer.get(), 4);
    EXPECT_EQ(list.deviceAttrData[2] - list.deviceAttrBuffer.get(), 8);
    const unsigned char expected[8] = {7, 0, 0, 0, 'a', 'b', 0, 0};
    EXPECT_EQ(std::memcmp(list.deviceAttrBuffer.get(), expected, 8), 0);

    // Every overload records its code and widths.
    ZDeviceGenericParameterID all;
    const unsigned char bytes[3] = {1, 2, 3};
    all.ZaddDeviceAttr(bytes, 3);
    all.ZaddDeviceAttr((unsigned char) 1);
    all.ZaddDeviceAttr((unsigned short) 1);
    all.ZaddDeviceAttr((unsigned int) 1);
    all.ZaddDeviceAttr((unsigned long long) 1);
    all.ZaddDeviceAttr((signed char) 1);
    all.ZaddDeviceAttr((short) 1);
    all.ZaddDeviceAttr(1);
    all.ZaddDeviceAttr((long long) 1);
    all.ZaddDeviceAttr(1.0);
    all.ZaddDeviceAttr(true);
    all.ZaddDeviceAttr("text");
    all.ZaddDeviceAttr(1.0f);
    expectConsistent(all);
    const juce::uint32 valueLengths[] = {3, 1, 2, 4, 8, 1, 2, 4, 8, 8, 1, 4, 4};
    const juce::uint32 slotLengths[] = {4, 4, 4, 4, 8, 4, 4, 4, 8, 8, 4, 4, 4};
    for (int i = 0; i < 13; ++i)
    {
        EXPECT_EQ(all.deviceAttrType[i], (juce::uint32) i + 1);
        EXPECT_EQ(all.deviceAttrDataLength[i], valueLengths[i]);
        EXPECT_EQ(all.deviceAttrSlotLength[i], slotLengths[i]);
    }
}

TEST(ZDeviceGenericParameterID, GrowsToTheSizeNeeded)
{
    ZDeviceGenericParameterID list;
    juce::HeapBlock<unsigned char> big(1000);
    for (int i = 0; i < 1000; ++i)
        big[i] = (unsigned char) i;

    list.ZaddDeviceAttr(big.get(), 200);
    EXPECT_EQ(list.deviceAttrBufferSize, 256u);
    EXPECT_EQ(std::memcmp(list.deviceAttrData[0], big.get(), 200), 0);

    // One request far beyond 128 free bytes still fits whole.
    list.ZaddDeviceAttr(big.get(), 1000);
    EXPECT_GE(list.deviceAttrBufferSize, 1200u);
    EXPECT_EQ(list.deviceAttrBufferSize % 128, 0u);
    EXPECT_EQ(std::memcmp(list.deviceAttrData[1], big.get(), 1000), 0);
    expectConsistent(list);

    // Clearing keeps the buffer.
    const auto capacity = list.deviceAttrBufferSize;
    list.ZclearData();
    EXPECT_EQ(list.numOfDeviceAttr, 0);
    EXPECT_EQ(list.deviceAttrLength, 0u);
    EXPECT_EQ(list.deviceAttrBufferSize, capacity);
}

TEST(ZDeviceGenericParameterID, ReplaceMovesLaterEntries)
{
    ZDeviceGenericParameterID list;
    const unsigned char three[3] = {1, 2, 3};
    const unsigned char six[6] = {9, 8, 7, 6, 5, 4};
    list.ZaddDeviceAttr(three, 3);
    list.ZaddDeviceAttr(juce::String("tail"));
    list.ZaddDeviceAttr(5);

    list.ZreplaceDeviceAttr(0, six, 6);
    expectConsistent(list);
    EXPECT_EQ(list.deviceAttrData[1] - list.deviceAttrBuffer.get(), 8);
    EXPECT_EQ(std::memcmp(list.deviceAttrData[0], six, 6), 0);
    EXPECT_EQ(std::memcmp(list.deviceAttrData[1], "tail", 4), 0);

    list.ZreplaceDeviceAttr(0, six, 1);
    expectConsistent(list);
    EXPECT_EQ(list.deviceAttrData[1] - list.deviceAttrBuffer.get(), 4);
    EXPECT_EQ(std::memcmp(list.deviceAttrData[1], "tail", 4), 0);

    list.ZreplaceDeviceAttr(1, juce::String("a much longer text than before"));
    expectConsistent(list);
    int last = 0;
    std::memcpy(&last, list.deviceAttrData[2], 4);
    EXPECT_EQ(last, 5);

    // Wrong code or index: unchanged.
    const auto before = write(list);
    list.ZreplaceDeviceAttr(0, juce::String("text on binary"));
    list.ZreplaceDeviceAttr(1, six, 6);
    list.ZreplaceDeviceAttr(3, juce::String("x"));
    list.ZreplaceDeviceAttr(99, six, 6);
    EXPECT_EQ(write(list), before);
}

TEST(ZDeviceGenericParameterID, GoldenValueTexts)
{
    ZDeviceGenericParameterID list;
    const unsigned char bytes[2] = {0x0A, 0xFF};
    list.ZaddDeviceAttr(bytes, 2);
    list.ZaddDeviceAttr(true);
    list.ZaddDeviceAttr((short) -300);
    list.ZaddDeviceAttr(juce::String("R&D <1>"));
    list.ZaddDeviceAttr(0.5);
    list.ZaddDeviceAttr(1.0e7);
    list.ZaddDeviceAttr(3.14159f);
    list.ZaddDeviceAttr((unsigned long long) 18446744073709551615ull);
    list.ZaddDeviceAttr((long long) -5);
    list.ZaddDeviceAttr(nullptr, 0);
    EXPECT_EQ(write(list), "\n<DEV_ATTR  T=\"1\" V=\"0a ff\"> </DEV_ATTR>"
                           "\n<DEV_ATTR  T=\"11\" V=\"TRUE\"> </DEV_ATTR>"
                           "\n<DEV_ATTR  T=\"7\" V=\"-300\"> </DEV_ATTR>"
                           "\n<DEV_ATTR  T=\"12\" V=\"R&amp;D &lt;1&gt;\"> </DEV_ATTR>"
                           "\n<DEV_ATTR  T=\"10\" V=\"0.5\"> </DEV_ATTR>"
                           "\n<DEV_ATTR  T=\"10\" V=\"1e+07\"> </DEV_ATTR>"
                           "\n<DEV_ATTR  T=\"13\" V=\"3.14159\"> </DEV_ATTR>"
                           "\n<DEV_ATTR  T=\"5\" V=\"18446744073709551615\"> </DEV_ATTR>"
                           "\n<DEV_ATTR  T=\"9\" V=\"-5\"> </DEV_ATTR>"
                           "\n<DEV_ATTR  T=\"1\" V=\"\"> </DEV_ATTR>");

    zparamtest::LimitedStream limited(5);
    EXPECT_FALSE(list.ZupdateDeviceParamXML(&limited));
    EXPECT_EQ(limited.writes, 5);
}

TEST(ZDeviceGenericParameterID, ReadsWhatItWritesAndOddEntries)
{
    ZDeviceGenericParameterID list;
    list.ZaddDeviceAttr((unsigned char) 200);
    list.ZaddDeviceAttr((unsigned short) 65535);
    list.ZaddDeviceAttr((unsigned int) 4000000000u);
    list.ZaddDeviceAttr((signed char) -100);
    list.ZaddDeviceAttr(-123456);
    list.ZaddDeviceAttr(false);
    list.ZaddDeviceAttr(juce::String("quote \" here"));
    list.ZaddDeviceAttr(-2.25);
    const auto text = write(list);

    auto root = zparamtest::parse("<DEVICE>" + text + "</DEVICE>");
    ASSERT_NE(root, nullptr);
    ZDeviceGenericParameterID back;
    back.ZaddDeviceAttr(1); // replaced by reading
    back.ZloadDeviceParamXMLAttribute(root.get());
    expectConsistent(back);
    EXPECT_EQ(back.numOfDeviceAttr, list.numOfDeviceAttr);
    EXPECT_EQ(write(back), text);

    auto odd =
        zparamtest::parse("<DEVICE><dev_attr T=\"1\" V=\"0x1F 2\tzz\"/><DEV_ATTR V=\"5\"/><DEV_ATTR T=\"20\" V=\"x\"/>"
                          "<DEV_ATTR T=\"12\" v=\"lower\"/><DEV_ATTR T=\"11\" V=\"true\"/><OTHER T=\"2\" V=\"1\"/>"
                          "<DEV_ATTR T=\"2\" V=\"300\"/><DEV_ATTR T=\"1\"/></DEVICE>");
    ASSERT_NE(odd, nullptr);
    back.ZloadDeviceParamXMLAttribute(odd.get());
    expectConsistent(back);
    ASSERT_EQ(back.numOfDeviceAttr, 7);
    const unsigned char tokens[3] = {0x1F, 0x02, 0x00};
    EXPECT_EQ(back.deviceAttrDataLength[0], 3u);
    EXPECT_EQ(std::memcmp(back.deviceAttrData[0], tokens, 3), 0);
    EXPECT_EQ(back.deviceAttrType[1], 0u);
    EXPECT_EQ(back.deviceAttrSlotLength[1], 0u);
    EXPECT_EQ(back.deviceAttrType[2], 20u);
    EXPECT_EQ(back.deviceAttrSlotLength[2], 0u);
    EXPECT_EQ(back.deviceAttrType[3], 12u);
    EXPECT_EQ(back.deviceAttrDataLength[3], 0u); // lower-case v is not the value
    EXPECT_EQ(back.deviceAttrData[4][0], 0);     // only "TRUE" is true
    EXPECT_EQ(back.deviceAttrData[5][0], 44);    // 300 in 8 bits
    EXPECT_EQ(back.deviceAttrDataLength[6], 0u);
    EXPECT_EQ(write(back), "\n<DEV_ATTR  T=\"1\" V=\"1f 02 00\"> </DEV_ATTR>"
                           "\n<DEV_ATTR  T=\"0\" V=\"\"> </DEV_ATTR>"
                           "\n<DEV_ATTR  T=\"20\" V=\"\"> </DEV_ATTR>"
                           "\n<DEV_ATTR  T=\"12\" V=\"\"> </DEV_ATTR>"
                           "\n<DEV_ATTR  T=\"11\" V=\"FALSE\"> </DEV_ATTR>"
                           "\n<DEV_ATTR  T=\"2\" V=\"44\"> </DEV_ATTR>"
                           "\n<DEV_ATTR  T=\"1\" V=\"\"> </DEV_ATTR>");
}

TEST(ZDeviceGenericParameterID, CopyIsDeepAndIndependent)
{
    ZDeviceGenericParameterID source;
    juce::HeapBlock<unsigned char> big(300, true);
    source.ZaddDeviceAttr(big.get(), 300);
    source.ZaddDeviceAttr(juce::String("name"));

    ZDeviceGenericParameterID copy;
    copy.ZcopyFromDeviceIDObject(&source);
    copy.ZcopyFromDeviceIDObject(nullptr);
    expectConsistent(copy);
    EXPECT_EQ(copy.deviceAttrBufferSize, source.deviceAttrBufferSize);
    EXPECT_NE(copy.deviceAttrData[1], source.deviceAttrData[1]);
    EXPECT_EQ(write(copy), write(source));

    copy.ZreplaceDeviceAttr(1, juce::String("changed"));
    EXPECT_EQ(std::memcmp(source.deviceAttrData[1], "name", 4), 0);

    ZDeviceGenericParameterID assigned(copy);
    expectConsistent(assigned);
    EXPECT_EQ(write(assigned), write(copy));
}
