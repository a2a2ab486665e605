#pragma once
// The "Network" tab of the maker's device set-up: the control network section with its
// change / apply / cancel cycle that sends the new addressing to the device, room for the
// DNS and time-zone section, and the connectivity tests with the UDP statistics chart.
#include "app/dialogs/ZDeviceSetupDialog.h"
#include "gui/foundation/ZTextEditor.h"

class ZVarnelloPhysicalDevice;
class ZVarnelloDeviceProxy;

class ZDeviceSetupNetworkScreen : public ZDeviceSetupScreen,
                                  public ZModalDialogResultListener,
                                  public juce::TextEditor::Listener,
                                  public juce::ComboBox::Listener,
                                  public juce::ActionListener,
                                  public juce::Timer
{
public:
    ZDeviceSetupNetworkScreen();
    ~ZDeviceSetupNetworkScreen() override;

    void ZactivateScreen(ZPhysicalDevice* device) override;
    void ZdeActivateScreen() override;
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;
    void buttonClicked(juce::Button* button) override;
    // The interface chosen for the UDP statistics run (dialog ID 1).
    void ZmodalDialogResultCallback(int dialogID, int result) override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    void textEditorReturnKeyPressed(juce::TextEditor& editor) override;
    void comboBoxChanged(juce::ComboBox*) override {}
    void actionListenerCallback(const juce::String&) override {}
    void timerCallback() override {}

    static constexpr int C_interfaceDialogID = 1;

    // Flags and section tops of the last activation.
    bool isVarnello = false;
    bool clockFlag = false;
    bool netTestFlag = false;
    int networkTop = 10;
    int timeTop = 10;
    int testTop = 10;
    bool networkEditing = false;
    bool timeEditing = false;
    bool isTolmar = false;
    bool setNetFlag = false;
    bool statisticsRunning = false;

    ZTextEditor ipEditor;
    ZTextEditor maskEditor;
    ZTextEditor gatewayEditor;
    juce::ToggleButton dhcpToggle;
    ZTextEditor dnsEditor;
    juce::TextButton changeNetworkButton;
    juce::TextButton applyButton;
    juce::TextButton cancelButton;
    juce::TextButton tcpTestButton;
    juce::TextButton udpTestButton;
    juce::TextButton statisticsButton;

    // Working values: addresses as four bytes, first byte of the dotted form first.
    unsigned char ipAddress[4]{};
    unsigned char subnetMask[4]{};
    unsigned char gateway[4]{};
    bool dhcp = false;
    unsigned char dnsAddress[4]{};
    juce::StringArray interfaceList;

private:
    ZVarnelloPhysicalDevice* zgetVarnelloDevice() const;
    ZVarnelloDeviceProxy* zgetVarnelloProxy() const;
    bool zisDeviceOnline() const;
    void zupdateNetworkDataFromProxy();
    void zsetNetworkEditorEnableState(bool);
    void zleaveNetworkEditing(bool reload);
    void zapplyNetwork();
    // Converts an editor's text into its working value; on a bad address warns and puts the
    // device's value back. True when the text was a valid address.
    bool ztakeAddress(juce::TextEditor& editor, bool dnsBox);
    void zrestoreAddress(juce::TextEditor& editor);
    void zsetStatisticsButtonText();
    void zstartStatistics(const juce::String& interfaceAddress);

    JUCE_DECLARE_NON_COPYABLE(ZDeviceSetupNetworkScreen)
};
