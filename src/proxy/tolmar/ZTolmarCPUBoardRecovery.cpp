// Stand-in until the CPU board recovery is built: nothing is sent, the load fails.
#include "proxy/tolmar/ZTolmarDeviceProxy.h"

#include "core/ZLogger.h"

bool ZTolmarDeviceProxy::zprocessTolmarUSBDSPFirmwareUpgrade(const juce::String&, unsigned char*, unsigned int,
                                                             unsigned char*, unsigned int)
{
    ZLogger::Zlog(ZLOG_ERROR, "ZTolmarDeviceProxy::zprocessTolmarUSBDSPFirmwareUpgrade: not available");
    return false;
}
