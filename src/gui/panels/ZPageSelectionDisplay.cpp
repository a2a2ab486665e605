#include "gui/panels/ZPageSelectionDisplay.h"

#include "gui/foundation/ZDragAndDropData.h"
#include "gui/foundation/ZGUIConstant.h"
#include "gui/foundation/ZPictureSource.h"
#include "gui/foundation/ZTextOr.h"
#include "objects/ZNamedComponent.h"

namespace
{
void zsetArrow(juce::ImageButton& button, const char* resource)
{
    const auto image = ZPictureSource::ZresourceImage(resource);
    button.setImages(false, true, true, image, 1.0f, {}, image, 0.8f, {}, image, 0.6f, {});
    button.setSize(20, 20);
}
} // namespace

ZPageSelectionDisplay::ZPageSelectionDisplay()
{
    ZTreeBranchItem::ZsetSelectionTextColours();

    treeView = std::make_unique<juce::TreeView>();
    treeView->setRootItemVisible(false);
    addAndMakeVisible(*treeView);
    boundsConstrainer = std::make_unique<juce::ComponentBoundsConstrainer>();
    boundsConstrainer->setMinimumWidth(C_minimumWidth);
    boundsConstrainer->setMaximumWidth(C_maximumWidth);
    // Kept wholly inside the parent while resized.
    boundsConstrainer->setMinimumOnscreenAmounts(0x7fffffff, 0x7fffffff, 0x7fffffff, 0x7fffffff);
    resizableBorder = std::make_unique<juce::ResizableBorderComponent>(this, boundsConstrainer.get());
    resizableBorder->setBorderThickness(juce::BorderSize<int>(0, 0, 0, 3));
    addAndMakeVisible(*resizableBorder);

    rootItem = std::make_unique<ZTreeBranchItem>();
    rootItem->name = ZlabelOr(375, "Pages");
    rootItem->acceptsDrops = true;
    rootItem->ZaddTreeItemListener(this);

    zsetArrow(minimiseButton, "LeftArrowIcon_png");
    zsetArrow(restoreButton, "RightArrowIcon_png");
    minimiseButton.setTooltip(ZtooltipOr(40, "Minimize Window"));
    restoreButton.setTooltip(ZtooltipOr(39, "Resume Window"));
    minimiseButton.addListener(this);
    restoreButton.addListener(this);
    addAndMakeVisible(minimiseButton);
    addChildComponent(restoreButton);
    titleLabel.text = ZlabelOr(372, "Page Selection");
    titleLabel.rotation = 1;
    titleLabel.fontHeight = 20.0f;
    titleLabel.backgroundColour = ZGUIConstant::C_objectSelectionTitleBackgroundColour;
    titleLabel.textColour = ZGUIConstant::C_objectSelectionTitleTextColour;
    addChildComponent(titleLabel);
    addButton.setButtonText(ZlabelOr(373, "Add"));
    renameButton.setButtonText(ZlabelOr(374, "Rename"));
    deleteButton.setButtonText(ZlabelOr(89, "Delete"));
    resizePanelButton.setButtonText(ZlabelOr(422, "Resize Panel"));
    for (auto* button : {&addButton, &deleteButton, &renameButton, &resizePanelButton})
    {
        button->addListener(this);
        addAndMakeVisible(button);
    }

    treeView->setRootItem(rootItem.get());
    setSize(140, 200);
    zupdateButtons(true);
}

ZPageSelectionDisplay::~ZPageSelectionDisplay()
{
    treeView->setRootItem(nullptr);
    pageListeners.clear();
    resizeListeners.clear();
}

juce::String ZPageSelectionDisplay::ZgetPageName(int index) const
{
    auto* item = dynamic_cast<ZTreeLeafItem*>(rootItem->getSubItem(index));
    return item != nullptr ? item->name : juce::String();
}

juce::Rectangle<int> ZPageSelectionDisplay::ZgetPageItemBounds(int index) const
{
    auto* item = rootItem->getSubItem(index);
    return item != nullptr ? item->getItemPosition(true) : juce::Rectangle<int>();
}

void ZPageSelectionDisplay::ZreConstructPageItems(ZBaseContainer* container)
{
    pageContainer = container;
    rootItem->clearSubItems();
    if (container != nullptr)
    {
        for (int order = 0;; ++order)
        {
            ZBaseObject* page = nullptr;
            for (auto* child : container->children)
                if (child != nullptr && child->displayOrder == order)
                {
                    page = child;
                    break;
                }
            if (page == nullptr)
                break;
            auto* named = dynamic_cast<ZNamedComponent*>(page);
            if (named == nullptr)
                continue;
            auto item = std::make_unique<ZTreeLeafItem>();
            item->name = named->name;
            item->draggableColour = ZGUIConstant::C_objectSelectionTextColour;
            item->fixedColour = ZGUIConstant::C_objectSelectionTextDisabledColour;
            item->data = page;
            item->dragKind = Z_DRAG_PAGE_ITEM;
            item->ZaddTreeItemListener(this);
            rootItem->addSubItem(item.release()); // the root item deletes its sub-items
        }
    }
    rootItem->setOpen(true);
    zupdateButtons(false);
}

void ZPageSelectionDisplay::ZselectPageItem(int index)
{
    if (auto* item = rootItem->getSubItem(index))
        item->setSelected(true, true);
}

void ZPageSelectionDisplay::ZtreeItemSelected(int row, void* data)
{
    zcallPageListeners([row, data](ZPageSelectionDisplayListener& l) { l.ZpageSelected(row, data); });
}

void ZPageSelectionDisplay::ZtreeDropped(int insertIndex, void* data)
{
    zcallPageListeners([insertIndex, data](ZPageSelectionDisplayListener& l) { l.ZpageReorder(insertIndex, data); });
}

void ZPageSelectionDisplay::ZsetGUIContainerMode(ZorvanGUIOperatingMode mode)
{
    operatingMode = mode;
    zupdateButtons(true);
}

void ZPageSelectionDisplay::ZsetSpecialNonDeletePage(bool special)
{
    nonDeletablePage = special;
    zupdateButtons(true);
}

void ZPageSelectionDisplay::ZsetFixedList()
{
    zminimizePanel(false);
    minimisable = false;
    minimiseButton.setVisible(false);
    resizePanelButton.setVisible(false);
    resized();
}

void ZPageSelectionDisplay::zupdateButtons(bool withMode)
{
    const int count = pageContainer != nullptr ? pageContainer->children.size() : 0;
    const bool design = !withMode || operatingMode == Z_GUI_EDIT_MODE;
    const bool special = withMode && nonDeletablePage;
    const bool some = pageContainer != nullptr && count >= minimumPageCount;
    addButton.setEnabled(design);
    renameButton.setEnabled(design && !special && some);
    resizePanelButton.setEnabled(design && !special && some);
    deleteButton.setEnabled(design && !special && some && count > minimumPageCount);
}

void ZPageSelectionDisplay::zminimizePanel(bool minimise)
{
    if (minimise == minimised || (minimise && !minimisable))
        return;
    minimised = minimise;
    minimiseButton.setVisible(!minimised && minimisable);
    restoreButton.setVisible(minimised);
    titleLabel.setVisible(minimised);
    resizableBorder->setVisible(!minimised);
    for (auto* button : {&addButton, &deleteButton, &renameButton})
        button->setVisible(!minimised);
    resizePanelButton.setVisible(!minimised && minimisable);
    znotifyResized();
}

void ZPageSelectionDisplay::znotifyResized()
{
    ZcallLastFirst(resizeListeners, [](ZTopLevelPanelResizeListener& l) { l.ZtopLevelPanelResizedHandler(2); });
}

void ZPageSelectionDisplay::buttonClicked(juce::Button* button)
{
    if (button == &minimiseButton)
        zminimizePanel(true);
    else if (button == &restoreButton)
        zminimizePanel(false);
    else if (operatingMode != Z_GUI_EDIT_MODE)
        return;
    else if (button == &addButton)
        zcallPageListeners([](ZPageSelectionDisplayListener& l) { l.ZpageAddRequest(); });
    else if (button == &renameButton)
        zcallPageListeners([](ZPageSelectionDisplayListener& l) { l.ZpageRenameRequest(); });
    else if (button == &deleteButton)
        zcallPageListeners([](ZPageSelectionDisplayListener& l) { l.ZpageDeleteRequest(); });
    else if (button == &resizePanelButton)
        zcallPageListeners([](ZPageSelectionDisplayListener& l) { l.ZpageResizeRequest(); });
}

void ZPageSelectionDisplay::paint(juce::Graphics& g)
{
    g.fillAll(ZGUIConstant::C_objectSelectionBackgroundColour);
}

void ZPageSelectionDisplay::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    const int t = w / 3;
    treeView->setBounds(0, 40, w - 3, h - 40);
    resizableBorder->setBounds(0, 0, w, h);
    minimiseButton.setBounds(w - 20, 0, 20, 20);
    restoreButton.setBounds(w - 20, 0, 20, 20);
    // Turned a quarter, the title stands over (0, 20, w, h - 20), below the arrow.
    titleLabel.setBounds(0, 20, h - 20, w);
    resizePanelButton.setBounds(0, 0, w - 20, 20);
    addButton.setBounds(0, 20, t, 20);
    deleteButton.setBounds(t, 20, t, 20);
    renameButton.setBounds(2 * t, 20, t, 20);
    znotifyResized();
}
