/*
 * Uses a repeating timer as a single delayed select-all, started on focus and cancelled by a key,
 * inserted text or loss of focus.
 */
#include "gui/foundation/ZTextEditor.h"

ZTextEditor::ZTextEditor(const juce::String& name) : juce::TextEditor(name) {}

ZTextEditor::~ZTextEditor()
{
    stopTimer();
}

void ZTextEditor::focusGained(FocusChangeType cause)
{
    if (selectOnFocus)
        startTimer(50);
    juce::TextEditor::focusGained(cause);
}

void ZTextEditor::focusLost(FocusChangeType cause)
{
    stopTimer();
    setHighlightedRegion({});
    juce::TextEditor::focusLost(cause);
}

bool ZTextEditor::keyPressed(const juce::KeyPress& key)
{
    stopTimer();
    return juce::TextEditor::keyPressed(key);
}

void ZTextEditor::insertTextAtCaret(const juce::String& text)
{
    stopTimer();
    juce::TextEditor::insertTextAtCaret(text);
}

void ZTextEditor::timerCallback()
{
    // A juce::Timer repeats until stopped, so without this the text would be selected again every
    // 50 ms.
    stopTimer();
    if (!isEmpty())
        setHighlightedRegion({0, getTotalNumChars()});
}
