// Generic-protocol identifiers: element format, key attribute list, keys, copies and conversions.
#include "ids/generic/ZDSPGenericParameterID.h"
#include "ids/ZDSP3rdPartyParameterID.h"
#include "definitions/generic/ZGenericValueTable.h"

#include "core/ZUtility.h"

#include "ZParameterIDTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace
{
// A failed write is reported with EXPECT, so the text gathered up to that point is still returned
// and the caller's comparison shows where the element broke off.
juce::String write(ZDSPGenericParameterID& id)
{
    juce::MemoryOutputStream out;
    EXPECT_TRUE(id.ZupdateDSPParamXML(&out));
    return out.toString();
}

// Parses and loads in one step. gtest's ASSERT macros can only be used in functions returning
// void, so this helper uses EXPECT and guards the load itself. The result is never null: if the
// text does not parse, the caller gets a default identifier along with the reported failure.
std::unique_ptr<ZDSPGenericParameterID> read(const juce::String& text)
{
    auto element = zparamtest::parse(text);
    auto id = std::make_unique<ZDSPGenericParameterID>();
    EXPECT_NE(element, nullptr);
    if (element != nullptr)
    {
        EXPECT_TRUE(id->ZloadDSPParamXML(element.get()));
    }
    return id;
}

// Checks the layout rule of the key list: the slots lie back to back in one buffer, each a
// multiple of 4 bytes long. The size checks use ASSERT because the loop below indexes these
// arrays. ASSERT leaves only this helper, so the calling test carries on after a failure here.
void expectConsistentKeys(const ZDSPGenericParameterID& id)
{
    ASSERT_EQ(id.keyAttrType.size(), id.numOfKeyAttr);
    ASSERT_EQ(id.keyAttrData.size(), id.numOfKeyAttr);
    ASSERT_EQ(id.keyAttrDataLength.size(), id.numOfKeyAttr);
    ASSERT_EQ(id.keyAttrSlotLength.size(), id.numOfKeyAttr);
    juce::uint32 offset = 0;
    for (int i = 0; i < id.numOfKeyAttr; ++i)
    {
        // Each data pointer must point into this object's own buffer. This catches pointers left
        // behind when the buffer is reallocated, when an earlier slot changes size, or when an
        // identifier is copied.
        EXPECT_EQ(id.keyAttrData[i], id.keyAttrBuffer.get() + offset) << i;
        EXPECT_EQ(id.keyAttrSlotLength[i] % 4, 0u) << i;
        // The unused tail of a slot must be zero because the keys are hashed over the slots
        // including their padding. Stale bytes there would give two identifiers with equal
        // attributes different keys.
        for (auto b = id.keyAttrDataLength[i]; b < id.keyAttrSlotLength[i]; ++b)
            EXPECT_EQ(id.keyAttrData[i][b], 0) << i;
        offset += id.keyAttrSlotLength[i];
    }
    // The used length is the sum of the slots, padding included. It is separate from the capacity,
    // which may be larger.
    EXPECT_EQ(id.keyAttrLength, offset);
    EXPECT_LE(id.keyAttrLength, id.keyAttrBufferSize);
}

// The caller owns the table, while an identifier is given just the pointer. The tests therefore
// declare the table before the identifier, so that it is destroyed after it.
std::unique_ptr<ZGenericValueTable> table(const char* xml)
{
    auto element = zparamtest::parse(xml);
    auto t = std::make_unique<ZGenericValueTable>();
    t->ZloadXML(element.get());
    return t;
}

// Three bytes do not fill a 4-byte slot, so adding them exercises one byte of padding.
const unsigned char k123[] = {0x01, 0x02, 0x03};
} // namespace

// ---------------------------------------------------------------------------------------------
// Element

TEST(ZDSPGenericParameterID, NewIdentifierWritesOnlyTheAddress)
{
    // The address is written even when empty, while the other attributes are left out as long as
    // they hold their defaults.
    ZDSPGenericParameterID id;
    EXPECT_EQ(write(id), "\n<GENERIC_CONTROL IP=\"\">\n</GENERIC_CONTROL>");
}

TEST(ZDSPGenericParameterID, FullElementGoldenAndRoundTrip)
{
    // The fields are moved away from their defaults so that the optional attributes appear in the
    // element and their order is fixed by the golden text.
    ZDSPGenericParameterID id;
    id.deviceIP = "192.168.1.10";
    id.periodicRead = false;
    id.deviceProjectPermID = 3;
    id.protocolID = 2000001;
    id.writeMsgID = 1;
    id.readMsgID = 2;
    // This is above 2147483647, the largest signed 32-bit value, so handling it as signed anywhere
    // on the way out or back would show as a negative or cut number.
    id.readReplyMsgID = 4000000000u;
    id.dspMax = 100;
    id.dspMin = -10;
    id.numOfDecimal = 1;
    id.displayUnit = "dB";
    id.ZsetParameterDescriptionName("Gain & Mute");
    id.ZaddKeyAttr(k123, 3);
    id.ZaddKeyAttr(juce::String("IN"));
    id.ZaddDeviceAttr((unsigned short) 502);

    const juce::String text = write(id);
    // The comparison is exact, so the odd spacing counts too: a space before the closing bracket
    // of KEY_ATTR and two spaces after DEV_ATTR. Byte keys are written as two-digit hex values,
    // text and numbers as they read.
    EXPECT_EQ(text, "\n<GENERIC_CONTROL IP=\"192.168.1.10\" PERIODIC_READ=\"FALSE\" DEVICE_PERM_ID=\"3\""
                    " PROTOCOL=\"2000001\" WRITE_MSG_ID=\"1\" READ_MSG_ID=\"2\" READ_REPLY_ID=\"4000000000\""
                    " DSP_MAX=\"100\" DSP_MIN=\"-10\" DSP_DECIMAL=\"1\" DSP_UNIT=\"dB\" DESC_NAME=\"Gain &amp; Mute\">"
                    "\n<KEY_ATTR T=\"1\" V=\"01 02 03\" > </KEY_ATTR>"
                    "\n<KEY_ATTR T=\"12\" V=\"IN\" > </KEY_ATTR>"
                    "\n<DEV_ATTR  T=\"3\" V=\"502\"> </DEV_ATTR>"
                    "\n</GENERIC_CONTROL>");
    // The three bytes take a slot of 4 and "IN" takes another 4, which makes 8. The device
    // attribute adds nothing to the key buffer.
    EXPECT_EQ(id.keyAttrLength, 8u);

    auto back = read(text);
    // Writing the loaded identifier again must give the same text, which shows that no attribute
    // was dropped or altered by the reader.
    EXPECT_EQ(write(*back), text);
    EXPECT_EQ(back->readReplyMsgID, 4000000000u);
    EXPECT_EQ(back->keyAttrLength, 8u);
    // All 8 bytes are compared, so the padding has to match as well as the data.
    EXPECT_EQ(std::memcmp(back->keyAttrBuffer.get(), id.keyAttrBuffer.get(), 8), 0);
    EXPECT_EQ(back->ZgenerateProxyKey(), id.ZgenerateProxyKey());
    EXPECT_EQ(back->ZgenerateParamKey(), id.ZgenerateParamKey());
    EXPECT_EQ(back->numOfDeviceAttr, 1);
    expectConsistentKeys(*back);
}

TEST(ZDSPGenericParameterID, ReaderDefaultsAndFlags)
{
    struct Case
    {
        const char* element;
        bool periodic;
        int max, min, decimals;
    };
    // Absent attributes give the defaults: periodic on, maximum 1, minimum 0. Only the exact
    // upper-case FALSE turns periodic reading off here. A number that is present but has no digits
    // reads as 0 instead of keeping the default, so DSP_MAX="x" gives 0 and not 1; leading spaces,
    // a sign and trailing letters are tolerated.
    const std::vector<Case> cases = {
        {"<GENERIC_CONTROL/>", true, 1, 0, 0},
        {"<GENERIC_CONTROL PERIODIC_READ=\"FALSE\"/>", false, 1, 0, 0},
        {"<GENERIC_CONTROL PERIODIC_READ=\"false\"/>", true, 1, 0, 0},
        {"<GENERIC_CONTROL DSP_MAX=\"x\" DSP_MIN=\" -4y\" DSP_DECIMAL=\"+2\"/>", true, 0, -4, 2},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.element);
        auto id = read(c.element);
        EXPECT_EQ(id->periodicRead, c.periodic);
        EXPECT_EQ(id->dspMax, c.max);
        EXPECT_EQ(id->dspMin, c.min);
        EXPECT_EQ(id->numOfDecimal, c.decimals);
        // Loading does not compute a key. The cache still holds -1, the value for an identifier
        // that has not been keyed.
        EXPECT_EQ(id->ZgetCachedProxyKey(), -1);
    }
    // Values too wide for their field keep the low bits: 65537 is 65536 + 1 and leaves 1 in 16
    // bits, and 4294967297 is 2^32 + 1 and leaves 1 in 32 bits.
    auto wide = read("<GENERIC_CONTROL DEVICE_PERM_ID=\"65537\" PROTOCOL=\"4294967297\"/>");
    EXPECT_EQ(wide->deviceProjectPermID, 1);
    EXPECT_EQ(wide->protocolID, 1u);
}

TEST(ZDSPGenericParameterID, KeyAttrChildrenAreReadLikeDeviceAttributes)
{
    // Five of these children become key attributes, including the lower-case tag, the one with
    // code 20 and the one with no code at all. OTHER is skipped and DEV_ATTR goes to the separate
    // device list.
    auto id = read("<GENERIC_CONTROL>"
                   "<key_attr T=\"1\" V=\"1f 2 zz\"/>"
                   "<KEY_ATTR T=\"20\" V=\"5\"/>"
                   "<KEY_ATTR V=\"5\"/>"
                   "<KEY_ATTR T=\"8\" V=\"-300\"/>"
                   "<KEY_ATTR T=\"12\"/>"
                   "<OTHER T=\"8\" V=\"1\"/>"
                   "<DEV_ATTR T=\"11\" V=\"TRUE\"/>"
                   "</GENERIC_CONTROL>");
    ASSERT_EQ(id->numOfKeyAttr, 5);
    EXPECT_EQ(id->keyAttrType[0], 1u);
    // There is one byte per space-separated token. "1f 2 zz" gives 1F, 02 and 00: a token that is
    // not hex becomes zero and is not dropped, so the bytes after it would keep their positions.
    ASSERT_EQ(id->keyAttrDataLength[0], 3u);
    EXPECT_EQ(id->keyAttrData[0][0], 0x1F);
    EXPECT_EQ(id->keyAttrData[0][1], 0x02);
    EXPECT_EQ(id->keyAttrData[0][2], 0x00);
    EXPECT_EQ(id->keyAttrType[1], 20u);
    // The entry with code 20 keeps its place and its code but takes no bytes, so its V="5" is not
    // stored and the next entry starts at the same offset.
    EXPECT_EQ(id->keyAttrSlotLength[1], 0u);
    EXPECT_EQ(id->keyAttrType[2], 0u);
    int value = 0;
    // The number lies in the buffer as 4 raw bytes in the machine's own order. memcpy reads it
    // without assuming that the byte pointer may be used as an int pointer.
    std::memcpy(&value, id->keyAttrData[3], 4);
    EXPECT_EQ(value, -300);
    EXPECT_EQ(id->keyAttrType[4], 12u);
    // A text attribute without a V is an empty text, not an error, and still counts as an entry.
    EXPECT_EQ(id->keyAttrDataLength[4], 0u);
    EXPECT_EQ(id->numOfDeviceAttr, 1);
    expectConsistentKeys(*id);

    const juce::String text = write(*id);
    // Entries without stored data are written back with an empty V, so the "5" they were read with
    // is gone after one round trip.
    EXPECT_TRUE(text.contains("\n<KEY_ATTR T=\"20\" V=\"\" > </KEY_ATTR>"));
    EXPECT_TRUE(text.contains("\n<KEY_ATTR T=\"0\" V=\"\" > </KEY_ATTR>"));
    EXPECT_TRUE(text.contains("\n<KEY_ATTR T=\"8\" V=\"-300\" > </KEY_ATTR>"));

    // Reading again replaces the key list rather than adding to it.
    id->ZloadDSPParamXML(zparamtest::parse("<GENERIC_CONTROL/>").get());
    EXPECT_EQ(id->numOfKeyAttr, 0);
    EXPECT_EQ(id->numOfDeviceAttr, 0);
}

TEST(ZDSPGenericParameterID, FailedWriteStopsTheElement)
{
    ZDSPGenericParameterID id;
    id.ZaddKeyAttr(juce::String("A"));
    // "\n<GENERIC_CONTROL", IP, ">", four writes per key attribute, the end tag.
    for (int allowed = 0; allowed < 8; ++allowed)
    {
        // The opening takes 3 writes, the one key attribute 4 and the end tag 1, so budgets 0 to 7
        // must fail and 8 is just enough. Splitting or joining writes in the writer changes these
        // numbers even if the text stays the same.
        zparamtest::LimitedStream stream(allowed);
        EXPECT_FALSE(id.ZupdateDSPParamXML(&stream)) << allowed;
        EXPECT_EQ(stream.writes, allowed);
    }
    zparamtest::LimitedStream enough(8);
    EXPECT_TRUE(id.ZupdateDSPParamXML(&enough));
}

// ---------------------------------------------------------------------------------------------
// Key attribute list

TEST(ZDSPGenericParameterID, KeyListLayoutAndReplacement)
{
    // The type code follows from the C++ type of the argument, so the casts matter: a plain 7
    // would be an int and not the unsigned char that gets code 2.
    ZDSPGenericParameterID id;
    id.ZaddKeyAttr(k123, 3);
    id.ZaddKeyAttr((unsigned char) 7);
    id.ZaddKeyAttr(0.5);
    id.ZaddKeyAttr(juce::String("IN"));
    id.ZaddKeyAttr(true);
    id.ZaddKeyAttr((long long) -2);
    expectConsistentKeys(id);
    EXPECT_EQ(id.keyAttrType, juce::Array<juce::uint32>({1u, 2u, 10u, 12u, 11u, 9u}));
    // Small values are padded to 4 bytes, while the double and the long long take 8. The total is
    // 4 + 4 + 8 + 4 + 4 + 8 = 32.
    EXPECT_EQ(id.keyAttrSlotLength, juce::Array<juce::uint32>({4u, 4u, 8u, 4u, 4u, 8u}));

    const unsigned char six[] = {1, 2, 3, 4, 5, 6};
    // Six bytes need a slot of 8, so the first entry grows by 4 and the entries behind it have to
    // move. Reading the 7 and "IN" afterwards shows that their bytes and pointers moved together.
    id.ZreplaceKeyAttr(0, six, 6);
    expectConsistentKeys(id);
    EXPECT_EQ(id.keyAttrSlotLength[0], 8u);
    EXPECT_EQ(id.keyAttrData[1][0], 7);
    juce::String text;
    ASSERT_TRUE(id.ZreadKeyAttr(3, text));
    EXPECT_EQ(text, "IN");

    // Shrinking to one byte brings the slot back to 4 and the total back to 32. The consistency
    // check also proves that the second, third and fourth byte were zeroed and not left over from
    // the longer value.
    id.ZreplaceKeyAttr(0, six, 1);
    expectConsistentKeys(id);
    EXPECT_EQ(id.keyAttrLength, 32u);

    // Eleven characters need a slot of 12 where "IN" had 4, so this time an entry in the middle of
    // the list grows and the two after it move by 8.
    EXPECT_TRUE(id.ZreplaceKeyAttr(3, juce::String("LONGER NAME")));
    expectConsistentKeys(id);
    ASSERT_TRUE(id.ZreadKeyAttr(3, text));
    EXPECT_EQ(text, "LONGER NAME");

    // Wrong code or index: nothing changes.
    const auto before = id.keyAttrLength;
    EXPECT_FALSE(id.ZreplaceKeyAttr(0, juce::String("x")));
    // The count itself is the first invalid index.
    EXPECT_FALSE(id.ZreplaceKeyAttr((unsigned) id.numOfKeyAttr, juce::String("x")));
    // Entry 3 holds text, so replacing it with raw bytes is a wrong code too. This is checked
    // through the unchanged length below.
    id.ZreplaceKeyAttr(3, six, 6);
    EXPECT_EQ(id.keyAttrLength, before);
    // The marker shows that a failed read leaves the caller's string untouched.
    text = "kept";
    EXPECT_FALSE(id.ZreadKeyAttr(0, text));
    EXPECT_FALSE(id.ZreadKeyAttr(99, text));
    EXPECT_EQ(text, "kept");
}

TEST(ZDSPGenericParameterID, KeyBufferGrowsAndClearKeepsIt)
{
    ZDSPGenericParameterID id;
    // The size is already a multiple of 4, so it needs no padding; with the slot of 4 for "A" the
    // buffer must hold 304 bytes. Capacity comes in steps of 128, which makes 384 the smallest
    // that fits.
    std::vector<unsigned char> big(300, 0xAB);
    id.ZaddKeyAttr(juce::String("A"));
    id.ZaddKeyAttr(big.data(), (unsigned) big.size());
    // Growing the buffer may move it, so this also checks that the pointer of the first entry was
    // updated.
    expectConsistentKeys(id);
    EXPECT_GE(id.keyAttrBufferSize, 304u);
    EXPECT_EQ(id.keyAttrBufferSize % 128u, 0u);
    EXPECT_EQ(id.keyAttrData[1][299], 0xAB);

    // A device attribute and a cached key are set up first, so that the checks after ZclearData
    // can tell what it empties from what it keeps.
    id.ZaddDeviceAttr(1);
    id.ZgenerateProxyKey();
    const auto key = id.ZgetCachedProxyKey();
    const auto capacity = id.keyAttrBufferSize;
    id.ZclearData();
    EXPECT_EQ(id.numOfKeyAttr, 0);
    EXPECT_EQ(id.keyAttrLength, 0u);
    EXPECT_EQ(id.numOfDeviceAttr, 0);
    // Clearing resets the lengths and keeps the memory, so refilling the list need not allocate
    // again.
    EXPECT_EQ(id.keyAttrBufferSize, capacity);
    EXPECT_EQ(id.ZgetCachedProxyKey(), key); // caches stay until regenerated
}

// ---------------------------------------------------------------------------------------------
// Keys, identity, copies

TEST(ZDSPGenericParameterID, KeysHashTheKeyBufferOnly)
{
    ZDSPGenericParameterID a, b;
    for (auto* id : {&a, &b})
    {
        id->ZaddKeyAttr(k123, 3);
        id->ZaddKeyAttr(juce::String("IN"));
    }
    // Address, protocol and device attributes differ between the two identifiers, yet the keys
    // must come out equal, because the hash sees nothing but the key buffer.
    a.deviceIP = "192.168.1.10";
    b.deviceIP = "10.0.0.1";
    b.protocolID = 5;
    b.ZaddDeviceAttr(9);

    // This is the buffer as hashed: three bytes with one zero of padding, then "IN" with two.
    // Changing the slot size or the padding would change the keys of existing identifiers.
    const unsigned char expected[] = {1, 2, 3, 0, 'I', 'N', 0, 0};
    EXPECT_EQ(a.ZgenerateProxyKey(), (juce::int64) ZUtility::Zgenerate64BitHashForMemoryBlock(expected, 8));
    EXPECT_EQ(a.ZgenerateParamKey(), ZUtility::Zgenerate32BitHashForMemoryBlock(expected, 8));
    EXPECT_EQ(b.ZgenerateProxyKey(), a.ZgenerateProxyKey());
    // ZisTheSame compares cached keys, so both identifiers have to be keyed first, which the lines
    // above have done. It says nothing about the device: the next check fails for the same pair
    // because the addresses differ.
    EXPECT_TRUE(a.ZisTheSame(&b));
    EXPECT_FALSE(a.ZisTheSameDevice(&b));
    EXPECT_EQ(a.ZgetDevicePhysicalID(), 0x0F000000C0A8010Aull);

    // Generate keeps the cache; regenerate follows the new bytes.
    a.ZaddKeyAttr(1);
    // The cached key of b stands in for the old key of a, since the two were equal before the
    // attribute was added.
    EXPECT_EQ(a.ZgenerateProxyKey(), b.ZgetCachedProxyKey());
    EXPECT_NE(a.ZregenerateProxyKey(), b.ZgetCachedProxyKey());
    EXPECT_NE(a.ZregenerateParamKey(), b.ZgenerateParamKey());
}

TEST(ZDSPGenericParameterID, PhysicalIDFromNumberAndText)
{
    ZDSPGenericParameterID id;
    // The number is turned into dotted text as well, so deviceIP and the physical ID agree. The
    // getter adds the fixed top byte that the argument did not have.
    id.ZsetDevicePhysicalID(0xC0A8010Aull);
    EXPECT_EQ(id.deviceIP, "192.168.1.10");
    EXPECT_EQ(id.ZgetDevicePhysicalID(), 0x0F000000C0A8010Aull);
    // Regenerating the proxy key derives the physical ID from the text again, which must give the
    // same number.
    id.ZregenerateProxyKey();
    EXPECT_EQ(id.ZgetDevicePhysicalID(), 0x0F000000C0A8010Aull);

    // Text that is not four numbers from 0 to 255 gives address zero with the top byte still set.
    // An oversized part such as 300 is not cut to 8 bits; it makes the whole address zero.
    for (const char* bad : {"", "host.local", "1.2.3", "300.1.1.1"})
    {
        id.deviceIP = bad;
        id.ZregenerateProxyKey();
        EXPECT_EQ(id.ZgetDevicePhysicalID(), 0x0F00000000000000ull) << bad;
    }
    // The parameter key leaves the physical ID alone.
    id.ZsetDevicePhysicalID(0x01020304ull);
    id.ZregenerateParamKey();
    EXPECT_EQ(id.ZgetDevicePhysicalID(), 0x0F00000001020304ull);
}

TEST(ZDSPGenericParameterID, ComparisonsNeedTheSameFamily)
{
    ZDSPGenericParameterID a, b;
    ZDSP3rdPartyParameterID other;
    EXPECT_FALSE(a.ZisTheSame(&b)); // never keyed
    // Neither identifier has key attributes, so both hash an empty buffer and get the same key,
    // which makes them equal once they are keyed.
    a.ZgenerateProxyKey();
    b.ZgenerateProxyKey();
    other.ZgenerateProxyKey();
    EXPECT_TRUE(a.ZisTheSame(&b));
    EXPECT_FALSE(a.ZisTheSame(&other));
    EXPECT_FALSE(a.ZisTheSameDevice(&other));
    EXPECT_FALSE(a.ZisTheSame(nullptr));
    EXPECT_FALSE(a.ZisSimilarModuleParamType(nullptr));

    EXPECT_TRUE(a.ZisSimilarModuleParamType(&b));
    b.readReplyMsgID = 3;
    EXPECT_FALSE(a.ZisSimilarModuleParamType(&b));
    // Each field is put back before the next one is changed, so every check depends on a single
    // difference.
    b.readReplyMsgID = 0;
    b.numOfDecimal = 2;
    EXPECT_FALSE(a.ZisSimilarModuleParamType(&b));
    b.numOfDecimal = 0;
    b.deviceIP = "1.1.1.1"; // not part of the parameter type
    EXPECT_TRUE(a.ZisSimilarModuleParamType(&b));
}

TEST(ZDSPGenericParameterID, CopyTakesEverythingButTheProxyKey)
{
    auto values = table("<VALUE_TABLE TABLE_ID=\"0\"><ENTRY DSP=\"1\" UI=\"2\" DS=\"On\"/></VALUE_TABLE>");
    ZDSPGenericParameterID source;
    source.ZsetParameterDescriptionName("Input");
    source.deviceIP = "10.0.0.9";
    source.periodicRead = false;
    source.protocolID = 7;
    source.writeMsgID = 1;
    source.dspMax = 50;
    source.displayUnit = "%";
    source.valueTable = values.get();
    std::vector<unsigned char> big(200, 0x11);
    source.ZaddKeyAttr(big.data(), (unsigned) big.size()); // capacity differs from a new identifier's
    source.ZaddKeyAttr(juce::String("CH1"));
    source.ZaddDeviceAttr(juce::String("dev"));
    // Both keys are cached in the source, so the checks below can show that the parameter key
    // travels with the copy while the proxy key starts again at -1.
    source.ZgenerateParamKey();
    source.ZgenerateProxyKey();

    ZDSPGenericParameterID copy;
    copy.ZcopyFromIDObject(&source);
    EXPECT_EQ(write(copy), write(source));
    EXPECT_EQ(copy.keyAttrBufferSize, source.keyAttrBufferSize);
    // The copied entries must point into the copy's buffer. Pointers taken over from the source
    // would fail here.
    expectConsistentKeys(copy);
    // The table is shared by pointer, not duplicated.
    EXPECT_EQ(copy.valueTable, values.get());
    EXPECT_EQ(copy.paramKey, source.paramKey);
    EXPECT_EQ(copy.ZgetCachedProxyKey(), -1);
    EXPECT_EQ(copy.ZgenerateProxyKey(), source.ZgetCachedProxyKey());

    // The copy owns its buffer.
    source.ZreplaceKeyAttr(1, juce::String("CH2"));
    juce::String text;
    ASSERT_TRUE(copy.ZreadKeyAttr(1, text));
    EXPECT_EQ(text, "CH1");

    // From another family just the description name is taken, so protocolID keeps the 7 copied
    // earlier.
    ZDSP3rdPartyParameterID other;
    other.ZsetParameterDescriptionName("Other");
    copy.ZcopyFromIDObject(&other);
    EXPECT_EQ(copy.ZgetParameterDescriptionName(), "Other");
    EXPECT_EQ(copy.protocolID, 7u);
    copy.ZcopyFromIDObject(nullptr);
    // Copying onto itself must change nothing. A copy that cleared the target before reading the
    // source would lose both key attributes here.
    copy.ZcopyFromIDObject(&copy);
    EXPECT_EQ(copy.numOfKeyAttr, 2);
}

// ---------------------------------------------------------------------------------------------
// Conversions

TEST(ZDSPGenericParameterID, ConversionsWithoutValueTable)
{
    ZDSPGenericParameterID id;
    // One to three decimals move the point and fill with zeros, so -5 with two decimals is
    // "-0.05". Outside that range, as with 0, 4 and -1, the raw number is shown as it is.
    const std::vector<std::tuple<int, int, const char*>> display = {
        {2, 1234, "12.34"}, {2, -5, "-0.05"},  {1, 5, "0.5"},      {3, 1234, "1.234"},
        {0, 1234, "1234"},  {4, 1234, "1234"}, {-1, 1234, "1234"},
    };
    for (const auto& [decimals, raw, text] : display)
    {
        id.numOfDecimal = decimals;
        EXPECT_EQ(id.ZconvertUIRawToUIString(raw), text) << decimals;
    }

    // Halves round upwards, not away from zero: 0.125 gives 12.5 and then 13, while -0.125 gives
    // -12.5 and then -12. Four decimals still scale here, unlike in the display direction, and
    // five do not, so 1.5 becomes 2. Results beyond int stop at its limits and NaN gives 0.
    const std::vector<std::tuple<int, double, int>> entry = {
        {2, 0.125, 13},
        {2, -0.125, -12},
        {0, 2.5, 3},
        {4, 1.5, 15000},
        {5, 1.5, 2},
        {0, 1e300, std::numeric_limits<int>::max()},
        {0, -1e300, std::numeric_limits<int>::min()},
        {0, std::nan(""), 0},
    };
    for (const auto& [decimals, value, raw] : entry)
    {
        id.numOfDecimal = decimals;
        EXPECT_EQ(id.ZconvertUIDoubleToUIRaw(value), raw) << decimals << " " << value;
    }

    id.dspMax = 255;
    id.dspMin = 0;
    // The arguments are the control's maximum, its minimum and then the device value. 128 of 0 to
    // 255 on a control of 0 to 100 is 128 * 100 / 255 = 50.2, shown as 50. A device value outside
    // the range is not clamped, so -128 gives -50.
    EXPECT_EQ(id.ZconvertDSPRawToUIString(100, 0, 128), "50");
    EXPECT_EQ(id.ZconvertDSPRawToUIString(100, 0, -128), "-50");
    // An empty device range shows the control's minimum instead of dividing by zero.
    id.dspMax = id.dspMin = 7;
    EXPECT_EQ(id.ZconvertDSPRawToUIString(100, 10, 7), "10");
    // Extreme ranges do not overflow.
    id.dspMin = std::numeric_limits<int>::min();
    id.dspMax = std::numeric_limits<int>::max();
    // Both ranges span 4294967295, which does not fit an int, and their product is close to 2^64,
    // beyond a signed 64-bit integer. The top of the device range must still land on the top of
    // the control's range.
    EXPECT_EQ(id.ZconvertDSPRawToUIString(std::numeric_limits<int>::max(), std::numeric_limits<int>::min(),
                                          std::numeric_limits<int>::max()),
              juce::String(std::numeric_limits<int>::max()));
}

TEST(ZDSPGenericParameterID, ConversionsWithValueTable)
{
    auto values = table("<VALUE_TABLE TABLE_ID=\"1\" NUM_DECIMAL=\"1\">"
                        "<ENTRY DSP=\"100\" UI=\"7\" DS=\"2.5 dB\"/>"
                        "<ENTRY DSP=\"101\" UI=\"8\" DS=\"Off\"/>"
                        "<ENTRY DSP=\"102\" UI=\"9\" DS=\"4\"/>"
                        "</VALUE_TABLE>");
    ZDSPGenericParameterID id;
    id.valueTable = values.get();
    // With a table set, the strings come from its entries, so this setting matters just for the
    // fallback, where 5.8 becomes 58.
    id.numOfDecimal = 1;

    EXPECT_EQ(id.ZconvertUIRawToUIString(7), "2.5 dB");
    // A value the table does not list gives an empty string; there is no fallback to plain number
    // formatting.
    EXPECT_EQ(id.ZconvertUIRawToUIString(99), "");
    // The last argument, 101, is looked up as a device value. The control range in front of it
    // plays no part here.
    EXPECT_EQ(id.ZconvertDSPRawToUIString(100, 0, 101), "Off");
    EXPECT_EQ(id.ZconvertDSPRawToUIString(100, 0, 5), "");

    EXPECT_EQ(id.ZconvertUIDoubleToUIRaw(2.55), 7); // 25 in the one-decimal map
    EXPECT_EQ(id.ZconvertUIDoubleToUIRaw(4.3), 9);  // 43 misses, 4 in the integer map
    EXPECT_EQ(id.ZconvertUIDoubleToUIRaw(3.55), 9); // 36 misses, the nearest integer 4 does not
    EXPECT_EQ(id.ZconvertUIDoubleToUIRaw(5.8), 58); // both miss: the identifier's own rounding
    EXPECT_EQ(id.ZconvertUIDoubleToUIRaw(0.0), 8);  // "Off" has the display value 0
}

// ---------------------------------------------------------------------------------------------
// Value tables

TEST(ZGenericValueTable, ReadsLooksUpAndWritesBack)
{
    auto values = table("<VALUE_TABLE TABLE_ID=\"3\" NUM_DECIMAL=\"7\">"
                        "<ENTRY DSP=\"0\" UI=\"3\" DS=\"0.3\"/>"
                        "<ENTRY DSP=\"1\" UI=\"10\"/>"
                        "<ENTRY DSP=\"1\" UI=\"11\" DS=\"lost\"/>"
                        "<ENTRY DSP=\"2\" UI=\"3\" DS=\"a&amp;&quot;b\"/>"
                        "<OTHER DSP=\"9\"/>"
                        "</VALUE_TABLE>");
    EXPECT_EQ(values->tableID, 3);
    // The file asks for 7 decimals and the table limits it to 4, which is also what it writes
    // back.
    EXPECT_EQ(values->numOfDecimal, 4);
    int out = 0;
    EXPECT_TRUE(values->ZlookupUIRaw(1, out));
    EXPECT_EQ(out, 10);
    EXPECT_EQ(values->ZlookupDisplayString(1), "10"); // no DS: the UI text
    EXPECT_TRUE(values->ZlookupDSPRaw(11, out));      // a duplicate device value still maps its UI value
    EXPECT_EQ(out, 1);
    EXPECT_TRUE(values->ZlookupDSPRaw(3, out)); // first entry of a UI value wins
    EXPECT_EQ(out, 0);
    EXPECT_FALSE(values->ZlookupUIRaw(9, out));
    EXPECT_TRUE(values->ZlookupUIRawFromDisplayValue(0.3, out));
    EXPECT_EQ(out, 3);

    juce::MemoryOutputStream stream;
    ASSERT_TRUE(values->ZupdateXML(&stream));
    // The second entry for device value 1 is not written, so its mapping from UI value 11 does not
    // survive a round trip. The entry that had no DS now carries its UI text, and the special
    // characters are escaped again.
    EXPECT_EQ(stream.toString(), "\n<VALUE_TABLE TABLE_ID=\"3\" NUM_DECIMAL=\"4\">"
                                 "\n<ENTRY DSP=\"0\" UI=\"3\" DS=\"0.3\"></ENTRY>"
                                 "\n<ENTRY DSP=\"1\" UI=\"10\" DS=\"10\"></ENTRY>"
                                 "\n<ENTRY DSP=\"2\" UI=\"3\" DS=\"a&amp;&quot;b\"></ENTRY>"
                                 "\n</VALUE_TABLE>");
    auto back = table(stream.toString().toRawUTF8());
    EXPECT_EQ(back->ZlookupDisplayString(2), "a&\"b");
}

TEST(ZGenericValueTable, DisplayValuesAreFoundByRoundedKeys)
{
    // A display value that differs from an entry's by floating-point error finds that entry, not a
    // coarser one.
    auto close = table("<VALUE_TABLE TABLE_ID=\"0\" NUM_DECIMAL=\"2\">"
                       "<ENTRY DSP=\"0\" UI=\"20\" DS=\"0.2\"/>"
                       "<ENTRY DSP=\"1\" UI=\"29\" DS=\"0.29\"/>"
                       "</VALUE_TABLE>");
    int found = 0;
    // In binary floating point 0.29 * 100 comes out just under 29, so cutting off the fraction
    // would file the entry under 28. A lookup for 29 would then miss and could fall through to the
    // one-decimal step, where 0.2 answers with 20.
    EXPECT_TRUE(close->ZlookupUIRawFromDisplayValue(0.28 + 0.01, found));
    EXPECT_EQ(found, 29);
    EXPECT_TRUE(close->ZlookupUIRawFromDisplayValue(0.2, found));
    EXPECT_EQ(found, 20);

    auto values = table("<VALUE_TABLE TABLE_ID=\"0\" NUM_DECIMAL=\"1\">"
                        "<ENTRY DSP=\"0\" UI=\"23\" DS=\"2.3\"/>"
                        "<ENTRY DSP=\"1\" UI=\"-3\" DS=\"-0.3\"/>"
                        "</VALUE_TABLE>");
    int out = 0;
    // At one decimal 2.34 becomes 23.4 and rounds to key 23; -0.31 becomes -3.1 and rounds to -3,
    // so negative values find their entries too.
    EXPECT_TRUE(values->ZlookupUIRawFromDisplayValue(2.34, out));
    EXPECT_EQ(out, 23);
    EXPECT_TRUE(values->ZlookupUIRawFromDisplayValue(-0.31, out));
    EXPECT_EQ(out, -3);
    // The scaled value is far outside any integer key, so the lookup has to refuse it rather than
    // convert it.
    EXPECT_FALSE(values->ZlookupUIRawFromDisplayValue(1e30, out));

    auto negative =
        table("<VALUE_TABLE TABLE_ID=\"0\" NUM_DECIMAL=\"-1\"><ENTRY DSP=\"0\" UI=\"1\" DS=\"1\"/></VALUE_TABLE>");
    // A negative count is kept as it is, unlike one that is too high. It turns the lookup by
    // display value off, and the attribute is left out when writing.
    EXPECT_EQ(negative->numOfDecimal, -1);
    EXPECT_FALSE(negative->ZlookupUIRawFromDisplayValue(1.0, out));
    juce::MemoryOutputStream stream;
    ASSERT_TRUE(negative->ZupdateXML(&stream));
    EXPECT_FALSE(stream.toString().contains("NUM_DECIMAL"));
}
