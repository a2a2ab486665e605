// Varnello mini, PC and touch panel device elements: any bytes as a VARPANEL_MINI_DEVICE,
// VARPANEL_PC_DEVICE or VARPANEL_TOUCH_DEVICE element read by the class its DEF_ID names, as the
// project reader does; what loads saves, loads again and saves the same.
#include "ZFuzzDeviceElement.h"
#include "model/varnello/ZVarnelloMiniDevice.h"
#include "model/varnello/ZVarnelloPCDevice.h"
#include "model/varnello/ZVarnelloTouchDevice.h"

extern "C" int zfuzz_varnello_panel_device_fuzzer(const uint8_t* data, size_t size)
{
    zfuzz::ZfuzzDeviceElement<ZVarnelloMiniDevice>(data, size, "VARPANEL_MINI_DEVICE", "ZVarnelloMiniDevice");
    zfuzz::ZfuzzDeviceElement<ZVarnelloPCDevice>(data, size, "VARPANEL_PC_DEVICE", "ZVarnelloPCDevice");
    zfuzz::ZfuzzDeviceElement<ZVarnelloTouchDevice>(data, size, "VARPANEL_TOUCH_DEVICE", "ZVarnelloTouchDevice");
    return 0;
}
