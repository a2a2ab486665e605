// Buttons: defaults of every object ID, the element (exact texts, older forms, pictures by
// type), clone, the property sheet by type with its edits and refusals, and the picture readers.
#include "ZControlTestSupport.h"

#include "core/ZMemoryBlockText.h"
#include "model/controls/ZControlButtonComponent.h"
#include "model/controls/ZControlLedComponents.h"

#include <functional>

using namespace zcontrol;

namespace
{
const ZorvanObjectID C_buttonIDs[] = {112005, 112017, 112018, 112019, 112020, 115000, 116000};

// Loads the built-in definitions itself, so a test can start with this call. The result is null
// when the ID creates nothing or an object of another class.
std::unique_ptr<ZControlButtonComponent> makeButton(ZorvanObjectID id = 112005)
{
    zdsp::loadBuiltInDefinitions();
    return std::unique_ptr<ZControlButtonComponent>(
        dynamic_cast<ZControlButtonComponent*>(ZBaseObject::ZcreateObject(id, nullptr, nullptr)));
}

// The button is created with the default ID 112005, whatever DEF_ID the text carries. Null stands
// for a parse failure, a failed creation or a refused load alike.
std::unique_ptr<ZControlButtonComponent> readButton(const juce::String& text)
{
    auto element = ZInputText::ZparseXMLText(text);
    auto button = makeButton();
    if (element == nullptr || button == nullptr || !button->ZloadXML(element.get()))
        return nullptr;
    return button;
}

// The attributes the button writes after the base's.
juce::String ownAttributes(ZControlButtonComponent& button, bool third = false)
{
    // The qualified call runs the base writer alone, while the second call runs the button's own.
    // The button's text must begin with exactly what the base wrote, and cutting that off leaves
    // the rest. For a new button the remainder is just the BUTTON_TYPE attribute with value 1.
    juce::MemoryOutputStream base, all;
    EXPECT_TRUE(button.ZControlBaseComponent::ZupdateXMLAttribute(&base, false, third));
    EXPECT_TRUE(button.ZupdateXMLAttribute(&all, false, third));
    const juce::String prefix = base.toUTF8(), text = all.toUTF8();
    EXPECT_TRUE(text.startsWith(prefix));
    return text.substring(prefix.length());
}

// Encodes a real 2 by 2 picture in memory, so the file readers get valid PNG data without a
// picture file in the source tree.
juce::MemoryBlock pngBytes()
{
    juce::Image picture(juce::Image::RGB, 2, 2, true);
    juce::MemoryOutputStream png;
    juce::PNGImageFormat().writeImageToStream(picture, png);
    return png.getMemoryBlock();
}

// The list is filled once, in the constructor, and does not follow later changes to the control. A
// test that alters a field has to build a new Sheet to see the effect. The property ID is used
// directly as the index into propertyData.
struct Sheet
{
    Sheet(ZControlBaseComponent& control, bool design = true) { control.ZloadPropertyAttributes(list, design, design); }
    bool has(int id) const { return list.propertyData[id].present; }
    ZPropertyData& at(int id) { return list.propertyData[id]; }
    ZPropertyDataList list;
};

// ZsetProperty gets a local copy, so an entry of a shared case table stays as it is. The result
// tells whether the edit was applied.
bool edit(ZControlBaseComponent& control, int id, const juce::var& value)
{
    juce::var v = value;
    return control.ZsetProperty((ZorvanPropertyID) id, v);
}
} // namespace

TEST(ZControlButtonTest, EveryObjectIDMakesANewButtonWithTheDefaults)
{
    for (auto id : C_buttonIDs)
    {
        SCOPED_TRACE(id);
        auto button = makeButton(id);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->buttonType, 1);
        EXPECT_TRUE(button->buttonOffText.isEmpty() && button->buttonOnText.isEmpty());
        EXPECT_TRUE(button->buttonImageName.isEmpty() && button->buttonOffColor.isEmpty());
        EXPECT_TRUE(button->buttonImgLocation && button->buttonOnImgLocation);
        EXPECT_FALSE(button->buttonReverse || button->imageNameChanged || button->onImageNameChanged);
        EXPECT_EQ(button->buttonMomentaryMinHoldTime, 50);
        EXPECT_EQ(button->buttonMomentaryRepeatTime, 0);
        EXPECT_TRUE(button->ZisForcingValueUpdate());
        EXPECT_FALSE(button->ZisOnline());
        EXPECT_EQ((int) button->width, 60);
        EXPECT_EQ((int) button->height, 40);
        // Defaults leave no trace in the element: empty texts, the hold time of 50, the repeat
        // time of 0 and an unset reverse are all left out. Both picture location flags are true
        // here, yet type 1 writes neither of them.
        EXPECT_EQ(ownAttributes(*button), " BUTTON_TYPE=\"1\"");
    }
    auto button = makeButton();
    // Compares the whole element, so a change in the order, the default size or the default
    // colours written by the base shows up here as well.
    EXPECT_EQ(writeControl(*button), "\n<COMPONENT DEF_ID=\"112005\" WIDTH=\"60\" HEIGHT=\"40\" COMP_COLOR=\"black\""
                                     " BORDER_COLOR=\"darkslategrey\" TEXT_COLOR=\"white\" BUTTON_TYPE=\"1\">"
                                     "\n</COMPONENT>");
}

TEST(ZControlButtonTest, ElementsReadAndWriteBack)
{
    // The attributes read and those written back are kept apart because reading normalises. A type
    // of " 12x" is read as 12 and saved as plain 12, while "abc" reads as 0, and a type of 0 is
    // not written at all.
    struct Case
    {
        juce::String attributes;
        int type;
        juce::String offText, onText;
        bool force;
        juce::String written; // the button's own attributes written back
    };
    // NAME fills both texts when it stands alone, but beside BUTTON_TEXT it is ignored: "Off" with
    // the NAME "Reset" leaves the on text empty. ActionColorButton is not among the recognised
    // DEF_NAME spellings, so the type stays 0.
    const Case cases[] = {
        {" BUTTON_TEXT=\"- Pol\" BUTTON_ON_TEXT=\"+ Pol\" BUTTON_TYPE=\"5\" REVERSE=\"TRUE\"", 5, "- Pol", "+ Pol",
         true, " BUTTON_TEXT=\"- Pol\" BUTTON_ON_TEXT=\"+ Pol\" BUTTON_TYPE=\"5\" REVERSE=\"TRUE\""},
        // DEF_NAME gives the type only when BUTTON_TYPE is missing or 0; spellings are exact.
        {" DEF_NAME=\"ActionRoundButton\"", 3, "", "", true, " BUTTON_TYPE=\"3\""},
        {" DEF_NAME=\"ToggleColorButton\"", 5, "", "", true, " BUTTON_TYPE=\"5\""},
        {" DEF_NAME=\"ActionColorButton\"", 0, "", "", true, ""},
        {" BUTTON_TYPE=\"0\" DEF_NAME=\"ToggleButton\"", 4, "", "", true, " BUTTON_TYPE=\"4\""},
        {" BUTTON_TYPE=\"6\" DEF_NAME=\"ActionButton\"", 6, "", "", true, " BUTTON_TYPE=\"6\""},
        // NAME is the single text of older elements.
        {" NAME=\"Reset\"", 0, "Reset", "Reset", true, " BUTTON_TEXT=\"Reset\" BUTTON_ON_TEXT=\"Reset\""},
        {" BUTTON_TEXT=\"Off\" NAME=\"Reset\" BUTTON_TYPE=\"4\"", 4, "Off", "", true,
         " BUTTON_TEXT=\"Off\" BUTTON_TYPE=\"4\""},
        // Times: read as written, written only above 50 and 0; numbers read as decimals.
        {" BUTTON_TYPE=\"11\" BUTTON_MIN_HOLD_TIME=\"10\" BUTTON_REPEAT_TIME=\"-5\"", 11, "", "", true,
         " BUTTON_TYPE=\"11\""},
        {" BUTTON_TYPE=\" 12x\" BUTTON_MIN_HOLD_TIME=\"80\" BUTTON_REPEAT_TIME=\"500\"", 12, "", "", true,
         " BUTTON_TYPE=\"12\" BUTTON_MIN_HOLD_TIME=\"80\" BUTTON_REPEAT_TIME=\"500\""},
        {" BUTTON_TYPE=\"abc\"", 0, "", "", true, ""},
        {" BUTTON_TYPE=\"42\" BUTTON_OFF_COLOR=\"a&amp;b\"", 42, "", "", true,
         " BUTTON_OFF_COLOR=\"a&amp;b\" BUTTON_TYPE=\"42\""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        auto button = readButton("<COMPONENT DEF_ID=\"112005\"" + c.attributes + "/>");
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->buttonType, c.type);
        EXPECT_EQ(button->buttonOffText, c.offText);
        EXPECT_EQ(button->buttonOnText, c.onText);
        // True in each row, the toggle types 4 and 5 included. Loading does not derive this flag
        // from the type; it is a type edit on the property sheet that clears it for a toggle.
        EXPECT_EQ(button->ZisForcingValueUpdate(), c.force);
        EXPECT_EQ(ownAttributes(*button), c.written);
        // The input may differ from what is saved, but one save must reach a stable form: reading
        // it and saving again has to give the same text.
        const juce::String saved = writeControl(*button);
        auto again = readButton(saved);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(writeControl(*again), saved);
    }
    // A new button starts with buttonImgLocation true, so the false expected here proves that a
    // load replaces the default when the attribute is missing. The missing hold time, in contrast,
    // comes out as 50.
    auto old = readButton("<COMPONENT DEF_ID=\"112005\" BUTTON_TYPE=\"7\" REVERSE=\"true\"/>");
    EXPECT_FALSE(old->buttonImgLocation) << "a missing IMG_SYS reads as false";
    EXPECT_FALSE(old->buttonReverse) << "only TRUE counts";
    EXPECT_EQ(old->buttonMomentaryMinHoldTime, 50);
}

TEST(ZControlButtonTest, PicturesAreWrittenForThePictureTypesOnly)
{
    auto button = makeButton();
    // The explicit length leaves out the terminating zero of the literal. Four bytes are no
    // complete picture, but saving and loading carry the block without decoding it, so they are
    // enough here.
    const juce::MemoryBlock bytes("\x89PNG", 4);
    const juce::String block = ZMemoryBlockText::Zencode(bytes);
    button->buttonOffText = "A<b>";
    button->buttonOnText = "On";
    button->buttonOffColor = "red";
    button->buttonImageName = "off.png";
    button->buttonOnImageName = "on.png";
    button->buttonImageData = bytes;
    button->buttonOnImageData = bytes;
    button->buttonReverse = true;
    // 51 is the smallest hold time that gets written, as 50 and below are left out.
    button->buttonMomentaryMinHoldTime = 51;
    button->buttonMomentaryRepeatTime = 300;
    button->varconsoleButtonType = "ToggleButton";
    button->buttonType = 12;
    // The expected text is split in two because the third flag inserts NAME between BUTTON_TYPE
    // and REVERSE. The order of the attributes is part of the check: names, bytes, location flags,
    // then the type.
    const juce::String all = " BUTTON_TEXT=\"A&lt;b&gt;\" BUTTON_ON_TEXT=\"On\" BUTTON_OFF_COLOR=\"red\""
                             " BUTTON_IMG_NAME=\"off.png\" BUTTON_ON_IMG_NAME=\"on.png\" BUTTON_IMG_DATA=\"" +
                             block + "\" BUTTON_ON_IMG_DATA=\"" + block +
                             "\" IMG_SYS=\"TRUE\" ON_IMG_SYS=\"TRUE\" BUTTON_TYPE=\"12\"";
    const juce::String tail = " REVERSE=\"TRUE\" BUTTON_MIN_HOLD_TIME=\"51\" BUTTON_REPEAT_TIME=\"300\"";
    EXPECT_EQ(ownAttributes(*button), all + tail);
    // A device's file adds NAME (the on text) and DEF_NAME; no flag changes the pictures.
    EXPECT_EQ(ownAttributes(*button, true), all + " NAME=\"On\"" + tail + " DEF_NAME=\"ToggleButton\"");
    {
        auto back = readButton(writeControl(*button));
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->buttonImageData, bytes);
        EXPECT_EQ(back->buttonOnImageData, bytes);
        EXPECT_EQ(writeControl(*back), writeControl(*button));
    }

    // One picture for type 7; a built-in picture travels by name only.
    button->buttonType = 7;
    // The on picture's name and bytes are still set, but type 7 does not write them. The off
    // picture's location flag is true, as it was for type 12 above, where the bytes were written.
    // What differs is the name: off.png is no built-in picture, so the flag alone does not drop
    // the bytes.
    button->buttonOnImgLocation = false;
    button->buttonImageName = "LogoWhiteOnBlack_png";
    EXPECT_EQ(ownAttributes(*button), " BUTTON_TEXT=\"A&lt;b&gt;\" BUTTON_ON_TEXT=\"On\" BUTTON_OFF_COLOR=\"red\""
                                      " BUTTON_IMG_NAME=\"LogoWhiteOnBlack_png\" IMG_SYS=\"TRUE\" BUTTON_TYPE=\"7\"" +
                                          tail);
    // A file's name, or a built-in resource that is no picture, keeps the bytes in the element.
    button->buttonImgLocation = false;
    for (juce::String name : {"off.png", "SystemDevice_xml"})
    {
        button->buttonImageName = name;
        // The searched text runs from the data straight into BUTTON_TYPE, so it also proves that
        // no IMG_SYS is written once the location flag is false.
        EXPECT_TRUE(ownAttributes(*button).contains(" BUTTON_IMG_NAME=\"" + name + "\" BUTTON_IMG_DATA=\"" + block +
                                                    "\" BUTTON_TYPE=\"7\""))
            << name;
    }
    // A toggle writes neither names nor bytes.
    button->buttonType = 4;
    // The picture fields keep their values in the object; the type only decides what reaches the
    // element. Texts, colour, reverse and times are written for a toggle as well.
    EXPECT_EQ(ownAttributes(*button), " BUTTON_TEXT=\"A&lt;b&gt;\" BUTTON_ON_TEXT=\"On\" BUTTON_OFF_COLOR=\"red\""
                                      " BUTTON_TYPE=\"4\"" +
                                          tail);

    // A block without a full stop leaves the bytes; a refused count too.
    for (const char* data : {"AAAA", "99999999.AAAA"})
    {
        // Set again in each round, so that the second case does not depend on what the first left
        // behind.
        button->buttonImageData = bytes;
        auto element =
            ZInputText::ZparseXMLText(juce::String("<COMPONENT DEF_ID=\"112005\" BUTTON_IMG_DATA=\"") + data + "\"/>");
        ASSERT_TRUE(button->ZloadXML(element.get()));
        EXPECT_EQ(button->buttonImageData, bytes) << data;
    }
}

TEST(ZControlButtonTest, CloneCopiesEveryFieldButTheDefinitionName)
{
    // The capture has to exist before the clone into the wrong class at the end, whose error
    // message it must catch.
    ztest::LogCapture log(ZLOG_ERROR);
    // Each field gets a value other than a new button's default, so a field the clone forgets
    // shows up as a difference. The two picture blocks also differ from each other, which would
    // reveal a swap.
    auto source = makeButton();
    source->buttonType = 12;
    source->buttonOffText = "Off";
    source->buttonOnText = "On";
    source->buttonImageName = "a.png";
    source->buttonOnImageName = "b.png";
    source->buttonOffColor = "blue";
    source->buttonImageData = juce::MemoryBlock("abc", 3);
    source->buttonOnImageData = juce::MemoryBlock("de", 2);
    source->buttonImgLocation = false;
    source->buttonOnImgLocation = false;
    source->imageNameChanged = source->onImageNameChanged = true;
    source->buttonReverse = true;
    source->buttonMomentaryMinHoldTime = 70;
    source->buttonMomentaryRepeatTime = 400;
    source->varconsoleButtonType = "ToggleButton";
    auto copy = makeButton();
    // Both buttons need a definition name of their own: "Own" must survive although the source
    // carries "ToggleButton".
    copy->varconsoleButtonType = "Own";
    source->ZobjectClone(copy.get(), true);
    EXPECT_EQ(copy->buttonType, 12);
    // Joins five strings in a fixed order, so one comparison finds a missing text as well as two
    // that changed places.
    EXPECT_EQ(copy->buttonOffText + copy->buttonOnText + copy->buttonImageName + copy->buttonOnImageName +
                  copy->buttonOffColor,
              "OffOna.pngb.pngblue");
    EXPECT_EQ(copy->buttonImageData, source->buttonImageData);
    EXPECT_EQ(copy->buttonOnImageData, source->buttonOnImageData);
    EXPECT_FALSE(copy->buttonImgLocation || copy->buttonOnImgLocation);
    EXPECT_TRUE(copy->imageNameChanged && copy->onImageNameChanged && copy->buttonReverse);
    EXPECT_EQ(copy->buttonMomentaryMinHoldTime, 70);
    EXPECT_EQ(copy->buttonMomentaryRepeatTime, 400);
    EXPECT_EQ(copy->varconsoleButtonType, "Own");
    // The elements match although the definition names differ, because DEF_NAME is not part of
    // this save.
    EXPECT_EQ(writeControl(*copy), writeControl(*source));

    auto dial = makeDial();
    // A target of another class is reported in the log and not by a return value, so the log is
    // the only thing to check.
    source->ZobjectClone(dial.get(), true);
    EXPECT_TRUE(log.contains("ZControlButtonComponent::ZobjectClone: Invalid object type!"));
}

TEST(ZControlButtonTest, SheetEntriesFollowTheType)
{
    // The numbers are property IDs, whose effect the edit tests below show: 88 is the type, 78 and
    // 79 the on and off text, 80 and 81 the on and off picture name, 82 the off colour, 32 the
    // reverse flag, 176 and 177 the hold and repeat time. 26 and 27 are the action value, as a
    // typed number or as a named option. An ID in neither list is not checked for that type.
    struct Case
    {
        int type;
        std::vector<int> present;
        std::vector<int> absent;
    };
    // The hold and repeat times belong to types 11, 12 and 13. The action value appears for 1, 2,
    // 7 and 9 but not for toggles such as 4 and 5, which have no single value to send. An unknown
    // type such as 42 still gets a usable sheet, with the same entries present as for type 0.
    const Case cases[] = {
        {0, {88, 79, 32, 7}, {78, 80, 81, 82, 26, 27, 176, 177}},
        {1, {88, 79, 32, 26}, {78, 80, 81, 82, 7, 176}},
        {2, {79, 32, 26, 7}, {78, 82}},
        {4, {78, 79, 32}, {26, 82, 7, 80, 81}},
        {5, {78, 79, 82, 7}, {26, 176}},
        {7, {81, 32, 26}, {78, 79, 80, 82}},
        {8, {80, 81, 32}, {78, 79, 26}},
        {9, {79, 26}, {78, 82}},
        {10, {78, 79, 82}, {26}},
        {11, {78, 79, 82, 176, 177}, {26, 80}},
        {12, {80, 81, 176, 177}, {78, 79, 82, 26}},
        {13, {78, 79, 82, 176, 177}, {26}},
        {42, {88, 79, 32, 7}, {78, 80, 81, 82, 26, 176}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.type);
        auto button = makeButton();
        button->buttonType = c.type;
        Sheet sheet(*button);
        for (int id : c.present)
            EXPECT_TRUE(sheet.has(id)) << id;
        for (int id : c.absent)
            EXPECT_FALSE(sheet.has(id)) << id;
        EXPECT_EQ(sheet.at(88).value, juce::var(c.type));
    }
    // Editable while designed unless the element is non-editable; read-only otherwise.
    auto button = makeButton();
    button->buttonType = 11;
    button->buttonMomentaryMinHoldTime = 120;
    // A new Sheet is built for each expectation because the list records the state at its
    // construction. The value 120 differs from the default 50, which shows that the entry is read
    // from the button.
    EXPECT_FALSE(Sheet(*button).at(176).readOnly);
    EXPECT_EQ(Sheet(*button).at(176).value, juce::var(120));
    EXPECT_TRUE(Sheet(*button, false).at(176).readOnly);
    button->nonEditable = true;
    EXPECT_TRUE(Sheet(*button).at(88).readOnly);
}

TEST(ZControlButtonTest, ActionValueTakesNumbersAndOptions)
{
    auto button = makeButton();
    button->ZaddDSPParameter(gainParameter(0)); // Gain in dB
    // targetValue holds the raw number, while the sheet shows the display value with its unit. The
    // display value 0.0 is therefore converted before it is stored, and the entry reads "0.0dB".
    button->targetValue = button->ZconvertDisplayDoubleToDisplayRawValue(0.0);
    EXPECT_EQ(Sheet(*button).at(26).value, juce::var("0.0dB"));
    button->modified = false;
    // Two different refusals: "loud" is no number, and "0" is the value the button already has.
    // Neither may mark the button as modified.
    EXPECT_FALSE(edit(*button, 26, "loud"));
    EXPECT_FALSE(edit(*button, 26, "0"));
    EXPECT_FALSE(button->modified);
    EXPECT_TRUE(edit(*button, 26, "5"));
    EXPECT_EQ(button->targetValue, button->ZconvertDisplayDoubleToDisplayRawValue(5.0));
    // Without this check the line above could pass even if 0 dB and 5 dB were converted to the
    // same raw number.
    EXPECT_NE(button->targetValue, button->ZconvertDisplayDoubleToDisplayRawValue(0.0));
    EXPECT_TRUE(button->modified);

    // A parameter with option names offers them with their values as IDs.
    auto mute = makeButton();
    mute->ZaddDSPParameter(gainParameter(0, 2));
    mute->targetValue = 0;
    // With option names the action value moves from entry 26 to entry 27, and the two do not
    // appear together.
    Sheet sheet(*mute);
    ASSERT_TRUE(sheet.has(27));
    EXPECT_FALSE(sheet.has(26));
    EXPECT_EQ(sheet.at(27).optionNames, juce::StringArray({"Off", "On"}));
    EXPECT_EQ(sheet.at(27).value, juce::var("Off"));
    // Option IDs are not the stored values: Off has ID 1 and stands for 0, On has ID 2 and sets
    // targetValue to 1. The edits below pass the option's name, not its ID.
    EXPECT_EQ(sheet.at(27).optionIDs, juce::Array<int>({1, 2}));
    EXPECT_FALSE(edit(*mute, 27, "Maybe"));
    EXPECT_FALSE(edit(*mute, 27, "Off")) << "the value it already has";
    EXPECT_TRUE(edit(*mute, 27, "On"));
    EXPECT_EQ(mute->targetValue, 1);
}

TEST(ZControlButtonTest, TypeChangesSetTheActionValueAndTheRange)
{
    auto button = makeButton();
    button->buttonType = 4;
    // A range of 3 to 9 with step 2 and a VALUE of -1 all differ from what the type change sets.
    // Forcing is switched off too, so that its return can only come from the edit.
    button->minValue = 3;
    button->maxValue = 9;
    button->stepValue = 2;
    button->targetValue = -1;
    button->ZsetForceValueUpdate(false);
    button->modified = false;
    // Choosing the type the button already has is refused, and the range and VALUE stay as they
    // are for the next step.
    EXPECT_FALSE(edit(*button, 88, 4));
    EXPECT_FALSE(button->modified);

    // Toggle to action: VALUE the lower end, the range "not set", every press sent.
    EXPECT_TRUE(edit(*button, 88, 1));
    EXPECT_TRUE(button->modified);
    // 3 is the lower end of the old range, so VALUE has to be taken from minValue before the range
    // is reset. In the other order it would become -2147483647.
    EXPECT_EQ(button->targetValue, 3);
    EXPECT_EQ(button->maxValue, 2147483647);
    EXPECT_EQ(button->minValue, -2147483647);
    EXPECT_EQ(button->stepValue, 2147483647);
    EXPECT_TRUE(button->ZisForcingValueUpdate());
    // Action to action keeps VALUE and resets the range again.
    button->minValue = 1;
    EXPECT_TRUE(edit(*button, 88, 2));
    EXPECT_EQ(button->targetValue, 3);
    EXPECT_EQ(button->minValue, -2147483647);
    // Back to a toggle: VALUE -1, no forcing.
    EXPECT_TRUE(edit(*button, 88, 4));
    EXPECT_EQ(button->targetValue, -1);
    EXPECT_FALSE(button->ZisForcingValueUpdate());
    EXPECT_TRUE(ownAttributes(*button).contains("BUTTON_TYPE=\"4\""));
    // A VALUE of -1 is not written. The leading space in the search keeps longer attribute names
    // that merely end in VALUE from matching.
    EXPECT_FALSE(writeControl(*button).contains(" VALUE="));
}

TEST(ZControlButtonTest, TextColourImageAndTimeEdits)
{
    // One button serves all rows, so they depend on their order: "DEFAULT" clears the "green" set
    // just before it, and a refused row is refused because of the value left by an earlier row or
    // by the defaults.
    auto button = makeButton();
    struct Case
    {
        int id;
        juce::var value;
        bool applied;
        std::function<bool(ZControlButtonComponent&)> check;
    };
    // A new hold time is compared with the present one first and raised to 50 afterwards. So 10
    // differs from 50, counts as applied and ends as 50, while an edit to 50 is refused as
    // unchanged. The repeat time has no such lower limit: -20 is stored as it is. The on text is
    // not compared at all, and an ID the button does not handle, such as 201, is refused.
    const Case cases[] = {
        {78, "On", true, [](auto& b) { return b.buttonOnText == "On"; }},
        {78, "On", true, [](auto& b) { return b.buttonOnText == "On"; }}, // unchanged still applies
        {79, "Off", true, [](auto& b) { return b.buttonOffText == "Off"; }},
        {32, true, true, [](auto& b) { return b.buttonReverse; }},
        {82, "green", true, [](auto& b) { return b.buttonOffColor == "green"; }},
        {82, "DEFAULT", true, [](auto& b) { return b.buttonOffColor.isEmpty(); }},
        {81, "off.png", true, [](auto& b) { return b.buttonImageName == "off.png" && b.imageNameChanged; }},
        {80, "on.png", true, [](auto& b) { return b.buttonOnImageName == "on.png" && b.onImageNameChanged; }},
        {176, 10, true, [](auto& b) { return b.buttonMomentaryMinHoldTime == 50; }},
        {176, 50, false, [](auto& b) { return b.buttonMomentaryMinHoldTime == 50; }},
        {176, 51, true, [](auto& b) { return b.buttonMomentaryMinHoldTime == 51; }},
        {177, 0, false, [](auto& b) { return b.buttonMomentaryRepeatTime == 0; }},
        {177, -20, true, [](auto& b) { return b.buttonMomentaryRepeatTime == -20; }},
        {201, 1, false, [](auto&) { return true; }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id);
        // Cleared for each row, so that the flag checked below belongs to this edit alone: it must
        // be set exactly when the edit reports success.
        button->modified = false;
        EXPECT_EQ(edit(*button, c.id, c.value), c.applied);
        EXPECT_EQ(button->modified, c.applied);
        EXPECT_TRUE(c.check(*button));
    }
    EXPECT_FALSE(writeControl(*button).contains("BUTTON_OFF_COLOR"));
    // The repeat time is -20 at this point. The field keeps it, but the writer leaves out anything
    // not above 0.
    EXPECT_FALSE(writeControl(*button).contains("BUTTON_REPEAT_TIME"));
    EXPECT_TRUE(writeControl(*button).contains(" BUTTON_MIN_HOLD_TIME=\"51\""));
}

TEST(ZControlButtonTest, PictureFilesReadIntoTheirOwnBlock)
{
    ztest::TempFolder folder;
    const juce::MemoryBlock png = pngBytes();
    const juce::File off = folder.file("off.png");
    off.replaceWithData(png.getData(), png.getSize());
    const juce::File empty = folder.file("empty.png");
    empty.create();

    auto button = makeButton();
    button->imageNameChanged = true;
    // A marker text: a successful read must not write to the message, which is meant for failures
    // only.
    juce::String message = "untouched";
    EXPECT_TRUE(button->ZloadButtonImageDataFromFile(off.getFullPathName(), message));
    EXPECT_EQ(button->buttonImageData, png);
    // Both readers are given the same file, so only this check, made between the two calls, shows
    // that the first one leaves the on picture alone.
    EXPECT_TRUE(button->buttonOnImageData.isEmpty());
    EXPECT_EQ(message, "untouched");
    EXPECT_TRUE(button->imageNameChanged) << "the widget clears it";
    EXPECT_TRUE(button->ZloadButtonOnImageDataFromFile(off.getFullPathName(), message));
    EXPECT_EQ(button->buttonOnImageData, png);

    // Failures leave the bytes as they were; an empty file holds no picture.
    const juce::MemoryBlock kept("keep", 4);
    // Marker bytes that neither file could supply, so a block that was cleared or overwritten on
    // failure would be noticed.
    button->buttonImageData = kept;
    button->buttonOnImageData = kept;
    // The folder exists but is not a file, and it gets the same message as a missing path.
    EXPECT_FALSE(button->ZloadButtonImageDataFromFile(folder.dir.getFullPathName(), message));
    EXPECT_EQ(message, "Image File Not Found:" + folder.dir.getFullPathName());
    // An empty file gets past the existence check and fails at the next one, hence the different
    // message. The two readers share these texts, which do not say which picture was meant.
    EXPECT_FALSE(button->ZloadButtonOnImageDataFromFile(empty.getFullPathName(), message));
    EXPECT_EQ(message, "Error opening image file :" + empty.getFullPathName());
    EXPECT_EQ(button->buttonImageData, kept);
    EXPECT_EQ(button->buttonOnImageData, kept);
}

// The fuzzer's committed button and LED inputs read, save with every writer flag, read again and
// save the same, as the fuzzer demands of every input.
TEST(ZControlButtonTest, FuzzSeedsOfButtonsAndLedsSaveAsTheyRead)
{
    zdsp::loadBuiltInDefinitions();
    // The class follows the DEF_ID in the text, unlike in readButton, because the folder holds
    // elements of other controls too. Null covers text that does not parse, an ID that gives no
    // control and a refused load.
    auto load = [](const juce::String& text)
    {
        std::unique_ptr<ZControlBaseComponent> control;
        auto element = ZInputText::ZparseXMLText(text);
        if (element == nullptr)
            return control;
        control.reset(dynamic_cast<ZControlBaseComponent*>(
            ZBaseObject::ZcreateObject(element->getIntAttribute("DEF_ID"), nullptr, nullptr, Z_OBJECT_KIND_COMPONENT)));
        if (control != nullptr && !control->ZloadXML(element.get()))
            control.reset();
        return control;
    };
    const juce::File seeds = juce::File(Z_SOURCE_DIR).getChildFile("fuzz/corpus/control_element_fuzzer");
    int read = 0;
    for (const auto& file : seeds.findChildFiles(juce::File::findFiles, false, "*.xml"))
    {
        const juce::String text = file.loadFileAsString();
        auto first = load(text);
        // A cast of a null pointer gives null again, so a seed that does not load is skipped here
        // together with the seeds of other controls.
        if (dynamic_cast<ZControlButtonComponent*>(first.get()) == nullptr &&
            dynamic_cast<ZControlLedComponent*>(first.get()) == nullptr &&
            dynamic_cast<ZControlTouchPanelLEDComponent*>(first.get()) == nullptr)
            continue;
        SCOPED_TRACE(file.getFileName());
        ++read;
        // The seed itself may be written in an older or untidy form, so it is not compared. The
        // first save is the reference that the second must repeat.
        const juce::String saved = writeControl(*first, true, true, true);
        auto second = load(saved);
        ASSERT_NE(second, nullptr) << saved;
        EXPECT_EQ(writeControl(*second, true, true, true), saved);
    }
    // Without a lower bound the test would pass with nothing checked if the folder were missing or
    // none of the seeds loaded.
    EXPECT_GE(read, 5) << "the button and LED seeds are read";
}
