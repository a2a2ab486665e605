#pragma once
// The network-view tiles of plain Dante devices and VA232 gateways (a setup item) and of
// Raruzoviru DSP processors (an "Open Device Configuration" button).
#include "gui/views/ZNVOpenControlButton.h"
#include "gui/views/ZNVTileDialogs.h"

// A tile whose item 3 (and double click) opens a setup dialog.
class ZNVSetupItemDeviceGUIComponent : public ZNVDeviceGUIComponent
{
public:
    ZNVSetupItemDeviceGUIComponent(ZComponent* model, ZNVSetupDialogKind kind, int captionLabel);

    bool ZpreparePopup(juce::PopupMenu* menu) override;
    void ZperformPopupAction(int itemID) override;

private:
    ZNVSetupDialogKind dialogKind;
    int caption;
};

class ZNVDanteDeviceGUIComponent : public ZNVSetupItemDeviceGUIComponent
{
public:
    explicit ZNVDanteDeviceGUIComponent(ZComponent* model);
};

class ZNVVA232DeviceGUIComponent : public ZNVSetupItemDeviceGUIComponent
{
public:
    explicit ZNVVA232DeviceGUIComponent(ZComponent* model);
};

class ZNVRaruzoviruDSPDeviceGUIComponent : public ZNVDeviceGUIComponent
{
public:
    explicit ZNVRaruzoviruDSPDeviceGUIComponent(ZComponent* model);
    ~ZNVRaruzoviruDSPDeviceGUIComponent() override;

    void ZsetSelectState(bool selected) override;
    void resized() override;
    void ZdeviceOnlineStatusChangedHandler(ZComponent* device, bool online) override;
    void ZdeviceReadyStatusChangedHandler(ZComponent* device, ZorvanDeviceReadyStatus status) override;
    void buttonClicked(juce::Button* button) override;
    virtual void zupdateUIButtonState();

    ZNVOpenControlButton openControlButton;

private:
    bool zisProcessor() const;
};
