// The Varnello PC panel device's compile: the pages bound to the project's devices and
// their pictures gathered into a fresh image list.
#include "model/devices/ZVarnelloPCDevice.h"

#include "model/containers/ZControlPanelContainer.h"
#include "model/devices/ZVarnelloPanelSteps.h"
#include "proxy/ZVarnelloPhysicalDevice.h"

bool ZVarnelloPCDevice::ZgenericGenerateImageList(const juce::Array<ZBaseObject*>& children,
                                                  ZVarnelloPanelImageConfig* images, int& status, juce::String& message)
{
    if (images == nullptr)
        return false;
    for (auto* child : children)
        if (auto* page = dynamic_cast<ZControlPanelContainer*>(child))
            page->ZgenerateImageList(images, status, message);
    return true;
}

bool ZVarnelloPCDevice::ZcompileDevice(ZDeviceIDMap& devices, ZDeviceIDMap& dspDevices,
                                       ZDeviceGenericParameterMap& parameters, ZDeviceDSPTypeMap& dspTypes,
                                       bool& mapped, juce::String& physicalName, bool& online,
                                       ZorvanDSPNetlistModifiedType& modified, juce::String& message,
                                       ZorvanResultStatus& status)
{
    auto* twin = dynamic_cast<ZVarnelloPCPhysicalDevice*>(mappedPhysicalDevice);
    if (mappedPhysicalDeviceID == 0 || twin == nullptr)
    {
        mapped = false;
        status = ZORVAN_RESULT_SKIPPED;
        return true;
    }
    mapped = true;
    physicalName = ZVarnelloPanelSteps::ZgetPhysicalName(*twin);
    modified = ZORVAN_NETLIST_NOT_JUDGED;
    compiledImages = new ZVarnelloPanelImageConfig();
    compiledImages->ZsetDeviceID((juce::uint64) mappedPhysicalDeviceID);
    const auto childList = ZgetChildList();
    if (!ZVarnelloPanelSteps::ZcompilePages(childList, devices, dspDevices, parameters, dspTypes, status, message))
        return false;
    // Every page's pictures go to the panel, PC and touch alike; a picture without bytes adds
    // its line to the message but leaves the compile's status as it is.
    int imageStatus = 0;
    ZVarnelloPCDevice::ZgenericGenerateImageList(childList, compiledImages.get(), imageStatus, message);
    if (twin->ZisDeviceOnline())
        online = true;
    return true;
}
