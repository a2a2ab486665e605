#include "app/va232/ZVA232DeviceSetupDialog.h"

#include "core/ZUtility.h"
#include "gui/ZLookAndFeel.h"
#include "gui/foundation/ZGUIConstant.h"
#include "objects/ZMessageBox.h"
#include "texts/ZLabelText.h"
#include "texts/ZLiteral.h"

#include <cstring>
#include <limits>

namespace
{
constexpr int c_modeGroupLabel = 606;
constexpr int c_serialGroupLabel = 605;
constexpr int c_targetGroupLabel = 611;
constexpr int c_serialRowLabels[4] = {607, 608, 609, 610};
constexpr int c_targetIPLabel = 616;
constexpr int c_targetPortLabel = 612;
constexpr int c_modifyConfigLabel = 615;
constexpr int c_applyLabel = 225;
constexpr int c_serialModeLabel = 613;
constexpr int c_targetModeLabel = 614;
constexpr int c_setupFailedMessage = 55;
constexpr int c_serialModeMessage = 205;
constexpr int c_targetModeMessage = 206;
constexpr int c_serialMode = 3;

constexpr int c_baudRates[] = {600, 1200, 2400, 9600, 14400, 19200, 38400, 56000, 57600, 115200};
const char* const c_dataSizes[] = {"5 bits", "6 bits", "7 bits", "8 bits"};
const struct
{
    const char* caption;
    int code;
} c_stopBits[] = {{"1 stop bit", 0}, {"2 stop bits", 4}},
  c_parities[] = {{"None", 0}, {"Odd", 8}, {"Even", 24}, {"Mark", 40}, {"Clear", 56}};
} // namespace

ZVA232DeviceSetupSerialScreen::ZVA232DeviceSetupSerialScreen()
    : modifyButton(ZLabelText::ZgetLabelText(c_modifyConfigLabel)),
      applyButton(ZLabelText::ZgetLabelText(c_applyLabel)), cancelButton(ZLabelText::ZgetLabelText(ZLABEL_CANCEL))
{
    modeList.addItem(ZLabelText::ZgetLabelText(c_serialModeLabel), c_serialMode + 1);
    modeList.addItem(ZLabelText::ZgetLabelText(c_targetModeLabel), C_targetMode + 1);
    for (int rate : c_baudRates)
        baudList.addItem(juce::String(rate), rate + 1);
    for (int size = 0; size < 4; ++size)
        dataSizeList.addItem(c_dataSizes[size], size + 1);
    for (const auto& stop : c_stopBits)
        stopBitList.addItem(stop.caption, stop.code + 1);
    for (const auto& parity : c_parities)
        parityList.addItem(parity.caption, parity.code + 1);
    for (auto* list : zlists())
    {
        list->addListener(this);
        addChildComponent(list);
    }
    for (auto* editor : {&targetIPEditor, &targetPortEditor})
    {
        editor->setFont(juce::Font(ZLookAndFeel::C_fontSizeLarge));
        editor->addListener(this);
        addChildComponent(editor);
    }
    for (auto* button : {&modifyButton, &applyButton, &cancelButton})
    {
        button->addListener(this);
        addChildComponent(button);
    }
}

ZVA232DeviceSetupSerialScreen::~ZVA232DeviceSetupSerialScreen()
{
    for (auto* list : zlists())
        list->removeListener(this);
    for (auto* editor : {&targetIPEditor, &targetPortEditor})
        editor->removeListener(this);
    for (auto* button : {&modifyButton, &applyButton, &cancelButton})
        button->removeListener(this);
}

void ZVA232DeviceSetupSerialScreen::ZactivateScreen(ZPhysicalDevice* device)
{
    ZDeviceSetupScreen::ZactivateScreen(device);
    zcopyIdentity();
    zupdateDataFromProxy();
    editing = false;
    modeGroupShown = serialGroupShown = device != nullptr;
    int y = 10;
    targetGroupShown = false;
    if (device != nullptr)
    {
        targetGroupShown = mode == C_targetMode;
        modeTop = 10;
        modeList.setVisible(true);
        y = 125;
    }
    for (auto* list : {&baudList, &dataSizeList, &stopBitList, &parityList})
        zshow(*list, serialGroupShown);
    if (serialGroupShown)
    {
        serialTop = y;
        y += 140;
    }
    targetTop = y;
    zshow(targetIPEditor, targetGroupShown);
    zshow(targetPortEditor, targetGroupShown);
    buttonRow = y + 90;
    modifyButton.setVisible(true);
    applyButton.setVisible(false);
    cancelButton.setVisible(false);
    zsetEditorEnableState(false);
    setBounds(0, 0, getWidth(), y + 155);
}

void ZVA232DeviceSetupSerialScreen::ZdeActivateScreen()
{
    ZDeviceSetupScreen::ZdeActivateScreen();
    identityCopy = nullptr;
}

void ZVA232DeviceSetupSerialScreen::zupdateDataFromProxy()
{
    if (editing || zgetGateway() == nullptr)
        return;
    // Without a gateway identity the view holds mode 1, 600 baud, 8N1 and no target.
    const ZVA232GatewayView view = ZVA232GatewayView::Zread(attachedDevice);
    mode = view.mode;
    baudRate = view.baudRate;
    lineParameters = view.lineParameters;
    std::memcpy(targetIP, view.targetIP, 4);
    targetPort = view.targetPort;
    // An ID no item has leaves that list without a selection.
    const auto select = [](juce::ComboBox& list, juce::int64 id)
    {
        if (id > 0 && id <= std::numeric_limits<int>::max() && list.indexOfItemId((int) id) >= 0)
            list.setSelectedId((int) id, juce::dontSendNotification);
        else
            list.setSelectedId(0, juce::dontSendNotification);
    };
    select(modeList, (juce::int64) mode + 1);
    select(baudList, (juce::int64) baudRate + 1);
    select(dataSizeList, (lineParameters & 3) + 1);
    select(stopBitList, (lineParameters & 4) | 1);
    select(parityList, (lineParameters & 56) | 1);
    targetIPEditor.setText(ZUtility::ZconvertIpAddressToString(targetIP), juce::dontSendNotification);
    targetPortEditor.setText(juce::String(targetPort), juce::dontSendNotification);
}

void ZVA232DeviceSetupSerialScreen::zsetEditorEnableState(bool enable)
{
    if (zgetGateway() == nullptr)
        return;
    modeGroupShown = serialGroupShown = true;
    targetGroupShown = mode == C_targetMode;
    zshow(targetIPEditor, targetGroupShown);
    zshow(targetPortEditor, targetGroupShown);
    if (!editing)
    {
        modifyButton.setVisible(true);
        modifyButton.setEnabled(zisOnline());
        applyButton.setVisible(false);
        cancelButton.setVisible(false);
    }
    else
    {
        modifyButton.setVisible(false);
        modifyButton.setEnabled(false);
        applyButton.setVisible(true);
        cancelButton.setVisible(true);
    }
    for (auto* list : zlists())
        zsetFieldState(*list, enable);
    zsetFieldState(targetIPEditor, enable);
    zsetFieldState(targetPortEditor, enable);
    modeTop = 10;
    serialTop = 125;
    int y = serialTop + 140;
    if (targetGroupShown)
    {
        targetTop = y;
        y += 90;
    }
    buttonRow = y;
    resized();
    repaint();
}

void ZVA232DeviceSetupSerialScreen::comboBoxChanged(juce::ComboBox* box)
{
    if (box != &modeList)
        return;
    mode = (juce::uint8) (modeList.getSelectedId() - 1);
    zsetEditorEnableState(true);
}

bool ZVA232DeviceSetupSerialScreen::zcheckTarget(juce::TextEditor& editor, bool notify)
{
    const auto how = notify ? juce::sendNotification : juce::dontSendNotification;
    if (&editor == &targetPortEditor)
        return zcheckPortField(editor, targetPort, how);
    if (&editor != &targetIPEditor)
        return true;
    // A wrong target gives the gateway's own address in its place.
    return zcheckAddressField(editor, targetIP, &ZVA232GatewayView::ip, how);
}

void ZVA232DeviceSetupSerialScreen::zendEdit()
{
    editing = false;
    zsetEditorEnableState(false);
    modifyButton.setVisible(true);
    applyButton.setVisible(false);
    cancelButton.setVisible(false);
}

void ZVA232DeviceSetupSerialScreen::zapply()
{
    if (zgetGateway() == nullptr)
    {
        zendEdit();
        return;
    }
    // A list without a selection (a value the gateway reported that no item offers) has nothing
    // to send: refused rather than sending a made-up code.
    for (auto* list : zlists())
        if (list->getSelectedId() == 0)
        {
            ZMessageBox::ZshowInfoMessage(ZLiteral::ZgetLiteral(c_setupFailedMessage));
            zendEdit();
            zupdateDataFromProxy();
            return;
        }
    const auto newMode = (juce::uint8) (modeList.getSelectedId() - 1);
    const juce::int32 newBaud = baudList.getSelectedId() - 1;
    const auto newParameters =
        (juce::uint8) (dataSizeList.getSelectedId() + stopBitList.getSelectedId() + parityList.getSelectedId() - 3);
    juce::uint16 newTargetPort = 0;
    unsigned char newTarget[4] = {0, 0, 0, 0};
    if (newMode == C_targetMode)
    {
        if (!zcheckTarget(targetIPEditor, false) || !zcheckTarget(targetPortEditor, false))
        {
            zendEdit();
            return;
        }
        std::memcpy(newTarget, targetIP, 4);
        newTargetPort = (juce::uint16) ZUtility::ZreadDecimal(targetPortEditor.getText());
        targetPort = newTargetPort;
    }
    else
    {
        std::memset(targetIP, 0, 4);
        targetPort = 0;
    }
    if (identityCopy != nullptr)
    {
        identityCopy->va232Mode = newMode;
        identityCopy->baudRate = (juce::uint32) newBaud;
        identityCopy->serialParameter = newParameters;
        std::memcpy(identityCopy->targetIPAddress, newTarget, 4);
        identityCopy->targetIPAddressString = ZUtility::ZconvertIpAddressToString(newTarget);
        identityCopy->targetPort = newTargetPort;
    }
    const bool queued = zsendIdentityCopy();
    zendEdit();
    if (!queued)
        zupdateDataFromProxy();
}

void ZVA232DeviceSetupSerialScreen::buttonClicked(juce::Button* button)
{
    if (button == &modifyButton)
    {
        editing = true;
        zsetEditorEnableState(true);
        if (modeList.isShowing())
            modeList.grabKeyboardFocus();
    }
    else if (button == &cancelButton)
    {
        editing = false;
        zupdateDataFromProxy();
        zendEdit();
    }
    else if (button == &applyButton)
        zapply();
    repaint();
}

void ZVA232DeviceSetupSerialScreen::textEditorReturnKeyPressed(juce::TextEditor& editor)
{
    if (editing)
        zcheckTarget(editor, true);
}

void ZVA232DeviceSetupSerialScreen::resized()
{
    const int w = getWidth();
    if (modeGroupShown)
        modeList.setBounds(ZrowField(modeTop, 0));
    if (serialGroupShown)
    {
        int row = 0;
        for (auto* list : {&baudList, &dataSizeList, &stopBitList, &parityList})
            list->setBounds(ZrowField(serialTop, row++));
    }
    if (targetGroupShown)
    {
        targetIPEditor.setBounds(ZrowField(targetTop, 0));
        targetPortEditor.setBounds(ZrowField(targetTop, 1));
    }
    zplaceCycleButtons(modifyButton, applyButton, cancelButton, w, buttonRow + 20);
}

void ZVA232DeviceSetupSerialScreen::paint(juce::Graphics& g)
{
    g.fillAll(ZGUIConstant::C_dialogScreenBackgroundColour);
    const int w = getWidth();
    if (modeGroupShown)
    {
        zdrawGroup(g, modeTop, 105, c_modeGroupLabel);
        zdrawCaption(g, modeTop, 0, ZLabelText::ZgetLabelText(c_modeGroupLabel));
        const int message = mode == C_targetMode ? c_targetModeMessage : mode == c_serialMode ? c_serialModeMessage : 0;
        if (message != 0)
            g.drawFittedText(ZLiteral::ZgetLiteral(message), 195, modeTop + 45, w - 265, 60,
                             juce::Justification::centredLeft, 4, 1.0f);
    }
    if (serialGroupShown)
    {
        zdrawGroup(g, serialTop, 130, c_serialGroupLabel);
        for (int row = 0; row < 4; ++row)
            zdrawCaption(g, serialTop, row, ZLabelText::ZgetLabelText(c_serialRowLabels[row]));
    }
    if (targetGroupShown)
    {
        zdrawGroup(g, targetTop, 80, c_targetGroupLabel);
        zdrawCaption(g, targetTop, 0, ZLabelText::ZgetLabelText(c_targetIPLabel));
        zdrawCaption(g, targetTop, 1, ZLabelText::ZgetLabelText(c_targetPortLabel));
    }
}
