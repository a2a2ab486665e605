// Level meters: defaults of every meter object ID, the element's attributes and older forms,
// copies, the property sheet's entries and edits, and the lit-segment count.
#include "ZControlTestSupport.h"

#include "core/ZInputText.h"
#include "core/ZXMLAttributes.h"
#include "model/controls/ZControlMeterComponent.h"

using namespace zcontrol;

namespace
{
// Each of these object IDs has to make the same class with the same defaults, because the first
// test runs its whole set of checks on every entry. An ID added here gets those checks without
// further code.
const int C_meterIDs[] = {112003, 112004, 112007, 112008, 113002, 115002, 116002};

// Gives null when the object made for the ID is not a meter, so callers assert on the result
// before they use it.
std::unique_ptr<ZControlMeterComponent> makeMeter(ZorvanObjectID id = 112003)
{
    // Loaded on every call, so a test can ask for a meter as its first step without any set-up of
    // its own.
    zdsp::loadBuiltInDefinitions();
    return std::unique_ptr<ZControlMeterComponent>(
        dynamic_cast<ZControlMeterComponent*>(ZBaseObject::ZcreateObject(id, nullptr, nullptr)));
}

// Takes the route of a file load: parse the text, make the object its ID names, then let that
// object read the element. Null stands for a failure in any of the three steps.
std::unique_ptr<ZControlMeterComponent> readMeter(const juce::String& text)
{
    auto element = ZInputText::ZparseXMLText(text);
    if (element == nullptr)
        return nullptr;
    // The ID has to be read before the load, since it decides which object does the loading. An
    // element without DEF_ID is taken as 112003.
    auto meter = makeMeter(ZXMLAttributes::ZreadInteger<int>(*element, "DEF_ID", 112003));
    if (meter == nullptr || !meter->ZloadXML(element.get()))
        return nullptr;
    return meter;
}

// The start of a written meter element, with the base attributes in the order the writer puts
// them. It stops before the closing bracket so that a test can append the meter's own attributes
// and then C_tail. The leading line break belongs to the exact text compared.
juce::String head(int id = 112003)
{
    return "\n<COMPONENT DEF_ID=\"" + juce::String(id) +
           "\" WIDTH=\"50\" HEIGHT=\"100\" COMP_COLOR=\"black\" BORDER_COLOR=\"darkslategrey\" TEXT_COLOR=\"white\"";
}

// A meter is written with a separate closing tag on its own line, not as a self-closing element.
const juce::String C_tail = ">\n</COMPONENT>";

// A meter element of the given attributes.
juce::String element(const juce::String& attributes)
{
    // The colours are left out on purpose of comparison: what is read from here must be written
    // back with the three default colours that head() contains.
    return "<COMPONENT DEF_ID=\"112003\" WIDTH=\"50\" HEIGHT=\"100\" " + attributes + "/>";
}

// A snapshot of the property sheet. The constructor fills the list once, so a later change to the
// control shows up only in a newly built Sheet.
struct Sheet
{
    // One argument drives both flags of the call, so these tests see either the full design state
    // or neither flag set.
    Sheet(ZControlBaseComponent& control, bool design) { control.ZloadPropertyAttributes(list, design, design); }
    bool has(int id) const { return list.propertyData[id].present; }
    bool readOnly(int id) const { return list.propertyData[id].readOnly; }
    juce::var value(int id) const { return list.propertyData[id].value; }
    ZPropertyDataList list;
};

// Returns what ZsetProperty reports, which the tests read as "applied". The value is copied first,
// so the entries of a const case table can be passed in.
bool edit(ZControlBaseComponent& control, int id, const juce::var& value)
{
    juce::var v = value;
    return control.ZsetProperty((ZorvanPropertyID) id, v);
}
} // namespace

TEST(ZControlMeterTest, EveryMeterIDStartsAsAVerticalMeterOfSixteenSegments)
{
    for (int id : C_meterIDs)
    {
        SCOPED_TRACE(id);
        auto meter = makeMeter(id);
        ASSERT_NE(meter, nullptr);
        EXPECT_EQ(meter->meterType, 1);
        // Sixteen is also the count that is left out when writing, which is why NUM_LED is missing
        // from the text expected below.
        EXPECT_EQ(meter->numLED, 16);
        EXPECT_TRUE(meter->ledColor.isEmpty() && meter->ledOffColor.isEmpty());
        EXPECT_TRUE(meter->maxLabel.isEmpty() && meter->minLabel.isEmpty() && meter->varconsoleMeterType.isEmpty());
        EXPECT_EQ((int) meter->width, 50);
        EXPECT_EQ((int) meter->height, 100);
        EXPECT_FALSE(meter->ZisOnline());
        // Only METER_TYPE follows the base attributes, under every flag set.
        for (bool third : {false, true})
            EXPECT_EQ(writeControl(*meter, !third, false, third), head(id) + " METER_TYPE=\"1\"" + C_tail);
    }
}

TEST(ZControlMeterTest, AttributesInOrderAndDefinitionNameOnlyForPanelDevices)
{
    auto meter = makeMeter();
    // Differs from the default of 16, as the attribute would otherwise not appear in the expected
    // text.
    meter->numLED = 24;
    meter->meterType = 4;
    meter->ledColor = "Chartreuse";
    meter->ledOffColor = "Silver";
    // The labels carry a bracket, an ampersand and double quotes, so the expected text also fixes
    // how each is escaped.
    meter->maxLabel = "<max";
    meter->minLabel = "low & \"min\"";
    meter->varconsoleMeterType = "HorizontalPeakMeter";
    const juce::String attributes = " NUM_LED=\"24\" METER_TYPE=\"4\" LED_COLOR=\"Chartreuse\" LED_OFF_COLOR=\"Silver\""
                                    " MAX_LABEL=\"&lt;max\" MIN_LABEL=\"low &amp; &quot;min&quot;\"";
    const auto project = writeControl(*meter, true, false, false);
    EXPECT_EQ(project, head() + attributes + C_tail);
    // With the third flag set and the first one clear, DEF_NAME is added after all other
    // attributes; the project text above must lack it.
    const auto device = writeControl(*meter, false, false, true);
    EXPECT_EQ(device, head() + attributes + " DEF_NAME=\"HorizontalPeakMeter\"" + C_tail);

    // Load, save, load, save: byte-identical, and every field back.
    for (const auto& text : {project, device})
    {
        auto again = readMeter(text);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->minLabel, meter->minLabel);
        EXPECT_EQ(again->numLED, 24);
        // Each text has to be saved again with the flags it was first written with, otherwise
        // DEF_NAME would appear or vanish and the comparison would fail.
        const bool third = text == device;
        const auto saved = writeControl(*again, !third, false, third);
        EXPECT_EQ(saved, text);
        auto last = readMeter(saved);
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(writeControl(*last, !third, false, third), saved);
    }
}

TEST(ZControlMeterTest, ReadingRulesAndOlderDefinitionNames)
{
    struct Case
    {
        juce::String attributes;
        // The fields expected after reading. A type of 0 means that neither METER_TYPE nor
        // DEF_NAME gave one: loading replaces the 1 a new meter starts with.
        int type, leds;
        juce::String written; // the meter attributes written back (project file)
    };
    // Counts above 32 are cut to 32, but 0 and -3 pass unchanged. Number texts may have leading
    // blanks and trailing letters, so " -3x" reads as -3, while "many" reads as 0. DEF_NAME
    // decides the type only where METER_TYPE gives 0: "abc" lets VerticalPeakMeter set 3, while
    // "2" beats VerticalMeter. The names match by exact case, and an unlisted type such as 9 is
    // kept.
    const Case cases[] = {
        {"", 0, 16, ""},
        {"NUM_LED=\"40\" METER_TYPE=\"1\"", 1, 32, " NUM_LED=\"32\" METER_TYPE=\"1\""},
        {"NUM_LED=\"33\"", 0, 32, " NUM_LED=\"32\""},
        {"NUM_LED=\"0\" METER_TYPE=\"2\"", 2, 0, " NUM_LED=\"0\" METER_TYPE=\"2\""},
        {"NUM_LED=\" -3x\"", 0, -3, " NUM_LED=\"-3\""},
        {"NUM_LED=\"many\"", 0, 0, " NUM_LED=\"0\""},
        {"DEF_NAME=\"HorizontalPeakMeter\"", 4, 16, " METER_TYPE=\"4\""},
        {"DEF_NAME=\"VerticalPeakMeter\"", 3, 16, " METER_TYPE=\"3\""},
        {"DEF_NAME=\"VerticalMeter\"", 1, 16, " METER_TYPE=\"1\""},
        {"DEF_NAME=\"HorizontalMeter\"", 2, 16, " METER_TYPE=\"2\""},
        {"DEF_NAME=\"horizontalpeakmeter\"", 0, 16, ""},
        {"DEF_NAME=\"VerticalTargetMeter\" TARGET=\"x\"", 0, 16, ""},
        {"METER_TYPE=\"2\" DEF_NAME=\"VerticalMeter\"", 2, 16, " METER_TYPE=\"2\""},
        {"METER_TYPE=\"abc\" DEF_NAME=\"VerticalPeakMeter\"", 3, 16, " METER_TYPE=\"3\""},
        {"METER_TYPE=\"9\"", 9, 16, " METER_TYPE=\"9\""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        auto meter = readMeter(element(c.attributes));
        ASSERT_NE(meter, nullptr);
        EXPECT_EQ(meter->meterType, c.type);
        EXPECT_EQ(meter->numLED, c.leds);
        const auto saved = writeControl(*meter);
        // An older DEF_NAME comes back as METER_TYPE here, since the project form does not write
        // the name. Defaults, that is 16 segments and type 0, are not written.
        EXPECT_EQ(saved, head() + c.written + C_tail);
        auto again = readMeter(saved);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(writeControl(*again), saved);
    }
}

TEST(ZControlMeterTest, CloneCopiesTheConfigurationButNotTheDefinitionName)
{
    // Has to exist before the clone into a dial at the end, whose error line is looked up in it.
    ztest::LogCapture log(ZLOG_ERROR);
    auto meter = readMeter(element("NUM_LED=\"8\" METER_TYPE=\"3\" LED_COLOR=\"White\" LED_OFF_COLOR=\"DodgerBlue\" "
                                   "MAX_LABEL=\"Clip\" MIN_LABEL=\"-inf\" DEF_NAME=\"VerticalPeakMeter\" MAX=\"0\""));
    ASSERT_NE(meter, nullptr);
    // Gives the base part something to copy; the list size checked on the copy shows that
    // parameters travel too.
    meter->ZaddDSPParameter(gainParameter(0));
    // A different meter ID on purpose: the clone depends on the target's class, not on equal IDs.
    auto copy = makeMeter(112004);
    copy->varconsoleMeterType = "Own";
    meter->ZobjectClone(copy.get(), true);
    EXPECT_EQ(copy->meterType, 3);
    EXPECT_EQ(copy->numLED, 8);
    EXPECT_EQ(copy->ledColor, "White");
    EXPECT_EQ(copy->ledOffColor, "DodgerBlue");
    EXPECT_EQ(copy->maxLabel, "Clip");
    EXPECT_EQ(copy->minLabel, "-inf");
    EXPECT_EQ(copy->maxValue, 0);
    EXPECT_EQ(copy->parameterList.size(), 1);
    EXPECT_EQ(copy->varconsoleMeterType, "Own");
    // A fresh copy has no definition name: a panel device file gets none.
    auto fresh = makeMeter();
    meter->ZobjectClone(fresh.get(), true);
    EXPECT_FALSE(writeControl(*fresh, false, false, true).contains("DEF_NAME"));

    auto dial = makeDial();
    meter->ZobjectClone(dial.get(), true);
    // The target's type is checked for the meter fields only. A dial therefore gets the base
    // values, here the maximum of 0, and the mismatch is logged.
    EXPECT_TRUE(log.contains("ZControlMeterComponent::ZobjectClone: Invalid object type!"));
    EXPECT_EQ(dial->maxValue, 0) << "the base part is copied";
}

TEST(ZControlMeterTest, PropertySheetEntriesAndEdits)
{
    auto meter = makeMeter();
    meter->maxLabel = "Max";
    {
        Sheet sheet(*meter, true);
        // Entry 87 is the meter type, 75 the segment count, 76 and 77 the lit and unlit colours,
        // 90 and 91 the upper and lower labels. Unset colours show as empty text.
        const std::pair<int, juce::var> entries[] = {{87, 1}, {75, 16}, {76, ""}, {77, ""}, {90, "Max"}, {91, ""}};
        for (const auto& [id, value] : entries)
        {
            SCOPED_TRACE(id);
            ASSERT_TRUE(sheet.has(id));
            EXPECT_EQ(sheet.value(id), value);
            EXPECT_FALSE(sheet.readOnly(id)) << "editable while the panel is designed";
        }
        EXPECT_TRUE(sheet.has(23)) << "the base entries come first";
    }
    // The mark makes the entries read-only even in design. It is cleared again so that the next
    // check sees the effect of the design flag alone.
    meter->nonEditable = true;
    EXPECT_TRUE(Sheet(*meter, true).readOnly(87));
    meter->nonEditable = false;
    EXPECT_TRUE(Sheet(*meter, false).readOnly(75)) << "read-only outside design";

    struct Case
    {
        int id;
        juce::var value;
        bool applied;
    };
    // The rows run in order on one meter, so each depends on the edits before it. An equal type or
    // label is refused, as with the second 87 to 3, while an equal count or colour is applied
    // again. The unknown ID 999 changes nothing.
    const Case cases[] = {
        {87, 1, false},        {87, 3, true},     {87, 3, false},    {90, "Max", false}, {90, "Top", true},
        {91, "", false},       {91, "Low", true}, {75, 16, true},    {75, 16, true},     {75, 48, true},
        {76, "DEFAULT", true}, {77, "Red", true}, {77, "Red", true}, {999, 1, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.id) + " " + c.value.toString());
        // Cleared before each edit, so the mark afterwards belongs to this row alone.
        meter->modified = false;
        EXPECT_EQ(edit(*meter, c.id, c.value), c.applied);
        EXPECT_EQ(meter->modified, c.applied);
    }
    EXPECT_EQ(meter->meterType, 3);
    EXPECT_EQ(meter->maxLabel, "Top");
    EXPECT_EQ(meter->minLabel, "Low");
    // The limit of 32 belongs to reading: a stored 48 would come back from a file as 32.
    EXPECT_EQ(meter->numLED, 48) << "the sheet does not cap the count";
    EXPECT_EQ(meter->ledColor, "");
    EXPECT_EQ(meter->ledOffColor, "Red");
    // The default colour is never stored or written.
    meter->ledColor = "White";
    // DEFAULT is turned into empty text, which removes the White set just before, and an empty
    // colour is not written.
    EXPECT_TRUE(edit(*meter, 76, "DEFAULT"));
    EXPECT_FALSE(writeControl(*meter).contains("LED_COLOR=\"White\""));
    EXPECT_FALSE(writeControl(*meter).contains(" LED_COLOR="));
}

TEST(ZControlMeterTest, LitSegmentsOverTheWholeIntegerRange)
{
    struct Case
    {
        int segments, value, minimum, maximum, lit;
    };
    // The count is segments * (value - minimum) / (maximum - minimum), rounded down and held
    // between 0 and the segment count. For 199 in -1000..200 that is 10 * 1199 / 1200, so 9. The
    // widest range spans 4294967294, more than an int holds; there -1 gives just under 16 and so
    // 15.
    const Case cases[] = {
        {16, 50, 0, 100, 8},
        {16, 100, 0, 100, 16},
        {16, 150, 0, 100, 16},
        {16, -10, 0, 100, 0},
        {10, -1000, -1000, 200, 0},
        {10, 199, -1000, 200, 9},
        {0, 50, 0, 100, 8}, // below 1: sixteen segments
        {32, 0, -2147483647, 2147483647, 16},
        {32, -1, -2147483647, 2147483647, 15},
        {32, 2147483647, -2147483647, 2147483647, 32},
        {32, -2147483647 - 1, -2147483647, 2147483647, 0},
        {16, 5, 5, 5, 0},  // empty range
        {16, 5, 10, 0, 0}, // inverted range
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZControlMeterComponent::ZcountLitSegments(c.segments, c.value, c.minimum, c.maximum), c.lit)
            << c.segments << " " << c.value << " " << c.minimum << " " << c.maximum;
}
