#pragma once
// Physical devices outside the Varnello and Tolmar protocols: VA232 gateways and Raruzoviru
// processors.
#include "proxy/ZVA232PhysicalDevice.h"
#include "proxy/ZVarnelloPhysicalDevice.h"
#include "proxy/raruzoviru/ZRaruzoviruDSPPhysicalDevice.h"
