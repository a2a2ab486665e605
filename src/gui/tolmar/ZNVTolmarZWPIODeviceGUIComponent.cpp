/*
 * Decides what a click on the tile's button does and what the button says, from the local status
 * word the base tile keeps. While the word marks the settings as outdated, a click asks first and
 * then sends a clear of the user data; otherwise it passes the device and the tile's position to
 * the network-view listeners. A new status word goes through the base class and then refreshes the
 * button. Popup items other than the recovery boot go to the DSP tile.
 */
#include "gui/tolmar/ZNVTolmarZWPIODeviceGUIComponent.h"

#include "proxy/tolmar/ZTolmarZWPIOPhysicalDevice.h"
#include "proxy/tolmar/ZTolmarDeviceProxy.h"
#include "texts/ZLabelText.h"
#include "texts/ZLiteral.h"
#include "texts/ZTooltips.h"

namespace
{
// Must stay equal to the number ZNVTileActions::ZaddDeviceItems gives the recovery boot item.
constexpr int c_recoveryBootItem = 23;
constexpr int c_openLabel = 570, c_reloadLabel = 978, c_reloadTooltip = 225;
constexpr ZProxyCommandType c_clearAllUserData = 16;
} // namespace

ZNVTolmarZWPIODeviceGUIComponent::ZNVTolmarZWPIODeviceGUIComponent(ZComponent* model)
    : ZNVTolmarDSPDeviceGUIComponent(model)
{
}

void ZNVTolmarZWPIODeviceGUIComponent::ZperformPopupAction(int itemID)
{
    if (itemID != c_recoveryBootItem)
    {
        ZNVTolmarDSPDeviceGUIComponent::ZperformPopupAction(itemID);
        return;
    }
    // The cast of a null or differently typed device gives null, so the item then does nothing.
    if (auto* device = dynamic_cast<ZTolmarZWPIOPhysicalDevice*>(ZgetPhysicalDevice()))
        ZNVTileActions::ZbootIntoRecoveryAfterQuestion(*device, ZNVTileState::Zread(device).deviceName);
}

void ZNVTolmarZWPIODeviceGUIComponent::buttonClicked(juce::Button* button)
{
    auto* device = dynamic_cast<ZTolmarZWPIOPhysicalDevice*>(ZgetPhysicalDevice());
    if (button != &openControlButton || device == nullptr)
    {
        ZNVTolmarDSPDeviceGUIComponent::buttonClicked(button);
        return;
    }
    // A word of 0x84 has bit 7 set (0x84 & 0x80 = 0x80) and takes the reload path. C_notApplied is
    // ruled out by itself, so its own bits never count as outdated settings.
    if ((localStatusFlag & C_settingsOutdatedBit) != 0 && localStatusFlag != C_notApplied)
    {
        if (!ZNVTileActions::ZaskToProceed(ZNVTileActions::ZreloadSettingsQuestion()))
            return;
        // Without a Varnello proxy nothing is sent, and the click still ends here rather than
        // opening the control view.
        if (auto* proxy = ZNVTileState::Zread(device).proxy)
            proxy->ZprocessRemoteCommand(Z_PROXY_MODE_POOLED, c_clearAllUserData);
        return;
    }
    const int x = ZgetComponentX(), y = ZgetComponentY();
    // A handler may remove listeners while it runs. Walking backwards and testing the size again
    // keeps getUnchecked, which checks nothing itself, inside the array.
    for (int i = nvListeners.size(); --i >= 0;)
        if (i < nvListeners.size())
            nvListeners.getUnchecked(i)->ZnvComponentSimpleDeviceOpenControlRequestHandler(device, x, y);
}

void ZNVTolmarZWPIODeviceGUIComponent::zupdateDeviceLocalStatusFlag(juce::uint32 word)
{
    // The base comes first because the refresh below reads localStatusFlag, not the word passed
    // in.
    ZNVTolmarDSPDeviceGUIComponent::zupdateDeviceLocalStatusFlag(word);
    zupdateUIButtonState();
}

void ZNVTolmarZWPIODeviceGUIComponent::zupdateUIButtonState()
{
    // The base sets the enabled state and its own tooltip, so the reload tooltip has to be set
    // after it.
    ZNVTolmarDSPDeviceGUIComponent::zupdateUIButtonState();
    auto* device = dynamic_cast<ZTolmarZWPIOPhysicalDevice*>(ZgetPhysicalDevice());
    if (device == nullptr)
        return;
    const bool outdated = localStatusFlag != C_notApplied && (localStatusFlag & C_settingsOutdatedBit) != 0;
    const bool reload = outdated && device->ZisDeviceOnline();
    if (reload)
        openControlButton.setTooltip(ZTooltips::ZgetTooltip(c_reloadTooltip));
    const juce::String text = ZLabelText::ZgetLabelText(reload ? c_reloadLabel : c_openLabel);
    if (openControlButton.getButtonText() != text)
    {
        openControlButton.setButtonText(text);
        openControlButton.repaint();
    }
}
