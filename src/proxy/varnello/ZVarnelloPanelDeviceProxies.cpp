#include "proxy/varnello/ZVarnelloPanelDeviceProxies.h"

#include "core/ZLogger.h"

bool ZVarnelloPanelLoads::ZrefuseLoad(ZDeviceProxy& proxy, ZProxyCommandType command)
{
    if (command == C_commandLoadMiniConfig)
        ZLogger::ZlogOnce(ZLOG_WARNING, "ZVarnelloMiniDeviceProxy::ZperformRemoteCommand: loading a mini panel "
                                        "configuration is not built yet; nothing was loaded");
    else
        ZLogger::ZlogOnce(ZLOG_WARNING, "ZVarnelloPanelDeviceProxy::ZperformRemoteCommand: loading a panel "
                                        "configuration and its images is not built yet; nothing was loaded");
    proxy.ZsetReadyStatus(Z_DEVICE_READY_CHECK_FAILED);
    return false;
}
