#pragma once
// The set-up dialog of a device's control IP and its device-specific parameters: a screen in a
// scroll window with the address and one typed row per parameter description, Ok (result 0,
// the edited parameters written back) and Cancel (result 1). Closing the window is Cancel.
#include "gui/foundation/ZModalDialog.h"
#include "gui/foundation/ZScrollWindow.h"
#include "ids/generic/ZDeviceGenericParameterID.h"
#include "model/devices/ZBaseDevice.h"

#include <memory>

// Edits a working copy of the caller's parameters and an address text; Return or leaving an
// editor commits its text, Escape shows its stored value again.
class ZConsoleDeviceIPMappingScreen : public juce::Component, private juce::TextEditor::Listener
{
public:
    ZConsoleDeviceIPMappingScreen();
    ~ZConsoleDeviceIPMappingScreen() override;

    // Takes the address, copies the caller's parameters (a null one keeps the previous copy) and
    // builds one row per description.
    void ZsetupDialog(const juce::String& address, ZDeviceGenericParameterID* id,
                      const ZGenericParameterDescriptionList* descriptions);
    void zreloadValueToScreen();
    // Commits every editor's text as Return does; false when the address was refused.
    bool ZcommitEdits();
    // Writes the working copy into the caller's parameters, when there are any.
    void ZwriteBack();

    void paint(juce::Graphics& g) override;
    void resized() override;

    juce::String addressText;
    ZDeviceGenericParameterID workingCopy;
    juce::Label ipCaption;
    juce::TextEditor addressEditor;
    juce::OwnedArray<juce::Label> nameLabels, typeLabels;
    juce::OwnedArray<juce::TextEditor> valueEditors;
    juce::Array<juce::uint32> rowTypes;
    int firstTop = 10, secondTop = 75;
    bool rowsShown = false;

private:
    // The focus-loss notice arrives late, after the next editor may hold new typing: a commit
    // shows again only its own editor's stored value.
    void textEditorReturnKeyPressed(juce::TextEditor& editor) override { zcommit(editor), zreload(editor); }
    void textEditorFocusLost(juce::TextEditor& editor) override { zcommit(editor), zreload(editor); }
    void textEditorEscapeKeyPressed(juce::TextEditor& editor) override { zreload(editor); }
    bool zcommit(juce::TextEditor& editor);
    void zreload(juce::TextEditor& editor);

    ZDeviceGenericParameterID* callerID = nullptr; // not owned
};

class ZConsoleDeviceIPMappingDialog : public juce::Component,
                                      public ZDialogWindowCloseHandler,
                                      private juce::Button::Listener,
                                      private juce::DeletedAtShutdown
{
    // First: the references below are bound to the screen.
    std::unique_ptr<ZConsoleDeviceIPMappingScreen> screen;
    std::unique_ptr<ZScrollWindow> scroll;

public:
    static constexpr int C_okResult = 0;
    static constexpr int C_cancelResult = 1;
    static constexpr const char* C_ipEditorName = "IP Address";

    static ZConsoleDeviceIPMappingDialog* ZgetInstance();

    void ZsetupDialog(const juce::String& ip, ZDeviceGenericParameterID* parameter,
                      const ZGenericParameterDescriptionList* descriptions);
    // The dialog's size for a number of descriptions: 640 wide, 130 high without any, else
    // 180 + 25 a description.
    static juce::Rectangle<int> ZdialogSize(int descriptions);

    void ZdialogWindowCloseRequested() override;
    void resized() override;
    void paint(juce::Graphics& g) override;

    static ZConsoleDeviceIPMappingScreen* C_genericScreen; // view: the open dialog's screen
    static ZScrollWindow* C_genericScroll;                 // view: the open dialog's scroll window

    juce::TextButton okButton, cancelButton;
    // The screen's address editor and the address the dialog ended with.
    juce::TextEditor& ipEditor;
    juce::String& ipText;

    // Made at its first use; gone at the GUI layer's shutdown (the family's view descriptor).
    static void ZdeleteInstance();

    ZConsoleDeviceIPMappingDialog();
    ~ZConsoleDeviceIPMappingDialog() override;

private:
    void buttonClicked(juce::Button* button) override;
    void zclose(int result);

    static std::unique_ptr<ZConsoleDeviceIPMappingDialog> C_Singleton;
};
