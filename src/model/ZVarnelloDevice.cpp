/*
 * Adds no construction or cleanup of its own to ZTolmarBaseDevice.
 */
#include "model/ZVarnelloDevice.h"

ZVarnelloDevice::ZVarnelloDevice(ZPhysicalDevice* physicalDevice) : ZTolmarBaseDevice(physicalDevice) {}

ZVarnelloDevice::~ZVarnelloDevice() = default;
