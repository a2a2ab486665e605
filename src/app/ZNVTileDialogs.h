#pragma once
// The application's dialogs for the network-view tiles' menus, installed while it lives.
#include "gui/views/ZNVTileActions.h"

class ZNVTileDialogs : public ZNVTileDialogProvider
{
public:
    ZNVTileDialogs();
    ~ZNVTileDialogs() override;

    juce::Component* ZgetDeviceSetupDialog(ZPhysicalDevice& device) override;

private:
    JUCE_DECLARE_NON_COPYABLE(ZNVTileDialogs)
};
