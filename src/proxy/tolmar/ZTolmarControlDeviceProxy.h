#pragma once
// The device proxy of a Tolmar control panel. The panel speaks the Varnello protocol: its proxy
// is a Varnello-protocol panel whose design load (command 19: configuration image, device name)
// sends the control-panel configuration, writes its cache file, renames and resets the panel.
#include "proxy/tolmar/ZPanelDesignLoad.h"
#include "proxy/varnello/ZVarnelloPanelDeviceProxies.h"

class ZTolmarControlDeviceProxy : public ZVarnelloPanelDeviceProxy
{
public:
    static constexpr ZorvanObjectID C_objectID = 300009;
    static constexpr ZProxyCommandType C_commandLoadDesign = ZPanelDesignLoad::C_commandLoadDesign;
    static const LoadKind C_loadKind;

    explicit ZTolmarControlDeviceProxy(std::unique_ptr<ZDeviceID> identity)
        : ZVarnelloPanelDeviceProxy(std::move(identity), C_loadKind)
    {
    }
    ~ZTolmarControlDeviceProxy() override = default;
};
