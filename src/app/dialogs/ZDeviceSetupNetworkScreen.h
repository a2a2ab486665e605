#pragma once
// The "Network" tab of the maker's device set-up: the control network section with its
// change / apply / cancel cycle that sends the new addressing to the device, the DNS and
// time-zone section with the device clock read once a second, and the connectivity tests
// with the UDP statistics chart.
#include "app/dialogs/ZDeviceSetupDialog.h"
#include "gui/foundation/ZTextEditor.h"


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
    // A zone chosen in the time-zone box.
    void comboBoxChanged(juce::ComboBox* box) override;
    // Repaints when the clock proxy reports a clock read.
    void actionListenerCallback(const juce::String& message) override;
    // Queues a clock read on the clock proxy unless one of its commands is still pending.
    void timerCallback() override;

    // The clock line as painted; inStep false when it is drawn red (not within 30 s of the
    // computer's clock, or empty). Empty text without a clock proxy.
    juce::String ZgetClockLine(bool& inStep) const;

    static constexpr int C_interfaceDialogID = 1;

    // Flags and section tops of the last activation.
    bool offersSetup = false;
    bool clockFlag = false;
    bool netTestFlag = false;
    int networkTop = 10;
    int timeTop = 10;
    int testTop = 10;
    bool networkEditing = false;
    bool timeEditing = false;
    bool dnsWithNetwork = false;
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
    ZTextEditor timeDnsEditor;
    juce::ToggleButton networkTimeToggle;
    juce::ComboBox timeZoneBox;
    ZTextEditor customZoneEditor;
    juce::ToggleButton daylightToggle;
    juce::TextButton changeTimeButton;
    juce::TextButton timeApplyButton;
    juce::TextButton timeCancelButton;
    juce::TextButton tcpTestButton;
    juce::TextButton udpTestButton;
    juce::TextButton statisticsButton;

    // Working values: addresses as four bytes, first byte of the dotted form first.
    unsigned char ipAddress[4]{};
    unsigned char subnetMask[4]{};
    unsigned char gateway[4]{};
    bool dhcp = false;
    unsigned char dnsAddress[4]{};
    bool networkTime = false;
    int timeZoneRow = 0; // 0: the custom zone
    juce::String timeZoneRule;
    bool daylightSaving = false;
    juce::StringArray interfaceList;
    // The attached device's proxy when the device reads its clock (not owned); listened to while attached.
    ZDeviceProxy* clockProxy = nullptr;

private:
    // The attached device when it offers the network page's set-up, else null.
    ZPhysicalDevice* zsetupDevice() const;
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
    // The clock proxy while it is still the attached device's proxy, else null.
    ZDeviceProxy* zliveClockProxy() const;
    void zreleaseClockProxy();
    void zupdateTimeDataFromProxy();
    // Reads the chosen row's rule and daylight-saving flag (the custom row: the editor's text).
    void zreadZoneRow();
    // The same, then shows the rule in the custom editor (fixed rows) and the flag in its toggle.
    void ztakeZoneRow();
    void zsetTimeEditorEnableState(bool editing);
    bool zobtainTimeSettingFromUI();
    void zapplyTime();
    void zleaveTimeEditing(bool reload);
    void zsetTestButtonsEnabled(bool enabled);
    void zstartStatistics(const juce::String& interfaceAddress);

    JUCE_DECLARE_NON_COPYABLE(ZDeviceSetupNetworkScreen)
};
