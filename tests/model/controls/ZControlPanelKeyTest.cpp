// Mini-panel, CAN-panel and wall-controller elements: what each object ID makes, the elements
// (exact texts, option texts, picture bytes), clones, generic option names, and the property
// sheets with their edits, refusals and warnings.
#include "ZControlTestSupport.h"

#include "core/ZMemoryBlockText.h"
#include "model/controls/ZControlPanelKeyComponents.h"

#include <functional>
#include <set>
#include <typeinfo>

using namespace zcontrol;

namespace
{
// Counterpart of the typed make() below for callers that know the ID only at run time. Null means
// that the ID made no control element.
std::unique_ptr<ZControlBaseComponent> makeKey(ZorvanObjectID id)
{
    zdsp::loadBuiltInDefinitions();
    return std::unique_ptr<ZControlBaseComponent>(
        dynamic_cast<ZControlBaseComponent*>(ZBaseObject::ZcreateObject(id, nullptr, nullptr)));
}

// Makes an element and insists on its class. Null for any other class turns the tests' null checks
// into checks of which class an ID makes.
template <class T>
std::unique_ptr<T> make(ZorvanObjectID id)
{
    auto control = makeKey(id);
    if (dynamic_cast<T*>(control.get()) == nullptr)
        return nullptr;
    // Ownership is released only after the class check has passed; until then the base pointer
    // still deletes the object on the early return.
    return std::unique_ptr<T>(static_cast<T*>(control.release()));
}

std::unique_ptr<ZControlZWallControlComponent> makeWall()
{
    return make<ZControlZWallControlComponent>(113003);
}

// Reads an element of any kind: DEF_ID picks the class and the new object loads the element. A
// missing DEF_ID counts as 0. Parse, creation and load failures all give null.
std::unique_ptr<ZControlBaseComponent> readKey(const juce::String& text)
{
    auto element = ZInputText::ZparseXMLText(text);
    if (element == nullptr)
        return nullptr;
    auto control = makeKey(element->getIntAttribute("DEF_ID"));
    if (control == nullptr || !control->ZloadXML(element.get()))
        return nullptr;
    return control;
}

// The attributes the element writes after the control base's.
juce::String ownAttributes(ZControlBaseComponent& control, bool second = false, bool third = false)
{
    // The attributes are written twice with the same flags, by the base alone and by the whole
    // element. The base text must be a prefix of the full text, and what remains is the element's
    // own part.
    juce::MemoryOutputStream base, all;
    // The qualified name bypasses the override, so this stream holds the base attributes alone
    // even though the object is a derived element.
    EXPECT_TRUE(control.ZControlBaseComponent::ZupdateXMLAttribute(&base, second, third));
    EXPECT_TRUE(control.ZupdateXMLAttribute(&all, second, third));
    const juce::String prefix = base.toUTF8(), text = all.toUTF8();
    EXPECT_TRUE(text.startsWith(prefix));
    return text.substring(prefix.length());
}

// Saved with every writer flag, read again and saved the same.
void expectRoundTrip(ZControlBaseComponent& control)
{
    const juce::String saved = writeControl(control, true, true, true);
    auto again = readKey(saved);
    ASSERT_NE(again, nullptr) << saved;
    EXPECT_EQ(writeControl(*again, true, true, true), saved);
}

// Shows the sheet as it stood at construction. References from at() point into the list held here,
// so they are valid only as long as the Sheet; a temporary one serves within a single expression.
struct Sheet
{
    Sheet(ZControlBaseComponent& control, bool design = true) { control.ZloadPropertyAttributes(list, design, design); }
    bool has(int id) const { return list.propertyData[id].present; }
    ZPropertyData& at(int id) { return list.propertyData[id]; }
    ZPropertyDataList list;
};

// The copy gives ZsetProperty a value of its own, so table entries stay unchanged. True means that
// the edit was applied.
bool edit(ZControlBaseComponent& control, int id, const juce::var& value)
{
    juce::var v = value;
    return control.ZsetProperty((ZorvanPropertyID) id, v);
}

// Checks a sheet built in design mode. An ID in neither list is not checked at all, so a row has
// to name every entry it cares about.
void expectEntries(ZControlBaseComponent& control, std::initializer_list<int> present,
                   std::initializer_list<int> absent)
{
    Sheet sheet(control);
    for (int id : present)
        EXPECT_TRUE(sheet.has(id)) << id;
    for (int id : absent)
        EXPECT_FALSE(sheet.has(id)) << id;
}
} // namespace

TEST(ZControlPanelKeyTest, EveryObjectIDMakesItsElementWithTheDefaults)
{
    auto miniButton = make<ZControlMiniButtonComponent>(113000);
    auto miniDial = make<ZControlMiniDialComponent>(113001);
    auto canButton = make<ZControlCANButtonComponent>(113004);
    auto canDial = make<ZControlCANDialComponent>(113005);
    auto wall = makeWall();
    // Each pointer is null if its ID made another class, so this line proves the five ID-to-class
    // pairs and protects the accesses below.
    ASSERT_TRUE(miniButton && miniDial && canButton && canDial && wall);
    EXPECT_EQ(miniButton->controllerID + miniButton->invert, 0);
    EXPECT_TRUE(miniButton->miniLabel.isEmpty());
    EXPECT_FALSE(miniButton->asAction);
    EXPECT_EQ(canButton->controlID, 0);
    EXPECT_EQ(wall->controllerID + wall->invert + wall->actionType + wall->sliderTimeout, 0);
    EXPECT_TRUE(wall->labelText.isEmpty() && wall->onText.isEmpty() && wall->offText.isEmpty());
    EXPECT_TRUE(wall->optionStrings.isEmpty() && wall->imageName.isEmpty() && wall->imageData.isEmpty());
    EXPECT_FALSE(wall->advanceOnly || wall->labelImage || wall->ZisForcingValueUpdate());
    // All five go through the base pointer, as a file writer would see them. A new element must
    // add nothing to the base attributes, since each field at its default is left out.
    for (ZControlBaseComponent* control :
         std::initializer_list<ZControlBaseComponent*>{miniButton.get(), miniDial.get(), canButton.get(), canDial.get(),
                                                       wall.get()})
        EXPECT_EQ(ownAttributes(*control), "");

    // Initialisation puts the fields back, the wall key's option texts and picture bytes too.
    miniButton->invert = 1;
    miniButton->ZobjectInitialize();
    EXPECT_EQ(miniButton->invert, 0);
    wall->optionStrings = {"a"};
    // Option texts and picture bytes are containers, so they are set here to show that
    // initialisation empties them along with the plain numbers.
    wall->imageData = juce::MemoryBlock("x", 1);
    wall->actionType = 3;
    wall->ZobjectInitialize();
    EXPECT_TRUE(wall->optionStrings.isEmpty() && wall->imageData.isEmpty());
    EXPECT_EQ(wall->actionType, 0);
}

TEST(ZControlPanelKeyTest, MiniAndCanElementsReadAndWriteBack)
{
    struct Case
    {
        juce::String element;
        // Expected values for all families in one row. A field that the element's class lacks
        // stays 0 in the table and is not compared.
        int controllerID, invert, controlID;
        bool asAction;
        juce::String written; // the element's own attributes
    };
    // Keeping the low byte means 300 becomes 300 - 256 = 44 and 258 becomes 2. Text without a
    // leading number, such as "x7", gives 0, which is then left out when writing; " 1z" gives 1.
    const Case cases[] = {
        // A mini button's REVERSE and AS_ACTION stand after two blanks.
        {"DEF_ID=\"113000\" CONTROLLER_ID=\"3\" MINI_LABEL=\"Up &amp; down\" REVERSE=\"1\" AS_ACTION=\"TRUE\"", 3, 1, 0,
         true, " CONTROLLER_ID=\"3\" MINI_LABEL=\"Up &amp; down\"  REVERSE=\"1\"  AS_ACTION=\"TRUE\""},
        {"DEF_ID=\"113000\" CONTROLLER_ID=\"0\" REVERSE=\"0\" AS_ACTION=\"FALSE\"", 0, 0, 0, false, ""},
        // Numbers keep their low byte; only "TRUE" is true.
        {"DEF_ID=\"113000\" CONTROLLER_ID=\"300\" REVERSE=\"258\" AS_ACTION=\"true\"", 44, 2, 0, false,
         " CONTROLLER_ID=\"44\"  REVERSE=\"2\""},
        {"DEF_ID=\"113000\" CONTROLLER_ID=\"x7\" REVERSE=\" 1z\"", 0, 1, 0, false, "  REVERSE=\"1\""},
        // A mini dial neither reads nor writes the button's attributes.
        {"DEF_ID=\"113001\" CONTROLLER_ID=\"4\" MINI_LABEL=\"Dial\" REVERSE=\"1\" AS_ACTION=\"TRUE\"", 4, 0, 0, false,
         " CONTROLLER_ID=\"4\" MINI_LABEL=\"Dial\""},
        // CAN elements read only CONTROL_ID: a CAN template's mini attributes are dropped.
        {"DEF_ID=\"113004\" CONTROLLER_ID=\"2\" MINI_LABEL=\"Button 1\" CONTROL_ID=\"7\"", 0, 0, 7, false,
         " CONTROL_ID=\"7\""},
        {"DEF_ID=\"113005\" CONTROLLER_ID=\"4\" MINI_LABEL=\"Dial\"", 0, 0, 0, false, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.element);
        auto control = readKey("<COMPONENT " + c.element + "/>");
        ASSERT_NE(control, nullptr);
        // The casts choose the checks by class: a mini button passes this one and the next, a mini
        // dial only this one, and a CAN element only the last.
        if (auto* mini = dynamic_cast<ZControlMiniControlComponent*>(control.get()))
        {
            EXPECT_EQ(mini->controllerID, c.controllerID);
            EXPECT_EQ(mini->invert, c.invert);
        }
        if (auto* button = dynamic_cast<ZControlMiniButtonComponent*>(control.get()))
        {
            EXPECT_EQ(button->asAction, c.asAction);
        }
        if (auto* can = dynamic_cast<ZControlCANControlComponent*>(control.get()))
        {
            EXPECT_EQ(can->controlID, c.controlID);
        }
        // The comparison includes the doubled blanks and the order, so any change to the writer's
        // format shows here.
        EXPECT_EQ(ownAttributes(*control), c.written);
        EXPECT_EQ(ownAttributes(*control, true, true), c.written) << "the writer flags change nothing";
        // Compares the entire element after another load, so the shortened or dropped values must
        // have settled after the first reading.
        expectRoundTrip(*control);
    }
}

TEST(ZControlPanelKeyTest, WallKeyWritesItsAttributesInOrder)
{
    auto wall = makeWall();
    // The length is given explicitly because these are raw bytes, not text.
    const juce::MemoryBlock bytes("\x01\x02\x03", 3);
    wall->controllerID = 9;
    wall->labelText = "A&B";
    wall->invert = 1;
    wall->actionType = 5;
    wall->onText = "On";
    wall->offText = "<Off>";
    // The four texts cover a comma inside single quotes, characters that need escaping, and an
    // empty last option that must survive as a trailing comma.
    wall->optionStrings = {"Low", "'Mid, centre'", "High & \"x\"", ""};
    wall->advanceOnly = true;
    wall->labelImage = true;
    wall->imageName = "k.png";
    wall->imageData = bytes;
    // Any value but 0 is written, a negative one included.
    wall->sliderTimeout = -1;
    // The option list comes last, after the timeout. Options are joined with plain commas and
    // their own quotes are kept, which is what protects the comma in 'Mid, centre'. The final
    // comma stands for the empty fourth option.
    const juce::String expected =
        " CONTROLLER_ID=\"9\" ZWALL_LABEL=\"A&amp;B\" REVERSE=\"1\" ACTION_TYPE=\"5\" TOGGLE_ON_TEXT=\"On\""
        " TOGGLE_OFF_TEXT=\"&lt;Off&gt;\" ADVANCE=\"TRUE\" LABEL_IMAGE=\"TRUE\" IMAGE=\"k.png\" IMAGE_DATA=\"" +
        ZMemoryBlockText::Zencode(bytes) +
        "\" SLIDER_TIMEOUT=\"-1\" OPT_STR=\"Low,&apos;Mid, centre&apos;,High &amp; &quot;x&quot;,\"";
    EXPECT_EQ(ownAttributes(*wall), expected);
    EXPECT_EQ(ownAttributes(*wall, true, true), expected);
    auto back = readKey(writeControl(*wall));
    // The cast of a null pointer is null as well, so the one assertion below covers both a failed
    // read and a wrong class.
    auto* key = dynamic_cast<ZControlZWallControlComponent*>(back.get());
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->optionStrings, wall->optionStrings);
    EXPECT_EQ(key->imageData, bytes);
    EXPECT_EQ(key->offText, "<Off>");
    expectRoundTrip(*wall);
}

TEST(ZControlPanelKeyTest, WallKeyReadsNumbersFlagsAndOptionTexts)
{
    struct Case
    {
        juce::String attributes;
        // Looks at the fields after the load, while the written text below it fixes the saved
        // form. Both are needed because a value can be kept in memory and yet not be written, as
        // with REVERSE of 2.
        std::function<bool(const ZControlZWallControlComponent&)> check;
        juce::String written;
    };
    // Action type 2 is the one here that forces value updates. In "3x" the leading digit counts,
    // and a lower-case "true" leaves the advance flag off.
    const Case cases[] = {
        {" CONTROLLER_ID=\"300\"", [](auto& w) { return w.controllerID == 44; }, " CONTROLLER_ID=\"44\""},
        {" CONTROLLER_ID=\"0\"", [](auto& w) { return w.controllerID == 0; }, ""},
        // Only 1 inverts; another value is kept but not written.
        {" REVERSE=\"2\"", [](auto& w) { return w.invert == 2; }, ""},
        {" ACTION_TYPE=\"2\"", [](auto& w) { return w.ZisForcingValueUpdate(); }, " ACTION_TYPE=\"2\""},
        {" ACTION_TYPE=\"3x\" ADVANCE=\"true\"", [](auto& w) { return !w.ZisForcingValueUpdate() && !w.advanceOnly; },
         " ACTION_TYPE=\"3\""},
        // Commas inside ' quotes do not cut; quotes and blanks stay; empty pieces count.
        {" OPT_STR=\"Low,'Mid, centre',High\"",
         [](auto& w) {
             // The quotes stay part of the option, so joining the pieces with commas gives the
             // same text again.
             return w.optionStrings == juce::StringArray{"Low", "'Mid, centre'", "High"};
         },
         " OPT_STR=\"Low,&apos;Mid, centre&apos;,High\""},
        {" OPT_STR=\"A,,B,\"",
         [](auto& w) {
             // Three commas always make four pieces; the empty ones count because an option's
             // position decides which value it names.
             return w.optionStrings == juce::StringArray{"A", "", "B", ""};
         },
         " OPT_STR=\"A,,B,\""},
        {" OPT_STR=\"'open, quote\"", [](auto& w) { return w.optionStrings == juce::StringArray{"'open, quote"}; },
         " OPT_STR=\"&apos;open, quote\""},
        {" OPT_STR=\"\"", [](auto& w) { return w.optionStrings.isEmpty(); }, ""},
        {" OPT_STR=\",\"",
         [](auto& w) {
             // A lone comma gives two empty options, whereas the empty attribute in the row before
             // gives none.
             return w.optionStrings == juce::StringArray{"", ""};
         },
         " OPT_STR=\",\""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        auto control = readKey("<COMPONENT DEF_ID=\"113003\"" + c.attributes + "/>");
        auto* wall = dynamic_cast<ZControlZWallControlComponent*>(control.get());
        ASSERT_NE(wall, nullptr);
        EXPECT_TRUE(c.check(*wall));
        EXPECT_EQ(ownAttributes(*wall), c.written);
        expectRoundTrip(*wall);
    }

    // A block without a full stop, or with a refused count, leaves the bytes as they were.
    ztest::LogCapture log(ZLOG_ERROR);
    // One element is used for both refused texts, and its bytes are set anew before each load.
    auto wall = makeWall();
    const juce::MemoryBlock kept("keep", 4);
    // The first text has no full stop to end a count, the second has a count that does not fit its
    // short data.
    for (const char* data : {"AAAA", "99999999.AAAA"})
    {
        wall->imageData = kept;
        auto element =
            ZInputText::ZparseXMLText(juce::String("<COMPONENT DEF_ID=\"113003\" IMAGE_DATA=\"") + data + "\"/>");
        // Refusing the picture does not fail the element: the load still reports success and the
        // old bytes remain.
        ASSERT_TRUE(wall->ZloadXML(element.get()));
        EXPECT_EQ(wall->imageData, kept) << data;
    }
    EXPECT_TRUE(log.contains("ZControlZWallControlComponent::ZloadXMLAttribute: IMAGE_DATA refused"));
}

TEST(ZControlPanelKeyTest, ClonesCopyTheirFamilysFields)
{
    ztest::LogCapture log(ZLOG_ERROR);
    auto wall = makeWall();
    wall->controllerID = 7;
    wall->labelText = "Key";
    wall->invert = 1;
    wall->actionType = 4;
    wall->onText = "On";
    wall->offText = "Off";
    wall->optionStrings = {"a", "b"};
    // The wall key's fields are all moved off their defaults before cloning, so a field that the
    // clone missed would differ in the comparisons below.
    wall->advanceOnly = wall->labelImage = true;
    wall->imageName = "k.png";
    wall->imageData = juce::MemoryBlock("abc", 3);
    wall->sliderTimeout = 8;
    auto wallCopy = makeWall();
    wall->ZobjectClone(wallCopy.get(), true);
    EXPECT_EQ(wallCopy->optionStrings, wall->optionStrings);
    EXPECT_EQ(wallCopy->imageData, wall->imageData);
    // Comparing the written elements covers the remaining wall key fields and the base part in one
    // step.
    EXPECT_EQ(writeControl(*wallCopy), writeControl(*wall));

    auto button = make<ZControlMiniButtonComponent>(113000);
    button->invert = 1;
    button->controllerID = 5;
    button->miniLabel = "Up";
    button->asAction = true;
    auto buttonCopy = make<ZControlMiniButtonComponent>(113000);
    button->ZobjectClone(buttonCopy.get(), true);
    EXPECT_TRUE(buttonCopy->invert == 1 && buttonCopy->controllerID == 5 && buttonCopy->asAction);
    EXPECT_EQ(buttonCopy->miniLabel, "Up");
    // Into a mini dial: the family's fields, without a complaint.
    auto dial = make<ZControlMiniDialComponent>(113001);
    // A dial belongs to the mini family and so takes the shared fields, even the invert that it
    // neither reads nor writes itself. The action flag has no place in it and is dropped.
    button->ZobjectClone(dial.get(), true);
    EXPECT_TRUE(dial->invert == 1 && dial->controllerID == 5);
    EXPECT_FALSE(log.contains("Invalid object type")) << log.text();

    auto can = make<ZControlCANDialComponent>(113005);
    can->controlID = 3;
    // A CAN dial is cloned into a CAN button: within the family the two kinds may be mixed.
    auto canCopy = make<ZControlCANButtonComponent>(113004);
    can->ZobjectClone(canCopy.get(), true);
    EXPECT_EQ(canCopy->controlID, 3);

    // Across families: the family's fields stay, with an error line each.
    button->ZobjectClone(canCopy.get(), true);
    can->ZobjectClone(dial.get(), true);
    wall->ZobjectClone(dial.get(), true);
    // Still the 3 from the CAN dial and, below, the 5 from the mini button: neither of the foreign
    // clones has touched them.
    EXPECT_EQ(canCopy->controlID, 3);
    EXPECT_EQ(dial->controllerID, 5);
    // Each class logs under its own name, so the three lines show that each of the three clones
    // made its own check.
    for (const char* line : {"ZControlMiniControlComponent::ZobjectClone: Invalid object type!",
                             "ZControlCANControlComponent::ZobjectClone: Invalid object type!",
                             "ZControlZWallControlComponent::ZobjectClone: Invalid object type!"})
        EXPECT_TRUE(log.contains(line)) << line;
}

TEST(ZControlPanelKeyTest, GenericWallKeyNamesValuesByItsOptionTexts)
{
    auto wall = makeWall();
    wall->minValue = 0;
    wall->maxValue = 100;
    wall->stepValue = 10;
    // The text is cut at its commas into three options, which stand for the steps counted up from
    // the minimum.
    wall->ZsetGenericControlOptionStringList("Off,Low,High");
    EXPECT_TRUE(wall->ZgetParameterStringList().isEmpty()) << "options name values of generic targets only";
    // False is the result for success here: the next line finds the control bound to a generic
    // target.
    ASSERT_FALSE(wall->ZcreateInitialGenericControlParameter());
    ASSERT_EQ(wall->ZgetControlType(), Z_CONTROL_TYPE_GENERIC);
    // The static cast relies on the control type asserted just before; for another type the cached
    // parameter would be of a different class.
    auto* generic = static_cast<ZDSPGenericParameterID*>(wall->ZgetGenericCache());
    ASSERT_NE(generic, nullptr);
    // The DSP range is set equal to the element's 0..100, so a DSP value of 20 corresponds to the
    // display value 20 in the last check of this group.
    generic->dspMin = 0;
    generic->dspMax = 100;
    EXPECT_EQ(wall->ZgetParameterStringList(), juce::StringArray({"Off", "Low", "High"}));
    // The base class's own texts are fetched first, as they are the expected answer wherever no
    // option fits.
    const juce::String baseThirty = wall->ZControlBaseComponent::ZgetDSPDisplayStirngFromDisplayRawValue(30);
    const juce::String baseBelow = wall->ZControlBaseComponent::ZgetDSPDisplayStirngFromDisplayRawValue(-5);
    // The option index is the distance from the minimum divided by the step and rounded down: 10 /
    // 10 gives 1, "Low", and 25 / 10 gives 2, "High". For 30 the index is 3, past the last option,
    // so the base text is used.
    EXPECT_EQ(wall->ZgetDSPDisplayStirngFromDisplayRawValue(10), "Low");
    EXPECT_EQ(wall->ZgetDSPDisplayStirngFromDisplayRawValue(25), "High");
    EXPECT_EQ(wall->ZgetDSPDisplayStirngFromDisplayRawValue(30), baseThirty) << "past the list";
    EXPECT_EQ(wall->ZgetDSPDisplayStirngFromDisplayRawValue(-5), baseBelow) << "below the range";
    EXPECT_EQ(wall->ZgetDSPDisplayStringFromDSPValue(20), "High");
    // A step below 1 counts as 1.
    wall->stepValue = 0;
    // With the step taken as 1, value 1 has index 1. A literal step of 0 would mean a division by
    // zero.
    EXPECT_EQ(wall->ZgetDSPDisplayStirngFromDisplayRawValue(1), "Low");
    // Setting the options again replaces them; the empty text gives none.
    wall->modified = false;
    wall->ZsetGenericControlOptionStringList("");
    EXPECT_TRUE(wall->optionStrings.isEmpty());
    EXPECT_FALSE(wall->modified) << "setting options marks nothing";
    // Unlike the option setter above, setting the image name does mark the element as modified.
    wall->ZsetLabelImageFileName("logo.png");
    EXPECT_EQ(wall->imageName, "logo.png");
    EXPECT_TRUE(wall->modified);
}

TEST(ZControlPanelKeyTest, WallSheetEntriesFollowTheActionType)
{
    auto wall = makeWall();
    // Unbound: no type and no advance mode.
    expectEntries(*wall, {}, {178, 183, 95, 179, 23, 24, 25, 32, 78, 79, 26, 27, 33});
    // The sheet offers a type once a parameter is bound, so the binding has to come before the
    // table.
    wall->ZaddDSPParameter(gainParameter(0));
    struct Case
    {
        int type;
        // The entries that must and must not appear for this type. Types 1 and 5 share the invert
        // and on/off text entries, 2 takes an action value, and 3 takes the range entries and the
        // timeout.
        std::initializer_list<int> present, absent;
    };
    const Case cases[] = {
        {0, {178, 183}, {95, 179, 23, 24, 25, 32, 78, 79, 26, 27}},
        {1, {32, 78, 79}, {179, 23, 26}},
        {5, {32, 78, 79}, {179, 25, 26}},
        {2, {26}, {32, 78, 79, 179, 24, 27}},
        {3, {179, 23, 24, 25}, {32, 78, 26}},
        {4, {178}, {179, 23, 32, 26}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.type);
        wall->actionType = c.type;
        expectEntries(*wall, c.present, c.absent);
        // The sheet counts types from 1 while the field counts from 0: a stored 4 shows as 5.
        // Edits of entry 178 subtract the one again.
        EXPECT_EQ(Sheet(*wall).at(178).value, juce::var(c.type + 1));
    }
    wall->actionType = 3;
    EXPECT_EQ(Sheet(*wall).at(179).value, juce::var(99)) << "a stored 0 shows as Default";
    // Other timeouts are shown as they are stored; just 0 is exchanged for the 99 of the Default
    // choice.
    wall->sliderTimeout = -1;
    EXPECT_EQ(Sheet(*wall).at(179).value, juce::var(-1));
    // Editable while designed, the template's non-editable mark notwithstanding; read-only otherwise.
    wall->nonEditable = true;
    EXPECT_FALSE(Sheet(*wall).at(178).readOnly);
    EXPECT_TRUE(Sheet(*wall, false).at(178).readOnly);

    // An action key on a parameter with option names offers them.
    auto mute = makeWall();
    // This parameter has named values, so the sheet offers a choice in entry 27 where the plain
    // gain gets the number entry 26.
    mute->ZaddDSPParameter(gainParameter(0, 2));
    mute->actionType = 2;
    mute->targetValue = 1;
    Sheet sheet(*mute);
    ASSERT_TRUE(sheet.has(27));
    EXPECT_EQ(sheet.at(27).optionNames, juce::StringArray({"Off", "On"}));
    // The choice IDs start at 1, one above the values they stand for: target value 1 is ID 2 and
    // so shows as "On".
    EXPECT_EQ(sheet.at(27).optionIDs, juce::Array<int>({1, 2}));
    EXPECT_EQ(sheet.at(27).value, juce::var("On"));
}

TEST(ZControlPanelKeyTest, WallTypeEditsSetTheActionValue)
{
    auto wall = makeWall();
    wall->ZaddDSPParameter(gainParameter(0));
    // Supplies the minimum that the action value is expected to start from.
    const auto* gain = gainDefinition(1);
    ASSERT_NE(gain, nullptr);
    wall->modified = false;
    // Sheet value 1 is the stored type 0, which the element already has; the refusal also leaves
    // the modified mark clear.
    EXPECT_FALSE(edit(*wall, 178, 1)) << "None is refused";
    EXPECT_FALSE(wall->modified);

    // Action: the value starts at the parameter's minimum and equal values are sent again.
    EXPECT_TRUE(edit(*wall, 178, 3));
    EXPECT_TRUE(wall->modified);
    // Sheet value 3 less one.
    EXPECT_EQ(wall->actionType, 2);
    EXPECT_EQ(wall->targetValue, gain->minValue);
    EXPECT_TRUE(wall->ZisForcingValueUpdate());
    EXPECT_FALSE(edit(*wall, 178, 3)) << "the type it has";
    // A text that is no number is refused and leaves the target value alone.
    EXPECT_FALSE(edit(*wall, 26, "loud"));
    EXPECT_TRUE(edit(*wall, 26, "-3"));
    // The typed text is in display units, while the target value is stored as a raw value, so the
    // expectation goes through the element's own conversion.
    EXPECT_EQ(wall->targetValue, wall->ZconvertDisplayDoubleToDisplayRawValue(-3.0));
    EXPECT_FALSE(edit(*wall, 26, "-3")) << "the value it has";
    // A higher element minimum wins.
    wall->minValue = gain->minValue + 5;
    // The type has to change to another one first, because choosing the present type is refused
    // and would not compute the action value again. Leaving type 2 sets the target value to -1.
    EXPECT_TRUE(edit(*wall, 178, 6));
    EXPECT_EQ(wall->targetValue, -1);
    EXPECT_FALSE(wall->ZisForcingValueUpdate());
    EXPECT_TRUE(edit(*wall, 178, 3));
    // The larger of the two minimums is used, here the element's own, which lies 5 above the
    // parameter's.
    EXPECT_EQ(wall->targetValue, gain->minValue + 5);

    // Options of entry 27 map to their value IDs less one.
    auto mute = makeWall();
    mute->ZaddDSPParameter(gainParameter(0, 2));
    ASSERT_TRUE(edit(*mute, 178, 3));
    // A name that is not among the parameter's options is refused.
    EXPECT_FALSE(edit(*mute, 27, "Maybe"));
    EXPECT_TRUE(edit(*mute, 27, "On"));
    // "On" has choice ID 2, and 2 - 1 gives the stored 1.
    EXPECT_EQ(mute->targetValue, 1);
    EXPECT_TRUE(writeControl(*mute).contains(" ACTION_TYPE=\"2\""));
}

TEST(ZControlPanelKeyTest, WallSelectionListAndLabelLimitsWarn)
{
    // Has to be in place before the first refused edit, since it collects the warning texts that
    // the checks below count and compare.
    WarningBoxes warnings;
    auto wall = makeWall();
    struct Case
    {
        // The span divided by the step may be at most 64: 0..65 by 1 gives 65 and is refused,
        // 0..640 by 10 gives 64 and is taken. An inverted range such as 5..-5 passes. The widest
        // range spans 4294967294, beyond an int.
        int min, max, step;
        bool taken;
    };
    // Spans and steps in 64 bits; a step below 1 counts as 1.
    const Case cases[] = {
        {0, 65, 1, false},
        {-2147483647, 2147483647, 0, false},
        {-2147483647, 2147483647, -5, false},
        {0, 640, 10, true},
        {0, 64, 1, true},
        {5, -5, 1, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.min) + ".." + juce::String(c.max) + " / " + juce::String(c.step));
        wall->minValue = c.min;
        wall->maxValue = c.max;
        wall->stepValue = c.step;
        // A known type and value to start from, so the checks can tell a refusal, which leaves 1
        // and 5, from an accepted edit, which gives 4 and -1.
        wall->actionType = 1;
        wall->targetValue = 5;
        const int warned = warnings.texts.size();
        EXPECT_EQ(edit(*wall, 178, 5), c.taken);
        // An assertion rather than an expectation, because the next line uses the old count as an
        // index and needs that new entry to exist.
        ASSERT_EQ(warnings.texts.size(), warned + (c.taken ? 0 : 1));
        if (!c.taken)
            EXPECT_EQ(warnings.texts[warned], "Selection list has too many values. Max supported items : 64");
        EXPECT_EQ(wall->actionType, c.taken ? 4 : 1);
        EXPECT_EQ(wall->targetValue, c.taken ? -1 : 5);
    }
    // Relies on the last row of the table having been accepted, which leaves the type at 4. The
    // repeat is refused without a warning.
    EXPECT_FALSE(edit(*wall, 178, 5)) << "already a selection list";

    // The parameter's range narrows the element's.
    auto mute = makeWall();
    mute->ZaddDSPParameter(gainParameter(0, 2));
    EXPECT_TRUE(edit(*mute, 178, 5)) << "Off and On";

    // Labels: 1 to 10 characters (not bytes).
    wall->labelText = "Old";
    // Eleven characters, one more than allowed. This and the empty label each add a warning and
    // keep the old text.
    EXPECT_FALSE(edit(*wall, 33, "ABCDEFGHIJK"));
    EXPECT_FALSE(edit(*wall, 33, ""));
    EXPECT_EQ(wall->labelText, "Old");
    // The full list in order: three from the refused rows of the table, then the long label, then
    // the empty one. The repeated type edit must not have added any.
    EXPECT_EQ(warnings.texts,
              juce::StringArray({"Selection list has too many values. Max supported items : 64",
                                 "Selection list has too many values. Max supported items : 64",
                                 "Selection list has too many values. Max supported items : 64",
                                 "Number of characters in control object label is over display limit of : 10",
                                 "Control object label cannot be empty."}));
    EXPECT_TRUE(edit(*wall, 33, "ABCDEFGHIJ"));
    // Ten characters that take twenty bytes in UTF-8, so a limit counted in bytes would refuse
    // this label.
    const juce::String accented = juce::CharPointer_UTF8("\xc3\x84\xc3\x96\xc3\x9c\xc3\xa4\xc3\xb6\xc3\xbc\xc3\x9f"
                                                         "\xc3\xa9\xc3\xa8\xc3\xaa");
    EXPECT_TRUE(edit(*wall, 33, accented));
    EXPECT_EQ(wall->labelText, accented);
}

TEST(ZControlPanelKeyTest, WallTextFlagAndTimeoutEdits)
{
    auto wall = makeWall();
    struct Case
    {
        int id;
        juce::var value;
        bool applied;
        // Runs after the edit and looks at the field the entry stands for, because a true result
        // alone would not show where the value went.
        std::function<bool(ZControlZWallControlComponent&)> check;
    };
    // The timeout choice 99 is stored as 0, the reverse of how the sheet shows it; -1 and 4 are
    // stored unchanged. An empty off text is accepted, unlike an empty label. Entry 201 is not one
    // this element takes.
    const Case cases[] = {
        {32, true, true, [](auto& w) { return w.invert == 1; }},
        {32, false, true, [](auto& w) { return w.invert == 0; }},
        {78, "On", true, [](auto& w) { return w.onText == "On"; }},
        {79, "", true, [](auto& w) { return w.offText.isEmpty(); }},
        {179, 99, true, [](auto& w) { return w.sliderTimeout == 0; }},
        {179, -1, true, [](auto& w) { return w.sliderTimeout == -1; }},
        {179, 4, true, [](auto& w) { return w.sliderTimeout == 4; }},
        {183, true, true, [](auto& w) { return w.advanceOnly; }},
        {201, 1, false, [](auto&) { return true; }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id);
        // Each row starts unmarked, so the mark must match that row's own result.
        wall->modified = false;
        EXPECT_EQ(edit(*wall, c.id, c.value), c.applied);
        EXPECT_EQ(wall->modified, c.applied);
        EXPECT_TRUE(c.check(*wall));
    }
}

TEST(ZControlPanelKeyTest, MiniAndCanSheets)
{
    auto button = make<ZControlMiniButtonComponent>(113000);
    auto dial = make<ZControlMiniDialComponent>(113001);
    auto can = make<ZControlCANButtonComponent>(113004);
    button->miniLabel = "Up";
    // A toggling button has the label, invert and mode entries but neither range nor action value.
    // The dial below trades invert and mode for the range entries 23 to 25.
    expectEntries(*button, {33, 32, 28}, {95, 23, 24, 25, 26, 27});
    expectEntries(*dial, {33, 23, 24, 25}, {95, 32, 28});
    expectEntries(*can, {23}, {95, 33, 32, 28});
    EXPECT_EQ(Sheet(*button).at(33).value, juce::var("Up"));
    EXPECT_EQ(Sheet(*button).at(28).value, juce::var("Act as toggle button"));
    EXPECT_TRUE(Sheet(*button, false).at(33).readOnly);
    button->nonEditable = true;
    // In design the mini button ignores the non-editable mark, as the wall key does and the level
    // meter does not.
    EXPECT_FALSE(Sheet(*button).at(32).readOnly);

    // Any label, the empty one too; the CAN base takes no label.
    for (ZControlBaseComponent* mini : {(ZControlBaseComponent*) button.get(), (ZControlBaseComponent*) dial.get()})
    {
        mini->modified = false;
        EXPECT_TRUE(edit(*mini, 33, ""));
        EXPECT_TRUE(mini->modified);
    }
    EXPECT_TRUE(button->miniLabel.isEmpty());
    EXPECT_FALSE(edit(*can, 33, "x"));
    // The invert field exists in the shared base, but the dial's property code does not accept an
    // edit of it.
    EXPECT_FALSE(edit(*dial, 32, true)) << "a dial has no invert";
    EXPECT_TRUE(edit(*button, 32, true));
    EXPECT_EQ(button->invert, 1);
}

TEST(ZControlPanelKeyTest, MiniButtonActionModeSetsTheActionValue)
{
    auto button = make<ZControlMiniButtonComponent>(113000);
    button->ZaddDSPParameter(gainParameter(0));
    const auto* gain = gainDefinition(1);
    ASSERT_NE(gain, nullptr);
    // A value that differs from the parameter's minimum, so the switch to action mode below has a
    // visible effect.
    button->targetValue = -1;
    button->modified = false;
    EXPECT_FALSE(edit(*button, 28, "Act as toggle button")) << "the mode it has";
    EXPECT_FALSE(button->modified);
    EXPECT_TRUE(edit(*button, 28, "Act as action button"));
    EXPECT_TRUE(button->asAction);
    // Switching to action mode puts the target value at the parameter's minimum, as the wall key's
    // action type does.
    EXPECT_EQ(button->targetValue, gain->minValue);
    EXPECT_FALSE(edit(*button, 28, "Act as action button"));
    // Built after the mode edit, since a sheet does not follow later changes. In action mode entry
    // 26 appears, while the range entries stay absent.
    Sheet sheet(*button);
    EXPECT_EQ(sheet.at(28).value, juce::var("Act as action button"));
    EXPECT_TRUE(sheet.has(26));
    EXPECT_FALSE(sheet.has(23) || sheet.has(24) || sheet.has(25));
    EXPECT_TRUE(edit(*button, 26, "2"));
    EXPECT_EQ(button->targetValue, button->ZconvertDisplayDoubleToDisplayRawValue(2.0));
    // Any text other than the action choice selects the toggle mode, and the target value goes
    // back to -1.
    EXPECT_TRUE(edit(*button, 28, "anything else"));
    EXPECT_FALSE(button->asAction);
    EXPECT_EQ(button->targetValue, -1);

    // A parameter with option names: entry 27.
    auto mute = make<ZControlMiniButtonComponent>(113000);
    mute->ZaddDSPParameter(gainParameter(0, 2));
    ASSERT_TRUE(edit(*mute, 28, "Act as action button"));
    // With named values the action is chosen by name in entry 27, and "On" is stored as 1.
    EXPECT_EQ(Sheet(*mute).at(27).optionNames, juce::StringArray({"Off", "On"}));
    EXPECT_TRUE(edit(*mute, 27, "On"));
    EXPECT_EQ(mute->targetValue, 1);
    EXPECT_TRUE(ownAttributes(*mute).endsWith("  AS_ACTION=\"TRUE\""));
}

// The fuzzer's committed inputs of these elements read, save with every writer flag, read again
// and save the same, as the fuzzer demands of every input.
TEST(ZControlPanelKeyTest, FuzzSeedsSaveAsTheyRead)
{
    // The path starts at the source folder set by the build, so the test does not depend on the
    // directory it is run from.
    const juce::File seeds = juce::File(Z_SOURCE_DIR).getChildFile("fuzz/corpus/control_element_fuzzer");
    std::set<juce::String> classes;
    for (const auto& file : seeds.findChildFiles(juce::File::findFiles, false, "*.xml"))
    {
        // The folder is searched without its subfolders. A file that cannot be read as a control
        // gives null, which fails all three casts below and is skipped like an element of another
        // kind.
        auto control = readKey(file.loadFileAsString());
        if (dynamic_cast<ZControlMiniControlComponent*>(control.get()) == nullptr &&
            dynamic_cast<ZControlCANControlComponent*>(control.get()) == nullptr &&
            dynamic_cast<ZControlZWallControlComponent*>(control.get()) == nullptr)
            continue;
        SCOPED_TRACE(file.getFileName());
        // A reference to the polymorphic object makes typeid report the real class; applied to the
        // pointer it would name the base for every file.
        const ZControlBaseComponent& read = *control;
        classes.insert(typeid(read).name());
        expectRoundTrip(*control);
    }
    // Two mini, two CAN and one wall class. An empty or missing folder would leave the set empty
    // and fail here, so the loop cannot pass without having tested something.
    EXPECT_EQ(classes.size(), 5u) << "one input per element kind";
}
