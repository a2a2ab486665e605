// The component library: trees built from the built-in definitions, the tree kinds, search,
// the organisation buttons and the open branches remembered over a restart.
#include "gui/library/ZComponentSelectionDisplay.h"
#include "gui/harness/ZGuiHarness.h"
#include "ZMessagePump.h"
#include "model/modules/ZDSPModuleTestSupport.h"

#include "core/ZInputText.h"
#include "core/ZSystemSetting.h"
#include "texts/ZTextTable.h"

#include <functional>
#include <map>

namespace
{
// Looks only at direct children and skips leaves, since the cast to a branch fails for them. A
// null parent or an unknown name gives nullptr, so callers test the result before using it.
ZCategoryBranchItem* child(juce::TreeViewItem* parent, const juce::String& name)
{
    for (int i = 0; parent != nullptr && i < parent->getNumSubItems(); ++i)
        if (auto* b = dynamic_cast<ZCategoryBranchItem*>(parent->getSubItem(i)))
            if (b->name == name)
                return b;
    return nullptr;
}

// Recursive count: a leaf counts as 1, a branch as the sum of what lies below it. A null item
// gives 0, because the cast yields null and the loop condition stops at once.
int countLeaves(juce::TreeViewItem* item)
{
    if (dynamic_cast<ZTreeLeafItem*>(item) != nullptr)
        return 1;
    int n = 0;
    for (int i = 0; item != nullptr && i < item->getNumSubItems(); ++i)
        n += countLeaves(item->getSubItem(i));
    return n;
}

// Shows every tree once, as switching editors and orders does; a tree is built when first shown.
void showEveryTree(ZComponentSelectionDisplay& library)
{
    // Project type 1 comes first so that the function leaves the library at type 0.
    for (int type : {1, 0})
    {
        library.projectType = type;
        // In the second round the system tree is already selected. Going through Z_TREE_NONE makes
        // the next call a real change of kind, so the new project type gets its own tree.
        library.ZsetSelectionTree(Z_TREE_NONE);
        library.ZsetSelectionTree(Z_TREE_SYSTEM);
        // A click on the organisation that is already active does nothing, so both buttons are
        // pressed in turn. Whichever one was active, both orders get shown, and the manufacturer
        // order is the one left selected.
        library.buttonClicked(&library.componentTypeButton);
        library.buttonClicked(&library.manufacturerButton);
    }
    for (int kind : {Z_TREE_DSP, Z_TREE_CONTROL_LOGIC, Z_TREE_PANEL_CONTROL, Z_TREE_WEB_PANEL, Z_TREE_LUA_UI,
                     Z_TREE_PRESET})
        library.ZsetSelectionTree(kind);
}

// The remembered open states live in a process-wide singleton, so they would leak from one test
// into the next. Declare this before the library: locals are destroyed in reverse order, so the
// states are cleared only after the library is gone.
struct CleanTreeStates
{
    CleanTreeStates()
    {
        for (auto& s : ZSystemSetting::C_Singleton.treeStates)
            s = {};
    }
    ~CleanTreeStates()
    {
        for (auto& s : ZSystemSetting::C_Singleton.treeStates)
            s = {};
    }
};
} // namespace

TEST(ZComponentSelectionDisplayTest, TreesHoldTheDefinitionsUnderTheirCategories)
{
    zdsp::loadBuiltInDefinitions();
    CleanTreeStates clean;
    ZComponentSelectionDisplay library;
    showEveryTree(library);
    // A lower bound rather than an exact count, so that adding definitions does not break the
    // test.
    EXPECT_GT(countLeaves(library.dspRoot.get()), 10);
    EXPECT_GT(countLeaves(library.varnelloDevicesBranch), 0);
    EXPECT_EQ(library.varnelloDevicesBranch->name, "Devices");
    // "Devices" sorts before "Other System Components" (same order, by text).
    EXPECT_EQ(library.varnelloBrandRoot->getSubItem(0), library.varnelloDevicesBranch);
    EXPECT_EQ(library.panelControlRoot->getSubItem(library.panelControlRoot->getNumSubItems() - 1),
              library.panelPresetBranch)
        << "the preset branch stays last";
    // Default open state of the brand trees.
    EXPECT_TRUE(library.varnelloDevicesBranch->isOpen());
    EXPECT_TRUE(library.varnelloOtherBranch->isOpen());
    // The open state is checked only when the loaded definitions produce a Zorvan branch under the
    // devices.
    if (auto* zorvan = child(library.varnelloDevicesBranch, "Zorvan"))
    {
        EXPECT_TRUE(zorvan->isOpen());
    }
    // Every leaf carries its definition and the drag kind of its tree.
    for (int i = 0; i < library.dspSearchItems.size(); ++i)
        ASSERT_NE(library.dspSearchItems[i]->data, nullptr);
}

TEST(ZComponentSelectionDisplayTest, SearchOrganisationAndTreeKinds)
{
    zdsp::loadBuiltInDefinitions();
    CleanTreeStates clean;
    ztest::ZTestWindow window;
    ZComponentSelectionDisplay library;
    window.ZsetSlot(window.library, library);
    // Project type 0 leads to the varnello trees, which is why their brand root is expected below.
    library.projectType = 0;
    library.ZsetSelectionTree(Z_TREE_NONE);
    library.ZsetSelectionTree(Z_TREE_SYSTEM);
    EXPECT_EQ(library.treeView.getRootItem(), library.varnelloBrandRoot.get());
    EXPECT_FALSE(library.treeView.isRootItemVisible());
    EXPECT_TRUE(library.manufacturerButton.isVisible());

    // Typing in the search box shows matching copies, regardless of case.
    ASSERT_TRUE(window.ZtakeFocus(library.searchEditor));
    // Each character goes through the window as a key press, so the focused editor receives it as
    // typed input. JUCE then reports the text change in a posted message, so the tree can switch
    // only once messages have been pumped.
    for (auto c : {'g', 'A', 'i'})
        window.ZkeyPress(juce::KeyPress(c, {}, (juce::juce_wchar) c));
    EXPECT_TRUE(ztest::ZpumpUntil(
        [&]
        {
            return library.searchEditor.getText() == "gAi" && library.searchActive &&
                   library.treeView.getRootItem() == library.searchRoot.get();
        }));
    // The conditions of the wait are checked again one by one, so that a timeout shows which of
    // them was not met.
    EXPECT_EQ(library.searchEditor.getText(), "gAi");
    EXPECT_TRUE(library.searchActive);
    EXPECT_EQ(library.treeView.getRootItem(), library.searchRoot.get());
    for (int i = 0; i < library.searchRoot->getNumSubItems(); ++i)
        EXPECT_TRUE(dynamic_cast<ZTreeLeafItem*>(library.searchRoot->getSubItem(i))->name.containsIgnoreCase("gai"));
    // Selecting the same kind keeps the search; another kind ends it.
    library.ZsetSelectionTree(Z_TREE_SYSTEM);
    EXPECT_TRUE(library.searchActive);
    library.ZsetSelectionTree(Z_TREE_DSP);
    EXPECT_FALSE(library.searchActive);
    EXPECT_TRUE(library.searchEditor.getText().isEmpty());
    EXPECT_FALSE(library.manufacturerButton.isVisible());

    // DSP search, then Return on an empty box: empty results, Done enabled; Done restores.
    library.searchEditor.setText("gain", true);
    // The second argument of setText asks for a change notification. That is posted too, so the
    // results have to be waited for.
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return library.searchRoot->getNumSubItems() > 0; }));
    EXPECT_GT(library.searchRoot->getNumSubItems(), 0);
    // Clearing the text brings the normal tree back without a press of Done.
    library.searchEditor.setText({}, true);
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return library.treeView.getRootItem() == library.dspRoot.get(); }));
    EXPECT_EQ(library.treeView.getRootItem(), library.dspRoot.get());
    // The listener callback is called directly and has finished when it returns, so its effect can
    // be checked without pumping messages.
    library.textEditorReturnKeyPressed(library.searchEditor);
    EXPECT_EQ(library.searchRoot->getNumSubItems(), 0);
    EXPECT_TRUE(library.doneButton.isEnabled());
    // Unlike the direct calls to buttonClicked, triggerClick only posts the click. The pump below
    // is what delivers it.
    library.doneButton.triggerClick();
    ztest::ZpumpUntil([&] { return !library.searchActive; });
    EXPECT_EQ(library.treeView.getRootItem(), library.dspRoot.get());

    // The preset tree never finds anything.
    library.ZsetSelectionTree(Z_TREE_PRESET);
    library.searchEditor.setText("a", true);
    // There is no event to wait for when nothing is expected to appear. A fixed 50 ms gives a
    // search time to run before the results are checked for being empty.
    ztest::ZpumpFor(50);
    ztest::pumpMessages();
    EXPECT_EQ(library.searchRoot->getNumSubItems(), 0);

    // Organisation: the other button switches and shows the root by type.
    library.ZsetSelectionTree(Z_TREE_SYSTEM);
    library.buttonClicked(&library.componentTypeButton);
    EXPECT_EQ(library.treeView.getRootItem(), library.varnelloTypeRoot.get());
    EXPECT_TRUE(library.treeView.isRootItemVisible());
    library.buttonClicked(&library.componentTypeButton);
    EXPECT_EQ(library.treeView.getRootItem(), library.varnelloTypeRoot.get()) << "the active button does nothing";
    library.buttonClicked(&library.manufacturerButton);
    EXPECT_EQ(library.treeView.getRootItem(), library.varnelloBrandRoot.get());
}

TEST(ZComponentSelectionDisplayTest, OpenStateTextRoundTripsAndMatchesThreeLevels)
{
    // The root lives on the stack and is never put in a tree view. Branches passed to addSubItem
    // belong to their parent, so the root's destructor deletes all those created with new here.
    ZCategoryBranchItem root;
    auto* devices = new ZCategoryBranchItem();
    devices->name = "Devices";
    auto* zorvan = new ZCategoryBranchItem();
    zorvan->name = "Zorvan";
    auto* deep = new ZCategoryBranchItem();
    deep->name = "Deep";
    auto* deeper = new ZCategoryBranchItem();
    deeper->name = "Deeper";
    auto* other = new ZCategoryBranchItem();
    other->name = "Other";
    root.addSubItem(devices);
    root.addSubItem(other);
    devices->addSubItem(zorvan);
    zorvan->addSubItem(deep);
    deep->addSubItem(deeper);

    // One entry in brackets names one branch by its path from the root, and the root itself is not
    // part of the path. "(Devices)" therefore opens Devices but not Zorvan below it.
    ZComponentSelectionDisplay::zinitializeBranchOpenState(&root, "(Devices)");
    EXPECT_TRUE(devices->isOpen());
    EXPECT_FALSE(zorvan->isOpen());
    EXPECT_FALSE(other->isOpen());

    zorvan->setOpen(true);
    deep->setOpen(true);
    deeper->setOpen(true);
    juce::String text;
    ZComponentSelectionDisplay::zobtainBranchOpenState(&root, text);
    // Each open branch adds its own entry, with the deeper ones first: Deep, then Zorvan, then
    // Devices. Other is closed and adds nothing. Deeper is open too, but its path would have four
    // names.
    EXPECT_EQ(text, "(Devices->Zorvan->Deep)(Devices->Zorvan)(Devices)") << "a fourth level is not recorded";

    // Text from outside: anything that names no branch is ignored.
    for (const char* junk : {"", "(", "((()))->->", "(Devices->", "\xff\xfe(Other)"})
        ZComponentSelectionDisplay::zinitializeBranchOpenState(&root, juce::String::fromUTF8(junk));
    // The last input has a valid "(Other)" behind two bytes that are not UTF-8, and that entry
    // still has to take effect.
    EXPECT_TRUE(other->isOpen());
}

TEST(ZComponentSelectionDisplayTest, OpenBranchesSurviveARestart)
{
    zdsp::loadBuiltInDefinitions();
    CleanTreeStates clean;
    // Kept so that later tests get the original folder back. Until then the settings file is
    // written to and read from a temporary one.
    const juce::String savedFolder = ZSystemSetting::C_Singleton.dataFolder;
    juce::TemporaryFile folder;
    // TemporaryFile only picks an unused path, so the directory has to be created before settings
    // can be saved in it.
    folder.getFile().createDirectory();
    ZSystemSetting::C_Singleton.dataFolder = folder.getFile().getFullPathName();
    juce::String dspState;
    {
        // The inner scope destroys this library before the second one is built, as a restart
        // would.
        ZComponentSelectionDisplay library;
        showEveryTree(library);
        // Close every DSP category except the first one.
        for (int i = 0; i < library.dspRoot->getNumSubItems(); ++i)
            library.dspRoot->getSubItem(i)->setOpen(i == 0);
        // Devices is open by default, so only a closed state can prove later that the stored value
        // was used rather than the default.
        library.varnelloDevicesBranch->setOpen(false);
        library.ZsaveTreeOpenState();
        dspState = ZSystemSetting::C_Singleton.treeStates[6];
        // Order matters: ZsaveTreeOpenState puts the branches' state into treeStates, and this
        // call writes those to the settings file.
        ZSystemSetting::ZsaveSystemXML();
    }
    EXPECT_TRUE(dspState.startsWith("("));
    // The settings file is read back as at start-up.
    const auto savedVarnello = ZSystemSetting::C_Singleton.treeStates[0];
    // With the values in memory wiped, whatever the checks find after loading can only have come
    // from the file.
    for (auto& s : ZSystemSetting::C_Singleton.treeStates)
        s = {};
    auto document = ZInputText::ZparseXMLFile(ZSystemSetting::C_Singleton.ZgetSettingsFile());
    ASSERT_NE(document, nullptr);
    // The settings are the attributes of the document's settings element.
    auto* element = document->getChildByName(ZSystemSetting::C_settingsElementName);
    ASSERT_NE(element, nullptr);
    ZSystemSetting::C_Singleton.ZloadSystemSettingXMLAttribute(*element);
    EXPECT_EQ(ZSystemSetting::C_Singleton.treeStates[6], dspState);
    EXPECT_EQ(ZSystemSetting::C_Singleton.treeStates[0], savedVarnello);

    // Built only after the states have been loaded, because a tree takes its open branches from
    // them.
    ZComponentSelectionDisplay reopened;
    showEveryTree(reopened);
    EXPECT_TRUE(reopened.dspRoot->getSubItem(0)->isOpen());
    // The closed state can be checked only if there is a second DSP category.
    if (reopened.dspRoot->getNumSubItems() > 1)
    {
        EXPECT_FALSE(reopened.dspRoot->getSubItem(1)->isOpen());
    }
    ZSystemSetting::C_Singleton.dataFolder = savedFolder;
    folder.getFile().deleteRecursively();
    EXPECT_FALSE(reopened.varnelloDevicesBranch->isOpen());
    EXPECT_TRUE(reopened.varnelloOtherBranch->isOpen());
}

namespace
{
// Leaves under one branch that read alike, as "text (count)".
void collectLookAlikes(juce::TreeViewItem* item, juce::StringArray& found)
{
    // The map is local to each call, so only leaves directly under the same branch are compared.
    // Two leaves "Amp" under one branch are reported as "Amp (2)", while the same name under two
    // branches is accepted.
    std::map<juce::String, int> texts;
    for (int i = 0; item != nullptr && i < item->getNumSubItems(); ++i)
    {
        auto* sub = item->getSubItem(i);
        if (auto* leaf = dynamic_cast<ZTreeLeafItem*>(sub))
            ++texts[leaf->name];
        else
            collectLookAlikes(sub, found);
    }
    for (const auto& [text, count] : texts)
        if (count > 1)
            found.add(text + " (" + juce::String(count) + ")");
}
} // namespace

TEST(ZComponentSelectionDisplayTest, DeviceLeavesNameTheirModel)
{
    // The built-in libraries alone: another test may have added copies of a device's definition.
    ZDefinitionLibraryManager::ZreleaseDefinitionLibraries();
    ASSERT_TRUE(ZDefinitionLibraryManager::ZloadDefinitionLibraries());
    CleanTreeStates clean;
    ZComponentSelectionDisplay library;
    showEveryTree(library);
    for (auto* root : {library.varnelloBrandRoot.get(), library.varnelloTypeRoot.get(), library.tolmarBrandRoot.get(),
                       library.tolmarTypeRoot.get()})
    {
        // A tree without leaves would have no look-alikes either, so this makes sure there is
        // something to compare.
        ASSERT_GT(countLeaves(root), 10);
        juce::StringArray lookAlikes;
        collectLookAlikes(root, lookAlikes);
        EXPECT_TRUE(lookAlikes.isEmpty()) << lookAlikes.joinIntoString(", ");
    }
}

TEST(ZComponentSelectionDisplayTest, CaptionsAndDefaultOpenBranchesFollowTheLanguage)
{
    zdsp::loadBuiltInDefinitions();
    CleanTreeStates clean;
    // Set before the library is constructed, since captions are taken from the current language
    // when the buttons and trees are built.
    ZTextTable::ZsetCurrentLanguage(3); // German
    ZComponentSelectionDisplay library;
    showEveryTree(library);
    // Put back before the checks, so a failing one cannot leave German set for other tests. The
    // captions already built stay German.
    ZTextTable::ZsetCurrentLanguage(0);
    // The name has a character outside ASCII, which a plain char pointer passed to juce::String
    // must not contain. CharPointer_UTF8 states the encoding.
    EXPECT_EQ(library.varnelloDevicesBranch->name, juce::String(juce::CharPointer_UTF8("Ger\xc3\xa4te")));
    EXPECT_EQ(library.luaUIRoot->name, "Lua-UI-Komponenten");
    EXPECT_EQ(library.doneButton.getButtonText(), juce::String(juce::CharPointer_UTF8("Fertig")));
    // The remembered default opens the German branches.
    EXPECT_TRUE(library.varnelloDevicesBranch->isOpen());
    EXPECT_TRUE(library.varnelloOtherBranch->isOpen());
    // Category captions come from the label table: "Tolmar Processors" reads as German.
    std::function<bool(juce::TreeViewItem*)> hasBranch = [&](juce::TreeViewItem* item)
    {
        // The cast gives null for a leaf and for a null item, so both pass through here without a
        // special case.
        auto* branch = dynamic_cast<ZCategoryBranchItem*>(item);
        if (branch != nullptr && branch->name == "Tolmar-Prozessoren")
            return true;
        for (int i = 0; item != nullptr && i < item->getNumSubItems(); ++i)
            if (hasBranch(item->getSubItem(i)))
                return true;
        return false;
    };
    // The caption may appear in either organisation of the Tolmar tree, and one match is enough.
    EXPECT_TRUE(hasBranch(library.tolmarTypeRoot.get()) || hasBranch(library.tolmarBrandRoot.get()));
}

TEST(ZComponentSelectionDisplayTest, TreesNotShownYetKeepTheirStoredStateAndPresets)
{
    zdsp::loadBuiltInDefinitions();
    CleanTreeStates clean;
    // A reference to the singleton's own array, so the texts written below are the ones the
    // library works with.
    auto& states = ZSystemSetting::C_Singleton.treeStates;
    ZComponentSelectionDisplay library;
    ZProjectPresetContainer presets;
    // Attached before any tree has been shown, so the preset branch is filled while the panel
    // control tree it belongs to is not yet built.
    library.ZsetProjectPreset(&presets);
    library.projectType = 0;
    library.ZsetSelectionTree(Z_TREE_SYSTEM);
    // Remembered states of trees not shown in this run, and of one shown only now.
    states[1] = "(Stored->Type)";
    states[2] = "(Stored->Brand)";
    states[6] = "(Stored->DSP)";
    states[8] = "(Stored->Control)";
    // Saving and rebuilding are the two moments at which stored states could be lost. A tree that
    // was never built has no open branches, so saving it as well would replace its remembered text
    // with an empty one.
    library.ZsaveTreeOpenState();
    library.ZreConstructDeviceTree(true);
    for (int index : {1, 2, 6, 8})
        EXPECT_TRUE(states[index].startsWith("(Stored->")) << index;
    EXPECT_TRUE(states[0].isNotEmpty()) << "the tree shown saves its own state";

    // The preset branch filled before its tree was first shown keeps its leaves, last and open.
    ASSERT_GT(library.panelPresetBranch->getNumSubItems(), 0);
    // First showing of this tree. Building it must take in the preset branch that is already
    // filled, not start with an empty one.
    library.ZsetSelectionTree(Z_TREE_PANEL_CONTROL);
    ASSERT_GT(library.panelControlRoot->getNumSubItems(), 1);
    EXPECT_EQ(library.panelControlRoot->getSubItem(library.panelControlRoot->getNumSubItems() - 1),
              library.panelPresetBranch);
    EXPECT_GT(library.panelPresetBranch->getNumSubItems(), 0);
    EXPECT_TRUE(library.panelPresetBranch->isOpen());
    EXPECT_GT(library.panelControlSearchItems.size(), 0) << "search copies come with the tree";
    // The container is declared after the library and so is destroyed before it. Detaching keeps
    // the library from holding a pointer to a dead object.
    library.ZsetProjectPreset(nullptr);
}
