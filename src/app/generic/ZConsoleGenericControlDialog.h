#pragma once
// Binds a control element to a device driven by an XML-described generic protocol: the device's
// IP, the value range and decimals, the protocol and its four messages, and the protocol's key
// values. It edits a working copy; "Ok" (result 0) writes it back, "Cancel" and closing the
// window (result 1) leave the caller's identifier and control untouched.
#include "app/dialogs/ZScreenDialog.h"
#include "gui/foundation/ZScrollWindow.h"
#include "gui/foundation/ZTextEditor.h"
#include "ids/generic/ZDSPGenericParameterID.h"

#include <array>
#include <memory>
#include <vector>

class ZControlBaseComponent;
class ZGenericParameterIDDescription;

class ZConsoleGenericControlScreen : public juce::Component,
                                     public juce::Button::Listener,
                                     public juce::TextEditor::Listener,
                                     public juce::ComboBox::Listener
{
public:
    using Descriptions = std::vector<std::unique_ptr<ZGenericParameterIDDescription>>;
    // The four message roles: write, write reply, read, read reply.
    static constexpr int C_messageRoles = 4;

    struct Row
    {
        juce::Label name, type;
        ZTextEditor value;
    };

    ZConsoleGenericControlScreen();
    ~ZConsoleGenericControlScreen() override;

    void ZsetupScreen(ZControlBaseComponent* control, ZDSPGenericParameterID* id);
    // Writes the working copy into the identifier and fills an unset control range.
    void ZacceptScreen();

    void zreconstructParamKeyFields();
    void zreconstructComboBox();
    void zreloadValueToScreen();

    void textEditorReturnKeyPressed(juce::TextEditor& editor) override;
    void textEditorFocusLost(juce::TextEditor& editor) override;
    void textEditorEscapeKeyPressed(juce::TextEditor& editor) override;
    void comboBoxChanged(juce::ComboBox* box) override;
    void buttonClicked(juce::Button* button) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    ZDSPGenericParameterID workingCopy;
    ZTextEditor ipEditor, maxEditor, minEditor;
    juce::ComboBox decimalBox, protocolBox;
    std::array<juce::ComboBox, C_messageRoles> messageBoxes;
    juce::OwnedArray<Row> rows;

private:
    juce::uint32& zmessageID(int role);
    // Fills the message lists from the protocol definition, with "None" (ID -1) first when asked;
    // takes its key descriptions. False when the ID names no generic protocol.
    bool zloadProtocol(juce::uint32 protocolID, bool withNone, bool initialiseKeys);
    void zfillOnly(int label);
    void zsizeScreen();
    void zcommitText(juce::TextEditor& editor);

    std::array<juce::Label, 5 + C_messageRoles> captions;
    ZControlBaseComponent* control = nullptr; // not owned
    ZDSPGenericParameterID* caller = nullptr;  // not owned
    const Descriptions* descriptions = nullptr; // not owned: the protocol definition's list

    JUCE_DECLARE_NON_COPYABLE(ZConsoleGenericControlScreen)
};

class ZConsoleGenericControlDialog : public ZScreenDialog<ZConsoleGenericControlScreen>
{
public:
    ZConsoleGenericControlDialog();
    static ZConsoleGenericControlDialog* ZgetInstance();

    void ZsetupDialog(ZControlBaseComponent* control, ZDSPGenericParameterID* id);

    static std::unique_ptr<ZConsoleGenericControlDialog> C_Singleton;
    static ZConsoleGenericControlScreen* C_genericScreen;
    static ZScrollWindow* C_genericScroll;

private:
    ZControlBaseComponent* control = nullptr; // not owned
    ZDSPGenericParameterID* id = nullptr;      // not owned

    JUCE_DECLARE_NON_COPYABLE(ZConsoleGenericControlDialog)
};
