#pragma once
// The Dante side of the physical device, for the files that define it: the reading of the Dante
// proxy's identity (the getters and requests are in ZPhysicalDeviceDante.cpp).
#include "proxy/ZPhysicalDevice.h"
#include "proxy/dante/ZDanteDeviceProxy.h"

template <typename Read>
auto ZPhysicalDevice::zreadDanteIdentity(Read&& read) const
{
    const auto* dante = ZgetDanteProxy();
    const ZDanteDeviceID* none = nullptr;
    return dante != nullptr ? dante->ZreadDanteIdentity(read) : read(none);
}
