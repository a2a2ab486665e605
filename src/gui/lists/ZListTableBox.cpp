#include "gui/lists/ZListTableBox.h"

void ZListTableBox::paintOverChildren(juce::Graphics& g)
{
    const int thickness = getOutlineThickness();
    if (thickness <= 0)
        return;
    g.setColour(findColour(juce::ListBox::outlineColourId));
    auto area = getLocalBounds();
    g.fillRect(area.removeFromTop(thickness));
    g.fillRect(area.removeFromBottom(thickness));
    g.fillRect(area.removeFromLeft(thickness));
    g.fillRect(area.removeFromRight(thickness));
}
