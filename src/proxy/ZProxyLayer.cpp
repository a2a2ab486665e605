#include "proxy/ZProxyLayer.h"

#include "objects/ZObjectFactory.h"
#include "network/transport/ZNetworkTimer.h"
#include "proxy/ZDSPProxyManager.h"
#include "proxy/ZDantePhysicalDevice.h"
#include "proxy/ZPhysicalDeviceManager.h"
#include "proxy/ZProxyProcessorPool.h"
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
        {"ZTolmarDSPPhysicalDevice", &zcreatePhysicalDevice<ZTolmarDSPPhysicalDevice>},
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
