/*
 * Offers firmware recovery on a wall controller's tile and veils the tile during an upgrade. The
 * popup choice runs through a warning and a file choice to the device's network recovery, while
 * other items fall through to the control tile. The upgrade flag is taken from the proxy when the
 * model is refreshed; painting just reads it, so the veil comes and goes with those refreshes.
 */
#include "gui/tolmar/ZNVZwallDeviceGUIComponent.h"

#include "core/ZLogger.h"
#include "gui/ZLookAndFeel.h"
#include "objects/ZMessageBox.h"
#include "proxy/tolmar/ZTolmarPhysicalDevice.h"
#include "proxy/tolmar/ZTolmarDeviceProxy.h"
#include "texts/ZLabelText.h"
#include "texts/ZLiteral.h"

namespace
{
// The boot item's number has to match the one ZNVTileActions::ZaddDeviceItems uses; the recovery
// item is added by ZpreparePopup below.
constexpr int c_recoveryItem = 18, c_recoveryBootItem = 23;
constexpr int c_recoveryLabel = 753, c_veilLabel = 624;
constexpr int c_recoveryWarning = 328, c_chooseFirmwareMessage = 215;
} // namespace

ZNVZwallDeviceGUIComponent::ZNVZwallDeviceGUIComponent(ZComponent* model) : ZNVTolmarControlDeviceGUIComponent(model)
{
}


bool ZNVZwallDeviceGUIComponent::ZpreparePopup(juce::PopupMenu* menu)
{
    auto* device = dynamic_cast<ZZwallPhysicalDevice*>(ZgetPhysicalDevice());
    auto* proxy = device != nullptr ? device->ZgetDeviceProxy() : nullptr;
    // Flags of 0x804 give 0x800 here and cut the menu down to one entry, which is greyed while the
    // proxy is offline. A missing identity reads as 0 and leads to the control tile's full menu.
    if (menu != nullptr && proxy != nullptr &&
        (proxy->ZreadDeviceIdentity([](const ZDeviceID* identity)
                                    { return identity != nullptr ? identity->deviceIDStatusFlag : 0u; }) &
         0x800u) != 0)
    {
        menu->addItem(c_recoveryItem, ZLabelText::ZgetLabelText(c_recoveryLabel), proxy->ZisProxyOnline());
        return true;
    }
    return ZNVTolmarControlDeviceGUIComponent::ZpreparePopup(menu);
}

void ZNVZwallDeviceGUIComponent::ZperformPopupAction(int itemID)
{
    auto* device = dynamic_cast<ZZwallPhysicalDevice*>(ZgetPhysicalDevice());
    // Without a Zwall device no item acts, not even those the base class would handle.
    if (device == nullptr)
        return;
    if (itemID == c_recoveryItem)
    {
        zrecoverFirmware();
        return;
    }
    if (itemID == c_recoveryBootItem)
    {
        ZNVTileActions::ZbootIntoRecoveryAfterQuestion(*device, ZNVTileState::Zread(device).deviceName);
        return;
    }
    ZNVTolmarControlDeviceGUIComponent::ZperformPopupAction(itemID);
}

void ZNVZwallDeviceGUIComponent::zrecoverFirmware()
{
    // Cancelling the warning or the file choice ends the recovery without a message.
    if (!ZNVTileActions::ZaskToProceed(ZLiteral::ZgetLiteral(c_recoveryWarning)))
        return;
    juce::File chosen;
    if (!ZNVTileActions::ZchooseFile(c_chooseFirmwareMessage, "*.vod", chosen))
        return;
    // A path that names no existing file is logged and not reported on screen.
    if (chosen == juce::File() || !chosen.existsAsFile())
    {
        ZLogger::Zlog(ZLOG_DEBUG, "ZNVZwallDeviceGUIComponent::ZperformPopupAction Cannot locate firmware recovery file: " +
                                      chosen.getFullPathName());
        return;
    }
    // Fetched after the dialogs have closed, so it is the tile's current device and not one
    // remembered from before the wait.
    auto* device = dynamic_cast<ZZwallPhysicalDevice*>(ZgetPhysicalDevice());
    juce::String errorText;
    // The call fills errorText, which is shown on failure; a successful start is not announced
    // here.
    if (device != nullptr && !device->ZperformDeviceNetworkRecovery((ZorvanFirmwareType) 5, chosen, errorText))
        ZMessageBox::ZshowWarningMessage(errorText);
}

void ZNVZwallDeviceGUIComponent::ZobtainDataFromModel()
{
    if (dynamic_cast<ZZwallPhysicalDevice*>(ZgetPhysicalDevice()) != nullptr)
    {
        // Read before the base refresh, so whatever that refresh triggers already sees the new
        // flag. A missing proxy clears the flag.
        auto* proxy = ZNVTileState::Zread(ZgetPhysicalDevice()).proxy;
        firmwareUpgrading = proxy != nullptr && proxy->ZisFirmwareUpgrading();
    }
    ZNVTolmarControlDeviceGUIComponent::ZobtainDataFromModel();
}

void ZNVZwallDeviceGUIComponent::paintOverChildren(juce::Graphics& g)
{
    if (!firmwareUpgrading || dynamic_cast<ZZwallPhysicalDevice*>(ZgetPhysicalDevice()) == nullptr)
        return;
    // 0xB2 is 178 of 255, about 70 percent white, so the tile stays faintly visible beneath the
    // text.
    g.fillAll(juce::Colours::white.withAlpha((juce::uint8) 0xB2));
    g.setColour(juce::Colours::red);
    g.setFont(juce::Font(ZLookAndFeel::C_fontSizeTitle));
    g.drawFittedText(ZLabelText::ZgetLabelText(c_veilLabel), getLocalBounds(), juce::Justification::centred, 10);
}
