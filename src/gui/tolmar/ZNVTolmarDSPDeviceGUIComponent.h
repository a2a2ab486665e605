#pragma once
// The network-view tile of a Tolmar DSP processor: the Varnello tile with the processor's own
// items (design export to a schematic file, firmware of the main board, the I/O cards and the
// front panel with a choice of known versions, mute and unmute after a question, firmware
// recovery while the device is in recovery) and an "Open Device Configuration" button, enabled
// while the processor can be controlled, whose tooltip names the first reason why not. Its
// result callback ends its own version selection and hands the USB recovery's port choice and
// dialog to the Varnello tile's.
#include "gui/views/ZNVOpenControlButton.h"
#include "gui/varnello/ZNVTileActions.h"
#include "gui/tolmar/ZNVTolmarDeviceGUIComponent.h"

class ZNVTolmarDSPDeviceGUIComponent : public ZNVTolmarDeviceGUIComponent
{
public:
    explicit ZNVTolmarDSPDeviceGUIComponent(ZComponent* model);
    ~ZNVTolmarDSPDeviceGUIComponent() override;

    void ZsetSelectState(bool selected) override;
    bool ZpreparePopup(juce::PopupMenu* menu) override;
    void ZperformPopupAction(int itemID) override;
    void resized() override;
    void ZdeviceOnlineStatusChangedHandler(ZComponent* device, bool online) override;
    void ZdeviceReadyStatusChangedHandler(ZComponent* device, ZorvanDeviceReadyStatus status) override;
    void buttonClicked(juce::Button* button) override;
    void ZmodalDialogResultCallback(int dialogID, int result) override;
    // The Varnello tile's tooltip, then the open button: enabled exactly when the processor is
    // online, ready, runs a supported firmware and is logged in; the tooltip names the first
    // reason why not.
    void zupdateUIButtonState() override;

    // The version selection's result ID, apart from the USB recovery's port choice (1).
    static constexpr int C_versionDialogID = C_versionSelectionDialog;

    ZNVOpenControlButton openControlButton;
    // The part the pending firmware update targets: 2 main firmware, 7 all I/O cards, 3 one I/O
    // card or the front panel.
    int firmwareUpgradePart = Z_TOLMAR_FW_UPGRADE_CPU;

private:
    void zrecoverFirmware();
    // Items 4 and 5: the versions under the boot ID, or the file chooser at once.
    void zofferVersions(juce::int16 bootID);

    JUCE_DECLARE_NON_COPYABLE(ZNVTolmarDSPDeviceGUIComponent)
};
