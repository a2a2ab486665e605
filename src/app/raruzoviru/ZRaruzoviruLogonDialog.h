#pragma once
// The log-on of the Raruzoviru processors, asked for where the need is met: when a processor
// refuses the log-on (or asks for one while none is set) a dialog names the processors and takes
// the user name and password of their administrator. The entry is kept in the data folder,
// readable by the user only, handed to the service (which tries the processors again at once) and
// never logged.
#include "app/dialogs/ZAsyncPrompts.h"
#include "core/ZThreadRules.h"
#include "network/raruzoviru/ZRaruzoviruService.h"

#include <functional>
#include <map>
#include <memory>

class ZRaruzoviruLogonDialog : public ZAsyncPromptBase, public juce::TextEditor::Listener
{
public:
    // closed: told with true after "Ok", false after "Cancel" or the window's close.
    explicit ZRaruzoviruLogonDialog(std::function<void(bool accepted)> closed);
    ~ZRaruzoviruLogonDialog() override;

    // The processors named, one a line.
    void ZsetDevices(const juce::StringArray& devices);

    // Whether a log-on that was set was refused: the message then says so.
    void ZsetRefused(bool refused);

    void resized() override;
    void buttonClicked(juce::Button* button) override;
    void textEditorReturnKeyPressed(juce::TextEditor& editor) override;
    // The keyboard goes first to the user name, or to the password once the name is filled.
    std::unique_ptr<juce::ComponentTraverser> createKeyboardFocusTraverser() override;

    juce::Label message, devices, userLabel, passwordLabel;
    ZTextEditor userBox, passwordBox;

private:
    void zcancel() override;
    std::function<void(bool)> closed;

    JUCE_DECLARE_NON_COPYABLE(ZRaruzoviruLogonDialog)
};

// Hears the service's refused log-ons and asks the person, one dialog at a time. The dialog
// appears unasked, so it waits while the person is busy elsewhere (another dialog is open, or a
// text field has the keyboard) and never takes the keyboard from what is being typed. Made and
// destroyed on the message thread, after the service stopped telling it.
class ZRaruzoviruLogonRequests : public ZRaruzoviruLogonListener, private juce::Timer
{
public:
    // Listens to the service while it lives (nothing without one).
    explicit ZRaruzoviruLogonRequests(ZRaruzoviruService* service);
    ~ZRaruzoviruLogonRequests() override;

    // Any thread: handed to the message thread.
    void ZlogonRefused(juce::uint64 deviceKey, const juce::String& host, bool logonSet) override;

    // The dialog while it shows (tests and diagnostics).
    ZRaruzoviruLogonDialog* ZgetShownDialog() const;
    // Whether a request waits for the person to be free before its dialog shows.
    bool ZisWaiting() const;

private:
    void zask(juce::uint64 deviceKey, const juce::String& host, bool logonSet);
    void zshowWhenFree();
    void timerCallback() override;
    void zclosed(bool accepted);

    ZRaruzoviruService* service;                 // not owned
    std::map<juce::uint64, juce::String> asking; // the processors named: key, host
    bool refused = false;                        // a log-on that was set was refused
    std::unique_ptr<ZRaruzoviruLogonDialog> dialog;
    ZThreadRules::ZMessageThreadHandoff handoff; // last: its queued calls go first

    JUCE_DECLARE_NON_COPYABLE(ZRaruzoviruLogonRequests)
};
