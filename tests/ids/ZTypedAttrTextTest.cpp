// The typed texts of attribute rows: what a row of each type accepts, stores and shows again.
#include <gtest/gtest.h>

#include "ids/generic/ZDSPGenericParameterID.h"
#include "ids/generic/ZTypedAttrText.h"

namespace
{
// One key entry of every code 1 to 13, each at the position of its code - 1.
void addOneOfEach(ZDSPGenericParameterID& id)
{
    const unsigned char bytes[] = {1, 2};
    id.ZaddKeyAttr(bytes, 2);
    id.ZaddKeyAttr((unsigned char) 0);
    id.ZaddKeyAttr((unsigned short) 0);
    id.ZaddKeyAttr((unsigned int) 0);
    id.ZaddKeyAttr((unsigned long long) 0);
    id.ZaddKeyAttr((signed char) 0);
    id.ZaddKeyAttr((short) 0);
    id.ZaddKeyAttr((int) 0);
    id.ZaddKeyAttr((long long) 0);
    id.ZaddKeyAttr(0.0);
    id.ZaddKeyAttr(false);
    id.ZaddKeyAttr("text");
    id.ZaddKeyAttr(0.0f);
}
} // namespace

TEST(ZTypedAttrText, EachTypeStoresAndShowsItsText)
{
    struct Case
    {
        juce::uint32 code;
        const char* typed;
        const char* shown;
    } cases[] = {
        {1, "0a 1B\tff", "0a 1b ff"},
        {1, "1ff zz", "ff 00"},
        {2, "300", "44"},
        {2, "abc", "0"},
        {3, " 65537x", "1"},
        {4, "4294967297", "1"},
        {5, "-1", "18446744073709551615"},
        {6, "-129", "127"},
        {7, "-5", "-5"},
        {8, "2147483648", "-2147483648"},
        {9, "-9223372036854775808", "-9223372036854775808"},
        {10, "2.5dB", "2.5"},
        {11, "5", "1"},
        {11, "0", "0"},
        {12, "a b\nc", "a b\nc"},
        {13, "0.5", "0.5"},
    };
    for (const auto& c : cases)
    {
        ZDSPGenericParameterID id;
        addOneOfEach(id);
        const int index = (int) c.code - 1;
        EXPECT_TRUE(ZTypedAttrText::ZstoreKeyAttr(id, index, c.code, c.typed)) << c.code << " " << c.typed;
        EXPECT_EQ(ZTypedAttrText::ZformatKeyAttr(id, index, c.code), c.shown) << c.code << " " << c.typed;
        // The entries behind keep their values.
        EXPECT_EQ(ZTypedAttrText::ZformatKeyAttr(id, 12, 13), c.code == 13 ? c.shown : "0");
    }
}

// A text is dropped when the row's type is not the entry's, for code 0, and for a byte string
// without tokens; the stored value stays.
TEST(ZTypedAttrText, MismatchesAreDropped)
{
    ZDSPGenericParameterID id;
    addOneOfEach(id);
    EXPECT_FALSE(ZTypedAttrText::ZstoreKeyAttr(id, 1, 3, "7"));
    EXPECT_FALSE(ZTypedAttrText::ZstoreKeyAttr(id, 0, 12, "x"));
    EXPECT_FALSE(ZTypedAttrText::ZstoreKeyAttr(id, 0, 1, " \n "));
    EXPECT_FALSE(ZTypedAttrText::ZstoreKeyAttr(id, 0, 0, "1"));
    EXPECT_FALSE(ZTypedAttrText::ZstoreKeyAttr(id, 40, 2, "1"));
    EXPECT_EQ(ZTypedAttrText::ZformatKeyAttr(id, 0, 1), "01 02");
    EXPECT_EQ(ZTypedAttrText::ZformatKeyAttr(id, 1, 2), "0");
    EXPECT_EQ(ZTypedAttrText::ZformatKeyAttr(id, 1, 3), "");
    EXPECT_EQ(ZTypedAttrText::Zformat(14, nullptr, 0), "");
    // Device attributes follow the same rules.
    ZDeviceGenericParameterID device;
    device.ZaddDeviceAttr((short) 1);
    device.ZaddDeviceAttr("name");
    EXPECT_TRUE(ZTypedAttrText::ZstoreDeviceAttr(device, 0, 7, "-300"));
    EXPECT_TRUE(ZTypedAttrText::ZstoreDeviceAttr(device, 1, 12, "longer name"));
    EXPECT_FALSE(ZTypedAttrText::ZstoreDeviceAttr(device, 1, 1, "0a"));
    EXPECT_EQ(ZTypedAttrText::ZformatDeviceAttr(device, 0, 7), "-300");
    EXPECT_EQ(ZTypedAttrText::ZformatDeviceAttr(device, 1, 12), "longer name");
}
