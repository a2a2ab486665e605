#include "app/tolmar/ZDeviceSetupBluetoothScreen.h"

#include "app/dialogs/ZDeviceSetupScreenSupport.h"
#include "app/tolmar/ZZWPIOSetupSupport.h"
#include "core/ZSystemSetting.h"
#include "gui/ZLookAndFeel.h"
#include "gui/foundation/ZGUIConstant.h"
#include "proxy/tolmar/ZTolmarZWPIOPhysicalDevice.h"
#include "proxy/tolmar/ZTolmarZWPIODeviceProxy.h"
#include "texts/ZLabelText.h"

namespace
{
constexpr int c_cancelLabel = 80;
constexpr int c_applyLabel = 225;
constexpr int c_modifyLabel = 615;
constexpr int c_titleLabel = 962;
constexpr int c_clearLabel = 963;
constexpr int c_disconnectLabel = 964;
constexpr int c_nameLabel = 966;
constexpr int c_modeLabel = 968;
constexpr int c_profileLabel = 970;
constexpr int c_height = 310;
const char* const c_radioPrefix = "Radio ";
const char* const c_pinPrefix = "PIN Code ";
const char* const c_pairingPrefix = "Pairing Button ";
const char* const c_ledPrefix = "Bluetooth LED ";
} // namespace

ZDeviceSetupBluetoothScreen::ZDeviceSetupBluetoothScreen()
    : cancelButton(ZLabelText::ZgetLabelText(c_cancelLabel)), modifyButton(ZLabelText::ZgetLabelText(c_modifyLabel)),
      applyButton(ZLabelText::ZgetLabelText(c_applyLabel)), clearButton(ZLabelText::ZgetLabelText(c_clearLabel)),
      disconnectButton(ZLabelText::ZgetLabelText(c_disconnectLabel))
{
    for (int i = 0; i < 2; ++i)
        modeBox.addItem(ZSystemSetting::C_bluetoothConnectModeName[i], i + 1);
    for (int i = 0; i < 3; ++i)
        profileBox.addItem(ZSystemSetting::C_bluetoothProfileName[i], i + 1);
    // The PIN is a secret: shown as bullets.
    pinEditor.setPasswordCharacter((juce::juce_wchar) 0x2022);
    for (auto* editor : {&nameEditor, &pinEditor})
    {
        editor->setFont(juce::Font(ZLookAndFeel::C_fontSizeLarge));
        editor->addListener(this);
    }
    modeBox.addListener(this);
    profileBox.addListener(this);
    for (auto* button : {&radioToggle, &pinToggle, &cancelButton, &modifyButton, &applyButton, &pairingToggle,
                         &ledToggle, &clearButton, &disconnectButton})
        button->addListener(this);
    zshowToggles();
    resized();
}

ZDeviceSetupBluetoothScreen::~ZDeviceSetupBluetoothScreen()
{
    ZDeviceSetupScreen::ZdeActivateScreen();
}

bool ZDeviceSetupBluetoothScreen::zisBluetoothBox() const
{
    return dynamic_cast<ZTolmarZWPIOPhysicalDevice*>(attachedDevice) != nullptr;
}

void ZDeviceSetupBluetoothScreen::zshowToggles()
{
    zsetup::ZshowToggle(radioToggle, c_radioPrefix, radioFlag, true);
    zsetup::ZshowToggle(pairingToggle, c_pairingPrefix, pairingFlag, true);
    zsetup::ZshowToggle(ledToggle, c_ledPrefix, ledFlag, true);
    zsetup::ZshowToggle(pinToggle, c_pinPrefix, pinFlag, true);
}

void ZDeviceSetupBluetoothScreen::ZactivateScreen(ZPhysicalDevice* device)
{
    ZDeviceSetupScreen::ZactivateScreen(device);
    if (!zisBluetoothBox())
        return;
    modifyMode = false;
    const bool loggedOn = zsetup::ZisLoggedOn(device);
    for (juce::Component* c : std::initializer_list<juce::Component*>{
             &radioToggle, &nameEditor, &modeBox, &profileBox, &pinToggle, &pinEditor, &modifyButton,
             &pairingToggle, &ledToggle, &clearButton, &disconnectButton})
        addAndMakeVisible(c);
    addChildComponent(cancelButton);
    addChildComponent(applyButton);
    if (auto* proxy = zsetup::ZzwpProxyOf(device); proxy != nullptr && proxy->ZisProxyOnline())
        zsetup::ZqueueRead(*proxy, ZTolmarZWPIODeviceProxy::C_commandReadBluetoothInfo);
    zupdateBluetoothInfo();
    zupdateBluetoothModifyState();
    for (juce::Component* c : std::initializer_list<juce::Component*>{&radioToggle, &pairingToggle, &ledToggle,
                                                                     &clearButton, &disconnectButton, &modifyButton})
        c->setEnabled(loggedOn);
    setSize(getWidth(), c_height);
}

void ZDeviceSetupBluetoothScreen::ZdeActivateScreen()
{
    ZDeviceSetupScreen::ZdeActivateScreen();
}

void ZDeviceSetupBluetoothScreen::ZdeviceStatusFlagChangedHandler(ZComponent*)
{
    zupdateBluetoothInfo();
    repaint();
}

void ZDeviceSetupBluetoothScreen::zupdateBluetoothInfo()
{
    if (!zisBluetoothBox())
        return;
    int mode = -1;
    int profile = -1;
    juce::String pinCode;
    if (zsetup::ZzwpProxyOf(attachedDevice) != nullptr)
        zsetup::ZreadTolmarIdentity(attachedDevice,
                                    [&](const ZTolmarDeviceID& id)
                                    {
                                        radioFlag = id.deviceBTEnabled;
                                        pairingFlag = id.deviceBTPairing != 0;
                                        ledFlag = id.deviceBTLED != 0;
                                        pinFlag = id.deviceBTPin != 0;
                                        storedName = id.deviceBTBroadcastName;
                                        mode = id.deviceBTConnectionMode;
                                        profile = id.deviceBTSupportedProfile;
                                        pinCode = id.deviceBTPinCode;
                                    });
    zshowToggles();
    nameEditor.setText(storedName, juce::dontSendNotification);
    // Without a record neither box has a selection.
    modeBox.setSelectedId(mode + 1, juce::dontSendNotification);
    profileBox.setSelectedId(profile + 1, juce::dontSendNotification);
    pinEditor.setText(pinCode, juce::dontSendNotification);
}

void ZDeviceSetupBluetoothScreen::zupdateBluetoothModifyState()
{
    const bool m = modifyMode;
    for (juce::Component* c :
         std::initializer_list<juce::Component*>{&nameEditor, &modeBox, &profileBox, &pinEditor, &pinToggle})
        c->setEnabled(m);
    for (juce::Component* c : std::initializer_list<juce::Component*>{&nameEditor, &pinEditor, &modeBox, &profileBox})
        zsetup::ZsetFieldColour(*c, m);
    applyButton.setVisible(m);
    cancelButton.setVisible(m);
    modifyButton.setVisible(!m);
}

void ZDeviceSetupBluetoothScreen::zsendFlag(const char* target, bool on)
{
    if (auto* proxy = zsetup::ZzwpProxyOf(attachedDevice))
        zsetup::ZsendSetting(*proxy, target, on ? "1" : "0");
}

void ZDeviceSetupBluetoothScreen::buttonClicked(juce::Button* button)
{
    auto* box = dynamic_cast<ZTolmarZWPIOPhysicalDevice*>(attachedDevice);
    const bool acts = box != nullptr && zsetup::ZisOnline(box);
    if (button == &applyButton)
    {
        modifyMode = false;
        zupdateBluetoothModifyState();
        if (acts)
        {
            storedName = nameEditor.getText();
            box->ZsetPhysicalDeviceBTBroadcastName(storedName);
            if (modeBox.getSelectedId() != 0)
                box->ZsetPhysicalDeviceBTConnectionMode(modeBox.getSelectedId() - 1);
            if (profileBox.getSelectedId() != 0)
                box->ZsetPhysicalDeviceBTSupportedProfile(profileBox.getSelectedId() - 1);
            box->ZsetPhysicalDeviceBTPINCode(pinEditor.getText());
            box->ZsetPhysicalDeviceBTPINEnable(pinFlag);
            box->ZsetPhysicalDeviceBTConfigApply();
        }
    }
    else if (button == &cancelButton)
    {
        modifyMode = false;
        if (acts)
            zupdateBluetoothInfo();
        zupdateBluetoothModifyState();
    }
    else if (acts)
    {
        if (button == &radioToggle)
        {
            radioFlag = !radioFlag;
            zshowToggles();
            zsendFlag("/CPU/BT/Enable", radioFlag);
        }
        else if (button == &pairingToggle)
        {
            pairingFlag = !pairingFlag;
            zshowToggles();
            zsendFlag("/CPU/BT/Pairing", pairingFlag);
        }
        else if (button == &ledToggle)
        {
            ledFlag = !ledFlag;
            zshowToggles();
            zsendFlag("/CPU/BT/LED", ledFlag);
        }
        else if (button == &pinToggle)
        {
            pinFlag = !pinFlag;
            zshowToggles();
        }
        else if (button == &clearButton)
            box->ZsetPhysicalDeviceBTClearPairing();
        else if (button == &disconnectButton)
            box->ZsetPhysicalDeviceBTDisconnect();
        else if (button == &modifyButton)
        {
            modifyMode = true;
            zupdateBluetoothModifyState();
        }
    }
    repaint();
}

void ZDeviceSetupBluetoothScreen::zcheckBluetoothName()
{
    zsetup::ZcheckName(nameEditor, "Bluetooth ", storedName);
}

void ZDeviceSetupBluetoothScreen::paint(juce::Graphics& g)
{
    using zsetup::ZdrawText;
    g.fillAll(ZGUIConstant::C_dialogScreenBackgroundColour);
    zsetup::ZdrawGroup(g, 50, 10, getWidth() - 100, 280);
    zsetup::ZdrawGroup(g, 70, 50, getWidth() - 170, 140);
    ZdrawText(g, ZLabelText::ZgetLabelText(c_titleLabel), 55, 10, 400, 15, ZLookAndFeel::C_fontSizeMedium,
              ZGUIConstant::C_dialogScreenGroupTextColour);
    const float large = ZLookAndFeel::C_fontSizeLarge;
    const juce::Colour text = ZGUIConstant::C_dialogScreenTextColour;
    ZdrawText(g, ZLabelText::ZgetLabelText(c_nameLabel), 75, 55, 120, 20, large, text);
    ZdrawText(g, ZLabelText::ZgetLabelText(c_modeLabel), 75, 80, 120, 20, large, text);
    ZdrawText(g, ZLabelText::ZgetLabelText(c_profileLabel), 75, 105, 120, 20, large, text);
}

void ZDeviceSetupBluetoothScreen::resized()
{
    radioToggle.setBounds(195, 30, 100, 18);
    nameEditor.setBounds(195, 55, 265, 18);
    modeBox.setBounds(195, 80, 265, 18);
    profileBox.setBounds(195, 105, 265, 18);
    pinToggle.setBounds(195, 130, 100, 18);
    pinEditor.setBounds(305, 130, 155, 18);
    cancelButton.setBounds(155, 160, 100, 20);
    modifyButton.setBounds(225, 160, 100, 20);
    applyButton.setBounds(295, 160, 100, 20);
    pairingToggle.setBounds(195, 205, 265, 18);
    ledToggle.setBounds(195, 230, 265, 18);
    clearButton.setBounds(195, 255, 130, 18);
    disconnectButton.setBounds(330, 255, 130, 18);
}
