#include "model/devices/ZBlockDeviceSteps.h"

#include "core/ZLogger.h"
#include "definitions/ZDeviceDefinitionFields.h"
#include "definitions/ZObjectDefinition.h"
#include "model/devices/ZBaseDevice.h"
#include "model/project/ZProjectScheduleContainer.h"
#include "model/project/ZProjectThirdPartyControlContainer.h"
#include "model/project/ZProjectWebServerContainer.h"
#include "model/system/ZSystemIO.h"
#include "objects/ZComponent.h"
#include "objects/ZIO.h"
#include "proxy/ZPhysicalDevice.h"
#include "texts/ZLiteral.h"

namespace
{
// The entry of a reported channel table, or nothing for a missing table or an index outside it.
const juce::String* zchannelEntry(const ZNetworkAudioFacet::ZDanteStringTable* table, int index)
{
    return table != nullptr && index >= 0 && index < (int) table->size() ? &(*table)[(size_t) index] : nullptr;
}

// The text as a point label: kept when it is not blank, else empty.
juce::String zlabelOrEmpty(const juce::String& text)
{
    return text.trim().isNotEmpty() ? text : juce::String();
}
} // namespace

void ZBlockDeviceSteps::ZaddMakerProperties(ZPropertyDataList& list, const ZDragableDefinition* definition,
                                            const juce::String& ownManufacturer, const juce::String& ownModel)
{
    if (definition != nullptr && definition->manufacturer != ZBaseDevice::C_3rdPartyVendorName)
    {
        list.ZaddPropertyData(Z_PROPERTY_MANUFACTURER, true, juce::var(definition->manufacturer));
        list.ZaddPropertyData(Z_PROPERTY_MODEL, true, juce::var(definition->description));
    }
    else if (definition != nullptr)
    {
        list.ZaddPropertyData(
            Z_PROPERTY_MANUFACTURER, false,
            juce::var(ownManufacturer.isNotEmpty() ? ownManufacturer : ZBaseDevice::C_3rdPartyVendorName));
        list.ZaddPropertyData(Z_PROPERTY_MODEL, false,
                              juce::var(ownModel.isNotEmpty() ? ownModel : definition->description));
    }
    else
    {
        list.ZaddPropertyData(Z_PROPERTY_MANUFACTURER, false, juce::var(ownManufacturer));
        list.ZaddPropertyData(Z_PROPERTY_MODEL, false, juce::var(ownModel));
    }
}

void ZBlockDeviceSteps::ZfillBOMMaker(ZBOMData& row, const ZDragableDefinition* definition,
                                      const juce::String& ownManufacturer, const juce::String& ownModel)
{
    if (definition != nullptr)
    {
        row.manufacturer = ownManufacturer.isNotEmpty() ? &ownManufacturer : &definition->manufacturer;
        row.model = ownModel.isNotEmpty() ? &ownModel : &definition->description;
    }
    else
    {
        row.manufacturer = &ownManufacturer;
        row.model = &ownModel;
    }
}

bool ZBlockDeviceSteps::ZisDanteOutput(ZComponent* origin)
{
    auto* point = dynamic_cast<ZIO*>(origin);
    return point != nullptr && point->ioType == Z_IO_NETWORK_AUDIO && point->ioBehavior == Z_IO_OUTPUT;
}

bool ZBlockDeviceSteps::ZcheckDanteOutputLabel(const juce::OwnedArray<ZIO>& outputPoints, ZComponent* origin,
                                               const juce::String& name, juce::String& message)
{
    if (!ZisDanteOutput(origin))
        return true;
    if (name.isEmpty())
    {
        message = ZLiteral::ZgetLiteral(224);
        return false;
    }
    for (auto* other : outputPoints)
    {
        if (other == nullptr || other == origin || other->ioType != Z_IO_NETWORK_AUDIO)
            continue;
        if (other->ZgetDisplayLabel() == name)
        {
            message = ZLiteral::ZgetLiteral(225) + name;
            return false;
        }
    }
    return true;
}

bool ZBlockDeviceSteps::ZcheckConfigIPUsed(const ZBaseDevice& device, const juce::String& deviceName,
                                           const juce::String& ip, juce::String& message)
{
    if (ip != device.controlIPText)
        return false;
    message = ZLiteral::ZgetLiteral(233) + ip + ZLiteral::ZgetLiteral(234) + deviceName + ZLiteral::ZgetLiteral(235);
    return true;
}

void ZBlockDeviceSteps::ZapplyLoadedControlIP(ZBaseDevice& device)
{
    if (device.controlIPText.isEmpty())
        device.controlDeviceID = 0;
    else
        device.ZBaseDevice::ZsetControlDeviceID(device.controlIPText);
}

bool ZBlockDeviceSteps::ZmapPhysicalDevice(ZBaseDevice& device, ZComponent& block, juce::int64 id)
{
    const bool mapped = device.ZBaseDevice::ZmapPhysicalDevice(id);
    if (mapped)
        block.ZpropagateParentModifiedState(true);
    return mapped;
}

bool ZBlockDeviceSteps::ZunMapPhysicalDevice(ZBaseDevice& device, ZComponent& block)
{
    device.ZBaseDevice::ZunMapPhysicalDevice();
    block.ZpropagateParentModifiedState(true);
    return true;
}

bool ZBlockDeviceSteps::ZsetControlDeviceID(ZBaseDevice& device, ZComponent& block, const juce::String& ip)
{
    device.ZBaseDevice::ZsetControlDeviceID(ip);
    block.ZpropagateParentModifiedState(true);
    return true;
}

bool ZBlockDeviceSteps::ZclearControlDeviceID(ZBaseDevice& device, ZComponent& block)
{
    device.ZBaseDevice::ZclearControlDeviceID();
    block.ZpropagateParentModifiedState(true);
    return true;
}

bool ZBlockDeviceSteps::ZsupportsImport(const ZDeviceDefinitionFields* definition)
{
    return definition != nullptr && definition->importDesign;
}

bool ZBlockDeviceSteps::ZsupportsExport(const ZDeviceDefinitionFields* definition)
{
    return definition != nullptr && definition->exportDesign;
}

juce::Array<ZSystemNetworkAudioIO*> ZBlockDeviceSteps::ZdantePoints(const juce::OwnedArray<ZIO>& points)
{
    juce::Array<ZSystemNetworkAudioIO*> found;
    for (auto* point : points)
        if (auto* dante = dynamic_cast<ZSystemNetworkAudioIO*>(point))
            found.add(dante);
    return found;
}

void ZBlockDeviceSteps::ZrefreshDanteNames(ZPhysicalDevice* device, const juce::OwnedArray<ZIO>& inputPoints,
                                           const juce::OwnedArray<ZIO>& outputPoints, int& inputs, int& outputs,
                                           TransmitText transmitText, const char* logPrefix)
{
    if (!ZBaseDevice::ZisDanteCapable(device))
    {
        ZLogger::Zlog(ZLOG_WARNING,
                      juce::String(logPrefix) + "ZupdateDanteIONamesFromPhysicalDevice: NON Dante device called. Ignored");
        return;
    }
    ZNetworkAudioFacet& dante = *device->ZgetNetworkAudio();
    // Each side is bounded by its own channel count and by the table the device reported.
    inputs = dante.ZgetDanteNumOfInput();
    const ZNetworkAudioFacet::ZDanteStringTable* receiveNames = dante.ZgetDanteReceiveChannelNames();
    if (receiveNames != nullptr)
        for (auto* point : ZdantePoints(inputPoints))
            if (point->danteIndex < inputs)
                if (const juce::String* text = zchannelEntry(receiveNames, point->danteIndex))
                    point->label = zlabelOrEmpty(*text);

    outputs = dante.ZgetDanteNumOfOutput();
    const ZNetworkAudioFacet::ZDanteStringTable* transmitNames = dante.ZgetDanteTransmitChannelNames();
    const ZNetworkAudioFacet::ZDanteStringTable* transmitLabels =
        transmitText == TransmitText::labelElseName ? dante.ZgetDanteTransmitChannelLabels() : nullptr;
    if (transmitNames == nullptr || (transmitText == TransmitText::labelElseName && transmitLabels == nullptr))
        return;
    for (auto* point : ZdantePoints(outputPoints))
    {
        if (point->danteIndex >= outputs)
            continue;
        const juce::String* channelName = zchannelEntry(transmitNames, point->danteIndex);
        if (channelName == nullptr)
            continue;
        if (transmitText == TransmitText::nameOnly)
        {
            point->label = zlabelOrEmpty(*channelName);
            continue;
        }
        const juce::String* channelLabel = zchannelEntry(transmitLabels, point->danteIndex);
        if (channelLabel == nullptr)
            continue;
        point->label = zlabelOrEmpty(channelLabel->isNotEmpty() ? *channelLabel : *channelName);
    }
}

void ZBlockDeviceSteps::ZmuteTransmitChannels(ZPhysicalDevice* device, const juce::OwnedArray<ZIO>& outputPoints,
                                              bool mute)
{
    if (!ZBaseDevice::ZisDanteCapable(device))
        return;
    ZNetworkAudioFacet& dante = *device->ZgetNetworkAudio();
    const int channels = dante.ZgetDanteNumOfOutput();
    const int points = ZdantePoints(outputPoints).size();
    for (int i = 0; i < points && i < channels; ++i)
        dante.ZconfigSetDeviceTransmitChannelMute((unsigned int) i, mute);
}

void ZBlockDeviceSteps::ZpushDanteSettings(ZPhysicalDevice* device, const juce::OwnedArray<ZIO>& inputPoints,
                                           const juce::OwnedArray<ZIO>& outputPoints, bool skipEmptyLabels)
{
    if (!ZBaseDevice::ZisDanteCapable(device))
        return;
    ZNetworkAudioFacet& dante = *device->ZgetNetworkAudio();

    // Transmit side: the transmit channels, each point's label where it differs from the
    // reported name, then empty labels for the channels beyond the points.
    const int transmitChannels = dante.ZgetDanteNumOfOutput();
    const ZNetworkAudioFacet::ZDanteStringTable* transmitNames = dante.ZgetDanteTransmitChannelNames();
    int i = 0;
    for (auto* point : ZdantePoints(outputPoints))
    {
        if (i >= transmitChannels)
            break;
        const juce::String& label = point->ZgetDisplayLabel();
        const juce::String* reported = zchannelEntry(transmitNames, i);
        if (!(skipEmptyLabels && label.isEmpty()) && (reported == nullptr || label != *reported))
            dante.ZconfigSetDeviceTransmitChannelLabel((unsigned int) i, label);
        ++i;
    }
    for (; i < transmitChannels; ++i)
        dante.ZconfigSetDeviceTransmitChannelLabel((unsigned int) i, juce::String());

    // Receive side: names where they differ, the designed subscription or none, then no
    // subscription for the channels beyond the points.
    const int receiveChannels = dante.ZgetDanteNumOfInput();
    const ZNetworkAudioFacet::ZDanteStringTable* receiveNames = dante.ZgetDanteReceiveChannelNames();
    int k = 0;
    for (auto* point : ZdantePoints(inputPoints))
    {
        if (k >= receiveChannels)
            break;
        const juce::String& label = point->ZgetDisplayLabel();
        const juce::String* reported = zchannelEntry(receiveNames, k);
        if (!(skipEmptyLabels && label.isEmpty()) && (reported == nullptr || label != *reported))
            dante.ZconfigSetDeviceReceiveChannelName((unsigned int) k, label);
        juce::String sourceDevice, sourceChannel;
        point->ZgetConnectedDanteSourceInfo(sourceDevice, sourceChannel);
        if (sourceDevice.isNotEmpty())
            dante.ZconfigConnectDeviceReceiveChannel((unsigned int) k, sourceDevice, sourceChannel);
        else
            dante.ZconfigClearDeviceReceiveChannel((unsigned int) k);
        ++k;
    }
    for (; k < receiveChannels; ++k)
        dante.ZconfigClearDeviceReceiveChannel((unsigned int) k);
}

namespace
{
constexpr ZorvanObjectID c_webServerObjectID = 130014;
constexpr ZorvanObjectID c_thirdPartyControlObjectID = 130016;
constexpr ZorvanObjectID c_scheduleObjectID = 130017;
} // namespace

bool ZBlockDeviceSteps::ZaddSiteManagerChildren(ZBaseObject& device, ZBaseContainer& container, const char* logPrefix)
{
    auto web = ZcreateObjectAs<ZProjectWebServerContainer>(c_webServerObjectID, &device);
    auto thirdParty =
        web != nullptr ? ZcreateObjectAs<ZProjectThirdPartyControlContainer>(c_thirdPartyControlObjectID, &device)
                       : nullptr;
    auto scheduler =
        thirdParty != nullptr ? ZcreateObjectAs<ZProjectScheduleContainer>(c_scheduleObjectID, &device) : nullptr;
    if (scheduler == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, juce::String(logPrefix) + ": Error creating child web panel");
        return false;
    }
    web->ZcreateDefaultChild();
    if (!container.ZaddChild(std::move(web)))
        return false;
    if (!container.ZaddChild(std::move(thirdParty)))
        return false;
    return container.ZaddChild(std::move(scheduler));
}
