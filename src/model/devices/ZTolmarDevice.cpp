#include "model/devices/ZTolmarDevice.h"

ZTolmarDevice::ZTolmarDevice(ZPhysicalDevice* physicalDevice) : ZVarnelloDevice(physicalDevice) {}

ZTolmarDevice::~ZTolmarDevice() = default;
