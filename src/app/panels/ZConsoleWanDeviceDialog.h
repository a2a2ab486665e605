#pragma once
// The remote device dialog: the user types the IP address of a Tolmar-family device on another
// LAN segment, a temporary WAN proxy asks it for its device information, the answer is shown,
// and "Connect to device" starts a WAN proxy that keeps the device reachable.
#include "app/dialogs/ZBaseDialog.h"

#include <memory>
#include <vector>

class ZDeviceProxy;

class ZConsoleWanDeviceScreen : public juce::ChangeListener,
                                public juce::Component,
                                public juce::Button::Listener,
                                private juce::Timer
{
public:
    ZConsoleWanDeviceScreen();
    ~ZConsoleWanDeviceScreen() override;

    void resized() override;
    void buttonClicked(juce::Button* button) override;
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

    // Empty address, the prompt, empty answers; search on, connect off.
    void ZresetScreen();
    // A 48-bit big-endian MAC as a number; 0 for an all-zero MAC.
    static juce::uint64 ZmacToDeviceID(const unsigned char* mac);

    juce::Label titleLabel;
    juce::Label ipCaption, macCaption, nameCaption, modelCaption;
    juce::TextEditor addressEditor;
    juce::Label macValue, nameValue, modelValue;
    juce::Label statusLabel;
    juce::TextButton searchButton, connectButton, cancelButton;
    std::unique_ptr<ZDeviceProxy> wanProxy;
    // Replaced proxies whose query still runs; each goes once its commands have ended.
    std::vector<std::unique_ptr<ZDeviceProxy>> retiredProxies;
    juce::Array<ZDialogScreenListener*> screenListeners; // not owned
    unsigned char ipAddress[4] = {0, 0, 0, 0};
    juce::uint64 deviceID = 0;
    juce::String macText;

    static constexpr juce::uint64 C_queryRunning = 99;

private:
    // Makes a WAN proxy for the screen's device ID and address; the old one goes, after its query.
    bool zreCreateWanProxy();
    void timerCallback() override;
    bool zqueryRunning() const;
    // Shows what the ended query found and gives the search back.
    void zqueryFinished();
    void zsearch();
    void zconnect();

    JUCE_DECLARE_NON_COPYABLE(ZConsoleWanDeviceScreen)
};

class ZConsoleWanDeviceDialog : public ZBaseDialog, public juce::Component
{
public:
    ZConsoleWanDeviceDialog();
    ~ZConsoleWanDeviceDialog() override;

    // The singleton, built by the panels' start-up.
    static ZConsoleWanDeviceDialog* ZgetInstance();

    void ZdialogScreenActionHandler(ZorvanDialogScreenAction action) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    static std::unique_ptr<ZConsoleWanDeviceDialog> C_Singleton;
    static std::unique_ptr<ZConsoleWanDeviceScreen> C_wanScreen;

private:
    JUCE_DECLARE_NON_COPYABLE(ZConsoleWanDeviceDialog)
};
