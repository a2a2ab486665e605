#pragma once
// The "USB Config" tab of a ZWP I/O box: the USB port toggle that takes effect at once, and the
// USB device name and connection type in a modify/apply cycle that reads the settings back.
#include "app/dialogs/ZDeviceSetupScreen.h"
#include "gui/foundation/ZTextEditor.h"

class ZDeviceSetupUSBScreen : public ZDeviceSetupScreen,
                              public juce::TextEditor::Listener,
                              public juce::ComboBox::Listener
{
public:
    ZDeviceSetupUSBScreen();
    ~ZDeviceSetupUSBScreen() override;

    void ZdeviceStatusFlagChangedHandler(ZComponent* component) override;
    void ZactivateScreen(ZPhysicalDevice* device) override;
    void ZdeActivateScreen() override;
    void buttonClicked(juce::Button* button) override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    void textEditorReturnKeyPressed(juce::TextEditor&) override { zcheckUSBName(); }
    void textEditorEscapeKeyPressed(juce::TextEditor&) override { zcheckUSBName(); }
    void textEditorFocusLost(juce::TextEditor&) override { zcheckUSBName(); }
    void comboBoxChanged(juce::ComboBox*) override {}

    bool portFlag = false;
    juce::String storedName;
    bool modifyMode = false;

    ZTextEditor nameEditor;
    juce::ComboBox typeBox;
    juce::TextButton cancelButton;
    juce::TextButton modifyButton;
    juce::TextButton applyButton;
    juce::TextButton portToggle;

private:
    bool zisUSBBox() const;
    void zupdateUSBInfo();
    void zupdateUSBModifyState();
    void zcheckUSBName();

    JUCE_DECLARE_NON_COPYABLE(ZDeviceSetupUSBScreen)
};
