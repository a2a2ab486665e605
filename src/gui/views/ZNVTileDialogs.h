#pragma once
// The setup and progress dialogs a network-view tile opens, provided by the application at
// start-up. Each returns the prepared dialog content (not owned) for the tile to show, or null
// when the dialog is not available; the tile then logs what it skipped.
#include <juce_gui_basics/juce_gui_basics.h>

class ZPhysicalDevice;

enum class ZNVSetupDialogKind
{
    deviceWithDante, // a device whose Dante interface was found on the network
    forceDante,      // a device whose definition declares Dante
    device,          // any other Varnello-family device
    dante,           // a plain Dante device
    va232            // a serial-over-IP gateway
};

class ZNVTileDialogProvider
{
public:
    virtual ~ZNVTileDialogProvider() = default;

    // The setup dialog of the kind, attached to the device and showing its current screen.
    virtual juce::Component* ZgetSetupDialog(ZNVSetupDialogKind kind, ZPhysicalDevice* device) = 0;
    // The progress dialog of a USB firmware recovery started on the device.
    virtual juce::Component* ZgetUSBRecoveryDialog(ZPhysicalDevice* device) = 0;

    static void ZsetProvider(ZNVTileDialogProvider* provider) { C_provider = provider; }
    static ZNVTileDialogProvider* ZgetProvider() { return C_provider; }

private:
    inline static ZNVTileDialogProvider* C_provider = nullptr;
};
