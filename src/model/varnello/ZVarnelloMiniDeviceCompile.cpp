// The Varnello mini panel device's compile: the mini configuration from its mini pages.
#include "model/varnello/ZVarnelloMiniDevice.h"

#include "model/containers/ZControlPanelKinds.h"
#include "model/devices/ZDSPDeviceSteps.h"
#include "model/varnello/ZVarnelloPanelSteps.h"
#include "proxy/varnello/ZVarnelloPhysicalDevice.h"

bool ZVarnelloMiniDevice::ZgenericCompileMiniDevice(ZDeviceIDMap& devices, ZDeviceIDMap& dspDevices,
                                                    ZDeviceGenericParameterMap& parameters, ZDeviceDSPTypeMap& dspTypes,
                                                    const juce::Array<ZBaseObject*>& children,
                                                    const juce::String& deviceName, ZPhysicalDevice* physical,
                                                    ZVarnelloMiniPanelConfig* config, ZorvanResultStatus& status,
                                                    juce::String& message)
{
    // The cast also fails for a null pointer, so an unmapped device and one mapped to another kind
    // of panel end with the same message.
    if (dynamic_cast<ZVarnelloMiniPhysicalDevice*>(physical) == nullptr)
    {
        message << ZDSPDeviceSteps::ZnotMappedText(deviceName);
        return false;
    }
    // ZcompileMiniPanel takes its status as an int reference, so the enum value is copied out here
    // and back after the loop. With no mini page among the children, the caller's status comes
    // back unchanged and the result is true.
    int pageStatus = (int) status;
    bool compiled = true;
    // Children of other types are passed over. The pages all write into the one configuration, and
    // the first that fails ends the loop, so its status and message are what the caller sees.
    for (auto* child : children)
        if (auto* page = dynamic_cast<ZControlPanelMiniContainer*>(child))
            if (!page->ZcompileMiniPanel(devices, dspDevices, parameters, dspTypes, config, pageStatus, message))
            {
                compiled = false;
                break;
            }
    status = (ZorvanResultStatus) pageStatus;
    return compiled;
}

bool ZVarnelloMiniDevice::ZcompileDevice(ZDeviceIDMap& devices, ZDeviceIDMap& dspDevices,
                                         ZDeviceGenericParameterMap& parameters, ZDeviceDSPTypeMap& dspTypes,
                                         bool& mapped, juce::String& physicalName, bool& online,
                                         ZorvanDSPNetlistModifiedType& modified, juce::String& message,
                                         ZorvanResultStatus& status)
{
    auto* twin = dynamic_cast<ZVarnelloMiniPhysicalDevice*>(mappedPhysicalDevice);
    // A skipped device returns true, so the caller has to read the status or the mapped flag to
    // tell it from a compiled one.
    if (mappedPhysicalDeviceID == 0 || twin == nullptr)
    {
        mapped = false;
        status = ZORVAN_RESULT_SKIPPED;
        return true;
    }
    mapped = true;
    physicalName = ZVarnelloPanelSteps::ZgetPhysicalName(*twin);
    const auto deviceID = (juce::uint64) mappedPhysicalDeviceID;
    // Each compile starts from new images, so no record of an earlier run can remain. Both carry
    // the ID of the mapped device.
    compiledMiniPanel = new ZVarnelloMiniPanelConfig();
    compiledMiniPanel->ZsetDeviceID(deviceID);
    // This image gets only its identity here. Its content arrives at push time, when
    // ZcaptureDesign fills its buffer from the design file.
    compiledSchematic = new ZDSPZorvanSchematic();
    compiledSchematic->ZsetDeviceID(deviceID, juce::String(), 1000);
    modified = ZORVAN_NETLIST_NOT_JUDGED;
    if (!ZgenericCompileMiniDevice(devices, dspDevices, parameters, dspTypes, ZgetChildList(), name, twin,
                                   compiledMiniPanel.get(), status, message))
    {
        zreleaseCompiledImages();
        return false;
    }
    // The flag is only ever raised here and never cleared, so a true that the caller brings in
    // from another device survives an offline panel.
    if (twin->ZisDeviceOnline())
        online = true;
    return true;
}
