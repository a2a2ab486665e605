#pragma once
// The set-up dialog of a VA232 gateway (a serial line carried over the network) and its three
// tab pages: the name and identity, the gateway's own network settings, and its serial line with
// the operating mode. The network and serial pages send their settings with the gateway's one
// configuration command; every page reads the gateway through its physical device.
#include "app/dialogs/ZDeviceSetupDialog.h"
#include "gui/foundation/ZTextEditor.h"
#include "ids/va232/ZVA232DeviceID.h"

#include <memory>
#include <vector>

class ZVA232PhysicalDevice;

// What the pages show of a gateway, copied under its proxy's identity lock.
struct ZVA232GatewayView
{
    bool hasProxy = false;
    bool hasGatewayIdentity = false; // the proxy's identity is a gateway's
    juce::String name;
    juce::String model;
    unsigned char mac[6] = {0, 0, 0, 0, 0, 0};
    unsigned char ip[4] = {0, 0, 0, 0};
    unsigned char mask[4] = {0, 0, 0, 0};
    unsigned char gateway[4] = {0, 0, 0, 0};
    juce::uint16 devicePort = 0;
    juce::uint8 mode = 1;
    juce::int32 baudRate = 600;
    juce::uint8 lineParameters = 3;
    unsigned char targetIP[4] = {0, 0, 0, 0};
    juce::uint16 targetPort = 0;

    static ZVA232GatewayView Zread(const ZPhysicalDevice* device);
};

// What the three pages share: the attached gateway, its online state, the copy of its identity
// that carries new settings, the row layout and the drawing of groups and captions.
class ZVA232DeviceSetupScreen : public ZDeviceSetupScreen
{
public:
    ZVA232DeviceSetupScreen() = default;

    // The copy's fields from the gateway's identity (null without a gateway identity).
    const ZVA232DeviceID* ZgetIdentityCopy() const { return identityCopy.get(); }

    // The value column of a group's row.
    juce::Rectangle<int> ZrowField(int top, int row) const { return {195, top + 20 + 25 * row, getWidth() - 265, 20}; }

protected:
    ZVA232PhysicalDevice* zgetGateway() const;
    bool zisOnline() const;
    // A fresh copy of the attached gateway's identity, or none.
    void zcopyIdentity();
    // Hands the copy to the gateway's proxy: the result note on success; refused (nothing sent,
    // the failure note) without a copy. True when queued.
    bool zsendIdentityCopy();
    void zdrawGroup(juce::Graphics& g, int top, int height, int captionLabel) const;
    void zdrawCaption(juce::Graphics& g, int top, int row, const juce::String& text) const;
    static void zsetFieldState(juce::Component& field, bool enabled);
    // A port field holding 1 to 65535; else the invalid-address box and the stored port back.
    static bool zcheckPortField(juce::TextEditor& editor, juce::uint16 stored, juce::NotificationType how);
    // The address typed in the field into value; else the invalid-address box, then the
    // gateway's address of that kind (read after the box) into value and the field.
    bool zcheckAddressField(juce::TextEditor& editor, unsigned char* value,
                            unsigned char (ZVA232GatewayView::*fallback)[4], juce::NotificationType how) const;
    // Shows the component when it should show, else hides it; the component stays a child.
    static void zshow(juce::Component& c, bool shown) { c.setVisible(shown); }

    ZVA232DeviceID::Ptr identityCopy;

private:
    JUCE_DECLARE_NON_COPYABLE(ZVA232DeviceSetupScreen)
};

// "General": the gateway's name with its modify / apply / cancel cycle and its identity.
class ZVA232DeviceSetupGeneralScreen : public ZVA232DeviceSetupScreen, public juce::TextEditor::Listener
{
public:
    ZVA232DeviceSetupGeneralScreen();
    ~ZVA232DeviceSetupGeneralScreen() override;

    void ZactivateScreen(ZPhysicalDevice* device) override;
    void ZdeActivateScreen() override;
    void changeListenerCallback(juce::ChangeBroadcaster*) override { repaint(); }
    void buttonClicked(juce::Button* button) override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    void textEditorReturnKeyPressed(juce::TextEditor& editor) override;
    void textEditorEscapeKeyPressed(juce::TextEditor& editor) override;

    static constexpr int C_maxNameLength = 32;

    bool nameGroupShown = false;
    bool identityGroupShown = false;
    int nameTop = 0;
    int identityTop = 0;
    bool editing = false;
    ZTextEditor nameEditor;
    juce::TextButton cancelButton;
    juce::TextButton modifyButton;

private:
    bool zapplyNameChange();
    void zcancelNameChange();

    JUCE_DECLARE_NON_COPYABLE(ZVA232DeviceSetupGeneralScreen)
};

// "Network": the gateway's address, port, mask and gateway address.
class ZVA232DeviceSetupNetworkScreen : public ZVA232DeviceSetupScreen, public juce::TextEditor::Listener
{
public:
    ZVA232DeviceSetupNetworkScreen();
    ~ZVA232DeviceSetupNetworkScreen() override;

    void ZactivateScreen(ZPhysicalDevice* device) override;
    void ZdeActivateScreen() override;
    void changeListenerCallback(juce::ChangeBroadcaster*) override;
    void buttonClicked(juce::Button* button) override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    void textEditorReturnKeyPressed(juce::TextEditor& editor) override;

    bool groupShown = false;
    int groupTop = 0;
    bool editing = false;
    ZTextEditor ipEditor;
    ZTextEditor portEditor;
    ZTextEditor maskEditor;
    ZTextEditor gatewayEditor;
    juce::TextButton changeButton;
    juce::TextButton applyButton;
    juce::TextButton cancelButton;
    juce::uint16 port = 0;
    unsigned char ipAddress[4]{};
    unsigned char subnetMask[4]{};
    unsigned char gateway[4]{};

private:
    void zupdateNetworkDataFromProxy();
    // Checks one field; a refused one is reported and put back. True when valid.
    bool zcheckField(juce::TextEditor& editor);
    void zendEdit();
    void zapply();

    JUCE_DECLARE_NON_COPYABLE(ZVA232DeviceSetupNetworkScreen)
};

// "Serial Interface": the operating mode, the serial line and, in mode 1, the target device.
class ZVA232DeviceSetupSerialScreen : public ZVA232DeviceSetupScreen,
                                      public juce::TextEditor::Listener,
                                      public juce::ComboBox::Listener
{
public:
    ZVA232DeviceSetupSerialScreen();
    ~ZVA232DeviceSetupSerialScreen() override;

    void ZactivateScreen(ZPhysicalDevice* device) override;
    void ZdeActivateScreen() override;
    void buttonClicked(juce::Button* button) override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    void textEditorReturnKeyPressed(juce::TextEditor& editor) override;
    void comboBoxChanged(juce::ComboBox* box) override;

    static constexpr juce::uint8 C_targetMode = 1;

    bool modeGroupShown = false;
    bool serialGroupShown = false;
    bool targetGroupShown = false;
    int modeTop = 0;
    int serialTop = 0;
    int targetTop = 0;
    int buttonRow = 0;
    bool editing = false;
    juce::ComboBox modeList;
    juce::ComboBox baudList;
    juce::ComboBox dataSizeList;
    juce::ComboBox stopBitList;
    juce::ComboBox parityList;
    ZTextEditor targetIPEditor;
    ZTextEditor targetPortEditor;
    juce::TextButton modifyButton;
    juce::TextButton applyButton;
    juce::TextButton cancelButton;
    juce::uint16 targetPort = 0;
    unsigned char targetIP[4]{};
    juce::uint8 mode = 3;
    juce::int32 baudRate = 115200;
    juce::uint8 lineParameters = 3;

private:
    void zsetEditorEnableState(bool enable);
    void zupdateDataFromProxy();
    bool zcheckTarget(juce::TextEditor& editor, bool notify);
    void zendEdit();
    void zapply();
    std::vector<juce::ComboBox*> zlists() { return {&modeList, &baudList, &dataSizeList, &stopBitList, &parityList}; }

    JUCE_DECLARE_NON_COPYABLE(ZVA232DeviceSetupSerialScreen)
};

class ZVA232DeviceSetupDialog : public ZDeviceSetupTabbedDialog
{
public:
    ZVA232DeviceSetupDialog();
    ~ZVA232DeviceSetupDialog() override;
    // Made on the first call.
    static ZVA232DeviceSetupDialog* ZgetInstance();

    // Binds the gateway (a device of another class counts as none) and activates the current
    // tab's screen; with none, no screen stays bound.
    void ZopenForDevice(ZPhysicalDevice* device);

    ZDeviceSetupScreen* ZgetScreen(int index) const override;

    static std::unique_ptr<ZVA232DeviceSetupDialog> C_Singleton;
    static ZVA232DeviceSetupGeneralScreen* C_generalScreen;
    static ZVA232DeviceSetupNetworkScreen* C_networkScreen;
    static ZVA232DeviceSetupSerialScreen* C_serialScreen;

private:
    JUCE_DECLARE_NON_COPYABLE(ZVA232DeviceSetupDialog)
};
