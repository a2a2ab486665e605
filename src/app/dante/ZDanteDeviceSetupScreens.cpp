// The "Dante", "Dante Network Setup" and "Dante Config" pages of the Dante set-up dialogs.
#include "app/dante/ZDanteDeviceSetupDialog.h"

#include "app/dialogs/ZDeviceSetupScreenSupport.h"
#include "app/dialogs/ZSetupScreenDrawing.h"
#include "core/ZUtility.h"
#include "objects/ZMessageBox.h"
#include "proxy/varnello/ZVarnelloPhysicalDevice.h"
#include "proxy/dante/ZDanteDeviceProxy.h"
#include "proxy/tolmar/ZTolmarDeviceProxy.h"
#include "texts/ZLabelText.h"
#include "texts/ZLiteral.h"

#include <cstring>

using namespace ZSetupScreenDrawing;

namespace
{
juce::String zdanteLabel(int id)
{
    return ZLabelText::ZgetLabelText(id);
}

juce::String zdanteLiteral(int id)
{
    return ZLiteral::ZgetLiteral(id);
}

void zdanteShow(juce::Component& c, bool shown)
{
    c.setVisible(shown);
}

void zdanteCopyAddress(unsigned char* target, const unsigned char* source)
{
    if (source != nullptr)
        std::memcpy(target, source, 4);
    else
        std::memset(target, 0, 4);
}

bool zdanteSameAddress(const unsigned char* a, const unsigned char* b)
{
    unsigned char device[4];
    zdanteCopyAddress(device, b);
    return std::memcmp(a, device, 4) == 0;
}

int zdanteAddressWord(const unsigned char* bytes)
{
    return (int) (((juce::uint32) bytes[0] << 24) | ((juce::uint32) bytes[1] << 16) | ((juce::uint32) bytes[2] << 8) |
                  (juce::uint32) bytes[3]);
}

juce::String zdanteDecimal(juce::uint64 value)
{
    return juce::String((juce::int64) value);
}
} // namespace

// ---- general page ----

ZDanteDeviceSetupGeneralScreen::ZDanteDeviceSetupGeneralScreen()
    : identifyButton(zdanteLabel(628)), cancelButton(zdanteLabel(ZLABEL_CANCEL)), modifyButton(zdanteLabel(220)),
      softResetButton(zdanteLabel(342))
{
    nameEditor.setFont(juce::Font(ZLookAndFeel::C_fontSizeLarge));
    nameEditor.setInputRestrictions(ZDanteNames::C_maxLength);
    nameEditor.addListener(this);
    addChildComponent(nameEditor);
    for (juce::Button* b : std::initializer_list<juce::Button*>{&identifyButton, &modifyButton, &cancelButton,
                                                               &softResetButton})
    {
        b->addListener(this);
        addChildComponent(b);
    }
    setSize(480, 10);
}

ZDanteDeviceSetupGeneralScreen::~ZDanteDeviceSetupGeneralScreen()
{
    zdetach();
}

void ZDanteDeviceSetupGeneralScreen::ZactivateScreen(ZDanteConnectionDetailDevice* detail, bool fullControl)
{
    zattach(detail, static_cast<ZDanteDetailListener*>(this));
    const bool attached = detail != nullptr;
    nameShown = identityShown = resetShown = attached;
    ZPhysicalDevice* device = ZgetPhysicalDevice();
    ZNetworkAudioFacet* dante = ZgetDanteSide();
    capability = dante != nullptr ? dante->ZgetDanteDeviceCapability() : 0;
    canModify = fullControl && attached;
    canSoftReset = fullControl && device != nullptr && (capability & 2u) != 0;
    editing = false;
    int y = 10;
    nameTop = y;
    zshowNotEditing();
    zdanteShow(nameEditor, attached);
    zdanteShow(modifyButton, attached && canModify);
    if (attached)
        y += 65;
    identityTop = y;
    if (identityShown)
        y += 240;
    zdanteShow(identifyButton, true);
    resetTop = y;
    if (resetShown)
        y += 65;
    zdanteShow(softResetButton, resetShown && canSoftReset);
    setSize(getWidth(), y);
    resized();
    repaint();
}

void ZDanteDeviceSetupGeneralScreen::ZdeActivateScreen()
{
    zdetach();
}

void ZDanteDeviceSetupGeneralScreen::zshowNotEditing()
{
    ZNetworkAudioFacet* dante = ZgetDanteSide();
    nameEditor.setText(dante != nullptr ? dante->ZgetDanteDeviceName() : juce::String(), juce::dontSendNotification);
    ZsetFieldEnabled(nameEditor, false);
    modifyButton.setButtonText(zdanteLabel(220));
    zdanteShow(cancelButton, false);
}

void ZDanteDeviceSetupGeneralScreen::zcancelNameChange()
{
    editing = false;
    zshowNotEditing();
}

bool ZDanteDeviceSetupGeneralScreen::zapplyNameChange()
{
    editing = false;
    ZNetworkAudioFacet* dante = ZgetDanteSide();
    const juce::String oldName = dante != nullptr ? dante->ZgetDanteDeviceName() : juce::String();
    const juce::String newName = nameEditor.getText();
    if (!zsetup::ZcheckName(nameEditor, "Dante ", oldName))
        return false;
    if (newName == oldName)
    {
        ZMessageBox::ZshowWarningMessage(zdanteLiteral(101));
        return false;
    }
    const juce::String invalid = ZDanteNames::ZinvalidCharacters(newName);
    if (invalid.isNotEmpty())
    {
        ZMessageBox::ZshowWarningMessage(zdanteLiteral(102) + invalid);
        return false;
    }
    if (!ZMessageBox::ZshowYesNoMessage(zdanteLiteral(99) + "\"" + oldName + "\"" + zdanteLiteral(100) + "\"" +
                                        newName + "\"" + zdanteLiteral(36)))
        return false;
    ZsetFieldEnabled(nameEditor, false);
    modifyButton.setButtonText(zdanteLabel(220));
    zdanteShow(cancelButton, false);
    // The boxes may have let the device go meanwhile.
    if (ZNetworkAudioFacet* target = ZgetDanteCapableSide())
        target->ZconfigSetDeviceName(newName);
    return true;
}

void ZDanteDeviceSetupGeneralScreen::buttonClicked(juce::Button* button)
{
    if (attachedDetail == nullptr)
        return;
    if (button == &modifyButton)
    {
        if (!editing)
        {
            editing = true;
            modifyButton.setButtonText(zdanteLabel(225));
            ZsetFieldEnabled(nameEditor, true);
            zdanteShow(cancelButton, true);
            nameEditor.grabKeyboardFocus();
        }
        else if (!zapplyNameChange())
            zcancelNameChange();
    }
    else if (button == &cancelButton)
        zcancelNameChange();
    else if (button == &softResetButton)
    {
        ZNetworkAudioFacet* dante = ZgetDanteSide();
        const juce::String name = dante != nullptr ? dante->ZgetDanteDeviceName() : juce::String();
        if (ZMessageBox::ZshowYesNoMessage(zdanteLiteral(104) + "\"" + name + "\""))
        {
            if (ZNetworkAudioFacet* target = ZgetDanteCapableSide())
                target->ZsendDeviceSoftReset();
            ZMessageBox::ZshowInfoMessage(zdanteLiteral(105));
        }
    }
    else if (button == &identifyButton)
    {
        if (ZNetworkAudioFacet* target = ZgetDanteCapableSide())
            target->ZsendDeviceIdentify();
        ZMessageBox::ZshowInfoMessage(zdanteLiteral(222));
    }
}

void ZDanteDeviceSetupGeneralScreen::textEditorReturnKeyPressed(juce::TextEditor& editor)
{
    if (&editor != &nameEditor || !editing || attachedDetail == nullptr)
        return;
    if (!zapplyNameChange())
        zcancelNameChange();
}

void ZDanteDeviceSetupGeneralScreen::textEditorEscapeKeyPressed(juce::TextEditor& editor)
{
    if (&editor == &nameEditor && editing)
        zcancelNameChange();
}

void ZDanteDeviceSetupGeneralScreen::resized()
{
    const int w = getWidth();
    nameEditor.setBounds(195, nameTop + 20, w - 370, 20);
    modifyButton.setBounds(w - 170, nameTop + 20, 50, 25);
    cancelButton.setBounds(w - 120, nameTop + 20, 50, 25);
    identifyButton.setBounds(195, identityTop + 170, 200, 25);
    softResetButton.setBounds((w - 150) / 2, resetTop + 20, 150, 25);
}

void ZDanteDeviceSetupGeneralScreen::paint(juce::Graphics& g)
{
    g.fillAll(ZGUIConstant::C_dialogScreenBackgroundColour);
    const int w = getWidth();
    ZPhysicalDevice* device = ZgetPhysicalDevice();
    ZNetworkAudioFacet* dante = ZgetDanteSide();
    if (nameShown)
    {
        ZdrawGroup(g, w, nameTop, 55, zdanteLabel(131));
        ZdrawRow(g, 75, nameTop + 20, 120, zdanteLabel(199));
        if (!canModify)
            ZdrawRow(g, w - 170, nameTop + 20, 100, zdanteLabel(345), juce::Colours::red);
    }
    if (identityShown)
    {
        ZdrawGroup(g, w, identityTop, 230, zdanteLabel(196));
        const int captions[7] = {24, 343, 344, 353, 191, 192, 629};
        for (int i = 0; i < 7; ++i)
            ZdrawRow(g, 75, identityTop + 20 + 25 * i, 120, zdanteLabel(captions[i]));
        if (attachedDetail != nullptr && device != nullptr)
        {
            juce::String values[6];
            if (dante != nullptr)
            {
                const juce::String read[6] = {dante->ZgetDanteDeviceVendor(),         dante->ZgetDanteDeviceProductType(),
                                              dante->ZgetDanteDeviceProductVersion(), dante->ZgetDanteDeviceModelName(),
                                              dante->ZgetDanteDeviceSWVersion(),      dante->ZgetDanteDeviceFWVersion()};
                std::copy(std::begin(read), std::end(read), std::begin(values));
            }
            for (int i = 0; i < 6; ++i)
                ZdrawRow(g, 195, identityTop + 20 + 25 * i, w - 265, values[i]);
        }
        g.setFont(juce::Font(ZLookAndFeel::C_fontSizeLarge));
        g.setColour(ZGUIConstant::C_dialogScreenTextColour);
        g.drawFittedText(zdanteLiteral(223), 195, identityTop + 195, w - 265, 40, juce::Justification::centredLeft, 2);
    }
    if (resetShown && !canSoftReset)
    {
        g.setFont(juce::Font(ZLookAndFeel::C_fontSizeLarge));
        g.setColour(ZGUIConstant::C_dialogScreenTextColour);
        g.drawText(zdanteLiteral((capability & 2u) != 0 ? 109 : 110), 50, resetTop + 20, w - 100, 25,
                   juce::Justification::centred);
    }
    if (resetShown)
        ZdrawGroup(g, w, resetTop, 55, zdanteLabel(198));
}

// ---- network page ----

ZDanteDeviceSetupNetworkScreen::ZDanteDeviceSetupNetworkScreen()
    : changeButton(zdanteLabel(228)), applyButton(zdanteLabel(225)), cancelButton(zdanteLabel(ZLABEL_CANCEL)),
      resetErrorButton(zdanteLabel(357))
{
    for (auto& row : interfaces)
    {
        for (auto* editor : {&row.ipEditor, &row.maskEditor, &row.gatewayEditor})
        {
            editor->setFont(juce::Font(ZLookAndFeel::C_fontSizeLarge));
            editor->addListener(this);
            addChildComponent(editor);
        }
        row.dhcpToggle.addListener(this);
        addChildComponent(row.dhcpToggle);
    }
    for (juce::Button* b :
         std::initializer_list<juce::Button*>{&changeButton, &applyButton, &cancelButton, &resetErrorButton})
    {
        b->addListener(this);
        addChildComponent(b);
    }
    setSize(480, 10);
}

ZDanteDeviceSetupNetworkScreen::~ZDanteDeviceSetupNetworkScreen()
{
    ZdeActivateScreen();
}

void ZDanteDeviceSetupNetworkScreen::ZactivateScreen(ZDanteConnectionDetailDevice* detail, bool)
{
    zattach(detail, static_cast<ZDanteDetailListener*>(this));
    const bool attached = detail != nullptr;
    setupShown = statisticShown = attached;
    ZNetworkAudioFacet* dante = ZgetDanteSide();
    interfaceCount = dante != nullptr ? dante->ZgetDanteNumOfInterface() : 0;
    editing = false;
    for (int i = 0; i < C_interfaces; ++i)
    {
        Interface& row = interfaces[i];
        const bool shown = setupShown && i < interfaceCount;
        for (juce::Component* c :
             std::initializer_list<juce::Component*>{&row.ipEditor, &row.maskEditor, &row.gatewayEditor, &row.dhcpToggle})
            zdanteShow(*c, shown);
        row.dhcpToggle.setEnabled(false);
        for (auto* editor : {&row.ipEditor, &row.maskEditor, &row.gatewayEditor})
            ZsetFieldEnabled(*editor, false);
    }
    zupdateNetworkDataFromProxy();
    int y = 10;
    setupTop = y;
    zdanteShow(changeButton, setupShown);
    // Without an interface there is no addressing to change.
    changeButton.setEnabled(zshownInterfaces() > 0);
    zdanteShow(applyButton, false);
    zdanteShow(cancelButton, false);
    if (setupShown)
        y += 215;
    statisticTop = y;
    if (statisticShown)
        y += 115;
    zdanteShow(resetErrorButton, statisticShown);
    setSize(getWidth(), y);
    if (ZNetworkAudioFacet* target = ZgetDanteCapableSide())
        target->ZenableDanteIfstatPeriodicQuery(true);
    resized();
    repaint();
}

void ZDanteDeviceSetupNetworkScreen::ZdeActivateScreen()
{
    if (attachedDetail == nullptr)
        return;
    if (ZNetworkAudioFacet* target = ZgetDanteCapableSide())
        target->ZenableDanteIfstatPeriodicQuery(false);
    editing = false;
    zdetach();
}

void ZDanteDeviceSetupNetworkScreen::ZdanteDeviceDetailUpdatedHandler()
{
    zupdateNetworkDataFromProxy();
    repaint();
}

void ZDanteDeviceSetupNetworkScreen::zupdateNetworkDataFromProxy()
{
    ZPhysicalDevice* device = ZgetPhysicalDevice();
    ZNetworkAudioFacet* dante = ZgetDanteSide();
    if (editing || attachedDetail == nullptr || device == nullptr)
        return;
    for (int i = 0; i < zshownInterfaces(); ++i)
    {
        Interface& row = interfaces[i];
        zdanteCopyAddress(row.ip, (dante != nullptr ? dante->ZgetDanteDeviceIp(i) : nullptr));
        zdanteCopyAddress(row.mask, (dante != nullptr ? dante->ZgetDanteDeviceSubnetMask(i) : nullptr));
        zdanteCopyAddress(row.gateway, (dante != nullptr ? dante->ZgetDanteDeviceGateway(i) : nullptr));
        row.dhcp = (dante != nullptr ? dante->ZgetDanteDeviceDHCP(i) : false);
        row.ipEditor.setText(ZUtility::ZconvertIpAddressToString(row.ip), juce::dontSendNotification);
        row.maskEditor.setText(ZUtility::ZconvertIpAddressToString(row.mask), juce::dontSendNotification);
        row.gatewayEditor.setText(ZUtility::ZconvertIpAddressToString(row.gateway), juce::dontSendNotification);
        row.dhcpToggle.setToggleState(row.dhcp, juce::dontSendNotification);
    }
}

void ZDanteDeviceSetupNetworkScreen::zsetInterfaceFields(Interface& row)
{
    row.dhcpToggle.setEnabled(true);
    for (auto* editor : {&row.ipEditor, &row.maskEditor, &row.gatewayEditor})
        ZsetFieldEnabled(*editor, !row.dhcp);
}

void ZDanteDeviceSetupNetworkScreen::zsetEditing(bool on)
{
    editing = on;
    for (int i = 0; i < C_interfaces; ++i)
    {
        Interface& row = interfaces[i];
        if (on)
            zsetInterfaceFields(row);
        else
        {
            row.dhcpToggle.setEnabled(false);
            for (auto* editor : {&row.ipEditor, &row.maskEditor, &row.gatewayEditor})
                ZsetFieldEnabled(*editor, false);
        }
    }
    zdanteShow(changeButton, !on);
    zdanteShow(applyButton, on);
    zdanteShow(cancelButton, on);
}

void ZDanteDeviceSetupNetworkScreen::buttonClicked(juce::Button* button)
{
    if (attachedDetail == nullptr)
        return;
    bool handled = true;
    for (auto& row : interfaces)
        if (button == &row.dhcpToggle)
        {
            row.dhcp = row.dhcpToggle.getToggleState();
            zsetInterfaceFields(row);
            repaint();
            return;
        }
    if (button == &changeButton)
    {
        if (zshownInterfaces() == 0)
            return;
        zsetEditing(true);
        interfaces[0].ipEditor.grabKeyboardFocus();
    }
    else if (button == &applyButton)
    {
        if (editing)
            zapply();
    }
    else if (button == &cancelButton)
    {
        editing = false;
        zupdateNetworkDataFromProxy();
        zsetEditing(false);
    }
    else if (button == &resetErrorButton)
    {
        if (ZNetworkAudioFacet* target = ZgetDanteCapableSide())
            target->ZsendDeviceIfstatClearError();
    }
    else
        handled = false;
    if (handled)
        repaint();
}

bool ZDanteDeviceSetupNetworkScreen::ztakeAddress(int index, juce::TextEditor& editor)
{
    Interface& row = interfaces[index];
    unsigned char* value = &editor == &row.ipEditor ? row.ip : &editor == &row.maskEditor ? row.mask : row.gateway;
    unsigned char parsed[4] = {};
    if (ZUtility::ZconvertStringToIPAddress(editor.getText().trim(), parsed))
    {
        std::memcpy(value, parsed, 4);
        return true;
    }
    ZMessageBox::ZshowWarningMessage(zdanteLiteral(53));
    const unsigned char* deviceValue = nullptr;
    if (ZNetworkAudioFacet* dante = ZgetDanteSide())
        deviceValue = &editor == &row.ipEditor     ? dante->ZgetDanteDeviceIp(index)
                      : &editor == &row.maskEditor ? dante->ZgetDanteDeviceSubnetMask(index)
                                                   : dante->ZgetDanteDeviceGateway(index);
    zdanteCopyAddress(value, deviceValue);
    editor.setText(ZUtility::ZconvertIpAddressToString(value), juce::dontSendNotification);
    return false;
}

void ZDanteDeviceSetupNetworkScreen::textEditorReturnKeyPressed(juce::TextEditor& editor)
{
    for (int i = 0; i < zshownInterfaces(); ++i)
    {
        Interface& row = interfaces[i];
        if (&editor == &row.ipEditor || &editor == &row.maskEditor || &editor == &row.gatewayEditor)
            ztakeAddress(i, editor);
    }
}

void ZDanteDeviceSetupNetworkScreen::zapply()
{
    const int count = zshownInterfaces();
    ZPhysicalDevice* device = ZgetPhysicalDevice();
    ZNetworkAudioFacet* dante = ZgetDanteSide();
    // Nothing was read to send: no interface reported, or the device is gone.
    if (count == 0 || device == nullptr)
    {
        zsetEditing(false);
        return;
    }
    const juce::String name = dante != nullptr ? dante->ZgetDanteDeviceName() : juce::String();
    if (!ZMessageBox::ZshowOkCancelMessage(zdanteLiteral(108) + name + zdanteLiteral(36)))
    {
        zsetEditing(false);
        return;
    }
    if (ZNetworkAudioFacet* target = ZgetDanteCapableSide())
        target->ZenableDanteIfstatPeriodicQuery(false);
    bool read = true;
    for (int i = 0; i < count && read; ++i)
    {
        Interface& row = interfaces[i];
        read = ztakeAddress(i, row.ipEditor) && ztakeAddress(i, row.maskEditor) && ztakeAddress(i, row.gatewayEditor);
        if (read)
            row.dhcp = row.dhcpToggle.getToggleState();
    }
    for (int i = 0; i < count; ++i)
    {
        juce::String problem;
        Interface& row = interfaces[i];
        if (!ZUtility::ZvalidateEthernetSetup(row.ip, row.mask, row.gateway, row.dhcp, problem))
        {
            ZMessageBox::ZshowWarningMessage(problem);
            return; // editing goes on
        }
    }
    // The boxes may have let the device go meanwhile.
    device = ZgetPhysicalDevice();
    dante = ZgetDanteSide();
    auto* varnello = dynamic_cast<ZVarnelloPhysicalDevice*>(device);
    if (varnello != nullptr && varnello->ZgetNetworkAudio()->ZhasDanteProxy() &&
        dynamic_cast<ZTolmarDeviceProxy*>(varnello->ZgetDeviceProxy()) == nullptr)
    {
        // A second interface the device does not report goes to DHCP.
        static const unsigned char empty[4] = {0, 0, 0, 0};
        const Interface& second = interfaces[1];
        const bool two = count > 1;
        if (varnello->ZsetDeviceDanteEthernet(interfaces[0].ip, interfaces[0].mask, interfaces[0].gateway,
                                              interfaces[0].dhcp, two ? second.ip : empty, two ? second.mask : empty,
                                              two ? second.gateway : empty, two ? second.dhcp : true))
        {
            ZMessageBox::ZshowInfoMessage(zdanteLiteral(231));
            varnello->ZgetNetworkAudio()->ZcleanupAndDisconnectDevice();
        }
        else
            ZMessageBox::ZshowInfoMessage(zdanteLiteral(55));
        zsetEditing(false);
        return;
    }
    bool changed = false;
    for (int i = 0; i < count && device != nullptr; ++i)
    {
        const Interface& row = interfaces[i];
        if (zdanteSameAddress(row.ip, (dante != nullptr ? dante->ZgetDanteDeviceIp(i) : nullptr)) &&
            zdanteSameAddress(row.mask, (dante != nullptr ? dante->ZgetDanteDeviceSubnetMask(i) : nullptr)) &&
            zdanteSameAddress(row.gateway, (dante != nullptr ? dante->ZgetDanteDeviceGateway(i) : nullptr)) && row.dhcp == (dante != nullptr ? dante->ZgetDanteDeviceDHCP(i) : false))
            continue;
        changed = true;
        if (ZNetworkAudioFacet* target = ZgetDanteCapableSide())
        {
            if (row.dhcp)
                target->ZconfigDeviceInterfaceDynamic(i);
            else
                target->ZconfigDeviceInterfaceStatic(i, zdanteAddressWord(row.ip), zdanteAddressWord(row.mask), 0,
                                                     zdanteAddressWord(row.gateway));
        }
    }
    if (changed)
        ZMessageBox::ZshowInfoMessage(zdanteLiteral(231));
    zsetEditing(false);
}

void ZDanteDeviceSetupNetworkScreen::resized()
{
    if (!setupShown)
        return;
    const int w = getWidth();
    const int column = (w - 265) / 2;
    for (int i = 0; i < C_interfaces; ++i)
    {
        Interface& row = interfaces[i];
        const int x = 195 + i * column;
        row.ipEditor.setBounds(x, setupTop + 65, column - 5, 20);
        row.maskEditor.setBounds(x, setupTop + 90, column - 5, 20);
        row.gatewayEditor.setBounds(x, setupTop + 115, column - 5, 20);
        row.dhcpToggle.setBounds(x, setupTop + 140, column - 5, 20);
    }
    changeButton.setBounds((w - 150) / 2, setupTop + 165, 150, 25);
    applyButton.setBounds(w / 2 - 130, setupTop + 165, 80, 25);
    cancelButton.setBounds(w / 2 + 50, setupTop + 165, 80, 25);
    resetErrorButton.setBounds((w - 150) / 2, statisticTop + 70, 150, 20);
}

void ZDanteDeviceSetupNetworkScreen::paint(juce::Graphics& g)
{
    g.fillAll(ZGUIConstant::C_dialogScreenBackgroundColour);
    const int w = getWidth();
    const int column = (w - 265) / 2;
    ZPhysicalDevice* device = ZgetPhysicalDevice();
    ZNetworkAudioFacet* dante = ZgetDanteSide();
    const bool values = attachedDetail != nullptr && interfaceCount > 0;
    if (setupShown)
    {
        ZdrawGroup(g, w, setupTop, 205, zdanteLabel(187));
        const int captions[5] = {21, 22, 231, 232, 233};
        for (int r = 0; r < 5; ++r)
            ZdrawRow(g, 75, setupTop + 40 + 25 * r, 120, zdanteLabel(captions[r]));
        for (int i = 0; i < zshownInterfaces(); ++i)
        {
            g.drawText(zdanteLabel(168) + juce::String(i + 1), 195 + i * column, setupTop + 20, column - 5, 20,
                       juce::Justification::centred);
            if (values && device != nullptr)
            {
                unsigned char mac[6] = {};
                if (const unsigned char* reported = (dante != nullptr ? dante->ZgetDanteDeviceMac(i) : nullptr))
                    std::memcpy(mac, reported, 6);
                ZdrawRow(g, 195 + i * column, setupTop + 40, column - 5, ZUtility::ZconvertMacAddressToString(mac));
            }
        }
    }
    if (statisticShown)
    {
        ZdrawGroup(g, w, statisticTop, 105, zdanteLabel(358));
        ZdrawRow(g, 75, statisticTop + 20, 120, zdanteLabel(355));
        ZdrawRow(g, 75, statisticTop + 45, 120, zdanteLabel(356));
        if (!values)
            return;
        const auto rate = [](juce::uint32 u)
        { return u < 1000 ? juce::String(u) + "Kbps" : juce::String(u / 1000) + "Mbps"; };
        for (int i = 0; i < zshownInterfaces(); ++i)
        {
            const juce::uint32 tx = dante != nullptr ? dante->ZgetDanteInterfaceTxUtil(i) : 0;
            const juce::uint32 rx = dante != nullptr ? dante->ZgetDanteInterfaceRxUtil(i) : 0;
            const juce::uint32 txError = dante != nullptr ? dante->ZgetDanteInterfaceTxError(i) : 0;
            const juce::uint32 rxError = dante != nullptr ? dante->ZgetDanteInterfaceRxError(i) : 0;
            ZdrawRow(g, 195 + i * column, statisticTop + 20, column - 5,
                     rate(tx) + "  Error: " + juce::String(txError));
            ZdrawRow(g, 195 + i * column, statisticTop + 45, column - 5,
                     rate(rx) + "  Error : " + juce::String(rxError));
        }
    }
}

// ---- configuration page ----

ZDanteDeviceSetupConfigScreen::ZDanteDeviceSetupConfigScreen()
{
    rateBox.addListener(this);
    encodingBox.addListener(this);
    addChildComponent(rateBox);
    addChildComponent(encodingBox);
    preferredMasterToggle.setButtonText(zdanteLabel(361));
    addChildComponent(preferredMasterToggle);
    const int captions[6] = {366, 367, 368, 369, 370, 371};
    for (int i = 0; i < 6; ++i)
    {
        latencyToggles[i].setButtonText(zdanteLabel(captions[i]));
        latencyToggles[i].setRadioGroupId(1234);
        addChildComponent(latencyToggles[i]);
    }
    setSize(480, 10);
}

ZDanteDeviceSetupConfigScreen::~ZDanteDeviceSetupConfigScreen()
{
    ZdeActivateScreen();
}

juce::String ZDanteDeviceSetupConfigScreen::ZencodingText(juce::uint64 code)
{
    return code == 4864 ? juce::String("RAW 32") : "PCM" + zdanteDecimal(code);
}

void ZDanteDeviceSetupConfigScreen::zfillBox(juce::ComboBox& box, const juce::Array<juce::uint64>& values,
                                             juce::uint64 current, const juce::String& none,
                                             juce::String (*text)(juce::uint64))
{
    box.clear(juce::dontSendNotification);
    if (values.isEmpty())
    {
        box.addItem(current == 0 ? none : text(current), C_fallbackItemID);
        box.setSelectedId(C_fallbackItemID, juce::dontSendNotification);
        return;
    }
    for (int k = 0; k < values.size(); ++k)
        box.addItem(text(values[k]), k + 1);
    const int at = values.indexOf(current);
    if (at >= 0)
        box.setSelectedId(at + 1, juce::dontSendNotification);
}

void ZDanteDeviceSetupConfigScreen::zlistenToToggles(bool on)
{
    for (juce::Button* b : std::initializer_list<juce::Button*>{&preferredMasterToggle, &latencyToggles[0],
                                                               &latencyToggles[1], &latencyToggles[2],
                                                               &latencyToggles[3], &latencyToggles[4],
                                                               &latencyToggles[5]})
        if (on)
            b->addListener(this);
        else
            b->removeListener(this);
}

void ZDanteDeviceSetupConfigScreen::zshowClockAndLatency()
{
    ZNetworkAudioFacet* dante = ZgetDanteSide();
    preferredMasterToggle.setToggleState(dante != nullptr && dante->ZgetDanteDeviceClockPreferredMaster(),
                                         juce::dontSendNotification);
    const juce::uint64 latency = dante != nullptr ? dante->ZgetDanteDeviceUnicastLatency() : 0;
    juce::uint64 minimum = dante != nullptr ? dante->ZgetDanteDeviceLatencyMin() : 0;
    if (minimum == 0)
        minimum = 200;
    int selected = 5;
    for (int i = 0; i < 5; ++i)
        if (latency <= (juce::uint64) C_latencies[i])
        {
            selected = i;
            break;
        }
    for (int i = 0; i < 6; ++i)
    {
        latencyToggles[i].setToggleState(i == selected, juce::dontSendNotification);
        latencyToggles[i].setEnabled((juce::uint64) C_latencies[i] >= minimum);
    }
}

void ZDanteDeviceSetupConfigScreen::ZactivateScreen(ZDanteConnectionDetailDevice* detail, bool)
{
    if (clockShown)
        zlistenToToggles(false);
    zattach(detail, static_cast<ZDanteDetailListener*>(this));
    const bool attached = detail != nullptr;
    configShown = clockShown = latencyShown = attached;
    ZNetworkAudioFacet* dante = ZgetDanteSide();
    interfaceCount = dante != nullptr ? dante->ZgetDanteNumOfInterface() : 0;
    for (juce::Component* c : std::initializer_list<juce::Component*>{&rateBox, &encodingBox, &preferredMasterToggle})
        zdanteShow(*c, attached);
    for (auto& toggle : latencyToggles)
        zdanteShow(toggle, attached);
    if (!attached)
    {
        setSize(getWidth(), 10);
        repaint();
        return;
    }
    rates = dante != nullptr ? dante->ZgetDanteDeviceAvailableSRate() : juce::Array<juce::uint64>();
    encodings = dante != nullptr ? dante->ZgetDanteDeviceAvailabeEnc() : juce::Array<juce::uint64>();
    zfillBox(rateBox, rates, dante != nullptr ? dante->ZgetDanteDeviceSRate() : 0, zdanteLiteral(106), zdanteDecimal);
    zfillBox(encodingBox, encodings, dante != nullptr ? dante->ZgetDanteDeviceEnc() : 0, zdanteLiteral(107),
             ZencodingText);
    configTop = 10;
    clockTop = configTop + 90;
    latencyTop = clockTop + 115;
    zshowClockAndLatency();
    zlistenToToggles(true);
    setSize(getWidth(), latencyTop + 165);
    resized();
    repaint();
}

void ZDanteDeviceSetupConfigScreen::ZdeActivateScreen()
{
    if (attachedDetail == nullptr)
        return;
    if (clockShown)
        zlistenToToggles(false);
    zdetach();
}

void ZDanteDeviceSetupConfigScreen::ZdanteDeviceDetailUpdatedHandler()
{
    if (attachedDetail == nullptr)
        return;
    zlistenToToggles(false);
    zshowClockAndLatency();
    zlistenToToggles(true);
    repaint();
}

void ZDanteDeviceSetupConfigScreen::comboBoxChanged(juce::ComboBox* box)
{
    ZPhysicalDevice* device = ZgetPhysicalDevice();
    ZNetworkAudioFacet* dante = ZgetDanteSide();
    if (attachedDetail == nullptr || device == nullptr)
        return;
    const int id = box->getSelectedId();
    if (box == &rateBox)
    {
        if (id < 1 || id > rates.size())
            return;
        const juce::uint64 rate = rates[id - 1];
        if (rate != (dante != nullptr ? dante->ZgetDanteDeviceSRate() : juce::uint64(0)))
            if (ZNetworkAudioFacet* target = ZgetDanteCapableSide())
                target->ZconfigDeviceSamplingRate(rate);
    }
    else if (box == &encodingBox)
    {
        if (id < 1 || id > encodings.size())
            return;
        const juce::uint64 code = encodings[id - 1];
        if (code != (dante != nullptr ? dante->ZgetDanteDeviceEnc() : juce::uint64(0)))
            ZDanteConnectionDetailDevice::ZconfigDeviceEncodingFormat(device, code);
    }
}

void ZDanteDeviceSetupConfigScreen::buttonClicked(juce::Button* button)
{
    if (attachedDetail == nullptr)
        return;
    if (button == &preferredMasterToggle)
    {
        if (ZNetworkAudioFacet* target = ZgetDanteCapableSide())
            target->ZconfigDeviceClockingPerferredMaster(preferredMasterToggle.getToggleState());
        return;
    }
    for (int i = 0; i < 6; ++i)
        if (button == &latencyToggles[i])
        {
            ZPhysicalDevice* device = ZgetPhysicalDevice();
            ZNetworkAudioFacet* dante = ZgetDanteSide();
            if (!latencyToggles[i].getToggleState() || device == nullptr)
                return;
            const juce::uint64 framesPerPacket = (dante != nullptr ? dante->ZgetDanteDeviceLatencyFPP() : juce::uint64(0));
            if (ZgetDanteCapableDevice() != nullptr)
                ZDanteConnectionDetailDevice::ZconfigDeviceUnicastPerformance(device, (juce::uint64) C_latencies[i],
                                                                              framesPerPacket);
            return;
        }
}

juce::String ZDanteDeviceSetupConfigScreen::zclockText() const
{
    ZPhysicalDevice* device = ZgetPhysicalDevice();
    ZNetworkAudioFacet* dante = ZgetDanteSide();
    if (device == nullptr)
        return {};
    for (int i = 0; i < juce::jmin(interfaceCount, ZDanteDeviceProxy::C_maxInterfaces); ++i)
        if ((dante != nullptr ? dante->ZgetDanteDeviceClockState(i) : 0) == 6)
            return "SYNC";
    return (dante != nullptr ? dante->ZgetDanteDeviceClockServoStateName() : juce::String());
}

void ZDanteDeviceSetupConfigScreen::resized()
{
    const int w = getWidth();
    rateBox.setBounds(195, configTop + 20, w - 265, 20);
    encodingBox.setBounds(195, configTop + 45, w - 265, 20);
    preferredMasterToggle.setBounds(195, clockTop + 70, w - 265, 20);
    for (int i = 0; i < 6; ++i)
        latencyToggles[i].setBounds(195, latencyTop + 20 * (i + 1), w - 265, 20);
}

void ZDanteDeviceSetupConfigScreen::paint(juce::Graphics& g)
{
    g.fillAll(ZGUIConstant::C_dialogScreenBackgroundColour);
    const int w = getWidth();
    if (configShown)
    {
        ZdrawGroup(g, w, configTop, 80, zdanteLabel(197));
        ZdrawRow(g, 75, configTop + 20, 120, zdanteLabel(200));
        ZdrawRow(g, 75, configTop + 45, 120, zdanteLabel(201));
    }
    if (clockShown)
    {
        ZdrawGroup(g, w, clockTop, 105, zdanteLabel(365));
        ZdrawRow(g, 75, clockTop + 20, 120, zdanteLabel(359));
        ZdrawRow(g, 75, clockTop + 70, 120, zdanteLabel(360));
        ZPhysicalDevice* device = ZgetPhysicalDevice();
        ZNetworkAudioFacet* dante = ZgetDanteSide();
        if (attachedDetail != nullptr)
        {
            const juce::String state = zclockText();
            ZdrawRow(g, 215, clockTop + 20, w - 265, state);
            juce::String line;
            if (device != nullptr && interfaceCount >= 1)
                line = "Primary: " + (dante != nullptr ? dante->ZgetDanteDeviceClockStateName(0) : juce::String());
            if (device != nullptr && interfaceCount >= 2)
                line += "    Secondary: " + (dante != nullptr ? dante->ZgetDanteDeviceClockStateName(1) : juce::String());
            ZdrawRow(g, 195, clockTop + 45, w - 265, line);
            const bool locked = state == "SYNC" || (dante != nullptr && dante->ZgetDanteDeviceClockServoState() == 3);
            g.setColour(locked ? juce::Colours::lime : juce::Colours::yellow);
            g.fillRoundedRectangle(195.0f, (float) clockTop + 23.0f, 15.0f, 15.0f, 5.0f);
        }
    }
    if (latencyShown)
    {
        ZdrawGroup(g, w, latencyTop, 155, zdanteLabel(364));
        ZdrawRow(g, 75, latencyTop + 20, 120, zdanteLabel(202));
    }
}
