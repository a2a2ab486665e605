#include "app/dante/ZDeviceSetupForceDanteNetworkScreen.h"

#include "app/dialogs/ZSetupScreenDrawing.h"
#include "core/ZUtility.h"
#include "objects/ZMessageBox.h"
#include "proxy/varnello/ZVarnelloPhysicalDevice.h"
#include "texts/ZLabelText.h"
#include "texts/ZLiteral.h"

#include <cstring>

using namespace ZSetupScreenDrawing;

namespace
{
constexpr int c_danteNetworkLabel = 187;
constexpr int c_explanationLabel = 654;
constexpr int c_interfaceLabel = 168;
constexpr int c_fieldLabels[4] = {22, 231, 232, 233};

void zcopyAddress(unsigned char* target, const unsigned char* source)
{
    if (source != nullptr)
        std::memcpy(target, source, 4);
    else
        std::memset(target, 0, 4);
}
} // namespace

const unsigned char ZDeviceSetupForceDanteNetworkScreen::C_emptyIP[4] = {0, 0, 0, 0};

ZDeviceSetupForceDanteNetworkScreen::ZDeviceSetupForceDanteNetworkScreen()
    : changeButton(ZLabelText::ZgetLabelText(228)), applyButton(ZLabelText::ZgetLabelText(225)),
      cancelButton(ZLabelText::ZgetLabelText(ZLABEL_CANCEL))
{
    for (auto* editor : {&ipEditor, &maskEditor, &gatewayEditor})
    {
        editor->setFont(juce::Font(ZLookAndFeel::C_fontSizeLarge));
        editor->addListener(this);
        addChildComponent(editor);
    }
    for (juce::Button* button :
         std::initializer_list<juce::Button*>{&dhcpToggle, &changeButton, &applyButton, &cancelButton})
    {
        button->addListener(this);
        addChildComponent(button);
    }
    setSize(480, 10);
}

ZDeviceSetupForceDanteNetworkScreen::~ZDeviceSetupForceDanteNetworkScreen() = default;

void ZDeviceSetupForceDanteNetworkScreen::ZactivateScreen(ZPhysicalDevice* device)
{
    ZDeviceSetupScreen::ZactivateScreen(device);
    hasDevice = device != nullptr;
    editing = false;
    const bool online = hasDevice && device->ZisDeviceOnline();
    zupdateNetworkDataFromProxy();
    for (juce::Component* c : std::initializer_list<juce::Component*>{&ipEditor, &maskEditor, &gatewayEditor, &dhcpToggle})
        c->setVisible(hasDevice);
    zsetEditorsEnabled(false);
    dhcpToggle.setEnabled(false);
    sectionTop = 80;
    changeButton.setVisible(hasDevice);
    changeButton.setEnabled(online);
    applyButton.setVisible(false);
    cancelButton.setVisible(false);
    setSize(getWidth(), sectionTop + 190);
    resized();
    repaint();
}

void ZDeviceSetupForceDanteNetworkScreen::ZdeActivateScreen()
{
    editing = false;
    ZDeviceSetupScreen::ZdeActivateScreen();
}

void ZDeviceSetupForceDanteNetworkScreen::changeListenerCallback(juce::ChangeBroadcaster*)
{
    zupdateNetworkDataFromProxy();
}

void ZDeviceSetupForceDanteNetworkScreen::ZdanteDeviceDetailUpdatedHandler()
{
    zupdateNetworkDataFromProxy();
    repaint();
}

void ZDeviceSetupForceDanteNetworkScreen::zupdateNetworkDataFromProxy()
{
    if (editing || attachedDevice == nullptr)
        return;
    // A device that reports no Dante addressing shows 0.0.0.0.
    ZNetworkAudioFacet* dante = attachedDevice->ZgetNetworkAudio();
    zcopyAddress(ipAddress, dante != nullptr ? dante->ZgetDanteDeviceIp(0) : nullptr);
    zcopyAddress(subnetMask, dante != nullptr ? dante->ZgetDanteDeviceSubnetMask(0) : nullptr);
    zcopyAddress(gateway, dante != nullptr ? dante->ZgetDanteDeviceGateway(0) : nullptr);
    dhcp = dante != nullptr && dante->ZgetDanteDeviceDHCP(0);
    ipEditor.setText(ZUtility::ZconvertIpAddressToString(ipAddress), juce::dontSendNotification);
    maskEditor.setText(ZUtility::ZconvertIpAddressToString(subnetMask), juce::dontSendNotification);
    gatewayEditor.setText(ZUtility::ZconvertIpAddressToString(gateway), juce::dontSendNotification);
    dhcpToggle.setToggleState(dhcp, juce::dontSendNotification);
}

void ZDeviceSetupForceDanteNetworkScreen::zsetEditorsEnabled(bool editable)
{
    for (auto* editor : {&ipEditor, &maskEditor, &gatewayEditor})
        ZsetFieldEnabled(*editor, editable);
}

void ZDeviceSetupForceDanteNetworkScreen::zleaveEditing()
{
    editing = false;
    dhcpToggle.setEnabled(false);
    zsetEditorsEnabled(false);
    changeButton.setVisible(true);
    applyButton.setVisible(false);
    cancelButton.setVisible(false);
}

void ZDeviceSetupForceDanteNetworkScreen::buttonClicked(juce::Button* button)
{
    if (button == &dhcpToggle)
    {
        dhcp = dhcpToggle.getToggleState();
        zsetEditorsEnabled(!dhcp);
    }
    else if (button == &changeButton)
    {
        editing = true;
        dhcpToggle.setEnabled(true);
        zsetEditorsEnabled(!dhcp);
        changeButton.setVisible(false);
        applyButton.setVisible(true);
        cancelButton.setVisible(true);
        if (ipEditor.isEnabled())
            ipEditor.grabKeyboardFocus();
    }
    else if (button == &applyButton)
    {
        zapply();
        zleaveEditing();
    }
    else if (button == &cancelButton)
    {
        editing = false;
        zupdateNetworkDataFromProxy();
        zleaveEditing();
    }
    repaint();
}

bool ZDeviceSetupForceDanteNetworkScreen::ztakeAddress(juce::TextEditor& editor)
{
    unsigned char* value = &editor == &ipEditor ? ipAddress : &editor == &maskEditor ? subnetMask : gateway;
    unsigned char parsed[4] = {};
    if (ZUtility::ZconvertStringToIPAddress(editor.getText().trim(), parsed))
    {
        std::memcpy(value, parsed, 4);
        return true;
    }
    ZMessageBox::ZshowWarningMessage(ZLiteral::ZgetLiteral(53));
    const unsigned char* deviceValue = nullptr;
    if (ZNetworkAudioFacet* dante = attachedDevice != nullptr ? attachedDevice->ZgetNetworkAudio() : nullptr)
        deviceValue = &editor == &ipEditor     ? dante->ZgetDanteDeviceIp(0)
                      : &editor == &maskEditor ? dante->ZgetDanteDeviceSubnetMask(0)
                                               : dante->ZgetDanteDeviceGateway(0);
    zcopyAddress(value, deviceValue);
    editor.setText(ZUtility::ZconvertIpAddressToString(value), juce::dontSendNotification);
    return false;
}

void ZDeviceSetupForceDanteNetworkScreen::zapply()
{
    ZNetworkAudioFacet* dante = attachedDevice != nullptr ? attachedDevice->ZgetNetworkAudio() : nullptr;
    const juce::String name = dante != nullptr ? dante->ZgetDanteDeviceName() : juce::String();
    if (!ZMessageBox::ZshowOkCancelMessage(ZLiteral::ZgetLiteral(108) + name + ZLiteral::ZgetLiteral(36)))
        return;
    if (!ztakeAddress(ipEditor) || !ztakeAddress(maskEditor) || !ztakeAddress(gatewayEditor))
        return;
    dhcp = dhcpToggle.getToggleState();
    // The addresses are checked together as on the control network.
    juce::String problem;
    if (!ZUtility::ZvalidateEthernetSetup(ipAddress, subnetMask, gateway, dhcp, problem))
    {
        ZMessageBox::ZshowWarningMessage(problem);
        return;
    }
    // The boxes may have let the device go meanwhile.
    auto* device = dynamic_cast<ZVarnelloPhysicalDevice*>(attachedDevice);
    if (device == nullptr)
        return;
    if (!device->ZsetDeviceDanteEthernet(ipAddress, subnetMask, gateway, dhcp, C_emptyIP, C_emptyIP, C_emptyIP, true))
    {
        ZMessageBox::ZshowInfoMessage(ZLiteral::ZgetLiteral(55));
        return;
    }
    ZMessageBox::ZshowInfoMessage(ZLiteral::ZgetLiteral(231));
    device->ZgetNetworkAudio()->ZcleanupAndDisconnectDevice();
}

void ZDeviceSetupForceDanteNetworkScreen::textEditorReturnKeyPressed(juce::TextEditor& editor)
{
    if (&editor == &ipEditor || &editor == &maskEditor || &editor == &gatewayEditor)
        ztakeAddress(editor);
}

void ZDeviceSetupForceDanteNetworkScreen::paint(juce::Graphics& g)
{
    g.fillAll(ZGUIConstant::C_dialogScreenBackgroundColour);
    const int w = getWidth();
    if (hasDevice)
        ZdrawGroup(g, w, sectionTop, 180, ZLabelText::ZgetLabelText(c_danteNetworkLabel));
    g.setColour(juce::Colours::red);
    g.setFont(juce::Font(ZLookAndFeel::C_fontSizeLarge));
    g.drawFittedText(ZLabelText::ZgetLabelText(c_explanationLabel), 50, 20, w - 100, 50,
                     juce::Justification::centred, 10);
    if (!hasDevice)
        return;
    g.setColour(ZGUIConstant::C_dialogScreenTextColour);
    g.drawText(ZLabelText::ZgetLabelText(c_interfaceLabel) + "1", 195, sectionTop + 20, (w - 265) / 2 - 5, 20,
               juce::Justification::centred);
    for (int i = 0; i < 4; ++i)
        ZdrawRow(g, 75, sectionTop + 45 + 25 * i, 120, ZLabelText::ZgetLabelText(c_fieldLabels[i]));
}

void ZDeviceSetupForceDanteNetworkScreen::resized()
{
    if (!hasDevice)
        return;
    const int w = getWidth();
    const int fieldWidth = (w - 265) / 2 - 5;
    ipEditor.setBounds(195, sectionTop + 45, fieldWidth, 20);
    maskEditor.setBounds(195, sectionTop + 70, fieldWidth, 20);
    gatewayEditor.setBounds(195, sectionTop + 95, fieldWidth, 20);
    dhcpToggle.setBounds(195, sectionTop + 120, fieldWidth, 20);
    changeButton.setBounds((w - 150) / 2, sectionTop + 145, 150, 25);
    applyButton.setBounds(w / 2 - 130, sectionTop + 145, 80, 25);
    cancelButton.setBounds(w / 2 + 50, sectionTop + 145, 80, 25);
}
