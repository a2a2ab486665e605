#pragma once
// The project-canvas blocks of the Varnello family and of the Tolmar DSP devices built on it:
// the popup's mapping submenu, which lists the registered physical devices of the device's model
// and maps or unmaps the design device to the one chosen.
#include "gui/canvas/ZDeviceGUIComponent.h"
#include "gui/canvas/ZTolmarControlDeviceGUIComponent.h"

class ZVarnelloDeviceGUIComponent : public ZDeviceGUIComponent
{
public:
    static constexpr int C_noDeviceItem = 1000;
    static constexpr int C_firstCandidateItem = 1000001;

    explicit ZVarnelloDeviceGUIComponent(ZComponent* model);
    ~ZVarnelloDeviceGUIComponent() override;

    bool ZpreparePopup(juce::PopupMenu* menu) override;
    void ZperformPopupAction(int itemID) override;

private:
    void zaddMappingItems(juce::PopupMenu& menu);
};

// The block of a Varnello DSP processor: the family block with its mapping submenu.
class ZVarnelloDSPDeviceGUIComponent : public ZVarnelloDeviceGUIComponent
{
public:
    explicit ZVarnelloDSPDeviceGUIComponent(ZComponent* model) : ZVarnelloDeviceGUIComponent(model) {}
};

// The blocks of the Varnello mini, touch and PC panels: the family block with its mapping
// submenu.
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

// The block of a Varnello site master: the family block with its mapping submenu.
class ZVarnelloSMDeviceGUIComponent : public ZVarnelloDeviceGUIComponent
{
public:
    explicit ZVarnelloSMDeviceGUIComponent(ZComponent* model) : ZVarnelloDeviceGUIComponent(model) {}
};

// The block of a Tolmar DSP processor: the family block with the buttons at its foot that open
// what the device takes part in. Only the CAN bus controller's button is there yet.
class ZTolmarDSPDeviceGUIComponent : public ZVarnelloDeviceGUIComponent, private juce::Button::Listener
{
public:
    static constexpr int C_footButtonWidth = 90;
    static constexpr int C_footButtonHeight = 20;
    static constexpr int C_canAction = 5; // special action: the device's CAN bus controller

    explicit ZTolmarDSPDeviceGUIComponent(ZComponent* model);
    ~ZTolmarDSPDeviceGUIComponent() override;

    void ZobjectInitialize() override;
    void ZobtainDataFromModel() override;
    void resized() override;

    // "CAN Bus Controller": shown when the device's definition has a CAN bus.
    juce::TextButton canButton;

private:
    void buttonClicked(juce::Button* button) override;
    // Takes the shown state from the model; true when it changed.
    bool zupdateFootButtons();

    bool canShown = false;
};

// The block of a Raruzoviru DSP processor: the Tolmar DSP block as it is.
class ZRaruzoviruDSPDeviceGUIComponent : public ZTolmarDSPDeviceGUIComponent
{
public:
    explicit ZRaruzoviruDSPDeviceGUIComponent(ZComponent* model) : ZTolmarDSPDeviceGUIComponent(model) {}
};
