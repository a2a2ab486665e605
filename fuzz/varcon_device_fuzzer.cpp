// Console device element: any bytes as a VARCONSOLE_DEVICE element read by the class its
// DEF_ID names, as the project reader does; what loads saves, loads again and saves the same.
#include "ZFuzzDeviceElement.h"
#include "model/varnello/ZVarConsoleDevice.h"

extern "C" int zfuzz_varcon_device_fuzzer(const uint8_t* data, size_t size)
{
    return zfuzz::ZfuzzDeviceElement<ZVarConsoleDevice>(data, size, "VARCONSOLE_DEVICE", "ZVarConsoleDevice");
}
