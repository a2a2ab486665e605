#pragma once
// The "Device Option Configuration" tab: the processor's sampling rate (where the device
// offers changing it), the cards the device reports in its card slots and its Dante option card,
// each group shown only when the model offers it and rebuilt on every change of the device.
#include "app/dialogs/ZDeviceSetupScreen.h"
#include "gui/foundation/ZTextEditor.h"

#include <array>

class ZDeviceSetupCardConfigScreen : public ZDeviceSetupScreen, public juce::ComboBox::Listener
{
public:
    static constexpr int C_numSlotEditors = 24;

    ZDeviceSetupCardConfigScreen();
    ~ZDeviceSetupCardConfigScreen() override;

    void ZactivateScreen(ZPhysicalDevice* device) override;
    void changeListenerCallback(juce::ChangeBroadcaster*) override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    // The sampling-rate change, after the person's confirmation.
    void comboBoxChanged(juce::ComboBox* box) override;

    // The box item of a rate index (0 48 kHz, 1 96 kHz, 2 192 kHz); 0 for any other value.
    static int ZrateItem(int rate);

    std::array<ZTextEditor, C_numSlotEditors> slotEditors;
    ZTextEditor danteEditor;
    juce::ComboBox rateBox;

    // Layout values the last update set.
    struct Group
    {
        bool shown = false;
        int top = 0;
        int height = 0;
    };
    Group optionsGroup, slotsGroup, danteGroup;
    int slotCount = 0;

private:
    void zupdateCardDescription();
    // The identity's rate index; 0 when the device holds none.
    int zcurrentRate() const;

    JUCE_DECLARE_NON_COPYABLE(ZDeviceSetupCardConfigScreen)
};
