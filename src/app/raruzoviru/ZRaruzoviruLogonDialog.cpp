#include "app/raruzoviru/ZRaruzoviruLogonDialog.h"

#include "core/ZSystemSetting.h"
#include "core/ZUtility.h"
#include "gui/ZLookAndFeel.h"
#include "gui/foundation/ZGUIConstant.h"
#include "gui/foundation/ZModalDialog.h"
#include "network/raruzoviru/ZRaruzoviruLogon.h"
#include "objects/ZMessageBox.h"
#include "texts/ZLiteral.h"

namespace
{
constexpr int c_width = 520;
constexpr int c_height = 300;

juce::String zdeviceLine(juce::uint64 key, const juce::String& host)
{
    unsigned char mac[6];
    for (int i = 0; i < 6; ++i)
        mac[i] = (unsigned char) ((key >> (8 * (5 - i))) & 0xff);
    return ZUtility::ZconvertMacAddressToString(mac) + "   " + host;
}
} // namespace

// ---- the dialog ----

ZRaruzoviruLogonDialog::ZRaruzoviruLogonDialog(std::function<void(bool)> whenClosed) : closed(std::move(whenClosed))
{
    const juce::Font font(ZLookAndFeel::C_fontSizeLarge);
    message.setText(ZLiteral::ZgetLiteral(ZLITERAL_RARUZOVIRU_LOGON_ASKED), juce::dontSendNotification);
    message.setJustificationType(juce::Justification::topLeft);
    devices.setJustificationType(juce::Justification::topLeft);
    userLabel.setText(ZLiteral::ZgetLiteral(ZLITERAL_RARUZOVIRU_LOGON_USER), juce::dontSendNotification);
    passwordLabel.setText(ZLiteral::ZgetLiteral(ZLITERAL_RARUZOVIRU_LOGON_PASSWORD), juce::dontSendNotification);
    for (auto* label : {&message, &devices, &userLabel, &passwordLabel})
    {
        label->setFont(font);
        label->setColour(juce::Label::textColourId, juce::Colours::black);
        addAndMakeVisible(*label);
    }
    passwordBox.setPasswordCharacter((juce::juce_wchar) 0x2022);
    for (auto* box : {&userBox, &passwordBox})
    {
        box->setFont(font);
        box->setColour(juce::TextEditor::backgroundColourId, ZGUIConstant::C_dialogEditorBackgroundColour);
        box->addListener(this);
        addAndMakeVisible(*box);
    }
    userBox.setName("raruzoviru user name");
    passwordBox.setName("raruzoviru password");
    setSize(c_width, c_height);
}

ZRaruzoviruLogonDialog::~ZRaruzoviruLogonDialog()
{
    ZModalDialog::ZabandonDialog(this);
    for (auto* box : {&userBox, &passwordBox})
        box->removeListener(this);
}

void ZRaruzoviruLogonDialog::ZsetDevices(const juce::StringArray& lines)
{
    // A long list shows its first lines and how many more there are.
    constexpr int c_shown = 4;
    juce::StringArray shown;
    for (int i = 0; i < juce::jmin(c_shown, lines.size()); ++i)
        shown.add("    " + lines[i]);
    if (lines.size() > c_shown)
        shown.add("    + " + juce::String(lines.size() - c_shown));
    devices.setText(shown.joinIntoString("\n"), juce::dontSendNotification);
}

void ZRaruzoviruLogonDialog::ZsetRefused(bool refusedLogon)
{
    message.setText(ZLiteral::ZgetLiteral(refusedLogon ? ZLITERAL_RARUZOVIRU_LOGON_REFUSED
                                                       : ZLITERAL_RARUZOVIRU_LOGON_ASKED),
                    juce::dontSendNotification);
}

std::unique_ptr<juce::ComponentTraverser> ZRaruzoviruLogonDialog::createKeyboardFocusTraverser()
{
    struct NameFirst : juce::KeyboardFocusTraverser
    {
        explicit NameFirst(ZRaruzoviruLogonDialog& d) : dialog(d) {}
        juce::Component* getDefaultComponent(juce::Component* parent) override
        {
            if (parent == &dialog)
                return dialog.userBox.isEmpty() ? &dialog.userBox : &dialog.passwordBox;
            return juce::KeyboardFocusTraverser::getDefaultComponent(parent);
        }
        ZRaruzoviruLogonDialog& dialog;
    };
    return std::make_unique<NameFirst>(*this);
}

void ZRaruzoviruLogonDialog::resized()
{
    const int w = getWidth();
    message.setBounds(20, 10, w - 40, 70);
    devices.setBounds(20, 80, w - 40, 90);
    userLabel.setBounds(20, 180, 150, 25);
    userBox.setBounds(180, 180, w - 200, 25);
    passwordLabel.setBounds(20, 215, 150, 25);
    passwordBox.setBounds(180, 215, w - 200, 25);
    zplaceButtons();
}

void ZRaruzoviruLogonDialog::buttonClicked(juce::Button* button)
{
    if (button == &okButton)
    {
        ZcloseDialog(*this, 0);
        if (closed)
            closed(true);
    }
    else if (button == &cancelButton)
        zcancel();
}

void ZRaruzoviruLogonDialog::textEditorReturnKeyPressed(juce::TextEditor& editor)
{
    // Return in the user name goes on to the password; in the password it is "Ok".
    if (&editor == &userBox)
        passwordBox.grabKeyboardFocus();
    else
        buttonClicked(&okButton);
}

void ZRaruzoviruLogonDialog::zcancel()
{
    ZcloseDialog(*this, 1);
    if (closed)
        closed(false);
}

// ---- the requests ----

ZRaruzoviruLogonRequests::ZRaruzoviruLogonRequests(ZRaruzoviruService* s) : service(s)
{
    if (service != nullptr)
        service->logonListeners.add(this);
}

ZRaruzoviruLogonRequests::~ZRaruzoviruLogonRequests()
{
    // Waits for a call under way; the hand-off then drops what it still holds.
    if (service != nullptr)
        service->logonListeners.remove(this);
    handoff.Zrevoke();
    stopTimer();
    dialog.reset();
}

void ZRaruzoviruLogonRequests::ZlogonRefused(juce::uint64 deviceKey, const juce::String& host, bool logonSet)
{
    handoff.Zpost([this, deviceKey, host, logonSet] { zask(deviceKey, host, logonSet); });
}

ZRaruzoviruLogonDialog* ZRaruzoviruLogonRequests::ZgetShownDialog() const
{
    return dialog != nullptr && dialog->isShowing() ? dialog.get() : nullptr;
}

bool ZRaruzoviruLogonRequests::ZisWaiting() const
{
    return isTimerRunning();
}

void ZRaruzoviruLogonRequests::zask(juce::uint64 deviceKey, const juce::String& host, bool logonSet)
{
    asking[deviceKey] = host;
    refused = refused || logonSet;
    if (dialog == nullptr)
        dialog = std::make_unique<ZRaruzoviruLogonDialog>([this](bool accepted) { zclosed(accepted); });
    juce::StringArray lines;
    for (const auto& [key, address] : asking)
        lines.add(zdeviceLine(key, address));
    dialog->ZsetDevices(lines);
    dialog->ZsetRefused(refused);
    if (dialog->findParentComponentOfClass<juce::DialogWindow>() != nullptr)
        return; // shown: it names the new processor too
    zshowWhenFree();
}

void ZRaruzoviruLogonRequests::zshowWhenFree()
{
    // Busy: another dialog is open, or a text field holds the keyboard.
    auto* focused = juce::Component::getCurrentlyFocusedComponent();
    const bool typing = dynamic_cast<juce::TextEditor*>(focused) != nullptr && focused->isShowing();
    if (juce::Component::getCurrentlyModalComponent() != nullptr || typing)
    {
        startTimer(300);
        return;
    }
    stopTimer();
    dialog->userBox.setText(service != nullptr ? service->ZgetLogonUser() : juce::String(), false);
    dialog->passwordBox.clear();
    ZModalDialog::ZdisplayModalDialog(dialog.get(), ZLiteral::ZgetLiteral(ZLITERAL_RARUZOVIRU_LOGON_TITLE), false,
                                      true, 0);
}

void ZRaruzoviruLogonRequests::timerCallback()
{
    if (dialog == nullptr || asking.empty())
        stopTimer();
    else
        zshowWhenFree();
}

void ZRaruzoviruLogonRequests::zclosed(bool accepted)
{
    asking.clear();
    refused = false;
    ZRaruzoviruLogon logon;
    logon.user = dialog->userBox.getText().trim();
    logon.password = dialog->passwordBox.getText();
    // The secret stays in the dialog no longer than needed.
    dialog->passwordBox.clear();
    if (!accepted || !logon.ZisSet() || service == nullptr)
    {
        logon.Zclear();
        return;
    }
    const juce::String folder = ZSystemSetting::C_Singleton.dataFolder;
    const bool saved = folder.isNotEmpty() && juce::File::isAbsolutePath(folder) &&
                       ZRaruzoviruLogon::Zsave(juce::File(folder), logon);
    // Used at once whether kept or not: the processors are tried again now.
    service->ZsetLogon(logon);
    logon.Zclear();
    if (!saved)
        ZMessageBox::ZshowInfoMessage(ZLiteral::ZgetLiteral(ZLITERAL_RARUZOVIRU_LOGON_NOT_SAVED));
}
