// Varnello and Tolmar device blocks on a real project canvas: the popup's mapping, preset, import
// and export entries, the card check against registered processors, the foot buttons and the
// association menu, driven by injected mouse and keys.
#include <gtest/gtest.h>
#include <juce_cryptography/juce_cryptography.h>

#include "common/ZProxyTestDoubles.h"
#include "common/ZScriptedPrompter.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZIOBoardDefinition.h"
#include "definitions/tolmar/ZTolmarDeviceDefinition.h"
#include "core/ZOwned.h"
#include "core/ZSystemSetting.h"
#include "core/ZUtility.h"
#include "gui/canvas/ZDeviceBlockDialogProvider.h"
#include "gui/varnello/ZVarnelloDeviceGUIComponent.h"
#include "gui/tolmar/ZTolmarDSPDeviceGUIComponent.h"
#include "gui/editors/ZProjectEditor.h"
#include "gui/harness/ZGuiHarness.h"
#include "ZMessagePump.h"
#include "model/containers/ZCANControllerContainer.h"
#include "model/tolmar/ZTolmarControlDevice.h"
#include "model/tolmar/ZTolmarDSPDevice.h"
#include "model/varnello/ZVarnelloDSPDevice.h"
#include "model/modules/ZDSPModuleComponent.h"
#include "model/project/ZProjectContainer.h"
#include "model/schematic/ZSchematicContainer.h"
#include "objects/ZObjectFactory.h"
#include "texts/ZLabelText.h"
#include "texts/ZLiteral.h"

namespace
{
// The processor design that the fixture drops on its canvas. It also serves as the probe for
// whether the definition libraries are loaded.
constexpr ZorvanObjectID c_processorID = 700700;
// Indexes into the block's buttons array, kept as size_t so that they index it without a cast.
constexpr size_t B_WEB = ZTolmarDSPDeviceGUIComponent::C_web;
constexpr size_t B_SCHEDULER = ZTolmarDSPDeviceGUIComponent::C_scheduler;
constexpr size_t B_CONTROLLER = ZTolmarDSPDeviceGUIComponent::C_controller;
constexpr size_t B_ASSOCIATED = ZTolmarDSPDeviceGUIComponent::C_associated;

// Loads the definition libraries unless they are there now: a window's shutdown earlier in the
// process empties them, so this looks each time.
bool zlibrariesLoaded()
{
    // The load runs just when the first lookup fails. The second lookup makes a load that succeeds
    // without bringing this definition count as a failure too, so a test stops here and not later
    // on a null device.
    return ZDefinitionLibraryManager::ZfindDefinition(c_processorID) != nullptr ||
           (ZDefinitionLibraryManager::ZloadDefinitionLibraries() &&
            ZDefinitionLibraryManager::ZfindDefinition(c_processorID) != nullptr);
}

// The next menu item keys reach: enabled items with an ID, and submenus with items.
bool zselectable(const juce::PopupMenu::Item& item)
{
    // Separators, section headers and disabled entries are passed over by the arrow keys, so
    // counting one would make the key sequence land one item too far.
    if (!item.isEnabled || item.isSeparator || item.isSectionHeader)
        return false;
    // A submenu entry usually has ID 0 itself, so it is judged by its contents: an empty one
    // cannot be entered. A plain item needs a non-zero ID, because 0 is what a JUCE menu returns
    // when it is dismissed.
    return item.subMenu != nullptr ? item.subMenu->getNumItems() > 0 : item.itemID != 0;
}

// How many Down presses from a fresh menu (or Right then Down presses in an opened submenu,
// minus one) reach the item with the ID, or the submenu with the text; -1 when absent.
int zstepsTo(const juce::PopupMenu& menu, int itemID, const juce::String& subMenuText = {})
{
    // The count is one-based. In a menu of a disabled item, then item 5, then a filled submenu
    // "Map", item 5 is 1 step away and "Map" is 2.
    int steps = 0;
    // The iterator does not descend, so entries inside submenus add no steps. To reach one of
    // those, call this again on the submenu itself.
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
    {
        const auto& item = it.getItem();
        if (!zselectable(item))
            continue;
        ++steps;
        // With a submenu text given, the ID is ignored, so callers pass 0 for it. Both tests come
        // after the count is raised, as the entry sought takes a press as well.
        if (subMenuText.isNotEmpty() ? (item.subMenu != nullptr && item.text == subMenuText) : item.itemID == itemID)
            return steps;
    }
    return -1;
}

// The result points into the menu passed in, so that menu must outlive it. Null means that no
// submenu at the top level has this text.
const juce::PopupMenu* zsubMenu(const juce::PopupMenu& menu, const juce::String& text)
{
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
        if (it.getItem().subMenu != nullptr && it.getItem().text == text)
            return it.getItem().subMenu.get();
    return nullptr;
}

// Unlike the step count, this searches submenus too and finds disabled items, so tests can check
// entries that the keys could not reach. The pointer is valid as long as the menu is.
const juce::PopupMenu::Item* zitem(const juce::PopupMenu& menu, int itemID)
{
    for (juce::PopupMenu::MenuItemIterator it(menu, true); it.next();)
        if (it.getItem().itemID == itemID)
            return &it.getItem();
    return nullptr;
}

void zkey(int code)
{
    ztest::ZTestWindow::ZkeyPressToModal(juce::KeyPress(code));
}

// Right click on the block, then the keys that reach the item: Down to the submenu (when
// given), Right into it, Down to the item, Return.
void zpickByKeys(ztest::ZTestWindow& window, ZDeviceGUIComponent& target, int itemID,
                 const juce::String& subMenuText = {})
{
    // The steps are counted on a menu built here, not on the one the click opens. Both must list
    // the same entries, so nothing may change the model or the registered processors between the
    // two.
    juce::PopupMenu menu;
    target.ZpreparePopup(&menu);
    const juce::PopupMenu* inner = subMenuText.isNotEmpty() ? zsubMenu(menu, subMenuText) : &menu;
    // A failed assertion in this helper leaves the helper alone and not the calling test, which
    // goes on to its own checks with the failure recorded.
    ASSERT_NE(inner, nullptr) << subMenuText;
    const int outer = subMenuText.isNotEmpty() ? zstepsTo(menu, 0, subMenuText) : 0;
    const int steps = zstepsTo(*inner, itemID);
    ASSERT_GT(steps, 0) << itemID;
    window.Zclick(target, {30, 12}, {}, juce::ModifierKeys::rightButtonModifier);
    // The menu opens through the message loop, so the keys have to wait until something is modal
    // to receive them.
    ASSERT_TRUE(ztest::ZpumpUntil([] { return juce::Component::getCurrentlyModalComponent() != nullptr; }));
    if (subMenuText.isNotEmpty())
    {
        for (int i = 0; i < outer; ++i)
            zkey(juce::KeyPress::downKey);
        // Right opens the submenu with its first item already highlighted, so the loop below
        // starts at 1: an item 3 steps in takes two Down presses, and the first item takes none.
        // The short pump gives the submenu time to open before the keys arrive.
        zkey(juce::KeyPress::rightKey);
        ztest::ZpumpFor(20);
        for (int i = 1; i < steps; ++i)
            zkey(juce::KeyPress::downKey);
    }
    else
        for (int i = 0; i < steps; ++i)
            zkey(juce::KeyPress::downKey);
    zkey(juce::KeyPress::returnKey);
    // This wait ends in the gap between the menu closing and the chosen action running. The pumps
    // after it let that action run, so on return a dialog the item opened may already be modal,
    // and callers rely on that.
    ASSERT_TRUE(ztest::ZpumpUntil([] { return juce::Component::getCurrentlyModalComponent() == nullptr; }));
    ztest::ZpumpFor(20);
    ztest::pumpMessages();
}

// A dialog standing in for those the application provides: an "Ok" button that ends its
// window with the scripted result.
class ScriptedDialog : public juce::Component, private juce::Button::Listener
{
public:
    // The size is set last because setSize triggers resized, which places the button.
    ScriptedDialog()
    {
        ok.setButtonText("Ok");
        ok.addListener(this);
        addAndMakeVisible(ok);
        setSize(200, 80);
    }
    void resized() override { ok.setBounds(50, 20, 100, 30); }
    // What the window's modal state ends with. A test sets it before clicking Ok; for the new
    // preset dialog a negative value means cancelled and any other value is the preset number.
    int result = 0;
    juce::TextButton ok;

private:
    void buttonClicked(juce::Button*) override
    {
        // The window is looked up at the click because the dialog does not know who shows it.
        // While it has no dialog window around it, a click does nothing.
        if (auto* window = findParentComponentOfClass<juce::DialogWindow>())
            window->exitModalState(result);
    }
};

// Stands in as the dialog provider for as long as it lives and notes each dialog asked for as one
// line of text. The destructor sets no provider rather than an earlier one, so use one instance at
// a time, declared at the start of the test.
class ScriptedDialogs : public ZDeviceBlockDialogProvider
{
public:
    ScriptedDialogs() { ZsetProvider(this); }
    ~ScriptedDialogs() override { ZsetProvider(nullptr); }

    // The dialog handed out is a member, so it stays owned here and must outlive the window that
    // shows it. The same object answers three kinds of request, which means just one dialog can be
    // open at a time.
    juce::Component* ZgetNewPresetDialog(ZProjectPresetContainer& presets, unsigned count,
                                         const juce::String& caption) override
    {
        asked.add("preset " + juce::String(count) + " " + caption);
        presetList = &presets;
        return &dialog;
    }
    juce::Component* ZgetOptionDialog(const juce::String& title, const juce::StringArray& options) override
    {
        asked.add("options " + title + ": " + options.joinIntoString(", "));
        return &dialog;
    }
    // The index into the options offered. It starts at -1, which names no option, and a test sets
    // it before it clicks Ok.
    int ZgetSelectedOption() override { return selected; }
    juce::Component* ZgetDesignTemplateDialog(ZBaseDevice&) override
    {
        asked.add("template");
        return &dialog;
    }
    // The request is noted and no dialog is handed out, so a test of the card check has no window
    // to close afterwards.
    juce::Component* ZgetCardWarningDialog(ZTolmarDevice&, ZTolmarPhysicalDevice& physical) override
    {
        asked.add("cards " + physical.ZgetDeviceProxy()->ZgetDeviceIdentity()->deviceName);
        return nullptr;
    }

    ScriptedDialog dialog;
    juce::StringArray asked;
    int selected = -1;
    ZProjectPresetContainer* presetList = nullptr;
};

// Records the requests the block sends to its editor, after the editor's own handling.
class RequestRecorder : public ZComponent, public ZGUIComponentListener
{
public:
    void ZguiComponentSpecialActionRequestHandler(ZBaseObject* sender, ZorvanGUIAction action) override
    {
        // A request from the block under test reads "action 0", while one whose sender is some
        // other object reads "action 3 from another". The block member must therefore be set
        // before the requests are compared.
        log.add("action " + juce::String((int) action) + (sender == block ? "" : " from another"));
        lastSender = sender;
    }
    void ZguiComponentDestroyChildEditorRequestHandler(ZBaseObject*) override { log.add("close editor"); }
    void ZguiComponentCopyValueToPresetRequestHandler(juce::uint16 preset) override
    {
        log.add("copy to " + juce::String(preset));
    }
    void ZguiComponentRemovePresetRequestHandler(juce::uint16 preset) override
    {
        log.add("remove " + juce::String(preset));
    }
    // Reading empties the log, so each expectation covers just what came since the one before. The
    // last sender is kept.
    juce::String take()
    {
        auto text = log.joinIntoString("; ");
        log.clear();
        return text;
    }
    juce::StringArray log;
    // Compared by address and not owned. It has to be set again when the block is replaced.
    ZBaseObject* block = nullptr;
    ZBaseObject* lastSender = nullptr;
};

// One project with one processor on it, shown by a real editor in a test window, with a recorder
// listening to the processor's block. Tests change the model or drive the block with mouse and
// keys, then read the recorder, the model and the next popup.
class DeviceBlockFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes googletest skip the test body, so the bodies may use the
        // project, device and block without checking them again.
        ASSERT_TRUE(zlibrariesLoaded());
        project.reset(dynamic_cast<ZProjectContainer*>(
            ZObjectFactory::ZcreateObject(ZProjectContainer::C_objectID, nullptr, nullptr, Z_OBJECT_KIND_CONTAINER)));
        ASSERT_NE(project, nullptr);
        // The type is set before the device is dropped, because the project decides whether it
        // takes the device.
        project->projectType = 1;
        project->ZsetContainerSize(2000, 1500);
        editor = std::make_unique<ZProjectEditor>(project.get());
        editor->ZinstantiateContainerGUIComponent();
        // The editor is put in the window before the tests run, as injected clicks and isShowing
        // need a component that is really on screen.
        window.ZsetSlot(window.canvas, *editor);
        // A dropped device gets its block from the editor.
        device = addDevice<ZTolmarDSPDevice>(c_processorID, 100, 100);
        ASSERT_NE(device, nullptr);
        // Counts the device blocks among the editor's direct children, so a device that was given
        // two blocks shows up as 2 rather than passing unnoticed.
        const auto twins = [&]
        {
            int n = 0;
            for (auto* child : editor->getChildren())
                n += dynamic_cast<ZDeviceGUIComponent*>(child) != nullptr ? 1 : 0;
            return n;
        };
        EXPECT_TRUE(ztest::ZpumpUntil([&] { return twins() == 1; }));
        // Counted again after the wait, so that a timeout reports the number found and not just
        // that the condition stayed false.
        EXPECT_EQ(twins(), 1);
        block = blockOf(device);
        ASSERT_NE(block, nullptr);
        recorder.block = block;
        // The listener is registered here and not earlier because the block exists only once the
        // editor has taken the dropped device.
        block->ZaddGUIComponentListener(&recorder);
    }

    void TearDown() override
    {
        // The editor goes before the project because its blocks refer to models the project owns.
        // Both go here, ahead of the members' own destruction, which would otherwise take the
        // recorder first while the block still has it as a listener.
        editor.reset();
        project.reset();
    }

    template <class T>
    T* addDevice(ZorvanObjectID id, int x, int y)
    {
        // The cast yields null when the definition makes an object of another class, and the test
        // then sees a null device instead of one of the wrong type.
        std::unique_ptr<T> made(dynamic_cast<T*>(ZBaseObject::ZcreateObject(id, project.get(), nullptr)));
        if (made == nullptr)
            return nullptr;
        made->x = x;
        made->y = y;
        // The address is taken before the move. After a successful drop the container owns the
        // device and the pointer returned is a borrowed one; a refused drop returns null.
        auto* added = made.get();
        if (!editor->ZdropOrPasteComponentToContainer(std::move(made)))
            return nullptr;
        return added;
    }

    template <class T = ZTolmarDSPDeviceGUIComponent>
    T* blockOf(ZBaseObject* model)
    {
        // Null when the model has no block in the editor or when its block is of another class.
        // The editor must exist, so a test that has reset it has to make a new one first.
        return dynamic_cast<T*>(editor->ZgetGUIObjectOf(model));
    }

    void pickByKeys(ZDeviceGUIComponent& target, int itemID, const juce::String& subMenuText = {})
    {
        zpickByKeys(window, target, itemID, subMenuText);
    }

    // A registered Tolmar DSP processor of the device's physical model.
    std::unique_ptr<ztest::RegisteredTolmarDSP> registerProcessor(juce::uint64 id, const juce::String& name, bool online)
    {
        // The caller holds the result for as long as the processor should stay registered, which
        // is why the tests keep it in a local variable even when they never use it again.
        auto processor = std::make_unique<ztest::RegisteredTolmarDSP>(id, name);
        // The model name is copied from the device so that the processor is a candidate for this
        // design; with another name it would not be one of the same physical model.
        processor->identity().deviceModelName = device->ZgetDevicePhysicalModelName();
        processor->proxy.ZsetProxyOnlineStatus(online);
        return processor;
    }

    // A card the registry knows that the design's empty slots do not list as compatible: the
    // design's own master card.
    int foreignCard() const
    {
        // Gives 0 when the design has no master card or the card does not suit, and the test that
        // needs it asserts that it is not 0.
        const int id = device->masterCard != nullptr ? (int) device->masterCard->objectID : 0;
        auto* board = dynamic_cast<ZIOBoardDefinition*>(ZDefinitionLibraryManager::ZgetDefinition((juce::uint32) id));
        // An empty slot has card ID 0, so a board that lists 0 among its affiliates would match an
        // empty slot and produce no mismatch. Such a board is turned down.
        return board != nullptr && !board->affiliateIDList.contains(0) ? id : 0;
    }

    ztest::ZTestWindow window;
    ztest::ZUser user;
    // Declared before the editor so that, even without TearDown, the editor would be destroyed
    // first.
    std::unique_ptr<ZProjectContainer> project;
    std::unique_ptr<ZProjectEditor> editor;
    // Owned by the project.
    ZTolmarDSPDevice* device = nullptr;
    // Owned by the editor, so it dangles once the editor is reset or replaced.
    ZTolmarDSPDeviceGUIComponent* block = nullptr;
    RequestRecorder recorder;
};
} // namespace


TEST_F(DeviceBlockFixture, MappingSubmenuListsProcessorsAndMapsTheOnePickedByKeys)
{
    ScriptedDialogs dialogs;
    const juce::String mapTitle = ZLabelText::ZgetLabelText(246);
    {
        juce::PopupMenu menu;
        block->ZpreparePopup(&menu);
        // This part must run before any processor is registered: with no candidate, a single
        // disabled entry takes the place of the submenu.
        auto* none = zitem(menu, ZVarnelloDeviceGUIComponent::C_noDeviceItem);
        ASSERT_NE(none, nullptr);
        EXPECT_EQ(none->text, "No Device Available.");
        EXPECT_FALSE(none->isEnabled);
    }
    auto alpha = registerProcessor(0x1111, "Alpha", true);
    auto bravo = registerProcessor(0x2222, "Bravo", false);
    const int card = foreignCard();
    ASSERT_NE(card, 0);
    bravo->identity().deviceCardDefinitionID[2] = card; // slot 2 holds a card the design does not
    juce::PopupMenu menu;
    block->ZpreparePopup(&menu);
    // The pointer reaches into the menu declared above, so that menu stays alive until its entries
    // have been read.
    auto* mapping = zsubMenu(menu, mapTitle);
    ASSERT_NE(mapping, nullptr);
    juce::StringArray texts;
    for (juce::PopupMenu::MenuItemIterator it(*mapping); it.next();)
    {
        texts.add(it.getItem().text);
        EXPECT_FALSE(it.getItem().isTicked);
    }
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts[0], "Alpha <00-00-00-00-00-00>");
    // Bravo carries two remarks: "[OFF]" because it was registered offline, and the label text
    // because slot 2 holds a foreign card. Alpha, online and with matching cards, carries neither.
    EXPECT_EQ(texts[1], "Bravo <00-00-00-00-00-00> [OFF] " + ZLabelText::ZgetLabelText(675));
    // Preparing the popup fills this list along with the candidate IDs, one flag for each
    // candidate in the same order.
    EXPECT_EQ(block->candidateFlags, juce::Array<juce::uint8>({1, 0}));

    // The mismatching processor is mapped all the same, and the card warning is asked for.
    const int bravoItem = ZVarnelloDeviceGUIComponent::C_firstCandidateItem + block->candidateDeviceIDs.indexOf(0x2222);
    pickByKeys(*block, bravoItem, mapTitle);
    EXPECT_EQ(device->mappedPhysicalDeviceID, 0x2222);
    EXPECT_EQ(dialogs.asked.joinIntoString("|"), "cards Bravo");

    // The mapped one is ticked; picking it again unmaps.
    juce::PopupMenu again;
    block->ZpreparePopup(&again);
    // The item is inside the mapping submenu; the search goes down into it.
    auto* ticked = zitem(again, bravoItem);
    ASSERT_NE(ticked, nullptr);
    EXPECT_TRUE(ticked->isTicked);
    pickByKeys(*block, bravoItem, mapTitle);
    EXPECT_EQ(device->mappedPhysicalDeviceID, 0);

    // An item of a menu whose list has shrunk is refused.
    block->candidateDeviceIDs.clear();
    // The list is emptied by hand and the item chosen directly, as a menu left open over a changed
    // list would do. Index 1 is then past the end, and the mapping has to stay 0.
    block->ZperformPopupAction(bravoItem);
    EXPECT_EQ(device->mappedPhysicalDeviceID, 0);
}

TEST_F(DeviceBlockFixture, PresetEntriesCopyCreateAndRemove)
{
    ScriptedDialogs dialogs;
    auto& presets = *project->presetList;
    ASSERT_TRUE(presets.ZaddProjectPresetData(0, "Morning", false));
    juce::PopupMenu menu;
    block->ZpreparePopup(&menu);
    auto* copy = zsubMenu(menu, ZLabelText::ZgetLabelText(311));
    ASSERT_NE(copy, nullptr);
    // The item ID is the first preset ID plus the preset's number, which counts from 0, while the
    // text shown counts from 1: preset 0 is "(1) - Morning".
    auto* morning = zitem(*copy, ZVarnelloDeviceGUIComponent::C_firstPresetItem);
    ASSERT_NE(morning, nullptr);
    EXPECT_EQ(morning->text, "(1) - Morning");
    // The tick tells whether the device has values in the preset. Nothing has been stored yet, so
    // the preset exists in the project but is not ticked.
    EXPECT_FALSE(morning->isTicked);
    ASSERT_NE(zitem(*copy, ZVarnelloDeviceGUIComponent::C_newPresetItem), nullptr);

    // Copying through the editor stores the device's values in preset 0.
    pickByKeys(*block, ZVarnelloDeviceGUIComponent::C_firstPresetItem, ZLabelText::ZgetLabelText(311));
    EXPECT_EQ(recorder.take(), "copy to 0");
    // The recorder hears of the request after the editor has dealt with it, so the stored preset
    // can be checked straight away.
    EXPECT_TRUE(device->ZhasPresetDefined(0));
    // The remove entry has one fixed ID and no preset number of its own. The last offline preset
    // is set before the menu is built again, and the request is expected to name it.
    presets.lastOfflinePreset = 0;
    juce::PopupMenu after;
    block->ZpreparePopup(&after);
    EXPECT_TRUE(zitem(after, ZVarnelloDeviceGUIComponent::C_firstPresetItem)->isTicked);
    EXPECT_TRUE(zitem(after, ZVarnelloDeviceGUIComponent::C_removeFromPresetItem)->isEnabled);
    pickByKeys(*block, ZVarnelloDeviceGUIComponent::C_removeFromPresetItem);
    EXPECT_EQ(recorder.take(), "remove 0");

    // A new preset: the dialog's number is copied into; a cancelled dialog copies nothing.
    for (int result : {-1, 5})
    {
        SCOPED_TRACE(result);
        // The result is set before the dialog opens. The dialog's result serves directly as the
        // preset number, so 5 gives "copy to 5" and -1 gives no request at all.
        dialogs.dialog.result = result;
        pickByKeys(*block, ZVarnelloDeviceGUIComponent::C_newPresetItem, ZLabelText::ZgetLabelText(311));
        EXPECT_EQ(dialogs.asked.joinIntoString("|"), "preset 200 " + ZLabelText::ZgetLabelText(309));
        // Cleared in each round; otherwise the second round would find two requests joined by a
        // bar.
        dialogs.asked.clear();
        ASSERT_TRUE(user.ZclickText("Ok"));
        // The result is handed over when the modal state ends, so the log is read after that and
        // not right after the click.
        ASSERT_TRUE(ztest::ZpumpUntil([] { return juce::Component::getCurrentlyModalComponent() == nullptr; }));
        EXPECT_EQ(recorder.take(), result < 0 ? "" : "copy to 5");
    }
}

TEST_F(DeviceBlockFixture, ADialogResultNeverReachesADestroyedBlock)
{
    ScriptedDialogs dialogs;
    // A number that would count as a real preset: were the result delivered, the log would read
    // "copy to 3".
    dialogs.dialog.result = 3;
    pickByKeys(*block, ZVarnelloDeviceGUIComponent::C_newPresetItem, ZLabelText::ZgetLabelText(311));
    // Makes sure the dialog is open before the block goes; without it the test could pass for
    // having had nothing to deliver.
    ASSERT_NE(juce::Component::getCurrentlyModalComponent(), nullptr);
    editor.reset(); // the block goes with its editor while its dialog is open
    ASSERT_TRUE(user.ZclickText("Ok"));
    ASSERT_TRUE(ztest::ZpumpUntil([] { return juce::Component::getCurrentlyModalComponent() == nullptr; }));
    EXPECT_EQ(recorder.take(), "");
    // Another client's dialog of the same ID is not the block's business either.
    editor = std::make_unique<ZProjectEditor>(project.get());
    editor->ZinstantiateContainerGUIComponent();
    // The project still owns the device, so the new editor gives it a new block. The fixture's own
    // block pointer is stale from here on, hence the separate variable.
    auto* fresh = blockOf(device);
    ASSERT_NE(fresh, nullptr);
    fresh->ZaddGUIComponentListener(&recorder);
    // Calls the exit callback directly with the ID the block uses for its dialog, though this new
    // block has opened none. Result 4 would otherwise show as "copy to 4".
    ZModalDialog::ZdialogExitCallback(4, ZVarnelloDeviceGUIComponent::C_newPresetDialogID);
    EXPECT_EQ(recorder.take(), "");
}

TEST_F(DeviceBlockFixture, DesignExportAndImportThroughFiles)
{
    // The boxes the code is to show are queued in the order they must come, each with the answer
    // it gets, so each expectation is set before the pick that leads to it.
    ztest::ZScriptedPrompter prompter;
    juce::TemporaryFile temp(".sxml");
    const juce::File file = temp.getFile();
    // The settings are shared by the whole process, so the folder is kept here and put back at the
    // end for later tests.
    const juce::File savedFolder = ZSystemSetting::C_Singleton.lastUsedFolder;

    prompter.ZexpectFile(ZPromptKind::fileSave, file).Zexpect(ZPromptKind::info, 0, ZLiteral::ZgetLiteral(137));
    pickByKeys(*block, ZVarnelloDeviceGUIComponent::C_exportFileItem);
    // JUCE's TemporaryFile chooses a name without creating the file, so its presence shows that
    // the export wrote it. The import further down reads this same file.
    ASSERT_TRUE(file.existsAsFile());
    EXPECT_EQ(ZSystemSetting::C_Singleton.lastUsedFolder, file.getParentDirectory());

    // No overwrite, or no file: nothing happens.
    prompter.Zexpect(ZPromptKind::yesNo, 1, "overwrite");
    // In these yes/no boxes 0 accepts and 1 declines. After 1 no file chooser is expected, while
    // after 0 one is, and its empty file stands for a chooser that was cancelled.
    pickByKeys(*block, ZVarnelloDeviceGUIComponent::C_importFileItem);
    prompter.Zexpect(ZPromptKind::yesNo, 0).ZexpectFile(ZPromptKind::fileOpen, {});
    pickByKeys(*block, ZVarnelloDeviceGUIComponent::C_importFileItem);
    EXPECT_EQ(recorder.take(), "");

    // The saved design loads back, after the device's editor was closed.
    prompter.Zexpect(ZPromptKind::yesNo, 0)
        .ZexpectFile(ZPromptKind::fileOpen, file)
        .Zexpect(ZPromptKind::info, 0, "Successfully imported");
    pickByKeys(*block, ZVarnelloDeviceGUIComponent::C_importFileItem);
    // The block asks for the device's open editor to be closed, since the import replaces the
    // design that editor shows.
    EXPECT_EQ(recorder.take(), "close editor");

    // A file that is no design is refused with the import's own message.
    juce::TemporaryFile junk(".sxml");
    // Well-formed XML with a foreign root element, so the refusal rests on what the file holds and
    // not on a parse error.
    ASSERT_TRUE(junk.getFile().replaceWithText("<NOT_A_DESIGN/>"));
    prompter.Zexpect(ZPromptKind::yesNo, 0)
        .ZexpectFile(ZPromptKind::fileOpen, junk.getFile())
        .Zexpect(ZPromptKind::warning, 0);
    pickByKeys(*block, ZVarnelloDeviceGUIComponent::C_importFileItem);
    // The wording is left open here; it is enough that the last box does not announce success.
    EXPECT_FALSE(prompter.seen.back().text.contains("Successfully"));
    ZSystemSetting::C_Singleton.lastUsedFolder = savedFolder;
}

TEST_F(DeviceBlockFixture, ImportFromAPhysicalDeviceAsksFirstAndLeavesNoTemporaryFile)
{
    ScriptedDialogs dialogs;
    ztest::ZScriptedPrompter prompter;
    juce::TemporaryFile folder;
    ASSERT_TRUE(folder.getFile().createDirectory());
    const juce::String savedData = ZSystemSetting::C_Singleton.dataFolder;
    // The data folder is pointed at a new, empty directory, so anything the import leaves behind
    // can be counted there.
    ZSystemSetting::C_Singleton.dataFolder = folder.getFile().getFullPathName();
    auto alpha = registerProcessor(0x3333, "Alpha", true);

    // Declined: no device is asked for.
    prompter.Zexpect(ZPromptKind::yesNo, 1, "overwrite");
    pickByKeys(*block, ZVarnelloDeviceGUIComponent::C_importPhysicalItem);
    // An empty list shows that declining stops the import before it asks which processor to read
    // from.
    EXPECT_TRUE(dialogs.asked.isEmpty());

    // Accepted: the processor is offered; its design cannot be read yet, which is said, and the
    // temporary file is gone.
    prompter.Zexpect(ZPromptKind::yesNo, 0).Zexpect(ZPromptKind::info, 0, ZLiteral::ZgetLiteral(136));
    // Both boxes are queued before the pick, but the second comes only after the options dialog
    // has been answered. In between, the dialog is open and the pick has already returned.
    pickByKeys(*block, ZVarnelloDeviceGUIComponent::C_importPhysicalItem);
    EXPECT_EQ(dialogs.asked.joinIntoString("|"),
              "options " + ZLabelText::ZgetLabelText(249) + ": Alpha <00-00-00-00-00-00>");
    // Set while the dialog is open, which is early enough because both values are read after Ok is
    // clicked. They stay at 0 for the offline case below.
    dialogs.selected = 0;
    dialogs.dialog.result = 0;
    ASSERT_TRUE(user.ZclickText("Ok"));
    // The dialog closing is not the end of the import, so the wait is for the last queued box to
    // be used up.
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return prompter.answers.empty(); }));
    EXPECT_EQ(folder.getFile().getNumberOfChildFiles(juce::File::findFilesAndDirectories), 0);

    // Offline: said so.
    dialogs.asked.clear();
    // The processor stays registered and can still be chosen. That it is offline is reported after
    // the choice, as the order of the boxes shows.
    alpha->proxy.ZsetProxyOnlineStatus(false);
    prompter.Zexpect(ZPromptKind::yesNo, 0).Zexpect(ZPromptKind::warning, 0, ZLiteral::ZgetLiteral(284));
    pickByKeys(*block, ZVarnelloDeviceGUIComponent::C_importPhysicalItem);
    ASSERT_TRUE(user.ZclickText("Ok"));
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return prompter.answers.empty(); }));
    // Put back before the temporary directory goes, so that later tests do not work in a folder
    // that no longer exists.
    ZSystemSetting::C_Singleton.dataFolder = savedData;
}

TEST(TolmarDSPFootButtons, StackUpwardsFromTheFoot)
{
    using B = ZTolmarDSPDeviceGUIComponent;
    // Which buttons are shown and where the top of each must lie, for a block 201 wide with its
    // foot at 200 and no lift.
    struct Case
    {
        std::array<bool, B::C_buttonCount> shown;
        std::array<int, B::C_buttonCount> tops; // -1: not shown
    };
    // From the foot upwards the order by index is 2, 1, 3, 0, 4. The lowest top is 200 - 32 = 168
    // and each next one is 20 higher. Hidden buttons leave no gap: with just 0 and 2 shown, 0
    // moves down to 148, and 4 on its own sits at 168.
    const Case cases[] = {
        {{true, false, true, false, false}, {148, -1, 168, -1, -1}},
        {{true, true, true, false, false}, {128, 148, 168, -1, -1}},
        {{true, true, true, true, true}, {108, 148, 168, 128, 88}},
        {{false, false, false, false, true}, {-1, -1, -1, -1, 168}},
    };
    for (const bool twoLines : {false, true})
        for (const auto& c : cases)
        {
            // The odd width shows the rounding: (201 - 90) / 2 is 55.5 and the left edge must be
            // 55.
            const auto bounds = B::ZlayoutFootButtons(c.shown, 201, 200, twoLines);
            // The lift moves the whole stack by the same amount, so one table of tops serves both
            // rounds.
            const int lift = twoLines ? B::C_twoMappingLinesLift : 0;
            for (size_t b = 0; b < c.shown.size(); ++b)
            {
                SCOPED_TRACE(juce::String((int) b) + (twoLines ? " over two mapping lines" : ""));
                if (c.tops[b] < 0)
                    EXPECT_TRUE(bounds[b].isEmpty());
                else
                    EXPECT_EQ(bounds[b], juce::Rectangle<int>(55, c.tops[b] - lift, 90, 20));
                // The upper mapping line's box starts 25 above the foot.
                if (twoLines && !bounds[b].isEmpty())
                {
                    // Without a lift the lowest button ends at 168 + 20 = 188, which is below 175,
                    // so the lift has to be at least 13.
                    EXPECT_LE(bounds[b].getBottom(), 200 - 25);
                }
            }
        }
}

TEST_F(DeviceBlockFixture, FootButtonsFollowTheOptionsAndSendTheirActions)
{
    // All three options are turned off first, so that the height read next is the block's height
    // without any foot buttons. The block sees a changed option only after it reads the model
    // again.
    device->webOption = device->scheduleOption = device->controllerOption = false;
    block->ZobtainDataFromModel();
    const int baseHeight = block->minimumHeight;
    EXPECT_EQ(block->bottomReserve, 0);
    device->webOption = true;
    device->controllerOption = true;
    block->ZobtainDataFromModel();
    // Over both mapping lines (MAC and control IP) the buttons rise clear of the control IP line.
    const bool twoLines = device->ZisSupportConfigMapping() && device->ZisSupportControlMapping();
    const int lift = twoLines ? ZTolmarDSPDeviceGUIComponent::C_twoMappingLinesLift : 0;
    // Two buttons of 20 each make 40, plus the lift when both mapping lines are drawn. The minimum
    // height grows by the same amount, so the buttons take no room from the rest of the block.
    EXPECT_EQ(block->bottomReserve, 40 + lift);
    EXPECT_EQ(block->minimumHeight, baseHeight + 40 + lift);
    const int h = block->getHeight();
    // The same spacing as in the layout table, measured from the block's real height: 32 above the
    // foot for the lowest button and 20 more for the next.
    EXPECT_EQ(block->buttons[B_CONTROLLER].getY(), h - 32 - lift);
    EXPECT_EQ(block->buttons[B_WEB].getY(), h - 52 - lift);
    if (twoLines)
    {
        EXPECT_LE(block->buttons[B_CONTROLLER].getBottom(), h - 25) << "the control IP line is covered";
    }
    EXPECT_FALSE(block->canButton.isShowing()) << "this processor has no CAN bus";
    device->scheduleOption = true;
    block->ZobtainDataFromModel();
    // The scheduler button goes in between the other two and pushes the web button up by 20. The
    // height read earlier is still used, so the third button is expected not to change it.
    EXPECT_EQ(block->buttons[B_SCHEDULER].getY(), h - 52 - lift);
    EXPECT_EQ(block->buttons[B_WEB].getY(), h - 72 - lift);
    ASSERT_TRUE(block->buttons[B_WEB].isShowing());
    EXPECT_EQ(block->buttons[B_WEB].getButtonText(), ZLabelText::ZgetLabelText(718));
    user.ZclickCentre(block->buttons[B_WEB]);
    user.ZclickCentre(block->buttons[B_CONTROLLER]);
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return recorder.log.size() >= 2; }));
    // Web sends action 0 and controller action 2, in the order they were clicked. Neither is
    // marked as coming from another, so the block itself is the sender.
    EXPECT_EQ(recorder.take(), "action 0; action 2");
    EXPECT_FALSE(block->buttons[B_ASSOCIATED].isShowing());

    // The popup offers the three in control mode too.
    block->ZsetGUIOperatingMode(Z_GUI_CONTROL_MODE, false);
    juce::PopupMenu menu;
    block->ZpreparePopup(&menu);
    for (int id : {56, 57, 58})
        EXPECT_NE(zitem(menu, id), nullptr) << id;
    // No processor is registered, so in edit mode this entry would be present. Its absence shows
    // that control mode leaves out the mapping part of the popup.
    EXPECT_EQ(zitem(menu, ZVarnelloDeviceGUIComponent::C_noDeviceItem), nullptr);
    // Back to edit mode before the menu is used with keys, so the pick runs under the same
    // conditions as in the other tests.
    block->ZsetGUIOperatingMode(Z_GUI_EDIT_MODE, true);
    pickByKeys(*block, ZTolmarDSPDeviceGUIComponent::C_schedulerItem);
    EXPECT_EQ(recorder.take(), "action 1");
}

TEST_F(DeviceBlockFixture, AssociatedDesignsOpenFromTheFootButtonAndTheControlBlock)
{
    auto* control = addDevice<ZTolmarControlDevice>(700165, 500, 100);
    ASSERT_NE(control, nullptr);
    block = blockOf(device);
    block->ZaddGUIComponentListener(&recorder);
    // Set to the block in use, so that the recorder can tell its requests from those sent for the
    // control device.
    recorder.block = block;
    auto* controlBlock = blockOf<ZTolmarControlDeviceGUIComponent>(control);
    ASSERT_NE(controlBlock, nullptr);

    // The project holds a DSP device and no panel is registered: the association submenu stands
    // in the main menu; picking its item associates, picking it again parts them.
    const juce::String associate = ZLabelText::ZgetLabelText(828);
    juce::PopupMenu menu;
    controlBlock->ZpreparePopup(&menu);
    ASSERT_NE(zsubMenu(menu, associate), nullptr);
    EXPECT_EQ(zsubMenu(menu, ZLabelText::ZgetLabelText(246)), nullptr);
    // The processor is the one device that can be associated here, so it takes the first
    // association ID.
    const int item = ZTolmarControlDeviceGUIComponent::C_firstAssociationItem;
    pickByKeys(*controlBlock, item, associate);
    ASSERT_TRUE(device->ZgetAssociatedControlDeviceList().contains(control));

    // The association changes the model alone. The block shows the button after it has read the
    // model again.
    block->ZobtainDataFromModel();
    auto& button = block->buttons[B_ASSOCIATED];
    ASSERT_TRUE(button.isShowing());
    // This button sends nothing by itself: it opens a menu of the associated designs. With one
    // design in it, a single Down followed by Return picks it.
    user.ZclickCentre(button);
    ASSERT_TRUE(ztest::ZpumpUntil([] { return juce::Component::getCurrentlyModalComponent() != nullptr; }));
    zkey(juce::KeyPress::downKey);
    zkey(juce::KeyPress::returnKey);
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return !recorder.log.isEmpty(); }));
    // The request names the control device's model as its sender, not the block that was clicked,
    // so the editor knows which design to open.
    EXPECT_EQ(recorder.take(), "action 3 from another");
    EXPECT_EQ(recorder.lastSender, static_cast<ZBaseObject*>(control));

    juce::PopupMenu ticked;
    controlBlock->ZpreparePopup(&ticked);
    EXPECT_TRUE(zitem(ticked, item)->isTicked);
    // The same item now undoes the association, as it is ticked.
    pickByKeys(*controlBlock, item, associate);
    EXPECT_FALSE(device->ZgetAssociatedControlDeviceList().contains(control));
}

namespace
{
// The containers the editor asks its panel to open: "ID type" and which container.
struct OpenRecorder : ZEditorListener
{
    // Notes each request as the ID and the type number, with the container at the same index in
    // the second list. Nothing is opened.
    void ZeditContainerRequest(unsigned short id, ZorvanContainerComponentType type, ZBaseContainer* container,
                               int) override
    {
        opened.add(juce::String(id) + " " + juce::String(type));
        containers.add(container);
    }
    juce::StringArray opened;
    juce::Array<ZBaseContainer*> containers;
};
} // namespace

// The block's requests open, through the editor, what the device carries: its CAN panels, the
// built-in control device's pages in the processor's editor and another control device's in its
// own; a processor without web pages or CAN bus, or a control device no device holds, opens nothing.
TEST_F(DeviceBlockFixture, TheEditorOpensTheContainersTheDeviceCarries)
{
    OpenRecorder opens;
    editor->ZaddEditorListener(&opens);
    const juce::String processor(device->componentID);
    // The requests go straight to the editor's handler, without mouse or menu. Actions 0 and 5 ask
    // for the web pages and the CAN panels, and a device that carries neither must lead to no
    // opening.
    editor->ZguiComponentSpecialActionRequestHandler(block, (ZorvanGUIAction) 0);
    editor->ZguiComponentSpecialActionRequestHandler(block, (ZorvanGUIAction) 5);
    EXPECT_TRUE(opens.opened.isEmpty());

    device->canController = std::make_unique<ZCANControllerContainer>();
    // The same request as before, now with a CAN controller on the device: it opens under the
    // processor's own ID with type 1.
    editor->ZguiComponentSpecialActionRequestHandler(block, (ZorvanGUIAction) 5);
    EXPECT_EQ(opens.opened.joinIntoString("; "), processor + " 1");
    EXPECT_EQ(opens.containers.getLast(), static_cast<ZBaseContainer*>(device->canController.get()));

    auto made = ZownedAs<ZTolmarControlDevice>(std::unique_ptr<ZBaseObject>(
        ZBaseObject::ZcreateObject(ZTolmarControlDevice::C_builtInObjectID, device, nullptr)));
    ASSERT_NE(made, nullptr);
    // The link to the holder is set by hand because the control device is put straight into the
    // processor's member and not added through the editor.
    made->container = device;
    // The address is taken before the move, after which the processor owns the control device.
    auto* builtIn = made.get();
    device->builtInControlDevice = std::move(made);
    auto* control = addDevice<ZTolmarControlDevice>(700165, 500, 100);
    ASSERT_NE(control, nullptr);
    opens.opened.clear();
    opens.containers.clear();
    editor->ZguiComponentSpecialActionRequestHandler(builtIn, (ZorvanGUIAction) 4);
    editor->ZguiComponentSpecialActionRequestHandler(control, (ZorvanGUIAction) 3);
    editor->ZguiComponentSpecialActionRequestHandler(control, (ZorvanGUIAction) 4);
    // Three requests give two openings. The built-in device's action 4 opens under the processor's
    // ID with type 1, the other control device's action 3 under its own ID with type 0, and action
    // 4 for that device opens nothing, as no processor holds it.
    EXPECT_EQ(opens.opened.joinIntoString("; "), processor + " 1; " + juce::String(control->componentID) + " 0");
    ASSERT_EQ(opens.containers.size(), 2);
    EXPECT_EQ(opens.containers[0], static_cast<ZBaseContainer*>(builtIn));
    EXPECT_EQ(opens.containers[1], static_cast<ZBaseContainer*>(control));
}

TEST_F(DeviceBlockFixture, SuperUserExportsTheUniversalControlPanel)
{
    auto* control = addDevice<ZTolmarControlDevice>(700165, 500, 100);
    ASSERT_NE(control, nullptr);
    auto* controlBlock = blockOf<ZTolmarControlDeviceGUIComponent>(control);
    ASSERT_NE(controlBlock, nullptr);
    const bool savedSuper = ZSystemSetting::C_Singleton.superUser;
    const juce::File savedFolder = ZSystemSetting::C_Singleton.lastUsedFolder;
    // Set explicitly, so that the first check does not depend on the settings the process started
    // with.
    ZSystemSetting::C_Singleton.superUser = false;
    juce::PopupMenu plain;
    controlBlock->ZpreparePopup(&plain);
    EXPECT_EQ(zitem(plain, ZTolmarControlDeviceGUIComponent::C_exportItem), nullptr);

    ZSystemSetting::C_Singleton.superUser = true;
    ztest::ZScriptedPrompter prompter;
    juce::TemporaryFile temp(".xml");
    prompter.ZexpectFile(ZPromptKind::fileSave, temp.getFile()).Zexpect(ZPromptKind::info, 0, ZLiteral::ZgetLiteral(137));
    pickByKeys(*controlBlock, ZTolmarControlDeviceGUIComponent::C_exportItem);
    EXPECT_TRUE(temp.getFile().existsAsFile());
    // A target that cannot be written is reported.
    prompter.ZexpectFile(ZPromptKind::fileSave, temp.getFile().getChildFile("no/such/place.xml"))
        .Zexpect(ZPromptKind::warning, 0, ZLiteral::ZgetLiteral(136));
    pickByKeys(*controlBlock, ZTolmarControlDeviceGUIComponent::C_exportItem);
    // Both settings are shared by the process and are put back for the tests that follow.
    ZSystemSetting::C_Singleton.superUser = savedSuper;
    ZSystemSetting::C_Singleton.lastUsedFolder = savedFolder;
}

TEST_F(DeviceBlockFixture, ThirdPartyMarkerShowsInEditModeOnly)
{
    // A second block for the same device, made directly and never given to the editor. It is drawn
    // into an image, so it needs no window.
    ZVarnelloDSPDeviceGUIComponent marked(device);
    marked.ZobjectInitialize();
    marked.setSize(150, 120);
    marked.Zset3rdPartyControlHighlightState(true);
    auto image = marked.createComponentSnapshot(marked.getLocalBounds(), true, 1.0f);
    // A point inside the marker near the top left corner. The same point is read again in control
    // mode, where it must no longer be red.
    EXPECT_EQ(image.getPixelAt(6, 6), juce::Colours::red);
    marked.ZsetGUIOperatingMode(Z_GUI_CONTROL_MODE, false);
    image = marked.createComponentSnapshot(marked.getLocalBounds(), true, 1.0f);
    EXPECT_NE(image.getPixelAt(6, 6), juce::Colours::red);
}

TEST(VarnelloDeviceBlock, SeventyPresetsAndTheThirdPartyItemOfADeviceOfTypeZero)
{
    ASSERT_TRUE(zlibrariesLoaded());
    // Project types differ in which devices they take, so both are tried. The first that accepts
    // the device runs all the checks and returns; the failure at the end is reached when neither
    // does.
    for (int type : {1, 0})
    {
        std::unique_ptr<ZProjectContainer> project(dynamic_cast<ZProjectContainer*>(
            ZObjectFactory::ZcreateObject(ZProjectContainer::C_objectID, nullptr, nullptr, Z_OBJECT_KIND_CONTAINER)));
        ASSERT_NE(project, nullptr);
        project->projectType = type;
        // Declared after the project, so it is destroyed first on each way out of the loop body,
        // while the models its blocks refer to still exist.
        ZProjectEditor editor(project.get());
        editor.ZinstantiateContainerGUIComponent();
        std::unique_ptr<ZBaseDevice> made(dynamic_cast<ZBaseDevice*>(ZBaseObject::ZcreateObject(700000, project.get(), nullptr)));
        ASSERT_NE(made, nullptr);
        // The address is taken before the drop hands the device over to the container.
        auto* device = made.get();
        if (!editor.ZdropOrPasteComponentToContainer(ZownedAs<ZSizableComponent>(made)))
            continue;
        ASSERT_EQ(device->ZgetDSPDeviceType(), 0);
        auto* block = dynamic_cast<ZVarnelloDSPDeviceGUIComponent*>(editor.ZgetGUIObjectOf(dynamic_cast<ZBaseObject*>(device)));
        ASSERT_NE(block, nullptr);
        auto& presets = *project->presetList;
        // Numbers 0 to 69. With this many presets the popup must no longer offer a new one, while
        // the last preset is still listed at the first preset ID plus 69.
        for (int p = 0; p < 70; ++p)
            ASSERT_TRUE(presets.ZaddProjectPresetData((juce::uint16) p, "P" + juce::String(p), false));
        juce::PopupMenu menu;
        block->ZpreparePopup(&menu);
        EXPECT_EQ(zitem(menu, ZVarnelloDeviceGUIComponent::C_newPresetItem), nullptr);
        EXPECT_NE(zitem(menu, ZVarnelloDeviceGUIComponent::C_firstPresetItem + 69), nullptr);
        auto* thirdParty = zitem(menu, ZVarnelloDeviceGUIComponent::C_removeThirdPartyItem);
        ASSERT_NE(thirdParty, nullptr);
        EXPECT_EQ(thirdParty->text, ZLabelText::ZgetLabelText(505));
        // The device has no third-party entries, so the entry is shown with its plain text but
        // cannot be chosen.
        EXPECT_FALSE(thirdParty->isEnabled);
        return;
    }
    FAIL() << "no project type admits the device";
}

// A device of fixed design takes a design file only when its signature holds: an unsigned or
// altered file is refused with the signature message, a file that is gone with the access
// message, and neither closes the device's editor nor changes its design.
TEST_F(DeviceBlockFixture, AFixedDesignDeviceImportsOnlySignedDesignFiles)
{
    auto* definition = dynamic_cast<ZTolmarDeviceDefinition*>(ZDefinitionLibraryManager::ZfindDefinition(c_processorID));
    ASSERT_NE(definition, nullptr);
    // Puts the definition's flag and the folder back in its destructor, so this also happens when
    // an assertion leaves the test early.
    struct Restore
    {
        ZTolmarDeviceDefinition& definition;
        bool fixed;
        juce::File folder;
        ~Restore()
        {
            definition.fixedArchitecture = fixed;
            ZSystemSetting::C_Singleton.lastUsedFolder = folder;
        }
    } restore{*definition, definition->fixedArchitecture, ZSystemSetting::C_Singleton.lastUsedFolder};
    // The definition is shared by all devices made from it, so the flag must not stay set after
    // this test.
    definition->fixedArchitecture = true;
    ASSERT_TRUE(device->ZisDeviceFixedArchitecture());

    juce::TemporaryFile folder;
    ASSERT_TRUE(folder.getFile().createDirectory());
    const juce::File plain = folder.getFile().getChildFile("plain.sxml");
    // An export carries no signature of its own, which makes this file both the unsigned case and
    // the text the signed one is built from.
    ASSERT_TRUE(device->ZexportSchematic(plain));
    // Signed as the check reads it: the digest of the text with the digest's place blank, in a
    // comment after the declaration.
    const juce::String text = plain.loadFileAsString();
    // The attribute name with the opening quote, so that the position just after it is the first
    // character of the digest.
    const juce::String field = ZUtility::C_signatureHashName + "=\"";
    juce::String blank = text.upToFirstOccurrenceOf("?>", true, false) + "\n<!-- " + field +
                         ZUtility::C_signatureEmptyHash + "\" -->" + text.fromFirstOccurrenceOf("?>", false, false);
    const int at = blank.indexOf(field) + field.length();
    // An MD5 digest is 16 bytes, or 32 hex characters, and exactly that many are replaced. The
    // digest is taken over the blank form, since a text cannot contain the digest of itself.
    const juce::String signedText = blank.replaceSection(at, 32, juce::MD5(blank.toUTF8()).toHexString());
    const juce::File good = folder.getFile().getChildFile("signed.sxml");
    const juce::File altered = folder.getFile().getChildFile("altered.sxml");
    // The null line ending keeps the text as it is. With the default, line ends could be rewritten
    // and the digest would no longer match the bytes in the file.
    ASSERT_TRUE(good.replaceWithText(signedText, false, false, nullptr));
    // The added word lies inside a comment, so the XML still describes the same design, but the
    // digest no longer fits the text.
    ASSERT_TRUE(altered.replaceWithText(signedText.replace("<!--", "<!-- changed"), false, false, nullptr));

    struct Case
    {
        const char* what;
        juce::File file;
        ZPromptKind kind;
        juce::String message;
        const char* requests;
    };
    // The three refusals send no request, so the device's editor stays open. The signed file comes
    // last, as it is the one that replaces the design.
    const Case cases[] = {
        {"unsigned", plain, ZPromptKind::warning, ZLiteral::ZgetLiteral(142), ""},
        {"altered", altered, ZPromptKind::warning, ZLiteral::ZgetLiteral(142), ""},
        {"gone", folder.getFile().getChildFile("gone.sxml"), ZPromptKind::warning, ZLiteral::ZgetLiteral(395), ""},
        {"signed", good, ZPromptKind::info, ZLiteral::ZgetLiteral(141), "close editor"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A new prompter for each case, so that the last box seen belongs to this file.
        ztest::ZScriptedPrompter prompter;
        prompter.Zexpect(ZPromptKind::yesNo, 0, "overwrite").ZexpectFile(ZPromptKind::fileOpen, c.file).Zexpect(c.kind, 0);
        pickByKeys(*block, ZVarnelloDeviceGUIComponent::C_importFileItem);
        ASSERT_FALSE(prompter.seen.empty());
        EXPECT_EQ(prompter.seen.back().text, c.message);
        EXPECT_EQ(recorder.take(), c.requests);
    }
}

// The third-party entry of a Varnello processor: disabled without entries; with three it reads
// their count and the word for items, and choosing it by keys clears every entry, asking nothing.
TEST(VarnelloDeviceBlock, ThirdPartyEntriesAreCountedAndClearedFromThePopup)
{
    ASSERT_TRUE(zlibrariesLoaded());
    ztest::ZTestWindow window;
    std::unique_ptr<ZProjectContainer> project(dynamic_cast<ZProjectContainer*>(
        ZObjectFactory::ZcreateObject(ZProjectContainer::C_objectID, nullptr, nullptr, Z_OBJECT_KIND_CONTAINER)));
    ASSERT_NE(project, nullptr);
    // A project of type 0, which has to accept this device; the drop below asserts that it does.
    project->projectType = 0;
    auto editor = std::make_unique<ZProjectEditor>(project.get());
    editor->ZinstantiateContainerGUIComponent();
    window.ZsetSlot(window.canvas, *editor);
    std::unique_ptr<ZBaseObject> made(ZBaseObject::ZcreateObject(700000, project.get(), nullptr));
    // A borrowed pointer that stays valid after the drop, as the object only changes owner.
    auto* device = dynamic_cast<ZVarnelloDSPDevice*>(made.get());
    ASSERT_NE(device, nullptr);
    device->x = device->y = 100;
    ASSERT_TRUE(editor->ZdropOrPasteComponentToContainer(ZownedAs<ZSizableComponent>(made)));
    EXPECT_TRUE(ztest::ZpumpUntil(
        [&] { return dynamic_cast<ZVarnelloDSPDeviceGUIComponent*>(editor->ZgetGUIObjectOf(device)) != nullptr; }));
    auto* block = dynamic_cast<ZVarnelloDSPDeviceGUIComponent*>(editor->ZgetGUIObjectOf(device));
    ASSERT_NE(block, nullptr);
    ztest::ZScriptedPrompter prompter; // no box is expected

    const int item = ZVarnelloDeviceGUIComponent::C_removeThirdPartyItem;
    const juce::String base = ZLabelText::ZgetLabelText(505);
    // Builds a new popup on each call, so it shows the device's present state. Text and state are
    // returned as copies because the item found dies with the local menu; a missing entry reads
    // "none".
    const auto entry = [&]
    {
        juce::PopupMenu menu;
        block->ZpreparePopup(&menu);
        const auto* found = zitem(menu, item);
        return found != nullptr ? std::make_pair(found->text, found->isEnabled) : std::make_pair(juce::String("none"), false);
    };
    EXPECT_EQ(entry(), std::make_pair(base, false));

    // Three entries on one module, set as the third-party dialog sets them: through the project.
    ZSchematicContainer* schematic = nullptr;
    for (auto* child : device->children)
        if ((schematic = dynamic_cast<ZSchematicContainer*>(child)) != nullptr)
            break;
    ASSERT_NE(schematic, nullptr);
    const auto modules = schematic->ZgetModulesInPresetOrder();
    ASSERT_FALSE(modules.isEmpty());
    for (int key : {1, 2, 3})
    {
        juce::String name = "Entry " + juce::String(key);
        // The three keys differ, so they count as three entries although they all name the same
        // module.
        ASSERT_TRUE(project->ZpropagateParentSet3rdPartyControlConfigRequest(key, device->componentID,
                                                                            modules.getFirst()->componentID, name));
    }
    ASSERT_EQ(device->Zget3rdPartyControlConfigCount(), 3);
    // The count and the word for items are added to the plain text, giving base text, " - (3 ",
    // the word and ")", and the entry can now be chosen.
    EXPECT_EQ(entry(), std::make_pair(base + " - (3 " + ZLabelText::ZgetLabelText(506) + ")", true));

    zpickByKeys(window, *block, item);
    EXPECT_FALSE(device->Zhas3rdPartyConfigDefined());
    EXPECT_EQ(device->Zget3rdPartyControlConfigCount(), 0);
    // A question before clearing would have been noted here, so an empty list shows that the
    // choice acts at once.
    EXPECT_TRUE(prompter.seen.empty());
    EXPECT_EQ(entry(), std::make_pair(base, false));
    // The editor and its blocks go while the window, the project and the prompter are all still
    // there.
    editor.reset();
}
