/*
 * Shows a gateway's address, port, mask and gateway address and lets the user change them as one
 * set. Activation takes a copy of the identity and fills the fields; the change button opens them,
 * and apply checks all four, writes them into the copy and sends it. The editing flag ties this
 * together: while it is set, updates from the proxy leave the fields alone. Code that wants the
 * stored values back must therefore clear the flag first.
 */
#include "app/va232/ZVA232DeviceSetupDialog.h"

#include "core/ZUtility.h"
#include "gui/ZLookAndFeel.h"
#include "gui/foundation/ZGUIConstant.h"
#include "objects/ZMessageBox.h"
#include "texts/ZLabelText.h"
#include "texts/ZLiteral.h"

#include <cstring>

namespace
{
constexpr int c_groupLabel = 604;
constexpr int c_ipLabel = 22;
constexpr int c_portLabel = 612;
constexpr int c_maskLabel = 231;
constexpr int c_gatewayLabel = 232;
constexpr int c_changeLabel = 228;
constexpr int c_applyLabel = 225;
} // namespace

ZVA232DeviceSetupNetworkScreen::ZVA232DeviceSetupNetworkScreen()
    : changeButton(ZLabelText::ZgetLabelText(c_changeLabel)), applyButton(ZLabelText::ZgetLabelText(c_applyLabel)),
      cancelButton(ZLabelText::ZgetLabelText(ZLABEL_CANCEL))
{
    // The same order, address, port, mask, gateway, is used for the rows in resized, the captions
    // in paint and the checks in zapply. A new field has to go into all of these lists at the same
    // place.
    for (auto* editor : {&ipEditor, &portEditor, &maskEditor, &gatewayEditor})
    {
        editor->setFont(juce::Font(ZLookAndFeel::C_fontSizeLarge));
        editor->addListener(this);
        addChildComponent(editor);
    }
    for (auto* button : {&changeButton, &applyButton, &cancelButton})
    {
        button->addListener(this);
        addChildComponent(button);
    }
}

ZVA232DeviceSetupNetworkScreen::~ZVA232DeviceSetupNetworkScreen()
{
    for (auto* editor : {&ipEditor, &portEditor, &maskEditor, &gatewayEditor})
        editor->removeListener(this);
    for (auto* button : {&changeButton, &applyButton, &cancelButton})
        button->removeListener(this);
}

void ZVA232DeviceSetupNetworkScreen::ZactivateScreen(ZPhysicalDevice* device)
{
    // The base class goes first because zcopyIdentity and zgetGateway both read attachedDevice.
    ZDeviceSetupScreen::ZactivateScreen(device);
    zcopyIdentity();
    // Cleared before the fields are filled, since zupdateNetworkDataFromProxy returns at once
    // during an edit.
    editing = false;
    groupShown = zgetGateway() != nullptr;
    for (auto* editor : {&ipEditor, &portEditor, &maskEditor, &gatewayEditor})
        zshow(*editor, groupShown);
    if (groupShown)
    {
        groupTop = 10;
        zupdateNetworkDataFromProxy();
        for (auto* editor : {&ipEditor, &portEditor, &maskEditor, &gatewayEditor})
            zsetFieldState(*editor, false);
        changeButton.setVisible(true);
        // An offline gateway still shows its settings, but an edit cannot be started.
        changeButton.setEnabled(zisOnline());
    }
    else
        changeButton.setVisible(false);
    applyButton.setVisible(false);
    cancelButton.setVisible(false);
    // The group starts at 10 and is 155 high, so 175 leaves 10 below it.
    setBounds(0, 0, getWidth(), groupShown ? 175 : 10);
    resized();
    repaint();
}

void ZVA232DeviceSetupNetworkScreen::ZdeActivateScreen()
{
    ZDeviceSetupScreen::ZdeActivateScreen();
    // Dropped so that no settings of this device stay behind; the next activation takes a fresh
    // copy.
    identityCopy = nullptr;
}

void ZVA232DeviceSetupNetworkScreen::changeListenerCallback(juce::ChangeBroadcaster*)
{
    zupdateNetworkDataFromProxy();
}

void ZVA232DeviceSetupNetworkScreen::zupdateNetworkDataFromProxy()
{
    // A change message during an edit must not overwrite what the user is typing.
    if (editing || zgetGateway() == nullptr)
        return;
    const ZVA232GatewayView view = ZVA232GatewayView::Zread(attachedDevice);
    std::memcpy(ipAddress, view.ip, 4);
    std::memcpy(subnetMask, view.mask, 4);
    std::memcpy(gateway, view.gateway, 4);
    // The port exists only in a gateway identity, while the three addresses come from any
    // identity.
    port = view.hasGatewayIdentity ? view.devicePort : 0;
    ipEditor.setText(ZUtility::ZconvertIpAddressToString(ipAddress), juce::sendNotification);
    portEditor.setText(juce::String(port), juce::sendNotification);
    maskEditor.setText(ZUtility::ZconvertIpAddressToString(subnetMask), juce::sendNotification);
    gatewayEditor.setText(ZUtility::ZconvertIpAddressToString(gateway), juce::sendNotification);
}

// An accepted address is stored in its member at once. The port is only checked here, so port
// keeps the proxy's value as the one to put back, and zapply reads the new one from the field.
bool ZVA232DeviceSetupNetworkScreen::zcheckField(juce::TextEditor& editor)
{
    if (&editor == &portEditor)
        return zcheckPortField(editor, port, juce::sendNotification);
    // A wrong address gives the device's own address of that kind back.
    if (&editor == &ipEditor)
        return zcheckAddressField(editor, ipAddress, &ZVA232GatewayView::ip, juce::sendNotification);
    if (&editor == &maskEditor)
        return zcheckAddressField(editor, subnetMask, &ZVA232GatewayView::mask, juce::sendNotification);
    return zcheckAddressField(editor, gateway, &ZVA232GatewayView::gateway, juce::sendNotification);
}

void ZVA232DeviceSetupNetworkScreen::zendEdit()
{
    editing = false;
    for (auto* editor : {&ipEditor, &portEditor, &maskEditor, &gatewayEditor})
        zsetFieldState(*editor, false);
    changeButton.setVisible(true);
    applyButton.setVisible(false);
    cancelButton.setVisible(false);
}

void ZVA232DeviceSetupNetworkScreen::zapply()
{
    if (zgetGateway() == nullptr)
    {
        zendEdit();
        return;
    }
    // Stops at the first refused field and ends the edit with nothing sent, so the user sees one
    // message box, not several.
    for (auto* editor : {&ipEditor, &portEditor, &maskEditor, &gatewayEditor})
        if (!zcheckField(*editor))
        {
            zendEdit();
            return;
        }
    // The check above has limited the number to 1 to 65535, so the cast loses nothing.
    const juce::uint16 newPort = (juce::uint16) ZUtility::ZreadDecimal(portEditor.getText());
    if (identityCopy != nullptr)
    {
        identityCopy->ZsetDeviceIP(ipAddress);
        std::memcpy(identityCopy->deviceSubnetMaskAddress, subnetMask, 4);
        // Keeps the network bits and sets all host bits, byte by byte. An address byte of 20 gives
        // 20 under mask 255, 63 under mask 192 and 255 under mask 0. The cast is needed because ~
        // works on int.
        for (int i = 0; i < 4; ++i)
            identityCopy->deviceBroadcastAddress[i] =
                (unsigned char) ((ipAddress[i] & subnetMask[i]) | (unsigned char) ~subnetMask[i]);
        identityCopy->deviceBroadcastAddressString =
            ZUtility::ZconvertIpAddressToString(identityCopy->deviceBroadcastAddress);
        std::memcpy(identityCopy->deviceGatewayAddress, gateway, 4);
        identityCopy->devicePort = newPort;
    }
    // Also called without a copy, so that the user gets the failure note.
    const bool queued = zsendIdentityCopy();
    // Must come before the refill below, which does nothing while editing is set. After a queued
    // send the typed values stay in the fields.
    zendEdit();
    if (!queued)
        zupdateNetworkDataFromProxy();
}

void ZVA232DeviceSetupNetworkScreen::buttonClicked(juce::Button* button)
{
    if (button == &changeButton)
    {
        editing = true;
        for (auto* editor : {&ipEditor, &portEditor, &maskEditor, &gatewayEditor})
            zsetFieldState(*editor, true);
        if (ipEditor.isShowing())
            ipEditor.grabKeyboardFocus();
        changeButton.setVisible(false);
        applyButton.setVisible(true);
        cancelButton.setVisible(true);
    }
    else if (button == &cancelButton)
    {
        // Cleared ahead of zendEdit, because the refill on the next line would otherwise be
        // skipped and the typed text would remain.
        editing = false;
        zupdateNetworkDataFromProxy();
        zendEdit();
    }
    else if (button == &applyButton)
        zapply();
    repaint();
}

void ZVA232DeviceSetupNetworkScreen::textEditorReturnKeyPressed(juce::TextEditor& editor)
{
    // Return checks just this field and puts a refused value back; sending is left to the apply
    // button.
    if (editing)
        zcheckField(editor);
}

void ZVA232DeviceSetupNetworkScreen::resized()
{
    if (!groupShown)
        return;
    const int w = getWidth();
    int row = 0;
    for (auto* editor : {&ipEditor, &portEditor, &maskEditor, &gatewayEditor})
        editor->setBounds(ZrowField(groupTop, row++));
    // The fourth row ends 20 + 75 + 20 = 115 below the group top, so the buttons at 120 clear it.
    zplaceCycleButtons(changeButton, applyButton, cancelButton, w, groupTop + 120);
}

void ZVA232DeviceSetupNetworkScreen::paint(juce::Graphics& g)
{
    g.fillAll(ZGUIConstant::C_dialogScreenBackgroundColour);
    if (!groupShown)
        return;
    zdrawGroup(g, groupTop, 155, c_groupLabel);
    int row = 0;
    for (int label : {c_ipLabel, c_portLabel, c_maskLabel, c_gatewayLabel})
        zdrawCaption(g, groupTop, row++, ZLabelText::ZgetLabelText(label));
}
