#pragma once
// The "General" tab of the maker's device set-up: the device's name (renaming), identity,
// password, the backup / diagnostic / log downloads and the remote reboot. The sections a
// device gets are chosen when the tab is activated and stacked from the top.
#include "app/dialogs/ZDeviceSetupScreen.h"
#include "gui/foundation/ZTextEditor.h"

#include <memory>


class ZDeviceSetupGeneralScreen : public ZDeviceSetupScreen, public juce::TextEditor::Listener, public juce::Timer
{
public:
    ZDeviceSetupGeneralScreen();
    ~ZDeviceSetupGeneralScreen() override;

    void ZactivateScreen(ZPhysicalDevice* device) override;
    void ZdeActivateScreen() override;
    void changeListenerCallback(juce::ChangeBroadcaster*) override { repaint(); }
    void buttonClicked(juce::Button* button) override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    void textEditorReturnKeyPressed(juce::TextEditor&) override;
    void textEditorEscapeKeyPressed(juce::TextEditor&) override;
    // The log-archive poll: asks the device off the message thread, at most one ask at a time.
    void timerCallback() override;
    // A log question to the device is still out.
    bool ZisDeviceQuestionPending() const { return pollPending; }

    // Names are 1 to this many characters (code points).
    static constexpr int C_maxNameLength = 32;

    // Sections of the last activation, in stacking order.
    bool nameShown = false, identityShown = false, securityShown = false, backupShown = false,
         diagnosticShown = false, logShown = false, resetShown = false;
    bool serialKnown = false;
    int nameTop = 0, identityTop = 0, identityHeight = 105;
    int securityTop = 0, backupTop = 0, diagnosticTop = 0, logTop = 0, resetTop = 0;
    bool logRequested = false;
    bool editing = false;
    bool hasPassword = false;

    ZTextEditor nameEditor;
    juce::TextButton cancelButton;
    juce::TextButton modifyButton;
    juce::TextButton clearPasswordButton;
    juce::TextButton changePasswordButton;
    juce::TextButton diagnosticButton;
    juce::TextButton backupButton;
    juce::TextButton logButton;
    juce::TextButton rebootButton;

private:
    // Whether the attached device takes a name, a password and a reset here.
    bool zoffersSetup() const;
    juce::String zgetIdentityName() const;
    bool zisOnline() const;
    bool zpasswordValid() const;
    bool zapplyNameChange();
    void zcancelNameChange();
    void zstartNameChange();
    void zchangePassword(bool clear);
    void zreboot();
    // A file to save into, from the last-used folder; false when none was chosen.
    static bool zchooseSaveFile(int titleLabel, const juce::String& pattern, juce::String& path);
    void zdownloadDiagnostic();
    void zdownloadBackup();
    void zlogButton();
    void zresetLogButton();
    void zsetLogButtonReady(bool ready);

    class LogWorker;
    std::unique_ptr<LogWorker> logWorker;
    int logGeneration = 0; // answers of an earlier request are dropped
    bool pollPending = false;

    JUCE_DECLARE_NON_COPYABLE(ZDeviceSetupGeneralScreen)
};
