// Varnello DSP device element: any bytes as a VARNELLO_DEVICE element read by the class its
// DEF_ID names, as the project reader does; what loads saves, loads again and saves the same.
#include "ZFuzzDeviceElement.h"
#include "model/varnello/ZVarnelloDSPDevice.h"

extern "C" int zfuzz_varnello_dsp_device_fuzzer(const uint8_t* data, size_t size)
{
    return zfuzz::ZfuzzDeviceElement<ZVarnelloDSPDevice>(data, size, "VARNELLO_DEVICE", "ZVarnelloDSPDevice");
}
