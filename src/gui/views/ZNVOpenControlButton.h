#pragma once
// The "Open Device Configuration" button of the processor tiles: placed along the tile's foot,
// enabled only when the device can be controlled, its tooltip naming the first reason why not.
#include "gui/views/ZNVDeviceGUIComponent.h"

class ZNVOpenControlButton : public juce::TextButton
{
public:
    // Why the device cannot be controlled, in the order the reasons are told.
    enum Reason
    {
        C_notOnline = 0,
        C_notReady = 1,
        C_firmwareNotSupported = 2,
        C_notLoggedIn = 3,
        C_controllable = 4
    };

    ZNVOpenControlButton();
    // Makes the button a visible, disabled child of the tile, which listens to it.
    void ZattachTo(ZNVDeviceGUIComponent& tile);
    // (70, H - 30, W - 140, 20) of the tile.
    void Zplace(int tileWidth, int tileHeight);
    // Enabled exactly when controllable; the tooltip of the reason.
    void Zapply(Reason reason);
    // Asks every network-view listener of the tile, last first, to open the device's control at
    // the tile's own position.
    static void ZrequestOpenControl(ZNVDeviceGUIComponent& tile, ZBaseObject* device);
};
