#pragma once
// Asks the user to pick one of the computer's interface addresses. "Ok" closes with the
// chosen entry's position in the caller's list + 1; closing the window gives 0 (no choice).
#include "app/dialogs/ZBaseDialog.h"
#include "gui/foundation/ZScrollWindow.h"

#include <memory>

class ZNetworkInterfaceSelectionScreen : public ZWorkAreaWindow
{
public:
    ZNetworkInterfaceSelectionScreen();
    ~ZNetworkInterfaceSelectionScreen() override;

    void paint(juce::Graphics& g) override;
    void resized() override;

    juce::Label promptLabel;
    juce::ComboBox choiceBox;

private:
    JUCE_DECLARE_NON_COPYABLE(ZNetworkInterfaceSelectionScreen)
};

class ZNetworkInterfaceSelectionDialog : public ZBaseDialog, public juce::Component, public juce::Button::Listener
{
public:
    // Built once by the dialogs' start-up; callers use ZgetInstance.
    ZNetworkInterfaceSelectionDialog();
    ~ZNetworkInterfaceSelectionDialog() override;
    static ZNetworkInterfaceSelectionDialog* ZgetInstance();

    // Offers the non-empty choices, each under its position + 1, the first one selected.
    static void ZsetSelectionStringArray(const juce::String& prompt, const juce::StringArray& choices);

    void paint(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* button) override;

    juce::TextButton okButton;

    static std::unique_ptr<ZNetworkInterfaceSelectionDialog> C_Singleton;
    static ZNetworkInterfaceSelectionScreen* C_networkScreen;
    static ZScrollWindow* C_networkScroll;

private:
    JUCE_DECLARE_NON_COPYABLE(ZNetworkInterfaceSelectionDialog)
};
