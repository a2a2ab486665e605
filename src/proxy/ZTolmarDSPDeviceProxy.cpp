#include "proxy/ZTolmarDSPDeviceProxy.h"

#include "core/ZLogger.h"
#include "ids/ZDSPZorvan3rdPartyControlConfig.h"
#include "ids/ZDSPZorvanNetlist.h"
#include "ids/ZDSPZorvanPreset.h"
#include "ids/ZDSPZorvanSchematic.h"

ZTolmarDSPDeviceProxy::ZTolmarDSPDeviceProxy(std::unique_ptr<ZDeviceID> identity) : ZDeviceProxy(std::move(identity)) {}

ZTolmarDSPDeviceProxy::~ZTolmarDSPDeviceProxy() = default;

ZTolmarDeviceID* ZTolmarDSPDeviceProxy::ZgetTolmarDeviceID() const
{
    return dynamic_cast<ZTolmarDeviceID*>(deviceIdentity.get());
}

const unsigned char* ZTolmarDSPDeviceProxy::ZgetDeviceDante1MacAddress() const
{
    const auto* identity = ZgetTolmarDeviceID();
    return identity != nullptr ? identity->deviceDante1MacAddress : nullptr;
}

bool ZTolmarDSPDeviceProxy::ZsetProxyOnlineStatus(bool online)
{
    if (!ZDeviceProxy::ZsetProxyOnlineStatus(online))
        return false;
    ZsendActionMessage(Z_ACTION_ONLINE_STATUS_CHANGED);
    return true;
}

bool ZTolmarDSPDeviceProxy::ZreadDesignLoadValues(const ZProxyValues& values, DesignLoadValues& out)
{
    if (values.size() != (size_t) C_designLoadValueCount)
        return false;
    out.netlist = dynamic_cast<ZDSPZorvanNetlist*>(values[0].getObject());
    if (out.netlist == nullptr)
        return false;
    out.schematic = dynamic_cast<ZDSPZorvanSchematic*>(values[1].getObject());
    if (out.schematic == nullptr)
        return false;
    out.preset = dynamic_cast<ZDSPZorvanPreset*>(values[2].getObject());
    if (out.preset == nullptr)
        return false;
    out.config = dynamic_cast<ZDSPZorvan3rdPartyControlConfig*>(values[3].getObject());
    if (out.config == nullptr)
        return false;
    out.loadTouchConfig = (bool) values[4];
    out.deviceName = values[5].toString();
    out.backupMarker = values[6].toString();
    return true;
}

bool ZTolmarDSPDeviceProxy::ZperformRemoteCommand(ZProxyCommandType command, const ZProxyValues& values)
{
    if ((command == C_commandLoadDesign || command == C_commandLoadDesignForce) &&
        values.size() == (size_t) C_designLoadValueCount)
    {
        DesignLoadValues design;
        if (!ZreadDesignLoadValues(values, design))
            return false;
        return zloadDeviceNetlistPresetSchematic(design, command == C_commandLoadDesignForce);
    }
    return ZDeviceProxy::ZperformRemoteCommand(command, values);
}

bool ZTolmarDSPDeviceProxy::zloadDeviceNetlistPresetSchematic(const DesignLoadValues&, bool)
{
    // The Tolmar protocol service that carries the load is not part of the program yet.
    ZLogger::Zlog(ZLOG_ERROR, "ZTolmarDSPDeviceProxy->zloadDeviceNetlistPresetSchematic: no device service to load "
                              "the design with");
    return false;
}
