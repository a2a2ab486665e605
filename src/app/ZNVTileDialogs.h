#pragma once
// The set-up and progress dialogs the network-view tiles open, installed for the tiles while it
// lives: each family's set-up dialog maker into its view descriptor, and the progress dialogs.
#include "gui/views/ZNVTileDialogProvider.h"

class ZNVTileDialogs : public ZNVTileDialogProvider
{
public:
    ZNVTileDialogs();
    ~ZNVTileDialogs() override;

    juce::Component* ZgetUSBRecoveryDialog(ZPhysicalDevice* device) override;

private:
    JUCE_DECLARE_NON_COPYABLE(ZNVTileDialogs)
};
