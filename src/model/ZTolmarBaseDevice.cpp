/*
 * Joins the block's connectivity component to the device base. Loading, saving, properties and
 * drawing go to the component side, while mapping to a physical device goes to ZBaseDevice and
 * then marks the parent as modified. Most device queries read the record from ZgetTolmarDefinition
 * and have a fixed answer for when there is none. ZcompileDevice uses the mapping state together
 * with those queries to decide whether the device takes part in a compile, and the push steps
 * simply report success.
 */
#include "model/ZTolmarBaseDevice.h"

#include "core/ZFieldTable.h"
#include "core/ZLogger.h"
#include "core/ZThreadRules.h"
#include "definitions/ZDeviceModelDefinition.h"
#include "definitions/ZDeviceProcessorDefinition.h"
#include "definitions/ZIOBoardDefinition.h"
#include "definitions/ZTolmarDeviceDefinition.h"
#include "objects/ZIO.h"
#include "texts/ZLiteral.h"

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
    // ZloadXML reads this flag, so code that wants a device loaded without attaching it to
    // hardware has to clear it after initialisation and before the load.
    mapOnLoad = true;
    ZCardConnectivityComponent::ZobjectInitialize();
}

void ZTolmarBaseDevice::ZobjectClone(ZBaseObject* target, bool asNewObject)
{
    // The base copy runs before the type check, and the check only logs: a target of another class
    // still receives what the base copies.
    ZCardConnectivityComponent::ZobjectClone(target, asNewObject);
    if (dynamic_cast<ZTolmarBaseDevice*>(target) == nullptr)
        ZLogger::Zlog(ZLOG_ERROR, "ZTolmarBaseDevice::ZobjectClone: Invalid object type!");
}

bool ZTolmarBaseDevice::ZloadXML(juce::XmlElement* element)
{
    const bool loaded = ZCardConnectivityComponent::ZloadXML(element);
    // Mapping waits until the base load has succeeded, because the physical ID has to be in place
    // by then. Its result is ignored on purpose of the return value: a project still loads when
    // the device cannot be mapped. A mapping that succeeds also marks the parent as modified, even
    // though it happens during a load.
    if (loaded && mapOnLoad && mappedPhysicalDeviceID > 0)
        ZmapPhysicalDevice(mappedPhysicalDeviceID);
    return loaded;
}

bool ZTolmarBaseDevice::ZloadXMLAttribute(juce::XmlElement* element)
{
    if (!ZCardConnectivityComponent::ZloadXMLAttribute(element))
        return false;
    return true;
}

bool ZTolmarBaseDevice::ZupdateXMLAttribute(juce::OutputStream* stream, bool panelTarget, bool deviceTarget)
{
    return ZCardConnectivityComponent::ZupdateXMLAttribute(stream, panelTarget, deviceTarget);
}

bool ZTolmarBaseDevice::ZloadPropertyAttributes(ZPropertyDataList& list, bool editing, bool dragAndDrop)
{
    return ZCardConnectivityComponent::ZloadPropertyAttributes(list, editing, dragAndDrop);
}

bool ZTolmarBaseDevice::ZprintDXFAttribute(juce::OutputStream* stream, juce::Point<int>* origin, juce::Point<int>* size,
                                           unsigned int& handle, unsigned int colour)
{
    return ZCardConnectivityComponent::ZprintDXFAttribute(stream, origin, size, handle, colour);
}

void ZTolmarBaseDevice::ZfillBOMList(ZBOMData* row, bool addToList, bool& added, juce::Array<ZBOMData*>& list,
                                     bool newItem, int& itemNumber, int& subItemNumber)
{
    ZCardConnectivityComponent::ZfillBOMList(row, addToList, added, list, newItem, itemNumber, subItemNumber);
}

bool ZTolmarBaseDevice::ZpropagateChildModifiedState(bool modifiedState)
{
    ZCardConnectivityComponent::ZpropagateChildModifiedState(modifiedState);
    // The state is handed down after the block itself has taken it. Children that are not
    // components have no such state and are skipped.
    for (auto* child : children)
        if (auto* component = dynamic_cast<ZComponent*>(child))
            component->ZpropagateChildModifiedState(modifiedState);
    return true;
}

bool ZTolmarBaseDevice::ZtriggerConnectivityComponentCheckLabelName(bool propagate, ZComponent* source,
                                                                    ZComponent* origin, juce::String& name,
                                                                    juce::String& message)
{
    return ZCardConnectivityComponent::ZtriggerConnectivityComponentCheckLabelName(propagate, source, origin, name,
                                                                                   message);
}

// Accepts every label change and leaves the text as it is; the name check above is the one that
// goes to the base.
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
    // Without a definition the base supplies the model name, whereas the two physical names below
    // come back empty.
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

bool ZTolmarBaseDevice::ZisDeviceFixedArchitecture()
{
    const auto* device = ZgetTolmarDefinition();
    // An unknown device counts as having a fixed architecture, while ZisDeviceFixedModules answers
    // false for it. The two defaults differ, so they cannot share a helper with one default.
    return device != nullptr ? device->fixedArchitecture : true;
}

bool ZTolmarBaseDevice::ZisDeviceFixedModules()
{
    const auto* device = ZgetTolmarDefinition();
    return device != nullptr && device->fixedModules;
}

bool ZTolmarBaseDevice::ZcheckConfigIPUsed(juce::String& ip, juce::String&)
{
    // No address is reported as used, and neither text is changed.
    juce::ignoreUnused(ip);
    return false;
}

ZorvanObjectID ZTolmarBaseDevice::ZgetNetworkViewGUIObjectID()
{
    const auto* device = ZgetTolmarDefinition();
    // Both gaps end at the generic object 410000, but only a missing definition is logged; a
    // definition without a model record falls back silently.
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

bool ZTolmarBaseDevice::ZmapPhysicalDevice(juce::int64 id)
{
    // The parent is marked only when the base reports success, so a failed attempt does not make
    // the project look changed.
    const bool mapped = ZBaseDevice::ZmapPhysicalDevice(id);
    if (mapped)
        ZpropagateParentModifiedState(true);
    return mapped;
}

// Unlike mapping, this marks the parent as modified and returns true whatever the base call did,
// even if nothing was mapped. The two control ID methods below work the same way.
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
    // The second way needs both the definition's permission and a fitted card. With configMapping
    // false and danteOptionAvailable true, the answer is false while danteOptionCard is null and
    // true once it is set. The result can therefore change during a session and should not be
    // cached; ZcompileDevice asks for it on each run.
    return device->configMapping || (device->danteOptionAvailable && danteOptionCard != nullptr);
}

bool ZTolmarBaseDevice::ZisSupportControlMapping()
{
    const auto* device = ZgetTolmarDefinition();
    return device != nullptr && device->controlMapping;
}

// Leaves both numbers as the caller passed them.
void ZTolmarBaseDevice::ZupdateDanteIONamesFromPhysicalDevice(int&, int&) {}

juce::String ZTolmarBaseDevice::ZgetDeviceImageName()
{
    // A mapped device takes its picture from the base; the definition's image serves only while no
    // physical device is attached, and the default image when there is no definition either.
    if (mappedPhysicalDevice != nullptr)
        return ZBaseDevice::ZgetDeviceImageName();
    if (const auto* device = ZgetTolmarDefinition())
        return device->image;
    return C_deviceDefaultImageName;
}

int ZTolmarBaseDevice::ZgetDSPDeviceType()
{
    const auto* device = ZgetTolmarDefinition();
    // 0 when there is no definition. ZTolmarDSPDevice replaces this lookup with a constant.
    return device != nullptr ? device->dspDeviceType : 0;
}

int ZTolmarBaseDevice::ZgetNumIOPoints(ZorvanIOType type, ZorvanIOBehavior direction)
{
    return ZgetPointCountByType((int) type, (int) direction);
}

namespace
{
// Folds two null cases into one, a missing device definition and a definition without a processor,
// so each limit query below needs a single test.
const ZDeviceProcessorDefinition* zprocessorOf(const ZTolmarDeviceDefinition* device)
{
    return device != nullptr ? device->processorDefinition : nullptr;
}
} // namespace

int ZTolmarBaseDevice::ZgetDeviceMaxAudioIO()
{
    const auto* processor = zprocessorOf(ZgetTolmarDefinition());
    // 0 means either a limit of zero or no processor record; callers cannot tell them apart. The
    // other limits read from the processor behave the same.
    return processor != nullptr ? (int) processor->maxAudioIO : 0;
}

int ZTolmarBaseDevice::ZgetDeviceMaxNetworkAudioIO()
{
    const auto* processor = zprocessorOf(ZgetTolmarDefinition());
    return processor != nullptr ? (int) processor->maxNetworkIO : 0;
}

int ZTolmarBaseDevice::ZgetDeviceMaxLogicIO()
{
    const auto* processor = zprocessorOf(ZgetTolmarDefinition());
    return processor != nullptr ? (int) processor->maxLogicIO : 0;
}

int ZTolmarBaseDevice::ZgetDeviceMaxControlIO()
{
    const auto* processor = zprocessorOf(ZgetTolmarDefinition());
    return processor != nullptr ? (int) processor->maxControlIO : 0;
}

int ZTolmarBaseDevice::ZgetDeviceMaxTriggerIO()
{
    const auto* processor = zprocessorOf(ZgetTolmarDefinition());
    return processor != nullptr ? (int) processor->maxTriggerIO : 0;
}

int ZTolmarBaseDevice::ZgetDeviceMaxReservedIO()
{
    const auto* processor = zprocessorOf(ZgetTolmarDefinition());
    return processor != nullptr ? (int) processor->maxReservedIO : 0;
}

int ZTolmarBaseDevice::ZgetDeviceMaxHWChannel()
{
    // Channel maximums come from the device definition but the matching module IDs from its
    // processor. A device without a processor record can thus report channels here and still give
    // 0 from ZgetDeviceHWModuleID; the CPU and Sys pairs are split in the same way.
    const auto* device = ZgetTolmarDefinition();
    return device != nullptr ? (int) device->maxHWChannel : 0;
}

int ZTolmarBaseDevice::ZgetDeviceHWModuleID()
{
    const auto* processor = zprocessorOf(ZgetTolmarDefinition());
    return processor != nullptr ? (int) processor->hwModuleID : 0;
}

int ZTolmarBaseDevice::ZgetDeviceMaxCPUChannel()
{
    const auto* device = ZgetTolmarDefinition();
    return device != nullptr ? (int) device->maxCPUChannel : 0;
}

int ZTolmarBaseDevice::ZgetDeviceCPUModuleID()
{
    const auto* processor = zprocessorOf(ZgetTolmarDefinition());
    return processor != nullptr ? (int) processor->cpuModuleID : 0;
}

int ZTolmarBaseDevice::ZgetDeviceMaxSysChannel()
{
    const auto* device = ZgetTolmarDefinition();
    return device != nullptr ? (int) device->maxSysChannel : 0;
}

int ZTolmarBaseDevice::ZgetDeviceSysModuleID()
{
    const auto* processor = zprocessorOf(ZgetTolmarDefinition());
    return processor != nullptr ? (int) processor->sysModuleID : 0;
}

// ---------------------------------------------------------------- compile and push

bool ZTolmarBaseDevice::ZcompileDevice(ZDeviceIDMap&, ZDeviceIDMap&, ZDeviceGenericParameterMap&, ZDeviceDSPTypeMap&,
                                       bool& mapped, juce::String& physicalName, bool& online,
                                       ZorvanDSPNetlistModifiedType& modified, juce::String&,
                                       ZorvanResultStatus& status)
{
    // Both parts are required: the ID can be known from the project while no physical device
    // object is attached, and that counts as unmapped.
    const bool configMapped = mappedPhysicalDeviceID != 0 && mappedPhysicalDevice != nullptr;
    // A device that needs a configuration mapping and has none is skipped. That is not an error:
    // the method returns true, with mapped false and the status telling the caller why nothing was
    // compiled. The modified value is left alone here, unlike in the next case.
    if (ZisSupportConfigMapping() && !configMapped)
    {
        mapped = false;
        status = ZORVAN_RESULT_SKIPPED;
        return true;
    }
    // Checked even when the configuration mapping is in place, so a device that supports both
    // needs both. With a physical device attached and controlDeviceID 0 it is still skipped.
    if (ZisSupportControlMapping() && controlDeviceID == 0)
    {
        mapped = false;
        modified = ZORVAN_NETLIST_CONTROL_OVER_IP;
        status = ZORVAN_RESULT_SKIPPED;
        return true;
    }
    // From here on the status is not written, so the caller has to set it before the call.
    mapped = true;
    // The configuration mapping takes precedence: when a control ID is set as well, the control
    // address is not used. The netlist state is left unjudged, and online and the name are reset.
    if (configMapped)
    {
        modified = ZORVAN_NETLIST_NOT_JUDGED;
        online = false;
        physicalName = juce::String();
        return true;
    }
    // Reached by a device that needs no mapping and has none. It counts as mapped, while modified,
    // online and the name keep the caller's values.
    if (controlDeviceID == 0)
        return true;
    // Only the control ID is set, so the device is reached over IP and its control address text
    // stands in for a physical name.
    modified = ZORVAN_NETLIST_CONTROL_OVER_IP;
    online = false;
    physicalName = controlIPText;
    return true;
}

// This and the next two push steps do no work and leave their arguments untouched, so a device
// class that has something to send must override them.
bool ZTolmarBaseDevice::ZpushProjectPreProcessing(ZorvanResultStatus&, juce::String&)
{
    return true;
}

bool ZTolmarBaseDevice::ZpushProjectToPhysicalDevice(juce::Array<ZPhysicalDevice*>&, bool, bool, juce::String&)
{
    return true;
}

bool ZTolmarBaseDevice::ZpushProjectPostProcessing(ZorvanResultStatus&, juce::String&)
{
    return true;
}
