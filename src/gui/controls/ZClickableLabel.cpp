#include "gui/controls/ZClickableLabel.h"

void ZClickableLabel::mouseDown(const juce::MouseEvent& e)
{
    juce::Label::mouseDown(e);
    for (int i = clickListeners.size(); --i >= 0;)
        if (i < clickListeners.size())
            clickListeners.getUnchecked(i)->ZclickableLabelMouseDown(e);
}

void ZClickableLabel::mouseUp(const juce::MouseEvent& e)
{
    juce::Label::mouseUp(e);
    for (int i = clickListeners.size(); --i >= 0;)
        if (i < clickListeners.size())
            clickListeners.getUnchecked(i)->ZclickableLabelMouseUp(e);
}
