#include "gui/canvas/ZGUISystemComponent.h"

#include "core/ZLogger.h"
#include "gui/canvas/ZEditingPopupItems.h"
#include "gui/foundation/ZGUIConstant.h"
#include "objects/ZIO.h"

namespace
{
// Colours of the pins, ARGB: unconnected and connected.
constexpr juce::uint32 c_system = 0x662020A0, c_systemOn = 0xFF2020A0;
constexpr juce::uint32 c_network = 0x66202020, c_networkOn = 0xFF202020;
constexpr juce::uint32 c_interface = 0x66FFC0CB, c_interfaceOn = 0xFFFFC0CB;

void zlogOnce(bool& logged, const char* text)
{
    if (!logged)
        ZLogger::Zlog(ZLOG_WARNING, text);
    logged = true;
}
} // namespace

// ---- system module block ----

ZGUISystemComponent::ZGUISystemComponent(ZComponent* model) : ZGUIModuleConnectivityComponent(model)
{
    baseMinimumWidth = 80;
    baseMinimumHeight = 60;
    maximumWidth = 300;
    maximumHeight = 500;
}

ZGUISystemComponent::~ZGUISystemComponent() = default;

void ZGUISystemComponent::ZobjectInitialize()
{
    ZGUIModuleConnectivityComponent::ZobjectInitialize();
    labelColour = juce::Colours::white;
    borderColour = juce::Colour(0xFF000000);
    baseColour = juce::Colour(0xFF808080);
    static bool logged = false;
    zlogOnce(logged, "ZGUISystemComponent: system module images are not drawn yet");
}

bool ZGUISystemComponent::ZpreparePopup(juce::PopupMenu* menu)
{
    if (menu == nullptr || operatingMode == Z_GUI_CONTROL_MODE || !editable)
        return true;
    menu->addSeparator();
    ZEditingPopupItems::ZaddItems(*menu, true, true);
    return true;
}

void ZGUISystemComponent::ZperformPopupAction(int itemID)
{
    if (!ZEditingPopupItems::ZperformItem(*this, itemID))
        ZGUIModuleConnectivityComponent::ZperformPopupAction(itemID);
}

// ---- pins ----

const ZGUISystemIO::Style ZGUISystemIO::C_plainStyle{Style::plain, juce::Colour(0xFFFFFFFF), juce::Colour(0xFFFFFFFF)};
const ZGUISystemIO::Style ZGUISystemAudioIO::C_style{Style::audio, juce::Colour(c_system), juce::Colour(c_systemOn)};
const ZGUISystemIO::Style ZGUISystemLogicIO::C_style{Style::logic, juce::Colour(c_system), juce::Colour(c_systemOn)};
const ZGUISystemIO::Style ZGUISystemControlIO::C_style{Style::control, juce::Colour(c_system),
                                                       juce::Colour(c_systemOn)};
const ZGUISystemIO::Style ZGUISystemNetworkAudioIO::C_style{Style::audio, juce::Colour(c_network),
                                                            juce::Colour(c_networkOn)};
const ZGUISystemIO::Style ZGUISystemNetworkLogicIO::C_style{Style::logic, juce::Colour(c_network),
                                                            juce::Colour(c_networkOn)};
const ZGUISystemIO::Style ZGUISystemNetworkControlIO::C_style{Style::control, juce::Colour(c_network),
                                                              juce::Colour(c_networkOn)};
const ZGUISystemIO::Style ZGUISystemRS232IO::C_style{Style::icon, juce::Colour(c_interface),
                                                     juce::Colour(c_interfaceOn)};
const ZGUISystemIO::Style ZGUISystemRS485IO::C_style{Style::icon, juce::Colour(c_interface),
                                                     juce::Colour(c_interfaceOn)};
const ZGUISystemIO::Style ZGUISystemPotIO::C_style{Style::icon, juce::Colour(c_interface), juce::Colour(c_interfaceOn)};
const ZGUISystemIO::Style ZGUISystemEthernetIO::C_style{Style::icon, juce::Colour(c_interface),
                                                        juce::Colour(c_interfaceOn)};
const ZGUISystemIO::Style ZGUISystemUSBIO::C_style{Style::icon, juce::Colour(c_interface), juce::Colour(c_interfaceOn)};

ZGUISystemIO::ZGUISystemIO(ZComponent* model, const Style& pinStyle) : ZGUIIO(model), style(pinStyle)
{
    pinWidth = 15;
    pinHeight = 10;
    if (style.outline == Style::icon)
    {
        static bool logged = false;
        zlogOnce(logged, "ZGUISystemIO: the icons of interface pins are not drawn yet");
    }
}

bool ZGUISystemIO::ZgetPinShape(juce::Path& shape, juce::Colour& colour) const
{
    auto* point = ZgetModelPoint();
    if (point == nullptr || style.outline == Style::plain)
    {
        colour = selectState ? juce::Colour(0xFFFF0000) : juce::Colour(0xFFFFFFFF);
        shape.addRoundedRectangle(0.0f, 0.0f, (float) pinWidth, (float) pinHeight, 2.0f);
        return true;
    }
    if (dropHighlight)
        colour = ZGUIConstant::C_allowDropIOColour;
    else if (selectState)
        colour = ZGUIConstant::C_highlightedIOColour;
    else
        colour = point->connected ? style.connected : style.unconnected;
    if (style.outline == Style::icon)
    {
        shape.addRoundedRectangle(0.0f, 0.0f, (float) pinWidth, (float) pinHeight, 2.0f);
        return true;
    }
    const juce::Path* paths[3][3] = {{ZGUIConstant::C_audioInputPath.get(), ZGUIConstant::C_audioOutputPath.get(),
                                      ZGUIConstant::C_audioInputOutputPath.get()},
                                     {ZGUIConstant::C_logicInputPath.get(), ZGUIConstant::C_logicOutputPath.get(),
                                      ZGUIConstant::C_logicInputOutputPath.get()},
                                     {ZGUIConstant::C_controlInputPath.get(), ZGUIConstant::C_controlOutputPath.get(),
                                      ZGUIConstant::C_controlInputOutputPath.get()}};
    const int kind = style.outline == Style::audio ? 0 : style.outline == Style::logic ? 1 : 2;
    const int behaviour = point->ioBehavior;
    // Any other behaviour draws nothing.
    if (behaviour < 0 || behaviour > 2 || paths[kind][behaviour] == nullptr)
        return false;
    shape = *paths[kind][behaviour];
    return true;
}

// ---- cables ----

ZGUISystemLink::ZGUISystemLink(ZComponent* model, juce::Colour defaultColour)
    : ZGUILink(model), cableColour(defaultColour)
{
    static bool logged = false;
    zlogOnce(logged, "ZGUISystemLink: cable colours and labels from the cable's attributes are not shown yet");
}

void ZGUISystemLink::zapplyStroke()
{
    zsetStroke(wholeSelected ? ZGUIConstant::C_highlightedLinkColour : cableColour, wholeSelected ? 4.0f : 1.0f);
}

void ZGUISystemLink::ZshowLinkLoop(bool loop)
{
    zsetStroke(loop ? juce::Colour(0xFFFF0000) : cableColour, loop ? 4.0f : 1.0f);
}

ZGUISystemNetworkLink::ZGUISystemNetworkLink(ZComponent* model) : ZGUISystemLink(model, juce::Colour(0xFF202020)) {}
