#pragma once
// The device proxy of a Zwall wall controller, and of the ZWP Vessa wall panel that shares its
// commands. Discovery, naming and mapping are the Tolmar device base's; on coming online it
// notes whether the device holds a non-empty log file, and command 19 (configuration image,
// driver list text, device name) uploads a compiled control-panel design.
#include "proxy/tolmar/ZPanelDesignLoad.h"
#include "proxy/tolmar/ZTolmarDeviceProxy.h"

class ZZwallDeviceProxy : public ZTolmarDeviceProxy
{
public:
    static constexpr ZorvanObjectID C_objectID = 300012;
    static constexpr ZProxyCommandType C_commandLoadDesign = ZPanelDesignLoad::C_commandLoadDesign;
    static const ZPanelDesignLoad::Paths C_paths;

    explicit ZZwallDeviceProxy(std::unique_ptr<ZDeviceID> identity) : ZTolmarDeviceProxy(std::move(identity)) {}
    ~ZZwallDeviceProxy() override = default;

    bool ZperformRemoteCommand(ZProxyCommandType command, const ZProxyValues& values) override;
    bool ZisNamedByDesignLoad() const override { return true; }

    bool ZhasLogFile() const { return logFileFlag.load(); }

private:
    // The log-file flag: set when the device's log file reads with a size other than 0.
    void zcheckZwallDeviceOnlineAction();

    JUCE_DECLARE_NON_COPYABLE(ZZwallDeviceProxy)
};

class ZZWPVessaDeviceProxy : public ZZwallDeviceProxy
{
public:
    static constexpr ZorvanObjectID C_objectID = 300015;

    explicit ZZWPVessaDeviceProxy(std::unique_ptr<ZDeviceID> identity) : ZZwallDeviceProxy(std::move(identity)) {}
    ~ZZWPVessaDeviceProxy() override = default;

    // Command 6: the wall controller's online check, then ready whatever it found; command 7
    // forgets the log file. Others as the wall controller (24 without a Tolmar firmware fails).
    bool ZperformRemoteCommand(ZProxyCommandType command, const ZProxyValues& values) override;
    // Boot ID 0x6120 whatever the recovery type, then the ZWP transfer.
    bool zloadDeviceUSBFirmware(ZZorvanFirmware* firmware) override;
    // A Tolmar package over the network: CPU, and main board where its version differs; other
    // firmware goes to the Tolmar device proxy's loader.
    bool zloadDeviceFirmware(ZZorvanFirmware* firmware) override;

private:
    JUCE_DECLARE_NON_COPYABLE(ZZWPVessaDeviceProxy)
};
