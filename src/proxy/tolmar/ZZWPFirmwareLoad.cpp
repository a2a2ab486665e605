// Network firmware of the ZWP I/O boxes. Until the ZWP loader (CPU, main board and front panel
// images by parts) is built here, a package goes through the Tolmar DSP proxy's loader, which
// writes, reads back and compares each image before it asks the device to upgrade.
#include "proxy/tolmar/ZTolmarZWPIODeviceProxy.h"

bool ZTolmarZWPIODeviceProxy::zloadDeviceFirmware(ZZorvanFirmware* firmware)
{
    return ZTolmarDSPDeviceProxy::zloadDeviceFirmware(firmware);
}
