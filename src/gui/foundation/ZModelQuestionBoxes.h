#pragma once
// The model's questions put to the person through the message boxes: a warning box (Ok, Cancel),
// a Yes/No box and a text box.
#include "model/ZModelQuestions.h"

class ZModelQuestionBoxes : public ZModelQuestions
{
public:
    bool ZanswerWarning(const juce::String& text) override;
    bool ZanswerYesNo(const juce::String& text) override;
    bool ZanswerText(const juce::String& title, const juce::String& message, juce::String& text, bool masked) override;
};
