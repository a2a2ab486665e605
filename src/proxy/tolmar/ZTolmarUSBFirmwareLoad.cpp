// USB firmware loading of the Tolmar device proxy: a recovery firmware handed to the transfer of
// the board its recovery type names.
#include "proxy/tolmar/ZTolmarDeviceProxy.h"

#include "core/ZLogger.h"
#include "ids/tolmar/ZTolmarRecoveryFirmware.h"
#include "proxy/tolmar/ZTolmarBoardUpgrade.h"
#include "proxy/varnello/ZUSBSerialProcedure.h"

namespace
{
const juce::String c_prefix{"ZTolmarDeviceProxy::zloadDeviceUSBFirmware: "};
} // namespace

bool ZTolmarDeviceProxy::zloadDeviceUSBFirmware(ZZorvanFirmware* firmware)
{
    auto* recovery = dynamic_cast<ZTolmarRecoveryFirmware*>(firmware);
    if (recovery == nullptr || recovery->ZgetSerialPortName().isEmpty())
    {
        ZLogger::Zlog(ZLOG_ERROR, c_prefix + "Null firmware data or null serial port passed in!");
        return false;
    }
    if (ZgetTolmarDeviceID() == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, c_prefix + "Invalid Device ID object");
        return false;
    }
    const juce::String port = recovery->ZgetSerialPortName();
    const auto type = recovery->ZgetRecoveryType();
    bool ran = false;
    const bool result = ZUSBSerialProcedure::ZrunLoader(
        *this,
        [&]
        {
            ran = true;
            if (type == Z_RECOVERY_TOLMAR_CPU_BOARD)
                return zprocessTolmarUSBDSPFirmwareUpgrade(port, recovery->ZgetPartData(1), recovery->ZgetPartSize(1),
                                                           recovery->ZgetPartData(2), recovery->ZgetPartSize(2));
            if (ZTolmarBoardUpgrade::ZfindTarget(type) != nullptr)
                return zprocessTolmarUSBMainIOFirmwareUpgrade(type, port, recovery->ZgetPartData(1),
                                                              recovery->ZgetPartSize(1), recovery->ZgetFileBootIDHigh(),
                                                              recovery->ZgetFileBootIDLow());
            return false;
        });
    // The busy flag is tested and taken in one step; a refusal runs nothing.
    if (!ran)
        ZLogger::Zlog(ZLOG_ERROR, c_prefix + "Loading already in progress! Abort!");
    return result;
}

bool ZTolmarDeviceProxy::zprocessTolmarUSBMainIOFirmwareUpgrade(ZorvanTolmarRecoveryType type,
                                                                const juce::String& serialPort, unsigned char* image,
                                                                unsigned int length, unsigned char bootIdHigh,
                                                                unsigned char bootIdLow)
{
    if (image == nullptr || serialPort.isEmpty())
    {
        ZLogger::Zlog(
            ZLOG_ERROR,
            "ZTolmarDeviceProxy::zprocessTolmarUSBMainIOFirmwareUpgrade: Invalid firmware data or serial port");
        return false;
    }
    ZUSBSerialPortLink link(serialPort);
    return ZTolmarBoardUpgrade::Zrun(*this, link, type, image, length, bootIdHigh, bootIdLow);
}
