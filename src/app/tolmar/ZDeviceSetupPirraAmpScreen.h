/*
 * Declares the amplifier tab as one object that holds its child controls by value next to plain
 * copies of the device's values. JUCE's button, text editor, combo box, slider and timer callbacks
 * all arrive at this one class, which therefore has to tell the controls apart by the pointer or
 * reference it is given. The state sits in three separate members: the status word, the value
 * snapshot and the modify flag.
 */
#pragma once
// The "Amp Config" tab of the four-channel amplifier: live status and loudspeaker indicators
// read once a second while shown, standby, channel names and loudspeaker configuration in a
// modify/apply cycle, auto-detection, test tones and mutes.
#include "app/dialogs/ZDeviceSetupScreen.h"
#include "gui/foundation/ZTextEditor.h"

#include <array>

// A forward declaration is enough here because the class is only named in pointers and references;
// code that casts to it or calls it needs the full header.
class ZTolmarZWPIOPhysicalDevice;

class ZDeviceSetupPirraAmpScreen : public ZDeviceSetupScreen,
                                   public juce::TextEditor::Listener,
                                   public juce::ComboBox::Listener,
                                   public juce::Slider::Listener,
                                   public juce::Timer
{
public:
    ZDeviceSetupPirraAmpScreen();
    ~ZDeviceSetupPirraAmpScreen() override;

    void ZdeviceStatusFlagChangedHandler(ZComponent* component) override;
    void ZactivateScreen(ZPhysicalDevice* device) override;
    void ZdeActivateScreen() override;
    void buttonClicked(juce::Button* button) override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    // Return, Escape and loss of focus all end in the same check, so Escape has no cancel path of
    // its own here. The editor is passed on, which lets one check serve all four name fields.
    void textEditorReturnKeyPressed(juce::TextEditor& editor) override { zcheckAmpName(editor); }
    void textEditorEscapeKeyPressed(juce::TextEditor& editor) override { zcheckAmpName(editor); }
    void textEditorFocusLost(juce::TextEditor& editor) override { zcheckAmpName(editor); }
    void comboBoxChanged(juce::ComboBox* box) override;
    void sliderValueChanged(juce::Slider* slider) override;
    void timerCallback() override;

    // The Amp Status text for a status flag word (online device); empty for "Active".
    static juce::String ZampStatusText(juce::uint32 flags);
    static juce::String ZinputPowerText(int powerClass);

    // Covers bits 14 to 18 and bit 20. Bit 19 is left out because it is C_warningBit, so a word of
    // 0x80000 alone gives zero against this mask and the two can be tested independently.
    static constexpr juce::uint32 C_faultMask = 0x17c000;
    static constexpr juce::uint32 C_warningBit = 0x80000;

    int statusTop = 10;
    int configurationTop = 150;
    int loudspeakerTop = 295;

    juce::TextButton powerButton;
    // The controls live in fixed arrays, so their addresses stay the same for the life of the
    // screen, as the parent component and listener lists need.
    std::array<ZTextEditor, 4> nameEditors;
    std::array<juce::ComboBox, 4> configBoxes;
    juce::TextButton modifyButton;
    juce::TextButton applyButton;
    juce::TextButton cancelButton;
    juce::TextButton autoDetectButton;
    std::array<juce::TextButton, 4> testButtons;
    std::array<juce::TextButton, 4> muteButtons;
    juce::ComboBox toneBox;
    juce::Slider volumeSlider;
    juce::TextButton masterMuteButton;

    // Kept outside the snapshot, so assigning a whole new Snapshot to amp leaves the status word
    // as it was.
    juce::uint32 statusFlags = 0;
    // The snapshot of the amplifier values.
    struct Snapshot
    {
        juce::String micName;
        std::array<juce::String, 4> channelNames;
        int micPortStatus = 0;
        std::array<int, 4> outputStatus{};
        std::array<int, 4> outputConfig{};
        std::array<int, 4> channelTest{};
        int testTone = 0;
        int testVolume = 0;
        int autoDetecting = 0;
        int inputPower = 0;
        bool standby = false;
        std::array<int, 4> impedance{};
        bool masterMute = false;
        std::array<bool, 4> channelMute{};
    } amp;
    bool modifyMode = false;

private:
    ZTolmarZWPIOPhysicalDevice* zamplifier() const;
    bool zisOnline() const;
    void zqueueRead();
    void zupdateAmpInfo();
    void zupdateAmpModifyState();
    void zcheckAmpName(juce::TextEditor& editor);
    void zcopyStatusFlags();
    void zapplyButton(juce::Button* button, ZTolmarZWPIOPhysicalDevice& device);

    JUCE_DECLARE_NON_COPYABLE(ZDeviceSetupPirraAmpScreen)
};
