#pragma once
// The device proxy of a Varnello site-manager unit. Built so far: the Varnello device base and
// the upload command's check of its values. The upload itself (clearing the unit's configuration,
// sending what differs, renaming and reloading) is not built yet: the command logs that once and
// ends with the ready status "failed".
#include "proxy/varnello/ZVarnelloDeviceProxy.h"

class ZVarnelloSMDeviceProxy : public ZVarnelloDeviceProxy
{
public:
    static constexpr ZorvanObjectID C_objectID = 300008;
    // Upload of the unit's files: web file list, page image list, device name.
    static constexpr ZProxyCommandType C_commandLoadSiteManagerConfig = 20;
    static constexpr int C_loadValueCount = 3;

    explicit ZVarnelloSMDeviceProxy(std::unique_ptr<ZDeviceID> identity);
    ~ZVarnelloSMDeviceProxy() override;

    // 20 the upload; the rest as the base.
    bool ZperformRemoteCommand(ZProxyCommandType command, const ZProxyValues& values) override;

private:
    bool zloadDeviceSMConfig(const ZProxyValues& values);

    JUCE_DECLARE_NON_COPYABLE(ZVarnelloSMDeviceProxy)
};
