/*
 * Paints the tree's headings and entries and turns JUCE's tree callbacks into calls on the
 * listeners registered with each item. Listeners belong to a single item, so an owner must
 * register with every item it wants to hear from. A drag starts at a leaf, which packs its data
 * pointer and kind into a description; a branch unpacks that description twice, while the drag
 * hovers and again on the drop.
 */
#include "gui/foundation/ZTreeItem.h"

#include "gui/ZLookAndFeel.h"
#include "gui/foundation/ZDragAndDropData.h"
#include "gui/foundation/ZGUIConstant.h"
#include "gui/foundation/ZTextFit.h"
#include "texts/ZTooltips.h"

void ZTreeItemListeners::ZaddTreeItemListener(ZTreeItemListener* listener)
{
    if (listener != nullptr)
        treeListeners.addIfNotAlreadyThere(listener);
}

void ZTreeItemListeners::ZremoveTreeItemListener(ZTreeItemListener* listener)
{
    treeListeners.removeFirstMatchingValue(listener);
}

namespace
{
void zdrawName(juce::Graphics& g, const juce::String& name, float fontHeight, int width, int height)
{
    g.setFont(juce::Font(fontHeight));
    g.drawText(name, 4, 0, width - 4, height, juce::Justification::centredLeft, true);
}

// A page item dropped on a branch that accepts it, or null.
ZDragAndDropData* zpageDrop(const juce::DragAndDropTarget::SourceDetails& details, bool acceptsDrops)
{
    if (!acceptsDrops)
        return nullptr;
    return ZDragAndDropData::ZfromDescription(details.description, Z_DRAG_PAGE_ITEM);
}
} // namespace

void ZTreeBranchItem::paintItem(juce::Graphics& g, int width, int height)
{
    // Keeps the index inside the four-entry tables: level 5 uses entry 3, level -1 entry 0.
    const int index = juce::jlimit(0, 3, level);
    g.setColour(C_textColour[index]);
    // Text height follows the row: level 0 in an 18 pixel row gives 0.9 x 18 = 16.2 before the
    // font scale.
    zdrawName(g, name, C_textHeight[index] * (float) height * ZLookAndFeel::C_fontScaleFactor, width, height);
}

bool ZTreeBranchItem::isInterestedInDragSource(const juce::DragAndDropTarget::SourceDetails& details)
{
    return zpageDrop(details, acceptsDrops) != nullptr;
}

void ZTreeBranchItem::itemDropped(const juce::DragAndDropTarget::SourceDetails& details, int insertIndex)
{
    ZDragAndDropData* data = zpageDrop(details, acceptsDrops);
    // Hovering doesn't check the payload, so a page item without one is accepted there and ignored
    // here.
    if (data == nullptr || data->payload == nullptr)
        return;
    void* payload = data->payload;
    zcallTreeListeners([&](ZTreeItemListener& l) { l.ZtreeDropped(insertIndex, payload); });
}

void ZTreeLeafItem::paintItem(juce::Graphics& g, int width, int height)
{
    // The cast picks the 0 to 255 overload of withAlpha; 0x4c is 76, about 30 % opaque. The fill
    // comes before the text so as not to tint it.
    if (isSelected())
        g.fillAll(juce::Colour(0xff0000ff).withAlpha((juce::uint8) 0x4c));
    g.setColour(draggable ? draggableColour : fixedColour);
    // A long entry ("..., 6 card slots (TD-6-...)") is drawn smaller rather than cut: its end
    // tells entries of one kind apart.
    ZTextFit::ZdrawText(g, name, {4, 0, juce::jmax(0, width - 4), height},
                        0.7f * (float) height * ZLookAndFeel::C_fontScaleFactor, juce::Justification::centredLeft);
}

void ZTreeLeafItem::itemDoubleClicked(const juce::MouseEvent&)
{
    if (!doubleClickEnabled)
        return;
    const int row = getRowNumberInTree();
    zcallTreeListeners([&](ZTreeItemListener& l) { l.ZtreeItemDoubleClicked(this, row, data); });
}

void ZTreeLeafItem::itemSelectionChanged(bool isNowSelected)
{
    // JUCE also calls this on deselection; moving the selection therefore reports only the newly
    // selected entry.
    if (!isNowSelected)
        return;
    const int row = getRowNumberInTree();
    // data is read from this item for each listener, so the item must outlive the whole walk.
    zcallTreeListeners([&](ZTreeItemListener& l) { l.ZtreeItemSelected(row, data); });
}

juce::String ZTreeLeafItem::getTooltip()
{
    if (tooltipID < 0 || tooltipID >= ZTooltips::C_rowCount)
        return "*** Unknown Message ***";
    return ZTooltips::ZgetTooltip(tooltipID);
}

juce::var ZTreeLeafItem::getDragSourceDescription()
{
    // A fixed entry still yields a description, but of kind 0 instead of dragKind.
    ZDragAndDropData::Ptr description(new ZDragAndDropData(draggable ? dragKind : 0, data));
    // Repeats drag events every 50 ms even while the mouse rests.
    juce::Desktop::getInstance().beginDragAutoRepeat(50);
    return ZDragAndDropData::ZtoDescription(description.get());
}

// The colours are static: one call changes all branches, which show it at their next repaint.
void ZTreeBranchItem::ZsetSelectionTextColours()
{
    C_textColour[0] = ZGUIConstant::C_objectSelectionTopLevelTextColour;
    C_textColour[1] = ZGUIConstant::C_objectSelectionCategoryTextColour;
    C_textColour[2] = ZGUIConstant::C_objectSelectionCategoryTextColour;
    C_textColour[3] = ZGUIConstant::C_objectSelectionTextColour;
}
