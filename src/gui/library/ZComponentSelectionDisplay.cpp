/*
 * Fills and shows the object library in one juce::TreeView, whose root is swapped between device,
 * module, control and preset trees, with a search box above. Definitions pass from the library
 * manager through filters into zplaceDefinition, which makes branches, a draggable leaf and often
 * a search copy. Most trees are built when first shown, tracked by bits in systemTreesBuilt and
 * editorTreesBuilt. A search hangs copies below searchRoot while their lists still own them, so
 * results must be detached before a list changes. Finished driver downloads refresh the leaves on
 * the message thread.
 */
#include "gui/library/ZComponentSelectionDisplay.h"
#include "gui/library/ZBranchOpenState.h"

#include "core/ZLogger.h"
#include "core/ZOem.h"
#include "core/ZSystemSetting.h"
#include "definitions/ZDSPModuleDefinition.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZLuaDeviceDriverDefinition.h"
#include "gui/foundation/ZGUIConstant.h"
#include "texts/ZLabelText.h"
#include "texts/ZTooltips.h"

#include <functional>

// Category keys as the definitions spell them. The row of a key also picks its caption in
// C_categoriesLabels and its place in C_categoriesDisplayOrder, so a new key needs an entry at the
// same row of all three tables. "CONFERENCING" stands in rows 23 and 34, counted from 0, with
// different captions and places; the loop in zplaceDefinition decides between them.
const char* const ZComponentSelectionDisplay::C_categories[C_categoryCount] = {"Zorvan",
                                                                               "Quarmi",
                                                                               "TOLMAR",
                                                                               "Z2",
                                                                               "ZORVAN_IO",
                                                                               "VARNELLO",
                                                                               "RUV",
                                                                               "ILO",
                                                                               "TEV",
                                                                               "ZORVAN_XP",
                                                                               "PROCESSOR",
                                                                               "AUDIO_PROCESSOR",
                                                                               "VIDEO_PROCESSOR",
                                                                               "DANTE_INTERFACE",
                                                                               "NETWORK_ENDPOINT",
                                                                               "MIXING_DEVICE",
                                                                               "AMPLIFIER",
                                                                               "MIC",
                                                                               "SPEAKER",
                                                                               "MEDIA_CENTER",
                                                                               "CONTROL",
                                                                               "USER_INTERFACE",
                                                                               "NETWORK",
                                                                               "CONFERENCING",
                                                                               "SPECIAL_PURPOSE",
                                                                               "LEGACY",
                                                                               "SIGNALS",
                                                                               "AUDIO_METERS",
                                                                               "DELAYS",
                                                                               "EQUALIZERS",
                                                                               "FILTERS",
                                                                               "MIXERS",
                                                                               "DYNAMICS",
                                                                               "GENERATORS",
                                                                               "CONFERENCING",
                                                                               "LOGICS",
                                                                               "CONTROLS",
                                                                               "DSP_CONCEPT",
                                                                               "SLIDERS",
                                                                               "TOGGLES",
                                                                               "METERS",
                                                                               "DIALS",
                                                                               "3RD_PARTY_CONTROL",
                                                                               "CTL_NETWORKIO",
                                                                               "CTL_LOGICS",
                                                                               "CTL_PERCENTS",
                                                                               "CTL_NUMERICS",
                                                                               "CTL_BINARYS",
                                                                               "CTL_CONVERTORS",
                                                                               "CTL_FEEDBACK",
                                                                               "CTL_UI",
                                                                               "CTL_SCRIPT",
                                                                               "USER_DEFINED",
                                                                               "DRAWING_ELEMENTS",
                                                                               "IMAGE_ELEMENTS",
                                                                               "OTHERS",
                                                                               "HIDDEN"};

// The label-table row of each key's caption.
const int ZComponentSelectionDisplay::C_categoriesLabels[C_categoryCount] = {
    583, 997, 86,  852, 819, 41,  996, 45,  49,  460, 575, 724, 725, 576, 982, 64,  577, 578, 579,
    582, 50,  981, 580, 872, 581, 983, 63,  65,  62,  66,  67,  64,  68,  69,  960, 70,  73,  995,
    74,  75,  76,  77,  426, 103, 789, 790, 791, 792, 793, 795, 794, 874, 173, 411, 871, 72,  60};

// Sort keys of the category branches, lower first. The gaps form groups: "Zorvan" at 10 comes
// before "MIC" at 115, and "OTHERS" at 1004 near the end.
const int ZComponentSelectionDisplay::C_categoriesDisplayOrder[C_categoryCount] = {
    10,  11,  100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111,  112,  113,  114,  115,  116,
    117, 118, 119, 120, 121, 122, 201, 202, 203, 204, 205, 206, 207, 208,  209,  210,  211,  212,  300,
    301, 302, 303, 304, 400, 401, 402, 403, 404, 405, 406, 407, 408, 1000, 1001, 1002, 1003, 1004, 0};

// First-level keys kept out of the device branch of a brand tree. The constructor fills this
// static list and clears it first, so a second display does not double it.
juce::StringArray ZComponentSelectionDisplay::C_excludeDeviceCategory;
// Stays empty; passed where a tree leaves no category out.
juce::StringArray ZComponentSelectionDisplay::C_emptyCategory;
// Stands in for the stored state of a brand tree while the settings hold none.
juce::String ZComponentSelectionDisplay::ZdefaultBrandTreeState()
{
    // "(Devices->Zorvan)(Devices)(Other System Components)" in the current language.
    const juce::String devices = ZLabelText::ZgetLabelText(644);
    // The entries have to use the same label rows as the branches, 644 and 645 from
    // zbuildDeviceRoots and 583 from the category table, because the open state is matched by
    // caption text.
    return "(" + devices + "->" + ZLabelText::ZgetLabelText(583) + ")(" + devices + ")(" +
           ZLabelText::ZgetLabelText(645) + ")";
}

namespace
{
// Tooltip rows, either looked up at once for the search bar or stored in a leaf's tooltipID.
constexpr int c_tipSearch = 7;
constexpr int c_tipDone = 8;
constexpr int c_tipDragAndDrop = 9;
constexpr int c_tipByManufacturer = 15;
constexpr int c_tipByType = 16;
constexpr int c_tipNotInstalled = 211;
constexpr int c_tipInstalling = 212;
constexpr int c_tipNoPreset = 13;
constexpr int c_tipPresetToControl = 14;
constexpr int c_tipPresetToScheduler = 33;
constexpr int c_labelNoPreset = 316;
constexpr int c_labelPresetButton = 626;
constexpr int c_dragPreset = 14;
// Place of a category that is not in the tables: after the listed ones up to 408 and before those
// from 1000.
constexpr int c_defaultCategoryOrder = 900;
// Values for a leaf's dragKind; c_dragPreset above belongs to them too. ZpresetModified makes a
// leaf with c_dragNothing impossible to drag.
constexpr int c_dragNothing = 0;
constexpr int c_dragDevice = 1;
constexpr int c_dragSystemComponent = 2;
constexpr int c_dragDSPModule = 4;
constexpr int c_dragCTLModule = 5;
constexpr int c_dragControl = 6;
constexpr int c_drag3rdPartyControl = 11;
constexpr int c_dragLuaControl = 13;

// Indexes of the remembered trees in the settings' tree states.
enum
{
    // Saving and restoring must use the same index for a tree; renumbering would hand a tree the
    // state stored for another. 4 and 5 are not used here.
    c_stateVarnelloBrand = 0,
    c_stateVarnelloType = 1,
    c_stateTolmarBrand = 2,
    c_stateTolmarType = 3,
    c_stateDSP = 6,
    c_stateCTL = 7,
    c_stateControl = 8
};

// Returns a bare pointer that the caller must hand over, to a root holder with reset() or to a
// parent with addSubItem(), which then deletes it.
ZCategoryBranchItem* zmakeBranch(const juce::String& text, int level, int order)
{
    auto* b = new ZCategoryBranchItem();
    b->name = text;
    b->level = level;
    b->displayOrder = order;
    b->acceptsDrops = false;
    return b;
}

// Looks among the direct children by caption, so two keys with the same caption share one branch
// under the same parent: "MIXING_DEVICE" and "MIXERS" both use label 64. The branch keeps the
// order of the key that made it. Returns null when there is no match.
ZCategoryBranchItem* zfindChildBranch(ZCategoryBranchItem* parent, const juce::String& text)
{
    for (int i = 0; i < parent->getNumSubItems(); ++i)
        if (auto* b = dynamic_cast<ZCategoryBranchItem*>(parent->getSubItem(i)))
            if (b->name == text)
                return b;
    return nullptr;
}

// Returns a copy, so a later save does not change the text a caller is working with.
juce::String zsettingState(int index)
{
    return ZSystemSetting::C_Singleton.treeStates[index];
}

// Sort key of a tree item: a leaf takes the order of its definition, a branch its own if
// branchesCount is set. Everything else gets 0, which comes before the positive orders.
int zkeyOf(juce::TreeViewItem* item, bool branchesCount)
{
    // data is a void pointer made from a ZObjectDefinition*, so it has to be cast back to that
    // type before the dynamic_cast can look at the real class. Preset leaves keep a preset there
    // instead and must stay out of sorts that use this.
    if (auto* leaf = dynamic_cast<ZTreeLeafItem*>(item))
        if (auto* def = dynamic_cast<ZDragableDefinition*>(static_cast<ZObjectDefinition*>(leaf->data)))
            return def->displayOrder;
    if (branchesCount)
        if (auto* b = dynamic_cast<ZCategoryBranchItem*>(item))
            return b->displayOrder;
    return 0;
}

// Gives ZCategoryOrderComparator its tie-breaker; an item of another class counts as empty text.
juce::String ztextOf(juce::TreeViewItem* item)
{
    if (auto* leaf = dynamic_cast<ZTreeLeafItem*>(item))
        return leaf->name;
    if (auto* b = dynamic_cast<ZCategoryBranchItem*>(item))
        return b->name;
    return {};
}

// Whether a definition is offered in this region and edition: the super-user sees all; a
// region (other than 0) must be named by REGION unless it is empty or "All"; OEM must be empty,
// "OEM_ALL" or name this edition (equal to it when exact, containing it otherwise).
bool zofferedInThisEdition(ZObjectDefinition* def, bool oemExact)
{
    // A definition that is not a ZManufacturerDefinition has no region or OEM to test here, so it
    // is offered.
    auto* m = dynamic_cast<ZManufacturerDefinition*>(def);
    const auto& settings = ZSystemSetting::C_Singleton;
    if (m == nullptr || settings.superUser)
        return true;
    // The index is checked against the name table before it is used. If the region is named "EU",
    // say, a definition listing "US EU" passes and one listing "US" is dropped.
    const int regionIndex = settings.region;
    const juce::String regionName = regionIndex >= 0 && regionIndex < ZSystemSetting::C_regionCount
                                        ? ZSystemSetting::C_regionName[regionIndex]
                                        : juce::String();
    if (regionIndex != 0 && m->region.isNotEmpty() && m->region != "All" && !m->region.contains(regionName))
        return false;
    const juce::String oemName = ZOem::C_oemName[0];
    if (m->oem.isEmpty() || m->oem == "OEM_ALL")
        return true;
    // For an edition named "A", an OEM text "A B" passes the containing test and fails the exact
    // one. zcreateTopLevelDeviceItems uses the first, zcreateCategoryDeviceItems the second.
    return oemExact ? m->oem == oemName : m->oem.contains(oemName);
}

// Removes the children of a branch that other lists own, without deleting them.
void zreleaseChildren(ZCategoryBranchItem* branch)
{
    if (branch == nullptr)
        return;
    // Runs from the end because removing a child shifts those after it. The false keeps the item
    // alive for the list that owns it.
    for (int i = branch->getNumSubItems(); --i >= 0;)
        branch->removeSubItem(i, false);
}
} // namespace

// Orders leaves by the display order of their definitions. Branches count as 0 here, so this suits
// levels made of leaves, such as the search results.
int ZDefinitionDisplayOrderComparator::compareElements(juce::TreeViewItem* a, juce::TreeViewItem* b)
{
    const int ka = zkeyOf(a, false);
    const int kb = zkeyOf(b, false);
    return ka < kb ? -1 : (ka > kb ? 1 : 0);
}

// Orders the branches and leaves of one level together, by display order and then by caption.
int ZCategoryOrderComparator::compareElements(juce::TreeViewItem* a, juce::TreeViewItem* b)
{
    const int ka = zkeyOf(a, true);
    const int kb = zkeyOf(b, true);
    if (ka != kb)
        return ka < kb ? -1 : 1;
    // Two brands outside the tables both have 900, so the caption decides, ignoring case: "alpha"
    // comes before "Beta".
    return ztextOf(a).compareIgnoreCase(ztextOf(b));
}

// Sets up the roots and the search bar without reading a definition; the trees are filled when
// ZsetSelectionTree first shows them. Until then there is no current tree and no list to search.
ZComponentSelectionDisplay::ZComponentSelectionDisplay()
{
    C_excludeDeviceCategory.clear();
    // Split at blanks into four keys. zplaceDefinition drops a definition whose first-level key is
    // among them.
    C_excludeDeviceCategory.addTokens("GENERIC DRAWING_ELEMENTS IMAGE_ELEMENTS USER_DEFINED", " \t\r\n", "\"");
    C_excludeDeviceCategory.removeEmptyStrings();
    C_emptyCategory.clear();
    ZTreeBranchItem::C_textColour[0] = ZGUIConstant::C_objectSelectionTopLevelTextColour;
    ZTreeBranchItem::C_textColour[1] = ZGUIConstant::C_objectSelectionCategoryTextColour;
    ZTreeBranchItem::C_textColour[2] = ZGUIConstant::C_objectSelectionCategoryTextColour;
    ZTreeBranchItem::C_textColour[3] = ZGUIConstant::C_objectSelectionTextColour;

    treeView.setRootItemVisible(true);
    treeView.setIndentSize(10);
    addAndMakeVisible(treeView);

    zbuildDeviceRoots();
    zbuildEditorTrees();

    organizeByBrand = true;
    currentSearchItems = nullptr;
    zbuildSearchBar();
    currentTree = Z_TREE_NONE;
    // The destructor takes this registration back after stopping the loader.
    fileLoader->ZaddDownloadListener(this);
}

// Makes the empty frames of the device trees and the search root. The root members own their
// items, while the device and other branches are plain pointers into the brand roots. These
// pointers outlast a rebuild, which clears the children of the branches and not the branches
// themselves.
void ZComponentSelectionDisplay::zbuildDeviceRoots()
{
    searchRoot.reset(zmakeBranch(ZLabelText::ZgetLabelText(584), 0, 0));
    varnelloBrandRoot.reset(zmakeBranch(ZLabelText::ZgetLabelText(39), 0, 0));
    varnelloTypeRoot.reset(zmakeBranch(ZLabelText::ZgetLabelText(39), 0, 0));
    tolmarBrandRoot.reset(zmakeBranch(ZLabelText::ZgetLabelText(39), 0, 0));
    tolmarTypeRoot.reset(zmakeBranch(ZLabelText::ZgetLabelText(39), 0, 0));
    varnelloOtherBranch = zmakeBranch(ZLabelText::ZgetLabelText(645), 0, 0);
    varnelloDevicesBranch = zmakeBranch(ZLabelText::ZgetLabelText(644), 0, 0);
    varnelloBrandRoot->addSubItem(varnelloOtherBranch);
    // Both branches have order 0, so zsortTree later places them by caption, whatever the order of
    // these calls.
    varnelloBrandRoot->addSubItem(varnelloDevicesBranch);
    varnelloOtherBranch->setOpen(true);
    varnelloDevicesBranch->setOpen(true);
    tolmarOtherBranch = zmakeBranch(ZLabelText::ZgetLabelText(645), 0, 0);
    tolmarDevicesBranch = zmakeBranch(ZLabelText::ZgetLabelText(644), 0, 0);
    tolmarBrandRoot->addSubItem(tolmarOtherBranch);
    tolmarBrandRoot->addSubItem(tolmarDevicesBranch);
    tolmarOtherBranch->setOpen(true);
    tolmarDevicesBranch->setOpen(true);
}

// Makes roots without definitions. zfillEditorTree fills the DSP, control logic, panel, web and
// Lua roots on first use; ZpresetModified fills the preset branch and the preset root.
void ZComponentSelectionDisplay::zbuildEditorTrees()
{
    dspRoot.reset(zmakeBranch(ZLabelText::ZgetLabelText(61), 0, 0));
    controlLogicRoot.reset(zmakeBranch(ZLabelText::ZgetLabelText(716), 0, 0));
    panelControlRoot.reset(zmakeBranch(ZLabelText::ZgetLabelText(71), 0, 0));
    webPanelRoot.reset(zmakeBranch(ZLabelText::ZgetLabelText(538), 0, 0));
    // Owned by panelControlRoot once added. zfillEditorTree takes it out for a moment and puts it
    // back; in between, this pointer is the only hold on it.
    panelPresetBranch = zmakeBranch(ZLabelText::ZgetLabelText(625), 0, 0);
    panelControlRoot->addSubItem(panelPresetBranch);
    presetRoot.reset(zmakeBranch(ZLabelText::ZgetLabelText(625), 0, 0));
    luaUIRoot.reset(zmakeBranch(ZLabelText::ZgetLabelText(ZLABEL_LUA_UI_COMPONENTS), 0, 0));
}

// Common build of the DSP and control logic trees: the modules of one library, the drawing
// elements from the system components, then sorting and the remembered state. searchItems receives
// a copy of each leaf made.
void ZComponentSelectionDisplay::zbuildModuleTree(ZCategoryBranchItem* root, ZorvanDefintionLibraryType library,
                                                  int kind, juce::OwnedArray<ZTreeLeafItem>& searchItems, int state)
{
    zcreateTopLevelDeviceItems(root, library, kind, true, C_emptyCategory, {}, true, searchItems);
    zcreateCategoryDeviceItems(root, Z_LIBRARY_SYSTEM_COMPONENT, c_dragSystemComponent, "DRAWING_ELEMENTS", {},
                               searchItems);
    // Sorting opens the branches, so the stored state has to be applied afterwards. An empty state
    // changes nothing and leaves the tree open.
    zsortTree(root, true);
    zinitializeBranchOpenState(root, zsettingState(state));
}

// Fills an editor tree the first time it is shown. The bit for its kind prevents a second run,
// which would add the leaves and search copies again.
void ZComponentSelectionDisplay::zfillEditorTree(int kind)
{
    // One bit per kind, so the enum values must stay below the width of an int. ZsaveTreeOpenState
    // tests the same bits.
    const int bit = 1 << kind;
    if ((editorTreesBuilt & bit) != 0)
        return;
    editorTreesBuilt |= bit;
    switch (kind)
    {
    case Z_TREE_DSP:
        zbuildModuleTree(dspRoot.get(), Z_LIBRARY_DSP, c_dragDSPModule, dspSearchItems, c_stateDSP);
        break;
    case Z_TREE_CONTROL_LOGIC:
        zbuildModuleTree(controlLogicRoot.get(), Z_LIBRARY_CTL, c_dragCTLModule, controlLogicSearchItems, c_stateCTL);
        break;
    case Z_TREE_PANEL_CONTROL:
    {
        // The preset branch keeps its leaves and stays last: it leaves the root while the rest sorts.
        if (panelPresetBranch->getParentItem() == panelControlRoot.get())
            panelControlRoot->removeSubItem(panelPresetBranch->getIndexInParent(), false);
        zcreateTopLevelDeviceItems(panelControlRoot.get(), Z_LIBRARY_CONTROL, c_dragControl, true, C_emptyCategory,
                                   {}, true, panelControlSearchItems);
        // A second library goes into the same root; categories with equal captions end up in one
        // branch.
        zcreateTopLevelDeviceItems(panelControlRoot.get(), Z_LIBRARY_3RD_PARTY_CONTROL, c_drag3rdPartyControl, true,
                                   C_emptyCategory, {}, true, panelControlSearchItems);
        // The preset branch must be out of the root here: its leaves hold presets, which zkeyOf
        // would read as definitions.
        zsortTree(panelControlRoot.get(), true);
        panelControlRoot->addSubItem(panelPresetBranch);
        zinitializeBranchOpenState(panelControlRoot.get(), zsettingState(c_stateControl));
        // The stored state may just have closed the preset branch; once presets have been listed
        // it is opened again.
        if (presetsFilled)
            panelPresetBranch->setOpen(true);
        break;
    }
    // This tree and the Lua one have no stored state, so their branches stay open as zsortTree
    // leaves them.
    case Z_TREE_WEB_PANEL:
        zcreateTopLevelDeviceItems(webPanelRoot.get(), Z_LIBRARY_CONTROL, c_dragControl, true, C_emptyCategory, {},
                                   true, webPanelSearchItems);
        zcreateTopLevelDeviceItems(webPanelRoot.get(), Z_LIBRARY_GENERIC_CONTROL, c_dragLuaControl, true,
                                   C_emptyCategory, {}, true, webPanelSearchItems);
        zsortTree(webPanelRoot.get(), true);
        break;
    case Z_TREE_LUA_UI:
        zcreateTopLevelDeviceItems(luaUIRoot.get(), Z_LIBRARY_CONTROL, c_dragControl, true, C_emptyCategory, {}, true,
                                   luaUISearchItems);
        zcreateTopLevelDeviceItems(luaUIRoot.get(), Z_LIBRARY_GENERIC_CONTROL, c_dragLuaControl, true,
                                   C_emptyCategory, {}, true, luaUISearchItems);
        zsortTree(luaUIRoot.get(), true);
        break;
    default:
        break;
    }
}

// Sets texts, tooltips, colours and listeners of the search row and the two ordering buttons.
// Their places come from resized(), and the destructor removes the listeners again.
void ZComponentSelectionDisplay::zbuildSearchBar()
{
    searchLabel.setFont(juce::Font(12.0f));
    searchLabel.setColour(juce::Label::textColourId, juce::Colours::grey);
    searchLabel.setJustificationType(juce::Justification::right);
    searchLabel.setText(ZLabelText::ZgetLabelText(586), juce::dontSendNotification);
    doneButton.addListener(this);
    doneButton.setSize(30, 20);
    doneButton.setButtonText(ZLabelText::ZgetLabelText(219));
    doneButton.setTooltip(ZTooltips::ZgetTooltip(c_tipDone));
    searchEditor.setFont(juce::Font(12.0f));
    searchEditor.setColour(juce::TextEditor::backgroundColourId, juce::Colours::white);
    searchEditor.setColour(juce::TextEditor::textColourId, ZGUIConstant::C_objectSelectionTextColour);
    searchEditor.setText({}, false);
    searchEditor.addListener(this);
    searchEditor.setTooltip(ZTooltips::ZgetTooltip(c_tipSearch));
    manufacturerButton.addListener(this);
    manufacturerButton.setButtonText(ZLabelText::ZgetLabelText(642));
    manufacturerButton.setTooltip(ZTooltips::ZgetTooltip(c_tipByManufacturer));
    componentTypeButton.addListener(this);
    componentTypeButton.setButtonText(ZLabelText::ZgetLabelText(643));
    componentTypeButton.setTooltip(ZTooltips::ZgetTooltip(c_tipByType));
    for (juce::Component* c : std::initializer_list<juce::Component*>{&searchLabel, &doneButton, &searchEditor,
                                                                      &manufacturerButton, &componentTypeButton})
        addAndMakeVisible(c);
}

// The order matters: callbacks are cut off first, then the preset container is let go, and the
// view is parted from its root before the roots are destroyed with the members.
ZComponentSelectionDisplay::~ZComponentSelectionDisplay()
{
    // The loader ends first: no completion can reach a display being taken apart.
    toMessageThread.Zrevoke();
    fileLoader->ZstopLoader();
    fileLoader->ZremoveDownloadListener(this);
    // Unregisters from the container, which must still exist at this point.
    ZsetProjectPreset(nullptr);
    treeView.setRootItem(nullptr);
    // The search results are owned by the search lists, not by the search root.
    zclearSearchRoot();
    doneButton.removeListener(this);
    manufacturerButton.removeListener(this);
    componentTypeButton.removeListener(this);
    searchEditor.removeListener(this);
}

// Must run before a search list is cleared, or the root would keep pointers to deleted leaves.
void ZComponentSelectionDisplay::zclearSearchRoot()
{
    zreleaseChildren(searchRoot.get());
}

// Puts one definition into a tree: finds the captions and places of its two categories, makes the
// branches not there yet, adds a leaf and, if asked, a copy for the search. With categoryKey set,
// it takes just the definitions whose category1 equals that key and uses the brand order.
void ZComponentSelectionDisplay::zplaceDefinition(ZCategoryBranchItem* branch, ZObjectDefinition* def, int kind,
                                                  bool byBrand, const juce::StringArray* excluded,
                                                  const juce::String* categoryKey, bool makeSearchCopies,
                                                  juce::OwnedArray<ZTreeLeafItem>& searchItems)
{
    // For category1 "Zorvan" and category2 "AMPLIFIER", the brand order puts Zorvan above the
    // amplifiers and the type order does the reverse.
    const juce::String first = (categoryKey != nullptr || byBrand) ? def->category1 : def->category2;
    const juce::String second = (categoryKey != nullptr || byBrand) ? def->category2 : def->category1;
    juce::String caption1, caption2;
    int order1 = 0, order2 = 0;
    if (first.isNotEmpty() || second.isNotEmpty())
    {
        // A later row overwrites an earlier match until both captions are known. For first
        // "CONFERENCING" and second "MIC", row 17 gives the second caption and row 23 the first,
        // and the loop stops with label 872 and order 121. With an empty second key it runs on,
        // and row 34 puts in label 960 and order 210.
        for (int row = 0; row < C_categoryCount; ++row)
        {
            if (caption1.isNotEmpty() && caption2.isNotEmpty())
                break;
            if (first == C_categories[row])
            {
                caption1 = ZLabelText::ZgetLabelText(C_categoriesLabels[row]);
                order1 = C_categoriesDisplayOrder[row];
            }
            if (second == C_categories[row])
            {
                caption2 = ZLabelText::ZgetLabelText(C_categoriesLabels[row]);
                order2 = C_categoriesDisplayOrder[row];
            }
        }
        // A key outside the table is shown as written. An empty key gives an empty caption, and
        // that level is left out below.
        if (caption1.isEmpty())
        {
            caption1 = first;
            order1 = c_defaultCategoryOrder;
        }
        if (caption2.isEmpty())
        {
            caption2 = second;
            order2 = c_defaultCategoryOrder;
        }
    }
    // Compares keys, not captions, so the language has no effect. The second-level key is not
    // tested.
    if (excluded != nullptr && !excluded->isEmpty() && excluded->contains(first))
        return;
    if (categoryKey != nullptr && def->category1 != *categoryKey)
        return;

    // The leaf keeps a plain pointer to its definition, so it must not be used once the definition
    // is gone.
    auto makeLeaf = [&](const juce::String& text)
    {
        auto* leaf = new ZTreeLeafItem();
        leaf->name = text;
        leaf->tooltipID = c_tipDragAndDrop;
        leaf->draggable = true;
        leaf->doubleClickEnabled = false;
        leaf->dragKind = kind;
        leaf->data = def;
        leaf->draggableColour = ZGUIConstant::C_objectSelectionTextColour;
        leaf->fixedColour = juce::Colours::red;
        return leaf;
    };
    // parent moves down one level for each caption that exists. Without caption1, the branch for
    // caption2 hangs straight below the given branch; with neither, the leaf does.
    ZCategoryBranchItem* parent = branch;
    if (caption1.isNotEmpty())
    {
        auto* b = zfindChildBranch(branch, caption1);
        if (b == nullptr)
        {
            b = zmakeBranch(caption1, 1, order1);
            branch->addSubItem(b);
        }
        parent = b;
    }
    if (caption2.isNotEmpty())
    {
        auto* b = zfindChildBranch(parent, caption2);
        if (b == nullptr)
        {
            b = zmakeBranch(caption2, 2, order2);
            parent->addSubItem(b);
        }
        parent = b;
    }
    auto* leaf = makeLeaf(def->description);
    // The branch owns the leaf from here. The status check may then rename it and turn dragging
    // off.
    parent->addSubItem(leaf);
    zcheckTreeLeafLuaProtocolStatus(leaf);
    if (makeSearchCopies)
    {
        // The copy starts with the manufacturer in its name, so that a search can match it. It is
        // a separate item because a juce::TreeViewItem has one parent at a time, and searchItems
        // owns it.
        auto* manufacturerDef = dynamic_cast<ZManufacturerDefinition*>(def);
        const bool named = manufacturerDef != nullptr && manufacturerDef->manufacturer.isNotEmpty();
        auto* copy = makeLeaf(named ? manufacturerDef->manufacturer + " - " + def->description : def->description);
        searchItems.add(copy);
        zcheckTreeLeafLuaProtocolStatus(copy);
    }
}

// Walks a library and hands the definitions that pass the filters below to zplaceDefinition. New
// entries go to the end of their branches, so the caller has to sort afterwards.
void ZComponentSelectionDisplay::zcreateTopLevelDeviceItems(ZCategoryBranchItem* branch,
                                                            ZorvanDefintionLibraryType library, int kind, bool byBrand,
                                                            const juce::StringArray& excluded,
                                                            const juce::String& projectMarker, bool makeSearchCopies,
                                                            juce::OwnedArray<ZTreeLeafItem>& searchItems)
{
    if (branch == nullptr)
        return;
    const auto& settings = ZSystemSetting::C_Singleton;
    for (auto id : ZDefinitionLibraryManager::ZgetDefinitionIDList(library))
    {
        auto* def = ZDefinitionLibraryManager::ZgetDefinition(id);
        if (def == nullptr || def->hidden || def->removed)
            continue;
        const juce::String first = byBrand ? def->category1 : def->category2;
        const juce::String second = byBrand ? def->category2 : def->category1;
        // One of the two categories is enough to keep a definition out, in either tree order.
        if (first == "HIDDEN" || second == "HIDDEN")
            continue;
        if ((first == "SUPER_USER" || second == "SUPER_USER") && !settings.superUser)
            continue;
        // An empty marker turns this test off, as the editor trees do; the device trees pass
        // "(Varnello)" or "(Tolmar)".
        if (projectMarker.isNotEmpty() && def->ZgetExcludedProjectTypes().contains(projectMarker))
            continue;
        if (library == Z_LIBRARY_DSP)
            if (auto* dsp = dynamic_cast<ZDSPModuleDefinition*>(def))
                if (dsp->obsolete)
                    continue;
        if (!zofferedInThisEdition(def, false))
            continue;
        zplaceDefinition(branch, def, kind, byBrand, &excluded, nullptr, makeSearchCopies, searchItems);
    }
}

// Places the definitions of one first category, with a search copy each. Unlike
// zcreateTopLevelDeviceItems it demands an exact OEM name and takes no list of excluded keys.
void ZComponentSelectionDisplay::zcreateCategoryDeviceItems(ZCategoryBranchItem* branch,
                                                            ZorvanDefintionLibraryType library, int kind,
                                                            const juce::String& categoryKey,
                                                            const juce::String& projectMarker,
                                                            juce::OwnedArray<ZTreeLeafItem>& searchItems)
{
    if (branch == nullptr)
        return;
    for (auto id : ZDefinitionLibraryManager::ZgetDefinitionIDList(library))
    {
        auto* def = ZDefinitionLibraryManager::ZgetDefinition(id);
        if (def == nullptr || def->hidden || def->removed)
            continue;
        if (def->category1 == "HIDDEN" || def->category2 == "HIDDEN")
            continue;
        if (projectMarker.isNotEmpty() && def->ZgetExcludedProjectTypes().contains(projectMarker))
            continue;
        if (!zofferedInThisEdition(def, true))
            continue;
        zplaceDefinition(branch, def, kind, true, nullptr, &categoryKey, true, searchItems);
    }
}

// Rebuilds the brand tree of one family from scratch, together with that family's search copies.
// The families differ in their branches, marker and stored state; the steps are the same.
void ZComponentSelectionDisplay::zbuildBrandTree(bool varnello)
{
    auto* devices = varnello ? varnelloDevicesBranch : tolmarDevicesBranch;
    auto* other = varnello ? varnelloOtherBranch : tolmarOtherBranch;
    auto* brandRoot = varnello ? varnelloBrandRoot.get() : tolmarBrandRoot.get();
    auto& search = varnello ? varnelloSearchItems : tolmarSearchItems;
    const juce::String marker = varnello ? "(Varnello)" : "(Tolmar)";
    if (devices == nullptr || other == nullptr || brandRoot == nullptr)
        return;
    // clearSubItems deletes the old content but keeps the two branches themselves.
    devices->clearSubItems();
    other->clearSubItems();
    // Deletes the copies, so none may still hang below searchRoot. ZreConstructDeviceTree detaches
    // them first, and on a first build the list is empty.
    search.clear();
    zcreateTopLevelDeviceItems(devices, Z_LIBRARY_TOLMAR_DEVICE, c_dragDevice, true, C_excludeDeviceCategory, marker,
                               true, search);
    zcreateTopLevelDeviceItems(devices, Z_LIBRARY_SYSTEM_COMPONENT, c_dragSystemComponent, true,
                               C_excludeDeviceCategory, marker, true, search);
    // Three of the four excluded keys get their place here. "GENERIC" is not among them, so
    // definitions with that first category do not appear in the brand tree.
    for (const char* key : {"DRAWING_ELEMENTS", "IMAGE_ELEMENTS", "USER_DEFINED"})
        zcreateCategoryDeviceItems(other, Z_LIBRARY_TOLMAR_DEVICE, c_dragDevice, key, marker, search);
    for (const char* key : {"DRAWING_ELEMENTS", "IMAGE_ELEMENTS", "USER_DEFINED"})
        zcreateCategoryDeviceItems(other, Z_LIBRARY_SYSTEM_COMPONENT, c_dragSystemComponent, key, marker, search);
    zsortTree(devices, false);
    zsortTree(other, false);
    zsortTree(brandRoot, false);
    // The sorts above closed the branches and an empty state would leave them so; the default
    // state opens the main ones.
    const juce::String state = zsettingState(varnello ? c_stateVarnelloBrand : c_stateTolmarBrand);
    zinitializeBranchOpenState(brandRoot, state.isEmpty() ? ZdefaultBrandTreeState() : state);
    systemTreesBuilt |= varnello ? c_builtVarnelloBrand : c_builtTolmarBrand;
}

// Rebuilds a family's tree with category2 above category1. No keys are excluded, so drawing and
// image elements are in it too.
void ZComponentSelectionDisplay::zbuildTypeTree(bool varnello)
{
    auto* typeRoot = varnello ? varnelloTypeRoot.get() : tolmarTypeRoot.get();
    const juce::String marker = varnello ? "(Varnello)" : "(Tolmar)";
    if (typeRoot == nullptr)
        return;
    typeRoot->clearSubItems();
    // Needed for the parameter alone: with makeSearchCopies false nothing is added, since the
    // brand tree makes the copies.
    juce::OwnedArray<ZTreeLeafItem> none;
    zcreateTopLevelDeviceItems(typeRoot, Z_LIBRARY_TOLMAR_DEVICE, c_dragDevice, false, C_emptyCategory, marker, false,
                               none);
    zcreateTopLevelDeviceItems(typeRoot, Z_LIBRARY_SYSTEM_COMPONENT, c_dragSystemComponent, false, C_emptyCategory,
                               marker, false, none);
    zsortTree(typeRoot, false);
    // Without a stored state the branches below the root stay closed, as sorting left them; there
    // is no default here.
    zinitializeBranchOpenState(typeRoot, zsettingState(varnello ? c_stateVarnelloType : c_stateTolmarType));
    systemTreesBuilt |= varnello ? c_builtVarnelloType : c_builtTolmarType;
}

// Builds what a view needs and does nothing once it is there. A first look at the type order
// builds both trees.
void ZComponentSelectionDisplay::zensureSystemTree(bool varnello, bool byBrand)
{
    // The brand tree also makes the family's search copies.
    if ((systemTreesBuilt & (varnello ? c_builtVarnelloBrand : c_builtTolmarBrand)) == 0)
        zbuildBrandTree(varnello);
    if (!byBrand && (systemTreesBuilt & (varnello ? c_builtVarnelloType : c_builtTolmarType)) == 0)
        zbuildTypeTree(varnello);
}

// Rebuilds the device trees from the current definitions. With saveOpenState the present openness
// goes into the settings first, and the builds read it back from there; without it the trees
// return to the state stored last. The editor trees are left as they are.
void ZComponentSelectionDisplay::ZreConstructDeviceTree(bool saveOpenState)
{
    if (saveOpenState)
        ZsaveTreeOpenState();
    // Search results may show copies about to go: they leave the search root first.
    zclearSearchRoot();
    // Only trees already built are rebuilt; the others are built when first shown.
    const int built = systemTreesBuilt;
    if ((built & c_builtVarnelloBrand) != 0)
        zbuildBrandTree(true);
    if ((built & c_builtVarnelloType) != 0)
        zbuildTypeTree(true);
    if ((built & c_builtTolmarBrand) != 0)
        zbuildBrandTree(false);
    if ((built & c_builtTolmarType) != 0)
        zbuildTypeTree(false);
    // The old results were detached and their copies replaced, so the running search is repeated
    // on the new ones.
    if (searchActive)
        zconstructSearchResult(searchEditor.getText());
}

// Sorts the branch and two levels below it, from the inside out, and sets their openness. This
// overrides what was open before, so a stored state must be applied after this call.
void ZComponentSelectionDisplay::zsortTree(ZCategoryBranchItem* branch, bool openBranches)
{
    if (branch == nullptr)
        return;
    ZDefinitionDisplayOrderComparator byOrder;
    ZCategoryOrderComparator byCategory;
    for (int i = 0; i < branch->getNumSubItems(); ++i)
    {
        auto* b1 = dynamic_cast<ZCategoryBranchItem*>(branch->getSubItem(i));
        if (b1 == nullptr)
            continue;
        for (int j = 0; j < b1->getNumSubItems(); ++j)
        {
            auto* b2 = dynamic_cast<ZCategoryBranchItem*>(b1->getSubItem(j));
            if (b2 == nullptr)
                continue;
            if (b2->getNumSubItems() >= 2)
                b2->sortSubItems(byOrder);
            b2->setOpen(openBranches);
        }
        // This level can mix branches with leaves that have a single category, so it needs the
        // comparator that reads both kinds.
        if (b1->getNumSubItems() >= 2)
            b1->sortSubItems(byCategory);
        b1->setOpen(openBranches);
    }
    if (branch->getNumSubItems() >= 2)
        branch->sortSubItems(byCategory);
    // The top is opened whatever openBranches says.
    branch->setOpen(true);
}

// Makes a leaf show the state of the Lua driver its definition needs: installing, installed or not
// installed. In each state the name, dragging, double click, listener and tooltip are set anew, so
// a leaf can go from one state to another. Leaves without such a driver stay as they were made.
void ZComponentSelectionDisplay::zcheckTreeLeafLuaProtocolStatus(ZTreeLeafItem* leaf)
{
    auto* def = static_cast<ZObjectDefinition*>(leaf->data);
    int driverType = 0, protocolID = 0;
    // Driver type 1 is the one looked up in the Lua driver library.
    if (def == nullptr || !def->ZgetControlDriver(driverType, protocolID) || driverType != 1)
        return;
    // The device shares its driver's ID: look in the driver library.
    auto* driver = ZDefinitionLibraryManager::ZgetLuaDeviceDriverDefinition((juce::uint32) protocolID);
    if (driver == nullptr)
        return;
    leaf->draggableColour = ZGUIConstant::C_objectSelectionTextColour;
    // Grey replaces the red from makeLeaf for leaves that depend on a driver.
    leaf->fixedColour = juce::Colours::grey;
    if (driver->cached && driver->downloading)
    {
        leaf->ZsetItemName(def->description + " - " + ZLabelText::ZgetLabelText(932));
        leaf->draggable = false;
        leaf->doubleClickEnabled = false;
        leaf->ZremoveTreeItemListener(this);
        leaf->tooltipID = c_tipInstalling;
    }
    else if (driver->cached)
    {
        leaf->ZsetItemName(def->description);
        leaf->draggable = true;
        leaf->doubleClickEnabled = false;
        leaf->ZremoveTreeItemListener(this);
        leaf->tooltipID = c_tipDragAndDrop;
    }
    else
    {
        // A device without its driver cannot be dragged. A double click fetches the driver and
        // reaches ZtreeItemDoubleClicked through the listener added here.
        leaf->ZsetItemName(def->description + ZLabelText::ZgetLabelText(925));
        leaf->draggable = false;
        leaf->doubleClickEnabled = true;
        leaf->ZaddTreeItemListener(this);
        leaf->tooltipID = c_tipNotInstalled;
    }
}

// Starts the download of the driver behind a leaf. The item comes as a void pointer and must be a
// ZTreeLeafItem that carries a definition. A check that fails ends the call with nothing changed.
void ZComponentSelectionDisplay::ZtreeItemDoubleClicked(void* item, int, void*)
{
    auto* leaf = static_cast<ZTreeLeafItem*>(item);
    auto* def = leaf != nullptr ? static_cast<ZObjectDefinition*>(leaf->data) : nullptr;
    int driverType = 0, protocolID = 0;
    // ID 0 is refused here, and ZfileDownloadCompleted uses 0 for "no driver found".
    if (def == nullptr || !def->ZgetControlDriver(driverType, protocolID) || driverType != 1 || protocolID == 0)
        return;
    const auto driverID = (juce::uint32) protocolID;
    auto* driver = ZDefinitionLibraryManager::ZgetLuaDeviceDriverDefinition(driverID);
    if (driver == nullptr || driver->downloading)
        return;
    const juce::String fileName = ZLuaDeviceDriverDefinition::ZgetLuaDriverCachedFileName(driverID);
    // zaddDownloadList comes last, so an unusable request leaves no entry behind. It returns false
    // for a driver already on the list, which stops a second request.
    if (fileName.isEmpty() || driver->downloadURL.isEmpty() || !zaddDownloadList(driverID))
        return;
    fileLoader->ZaddFileToLoader(fileName, ZLuaDeviceDriverDefinition::ZgetLuaDriverCachedDirectory(),
                                 driver->downloadURL, true);
    driver->downloading = true;
    zrefreshDriverLeaves(driverID);
    // Started last, when the list entry and the flag are set, so that an early completion finds
    // both.
    fileLoader->ZstartLoader();
}

// The lock is shared with ZfileDownloadCompleted, which may run outside the message thread. True
// means the ID was not on the list yet.
bool ZComponentSelectionDisplay::zaddDownloadList(juce::uint32 driverID)
{
    const juce::ScopedLock sl(downloadLock);
    return downloadList.addIfNotAlreadyThere(driverID);
}

// Finds the driver of a finished file and leaves the rest to the message thread. The file name is
// the link back: it is derived again from the waiting IDs and compared.
void ZComponentSelectionDisplay::ZfileDownloadCompleted(juce::String fileName, bool success)
{
    juce::uint32 driverID = 0;
    {
        const juce::ScopedLock sl(downloadLock);
        for (auto id : downloadList)
            if (ZLuaDeviceDriverDefinition::ZgetLuaDriverCachedFileName(id) == fileName)
            {
                driverID = id;
                break;
            }
        // A file this display did not ask for is ignored.
        if (driverID == 0)
            return;
        // Removed after a failure too, so a double click can ask again. The lock ends with this
        // block and is not held while posting.
        downloadList.removeAllInstancesOf(driverID);
    }
    // Leaves may be rebuilt meanwhile: the message thread finds them again by the driver's ID.
    toMessageThread.Zpost(
        [this, driverID, success]
        {
            // A failure is logged and then finished in the same way, as the downloading flag has
            // to be cleared in both cases.
            if (!success)
                ZLogger::Zlog(ZLOG_WARNING, "Lua driver download failed: " + juce::String(driverID));
            zdriverDownloadFinished(driverID);
        });
}

void ZComponentSelectionDisplay::zdriverDownloadFinished(juce::uint32 driverID)
{
    auto* driver = ZDefinitionLibraryManager::ZgetLuaDeviceDriverDefinition(driverID);
    if (driver == nullptr)
        return;
    // The flag is cleared and the status renewed before cached is read, since the install below
    // depends on it.
    driver->downloading = false;
    driver->ZupdateDriverDefinitionStatus();
    if (driver->cached)
    {
        juce::String errorText;
        ZDefinitionLibraryManager::ZreInstallSpecificLuaDriverDefinition(driverID, errorText);
    }
    // Done for a failed download as well, so the leaves show the driver's present state.
    zrefreshDriverLeaves(driverID);
}

// Finds the leaves of a driver by its ID in the device trees and search lists and updates them. No
// leaf pointers are kept between calls, so the trees may be rebuilt while a download runs.
void ZComponentSelectionDisplay::zrefreshDriverLeaves(juce::uint32 driverID)
{
    auto refresh = [&](ZTreeLeafItem* leaf)
    {
        auto* def = static_cast<ZObjectDefinition*>(leaf->data);
        int driverType = 0, protocolID = 0;
        // The driver type is not compared here; zcheckTreeLeafLuaProtocolStatus does that.
        if (def != nullptr && def->ZgetControlDriver(driverType, protocolID) && (juce::uint32) protocolID == driverID)
        {
            zcheckTreeLeafLuaProtocolStatus(leaf);
            zupdateLeafNodeState(leaf);
        }
    };
    // A std::function, because the lambda calls itself.
    std::function<void(juce::TreeViewItem*)> walk = [&](juce::TreeViewItem* item)
    {
        if (auto* leaf = dynamic_cast<ZTreeLeafItem*>(item))
            refresh(leaf);
        // The null test covers a null item, for which the cast above also gives null.
        for (int i = 0; item != nullptr && i < item->getNumSubItems(); ++i)
            walk(item->getSubItem(i));
    };
    for (auto* root : {varnelloBrandRoot.get(), varnelloTypeRoot.get(), tolmarBrandRoot.get(), tolmarTypeRoot.get()})
        walk(root);
    // Search copies hang in no tree unless they are current results, so the lists are gone through
    // directly.
    for (auto* list : {&varnelloSearchItems, &tolmarSearchItems})
        for (auto* leaf : *list)
            refresh(leaf);
}

// Repaints a leaf just when it can be on screen: its tree must be in the view and its ancestors
// open.
void ZComponentSelectionDisplay::zupdateLeafNodeState(ZTreeLeafItem* leaf)
{
    if (leaf == nullptr || leaf->getOwnerView() == nullptr)
        return;
    for (auto* parent = leaf->getParentItem(); parent != nullptr; parent = parent->getParentItem())
        if (!parent->isOpen())
            return;
    leaf->repaintItem();
}

// Rebuilds the preset leaves in both places, the branch of the panel tree and the separate preset
// root. ZsetProjectPreset also calls it directly; a null object leaves just the placeholder.
void ZComponentSelectionDisplay::ZpresetModified(ZBaseObject* object)
{
    if (panelPresetBranch == nullptr || presetRoot == nullptr)
        return;
    panelPresetBranch->clearSubItems();
    presetRoot->clearSubItems();
    // Tells zfillEditorTree to open the preset branch if the panel tree is filled after this.
    presetsFilled = true;
    auto addLeaf = [](ZCategoryBranchItem* branch, const juce::String& text, int tooltip, int kind, void* data,
                      juce::Colour colour, juce::Colour fixed)
    {
        auto* leaf = new ZTreeLeafItem();
        leaf->name = text;
        leaf->tooltipID = tooltip;
        leaf->draggable = kind != c_dragNothing;
        leaf->doubleClickEnabled = false;
        leaf->dragKind = kind;
        leaf->data = data;
        leaf->draggableColour = colour;
        leaf->fixedColour = fixed;
        branch->addSubItem(leaf);
    };
    // An object that is not a preset container gives null, and the loop below then does not run.
    auto* list = dynamic_cast<ZProjectPresetContainer*>(object);
    bool named = false;
    for (int id = 0; list != nullptr && id < ZProjectPreset::C_userPresetCount; ++id)
    {
        // A slot without a name gets no leaf. The named ones keep slot order, as these branches
        // are not sorted.
        const juce::String name = list->ZgetPresetTableName(id);
        if (name.isEmpty())
            continue;
        named = true;
        auto* preset = list->ZgetProjectPreset((juce::uint16) id);
        // The two leaves share one preset pointer. The one for panels has the button label in
        // front of the name, the other shows the name alone.
        addLeaf(panelPresetBranch, ZLabelText::ZgetLabelText(c_labelPresetButton) + name, c_tipPresetToControl,
                c_dragPreset, preset, ZGUIConstant::C_objectSelectionTextColour,
                ZGUIConstant::C_objectSelectionTextDisabledColour);
        addLeaf(presetRoot.get(), name, c_tipPresetToScheduler, c_dragPreset, preset,
                ZGUIConstant::C_objectSelectionTextColour, ZGUIConstant::C_objectSelectionTextDisabledColour);
    }
    if (!named)
    {
        // The placeholder is red when a container has no named presets and plain when there is no
        // container.
        const juce::Colour colour = list != nullptr ? juce::Colours::red : ZGUIConstant::C_objectSelectionTextColour;
        for (auto* branch : {panelPresetBranch, presetRoot.get()})
            addLeaf(branch, ZLabelText::ZgetLabelText(c_labelNoPreset), c_tipNoPreset, c_dragNothing, nullptr, colour,
                    colour);
    }
    panelPresetBranch->setOpen(true);
    presetRoot->setOpen(true);
}

// Exchanges the container listened to; null lets go of it. A container must stay alive until it is
// replaced here, because the listener is removed through the stored pointer.
void ZComponentSelectionDisplay::ZsetProjectPreset(ZProjectPresetContainer* container)
{
    if (presetContainer != nullptr)
    {
        presetContainer->ZremovePresetListener(this);
        presetContainer = nullptr;
        // Leaves of the presets let go must not outlive them.
        if (container == nullptr)
            ZpresetModified(nullptr);
    }
    if (container == nullptr)
        return;
    presetContainer = container;
    ZpresetModified(container);
    container->ZaddPresetListener(this);
}

void ZComponentSelectionDisplay::paint(juce::Graphics& g)
{
    g.fillAll(ZGUIConstant::C_objectSelectionBackgroundColour);
    g.setColour(juce::Colours::grey);
    // Separates the search row from the row that resized() starts at the same height.
    g.drawLine(0.0f, 25.0f, (float) (getWidth() - 2), 25.0f);
}

// The layout depends on currentTree, so zrestoreSelectionTree calls this after a change. At a
// width of 200 the editor covers 40 to 165 and the button 167 to 197.
void ZComponentSelectionDisplay::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    searchLabel.setBounds(0, 4, 37, 18);
    doneButton.setBounds(w - 33, 3, 30, 20);
    searchEditor.setBounds(40, 3, w - 75, 18);
    if (currentTree == Z_TREE_SYSTEM)
    {
        // Only the system tree has the ordering buttons, which take 20 pixels from the top of the
        // tree.
        manufacturerButton.setBounds(0, 25, w / 2, 20);
        componentTypeButton.setBounds(w / 2, 25, w / 2, 20);
        treeView.setBounds(0, 45, w, h - 45);
    }
    else
        treeView.setBounds(0, 25, w, h - 25);
}

// Does nothing for the kind already shown, so a running search survives the call.
void ZComponentSelectionDisplay::ZsetSelectionTree(ZorvanSelectionPanelTreeItems kind)
{
    if (kind == currentTree)
        return;
    currentTree = kind;
    zrestoreSelectionTree();
}

// Ends the search and shows the current tree, filling it if needed. currentSearchItems moves along
// with the root, so a later search covers the tree chosen here.
void ZComponentSelectionDisplay::zrestoreSelectionTree()
{
    searchActive = false;
    switch (currentTree)
    {
    case Z_TREE_NONE:
        treeView.setRootItem(nullptr);
        currentSearchItems = nullptr;
        break;
    case Z_TREE_SYSTEM:
        // 0 selects the Varnello trees and 1 the Tolmar ones; for another value nothing is built.
        if (projectType == 0 || projectType == 1)
            zensureSystemTree(projectType == 0, organizeByBrand);
        if (projectType == 0)
        {
            treeView.setRootItem(organizeByBrand ? varnelloBrandRoot.get() : varnelloTypeRoot.get());
            currentSearchItems = &varnelloSearchItems;
        }
        else if (projectType == 1)
        {
            treeView.setRootItem(organizeByBrand ? tolmarBrandRoot.get() : tolmarTypeRoot.get());
            currentSearchItems = &tolmarSearchItems;
        }
        // The brand root is just a holder for the device and other branches, so it is hidden; the
        // type root is shown.
        treeView.setRootItemVisible(!organizeByBrand);
        break;
    case Z_TREE_DSP:
        zfillEditorTree(Z_TREE_DSP);
        treeView.setRootItem(dspRoot.get());
        treeView.setRootItemVisible(true);
        currentSearchItems = &dspSearchItems;
        break;
    case Z_TREE_CONTROL_LOGIC:
        zfillEditorTree(Z_TREE_CONTROL_LOGIC);
        treeView.setRootItem(controlLogicRoot.get());
        treeView.setRootItemVisible(true);
        currentSearchItems = &controlLogicSearchItems;
        break;
    case Z_TREE_PANEL_CONTROL:
        zfillEditorTree(Z_TREE_PANEL_CONTROL);
        treeView.setRootItem(panelControlRoot.get());
        treeView.setRootItemVisible(true);
        currentSearchItems = &panelControlSearchItems;
        break;
    case Z_TREE_PRESET:
        // There is no filling step, because ZpresetModified keeps this root up to date.
        treeView.setRootItem(presetRoot.get());
        treeView.setRootItemVisible(true);
        currentSearchItems = &presetSearchItems;
        break;
    case Z_TREE_LUA_UI:
        zfillEditorTree(Z_TREE_LUA_UI);
        treeView.setRootItem(luaUIRoot.get());
        treeView.setRootItemVisible(true);
        currentSearchItems = &luaUISearchItems;
        break;
    case Z_TREE_WEB_PANEL:
        zfillEditorTree(Z_TREE_WEB_PANEL);
        treeView.setRootItem(webPanelRoot.get());
        treeView.setRootItemVisible(true);
        currentSearchItems = &webPanelSearchItems;
        break;
    default:
        break;
    }
    doneButton.setEnabled(searchActive);
    // The false sends no change message; textEditorTextChanged would otherwise call this method
    // again.
    searchEditor.setText({}, false);
    searchLabel.setColour(juce::Label::textColourId, juce::Colours::grey);
    // With an empty text this just takes the old results off the search root.
    zconstructSearchResult({});
    zsetSortButtonEnableState();
    resized();
}

void ZComponentSelectionDisplay::buttonClicked(juce::Button* button)
{
    if (button == &doneButton)
        zrestoreSelectionTree();
    else if (button == &manufacturerButton && !organizeByBrand)
    {
        // Makes ZsetSelectionTree see a change; it would return at once if the system tree were
        // still current.
        currentTree = Z_TREE_NONE;
        organizeByBrand = true;
        ZsetSelectionTree(Z_TREE_SYSTEM);
    }
    else if (button == &componentTypeButton && organizeByBrand)
    {
        currentTree = Z_TREE_NONE;
        organizeByBrand = false;
        ZsetSelectionTree(Z_TREE_SYSTEM);
    }
}

// Searches at each change while typing; emptying the box has the same effect as the done button.
void ZComponentSelectionDisplay::textEditorTextChanged(juce::TextEditor& editor)
{
    const juce::String text = editor.getText();
    if (text.isEmpty())
        zrestoreSelectionTree();
    else
        zshowSearch(text);
}

void ZComponentSelectionDisplay::zshowSearch(const juce::String& text)
{
    searchActive = true;
    doneButton.setEnabled(true);
    searchLabel.setColour(juce::Label::textColourId, juce::Colours::black);
    // The root is exchanged once when a search begins, not again at each letter.
    if (treeView.getRootItem() != searchRoot.get())
        treeView.setRootItem(searchRoot.get());
    zsetSortButtonEnableState();
    zconstructSearchResult(text);
}

void ZComponentSelectionDisplay::textEditorReturnKeyPressed(juce::TextEditor& editor)
{
    zshowSearch(editor.getText());
}

void ZComponentSelectionDisplay::textEditorEscapeKeyPressed(juce::TextEditor&)
{
    zrestoreSelectionTree();
}

// Shows the leaves whose names contain the text, ignoring case. They are hung below the root and
// not copied, so the root must give them up again before it is destroyed.
void ZComponentSelectionDisplay::zconstructSearchResult(const juce::String& text)
{
    if (currentSearchItems == nullptr)
        return;
    // Old results go first: they may match again, or belong to the list of another tree.
    zclearSearchRoot();
    if (text.isEmpty())
        return;
    int added = 0;
    for (auto* item : *currentSearchItems)
        if (item->name.containsIgnoreCase(text))
        {
            searchRoot->addSubItem(item);
            ++added;
        }
    // Results follow the display order of their definitions, not their names.
    if (added >= 2)
    {
        ZDefinitionDisplayOrderComparator byOrder;
        searchRoot->sortSubItems(byOrder);
    }
    searchRoot->setOpen(true);
}

// Shows the ordering buttons for the system tree and colours them like tabs: the order in use has
// the background of the display and black text, the other is grey.
void ZComponentSelectionDisplay::zsetSortButtonEnableState()
{
    if (currentTree != Z_TREE_SYSTEM)
    {
        manufacturerButton.setVisible(false);
        componentTypeButton.setVisible(false);
        return;
    }
    manufacturerButton.setVisible(true);
    componentTypeButton.setVisible(true);
    // During a search the colours stay as the last tree view set them.
    if (searchActive)
        return;
    auto& active = organizeByBrand ? manufacturerButton : componentTypeButton;
    auto& other = organizeByBrand ? componentTypeButton : manufacturerButton;
    active.setColour(juce::TextButton::buttonColourId, ZGUIConstant::C_objectSelectionBackgroundColour);
    active.setColour(juce::TextButton::buttonOnColourId, ZGUIConstant::C_objectSelectionBackgroundColour);
    active.setColour(juce::TextButton::textColourOffId, juce::Colours::black);
    active.setColour(juce::TextButton::textColourOnId, juce::Colours::black);
    other.setColour(juce::TextButton::buttonColourId, juce::Colours::lightgrey);
    other.setColour(juce::TextButton::buttonOnColourId, juce::Colours::lightgrey);
    other.setColour(juce::TextButton::textColourOffId, juce::Colours::darkgrey);
    other.setColour(juce::TextButton::textColourOnId, juce::Colours::darkgrey);
}

namespace
{
// The library's trees as the open-state walk sees them.
struct ZLibraryTree
{
    int count(ZCategoryBranchItem* node) { return node->getNumSubItems(); }
    ZCategoryBranchItem* branch(ZCategoryBranchItem* node, int index)
    {
        // A leaf gives null here, and the walks in ZBranchOpenState skip it.
        return dynamic_cast<ZCategoryBranchItem*>(node->getSubItem(index));
    }
    juce::String name(ZCategoryBranchItem* node) { return node->name; }
    // Only a branch the user or a remembered state opened counts, not one open by default.
    bool isOpen(ZCategoryBranchItem* node) { return node->getOpenness() == juce::TreeViewItem::Openness::opennessOpen; }
    void setOpen(ZCategoryBranchItem* node, bool open) { node->setOpen(open); }
};
} // namespace

// Overwrites text; a tree with no explicitly opened branch gives an empty one.
void ZComponentSelectionDisplay::zobtainBranchOpenState(ZCategoryBranchItem* root, juce::String& text)
{
    ZLibraryTree tree;
    text = ZBranchOpenState::Zobtain(tree, root);
}

// Opens what the text lists and closes the other branches down to the third level. With
// "(Devices->Zorvan)" alone, Zorvan opens while Devices itself closes, since it has no entry of
// its own. An empty text leaves the tree as it is.
void ZComponentSelectionDisplay::zinitializeBranchOpenState(ZCategoryBranchItem* root, const juce::String& text)
{
    ZLibraryTree tree;
    ZBranchOpenState::Zapply(tree, root, text);
}

void ZComponentSelectionDisplay::ZsaveTreeOpenState()
{
    // A tree never built keeps its stored state.
    auto& states = ZSystemSetting::C_Singleton.treeStates;
    // Writes straight into the settings' entry, from which the next build of the tree reads.
    auto save = [&](bool built, ZCategoryBranchItem* root, int index)
    {
        if (built)
            zobtainBranchOpenState(root, states[index]);
    };
    save((systemTreesBuilt & c_builtVarnelloBrand) != 0, varnelloBrandRoot.get(), c_stateVarnelloBrand);
    save((systemTreesBuilt & c_builtVarnelloType) != 0, varnelloTypeRoot.get(), c_stateVarnelloType);
    save((systemTreesBuilt & c_builtTolmarBrand) != 0, tolmarBrandRoot.get(), c_stateTolmarBrand);
    save((systemTreesBuilt & c_builtTolmarType) != 0, tolmarTypeRoot.get(), c_stateTolmarType);
    // The web panel, Lua and preset trees have no index and are not stored.
    save((editorTreesBuilt & (1 << Z_TREE_DSP)) != 0, dspRoot.get(), c_stateDSP);
    save((editorTreesBuilt & (1 << Z_TREE_PANEL_CONTROL)) != 0, panelControlRoot.get(), c_stateControl);
    save((editorTreesBuilt & (1 << Z_TREE_CONTROL_LOGIC)) != 0, controlLogicRoot.get(), c_stateCTL);
}
