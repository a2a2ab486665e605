// The Tolmar DSP device's compile: the four images of its mapped processor, the associated
// control devices' file, and the verdict on whether the processor must be loaded.
#include "model/tolmar/ZTolmarDSPDevice.h"

#include "model/devices/ZDSPDeviceSteps.h"
#include "ids/tolmar/ZDSPTolmar3rdPartyControlConfig.h"
#include "model/containers/ZControlPanelContainer.h"

#include "core/ZLogger.h"
#include "core/ZSafeFile.h"
#include "core/ZSystemSetting.h"
#include "core/ZUtility.h"
#include "core/ZXMLUtility.h"
#include "definitions/tolmar/ZTolmarDeviceDefinition.h"
#include "texts/ZLiteral.h"
#include "core/ZDeviceFiles.h"
#include "proxy/tolmar/ZTolmarDSPDeviceProxy.h"
#include "proxy/raruzoviru/ZRaruzoviruDSPPhysicalDevice.h"
#include "proxy/tolmar/ZTolmarDSPPhysicalDevice.h"
#include "model/controllogic/ZControlSchematicContainer.h"
#include "model/project/ZProjectContainer.h"
#include "model/project/ZProjectPreset.h"
#include "model/tolmar/ZTolmarControlDevice.h"
#include "model/schematic/ZSchematicContainer.h"

namespace
{
const char* const c_controlDevicesFileName = "ZTouchConfig.xml";

// The processors the shared compile accepts.
bool zisCompilableProcessor(ZPhysicalDevice* physical)
{
    return dynamic_cast<ZTolmarDSPPhysicalDevice*>(physical) != nullptr ||
           dynamic_cast<ZRaruzoviruDSPPhysicalDevice*>(physical) != nullptr;
}

// The associated control devices' file: the project file's header, each Tolmar control
// device's element, the footer.
bool zwriteControlDevicesFile(const juce::File& file, const juce::Array<ZBaseDevice*>& devices)
{
    const char* const log = "ZTolmarDSPDevice::ZgenericCompileDSPDevice: ";
    return ZSafeFile::ZwriteLogged(file, log, false,
                                   [&](juce::OutputStream& stream)
                                   {
                                       if (!ZXMLUtility::ZwriteXMLHeader(&stream, ZORVAN_XML_PROJECT))
                                       {
                                           ZLogger::Zlog(ZLOG_ERROR, juce::String(log) + "Error writing header");
                                           return false;
                                       }
                                       for (auto* entry : devices)
                                           if (auto* control = dynamic_cast<ZTolmarControlDevice*>(entry))
                                               if (!control->ZupdateXML(&stream, true, false, false))
                                                   return false;
                                       if (!ZXMLUtility::ZwriteXMLFooter(&stream))
                                       {
                                           ZLogger::Zlog(ZLOG_ERROR, juce::String(log) + "Error writing footer");
                                           return false;
                                       }
                                       return true;
                                   });
}
} // namespace

bool ZTolmarDSPDevice::ZcompileDevice(ZDeviceIDMap&, ZDeviceIDMap& dspDevices, ZDeviceGenericParameterMap&,
                                      ZDeviceDSPTypeMap&, bool& mapped, juce::String& physicalName, bool& online,
                                      ZorvanDSPNetlistModifiedType& modified, juce::String& message,
                                      ZorvanResultStatus& status)
{
    auto* processor = dynamic_cast<ZTolmarDSPPhysicalDevice*>(mappedPhysicalDevice);
    bool go = false;
    if (const bool result = zbeginCompile(processor, mapped, physicalName, message, status, go); !go)
        return result;
    juce::String controlDevicesDigest;
    if (!zcompileImages(processor, dspDevices, new ZDSPTolmarNetlist(), new ZDSPTolmarPreset(), controlDevicesDigest,
                        status, message))
        return false;
    // The images wait for the push: the preset slots keep only what they hold.
    compiledPreset->ZreleaseUnusedSpace();

    if (!processor->ZisDeviceOnline())
        return true;
    online = true;
    if ((int) ZgetSchematicSamplingRate() != processor->ZgetPhysicalDeviceSamplingRate())
        modified = ZORVAN_NETLIST_SAMPLING_RATE_DIFFERS;
    else if (compiledNetlist->ZgenerateHash() != processor->ZgetPhysicalDeviceNetlistHash() ||
             compiledSchematic->ZgetHash() != processor->ZgetPhysicalDeviceSchematicHash() ||
             controlDevicesDigest != processor->ZgetPhysicalZtouchConfigFileHash())
        modified = ZORVAN_NETLIST_MODIFIED;
    else
    {
        compiledPreset->ZgenerateAllHash();
        modified = ZORVAN_NETLIST_UNCHANGED;
        for (int id = 0; id < C_numPresetSlots; ++id)
            if (compiledPreset->ZgetHash((juce::uint16) id) !=
                processor->ZgetPhysicalDevicePresetHash((unsigned short) id))
            {
                modified = ZORVAN_NETLIST_MODIFIED;
                break;
            }
    }
    return true;
}

bool ZTolmarDSPDevice::zcompileImages(ZPhysicalDevice* processor, const ZDeviceIDMap& dspDevices,
                                      ZDSPTolmarNetlist::Ptr netlist, ZDSPTolmarPreset::Ptr preset,
                                      juce::String& controlDevicesDigest, ZorvanResultStatus& status,
                                      juce::String& message)
{
    auto* project = zgetProject();
    const auto* device = zgetDefinition();

    juce::Array<juce::int64> groupIDs;
    for (const auto& entry : dspDevices)
        groupIDs.add(entry.second);

    const auto deviceID = (juce::uint64) mappedPhysicalDeviceID;
    compiledNetlist = netlist;
    netlist->ZinitializeNetlistHeader(deviceID, (juce::uint32) device->ZgetNumOfDSPCore());
    compiledPreset = preset;
    preset->ZinitializePresetHeader(deviceID);
    compiledSchematic = new ZDSPZorvanSchematic();
    compiledSchematic->ZsetDeviceID(deviceID, project->projectID, project->powerOnPreset);
    compiledSchematic->ZsetProjectGroupID(groupIDs);
    compiled3rdPartyConfig = new ZDSPTolmar3rdPartyControlConfig();
    compiled3rdPartyConfig->ZsetDeviceID(deviceID);

    ZDSPDeviceSteps::ZfillPresetSlots(*project, *preset, C_numPresetSlots);

    if (builtInControlDevice != nullptr)
        builtInControlDevice->ZupdateTolmarControlObjectTargetDeviceID(componentID, mappedPhysicalDeviceID);
    zretargetProjectPages(mappedPhysicalDeviceID);

    if (controllerOption && project->controlSchematic != nullptr)
    {
        juce::uint32 parameterCount = 0, meterCount = 0;
        if (!project->controlSchematic->ZgenerateNetlistParam(parameterCount, meterCount, netlist.get(), status,
                                                              message))
        {
            zreleaseCompiledImages();
            return false;
        }
    }

    if (!ZgenericCompileDSPDevice(this, ZgetChildList(), name, processor, netlist.get(), preset.get(),
                                  compiledSchematic.get(), compiled3rdPartyConfig.get(), associatedControlDevices,
                                  controlDevicesDigest, status, message))
    {
        zreleaseCompiledImages();
        return false;
    }

    netlist->ZsetOptionBytes(webOption ? 1 : 0, scheduleOption ? 1 : 0, controllerOption ? 1 : 0);
    zgenerateDeviceCardConfigInfo(netlist.get());
    return true;
}

bool ZTolmarDSPDevice::ZgenericCompileDSPDevice(ZBaseDevice* device, const juce::Array<ZBaseObject*>& deviceChildren,
                                                const juce::String& deviceName, ZPhysicalDevice* physical,
                                                ZDSPTolmarNetlist* netlist, ZDSPTolmarPreset* preset,
                                                ZDSPZorvanSchematic* schematicImage,
                                                ZDSPTolmar3rdPartyControlConfig* thirdParty,
                                                const juce::Array<ZBaseDevice*>& associatedDevices,
                                                juce::String& controlDevicesDigest, ZorvanResultStatus& status,
                                                juce::String& message)
{
    if (!zisCompilableProcessor(physical))
    {
        message << ZDSPDeviceSteps::ZnotMappedText(deviceName);
        return false;
    }
    if (!ZDSPDeviceSteps::ZcompileSchematic(device, deviceChildren, deviceName, physical, netlist, preset,
                                            schematicImage, thirdParty, status, message,
                                            "ZTolmarDSPDevice::ZgenericCompileDSPDevice: "))
        return false;

    controlDevicesDigest = juce::String();
    if (associatedDevices.isEmpty())
        return true;

    const juce::File controlFile = ZDeviceFiles::ZgetDeviceTemporaryFile(
        (juce::uint64) ZDSPDeviceSteps::ZgetProcessorID(physical), c_controlDevicesFileName);
    if (controlFile.existsAsFile())
        controlFile.deleteFile();
    if (!zwriteControlDevicesFile(controlFile, associatedDevices))
    {
        // The load would go on without the file the processor is told to take.
        message << ZLiteral::ZgetLiteral(71) << "COM0001\n";
        status = ZORVAN_RESULT_FAILED;
        return false;
    }
    controlDevicesDigest = ZUtility::ZgenerateFileHashCode(controlFile);
    return true;
}

void ZTolmarDSPDevice::zgenerateDeviceCardConfigInfo(ZDSPZorvanNetlist* netlist)
{
    auto* tolmar = dynamic_cast<ZDSPTolmarNetlist*>(netlist);
    const auto* device = zgetDefinition();
    if (tolmar == nullptr || device == nullptr || !(device->ioCardConfigurable || device->hasHardcodedCards))
        return;
    tolmar->ZclearCardConfig();
    if (device->hasHardcodedCards)
    {
        if (device->hardcodedCardIDs.size() > (int) ZDSPTolmarNetlist::C_maxCards)
            return;
        for (int id : device->hardcodedCardIDs)
            tolmar->ZaddCardConfig((juce::uint32) id);
        return;
    }
    const int slots = juce::jmin(device->ioCardMax, (int) ZDSPTolmarNetlist::C_maxCards);
    for (int slot = 0; slot < slots; ++slot)
    {
        const auto& card = slotCards[(size_t) slot];
        tolmar->ZaddCardConfig(card != nullptr ? (juce::uint32) card->objectID : ZDSPTolmarNetlist::C_emptyCardSlot);
    }
}

bool ZTolmarDSPDevice::ZgetProcessorOptionRecord(bool& schedulerOn, juce::String& schedulerDigest, bool& controllerOn,
                                                 juce::String& controllerDigest)
{
    auto* processor = dynamic_cast<ZTolmarDSPPhysicalDevice*>(mappedPhysicalDevice);
    if (mappedPhysicalDeviceID == 0 || processor == nullptr)
        return false;
    schedulerOn = controllerOn = false;
    schedulerDigest = controllerDigest = juce::String();
    auto* proxy = processor->ZgetTolmarDSPDeviceProxy();
    if (const auto* record = proxy != nullptr ? proxy->ZgetTolmarDeviceID() : nullptr)
    {
        schedulerOn = record->deviceSchedulerEnabled;
        schedulerDigest = record->deviceSchedulerHash;
        controllerOn = record->deviceControllerEnabled;
        controllerDigest = record->deviceControllerHash;
    }
    return true;
}

bool ZTolmarDSPDevice::ZretreveDataFromPhysicalDevice(ZorvanResultStatus&, juce::String&)
{
    auto* processor = dynamic_cast<ZTolmarDSPPhysicalDevice*>(mappedPhysicalDevice);
    if (processor != nullptr && processor->ZisDeviceOnline())
        for (auto* child : children)
            if (auto* schematic = dynamic_cast<ZSchematicContainer*>(child))
                schematic->ZsetCurrentValueFromPhysicalDevice(mappedPhysicalDeviceID);
    return true;
}

bool ZTolmarDSPDevice::zbeginCompile(ZPhysicalDevice* processor, bool& mapped, juce::String& physicalName,
                                     juce::String& message, ZorvanResultStatus& status, bool& go)
{
    go = false;
    if (mappedPhysicalDeviceID == 0 || processor == nullptr)
    {
        mapped = false;
        status = ZORVAN_RESULT_SKIPPED;
        return true;
    }
    mapped = true;
    physicalName = zprocessorName(processor);
    auto* project = zgetProject();
    if (project == nullptr || project->presetList == nullptr || zgetDefinition() == nullptr)
    {
        // Failures without a text of their own still say why.
        message << ZLiteral::ZgetLiteral(71) << "COM0001\n";
        status = ZORVAN_RESULT_FAILED;
        return false;
    }
    go = true;
    return true;
}

juce::String ZTolmarDSPDevice::zprocessorName(ZPhysicalDevice* physical)
{
    auto* proxy = physical != nullptr ? physical->ZgetDeviceProxy() : nullptr;
    auto* identity = proxy != nullptr ? proxy->ZgetDeviceIdentity() : nullptr;
    return identity != nullptr ? identity->deviceName : juce::String();
}
