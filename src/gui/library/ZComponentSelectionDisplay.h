#pragma once
// The component library: a search row and one tree view showing one of the trees built from
// the definition libraries (system components by manufacturer or by type, DSP modules,
// control-logic blocks, panel controls, web and Lua UI controls, project presets). Leaves carry
// a definition and a drag kind; the editors decide what a drop creates. The open branches of
// the remembered trees are kept in the settings from one run to the next. A device whose Lua
// driver is not installed is fetched by a double click on its own download thread.
#include <juce_gui_basics/juce_gui_basics.h>

#include "core/ZThreadRules.h"
#include "definitions/ZDefinitionTypes.h"
#include "model/project/ZProjectPresetContainer.h"
#include "network/transport/ZURLFileLoader.h"
#include "objects/ZBaseContainer.h"
#include "gui/foundation/ZTreeItem.h"

// A heading of the library's trees, ordered among its siblings by its display order.
class ZCategoryBranchItem : public ZTreeBranchItem
{
public:
    int displayOrder = 0;
};

// The tree kinds the library can show (ZorvanSelectionPanelTreeItems).
enum : int32_t
{
    Z_TREE_NONE = 0,
    Z_TREE_SYSTEM = 1,
    Z_TREE_DSP = 2,
    Z_TREE_CONTROL_LOGIC = 3,
    Z_TREE_PANEL_CONTROL = 4,
    Z_TREE_PRESET = 5,
    Z_TREE_LUA_UI = 6,
    Z_TREE_UNCHANGED = 7,
    Z_TREE_WEB_PANEL = 8
};

// Orders leaves by their definition's display order (branches count as 0).
struct ZDefinitionDisplayOrderComparator
{
    static int compareElements(juce::TreeViewItem* a, juce::TreeViewItem* b);
};

// Orders branches by display order and leaves by definition display order; ties by text
// without regard to case.
struct ZCategoryOrderComparator
{
    static int compareElements(juce::TreeViewItem* a, juce::TreeViewItem* b);
};

class ZComponentSelectionDisplay : public ZTreeItemListener,
                                   public ZURLFileLoaderListener,
                                   public ZProjectPresetContainerListener,
                                   public juce::Component,
                                   public juce::DragAndDropContainer,
                                   public juce::Button::Listener,
                                   public juce::TextEditor::Listener
{
public:
    ZComponentSelectionDisplay();
    ~ZComponentSelectionDisplay() override;

    // Starts the download of a not-installed Lua driver of the leaf's device.
    void ZtreeItemDoubleClicked(void* item, int row, void* data) override;
    // The loader's thread: hands (driver ID, success) to the message thread.
    void ZfileDownloadCompleted(juce::String fileName, bool success) override;
    // Rebuilds both preset branches from the list.
    void ZpresetModified(ZBaseObject* object) override;
    // Follows another preset list (none: leaves the attached one).
    void ZsetProjectPreset(ZProjectPresetContainer* container);
    void ZtreeItemSelected(int, void*) override {}
    void ZtreeDropped(int, void*) override {}
    void paint(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* button) override;
    void textEditorTextChanged(juce::TextEditor& editor) override;
    void textEditorReturnKeyPressed(juce::TextEditor& editor) override;
    void textEditorEscapeKeyPressed(juce::TextEditor& editor) override;

    void ZreConstructDeviceTree(bool saveOpenState);
    void ZsetSelectionTree(ZorvanSelectionPanelTreeItems kind);
    void ZsaveTreeOpenState();

    // The open-state text of a tree (entries "(" path ")", three levels below the root).
    static void zobtainBranchOpenState(ZCategoryBranchItem* root, juce::String& text);
    // Opens the branches whose entries the text holds and closes the others.
    static void zinitializeBranchOpenState(ZCategoryBranchItem* root, const juce::String& text);

    static constexpr int C_categoryCount = 57;
    static const char* const C_categories[C_categoryCount];
    static const int C_categoriesLabels[C_categoryCount];
    static const int C_categoriesDisplayOrder[C_categoryCount];
    static juce::StringArray C_excludeDeviceCategory;
    static juce::StringArray C_emptyCategory;
    // The open state of a family's brand tree before the user changed it.
    static juce::String ZdefaultBrandTreeState();

    int projectType = 0;
    ZProjectPresetContainer* presetContainer = nullptr; // not owned
    juce::TreeView treeView;
    std::unique_ptr<ZCategoryBranchItem> varnelloBrandRoot;
    std::unique_ptr<ZCategoryBranchItem> varnelloTypeRoot;
    std::unique_ptr<ZCategoryBranchItem> tolmarBrandRoot;
    std::unique_ptr<ZCategoryBranchItem> tolmarTypeRoot;
    std::unique_ptr<ZCategoryBranchItem> dspRoot;
    std::unique_ptr<ZCategoryBranchItem> controlLogicRoot;
    std::unique_ptr<ZCategoryBranchItem> panelControlRoot;
    std::unique_ptr<ZCategoryBranchItem> webPanelRoot;
    std::unique_ptr<ZCategoryBranchItem> presetRoot;
    std::unique_ptr<ZCategoryBranchItem> luaUIRoot;
    ZCategoryBranchItem* panelPresetBranch = nullptr;     // view: a sub-item panelControlRoot owns
    ZCategoryBranchItem* varnelloDevicesBranch = nullptr; // view: a sub-item varnelloBrandRoot owns
    ZCategoryBranchItem* varnelloOtherBranch = nullptr;
    ZCategoryBranchItem* tolmarDevicesBranch = nullptr; // view: a sub-item tolmarBrandRoot owns
    ZCategoryBranchItem* tolmarOtherBranch = nullptr;
    std::unique_ptr<ZCategoryBranchItem> searchRoot;
    bool organizeByBrand = true;
    bool searchActive = false;
    ZorvanSelectionPanelTreeItems currentTree = Z_TREE_NONE;
    juce::OwnedArray<ZTreeLeafItem>* currentSearchItems = nullptr; // not owned
    juce::OwnedArray<ZTreeLeafItem> varnelloSearchItems;
    juce::OwnedArray<ZTreeLeafItem> tolmarSearchItems;
    juce::OwnedArray<ZTreeLeafItem> dspSearchItems;
    juce::OwnedArray<ZTreeLeafItem> controlLogicSearchItems;
    juce::OwnedArray<ZTreeLeafItem> panelControlSearchItems;
    juce::OwnedArray<ZTreeLeafItem> webPanelSearchItems;
    juce::OwnedArray<ZTreeLeafItem> presetSearchItems;
    juce::OwnedArray<ZTreeLeafItem> luaUISearchItems;
    juce::Label searchLabel;
    juce::TextButton doneButton;
    juce::TextEditor searchEditor;
    juce::TextButton manufacturerButton;
    juce::TextButton componentTypeButton;
    std::unique_ptr<ZURLFileLoader> fileLoader = std::make_unique<ZURLFileLoader>();

private:
    // The device roots of both brands and orders, with their other and devices branches, and
    // the search root.
    void zbuildDeviceRoots();
    // The roots of the trees each editor offers: DSP modules, control logic, panel controls, web
    // pages, presets and Lua UI components; their leaves come when each is first shown.
    void zbuildEditorTrees();
    // The search field, its label and done button, and the two sort buttons.
    void zbuildSearchBar();

    // Records the driver as downloading from here; false when it is already.
    bool zaddDownloadList(juce::uint32 driverID);
    // Message thread: the driver's download ended; installs it and refreshes its leaves.
    void zdriverDownloadFinished(juce::uint32 driverID);
    // Repaints the leaf's row when it is shown.
    void zupdateLeafNodeState(ZTreeLeafItem* leaf);
    void zrefreshDriverLeaves(juce::uint32 driverID);

    void zcreateTopLevelDeviceItems(ZCategoryBranchItem* branch, ZorvanDefintionLibraryType library, int kind,
                                    bool byBrand, const juce::StringArray& excluded, const juce::String& projectMarker,
                                    bool makeSearchCopies, juce::OwnedArray<ZTreeLeafItem>& searchItems);
    void zcreateCategoryDeviceItems(ZCategoryBranchItem* branch, ZorvanDefintionLibraryType library, int kind,
                                    const juce::String& categoryKey, const juce::String& projectMarker,
                                    juce::OwnedArray<ZTreeLeafItem>& searchItems);
    // A module tree (DSP or control logic): the library's modules and the drawing elements, sorted,
    // with the open branches stored under the state setting.
    void zbuildModuleTree(ZCategoryBranchItem* root, ZorvanDefintionLibraryType library, int kind,
                          juce::OwnedArray<ZTreeLeafItem>& searchItems, int state);
    void zplaceDefinition(ZCategoryBranchItem* branch, class ZObjectDefinition* def, int kind, bool byBrand,
                          const juce::StringArray* excluded, const juce::String* categoryKey, bool makeSearchCopies,
                          juce::OwnedArray<ZTreeLeafItem>& searchItems);
    static void zsortTree(ZCategoryBranchItem* branch, bool openBranches);
    void zcheckTreeLeafLuaProtocolStatus(ZTreeLeafItem* leaf);
    void zrestoreSelectionTree();
    void zsetSortButtonEnableState();
    void zconstructSearchResult(const juce::String& text);
    // Shows the search results for the text (also for an empty text).
    void zshowSearch(const juce::String& text);
    void zclearSearchRoot();
    // A family's trees, each built when first shown (or rebuilt when already built).
    void zbuildBrandTree(bool varnello);
    void zbuildTypeTree(bool varnello);
    void zensureSystemTree(bool varnello, bool byBrand);
    // Fills an editor tree (a Z_TREE_ kind) the first time it is shown.
    void zfillEditorTree(int kind);

    static constexpr int c_builtVarnelloBrand = 1, c_builtVarnelloType = 2, c_builtTolmarBrand = 4,
                         c_builtTolmarType = 8;
    int systemTreesBuilt = 0;   // c_built* bits
    int editorTreesBuilt = 0;   // bit 1 << Z_TREE_ kind
    bool presetsFilled = false; // the preset branches were filled from a list at least once

    juce::CriticalSection downloadLock;
    juce::Array<juce::uint32> downloadList; // drivers fetched from here (under downloadLock)
    ZThreadRules::ZMessageThreadHandoff toMessageThread; // last: its calls are dropped first

    JUCE_DECLARE_NON_COPYABLE(ZComponentSelectionDisplay)
};
