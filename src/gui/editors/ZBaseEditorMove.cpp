// Moving and resizing the selection: start, drag (snapped, clamped, thinned by the mouse-move
// filter), apply (one undo step per gesture), end, and the arrow-key nudges.
#include "core/ZSystemSetting.h"
#include "gui/editors/ZBaseEditor.h"
#include "gui/foundation/ZGUIConnectivityComponent.h"
#include "gui/foundation/ZGUIIO.h"
#include "gui/foundation/ZGUILink.h"
#include "gui/foundation/ZGUISizableComponent.h"
#include "objects/ZSizableComponent.h"

#include <algorithm>

// Start, apply and end all use this same test, so a component that is skipped at the start is
// never dragged, hidden or ended either.
bool ZBaseEditor::zeditable(ZGUISizableComponent* gui) const
{
    auto* model = dynamic_cast<ZSizableComponent*>(gui->ZgetDataModel());
    return model != nullptr && !model->nonEditable;
}

// Runs once per gesture. Drag deltas count from the start position, so these limits must stay
// those of the start.
void ZBaseEditor::zcomputeMoveBounds()
{
    if (modelContainer == nullptr)
        return;
    boundWidth = modelContainer->width;
    boundHeight = modelContainer->height;
    // The box starts inverted, minimum at the far edge and maximum at 0, so that the first
    // component or wire can tighten it.
    minX = boundWidth;
    minY = boundHeight;
    maxRight = maxBottom = 0;
    growWidth = growHeight = 0;
    shrinkWidth = -boundWidth;
    shrinkHeight = -boundHeight;
    for (auto* gui : selectedComponents)
        gui->ZcalculateBoundingBox(minX, minY, maxRight, maxBottom, growWidth, growHeight, shrinkWidth, shrinkHeight);
    for (auto* wire : selectedLinks)
        wire->ZcalculateBoundingBox(minX, minY, maxRight, maxBottom, growWidth, growHeight, shrinkWidth, shrinkHeight);
}

void ZBaseEditor::ZguiComponentStartMoveResizeRequestHandler()
{
    // State 1 means armed but not moved; the first apply turns it to 2 and opens the undo group,
    // so a press without a drag records no group.
    if (moveState == 0)
        moveState = 1;
    const int threshold = ZSystemSetting::C_Singleton.editingSimplifyCount;
    // With a threshold of 20, 20 components still move live and 21 move as outlines; a threshold
    // below 1 turns outlines off.
    ghostMode = threshold >= 1 && selectedComponents.size() > threshold;
    for (auto* wire : selectedLinks)
        wire->ZstartMoveResize();
    // A wire may be in both lists; the check keeps it from being started twice, and zendMove
    // mirrors it.
    for (auto* wire : endPointLinks)
        if (!selectedLinks.contains(wire))
            wire->ZstartMoveResize();
    for (auto* pin : selectedIOPoints)
        pin->ZstartMoveResize();
    ghosts.clear();
    for (auto* gui : selectedComponents)
    {
        // Every selected component gets an outline, editable or not, because ghosts and
        // selectedComponents are matched by index until the gesture ends.
        if (ghostMode)
        {
            Ghost ghost;
            ghost.outline = std::make_unique<ZGUIRectangle>();
            ghost.start = ghost.current = {gui->ZgetComponentX(), gui->ZgetComponentY(), gui->ZgetComponentWidth(),
                                           gui->ZgetComponentHeight()};
            ghost.outline->setRectangle(juce::Parallelogram<float>(ghost.start.toFloat()));
            addAndMakeVisible(ghost.outline.get());
            ghost.outline->toFront(false);
            ghosts.push_back(std::move(ghost));
        }
        if (zeditable(gui))
        {
            if (ghostMode)
                gui->setVisible(false);
            gui->ZstartMoveResize();
        }
    }
    zcomputeMoveBounds();
    lastDx = lastDy = lastDw = lastDh = 0;
    zregisterWithFilter();
}

// The deltas are totals since the start of the gesture. They are clamped first and snapped second.
void ZBaseEditor::ZguiComponentDragRequestHandler(int dx, int dy, int dw, int dh)
{
    if (!editingState || !dragAndDropSupport || moveState == 0)
        return;
    const int W = boundWidth, H = boundHeight;
    // With minX at 30, a dx of -50 becomes -30, which puts the selection exactly on the left edge.
    if (dx < 0 && minX + dx < 0)
        dx = -minX;
    else if (dx > 0 && maxRight + dx > W)
        dx = W - maxRight;
    if (dy < 0 && minY + dy < 0)
        dy = -minY;
    else if (dy > 0 && maxBottom + dy > H)
        dy = H - maxBottom;
    if (dw > 0 && maxRight - minX + dw > W)
        dw = W - (maxRight - minX);
    if (dh > 0 && maxBottom - minY + dh > H)
        dh = H - (maxBottom - minY);
    // When the selection does not shift sideways, growth is also held to the space right of it,
    // not just to the container's total width.
    if (dx == 0 && dw > 0 && maxRight + dw > W)
        dw = W - maxRight;
    if (dy == 0 && dh > 0 && maxBottom + dh > H)
        dh = H - maxBottom;
    // The shrink limit is applied last, so it wins if the two limits conflict.
    dw = std::max(std::min(dw, growWidth), shrinkWidth);
    dh = std::max(std::min(dh, growHeight), shrinkHeight);
    // Integer division cuts towards zero (27 gives 20, -27 gives -20), so snapping cannot push a
    // delta back past its clamp.
    dx = dx / 10 * 10;
    dy = dy / 10 * 10;
    dw = dw / 10 * 10;
    dh = dh / 10 * 10;
    if (dx == lastDx && dy == lastDy && dw == lastDw && dh == lastDh)
        return;
    // A posted move comes back through ZmouseFilterEventHandler; without a filter it is applied at
    // once.
    if (auto* filter = ZMouseMoveEventFilter::ZfindInstance())
        filter->ZpostMouseEvent(Z_MOUSE_EVENT_COMPONENT, dx, dy, dw, dh);
    else
        zapplyMove(dx, dy, dw, dh);
}

void ZBaseEditor::ZmouseFilterEventHandler(ZorvanMouseEventType type, int a, int b, int c, int d)
{
    if (type == Z_MOUSE_EVENT_COMPONENT)
        zapplyMove(a, b, c, d);
    else if (type == Z_MOUSE_EVENT_DISPLAY)
        ZSelectableDisplay::ZmouseFilterEventHandler(type, a, b, c, d);
}

void ZBaseEditor::zapplyMove(int dx, int dy, int dw, int dh)
{
    if (moveState == 0)
        return;
    if (moveState == 1)
    {
        moveState = 2;
        // One gesture, one undo group: the model records what the move changes.
        if (modelContainer != nullptr && !moveGroupOpen)
        {
            modelContainer->ZbeginUndoGroup();
            moveGroupOpen = true;
        }
    }
    lastDx = dx;
    lastDy = dy;
    lastDw = dw;
    lastDh = dh;
    for (int i = 0; i < selectedComponents.size(); ++i)
    {
        auto* gui = selectedComponents.getUnchecked(i);
        if (ghostMode && i < (int) ghosts.size())
        {
            auto& ghost = ghosts[(size_t) i];
            // Computed from the start rectangle rather than the current one, so repeated applies
            // do not add up.
            const juce::Rectangle<int> next(ghost.start.getX() + dx, ghost.start.getY() + dy,
                                            ghost.start.getWidth() + dw, ghost.start.getHeight() + dh);
            if (next != ghost.current)
            {
                ghost.current = next;
                ghost.outline->setRectangle(juce::Parallelogram<float>(next.toFloat()));
            }
        }
        if (zeditable(gui))
            gui->ZdragMoveResize(dx, dy, dw, dh, true);
    }
    for (auto* wire : selectedLinks)
        wire->ZdragMoveResize(dx, dy, dw, dh, !endPointLinks.contains(wire));
    // Runs after the components have moved, so that wire ends attached to selected blocks are
    // updated from the new places.
    for (auto* wire : endPointLinks)
    {
        if (wire->startSelected && wire->ZgetSourceBlock() != nullptr)
            wire->ZupdateStartPointPosition();
        if (wire->endSelected && wire->ZgetDestinationBlock() != nullptr)
            wire->ZupdateEndPointPosition();
    }
}

// The pending event must be delivered before zendMove, which resets moveState to 0 and makes
// zapplyMove ignore whatever comes later.
void ZBaseEditor::ZguiComponentEndMoveResizeRequestHandler()
{
    // A release that comes before the filter's tick still lands on the last dragged place.
    if (auto* filter = ZMouseMoveEventFilter::ZfindInstance())
        if (filter->ZisPending() && ZMouseMoveEventFilter::C_mouseEventType == Z_MOUSE_EVENT_COMPONENT &&
            filterRegistered)
            filter->timerCallback();
    zendMove();
}

void ZBaseEditor::zendMove()
{
    moveState = 0;
    for (int i = 0; i < selectedComponents.size(); ++i)
    {
        auto* gui = selectedComponents.getUnchecked(i);
        if (ghostMode && i < (int) ghosts.size())
            removeChildComponent(ghosts[(size_t) i].outline.get());
        if (zeditable(gui))
        {
            if (ghostMode)
                gui->setVisible(true);
            gui->ZendMoveResize();
        }
    }
    for (auto* wire : selectedLinks)
        wire->ZendMoveResize();
    for (auto* wire : endPointLinks)
        if (!selectedLinks.contains(wire))
            wire->ZendMoveResize();
    ghosts.clear();
    ghostMode = false;
    lastDx = lastDy = lastDw = lastDh = 0;
    // The last writes of the gesture are in: its undo group ends.
    if (moveGroupOpen && modelContainer != nullptr)
        modelContainer->ZendUndoGroup();
    moveGroupOpen = false;
    zupdatePropertyEditor(editingState);
    zunregisterFromFilter();
}

// A whole gesture in one call, applied directly without the mouse filter, so each nudge that moves
// something is its own undo group.
bool ZBaseEditor::ZnudgeSelection(int dx, int dy)
{
    if (!editingState)
        return false;
    ZguiComponentStartMoveResizeRequestHandler();
    bool room = false;
    // Only one axis is tested, dy before dx. In a container 600 high, a maxBottom of 590 leaves
    // room to go down and 591 does not.
    if (dy < 0)
        room = minY >= 10;
    else if (dy > 0)
        room = maxBottom + 10 <= boundHeight;
    else if (dx < 0)
        room = minX >= 10;
    else if (dx > 0)
        room = maxRight + 10 <= boundWidth;
    if (room && (!selectedComponents.isEmpty() || !selectedLinks.isEmpty()))
        zapplyMove(dx, dy, 0, 0);
    // Needed even when there was no room, since the start has already hidden or prepared
    // components and registered with the filter.
    zendMove();
    return room;
}
