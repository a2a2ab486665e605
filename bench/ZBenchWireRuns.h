// The straight runs of a drawn wire, from its start through its bends to its end, as the
// canvas benches' floors draw them.
#pragma once

#include "gui/foundation/ZGUILink.h"

template <typename AddRun>
void ZforEachWireRun(const ZGUILink& wire, AddRun addRun)
{
    juce::Point<float> from((float) wire.startX, (float) wire.startY);
    for (int k = 0; k < wire.bendCount; ++k)
    {
        const juce::Point<float> to((float) wire.bendX[k], (float) wire.bendY[k]);
        addRun(from, to);
        from = to;
    }
    addRun(from, juce::Point<float>((float) wire.endX, (float) wire.endY));
}
