#pragma once
// The drag of a thumb through the mouse filter: the first step is handed to the thumb at once,
// later steps through the filter (the latest one every 40 ms), and the release hands over its
// own position when the filter has not delivered it yet, so the final value is the release point.
#include "gui/foundation/ZMouseMoveEventFilter.h"

#include <juce_gui_basics/juce_gui_basics.h>

class ZThumbDrag
{
public:
    // The thumb leaves the filter itself when it goes (ZMouseFilterEventListener).
    explicit ZThumbDrag(ZMouseFilterEventListener& thumb) : listener(thumb) {}

    // A press: the thumb listens to the filter; the next step goes at once.
    void Zpress();
    // A step of the drag, as offset from the press position.
    void Zdrag(const juce::MouseEvent& e);
    // The thumb handled the position (its filter handler reports each one).
    void Zhandled(int x, int y);
    // The release: waiting positions are dropped, the thumb leaves the filter, and the release
    // position is handed over when the drag moved and it was not the last one handled.
    void Zrelease(const juce::MouseEvent& e);

private:
    static juce::Point<int> zoffset(const juce::MouseEvent& e);
    void zdeliver(juce::Point<int> offset);

    ZMouseFilterEventListener& listener;
    bool listening = false;
    bool firstStep = false;
    bool delivered = false;
    juce::Point<int> lastDelivered;

    JUCE_DECLARE_NON_COPYABLE(ZThumbDrag)
};
