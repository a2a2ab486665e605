#pragma once
// The framed groups and row labels the set-up tab pages draw.
#include "gui/ZLookAndFeel.h"
#include "gui/foundation/ZGUIConstant.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace ZSetupScreenDrawing
{
// A rounded group frame at x 50 across the page, its caption at its top left.
inline void ZdrawGroup(juce::Graphics& g, int pageWidth, int top, int height, const juce::String& caption)
{
    g.setColour(ZGUIConstant::C_dialogScreenGroupBoxColour);
    g.drawRoundedRectangle(50.0f, (float) top, (float) (pageWidth - 100), (float) height, 5.0f, 1.0f);
    g.setColour(ZGUIConstant::C_dialogScreenGroupTextColour);
    g.setFont(juce::Font(ZLookAndFeel::C_fontSizeMedium));
    g.drawText(caption, 55, top + 2, pageWidth - 110, 15, juce::Justification::centredLeft);
}

// The same frame in the property panel's colours, as the card dialogs draw it.
inline void ZdrawPanelGroup(juce::Graphics& g, int pageWidth, int top, int height, const juce::String& caption)
{
    g.setColour(ZGUIConstant::C_propertyPanelGroupBoxColour);
    g.drawRoundedRectangle(50.0f, (float) top, (float) (pageWidth - 100), (float) height, 5.0f, 1.0f);
    g.setColour(ZGUIConstant::C_propertyPanelGroupTextColour);
    g.setFont(juce::Font(ZLookAndFeel::C_fontSizeMedium));
    g.drawText(caption, 55, top + 2, pageWidth - 110, 18, juce::Justification::left, true);
}

// A row text in the large font.
inline void ZdrawRow(juce::Graphics& g, int x, int y, int width, const juce::String& text,
                     juce::Colour colour = ZGUIConstant::C_dialogScreenTextColour)
{
    g.setColour(colour);
    g.setFont(juce::Font(ZLookAndFeel::C_fontSizeLarge));
    g.drawText(text, x, y, width, 20, juce::Justification::centredLeft);
}

// Shows an address editor enabled (editable) or not, with the field colour that says so.
inline void ZsetFieldEnabled(juce::TextEditor& editor, bool enabled)
{
    editor.setEnabled(enabled);
    editor.setColour(juce::TextEditor::backgroundColourId,
                     enabled ? ZGUIConstant::C_fieldEnabledColour : ZGUIConstant::C_fieldDisabledColour);
}
} // namespace ZSetupScreenDrawing
