#pragma once
// The network-view tile of ZWP I/O boxes and amplifiers: the Tolmar DSP tile whose button opens
// the device's simple control view, or reloads the device's settings while they are out of
// date for this software (local status bit 7), and whose recovery boot item restarts the
// device into recovery mode.
#include "gui/tolmar/ZNVTolmarDSPDeviceGUIComponent.h"

class ZNVTolmarZWPIODeviceGUIComponent : public ZNVTolmarDSPDeviceGUIComponent
{
public:
    explicit ZNVTolmarZWPIODeviceGUIComponent(ZComponent* model);
    ~ZNVTolmarZWPIODeviceGUIComponent() override = default;

    void ZperformPopupAction(int itemID) override;
    void buttonClicked(juce::Button* button) override;
    void zupdateDeviceLocalStatusFlag(juce::uint32 word) override;
    void zupdateUIButtonState() override;

    static constexpr juce::uint32 C_settingsOutdatedBit = 0x00000080u;
};
