#pragma once
// The project-canvas blocks of the Tolmar devices, built on the Varnello blocks.
#include "gui/varnello/ZVarnelloDeviceGUIComponent.h"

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
