#pragma once
// The network-view tile of a Tolmar DSP processor: the maker's device menu with the
// processor's own items (design export to a schematic file, firmware of the main board, the
// I/O cards and the front panel with a choice of known versions, mute and unmute after a
// question, firmware recovery while the device is in recovery) and an "Open Device
// Configuration" button, enabled while the processor can be controlled, whose tooltip names
// the first reason why not.
#include "gui/foundation/ZModalDialog.h"
#include "gui/views/ZNVDeviceGUIComponent.h"
#include "gui/views/ZNVTileActions.h"

class ZNVTolmarDSPDeviceGUIComponent : public ZNVDeviceGUIComponent, public ZModalDialogResultListener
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
    // Enables the open button exactly when the processor is online, ready, runs a supported
    // firmware and is logged in; the tooltip names the first reason why not.
    virtual void zupdateUIButtonState();

    static constexpr int C_versionDialogID = 1;

    juce::TextButton openControlButton;
    // The part the pending firmware update targets: 2 main firmware, 7 all I/O cards, 3 one I/O
    // card or the front panel.
    int firmwareUpgradePart = Z_TOLMAR_FW_UPGRADE_CPU;
    // Boot ID under which the firmware versions were offered; 0: no list was offered.
    juce::int16 firmwareBootID = 0;
    // The version selection this tile opened is still open.
    bool versionSelectionPending = false;

protected:
    // Whether the processor can be controlled now, and the tooltip that says why (not).
    bool zcanOpenControl(juce::String& tooltip) const;

private:
    void zexportDesign();
    void zrecoverFirmware();
    // Items 4 and 5: the versions under the boot ID, or the file chooser at once.
    void zofferVersions(juce::int16 bootID);
    void zfinishFirmwareUpdate(int result);
};
