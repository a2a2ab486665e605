#pragma once
// The network-view tile of a Varnello-protocol device: the device tile with a pop-up of the
// device's actions by password state, definition capabilities, status words and ready state;
// the lock icon, the clock and firmware icons and the firmware-upgrade veil.
#include "gui/foundation/ZModalDialog.h"
#include "proxy/ZClockResetQueue.h"
#include "gui/views/ZNVDeviceGUIComponent.h"

class ZTolmarDeviceDefinition;
class ZVarnelloDeviceProxy;
class ZVarnelloPhysicalDevice;

class ZNVVarnelloDeviceGUIComponent : public ZNVDeviceGUIComponent, public ZModalDialogResultListener
{
public:
    // Pop-up item numbers shared by every tile family.
    enum Item
    {
        C_loginItem = 1,
        C_logoutItem = 2,
        C_setupItem = 3,
        C_firmwareItem = 4,
        C_ioCardAllItem = 5,
        C_ioCardSingleItem = 6,
        C_frontPanelItem = 7,
        C_muteItem = 8,
        C_unmuteItem = 9,
        C_flashItem = 10,
        C_stopFlashItem = 11,
        C_exportItem = 12,
        C_clearDataItem = 13,
        C_rebootItem = 14,
        C_removeItem = 15,
        C_usbRecoveryItem = 16,
        C_clockItem = 17,
        C_resyncItem = 21,
        C_wanReconnectItem = 22,
        C_recoveryModeItem = 23
    };
    // Result IDs of the dialogs the tile waits for.
    static constexpr int C_portSelectionDialog = 1;
    static constexpr int C_usbRecoveryDialog = 2;
    static constexpr int C_versionSelectionDialog = 3;

    explicit ZNVVarnelloDeviceGUIComponent(ZComponent* model);
    ~ZNVVarnelloDeviceGUIComponent() override;

    bool ZpreparePopup(juce::PopupMenu* menu) override;
    void ZperformPopupAction(int itemID) override;
    void ZobtainDataFromModel() override;
    void paint(juce::Graphics& g) override;
    void zupdateDeviceLocalStatusFlag(juce::uint32 word) override;

    void ZmodalDialogResultCallback(int dialogID, int result) override;
    // Refreshes the lock tooltip; subclasses also refresh their buttons.
    virtual void zupdateUIButtonState();

    // The message of the clock question for a device name at a time (ms since 1970, local).
    static juce::String ZclockQuestion(const juce::String& deviceName, juce::int64 millis);

    juce::String usbRecoveryFirmwareFile;
    juce::int16 firmwareBootID = 0;
    bool firmwareUpgrading = false;

protected:
    ZVarnelloPhysicalDevice* zgetVarnelloDevice() const;
    // The proxy when it is a Varnello proxy, else null.
    ZVarnelloDeviceProxy* zgetVarnelloProxy() const;
    // The proxy's definition (null without a Varnello proxy or definition).
    ZTolmarDeviceDefinition* zgetDefinition() const;
    bool zisOnline() const;
    // The name held in the proxy's identity (empty without a proxy).
    juce::String zgetDeviceName() const;
    // The question box; true for Ok.
    static bool zask(const juce::String& message);
    // Whether the tile waits for a selection already (a second flow is refused).
    bool zisWaitingForResult() const;

private:
    void zlogin();
    void zstartFirmwareUpdate();
    void zstartUSBRecovery();
    void zsynchroniseClock();
    void zfirmwareVersionChosen(int result);
    void zserialPortChosen();
    void zshowIcon(std::unique_ptr<juce::ImageComponent>& icon, const juce::Image& image, int tooltip, bool show);

    // The clock synchronisation's reboot, sent once the clock has been set.
    ZClockResetQueue clockResets;

    JUCE_DECLARE_NON_COPYABLE(ZNVVarnelloDeviceGUIComponent)
};

// The panel tiles: the Varnello tile under their own class names.
#define Z_DECLARE_VARNELLO_PANEL_TILE(Class)                                                                           \
    class Class : public ZNVVarnelloDeviceGUIComponent                                                                 \
    {                                                                                                                  \
    public:                                                                                                            \
        explicit Class(ZComponent* model) : ZNVVarnelloDeviceGUIComponent(model) {}                                    \
                                                                                                                       \
    private:                                                                                                           \
        JUCE_DECLARE_NON_COPYABLE(Class)                                                                               \
    };

Z_DECLARE_VARNELLO_PANEL_TILE(ZNVVarnelloMiniDeviceGUIComponent)
Z_DECLARE_VARNELLO_PANEL_TILE(ZNVVarnelloTouchDeviceGUIComponent)
Z_DECLARE_VARNELLO_PANEL_TILE(ZNVVarnelloPCDeviceGUIComponent)
Z_DECLARE_VARNELLO_PANEL_TILE(ZNVVarnelloSMDeviceGUIComponent)
#undef Z_DECLARE_VARNELLO_PANEL_TILE
