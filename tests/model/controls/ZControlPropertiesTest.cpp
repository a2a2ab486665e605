// The property sheet of controls and dials: entries by target kind, SUPER_USER and mode, and
// the edits they accept, refuse or warn about.
#include "ZControlTestSupport.h"

#include "../ZProjectTestSupport.h"
#include "core/ZSystemSetting.h"
#include "definitions/ZParameterDefinition.h"
#include "model/controls/ZControlButtonComponent.h"
#include "model/controls/ZControlLedComponents.h"
#include "model/controls/ZControlPanelKeyComponents.h"
#include "objects/ZUndoableContainer.h"
#include "texts/ZLabelText.h"
#include "texts/ZTextTable.h"

using namespace zcontrol;
using namespace zproj;

namespace
{
// Sets the global super user flag for one scope. The destructor puts the earlier value back even
// when an ASSERT leaves the test early, and nested uses unwind in order, since each one remembers
// what it found.
struct SuperUser
{
    explicit SuperUser(bool on) : previous(ZSystemSetting::C_Singleton.superUser)
    {
        ZSystemSetting::C_Singleton.superUser = on;
    }
    ~SuperUser() { ZSystemSetting::C_Singleton.superUser = previous; }
    bool previous;
};

// The rows as loaded at construction; edits made afterwards need a new Sheet. One design argument
// feeds both flags of ZloadPropertyAttributes, so false shows the sheet as it is outside panel
// design.
struct Sheet
{
    Sheet(ZControlBaseComponent& control, bool design = true) { control.ZloadPropertyAttributes(list, design, design); }
    bool has(int id) const { return list.propertyData[id].present; }
    bool readOnly(int id) const { return list.propertyData[id].readOnly; }
    juce::var value(int id) const { return list.propertyData[id].value; }
    ZPropertyDataList list;
};

// Passes a copy, so the caller's value stays as it was. A false result can mean a refused edit or
// one that changes nothing; tests that need to tell them apart also look at the warning boxes.
bool edit(ZControlBaseComponent& control, int id, const juce::var& value)
{
    juce::var v = value;
    return control.ZsetProperty((ZorvanPropertyID) id, v);
}

// Puts the target straight into parameterList instead of going through ZaddDSPParameter, so the
// key set is regenerated here. The parameter cache is not refreshed; a test that depends on it
// calls ZupdateDSPParameterCache afterwards. Device 0 stands for a target without a known device.
ZDSPGenericParameterID* addGeneric(ZControlBaseComponent& control, juce::uint16 device, const juce::String& desc)
{
    auto* p = new ZDSPGenericParameterID();
    p->ZsetDeviceProjectPermID(device);
    p->ZsetParameterDescriptionName(desc);
    control.parameterList.add(p);
    control.ZregenerateParameterKeySet();
    return p;
}
} // namespace

TEST(ZControlPropertiesTest, MakerControlOutsideAProjectAndUnboundControlOfferTheRangeOnly)
{
    auto dial = makeDial();
    {
        Sheet sheet(*dial);
        for (int id : {95, 23, 24, 25})
            EXPECT_TRUE(sheet.has(id)) << id;
        for (int id : {13, 15, 16, 19, 139, 161})
            EXPECT_FALSE(sheet.has(id)) << id;
        EXPECT_FALSE(sheet.readOnly(23)) << "editable while the panel is designed";
    }
    // Still outside a project, so binding brings no target list. It does change the range rows,
    // which now show the limits and step of the gain parameter with its unit.
    dial->ZaddDSPParameter(gainParameter(0));
    Sheet sheet(*dial, false);
    EXPECT_FALSE(sheet.has(19));
    EXPECT_EQ(sheet.value(23), juce::var("20.0dB"));
    EXPECT_EQ(sheet.value(24), juce::var("-100.0dB"));
    EXPECT_EQ(sheet.value(25), juce::var("0.5dB"));
    EXPECT_TRUE(sheet.readOnly(23)) << "read-only outside design";
}

TEST(ZControlPropertiesTest, MakerControlInAProjectListsItsTargets)
{
    SuperUser on(true);
    auto project = newProject();
    auto* device = addChild<TestDSPDevice>(*project, dspID, "Rack A");
    auto dial = makeDial(project.get());
    // Two targets on the same device and module that differ only in their channel, so the list
    // rows can be told apart.
    for (int channel : {0, 2})
    {
        auto p = gainParameter(channel);
        p->ZsetDeviceProjectPermID(device->componentID);
        p->ZsetModulePermID(4);
        dial->ZaddDSPParameter(std::move(p));
    }
    Sheet sheet(*dial);
    EXPECT_TRUE(sheet.has(161));
    EXPECT_EQ(sheet.value(16), juce::var(0));
    EXPECT_TRUE(sheet.readOnly(16));
    const auto* list = sheet.value(19).getArray();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->size(), 2);
    // Channel numbers are stored from 0 and shown from 1, so the second target's channel 2 reads
    // "Ch 3". The device name has its own line and the module and channel follow, indented.
    EXPECT_EQ((*list)[1].toString(), "Rack A\n  Module 4 (4): Ch 3 Aux 1");
    EXPECT_TRUE(sheet.value(15).toString().endsWith(" (1)"));
    dial.reset();
}

TEST(ZControlPropertiesTest, ThirdPartyEntriesAndEdits)
{
    WarningBoxes boxes;
    auto dial = makeDial();
    // Creates the target that the cache below refers to. The reference p stays in use through the
    // whole test, both to set fields directly and to see what the edits stored.
    dial->ZcreateInitial3rdPartyControlParameter();
    auto& p = *dial->ZgetThirdPartyCache();
    p.ipPort = 5000;
    p.transportType = 1;
    {
        Sheet sheet(*dial);
        EXPECT_FALSE(sheet.has(142)) << "no keep-connected entry for UDP";
        // Option IDs are one above the stored value: transport type 1 is shown as 2.
        EXPECT_EQ(sheet.value(141), juce::var(2));
    }
    // The port is already 5000, so this edit changes nothing and must raise no warning. The two
    // after it fall on either side of the 1 to 65535 range and warn once each.
    EXPECT_FALSE(edit(*dial, 140, 5000));
    EXPECT_TRUE(boxes.texts.isEmpty());
    EXPECT_FALSE(edit(*dial, 140, 0));
    EXPECT_FALSE(edit(*dial, 140, 70000));
    EXPECT_EQ(boxes.texts, juce::StringArray({"Invalid TCP/UDP port: must be between 1 - 65535. Please retry.",
                                              "Invalid TCP/UDP port: must be between 1 - 65535. Please retry."}));
    EXPECT_TRUE(edit(*dial, 140, 6000));
    EXPECT_EQ(p.ipPort, 6000u);
    // Has the form of an IPv4 address, but the all-zero address is refused with the format
    // warning.
    EXPECT_FALSE(edit(*dial, 139, "0.0.0.0"));
    EXPECT_EQ(boxes.texts[boxes.texts.size() - 1], "Invalid IP address format. Please retry.");
    EXPECT_TRUE(edit(*dial, 139, "10.0.0.8"));
    EXPECT_TRUE(edit(*dial, 144, 1)) << "the same decimal count still reports a change";
    EXPECT_FALSE(edit(*dial, 144, 6));
    // The row's option is one above the decimal count, so option 3 stores 2 decimals and option 1
    // stands for none. Option 6 is refused.
    EXPECT_TRUE(edit(*dial, 144, 3));
    EXPECT_EQ(p.numOfDecimal, 2);
    setRaw(*dial, 1234);
    EXPECT_TRUE(edit(*dial, 145, "V"));
    // With two decimals the raw 1234 is divided by 100, and the unit just set is appended.
    EXPECT_EQ(dial->ZgetValue().ZgetText(), "12.34V");
    // A third-party control's targets cannot be removed through the list.
    dial->parameterList.add(new ZDSP3rdPartyParameterID());
    EXPECT_FALSE(edit(*dial, 19, 1));
    EXPECT_EQ(boxes.texts[boxes.texts.size() - 1],
              "Error removing some control parameter from control object. Please retry.");
    // The initial target and the one just added are both still there after the refusal.
    EXPECT_EQ(dial->parameterList.size(), 2);
}

TEST(ZControlPropertiesTest, GenericEntriesDependOnSuperUserAndTargetCount)
{
    auto project = newProject();
    auto* device = addChild<TestDSPDevice>(*project, dspID, "Projector");
    auto dial = makeDial(project.get());
    dial->ZsetControlType(Z_CONTROL_TYPE_GENERIC);
    addGeneric(*dial, device->componentID, "Power");
    dial->ZupdateDSPParameterCache();
    {
        SuperUser off(false);
        Sheet sheet(*dial);
        EXPECT_EQ(sheet.value(13), juce::var("Projector"));
        // The rows for the address, periodic reading, network delay and non-controllable are
        // hidden from a normal user. Decimals, unit and row 163 remain visible but read-only. The
        // super user block below expects the opposite for both groups.
        for (int id : {139, 143, 160, 161})
            EXPECT_FALSE(sheet.has(id)) << id;
        for (int id : {144, 145, 163})
            EXPECT_TRUE(sheet.readOnly(id)) << id;
    }
    {
        SuperUser on(true);
        Sheet sheet(*dial);
        for (int id : {139, 143, 160, 161})
            EXPECT_TRUE(sheet.has(id)) << id;
        for (int id : {144, 145, 163})
            EXPECT_FALSE(sheet.readOnly(id)) << id;
    }
    // A second target, this time without a device: its heading line in the list is empty. With
    // more than one target the single device name in row 13 no longer applies and disappears.
    addGeneric(*dial, 0, "Input");
    Sheet sheet(*dial);
    const auto* list = sheet.value(19).getArray();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ((*list)[0].toString(), "Projector\n  Power");
    EXPECT_EQ((*list)[1].toString(), "\n  Input");
    EXPECT_FALSE(sheet.has(13));

    // Removing one of two targets rebuilds the cache from the new first one; the last one stays.
    EXPECT_TRUE(edit(*dial, 19, 0));
    EXPECT_EQ(dial->parameterList.size(), 1);
    EXPECT_EQ(dial->ZgetGenericCache(), dial->parameterList[0]->ZgetProtocolParameter());
    EXPECT_FALSE(edit(*dial, 19, 0));
    EXPECT_EQ(dial->parameterList.size(), 1);
    dial.reset();
}

// One generic target under each kind: only a generic-protocol control gives the super user its
// network delay and periodic reading, a Lua-driver control always offers non-controllable, and
// the kinds whose own class the target is not offer none of them.
TEST(ZControlPropertiesTest, TheKindOfAGenericTargetDecidesItsConnectionRows)
{
    auto project = newProject();
    auto* device = addChild<TestDSPDevice>(*project, dspID, "Projector");
    // The three middle flags say whether rows 160, 161 and 143 are offered. periodicEdit is held
    // apart from them because edit() calls ZsetProperty directly and does not ask whether the
    // sheet showed the row.
    struct Case
    {
        int kind;
        bool superUser, networkDelay, nonControllable, periodicRead, periodicEdit;
    };
    const Case cases[] = {
        {Z_CONTROL_TYPE_GENERIC, true, true, true, true, true},
        {Z_CONTROL_TYPE_GENERIC, false, false, false, false, true},
        {Z_CONTROL_TYPE_LUA_DRIVER, true, false, true, false, false},
        {Z_CONTROL_TYPE_LUA_DRIVER, false, false, true, false, false},
        {Z_CONTROL_TYPE_3RD_PARTY, true, false, false, false, false},
        {Z_CONTROL_TYPE_ZORVAN, true, false, false, false, false},
    };
    for (const auto& c : cases)
    {
        SuperUser user(c.superUser);
        auto dial = makeDial(project.get());
        dial->ZsetControlType(c.kind);
        auto* target = addGeneric(*dial, device->componentID, "Power");
        dial->ZupdateDSPParameterCache();
        Sheet sheet(*dial);
        const auto label = juce::String(c.kind) + (c.superUser ? " super user" : "");
        EXPECT_EQ(sheet.has(160), c.networkDelay) << label;
        EXPECT_EQ(sheet.has(161), c.nonControllable) << label;
        EXPECT_EQ(sheet.has(143), c.periodicRead) << label;
        EXPECT_EQ(edit(*dial, 143, false), c.periodicEdit) << label;
        // The target starts with periodic reading on and the edit tries to switch it off. An
        // accepted edit leaves false, a refused one leaves true, hence the negation.
        EXPECT_EQ(target->periodicRead, !c.periodicEdit) << label;
        dial.reset();
    }
}

TEST(ZControlPropertiesTest, ANonEditableControlKeepsItsUnitEditableWhileDesignedAndItsTargetEntriesReadOnly)
{
    SuperUser on(true);
    auto project = newProject();
    auto* device = addChild<TestDSPDevice>(*project, dspID, "Projector");
    auto dial = makeDial(project.get());
    dial->ZsetControlType(Z_CONTROL_TYPE_GENERIC);
    addGeneric(*dial, device->componentID, "Power");
    dial->ZupdateDSPParameterCache();
    for (bool nonEditable : {false, true})
    {
        SCOPED_TRACE(nonEditable ? "non-editable" : "editable");
        dial->nonEditable = nonEditable;
        // Being non-editable locks the target rows 160 and 161 during design but leaves row 95
        // open. Outside design all three are locked whatever the flag says.
        Sheet designed(*dial);
        EXPECT_FALSE(designed.readOnly(95));
        EXPECT_EQ(designed.readOnly(160), nonEditable);
        EXPECT_EQ(designed.readOnly(161), nonEditable);
        // The network delay row shows -1 until a delay has been set.
        EXPECT_EQ(designed.value(160), juce::var(-1));
        Sheet shown(*dial, false);
        for (int id : {95, 160, 161})
            EXPECT_TRUE(shown.readOnly(id)) << id;
    }
    // Each refuses an edit that changes nothing.
    EXPECT_TRUE(edit(*dial, 160, 40));
    EXPECT_FALSE(edit(*dial, 160, 40));
    EXPECT_EQ(dial->ZgetNetworkDelay(), 40);
    EXPECT_TRUE(edit(*dial, 161, true));
    EXPECT_FALSE(edit(*dial, 161, true));
    EXPECT_TRUE(dial->nonControllable);
    dial.reset();
}

TEST(ZControlPropertiesTest, RangeEditsWarnAndRefuse)
{
    WarningBoxes boxes;
    auto dial = makeDial();
    dial->minValue = 0;
    dial->maxValue = 100;
    // Unbound, every text converts to the present raw value: nothing changes.
    EXPECT_FALSE(edit(*dial, 24, "50"));
    EXPECT_TRUE(boxes.texts.isEmpty());
    // With a target in place the texts convert to real numbers, so the edits from here on reach
    // the range checks.
    dial->ZcreateInitial3rdPartyControlParameter();
    // Equal bounds are refused as well: a maximum of 0 meets the minimum of 0, and below, a
    // minimum of 100 meets the maximum of 100. The minimum has to stay strictly under the maximum.
    EXPECT_FALSE(edit(*dial, 23, "0"));
    EXPECT_EQ(boxes.texts, juce::StringArray({"Max value cannot be smaller than the min value"}));
    EXPECT_FALSE(edit(*dial, 24, "100"));
    EXPECT_EQ(boxes.texts[boxes.texts.size() - 1], "Min value cannot be larger than the max value");
    EXPECT_FALSE(edit(*dial, 23, "1e3"));
    EXPECT_EQ(boxes.texts.size(), 2) << "exponent notation is refused silently";
    // Already the present maximum, so nothing changes and the result is false. The 50 after it
    // lies between the bounds and is stored.
    EXPECT_FALSE(edit(*dial, 23, "100"));
    EXPECT_TRUE(edit(*dial, 23, "50"));
    EXPECT_EQ(dial->maxValue, 50);
    EXPECT_TRUE(edit(*dial, 25, "5"));
    EXPECT_EQ(dial->stepValue, 5);
    EXPECT_TRUE(edit(*dial, 95, false));
    EXPECT_FALSE(edit(*dial, 95, false));
    // The remainder is 147, a property the dial does not take, so the edit falls through to false.
    EXPECT_FALSE(edit(*dial, 999 % 213, 1));
}

TEST(ZControlPropertiesTest, LuaDriverTargetFollowsTheControlRange)
{
    auto dial = makeDial();
    // The range is set before the target is created, because creation copies it: the control's 0
    // to 100 becomes dspMin and dspMax.
    dial->maxValue = 100;
    dial->minValue = 0;
    dial->ZcreateInitialLuaDriverControlParameter();
    auto* p = static_cast<ZDSPGenericParameterID*>(dial->ZgetGenericCache());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->dspMax, 100);
    EXPECT_EQ(p->dspMin, 0);
    juce::String name;
    // Key attribute 0 holds the name shown in row 202, so the edit of that row further down is
    // read back through the same index.
    ASSERT_TRUE(p->ZreadKeyAttr(0, name));
    EXPECT_EQ(name, "Default");
    {
        Sheet sheet(*dial);
        EXPECT_EQ(sheet.value(202), juce::var("Default"));
    }
    EXPECT_TRUE(edit(*dial, 202, "Volume"));
    ASSERT_TRUE(p->ZreadKeyAttr(0, name));
    EXPECT_EQ(name, "Volume");
    // A top below the device minimum leaves the device range alone.
    p->dspMin = 10;
    // The new top of 5 lies under dspMin, now 10. Taking it over would turn the device range
    // upside down, so dspMax stays at 100.
    dial->maxValue = 5;
    dial->zupdateLuaControlParameterMaxMinFromUI();
    EXPECT_EQ(p->dspMax, 100);
}

TEST(ZControlPropertiesTest, DialEntriesAndEdits)
{
    auto dial = makeDial();
    // Remapping replaces the range rows 23 to 25 with its own rows, 169 to 172.
    dial->ctlRemap = true;
    dial->ctlRemapMax = 1.0;
    {
        Sheet sheet(*dial);
        for (int id : {86, 169, 170, 171, 172, 164})
            EXPECT_TRUE(sheet.has(id)) << id;
        for (int id : {23, 24, 25, 90, 91})
            EXPECT_FALSE(sheet.has(id)) << id;
        EXPECT_EQ(sheet.value(171), juce::var(1));
    }
    // Row 170 is the lower end of the remap. With the upper end at 1.0, both 1 and 2 are refused
    // and 0.5 is stored. Row 169, the upper end, then refuses 0.5 because it would equal the new
    // lower end.
    EXPECT_FALSE(edit(*dial, 170, "1"));
    EXPECT_FALSE(edit(*dial, 170, "2"));
    EXPECT_TRUE(edit(*dial, 170, "0.5"));
    EXPECT_DOUBLE_EQ(dial->ctlRemapMin, 0.5);
    EXPECT_FALSE(edit(*dial, 169, "0.5"));
    // The row counts from 1: option 3 stores 2 decimals, just as the stored 0 was shown as 1
    // above.
    EXPECT_TRUE(edit(*dial, 171, 3));
    EXPECT_EQ(dial->ctlRemapDecimals, 2);
    EXPECT_TRUE(edit(*dial, 93, "Grey"));
    // "DEFAULT" is not stored as a colour name. It empties the field, and an empty name is left
    // out of the saved element.
    EXPECT_TRUE(edit(*dial, 93, "DEFAULT"));
    EXPECT_EQ(dial->knobColorName, "");
    EXPECT_FALSE(writeControl(*dial).contains("KNOB_COLOR"));
    EXPECT_TRUE(edit(*dial, 86, 9));
    EXPECT_FALSE(edit(*dial, 86, 9));
}

TEST(ZControlPropertiesTest, RadioButtonOffersEachValueHighestFirst)
{
    auto dial = makeDial();
    ASSERT_TRUE(dial->ZaddDSPParameter(gainParameter(0, 2))); // Mute: 0 "Off", 1 "On"
    dial->dialType = ZControlDialComponent::C_radioButtonType;
    Sheet sheet(*dial);
    const auto& data = sheet.list.propertyData[27];
    EXPECT_EQ(data.optionNames, juce::StringArray({"On (1)", "Off (0)"}));
    // Each option ID is the raw value plus one, so "On" with value 1 has ID 2 and "Off" has ID 1.
    // That avoids 0, which a JUCE combo box reserves for no selection.
    EXPECT_EQ(data.optionIDs, juce::Array<int>({2, 1}));
    EXPECT_TRUE(sheet.has(204));
    EXPECT_FALSE(sheet.has(145));
    EXPECT_FALSE(sheet.has(90));
    // The edit is matched by option text and stores the raw value behind it, here 1. A text that
    // is not among the options is refused.
    EXPECT_TRUE(edit(*dial, 27, "On (1)"));
    EXPECT_EQ(dial->targetValue, 1);
    EXPECT_FALSE(edit(*dial, 27, "Maybe (2)"));
    // A step of 0 from a file offers the lower end alone.
    dial->stepValue = 0;
    // Both the control and its definition get the zero step. Counting up from the minimum by 0
    // would never reach the maximum, so the option list has to stop after the first value.
    dial->ZgetDefinitionCache()->stepValue = 0;
    Sheet zero(*dial);
    // Put back as soon as the second sheet is built, so that nothing after this meets a definition
    // with a zero step.
    dial->ZgetDefinitionCache()->stepValue = 1;
    EXPECT_EQ(zero.list.propertyData[27].optionNames, juce::StringArray({"Off (0)"}));
}

TEST(ZControlPropertiesTest, TileLabelNamesAnUnknownDeviceInThePersonsLanguage)
{
    auto project = newProject();
    auto* device = addChild<TestDSPDevice>(*project, dspID, "Projector");
    zdsp::loadBuiltInDefinitions();
    std::unique_ptr<ZControlTouchPanelLEDComponent> tile(
        dynamic_cast<ZControlTouchPanelLEDComponent*>(ZBaseObject::ZcreateObject(113006, project.get(), nullptr)));
    ASSERT_NE(tile, nullptr);
    for (const int kind : {Z_CONTROL_TYPE_GENERIC, Z_CONTROL_TYPE_LUA_DRIVER})
    {
        tile->ZsetControlType(kind);
        tile->parameterList.clear();
        addGeneric(*tile, 0, "Input");
        // The language is a global setting, so it goes back to 0 right after the label is built
        // and before the check. The label is stored text and stays German after the switch.
        ZTextTable::ZsetCurrentLanguage(3);
        tile->ZupdataLEDLabelName();
        ZTextTable::ZsetCurrentLanguage(0);
        EXPECT_EQ(tile->ledLabel, "Unbekannt\nInput") << kind;
        // The unknown target is taken out first, leaving the new one as the only target when the
        // label is rebuilt.
        tile->parameterList.clear();
        addGeneric(*tile, device->componentID, "Power");
        tile->ZupdataLEDLabelName();
        EXPECT_EQ(tile->ledLabel, "Projector\nPower") << kind;
    }
    tile.reset();
}

TEST(ZControlPropertiesTest, ThirdPartyDataTypeOnlyForModuleTargets)
{
    auto dial = makeDial();
    ASSERT_TRUE(dial->ZaddDSPParameter(gainParameter(0, 1)));
    dial->ZupdateDSPParameterCache();
    auto* definition = dynamic_cast<ZDSPParameterDefinition*>(dial->ZgetDefinitionCache());
    // A definition whose type is 0 would make the expected 0 for the other kinds meaningless, so
    // the test stops here if there is none.
    ASSERT_TRUE(definition != nullptr && definition->thirdType != 0);
    // The cached definition stays while the kind changes; only module kinds read it.
    const std::pair<int, bool> kinds[] = {{Z_CONTROL_TYPE_ZORVAN, true},       {Z_CONTROL_TYPE_RARUZOVIRU, true},
                                          {Z_CONTROL_TYPE_3RD_PARTY, false},   {Z_CONTROL_TYPE_GENERIC, false},
                                          {Z_CONTROL_TYPE_LUA_DRIVER, false}};
    for (const auto& [kind, read] : kinds)
    {
        dial->ZsetControlType(kind);
        EXPECT_EQ(dial->Zget3rdPartyConfigDataType(), read ? (int) definition->thirdType : 0) << kind;
    }
    // Puts back the module kind that fits the bound gain target before the dial is destroyed.
    dial->ZsetControlType(Z_CONTROL_TYPE_ZORVAN);
}

// A sheet edit of a control's own rows (a meter's or a dial's table rows, or what the hand-written
// edits of a button, a mini-panel key and a touch-panel LED set) records those rows' values of
// before, not a copy of the control; Undo gives them back, the value-forcing flag too.
TEST(ZControlPropertiesTest, AnEditOfAControlsOwnRowsIsUndoneFromTheRows)
{
    zdsp::loadBuiltInDefinitions();
    // One edit on one control. The page is the definition ID of the container the control is
    // placed in, which differs between the mini-panel, the touch panel and the default.
    struct Case
    {
        ZorvanObjectID id;
        int property;
        juce::var value;
        ZorvanObjectID page = 130003;
        int buttonType = 0; // a button's type before the edit, when not 0
    };
    // The edit is matched against the label text, so the test fetches it from the label table
    // instead of spelling it out.
    const juce::String action = ZLabelText::ZgetLabelText(ZControlMiniButtonComponent::C_actionLabel);
    const Case cases[] = {
        {112003, 90, "Top"}, {112003, 87, 3}, {112000, 90, "Top"}, {112000, 86, 12},
        // A toggle turned into an action button: its type, value, range and forcing.
        {112005, 88, 1, 130003, 4}, {112005, 78, "On", 130003, 4}, {112005, 79, "Off", 130003, 4},
        {112005, 82, "green", 130003, 5}, {112005, 32, true, 130003, 4}, {112005, 176, 51, 130003, 11},
        {112005, 177, 200, 130003, 11},
        {113000, 28, action, 130008}, {113000, 32, true, 130008}, {113006, 212, "Blue", 130030},
        {112003, 160, 25}, {112000, 161, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(juce::String(c.id) + " " + juce::String(c.property));
        std::unique_ptr<ZBaseObject> page(ZBaseObject::ZcreateObject(c.page, nullptr, nullptr));
        auto* container = dynamic_cast<ZUndoableContainer*>(page.get());
        ASSERT_NE(container, nullptr);
        std::unique_ptr<ZBaseObject> made(ZBaseObject::ZcreateObject(c.id, page.get(), nullptr));
        auto* control = dynamic_cast<ZControlBaseComponent*>(made.get());
        ASSERT_NE(control, nullptr);
        // The range of 3 to 9 in steps of 2 and the cleared forcing flag give the button a
        // distinct starting state, so an undo that restored only defaults would not match the text
        // taken below.
        if (auto* button = dynamic_cast<ZControlButtonComponent*>(control); button != nullptr && c.buttonType != 0)
        {
            button->buttonType = c.buttonType;
            button->minValue = 3;
            button->maxValue = 9;
            button->stepValue = 2;
            button->ZsetForceValueUpdate(false);
        }
        // The page takes ownership; the raw control pointer stays valid for as long as the page
        // lives, which is until the end of this pass.
        ASSERT_TRUE(container->ZaddChild(std::move(made)));
        // Drops whatever the set-up recorded, so the groups examined below come from the edit
        // alone.
        container->ZclearUndoBuffer();
        const juce::String before = writeControl(*control);
        // Compared on its own after the undo, in addition to the written element.
        const bool forcing = control->ZisForcingValueUpdate();

        ASSERT_TRUE(edit(*control, c.property, c.value));
        // Makes sure that the edit altered the element. Otherwise the comparison after the undo
        // would hold without anything having been restored.
        ASSERT_NE(writeControl(*control), before);
        ASSERT_FALSE(container->undoGroups.empty());
        ASSERT_EQ(container->undoGroups.back()->entries.size(), 1u);
        EXPECT_EQ(container->undoGroups.back()->entries[0].object(), nullptr) << "rows, not a copy";
        container->ZperformUndoAction();
        EXPECT_EQ(writeControl(*control), before);
        EXPECT_EQ(control->ZisForcingValueUpdate(), forcing);
    }
}
