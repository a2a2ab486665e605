// The ZWP Vessa proxy's own handling of the online and offline commands; everything else is the
// wall controller's.
#include "proxy/tolmar/ZZwallDeviceProxy.h"

bool ZZWPVessaDeviceProxy::ZperformRemoteCommand(ZProxyCommandType command, const ZProxyValues& values)
{
    if (values.empty() && command == C_commandCameOnline)
    {
        ZZwallDeviceProxy::ZperformRemoteCommand(command, values);
        ZsetReadyStatus(Z_DEVICE_READY);
        return true;
    }
    if (values.empty() && command == C_commandWentOffline)
    {
        logFileFlag = false;
        return true;
    }
    return ZZwallDeviceProxy::ZperformRemoteCommand(command, values);
}
