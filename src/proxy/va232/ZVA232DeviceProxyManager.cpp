#include "proxy/va232/ZVA232DeviceProxyManager.h"

ZVA232DeviceProxyManager::ZVA232DeviceProxyManager() : ZFamilyProxyManager("ZVA232DeviceProxyManager") {}

void ZVA232DeviceProxyManager::ZVA232DeviceInfoReceived(unsigned long long deviceID, ZVA232DeviceID* identity,
                                                        bool online)
{
    if (identity == nullptr)
        return;
    // The gateway is known by the ID the service derived from its MAC address.
    if (identity->deviceID != deviceID)
    {
        ZVA232DeviceID keyed;
        {
            std::lock_guard<std::recursive_mutex> guard(identity->fieldLock);
            keyed.ZcopyFromIDObject(identity, false);
        }
        keyed.deviceID = deviceID;
        ZVA232DeviceInfoReceived(deviceID, &keyed, online);
        return;
    }
    auto proxy = zhold(deviceID);
    bool added = false;
    if (!proxy)
    {
        auto copy = std::make_unique<ZVA232DeviceID>();
        {
            std::lock_guard<std::recursive_mutex> guard(identity->fieldLock);
            copy->ZcopyFromIDObject(identity, false);
        }
        // The factory builds the proxy around the copy, which it then owns.
        auto made =
            ZcreateObjectOwning<ZVA232DeviceProxy>(ZVA232DeviceProxy::C_objectID, std::move(copy), Z_OBJECT_KIND_PROXY);
        if (made == nullptr)
            return;
        proxy = zenter(deviceID, std::move(made), {}, ZLOG_WARNING, added);
    }
    if (added)
        zannounce(deviceID, proxy.get());
    else
        proxy->ZcheckAndUpdateDeviceID(identity);
    proxy->ZsetDeviceOnlineStatus(online);
    proxy->ZsetReadyStatus(online ? Z_DEVICE_READY : Z_DEVICE_NOT_READY);
}

bool ZVA232DeviceProxyManager::zremoveDeviceProxy(juce::uint64 deviceID)
{
    ZFamilyProxyManager::zremoveDeviceProxy((juce::int64) deviceID);
    return true;
}
