#pragma once
// The device proxy of a Zwall wall controller, and of the ZWP Vessa wall panel that shares its
// commands. Discovery, naming and mapping are the Tolmar device base's; the design load
// (command 19: configuration image, driver list text, device name) is refused until the wall
// controller's file transfer is built.
#include "proxy/tolmar/ZPanelDesignLoad.h"
#include "proxy/tolmar/ZTolmarDeviceProxy.h"

class ZZwallDeviceProxy : public ZTolmarDeviceProxy
{
public:
    static constexpr ZorvanObjectID C_objectID = 300012;
    static constexpr ZProxyCommandType C_commandLoadDesign = ZPanelDesignLoad::C_commandLoadDesign;

    explicit ZZwallDeviceProxy(std::unique_ptr<ZDeviceID> identity) : ZTolmarDeviceProxy(std::move(identity)) {}
    ~ZZwallDeviceProxy() override = default;

    bool ZperformRemoteCommand(ZProxyCommandType command, const ZProxyValues& values) override
    {
        if (command == C_commandLoadDesign && values.size() == 3)
        {
            static std::atomic<bool> logged{false};
            if (ZPanelDesignLoad::ZgetImage(values) == nullptr)
                return false;
            return ZPanelDesignLoad::Zrefuse(*this, logged,
                                             "ZZwallDeviceProxy::zloadDeviceConfig: loading a wall controller's "
                                             "design is not available yet; nothing was loaded");
        }
        return ZTolmarDeviceProxy::ZperformRemoteCommand(command, values);
    }

private:
    JUCE_DECLARE_NON_COPYABLE(ZZwallDeviceProxy)
};

class ZZWPVessaDeviceProxy : public ZZwallDeviceProxy
{
public:
    static constexpr ZorvanObjectID C_objectID = 300015;

    explicit ZZWPVessaDeviceProxy(std::unique_ptr<ZDeviceID> identity) : ZZwallDeviceProxy(std::move(identity)) {}
    ~ZZWPVessaDeviceProxy() override = default;

    // Boot ID 0x6120 whatever the recovery type, then the ZWP transfer.
    bool zloadDeviceUSBFirmware(ZZorvanFirmware* firmware) override;
    // A Tolmar package over the network: CPU, and main board where its version differs; other
    // firmware goes to the Tolmar device proxy's loader.
    bool zloadDeviceFirmware(ZZorvanFirmware* firmware) override;

private:
    JUCE_DECLARE_NON_COPYABLE(ZZWPVessaDeviceProxy)
};
