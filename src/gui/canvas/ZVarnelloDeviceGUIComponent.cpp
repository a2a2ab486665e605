/*
 * Gives a device's block its menu for mapping to a physical device, and adds a CAN button at the
 * foot of DSP device blocks whose definition has CAN. zaddMappingItems numbers items by their
 * index in candidateDeviceIDs, and ZperformPopupAction turns the number back into that index to
 * map or unmap. For the button, zupdateFootButtons brings its visibility and the reserved space in
 * line with the definition, resized places it, and a click is passed to the block's listeners.
 */
#include "gui/canvas/ZVarnelloDeviceGUIComponent.h"

#include "core/ZLogger.h"
#include "core/ZUtility.h"
#include "definitions/ZTolmarDeviceDefinition.h"
#include "gui/foundation/ZGUIConstant.h"
#include "model/devices/ZBaseDevice.h"
#include "model/devices/ZTolmarDSPDevice.h"
#include "proxy/ZPhysicalDeviceManager.h"
#include "texts/ZLabelText.h"
#include "texts/ZTooltips.h"

ZVarnelloDeviceGUIComponent::ZVarnelloDeviceGUIComponent(ZComponent* model) : ZDeviceGUIComponent(model) {}

ZVarnelloDeviceGUIComponent::~ZVarnelloDeviceGUIComponent() = default;

bool ZVarnelloDeviceGUIComponent::ZpreparePopup(juce::PopupMenu* menu)
{
    if (menu == nullptr)
        return true;
    if (operatingMode != Z_GUI_CONTROL_MODE && zdevice() != nullptr && zdevice()->ZisSupportConfigMapping())
        zaddMappingItems(*menu);
    return ZDeviceGUIComponent::ZpreparePopup(menu);
}

// Adds the mapping submenu to the given menu, with a single disabled item when no candidate
// exists. ZpreparePopup has already made sure of the device.
void ZVarnelloDeviceGUIComponent::zaddMappingItems(juce::PopupMenu& menu)
{
    auto* device = zdevice();
    // An ID alone is not enough: without the mapped object as well, no item gets a tick.
    const bool mapped = device->mappedPhysicalDeviceID != 0 && device->mappedPhysicalDevice != nullptr;
    candidateDeviceIDs.clear();
    candidateFlags.clear();
    juce::PopupMenu mapping;
    auto* registry = ZPhysicalDeviceManager::ZgetInstance();
    // Devices report the model their definition is named by, which the built-in definitions give
    // as the physical model joined with the definition ID: either name finds them.
    const juce::String physicalModel = device->ZgetDevicePhysicalModelName(), model = device->ZgetDeviceModel();
    // The second name is asked for only if it differs and the first found nothing.
    const bool found = registry != nullptr &&
                       (registry->ZgetDeviceListForModel(physicalModel, candidateDeviceIDs) ||
                        (model != physicalModel && registry->ZgetDeviceListForModel(model, candidateDeviceIDs)));
    if (!found)
        mapping.addItem(C_noDeviceItem, ZLabelText::ZgetLabelText(255), false);
    else
    {
        // Held for the whole loop, because the registry's devices and their proxies are read
        // through plain pointers; the menu keeps only the finished text.
        const juce::ScopedLock scoped(registry->ZgetDeviceLock());
        for (int n = 0; n < candidateDeviceIDs.size(); ++n)
        {
            auto* physical = registry->ZgetDevice((juce::uint64) candidateDeviceIDs[n]);
            // One flag for each candidate, skipped ones included, keeps both lists equally long.
            // ZperformPopupAction checks its index against both.
            candidateFlags.add(physical != nullptr ? 1 : 0);
            if (physical == nullptr)
                continue;
            // Without a proxy the online state comes from the physical device itself, and name and
            // address stay empty, so the item reads " <>".
            auto* proxy = physical->ZgetDeviceProxy();
            auto* identity = proxy != nullptr ? proxy->ZgetDeviceIdentity() : nullptr;
            const bool online = proxy != nullptr ? proxy->ZisProxyOnline() : physical->ZisDeviceOnline();
            juce::String text = (identity != nullptr ? identity->deviceName : juce::String()) + " <" +
                                (proxy != nullptr ? ZUtility::ZconvertMacAddressToString(proxy->ZgetDeviceMacAddress())
                                                  : juce::String()) +
                                ">";
            if (!online)
                text << ZLabelText::ZgetLabelText(ZLABEL_OFF_SUFFIX);
            mapping.addItem(C_firstCandidateItem + n, text, true,
                            mapped && candidateDeviceIDs[n] == device->mappedPhysicalDeviceID);
        }
    }
    menu.addSubMenu(ZLabelText::ZgetLabelText(246), mapping);
    menu.addSeparator();
}

// Splits IDs around C_noDeviceItem: that one is only logged, lower ones belong to the base class,
// and higher ones are taken as candidates and never passed on.
void ZVarnelloDeviceGUIComponent::ZperformPopupAction(int itemID)
{
    if (itemID == C_noDeviceItem)
    {
        ZLogger::Zlog(ZLOG_DEBUG,
                      "ZVarnelloDeviceGUIComponent->ZperformPopupAction ID pressed : " + juce::String(itemID));
        return;
    }
    if (itemID <= C_noDeviceItem)
    {
        ZDeviceGUIComponent::ZperformPopupAction(itemID);
        return;
    }
    auto* device = zdevice();
    if (device == nullptr)
        return;
    const int n = itemID - C_firstCandidateItem;
    if (n < 0 || n >= candidateDeviceIDs.size() || n >= candidateFlags.size())
    {
        ZLogger::Zlog(ZLOG_DEBUG, "ZVarnelloDeviceGUIComponent->ZperformPopupAction Unable to map device : ");
        return;
    }
    // The same test that sets the tick. If the ID matches but the mapped object is null, the item
    // was unticked and choosing it maps the device again instead of unmapping it.
    if (device->mappedPhysicalDeviceID != 0 && device->mappedPhysicalDevice != nullptr &&
        candidateDeviceIDs[n] == device->mappedPhysicalDeviceID)
        device->ZunMapPhysicalDevice();
    else
        device->ZmapPhysicalDevice(candidateDeviceIDs[n]);
    repaint();
}

ZTolmarDSPDeviceGUIComponent::ZTolmarDSPDeviceGUIComponent(ZComponent* model) : ZVarnelloDeviceGUIComponent(model)
{
    // Paired with the removal in the destructor; clicks arrive in buttonClicked.
    canButton.addListener(this);
}

ZTolmarDSPDeviceGUIComponent::~ZTolmarDSPDeviceGUIComponent()
{
    canButton.removeListener(this);
}

// Returns whether the button's visibility changed, so that the caller knows if a new layout is
// needed. For a model that is no DSP device, everything stays as it was.
bool ZTolmarDSPDeviceGUIComponent::zupdateFootButtons()
{
    auto* device = dynamic_cast<ZTolmarDSPDevice*>(dataModel);
    if (device == nullptr)
        return false;
    const auto* definition = device->ZgetTolmarDefinition();
    const bool can = definition != nullptr && definition->can;
    const bool changed = can != canShown;
    canShown = can;
    bottomReserve = canShown ? C_footButtonHeight : 0;
    // The parent test makes repeated calls harmless: the button is added or removed only when it
    // is not yet in the wanted state.
    if (canShown && canButton.getParentComponent() != this)
        addAndMakeVisible(canButton);
    else if (!canShown && canButton.getParentComponent() == this)
        removeChildComponent(&canButton);
    return changed;
}

void ZTolmarDSPDeviceGUIComponent::ZobjectInitialize()
{
    canButton.setButtonText(ZLabelText::ZgetLabelText(867));
    canButton.setTooltip(ZTooltips::ZgetTooltip(206));
    canButton.setColour(juce::TextButton::buttonColourId, ZGUIConstant::C_propertyPanelBackgroundColour);
    // Comes before the base class's initialisation, so that bottomReserve is already set when that
    // runs.
    zupdateFootButtons();
    ZVarnelloDeviceGUIComponent::ZobjectInitialize();
}

void ZTolmarDSPDeviceGUIComponent::ZobtainDataFromModel()
{
    const bool changed = zupdateFootButtons();
    ZVarnelloDeviceGUIComponent::ZobtainDataFromModel();
    // Showing or hiding the button leaves the block's size unchanged, so JUCE would not call
    // resized by itself.
    if (changed)
        resized();
}

// The base class lays out first, then the button is centred across the width with its top 32
// pixels above the lower edge: at a height of 200 it starts at 168.
void ZTolmarDSPDeviceGUIComponent::resized()
{
    ZVarnelloDeviceGUIComponent::resized();
    // Stacked upwards from the foot; the CAN bus controller's is the only one yet.
    if (canShown)
        canButton.setBounds((getWidth() - C_footButtonWidth) / 2, getHeight() - 32, C_footButtonWidth,
                            C_footButtonHeight);
}

// The block does nothing with the click itself; listeners get it as a special action with this
// block as the sender.
void ZTolmarDSPDeviceGUIComponent::buttonClicked(juce::Button* button)
{
    if (button == &canButton)
        ZcallListeners([this](ZGUIComponentListener& l)
                       { l.ZguiComponentSpecialActionRequestHandler(this, (ZorvanGUIAction) C_canAction); });
}
