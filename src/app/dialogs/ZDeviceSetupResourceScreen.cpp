#include "app/dialogs/ZDeviceSetupResourceScreen.h"

#include "app/dialogs/ZDeviceSetupScreenSupport.h"
#include "gui/ZLookAndFeel.h"
#include "gui/foundation/ZGUIConstant.h"
#include "texts/ZLabelText.h"

namespace
{
constexpr int c_resourceLabel = 102;
constexpr int c_temperatureLabel = 797;
constexpr int c_dataMemoryLabel = 798;
constexpr int c_programMemoryLabel = 799;
constexpr int c_externalMemoryLabel = 800;
constexpr int c_errorCountLabel = 801;
constexpr int c_informationLabel = 802;
constexpr int c_errorStatisticLabel = 803;
constexpr int c_noInformationLabel = 807;
constexpr int c_height = 310;
static_assert(std::tuple_size<ZPhysicalDevice::ZResourceUsage>::value == ZDeviceSetupResourceScreen::ZnumValues);
} // namespace

ZDeviceSetupResourceScreen::ZDeviceSetupResourceScreen()
{
    for (auto& label : valueLabels)
    {
        label.setText("0", juce::dontSendNotification);
        label.setColour(juce::Label::backgroundColourId, ZGUIConstant::C_fieldDisabledColour);
        addAndMakeVisible(label);
    }
    valueLabels[Ztemperature].setText("0C", juce::dontSendNotification);
}

ZDeviceSetupResourceScreen::~ZDeviceSetupResourceScreen() = default;

void ZDeviceSetupResourceScreen::ZactivateScreen(ZPhysicalDevice* device)
{
    ZDeviceSetupScreen::ZactivateScreen(device);
    isDSP = device != nullptr && device->ZreportsResourceUsage();
    for (auto& label : valueLabels)
        label.setVisible(isDSP);
    if (isDSP)
    {
        device->ZrequestResourceUsage();
        zupdateResourceUsage();
    }
    setSize(getWidth(), c_height);
    resized();
    repaint();
}

void ZDeviceSetupResourceScreen::ZdeActivateScreen()
{
    ZDeviceSetupScreen::ZdeActivateScreen();
}

void ZDeviceSetupResourceScreen::ZdeviceStatusFlagChangedHandler(ZComponent*)
{
    if (isDSP)
        zupdateResourceUsage();
    repaint();
}

void ZDeviceSetupResourceScreen::zupdateResourceUsage()
{
    if (attachedDevice == nullptr || !attachedDevice->ZreportsResourceUsage())
        return;
    ZPhysicalDevice::ZResourceUsage values{};
    attachedDevice->ZreadResourceUsage(values);
    for (int i = 0; i < ZnumValues; ++i)
        valueLabels[(size_t) i].setText(juce::String(values[(size_t) i]) + (i == Ztemperature ? "C" : ""),
                                        juce::dontSendNotification);
}

void ZDeviceSetupResourceScreen::paint(juce::Graphics& g)
{
    using zsetup::ZdrawText;
    g.fillAll(ZGUIConstant::C_dialogScreenBackgroundColour);
    const float large = ZLookAndFeel::C_fontSizeLarge;
    if (!isDSP)
    {
        ZdrawText(g, ZLabelText::ZgetLabelText(c_noInformationLabel), 55, 22, 400, 15, large, juce::Colours::red);
        return;
    }
    const int w = getWidth() - 100;
    zsetup::ZdrawGroup(g, 50, 10, w, 55);
    zsetup::ZdrawGroup(g, 50, 75, w, 55);
    zsetup::ZdrawGroup(g, 50, 140, w, 130);
    const float medium = ZLookAndFeel::C_fontSizeMedium;
    const juce::Colour group = ZGUIConstant::C_dialogScreenGroupTextColour;
    ZdrawText(g, ZLabelText::ZgetLabelText(c_informationLabel), 55, 10, 400, 15, medium, group);
    ZdrawText(g, ZLabelText::ZgetLabelText(c_errorStatisticLabel), 55, 75, 400, 15, medium, group);
    ZdrawText(g, ZLabelText::ZgetLabelText(c_resourceLabel), 55, 140, 400, 15, medium, group);
    const juce::Colour text = ZGUIConstant::C_dialogScreenTextColour;
    const int second = ZsecondColumn(getWidth());
    ZdrawText(g, ZLabelText::ZgetLabelText(c_temperatureLabel), 75, 30, 120, 20, large, text);
    ZdrawText(g, ZLabelText::ZgetLabelText(c_errorCountLabel), 75, 95, 120, 20, large, text);
    ZdrawText(g, "Core 1", 245, 160, 120, 20, large, text);
    ZdrawText(g, "Core 2", second, 160, 120, 20, large, text);
    ZdrawText(g, ZLabelText::ZgetLabelText(c_dataMemoryLabel), 75, 185, 120, 20, large, text);
    ZdrawText(g, ZLabelText::ZgetLabelText(c_programMemoryLabel), 75, 210, 120, 20, large, text);
    ZdrawText(g, ZLabelText::ZgetLabelText(c_externalMemoryLabel), 75, 235, 120, 20, large, text);
}

void ZDeviceSetupResourceScreen::resized()
{
    if (!isDSP)
        return;
    const int second = ZsecondColumn(getWidth());
    valueLabels[Ztemperature].setBounds(245, 30, 100, 18);
    valueLabels[ZerrorCount].setBounds(245, 95, 100, 18);
    valueLabels[ZdataMemory1].setBounds(245, 185, 100, 18);
    valueLabels[ZdataMemory2].setBounds(second, 185, 100, 18);
    valueLabels[ZprogramMemory1].setBounds(245, 210, 100, 18);
    valueLabels[ZprogramMemory2].setBounds(second, 210, 100, 18);
    valueLabels[ZexternalMemory1].setBounds(245, 235, 100, 18);
    valueLabels[ZexternalMemory2].setBounds(second, 235, 100, 18);
}
