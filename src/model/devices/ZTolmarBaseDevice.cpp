/*
 * Gives devices defined by a ZTolmarDeviceDefinition their shared behaviour: loading, properties,
 * drawing, bill of materials, device queries, compiling and the Dante part of a push. The queries
 * read the definition and fall back to a fixed or base answer without one. The mapped physical
 * device, inherited from the device base, is the state that drawing, compile and push share, and
 * mapping changes are passed up as modifications. A push takes three calls in order: mute the
 * Dante transmit channels, write labels, names and subscriptions, then unmute.
 */
#include "model/devices/ZTolmarBaseDevice.h"

#include "core/ZFieldTable.h"
#include "core/ZLogger.h"
#include "core/ZUtility.h"
#include "definitions/ZDeviceModelDefinition.h"
#include "definitions/ZDeviceProcessorDefinition.h"
#include "definitions/ZIOBoardDefinition.h"
#include "definitions/ZTolmarDeviceDefinition.h"
#include "objects/ZDxfDocWriter.h"
#include "objects/ZIO.h"
#include "proxy/ZPhysicalDevice.h"
#include "texts/ZLiteral.h"
#include "model/system/ZSystemIO.h"

namespace
{
// The mapping attributes, after the card-connectivity attributes.
const ZField<ZTolmarBaseDevice> c_mappingFields[] = {
    Zfield<&ZBaseDevice::mappedPhysicalDeviceID>("MAPPED_DEVICE_ID", ZWhen::Set),
    Zfield<&ZBaseDevice::controlIPText>("MAPPED_CONTROL_IP", ZWhen::Set),
};

constexpr unsigned int C_mappedTextColour = 0x5A5A5A;
constexpr unsigned int C_unmappedTextColour = 0xB85252;
} // namespace

const ZFieldList<ZTolmarBaseDevice> ZTolmarBaseDevice::C_fields("ZTolmarBaseDevice", c_mappingFields, ZCopy::No);

ZTolmarBaseDevice::ZTolmarBaseDevice(ZPhysicalDevice* device) : ZBaseDevice(device) {}

ZTolmarBaseDevice::~ZTolmarBaseDevice()
{
    // Off the physical device's lists first; then the children go while the device's
    // component part, their container, still exists.
    zreleaseMapping();
    zdeleteChildren();
}

// ---------------------------------------------------------------- object model

void ZTolmarBaseDevice::ZobjectInitialize()
{
    // Lets ZloadXML restore the stored mapping, which it skips while this flag is unset. The paste
    // bit below is added with an OR after the base initialisation, so bits set there stay.
    mapOnLoad = true;
    ZCardConnectivityComponent::ZobjectInitialize();
    // A copy of a device may be pasted onto the project canvas (and nowhere else).
    pasteMask |= C_projectCanvasPasteBit;
}

bool ZTolmarBaseDevice::ZloadXML(juce::XmlElement* element)
{
    // The base load goes first, because the device ID tested below comes from the loaded data. An
    // ID of 0 or less means nothing to map, and a mapping that fails does not fail the load: the
    // caller gets the base result.
    const bool loaded = ZCardConnectivityComponent::ZloadXML(element);
    if (loaded && mapOnLoad && mappedPhysicalDeviceID > 0)
        ZmapPhysicalDevice(mappedPhysicalDeviceID);
    return loaded;
}

// Derives the control device ID from the stored text, so the two agree after a load. The base
// version of ZsetControlDeviceID is called by name because this class's override also reports a
// modification to the parent, which reading the attributes does not do.
bool ZTolmarBaseDevice::ZloadXMLAttribute(juce::XmlElement* element)
{
    if (!ZFieldLevel::ZloadXMLAttribute(element))
        return false;
    // An empty control IP saves no attribute, so absent reads back as no control IP (0);
    // a stored text derives the control device ID as setting it does.
    if (controlIPText.isEmpty())
        controlDeviceID = 0;
    else
        ZBaseDevice::ZsetControlDeviceID(controlIPText);
    return true;
}

// Adds manufacturer and model after the base properties, by three cases. A definition from a named
// manufacturer supplies both values, and the overrides are not consulted. When the definition's
// manufacturer is the "Unknown" vendor text, non-empty overrides win, and the fallbacks are that
// text and the definition's description. Without a definition the overrides are shown as they are,
// even empty. The flag passed with each value is true only in the first case.
bool ZTolmarBaseDevice::ZloadPropertyAttributes(ZPropertyDataList& list, bool editing, bool dragAndDrop)
{
    const bool loaded = ZFieldLevel::ZloadPropertyAttributes(list, editing, dragAndDrop);
    const auto* device = ZgetTolmarDefinition();
    if (device != nullptr && device->manufacturer != C_3rdPartyVendorName)
    {
        list.ZaddPropertyData(Z_PROPERTY_MANUFACTURER, true, juce::var(device->manufacturer));
        list.ZaddPropertyData(Z_PROPERTY_MODEL, true, juce::var(device->description));
    }
    else if (device != nullptr)
    {
        list.ZaddPropertyData(Z_PROPERTY_MANUFACTURER, false,
                              juce::var(overrideManufacturer.isNotEmpty() ? overrideManufacturer
                                                                          : C_3rdPartyVendorName));
        list.ZaddPropertyData(Z_PROPERTY_MODEL, false,
                              juce::var(overrideModel.isNotEmpty() ? overrideModel : device->description));
    }
    else
    {
        list.ZaddPropertyData(Z_PROPERTY_MANUFACTURER, false, juce::var(overrideManufacturer));
        list.ZaddPropertyData(Z_PROPERTY_MODEL, false, juce::var(overrideModel));
    }
    return loaded;
}

bool ZTolmarBaseDevice::ZprintDXFAttribute(juce::OutputStream* stream, juce::Point<int>* origin, juce::Point<int>* size,
                                           unsigned int& handle, unsigned int colour)
{
    ZCardConnectivityComponent::ZprintDXFAttribute(stream, origin, size, handle, colour);
    if (origin == nullptr)
        return true;
    // The block's own geometry (the container part has a size of its own).
    const int blockWidth = ZSizableComponent::width, blockHeight = ZSizableComponent::height;
    const ZDxfDocWriter::ImageInfo* image = ZDxfDocWriter::ZaddImage(ZgetDeviceImageName(), handle);
    // Block y is subtracted because the two vertical axes run in opposite directions. With origin
    // (100, 500) and a block at (20, 40) sized 120 by 60, the image goes to (123, 441) and is 116
    // wide and 60 high.
    ZDxfDocWriter::ZwriteImage(stream, handle, juce::Point<int>(origin->x + x + 3, origin->y - y - 19), blockWidth - 4,
                               blockHeight, *image);
    if (!ZisSupportConfigMapping())
        return true;
    // The line names what it shows: the mapped device's IP address.
    ZDeviceProxy* proxy = mappedPhysicalDevice != nullptr ? mappedPhysicalDevice->ZgetDeviceProxy() : nullptr;
    const unsigned char* address = proxy != nullptr ? proxy->ZgetDeviceIPAddress() : nullptr;
    // Mapped means a physical device is attached now; a stored device ID alone still prints "IP :
    // Not Mapped".
    const bool mapped = mappedPhysicalDevice != nullptr;
    const juce::String text = mapped ? "IP : " + ZUtility::ZconvertIpAddressToString(address) : "IP : Not Mapped";
    // Placed from the block's bottom edge: in the same example 500 - (40 + 60) + 12 gives y 412,
    // at x 123 with a width of 114.
    const juce::Point<int> at(origin->x + x + 3, origin->y - (y + blockHeight) + 12);
    ZDxfDocWriter::ZwriteString(stream, handle, text, at, blockWidth - 6, 10, 5.0f, ZORVAN_DXF_ALIGN_MIDDLE_CENTRE,
                                mapped ? C_mappedTextColour : C_unmappedTextColour);
    return true;
}

namespace
{
// The label of a card in a bill-of-material options text: its board's SKU, else its
// description; empty without a card or board.
juce::String zcardLabel(const ZDeviceIOCard* card)
{
    if (card == nullptr || card->definition == nullptr)
        return {};
    return card->definition->sku.isNotEmpty() ? card->definition->sku : card->definition->description;
}
} // namespace

void ZTolmarBaseDevice::ZfillBOMList(ZBOMData* row, bool addToList, bool& added, juce::Array<ZBOMData*>& list,
                                     bool newItem, int& itemNumber, int& subItemNumber)
{
    if (row == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZTolmarBaseDevice::ZfillBOMList: null bomData");
        return;
    }
    const auto* device = ZgetTolmarDefinition();
    if (device != nullptr)
    {
        // The row receives pointers, not copies, to strings held by this device or its definition,
        // so both must outlive the row's use. An override wins when it is not empty.
        row->manufacturer = overrideManufacturer.isNotEmpty() ? &overrideManufacturer : &device->manufacturer;
        row->model = overrideModel.isNotEmpty() ? &overrideModel : &device->description;
    }
    else
    {
        row->manufacturer = &overrideManufacturer;
        row->model = &overrideModel;
    }
    // Manufacturer and model are set before this call, so the component's part works on a row that
    // already has them. The options text is appended to the same row afterwards, and only when
    // there is a definition.
    ZCardConnectivityComponent::ZfillBOMList(row, addToList, added, list, newItem, itemNumber, subItemNumber);
    if (device == nullptr)
        return;

    juce::String options;
    if (device->ioCardConfigurable)
    {
        // Two parallel arrays count equal cards in order of first appearance. Slots holding A, B,
        // nothing, A give labels A, B and counts 2, 1, which print as "2 x (A), 1 x (B)".
        juce::StringArray labels;
        juce::Array<int> counts;
        for (int slot = 0; slot < device->ioCardMax && slot < C_numSlots; ++slot)
        {
            const juce::String label = zcardLabel(slotCards[(size_t) slot].get());
            if (label.isEmpty())
                continue;
            const int at = labels.indexOf(label);
            if (at < 0)
            {
                labels.add(label);
                counts.add(1);
            }
            else
                counts.set(at, counts[at] + 1);
        }
        for (int i = 0; i < labels.size(); ++i)
            options << (i > 0 ? ", " : "") << juce::String(counts[i]) << " x (" << labels[i] << ")";
    }
    // The Dante option card is kept apart from the slot cards and listed last: an option card D
    // extends the example to "2 x (A), 1 x (B), (1 x D)".
    if (device->danteOptionAvailable)
    {
        if (options.isNotEmpty())
            options << ", ";
        options << "(1 x " << zcardLabel(danteOptionCard.get()) << ")";
    }
    row->deviceOptions << options;
}

bool ZTolmarBaseDevice::ZpropagateChildModifiedState(bool modifiedState)
{
    ZCardConnectivityComponent::ZpropagateChildModifiedState(modifiedState);
    for (auto* child : children)
        if (auto* component = dynamic_cast<ZComponent*>(child))
            component->ZpropagateChildModifiedState(modifiedState);
    return true;
}

bool ZTolmarBaseDevice::ZtriggerConnectivityComponentCheckLabelName(bool propagate, ZComponent* source,
                                                                    ZComponent* origin, juce::String& name,
                                                                    juce::String& message)
{
    // Only network-audio outputs get the extra rules; a null origin or another kind of point goes
    // straight to the component's own check.
    auto* point = dynamic_cast<ZIO*>(origin);
    if (point == nullptr || point->ioType != Z_IO_NETWORK_AUDIO || point->ioBehavior != Z_IO_OUTPUT)
        return ZCardConnectivityComponent::ZtriggerConnectivityComponentCheckLabelName(propagate, source, origin, name,
                                                                                       message);
    if (name.isEmpty())
    {
        message = ZLiteral::ZgetLiteral(224);
        return false;
    }
    for (auto* other : outputPoints)
    {
        // The point itself is left out, so confirming its present label is not reported as a
        // duplicate. The comparison below is exact, so "Main" and "MAIN" count as different
        // labels.
        if (other == nullptr || other == point || other->ioType != Z_IO_NETWORK_AUDIO)
            continue;
        if (other->ZgetDisplayLabel() == name)
        {
            message = ZLiteral::ZgetLiteral(225) + name;
            return false;
        }
    }
    return ZCardConnectivityComponent::ZtriggerConnectivityComponentCheckLabelName(propagate, source, origin, name,
                                                                                   message);
}

// Accepts the change and does nothing more: no point label is passed on to children here, unlike
// in devices built on ZDSPSchematicForwards.
bool ZTolmarBaseDevice::ZtriggerConnectivityComponentLabelChange(bool, ZComponent*, ZComponent*, bool, juce::String&)
{
    return true;
}

bool ZTolmarBaseDevice::ZtriggerConnectivityComponentPostLabelChangeProcessing(bool, ZComponent*, ZComponent*,
                                                                               juce::String&)
{
    return true;
}

unsigned short ZTolmarBaseDevice::ZgetAssociatedDeviceProjectID()
{
    return componentID;
}

// ---------------------------------------------------------------- device queries

juce::uint16 ZTolmarBaseDevice::ZgetDeviceProjectPermID()
{
    return componentID;
}

juce::String ZTolmarBaseDevice::ZgetDeviceModel()
{
    if (const auto* device = ZgetTolmarDefinition())
        return device->name;
    return ZBaseDevice::ZgetDeviceModel();
}

juce::String ZTolmarBaseDevice::ZgetDevicePhysicalModelName()
{
    const auto* device = ZgetTolmarDefinition();
    return device != nullptr ? device->physicalModel : juce::String();
}

juce::String ZTolmarBaseDevice::ZgetDevicePhysicalProcessorName()
{
    const auto* device = ZgetTolmarDefinition();
    return device != nullptr ? device->processorName : juce::String();
}

// Without a definition the architecture counts as fixed, whereas ZisDeviceFixedModules and the
// ZisSupport queries answer false.
bool ZTolmarBaseDevice::ZisDeviceFixedArchitecture()
{
    const auto* device = ZgetTolmarDefinition();
    return device != nullptr ? device->fixedArchitecture : true;
}

bool ZTolmarBaseDevice::ZisDeviceFixedModules()
{
    const auto* device = ZgetTolmarDefinition();
    return device != nullptr && device->fixedModules;
}

bool ZTolmarBaseDevice::ZcheckConfigIPUsed(juce::String& ip, juce::String& message)
{
    if (ip != controlIPText)
        return false;
    message = ZLiteral::ZgetLiteral(233) + ip + ZLiteral::ZgetLiteral(234) + name + ZLiteral::ZgetLiteral(235);
    return true;
}

ZorvanObjectID ZTolmarBaseDevice::ZgetNetworkViewGUIObjectID()
{
    const auto* device = ZgetTolmarDefinition();
    // Two cases end at the generic object 410000: no definition, which is logged, and a definition
    // without a device model, which is not.
    if (device == nullptr)
    {
        ZLogger::Zlog(ZLOG_WARNING, "ZTolmarBaseDevice::ZgetNetworkViewGUIObjectID: Cannot obtain Network View Object "
                                    "ID! Trying Generic Object");
        return 410000;
    }
    if (device->deviceModelDefinition == nullptr)
        return 410000;
    return (ZorvanObjectID) device->deviceModelDefinition->networkViewGUIID;
}

// The parent hears of a modification only when the base reports a successful mapping; the unmap
// and control ID methods below report one on every call.
bool ZTolmarBaseDevice::ZmapPhysicalDevice(juce::int64 id)
{
    const bool mapped = ZBaseDevice::ZmapPhysicalDevice(id);
    if (mapped)
        ZpropagateParentModifiedState(true);
    return mapped;
}

bool ZTolmarBaseDevice::ZunMapPhysicalDevice()
{
    ZBaseDevice::ZunMapPhysicalDevice();
    ZpropagateParentModifiedState(true);
    return true;
}

bool ZTolmarBaseDevice::ZsetControlDeviceID(const juce::String& ip)
{
    ZBaseDevice::ZsetControlDeviceID(ip);
    ZpropagateParentModifiedState(true);
    return true;
}

bool ZTolmarBaseDevice::ZclearControlDeviceID()
{
    ZBaseDevice::ZclearControlDeviceID();
    ZpropagateParentModifiedState(true);
    return true;
}

bool ZTolmarBaseDevice::ZisSupportImportDesign()
{
    const auto* device = ZgetTolmarDefinition();
    return device != nullptr && device->importDesign;
}

bool ZTolmarBaseDevice::ZisSupportExportDesign()
{
    const auto* device = ZgetTolmarDefinition();
    return device != nullptr && device->exportDesign;
}

bool ZTolmarBaseDevice::ZisSupportConfigMapping()
{
    const auto* device = ZgetTolmarDefinition();
    if (device == nullptr)
        return false;
    // A device can gain this ability through its option card: with configMapping false and the
    // option available, the answer is false until danteOptionCard is present. ZcompileDevice and
    // the IP line of the drawing follow this answer.
    return device->configMapping || (device->danteOptionAvailable && danteOptionCard != nullptr);
}

bool ZTolmarBaseDevice::ZisSupportControlMapping()
{
    const auto* device = ZgetTolmarDefinition();
    return device != nullptr && device->controlMapping;
}

namespace
{
// The entry of a reported channel table, or nothing for a missing table or an index outside it.
const juce::String* zchannelEntry(const juce::StringArray* table, int index)
{
    return table != nullptr && index >= 0 && index < table->size() ? &table->getReference(index) : nullptr;
}

// The text as a point label: kept when it is not blank, else empty.
juce::String zlabelOrEmpty(const juce::String& text)
{
    // Trimming serves only the test: " Mic " is kept with its spaces, while three spaces become an
    // empty label.
    return text.trim().isNotEmpty() ? text : juce::String();
}

// The device's network-audio points of one list, in list order.
juce::Array<ZSystemNetworkAudioIO*> zdantePoints(const juce::OwnedArray<ZIO>& points)
{
    // The pointers are not owned, and the array is built anew on each call. A point's position in
    // it is the channel number that muting and pushing use, so the order of points in the device
    // decides which Dante channel each one gets.
    juce::Array<ZSystemNetworkAudioIO*> found;
    for (auto* point : points)
        if (auto* dante = dynamic_cast<ZSystemNetworkAudioIO*>(point))
            found.add(dante);
    return found;
}
} // namespace

void ZTolmarBaseDevice::ZupdateDanteIONamesFromPhysicalDevice(int& inputs, int& outputs)
{
    ZPhysicalDevice* device = mappedPhysicalDevice;
    // Neither count is written when the device is refused here, so a caller that reads them must
    // set both beforehand.
    if (!ZisDanteCapable(device))
    {
        ZLogger::Zlog(ZLOG_WARNING,
                      "ZTolmarBaseDevice::ZupdateDanteIONamesFromPhysicalDevice: NON Dante device called. Ignored");
        return;
    }
    // Each side is bounded by its own channel count and by the table the device reported.
    inputs = device->ZgetDanteNumOfInput();
    // danteIndex counts from 0, so with 8 inputs the indexes 0 to 7 are taken and 8 is passed
    // over. A missing table or entry leaves the label as it was; a blank entry clears it.
    const juce::StringArray* receiveNames = device->ZgetDanteReceiveChannelNames();
    if (receiveNames != nullptr)
        for (auto* point : zdantePoints(inputPoints))
            if (point->danteIndex < inputs)
                if (const juce::String* text = zchannelEntry(receiveNames, point->danteIndex))
                    point->label = zlabelOrEmpty(*text);

    // Written before the tables are looked at, so the caller learns the output count even when the
    // labels cannot be updated.
    outputs = device->ZgetDanteNumOfOutput();
    const juce::StringArray* transmitNames = device->ZgetDanteTransmitChannelNames();
    const juce::StringArray* transmitLabels = device->ZgetDanteTransmitChannelLabels();
    if (transmitNames == nullptr || transmitLabels == nullptr)
        return;
    for (auto* point : zdantePoints(outputPoints))
    {
        if (point->danteIndex >= outputs)
            continue;
        const juce::String* channelName = zchannelEntry(transmitNames, point->danteIndex);
        const juce::String* channelLabel = zchannelEntry(transmitLabels, point->danteIndex);
        if (channelName == nullptr || channelLabel == nullptr)
            continue;
        // A channel's label takes precedence over its name: label "Stage L" with name "01" gives
        // "Stage L", and an empty label gives "01".
        point->label = zlabelOrEmpty(channelLabel->isNotEmpty() ? *channelLabel : *channelName);
    }
}

juce::String ZTolmarBaseDevice::ZgetDeviceImageName()
{
    // A mapped device leaves the choice of image to the base class; only an unmapped one uses the
    // definition's image, or the default image name without a definition.
    if (mappedPhysicalDevice != nullptr)
        return ZBaseDevice::ZgetDeviceImageName();
    if (const auto* device = ZgetTolmarDefinition())
        return device->image;
    return C_deviceDefaultImageName;
}

int ZTolmarBaseDevice::ZgetDSPDeviceType()
{
    const auto* device = ZgetTolmarDefinition();
    return device != nullptr ? device->dspDeviceType : 0;
}

int ZTolmarBaseDevice::ZgetNumIOPoints(ZorvanIOType type, ZorvanIOBehavior direction)
{
    return ZgetPointCountByType((int) type, (int) direction);
}

namespace
{
// A 16-bit value of the device's processor definition; 0 without one.
int zprocessorValue(const ZTolmarDeviceDefinition* device, juce::uint16 ZDeviceProcessorDefinition::*field)
{
    // The caller names the field through a pointer to member, so the queries below differ only in
    // that argument. A device definition that has no processor definition also answers 0.
    const ZDeviceProcessorDefinition* processor = device != nullptr ? device->processorDefinition : nullptr;
    return processor != nullptr ? (int) (processor->*field) : 0;
}

// A 16-bit value of the device definition; 0 without one.
int zdeviceValue(const ZTolmarDeviceDefinition* device, juce::uint16 ZDeviceDefinitionFields::*field)
{
    return device != nullptr ? (int) (device->*field) : 0;
}
} // namespace

int ZTolmarBaseDevice::ZgetDeviceMaxAudioIO()
{
    return zprocessorValue(ZgetTolmarDefinition(), &ZDeviceProcessorDefinition::maxAudioIO);
}

int ZTolmarBaseDevice::ZgetDeviceMaxNetworkAudioIO()
{
    return zprocessorValue(ZgetTolmarDefinition(), &ZDeviceProcessorDefinition::maxNetworkIO);
}

int ZTolmarBaseDevice::ZgetDeviceMaxLogicIO()
{
    return zprocessorValue(ZgetTolmarDefinition(), &ZDeviceProcessorDefinition::maxLogicIO);
}

int ZTolmarBaseDevice::ZgetDeviceMaxControlIO()
{
    return zprocessorValue(ZgetTolmarDefinition(), &ZDeviceProcessorDefinition::maxControlIO);
}

int ZTolmarBaseDevice::ZgetDeviceMaxTriggerIO()
{
    return zprocessorValue(ZgetTolmarDefinition(), &ZDeviceProcessorDefinition::maxTriggerIO);
}

int ZTolmarBaseDevice::ZgetDeviceMaxReservedIO()
{
    return zprocessorValue(ZgetTolmarDefinition(), &ZDeviceProcessorDefinition::maxReservedIO);
}

int ZTolmarBaseDevice::ZgetDeviceHWModuleID()
{
    return zprocessorValue(ZgetTolmarDefinition(), &ZDeviceProcessorDefinition::hwModuleID);
}

int ZTolmarBaseDevice::ZgetDeviceCPUModuleID()
{
    return zprocessorValue(ZgetTolmarDefinition(), &ZDeviceProcessorDefinition::cpuModuleID);
}

int ZTolmarBaseDevice::ZgetDeviceSysModuleID()
{
    return zprocessorValue(ZgetTolmarDefinition(), &ZDeviceProcessorDefinition::sysModuleID);
}

int ZTolmarBaseDevice::ZgetDeviceMaxHWChannel()
{
    return zdeviceValue(ZgetTolmarDefinition(), &ZDeviceDefinitionFields::maxHWChannel);
}

int ZTolmarBaseDevice::ZgetDeviceMaxCPUChannel()
{
    return zdeviceValue(ZgetTolmarDefinition(), &ZDeviceDefinitionFields::maxCPUChannel);
}

int ZTolmarBaseDevice::ZgetDeviceMaxSysChannel()
{
    return zdeviceValue(ZgetTolmarDefinition(), &ZDeviceDefinitionFields::maxSysChannel);
}

// ---------------------------------------------------------------- compile and push

bool ZTolmarBaseDevice::ZcompileDevice(ZDeviceIDMap&, ZDeviceIDMap&, ZDeviceGenericParameterMap&, ZDeviceDSPTypeMap&,
                                       bool& mapped, juce::String& physicalName, bool& online,
                                       ZorvanDSPNetlistModifiedType& modified, juce::String&,
                                       ZorvanResultStatus& status)
{
    // Both the stored ID and an attached device are needed; an ID without its device counts as
    // unmapped.
    const bool configMapped = mappedPhysicalDeviceID != 0 && mappedPhysicalDevice != nullptr;
    // A skipped device is not a failure: the method returns true on every path and reports the
    // skip through mapped and status. Online state and physical name then keep the caller's
    // values.
    if (ZisSupportConfigMapping() && !configMapped)
    {
        mapped = false;
        status = ZORVAN_RESULT_SKIPPED;
        return true;
    }
    // A device that supports both kinds of mapping needs both: without a control device ID it is
    // skipped here even when its configuration mapping is in place.
    if (ZisSupportControlMapping() && controlDeviceID == 0)
    {
        mapped = false;
        modified = ZORVAN_NETLIST_CONTROL_OVER_IP;
        status = ZORVAN_RESULT_SKIPPED;
        return true;
    }
    mapped = true;
    // Configuration mapping takes precedence for the reported details, and the name is empty when
    // the physical device has no proxy or identity. From here on status is not written, so its
    // starting value is up to the caller.
    if (configMapped)
    {
        modified = ZORVAN_NETLIST_NOT_JUDGED;
        online = mappedPhysicalDevice->ZisDeviceOnline();
        const ZDeviceProxy* proxy = mappedPhysicalDevice->ZgetDeviceProxy();
        const ZDeviceID* identity = proxy != nullptr ? proxy->ZgetDeviceIdentity() : nullptr;
        physicalName = identity != nullptr ? identity->deviceName : juce::String();
        return true;
    }
    if (controlDeviceID == 0)
        return true;
    // Only a control address is known, so the device is reported as offline and its address text
    // serves as its name.
    modified = ZORVAN_NETLIST_CONTROL_OVER_IP;
    online = false;
    physicalName = controlIPText;
    return true;
}

void ZTolmarBaseDevice::zmuteDanteTransmitChannels(bool mute)
{
    ZPhysicalDevice* device = mappedPhysicalDevice;
    if (!ZisDanteCapable(device))
        return;
    const int channels = device->ZgetDanteNumOfOutput();
    // The smaller of the point and channel counts limits the loop: 16 points on an 8-channel
    // device touch channels 0 to 7, and 4 points touch only 0 to 3.
    const int points = zdantePoints(outputPoints).size();
    for (int i = 0; i < points && i < channels; ++i)
        device->ZconfigSetDeviceTransmitChannelMute((unsigned int) i, mute);
}

bool ZTolmarBaseDevice::ZpushProjectPreProcessing(ZorvanResultStatus&, juce::String&)
{
    zmuteDanteTransmitChannels(true);
    return true;
}

bool ZTolmarBaseDevice::ZpushProjectToPhysicalDevice(juce::Array<ZPhysicalDevice*>&, bool, bool skipDanteConfiguration,
                                                     juce::String&)
{
    ZPhysicalDevice* device = mappedPhysicalDevice;
    if (skipDanteConfiguration || !ZisDanteCapable(device))
        return true;

    // Transmit side: the transmit channels, each point's label where it differs from the
    // reported name, then empty labels for the channels beyond the points.
    const int transmitChannels = device->ZgetDanteNumOfOutput();
    const juce::StringArray* transmitNames = device->ZgetDanteTransmitChannelNames();
    // The counter outlives the loop: with 3 points and 8 channels it stops at 3, and channels 3 to
    // 7 then get empty labels. Points beyond the channel count are ignored.
    int i = 0;
    for (auto* point : zdantePoints(outputPoints))
    {
        if (i >= transmitChannels)
            break;
        const juce::String& label = point->ZgetDisplayLabel();
        const juce::String* reported = zchannelEntry(transmitNames, i);
        if (reported == nullptr || label != *reported)
            device->ZconfigSetDeviceTransmitChannelLabel((unsigned int) i, label);
        ++i;
    }
    for (; i < transmitChannels; ++i)
        device->ZconfigSetDeviceTransmitChannelLabel((unsigned int) i, juce::String());

    // Receive side: names where they differ, the designed subscription or none, then no
    // subscription for the channels beyond the points.
    const int receiveChannels = device->ZgetDanteNumOfInput();
    const juce::StringArray* receiveNames = device->ZgetDanteReceiveChannelNames();
    // Works as the transmit counter does, but leftover channels lose only their subscription;
    // their names are left alone.
    int k = 0;
    for (auto* point : zdantePoints(inputPoints))
    {
        if (k >= receiveChannels)
            break;
        const juce::String& label = point->ZgetDisplayLabel();
        const juce::String* reported = zchannelEntry(receiveNames, k);
        if (reported == nullptr || label != *reported)
            device->ZconfigSetDeviceReceiveChannelName((unsigned int) k, label);
        // The subscription is set or cleared for every point handled, without comparing it with
        // the present one, so an input left unconnected in the design also drops a subscription
        // made elsewhere.
        juce::String sourceDevice, sourceChannel;
        point->ZgetConnectedDanteSourceInfo(sourceDevice, sourceChannel);
        if (sourceDevice.isNotEmpty())
            device->ZconfigConnectDeviceReceiveChannel((unsigned int) k, sourceDevice, sourceChannel);
        else
            device->ZconfigClearDeviceReceiveChannel((unsigned int) k);
        ++k;
    }
    for (; k < receiveChannels; ++k)
        device->ZconfigClearDeviceReceiveChannel((unsigned int) k);
    return true;
}

bool ZTolmarBaseDevice::ZpushProjectPostProcessing(ZorvanResultStatus&, juce::String&)
{
    // Reaches the same channels as the pre-processing as long as the points and the mapped device
    // stay the same in between. Without this call the channels stay muted, since nothing else in
    // this class unmutes them.
    zmuteDanteTransmitChannels(false);
    return true;
}
