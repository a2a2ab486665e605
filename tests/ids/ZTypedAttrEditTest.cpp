#include <gtest/gtest.h>

#include "ids/generic/ZTypedAttrEdit.h"

namespace
{
using ID = ZDeviceGenericParameterID;

ID zlist()
{
    ID list;
    list.ZaddDeviceAttr((signed char) -3);        // 0
    list.ZaddDeviceAttr((unsigned short) 65535);  // 1
    list.ZaddDeviceAttr((long long) -5000000000); // 2
    list.ZaddDeviceAttr(0.25f);                   // 3
    list.ZaddDeviceAttr(false);                   // 4
    list.ZaddDeviceAttr(juce::String("abc"));     // 5
    const unsigned char bytes[] = {1};
    list.ZaddDeviceAttr(bytes, 1); // 6
    return list;
}
} // namespace

TEST(TypedAttrEdit, TextsAreShownAndStoredByTheRowsType)
{
    struct Case
    {
        int index;
        juce::uint32 code;
        const char* typed;
        bool stored;
        const char* shown; // after the store
    };
    const Case cases[] = {
        {0, ID::ZATTR_INT8, "-7 dB", true, "-7"},
        {0, ID::ZATTR_INT8, "nothing", true, "0"}, // no leading integer reads as 0
        {1, ID::ZATTR_UINT16, "65537", true, "1"}, // low 16 bits
        {2, ID::ZATTR_INT64, "-9000000000", true, "-9000000000"},
        {3, ID::ZATTR_FLOAT, "1.5kHz", true, "1.5"},
        {4, ID::ZATTR_BOOL, "5", true, "1"},
        {5, ID::ZATTR_STRING, "Main hall", true, "Main hall"},
        {6, ID::ZATTR_BINARY, "de ad", true, "de ad"},
        {6, ID::ZATTR_BINARY, "   ", false, "01"}, // no tokens: nothing stored
        {0, ID::ZATTR_UINT32, "12", false, ""},    // the entry is of another type
        {9, ID::ZATTR_UINT8, "12", false, ""},     // no such entry
        {0, ID::ZATTR_UNKNOWN, "12", false, ""},   // unknown type: nothing
    };
    for (const auto& c : cases)
    {
        ID list = zlist();
        EXPECT_EQ(ZTypedAttrEdit::ZstoreText(list, c.index, c.code, c.typed), c.stored) << c.typed;
        EXPECT_EQ(ZTypedAttrEdit::ZshowEntry(list, c.index, c.code), c.shown) << c.typed;
    }
    // A replaced string keeps the entries after it.
    ID list = zlist();
    ZTypedAttrEdit::ZstoreText(list, 5, ID::ZATTR_STRING, "a much longer text than the slot it had");
    EXPECT_EQ(ZTypedAttrEdit::ZshowEntry(list, 6, ID::ZATTR_BINARY), "01");
    EXPECT_EQ(ZTypedAttrEdit::ZshowEntry(list, 0, ID::ZATTR_INT8), "-3");
}
