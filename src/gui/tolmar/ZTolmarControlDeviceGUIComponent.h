#pragma once
// The block of a Tolmar control device (touch panel or controller): its popup maps the device to
// a physical panel of its models and associates its design with the project's Tolmar DSP devices.
#include "gui/canvas/ZDeviceGUIComponent.h"

class ZTolmarControlDeviceGUIComponent : public ZDeviceGUIComponent
{
public:
    static constexpr int C_exportItem = 61;
    static constexpr int C_firstAssociationItem = 2000001;

    explicit ZTolmarControlDeviceGUIComponent(ZComponent* model) : ZDeviceGUIComponent(model) {}
    bool ZpreparePopup(juce::PopupMenu* menu) override;
    void ZperformPopupAction(int itemID) override;

private:
    // The mapping entries; true when physical devices of the device's models were found.
    bool zaddMappingItems(juce::PopupMenu& mapping);
    // Saves the device's pages as a universal control panel design to a chosen file.
    void zexportUniversalControlPanel();
    ZBaseDevice* zprojectHolds(const ZBaseDevice* device) const;
};
