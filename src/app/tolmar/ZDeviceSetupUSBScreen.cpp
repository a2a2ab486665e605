/*
 * Shows and edits the USB settings of the attached ZTolmarZWPIOPhysicalDevice. Activation queues a
 * read and fills the controls from the identity at hand, and a status change fills them again. The
 * port toggle is sent as soon as it is clicked, while name and connection type stay locked until
 * Modify and are sent together by Apply. The flag modifyMode decides which controls are enabled
 * and which buttons are visible, so a change to it is followed by zupdateUSBModifyState.
 */
#include "app/tolmar/ZDeviceSetupUSBScreen.h"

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
constexpr int c_height = 185;
const char* const c_portPrefix = "USB port ";
} // namespace

ZDeviceSetupUSBScreen::ZDeviceSetupUSBScreen()
    : cancelButton(ZLabelText::ZgetLabelText(c_cancelLabel)), modifyButton(ZLabelText::ZgetLabelText(c_modifyLabel)),
      applyButton(ZLabelText::ZgetLabelText(c_applyLabel))
{
    // JUCE reserves item ID 0 for "nothing selected", so type index 0 becomes item 1 and index 2
    // becomes item 3. Reading and sending the type must apply the same offset.
    for (int i = 0; i < 3; ++i)
        typeBox.addItem(ZSystemSetting::C_usbConnectionTypeName[i], i + 1);
    nameEditor.setFont(juce::Font(ZLookAndFeel::C_fontSizeLarge));
    nameEditor.addListener(this);
    typeBox.addListener(this);
    for (auto* button : {&cancelButton, &modifyButton, &applyButton, &portToggle})
        button->addListener(this);
    zsetup::ZshowToggle(portToggle, c_portPrefix, portFlag, false);
    resized();
}

ZDeviceSetupUSBScreen::~ZDeviceSetupUSBScreen()
{
    ZDeviceSetupScreen::ZdeActivateScreen();
}

bool ZDeviceSetupUSBScreen::zisUSBBox() const
{
    // The cast of a null pointer gives null, so this is also false while no device is attached.
    return dynamic_cast<ZTolmarZWPIOPhysicalDevice*>(attachedDevice) != nullptr;
}

void ZDeviceSetupUSBScreen::ZactivateScreen(ZPhysicalDevice* device)
{
    ZDeviceSetupScreen::ZactivateScreen(device);
    if (!zisUSBBox())
        return;
    // Activation drops an edit that was left unfinished; the screen starts locked.
    modifyMode = false;
    const bool loggedOn = zsetup::ZisLoggedOn(device);
    for (juce::Component* c : std::initializer_list<juce::Component*>{&nameEditor, &portToggle, &typeBox, &modifyButton})
        addAndMakeVisible(c);
    // Added without being shown; zupdateUSBModifyState below decides their visibility.
    addChildComponent(applyButton);
    addChildComponent(cancelButton);
    if (auto* proxy = zsetup::ZzwpProxyOf(device); proxy != nullptr && proxy->ZisProxyOnline())
        zsetup::ZqueueRead(*proxy, ZTolmarZWPIODeviceProxy::C_commandReadUSBInfo);
    zupdateUSBInfo();
    zupdateUSBModifyState();
    portToggle.setEnabled(loggedOn);
    modifyButton.setEnabled(loggedOn);
    // The width is kept. The height leaves 20 pixels under the outer group, which ends at 10 + 155
    // = 165.
    setSize(getWidth(), c_height);
}

void ZDeviceSetupUSBScreen::ZdeActivateScreen()
{
    ZDeviceSetupScreen::ZdeActivateScreen();
}

void ZDeviceSetupUSBScreen::ZdeviceStatusFlagChangedHandler(ZComponent*)
{
    zupdateUSBInfo();
    repaint();
}

void ZDeviceSetupUSBScreen::zupdateUSBInfo()
{
    if (!zisUSBBox())
        return;
    // Stays 0 when no identity is read, which clears the combo box, while portFlag and storedName
    // keep their last values. The callback captures this local by reference and the result is used
    // right after the call, so the callback has to run before the call returns.
    int selection = 0;
    if (zsetup::ZzwpProxyOf(attachedDevice) != nullptr)
        zsetup::ZreadTolmarIdentity(attachedDevice,
                                    [&](const ZTolmarDeviceID& id)
                                    {
                                        portFlag = id.deviceUSBEnabled;
                                        storedName = id.deviceUSBName;
                                        selection = id.deviceUSBID + 1;
                                    });
    // Filling the controls sends no notification, so a refresh is not taken for user input.
    nameEditor.setText(storedName, juce::dontSendNotification);
    zsetup::ZshowToggle(portToggle, c_portPrefix, portFlag, false);
    typeBox.setSelectedId(selection, juce::dontSendNotification);
}

void ZDeviceSetupUSBScreen::zupdateUSBModifyState()
{
    const bool m = modifyMode;
    nameEditor.setEnabled(m);
    typeBox.setEnabled(m);
    zsetup::ZsetFieldColour(nameEditor, m);
    zsetup::ZsetFieldColour(typeBox, m);
    applyButton.setVisible(m);
    cancelButton.setVisible(m);
    modifyButton.setVisible(!m);
}

void ZDeviceSetupUSBScreen::buttonClicked(juce::Button* button)
{
    auto* box = dynamic_cast<ZTolmarZWPIOPhysicalDevice*>(attachedDevice);
    // Guards whatever reaches the device. Apply and Cancel still leave modify mode when it is
    // false, so the screen cannot stay unlocked after the box goes offline.
    const bool acts = box != nullptr && zsetup::ZisOnline(box);
    auto* proxy = zsetup::ZzwpProxyOf(attachedDevice);
    if (button == &applyButton)
    {
        modifyMode = false;
        zupdateUSBModifyState();
        if (acts)
        {
            if (proxy != nullptr)
                zsetup::ZsendSetting(*proxy, "/CPU/USB/Name", nameEditor.getText(), true);
            // With nothing selected the subtraction would give -1, so the type is skipped and only
            // the name is sent.
            if (typeBox.getSelectedId() != 0)
                box->ZsetPhysicalDeviceUSBConnectionType(typeBox.getSelectedId() - 1);
            if (proxy != nullptr)
            {
                // Comes after the name and the type so that both are already sent when the
                // configuration is applied.
                zsetup::ZsendSetting(*proxy, "/CPU/USB/ConfigApply", "1");
                // Behind the sends on the same lane: reads what the device kept.
                zsetup::ZqueueRead(*proxy, ZTolmarZWPIODeviceProxy::C_commandReadUSBInfo);
            }
        }
    }
    else if (button == &cancelButton)
    {
        modifyMode = false;
        // Undoes the edits by filling the controls from the identity again; nothing is sent.
        if (acts)
            zupdateUSBInfo();
        zupdateUSBModifyState();
    }
    else if (acts && button == &portToggle)
    {
        // Works outside the modify cycle. The new state is shown at once, and the next
        // zupdateUSBInfo that gets an identity replaces it with the value found there.
        portFlag = !portFlag;
        zsetup::ZshowToggle(portToggle, c_portPrefix, portFlag, false);
        if (proxy != nullptr)
            zsetup::ZsendSetting(*proxy, "/CPU/USB/Enable", portFlag ? "1" : "0");
    }
    else if (acts && button == &modifyButton)
    {
        modifyMode = true;
        zupdateUSBModifyState();
    }
    repaint();
}

void ZDeviceSetupUSBScreen::zcheckUSBName()
{
    zsetup::ZcheckName(nameEditor, "USB ", storedName);
}

void ZDeviceSetupUSBScreen::paint(juce::Graphics& g)
{
    using zsetup::ZdrawText;
    g.fillAll(ZGUIConstant::C_dialogScreenBackgroundColour);
    zsetup::ZdrawGroup(g, 50, 10, getWidth() - 100, 155);
    // The inner frame spans y 27 to 117 and encloses the fields of the modify cycle with their
    // buttons; the port row at 130 lies outside it.
    zsetup::ZdrawGroup(g, 65, 27, getWidth() - 170, 90);
    ZdrawText(g, "USB Configuration", 55, 10, 400, 15, ZLookAndFeel::C_fontSizeMedium,
              ZGUIConstant::C_dialogScreenGroupTextColour);
    const float large = ZLookAndFeel::C_fontSizeLarge;
    const juce::Colour text = ZGUIConstant::C_dialogScreenTextColour;
    ZdrawText(g, "USB Device Name", 75, 30, 120, 20, large, text);
    ZdrawText(g, "Connection Type", 75, 55, 120, 20, large, text);
    ZdrawText(g, "USB Port Enable", 75, 130, 120, 20, large, text);
}

void ZDeviceSetupUSBScreen::resized()
{
    // The rows at y 30, 55 and 130 match the labels in paint, whose 120 pixel width from x 75 ends
    // where these controls begin at 195. Change both together.
    nameEditor.setBounds(195, 30, 265, 18);
    typeBox.setBounds(195, 55, 265, 18);
    cancelButton.setBounds(155, 85, 100, 20);
    // Modify covers x 225 to 325 and overlaps Cancel (155 to 255) and Apply (295 to 395), so it
    // must never be visible together with them.
    modifyButton.setBounds(225, 85, 100, 20);
    applyButton.setBounds(295, 85, 100, 20);
    portToggle.setBounds(195, 130, 265, 18);
}
