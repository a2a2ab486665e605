/*
 * Turns mouse positions into offsets from the press point and brings them to the thumb, directly
 * for the first step and the release, through the shared filter in between. Zpress must come
 * first, since it joins the filter and resets the step flags.
 */
#include "gui/controls/ZThumbDrag.h"

juce::Point<int> ZThumbDrag::zoffset(const juce::MouseEvent& e)
{
    const auto offset = e.position - e.mouseDownPosition;
    return {juce::roundToInt(offset.x), juce::roundToInt(offset.y)};
}

void ZThumbDrag::zdeliver(juce::Point<int> offset)
{
    Zhandled(offset.x, offset.y);
    listener.ZmouseFilterEventHandler(Z_MOUSE_EVENT_THUMB, offset.x, offset.y, 0, 0);
}

void ZThumbDrag::Zpress()
{
    if (!listening)
    {
        ZMouseMoveEventFilter::ZgetInstance()->ZaddFilterListener(&listener);
        listening = true;
    }
    firstStep = true;
    delivered = false;
}

void ZThumbDrag::Zdrag(const juce::MouseEvent& e)
{
    const auto offset = zoffset(e);
    if (firstStep)
    {
        firstStep = false;
        zdeliver(offset);
        return;
    }
    ZMouseMoveEventFilter::ZgetInstance()->ZpostMouseEvent(Z_MOUSE_EVENT_THUMB, offset.x, offset.y, 0, 0);
}

void ZThumbDrag::Zhandled(int x, int y)
{
    delivered = true;
    lastDelivered = {x, y};
}

void ZThumbDrag::Zrelease(const juce::MouseEvent& e)
{
    // Cleared before the final delivery, so an older waiting position cannot follow the release
    // point.
    ZMouseMoveEventFilter::ZgetInstance()->ZclearMouseEvent();
    if (listening)
    {
        ZMouseMoveEventFilter::ZgetInstance()->ZremoveFilterListener(&listener);
        listening = false;
    }
    if (e.mouseWasDraggedSinceMouseDown())
    {
        const auto offset = zoffset(e);
        // lastDelivered may date from an earlier drag, so it counts only once delivered is set.
        if (!delivered || offset != lastDelivered)
            zdeliver(offset);
    }
    firstStep = false;
}
