// Values and value sets: keys, value types, the DSP_V and PRESET elements, copy, apply, cleanup, clone.
#include "ZModuleTestSupport.h"
#include "core/ZOutputBuffer.h"
#include "core/ZXMLAttributes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <limits>
#include <vector>

using namespace zmod;

namespace
{
juce::String write(ZModuleValue& value)
{
    juce::MemoryOutputStream out;
    EXPECT_TRUE(value.ZupdateModuleValueXML(&out));
    return out.toUTF8();
}

// The three flags must stay the same as in the buffered write test, which compares this text with
// the output of its own call.
juce::String write(ZModulePreset& preset)
{
    juce::MemoryOutputStream out;
    EXPECT_TRUE(preset.ZupdateXML(&out, true, false, false));
    return out.toUTF8();
}

// The set is handed back even if loading failed, so a test that expects failure has to pass ok. A
// set without an ID attribute keeps the 0 given here.
std::unique_ptr<ZModulePreset> read(const juce::String& text, bool* ok = nullptr)
{
    auto preset = ZModulePreset::ZcreateEmpty(nullptr, 0);
    auto xml = parse(text);
    const bool loaded = xml != nullptr && preset->ZloadXML(xml.get());
    if (ok != nullptr)
        *ok = loaded;
    return preset;
}

// Keys come in the order the set holds its values, so comparing with a list checks the ordering as
// well as the contents.
juce::Array<juce::uint32> keys(const ZModulePreset& preset)
{
    juce::Array<juce::uint32> result;
    for (const auto& entry : preset.values)
        result.add(entry.key());
    return result;
}

// A missing key leaves the var void, which converts to 0 as an int. Tests therefore look for
// nonzero values.
juce::var get(const ZModulePreset& preset, juce::uint32 key)
{
    juce::var v;
    preset.ZgetValue(key, v);
    return v;
}
} // namespace

TEST(ZModuleValue, KeyIsTypeChannelAuxParameterAndPrintsAsEightHexDigits)
{
    // One byte each, type highest: 3 * 16777216 + 1 * 65536 + 0 * 256 + 7 = 50397191, or 03010007
    // in hex.
    EXPECT_EQ(ZmakeParamKey(3, 1, 0, 7), 50397191u);
    EXPECT_EQ(ZformatParamKey(50397191u), "03010007");
    EXPECT_EQ(ZformatParamKey(0xFFFFFFFFu), "ffffffff");
    ZZorvanModuleValue value;
    value.description = {255, 255, 255, 255};
    // The key is requested once before the parameter changes, so a value that treated this result
    // as cached would return it again below.
    EXPECT_EQ(value.ZgenerateParamKey(), 0xFFFFFFFFu);
    value.description.parameter = 1;
    EXPECT_EQ(value.ZgenerateParamKey(), 0xFFFFFF01u); // the all-ones key is never taken as cached
}

TEST(ZModuleValue, ElementPerValueType)
{
    juce::MemoryBlock bytes;
    // The explicit length makes this a block of exactly two bytes. Its first byte, 0a, shows that
    // the hex text keeps a leading zero.
    bytes.append("\x0a\xff", 2);
    struct Case
    {
        juce::var value;
        ZorvanValueDataType type;
        const char* element;
    };
    // An integer is written without VT, so a missing VT has to read back as integer. The other
    // types carry 1 to 4.
    const Case cases[] = {
        {42, Z_VALUE_DATA_TYPE_INTEGER, "\n<DSP_V MT=\"3\" C=\"1\" A=\"0\" P=\"7\" V=\"42\"></DSP_V>"},
        {true, Z_VALUE_DATA_TYPE_BOOLEAN, "\n<DSP_V MT=\"3\" C=\"1\" A=\"0\" P=\"7\" VT=\"1\" V=\"1\"></DSP_V>"},
        {false, Z_VALUE_DATA_TYPE_BOOLEAN, "\n<DSP_V MT=\"3\" C=\"1\" A=\"0\" P=\"7\" VT=\"1\" V=\"0\"></DSP_V>"},
        {-2.5, Z_VALUE_DATA_TYPE_DOUBLE, "\n<DSP_V MT=\"3\" C=\"1\" A=\"0\" P=\"7\" VT=\"2\" V=\"-2.5\"></DSP_V>"},
        {"a<\"b\">&", Z_VALUE_DATA_TYPE_STRING,
         "\n<DSP_V MT=\"3\" C=\"1\" A=\"0\" P=\"7\" VT=\"3\" V=\"a&lt;&quot;b&quot;&gt;&amp;\"></DSP_V>"},
        {bytes, Z_VALUE_DATA_TYPE_BINARY, "\n<DSP_V MT=\"3\" C=\"1\" A=\"0\" P=\"7\" VT=\"4\" V=\"0aff\"></DSP_V>"},
    };
    for (const auto& c : cases)
    {
        ZZorvanModuleValue value;
        value.description = {3, 1, 0, 7};
        value.ZsetValue(c.value);
        EXPECT_EQ(value.ZgetValueType(), c.type);
        const juce::String text = write(value);
        EXPECT_EQ(text, c.element);

        ZZorvanModuleValue back;
        auto xml = parse(text);
        ASSERT_TRUE(back.ZloadModuleValueXML(xml.get()));
        EXPECT_EQ(back.ZgetValueType(), c.type);
        // Writing the loaded value again checks the value itself, including unescaped text and
        // decoded bytes, without a comparison for each type.
        EXPECT_EQ(write(back), text);
        EXPECT_EQ(back.ZgenerateParamKey(), 50397191u);
    }
}

// V is written as the value's text conversion gives it, whatever the var holds under the stored type.
TEST(ZModuleValue, ValueTextMatchesTheTextConversionForEveryHeldKind)
{
    const juce::var held[] = {42,         (juce::int64) 0x123456789LL,
                              true,       false,
                              -2.5,       1.0 / 3.0,
                              1234567.0,  1e-5,
                              1e300,      std::numeric_limits<double>::infinity(),
                              "7.25",     "x",
                              juce::var()};
    // Counting through the types relies on the enumerators from integer to string being
    // consecutive.
    for (int type = Z_VALUE_DATA_TYPE_INTEGER; type <= Z_VALUE_DATA_TYPE_STRING; ++type)
        for (const auto& v : held)
        {
            ZZorvanModuleValue value;
            // Value and type are set directly because ZsetValue makes the type follow the value,
            // and mismatched pairs such as a string stored as a boolean could not arise.
            value.value = v;
            value.valueType = (ZorvanValueDataType) type;
            juce::MemoryOutputStream out;
            ASSERT_TRUE(value.ZupdateModuleValueXMLAttribute(&out));
            const juce::String expected =
                ZXMLAttributes::Zescape(ZUtility::ZconvertVarDataValueToString(v, (ZorvanValueDataType) type));
            // The comparison is anchored at the end, so V has to remain the last attribute
            // written.
            EXPECT_TRUE(out.toUTF8().endsWith(" V=\"" + expected + "\"")) << type << " " << out.toUTF8();
        }
}

TEST(ZModuleValue, ReadsBothDescriptionFormsAndRefusesUnknownTypes)
{
    ZZorvanModuleValue longForm, shortForm, emptyName;
    auto a = parse("<DSP_V MOD_DEF_NAME=\"EQ\" MOD_TYPE=\"2\" CHNL_ID=\"3\" AUX_ID=\"4\" PARAM_ID=\"5\" V=\"1\"/>");
    auto b = parse("<DSP_V MT=\"2\" C=\"3\" A=\"4\" P=\"5\" V=\"1\"/>");
    // Both forms are present with different types, 9 and 2. The expected key, 0x02030405, shows
    // that an empty definition name selects the short form.
    auto c = parse("<DSP_V MOD_DEF_NAME=\"\" MOD_TYPE=\"9\" MT=\"2\" C=\"3\" A=\"4\" P=\"5\"/>");
    ASSERT_TRUE(longForm.ZloadModuleValueXML(a.get()));
    ASSERT_TRUE(shortForm.ZloadModuleValueXML(b.get()));
    ASSERT_TRUE(emptyName.ZloadModuleValueXML(c.get()));
    EXPECT_EQ(longForm.ZgenerateParamKey(), shortForm.ZgenerateParamKey());
    EXPECT_EQ(emptyName.ZgenerateParamKey(), shortForm.ZgenerateParamKey());
    EXPECT_EQ((int) emptyName.ZgetValue(), 0); // no V: the empty text read as an integer

    // The value 5 lies just past binary, which is 4 and the highest type the element test reads
    // back.
    for (const char* type : {"5", "-1", "99"})
    {
        ZZorvanModuleValue bad;
        auto xml = parse(juce::String("<DSP_V MT=\"1\" VT=\"") + type + "\" V=\"1\"/>");
        EXPECT_FALSE(bad.ZloadModuleValueXML(xml.get())) << type;
    }
}

TEST(ZModuleValue, ComparatorOrdersCachedValuesOnly)
{
    // A value made without a display entry stands for one whose sort data has not been filled in
    // yet.
    auto make = [](const char* owner, const char* module, int channel, int aux, juce::uint8 p, bool cached)
    {
        auto v = std::make_unique<ZZorvanModuleValue>();
        v->description.parameter = p;
        if (cached)
            v->display.reset(new ZModuleValueDisplay{owner, module, channel, aux, {}, {}});
        return v;
    };
    auto a = make("Dev", "Gain", 0, -1, 9, true);
    auto b = make("Dev", "Gain", 0, -1, 200, true);
    auto c = make("Dev", "Gain", 1, -1, 1, true);
    auto d = make("Aaa", "Zzz", 5, 5, 5, true);
    auto e = make("Aaa", "Zzz", 5, 5, 5, false);
    // Read as a signed byte, 200 would be -56 and sort ahead of 9.
    EXPECT_LT(ZZorvanModuleValueComparator::compareElements(a.get(), b.get()), 0); // parameter as unsigned byte
    // Channel outranks parameter: b has parameter 200 on channel 0 and still comes before
    // parameter 1 on channel 1.
    EXPECT_LT(ZZorvanModuleValueComparator::compareElements(b.get(), c.get()), 0);
    // The owner name is compared first, so Aaa leads although its module name and channel are both
    // higher.
    EXPECT_GT(ZZorvanModuleValueComparator::compareElements(a.get(), d.get()), 0);
    // A missing display entry on one side makes the two compare as equal, so the entries must be
    // filled before a sort can give a meaningful order.
    EXPECT_EQ(ZZorvanModuleValueComparator::compareElements(a.get(), e.get()), 0);
}

TEST(ZModulePreset, SetGetAndTypeFollowsTheValue)
{
    auto preset = ZModulePreset::ZcreateEmpty(nullptr, 3);
    juce::var out = "untouched";
    // A failed lookup must leave the caller's variable as it was, which is why it starts with a
    // recognisable text.
    EXPECT_FALSE(preset->ZgetValue(0, 0, 0, 1, out));
    EXPECT_EQ(out.toString(), "untouched");
    EXPECT_TRUE(preset->ZsetValue(0, 255, 0, 1, 5));
    // Setting the same key again replaces the value and its type instead of adding a second entry.
    EXPECT_TRUE(preset->ZsetValue(0, 255, 0, 1, true));
    ASSERT_TRUE(preset->ZgetValue(0, 255, 0, 1, out));
    EXPECT_TRUE(out.isBool());
    EXPECT_EQ(preset->ZgetNumValues(), 1);
    EXPECT_EQ(preset->ZgetValueObject(ZmakeParamKey(0, 255, 0, 1))->ZgetValueType(), Z_VALUE_DATA_TYPE_BOOLEAN);
}

TEST(ZModulePreset, CopyApplyAndCleanup)
{
    ztest::LogCapture log(ZLOG_ERROR);
    auto source = ZModulePreset::ZcreateEmpty(nullptr, 0);
    source->ZsetValue(1u, 10);
    source->ZsetValue(2u, 20);
    auto target = ZModulePreset::ZcreateEmpty(nullptr, 1);
    target->ZsetValue(2u, 200);
    target->ZsetValue(3u, 300);

    auto copy = ZModulePreset::ZcreateEmpty(nullptr, 2);
    copy->ZsetValue(2u, 0);
    copy->ZsetValue(3u, 0);
    // The set the call is made on changes here. It ends with exactly the source's keys: 1 is
    // added, 2 is overwritten and 3 is removed.
    copy->ZcopyPreset(source.get());
    EXPECT_EQ(keys(*copy), juce::Array<juce::uint32>({1u, 2u}));
    EXPECT_EQ((int) get(*copy, 1u), 10);
    EXPECT_EQ((int) get(*copy, 2u), 20);

    // Here the argument is the one that changes, and only for keys it already holds. Key 2 goes
    // from 200 to 20, key 3 keeps 300, and key 1 is logged as an error instead of being added.
    source->ZapplyPreset(target.get());
    EXPECT_EQ(keys(*target), juce::Array<juce::uint32>({2u, 3u}));
    EXPECT_EQ((int) get(*target, 2u), 20);
    EXPECT_EQ((int) get(*target, 3u), 300);
    EXPECT_TRUE(log.contains("ZModulePreset::ZapplyPreset: Error applying preset value key:00000001"));

    // Cleanup changes the set it is called on, removing keys the argument lacks. Key 3 goes
    // because the source has only 1 and 2.
    target->ZcleanupPresetValueSet(source.get());
    EXPECT_EQ(keys(*target), juce::Array<juce::uint32>({2u}));
}

TEST(ZModulePreset, CloneKeepsTheTargetsValueOnADuplicateKey)
{
    ztest::LogCapture log(ZLOG_ERROR);
    auto source = ZModulePreset::ZcreateEmpty(nullptr, 7);
    source->ZsetValue(1u, 10);
    source->ZsetValue(2u, 20);
    auto target = ZModulePreset::ZcreateEmpty(nullptr, 0);
    target->ZsetValue(2u, 99);
    // Cloning adds to what the target already holds and does not clear it first, unlike
    // ZcopyPreset. Key 2 therefore stays at 99 and the clash is logged, while the ID 7 is taken
    // over.
    source->ZobjectClone(target.get(), false);
    EXPECT_EQ(target->presetID, 7);
    EXPECT_EQ((int) get(*target, 1u), 10);
    EXPECT_EQ((int) get(*target, 2u), 99);
    EXPECT_TRUE(log.contains("ZModulePreset::ZaddValue: Error adding DSP value to preset"));
}

TEST(ZModulePreset, ElementIsWrittenInAscendingKeyAndReadsBack)
{
    auto preset = ZModulePreset::ZcreateEmpty(nullptr, 12);
    // Values go in out of order on purpose: the keys are 05000001, 00ff0009 and 00010203, and the
    // text must list them in reverse.
    preset->ZsetValue(5, 0, 0, 1, 3);
    preset->ZsetValue(0, 255, 0, 9, 1.25);
    preset->ZsetValue(0, 1, 2, 3, "x");
    const juce::String text = write(*preset);
    EXPECT_EQ(text, "\n<PRESET DEF_ID=\"230000\" ID=\"12\">"
                    "\n<DSP_V MT=\"0\" C=\"1\" A=\"2\" P=\"3\" VT=\"3\" V=\"x\"></DSP_V>"
                    "\n<DSP_V MT=\"0\" C=\"255\" A=\"0\" P=\"9\" VT=\"2\" V=\"1.25\"></DSP_V>"
                    "\n<DSP_V MT=\"5\" C=\"0\" A=\"0\" P=\"1\" V=\"3\"></DSP_V>"
                    "\n</PRESET>");
    bool ok = false;
    auto back = read(text, &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(back->presetID, 12);
    EXPECT_EQ(write(*back), text);
}

// A save writes through an output buffer, which formats the sets in place: the same bytes as
// through any other stream, for every byte's digits and for sets of different IDs in turn.
TEST(ZModulePreset, BufferedWriteGivesTheSameBytes)
{
    std::vector<std::unique_ptr<ZModulePreset>> sets;
    // The IDs have one, three, four and five digits, so a formatter working in place meets numbers
    // of changing width from one set to the next.
    for (const juce::uint16 id : {0, 7, 199, 1000, 65535})
        sets.push_back(ZModulePreset::ZcreateEmpty(nullptr, id));
    sets[1]->objectID = 5;
    // Written as a subtraction because 2147483648 does not fit an int, so negating that literal
    // would not give an int constant.
    sets[2]->objectID = -2147483647 - 1;
    sets[3]->objectID = 1234567890;
    // These sit on both sides of the steps from one to two and from two to three digits, plus the
    // ends of the byte range.
    const int bytes[] = {0, 9, 10, 99, 100, 101, 199, 200, 255};
    for (size_t s = 0; s < sets.size(); ++s)
        for (int b : bytes)
            sets[s]->ZsetValue((juce::uint8) b, (juce::uint8) (255 - b), (juce::uint8) ((b + (int) s) % 256),
                               (juce::uint8) ((b * 7) % 256), b % 2 == 0 ? juce::var(-b * 100003) : juce::var(b));
    sets[4]->ZsetValue(1, 2, 3, 4, (juce::int64) -2147483648LL);
    sets[4]->ZsetValue(1, 2, 3, 5, true);
    sets[4]->ZsetValue(1, 2, 3, 6, 0.5);

    juce::String plain;
    juce::MemoryOutputStream buffered;
    {
        // One buffer serves the whole series, so anything carried over wrongly from one set to the
        // next would show. The finish call comes before the stream's text is read.
        ZOutputBuffer buffer(buffered);
        for (auto& set : sets)
        {
            plain += write(*set);
            ASSERT_TRUE(set->ZupdateXML(&buffer, true, false, false));
        }
        ASSERT_TRUE(buffer.Zfinish());
    }
    EXPECT_EQ(buffered.toUTF8(), plain);
    EXPECT_TRUE(plain.contains("\n<PRESET DEF_ID=\"5\" ID=\"7\">\n<DSP_V MT=\"0\" C=\"255\" A=\"1\" P=\"0\" V=\"0\">"))
        << plain;
    EXPECT_TRUE(plain.contains("<PRESET DEF_ID=\"-2147483648\" ID=\"199\">"));
    EXPECT_TRUE(plain.contains("<PRESET DEF_ID=\"230000\" ID=\"65535\">"));
    EXPECT_TRUE(plain.contains("<DSP_V MT=\"255\" C=\"0\" A=\"3\" P=\"249\" V=\"255\">"));
}

TEST(ZModulePreset, ReaderDropsRepeatsIgnoresOtherChildrenAndFailsOnABadValue)
{
    ztest::LogCapture log(ZLOG_ERROR);
    bool ok = false;
    // Parts left out of a value count as 0, so P alone gives keys 1 and 2. The lower-case element
    // is ignored like any other child, otherwise key 3 would appear.
    auto preset = read("<PRESET ID=\"4\"><DSP_V P=\"2\" V=\"5\"/><OTHER/><DSP_V P=\"1\" V=\"1\"/>"
                       "<dsp_v P=\"3\"/><DSP_V P=\"2\" V=\"6\"/></PRESET>",
                       &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(keys(*preset), juce::Array<juce::uint32>({1u, 2u}));
    EXPECT_EQ((int) get(*preset, 2u), 5); // the first of two values with one key stays
    EXPECT_EQ(log.count("ZModulePreset::ZaddValue: Error adding DSP value to preset"), 1);

    // One value of an unknown type fails the whole set, even though a good value came before it.
    read("<PRESET ID=\"4\"><DSP_V P=\"2\" V=\"5\"/><DSP_V P=\"1\" VT=\"8\" V=\"1\"/></PRESET>", &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(read("<PRESET/>", &ok)->presetID, 0);
    EXPECT_TRUE(ok);
}

// The slots in use are visited in ascending ID across the mask's word edges, and the mask
// follows every set, reset, clear and move (a stale bit would hand a walk an empty slot).
TEST(ZPresetSlots, VisitsTheSlotsInUseInOrderThroughSetResetClearAndMove)
{
    // Besides collecting IDs, the walk checks that the preset it is handed is the one stored in
    // that slot.
    const auto visited = [](const ZPresetSlots& slots)
    {
        std::vector<size_t> ids;
        slots.ZforEach(
            [&](size_t id, ZModulePreset* preset)
            {
                EXPECT_EQ(preset, slots[id].get());
                ids.push_back(id);
            });
        return ids;
    };
    ZPresetSlots slots;
    // The pairs 63 and 64, and the 128 after them, fall on the edges of 64-bit words. The mixed
    // order shows that visiting follows the ID and not the order of setting.
    for (const size_t id : {199u, 0u, 64u, 63u, 128u, 5u})
        slots.Zset(id, ZModulePreset::ZcreateEmpty(nullptr, (juce::uint16) id));
    slots.Zset(ZPresetSlots::C_count, ZModulePreset::ZcreateEmpty(nullptr, 0)); // outside: ignored
    EXPECT_EQ(visited(slots), (std::vector<size_t>{0, 5, 63, 64, 128, 199}));
    EXPECT_EQ(slots.ZgetNumUsed(), 6);

    // Resetting a slot and setting it to null must both clear its bit, while replacing a preset
    // must keep it. Of six slots, 5 and 63 drop out.
    slots.Zreset(63);
    slots.Zset(5, nullptr);
    slots.Zset(64, ZModulePreset::ZcreateEmpty(nullptr, 64)); // replaces the one there
    EXPECT_EQ(visited(slots), (std::vector<size_t>{0, 64, 128, 199}));

    ZPresetSlots moved(std::move(slots));
    EXPECT_EQ(visited(moved), (std::vector<size_t>{0, 64, 128, 199}));
    // The moved-from object is read on purpose: its mask has to be emptied along with its slots,
    // and it must remain usable, since it is assigned to next.
    EXPECT_TRUE(visited(slots).empty());
    EXPECT_EQ(slots[0], nullptr);
    slots = std::move(moved);
    EXPECT_EQ(visited(slots), (std::vector<size_t>{0, 64, 128, 199}));
    EXPECT_TRUE(visited(moved).empty());

    slots.Zclear();
    EXPECT_TRUE(visited(slots).empty());
    EXPECT_EQ(slots.ZgetNumUsed(), 0);
    // Iterating with begin and end passes over empty slots too, unlike ZforEach, so the distance
    // is the full count even after clearing.
    for (const auto& slot : slots)
        EXPECT_EQ(slot, nullptr);
    EXPECT_EQ(std::distance(slots.begin(), slots.end()), (std::ptrdiff_t) ZPresetSlots::C_count);
    // Cleared slots take presets again; never-used ones read empty everywhere, and a reset of
    // an empty slot leaves them so.
    slots.Zset(7, ZModulePreset::ZcreateEmpty(nullptr, 7));
    EXPECT_EQ(visited(slots), (std::vector<size_t>{7}));
    ZPresetSlots fresh;
    fresh.Zreset(3);
    EXPECT_TRUE(visited(fresh).empty());
    EXPECT_EQ(fresh[199], nullptr);
    EXPECT_EQ(std::count(fresh.begin(), fresh.end(), nullptr), (std::ptrdiff_t) ZPresetSlots::C_count);
}
