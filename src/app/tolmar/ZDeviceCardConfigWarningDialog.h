#pragma once
// The warning shown after a design device was mapped to a physical device whose cards differ:
// slot by slot the card the physical device reports next to the card the design holds, the
// rows that differ marked, and the same for the Dante option card. It only informs; "Ok"
// closes it. One instance, made on first use.
#include "app/dialogs/ZBaseDialog.h"
#include "gui/foundation/ZScrollWindow.h"
#include "objects/ZComponent.h"

#include <array>
#include <memory>

class ZTolmarDevice;
class ZTolmarPhysicalDevice;

class ZDeviceCardConfigWarningScreen : public juce::Component, public ZComponentDestroyedListener
{
public:
    static constexpr int C_slotRows = 24;
    static constexpr int C_danteRow = 24; // after the slot rows
    static constexpr int C_rows = 25;

    ZDeviceCardConfigWarningScreen();
    ~ZDeviceCardConfigWarningScreen() override;

    // Compares the cards the physical device reports with those of the design and fills the rows.
    // The devices are watched and forgotten when either goes away.
    virtual void ZactivateScreen(ZTolmarDevice* design, ZTolmarPhysicalDevice* physical);
    void ZcomponentDestroyedHandler(ZBaseObject* component) override;

    void paint(juce::Graphics& g) override;
    void resized() override;

    ZTolmarPhysicalDevice* physicalDevice = nullptr; // not owned
    ZTolmarDevice* designDevice = nullptr;           // not owned
    // The physical device's definition, at activation, has cards or a Dante card to compare.
    bool hasOptions = false;
    bool cardGroup = false, danteGroup = false;
    int cardTop = 0, cardHeight = 0, danteTop = 0, danteHeight = 0;
    int slotCount = 0;
    std::array<juce::TextEditor, C_rows> designFields;
    std::array<juce::TextEditor, C_rows> physicalFields;
    std::array<bool, C_rows> rowAgrees{};

private:
    void zwatch(bool on);

    JUCE_DECLARE_NON_COPYABLE(ZDeviceCardConfigWarningScreen)
};

class ZDeviceCardConfigWarningDialog : public ZBaseDialog, public juce::Component, public juce::Button::Listener
{
public:
    // Still shown, the dialog leaves with its window and its result reaches nobody.
    ~ZDeviceCardConfigWarningDialog() override;
    // The one dialog (600 x 460), made on first use.
    static ZDeviceCardConfigWarningDialog* ZgetInstance();
    static void ZdeleteInstance();
    // Fills the screen for the pair of devices.
    void ZactivateScreen(ZTolmarDevice* design, ZTolmarPhysicalDevice* physical);

    void paint(juce::Graphics& g) override;
    void resized() override;
    // "Ok" closes with 0.
    void buttonClicked(juce::Button* button) override;

    juce::Label messageLabel;
    juce::TextButton okButton;

    static ZDeviceCardConfigWarningScreen* C_warningScreen; // view: the open dialog's screen
    static ZScrollWindow* C_warningScroll;                  // view: the open dialog's scroll window

private:
    ZDeviceCardConfigWarningDialog();
    std::unique_ptr<ZDeviceCardConfigWarningScreen> screen;
    std::unique_ptr<ZScrollWindow> scroll;
    static std::unique_ptr<ZDeviceCardConfigWarningDialog> C_Singleton;
};
