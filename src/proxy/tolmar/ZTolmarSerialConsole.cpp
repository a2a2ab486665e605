#include "proxy/tolmar/ZTolmarSerialConsole.h"

#include "core/ZLogger.h"
#include "network/serial/ZSerialPortStreams.h"
#include "proxy/tolmar/ZTolmarDeviceProxy.h"
#include "proxy/varnello/ZUSBSerialProcedure.h"
#include "texts/ZLiteral.h"

bool ZTolmarSerialConsole::ZisConsoleBootType(int type)
{
    return type == Z_RECOVERY_TOLMAR_RECOVERY_BOOT || type == Z_RECOVERY_TOLMAR_QUICK_DIAGNOSTIC_BOOT ||
           type == Z_RECOVERY_TOLMAR_FULL_DIAGNOSTIC_BOOT;
}

bool ZTolmarSerialConsole::Zrun(ZVarnelloDeviceProxy& proxy, ZUSBSerialLink& link, int type)
{
    ZUSBSerialProcedure procedure(proxy, link, C_bufferSize);
    if (!procedure.Zstart(C_speed))
        return false;
    procedure.Zreport(ZLiteral::ZgetLiteral(ZUSB_MSG_POWER_CYCLE), 0.0);
    const bool recovery = type == Z_RECOVERY_TOLMAR_RECOVERY_BOOT;
    const bool quick = type == Z_RECOVERY_TOLMAR_QUICK_DIAGNOSTIC_BOOT;
    return procedure.Zrun(
        [&](ZUSBSerialProcedure& p)
        {
            if (!p.ZreadInput())
                return;
            if (recovery)
            {
                if (p.Zsearch({C_firstAutobootPrompt, C_secondAutobootPrompt}) < 0)
                    return;
                for (int i = 0; i < C_enterRepeats; ++i)
                    p.Zsend("\r");
                if (!p.Zpause(C_enterPauseMs))
                    return;
                p.Zsend(C_recoveryCommand);
                p.Zreport(ZLiteral::ZgetLiteral(ZUSB_MSG_BOOT_DETECTED), 1.0);
                p.Zfinish(ZLiteral::ZgetLiteral(ZUSB_MSG_BOOT_DONE), C_recoveryBootPauseMs);
                return;
            }
            if (p.Zsearch({C_diagnosticPrompt}) < 0)
                return;
            p.Zsend(quick ? C_quickTestKey : C_fullTestKey);
            p.Zreport(quick ? "Running diagnostic Quick Test mode" : "Running diagnostic Full Test mode", 1.0);
            p.Zfinish(ZLiteral::ZgetLiteral(ZUSB_MSG_BOOT_DONE), C_diagnosticBootPauseMs);
        });
}

void ZTolmarDeviceProxy::ZsetFirmwareUpgrading(bool upgrading)
{
    std::lock_guard<std::recursive_mutex> guard(identityLock);
    if (auto* identity = ZgetTolmarDeviceID())
        identity->deviceFirmwareUpgrading = upgrading;
}

bool ZTolmarDeviceProxy::ZbootDeviceIntoRecoveryMode(const juce::String& serialPort, ZorvanTolmarRecoveryType type)
{
    return ZprocessRemoteCommand(Z_PROXY_MODE_POOLED, C_commandBootRecovery, serialPort, (int) type);
}

bool ZTolmarDeviceProxy::zreSetupSerialConnection(const juce::String& serialPort, int speed,
                                                  SerialPortFlowControl /*flowControl*/,
                                                  std::unique_ptr<ZSerialPort>& port,
                                                  std::unique_ptr<ZSerialPortOutputStream>& output,
                                                  std::unique_ptr<ZSerialPortInputStream>& input)
{
    // Every Tolmar serial connection runs without flow control.
    return ZUSBSerialPortLink::ZreSetup(serialPort, speed, port, output, input);
}

bool ZTolmarDeviceProxy::zbootDeviceIntoRecoveryMode(const juce::String& serialPort, int type)
{
    if (serialPort.isEmpty())
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZTolmarDeviceProxy::zbootDeviceIntoRecoveryMode: Invalid serial port");
        return false;
    }
    if (!ZTolmarSerialConsole::ZisConsoleBootType(type))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZTolmarDeviceProxy::zbootDeviceIntoRecoveryMode: Invalid boot type");
        return false;
    }
    ZUSBSerialPortLink link(serialPort);
    return ZTolmarSerialConsole::Zrun(*this, link, type);
}
