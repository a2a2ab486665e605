#pragma once
// What the application dialogs' screens draw and lay out alike: the captioned group box and
// the scroll window filling the dialog above its buttons.
#include "gui/foundation/ZScrollWindow.h"

// A rounded box (corner 5, line 1, group-box colour) with its caption in the medium font and
// group-text colour at x + 5, 2 pixels below the top (400 x 15, left-justified).
void ZdrawDialogGroupBox(juce::Graphics& g, juce::Rectangle<int> box, const juce::String& caption);

// The scroll window fills the dialog less 4 pixels of width and 54 of height; the screen is
// minWidth wide, or the dialog width less 24 when the dialog is at least threshold wide. Its
// height stays.
void ZlayOutDialogScreen(juce::Component& dialog, ZScrollWindow* scroll, juce::Component* screen, int minWidth,
                         int threshold);

// Every row and label a screen makes for a dialog: large font, the given colour.
void ZstyleDialogLabel(juce::Label& label, const juce::String& text, juce::Colour colour);
void ZstyleDialogEditor(juce::TextEditor& editor);
