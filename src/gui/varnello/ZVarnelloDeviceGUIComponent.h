#pragma once
// The project-canvas blocks of the Varnello family (the Tolmar DSP blocks are built on them).
// The popup copies the device's values into project presets, clears its third-party control
// configuration, imports and exports its design (template, file, physical device) and maps the
// design device to a registered physical device of its model, warning when the cards differ.
#include "gui/canvas/ZDeviceGUIComponent.h"
#include "gui/tolmar/ZTolmarControlDeviceGUIComponent.h"
#include "gui/foundation/ZModalDialog.h"

class ZPhysicalDevice;

class ZVarnelloDeviceGUIComponent : public ZDeviceGUIComponent, public ZModalDialogResultListener
{
public:
    static constexpr int C_removeFromPresetItem = 50;
    static constexpr int C_removeThirdPartyItem = 51;
    static constexpr int C_importTemplateItem = 52;
    static constexpr int C_importFileItem = 53;
    static constexpr int C_importPhysicalItem = 54;
    static constexpr int C_exportFileItem = 55;
    static constexpr int C_firstPresetItem = 200;
    static constexpr int C_newPresetItem = 401;

    static constexpr int C_cardWarningDialogID = 0;
    static constexpr int C_newPresetDialogID = 1;
    static constexpr int C_physicalDeviceDialogID = 2;
    static constexpr int C_templateDialogID = 3;

    explicit ZVarnelloDeviceGUIComponent(ZComponent* model);
    ~ZVarnelloDeviceGUIComponent() override;

    bool ZpreparePopup(juce::PopupMenu* menu) override;
    void ZperformPopupAction(int itemID) override;
    void ZmodalDialogResultCallback(int dialogID, int result) override;

    // Presets a device offers in the menu: 70 for DSP type 0, else 200.
    int ZgetPresetCount() const;
    // The temporary file a physical device's design is read into: unique, in the data folder.
    static juce::File ZmakeTemporaryDesignFile(juce::uint64 deviceID);
    // Whether a physical device's cards fit the device's design (true when no comparison applies).
    bool ZphysicalCardsFit(ZPhysicalDevice& physical) const;

    // The candidates of the last mapping submenu, as copied from the registry.
    std::vector<ZCandidateRecord> candidates;

private:
    void zaddDSPItems(juce::PopupMenu& menu);
    void zaddMappingItems(juce::PopupMenu& menu);
    void zmapOrUnmap(int itemID);
    void zimportTemplate();
    void zimportFile();
    void zexportFile();
    void zchoosePhysicalDevice();
    void zimportFromPhysicalDevice();
    // Shows a provided dialog as this block's pending one; false when there is none.
    bool zshowDialog(juce::Component* dialog, int labelID, bool escapeCloses, int dialogID);
    void zcallDestroyChildEditor();

    int pendingDialogID = -1; // the dialog this block opened and waits for; -1 none
    juce::Array<juce::int64> offeredDeviceIDs; // the devices the open device choice offers
};

class ZVarnelloDSPDeviceGUIComponent : public ZVarnelloDeviceGUIComponent
{
public:
    explicit ZVarnelloDSPDeviceGUIComponent(ZComponent* model) : ZVarnelloDeviceGUIComponent(model) {}
    // The block, then the third-party control marker in the top-left corner.
    void paint(juce::Graphics& g) override;
};

class ZVarnelloMiniDeviceGUIComponent : public ZVarnelloDeviceGUIComponent
{
public:
    explicit ZVarnelloMiniDeviceGUIComponent(ZComponent* model) : ZVarnelloDeviceGUIComponent(model) {}
};

class ZVarnelloTouchDeviceGUIComponent : public ZVarnelloDeviceGUIComponent
{
public:
    explicit ZVarnelloTouchDeviceGUIComponent(ZComponent* model) : ZVarnelloDeviceGUIComponent(model) {}
};

class ZVarnelloPCDeviceGUIComponent : public ZVarnelloDeviceGUIComponent
{
public:
    explicit ZVarnelloPCDeviceGUIComponent(ZComponent* model) : ZVarnelloDeviceGUIComponent(model) {}
};

class ZVarnelloSMDeviceGUIComponent : public ZVarnelloDeviceGUIComponent
{
public:
    explicit ZVarnelloSMDeviceGUIComponent(ZComponent* model) : ZVarnelloDeviceGUIComponent(model) {}
};
