#include "gui/foundation/ZModelQuestionBoxes.h"

#include "objects/ZMessageBox.h"

bool ZModelQuestionBoxes::ZanswerWarning(const juce::String& text)
{
    return ZMessageBox::ZshowWarningMessage(text);
}

bool ZModelQuestionBoxes::ZanswerYesNo(const juce::String& text)
{
    return ZMessageBox::ZshowYesNoMessage(text);
}

bool ZModelQuestionBoxes::ZanswerText(const juce::String& title, const juce::String& message, juce::String& text,
                                      bool masked)
{
    return ZMessageBox::ZgetUserStringInput(title, message, text, masked);
}
