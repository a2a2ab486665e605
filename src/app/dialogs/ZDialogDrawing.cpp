#include "app/dialogs/ZDialogDrawing.h"

#include "gui/ZLookAndFeel.h"
#include "gui/foundation/ZGUIConstant.h"

void ZdrawDialogGroupBox(juce::Graphics& g, juce::Rectangle<int> box, const juce::String& caption)
{
    g.setColour(ZGUIConstant::C_dialogScreenGroupBoxColour);
    g.drawRoundedRectangle(box.toFloat(), 5.0f, 1.0f);
    g.setColour(ZGUIConstant::C_dialogScreenGroupTextColour);
    g.setFont(juce::Font(ZLookAndFeel::C_fontSizeMedium));
    g.drawText(caption, box.getX() + 5, box.getY() + 2, 400, 15, juce::Justification::centredLeft, true);
}

void ZlayOutDialogScreen(juce::Component& dialog, ZScrollWindow* scroll, juce::Component* screen, int minWidth,
                         int threshold)
{
    if (scroll == nullptr || screen == nullptr)
        return;
    scroll->setBounds(0, 0, dialog.getWidth() - 4, dialog.getHeight() - 54);
    screen->setSize(dialog.getWidth() >= threshold ? dialog.getWidth() - 24 : minWidth, screen->getHeight());
}

void ZstyleDialogLabel(juce::Label& label, const juce::String& text, juce::Colour colour)
{
    label.setText(text, juce::dontSendNotification);
    label.setFont(juce::Font(ZLookAndFeel::C_fontSizeLarge));
    label.setColour(juce::Label::textColourId, colour);
}

void ZstyleDialogEditor(juce::TextEditor& editor)
{
    editor.setFont(juce::Font(ZLookAndFeel::C_fontSizeLarge));
    editor.setColour(juce::TextEditor::textColourId, juce::Colours::black);
    editor.setColour(juce::TextEditor::backgroundColourId, ZGUIConstant::C_dialogEditorBackgroundColour);
}
