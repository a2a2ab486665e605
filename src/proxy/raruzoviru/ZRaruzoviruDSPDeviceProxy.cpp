#include "proxy/raruzoviru/ZRaruzoviruDSPDeviceProxy.h"

#include "core/ZLogger.h"

ZRaruzoviruDSPDeviceProxy::ZRaruzoviruDSPDeviceProxy(std::unique_ptr<ZDeviceID> identity)
    : ZVarnelloDeviceProxy(std::move(identity))
{
    objectID = C_objectID;
}

ZRaruzoviruDSPDeviceProxy::~ZRaruzoviruDSPDeviceProxy() = default;

ZRaruzoviruDeviceID* ZRaruzoviruDSPDeviceProxy::ZgetRaruzoviruDeviceID() const
{
    return dynamic_cast<ZRaruzoviruDeviceID*>(ZgetDeviceIdentity());
}

bool ZRaruzoviruDSPDeviceProxy::ZperformRemoteCommand(ZProxyCommandType command, const ZProxyValues& values)
{
    const bool load = command == C_commandLoadDesign || command == C_commandLoadDesignForce;
    if (!load && command != C_commandRecallPreset)
        return ZVarnelloDeviceProxy::ZperformRemoteCommand(command, values);
    // Without the device service nothing reaches the processor.
    auto& logged = load ? loadLogged : recallLogged;
    if (!logged.exchange(true))
        ZLogger::Zlog(ZLOG_WARNING, "ZRaruzoviruDSPDeviceProxy->ZperformRemoteCommand: no Raruzoviru device "
                                    "service; command " +
                                        juce::String((int) command) + " not sent to the device");
    if (load)
        ZsetReadyStatus(Z_DEVICE_READY_CHECK_FAILED);
    return false;
}
