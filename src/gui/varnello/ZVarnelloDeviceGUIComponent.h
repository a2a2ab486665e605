#pragma once
// The project-canvas blocks of the Varnello family and of the Tolmar DSP devices built on it.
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

class ZTolmarDeviceGUIComponent : public ZVarnelloDeviceGUIComponent
{
public:
    explicit ZTolmarDeviceGUIComponent(ZComponent* model) : ZVarnelloDeviceGUIComponent(model) {}
};

// The block of a Tolmar DSP processor: up to five buttons at its foot that open the project
// configurations the device takes part in or list the control designs associated with it.
class ZTolmarDSPDeviceGUIComponent : public ZTolmarDeviceGUIComponent, private juce::Button::Listener
{
public:
    static constexpr int C_footButtonWidth = 90;
    static constexpr int C_footButtonHeight = 20;
    static constexpr int C_webItem = 56;
    static constexpr int C_schedulerItem = 57;
    static constexpr int C_controllerItem = 58;

    enum Button
    {
        C_web,
        C_scheduler,
        C_controller,
        C_can,
        C_associated,
        C_buttonCount
    };

    explicit ZTolmarDSPDeviceGUIComponent(ZComponent* model);
    ~ZTolmarDSPDeviceGUIComponent() override;

    void ZobjectInitialize() override;
    void ZobtainDataFromModel() override;
    void resized() override;
    bool ZpreparePopup(juce::PopupMenu* menu) override;
    void ZperformPopupAction(int itemID) override;

    // The shown buttons' bounds for a block size, stacked upwards from the foot; with both mapping
    // lines under them (MAC and control IP) the stack starts above the upper line.
    static std::array<juce::Rectangle<int>, C_buttonCount> ZlayoutFootButtons(const std::array<bool, C_buttonCount>& shown,
                                                                             int width, int height,
                                                                             bool twoMappingLines = false);
    // How far the foot buttons rise above the block's foot to clear both mapping lines.
    static constexpr int C_twoMappingLinesLift = 13;
    // The association menu of a device's lists: item i + 1 per control device at position i.
    static juce::PopupMenu ZbuildAssociationMenu(const juce::Array<ZBaseDevice*>& devices);

    std::array<juce::TextButton, C_buttonCount> buttons;
    juce::TextButton& canButton = buttons[C_can];
    std::array<bool, C_buttonCount> shown{};

private:
    void buttonClicked(juce::Button* button) override;
    // Takes the shown states from the model; true when one changed.
    bool zupdateFootButtons();
    void zshowAssociationMenu();
    void zsendAction(ZBaseObject* sender, int action);
};

class ZRaruzoviruDSPDeviceGUIComponent : public ZTolmarDSPDeviceGUIComponent
{
public:
    explicit ZRaruzoviruDSPDeviceGUIComponent(ZComponent* model) : ZTolmarDSPDeviceGUIComponent(model) {}
};
