#pragma once
// The progress dialogs a network-view tile opens, provided by the application at start-up. Each
// returns the prepared dialog content (not owned) for the tile to show, or null when the dialog
// is not available; the tile then logs what it skipped. (A family's set-up dialog comes from its
// view descriptor, ZDeviceFamilyView.)
#include <juce_gui_basics/juce_gui_basics.h>

class ZPhysicalDevice;

class ZNVTileDialogProvider
{
public:
    virtual ~ZNVTileDialogProvider() = default;

    // The progress dialog of a USB firmware recovery started on the device.
    virtual juce::Component* ZgetUSBRecoveryDialog(ZPhysicalDevice* device) = 0;

    static void ZsetProvider(ZNVTileDialogProvider* provider) { C_provider = provider; }
    static ZNVTileDialogProvider* ZgetProvider() { return C_provider; }

private:
    inline static ZNVTileDialogProvider* C_provider = nullptr;
};
