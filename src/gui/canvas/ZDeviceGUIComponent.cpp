#include "gui/canvas/ZDeviceGUIComponent.h"

#include "core/ZLogger.h"
#include "core/ZUtility.h"
#include "gui/ZLookAndFeel.h"
#include "gui/canvas/ZEditingPopupItems.h"
#include "gui/foundation/ZGUIConstant.h"
#include "core/ZSystemSetting.h"
#include "definitions/ZTolmarDeviceDefinition.h"
#include "model/devices/ZBaseDevice.h"
#include "model/project/ZProjectContainer.h"
#include "model/devices/ZTolmarDSPDevice.h"
#include "proxy/ZPhysicalDeviceManager.h"
#include "proxy/ZDeviceProxy.h"
#include "proxy/ZPhysicalDevice.h"
#include "BinaryData.h"
#include "texts/ZLabelText.h"

ZDeviceGUIComponent::ZDeviceGUIComponent(ZComponent* model) : ZGUICardConnectivityComponent(model)
{
    baseMinimumWidth = 100;
    baseMinimumHeight = 70;
}

ZDeviceGUIComponent::~ZDeviceGUIComponent() = default;

ZBaseDevice* ZDeviceGUIComponent::zdevice() const
{
    return dynamic_cast<ZBaseDevice*>(dataModel);
}

void ZDeviceGUIComponent::zupdateExtraHeight()
{
    if (auto* device = zdevice())
        extraHeight =
            bottomReserve + (device->ZisSupportConfigMapping() && device->ZisSupportControlMapping() ? 10 : 0);
}

void ZDeviceGUIComponent::ZobjectInitialize()
{
    zupdateExtraHeight();
    ZGUICardConnectivityComponent::ZobjectInitialize();
    labelColour = juce::Colours::black;
    if (auto* device = zdevice(); device != nullptr && showImage)
    {
        const juce::String resource = device->ZgetDeviceImageName().replaceCharacters(".-", "__");
        int size = 0;
        if (const char* data = BinaryData::getNamedResource(resource.toRawUTF8(), size))
        {
            image = juce::ImageCache::getFromMemory(data, size);
            imageWidth = image.getWidth();
            imageHeight = image.getHeight();
        }
    }
    borderColour = juce::Colour(0xFF000000);
    baseColour = ZGUIConstant::C_deviceDefaultBaseColour;
    mappableHighlight = true;
}

void ZDeviceGUIComponent::ZobtainDataFromModel()
{
    zupdateExtraHeight();
    ZGUICardConnectivityComponent::ZobtainDataFromModel();
}

bool ZDeviceGUIComponent::ZpreparePopup(juce::PopupMenu* menu)
{
    if (menu == nullptr || operatingMode == Z_GUI_CONTROL_MODE || !editable)
        return true;
    ZEditingPopupItems::ZaddItems(*menu, true, true);
    return true;
}

void ZDeviceGUIComponent::ZperformPopupAction(int itemID)
{
    if (!ZEditingPopupItems::ZperformItem(*this, itemID))
        ZGUICardConnectivityComponent::ZperformPopupAction(itemID);
}

bool ZDeviceGUIComponent::zisMapped() const
{
    const ZBaseDevice* device = zdevice();
    return device != nullptr && device->mappedPhysicalDeviceID != 0 && device->mappedPhysicalDevice != nullptr;
}

ZCandidateRecord ZDeviceGUIComponent::ZmakeCandidateRecord(juce::int64 id, ZPhysicalDevice* device)
{
    ZCandidateRecord record;
    record.id = id;
    if (device == nullptr)
        return record;
    record.registered = true;
    auto* proxy = device->ZgetDeviceProxy();
    if (proxy == nullptr)
    {
        record.online = device->ZisDeviceOnline();
        return record;
    }
    if (auto* identity = proxy->ZgetDeviceIdentity())
        record.name = identity->deviceName;
    record.modelDescription = proxy->ZgetDeviceModelDescription();
    record.mac = ZUtility::ZconvertMacAddressToString(proxy->ZgetDeviceMacAddress());
    record.online = proxy->ZisProxyOnline();
    return record;
}

std::vector<ZCandidateRecord> ZDeviceGUIComponent::ZreadCandidateRecords(const juce::Array<juce::int64>& ids)
{
    std::vector<ZCandidateRecord> records;
    auto* registry = ZPhysicalDeviceManager::ZgetInstance();
    if (registry == nullptr)
        return records;
    records.reserve((size_t) ids.size());
    const juce::ScopedLock scoped(registry->ZgetDeviceLock());
    for (const auto id : ids)
        records.push_back(ZmakeCandidateRecord(id, registry->ZgetDevice((juce::uint64) id)));
    return records;
}

juce::String ZDeviceGUIComponent::ZgetMacLineText() const
{
    ZBaseDevice* device = zdevice();
    const bool mapped = device != nullptr && mappableHighlight && device->mappedPhysicalDeviceID != 0 &&
                        device->mappedPhysicalDevice != nullptr;
    if (!mapped)
        return ZLabelText::ZgetLabelText(ZLABEL_MAC_PREFIX) + ZLabelText::ZgetLabelText(ZLABEL_NOT_MAPPED);
    auto* proxy = device->mappedPhysicalDevice->ZgetDeviceProxy();
    return ZLabelText::ZgetLabelText(ZLABEL_MAC_PREFIX) + (proxy != nullptr ? ZUtility::ZconvertMacAddressToString(proxy->ZgetDeviceMacAddress())
                                        : juce::String());
}

void ZDeviceGUIComponent::paint(juce::Graphics& g)
{
    ZBaseDevice* device = moveResize ? nullptr : zdevice();
    bool configMapping = false, controlMapping = false, controlIP = false, mapped = false;
    if (device != nullptr)
    {
        configMapping = device->ZisSupportConfigMapping();
        controlMapping = device->ZisSupportControlMapping();
        controlIP = device->controlIPText.isNotEmpty();
        mapped = mappableHighlight && device->mappedPhysicalDeviceID != 0 && device->mappedPhysicalDevice != nullptr;
    }
    const juce::Colour saved = baseColour;
    if (mappableHighlight && configMapping && !mapped)
        baseColour = ZGUIConstant::C_deviceMappableBaseColour.withAlpha((juce::uint8) 0x99);
    ZGUICardConnectivityComponent::paint(g);
    baseColour = saved;
    if (device == nullptr)
        return;
    g.setFont(juce::Font(ZLookAndFeel::C_fontSizeSmall));
    int top = getHeight() - 15;
    if (configMapping)
    {
        g.setColour(mapped ? juce::Colour(0xFF808080) : juce::Colour(0xFFA52A2A));
        g.drawText(ZgetMacLineText(), 0, top, getWidth(), 15, juce::Justification::centred, true);
        top = getHeight() - 25;
    }
    if (controlMapping)
    {
        g.setColour(controlIP ? juce::Colour(0xFF808080) : juce::Colour(0xFFA52A2A));
        g.drawText(ZLabelText::ZgetLabelText(ZLABEL_CONTROL_IP_PREFIX) +
                       (controlIP ? device->controlIPText : ZLabelText::ZgetLabelText(ZLABEL_NOT_DEFINED)),
                   0, top, getWidth(), 15, juce::Justification::centred, true);
    }
}
