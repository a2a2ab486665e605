#include "app/dialogs/ZDeviceSetupNetworkScreen.h"

#include "app/dialogs/ZDeviceSetupScreenSupport.h"
#include "app/dialogs/ZNetworkInterfaceSelectionDialog.h"
#include "core/ZSystemSetting.h"
#include "core/ZUtility.h"
#include "gui/foundation/ZTextFit.h"
#include "gui/ZLookAndFeel.h"
#include "gui/foundation/ZGUIConstant.h"
#include "objects/ZMessageBox.h"
#include "texts/ZLabelText.h"
#include "texts/ZLiteral.h"
#include "texts/ZTimeZone.h"
#include "texts/ZTooltips.h"

#include <cstring>

namespace
{
// Labels.
constexpr int c_ipLabel = 22;
constexpr int c_interfaceTitleLabel = 206;
constexpr int c_applyLabel = 225;
constexpr int c_tcpTestLabel = 226;
constexpr int c_udpTestLabel = 227;
constexpr int c_changeNetworkLabel = 228;
constexpr int c_controlNetworkLabel = 229;
constexpr int c_connectivityLabel = 230;
constexpr int c_maskLabel = 231;
constexpr int c_gatewayLabel = 232;
constexpr int c_dhcpLabel = 233;
constexpr int c_clockLabel = 350;
constexpr int c_timeSectionLabel = 685;
constexpr int c_dnsLabel = 686;
constexpr int c_networkTimeLabel = 687;
constexpr int c_timeZoneLabel = 688;
constexpr int c_customZoneLabel = 689;
constexpr int c_daylightLabel = 690;
constexpr int c_changeTimeLabel = 691;
constexpr int c_totalSentLabel = 767;
constexpr int c_failedLabel = 768;
constexpr int c_responseTimeLabel = 769;
constexpr int c_startLabel = 770;
constexpr int c_stopLabel = 771;
constexpr int c_statisticLabel = 772;
// Messages and tooltips.
constexpr int c_invalidAddressMessage = 53;
constexpr int c_setupDoneMessage = 54;
constexpr int c_setupFailedMessage = 55;
constexpr int c_testNotAvailableMessage = 59;
constexpr int c_testStatusMessage[4] = {56, 60, 57, 58};
constexpr int c_noInterfaceMessage = 365;
constexpr int c_chooseInterfaceMessage = 366;
constexpr int c_noNetworkSetupTooltip = 177;
constexpr int c_timeZoneDoneMessage = 486;
constexpr int c_clockNotInStepTooltip = 31;

constexpr int c_networkHeight = 180;
constexpr int c_timeHeight = 205;
constexpr int c_testHeight = 240;
const char* const c_bucketCaptions[12] = {"1", "2", "3", "5", "10", "20", "30", "50", "100", "500", "1000", "2000"};

void zcopyAddress(unsigned char* target, const unsigned char* source)
{
    if (source != nullptr)
        std::memcpy(target, source, 4);
    else
        std::memset(target, 0, 4);
}
} // namespace

ZDeviceSetupNetworkScreen::ZDeviceSetupNetworkScreen()
    : changeNetworkButton(ZLabelText::ZgetLabelText(c_changeNetworkLabel)),
      applyButton(ZLabelText::ZgetLabelText(c_applyLabel)), cancelButton(ZLabelText::ZgetLabelText(ZLABEL_CANCEL)),
      changeTimeButton(ZLabelText::ZgetLabelText(c_changeTimeLabel)),
      timeApplyButton(ZLabelText::ZgetLabelText(c_applyLabel)),
      timeCancelButton(ZLabelText::ZgetLabelText(ZLABEL_CANCEL)),
      tcpTestButton(ZLabelText::ZgetLabelText(c_tcpTestLabel)), udpTestButton(ZLabelText::ZgetLabelText(c_udpTestLabel))
{
    for (auto* editor : {&ipEditor, &maskEditor, &gatewayEditor, &dnsEditor, &timeDnsEditor, &customZoneEditor})
    {
        editor->setFont(juce::Font(ZLookAndFeel::C_fontSizeLarge));
        editor->addListener(this);
        addChildComponent(editor);
    }
    for (juce::Button* button :
         std::initializer_list<juce::Button*>{&dhcpToggle, &changeNetworkButton, &applyButton, &cancelButton,
                                              &networkTimeToggle, &changeTimeButton, &timeApplyButton,
                                              &timeCancelButton, &tcpTestButton, &udpTestButton, &statisticsButton})
    {
        button->addListener(this);
        addChildComponent(button);
    }
    for (int row = 0; row < ZTimeZone::C_rowCount; ++row)
        timeZoneBox.addItem(ZTimeZone::ZgetCell(row, ZTimeZone::C_nameColumn), ZTimeZone::ZgetItemID(row));
    timeZoneBox.addListener(this);
    addChildComponent(timeZoneBox);
    // Shows the chosen zone's flag; never clicked.
    daylightToggle.setEnabled(false);
    addChildComponent(daylightToggle);
    zsetStatisticsButtonText();
    setSize(480, 10);
}

ZDeviceSetupNetworkScreen::~ZDeviceSetupNetworkScreen()
{
    stopTimer();
    zreleaseClockProxy();
    ZModalDialog::ZremoveDialogResultListener(this);
}

ZPhysicalDevice* ZDeviceSetupNetworkScreen::zsetupDevice() const
{
    return attachedDevice != nullptr && attachedDevice->ZoffersNetworkSetup() ? attachedDevice : nullptr;
}

bool ZDeviceSetupNetworkScreen::zisDeviceOnline() const
{
    return attachedDevice != nullptr && attachedDevice->ZisDeviceOnline();
}

void ZDeviceSetupNetworkScreen::ZactivateScreen(ZPhysicalDevice* device)
{
    zreleaseClockProxy();
    ZDeviceSetupScreen::ZactivateScreen(device);
    dnsWithNetwork = device != nullptr && device->ZtakesDNSWithNetwork();
    clockProxy = device != nullptr && device->ZreadsDeviceClock() ? device->ZgetDeviceProxy() : nullptr;
    if (clockProxy != nullptr)
        clockProxy->addActionListener(this);
    networkEditing = false;
    timeEditing = false;
    offersSetup = zsetupDevice() != nullptr;
    clockFlag = netTestFlag = setNetFlag = false;
    if (offersSetup)
    {
        const ZPhysicalDevice::ZNetworkPage page = device->ZgetNetworkPage();
        clockFlag = page.clock;
        netTestFlag = page.tests;
        setNetFlag = page.setNetwork;
    }
    const bool online = zisDeviceOnline();

    int y = 10;
    for (juce::Component* c :
         std::initializer_list<juce::Component*>{&ipEditor, &maskEditor, &gatewayEditor, &dhcpToggle, &dnsEditor,
                                                 &changeNetworkButton, &applyButton, &cancelButton})
        c->setVisible(false);
    if (offersSetup)
    {
        networkTop = y;
        for (juce::Component* c : std::initializer_list<juce::Component*>{&ipEditor, &maskEditor, &gatewayEditor,
                                                                          &dhcpToggle, &changeNetworkButton})
            c->setVisible(true);
        dnsEditor.setVisible(dnsWithNetwork);
        zupdateNetworkDataFromProxy();
        for (auto* editor : {&ipEditor, &maskEditor, &gatewayEditor, &dnsEditor})
        {
            editor->setEnabled(false);
            editor->setColour(juce::TextEditor::backgroundColourId, ZGUIConstant::C_fieldDisabledColour);
        }
        dhcpToggle.setEnabled(false);
        changeNetworkButton.setEnabled(online && setNetFlag);
        changeNetworkButton.setTooltip(setNetFlag ? juce::String() : ZTooltips::ZgetTooltip(c_noNetworkSetupTooltip));
        y = 200;
    }
    for (juce::Component* c : std::initializer_list<juce::Component*>{
             &timeDnsEditor, &networkTimeToggle, &timeZoneBox, &customZoneEditor, &daylightToggle, &changeTimeButton,
             &timeApplyButton, &timeCancelButton})
        c->setVisible(false);
    if (clockFlag)
    {
        timeTop = y;
        timeDnsEditor.setVisible(!dnsWithNetwork);
        for (juce::Component* c : std::initializer_list<juce::Component*>{
                 &networkTimeToggle, &timeZoneBox, &customZoneEditor, &daylightToggle, &changeTimeButton})
            c->setVisible(true);
        zupdateTimeDataFromProxy();
        zsetTimeEditorEnableState(false);
        changeTimeButton.setEnabled(online);
        y += 215;
    }
    const bool tests = netTestFlag;
    for (auto* button : {&tcpTestButton, &udpTestButton, &statisticsButton})
    {
        button->setVisible(tests);
        button->setEnabled(tests && online);
    }
    if (tests)
    {
        testTop = y;
        statisticsRunning = false;
        zsetStatisticsButtonText();
        y += 250;
    }
    startTimer(1000);
    setSize(getWidth(), y);
    resized();
    repaint();
}

void ZDeviceSetupNetworkScreen::ZdeActivateScreen()
{
    zreleaseClockProxy();
    ZDeviceSetupScreen::ZdeActivateScreen();
    stopTimer();
}

void ZDeviceSetupNetworkScreen::changeListenerCallback(juce::ChangeBroadcaster*)
{
    zupdateNetworkDataFromProxy();
    zupdateTimeDataFromProxy();
    repaint();
}

ZDeviceProxy* ZDeviceSetupNetworkScreen::zliveClockProxy() const
{
    if (clockProxy == nullptr || attachedDevice == nullptr || attachedDevice->ZgetDeviceProxy() != clockProxy)
        return nullptr;
    return clockProxy;
}

void ZDeviceSetupNetworkScreen::zreleaseClockProxy()
{
    // Only through the device that still holds it: the screen only borrows the proxy.
    if (zliveClockProxy() != nullptr)
        clockProxy->removeActionListener(this);
    clockProxy = nullptr;
}

void ZDeviceSetupNetworkScreen::zupdateNetworkDataFromProxy()
{
    if (networkEditing || zsetupDevice() == nullptr)
        return;
    ZDeviceProxy* proxy = attachedDevice->ZgetDeviceProxy();
    zcopyAddress(ipAddress, proxy != nullptr ? proxy->ZgetDeviceIPAddress() : nullptr);
    zcopyAddress(subnetMask, proxy != nullptr ? proxy->ZgetDeviceSubnetMaskAddress() : nullptr);
    zcopyAddress(gateway, proxy != nullptr ? proxy->ZgetDeviceGatewayAddress() : nullptr);
    dhcp = proxy != nullptr && proxy->ZgetDeviceDHCPEnableFlag();
    ipEditor.setText(ZUtility::ZconvertIpAddressToString(ipAddress), juce::dontSendNotification);
    maskEditor.setText(ZUtility::ZconvertIpAddressToString(subnetMask), juce::dontSendNotification);
    gatewayEditor.setText(ZUtility::ZconvertIpAddressToString(gateway), juce::dontSendNotification);
    dhcpToggle.setToggleState(dhcp, juce::dontSendNotification);
    if (dnsWithNetwork)
        if (const unsigned char* dns = attachedDevice->ZgetDeviceDNSIP())
        {
            zcopyAddress(dnsAddress, dns);
            dnsEditor.setText(ZUtility::ZconvertIpAddressToString(dnsAddress), juce::dontSendNotification);
        }
}

void ZDeviceSetupNetworkScreen::zsetNetworkEditorEnableState(bool)
{
    for (auto* editor : {&ipEditor, &maskEditor, &gatewayEditor})
    {
        editor->setEnabled(!dhcp);
        editor->setColour(juce::TextEditor::backgroundColourId,
                          dhcp ? ZGUIConstant::C_fieldDisabledColour : ZGUIConstant::C_fieldEnabledColour);
    }
    dhcpToggle.setEnabled(true);
    dnsEditor.setEnabled(true);
    dnsEditor.setColour(juce::TextEditor::backgroundColourId, ZGUIConstant::C_fieldEnabledColour);
}

void ZDeviceSetupNetworkScreen::zleaveNetworkEditing(bool reload)
{
    networkEditing = false;
    if (reload)
        zupdateNetworkDataFromProxy();
    for (auto* editor : {&ipEditor, &maskEditor, &gatewayEditor, &dnsEditor})
    {
        editor->setEnabled(false);
        editor->setColour(juce::TextEditor::backgroundColourId, ZGUIConstant::C_fieldDisabledColour);
    }
    dhcpToggle.setEnabled(false);
    changeNetworkButton.setVisible(true);
    applyButton.setVisible(false);
    cancelButton.setVisible(false);
    zsetTestButtonsEnabled(true);
}

void ZDeviceSetupNetworkScreen::zsetTestButtonsEnabled(bool enabled)
{
    for (auto* button : {&tcpTestButton, &udpTestButton, &statisticsButton})
        button->setEnabled(enabled);
}

void ZDeviceSetupNetworkScreen::zupdateTimeDataFromProxy()
{
    ZPhysicalDevice* device = zsetupDevice();
    if (timeEditing || device == nullptr)
        return;
    if (!dnsWithNetwork)
        zcopyAddress(dnsAddress, device->ZgetDeviceDNSIP());
    networkTime = device->ZgetDeviceNTPEnabled();
    // A rule not in the table stays as the custom zone's text, so Apply sends it back unchanged.
    const ZTimeZone::ZRuleMatch match = ZTimeZone::ZmatchDeviceRule(device->ZgetDeviceTimeZone());
    timeZoneRow = match.row;
    timeZoneRule = match.rule;
    if (!dnsWithNetwork)
        timeDnsEditor.setText(ZUtility::ZconvertIpAddressToString(dnsAddress), juce::dontSendNotification);
    networkTimeToggle.setToggleState(networkTime, juce::dontSendNotification);
    customZoneEditor.setText(timeZoneRule, juce::dontSendNotification);
    // Taken at once rather than by a posted notice: the box posts none when the ID is unchanged.
    timeZoneBox.setSelectedId(ZTimeZone::ZgetItemID(timeZoneRow), juce::dontSendNotification);
    ztakeZoneRow();
    zsetTimeEditorEnableState(timeEditing);
}

void ZDeviceSetupNetworkScreen::zreadZoneRow()
{
    timeZoneRow = ZTimeZone::ZgetRow(timeZoneBox.getSelectedId());
    const bool custom = timeZoneRow == ZTimeZone::C_customRow;
    timeZoneRule = custom ? customZoneEditor.getText() : ZTimeZone::ZgetCell(timeZoneRow, ZTimeZone::C_ruleColumn);
    daylightSaving = !custom && ZTimeZone::ZisDaylightSaving(timeZoneRow);
}

void ZDeviceSetupNetworkScreen::ztakeZoneRow()
{
    zreadZoneRow();
    if (timeZoneRow != ZTimeZone::C_customRow)
        customZoneEditor.setText(timeZoneRule, juce::dontSendNotification);
    daylightToggle.setToggleState(daylightSaving, juce::dontSendNotification);
}

void ZDeviceSetupNetworkScreen::comboBoxChanged(juce::ComboBox* box)
{
    if (box != &timeZoneBox)
        return;
    ztakeZoneRow();
    zsetTimeEditorEnableState(timeEditing);
}

void ZDeviceSetupNetworkScreen::zsetTimeEditorEnableState(bool editing)
{
    for (juce::Component* field : std::initializer_list<juce::Component*>{&timeDnsEditor, &timeZoneBox})
    {
        field->setEnabled(editing);
        zsetup::ZsetFieldColour(*field, editing);
    }
    networkTimeToggle.setEnabled(editing);
    const bool custom = editing && timeZoneRow == ZTimeZone::C_customRow;
    customZoneEditor.setEnabled(custom);
    zsetup::ZsetFieldColour(customZoneEditor, custom);
}

bool ZDeviceSetupNetworkScreen::zobtainTimeSettingFromUI()
{
    if (!dnsWithNetwork && zsetupDevice() != nullptr && !ztakeAddress(timeDnsEditor, true))
        return false;
    networkTime = networkTimeToggle.getToggleState();
    zreadZoneRow();
    return true;
}

void ZDeviceSetupNetworkScreen::zapplyTime()
{
    bool failed = false;
    ZPhysicalDevice* device = zsetupDevice();
    if (device != nullptr && zobtainTimeSettingFromUI())
    {
        // The warning box may have let the device go meanwhile.
        device = zsetupDevice();
        // A device taking its DNS address with the control network gets none here.
        if (device == nullptr || (!dnsWithNetwork && !device->ZsetDeviceDNS(dnsAddress)) ||
            !device->ZsetTimeZone(networkTime, timeZoneRule))
            failed = true;
        ZMessageBox::ZshowInfoMessage(ZLiteral::ZgetLiteral(failed ? c_setupFailedMessage : c_timeZoneDoneMessage));
    }
    zleaveTimeEditing(failed);
}

void ZDeviceSetupNetworkScreen::zleaveTimeEditing(bool reload)
{
    timeEditing = false;
    if (reload)
        zupdateTimeDataFromProxy();
    zsetTimeEditorEnableState(false);
    changeTimeButton.setVisible(true);
    timeApplyButton.setVisible(false);
    timeCancelButton.setVisible(false);
    zsetTestButtonsEnabled(true);
}

void ZDeviceSetupNetworkScreen::actionListenerCallback(const juce::String& message)
{
    if (message == ZBaseProxy::C_actionText[Z_ACTION_CLOCK_READ])
        repaint();
}

void ZDeviceSetupNetworkScreen::timerCallback()
{
    // One read at a time: a silent device never gathers a queue of them.
    if (zliveClockProxy() != nullptr)
        attachedDevice->ZrequestDeviceClock();
}

juce::String ZDeviceSetupNetworkScreen::ZgetClockLine(bool& inStep) const
{
    inStep = true;
    if (zliveClockProxy() == nullptr)
        return {};
    const juce::String clock = attachedDevice->ZgetDeviceClockText();
    bool later = false;
    inStep = ZUtility::ZvalidateTimeWithSystemClock(clock, later);
    if (inStep)
        return clock;
    return clock + " (" + ZTooltips::ZgetTooltip(c_clockNotInStepTooltip) + ")";
}

void ZDeviceSetupNetworkScreen::zrestoreAddress(juce::TextEditor& editor)
{
    ZDeviceProxy* proxy = attachedDevice != nullptr ? attachedDevice->ZgetDeviceProxy() : nullptr;
    unsigned char* value = nullptr;
    const unsigned char* deviceValue = nullptr;
    if (&editor == &ipEditor)
    {
        value = ipAddress;
        deviceValue = proxy != nullptr ? proxy->ZgetDeviceIPAddress() : nullptr;
    }
    else if (&editor == &maskEditor)
    {
        value = subnetMask;
        deviceValue = proxy != nullptr ? proxy->ZgetDeviceSubnetMaskAddress() : nullptr;
    }
    else if (&editor == &gatewayEditor)
    {
        value = gateway;
        deviceValue = proxy != nullptr ? proxy->ZgetDeviceGatewayAddress() : nullptr;
    }
    else if (&editor == &dnsEditor || &editor == &timeDnsEditor)
    {
        value = dnsAddress;
        deviceValue = zsetupDevice() != nullptr ? zsetupDevice()->ZgetDeviceDNSIP() : nullptr;
    }
    if (value == nullptr)
        return;
    zcopyAddress(value, deviceValue);
    editor.setText(ZUtility::ZconvertIpAddressToString(value), juce::dontSendNotification);
}

bool ZDeviceSetupNetworkScreen::ztakeAddress(juce::TextEditor& editor, bool)
{
    unsigned char* value = &editor == &ipEditor        ? ipAddress
                           : &editor == &maskEditor    ? subnetMask
                           : &editor == &gatewayEditor ? gateway
                           : &editor == &dnsEditor || &editor == &timeDnsEditor ? dnsAddress
                                                                                : nullptr;
    if (value == nullptr)
        return false;
    unsigned char parsed[4] = {};
    if (ZUtility::ZconvertStringToIPAddress(editor.getText().trim(), parsed))
    {
        std::memcpy(value, parsed, 4);
        return true;
    }
    ZMessageBox::ZshowWarningMessage(ZLiteral::ZgetLiteral(c_invalidAddressMessage));
    zrestoreAddress(editor);
    return false;
}

void ZDeviceSetupNetworkScreen::zapplyNetwork()
{
    ZPhysicalDevice* device = zsetupDevice();
    if (device == nullptr)
    {
        zleaveNetworkEditing(false);
        return;
    }
    bool valid = ztakeAddress(ipEditor, false) && ztakeAddress(maskEditor, false) && ztakeAddress(gatewayEditor, false);
    if (valid)
    {
        dhcp = dhcpToggle.getToggleState();
        if (dnsWithNetwork)
            valid = ztakeAddress(dnsEditor, true);
    }
    if (!valid)
    {
        zleaveNetworkEditing(false);
        return;
    }
    juce::String problem;
    if (!ZUtility::ZvalidateEthernetSetup(ipAddress, subnetMask, gateway, dhcp, problem))
    {
        ZMessageBox::ZshowWarningMessage(problem);
        return;
    }
    // The box may have let the device go meanwhile.
    device = zsetupDevice();
    const bool queued =
        device != nullptr && device->ZsetDeviceEthernet(ipAddress, subnetMask, gateway, dhcp, dnsAddress);
    if (queued)
        ZMessageBox::ZshowInfoMessage(ZLiteral::ZgetLiteral(c_setupDoneMessage));
    else
        ZMessageBox::ZshowInfoMessage(ZLiteral::ZgetLiteral(c_setupFailedMessage));
    zleaveNetworkEditing(!queued);
}

void ZDeviceSetupNetworkScreen::zsetStatisticsButtonText()
{
    const juce::String text = ZLabelText::ZgetLabelText(statisticsRunning ? c_stopLabel : c_startLabel) +
                              ZLabelText::ZgetLabelText(c_statisticLabel);
    if (statisticsButton.getButtonText() != text)
    {
        statisticsButton.setButtonText(text);
        statisticsButton.repaint();
    }
}

void ZDeviceSetupNetworkScreen::zstartStatistics(const juce::String& interfaceAddress)
{
    if (auto* device = zsetupDevice())
    {
        statisticsRunning = true;
        device->ZperformUDPLoopTestStart(interfaceAddress);
    }
}

void ZDeviceSetupNetworkScreen::buttonClicked(juce::Button* button)
{
    if (button == &dhcpToggle)
    {
        dhcp = dhcpToggle.getToggleState();
        zsetNetworkEditorEnableState(true);
    }
    else if (button == &changeNetworkButton)
    {
        networkEditing = true;
        zsetNetworkEditorEnableState(true);
        if (ipEditor.isShowing())
            ipEditor.grabKeyboardFocus();
        changeNetworkButton.setVisible(false);
        applyButton.setVisible(true);
        cancelButton.setVisible(true);
        zsetTestButtonsEnabled(false);
    }
    else if (button == &changeTimeButton)
    {
        timeEditing = true;
        zsetTimeEditorEnableState(true);
        if (!dnsWithNetwork && timeDnsEditor.isShowing())
            timeDnsEditor.grabKeyboardFocus();
        changeTimeButton.setVisible(false);
        timeApplyButton.setVisible(true);
        timeCancelButton.setVisible(true);
        zsetTestButtonsEnabled(false);
    }
    else if (button == &timeApplyButton)
        zapplyTime();
    else if (button == &timeCancelButton)
    {
        timeEditing = false;
        zupdateTimeDataFromProxy();
        zleaveTimeEditing(false);
    }
    else if (button == &applyButton)
        zapplyNetwork();
    else if (button == &cancelButton)
    {
        networkEditing = false;
        zleaveNetworkEditing(true);
    }
    else if (auto* device = zsetupDevice())
    {
        if (button == &tcpTestButton)
            device->ZperformTCPTest();
        else if (button == &udpTestButton)
            device->ZperformUDPTest();
        else if (button == &statisticsButton)
        {
            if (statisticsRunning)
            {
                statisticsRunning = false;
                device->ZperformUDPLoopTestStop();
            }
            else
            {
                interfaceList = ZSystemSetting::C_Singleton.interfaceAddresses;
                if (interfaceList.isEmpty())
                    return;
                if (interfaceList.size() == 1)
                    zstartStatistics(interfaceList[0]);
                else
                {
                    auto* dialog = ZNetworkInterfaceSelectionDialog::ZgetInstance();
                    ZNetworkInterfaceSelectionDialog::ZsetSelectionStringArray(ZLiteral::ZgetLiteral(
                                                                                   c_chooseInterfaceMessage),
                                                                               interfaceList);
                    ZModalDialog::ZaddDialogResultListener(this);
                    ZModalDialog::ZdisplayModalDialog(dialog, ZLabelText::ZgetLabelText(c_interfaceTitleLabel), true,
                                                      false, C_interfaceDialogID);
                }
            }
            zsetStatisticsButtonText();
        }
    }
    repaint();
}

void ZDeviceSetupNetworkScreen::ZmodalDialogResultCallback(int dialogID, int result)
{
    ZModalDialog::ZremoveDialogResultListener(this);
    if (dialogID != C_interfaceDialogID)
        return;
    if (result <= 0 || result > interfaceList.size())
    {
        ZMessageBox::ZshowOkCancelMessage(ZLiteral::ZgetLiteral(c_noInterfaceMessage));
        return;
    }
    zstartStatistics(interfaceList[result - 1]);
    zsetStatisticsButtonText();
    repaint();
}

void ZDeviceSetupNetworkScreen::textEditorReturnKeyPressed(juce::TextEditor& editor)
{
    ztakeAddress(editor, &editor == &dnsEditor);
}

void ZDeviceSetupNetworkScreen::resized()
{
    const int w = getWidth();
    const int fieldWidth = w - 265;
    ipEditor.setBounds(195, networkTop + 20, fieldWidth, 20);
    maskEditor.setBounds(195, networkTop + 45, fieldWidth, 20);
    gatewayEditor.setBounds(195, networkTop + 70, fieldWidth, 20);
    dhcpToggle.setBounds(195, networkTop + 95, fieldWidth, 20);
    dnsEditor.setBounds(195, networkTop + 120, fieldWidth, 20);
    zplaceCycleButtons(changeNetworkButton, applyButton, cancelButton, w, networkTop + 145);
    timeDnsEditor.setBounds(195, timeTop + 45, fieldWidth, 20);
    networkTimeToggle.setBounds(195, timeTop + 70, fieldWidth, 20);
    timeZoneBox.setBounds(195, timeTop + 95, fieldWidth, 20);
    customZoneEditor.setBounds(195, timeTop + 120, fieldWidth, 20);
    daylightToggle.setBounds(195, timeTop + 145, fieldWidth, 20);
    zplaceCycleButtons(changeTimeButton, timeApplyButton, timeCancelButton, w, timeTop + 170);
    tcpTestButton.setBounds(75, testTop + 20, 100, 20);
    udpTestButton.setBounds(75, testTop + 45, 100, 20);
    statisticsButton.setBounds(75, testTop + 70, 100, 20);
}

void ZDeviceSetupNetworkScreen::paint(juce::Graphics& g)
{
    g.fillAll(ZGUIConstant::C_dialogScreenBackgroundColour);
    const int w = getWidth();
    const auto frame = [&](int top, int height, int caption)
    {
        g.setColour(ZGUIConstant::C_dialogScreenGroupBoxColour);
        g.drawRoundedRectangle(50.0f, (float) top, (float) (w - 100), (float) height, 5.0f, 1.0f);
        g.setColour(ZGUIConstant::C_dialogScreenGroupTextColour);
        g.setFont(juce::Font(ZLookAndFeel::C_fontSizeMedium));
        g.drawText(ZLabelText::ZgetLabelText(caption), 55, top + 2, w - 110, 15, juce::Justification::centredLeft);
    };
    const auto field = [&](int y, const juce::String& text)
    {
        g.setColour(ZGUIConstant::C_dialogScreenTextColour);
        ZTextFit::ZdrawText(g, text, {75, y, 120, 20}, ZLookAndFeel::C_fontSizeLarge, juce::Justification::centredLeft);
    };
    if (offersSetup)
    {
        frame(networkTop, c_networkHeight, c_controlNetworkLabel);
        field(networkTop + 20, ZLabelText::ZgetLabelText(c_ipLabel));
        field(networkTop + 45, ZLabelText::ZgetLabelText(c_maskLabel));
        field(networkTop + 70, ZLabelText::ZgetLabelText(c_gatewayLabel));
        field(networkTop + 95, ZLabelText::ZgetLabelText(c_dhcpLabel));
        if (dnsWithNetwork)
            field(networkTop + 120, ZLabelText::ZgetLabelText(c_dnsLabel));
    }
    if (clockFlag)
    {
        frame(timeTop, c_timeHeight, c_timeSectionLabel);
        if (zliveClockProxy() != nullptr)
        {
            field(timeTop + 20, ZLabelText::ZgetLabelText(c_clockLabel));
            bool inStep = true;
            const juce::String clock = ZgetClockLine(inStep);
            g.setColour(inStep ? ZGUIConstant::C_dialogScreenTextColour : juce::Colours::red);
            g.drawText(clock, 195, timeTop + 20, w - 265, 20, juce::Justification::centredLeft);
        }
        if (!dnsWithNetwork)
            field(timeTop + 45, ZLabelText::ZgetLabelText(c_dnsLabel));
        field(timeTop + 70, ZLabelText::ZgetLabelText(c_networkTimeLabel));
        field(timeTop + 95, ZLabelText::ZgetLabelText(c_timeZoneLabel));
        field(timeTop + 120, ZLabelText::ZgetLabelText(c_customZoneLabel));
        field(timeTop + 145, ZLabelText::ZgetLabelText(c_daylightLabel));
    }
    if (!netTestFlag)
        return;
    frame(testTop, c_testHeight, c_connectivityLabel);
    if (attachedDevice == nullptr)
        return;
    ZPhysicalDevice::ZNetworkTests tests;
    const bool reported = zsetupDevice() != nullptr && zsetupDevice()->ZreadNetworkTests(tests);
    const auto status = [&](juce::uint32 value)
    { return ZLiteral::ZgetLiteral(value < 4 ? c_testStatusMessage[value] : c_testNotAvailableMessage); };
    const juce::String tcp = reported ? status(tests.tcp) : ZLiteral::ZgetLiteral(c_testNotAvailableMessage);
    const juce::String udp = reported ? status(tests.udp) : ZLiteral::ZgetLiteral(c_testNotAvailableMessage);
    const int chartWidth = w - 265;
    g.setColour(ZGUIConstant::C_dialogScreenTextColour);
    g.setFont(juce::Font(ZLookAndFeel::C_fontSizeLarge));
    g.drawText(tcp, 195, testTop + 20, chartWidth, 20, juce::Justification::centredLeft);
    g.drawText(udp, 195, testTop + 45, chartWidth, 20, juce::Justification::centredLeft);
    if (!statisticsRunning || !reported)
        return;
    const juce::uint32 sent = tests.sent;
    g.drawText(ZLabelText::ZgetLabelText(c_totalSentLabel) + juce::String(sent) + "      " +
                   ZLabelText::ZgetLabelText(c_failedLabel) + " : " + juce::String(tests.lost),
               195, testTop + 70, chartWidth, 20, juce::Justification::centredLeft);
    g.setColour(juce::Colours::white);
    g.fillRect(195, testTop + 95, chartWidth, 115);
    g.setColour(juce::Colours::black);
    g.drawRect(195, testTop + 95, chartWidth, 115, 1);
    g.setFont(juce::Font(ZLookAndFeel::C_fontSizeSmall));
    g.drawText(ZLabelText::ZgetLabelText(c_responseTimeLabel), 75, testTop + 210, 120, 15,
               juce::Justification::centredRight);
    const int buckets = tests.histogram.size();
    const int column = buckets > 0 ? chartWidth / buckets : 0;
    for (int k = 0; k < buckets; ++k)
    {
        const int x = 195 + k * column;
        g.setColour(k == 12 ? juce::Colours::red : juce::Colours::black);
        g.drawText(k < 12 ? juce::String(c_bucketCaptions[k]) : ZLabelText::ZgetLabelText(c_failedLabel), x,
                   testTop + 210, column, 15, juce::Justification::centred);
        // Nothing to scale before the first message went out.
        const juce::uint32 count = tests.histogram[k];
        if (sent == 0 || count == 0)
            continue;
        const int height = (int) ((juce::int64) count * 98 / sent);
        g.setColour(k < 10 ? juce::Colours::lightblue : juce::Colours::red);
        g.fillRect(x + 1, testTop + 209 - height, column - 2, height);
        g.setColour(juce::Colours::black);
        g.drawText(juce::String::formatted("%.1f", (double) count * 100.0 / (double) sent) + "%", x,
                   testTop + 194 - height, column, 15, juce::Justification::centred);
    }
}
