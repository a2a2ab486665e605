/*
 * Pins the byte layout of preset slots for three device types, and the cache files built from
 * them. A typical test enables a preset, appends values to it, then reads the raw slot back
 * through ZgetFilledPresetBuffer or ZgetEntirePresetBuffer and compares fixed offsets. Varnello
 * slots have a fixed size and hold numbered values, while Tolmar slots grow and hold text pairs,
 * so each refuses the other's way of writing. Appending needs ZenablePreset first, and the cache
 * calls need a device ID other than 0. Failures are checked twice, by return value and by logged
 * text.
 */
#include "ZImageTestSupport.h"

#include "core/ZUtility.h"
#include "ids/raruzoviru/ZDSPRaruzoviruPreset.h"
#include "ids/tolmar/ZDSPTolmarPreset.h"
#include "ids/varnello/ZDSPVarnelloPreset.h"

#include <cstring>

using zimagetest::ImageTest;

// Adds nothing to ImageTest; it only gives these tests a suite name of their own.
class PresetImageTest : public ImageTest
{
};

// Slot layout checked here: byte 0 is zero, the name takes bytes 1 to 32, the hash 33 to 64, one
// enable byte per entry starts at 512, and the four-byte values start at 4608.
TEST_F(PresetImageTest, VarnelloSlotGoldenBytes)
{
    ZDSPVarnelloPreset preset;
    EXPECT_EQ(preset.ZgetNumOfSlots(), 200u);
    // A new object offers 200 slots. Initializing the header for device 9 lowers that to 70, so 69
    // becomes the last valid ID for ZhasPreset.
    preset.ZinitializePresetHeader(9);
    EXPECT_EQ(preset.ZgetNumOfSlots(), 70u);
    EXPECT_FALSE(preset.ZhasPreset(70));
    EXPECT_TRUE(logged("ZDSPZorvanPreset->ZhasPreset: Invalid preset ID:70"));

    EXPECT_FALSE(preset.ZwriteNextPresetValue(3, 1)); // not enabled
    ASSERT_TRUE(preset.ZenablePreset(3, "Evening", true));
    EXPECT_TRUE(preset.ZhasPreset(3));
    ASSERT_TRUE(preset.ZwriteNextPresetValue(3, 0x01020304));
    // The value -1 is stored as four 0xFF bytes, the same as an entry without a value. Only the
    // enable byte (0x00 for set, 0xFF for disabled) tells the two apart, which is why both kinds
    // are written here.
    ASSERT_TRUE(preset.ZwriteNextPresetValue(3, -1));
    ASSERT_TRUE(preset.ZwriteNextDisabledPresetValue(3));
    EXPECT_FALSE(preset.ZwriteNextPresetValue(3, juce::String("/x"), 1));
    EXPECT_TRUE(logged("ZDSPZorvanPreset::ZwriteNextPresetValue: Program error, should not be called"));

    juce::uint32 size = 0;
    // The returned pointer refers to the live slot, not to a copy: the hash generated further down
    // is read through this same pointer.
    const unsigned char* slot = preset.ZgetFilledPresetBuffer(3, size);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(size, 20992u);
    EXPECT_EQ(slot[0], 0x00);
    EXPECT_EQ(bytes(slot + 1, 8), bytes("Evening\0", 8));
    EXPECT_EQ(slot[65], 0xFF);
    const unsigned char enables[4] = {0x00, 0x00, 0xFF, 0xFF};
    EXPECT_EQ(bytes(slot + 512, 4), bytes(enables, 4));
    // Values are stored high byte first, so 0x01020304 gives 1, 2, 3, 4. The next four bytes are
    // the -1 and the last four belong to the disabled entry.
    const unsigned char values[12] = {1, 2, 3, 4, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(bytes(slot + 4608, 12), bytes(values, 12));
    EXPECT_EQ(preset.ZgetPresetName(3), "Evening");

    juce::int32 value = 0;
    EXPECT_TRUE(preset.ZgetPresetDataValue(3, 1, value));
    EXPECT_EQ(value, -1);
    EXPECT_FALSE(preset.ZgetPresetDataValue(3, 2, value)); // disabled entry
    EXPECT_FALSE(preset.ZgetPresetDataValue(4, 0, value)); // no preset
    // Valid indexes run from 0 to 4093, so 4094 is the first one refused.
    EXPECT_FALSE(preset.ZgetPresetDataValue(3, 4094, value));
    EXPECT_TRUE(logged("ZDSPVarnelloPreset->ZgetPresetDataValue: Invalid data index:4094"));
    EXPECT_FALSE(preset.ZgetPresetDataValue(200, 0, value));
    EXPECT_TRUE(logged("ZDSPVarnelloPreset->ZgetPresetDataValue: Invalid preset ID:200"));

    // The hash is taken with 0xFF in its own field, then written there.
    std::vector<unsigned char> copy(slot, slot + 20992);
    // Bytes 33 to 64 are the hash field. With it filled, the expected MD5 does not depend on a
    // hash that may already be stored there, so hashing the same preset twice gives the same
    // result.
    std::memset(copy.data() + 33, 0xFF, 32);
    const juce::String hash = preset.ZgenerateHash(3);
    EXPECT_EQ(hash, md5(copy.data(), copy.size()));
    // The MD5 text has 32 characters and fills the field exactly, leaving no room for a
    // terminating zero, so the length is passed explicitly.
    EXPECT_EQ(juce::String::fromUTF8(reinterpret_cast<const char*>(slot + 33), 32), hash);
    EXPECT_EQ(preset.ZgetHash(3), hash);
}

TEST_F(PresetImageTest, VarnelloSlotTakes4094Values)
{
    ZDSPVarnelloPreset preset;
    ASSERT_TRUE(preset.ZenablePreset(0, "A", false));
    // Odd entries get a value and even ones are disabled. Both kinds use up an entry, so together
    // they fill the slot.
    for (int i = 0; i < 4094; ++i)
        ASSERT_TRUE(i % 2 ? preset.ZwriteNextPresetValue(0, i) : preset.ZwriteNextDisabledPresetValue(0));
    EXPECT_FALSE(preset.ZwriteNextPresetValue(0, 1));
    EXPECT_FALSE(preset.ZwriteNextDisabledPresetValue(0));
    juce::uint32 size = 0;
    const unsigned char* slot = preset.ZgetFilledPresetBuffer(0, size);
    // Entry 4094 was never written. Its enable byte and the last eight value bytes, 20984 to
    // 20991, must still hold the fill; the refused writes above must not have touched them.
    EXPECT_EQ(slot[512 + 4094], 0xFF);
    EXPECT_EQ(bytes(slot + 4608 + 4 * 4094, 8), std::vector<unsigned char>(8, 0xFF));
}

TEST_F(PresetImageTest, VarnelloValuesReadInOnePassMatchOneByOne)
{
    ZDSPVarnelloPreset preset;
    preset.ZinitializePresetHeader(9);
    ASSERT_TRUE(preset.ZenablePreset(2, "A", false));
    // Every third entry is disabled and the rest hold i - 2000, so entry 1 is -1999 and entry 4093
    // is 2093. That covers both signs as well as gaps.
    for (int i = 0; i < 4094; ++i)
        ASSERT_TRUE(i % 3 ? preset.ZwriteNextPresetValue(2, i - 2000) : preset.ZwriteNextDisabledPresetValue(2));

    struct Case
    {
        juce::uint16 preset;
        juce::uint32 count;
        bool read;
    };
    // Whole slot, a prefix, a preset not there, one past the last entry, a preset ID out of range.
    for (const Case c :
         {Case{2, 4094, true}, Case{2, 5, true}, Case{3, 10, false}, Case{2, 4095, false}, Case{200, 10, false}})
    {
        SCOPED_TRACE(juce::String(c.preset) + " " + juce::String(c.count));
        // The start values 7 and 9 are markers. No entry of set may still be 9 afterwards, so the
        // call has to write each one, even when it fails.
        std::vector<juce::int32> values(c.count, 7);
        std::vector<unsigned char> set(c.count, 9);
        EXPECT_EQ(preset.ZgetPresetDataValues(c.preset, c.count, values.data(), set.data()), c.read);
        for (juce::uint32 i = 0; i < c.count; ++i)
        {
            juce::int32 one = 0;
            // When the whole read is refused, each entry must be reported as not set. A count of
            // 4095 therefore yields no values at all, although the first 4094 entries exist.
            const bool expected = c.read && preset.ZgetPresetDataValue(c.preset, i, one);
            ASSERT_EQ(set[i], expected ? 1 : 0) << i;
            if (expected)
                ASSERT_EQ(values[i], one) << i;
        }
    }
    // The log names the last index asked for: a count of 4095 reaches index 4094.
    EXPECT_TRUE(logged("ZDSPVarnelloPreset->ZgetPresetDataValues: Invalid data index:4094"));
    EXPECT_TRUE(logged("ZDSPVarnelloPreset->ZgetPresetDataValues: Invalid preset ID:200"));
}

TEST_F(PresetImageTest, NamesAreCutAt32Bytes)
{
    ZDSPTolmarPreset preset;
    const juce::String name = juce::String::repeatedString("n", 40);
    ASSERT_TRUE(preset.ZenablePreset(1, name, false));
    EXPECT_EQ(preset.ZgetPresetName(1), name.substring(0, 32));
    ZDSPVarnelloPreset varnello;
    // A name of exactly 32 bytes fills its field completely. Byte 33 already belongs to the hash,
    // so reading the name back has to stop at the field width instead of looking for a zero.
    ASSERT_TRUE(varnello.ZenablePreset(1, name.substring(0, 32), false));
    juce::uint32 size = 0;
    EXPECT_EQ(varnello.ZgetFilledPresetBuffer(1, size)[33], 0xFF); // no terminating zero
    EXPECT_EQ(varnello.ZgetPresetName(1), name.substring(0, 32));
}

TEST_F(PresetImageTest, TolmarSlotGoldenBytes)
{
    ZDSPTolmarPreset preset;
    // 199 is the highest valid ID, since a new object has 200 slots.
    ASSERT_TRUE(preset.ZenablePreset(199, "P", true));
    // For Tolmar, enabling alone does not make a preset exist; it needs at least one pair.
    // Varnello differs, as its preset counts as present right after ZenablePreset.
    EXPECT_FALSE(preset.ZhasPreset(199)); // nothing written yet
    EXPECT_EQ(preset.ZgenerateHash(199), "");
    ASSERT_TRUE(preset.ZwriteNextPresetValue(199, juce::String("/a"), 1));
    ASSERT_TRUE(preset.ZwriteNextPresetValue(199, juce::String("/b"), -2));
    EXPECT_TRUE(preset.ZhasPreset(199));
    EXPECT_FALSE(preset.ZwriteNextPresetValue(199, 5));
    EXPECT_FALSE(preset.ZwriteNextDisabledPresetValue(199));
    EXPECT_TRUE(logged("ZDSPZorvanPreset::ZwriteNextDisabledPresetValue: Program error, should not be called"));

    juce::uint32 size = 0;
    const unsigned char* slot = preset.ZgetFilledPresetBuffer(199, size);
    ASSERT_NE(slot, nullptr);
    // The filled size is the 80-byte header plus 11 bytes of text, not the capacity of the slot.
    EXPECT_EQ(size, 91u);
    // Bytes 0 and 1 hold the preset ID, 0x00C7 = 199. Bytes 2 to 5 hold the text length 11, both
    // high byte first. The name starts at byte 7.
    const unsigned char header[8] = {0x00, 0xC7, 0, 0, 0, 11, 0xFF, 'P'};
    EXPECT_EQ(bytes(slot, 8), bytes(header, 8));
    // Each pair is target, colon and value. A semicolon parts two pairs and a carriage return ends
    // the last one.
    EXPECT_EQ(bytes(slot + 80, 11), bytes("/a:1;/b:-2\r", 11));

    std::vector<unsigned char> copy(slot, slot + 91);
    // In a Tolmar slot the 32 hash bytes start at 39, after the name in bytes 7 to 38. The MD5
    // covers only the 91 filled bytes, so spare capacity never changes it.
    std::memset(copy.data() + 39, 0xFF, 32);
    EXPECT_EQ(preset.ZgenerateHash(199), md5(copy.data(), copy.size()));

    EXPECT_FALSE(preset.ZwriteNextPresetValue(200, juce::String("/a"), 1));
    EXPECT_TRUE(logged("ZDSPTolmarPreset->ZwriteNextPresetValue: Invalid preset ID:200"));
    ZDSPRaruzoviruPreset raruzoviru;
    EXPECT_FALSE(raruzoviru.ZwriteNextPresetValue(200, juce::String("/a"), 1));
    EXPECT_TRUE(logged("ZDSPRaruzoviruPreset->ZwriteNextPresetValue: Invalid preset ID:200"));
}

TEST_F(PresetImageTest, TolmarSlotGrowsWithItsPairsUpToItsCap)
{
    ZDSPTolmarPreset preset;
    ASSERT_TRUE(preset.ZenablePreset(5, "Big", false));
    // The slot starts small and grows on demand, so enabling a preset must not reserve the full 1
    // MiB.
    EXPECT_LE(preset.ZgetSlotCapacity(5), 80u + 4096u);

    // Fill to the 1 MiB cap: every pair up to the last that fits is kept, the next is refused.
    const juce::String target = "/DSP/Module/12/3/4/" + juce::String::repeatedString("x", 40);
    int written = 0;
    // The value changes with each pair, so a lost or repeated pair would show in the byte
    // comparison below.
    while (preset.ZwriteNextPresetValue(5, target, written))
        ++written;
    const juce::uint32 length = preset.ZgetDataLength(5);
    EXPECT_LE(length, 1048576u - 80u);
    // Shows that the loop stopped because the slot was full. The target has 59 characters, and
    // with a colon, five digits and a separator the next pair needs 66 bytes, so fewer than 69 may
    // be left.
    EXPECT_GT(length + target.length() + 10, 1048576u - 80u);
    EXPECT_LE(preset.ZgetSlotCapacity(5), 1048576u);

    // The bytes match what appending into a full-size buffer gives.
    std::vector<unsigned char> reference(1048576, 0xFF);
    // The limit passed to ZUtility is 1048576 - 80, the room left for text after the header, so
    // both ways of appending face the same cap.
    unsigned int position = 0;
    for (int i = 0; i < written; ++i)
        ASSERT_TRUE(ZUtility::ZaddNextTargetNumericDataToBuffer(reference.data(), 1048576 - 80, position, target, i));
    juce::uint32 size = 0;
    const unsigned char* slot = preset.ZgetFilledPresetBuffer(5, size);
    EXPECT_EQ(position, length);
    EXPECT_EQ(bytes(slot + 80, length), bytes(reference.data(), length));
}

TEST_F(PresetImageTest, EntireBufferClearAndHashAccessors)
{
    ZDSPTolmarPreset preset;
    juce::uint32 size = 0;
    // Preset 7 was never enabled. Asking for its entire buffer still creates a full-size slot
    // filled with 0xFF.
    unsigned char* whole = preset.ZgetEntirePresetBuffer(7, size);
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(size, 1048576u);
    EXPECT_EQ(whole[1048575], 0xFF);
    ASSERT_NE(preset.ZgetFilledPresetBuffer(7, size), nullptr);
    // Only the header counts as filled. The length field of this slot is still all 0xFF, which
    // must be taken as no data and not as a huge length.
    EXPECT_EQ(size, 80u);

    // A partly grown slot is completed to the full size, old bytes kept.
    ASSERT_TRUE(preset.ZenablePreset(8, "Q", false));
    ASSERT_TRUE(preset.ZwriteNextPresetValue(8, juce::String("/q"), 3));
    // The pointer is fetched again because growing a slot may move its bytes.
    whole = preset.ZgetEntirePresetBuffer(8, size);
    EXPECT_EQ(bytes(whole + 80, 5), bytes("/q:3\r", 5));
    EXPECT_EQ(whole[1048575], 0xFF);

    preset.ZgenerateAllHash();
    EXPECT_EQ(preset.ZgetHash(8).length(), 32);
    preset.ZclearPreset(8);
    EXPECT_EQ(preset.ZgetHash(8), "");
    // Clearing drops the buffer itself, so the getter returns null instead of an empty 80-byte
    // slot.
    EXPECT_EQ(preset.ZgetFilledPresetBuffer(8, size), nullptr);
    EXPECT_TRUE(logged("ZDSPZorvanPreset->ZgetFilledPresetBuffer: Null buffer detected"));
    EXPECT_EQ(preset.ZgetHash(200), "");
    EXPECT_TRUE(logged("ZDSPZorvanPreset->ZgetHash: Invalid preset ID:200"));
    preset.ZclearPreset(200);
    EXPECT_TRUE(logged("ZDSPZorvanPreset->ZclearPreset: Invalid preset ID:200"));
    EXPECT_EQ(preset.ZgetEntirePresetBuffer(200, size), nullptr);
    EXPECT_TRUE(logged("ZDSPZorvanPreset->ZgetEntirePresetBuffer: Invalid preset ID:200"));
    EXPECT_FALSE(preset.ZenablePreset(200, "x", false));
    EXPECT_TRUE(logged("ZDSPZorvanPreset->ZenablePreset: Invalid preset ID:200"));
}

// Giving back the trailing 0xFF bytes keeps every byte up to the last other one (at least one
// byte), whichever step of the scan meets it; the slot reads the same once grown again.
TEST_F(PresetImageTest, ReleasedSlotKeepsBytesUpToTheLastNonFillByte)
{
    // Positions on both sides of multiples of 8, 32 and 64, plus the first byte and the last two
    // of the 1 MiB slot, so that a scan working in blocks is tested at its edges.
    const size_t lastOther[] = {0, 1, 2, 7, 8, 9, 31, 32, 33, 34, 40, 63, 64, 65, 4095, 1048574, 1048575};
    for (size_t at : lastOther)
    {
        ZDSPTolmarPreset preset;
        juce::uint32 size = 0;
        unsigned char* whole = preset.ZgetEntirePresetBuffer(3, size);
        ASSERT_NE(whole, nullptr);
        // The lower byte is written first because for position 0 both writes hit the same byte,
        // and 0x22 has to remain.
        whole[at / 2] = 0x11;
        whole[at] = 0x22;
        preset.ZreleaseUnusedSpace();
        // Capacity is the last kept index plus one: with the last other byte at 33, 34 bytes stay.
        EXPECT_EQ(preset.ZgetSlotCapacity(3), (juce::uint32) at + 1) << at;
        // Fetching the whole buffer grows the slot again and refills the released tail with 0xFF.
        // The earlier pointer must not be used after the release.
        whole = preset.ZgetEntirePresetBuffer(3, size);
        EXPECT_EQ(whole[at], 0x22) << at;
        if (at / 2 != at)
            EXPECT_EQ(whole[at / 2], 0x11) << at;
        // Position 1048575 is the last byte, so there is no following byte to look at.
        if (at + 1 < size)
            EXPECT_EQ(whole[at + 1], 0xFF) << at;
    }
    // A slot all 0xFF keeps one byte.
    ZDSPTolmarPreset preset;
    juce::uint32 size = 0;
    ASSERT_NE(preset.ZgetEntirePresetBuffer(4, size), nullptr);
    preset.ZreleaseUnusedSpace();
    EXPECT_EQ(preset.ZgetSlotCapacity(4), 1u);
}

// The pointer forms answer like the reference forms; a failure leaves the length alone.
TEST_F(PresetImageTest, PointerFormsOfTheBufferGetters)
{
    ZDSPVarnelloPreset preset;
    // 77 is a marker. No buffer exists yet, so the call fails and must leave it unchanged.
    juce::uint32 size = 77;
    EXPECT_EQ(preset.ZgetFilledPresetBuffer(3, &size), nullptr);
    EXPECT_EQ(size, 77u);
    unsigned char* whole = preset.ZgetEntirePresetBuffer(3, &size);
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(size, 20992u);
    size = 0;
    // Both getters hand out the same address. Varnello slots have a fixed size, so the filled
    // length equals the entire length.
    EXPECT_EQ(preset.ZgetFilledPresetBuffer(3, &size), whole);
    EXPECT_EQ(size, 20992u);
    // A null length pointer is allowed when the caller needs only the buffer.
    EXPECT_EQ(preset.ZgetEntirePresetBuffer(3, nullptr), whole);
    size = 5;
    EXPECT_EQ(preset.ZgetEntirePresetBuffer(200, &size), nullptr);
    EXPECT_EQ(size, 5u);
}

TEST_F(PresetImageTest, RaruzoviruPresenceFollowsItsText)
{
    ZDSPRaruzoviruPreset preset;
    EXPECT_FALSE(preset.ZhasPreset(4));
    preset.ZappendPresetText(4, "row");
    EXPECT_TRUE(preset.ZhasPreset(4)); // without a buffer
    EXPECT_FALSE(preset.ZhasPreset(200));
    // Initializing the header also discards the preset texts, so the preset is gone.
    preset.ZinitializePresetHeader(1);
    EXPECT_FALSE(preset.ZhasPreset(4));
}

TEST_F(PresetImageTest, VarnelloCacheFileSizesAndRoundTrip)
{
    ZDSPVarnelloPreset preset;
    // ZsetDeviceID leaves the slot count at 200, so the file holds 200 * 20992 = 4198400 bytes.
    // Unused slots are written too.
    preset.ZsetDeviceID(51);
    ASSERT_TRUE(preset.ZenablePreset(2, "Two", false));
    preset.ZwriteNextPresetValue(2, 22);
    ASSERT_TRUE(preset.ZwriteToCacheFile());
    EXPECT_EQ(dataFile("51_Preset.dat").getSize(), 4198400);
    // Initializing the header for device 51 lowers the count to 70 slots, and the rewritten file
    // shrinks to 70 * 20992 = 1469440 bytes.
    preset.ZinitializePresetHeader(51);
    ASSERT_TRUE(preset.ZenablePreset(2, "Two", false));
    preset.ZwriteNextPresetValue(2, 22);
    ASSERT_TRUE(preset.ZwriteToCacheFile());
    EXPECT_EQ(dataFile("51_Preset.dat").getSize(), 1469440);

    ZDSPVarnelloPreset loaded;
    // The reader is initialized the same way as the writer, so it expects the 70 slots the file
    // holds.
    loaded.ZinitializePresetHeader(51);
    ASSERT_TRUE(loaded.ZloadFromCacheFile());
    EXPECT_TRUE(loaded.ZhasPreset(2));
    EXPECT_FALSE(loaded.ZhasPreset(1));
    EXPECT_EQ(loaded.ZgetPresetName(2), "Two");
    EXPECT_EQ(loaded.ZgenerateHash(2), preset.ZgenerateHash(2));

    // A cut file loads what is complete and reports the failure.
    const auto whole = readFile("51_Preset.dat");
    // Leaves slots 0, 1 and 2 complete and five bytes of slot 3. Preset 2 is therefore still
    // loaded although the call returns false.
    ASSERT_TRUE(dataFile("51_Preset.dat").replaceWithData(whole.getData(), 3 * 20992 + 5));
    ZDSPVarnelloPreset cut;
    cut.ZinitializePresetHeader(51);
    EXPECT_FALSE(cut.ZloadFromCacheFile());
    EXPECT_TRUE(cut.ZhasPreset(2));
}

TEST_F(PresetImageTest, TolmarCacheFileRoundTripAndDamagedFiles)
{
    ZDSPTolmarPreset preset;
    EXPECT_FALSE(preset.ZwriteToCacheFile());
    EXPECT_TRUE(logged("ZDSPTolmarPreset->ZwriteToCacheFile: Cannot read, device ID 0"));
    EXPECT_FALSE(preset.ZloadFromCacheFile());
    EXPECT_TRUE(logged("ZDSPTolmarPreset->ZloadFromCacheFile: Cannot load, device ID 0"));

    preset.ZinitializePresetHeader(52);
    // The first, an inner and the last valid ID. Gaps between them are fine because each Tolmar
    // record carries its own ID.
    for (juce::uint16 id : {0, 3, 199})
    {
        ASSERT_TRUE(preset.ZenablePreset(id, "P" + juce::String(id), false));
        ASSERT_TRUE(preset.ZwriteNextPresetValue(id, juce::String("/x"), id));
    }
    ASSERT_TRUE(preset.ZenablePreset(4, "Empty", false)); // no data: not written
    preset.ZgenerateAllHash();
    ASSERT_TRUE(preset.ZwriteToCacheFile());
    // Records are packed without padding: "/x:0" and "/x:3" take 5 bytes with the ending return,
    // "/x:199" takes 7, so the file has 85 + 85 + 87 = 257 bytes.
    EXPECT_EQ(dataFile("52_Preset.dat").getSize(), (80 + 5) * 2 + 80 + 7);

    ZDSPTolmarPreset loaded;
    loaded.ZsetDeviceID(52);
    ASSERT_TRUE(loaded.ZloadFromCacheFile());
    for (juce::uint16 id : {0, 3, 199})
    {
        EXPECT_TRUE(loaded.ZhasPreset(id));
        EXPECT_EQ(loaded.ZgetHash(id), preset.ZgetHash(id));
        EXPECT_EQ(loaded.ZgetPresetName(id), "P" + juce::String(id));
    }
    EXPECT_FALSE(loaded.ZhasPreset(4));

    // The last record cut short: the earlier slots stay, the load reports failure.
    const auto whole = readFile("52_Preset.dat");
    // Two bytes less leaves 5 of the 7 text bytes of preset 199, which is the last record.
    ASSERT_TRUE(dataFile("52_Preset.dat").replaceWithData(whole.getData(), whole.getSize() - 2));
    ZDSPTolmarPreset cut;
    cut.ZsetDeviceID(52);
    EXPECT_FALSE(cut.ZloadFromCacheFile());
    EXPECT_TRUE(logged("Cannot read in full data segment of size :7"));
    EXPECT_TRUE(cut.ZhasPreset(3));
    EXPECT_FALSE(cut.ZhasPreset(199));

    // A record with an invalid ID is skipped; one with an oversized length stops the load.
    unsigned char records[2 * 80 + 3] = {};
    records[0] = 0x01;
    records[1] = 0x00; // ID 256
    records[5] = 3;
    records[83] = 0x00;
    records[84] = 0x07;
    // As the highest length byte, 0xFF makes the length 0xFF000000, which is 4278190080.
    records[85] = 0xFF; // length > 1 MiB
    ASSERT_TRUE(dataFile("52_Preset.dat").replaceWithData(records, 80 + 3 + 80));
    ZDSPTolmarPreset odd;
    odd.ZsetDeviceID(52);
    EXPECT_FALSE(odd.ZloadFromCacheFile());
    EXPECT_TRUE(logged("ZDSPTolmarPreset->ZloadFromCacheFile: Invalid preset ID:256"));
    EXPECT_TRUE(logged("ZDSPTolmarPreset->ZloadFromCacheFile: Invalid data segment size :"));

    ZDSPTolmarPreset missing;
    missing.ZsetDeviceID(53);
    EXPECT_FALSE(missing.ZloadFromCacheFile());
    EXPECT_TRUE(logged("ZDSPTolmarPreset->ZloadFromCacheFile: File Not Found53_Preset.dat"));
}

TEST_F(PresetImageTest, ReadBackHeaderClaimingMoreThanItsSlotIsNotCached)
{
    ZDSPTolmarPreset preset;
    preset.ZsetDeviceID(54);
    ASSERT_TRUE(preset.ZenablePreset(1, "A", false));
    ASSERT_TRUE(preset.ZwriteNextPresetValue(1, juce::String("/a"), 1));
    juce::uint32 size = 0;
    unsigned char* slot = preset.ZgetFilledPresetBuffer(1, size);
    // The pointer refers to the live slot, so this changes the real header: the length goes from 5
    // to 0x7F000005. Writing must compare it with the slot's own size before copying bytes.
    slot[2] = 0x7F; // data length far beyond the buffer
    // The slot is left out but the write still reports success, so the resulting file is empty.
    ASSERT_TRUE(preset.ZwriteToCacheFile());
    EXPECT_EQ(dataFile("54_Preset.dat").getSize(), 0);
}
