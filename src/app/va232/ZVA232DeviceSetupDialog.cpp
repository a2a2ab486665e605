/*
 * Builds the gateway dialog with its three tabs and holds the code the tabs share, along with the
 * whole general page. Zread copies the proxy's identity into a plain view, which the pages use for
 * showing and for putting back refused input. New settings travel another way: a page takes a copy
 * of the identity, changes it and hands it to zsendIdentityCopy. The general page only shows data
 * and checks a typed name. Activation has to come first, because the helpers work on the attached
 * device.
 */
#include "app/va232/ZVA232DeviceSetupDialog.h"

#include "app/dialogs/ZDialogDrawing.h"
#include "core/ZLogger.h"
#include "core/ZUtility.h"
#include "gui/ZLookAndFeel.h"
#include "gui/foundation/ZGUIConstant.h"
#include "objects/ZMessageBox.h"
#include "proxy/va232/ZVA232PhysicalDevice.h"
#include "proxy/ZPhysicalDeviceManager.h"
#include "proxy/va232/ZVA232DeviceProxy.h"
#include "texts/ZLabelText.h"
#include "texts/ZLiteral.h"

#include <cstring>

namespace
{
// These numbers go to ZLabelText::ZgetLabelText, while the message numbers below go to
// ZLiteral::ZgetLiteral, so the two sets cannot be exchanged.
constexpr int c_generalLabel = 214;
constexpr int c_networkLabel = 215;
constexpr int c_serialLabel = 605;
constexpr int c_nameGroupLabel = 131;
constexpr int c_identityGroupLabel = 196;
constexpr int c_nameLabel = 188;
constexpr int c_macLabel = 21;
constexpr int c_modelLabel = 23;
constexpr int c_firmwareLabel = 192;
constexpr int c_modifyLabel = 220;
constexpr int c_applyLabel = 225;
// Messages.
constexpr int c_proceedMessage = 36;
constexpr int c_invalidNameMessage = 51;
constexpr int c_duplicateNameMessage = 52;
// Shown for a refused port as well as for a refused address.
constexpr int c_invalidAddressMessage = 53;
constexpr int c_setupDoneMessage = 54;
constexpr int c_setupFailedMessage = 55;
constexpr int c_sameNameMessage = 101;
constexpr int c_renameMessage = 103;
} // namespace

// ---- what the pages read of a gateway ----

ZVA232GatewayView ZVA232GatewayView::Zread(const ZPhysicalDevice* device)
{
    // Starts with the defaults of the struct, and they are what a caller gets without a device or
    // proxy. hasProxy tells that case from real zero values.
    ZVA232GatewayView view;
    ZDeviceProxy* proxy = device != nullptr ? device->ZgetDeviceProxy() : nullptr;
    if (proxy == nullptr)
        return view;
    view.hasProxy = true;
    const bool gatewayProxy = dynamic_cast<ZVA232DeviceProxy*>(proxy) != nullptr;
    // Everything is copied inside the callback, so the pages can use the view later without
    // holding the identity or its lock.
    proxy->ZreadDeviceIdentity(
        [&](const ZDeviceID* id)
        {
            if (id == nullptr)
                return 0;
            view.name = id->deviceName;
            view.model = id->deviceModelName;
            std::memcpy(view.mac, id->deviceMacAddress, 6);
            std::memcpy(view.ip, id->deviceIPAddress, 4);
            std::memcpy(view.mask, id->deviceSubnetMaskAddress, 4);
            std::memcpy(view.gateway, id->deviceGatewayAddress, 4);
            // The gateway fields need both a gateway proxy and a gateway identity. With either
            // missing, the name, model and addresses are still filled, but mode stays 1, baudRate
            // 600 and both ports 0.
            const auto* gateway = gatewayProxy ? dynamic_cast<const ZVA232DeviceID*>(id) : nullptr;
            if (gateway == nullptr)
                return 0;
            view.hasGatewayIdentity = true;
            view.devicePort = gateway->devicePort;
            view.mode = gateway->va232Mode;
            view.baudRate = (juce::int32) gateway->baudRate;
            view.lineParameters = gateway->serialParameter;
            std::memcpy(view.targetIP, gateway->targetIPAddress, 4);
            view.targetPort = gateway->targetPort;
            return 0;
        });
    return view;
}

// ---- shared page base ----

ZVA232PhysicalDevice* ZVA232DeviceSetupScreen::zgetGateway() const
{
    // Null both when nothing is attached and when the attached device is of another class, so
    // callers test one result for both.
    return dynamic_cast<ZVA232PhysicalDevice*>(attachedDevice);
}

bool ZVA232DeviceSetupScreen::zisOnline() const
{
    return attachedDevice != nullptr && attachedDevice->ZisDeviceOnline();
}

void ZVA232DeviceSetupScreen::zcopyIdentity()
{
    // The old copy goes first, so that an early return cannot leave the settings of an earlier
    // device ready to be sent.
    identityCopy = nullptr;
    ZDeviceProxy* proxy = attachedDevice != nullptr ? attachedDevice->ZgetDeviceProxy() : nullptr;
    if (proxy == nullptr)
        return;
    proxy->ZreadDeviceIdentity(
        [this](const ZDeviceID* id)
        {
            if (dynamic_cast<const ZVA232DeviceID*>(id) != nullptr)
            {
                identityCopy = new ZVA232DeviceID();
                identityCopy->ZcopyFromIDObject(id, false);
            }
            return 0;
        });
}

bool ZVA232DeviceSetupScreen::zsendIdentityCopy()
{
    ZDeviceProxy* proxy = attachedDevice != nullptr ? attachedDevice->ZgetDeviceProxy() : nullptr;
    // Without a gateway identity there is nothing whole to send.
    const bool queued = identityCopy != nullptr && ZVA232PhysicalDevice::ZconfigVA232Device(proxy, identityCopy.get());
    ZMessageBox::ZshowInfoMessage(ZLiteral::ZgetLiteral(queued ? c_setupDoneMessage : c_setupFailedMessage));
    return queued;
}

void ZVA232DeviceSetupScreen::zdrawGroup(juce::Graphics& g, int top, int height, int captionLabel) const
{
    ZdrawDialogGroupBox(g, {50, top, getWidth() - 100, height}, ZLabelText::ZgetLabelText(captionLabel));
}

void ZVA232DeviceSetupScreen::zdrawCaption(juce::Graphics& g, int top, int row, const juce::String& text) const
{
    g.setColour(ZGUIConstant::C_dialogScreenTextColour);
    g.setFont(juce::Font(ZLookAndFeel::C_fontSizeLarge));
    // Uses the same row step as ZrowField, so caption and value line up: row 1 of a group at top
    // 10 lies at 10 + 20 + 25 = 55.
    g.drawText(text, 75, top + 20 + 25 * row, 120, 20, juce::Justification::centredLeft, true);
}

void ZVA232DeviceSetupScreen::zsetFieldState(juce::Component& field, bool enabled)
{
    field.setEnabled(enabled);
    const juce::Colour colour = enabled ? ZGUIConstant::C_fieldEnabledColour : ZGUIConstant::C_fieldDisabledColour;
    // The background colour has a different id in each component class, so the class is found
    // first. Another kind of component is only enabled or disabled and repainted.
    if (auto* editor = dynamic_cast<juce::TextEditor*>(&field))
        editor->setColour(juce::TextEditor::backgroundColourId, colour);
    else if (auto* box = dynamic_cast<juce::ComboBox*>(&field))
        box->setColour(juce::ComboBox::backgroundColourId, colour);
    field.repaint();
}

bool ZVA232DeviceSetupScreen::zcheckPortField(juce::TextEditor& editor, juce::uint16 stored, juce::NotificationType how)
{
    // The number is kept in 64 bits until its range is checked. Cut to 16 bits first, 65536 would
    // turn into 0 and 65537 would pass as port 1.
    const juce::int64 typed = ZUtility::ZreadDecimal(editor.getText());
    if (typed >= 1 && typed <= 65535)
        return true;
    ZMessageBox::ZshowWarningMessage(ZLiteral::ZgetLiteral(c_invalidAddressMessage));
    // The caller's how decides whether listeners hear of the text put back.
    editor.setText(juce::String(stored), how);
    return false;
}

bool ZVA232DeviceSetupScreen::zcheckAddressField(juce::TextEditor& editor, unsigned char* value,
                                                 unsigned char (ZVA232GatewayView::*fallback)[4],
                                                 juce::NotificationType how) const
{
    // Parsed into a local array, so a failed conversion cannot leave a half-written address in
    // value.
    unsigned char parsed[4] = {};
    if (ZUtility::ZconvertStringToIPAddress(editor.getText().trim(), parsed))
    {
        std::memcpy(value, parsed, 4);
        return true;
    }
    ZMessageBox::ZshowWarningMessage(ZLiteral::ZgetLiteral(c_invalidAddressMessage));
    // Read after the box: it may have let the gateway go meanwhile.
    const ZVA232GatewayView view = ZVA232GatewayView::Zread(attachedDevice);
    // The member pointer picks which address of the view to use, so one function serves the
    // address, mask and gateway fields. value is overwritten on refusal too, and without a proxy
    // it becomes four zero bytes.
    std::memcpy(value, view.*fallback, 4);
    editor.setText(ZUtility::ZconvertIpAddressToString(value), how);
    return false;
}

// ---- general page ----

ZVA232DeviceSetupGeneralScreen::ZVA232DeviceSetupGeneralScreen()
    : cancelButton(ZLabelText::ZgetLabelText(ZLABEL_CANCEL)), modifyButton(ZLabelText::ZgetLabelText(c_modifyLabel))
{
    nameEditor.setFont(juce::Font(ZLookAndFeel::C_fontSizeLarge));
    nameEditor.addListener(this);
    cancelButton.addListener(this);
    modifyButton.addListener(this);
    // addChildComponent adds the parts hidden; ZactivateScreen decides which of them show.
    addChildComponent(nameEditor);
    addChildComponent(modifyButton);
    addChildComponent(cancelButton);
}

ZVA232DeviceSetupGeneralScreen::~ZVA232DeviceSetupGeneralScreen()
{
    nameEditor.removeListener(this);
    cancelButton.removeListener(this);
    modifyButton.removeListener(this);
}

void ZVA232DeviceSetupGeneralScreen::ZactivateScreen(ZPhysicalDevice* device)
{
    // Joining the device's lists lets a destroyed device detach this page too.
    ZDeviceSetupScreen::ZactivateScreen(device);
    // Both groups show for a device of any class, not just a gateway; the class is checked when a
    // name is applied.
    nameGroupShown = identityGroupShown = device != nullptr;
    if (device != nullptr)
    {
        nameTop = 10;
        nameEditor.setVisible(true);
        nameEditor.setText(ZVA232GatewayView::Zread(device).name, juce::sendNotification);
        zsetFieldState(nameEditor, false);
        modifyButton.setVisible(true);
        modifyButton.setEnabled(zisOnline());
        cancelButton.setVisible(false);
        // The name group starts at 10 and is 55 high, so it ends at 65 and this leaves a gap of
        // 10. Without a device the identity group moves up to 10.
        identityTop = 75;
    }
    else
    {
        nameEditor.setVisible(false);
        modifyButton.setVisible(false);
        modifyButton.setEnabled(false);
        cancelButton.setVisible(false);
        identityTop = 10;
    }
    // The identity group is 105 high and 10 stay free below it: 75 + 115 = 190 with a device, 10 +
    // 115 = 125 without.
    setBounds(0, 0, getWidth(), identityTop + 115);
    // Called directly because setBounds calls resized only when the size changes, and the name row
    // must be placed even if it did not.
    resized();
    repaint();
}

void ZVA232DeviceSetupGeneralScreen::ZdeActivateScreen()
{
    // An open edit is ended before the base class step, because zcancelNameChange reads the stored
    // name through attachedDevice.
    if (editing)
        zcancelNameChange();
    ZDeviceSetupScreen::ZdeActivateScreen();
}

void ZVA232DeviceSetupGeneralScreen::buttonClicked(juce::Button* button)
{
    if (button == &modifyButton)
    {
        // One button has two jobs: the first press opens the field and turns the caption to apply,
        // the next press applies. A false result from zapplyNameChange goes on to
        // zcancelNameChange, which restores the field and the buttons.
        if (!editing)
        {
            editing = true;
            modifyButton.setButtonText(ZLabelText::ZgetLabelText(c_applyLabel));
            zsetFieldState(nameEditor, true);
            if (nameEditor.isShowing())
                nameEditor.grabKeyboardFocus();
            cancelButton.setVisible(true);
        }
        else if (!zapplyNameChange())
            zcancelNameChange();
    }
    else if (button == &cancelButton)
        zcancelNameChange();
}

void ZVA232DeviceSetupGeneralScreen::textEditorReturnKeyPressed(juce::TextEditor&)
{
    // Return does the same as the apply button, and nothing outside an edit.
    if (editing && !zapplyNameChange())
        zcancelNameChange();
}

void ZVA232DeviceSetupGeneralScreen::textEditorEscapeKeyPressed(juce::TextEditor&)
{
    if (editing)
        zcancelNameChange();
}

void ZVA232DeviceSetupGeneralScreen::zcancelNameChange()
{
    editing = false;
    zsetFieldState(nameEditor, false);
    // Drops the typed text for the name the proxy holds now, or for an empty one when there is no
    // proxy.
    nameEditor.setText(ZVA232GatewayView::Zread(attachedDevice).name, juce::sendNotification);
    modifyButton.setButtonText(ZLabelText::ZgetLabelText(c_modifyLabel));
    cancelButton.setVisible(false);
}

// Checks the typed name in a fixed order: unchanged, invalid, already taken, then the yes/no
// question. Every path returns false, so the callers always restore the stored name and the
// buttons.
bool ZVA232DeviceSetupGeneralScreen::zapplyNameChange()
{
    // Cleared before any message box opens, so a Return or Escape that reaches the field meanwhile
    // does nothing.
    editing = false;
    if (zgetGateway() == nullptr)
        return false;
    const juce::String current = ZVA232GatewayView::Zread(attachedDevice).name;
    const juce::String typed = nameEditor.getText();
    // Compared exactly as typed, so a name with one added blank counts as changed. An unchanged
    // name gets this note even if it would fail the later checks.
    if (typed == current)
    {
        ZMessageBox::ZshowWarningMessage(ZLiteral::ZgetLiteral(c_sameNameMessage));
        return false;
    }
    // Blanks only, or longer than a device name may be (counted in characters, not bytes).
    if (typed.trim().isEmpty() || typed.length() > C_maxNameLength)
    {
        ZMessageBox::ZshowWarningMessage(ZLiteral::ZgetLiteral(c_invalidNameMessage));
        return false;
    }
    if (!ZPhysicalDeviceManager::ZgetInstance()->ZcheckAvailableDeviceName(typed))
    {
        ZMessageBox::ZshowWarningMessage(ZLiteral::ZgetLiteral(c_duplicateNameMessage));
        return false;
    }
    const bool yes = ZMessageBox::ZshowYesNoMessage(ZLiteral::ZgetLiteral(c_renameMessage) + "\"" + typed + "\"" +
                                                    ZLiteral::ZgetLiteral(c_proceedMessage));
    // The gateway takes no rename command: nothing is sent and the stored name shows again.
    if (yes)
        ZLogger::Zlog(ZLOG_INFO, "ZVA232DeviceSetupGeneralScreen: a gateway takes no rename; its name is kept");
    return false;
}

void ZVA232DeviceSetupGeneralScreen::resized()
{
    if (!nameGroupShown)
        return;
    const int w = getWidth();
    // At width 600 the field runs from 195 to 425, the modify button from 430 to 480 and the
    // cancel button from 480 to 530.
    nameEditor.setBounds(195, nameTop + 20, w - 370, 20);
    modifyButton.setBounds(w - 170, nameTop + 20, 50, 25);
    cancelButton.setBounds(w - 120, nameTop + 20, 50, 25);
}

void ZVA232DeviceSetupGeneralScreen::paint(juce::Graphics& g)
{
    g.fillAll(ZGUIConstant::C_dialogScreenBackgroundColour);
    if (nameGroupShown)
    {
        zdrawGroup(g, nameTop, 55, c_nameGroupLabel);
        zdrawCaption(g, nameTop, 0, ZLabelText::ZgetLabelText(c_nameLabel));
    }
    if (!identityGroupShown)
        return;
    zdrawGroup(g, identityTop, 105, c_identityGroupLabel);
    zdrawCaption(g, identityTop, 0, ZLabelText::ZgetLabelText(c_macLabel));
    zdrawCaption(g, identityTop, 1, ZLabelText::ZgetLabelText(c_modelLabel));
    zdrawCaption(g, identityTop, 2, ZLabelText::ZgetLabelText(c_firmwareLabel));
    // The group can still be marked as shown after the device has gone; then the captions are
    // drawn without values.
    if (attachedDevice == nullptr)
        return;
    const ZVA232GatewayView view = ZVA232GatewayView::Zread(attachedDevice);
    // The order must match the three captions above. Without a proxy the hardware address is left
    // blank, as the view would hold only zero bytes.
    const juce::String values[3] = {view.hasProxy ? ZUtility::ZconvertMacAddressToString(view.mac) : juce::String(),
                                    view.model, attachedDevice->ZgetDeviceFullVersionString()};
    for (int row = 0; row < 3; ++row)
        g.drawText(values[row], ZrowField(identityTop, row), juce::Justification::centredLeft, true);
}

// ---- dialog ----

std::unique_ptr<ZVA232DeviceSetupDialog> ZVA232DeviceSetupDialog::C_Singleton;
// The page pointers are static, so a second dialog object would work on the same three. The
// constructor and destructor pass them to zbuildScreens and zdeleteScreens.
ZVA232DeviceSetupGeneralScreen* ZVA232DeviceSetupDialog::C_generalScreen = nullptr;
ZVA232DeviceSetupNetworkScreen* ZVA232DeviceSetupDialog::C_networkScreen = nullptr;
ZVA232DeviceSetupSerialScreen* ZVA232DeviceSetupDialog::C_serialScreen = nullptr;

ZVA232DeviceSetupDialog::ZVA232DeviceSetupDialog()
{
    // The pages must exist before addTab takes their scroll views. The tab order has to match the
    // array in ZgetScreen: 0 general, 1 network, 2 serial.
    zbuildScreens(C_generalScreen, C_networkScreen, C_serialScreen);
    const juce::Colour colour = ZGUIConstant::C_dialogScreenBackgroundColour;
    // The last argument tells the tab component not to delete the content, which stays with this
    // dialog.
    addTab(ZLabelText::ZgetLabelText(c_generalLabel), colour, zscrollOf(C_generalScreen), false);
    addTab(ZLabelText::ZgetLabelText(c_networkLabel), colour, zscrollOf(C_networkScreen), false);
    addTab(ZLabelText::ZgetLabelText(c_serialLabel), colour, zscrollOf(C_serialScreen), false);
    setSize(600, 500);
}

ZVA232DeviceSetupDialog::~ZVA232DeviceSetupDialog()
{
    // The device is let go while the pages still exist; deleting them first would leave this step
    // with dead pages.
    zsetDevice(nullptr);
    zdeleteScreens(C_generalScreen, C_networkScreen, C_serialScreen);
}

ZVA232DeviceSetupDialog* ZVA232DeviceSetupDialog::ZgetInstance()
{
    // The dialog is made on demand, so if C_Singleton is emptied the next call builds a new one.
    if (C_Singleton == nullptr)
        C_Singleton = std::make_unique<ZVA232DeviceSetupDialog>();
    return C_Singleton.get();
}

void ZVA232DeviceSetupDialog::ZopenForDevice(ZPhysicalDevice* device)
{
    auto* gateway = dynamic_cast<ZVA232PhysicalDevice*>(device);
    // Without a gateway all three pages are deactivated, not just the visible one, which also ends
    // a name edit left open. ZattachDevice then still runs, with null.
    if (gateway == nullptr)
        for (int i = 0; i < 3; ++i)
            ZgetScreen(i)->ZdeActivateScreen();
    ZattachDevice(gateway);
}

ZDeviceSetupScreen* ZVA232DeviceSetupDialog::ZgetScreen(int index) const
{
    ZDeviceSetupScreen* const screens[] = {C_generalScreen, C_networkScreen, C_serialScreen};
    // Indexes 0 to 2 give a page; -1 or 3 gives null.
    return juce::isPositiveAndBelow(index, 3) ? screens[index] : nullptr;
}
