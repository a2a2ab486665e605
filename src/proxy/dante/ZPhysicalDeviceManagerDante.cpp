#include "proxy/ZPhysicalDeviceManager.h"

#include "core/ZUtility.h"
#include "proxy/dante/ZDanteDeviceProxy.h"
#include "proxy/dante/ZPhysicalDeviceDante.h"

// The registry's Dante part: a Dante proxy becomes a device of its own, or is paired with the
// maker's device it belongs to, or waits parked for that device.

const juce::StringArray ZPhysicalDeviceManager::C_danteModuleProductTypes{"Tolmar Module", "ZWP2 Module", "Jov Device",
                                                                          "Pirra Device",
                                                                          "Linux Dante Embedded Platform"};

namespace
{
constexpr ZorvanObjectID C_dantePhysicalDeviceID = 320007;
} // namespace

void ZPhysicalDeviceManager::zaddDanteProxy(ZDanteDeviceProxy* dante)
{
    const ZDanteDeviceID* identity = dante->ZgetDanteIdentity();
    const juce::String productType = identity != nullptr ? identity->danteDeviceProductType : juce::String();
    const juce::String name = identity != nullptr ? identity->deviceName.toUpperCase() : juce::String();
    if (C_danteModuleProductTypes.contains(productType))
    {
        const juce::String mac = zmacText(dante->ZgetDeviceMacAddress());
        zpairOrPark(ZgetDeviceWithDanteMac(mac), dante, parkedByDanteMac, mac);
        return;
    }
    if (!ZUtility::ZisZorvanDanteName(name))
    {
        auto device = zcreateDevice(C_dantePhysicalDeviceID, dante);
        if (device == nullptr)
            return;
        dante->addActionListener(this);
        zaddDevice(dante->ZgetDeviceID(), device, nullptr);
        zupdateDeviceListXML();
        return;
    }
    zpairOrPark(ZgetDeviceWithMacName(name), dante, parkedByMacName, name);
}

void ZPhysicalDeviceManager::zattachDante(ZPhysicalDevice* device, ZDanteDeviceProxy* dante)
{
    ZPhysicalDeviceDante::ZattachDanteProxy(*device, dante);
    dante->addActionListener(this);
}
