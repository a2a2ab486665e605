#pragma once
// The network-view tile of Tolmar control processors and Ztouch panels: the device tile with a
// menu that follows the device definition's capabilities (login state, setup, mute, front-panel
// flashing, clearing user data, firmware update with a choice of known versions, recovery
// boot, wide-area reconnect, reboot). The firmware update ends in the dialog result callback.
#include "gui/foundation/ZModalDialog.h"
#include "gui/views/ZNVDeviceGUIComponent.h"
#include "gui/varnello/ZNVTileActions.h"

class ZNVTolmarControlDeviceGUIComponent : public ZNVDeviceGUIComponent, public ZModalDialogResultListener
{
public:
    explicit ZNVTolmarControlDeviceGUIComponent(ZComponent* model);
    ~ZNVTolmarControlDeviceGUIComponent() override;

    bool ZpreparePopup(juce::PopupMenu* menu) override;
    void ZperformPopupAction(int itemID) override;
    void ZmodalDialogResultCallback(int dialogID, int result) override;

    static constexpr int C_versionDialogID = 3;

    // Boot ID under which the firmware versions were offered; 0: no list was offered.
    juce::int16 firmwareBootID = 0;
    // The version selection this tile opened is still open.
    bool versionSelectionPending = false;

protected:
    // The firmware update after its question: the version selection or the file chooser.
    void zstartFirmwareUpdate(const ZNVTileState& state);
};
