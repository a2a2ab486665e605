#include "proxy/tolmar/ZZWPUSBUpgrade.h"

#include "core/ZLogger.h"
#include "ids/tolmar/ZTolmarRecoveryFirmware.h"
#include "proxy/tolmar/ZTolmarDeviceProxy.h"
#include "proxy/tolmar/ZTolmarZWPIODeviceProxy.h"
#include "proxy/tolmar/ZUSBBlockTransfer.h"
#include "proxy/tolmar/ZZwallDeviceProxy.h"
#include "proxy/varnello/ZUSBSerialProcedure.h"
#include "texts/ZLiteral.h"

namespace
{
enum class ZWPStep
{
    open,
    bootToRecovery,
    waitUntilReady,
    waitForErase,
    blocks
};

juce::String zwpLiteral(int message)
{
    return ZLiteral::ZgetLiteral(message);
}
} // namespace

bool ZZWPUSBUpgrade::Zrun(ZVarnelloDeviceProxy& proxy, ZUSBSerialLink& link, const unsigned char* image,
                          juce::uint32 length)
{
    if (image == nullptr || length != C_imageSize)
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZTolmarDeviceProxy::zprocessVessaUSBFirmwareUpgrade: Invalid firmware data or serial port");
        return false;
    }
    ZUSBSerialProcedure procedure(proxy, link, C_bufferSize);
    if (!procedure.Zstart(C_bootSpeed))
        return false;

    ZUSBBlockTransfer transfer(ZUSBBlockTransfer::C_zwp, image, length);
    ZWPStep step = ZWPStep::open;
    procedure.ZsetTimeLimit(ZUSBSerialProcedure::C_noTimeLimit);
    return procedure.Zrun(
        [&](ZUSBSerialProcedure& p)
        {
            switch (step)
            {
            case ZWPStep::open:
                p.Zreport(zwpLiteral(ZUSB_MSG_INITIALISING), 0.0);
                p.Zdrain();
                p.ZsetTimeLimit(C_stepLimitMs);
                step = ZWPStep::bootToRecovery;
                return;
            case ZWPStep::bootToRecovery:
                p.Zreport(zwpLiteral(ZUSB_MSG_BOOTING_RECOVERY), 0.0);
                p.Zsend(C_wake);
                if (!p.ZreadInput() || p.Zsearch({C_recoveryBoot}) < 0)
                    return;
                p.Zreport(zwpLiteral(ZUSB_MSG_RECOVERY_BOOT));
                p.ZsetTimeLimit(C_stepLimitMs);
                step = ZWPStep::waitUntilReady;
                return;
            case ZWPStep::waitUntilReady:
                // The ready byte may follow other bytes; they go with it.
                if (!p.ZreadInput() || p.Zsearch({C_ready}) < 0)
                    return;
                p.Zreport(zwpLiteral(ZUSB_MSG_DEVICE_READY));
                p.Zsend(C_erase);
                if (!p.ZgetLink().Zopen(C_flashSpeed))
                {
                    p.Zfail(zwpLiteral(ZUSB_MSG_PORT_REOPEN_FAILED));
                    return;
                }
                p.Zreport(zwpLiteral(ZUSB_MSG_RECONNECTED) + "0s", 0.0);
                p.ZsetTimeLimit(C_eraseLimitMs);
                p.ZclearBuffer();
                step = ZWPStep::waitForErase;
                return;
            case ZWPStep::waitForErase:
            {
                const int answer = p.ZreadInput() ? p.Zsearch({C_done, C_eraseFailed}) : -1;
                if (answer == 0)
                {
                    p.Zreport(zwpLiteral(ZUSB_MSG_SENDING), 0.0);
                    p.ZsetTimeLimit(ZUSBSerialProcedure::C_noTimeLimit);
                    step = ZWPStep::blocks;
                }
                else if (answer == 1)
                    p.Zfail(zwpLiteral(ZUSB_MSG_ERASE_FAILED));
                return;
            }
            case ZWPStep::blocks:
                if (transfer.Zstep(p))
                    p.Zfinish(zwpLiteral(ZUSB_MSG_UPGRADE_DONE));
                return;
            }
        });
}

bool ZTolmarDeviceProxy::zprocessVessaUSBFirmwareUpgrade(const juce::String& serialPort, unsigned char* image,
                                                         juce::uint32 length)
{
    if (serialPort.isEmpty())
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZTolmarDeviceProxy::zprocessVessaUSBFirmwareUpgrade: Invalid firmware data or serial port");
        return false;
    }
    ZUSBSerialPortLink link(serialPort);
    return ZZWPUSBUpgrade::Zrun(*this, link, image, length);
}

bool ZTolmarDeviceProxy::zloadZWPUSBFirmware(ZZorvanFirmware* firmware, const juce::String& className,
                                             const std::function<int(int)>& bootIDForType)
{
    const juce::String prefix = className + "::zloadDeviceUSBFirmware: ";
    auto* recovery = dynamic_cast<ZTolmarRecoveryFirmware*>(firmware);
    if (recovery == nullptr || recovery->ZgetSerialPortName().isEmpty())
    {
        ZLogger::Zlog(ZLOG_ERROR, prefix + "Null firmware data or null serial port passed in!");
        return false;
    }
    const int bootID = bootIDForType((int) recovery->ZgetRecoveryType());
    if (bootID < 0)
    {
        ZLogger::Zlog(ZLOG_ERROR, prefix + "Invalid recovery type! Operation aborted");
        return false;
    }
    // The transfer sends the whole flash: an image of another size is refused before anything is
    // written into it.
    unsigned char* image = recovery->ZgetPartData(1);
    const juce::uint32 size = recovery->ZgetPartSize(1);
    bool replaced = false;
    if (image != nullptr && size > ZTolmarRecoveryFirmware::C_vessaBootIDOffset + 1 &&
        size != ZZWPUSBUpgrade::C_imageSize)
        ZLogger::Zlog(ZLOG_ERROR, prefix + "the image holds " + juce::String(size) + " bytes, " +
                                      juce::String(ZZWPUSBUpgrade::C_imageSize) + " are needed");
    else
        replaced = recovery->ZreplaceVessaFirmwareInfo((juce::uint16) bootID);
    if (!replaced)
    {
        ZLogger::Zlog(ZLOG_ERROR, prefix + "Error replacing data to FW file!");
        return false;
    }
    if (ZgetTolmarDeviceID() == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, prefix + "Invalid Device ID object");
        return false;
    }
    const juce::String port = recovery->ZgetSerialPortName();
    bool ran = false;
    const bool result = ZUSBSerialProcedure::ZrunLoader(*this,
                                                        [&]
                                                        {
                                                            ran = true;
                                                            return zprocessVessaUSBFirmwareUpgrade(port, image, size);
                                                        });
    if (!ran)
        ZLogger::Zlog(ZLOG_ERROR, prefix + "Loading already in progress! Abort!");
    return result;
}

bool ZZWPVessaDeviceProxy::zloadDeviceUSBFirmware(ZZorvanFirmware* firmware)
{
    // Every recovery type gets the Vessa's boot ID.
    return zloadZWPUSBFirmware(firmware, "ZZWPVessaDeviceProxy",
                               [](int) { return (int) ZZWPUSBUpgrade::C_vessaBootID; });
}

bool ZTolmarZWPIODeviceProxy::zloadDeviceUSBFirmware(ZZorvanFirmware* firmware)
{
    return zloadZWPUSBFirmware(firmware, "ZTolmarZWPIODeviceProxy",
                               [](int type)
                               {
                                   if (type < Z_RECOVERY_JOV_BT || type > Z_RECOVERY_PIRRA)
                                       return -1;
                                   return ZZWPUSBUpgrade::C_firstIOBootID + (type - Z_RECOVERY_JOV_BT);
                               });
}
