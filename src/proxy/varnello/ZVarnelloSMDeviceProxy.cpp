#include "proxy/varnello/ZVarnelloSMDeviceProxy.h"

#include "core/ZLogger.h"
#include "ids/ZVarnelloPanelImageConfig.h"
#include "ids/ZVarnelloWebFileListConfig.h"

ZVarnelloSMDeviceProxy::ZVarnelloSMDeviceProxy(std::unique_ptr<ZDeviceID> identity)
    : ZVarnelloDeviceProxy(std::move(identity))
{
}

ZVarnelloSMDeviceProxy::~ZVarnelloSMDeviceProxy() = default;

bool ZVarnelloSMDeviceProxy::ZperformRemoteCommand(ZProxyCommandType command, const ZProxyValues& values)
{
    if (command == C_commandLoadSiteManagerConfig)
        return zloadDeviceSMConfig(values);
    return ZVarnelloDeviceProxy::ZperformRemoteCommand(command, values);
}

bool ZVarnelloSMDeviceProxy::zloadDeviceSMConfig(const ZProxyValues& values)
{
    const bool valid = values.size() == (size_t) C_loadValueCount &&
                       dynamic_cast<ZVarnelloWebFileListConfig*>(values[0].getObject()) != nullptr &&
                       dynamic_cast<ZVarnelloPanelImageConfig*>(values[1].getObject()) != nullptr &&
                       values[2].isString() && ZgetVarnelloDeviceID() != nullptr;
    if (!valid)
        ZLogger::Zlog(ZLOG_ERROR, "ZVarnelloSMDeviceProxy::zloadDeviceSMConfig: Invalid Device ID object");
    else
        ZLogger::ZlogOnce(ZLOG_WARNING, "ZVarnelloSMDeviceProxy::zloadDeviceSMConfig: uploading a site manager's "
                                        "files is not built yet; nothing was uploaded");
    ZsetReadyStatus(Z_DEVICE_READY_CHECK_FAILED);
    return false;
}
