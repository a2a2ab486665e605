// Tolmar DSP device element: any bytes as a TOLMAR_DSP_DEVICE element read by the class its
// DEF_ID names, as the project reader does. An element that loads must save, load again into a
// new device and save to the same text.
#include "ZFuzzDeviceElement.h"
#include "model/tolmar/ZTolmarDSPDevice.h"

extern "C" int zfuzz_tolmar_dsp_device_fuzzer(const uint8_t* data, size_t size)
{
    return zfuzz::ZfuzzDeviceElement<ZTolmarDSPDevice>(data, size, "TOLMAR_DSP_DEVICE", "ZTolmarDSPDevice");
}
