/*
 * Turns a device definition, the fitted option cards and an optional link to a physical device
 * into answers for the rest of the program: queries, drawing, bill of materials and compile
 * result. ZobjectInitialize sets the flag that lets ZloadXML make the link. The drawing, the image
 * name, the Dante steps and the compile then all work from the same mappedPhysicalDevice pointer,
 * which may be null. ZisSupportConfigMapping decides whether the drawing shows a mapping line and
 * whether the compile demands a mapping. The definition may be missing too, so the queries fall
 * back to 0, false, empty or a generic value.
 */
#include "model/devices/ZCardBlockDevice.h"

#include "model/devices/ZBlockDeviceSteps.h"

#include "core/ZFieldTable.h"
#include "core/ZLogger.h"
#include "core/ZUtility.h"
#include "definitions/ZDeviceModelDefinition.h"
#include "definitions/ZDeviceProcessorDefinition.h"
#include "definitions/ZIOBoardDefinition.h"
#include "objects/ZDxfDocWriter.h"
#include "objects/ZIO.h"
#include "proxy/ZPhysicalDevice.h"
#include "texts/ZLiteral.h"
#include "model/system/ZSystemIO.h"

namespace
{
// The mapping attributes, after the card-connectivity attributes.
const ZField<ZCardBlockDevice> c_mappingFields[] = {
    Zfield<&ZBaseDevice::mappedPhysicalDeviceID>("MAPPED_DEVICE_ID", ZWhen::Set),
    Zfield<&ZBaseDevice::controlIPText>("MAPPED_CONTROL_IP", ZWhen::Set),
};

constexpr unsigned int C_mappedTextColour = 0x5A5A5A;
constexpr unsigned int C_unmappedTextColour = 0xB85252;
} // namespace

const ZFieldList<ZCardBlockDevice> ZCardBlockDevice::C_fields("ZCardBlockDevice", c_mappingFields, ZCopy::No);

ZCardBlockDevice::ZCardBlockDevice(ZPhysicalDevice* device) : ZFieldLevel(device) {}

void ZCardBlockDevice::ZplacedOnProjectCanvas()
{
    // The points come first, from the definition; the child test then decides about default
    // content. A device that arrives with children therefore gets its points rebuilt but keeps its
    // content.
    ZreConstructIOPointsFromDefinition();
    if (children.isEmpty())
        ZcreateDefaultChild();
}

juce::StringArray ZCardBlockDevice::ZgetSeriesModelNames()
{
    const auto* definition = ZgetDeviceDefinition();
    return definition != nullptr ? definition->seriesModelNames : juce::StringArray();
}

ZCardBlockDevice::~ZCardBlockDevice()
{
    // Off the physical device's lists first; then the children go while the device's
    // component part, their container, still exists.
    zreleaseMapping();
    zdeleteChildren();
}

// ---------------------------------------------------------------- object model

void ZCardBlockDevice::ZobjectInitialize()
{
    // ZloadXML tests this flag after the base load, so it must be set before any element is read
    // for the saved mapping to be restored.
    mapOnLoad = true;
    // Must run before the paste bit is added below: the bit is OR-ed in, so it joins whatever mask
    // this call leaves instead of replacing it.
    ZCardConnectivityComponent::ZobjectInitialize();
    // A copy of a device may be pasted onto the project canvas (and nowhere else).
    pasteMask |= C_projectCanvasPasteBit;
}

bool ZCardBlockDevice::ZloadXML(juce::XmlElement* element)
{
    // The mapping waits for the whole base load to succeed, because the ID it tests is itself one
    // of the loaded attributes. The base result is kept and returned unchanged, whatever the
    // mapping does.
    const bool loaded = ZCardConnectivityComponent::ZloadXML(element);
    if (loaded && mapOnLoad && mappedPhysicalDeviceID > 0)
        ZmapPhysicalDevice(mappedPhysicalDeviceID);
    return loaded;
}

bool ZCardBlockDevice::ZloadXMLAttribute(juce::XmlElement* element)
{
    // A failed field load leaves before the control IP step, which depends on the address text
    // that the field list has just filled in.
    if (!ZFieldLevel::ZloadXMLAttribute(element))
        return false;
    ZBlockDeviceSteps::ZapplyLoadedControlIP(*this);
    return true;
}

bool ZCardBlockDevice::ZloadPropertyAttributes(ZPropertyDataList& list, bool editing, bool dragAndDrop)
{
    const bool loaded = ZFieldLevel::ZloadPropertyAttributes(list, editing, dragAndDrop);
    // Added after the inherited properties, and whatever the base call returned; that result alone
    // is handed back.
    ZBlockDeviceSteps::ZaddMakerProperties(list, ZgetDeviceDefinition(), overrideManufacturer, overrideModel);
    return loaded;
}

bool ZCardBlockDevice::ZprintDXFAttribute(juce::OutputStream* stream, juce::Point<int>* origin, juce::Point<int>* size,
                                           unsigned int& handle, unsigned int colour)
{
    if (!zprintBlockImage(stream, origin, size, handle, colour) || !ZisSupportConfigMapping())
        return true;
    // The line names what it shows: the mapped device's IP address.
    ZDeviceProxy* proxy = mappedPhysicalDevice != nullptr ? mappedPhysicalDevice->ZgetDeviceProxy() : nullptr;
    const unsigned char* address = proxy != nullptr ? proxy->ZgetDeviceIPAddress() : nullptr;
    const bool mapped = mappedPhysicalDevice != nullptr;
    const juce::String text = mapped ? "IP : " + ZUtility::ZconvertIpAddressToString(address) : "IP : Not Mapped";
    // DXF y grows upwards while the block's y grows downwards, hence the subtraction. With origin
    // (0, 1000), x 50, y 100, width 120 and height 80, the block's lower edge lies at 1000 - 180 =
    // 820; the text starts at (53, 832), 12 above that edge. It is 114 wide, which leaves 3 units
    // free on each side.
    const int blockWidth = ZSizableComponent::width, blockHeight = ZSizableComponent::height;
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

void ZCardBlockDevice::ZfillBOMList(ZBOMData* row, bool addToList, bool& added, juce::Array<ZBOMData*>& list,
                                     bool newItem, int& itemNumber, int& subItemNumber)
{
    // Tested before anything else because the maker step below dereferences the row. The item
    // numbers and the list stay untouched on this path.
    if (row == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZCardBlockDevice::ZfillBOMList: null bomData");
        return;
    }
    // A missing definition does not stop the row: the maker and inherited steps still run, and
    // only the options text is left out.
    const auto* device = ZgetDeviceDefinition();
    ZBlockDeviceSteps::ZfillBOMMaker(*row, device, overrideManufacturer, overrideModel);
    ZCardConnectivityComponent::ZfillBOMList(row, addToList, added, list, newItem, itemNumber, subItemNumber);
    if (device == nullptr)
        return;

    juce::String options;
    if (device->ioCardConfigurable)
    {
        juce::StringArray labels;
        juce::Array<int> counts;
        // Both limits are needed: the definition says how many slots the device has, and
        // C_numSlots keeps the index inside slotCards if the definition asks for more.
        for (int slot = 0; slot < device->ioCardMax && slot < C_numSlots; ++slot)
        {
            const juce::String label = zcardLabel(slotCards[(size_t) slot].get());
            if (label.isEmpty())
                continue;
            // Cards are grouped by label, not by definition, so two different cards with the same
            // label count as one kind. Slots holding A, B, nothing, A give labels {A, B} and
            // counts {2, 1}, and the text "2 x (A), 1 x (B)".
            const int at = labels.indexOf(label);
            if (at < 0)
            {
                // The two arrays run in parallel: a label and its count share an index, so they
                // must always grow together.
                labels.add(label);
                counts.add(1);
            }
            else
                counts.set(at, counts[at] + 1);
        }
        for (int i = 0; i < labels.size(); ++i)
            options << (i > 0 ? ", " : "") << juce::String(counts[i]) << " x (" << labels[i] << ")";
    }
    // The Dante entry names a fitted Dante card; a device without one lists none.
    const juce::String dante = device->danteOptionAvailable ? zcardLabel(danteOptionCard.get()) : juce::String();
    // Independent of the slot cards, so it may be the first entry; the comma is added only when
    // slot text precedes it.
    if (dante.isNotEmpty())
        options << (options.isNotEmpty() ? ", " : "") << "(1 x " << dante << ")";
    // Appended, not assigned, so text already in the row's options stays in front.
    row->deviceOptions << options;
}

bool ZCardBlockDevice::ZtriggerConnectivityComponentLabelChange(bool, ZComponent*, ZComponent*, bool, juce::String&)
{
    return true;
}

bool ZCardBlockDevice::ZtriggerConnectivityComponentPostLabelChangeProcessing(bool, ZComponent*, ZComponent*,
                                                                               juce::String&)
{
    return true;
}

// ---------------------------------------------------------------- device queries

bool ZCardBlockDevice::ZisDeviceFixedModules()
{
    const auto* device = ZgetDeviceDefinition();
    return device != nullptr && device->fixedModules;
}

ZorvanObjectID ZCardBlockDevice::ZgetNetworkViewGUIObjectID()
{
    const auto* device = ZgetDeviceDefinition();
    if (device == nullptr)
    {
        ZLogger::Zlog(ZLOG_WARNING, "ZCardBlockDevice::ZgetNetworkViewGUIObjectID: Cannot obtain Network View Object "
                                    "ID! Trying Generic Object");
        return 410000;
    }
    // Gives the same generic ID as a missing definition, but without a log entry.
    if (device->deviceModelDefinition == nullptr)
        return 410000;
    return (ZorvanObjectID) device->deviceModelDefinition->networkViewGUIID;
}

bool ZCardBlockDevice::ZisSupportConfigMapping()
{
    const auto* device = ZgetDeviceDefinition();
    if (device == nullptr)
        return false;
    // The Dante option counts only while a card is fitted, so the answer can change during
    // editing. With configMapping false and the option available, an empty Dante slot gives false
    // and a fitted card gives true.
    return device->configMapping || (device->danteOptionAvailable && danteOptionCard != nullptr);
}

void ZCardBlockDevice::ZupdateDanteIONamesFromPhysicalDevice(int& inputs, int& outputs)
{
    ZBlockDeviceSteps::ZrefreshDanteNames(mappedPhysicalDevice, inputPoints, outputPoints, inputs, outputs,
                                          ZBlockDeviceSteps::TransmitText::labelElseName, "ZCardBlockDevice::");
}

juce::String ZCardBlockDevice::ZgetDeviceImageName()
{
    // A mapped device leaves the choice to the base class; the definition's own image and then the
    // default serve only unmapped devices.
    if (mappedPhysicalDevice != nullptr)
        return ZBaseDevice::ZgetDeviceImageName();
    if (const auto* device = ZgetDeviceDefinition())
        return device->image;
    return C_deviceDefaultImageName;
}

int ZCardBlockDevice::ZgetNumIOPoints(ZorvanIOType type, ZorvanIOBehavior direction)
{
    return ZgetPointCountByType((int) type, (int) direction);
}

namespace
{
// A 16-bit value of the device's processor definition; 0 without one.
int zprocessorValue(const ZCardBlockDeviceDefinition* device, juce::uint16 ZDeviceProcessorDefinition::*field)
{
    // The member pointer lets all the limit and module ID queries below share these two null
    // checks. The 16-bit value is widened without a sign, so 0xFFFF comes back as 65535. A result
    // of 0 can mean a stored 0 as well as a missing definition.
    const ZDeviceProcessorDefinition* processor = device != nullptr ? device->processorDefinition : nullptr;
    return processor != nullptr ? (int) (processor->*field) : 0;
}
} // namespace

int ZCardBlockDevice::ZgetDeviceMaxAudioIO()
{
    return zprocessorValue(ZgetDeviceDefinition(), &ZDeviceProcessorDefinition::maxAudioIO);
}

int ZCardBlockDevice::ZgetDeviceMaxNetworkAudioIO()
{
    return zprocessorValue(ZgetDeviceDefinition(), &ZDeviceProcessorDefinition::maxNetworkIO);
}

int ZCardBlockDevice::ZgetDeviceMaxLogicIO()
{
    return zprocessorValue(ZgetDeviceDefinition(), &ZDeviceProcessorDefinition::maxLogicIO);
}

int ZCardBlockDevice::ZgetDeviceMaxControlIO()
{
    return zprocessorValue(ZgetDeviceDefinition(), &ZDeviceProcessorDefinition::maxControlIO);
}

int ZCardBlockDevice::ZgetDeviceMaxTriggerIO()
{
    return zprocessorValue(ZgetDeviceDefinition(), &ZDeviceProcessorDefinition::maxTriggerIO);
}

int ZCardBlockDevice::ZgetDeviceMaxReservedIO()
{
    return zprocessorValue(ZgetDeviceDefinition(), &ZDeviceProcessorDefinition::maxReservedIO);
}

int ZCardBlockDevice::ZgetDeviceHWModuleID()
{
    return zprocessorValue(ZgetDeviceDefinition(), &ZDeviceProcessorDefinition::hwModuleID);
}

int ZCardBlockDevice::ZgetDeviceCPUModuleID()
{
    return zprocessorValue(ZgetDeviceDefinition(), &ZDeviceProcessorDefinition::cpuModuleID);
}

int ZCardBlockDevice::ZgetDeviceSysModuleID()
{
    return zprocessorValue(ZgetDeviceDefinition(), &ZDeviceProcessorDefinition::sysModuleID);
}

// ---------------------------------------------------------------- compile and push

bool ZCardBlockDevice::ZcompileDevice(ZDeviceIDMap&, ZDeviceIDMap&, ZDeviceGenericParameterMap&, ZDeviceDSPTypeMap&,
                                       bool& mapped, juce::String& physicalName, bool& online,
                                       ZorvanDSPNetlistModifiedType& modified, juce::String&,
                                       ZorvanResultStatus& status)
{
    // Both parts are required, since the ID can be set while no physical device is attached; the
    // pointer is dereferenced further down on the strength of this test.
    const bool configMapped = mappedPhysicalDeviceID != 0 && mappedPhysicalDevice != nullptr;
    if (ZisSupportConfigMapping() && !configMapped)
    {
        mapped = false;
        // Skipping is reported through status and mapped; the return value is true on every path
        // of this method.
        status = ZORVAN_RESULT_SKIPPED;
        return true;
    }
    // Checked even when the physical mapping is present: a device that supports both kinds, is
    // mapped, but has controlDeviceID 0 is still skipped here.
    if (ZisSupportControlMapping() && controlDeviceID == 0)
    {
        mapped = false;
        modified = ZORVAN_NETLIST_CONTROL_OVER_IP;
        status = ZORVAN_RESULT_SKIPPED;
        return true;
    }
    mapped = true;
    // The physical mapping takes precedence over control over IP. A device with both reports the
    // name and online state of the physical device, and its control address is not used.
    if (configMapped)
    {
        modified = ZORVAN_NETLIST_NOT_JUDGED;
        online = mappedPhysicalDevice->ZisDeviceOnline();
        const ZDeviceProxy* proxy = mappedPhysicalDevice->ZgetDeviceProxy();
        const ZDeviceID* identity = proxy != nullptr ? proxy->ZgetDeviceIdentity() : nullptr;
        // Without a proxy or an identity the name is emptied, so no earlier value of the caller's
        // string survives.
        physicalName = identity != nullptr ? identity->deviceName : juce::String();
        return true;
    }
    // Reached by a device that needs neither kind of mapping: it counts as mapped, and modified,
    // online, the name and status keep the caller's values.
    if (controlDeviceID == 0)
        return true;
    modified = ZORVAN_NETLIST_CONTROL_OVER_IP;
    // No physical device is attached on this path to ask for its state, so the address text stands
    // in for the name as well.
    online = false;
    physicalName = controlIPText;
    return true;
}


bool ZCardBlockDevice::ZpushProjectToPhysicalDevice(juce::Array<ZPhysicalDevice*>&, bool, bool skipDanteConfiguration,
                                                     juce::String&)
{
    // With the flag set nothing is sent, and the push still reports success.
    if (!skipDanteConfiguration)
        ZBlockDeviceSteps::ZpushDanteSettings(mappedPhysicalDevice, inputPoints, outputPoints, false);
    return true;
}

