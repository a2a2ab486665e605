#pragma once
// The base of the set-up dialogs' tab pages. A page is attached to one physical device at a time
// and listens to it while attached.
#include "proxy/ZPhysicalDevice.h"

#include <juce_gui_basics/juce_gui_basics.h>

class ZDeviceSetupScreen : public ZPhysicalDeviceStatusListener,
                           public juce::Component,
                           public juce::ChangeListener,
                           public juce::Button::Listener
{
public:
    ZDeviceSetupScreen();
    // Detaches from the device first.
    ~ZDeviceSetupScreen() override;

    // Repaint on these device reports.
    void ZdeviceOnlineStatusChangedHandler(ZComponent* device, bool online) override;
    void ZdeviceStatusFlagChangedHandler(ZComponent* device) override;
    void ZdeviceLocalStatusFlagChangedHandler(ZComponent* device) override;
    void ZdeviceNetworkTestResultChangedHandler(ZComponent* device) override;
    // The attached device is going: the screen detaches itself.
    void ZdeviceDestroyedHandler(ZComponent* device) override;

    // Attaches to the device, after detaching from any other; twice with one device is harmless.
    virtual void ZactivateScreen(ZPhysicalDevice* device);
    // Detaches; nothing when nothing is attached.
    virtual void ZdeActivateScreen();

    void changeListenerCallback(juce::ChangeBroadcaster*) override {}
    void buttonClicked(juce::Button*) override {}
    void paint(juce::Graphics& g) override;

    ZPhysicalDevice* ZgetAttachedDevice() const { return attachedDevice; }

protected:
    // A section's change button centred on its row, apply and cancel on either side.
    static void zplaceCycleButtons(juce::Button& change, juce::Button& apply, juce::Button& cancel, int width, int y)
    {
        change.setBounds((width - 150) / 2, y, 150, 25);
        apply.setBounds(width / 2 - 130, y, 80, 25);
        cancel.setBounds(width / 2 + 50, y, 80, 25);
    }

    ZPhysicalDevice* attachedDevice = nullptr;

private:
    void zdetach();

    JUCE_DECLARE_NON_COPYABLE(ZDeviceSetupScreen)
};

// The tab pages that so far only attach and detach.
#define Z_DECLARE_PLAIN_SETUP_SCREEN(Class)                                                                            \
    class Class : public ZDeviceSetupScreen                                                                            \
    {                                                                                                                  \
    public:                                                                                                            \
        Class() = default;                                                                                             \
        ~Class() override = default;                                                                                   \
                                                                                                                       \
    private:                                                                                                           \
        JUCE_DECLARE_NON_COPYABLE(Class)                                                                               \
    };
