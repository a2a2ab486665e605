/*
 * Forwards the physical device to the block device base and keeps no state of its own.
 */
#include "model/varnello/ZVarnelloDevice.h"

ZVarnelloDevice::ZVarnelloDevice(ZPhysicalDevice* physicalDevice) : ZCardBlockDevice(physicalDevice) {}

ZVarnelloDevice::~ZVarnelloDevice() = default;
