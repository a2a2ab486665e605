// Signal LEDs and touch-panel LED slots: defaults of every object ID, the element, the lighting
// rule, clone, and the property sheets with their edits.
#include "ZControlTestSupport.h"

#include "core/ZSystemSetting.h"
#include "model/controls/ZControlLedComponents.h"

using namespace zcontrol;

namespace
{
// The built-in definitions are loaded before the object is created from its ID. The result is null
// when the created object is not a T, so callers assert on it before dereferencing.
template <class T>
std::unique_ptr<T> make(ZorvanObjectID id)
{
    zdsp::loadBuiltInDefinitions();
    return std::unique_ptr<T>(dynamic_cast<T*>(ZBaseObject::ZcreateObject(id, nullptr, nullptr)));
}

// DEF_ID in the text picks the class to create, and the element then loads itself into the new
// object. Text that doesn't parse, a DEF_ID that gives no T and an element the control refuses to
// load all end in null.
template <class T>
std::unique_ptr<T> read(const juce::String& text)
{
    auto element = ZInputText::ZparseXMLText(text);
    if (element == nullptr)
        return nullptr;
    auto made = make<T>(element->getIntAttribute("DEF_ID"));
    if (made == nullptr || !made->ZloadXML(element.get()))
        return nullptr;
    return made;
}

// The attributes the element writes after the control base's.
juce::String ownAttributes(ZControlBaseComponent& control)
{
    juce::MemoryOutputStream base, all;
    // The qualified call bypasses virtual dispatch and writes the base attributes alone, while the
    // plain call on the next line runs the control's own override.
    EXPECT_TRUE(control.ZControlBaseComponent::ZupdateXMLAttribute(&base, false, true));
    EXPECT_TRUE(control.ZupdateXMLAttribute(&all, false, true));
    const juce::String prefix = base.toUTF8(), text = all.toUTF8();
    // Cutting by length works only if the override writes the base attributes first and unchanged,
    // so that order is checked before the prefix is removed.
    EXPECT_TRUE(text.startsWith(prefix));
    return text.substring(prefix.length());
}

struct Sheet
{
    // One flag feeds both switches of the loader, so a sheet is loaded either fully for design or
    // fully without it. The list is filled once and doesn't follow later changes to the control; a
    // new Sheet is needed after each change.
    Sheet(ZControlBaseComponent& control, bool design = true) { control.ZloadPropertyAttributes(list, design, design); }
    bool has(int id) const { return list.propertyData[id].present; }
    const ZPropertyData& at(int id) const { return list.propertyData[id]; }
    ZPropertyDataList list;
};

// Returns whether the control accepted the edit. The local copy lets callers pass constant table
// entries and literals, and keeps anything ZsetProperty does to its argument away from them.
bool edit(ZControlBaseComponent& control, int id, const juce::var& value)
{
    juce::var v = value;
    return control.ZsetProperty((ZorvanPropertyID) id, v);
}
} // namespace

TEST(ZControlLedTest, NewElementsHaveTheirDefaultsAndWriteNothingOfTheirOwn)
{
    // Three object IDs share one class and must start with the same values.
    for (ZorvanObjectID id : {112006u, 115003u, 116003u})
    {
        SCOPED_TRACE(id);
        auto led = make<ZControlLedComponent>(id);
        ASSERT_NE(led, nullptr);
        EXPECT_EQ(led->ledThreshold, 0);
        EXPECT_TRUE(led->ledColor.isEmpty());
        EXPECT_FALSE(led->ledReverse);
        EXPECT_FALSE(led->ZisOnline());
        EXPECT_EQ((int) led->width, 70);
        EXPECT_EQ((int) led->height, 30);
        // An attribute still at its default is left out, so a new LED adds nothing after the base
        // part.
        EXPECT_EQ(ownAttributes(*led), "");
    }
    // The base part, by contrast, writes size and colours even for an untouched control.
    EXPECT_EQ(writeControl(*make<ZControlLedComponent>(112006)),
              "\n<COMPONENT DEF_ID=\"112006\" WIDTH=\"70\" HEIGHT=\"30\" COMP_COLOR=\"black\""
              " BORDER_COLOR=\"darkslategrey\" TEXT_COLOR=\"white\">\n</COMPONENT>");
    // The touch-panel slot differs from the LED in size and in being online from the start.
    auto slot = make<ZControlTouchPanelLEDComponent>(113006);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->ledID, 0);
    EXPECT_EQ(slot->ledColour, 0);
    EXPECT_TRUE(slot->ledLabel.isEmpty());
    EXPECT_TRUE(slot->ZisOnline());
    EXPECT_EQ((int) slot->width, 60);
    EXPECT_EQ((int) slot->height, 40);
    EXPECT_EQ(ownAttributes(*slot), "");
}

TEST(ZControlLedTest, ElementsReadAndWriteBack)
{
    struct Case
    {
        juce::String element;
        juce::String written; // the element's own attributes written back
    };
    // The second row shows lenient reading: "abc" becomes threshold 0, which is the default and so
    // is not written, and lowercase "true" does not count as TRUE. In the last row 256 keeps low
    // bits 0 and disappears as a default, while 263 becomes 263 - 256 = 7.
    const Case cases[] = {
        {"<COMPONENT DEF_ID=\"112006\" THRESHOLD=\"-50\" REVERSE=\"TRUE\"/>", " THRESHOLD=\"-50\" REVERSE=\"TRUE\""},
        {"<COMPONENT DEF_ID=\"115003\" THRESHOLD=\"abc\" LED_COLOR=\"lime&amp;\" REVERSE=\"true\"/>",
         " LED_COLOR=\"lime&amp;\""},
        {"<COMPONENT DEF_ID=\"113006\" LED_ID=\"2\" LED_LABEL=\"Priority &lt;3&gt;\" LED_COLOUR=\"6\"/>",
         " LED_ID=\"2\" LED_LABEL=\"Priority &lt;3&gt;\" LED_COLOUR=\"6\""},
        // Slot numbers keep their low 8 bits.
        {"<COMPONENT DEF_ID=\"113006\" LED_ID=\"256\" LED_COLOUR=\"263\"/>", " LED_COLOUR=\"7\""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.element);
        auto control = read<ZControlBaseComponent>(c.element);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(ownAttributes(*control), c.written);
        // Saving, reading and saving again must give identical text, which also covers the base
        // attributes and the escaping of characters such as & and <.
        const juce::String saved = writeControl(*control);
        auto again = read<ZControlBaseComponent>(saved);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(writeControl(*again), saved);
    }
}

TEST(ZControlLedTest, LitFromTheThresholdOrBelowItWhenReversed)
{
    auto led = read<ZControlLedComponent>("<COMPONENT DEF_ID=\"112006\" THRESHOLD=\"-50\" REVERSE=\"TRUE\"/>");
    ASSERT_NE(led, nullptr);
    struct Case
    {
        int threshold;
        bool reverse;
        int value;
        bool lit;
    };
    // Normally lit means value >= threshold; reversed it means value < threshold, so the threshold
    // itself belongs to the unreversed side. With -50 reversed, -51 is lit and -50 is dark. The
    // largest int must still compare as above 0.
    const Case cases[] = {
        {-50, true, -51, true}, {-50, true, -50, false}, {-50, true, 0, false},
        {0, false, 0, true},    {0, false, -1, false},   {0, false, 2147483647, true},
    };
    for (const auto& c : cases)
    {
        led->ledThreshold = c.threshold;
        led->ledReverse = c.reverse;
        setRaw(*led, c.value);
        EXPECT_EQ(led->ZisLit(), c.lit) << c.threshold << " " << c.reverse << " " << c.value;
    }
}

TEST(ZControlLedTest, CloneCopiesTheFieldsAndRefusesOtherClasses)
{
    ztest::LogCapture log(ZLOG_ERROR);
    auto led = make<ZControlLedComponent>(112006);
    // All three fields get values other than their defaults, because defaults are not written and
    // a field missed by the clone would not show in the compared text.
    led->ledThreshold = 7;
    led->ledColor = "blue";
    led->ledReverse = true;
    auto ledCopy = make<ZControlLedComponent>(112006);
    led->ZobjectClone(ledCopy.get(), true);
    EXPECT_EQ(writeControl(*ledCopy), writeControl(*led));

    auto slot = make<ZControlTouchPanelLEDComponent>(113006);
    slot->ledID = 3;
    slot->ledLabel = "Priority 4";
    slot->ledColour = 5;
    auto slotCopy = make<ZControlTouchPanelLEDComponent>(113006);
    slot->ZobjectClone(slotCopy.get(), true);
    EXPECT_EQ(slotCopy->ledID, 3);
    EXPECT_EQ(slotCopy->ledLabel, "Priority 4");
    EXPECT_EQ(slotCopy->ledColour, 5);

    // Cloning into the other class logs an error in each direction and leaves the target's own
    // fields alone, so the slot still has ID 3.
    led->ZobjectClone(slot.get(), true);
    slot->ZobjectClone(led.get(), true);
    EXPECT_TRUE(log.contains("ZControlLedComponent::ZobjectClone: Invalid object type!"));
    EXPECT_TRUE(log.contains("ZControlTouchPanelLEDComponent::ZobjectClone: Invalid object type!"));
    EXPECT_EQ(slot->ledID, 3) << "only the base part is copied";
}

TEST(ZControlLedTest, LedSheetEditsMarkModifiedEvenWhenUnchanged)
{
    auto led = make<ZControlLedComponent>(112006);
    {
        Sheet sheet(*led);
        // These properties edit the threshold, the colour and the reverse flag, in that order.
        for (int id : {29, 30, 32})
        {
            EXPECT_TRUE(sheet.has(id)) << id;
            EXPECT_FALSE(sheet.at(id).readOnly) << id;
        }
        EXPECT_TRUE(Sheet(*led, false).at(29).readOnly);
    }
    struct Case
    {
        int id;
        juce::var value;
        bool applied;
    };
    // The first row sets the threshold to the 0 it already has and still counts as an edit.
    // "DEFAULT" is not stored as a colour name but empties the colour. Property 88 is refused and
    // must leave the modified flag alone.
    const Case cases[] = {{29, 0, true},         {29, -12, true},  {30, "green", true},
                          {30, "DEFAULT", true}, {32, true, true}, {88, 1, false}};
    for (const auto& c : cases)
    {
        // Cleared for each row, so the flag reflects this edit and not an earlier one.
        led->modified = false;
        EXPECT_EQ(edit(*led, c.id, c.value), c.applied) << c.id;
        EXPECT_EQ(led->modified, c.applied) << c.id;
    }
    EXPECT_EQ(led->ledThreshold, -12);
    EXPECT_TRUE(led->ledColor.isEmpty());
    EXPECT_TRUE(led->ledReverse);
    // A non-editable LED is read-only even in design, unlike the slot's colour entry.
    led->nonEditable = true;
    EXPECT_TRUE(Sheet(*led).at(30).readOnly);
}

TEST(ZControlLedTest, SlotColourLabelAndTrimmedSheet)
{
    ztest::LogCapture quiet;
    auto slot = make<ZControlTouchPanelLEDComponent>(113006);
    slot->nonEditable = true;
    {
        Sheet sheet(*slot);
        // A new slot has colour index 0, which the sheet shows as "Red".
        EXPECT_EQ(sheet.at(212).value, juce::var("Red"));
        EXPECT_FALSE(sheet.at(212).readOnly) << "a template's slot takes a colour while designed";
        EXPECT_TRUE(Sheet(*slot, false).at(212).readOnly);
    }
    struct Case
    {
        juce::String name;
        bool applied;
        int index;
    };
    // The index is the value expected after the row, so the order matters: the two refused names
    // leave the 3 stored by "Green". Names are case-sensitive.
    const Case cases[] = {{"Amber", true, 6}, {"Green", true, 3}, {"green", false, 3}, {"Cyan", false, 3}};
    for (const auto& c : cases)
    {
        slot->modified = false;
        EXPECT_EQ(edit(*slot, 212, c.name), c.applied) << c.name;
        EXPECT_EQ(slot->modified, c.applied) << c.name;
        EXPECT_EQ(slot->ledColour, c.index) << c.name;
    }
    EXPECT_EQ(ownAttributes(*slot), " LED_COLOUR=\"3\"");
    // Index 7 also displays as "Green", although choosing that name stores 3. An index of 8 has no
    // name and shows as empty text.
    slot->ledColour = 7;
    EXPECT_EQ(Sheet(*slot).at(212).value, juce::var("Green"));
    slot->ledColour = 8;
    EXPECT_EQ(Sheet(*slot).at(212).value, juce::var(""));

    // Label: the priority number while unbound, the parameter's description once bound.
    slot->ledID = 2;
    slot->modified = false;
    slot->ZupdataLEDLabelName();
    EXPECT_EQ(slot->ledLabel, "Priority : 3");
    // The label shows ledID + 1. The highest 8-bit slot must give 256 and not wrap round to 0.
    slot->ledID = 255;
    slot->ZupdataLEDLabelName();
    EXPECT_EQ(slot->ledLabel, "Priority : 256");
    // Refreshing the label is not an edit and must not mark the control as modified.
    EXPECT_FALSE(slot->modified);
    auto* bound = new ZDSP3rdPartyParameterID();
    bound->ZsetParameterDescriptionName("Room 1 mute");
    slot->ZsetControlType(Z_CONTROL_TYPE_3RD_PARTY);
    slot->parameterList.add(bound);
    slot->ZupdataLEDLabelName();
    EXPECT_EQ(slot->ledLabel, "Room 1 mute");
    // Emptied so that the generic parameter added below is the slot's only target.
    slot->parameterList.clear();

    // The range, unit and non-controllable entries never show, whatever the base adds.
    const bool superUser = ZSystemSetting::C_Singleton.superUser;
    // This setting is shared by the whole process, so the previous value is put back at the end;
    // otherwise later tests would run with it changed.
    ZSystemSetting::C_Singleton.superUser = true;
    slot->ZsetControlType(Z_CONTROL_TYPE_LUA_DRIVER);
    slot->parameterList.add(new ZDSPGenericParameterID());
    {
        // A dial with the same control type and kind of parameter does get entry 161. That proves
        // the conditions for it are met, so its absence from the slot's sheet comes from the slot
        // itself.
        auto dial = makeDial();
        dial->ZsetControlType(Z_CONTROL_TYPE_LUA_DRIVER);
        dial->parameterList.add(new ZDSPGenericParameterID());
        EXPECT_TRUE(Sheet(*dial).has(161)) << "the base adds it for this kind";
    }
    for (bool design : {true, false})
    {
        Sheet sheet(*slot, design);
        for (int id : {95, 23, 24, 25, 161})
            EXPECT_FALSE(sheet.has(id)) << id;
        EXPECT_TRUE(sheet.has(212));
    }
    ZSystemSetting::C_Singleton.superUser = superUser;
}
