/*
 * Sorts mouse events on a block between the control hooks and the selecting, moving and dragging
 * inherited from the sizable block; the choice hangs on operatingMode and on a held command or
 * ctrl key. A component drag is tracked in two statics shared by all blocks: the first drag event
 * sets the flag and fills the list, and the release clears the flag. Thumb actions enter the same
 * paths from outside the block. The named block paints a name bar and a picture, with paintCursor
 * as the running height between them.
 */
#include "gui/foundation/ZGUIDragableComponent.h"

#include "core/ZLogger.h"
#include "gui/foundation/ZDragAndDropData.h"
#include "gui/foundation/ZFastPaint.h"
#include "objects/ZNamedComponent.h"

bool ZGUIDragableComponent::C_draggingComponent = false;
// Static because the drag data carries this list's address: it has to outlive the block's own
// event handler. It is emptied when the next drag starts, not on release.
juce::Array<ZBaseObject*> ZGUIDragableComponent::C_draggingComponents;

namespace
{
bool zmodifier(const juce::MouseEvent& e)
{
    return e.mods.isCommandDown() || e.mods.isCtrlDown();
}
} // namespace

void ZGUIDragableComponent::mouseDown(const juce::MouseEvent& e)
{
    // A right press on an already selected block goes to the sizable block even in control mode;
    // on an unselected one it reaches the hook.
    if (operatingMode == Z_GUI_CONTROL_MODE && !zmodifier(e) && (!selectState || !e.mods.isRightButtonDown()))
    {
        zcontrolMouseDown(e);
        ZcallListeners([](ZGUIComponentListener& l) { l.ZguiComponentGainFocusRequestHandler(); });
        return;
    }
    ZGUISizableComponent::mouseDown(e);
}

void ZGUIDragableComponent::mouseUp(const juce::MouseEvent& e)
{
    // Cleared ahead of the branches, so a release ends the drag whichever path it takes. Otherwise
    // zstartDraggingComponent would refuse the next one.
    C_draggingComponent = false;
    if (operatingMode == Z_GUI_CONTROL_MODE && selectState && e.mods.isRightButtonDown())
    {
        ZGUISizableComponent::mouseDown(e);
        return;
    }
    if (operatingMode == Z_GUI_CONTROL_MODE && !zmodifier(e))
    {
        zcontrolMouseUp(e);
        return;
    }
    // JUCE still reports the released button in a mouse-up event, so this holds for a left
    // release.
    if (e.mods.isLeftButtonDown())
        ZnotifyMoveResizeEnd();
}

void ZGUIDragableComponent::mouseDoubleClick(const juce::MouseEvent& e)
{
    if (operatingMode == Z_GUI_CONTROL_MODE && !zmodifier(e))
    {
        zcontrolMouseDoubleClick(e);
        return;
    }
    ZcallListeners([this](ZGUIComponentListener& l) { l.ZguiComponentDoubleClickRequestHandler(this); });
}

void ZGUIDragableComponent::mouseDrag(const juce::MouseEvent& e)
{
    // Edit mode is tested first, so the modifier plays no part there.
    if (operatingMode == Z_GUI_EDIT_MODE)
    {
        zsendDragRequest(e);
        return;
    }
    if (operatingMode == Z_GUI_CONTROL_MODE && !zmodifier(e))
    {
        zcontrolMosueDrag(e);
        return;
    }
    zstartDraggingComponent();
}

// Unlike the mouse handlers, this does not test the modifier: a thumb drag in control mode starts
// a component drag without a key held.
void ZGUIDragableComponent::ZperformControlThumbAction(ZorvanControlSelectThumbAction action, const juce::MouseEvent& e)
{
    switch (action)
    {
    case Z_CONTROL_THUMB_MOUSE_UP:
        C_draggingComponent = false;
        if (e.mods.isLeftButtonDown())
            ZnotifyMoveResizeEnd();
        return;
    case Z_CONTROL_THUMB_MOUSE_DOWN:
        ZGUISizableComponent::mouseDown(e);
        return;
    case Z_CONTROL_THUMB_DOUBLE_CLICK:
        if (operatingMode == Z_GUI_EDIT_MODE)
            zeditMouseDoubleClick(e);
        else
            ZcallListeners([this](ZGUIComponentListener& l) { l.ZguiComponentDoubleClickRequestHandler(this); });
        return;
    case Z_CONTROL_THUMB_DRAG:
        if (operatingMode == Z_GUI_EDIT_MODE)
            zsendDragRequest(e);
        else
            zstartDraggingComponent();
        return;
    default:
        return;
    }
}

void ZGUIDragableComponent::zstartDraggingComponent()
{
    // Drag events keep coming while the mouse moves; only the first may start a drag and rebuild
    // the list.
    if (C_draggingComponent)
        return;
    C_draggingComponent = true;
    C_draggingComponents.clearQuick();
    C_draggingComponents.minimiseStorageOverheads();
    // Added before the listeners are asked, which keeps the starting block at the head of the
    // list.
    C_draggingComponents.add(this);
    ZcallListeners([](ZGUIComponentListener& l)
                   { l.ZguiComponentParentSelectedComponentRequestHandler(C_draggingComponents); });
    // Repeats the drag event every 50 ms even when the mouse rests.
    beginDragAutoRepeat(50);
    ZDragAndDropData::Ptr data(new ZDragAndDropData(Z_DRAG_GUI_COMPONENTS, &C_draggingComponents));
    // The widgets go to another canvas (a control page in another panel): the drop target is
    // looked for on the whole desktop, not only inside this widget.
    startDragging(ZDragAndDropData::ZtoDescription(data.get()), this, juce::ScaledImage(), true);
}

// ---- named block ----

juce::String ZGUINamedComponent::ZgetComponentName()
{
    if (auto* named = dynamic_cast<ZNamedComponent*>(dataModel))
        return named->name;
    ZLogger::Zlog(ZLOG_ERROR, "ZGUINamedComponent::ZgetComponentName : Null data model");
    return {};
}

bool ZGUINamedComponent::ZgetPictureArea(juce::Image& picture, juce::Rectangle<int>& area) const
{
    // The imageWidth test also protects the division below.
    if (moveResize || !image.isValid() || imageWidth <= 0 || dynamic_cast<ZNamedComponent*>(dataModel) == nullptr)
        return false;
    const int top = imageHeight <= 15 ? 3 : 18;
    const int width = getWidth();
    // A picture that fits is centred at its own size: a 60 x 40 picture in a block 100 wide gives
    // x 20, y 18. Otherwise it is scaled to the block less one pixel a side: 80 x 40 in a block 42
    // wide becomes 40 x 20 at x 1.
    if (width > imageWidth + 2)
        area = {(width - imageWidth) / 2, top, imageWidth, imageHeight};
    else
        area = {1, top, width - 2, (width - 2) * imageHeight / imageWidth};
    picture = image;
    return true;
}

void ZGUINamedComponent::paint(juce::Graphics& g)
{
    ZGUISizableComponent::paint(g);
    auto* named = dynamic_cast<ZNamedComponent*>(dataModel);
    if (named == nullptr)
        return;
    const int width = getWidth();
    const int height = getHeight();
    const auto drawPicture = [&]
    {
        juce::Image picture;
        juce::Rectangle<int> area;
        if (!ZgetPictureArea(picture, area))
            return;
        if (area.getWidth() == imageWidth && area.getHeight() == imageHeight)
            g.drawImageAt(picture, area.getX(), area.getY());
        else
            g.drawImage(picture, area.getX(), area.getY(), area.getWidth(), area.getHeight(), 0, 0, imageWidth, imageHeight);
    };
    // A picture up to 15 high goes above the name bar, a taller one below it. With a height of 12
    // the cursor moves to 15 and a top bar covers 15 to 30.
    if (!moveResize && image.isValid() && imageHeight <= 15)
    {
        drawPicture();
        paintCursor = imageHeight + 3;
    }
    else
        paintCursor = 2;

    // Stays empty without a name position, and counts as empty when the block is too small for it;
    // both skip the bar.
    juce::Rectangle<int> bar;
    switch (namePosition)
    {
    case Z_NAME_TOP:
        bar = {3, paintCursor, width - 6, 15};
        break;
    case Z_NAME_LEFT:
        bar = {3, 3, 15, height - 6};
        break;
    case Z_NAME_RIGHT:
        bar = {width - 18, 3, 15, height - 6};
        break;
    default:
        break;
    }
    if (!bar.isEmpty())
    {
        ZFastPaint::ZfillRoundedRectangle(g, bar, 5.0f, bodyColour);
        if (ZisTextReadable(g, (float) named->fontSize))
        {
            g.setColour(textColour);
            g.setFont((float) named->fontSize);
            g.drawText(named->name, bar, juce::Justification::centred, true);
        }
        // Only the top bar uses up height; the side bars leave the cursor alone.
        if (namePosition == Z_NAME_TOP)
            paintCursor += 15;
    }
    if (!moveResize && image.isValid() && imageHeight >= 16)
    {
        drawPicture();
        paintCursor += imageHeight + 3;
    }
}
