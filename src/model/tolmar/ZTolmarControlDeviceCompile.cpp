// The Tolmar control device's compile: its pages bound to the project's devices and the Lua
// drivers their controls use, also before a save.
#include "model/tolmar/ZTolmarControlDevice.h"

#include "model/containers/ZControlPanelContainer.h"
#include "model/devices/ZControlDesignSteps.h"
#include "proxy/ZPhysicalDevice.h"

namespace
{
// Compiles every control-panel page in child order; false at the first that fails.
bool zcompilePages(const juce::Array<ZBaseObject*>& children, ZDeviceIDMap& devices, ZDeviceIDMap& dspDevices,
                   ZDeviceGenericParameterMap& parameters, ZDeviceDSPTypeMap& dspTypes, int& status,
                   juce::String& message)
{
    for (auto* child : children)
        if (auto* page = dynamic_cast<ZControlPanelContainer*>(child))
            if (!page->ZcompilePanel(devices, dspDevices, parameters, dspTypes, status, message))
                return false;
    return true;
}
} // namespace

void ZTolmarControlDevice::ZsaveDevicePreProcessing(ZDeviceIDMap& devices, ZDeviceIDMap& dspDevices,
                                                    ZDeviceGenericParameterMap& parameters, ZDeviceDSPTypeMap& dspTypes)
{
    ZsaveDevicePostProcessing();
    bindingOnSave =
        std::make_unique<ZPanelBindingMaps>(ZPanelBindingMaps{&devices, &dspDevices, &parameters, &dspTypes});
    for (auto* child : ZgetChildList())
        if (auto* page = dynamic_cast<ZControlPanelContainer*>(child))
            page->ZbindOnSave(bindingOnSave.get());
}

void ZTolmarControlDevice::ZsaveDevicePostProcessing()
{
    if (bindingOnSave == nullptr)
        return;
    for (auto* child : ZgetChildList())
        if (auto* page = dynamic_cast<ZControlPanelContainer*>(child))
            page->ZfinishBindingOnSave();
    bindingOnSave.reset();
}

bool ZTolmarControlDevice::ZvalidateDeviceForSave(ZorvanResultStatus& status, juce::String&)
{
    status = ZORVAN_RESULT_SUCCESS;
    return true;
}

bool ZTolmarControlDevice::ZcompileDevice(ZDeviceIDMap& devices, ZDeviceIDMap& dspDevices,
                                          ZDeviceGenericParameterMap& parameters, ZDeviceDSPTypeMap& dspTypes,
                                          bool& mapped, juce::String& physicalName, bool& online,
                                          ZorvanDSPNetlistModifiedType& modified, juce::String& message,
                                          ZorvanResultStatus& status)
{
    ZPhysicalDevice* twin =
        mappedPhysicalDeviceID != 0 && ZisControlTwin(mappedPhysicalDevice) ? mappedPhysicalDevice : nullptr;
    if (twin != nullptr)
    {
        mapped = true;
        const ZDeviceProxy* proxy = twin->ZgetDeviceProxy();
        const ZDeviceID* identity = proxy != nullptr ? proxy->ZgetDeviceIdentity() : nullptr;
        physicalName = identity != nullptr ? identity->deviceName : juce::String();
    }
    else
    {
        mapped = false;
        status = ZORVAN_RESULT_SKIPPED;
    }
    modified = ZORVAN_NETLIST_NOT_JUDGED;

    int pageStatus = (int) status;
    const bool compiled =
        zcompilePages(ZgetChildList(), devices, dspDevices, parameters, dspTypes, pageStatus, message);
    status = (ZorvanResultStatus) pageStatus;
    if (!compiled)
        return false;

    installedDrivers = ZControlDesignSteps::ZcollectLuaDrivers(ZgetChildList(), &zisPanelPage);
    online = twin != nullptr && twin->ZisDeviceOnline();
    return true;
}
