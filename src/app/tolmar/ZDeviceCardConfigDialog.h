#pragma once
// The dialog that follows the drop of a card-configurable device: in one scrolling screen the
// design template to start from (imported on "Ok"), the card of each slot, the Dante option card
// and the project scheduler and controller masters, each applied to the device as soon as it is
// picked. One instance, made on first use.
#include "app/dialogs/ZBaseDialog.h"
#include "app/dialogs/ZConsoleDesignTemplateSelectionDialog.h"
#include "objects/ZComponent.h"
#include "gui/foundation/ZScrollWindow.h"
#include "gui/inspector/ZPropertyInputBox.h"

#include <array>
#include <memory>

class ZTolmarDevice;
class ZTolmarDeviceDefinition;

class ZDeviceCardConfigScreen : public ZPropertyInputBoxListener,
                                public ZConsoleDesignTemplateSelectionScreen,
                                public ZComponentDestroyedListener
{
public:
    static constexpr int C_slotCount = 24;
    static constexpr int C_firstSlotProperty = 114;
    static constexpr int C_danteProperty = 162;
    static constexpr int C_schedulerProperty = 166;
    static constexpr int C_controllerProperty = 167;

    ZDeviceCardConfigScreen();
    ~ZDeviceCardConfigScreen() override;

    // Binds the device and lays out the groups it offers (none: the screen says so).
    void ZsetupFor(ZTolmarDevice* device);
    // Lets the device go (the dialog closed).
    void ZreleaseDevice();
    // Shows the device's current choices in the selectors.
    void ZupdateCardSelection();
    // A pick in a selector: applied to the device (a slot only when the device allows the card).
    void ZpropertyDataChangedHandler(int propertyID, juce::var& value) override;
    // What OK does: a chosen design template is imported into the device.
    void ZacceptScreen();
    // The bound device going away is forgotten.
    void ZcomponentDestroyedHandler(ZBaseObject* component) override;

    void paint(juce::Graphics& g) override;
    void resized() override;

    ZStringComboBox* ZgetSelector(int propertyID);
    bool ZhasOptions() const { return cardGroup || danteGroup || systemGroup; }

    ZTolmarDevice* device = nullptr;                       // not owned
    const ZTolmarDeviceDefinition* definition = nullptr;   // not owned
    bool templateGroup = false, cardGroup = false, danteGroup = false, systemGroup = false;
    int templateTop = 0, cardTop = 0, danteTop = 0, systemTop = 0, systemHeight = 0;
    static constexpr int C_templateHeight = 200;
    int slotCount = 0;

private:
    struct Row
    {
        ZStringComboBox box;
        bool shown = false;
    };
    Row* zrow(int propertyID);
    void zshow(Row& row, bool shown);
    void zwatch(bool on);

    juce::Label introduction, schedulerNote, controllerNote;
    std::array<Row, C_slotCount> slots;
    Row dante, scheduler, controller;

    JUCE_DECLARE_NON_COPYABLE(ZDeviceCardConfigScreen)
};

class ZDeviceCardConfigDialog : public juce::Component, public ZBaseDialog, public juce::Button::Listener
{
public:
    ZDeviceCardConfigDialog();
    ~ZDeviceCardConfigDialog() override;

    // The one dialog, made on first use (750 x 760).
    static ZDeviceCardConfigDialog* ZgetInstance();
    // Deletes the dialog (the application's shutdown).
    static void ZdeleteInstance();

    // Fills the screen for one device.
    void ZsetupDialog(ZTolmarDevice* device);

    void paint(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* button) override;

    ZDeviceCardConfigScreen configScreen;
    ZScrollWindow configScroll;
    juce::TextButton okButton;

private:
    static std::unique_ptr<ZDeviceCardConfigDialog> C_Singleton;

    JUCE_DECLARE_NON_COPYABLE(ZDeviceCardConfigDialog)
};
