/*
 * Passes the label's presses and releases to registered listeners and can switch its text editor
 * to several lines.
 */
#include "gui/controls/ZClickableLabel.h"

#include "core/ZCallLastFirst.h"

void ZClickableLabel::ZaddClickListener(ZClickableLabelListener* listener)
{
    if (listener != nullptr)
        clickListeners.addIfNotAlreadyThere(listener);
}

void ZClickableLabel::mouseDown(const juce::MouseEvent& e)
{
    ZcallLastFirst(clickListeners, [&e](ZClickableLabelListener& l) { l.ZclickableLabelMouseDown(e); });
}

// The base handler is not called, so a single click does not open the label's editor.
void ZClickableLabel::mouseUp(const juce::MouseEvent& e)
{
    ZcallLastFirst(clickListeners, [&e](ZClickableLabelListener& l) { l.ZclickableLabelMouseUp(e); });
}

juce::TextEditor* ZClickableLabel::createEditorComponent()
{
    auto* editor = juce::Label::createEditorComponent();
    if (editor != nullptr && multiLineEditing)
    {
        // Long lines wrap, and Return inserts a line.
        editor->setMultiLine(true, true);
        editor->setReturnKeyStartsNewLine(true);
    }
    return editor;
}
