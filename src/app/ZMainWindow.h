#pragma once
#include <juce_gui_extra/juce_gui_extra.h>

// The main window, titled with the edition's application name. Its start-up timer
// runs the start-up phases on the message thread.
class ZMainWindow : public juce::DocumentWindow, private juce::Timer
{
public:
    explicit ZMainWindow(const juce::String& title);
    ~ZMainWindow() override;
    void closeButtonPressed() override;

    // The computer's usable IPv4 interface addresses: no loopback, any-address or multicast.
    static juce::StringArray ZgetInterfaceAddresses();

private:
    void timerCallback() override;
    // Phase 1: the interface list and the computer's own system device.
    void zstartupPhase1();

    int startupPhase = 1;
};
