#include "model/tolmar/ZTolmarDevice.h"

ZTolmarDevice::ZTolmarDevice(ZPhysicalDevice* physicalDevice) : ZVarnelloDevice(physicalDevice) {}

ZTolmarDevice::~ZTolmarDevice() = default;
