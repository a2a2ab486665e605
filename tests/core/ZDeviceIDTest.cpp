/*
 * Checks that a device record survives being written as an XML element and read back, and how it
 * treats odd numbers, names and failing streams. Most tests fill a record, turn it into text with
 * elementOf, and either compare that text or load it into a second record through reload. A stream
 * that starts failing after a set number of writes shows where writing stops.
 */
#include <gtest/gtest.h>

#include "core/ZDeviceID.h"
#include "core/ZInputText.h"
#include "core/ZXMLAttributes.h"

#include <limits>

namespace
{
// Accepts the first `limit` writes, then fails every one.
class FailingStream : public juce::MemoryOutputStream
{
public:
    explicit FailingStream(int acceptedWrites) : limit(acceptedWrites) {}
    bool write(const void* data, size_t size) override
    {
        // The counter goes up for a refused write too, so a test can see whether the writer tried
        // again after the failure.
        if (writes++ >= limit)
            return false;
        return juce::MemoryOutputStream::write(data, size);
    }
    int writes = 0;

private:
    int limit;
};

// The using declaration makes the inherited reader public here, so a test can call it directly
// without building an element.
struct Probe : ZDeviceID
{
    using ZDeviceID::zreadUnsignedDecimal;
};

juce::String elementOf(ZDeviceID& device)
{
    juce::MemoryOutputStream stream;
    // A failed write is reported but does not end the helper; the caller still gets whatever text
    // was written.
    EXPECT_TRUE(device.ZupdateDeviceIDXML(&stream));
    return stream.toUTF8();
}

// Writes the record and reads it into a new one through the program's XML reader.
void reload(ZDeviceID& device, ZDeviceID& into)
{
    auto element = ZInputText::ZparseXMLText(elementOf(device));
    // A failed assertion returns from this helper only. The calling test goes on and compares a
    // record that was not loaded.
    ASSERT_NE(element, nullptr);
    into.ZloadDeviceIDXML(*element);
}
} // namespace

TEST(ZDeviceIDRecord, IdIsWrittenSoThatItReadsBack)
{
    const juce::uint64 max = std::numeric_limits<juce::uint64>::max();
    struct Case
    {
        juce::uint64 id;
        const char* text;
    };
    // The ID is unsigned in memory but written as a signed number, so values from 2^63 up get a
    // minus sign: 2^63 itself becomes -9223372036854775808. Reading has to wrap such a text back
    // to the same 64 bits.
    const Case cases[] = {
        {0, "0"},
        {0x001C420A0B0Cull, "121367038732"},
        {0x0F0000000A000005ull, "1080863910736691205"},
        {juce::uint64(std::numeric_limits<juce::int64>::max()), "9223372036854775807"},
        {max, "-1"}, // only from a file that held "-1"
        {juce::uint64(1) << 63, "-9223372036854775808"},
    };
    for (const auto& c : cases)
    {
        ZDeviceID device;
        device.deviceID = c.id;
        EXPECT_TRUE(elementOf(device).startsWith("\n<DEVICE ID=\"" + juce::String(c.text) + "\" MAC="));
        ZDeviceID copy;
        reload(device, copy);
        EXPECT_EQ(copy.deviceID, c.id) << c.text;
    }
}

TEST(ZDeviceIDRecord, TextsWithMarkupAndControlCharactersReadBackUnchanged)
{
    ZDeviceID device;
    device.deviceName = "Line 1\nLine 2\tA&B <\"x\"> 'y'\r";
    device.deviceVersion = "1.0\x01";
    device.devicePresetHashMap[7] = "h\"ash";
    const juce::String text = elementOf(device);
    EXPECT_TRUE(text.contains(" NAME=\"Line 1&#10;Line 2&#9;A&amp;B &lt;&quot;x&quot;&gt; &apos;y&apos;&#13;\""));
    EXPECT_FALSE(text.contains("\t"));

    ZDeviceID copy;
    reload(device, copy);
    EXPECT_EQ(copy.deviceName, device.deviceName);
    // A control character XML cannot hold comes back as the replacement character.
    EXPECT_EQ(copy.deviceVersion, "1.0" + juce::String::charToString(0xFFFD));
    EXPECT_EQ(copy.devicePresetHashMap[7], "h\"ash");
}

TEST(ZDeviceIDRecord, UnsignedDecimalReading)
{
    const juce::uint64 max = std::numeric_limits<juce::uint64>::max();
    // Leading blanks and a plus sign are skipped, and reading stops at the first other character,
    // so " \t42x" gives 42. Values past 64 bits stay at the maximum, while "-1" reaches the same
    // maximum by wrapping round.
    const std::pair<const char*, juce::uint64> cases[] = {
        {"", 0},
        {"abc", 0},
        {" \t42x", 42},
        {"+5", 5},
        {"18446744073709551615", max},
        {"18446744073709551616", max},
        {"99999999999999999999999", max},
        {"-1", max},
        {"9223372036854775808", juce::uint64(1) << 63},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(Probe::zreadUnsignedDecimal(text), value) << text;
}

TEST(ZDeviceIDRecord, ReusedRecordDropsMissingPresetHashesOnly)
{
    ZDeviceID device;
    device.devicePresetHashMap[5] = "five";
    device.devicePresetHashMap[6] = "six";
    device.devicePresetHashMap[250] = "kept";
    auto element =
        ZInputText::ZparseXMLText("<DEVICE PRESET_HASH_6=\"\" PRESET_HASH_0=\"zero\" PRESET_HASH_199=\"last\"/>");
    ASSERT_NE(element, nullptr);
    device.ZloadDeviceIDXML(*element);
    // Hash 5 goes because its attribute is absent and 6 because its attribute is empty. 250 lies
    // outside the presets 0 to 199 that an element can carry, so loading does not touch it.
    EXPECT_EQ(device.devicePresetHashMap.count(5), 0u);
    EXPECT_EQ(device.devicePresetHashMap.count(6), 0u);
    EXPECT_EQ(device.devicePresetHashMap[0], "zero");
    EXPECT_EQ(device.devicePresetHashMap[199], "last");
    EXPECT_EQ(device.devicePresetHashMap[250], "kept");
    // The hashes come last and in ascending order. 250 would follow 199 if it were written, so
    // this ending also shows that it is left out.
    EXPECT_TRUE(elementOf(device).endsWith(" PRESET_HASH_0=\"zero\" PRESET_HASH_199=\"last\">\n</DEVICE>"));
}

// Only the plain decimal names of presets 0 to 199 are hashes; the first of a repeated name wins.
TEST(ZDeviceIDRecord, PresetHashNamesOutsideThePlainFormAreIgnored)
{
    ZDeviceID device;
    auto element = ZInputText::ZparseXMLText(
        "<DEVICE PRESET_HASH_07=\"a\" PRESET_HASH_200=\"b\" PRESET_HASH_=\"c\" PRESET_HASH_1x=\"d\" "
        "preset_hash_2=\"e\" PRESET_HASH_0000=\"f\" PRESET_HASH_-1=\"g\" PRESET_HASH_12=\"twelve\" "
        "PRESET_HASH_12=\"again\" PRESET_HASH_7=\"seven\"/>");
    ASSERT_NE(element, nullptr);
    device.ZloadDeviceIDXML(*element);
    // "07" is refused rather than read as 7, which leaves that place to the later PRESET_HASH_7.
    const std::map<short, juce::String> expected{{7, "seven"}, {12, "twelve"}};
    EXPECT_EQ(device.devicePresetHashMap, expected);
}

TEST(ZDeviceIDRecord, FailedWriteStopsAtOnce)
{
    ZDeviceID device;
    device.deviceName = "N";
    // Writes: tag, ID, NAME, MAC, ...; the fourth (MAC) fails.
    FailingStream stream(3);
    EXPECT_FALSE(device.ZupdateDeviceIDXML(&stream));
    EXPECT_EQ(stream.toString(), "\n<DEVICE ID=\"0\" NAME=\"N\"");
    // Three accepted writes plus the refused one: a fifth would mean that writing went on after
    // the failure.
    EXPECT_EQ(stream.writes, 4);

    FailingStream none(0);
    EXPECT_FALSE(device.ZupdateDeviceIDXML(&none));
    EXPECT_EQ(none.writes, 1);
}

TEST(ZDeviceIDRecord, SetDeviceIPRefreshesTextsAndIgnoresNull)
{
    ZDeviceID device;
    const unsigned char mask[4] = {255, 255, 255, 0};
    std::memcpy(device.deviceSubnetMaskAddress, mask, 4);
    const unsigned char ip[4] = {192, 168, 1, 20};
    device.ZsetDeviceIP(ip);
    EXPECT_EQ(device.deviceIPAddressString, "192.168.1.20");
    EXPECT_EQ(device.deviceBroadcastAddressString, "192.168.1.255");
    device.ZsetDeviceIP(nullptr);
    EXPECT_EQ(device.deviceIPAddressString, "192.168.1.20");
}
