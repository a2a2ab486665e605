// The Varnello DSP device's compile and push: the four images of its mapped processor, the
// verdict on whether the processor must be loaded, and their hand-over to the processor's
// Varnello DSP proxy.
#include "model/varnello/ZVarnelloDSPDevice.h"

#include "core/ZDeviceID.h"
#include "ids/varnello/ZDSPVarnello3rdPartyControlConfig.h"
#include "model/devices/ZDSPDeviceSteps.h"
#include "model/project/ZProjectContainer.h"
#include "proxy/varnello/ZVarnelloPhysicalDevice.h"
#include "proxy/varnello/ZVarnelloDSPDeviceProxy.h"
#include "texts/ZLiteral.h"

namespace
{
bool zisVarnelloProcessor(ZPhysicalDevice* physical)
{
    return dynamic_cast<ZVarnelloDSPPhysicalDevice*>(physical) != nullptr;
}
} // namespace

bool ZVarnelloDSPDevice::ZgenericCompileDSPDevice(ZBaseDevice* device, const juce::Array<ZBaseObject*>& deviceChildren,
                                                  const juce::String& deviceName, ZPhysicalDevice* physical,
                                                  ZDSPZorvanNetlist* netlist, ZDSPZorvanPreset* preset,
                                                  ZDSPZorvanSchematic* schematicImage,
                                                  ZDSPZorvan3rdPartyControlConfig* thirdParty,
                                                  ZorvanResultStatus& status, juce::String& message)
{
    if (!zisVarnelloProcessor(physical))
    {
        message << ZDSPDeviceSteps::ZnotMappedText(deviceName);
        return false;
    }
    return ZDSPDeviceSteps::ZcompileSchematic(device, deviceChildren, deviceName, physical, netlist, preset,
                                              schematicImage, thirdParty, status, message,
                                              "ZVarnelloDSPDevice::ZgenericCompileDSPDevice: ");
}

bool ZVarnelloDSPDevice::ZgenericPushProjectToPhysicalDevice(
    const juce::String& deviceName, const juce::Array<ZBaseObject*>& deviceChildren, juce::int64 childCount,
    ZPhysicalDevice* physical, ZDSPZorvanNetlist* netlist, ZDSPZorvanPreset* preset,
    ZDSPZorvanSchematic* schematicImage, ZDSPZorvan3rdPartyControlConfig* thirdParty,
    juce::Array<ZPhysicalDevice*>& pushed, bool force, juce::String& message)
{
    if (!zisVarnelloProcessor(physical))
    {
        message << ZDSPDeviceSteps::ZnotMappedText(deviceName);
        return false;
    }
    if (netlist == nullptr || preset == nullptr || schematicImage == nullptr || thirdParty == nullptr)
    {
        message << ZLiteral::ZgetLiteral(68) << deviceName << "\n";
        return false;
    }
    juce::Array<ZBaseObject*> counted;
    for (int i = 0; i < deviceChildren.size() && i < childCount; ++i)
        counted.add(deviceChildren.getUnchecked(i));
    if (!ZDSPDeviceSteps::ZhasSchematic(counted))
    {
        message << ZLiteral::ZgetLiteral(69) << deviceName << "\n";
        return false;
    }
    // Another proxy kind takes no Varnello design: the hand-over refuses it with message 67.
    auto* proxy = dynamic_cast<ZVarnelloDSPDeviceProxy*>(physical->ZgetDeviceProxy());
    return ZDSPDeviceSteps::ZhandOverToProxy(
        *physical, proxy,
        force ? ZVarnelloDSPDeviceProxy::C_commandLoadDesignForce : ZVarnelloDSPDeviceProxy::C_commandLoadDesign,
        {juce::var(netlist), juce::var(schematicImage), juce::var(preset), juce::var(thirdParty), juce::var(deviceName)},
        deviceName, pushed, message);
}

bool ZVarnelloDSPDevice::ZcompileDevice(ZDeviceIDMap&, ZDeviceIDMap&, ZDeviceGenericParameterMap&, ZDeviceDSPTypeMap&,
                                        bool& mapped, juce::String& physicalName, bool& online,
                                        ZorvanDSPNetlistModifiedType& modified, juce::String& message,
                                        ZorvanResultStatus& status)
{
    ZPhysicalDevice* processor = mappedPhysicalDevice;
    if (mappedPhysicalDeviceID == 0 || !zisVarnelloProcessor(processor))
    {
        mapped = false;
        status = ZORVAN_RESULT_SKIPPED;
        return true;
    }
    mapped = true;
    auto* proxy = zgetProxy();
    const ZDeviceID* identity = processor->ZgetDeviceProxy() != nullptr
                                    ? processor->ZgetDeviceProxy()->ZgetDeviceIdentity()
                                    : nullptr;
    physicalName = identity != nullptr ? identity->deviceName : juce::String();

    auto* project = zgetProject();
    if (project == nullptr || project->presetList == nullptr)
    {
        // Failures without a text of their own still say why.
        message << ZLiteral::ZgetLiteral(71) << "COM0001\n";
        status = ZORVAN_RESULT_FAILED;
        return false;
    }

    const auto deviceID = (juce::uint64) mappedPhysicalDeviceID;
    zreleaseCompiledImages();
    auto netlist = new ZDSPVarnelloNetlist();
    compiledNetlist = netlist;
    netlist->ZinitializeNetlistHeader(deviceID, 1);
    auto preset = new ZDSPVarnelloPreset();
    compiledPreset = preset;
    preset->ZinitializePresetHeader(deviceID);
    compiledSchematic = new ZDSPZorvanSchematic();
    compiledSchematic->ZsetDeviceID(deviceID, juce::String(), project->powerOnPreset);
    compiled3rdPartyConfig = new ZDSPVarnello3rdPartyControlConfig();
    compiled3rdPartyConfig->ZsetDeviceID(deviceID);

    ZDSPDeviceSteps::ZfillPresetSlots(*project, *compiledPreset, C_numPresetSlots);

    if (!ZgenericCompileDSPDevice(this, ZgetChildList(), name, processor, compiledNetlist.get(), compiledPreset.get(),
                                  compiledSchematic.get(), compiled3rdPartyConfig.get(), status, message))
    {
        zreleaseCompiledImages();
        return false;
    }

    if (!processor->ZisDeviceOnline())
        return true;
    online = true;
    if (proxy == nullptr || compiledNetlist->ZgenerateHash() != proxy->ZgetNetlistHash() ||
        compiledSchematic->ZgetHash() != proxy->ZgetSchematicHash())
    {
        modified = ZORVAN_NETLIST_MODIFIED;
        return true;
    }
    compiledPreset->ZgenerateAllHash();
    // A verdict of 2 from an earlier step stands.
    if (modified == ZORVAN_NETLIST_MODIFIED)
        return true;
    modified = ZORVAN_NETLIST_UNCHANGED;
    for (int id = 0; id < C_numPresetSlots; ++id)
        if (compiledPreset->ZgetHash((juce::uint16) id) != proxy->ZgetPresetHash((juce::uint16) id))
        {
            modified = ZORVAN_NETLIST_MODIFIED;
            break;
        }
    return true;
}

bool ZVarnelloDSPDevice::ZpushProjectToPhysicalDevice(juce::Array<ZPhysicalDevice*>& pushed, bool force,
                                                      bool skipDante, juce::String& message)
{
    if (mappedPhysicalDeviceID == 0 || mappedPhysicalDevice == nullptr)
    {
        zreleaseCompiledImages();
        message << ZDSPDeviceSteps::ZnotMappedText(name);
        return false;
    }
    const auto childList = ZgetChildList();
    const bool result = ZgenericPushProjectToPhysicalDevice(
        name, childList, childList.size(), mappedPhysicalDevice, compiledNetlist.get(), compiledPreset.get(),
        compiledSchematic.get(), compiled3rdPartyConfig.get(), pushed, force, message);
    zreleaseCompiledImages();
    if (!result)
        return false;
    ZVarnelloDevice::ZpushProjectToPhysicalDevice(pushed, force, skipDante, message);
    return true;
}
