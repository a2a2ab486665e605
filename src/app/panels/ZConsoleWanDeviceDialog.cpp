/*
 * Runs a two-step query for a remote device. A search parses the typed address, makes a temporary
 * proxy and asks it for device information; the answer comes back through a change message or the
 * timer and is shown by zqueryFinished, which also stores the device ID. Connecting then builds a
 * second proxy under that ID and sends the accept action, which closes the dialog. Both steps
 * share wanProxy, deviceID and ipAddress, and a replaced proxy waits in retiredProxies until its
 * commands have ended.
 */
#include "app/panels/ZConsoleWanDeviceDialog.h"

#include "core/ZOwned.h"
#include "core/ZUtility.h"
#include "gui/ZLookAndFeel.h"
#include "gui/foundation/ZGUIConstant.h"
#include "gui/foundation/ZTextOr.h"
#include "objects/ZMessageBox.h"
#include "proxy/ZDeviceFamily.h"
#include "proxy/ZDeviceProxy.h"
#include "proxy/ZProxyProcessorPool.h"

std::unique_ptr<ZConsoleWanDeviceDialog> ZConsoleWanDeviceDialog::C_Singleton;
std::unique_ptr<ZConsoleWanDeviceScreen> ZConsoleWanDeviceDialog::C_wanScreen;

namespace
{
void zstyle(juce::Label& label, float size)
{
    label.setFont(juce::Font(size));
    label.setColour(juce::Label::textColourId, ZGUIConstant::C_dialogScreenTextColour);
}
} // namespace

// ---- screen ----

ZConsoleWanDeviceScreen::ZConsoleWanDeviceScreen()
{
    titleLabel.setText(ZlabelOr(930, "Query remote device from other LAN"), juce::dontSendNotification);
    zstyle(titleLabel, ZLookAndFeel::C_fontSizeTitle);
    ipCaption.setText(ZlabelOr(210, "IP Address:"), juce::dontSendNotification);
    macCaption.setText(ZlabelOr(211, "Mac Address:"), juce::dontSendNotification);
    nameCaption.setText(ZlabelOr(188, "Device Name:"), juce::dontSendNotification);
    modelCaption.setText(ZlabelOr(23, "Model :"), juce::dontSendNotification);
    for (auto* label : {&ipCaption, &macCaption, &nameCaption, &modelCaption, &macValue, &nameValue, &modelValue})
        zstyle(*label, ZLookAndFeel::C_fontSizeLarge);
    statusLabel.setFont(juce::Font(ZLookAndFeel::C_fontSizeLarge));
    statusLabel.setColour(juce::Label::textColourId, juce::Colours::red);
    statusLabel.setJustificationType(juce::Justification::centred);
    addressEditor.setColour(juce::TextEditor::backgroundColourId, ZGUIConstant::C_dialogEditorBackgroundColour);
    addressEditor.setFont(juce::Font(ZLookAndFeel::C_fontSizeTitle));
    addressEditor.setMultiLine(false);
    searchButton.setButtonText(ZlabelOr(586, "Search"));
    connectButton.setButtonText(ZlabelOr(735, "Connect to device"));
    cancelButton.setButtonText(ZlabelOr(80, "Cancel"));
    for (juce::Component* c :
         std::initializer_list<juce::Component*>{&titleLabel, &statusLabel, &ipCaption, &addressEditor, &searchButton,
                                                 &macCaption, &macValue, &nameCaption, &nameValue, &modelCaption,
                                                 &modelValue, &connectButton, &cancelButton})
        addAndMakeVisible(c);
    for (auto* button : {&searchButton, &connectButton, &cancelButton})
        button->addListener(this);
    ZresetScreen();
}

// The current proxy joins the retired ones so that a single wait covers them all. The pool has to
// be idle before the list is cleared, or a proxy could be deleted while one of its commands still
// runs. The listener goes first, so no change message reaches a half-destroyed screen.
ZConsoleWanDeviceScreen::~ZConsoleWanDeviceScreen()
{
    if (wanProxy != nullptr)
    {
        wanProxy->removeChangeListener(this);
        retiredProxies.push_back(std::move(wanProxy));
    }
    stopTimer();
    if (!retiredProxies.empty())
        if (auto* pool = ZProxyProcessorPool::ZgetInstance())
            pool->ZwaitUntilIdle();
    retiredProxies.clear();
}

// One timer serves two jobs: deleting retired proxies whose commands have ended, and finishing a
// query whose change message came too early. It stops itself once neither job is left, so whoever
// adds work has to start it again.
void ZConsoleWanDeviceScreen::timerCallback()
{
    retiredProxies.erase(std::remove_if(retiredProxies.begin(), retiredProxies.end(),
                                        [](const auto& p) { return p->ZgetCommandsInFlight() == 0; }),
                         retiredProxies.end());
    if (zqueryRunning() && wanProxy->ZgetCommandsInFlight() == 0)
        zqueryFinished();
    if (retiredProxies.empty() && !zqueryRunning())
        stopTimer();
}

// deviceID doubles as the state of the query: it holds C_queryRunning from the start of a search
// until zqueryFinished overwrites it with the ID made from the answer.
bool ZConsoleWanDeviceScreen::zqueryRunning() const
{
    return wanProxy != nullptr && deviceID == C_queryRunning;
}

// Shifts the six bytes in, first byte highest: 00:00:00:00:01:02 gives (1 << 8) | 2 = 258. The
// pointer is read without a check, so callers pass six readable bytes.
juce::uint64 ZConsoleWanDeviceScreen::ZmacToDeviceID(const unsigned char* mac)
{
    juce::uint64 id = 0;
    for (int i = 0; i < 6; ++i)
        id = (id << 8) | mac[i];
    return id;
}

void ZConsoleWanDeviceScreen::ZresetScreen()
{
    addressEditor.clear();
    statusLabel.setText(ZLabelText::ZgetLabelText(ZLABEL_ENTER_REMOTE_IP), juce::dontSendNotification);
    macValue.setText({}, juce::dontSendNotification);
    nameValue.setText({}, juce::dontSendNotification);
    modelValue.setText({}, juce::dontSendNotification);
    searchButton.setEnabled(true);
    // Stays off until a query has found a device, since connecting needs the device ID it
    // delivers.
    connectButton.setEnabled(false);
}

void ZConsoleWanDeviceScreen::resized()
{
    const int w = getWidth(), h = getHeight();
    titleLabel.setBounds(75, 20, 450, 20);
    statusLabel.setBounds(75, 60, 450, 20);
    ipCaption.setBounds(75, 100, 150, 20);
    addressEditor.setBounds(225, 100, 220, 20);
    searchButton.setBounds(455, 95, 70, 30);
    macCaption.setBounds(75, 140, 150, 20);
    macValue.setBounds(225, 140, 300, 20);
    nameCaption.setBounds(75, 160, 150, 20);
    nameValue.setBounds(225, 160, 300, 20);
    modelCaption.setBounds(75, 180, 150, 20);
    modelValue.setBounds(225, 180, 300, 20);
    // Centres the two buttons around a gap of 60. At a width of 596, c is 268, so connect spans
    // 198 to 268 and cancel 328 to 398, both 30 from the middle of the gap at 298.
    const int c = (w - 60) / 2;
    connectButton.setBounds(c - 70, h - 35, 70, 30);
    cancelButton.setBounds(c + 60, h - 35, 70, 30);
}

// Asks the device families in turn and takes the first proxy offered. The new proxy is made before
// the old one is touched, so when no family offers one the old proxy stays in place and the result
// is false. deviceID and ipAddress must be set before the call, as the proxy is made from them.
bool ZConsoleWanDeviceScreen::zreCreateWanProxy()
{
    std::unique_ptr<ZDeviceProxy> made;
    for (const auto* family : ZDeviceFamily::Zall())
        if ((made = family->ZmakeWanProxy(deviceID, ipAddress)) != nullptr)
            break;
    if (made == nullptr)
        return false;
    if (wanProxy != nullptr)
    {
        // A replaced proxy is kept until its query has ended.
        wanProxy->removeChangeListener(this);
        retiredProxies.push_back(std::move(wanProxy));
        // The timer deletes the retired proxy on a later tick, once its count of commands in
        // flight is 0.
        startTimer(100);
    }
    wanProxy = std::move(made);
    return true;
}

void ZConsoleWanDeviceScreen::buttonClicked(juce::Button* button)
{
    if (button == &searchButton)
        zsearch();
    else if (button == &connectButton)
        zconnect();
    else if (button == &cancelButton)
        ZDialogScreenListener::ZsendDialogScreenAction(screenListeners, Z_DIALOG_SCREEN_CANCEL);
}

void ZConsoleWanDeviceScreen::zsearch()
{
    searchButton.setEnabled(false);
    if (!ZUtility::ZconvertStringToIPAddress(addressEditor.getText(), ipAddress))
    {
        ZMessageBox::ZshowWarningMessage(ZliteralOr(394, "Invalid IP address.") +
                                         ZliteralOr(235, "\n\nPlease enter another IP Address."));
        addressEditor.clear();
        searchButton.setEnabled(true);
        return;
    }
    // Set before the proxy is made, because the proxy is created with this ID and zqueryRunning
    // relies on it.
    deviceID = C_queryRunning;
    connectButton.setEnabled(false);
    if (!zreCreateWanProxy())
        return;
    // Listens before asking, so a change reported during the request is not missed.
    wanProxy->addChangeListener(this);
    wanProxy->ZaskForWanDeviceInfo();
}

void ZConsoleWanDeviceScreen::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    // Drops messages that arrive when no search is under way or that come from a proxy other than
    // the current one.
    if (!zqueryRunning() || source != wanProxy.get())
        return;
    // The proxy reports other changes too (its WAN flag, set as it is made): the query has ended
    // once its command has (the pool counts it until then), looked for again shortly if not yet.
    if (wanProxy->ZgetCommandsInFlight() > 0)
    {
        startTimer(20);
        return;
    }
    zqueryFinished();
}

// Reached from the change message or from the timer, whichever first sees the command ended.
// Writing deviceID ends the running state, so the other route does not run it a second time.
void ZConsoleWanDeviceScreen::zqueryFinished()
{
    // Removed first, so that disconnecting and going offline below do not call back into this
    // screen.
    wanProxy->removeChangeListener(this);
    wanProxy->ZdisconnectRemote();
    wanProxy->ZsetProxyOnlineStatus(false);
    const unsigned char* mac = wanProxy->ZgetDeviceMacAddress();
    static const unsigned char none[6] = {0, 0, 0, 0, 0, 0};
    // A missing MAC is treated as all zeros, which turns into device ID 0 and so into the "not
    // found" text with connect disabled.
    if (mac == nullptr)
        mac = none;
    macText = ZUtility::ZconvertMacAddressToString(mac);
    deviceID = ZmacToDeviceID(mac);
    auto* identity = wanProxy->ZgetDeviceIdentity();
    macValue.setText(macText, juce::dontSendNotification);
    nameValue.setText(identity != nullptr ? identity->deviceName : juce::String(), juce::dontSendNotification);
    modelValue.setText(identity != nullptr ? identity->deviceModelName : juce::String(), juce::dontSendNotification);
    statusLabel.setText(deviceID != 0
                            ? ZliteralOr(454, "Remote device detected, press connect button to connects to it.")
                            : ZliteralOr(455, "Device not found. Please retry."),
                        juce::dontSendNotification);
    connectButton.setEnabled(deviceID != 0);
    searchButton.setEnabled(true);
}

// Needs the ID of a finished, successful search; 0 and the running marker are both refused. The
// search proxy is retired and a new one is made with the real device ID. No change listener is
// added to it, so its answer leaves the screen's texts alone.
void ZConsoleWanDeviceScreen::zconnect()
{
    if (deviceID == 0 || deviceID == C_queryRunning)
        return;
    if (!zreCreateWanProxy())
        return;
    wanProxy->ZaskForWanDeviceInfo();
    ZDialogScreenListener::ZsendDialogScreenAction(screenListeners, Z_DIALOG_SCREEN_ACCEPT);
}

// ---- dialog ----

ZConsoleWanDeviceDialog::ZConsoleWanDeviceDialog()
{
    // The screen has to exist before setSize, which triggers resized, where the screen gets its
    // own size.
    C_wanScreen = std::make_unique<ZConsoleWanDeviceScreen>();
    C_wanScreen->screenListeners.addIfNotAlreadyThere(this);
    addAndMakeVisible(C_wanScreen.get());
    setSize(600, 280);
}

// The screen is held in a static pointer, so it would outlive the dialog; it is deleted here after
// the dialog has left its listener list.
ZConsoleWanDeviceDialog::~ZConsoleWanDeviceDialog()
{
    if (C_wanScreen != nullptr)
    {
        C_wanScreen->screenListeners.removeAllInstancesOf(this);
        C_wanScreen.reset();
    }
}

ZConsoleWanDeviceDialog* ZConsoleWanDeviceDialog::ZgetInstance()
{
    // Checked in debug builds only; elsewhere a call before start-up returns null.
    jassert(C_Singleton != nullptr);
    return C_Singleton.get();
}

// Closes with 0 after a connect and -1 after a cancel; other actions leave the dialog open.
void ZConsoleWanDeviceDialog::ZdialogScreenActionHandler(ZorvanDialogScreenAction action)
{
    if (action == Z_DIALOG_SCREEN_ACCEPT)
        ZcloseDialog(*this, 0);
    else if (action == Z_DIALOG_SCREEN_CANCEL)
        ZcloseDialog(*this, -1);
}

void ZConsoleWanDeviceDialog::paint(juce::Graphics& g)
{
    g.fillAll(ZGUIConstant::C_dialogScreenBackgroundColour);
}

void ZConsoleWanDeviceDialog::resized()
{
    if (C_wanScreen != nullptr)
        C_wanScreen->setSize(getWidth() - 4, getHeight() - 4);
}
