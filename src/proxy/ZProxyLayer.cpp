#include "proxy/ZProxyLayer.h"

#include "objects/ZObjectFactory.h"
#include "network/transport/ZNetworkTimer.h"
#include "proxy/ZDSPProxyManager.h"
#include "proxy/ZDantePhysicalDevice.h"
#include "proxy/ZPhysicalDeviceManager.h"
#include "proxy/ZProxyProcessorPool.h"
#include "proxy/ZOtherPhysicalDevices.h"
#include "proxy/ZTolmarDSPPhysicalDevice.h"

namespace
{
// Physical devices are built around their proxy, the factory's context.
template <class Device>
ZBaseObject* zcreatePhysicalDevice(const void* context)
{
    return new Device(static_cast<ZDeviceProxy*>(const_cast<void*>(context)));
}

bool zregisterProxyObjects()
{
    static const ZObjectClassCreator classes[] = {
        {"ZPhysicalDevice", &zcreatePhysicalDevice<ZPhysicalDevice>},
        {"ZDantePhysicalDevice", &zcreatePhysicalDevice<ZDantePhysicalDevice>},
        {"ZVarnelloPhysicalDevice", &zcreatePhysicalDevice<ZVarnelloPhysicalDevice>},
        {"ZVarnelloDSPPhysicalDevice", &zcreatePhysicalDevice<ZVarnelloDSPPhysicalDevice>},
        {"ZVarnelloMiniPhysicalDevice", &zcreatePhysicalDevice<ZVarnelloMiniPhysicalDevice>},
        {"ZVarnelloTouchPhysicalDevice", &zcreatePhysicalDevice<ZVarnelloTouchPhysicalDevice>},
        {"ZVarnelloPCPhysicalDevice", &zcreatePhysicalDevice<ZVarnelloPCPhysicalDevice>},
        {"ZVarnelloSMPhysicalDevice", &zcreatePhysicalDevice<ZVarnelloSMPhysicalDevice>},
        {"ZTolmarDSPPhysicalDevice", &zcreatePhysicalDevice<ZTolmarDSPPhysicalDevice>},
        {"ZTolmarControlPhysicalDevice", &zcreatePhysicalDevice<ZTolmarControlPhysicalDevice>},
        {"ZVA232PhysicalDevice", &zcreatePhysicalDevice<ZVA232PhysicalDevice>},
        {"ZZtouchPhysicalDevice", &zcreatePhysicalDevice<ZZtouchPhysicalDevice>},
        {"ZZwallPhysicalDevice", &zcreatePhysicalDevice<ZZwallPhysicalDevice>},
        {"ZTolmarZWPIOPhysicalDevice", &zcreatePhysicalDevice<ZTolmarZWPIOPhysicalDevice>},
        {"ZZWPVessaPhysicalDevice", &zcreatePhysicalDevice<ZZWPVessaPhysicalDevice>},
        {"ZRaruzoviruDSPPhysicalDevice", &zcreatePhysicalDevice<ZRaruzoviruDSPPhysicalDevice>},
    };
    return ZObjectFactory::ZregisterTableClasses(classes, (int) (sizeof(classes) / sizeof(classes[0])));
}
} // namespace

namespace ZProxy
{
void Zinitialise()
{
    const bool registered = zregisterProxyObjects();
    jassertquiet(registered);
    ZProxyProcessorPool::ZcreateInstance();
    ZPhysicalDeviceManager::ZcreateInstance();
    ZPhysicalDeviceManager::ZgetInstance()->ZregisterProxyClass<ZTolmarDSPDeviceProxy>("ZTolmarDSPDeviceProxy");
    ZDSPProxyManager::ZcreateInstance();
    ZDSPProxyManager::ZgetInstance()->ZconstructParamDataTypeCache();
    if (auto* timer = ZNetworkTimerManager::ZgetInstance())
        timer->ZaddTimerListener(ZDSPProxyManager::ZgetInstance());
}

void Zshutdown()
{
    if (auto* timer = ZNetworkTimerManager::ZgetInstance())
        timer->ZremoveTimerListener(ZDSPProxyManager::ZgetInstance());
    ZPhysicalDeviceManager::ZdeleteInstance();
    // The pool waits for the commands in flight while the proxies they run on still exist.
    ZProxyProcessorPool::ZdeleteInstance();
    ZDSPProxyManager::ZdeleteInstance();
}
} // namespace ZProxy
