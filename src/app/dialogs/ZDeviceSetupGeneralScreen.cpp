#include "app/dialogs/ZDeviceSetupGeneralScreen.h"

#include "app/dialogs/ZSetupScreenDrawing.h"
#include "core/ZSystemSetting.h"
#include "core/ZThreadRules.h"
#include "core/ZUtility.h"
#include "objects/ZMessageBox.h"
#include "proxy/ZPhysicalDeviceManager.h"
#include "texts/ZLabelText.h"
#include "texts/ZLiteral.h"
#include "texts/ZTooltips.h"

using namespace ZSetupScreenDrawing;

namespace
{
juce::String zlabel(int id)
{
    return ZLabelText::ZgetLabelText(id);
}
juce::String zliteral(int id)
{
    return ZLiteral::ZgetLiteral(id);
}

constexpr int c_logPollMs = 1000;
} // namespace

// Runs the device's log requests one after another on a thread of its own, each on a copy of
// the identity taken on the message thread, and posts the answers back; the message thread
// never waits for the device.
class ZDeviceSetupGeneralScreen::LogWorker
{
public:
    LogWorker() : pool(1) {}
    ~LogWorker() { pool.removeAllJobs(true, 10000); }

    void Zrun(std::function<void()> job) { pool.addJob(std::move(job)); }

private:
    juce::ThreadPool pool;
};

ZDeviceSetupGeneralScreen::ZDeviceSetupGeneralScreen()
    : cancelButton(zlabel(ZLABEL_CANCEL)), modifyButton(zlabel(220)), clearPasswordButton(zlabel(222)),
      changePasswordButton(zlabel(223)), diagnosticButton(zlabel(786)), backupButton(zlabel(822)),
      logButton(zlabel(991)), rebootButton(zlabel(218)), logWorker(std::make_unique<LogWorker>())
{
    nameEditor.setFont(juce::Font(ZLookAndFeel::C_fontSizeLarge));
    nameEditor.setInputRestrictions(C_maxNameLength);
    backupButton.setTooltip(ZTooltips::ZgetTooltip(186));
    diagnosticButton.setTooltip(ZTooltips::ZgetTooltip(178));
    logButton.setTooltip(ZTooltips::ZgetTooltip(234));
    for (auto* button : {&modifyButton, &cancelButton, &clearPasswordButton, &changePasswordButton, &backupButton,
                         &diagnosticButton, &logButton, &rebootButton})
        button->addListener(this);
    setSize(480, 10);
}

ZDeviceSetupGeneralScreen::~ZDeviceSetupGeneralScreen()
{
    stopTimer();
    nameEditor.removeListener(this);
    logWorker.reset();
}

bool ZDeviceSetupGeneralScreen::zoffersSetup() const
{
    return attachedDevice != nullptr && attachedDevice->ZoffersGeneralSetup();
}

juce::String ZDeviceSetupGeneralScreen::zgetIdentityName() const
{
    ZDeviceProxy* proxy = attachedDevice != nullptr ? attachedDevice->ZgetDeviceProxy() : nullptr;
    if (proxy == nullptr)
        return {};
    return proxy->ZreadDeviceIdentity([](const ZDeviceID* id) { return id != nullptr ? id->deviceName : juce::String(); });
}

bool ZDeviceSetupGeneralScreen::zisOnline() const
{
    return attachedDevice != nullptr && attachedDevice->ZisDeviceOnline();
}

bool ZDeviceSetupGeneralScreen::zpasswordValid() const
{
    return attachedDevice != nullptr && attachedDevice->ZisSetupPasswordValid();
}

void ZDeviceSetupGeneralScreen::ZactivateScreen(ZPhysicalDevice* device)
{
    ZDeviceSetupScreen::ZactivateScreen(device);
    const bool setup = zoffersSetup();
    const bool reports = device != nullptr && device->ZkeepsDeviceReports();
    const bool valid = zpasswordValid();

    nameShown = identityShown = device != nullptr;
    securityShown = setup && device->ZofferedSetPassword();
    backupShown = reports && device->ZhasProjectBackup() && valid;
    diagnosticShown = reports && device->ZhasDiagnosticReport();
    logShown = device != nullptr && device->ZshowsDiagnosticLog();
    resetShown = setup && device->ZofferedRemoteReset() && valid;
    serialKnown = device != nullptr && device->ZgetDeviceSerialNumber().isNotEmpty();
    hasPassword = setup && device->ZhasSetupPassword();
    const bool online = zisOnline();

    int y = 10;
    if (nameShown)
    {
        nameTop = 10;
        editing = false;
        nameEditor.removeListener(this);
        nameEditor.setText(zgetIdentityName(), juce::dontSendNotification);
        addAndMakeVisible(nameEditor);
        ZsetFieldEnabled(nameEditor, false);
        modifyButton.setButtonText(zlabel(220));
        addAndMakeVisible(modifyButton);
        modifyButton.setEnabled(setup && online && valid);
        removeChildComponent(&cancelButton);
        y = 75;
    }
    else
    {
        for (juce::Component* c : std::initializer_list<juce::Component*>{&nameEditor, &modifyButton, &cancelButton})
            removeChildComponent(c);
    }
    identityTop = y;
    identityHeight = serialKnown ? 130 : 105;
    y += identityHeight + 10;

    if (securityShown)
    {
        changePasswordButton.setButtonText(zlabel(hasPassword ? 223 : 224));
        changePasswordButton.setEnabled(online);
        clearPasswordButton.setEnabled(online && hasPassword);
        addAndMakeVisible(changePasswordButton);
        addAndMakeVisible(clearPasswordButton);
        securityTop = y;
        y += 65;
    }
    else
    {
        removeChildComponent(&changePasswordButton);
        removeChildComponent(&clearPasswordButton);
    }

    const auto section = [&](bool shown, int& top, juce::TextButton& button)
    {
        if (shown)
        {
            top = y;
            y += 65;
            addAndMakeVisible(button);
            button.setEnabled(online);
        }
        else
        {
            removeChildComponent(&button);
            button.setEnabled(false);
        }
    };
    section(backupShown, backupTop, backupButton);
    section(diagnosticShown, diagnosticTop, diagnosticButton);
    zresetLogButton();
    section(logShown, logTop, logButton);
    section(resetShown, resetTop, rebootButton);

    setSize(getWidth(), y);
    resized();
    repaint();
}

void ZDeviceSetupGeneralScreen::ZdeActivateScreen()
{
    zcancelNameChange();
    zresetLogButton();
    logButton.setEnabled(true);
    ZDeviceSetupScreen::ZdeActivateScreen();
}

void ZDeviceSetupGeneralScreen::zresetLogButton()
{
    logRequested = false;
    ++logGeneration;
    stopTimer();
    logButton.setButtonText(zlabel(991));
    logButton.setTooltip(ZTooltips::ZgetTooltip(234));
}

void ZDeviceSetupGeneralScreen::buttonClicked(juce::Button* button)
{
    if (button == &modifyButton)
    {
        if (!editing)
            zstartNameChange();
        else if (!zapplyNameChange())
            zcancelNameChange();
    }
    else if (button == &cancelButton)
        zcancelNameChange();
    else if (button == &clearPasswordButton)
        zchangePassword(true);
    else if (button == &changePasswordButton)
        zchangePassword(false);
    else if (button == &rebootButton)
        zreboot();
    else if (button == &diagnosticButton)
        zdownloadDiagnostic();
    else if (button == &backupButton)
        zdownloadBackup();
    else if (button == &logButton)
        zlogButton();
}

void ZDeviceSetupGeneralScreen::textEditorReturnKeyPressed(juce::TextEditor&)
{
    if (!zapplyNameChange())
        zcancelNameChange();
}

void ZDeviceSetupGeneralScreen::textEditorEscapeKeyPressed(juce::TextEditor&)
{
    zcancelNameChange();
}

// ---- renaming ----

void ZDeviceSetupGeneralScreen::zstartNameChange()
{
    editing = true;
    modifyButton.setButtonText(zlabel(225));
    ZsetFieldEnabled(nameEditor, true);
    nameEditor.addListener(this);
    addAndMakeVisible(cancelButton);
    nameEditor.grabKeyboardFocus();
}

void ZDeviceSetupGeneralScreen::zcancelNameChange()
{
    editing = false;
    nameEditor.removeListener(this);
    ZsetFieldEnabled(nameEditor, false);
    nameEditor.setText(zgetIdentityName(), juce::dontSendNotification);
    modifyButton.setButtonText(zlabel(220));
    removeChildComponent(&cancelButton);
}

bool ZDeviceSetupGeneralScreen::zapplyNameChange()
{
    editing = false;
    nameEditor.removeListener(this);
    if (!zoffersSetup())
        return false;
    const juce::String current = zgetIdentityName();
    const juce::String name = nameEditor.getText();
    if (name == current)
    {
        ZMessageBox::ZshowWarningMessage(zliteral(101));
        return false;
    }
    int problem = 0;
    if (name.trim().isEmpty() || name.length() > C_maxNameLength)
        problem = 51;
    else if (auto* manager = ZPhysicalDeviceManager::ZgetInstance();
             manager != nullptr && !manager->ZcheckAvailableDeviceName(name))
        problem = 52;
    if (problem != 0)
    {
        ZMessageBox::ZshowWarningMessage(zliteral(problem));
        nameEditor.setText(current, juce::dontSendNotification);
        return false;
    }
    bool result = false;
    if (ZMessageBox::ZshowYesNoMessage(zliteral(103) + "\"" + name + "\"" + zliteral(36)))
    {
        // The box may have let the device go meanwhile.
        if (zoffersSetup() && attachedDevice->ZrequestSetupName(name))
        {
            ZMessageBox::ZshowInfoMessage(zliteral(49));
            result = true;
        }
        else
        {
            ZMessageBox::ZshowInfoMessage(zliteral(50));
            nameEditor.setText(current, juce::dontSendNotification);
        }
    }
    ZsetFieldEnabled(nameEditor, false);
    modifyButton.setButtonText(zlabel(220));
    removeChildComponent(&cancelButton);
    return result;
}

// ---- password and reboot ----

void ZDeviceSetupGeneralScreen::zchangePassword(bool clear)
{
    if (!zoffersSetup())
        return;
    const juce::String title = zlabel(223);
    if (hasPassword)
    {
        juce::String entry;
        if (!ZMessageBox::ZgetUserStringInput(title, zliteral(40), entry, true))
            return;
        if (!zoffersSetup())
            return;
        if (attachedDevice->ZgetDevicePassword() != entry.toUpperCase())
        {
            ZMessageBox::ZshowWarningMessage(zliteral(47));
            return;
        }
    }
    juce::String password;
    if (clear)
    {
        if (!ZMessageBox::ZshowYesNoMessage(zliteral(48)))
            return;
    }
    else
    {
        juce::String first, second;
        if (!ZMessageBox::ZgetUserStringInput(title, zliteral(41), first, true) ||
            !ZMessageBox::ZgetUserStringInput(title, zliteral(42), second, true))
            return;
        if (first.toUpperCase() != second.toUpperCase())
        {
            ZMessageBox::ZshowInfoMessage(zliteral(46));
            return;
        }
        password = first.toUpperCase();
    }
    auto* device = zoffersSetup() ? attachedDevice : nullptr;
    const bool done = device != nullptr && device->ZsetDevicePassword(password) && device->ZloginToDevice(password, true);
    ZMessageBox::ZshowInfoMessage(zliteral(done ? (clear ? 45 : 43) : 44));
}

void ZDeviceSetupGeneralScreen::zreboot()
{
    if (!zoffersSetup())
        return;
    if (!ZMessageBox::ZshowOkCancelMessage(zliteral(31) + zgetIdentityName() + zliteral(477) + zliteral(36)))
        return;
    if (zoffersSetup())
        attachedDevice->ZrequestSetupReset();
}

// ---- downloads ----

bool ZDeviceSetupGeneralScreen::zchooseSaveFile(int titleLabel, const juce::String& pattern, juce::String& path)
{
    auto& settings = ZSystemSetting::C_Singleton;
    juce::File chosen;
    if (!ZMessageBox::ZchooseFileToSave(zlabel(titleLabel), settings.lastUsedFolder, pattern, chosen) ||
        chosen == juce::File())
        return false;
    settings.lastUsedFolder = chosen.getParentDirectory();
    path = chosen.getFullPathName();
    return true;
}

void ZDeviceSetupGeneralScreen::zdownloadDiagnostic()
{
    if (attachedDevice == nullptr || !attachedDevice->ZkeepsDeviceReports())
        return;
    juce::String path;
    if (!ZMessageBox::ZshowOkCancelMessage(zliteral(354)) || !zchooseSaveFile(787, "*", path))
        return;
    if (attachedDevice == nullptr)
        return;
    if (attachedDevice->ZkeepsDeviceReports())
        attachedDevice->ZreadDiagnosticReport(path);
}

void ZDeviceSetupGeneralScreen::zdownloadBackup()
{
    if (attachedDevice == nullptr || !attachedDevice->ZkeepsDeviceReports())
        return;
    juce::String path;
    if (!zchooseSaveFile(823, "*.pjxml", path))
        return;
    if (attachedDevice != nullptr && attachedDevice->ZkeepsDeviceReports())
        attachedDevice->ZreadProjectBackupFile(path);
}

void ZDeviceSetupGeneralScreen::zlogButton()
{
    if (attachedDevice == nullptr || !attachedDevice->ZpreparesDiagnosticLog())
        return;
    if (logRequested)
    {
        juce::String path;
        if (!zchooseSaveFile(787, "*.gz", path))
            return;
        logButton.setTooltip({});
        if (attachedDevice != nullptr && attachedDevice->ZpreparesDiagnosticLog())
            attachedDevice->ZreadDiagnosticZipFile(path);
        return;
    }
    logRequested = true;
    zsetLogButtonReady(false);
    if (auto request = attachedDevice->ZdiagnosticLogRequest())
        logWorker->Zrun(std::move(request));
    startTimer(c_logPollMs);
}

void ZDeviceSetupGeneralScreen::zsetLogButtonReady(bool ready)
{
    logButton.setButtonText(zlabel(ready ? 993 : 992));
    logButton.setTooltip(ZTooltips::ZgetTooltip(ready ? 236 : 235));
    logButton.setEnabled(ready);
}

void ZDeviceSetupGeneralScreen::timerCallback()
{
    if (!isShowing())
        stopTimer();
    if (attachedDevice == nullptr || !attachedDevice->ZpreparesDiagnosticLog() || pollPending)
        return;
    auto poll = attachedDevice->ZdiagnosticLogPoll();
    if (!poll)
    {
        zsetLogButtonReady(false);
        return;
    }
    pollPending = true;
    const int generation = logGeneration;
    juce::Component::SafePointer<ZDeviceSetupGeneralScreen> screen(this);
    logWorker->Zrun([poll, generation, screen] {
        const bool ready = poll();
        ZThreadRules::ZpostToMessageThread([screen, generation, ready] {
            if (screen == nullptr)
                return;
            screen->pollPending = false;
            if (generation == screen->logGeneration && screen->logRequested)
                screen->zsetLogButtonReady(ready);
        });
    });
}

// ---- drawing ----

void ZDeviceSetupGeneralScreen::paint(juce::Graphics& g)
{
    g.fillAll(ZGUIConstant::C_dialogScreenBackgroundColour);
    if (attachedDevice == nullptr)
        return;
    const int w = getWidth();
    const int valueWidth = juce::jmax(0, w - 245);
    const auto row = [&](int y, int label, const juce::String& value)
    {
        ZdrawRow(g, 75, y, 120, zlabel(label));
        ZdrawRow(g, 195, y, valueWidth, value);
    };
    if (nameShown)
    {
        ZdrawGroup(g, w, nameTop, 55, zlabel(131));
        ZdrawRow(g, 75, nameTop + 20, 120, zlabel(188));
    }
    if (identityShown)
    {
        ZdrawGroup(g, w, identityTop, identityHeight, zlabel(196));
        int y = identityTop + 20;
        if (serialKnown)
        {
            row(y, 957, attachedDevice->ZgetDeviceSerialNumber());
            y += 25;
        }
        ZDeviceProxy* proxy = attachedDevice->ZgetDeviceProxy();
        const juce::String mac = proxy != nullptr && proxy->ZgetDeviceMacAddress() != nullptr
                                     ? ZUtility::ZconvertMacAddressToString(proxy->ZgetDeviceMacAddress())
                                     : juce::String();
        row(y, 21, mac);
        row(y + 25, 23, proxy != nullptr ? proxy->ZgetDeviceModelDescription() : juce::String());
        row(y + 50, 192, attachedDevice->ZgetDeviceFullVersionString());
    }
    if (securityShown)
    {
        ZdrawGroup(g, w, securityTop, 55, zlabel(217));
        ZdrawRow(g, 75, securityTop + 20, juce::jmax(0, w - 330), zliteral(hasPassword ? 39 : 38));
    }
    if (backupShown)
        ZdrawGroup(g, w, backupTop, 55, zlabel(820));
    if (diagnosticShown)
        ZdrawGroup(g, w, diagnosticTop, 55, zlabel(821));
    if (logShown)
        ZdrawGroup(g, w, logTop, 55, zlabel(994));
    if (resetShown)
        ZdrawGroup(g, w, resetTop, 55, zlabel(198));
}

void ZDeviceSetupGeneralScreen::resized()
{
    const int w = getWidth();
    nameEditor.setBounds(195, nameTop + 20, juce::jmax(0, w - 370), 20);
    modifyButton.setBounds(w - 170, nameTop + 20, 50, 25);
    cancelButton.setBounds(w - 120, nameTop + 20, 50, 25);
    clearPasswordButton.setBounds(w - 250, securityTop + 20, 90, 25);
    changePasswordButton.setBounds(w - 160, securityTop + 20, 90, 25);
    backupButton.setBounds((w - 200) / 2, backupTop + 20, 200, 25);
    diagnosticButton.setBounds((w - 200) / 2, diagnosticTop + 20, 200, 25);
    logButton.setBounds((w - 200) / 2, logTop + 20, 200, 25);
    rebootButton.setBounds((w - 150) / 2, resetTop + 20, 150, 25);
}
