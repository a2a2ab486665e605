#pragma once
// The "Resource Usage" tab: a Tolmar DSP processor's temperature, DSP error count and the
// memory use of its two cores, read once on activation and shown again on every status notice;
// any other device gets a red notice.
#include "app/dialogs/ZDeviceSetupScreen.h"

#include <array>

class ZDeviceSetupResourceScreen : public ZDeviceSetupScreen,
                                   public juce::TextEditor::Listener,
                                   public juce::ComboBox::Listener
{
public:
    ZDeviceSetupResourceScreen();
    ~ZDeviceSetupResourceScreen() override;

    void ZdeviceStatusFlagChangedHandler(ZComponent* component) override;
    void ZactivateScreen(ZPhysicalDevice* device) override;
    void ZdeActivateScreen() override;
    void buttonClicked(juce::Button*) override { repaint(); }
    void paint(juce::Graphics& g) override;
    void resized() override;
    void textEditorReturnKeyPressed(juce::TextEditor&) override {}
    void comboBoxChanged(juce::ComboBox*) override {}

    // The second column's x for a tab width.
    static int ZsecondColumn(int width) { return (width - 245) / 2 + 245; }

    enum ZValue
    {
        Ztemperature,
        ZerrorCount,
        ZdataMemory1,
        ZdataMemory2,
        ZprogramMemory1,
        ZprogramMemory2,
        ZexternalMemory1,
        ZexternalMemory2,
        ZnumValues
    };
    bool isDSP = true;
    std::array<juce::Label, ZnumValues> valueLabels;

private:
    void zupdateResourceUsage();

    JUCE_DECLARE_NON_COPYABLE(ZDeviceSetupResourceScreen)
};
