#pragma once
// The program's text editor: with select-all-on-focus set (the default), gaining the keyboard
// focus selects the whole text 50 ms later; losing it clears the selection.
#include <juce_gui_basics/juce_gui_basics.h>

class ZTextEditor : public juce::TextEditor, private juce::Timer
{
public:
    explicit ZTextEditor(const juce::String& name = {});
    ~ZTextEditor() override;

    bool selectOnFocus = true;

    void focusGained(FocusChangeType cause) override;
    void focusLost(FocusChangeType cause) override;

private:
    void timerCallback() override;

    JUCE_DECLARE_NON_COPYABLE(ZTextEditor)
};
