#pragma once
// The device proxy of a Ztouch touch panel. Discovery, naming and mapping are the Tolmar device
// base's; its firmware goes to "/./Firmware.zip", and command 19 (configuration image, driver
// list text, device name) uploads a compiled control-panel design.
#include "proxy/tolmar/ZPanelDesignLoad.h"
#include "proxy/tolmar/ZTolmarDeviceProxy.h"

class ZZtouchDeviceProxy : public ZTolmarDeviceProxy
{
public:
    static constexpr ZorvanObjectID C_objectID = 300011;
    static constexpr ZProxyCommandType C_commandLoadDesign = ZPanelDesignLoad::C_commandLoadDesign;
    static const ZPanelDesignLoad::Paths C_paths;

    explicit ZZtouchDeviceProxy(std::unique_ptr<ZDeviceID> identity) : ZTolmarDeviceProxy(std::move(identity))
    {
        firmwarePath = "/./Firmware.zip";
    }
    ~ZZtouchDeviceProxy() override = default;

    bool ZperformRemoteCommand(ZProxyCommandType command, const ZProxyValues& values) override;
    bool ZisNamedByDesignLoad() const override { return true; }

private:
    JUCE_DECLARE_NON_COPYABLE(ZZtouchDeviceProxy)
};
