#pragma once
// The "Dante Network Setup" tab of the forced-Dante set-up dialog: shows the addressing the
// device reports for its first Dante interface and forces new addressing onto it through the
// device's own protocol (the second interface is set to DHCP).
#include "app/dialogs/ZDeviceSetupScreen.h"
#include "gui/foundation/ZTextEditor.h"
#include "model/dante/ZDanteConnectionDetailDevice.h"

class ZDeviceSetupForceDanteNetworkScreen : public ZDeviceSetupScreen,
                                            public ZDanteDetailListener,
                                            public juce::TextEditor::Listener
{
public:
    ZDeviceSetupForceDanteNetworkScreen();
    ~ZDeviceSetupForceDanteNetworkScreen() override;

    void ZactivateScreen(ZPhysicalDevice* device) override;
    void ZdeActivateScreen() override;
    void changeListenerCallback(juce::ChangeBroadcaster*) override;
    void buttonClicked(juce::Button* button) override;
    void ZdanteDeviceDetailUpdatedHandler() override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    void textEditorReturnKeyPressed(juce::TextEditor& editor) override;

    static const unsigned char C_emptyIP[4];

    bool hasDevice = false;
    int sectionTop = 70;
    bool editing = false;

    ZTextEditor ipEditor;
    ZTextEditor maskEditor;
    ZTextEditor gatewayEditor;
    juce::ToggleButton dhcpToggle;
    juce::TextButton changeButton;
    juce::TextButton applyButton;
    juce::TextButton cancelButton;

    // Working values of Dante interface 1, first byte of the dotted form first.
    unsigned char ipAddress[4]{};
    unsigned char subnetMask[4]{};
    unsigned char gateway[4]{};
    bool dhcp = false;

private:
    void zupdateNetworkDataFromProxy();
    void zsetEditorsEnabled(bool editable);
    void zleaveEditing();
    void zapply();
    // Takes the editor's address into its working value; on a bad text warns and puts the
    // device's value back. True when valid.
    bool ztakeAddress(juce::TextEditor& editor);

    JUCE_DECLARE_NON_COPYABLE(ZDeviceSetupForceDanteNetworkScreen)
};
