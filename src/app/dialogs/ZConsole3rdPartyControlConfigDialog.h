#pragma once
// Gives, changes or removes the third-party name of one control element's DSP parameter and
// shows what a third-party controller sees of it. "Ok" closes with 1 after a change; "Cancel"
// and closing the window give 0.
#include "app/dialogs/ZBaseDialog.h"
#include "gui/foundation/ZScrollWindow.h"

#include <memory>

class ZControlBaseComponent;
class ZDSPModuleComponent;

class ZConsole3rdPartyControlConfigScreen : public juce::Component, public juce::TextEditor::Listener
{
public:
    ZConsole3rdPartyControlConfigScreen();
    ~ZConsole3rdPartyControlConfigScreen() override;

    void ZsetupScreen(ZControlBaseComponent* control);
    // Runs "Ok": true when the name was created, changed or removed (the dialog then closes).
    bool ZapplyName();

    void paint(juce::Graphics& g) override;
    void resized() override;
    void textEditorTextChanged(juce::TextEditor& editor) override;
    void textEditorReturnKeyPressed(juce::TextEditor& editor) override;
    void textEditorEscapeKeyPressed(juce::TextEditor& editor) override;

    // Kinds 1 and 5 bind a maker DSP parameter.
    bool ZisBoundToDSP() const;
    ZDSPModuleComponent* ZgetModule() const;
    // 100 for a Varnello parameter, 1,000 otherwise.
    int ZgetMaximumNames() const;

    ZControlBaseComponent* control = nullptr; // not owned
    juce::String currentName;
    juce::String enteredName;
    int nameTop = 10, configTop = 75;
    juce::OwnedArray<juce::Label> captions;
    juce::TextEditor nameBox;
    // Data type, capability, max, min, raw max, raw min, toggle, increment.
    juce::OwnedArray<juce::TextEditor> infoBoxes;
    juce::Array<ZDialogScreenListener*> listeners; // not owned

private:
    void zrestoreName();

    JUCE_DECLARE_NON_COPYABLE(ZConsole3rdPartyControlConfigScreen)
};

class ZConsole3rdPartyControlConfigDialog : public ZBaseDialog, public juce::Component, public juce::Button::Listener
{
public:
    ZConsole3rdPartyControlConfigDialog();
    ~ZConsole3rdPartyControlConfigDialog() override;
    static ZConsole3rdPartyControlConfigDialog* ZgetInstance();
    static void ZsetupDialog(ZControlBaseComponent* control);

    void ZdialogScreenActionHandler(ZorvanDialogScreenAction action) override;
    void focusGained(FocusChangeType cause) override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* button) override;

    juce::TextButton okButton, cancelButton;

    static std::unique_ptr<ZConsole3rdPartyControlConfigDialog> C_Singleton;
    static ZConsole3rdPartyControlConfigScreen* C_3rdPartyScreen;
    static ZScrollWindow* C_3rdPartyScroll;

private:
    JUCE_DECLARE_NON_COPYABLE(ZConsole3rdPartyControlConfigDialog)
};
