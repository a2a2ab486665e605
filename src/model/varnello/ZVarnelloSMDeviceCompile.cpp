// The site master's compile: new file and image lists, the pages' pictures (named before the
// pages name them), then the web, scheduler and translator files in the device folder.
#include "model/varnello/ZVarnelloSMDevice.h"

#include "model/devices/ZWebPanelFiles.h"
#include "model/project/ZProjectContainer.h"
#include "model/project/ZProjectScheduleContainer.h"
#include "model/project/ZProjectThirdPartyControlContainer.h"
#include "model/project/ZProjectWebServerContainer.h"
#include "proxy/ZDeviceProxy.h"
#include "proxy/varnello/ZVarnelloPhysicalDevice.h"

bool ZVarnelloSMDevice::ZcompileDevice(ZDeviceIDMap& devices, ZDeviceIDMap& dspDevices,
                                       ZDeviceGenericParameterMap& parameters, ZDeviceDSPTypeMap& dspTypes,
                                       bool& mapped, juce::String& physicalName, bool& online,
                                       ZorvanDSPNetlistModifiedType& modified, juce::String& message,
                                       ZorvanResultStatus& status)
{
    auto* unit = dynamic_cast<ZVarnelloSMPhysicalDevice*>(mappedPhysicalDevice);
    if (mappedPhysicalDeviceID == 0 || unit == nullptr)
    {
        mapped = false;
        status = ZORVAN_RESULT_SKIPPED;
        return true;
    }
    mapped = true;
    physicalName = {};

    const auto deviceID = (juce::uint64) mappedPhysicalDeviceID;
    webFileList = new ZVarnelloWebFileListConfig();
    webFileList->ZsetDeviceID(deviceID);
    webFileList->ZclearArrays();
    panelImageList = new ZPanelImageConfig();
    panelImageList->ZsetDeviceID(deviceID);
    modified = ZORVAN_NETLIST_NOT_JUDGED;

    auto* project = dynamic_cast<ZProjectContainer*>(ZgetContainerProject());
    auto* web = ZgetWebServerContainer();
    auto* schedule = ZgetScheduleContainer();
    auto* thirdParty = ZgetThirdPartyControlContainer();
    if (project == nullptr || web == nullptr || schedule == nullptr || thirdParty == nullptr)
        return false;

    const auto pages = web->ZgetChildList();
    ZgenericGenerateImageList(pages, panelImageList.get(), status, message);
    const juce::File folder = ZgetDeviceFolder(mappedPhysicalDeviceID);
    if (!ZgenericCompileWebPanels(project, devices, dspDevices, parameters, dspTypes, pages, status, message, folder) ||
        !ZgenericCompileScheduler(schedule->ZgetChildList(), status, message, folder) ||
        !ZgenericCompile3rdPartyControl(thirdParty->ZgetChildList(), devices, status, message, folder))
        return false;

    if (auto* proxy = unit->ZgetDeviceProxy(); proxy != nullptr ? proxy->ZisProxyOnline() : unit->ZisDeviceOnline())
        online = true;
    return true;
}

void ZVarnelloSMDevice::ZgenericGenerateImageList(const juce::Array<ZBaseObject*>& children, ZPanelImageConfig* images,
                                                  ZorvanResultStatus& status, juce::String& message)
{
    ZWebPanelFiles::ZgenerateImageList(children, images, status, message);
}
