// The third-party control list editor in a real window: a project with a DSP device holding a
// gain module and a site master holding the list; dials bound to the module's parameters on a
// control page beside it are dragged onto the editor by mouse; names are typed into the table,
// rows deleted with their buttons and sorted with the sort buttons; changes made elsewhere (new
// or removed entries, a device deleted and brought back by undo) show at once.
#include "ZScriptedPrompter.h"
#include "definitions/ZControlDefinition.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/varnello/ZVarnelloDeviceDefinition.h"
#include "gui/controls/ZGUIControlComponent.h"
#include "gui/harness/ZGuiHarness.h"
#include "ZMessagePump.h"
#include "gui/lists/ZSM3rdPartyControlEditor.h"
#include "gui/panels/ZControlDisplay.h"
#include "ids/ZDSPZorvanParameterID.h"
#include "model/containers/ZControlPanelContainer.h"
#include "model/controls/ZControlDialComponent.h"
#include "model/varnello/ZVarConsoleDevice.h"
#include "model/varnello/ZVarnelloSMDevice.h"
#include "model/modules/ZDSPModuleComponent.h"
#include "model/project/ZProjectContainer.h"
#include "model/project/ZProjectThirdPartyControlContainer.h"
#include "model/schematic/ZSchematicContainer.h"
#include "objects/ZObjectFactory.h"
#include "texts/ZLabelText.h"
#include "texts/ZLiteral.h"

#include <memory>

namespace
{
// Builds a project in memory, opens the list's editor on it in a test window and checks the table
// against the model after mouse, key and model changes. SetUp makes the device, the module and the
// list; openEditor then has to run before a helper that uses the view, and showDials before
// dragOntoEditor. Entries reach the list by a drop or straight through addEntry, and shownNames
// and cell read back what the table shows. The fixture's raw pointers refer to objects the project
// owns, so views are released before it. The last test compares the painting of two table boxes
// and needs no project.
constexpr ZorvanObjectID c_siteMasterID = 700070;
constexpr ZorvanObjectID c_gainID = 1; // parameter 1 "Gain", 2 "Mute"
constexpr ZorvanObjectID c_dialID = 112000;
constexpr ZorvanObjectID c_entryID = 78105;

// Loads the definition libraries unless they are there now: a window's shutdown earlier in the
// process empties them, so this looks each time.
bool librariesLoaded()
{
    // The lookup is repeated after loading, so a load that reports success without bringing this
    // definition still counts as a failure.
    return ZDefinitionLibraryManager::ZfindDefinition(c_gainID) != nullptr ||
           (ZDefinitionLibraryManager::ZloadDefinitionLibraries() &&
            ZDefinitionLibraryManager::ZfindDefinition(c_gainID) != nullptr);
}

// Returns the lowest ID from 200000 to 200238 whose definition is a device definition with the DSP
// compile type, or 0 when there is none; SetUp refuses the 0.
ZorvanObjectID varnelloDSPDefinition()
{
    // Unused IDs and definitions of other types both end as a null pointer from the cast and are
    // passed over.
    for (juce::uint32 id = 200000; id <= 200238; ++id)
        if (auto* d = dynamic_cast<ZVarnelloDeviceDefinition*>(ZDefinitionLibraryManager::ZfindDefinition(id));
            d != nullptr && d->compileType == Z_COMPILE_VARNELLO_DSP)
            return (ZorvanObjectID) id;
    return 0;
}

// A device placed in the project as the library places it: default children, points, a name.
template <class Device>
Device* place(ZProjectContainer& project, ZorvanObjectID id, const juce::String& name)
{
    std::unique_ptr<Device> device(dynamic_cast<Device*>(ZBaseObject::ZcreateObject(id, &project, nullptr)));
    if (device == nullptr)
        return nullptr;
    device->ZcreateDefaultChild();
    device->ZreConstructIOPointsFromDefinition();
    device->ZsetName(name);
    // Taken before the move below, which leaves the unique_ptr empty; the project owns the device
    // from then on.
    auto* added = device.get();
    if (!project.ZaddChild(std::move(device)))
        return nullptr;
    return added;
}

// Fixture that owns the window, the project and the views; the model pointers beside them only
// observe. If an assertion in SetUp fails, googletest skips the test body but still calls
// TearDown, which copes because resetting an empty unique_ptr does nothing.
class ThirdPartyList : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(librariesLoaded());
        project.reset(dynamic_cast<ZProjectContainer*>(
            ZObjectFactory::ZcreateObject(ZProjectContainer::C_objectID, nullptr, nullptr, Z_OBJECT_KIND_CONTAINER)));
        ASSERT_NE(project, nullptr);
        const auto dspID = varnelloDSPDefinition();
        ASSERT_NE(dspID, 0);
        dsp = place<ZVarConsoleDevice>(*project, dspID, "Core");
        ASSERT_NE(dsp, nullptr);
        // The device's first child must be its schematic; a device without children gives null
        // here instead of an out-of-range access and fails the next assertion.
        auto* schematic = dsp->children.isEmpty() ? nullptr : dynamic_cast<ZSchematicContainer*>(dsp->children[0]);
        ASSERT_NE(schematic, nullptr);
        std::unique_ptr<ZBaseObject> made(ZBaseObject::ZcreateObject(c_gainID, schematic->ZgetContainerObject(), nullptr));
        // Observes the object that `made` owns. Ownership moves to the schematic below, and this
        // pointer remains the fixture's way to the module's name and IDs.
        module = dynamic_cast<ZDSPModuleComponent*>(made.get());
        ASSERT_NE(module, nullptr);
        module->ZreConstructIOPointsFromDefinition();
        ASSERT_TRUE(schematic->ZaddChild(std::move(made)));
        auto* master = place<ZVarnelloSMDevice>(*project, c_siteMasterID, "Master");
        ASSERT_NE(master, nullptr);
        list = master->ZgetThirdPartyControlContainer();
        ASSERT_NE(list, nullptr);
    }

    void TearDown() override
    {
        // Views go before the models they were built on: the display refers to the panel, the
        // editor to a list inside the project.
        display.reset();
        editor.reset();
        project.reset();
    }

    // The editor the list makes for itself, in the canvas slot.
    void openEditor()
    {
        // Starts with a value other than the expected one, so the check after the call proves that
        // the list's editor request set it.
        ZorvanEditingPanelType type = ZORVAN_EDITING_PANEL_MULTI_PAGE;
        juce::Array<ZBaseObject*> editors;
        ASSERT_TRUE(list->ZcreateObjectEditor(nullptr, type, editors));
        ASSERT_EQ(editors.size(), 1);
        // Ownership is taken before the cast below, so the object is released even when it turns
        // out to be of another type.
        editor.reset(editors[0]);
        EXPECT_EQ(type, ZORVAN_EDITING_PANEL_EDITOR);
        view = dynamic_cast<ZSM3rdPartyControlEditor*>(editors[0]);
        ASSERT_NE(view, nullptr);
        window.ZsetSlot(window.canvas, *view);
        ztest::ZpumpFor(30);
    }

    // Returns a new ID that the caller must take over: addEntry holds it in a unique_ptr,
    // showDials passes it to a dial. Channel and aux count from 0 and are cut to 8 bits, so 255 is
    // the highest value; channel 0 shows as "1" in the table.
    ZDSPZorvanParameterID* parameter(int parameterID, int channel, int aux = 0, int moduleType = 12)
    {
        auto* id = new ZDSPZorvanParameterID();
        id->ZsetModuleDefinitionName(module->definition != nullptr ? module->definition->name : juce::String());
        id->ZsetDeviceProjectPermID(dsp->componentID);
        id->ZsetModulePermID(module->componentID);
        id->ZsetDSPModType((juce::uint8) moduleType);
        id->ZsetDSPChannelID((juce::uint8) channel);
        id->ZsetDSPAuxID((juce::uint8) aux);
        id->ZsetDSPParamID((juce::uint8) parameterID);
        return id;
    }

    // An entry made in the model, as another view would make it.
    ZProjectThirdPartyControlComponent* addEntry(const juce::String& name, int parameterID, int channel,
                                                 juce::uint16 device = 0)
    {
        // Created with the list as parent but not yet part of it; the name and parameter are
        // filled in first, so the editor meets a complete entry when it is added.
        auto entry = ZcreateObjectAs<ZProjectThirdPartyControlComponent>(c_entryID, list);
        if (entry == nullptr)
            return nullptr;
        // This temporary ID is destroyed on return, so the entry has to hold its own copy of the
        // contents.
        std::unique_ptr<ZDSPZorvanParameterID> id(parameter(parameterID, channel));
        // 0 keeps the fixture's device. Another ID replaces the device part only; the module part
        // still names the fixture's module.
        if (device != 0)
            id->ZsetDeviceProjectPermID(device);
        entry->parameterID.ZcopyFromIDObject(id.get());
        entry->name = name;
        // Null is returned if the list refuses the entry, so callers assert on the result.
        auto* added = entry.get();
        return list->ZaddChild(std::move(entry)) ? added : nullptr;
    }

    // A control page in the library slot with one dial per parameter list; the dials' widgets.
    juce::Array<ZGUIControlComponent*> showDials(const std::vector<std::vector<ZDSPZorvanParameterID*>>& dials)
    {
        // An empty result reports a failure to the caller, which checks the number of widgets
        // before indexing them.
        juce::Array<ZGUIControlComponent*> widgets;
        int y = 10;
        for (const auto& parameters : dials)
        {
            auto dial = ZcreateObjectAs<ZControlDialComponent>(c_dialID, &panel);
            if (dial == nullptr)
                return {};
            // Each ID passes to the dial in the order given, which matters for a dial with several
            // parameters because the first one decides the entry.
            for (auto* p : parameters)
                EXPECT_TRUE(dial->ZaddDSPParameter(std::unique_ptr<ZDSPParameterID>(p)));
            dial->x = 10;
            dial->y = y;
            // Dials stand in one column, 200 apart: y is 10, 210 and 410 for three of them.
            y += 200;
            if (!panel.ZaddChild(std::move(dial)))
                return {};
        }
        // Made only after the dials are in the panel, so that instantiating the container finds
        // them all.
        display = std::make_unique<ZControlDisplay>(&panel);
        display->ZinstantiateContainerGUIComponent();
        window.ZsetSlot(window.library, *display);
        ztest::ZpumpFor(20);
        ztest::pumpMessages();
        // Children of other types are left out. The tests index the result as if it had the order
        // of the dials.
        for (auto* child : display->ZgetChildList())
            if (auto* widget = dynamic_cast<ZGUIControlComponent*>(child))
                widgets.add(widget);
        return widgets;
    }

    // Ctrl+click selects the widget; a drag of it then carries it onto the editor.
    void dragOntoEditor(ZGUIControlComponent& widget)
    {
        const auto grip = widget.getLocalBounds().getCentre();
        // A widget that is already selected is not clicked again, so a selection of several made
        // by the test beforehand survives and is dragged as a whole.
        if (!display->ZgetSelectedComponents().contains(&widget))
            window.Zclick(widget, grip, juce::ModifierKeys::ctrlModifier);
        EXPECT_TRUE(ztest::ZpumpUntil([&] { return display->ZgetSelectedComponents().contains(&widget); }));
        // The drop point is in the view's coordinates. With 0 or 1 entries the table is 110 or 132
        // high, so y 300 falls below it yet inside the list's minimum height of 400.
        window.ZdragAndRelease(widget, grip, *view, {500, 300}, {}, 12);
        ztest::ZpumpFor(30);
        // The drag may outlast the release, so this waits up to 3 seconds for it to end before the
        // test looks at the list.
        ztest::ZpumpUntil([this] { return !display->isDragAndDropActive(); }, 3000);
        ztest::pumpMessages();
    }

    // Names in the order of the rows, which follows the chosen sorting and not the order of the
    // list's children; tests therefore find a row with indexOf.
    juce::StringArray shownNames()
    {
        juce::StringArray names;
        for (int r = 0; r < view->table.getNumRows(); ++r)
            names.add(view->table.ZgetCellText(r, 2));
        return names;
    }

    // The component of a cell of a shown row.
    template <class T>
    T* cell(int row, int column)
    {
        // The framework takes the column first, the reverse of this helper's arguments. The result
        // is null for a row that is not on screen or a component of another type, so callers check
        // it.
        return dynamic_cast<T*>(view->table.listBox.getCellComponent(column, row));
    }

    // Clicks the row's name box, selects its text with the keys, types and presses Return.
    void typeName(int row, const juce::String& text)
    {
        auto* box = cell<ZTextEditorTableComponent>(row, 2);
        ASSERT_NE(box, nullptr);
        window.Zclick(box->editor, box->editor.getLocalBounds().getCentre());
        // Key presses go to the focused component, so the box must hold the focus before the first
        // one is sent.
        ASSERT_TRUE(window.ZtakeFocus(box->editor));
        window.ZkeyPress(juce::KeyPress('a', juce::ModifierKeys::commandModifier, 0));
        // Removes the selected text separately, so that an empty new name leaves the box empty
        // instead of keeping the old text.
        window.ZkeyPress(juce::KeyPress(juce::KeyPress::backspaceKey));
        for (auto c : text)
            window.ZkeyPress(juce::KeyPress((int) c, {}, c));
        window.ZkeyPress(juce::KeyPress(juce::KeyPress::returnKey));
        ztest::ZpumpFor(30);
        ztest::pumpMessages();
    }

    // Clicks the button in the row's last column. The question comes up while this runs, so the
    // answer must be scripted before the call.
    void clickDelete(int row)
    {
        auto* button = cell<ZButtonTableComponent>(row, 10);
        ASSERT_NE(button, nullptr);
        window.Zclick(button->button, button->button.getLocalBounds().getCentre());
        ztest::ZpumpFor(30);
        ztest::pumpMessages();
    }

    // Declared first and therefore destroyed last, after the views placed in its slots.
    ztest::ZTestWindow window{1500, 800};
    std::unique_ptr<ZProjectContainer> project;
    ZVarConsoleDevice* dsp = nullptr;      // owned by the project
    ZDSPModuleComponent* module = nullptr; // owned by the device's schematic
    // Lives inside the project's site master, except in the test of a list without a project,
    // which points it at its own list.
    ZProjectThirdPartyControlContainer* list = nullptr;
    std::unique_ptr<ZBaseObject> editor;
    // The same object as `editor`, seen as its real type; the test without a project sets it to an
    // editor of its own and leaves `editor` empty.
    ZSM3rdPartyControlEditor* view = nullptr;
    // Declared before the display that is built on it, so it also outlives it when members are
    // destroyed.
    ZControlPanelContainer panel;
    std::unique_ptr<ZControlDisplay> display;
};
} // namespace

TEST_F(ThirdPartyList, DroppedDialsBecomeEntriesOnceEach)
{
    auto* dialDefinition = dynamic_cast<ZControlDefinition*>(ZDefinitionLibraryManager::ZfindDefinition(c_dialID));
    ASSERT_NE(dialDefinition, nullptr);
    // A dial marked this way is refused with a warning, so the drops below depend on the flag
    // being off. The definition is shared by the whole process.
    ASSERT_FALSE(dialDefinition->tolmarOnly);
    openEditor();
    // An empty list: header and outline only, the list at least 400 high.
    EXPECT_EQ(view->table.getHeight(), 110);
    // Of the table's 110, the list box takes 30; the other 80 lie outside it.
    EXPECT_EQ(view->table.listBox.getHeight(), 30);
    EXPECT_EQ(list->ZBaseContainer::height, 400);
    EXPECT_EQ(list->ZBaseContainer::width, 950);

    // The third dial is bound to two parameters: its first one (channel 255, band 255) counts.
    auto widgets = showDials({{parameter(1, 0)}, {parameter(1, 0)}, {parameter(2, 255, 255), parameter(1, 3)}});
    ASSERT_EQ(widgets.size(), 3);
    ztest::ZScriptedPrompter prompter;
    dragOntoEditor(*widgets[0]);
    ASSERT_EQ(list->children.size(), 1);
    const juce::String moduleName = module->name;
    ASSERT_TRUE(moduleName.isNotEmpty());
    // The name joins module, parameter and channel counted from 1, with spaces turned into
    // underscores: a module "X Y" on channel 0 would give "X_Y_Gain_1". A typed name with a space
    // would be refused.
    EXPECT_EQ(shownNames(), juce::StringArray({(moduleName + "_Gain_1").replaceCharacter(' ', '_')}));
    EXPECT_EQ(view->table.ZgetCellText(0, 3), "Core");
    EXPECT_EQ(view->table.ZgetCellText(0, 4), moduleName);
    EXPECT_EQ(view->table.ZgetCellText(0, 5), "1");
    EXPECT_EQ(view->table.ZgetCellText(0, 7), "Gain");
    EXPECT_TRUE(view->table.ZgetCellText(0, 8).contains(" : "));
    // One row adds 22 to the empty table's 110.
    EXPECT_EQ(view->table.getHeight(), 132);

    // Another element bound to the same parameter: refused with one warning, nothing added.
    prompter.Zexpect(ZPromptKind::warning, 0);
    dragOntoEditor(*widgets[1]);
    EXPECT_EQ(list->children.size(), 1);
    ASSERT_EQ(prompter.seen.size(), 1u);
    EXPECT_EQ(prompter.seen[0].text, ZLiteral::ZgetLiteral(271) + "\n" + ZLiteral::ZgetLiteral(227));

    dragOntoEditor(*widgets[2]);
    ASSERT_EQ(list->children.size(), 2);
    // Children keep the order of arrival, so the new entry is at index 1 here although its row may
    // be elsewhere.
    auto* second = dynamic_cast<ZProjectThirdPartyControlComponent*>(list->children[1]);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->name.endsWith("_Mute_256")) << second->name;
    EXPECT_EQ(second->parameterID.ZgetDSPParamID(), 2);
    const int row = shownNames().indexOf(second->name);
    ASSERT_GE(row, 0);
    // Channel 255 shows a label text instead of a number, while the band beside it is still
    // counted from 1, so 255 reads "256".
    EXPECT_EQ(view->table.ZgetCellText(row, 5), ZLabelText::ZgetLabelText(551));
    EXPECT_EQ(view->table.ZgetCellText(row, 6), "256");
}

TEST_F(ThirdPartyList, RenameChecksEachRefusalAndKeepsTheStoredName)
{
    ASSERT_NE(addEntry("alpha", 1, 0), nullptr);
    ASSERT_NE(addEntry("beta", 2, 0), nullptr);
    openEditor();
    ASSERT_EQ(shownNames(), juce::StringArray({"alpha", "beta"}));
    struct Case
    {
        juce::String typed;
        juce::String message; // empty: accepted without a box
        juce::String stored;
    };
    // 32 characters is the longest accepted name; one more is refused below.
    const juce::String thirtyTwo = juce::String::repeatedString("n", 32);
    // Refused characters follow the message once each, in order of appearance: `x="y z` lists the
    // equals sign, the quote and the space. They are checked before the length, as the 40 equals
    // signs show. Names are compared without regard to case, even with the entry's own, but
    // retyping it exactly is accepted. The case that really renames comes last because the others
    // expect "alpha" to be stored.
    const Case cases[] = {
        {"", ZLiteral::ZgetLiteral(90), "alpha"},
        {"a b", ZLiteral::ZgetLiteral(154) + " ", "alpha"},
        {"x=\"y z", ZLiteral::ZgetLiteral(154) + "=\" ", "alpha"},
        {juce::String::repeatedString("=", 40), ZLiteral::ZgetLiteral(154) + "=", "alpha"},
        {thirtyTwo + "n", ZLiteral::ZgetLiteral(280), "alpha"},
        {"BETA", ZLiteral::ZgetLiteral(275), "alpha"},
        {"ALPHA", ZLiteral::ZgetLiteral(275), "alpha"},
        {"alpha", {}, "alpha"},
        {thirtyTwo, {}, thirtyTwo},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.typed);
        // A new prompter for each case, so the count of boxes seen starts from zero.
        ztest::ZScriptedPrompter prompter;
        if (c.message.isNotEmpty())
            prompter.Zexpect(ZPromptKind::warning, 0);
        // Index 0 is the same entry in all cases, since sorting moves rows and not children.
        auto* entry = dynamic_cast<ZProjectThirdPartyControlComponent*>(list->children[0]);
        ASSERT_NE(entry, nullptr);
        const int row = shownNames().indexOf(entry->name);
        ASSERT_GE(row, 0);
        typeName(row, c.typed);
        if (c.message.isNotEmpty())
        {
            ASSERT_EQ(prompter.seen.size(), 1u);
            EXPECT_EQ(prompter.seen[0].text, c.message);
        }
        EXPECT_EQ(entry->name, c.stored);
        EXPECT_TRUE(ztest::ZpumpUntil([&] { return shownNames().contains(c.stored); }));
        // The row is looked up anew because an accepted name can move it. Reading the box itself
        // shows that refused text has been replaced, which the table's cell text alone would not.
        auto* box = cell<ZTextEditorTableComponent>(shownNames().indexOf(c.stored), 2);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->editor.getText(), c.stored);
    }
    // Sorting by name puts the renamed entry in its place.
    juce::StringArray sorted;
    sorted.add("beta");
    // "n" comes after "beta", so the entry that was first as "alpha" is now second.
    sorted.add(thirtyTwo);
    EXPECT_EQ(shownNames(), sorted);
}

TEST_F(ThirdPartyList, SortButtonsOrderTheRowsAndHeadersDoNot)
{
    auto* other = place<ZVarConsoleDevice>(*project, varnelloDSPDefinition(), "Second");
    ASSERT_NE(other, nullptr);
    // The only entry on the second device; the other five refer to the first one.
    ASSERT_NE(addEntry("a", 1, 0, other->componentID), nullptr);
    ASSERT_NE(addEntry("b", 1, 1), nullptr);
    ASSERT_NE(addEntry("c", 1, 2), nullptr);
    ASSERT_NE(addEntry("d", 1, 3), nullptr);
    ASSERT_NE(addEntry("Zed_10", 1, 4), nullptr);
    ASSERT_NE(addEntry("Zed_2", 1, 5), nullptr);
    openEditor();
    // Plain character order: upper case comes before lower case, and "Zed_10" before "Zed_2"
    // because "1" is less than "2".
    EXPECT_EQ(shownNames(), juce::StringArray({"Zed_10", "Zed_2", "a", "b", "c", "d"}));

    // A header click does not reorder.
    auto& header = view->table.listBox.getHeader();
    window.Zclick(header, {header.getColumnPosition(1).getCentreX(), 14});
    ztest::ZpumpFor(30);
    ztest::pumpMessages();
    EXPECT_EQ(shownNames(), juce::StringArray({"Zed_10", "Zed_2", "a", "b", "c", "d"}));

    ASSERT_TRUE(ztest::ZUser().ZclickText(ZLabelText::ZgetLabelText(711)));
    // By device ID: ties are not kept in the list's order (the sorted insertion places each
    // equal key after the first of its range).
    const auto byDevice = shownNames();
    EXPECT_EQ(byDevice[byDevice.size() - 1], "a");
    // Inserted in the list's order, "a" comes first, then "b" goes before it with the lower device
    // ID. "c", "d" and both "Zed" entries share that ID and go in behind "b", so "b" stays at the
    // top and "a" at the end.
    EXPECT_EQ(byDevice[0], "b");
    EXPECT_EQ(byDevice.size(), 6);
    // Grey marks the sorting in force, light grey the other button.
    EXPECT_EQ(view->table.sortByDeviceButton.findColour(juce::TextButton::buttonColourId), juce::Colours::grey);
    EXPECT_EQ(view->table.sortByNameButton.findColour(juce::TextButton::buttonColourId), juce::Colours::lightgrey);

    ASSERT_TRUE(ztest::ZUser().ZclickText(ZLabelText::ZgetLabelText(709)));
    EXPECT_EQ(shownNames(), juce::StringArray({"Zed_10", "Zed_2", "a", "b", "c", "d"}));
    EXPECT_EQ(view->table.sortByNameButton.findColour(juce::TextButton::buttonColourId), juce::Colours::grey);
}

TEST_F(ThirdPartyList, DeleteAsksFirstAndFindsTheEntryAgain)
{
    ASSERT_NE(addEntry("keep", 1, 0), nullptr);
    ASSERT_NE(addEntry("drop", 2, 0), nullptr);
    openEditor();
    // Row 0 is "drop" although it was added second, so the deletion below must go by the row's
    // entry and not by its index in the list.
    ASSERT_EQ(shownNames(), juce::StringArray({"drop", "keep"}));
    {
        ztest::ZScriptedPrompter prompter;
        // Answer 1 means No, so both entries must remain; 0 in the next block means Yes.
        prompter.Zexpect(ZPromptKind::yesNo, 1);
        clickDelete(0);
        ASSERT_EQ(prompter.seen.size(), 1u);
        EXPECT_EQ(prompter.seen[0].text, ZLiteral::ZgetLiteral(185) + "\"drop\".\n\n" + ZLiteral::ZgetLiteral(36));
        EXPECT_EQ(list->children.size(), 2);
    }
    {
        ztest::ZScriptedPrompter prompter;
        prompter.Zexpect(ZPromptKind::yesNo, 0);
        clickDelete(0);
        EXPECT_EQ(list->children.size(), 1);
        EXPECT_EQ(shownNames(), juce::StringArray({"keep"}));
        EXPECT_EQ(view->table.getHeight(), 132);
    }
    {
        // The entry leaves the list while the question waits: the answer finds nothing to delete.
        ztest::ZScriptedPrompter prompter;
        auto* keep = list->children[0];
        // Answers in place of the prompter, which is why only the warning is counted below. It
        // deletes the entry first and then says yes, so the editor has to look the entry up again
        // after the question.
        ZMessageBox::ZsetYesNoHandler(
            [this, keep](const juce::String&)
            {
                list->ZdeleteChild(keep);
                return true;
            });
        prompter.Zexpect(ZPromptKind::warning, 0);
        clickDelete(0);
        // The handler is static and captures this test's objects, so it is removed before an
        // assertion can leave the function.
        ZMessageBox::ZsetYesNoHandler({});
        ASSERT_EQ(prompter.seen.size(), 1u);
        EXPECT_EQ(prompter.seen[0].text, ZLiteral::ZgetLiteral(272));
        EXPECT_TRUE(shownNames().isEmpty());
    }
}

TEST_F(ThirdPartyList, ChangesMadeElsewhereShowAtOnce)
{
    openEditor();
    // Entries made and removed by others join and leave the rows; 14 rows outgrow the minimum.
    for (int i = 0; i < 13; ++i)
        ASSERT_NE(addEntry("e" + juce::String(i + 10), 1, i), nullptr);
    // No messages are pumped between the change and the check, so the table must have followed
    // within the call itself.
    EXPECT_EQ(view->table.getNumRows(), 13);
    // 110 + 13 * 22 = 396, still under the minimum, so the list stays at 400. The 14th row makes
    // 418, and the list and view grow with the table.
    EXPECT_EQ(view->table.getHeight(), 396);
    EXPECT_EQ(list->ZBaseContainer::height, 400);
    auto* last = addEntry("e99", 1, 20);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(view->table.getHeight(), 418);
    EXPECT_EQ(list->ZBaseContainer::height, 418);
    EXPECT_EQ(view->getHeight(), 418);
    list->ZdeleteChild(last);
    EXPECT_EQ(view->table.getNumRows(), 13);
    EXPECT_FALSE(shownNames().contains("e99"));

    // The device deleted from the project takes its names; undo brings them back.
    EXPECT_EQ(view->table.ZgetCellText(0, 3), "Core");
    project->ZdeleteChild(dsp);
    // The entry stays in the list and its row stays in the table; only the names looked up through
    // its device ID become empty.
    EXPECT_EQ(view->table.ZgetCellText(0, 3), "");
    EXPECT_EQ(view->table.ZgetCellText(0, 4), "");
    EXPECT_EQ(view->table.ZgetCellText(0, 8), "");
    project->ZperformUndoAction();
    // The entry was not touched in between: its stored IDs find the restored device and parameter
    // again.
    EXPECT_EQ(view->table.ZgetCellText(0, 3), "Core");
    EXPECT_EQ(view->table.ZgetCellText(0, 7), "Gain");
}

TEST_F(ThirdPartyList, UnsupportedElementsShareOneWarningAndNoDropWhileNotEditing)
{
    auto* dialDefinition = dynamic_cast<ZControlDefinition*>(ZDefinitionLibraryManager::ZfindDefinition(c_dialID));
    ASSERT_NE(dialDefinition, nullptr);
    openEditor();
    auto widgets = showDials({{parameter(1, 0)}, {parameter(2, 0)}});
    ASSERT_EQ(widgets.size(), 2);

    // Both dials at once, their kind marked for the Tolmar family only: one box lists both.
    struct Restore
    {
        ZControlDefinition& definition;
        bool saved;
        // Puts the flag back even when an assertion leaves the test early; the definition is
        // shared, and later tests that drop dials would otherwise be refused.
        ~Restore() { definition.tolmarOnly = saved; }
    } restore{*dialDefinition, dialDefinition->tolmarOnly};
    dialDefinition->tolmarOnly = true;
    ztest::ZScriptedPrompter prompter;
    prompter.Zexpect(ZPromptKind::warning, 0);
    for (auto* w : widgets)
        if (!display->ZgetSelectedComponents().contains(w))
            window.Zclick(*w, w->getLocalBounds().getCentre(), juce::ModifierKeys::ctrlModifier);
    // Both must be selected before the drag starts, since dragging one widget is meant to carry
    // the other with it.
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return display->ZgetSelectedComponents().size() == 2; }));
    ASSERT_EQ(display->ZgetSelectedComponents().size(), 2);
    dragOntoEditor(*widgets[0]);
    EXPECT_TRUE(list->children.isEmpty());
    ASSERT_EQ(prompter.seen.size(), 1u);
    // Both dials have the same definition, so the same line appears twice in the one message.
    const juce::String line = "\n\n    - " + dialDefinition->description + "\n";
    EXPECT_EQ(prompter.seen[0].text, ZLiteral::ZgetLiteral(226) + line + line + "\n" + ZLiteral::ZgetLiteral(227));
    // Every dragged element is deselected in its page.
    EXPECT_TRUE(display->ZgetSelectedComponents().isEmpty());
    // Cleared before the next step, so that the editing state is the only reason left for the drop
    // to be ignored.
    dialDefinition->tolmarOnly = restore.saved;

    // Not editing: the drop is not taken and nothing is asked.
    view->ZsetEditingState(false);
    dragOntoEditor(*widgets[0]);
    EXPECT_TRUE(list->children.isEmpty());
    // Still the one box from the first drop.
    EXPECT_EQ(prompter.seen.size(), 1u);
}

TEST_F(ThirdPartyList, AListOutsideAProjectShowsNoTableAndTakesNoDrop)
{
    auto loose = ZcreateObjectAs<ZProjectThirdPartyControlContainer>(130016, nullptr);
    ASSERT_NE(loose, nullptr);
    // The fixture's pointers are turned to the loose list and its editor so that dragOntoEditor
    // works on them unchanged.
    list = loose.get();
    auto standalone = std::make_unique<ZSM3rdPartyControlEditor>(loose.get());
    view = standalone.get();
    window.ZsetSlot(window.canvas, *view);
    ztest::ZpumpFor(30);
    // The table exists as a member of the editor but was not added to it, so it is not shown.
    EXPECT_EQ(view->table.getParentComponent(), nullptr);
    EXPECT_EQ(view->ZgetList(), nullptr);
    auto widgets = showDials({{parameter(1, 0)}});
    ASSERT_EQ(widgets.size(), 1);
    ztest::ZScriptedPrompter prompter;
    dragOntoEditor(*widgets[0]);
    EXPECT_TRUE(loose->children.isEmpty());
    // The display and the editor go while the loose list still exists. TearDown does not use
    // `list` or `view`, which refer to objects local to this test.
    display.reset();
    standalone.reset();
}

// The list editors' table box fills its outline itself: the pixels must be the framework's, for the
// whole box and for a view part way down a tall one.
TEST(ListTableBox, OutlineHasTheFrameworksPixels)
{
    ZListTableBox ours;
    juce::TableListBox framework;
    // The cast gives both elements of the braced list one pointer type, which the loop needs to
    // deduce it.
    for (juce::TableListBox* box : {static_cast<juce::TableListBox*>(&ours), &framework})
    {
        box->setColour(juce::ListBox::outlineColourId, juce::Colours::grey);
        box->setOutlineThickness(1);
        box->setSize(200, 3000);
    }
    const auto paint = [](juce::Component& box, juce::Rectangle<int> area)
    {
        juce::Image image(juce::Image::ARGB, area.getWidth(), area.getHeight(), true);
        juce::Graphics g(image);
        // Moves the area's top left corner to the image's origin: for the area starting at y 1500,
        // the box's row 1510 is painted at image row 10. The clip set next is therefore in the
        // box's own coordinates.
        g.setOrigin(-area.getPosition());
        g.reduceClipRegion(area);
        box.paintEntireComponent(g, false);
        return image;
    };
    // The whole box, a middle part that touches neither the top nor the bottom edge, and the last
    // 300 rows with the bottom edge.
    for (const auto area : {juce::Rectangle<int>(0, 0, 200, 3000), juce::Rectangle<int>(0, 1500, 200, 600),
                            juce::Rectangle<int>(0, 2700, 200, 300)})
    {
        const auto a = paint(ours, area), b = paint(framework, area);
        int differing = 0;
        for (int y = 0; y < area.getHeight(); ++y)
            for (int x = 0; x < area.getWidth(); ++x)
                differing += a.getPixelAt(x, y) != b.getPixelAt(x, y) ? 1 : 0;
        EXPECT_EQ(differing, 0) << area.toString();
        // Columns 0 and 199 are the left and right outline, 1 pixel wide. Without these checks two
        // images with no outline at all would also count as equal.
        EXPECT_EQ(a.getPixelAt(0, 10), juce::Colours::grey) << area.toString();
        EXPECT_EQ(a.getPixelAt(199, 10), juce::Colours::grey) << area.toString();
    }
}
