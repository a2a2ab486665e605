#pragma once
// The setup dialogs the network-view tiles open, installed for the tiles while it lives.
#include "gui/views/ZNVTileDialogs.h"

class ZNVTileDialogs : public ZNVTileDialogProvider
{
public:
    ZNVTileDialogs();
    ~ZNVTileDialogs() override;

    juce::Component* ZgetSetupDialog(ZNVSetupDialogKind kind, ZPhysicalDevice* device) override;
    juce::Component* ZgetUSBRecoveryDialog(ZPhysicalDevice* device) override;

private:
    JUCE_DECLARE_NON_COPYABLE(ZNVTileDialogs)
};
