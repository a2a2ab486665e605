#pragma once
// Physical devices outside the Varnello and Tolmar protocols: VA232 gateways and Raruzoviru
// processors.
#include "proxy/ZVarnelloPhysicalDevice.h"
#include "proxy/raruzoviru/ZRaruzoviruDSPPhysicalDevice.h"

Z_DECLARE_THIN_PHYSICAL_DEVICE(ZVA232PhysicalDevice, ZPhysicalDevice)
