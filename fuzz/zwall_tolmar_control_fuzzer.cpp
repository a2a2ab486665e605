// Wall-controller and Tolmar control device elements: any bytes as a ZWALL_DEVICE or
// TOLMAR_CONTROL_DEVICE element read by the class its DEF_ID names, as the project reader
// does; what loads saves, loads again and saves the same.
#include "ZFuzzDeviceElement.h"
#include "model/tolmar/ZTolmarControlDevice.h"
#include "model/devices/ZZwallDevice.h"

extern "C" int zfuzz_zwall_tolmar_control_fuzzer(const uint8_t* data, size_t size)
{
    zfuzz::ZfuzzDeviceElement<ZZwallDevice>(data, size, "ZWALL_DEVICE", "ZZwallDevice");
    zfuzz::ZfuzzDeviceElement<ZZwallDevice>(data, size, "ZWALL_DEVICE", "ZZWPVessaDevice");
    zfuzz::ZfuzzDeviceElement<ZTolmarControlDevice>(data, size, "TOLMAR_CONTROL_DEVICE", "ZTolmarControlDevice");
    zfuzz::ZfuzzDeviceElement<ZTolmarControlDevice>(data, size, "TOLMAR_CONTROL_DEVICE", "ZChambroControlDevice");
    return 0;
}
