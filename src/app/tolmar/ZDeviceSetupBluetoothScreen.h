#pragma once
// The "Bluetooth Configuration" tab of a ZWP I/O box: radio, pairing button and LED toggles that
// take effect at once, the broadcast name, connection mode, profile and PIN in a modify/apply
// cycle, and the clear-pairing and disconnect actions. The PIN is shown masked.
#include "app/dialogs/ZDeviceSetupScreen.h"
#include "gui/foundation/ZTextEditor.h"

class ZDeviceSetupBluetoothScreen : public ZDeviceSetupScreen,
                                    public juce::TextEditor::Listener,
                                    public juce::ComboBox::Listener
{
public:
    ZDeviceSetupBluetoothScreen();
    ~ZDeviceSetupBluetoothScreen() override;

    void ZdeviceStatusFlagChangedHandler(ZComponent* component) override;
    void ZactivateScreen(ZPhysicalDevice* device) override;
    void ZdeActivateScreen() override;
    void buttonClicked(juce::Button* button) override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    void textEditorReturnKeyPressed(juce::TextEditor&) override { zcheckBluetoothName(); }
    void textEditorEscapeKeyPressed(juce::TextEditor&) override { zcheckBluetoothName(); }
    void textEditorFocusLost(juce::TextEditor&) override { zcheckBluetoothName(); }
    void comboBoxChanged(juce::ComboBox*) override {}

    bool radioFlag = false;
    bool pairingFlag = false;
    bool ledFlag = false;
    bool pinFlag = false;
    juce::String storedName;
    bool modifyMode = false;

    juce::TextButton radioToggle;
    ZTextEditor nameEditor;
    juce::ComboBox modeBox;
    juce::ComboBox profileBox;
    juce::TextButton pinToggle;
    ZTextEditor pinEditor;
    juce::TextButton cancelButton;
    juce::TextButton modifyButton;
    juce::TextButton applyButton;
    juce::TextButton pairingToggle;
    juce::TextButton ledToggle;
    juce::TextButton clearButton;
    juce::TextButton disconnectButton;

private:
    bool zisBluetoothBox() const;
    void zupdateBluetoothInfo();
    void zupdateBluetoothModifyState();
    void zcheckBluetoothName();
    void zshowToggles();
    // Sends a toggle's new value to target when the proxy is a ZWP I/O proxy.
    void zsendFlag(const char* target, bool on);

    JUCE_DECLARE_NON_COPYABLE(ZDeviceSetupBluetoothScreen)
};
