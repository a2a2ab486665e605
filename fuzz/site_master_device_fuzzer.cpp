// Site-master device element: any bytes as a VARNELLO_SITE_MASTER_DEVICE element read by the class
// its DEF_ID names, as the project reader does; what loads saves, loads again and saves the same.
#include "ZFuzzDeviceElement.h"
#include "model/varnello/ZVarnelloSMDevice.h"

extern "C" int zfuzz_site_master_device_fuzzer(const uint8_t* data, size_t size)
{
    return zfuzz::ZfuzzDeviceElement<ZVarnelloSMDevice>(data, size, "VARNELLO_SITE_MASTER_DEVICE", "ZVarnelloSMDevice");
}
