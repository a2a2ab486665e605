#include "model/devices/ZVarnelloDevice.h"

ZVarnelloDevice::ZVarnelloDevice(ZPhysicalDevice* physicalDevice) : ZTolmarBaseDevice(physicalDevice) {}

ZVarnelloDevice::~ZVarnelloDevice() = default;
