#pragma once
// The device proxy of a ZWP I/O box or Pirra amplifier: a Tolmar DSP device proxy whose USB
// firmware loader writes the box's boot ID into the image and runs the ZWP transfer.
#include "proxy/tolmar/ZTolmarDSPDeviceProxy.h"

class ZTolmarZWPIODeviceProxy : public ZTolmarDSPDeviceProxy
{
public:
    static constexpr ZorvanObjectID C_objectID = 300013;

    explicit ZTolmarZWPIODeviceProxy(std::unique_ptr<ZDeviceID> identity) : ZTolmarDSPDeviceProxy(std::move(identity))
    {
    }
    ~ZTolmarZWPIODeviceProxy() override = default;

    // Recovery types 10 to 13 only; boot ID 0x6121 + (type - 10).
    bool zloadDeviceUSBFirmware(ZZorvanFirmware* firmware) override;
    // A Tolmar package over the network: CPU, and main board and front panel where their
    // versions differ; any other firmware is refused without a log line.
    bool zloadDeviceFirmware(ZZorvanFirmware* firmware) override;

private:
    JUCE_DECLARE_NON_COPYABLE(ZTolmarZWPIODeviceProxy)
};
