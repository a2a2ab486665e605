#pragma once
// A network-view tile whose set-up item (and double click) opens its family's set-up dialog.
#include "gui/views/ZDeviceFamilyView.h"
#include "gui/views/ZNVDeviceGUIComponent.h"

class ZNVSetupItemDeviceGUIComponent : public ZNVDeviceGUIComponent
{
public:
    ZNVSetupItemDeviceGUIComponent(ZComponent* model, const ZDeviceFamilyView& family, int captionLabel);

    bool ZpreparePopup(juce::PopupMenu* menu) override;
    void ZperformPopupAction(int itemID) override;

private:
    const ZDeviceFamilyView& family;
    int caption;
};
