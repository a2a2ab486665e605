// The Zwall wall controller's compile: its page bound to the project's devices and the Lua
// drivers its controls use.
#include "model/devices/ZZwallDevice.h"

#include "model/containers/ZControlPanelKinds.h"
#include "model/devices/ZControlDesignSteps.h"
#include "proxy/tolmar/ZTolmarPhysicalDevice.h"

bool ZZwallDevice::ZcompileDevice(ZDeviceIDMap& devices, ZDeviceIDMap& dspDevices,
                                  ZDeviceGenericParameterMap& parameters, ZDeviceDSPTypeMap& dspTypes, bool& mapped,
                                  juce::String& physicalName, bool& online, ZorvanDSPNetlistModifiedType& modified,
                                  juce::String& message, ZorvanResultStatus& status)
{
    auto* physical = dynamic_cast<ZZwallPhysicalDevice*>(mappedPhysicalDevice);
    if (mappedPhysicalDeviceID == 0 || physical == nullptr)
    {
        mapped = false;
        status = ZORVAN_RESULT_SKIPPED;
        return true;
    }
    mapped = true;
    const ZDeviceProxy* proxy = physical->ZgetDeviceProxy();
    const ZDeviceID* identity = proxy != nullptr ? proxy->ZgetDeviceIdentity() : nullptr;
    physicalName = identity != nullptr ? identity->deviceName : juce::String();
    modified = ZORVAN_NETLIST_NOT_JUDGED;

    int pageStatus = (int) status;
    for (auto* child : ZgetChildList())
        if (auto* page = dynamic_cast<ZWallPanelContainer*>(child))
            if (!page->ZcompilePanel(devices, dspDevices, parameters, dspTypes, pageStatus, message))
            {
                status = (ZorvanResultStatus) pageStatus;
                return false;
            }
    status = (ZorvanResultStatus) pageStatus;

    installedDrivers = ZControlDesignSteps::ZcollectLuaDrivers(ZgetChildList(), &zisWallPage);
    online = physical->ZisDeviceOnline();
    return true;
}
