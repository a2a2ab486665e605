#include "app/tolmar/ZDeviceSetupPirraAmpScreen.h"

#include "app/dialogs/ZDeviceSetupScreenSupport.h"
#include "app/tolmar/ZZWPIOSetupSupport.h"
#include "gui/ZLookAndFeel.h"
#include "gui/foundation/ZGUIConstant.h"
#include "proxy/tolmar/ZTolmarZWPIOPhysicalDevice.h"
#include "proxy/tolmar/ZTolmarZWPIODeviceProxy.h"
#include "texts/ZLabelText.h"

namespace
{
constexpr int c_channelX[4] = {165, 255, 345, 435};
constexpr int c_indicatorX[4] = {198, 288, 378, 468};
constexpr int c_height = 530;
constexpr int c_pollMs = 1000;

struct Fault
{
    juce::uint32 bit;
    const char* text;
};
// In the order tested: the first set bit names the fault.
constexpr Fault c_faults[] = {{0x4000, "Output DC Voltage Fault"},  {0x8000, "Over Current Fault"},
                              {0x10000, "Over Voltage Fault"},      {0x20000, "Under Voltage Fault"},
                              {0x40000, "Over Temperature Shutdown"}, {0x100000, "Amp Shutdown"}};

void zdisc(juce::Graphics& g, int x, int y, juce::Colour colour)
{
    g.setColour(colour);
    g.fillEllipse((float) x, (float) y, 16.0f, 16.0f);
}

void zring(juce::Graphics& g, int x, int y, juce::Colour colour)
{
    g.setColour(colour);
    g.drawEllipse((float) x + 1.0f, (float) y + 1.0f, 14.0f, 14.0f, 2.0f);
}

void zgreyIndicator(juce::Graphics& g, int x, int y)
{
    zdisc(g, x, y, juce::Colours::lightgrey);
    zring(g, x, y, juce::Colours::black);
}
} // namespace

ZDeviceSetupPirraAmpScreen::ZDeviceSetupPirraAmpScreen()
    : powerButton("Standby"), modifyButton("Modify"), applyButton("Apply"), cancelButton("Cancel"),
      autoDetectButton("Auto Detect"), masterMuteButton("Master Mute")
{
    for (int i = 0; i < 4; ++i)
    {
        nameEditors[(size_t) i].addListener(this);
        auto& box = configBoxes[(size_t) i];
        box.addItem("No Speaker", 1);
        box.addItem("1 Speaker", 4);
        box.addItem("2 Speakers", 3);
        box.addListener(this);
        testButtons[(size_t) i].setButtonText("Test Tone");
        muteButtons[(size_t) i].setButtonText("Mute");
        addAndMakeVisible(nameEditors[(size_t) i]);
        addAndMakeVisible(box);
        addAndMakeVisible(testButtons[(size_t) i]);
        addAndMakeVisible(muteButtons[(size_t) i]);
    }
    toneBox.addItem("Pink Noise", 1);
    toneBox.addItem("White Noise", 2);
    toneBox.addItem("1KHz", 3);
    toneBox.addListener(this);
    volumeSlider.setSliderStyle(juce::Slider::LinearHorizontal);
    volumeSlider.setTextBoxStyle(juce::Slider::NoTextBox, false, 0, 0);
    volumeSlider.setRange(0.0, 50.0, 1.0);
    volumeSlider.addListener(this);
    for (juce::Button* b : std::initializer_list<juce::Button*>{&powerButton, &modifyButton, &applyButton,
                                                               &cancelButton, &autoDetectButton, &masterMuteButton})
        b->addListener(this);
    for (int i = 0; i < 4; ++i)
    {
        testButtons[(size_t) i].addListener(this);
        muteButtons[(size_t) i].addListener(this);
    }
    for (juce::Component* c : std::initializer_list<juce::Component*>{&powerButton, &autoDetectButton, &toneBox,
                                                                     &volumeSlider, &masterMuteButton})
        addAndMakeVisible(c);
    for (juce::Component* c : std::initializer_list<juce::Component*>{&modifyButton, &applyButton, &cancelButton})
        addChildComponent(c);
    resized();
}

ZDeviceSetupPirraAmpScreen::~ZDeviceSetupPirraAmpScreen()
{
    stopTimer();
    ZDeviceSetupScreen::ZdeActivateScreen();
}

ZTolmarZWPIOPhysicalDevice* ZDeviceSetupPirraAmpScreen::zamplifier() const
{
    return dynamic_cast<ZTolmarZWPIOPhysicalDevice*>(attachedDevice);
}

bool ZDeviceSetupPirraAmpScreen::zisOnline() const
{
    return zsetup::ZisOnline(attachedDevice);
}

void ZDeviceSetupPirraAmpScreen::zqueueRead()
{
    if (auto* proxy = zsetup::ZzwpProxyOf(attachedDevice); proxy != nullptr && proxy->ZisProxyOnline())
        zsetup::ZqueueRead(*proxy, ZTolmarZWPIODeviceProxy::C_commandReadAmpInfo);
}

void ZDeviceSetupPirraAmpScreen::zcopyStatusFlags()
{
    statusFlags = 0;
    zsetup::ZreadTolmarIdentity(attachedDevice, [this](const ZTolmarDeviceID& id) { statusFlags = id.deviceIDStatusFlag; });
}

void ZDeviceSetupPirraAmpScreen::ZactivateScreen(ZPhysicalDevice* device)
{
    ZDeviceSetupScreen::ZactivateScreen(device);
    statusTop = 10;
    configurationTop = 150;
    loudspeakerTop = 295;
    if (zamplifier() == nullptr)
        return;
    modifyMode = false;
    zcopyStatusFlags();
    zqueueRead();
    zupdateAmpInfo();
    zupdateAmpModifyState();
    startTimer(c_pollMs);
    setSize(getWidth(), c_height);
    resized();
}

void ZDeviceSetupPirraAmpScreen::ZdeActivateScreen()
{
    stopTimer();
    ZDeviceSetupScreen::ZdeActivateScreen();
}

void ZDeviceSetupPirraAmpScreen::ZdeviceStatusFlagChangedHandler(ZComponent* component)
{
    zupdateAmpInfo();
    zupdateAmpModifyState();
    if (auto* device = dynamic_cast<ZPhysicalDevice*>(component))
    {
        statusFlags = 0;
        zsetup::ZreadTolmarIdentity(device, [this](const ZTolmarDeviceID& id) { statusFlags = id.deviceIDStatusFlag; });
    }
    repaint();
}

void ZDeviceSetupPirraAmpScreen::timerCallback()
{
    if (!isShowing())
        stopTimer();
    if (zamplifier() != nullptr && !modifyMode)
        zqueueRead();
}

void ZDeviceSetupPirraAmpScreen::zupdateAmpInfo()
{
    if (zamplifier() == nullptr)
        return;
    if (zsetup::ZzwpProxyOf(attachedDevice) != nullptr)
        zsetup::ZreadTolmarIdentity(attachedDevice,
                                    [this](const ZTolmarDeviceID& id)
                                    {
                                        amp.micName = id.deviceAmpMicName;
                                        for (size_t i = 0; i < 4; ++i)
                                        {
                                            amp.channelNames[i] = id.deviceAmpChannelName[i];
                                            amp.outputStatus[i] = id.deviceAmpOutputStatus[i];
                                            amp.outputConfig[i] = id.deviceAmpOutputConfig[i];
                                            amp.channelTest[i] = id.deviceAmpTestSetting[i];
                                            amp.impedance[i] = id.deviceAmpImpedance[i];
                                            amp.channelMute[i] = id.deviceAmpChannelMute[i];
                                        }
                                        amp.micPortStatus = id.deviceAmpInputStatus;
                                        amp.testTone = id.deviceAmpTestTone;
                                        amp.testVolume = id.deviceAmpTestVolume;
                                        amp.autoDetecting = id.deviceAmpStartTest;
                                        amp.inputPower = id.deviceAmpInputPower;
                                        amp.standby = id.deviceAmpStandby;
                                        amp.masterMute = id.deviceAmpMasterMute;
                                    });
    if (!modifyMode)
        for (size_t i = 0; i < 4; ++i)
        {
            nameEditors[i].setText(amp.channelNames[i], juce::dontSendNotification);
            // 0, 2 and 3 have items; any other value leaves the box without a selection.
            configBoxes[i].setSelectedId(amp.outputConfig[i] + 1, juce::dontSendNotification);
        }
    toneBox.setSelectedId(amp.testTone + 1, juce::dontSendNotification);
    volumeSlider.setValue((double) amp.testVolume, juce::dontSendNotification);
    repaint();
}

void ZDeviceSetupPirraAmpScreen::zupdateAmpModifyState()
{
    const bool amplifier = zamplifier() != nullptr;
    const bool online = amplifier && zisOnline();
    const bool allowed = online && zsetup::ZisLoggedOn(attachedDevice);
    if (amplifier && !online)
        modifyMode = false;
    const bool running = amp.autoDetecting != 0;
    bool anyTest = false;
    for (int test : amp.channelTest)
        anyTest = anyTest || test != 0;

    zsetup::ZsetCaption(powerButton, amp.standby ? "Power On" : "Standby");
    powerButton.setEnabled(!running && allowed);
    const bool editing = modifyMode && !running;
    for (size_t i = 0; i < 4; ++i)
    {
        nameEditors[i].setEnabled(editing);
        zsetup::ZsetFieldColour(nameEditors[i], editing);
        configBoxes[i].setEnabled(editing);
    }
    const bool idle = !modifyMode && !running && allowed;
    modifyButton.setEnabled(idle);
    modifyButton.setVisible(!modifyMode && !running);
    applyButton.setVisible(editing);
    cancelButton.setVisible(editing);
    zsetup::ZsetCaption(autoDetectButton, running ? "Test In Progress" : "Auto Detect");
    autoDetectButton.setEnabled(idle);
    for (size_t i = 0; i < 4; ++i)
    {
        zsetup::ZsetCaption(testButtons[i], amp.channelTest[i] != 0 ? "Testing" : "Test Tone");
        testButtons[i].setEnabled(idle);
        zsetup::ZsetCaption(muteButtons[i], amp.channelMute[i] ? "Unmute" : "Mute");
        muteButtons[i].setEnabled(allowed);
    }
    toneBox.setEnabled(idle && !anyTest);
    volumeSlider.setEnabled(idle);
    zsetup::ZsetCaption(masterMuteButton, amp.masterMute ? "Master Unmute" : "Master Mute");
    masterMuteButton.setEnabled(allowed);
}

void ZDeviceSetupPirraAmpScreen::buttonClicked(juce::Button* button)
{
    auto* device = zamplifier();
    if (device == nullptr || !zisOnline())
        return;
    zapplyButton(button, *device);
    zupdateAmpModifyState();
    repaint();
}

void ZDeviceSetupPirraAmpScreen::zapplyButton(juce::Button* button, ZTolmarZWPIOPhysicalDevice& device)
{
    const bool running = amp.autoDetecting != 0;
    if (button == &powerButton)
    {
        amp.standby = !amp.standby;
        auto* proxy = zsetup::ZzwpProxyOf(&device);
        const bool recorded = zsetup::ZwriteTolmarIdentity(&device, [this](ZTolmarDeviceID& id)
                                                           { id.deviceAmpStandby = amp.standby; });
        if (recorded && proxy != nullptr)
            zsetup::ZsendSetting(*proxy, "/CPU/PIRRA-AMP/Standby", amp.standby ? "1" : "0");
        return;
    }
    if (button == &autoDetectButton)
    {
        if (!running)
        {
            device.ZsetPhysicalDeviceAmpStartTest(0);
            zupdateAmpInfo();
        }
        return;
    }
    if (button == &modifyButton)
    {
        modifyMode = true;
        return;
    }
    if (button == &applyButton)
    {
        if (running)
            return;
        for (size_t i = 0; i < 4; ++i)
        {
            const juce::String text = nameEditors[i].getText();
            if (text == amp.channelNames[i])
                continue;
            amp.channelNames[i] = text;
            switch (i)
            {
            case 0: device.ZsetPhysicalDeviceAmpCh1Name(text); break;
            case 1: device.ZsetPhysicalDeviceAmpCh2Name(text); break;
            case 2: device.ZsetPhysicalDeviceAmpCh3Name(text); break;
            default: device.ZsetPhysicalDeviceAmpCh4Name(text); break;
            }
        }
        device.ZsetPhysicalDeviceAmpChannelConfig(configBoxes[0].getSelectedId() - 1,
                                                  configBoxes[1].getSelectedId() - 1,
                                                  configBoxes[2].getSelectedId() - 1,
                                                  configBoxes[3].getSelectedId() - 1);
        modifyMode = false;
        zupdateAmpInfo();
        return;
    }
    if (button == &cancelButton)
    {
        for (size_t i = 0; i < 4; ++i)
            nameEditors[i].setText(amp.channelNames[i], juce::dontSendNotification);
        if (!running)
            modifyMode = false;
        return;
    }
    if (button == &masterMuteButton)
    {
        amp.masterMute = !amp.masterMute;
        device.ZsetPhysicalDeviceAmpMasterMute(amp.masterMute);
        return;
    }
    for (size_t i = 0; i < 4; ++i)
    {
        if (button == &testButtons[i])
        {
            amp.channelTest[i] = amp.channelTest[i] == 0 ? 1 : 0;
            const int test = amp.channelTest[i];
            switch (i)
            {
            case 0: device.ZsetPhysicalDeviceAmpCh1Test(test); break;
            case 1: device.ZsetPhysicalDeviceAmpCh2Test(test); break;
            case 2: device.ZsetPhysicalDeviceAmpCh3Test(test); break;
            default: device.ZsetPhysicalDeviceAmpCh4Test(test); break;
            }
            return;
        }
        if (button == &muteButtons[i])
        {
            amp.channelMute[i] = !amp.channelMute[i];
            const bool mute = amp.channelMute[i];
            switch (i)
            {
            case 0: device.ZsetPhysicalDeviceAmpCh1Mute(mute); break;
            case 1: device.ZsetPhysicalDeviceAmpCh2Mute(mute); break;
            case 2: device.ZsetPhysicalDeviceAmpCh3Mute(mute); break;
            default: device.ZsetPhysicalDeviceAmpCh4Mute(mute); break;
            }
            return;
        }
    }
}

void ZDeviceSetupPirraAmpScreen::comboBoxChanged(juce::ComboBox* box)
{
    auto* device = zamplifier();
    if (device == nullptr || !zisOnline())
    {
        zupdateAmpInfo();
        return;
    }
    if (box == &toneBox)
    {
        amp.testTone = toneBox.getSelectedId() - 1;
        device->ZsetPhysicalDeviceAmpTestTone(amp.testTone);
    }
}

void ZDeviceSetupPirraAmpScreen::sliderValueChanged(juce::Slider* slider)
{
    auto* device = zamplifier();
    if (device == nullptr || !zisOnline())
    {
        zupdateAmpInfo();
        return;
    }
    if (slider == &volumeSlider)
    {
        amp.testVolume = (int) volumeSlider.getValue();
        device->ZsetPhysicalDeviceAmpTestVolume(amp.testVolume);
        repaint();
    }
}

void ZDeviceSetupPirraAmpScreen::zcheckAmpName(juce::TextEditor& editor)
{
    for (size_t i = 0; i < 4; ++i)
        if (&editor == &nameEditors[i])
            zsetup::ZcheckName(editor, "Channel " + juce::String((int) i + 1) + " ", amp.channelNames[i]);
}

juce::String ZDeviceSetupPirraAmpScreen::ZampStatusText(juce::uint32 flags)
{
    if ((flags & C_faultMask) != 0)
        for (const auto& fault : c_faults)
            if ((flags & fault.bit) != 0)
                return fault.text;
    if ((flags & C_warningBit) != 0)
        return "Over Temperature Warning";
    return "Active";
}

juce::String ZDeviceSetupPirraAmpScreen::ZinputPowerText(int powerClass)
{
    switch (powerClass)
    {
    case 0: return "PoE";
    case 1: return "PoE+";
    case 2: return "PoE++";
    default: return {};
    }
}

void ZDeviceSetupPirraAmpScreen::paint(juce::Graphics& g)
{
    using zsetup::ZdrawText;
    g.fillAll(ZGUIConstant::C_dialogScreenBackgroundColour);
    const int w = getWidth() - 100;
    zsetup::ZdrawGroup(g, 50, statusTop, w, 130);
    zsetup::ZdrawGroup(g, 50, configurationTop, w, 135);
    zsetup::ZdrawGroup(g, 50, loudspeakerTop, w, 135);
    const float medium = ZLookAndFeel::C_fontSizeMedium;
    const juce::Colour group = ZGUIConstant::C_dialogScreenGroupTextColour;
    ZdrawText(g, "Status", 55, statusTop + 2, 400, 15, medium, group);
    ZdrawText(g, "Configuration", 55, configurationTop + 2, 400, 15, medium, group);
    ZdrawText(g, "Loudspeakers", 55, loudspeakerTop + 2, 400, 15, medium, group);

    const float large = ZLookAndFeel::C_fontSizeLarge;
    const juce::Colour text = ZGUIConstant::C_dialogScreenTextColour;
    const auto right = juce::Justification::centredRight;
    ZdrawText(g, "Input Power :", 55, statusTop + 20, 90, 20, large, text, right);
    ZdrawText(g, "Amp Status :", 55, statusTop + 45, 90, 20, large, text, right);
    ZdrawText(g, "Mic Port PoE :", 55, statusTop + 70, 90, 20, large, text, right);
    ZdrawText(g, "Amp Power :", 55, statusTop + 95, 90, 20, large, text, right);
    ZdrawText(g, "Name :", 55, configurationTop + 45, 90, 20, large, text, right);
    ZdrawText(g, "Spkr/Ch :", 55, configurationTop + 75, 90, 20, large, text, right);
    ZdrawText(g, "Test Tone :", 55, loudspeakerTop + 100, 90, 20, large, text, right);
    ZdrawText(g, "Volume :", 275, loudspeakerTop + 100, 90, 20, large, text, right);
    for (int i = 0; i < 4; ++i)
        ZdrawText(g, "Channel " + juce::String(i + 1), c_channelX[i], configurationTop + 20, 80, 20, large, text,
                  juce::Justification::centred);

    const bool online = zamplifier() != nullptr && zisOnline();
    const juce::Colour black = juce::Colours::black;
    if (online)
    {
        ZdrawText(g, ZinputPowerText(amp.inputPower), 165, statusTop + 20, 150, 20, large, black);
        const juce::Colour disc = (statusFlags & C_faultMask) != 0 ? juce::Colours::red
                                  : (statusFlags & C_warningBit) != 0 ? juce::Colours::yellow
                                                                      : juce::Colours::green;
        zdisc(g, 165, statusTop + 47, disc);
        ZdrawText(g, ZampStatusText(statusFlags), 195, statusTop + 45, 150, 20, large, black);
        zdisc(g, 165, statusTop + 97, amp.standby ? juce::Colours::red : juce::Colours::green);
        ZdrawText(g, amp.standby ? "Standby" : "On", 195, statusTop + 95, 150, 20, large, black);
    }
    else
    {
        zgreyIndicator(g, 165, statusTop + 47);
        ZdrawText(g, "Off", 195, statusTop + 45, 150, 20, large, black);
        zgreyIndicator(g, 165, statusTop + 97);
        ZdrawText(g, "Off", 195, statusTop + 95, 150, 20, large, black);
    }
    if (amp.micPortStatus == 1)
    {
        zdisc(g, 165, statusTop + 72, juce::Colours::green);
        ZdrawText(g, "Active", 195, statusTop + 70, 150, 20, large, black);
    }
    else if (amp.micPortStatus == 0)
    {
        zgreyIndicator(g, 165, statusTop + 72);
        ZdrawText(g, "Power off", 195, statusTop + 70, 150, 20, large, black);
    }
    for (size_t i = 0; i < 4; ++i)
    {
        const int x = c_indicatorX[i];
        const int y = loudspeakerTop + 22;
        switch (amp.outputStatus[i])
        {
        case 0: zring(g, x, y, black); break;
        case 1: zring(g, x, y, juce::Colours::red); break;
        case 2:
        case 3:
            zdisc(g, x, y, juce::Colours::green);
            ZdrawText(g, amp.outputStatus[i] == 2 ? "2" : "1", x, y, 16, 16, large, black,
                      juce::Justification::centred);
            break;
        default: break;
        }
    }
}

void ZDeviceSetupPirraAmpScreen::resized()
{
    powerButton.setBounds(265, statusTop + 95, 100, 20);
    for (size_t i = 0; i < 4; ++i)
    {
        const int x = c_channelX[i];
        nameEditors[i].setBounds(x, configurationTop + 45, 80, 20);
        configBoxes[i].setBounds(x, configurationTop + 75, 80, 20);
        testButtons[i].setBounds(x, loudspeakerTop + 75, 80, 20);
        muteButtons[i].setBounds(x, loudspeakerTop + 45, 80, 20);
    }
    modifyButton.setBounds(285, configurationTop + 100, 100, 20);
    applyButton.setBounds(225, configurationTop + 100, 100, 20);
    cancelButton.setBounds(345, configurationTop + 100, 100, 20);
    autoDetectButton.setBounds(55, loudspeakerTop + 20, 90, 20);
    toneBox.setBounds(165, loudspeakerTop + 100, 120, 20);
    volumeSlider.setBounds(385, loudspeakerTop + 100, 120, 20);
    masterMuteButton.setBounds(55, loudspeakerTop + 45, 90, 20);
}
