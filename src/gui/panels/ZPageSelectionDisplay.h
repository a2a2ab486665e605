#pragma once
// The page list of a multi-page editor: the named pages of a container in display order as a
// tree, with Add, Rename, Delete and Resize Panel buttons, a right border that sets its width and
// an arrow that minimises it to a strip with a vertical title. It holds no page data: every
// request, including a page dragged to another place, goes to its listeners, which change the
// model and then have the list rebuilt.
#include "core/ZCallLastFirst.h"
#include "gui/foundation/ZGUIComponent.h"
#include "gui/foundation/ZTitleBar.h"
#include "gui/foundation/ZTreeItem.h"
#include "gui/panels/ZTopLevelPanelResizeListener.h"
#include "objects/ZBaseContainer.h"

#include <memory>

class ZPageSelectionDisplayListener
{
public:
    virtual ~ZPageSelectionDisplayListener() = default;
    virtual void ZpageSelected(int index, void* page) = 0;
    virtual void ZpageAddRequest() = 0;
    virtual void ZpageRenameRequest() = 0;
    virtual void ZpageDeleteRequest() = 0;
    virtual void ZpageResizeRequest() = 0;
    virtual void ZpageReorder(int position, void* page) = 0;
};

class ZPageSelectionDisplay : public ZTreeItemListener,
                              public juce::Component,
                              public juce::Button::Listener,
                              public juce::DragAndDropContainer
{
public:
    ZPageSelectionDisplay();
    ~ZPageSelectionDisplay() override;

    // Rebuilds the tree from the container's named children in display order (a gap in the
    // orders ends it); Rename and Resize Panel need the minimum page count, Delete more.
    void ZreConstructPageItems(ZBaseContainer* container);
    // Selects page item i (its listeners hear of it); nothing for an index out of range.
    void ZselectPageItem(int index);
    // Buttons are ignored outside mode 0.
    void ZsetGUIContainerMode(ZorvanGUIOperatingMode mode);
    void ZsetSpecialNonDeletePage(bool special);
    // A list that cannot be minimised and has no Resize Panel button.
    void ZsetFixedList();

    void ZaddPageListener(ZPageSelectionDisplayListener* listener) { pageListeners.addIfNotAlreadyThere(listener); }
    void ZremovePageListener(ZPageSelectionDisplayListener* listener) { pageListeners.removeAllInstancesOf(listener); }
    void ZaddResizeListener(ZTopLevelPanelResizeListener* listener) { resizeListeners.addIfNotAlreadyThere(listener); }
    void ZremoveResizeListener(ZTopLevelPanelResizeListener* listener)
    {
        resizeListeners.removeAllInstancesOf(listener);
    }
    // Minimises to the strip or restores; the resize listeners hear of each change.
    void zminimizePanel(bool minimise);

    int ZgetNumPages() const { return rootItem->getNumSubItems(); }
    juce::String ZgetPageName(int index) const;
    // The page item's area in the tree view, empty for an index out of range.
    juce::Rectangle<int> ZgetPageItemBounds(int index) const;

    void ZtreeItemDoubleClicked(void*, int, void*) override {}
    void ZtreeItemSelected(int row, void* data) override;
    void ZtreeDropped(int insertIndex, void* data) override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* button) override;

    bool minimisable = true;
    int minimumPageCount = 1;
    bool nonDeletablePage = false;
    bool minimised = false;
    ZorvanGUIOperatingMode operatingMode = Z_GUI_EDIT_MODE;
    ZBaseContainer* pageContainer = nullptr; // not owned

    std::unique_ptr<juce::ComponentBoundsConstrainer> boundsConstrainer;
    std::unique_ptr<juce::ResizableBorderComponent> resizableBorder;
    std::unique_ptr<juce::TreeView> treeView;
    std::unique_ptr<ZTreeBranchItem> rootItem;
    ZRotatableLabel titleLabel;
    juce::ImageButton minimiseButton, restoreButton;
    juce::TextButton addButton, deleteButton, renameButton, resizePanelButton;

    static constexpr int C_minimumWidth = 100;
    static constexpr int C_maximumWidth = 250;

private:
    // Enabled states from the page count, and with withMode also from the mode and the special page.
    void zupdateButtons(bool withMode);
    template <typename F>
    void zcallPageListeners(F&& f)
    {
        ZcallLastFirst(pageListeners, f);
    }
    void znotifyResized();

    juce::Array<ZPageSelectionDisplayListener*> pageListeners;  // not owned
    juce::Array<ZTopLevelPanelResizeListener*> resizeListeners; // not owned

    JUCE_DECLARE_NON_COPYABLE(ZPageSelectionDisplay)
};
