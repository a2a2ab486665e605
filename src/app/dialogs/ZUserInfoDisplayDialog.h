#pragma once
// A read-only text shown in a dialog: a heading, the text on a light grey label in a scroll
// window, and "Ok". The caller sets the heading, the text and its width, then shows it.
#include "app/dialogs/ZBaseDialog.h"
#include "gui/foundation/ZScrollWindow.h"

#include <memory>

class ZUserInfoDisplayDialog : public ZBaseDialog,
                               public juce::Component,
                               public juce::Button::Listener,
                               public ZDialogWindowCloseHandler
{
public:
    ~ZUserInfoDisplayDialog() override;
    static ZUserInfoDisplayDialog* ZgetInstance();
    static void ZdeleteInstance();

    void ZsetHeading(const juce::String& heading);
    // The text label is width wide and as high as the text laid out 650 pixels wide, plus 20.
    void ZsetText(const juce::String& text, int width);

    void paint(juce::Graphics& g) override;
    void resized() override;
    // "Ok" ends with 0, closing the window with -1.
    void buttonClicked(juce::Button* button) override;
    void ZdialogWindowCloseRequested() override;

    juce::Label heading;
    juce::Label text;
    juce::TextButton okButton;
    ZScrollWindow scroll;

private:
    ZUserInfoDisplayDialog();
    static std::unique_ptr<ZUserInfoDisplayDialog> C_Singleton;
};
