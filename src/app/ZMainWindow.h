#pragma once
#include <juce_gui_extra/juce_gui_extra.h>

// The main window, titled with the edition's application name.
class ZMainWindow : public juce::DocumentWindow
{
public:
    explicit ZMainWindow(const juce::String& title);
    void closeButtonPressed() override;
};
