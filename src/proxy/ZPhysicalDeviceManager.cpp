#include "proxy/ZPhysicalDeviceManager.h"

#include "core/ZLogger.h"
#include "core/ZUtility.h"
#include "proxy/ZListenerCalls.h"
#include "proxy/ZDantePhysicalDevice.h"
#include "proxy/ZTolmarDSPPhysicalDevice.h"

ZPhysicalDeviceManager* ZPhysicalDeviceManager::C_Singleton = nullptr;

const juce::StringArray ZPhysicalDeviceManager::C_danteModuleProductTypes{"Tolmar Module", "ZWP2 Module", "Jov Device",
                                                                          "Pirra Device",
                                                                          "Linux Dante Embedded Platform"};

namespace
{
constexpr ZorvanObjectID C_dantePhysicalDeviceID = 320007;
constexpr ZorvanObjectID C_tolmarDSPPhysicalDeviceID = 320008;

juce::uint64 zkeyOf(const juce::String& text)
{
    return (juce::uint64) text.toUpperCase().hashCode64();
}

juce::String zmacText(const unsigned char* mac)
{
    return mac != nullptr ? ZUtility::ZconvertMacAddressToString(mac).toUpperCase() : juce::String();
}

std::unique_ptr<ZPhysicalDevice> zcreateDevice(ZorvanObjectID id, ZDeviceProxy* proxy)
{
    std::unique_ptr<ZBaseObject> object(ZBaseObject::ZcreateObject(id, nullptr, proxy));
    auto* device = dynamic_cast<ZPhysicalDevice*>(object.get());
    if (device == nullptr)
        return {};
    object.release();
    return std::unique_ptr<ZPhysicalDevice>(device);
}
} // namespace

ZPhysicalDeviceManager::ZPhysicalDeviceManager()
{
    addActionListener(this);
}

ZPhysicalDeviceManager::~ZPhysicalDeviceManager()
{
    {
        const juce::ScopedLock lock(deviceLock);
        newDeviceQueue.clear();
        devices.clear();
    }
    removeActionListener(this);
}

ZPhysicalDeviceManager* ZPhysicalDeviceManager::ZgetInstance()
{
    jassert(C_Singleton != nullptr);
    return C_Singleton;
}

void ZPhysicalDeviceManager::ZcreateInstance()
{
    jassert(C_Singleton == nullptr);
    if (C_Singleton == nullptr)
        C_Singleton = new ZPhysicalDeviceManager();
}

void ZPhysicalDeviceManager::ZdeleteInstance()
{
    delete C_Singleton;
    C_Singleton = nullptr;
}

void ZPhysicalDeviceManager::ZaddDeviceListener(ZPhysicalDeviceListener* listener)
{
    if (listener != nullptr)
        deviceListeners.addIfNotAlreadyThere(listener);
}

void ZPhysicalDeviceManager::ZremoveDeviceListener(ZPhysicalDeviceListener* listener)
{
    deviceListeners.removeFirstMatchingValue(listener);
}

void ZPhysicalDeviceManager::ZaddDeviceRemovalListener(ZPhysicalDeviceListener* listener)
{
    if (listener != nullptr)
        deviceRemovalListeners.addIfNotAlreadyThere(listener);
}

void ZPhysicalDeviceManager::ZremoveDeviceRemovalListener(ZPhysicalDeviceListener* listener)
{
    deviceRemovalListeners.removeFirstMatchingValue(listener);
}

void ZPhysicalDeviceManager::ZproxyAddedHandler(ZBaseProxy* proxy)
{
    auto* deviceProxy = dynamic_cast<ZDeviceProxy*>(proxy);
    if (deviceProxy == nullptr)
    {
        ZLogger::Zlog(
            ZLOG_ERROR,
            "ZPhysicalDeviceManager::ZproxyAddedHandler: Null Device Proxy object to add. Abort Adding Device!");
        return;
    }
    if (auto* dante = dynamic_cast<ZDanteDeviceProxy*>(deviceProxy))
    {
        zaddDanteProxy(dante);
        return;
    }
    auto* tolmarDSP = dynamic_cast<ZTolmarDSPDeviceProxy*>(deviceProxy);
    if (tolmarDSP == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZPhysicalDeviceManager::ZproxyAddedHandler: Unexpected Proxy Type \"" +
                                      juce::String(proxy->objectID) + "\". Abort Adding Device!");
        return;
    }
    if (tolmarDSP->ZgetDeviceDefinitionCache() == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZPhysicalDeviceManager::ZproxyAddedHandler: Tolmar DSP Device Definition is null. "
                                  "Abort Adding Device!");
        return;
    }
    auto device = zcreateDevice(C_tolmarDSPPhysicalDeviceID, deviceProxy);
    if (device == nullptr)
        return;
    ZPhysicalDevice* added = device.get();
    const bool paired = zsearchDanteComponentForZorvanDevice(proxy, added);
    if (zaddDevice(deviceProxy->ZgetDeviceID(), device) && paired)
        ZcallListenersNewestFirst(deviceListeners,
                                  [added](ZPhysicalDeviceListener& l) { l.ZdeviceDanteAddedHandler(added); });
}

void ZPhysicalDeviceManager::zaddDanteProxy(ZDanteDeviceProxy* dante)
{
    const ZDanteDeviceID* identity = dante->ZgetDanteIdentity();
    const juce::String productType = identity != nullptr ? identity->danteDeviceProductType : juce::String();
    if (C_danteModuleProductTypes.contains(productType))
    {
        const juce::String mac = zmacText(dante->ZgetDeviceMacAddress());
        if (auto* device = ZgetDeviceWithDanteMac(mac))
        {
            zpairDante(device, dante);
            return;
        }
        const juce::ScopedLock lock(parkingLock);
        parkedByDanteMac.emplace(zkeyOf(mac), dante);
        return;
    }
    const juce::String name = identity != nullptr ? identity->deviceName.toUpperCase() : juce::String();
    if (ZUtility::ZisZorvanDanteName(name))
        return; // the Dante side of a device of the Varnello families, which are not built yet
    auto device = zcreateDevice(C_dantePhysicalDeviceID, dante);
    if (device != nullptr)
        zaddDevice(dante->ZgetDeviceID(), device);
}

void ZPhysicalDeviceManager::zpairDante(ZPhysicalDevice* device, ZDanteDeviceProxy* dante)
{
    device->ZsetDanteAuxDeviceProxy(dante);
    ZcallListenersNewestFirst(deviceListeners,
                              [device](ZPhysicalDeviceListener& l) { l.ZdeviceDanteAddedHandler(device); });
}

bool ZPhysicalDeviceManager::zsearchDanteComponentForZorvanDevice(ZBaseProxy* proxy, ZPhysicalDevice* device)
{
    auto* tolmarDSP = dynamic_cast<ZTolmarDSPDeviceProxy*>(proxy);
    if (device == nullptr || tolmarDSP == nullptr)
        return false;
    const juce::ScopedLock lock(parkingLock);
    const auto found = parkedByDanteMac.find(zkeyOf(zmacText(tolmarDSP->ZgetDeviceDante1MacAddress())));
    if (found == parkedByDanteMac.end())
        return false;
    device->ZsetDanteAuxDeviceProxy(found->second);
    parkedByDanteMac.erase(found);
    return true;
}

bool ZPhysicalDeviceManager::zaddDevice(juce::uint64 deviceID, std::unique_ptr<ZPhysicalDevice>& device)
{
    const juce::ScopedLock lock(deviceLock);
    const auto found = devices.find(deviceID);
    if (found != devices.end())
    {
        if (found->second != device)
            ZLogger::Zlog(ZLOG_ERROR, "ZPhysicalDeviceManager::ZaddDevice: try to add in duplicate device");
        return false;
    }
    newDeviceQueue.add(device.get());
    devices.emplace(deviceID, std::move(device));
    sendActionMessage(ZBaseProxy::C_actionText[Z_ACTION_DEVICES_QUEUED]);
    return true;
}

void ZPhysicalDeviceManager::ZproxyRemovedHandler(ZBaseProxy* proxy)
{
    auto* deviceProxy = dynamic_cast<ZDeviceProxy*>(proxy);
    if (deviceProxy == nullptr)
        return;
    if (auto* dante = dynamic_cast<ZDanteDeviceProxy*>(deviceProxy))
    {
        // A Dante proxy about to be deleted leaves the device it was paired with and the parking.
        {
            const juce::ScopedLock lock(parkingLock);
            for (auto it = parkedByDanteMac.begin(); it != parkedByDanteMac.end();)
                it = it->second == dante ? parkedByDanteMac.erase(it) : std::next(it);
        }
        const juce::ScopedLock lock(deviceLock);
        for (auto& entry : devices)
            if (entry.second->ZgetDanteAuxDeviceProxy() == dante)
                entry.second->ZsetDanteAuxDeviceProxy(nullptr);
    }
    const juce::ScopedLock lock(deviceLock);
    const auto found = devices.find(deviceProxy->ZgetDeviceID());
    if (found == devices.end() || found->second->ZgetDeviceProxy() != deviceProxy)
        return;
    std::unique_ptr<ZPhysicalDevice> device = std::move(found->second);
    devices.erase(found);
    newDeviceQueue.removeFirstMatchingValue(device.get());
    ZPhysicalDevice* removed = device.get();
    ZcallListenersNewestFirst(deviceRemovalListeners,
                              [removed](ZPhysicalDeviceListener& l) { l.ZdeviceRemovedHandler(removed); });
}

void ZPhysicalDeviceManager::ZproxyUpdatedHandler(ZBaseProxy* proxy)
{
    auto* deviceProxy = dynamic_cast<ZDeviceProxy*>(proxy);
    ZPhysicalDevice* device = deviceProxy != nullptr ? ZgetDevice(deviceProxy->ZgetDeviceID()) : nullptr;
    if (device == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZPhysicalDeviceManager::ZproxyUpdatedHandler: Null Device Proxy object to update. "
                                  "Abort operation!");
        return;
    }
    if (zsearchDanteComponentForZorvanDevice(proxy, device))
        ZcallListenersNewestFirst(deviceListeners,
                                  [device](ZPhysicalDeviceListener& l) { l.ZdeviceDanteAddedHandler(device); });
}

void ZPhysicalDeviceManager::actionListenerCallback(const juce::String& text)
{
    if (text != ZBaseProxy::C_actionText[Z_ACTION_DEVICES_QUEUED])
        return;
    const juce::ScopedLock lock(deviceLock);
    for (int i = 0; i < newDeviceQueue.size(); ++i)
    {
        ZPhysicalDevice* device = newDeviceQueue.getUnchecked(i);
        ZcallListenersNewestFirst(deviceListeners,
                                  [device](ZPhysicalDeviceListener& l) { l.ZdeviceAddedHandler(device); });
    }
    newDeviceQueue.clear();
}

ZPhysicalDevice* ZPhysicalDeviceManager::ZgetDevice(juce::uint64 deviceID)
{
    const juce::ScopedLock lock(deviceLock);
    const auto found = devices.find(deviceID);
    return found != devices.end() ? found->second.get() : nullptr;
}

ZPhysicalDevice* ZPhysicalDeviceManager::ZgetDeviceWithMacName(const juce::String& macText)
{
    const juce::ScopedLock lock(deviceLock);
    for (auto& entry : devices)
    {
        auto* proxy = entry.second->ZgetDeviceProxy();
        const juce::String text =
            proxy != nullptr ? ZUtility::ZconvertMacAddressToString(proxy->ZgetDeviceMacAddress()) : juce::String();
        if (text == macText)
            return entry.second.get();
    }
    return nullptr;
}

ZPhysicalDevice* ZPhysicalDeviceManager::ZgetDeviceWithDanteMac(const juce::String& macText)
{
    const juce::ScopedLock lock(deviceLock);
    for (auto& entry : devices)
    {
        auto* proxy = dynamic_cast<ZTolmarDSPDeviceProxy*>(entry.second->ZgetDeviceProxy());
        if (proxy != nullptr && zmacText(proxy->ZgetDeviceDante1MacAddress()) == macText)
            return entry.second.get();
    }
    return nullptr;
}

bool ZPhysicalDeviceManager::ZgetDeviceListForModel(const juce::String& model, juce::Array<juce::int64>& deviceIDs)
{
    const juce::ScopedLock lock(deviceLock);
    bool appended = false;
    for (auto& entry : devices)
    {
        auto* proxy = entry.second->ZgetDeviceProxy();
        const auto* identity = proxy != nullptr ? proxy->ZgetDeviceIdentity() : nullptr;
        if (identity != nullptr && identity->deviceModelName == model)
        {
            deviceIDs.add((juce::int64) entry.first);
            appended = true;
        }
    }
    return appended;
}

bool ZPhysicalDeviceManager::ZcheckAvailableDeviceName(const juce::String& name)
{
    const juce::ScopedLock lock(deviceLock);
    for (auto& entry : devices)
    {
        auto* proxy = entry.second->ZgetDeviceProxy();
        const auto* identity = proxy != nullptr ? proxy->ZgetDeviceIdentity() : nullptr;
        if (identity != nullptr && identity->deviceName == name)
            return false;
    }
    return true;
}

int ZPhysicalDeviceManager::ZgetNumDevices()
{
    const juce::ScopedLock lock(deviceLock);
    return (int) devices.size();
}
