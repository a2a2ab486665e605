#pragma once
// The program's text editor: with select-all-on-focus set (the default), gaining the keyboard
// focus selects the whole text 50 ms later, unless a key or typed text came first (it is never
// selected, so never replaced, under the user's typing); losing the focus clears the selection.
#include <juce_gui_basics/juce_gui_basics.h>

class ZTextEditor : public juce::TextEditor, private juce::Timer
{
public:
    explicit ZTextEditor(const juce::String& name = {});
    ~ZTextEditor() override;

    bool selectOnFocus = true;

    void focusGained(FocusChangeType cause) override;
    void focusLost(FocusChangeType cause) override;
    bool keyPressed(const juce::KeyPress& key) override;
    void insertTextAtCaret(const juce::String& text) override;

private:
    void timerCallback() override;

    JUCE_DECLARE_NON_COPYABLE(ZTextEditor)
};
