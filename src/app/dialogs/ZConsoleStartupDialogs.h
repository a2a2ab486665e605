#pragma once
// The dialogs of the start-up: region and language on the first run, then the start-up
// choice while DISPLAY_STARTUP is on. Each is one instance, shown through ZModalDialog; the
// shell reads the answer in its dialog result handler.
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// Ends the dialog with a result: the enclosing dialog window's modal state, or, outside a
// window, the result listeners of ZModalDialog with the dialog's ID.
void ZcloseStartupDialog(juce::Component& dialog, int dialogID, int result);

// A message, a combo box of choices and an Ok button, 500 x 230.
class ZConsoleChoiceSetupDialog : public juce::Component, public juce::Button::Listener
{
public:
    ZConsoleChoiceSetupDialog(const juce::String& message, int dialogID);
    // The chosen item ID (the stored value plus 1).
    int ZgetSelectedItemID() const { return choices.getSelectedId(); }
    void resized() override;
    void buttonClicked(juce::Button* button) override;

    juce::Label messageLabel;
    juce::ComboBox choices;
    juce::TextButton okButton;
    int dialogID = 0;
};

class ZConsoleRegionSetupDialog : public ZConsoleChoiceSetupDialog
{
public:
    static ZConsoleRegionSetupDialog* ZgetInstance();
    // Offers the regions from Europe on (never "All"), Europe selected.
    void ZloadDialogData();

    static std::unique_ptr<ZConsoleRegionSetupDialog> C_Singleton;

private:
    ZConsoleRegionSetupDialog();
};

class ZConsoleLanguageSetupDialog : public ZConsoleChoiceSetupDialog
{
public:
    static ZConsoleLanguageSetupDialog* ZgetInstance();
    // Offers the languages but Italian, English selected.
    void ZloadDialogData();

    static std::unique_ptr<ZConsoleLanguageSetupDialog> C_Singleton;

private:
    ZConsoleLanguageSetupDialog();
};

// What to do first: results 1 new project, 2 open a project, 3 network view, 4 Dante view,
// -1 exit; 650 x 430.
class ZConsoleStartUpDialog : public juce::Component, public juce::Button::Listener
{
public:
    static ZConsoleStartUpDialog* ZgetInstance();
    void ZloadDialogData(const juce::String& heading);
    // The built-in image of the name becomes the logo; an empty name drops it, an unknown
    // one keeps the previous logo.
    void ZloadLogo(const juce::String& resourceName);
    // The logo's drawn size: at most 150 wide, then at most 50 high, proportions kept.
    static juce::Point<int> ZlogoDrawSize(int width, int height);
    void paint(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* button) override;

    juce::Label heading;
    juce::OwnedArray<juce::TextButton> actionButtons; // results 1 to 4
    juce::OwnedArray<juce::Label> descriptions;
    juce::ToggleButton doNotShowToggle;
    juce::Label doNotShowLabel;
    juce::TextButton exitButton;
    juce::Image logo;

    static std::unique_ptr<ZConsoleStartUpDialog> C_Singleton;

private:
    ZConsoleStartUpDialog();
};

namespace ZConsoleStartupDialogs
{
// Deletes the three instances that exist (the shutdown).
void ZdeleteInstances();
} // namespace ZConsoleStartupDialogs
