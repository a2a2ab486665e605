#include "proxy/tolmar/ZTolmarCPUBoardRecovery.h"

#include "core/ZLogger.h"
#include "proxy/tolmar/ZTolmarDeviceProxy.h"
#include "proxy/tolmar/ZUSBBlockTransfer.h"
#include "proxy/tolmar/ZTolmarSerialConsole.h"
#include "proxy/varnello/ZUSBSerialProcedure.h"
#include "texts/ZLiteral.h"

namespace
{
enum class CPUStep
{
    open,
    waitForBootLoader,
    bootID,
    switchSpeed,
    loadProgram,
    wakeProgram,
    erase,
    blocks,
    finalBoot
};

juce::String zliteral(int message)
{
    return ZLiteral::ZgetLiteral(message);
}
} // namespace

juce::String ZTolmarCPUBoardRecovery::ZeraseText(int ms)
{
    return zliteral(ZUSB_MSG_ERASING) + juce::String(ms / 60000) + ":" + juce::String((ms / 1000) % 60);
}

bool ZTolmarCPUBoardRecovery::Zrun(ZVarnelloDeviceProxy& proxy, ZUSBSerialLink& link, const unsigned char* program,
                                   juce::uint32 programLength, const unsigned char* flashImage,
                                   juce::uint32 flashLength)
{
    if (program == nullptr || flashImage == nullptr || flashLength != C_flashSize)
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZTolmarDeviceProxy::zprocessTolmarUSBDSPFirmwareUpgrade: Invalid firmware data or serial port");
        return false;
    }
    ZUSBSerialProcedure procedure(proxy, link, C_bufferSize);
    if (!procedure.Zstart(C_bootSpeed))
        return false;

    ZUSBBlockTransfer transfer(ZUSBBlockTransfer::C_cpuBoard, flashImage, flashLength);
    CPUStep step = CPUStep::open;
    int eraseMs = 0;
    // Re-opens the link at a new speed; a failure ends the run with message 303.
    auto reopen = [](ZUSBSerialProcedure& p, int speed)
    {
        if (p.ZgetLink().Zopen(speed))
            return true;
        p.Zfail(zliteral(ZUSB_MSG_PORT_REOPEN_FAILED));
        return false;
    };
    procedure.ZsetTimeLimit(ZUSBSerialProcedure::C_noTimeLimit);
    return procedure.Zrun(
        [&](ZUSBSerialProcedure& p)
        {
            switch (step)
            {
            case CPUStep::open:
                p.Zreport(zliteral(ZUSB_MSG_INITIALISING), 0.0);
                p.Zdrain();
                p.Zsend(C_open);
                p.ZsetTimeLimit(C_stepLimitMs);
                step = CPUStep::waitForBootLoader;
                return;
            case CPUStep::waitForBootLoader:
                if (!p.ZreadInput() || p.Zsearch({C_bootLoaderStarted}) < 0)
                    return;
                p.Zreport(zliteral(ZUSB_MSG_CPU_DETECTED));
                // The boot-ID answer is awaited without a time limit.
                p.ZsetTimeLimit(ZUSBSerialProcedure::C_noTimeLimit);
                step = CPUStep::bootID;
                return;
            case CPUStep::bootID:
                // Decided once both bytes of an answer can be there.
                p.ZreadInput();
                if (p.ZgetFill() < C_bootIDAccepted.size())
                    return;
                if (p.Zsearch({C_bootIDAccepted, C_bootIDAcceptedOther}) < 0)
                {
                    p.Zfail(zliteral(ZUSB_MSG_BOOT_ID_REFUSED));
                    return;
                }
                p.Zreport(zliteral(ZUSB_MSG_BOOT_ID_ACCEPTED), 0.0);
                p.ZsetTimeLimit(C_stepLimitMs);
                step = CPUStep::switchSpeed;
                return;
            case CPUStep::switchSpeed:
                if (!reopen(p, C_programSpeed) || !p.Zpause(C_switchPauseMs))
                    return;
                p.Zsend(C_programRequest);
                p.Zreport(zliteral(ZUSB_MSG_SWITCH_PORT), 0.0);
                p.ZsetTimeLimit(C_stepLimitMs);
                step = CPUStep::loadProgram;
                return;
            case CPUStep::loadProgram:
                if (!p.ZreadInput() || p.Zsearch({C_loaderReady}) < 0)
                    return;
                p.Zreport(zliteral(ZUSB_MSG_SENDING_RECOVERY), 0.0);
                // Whole pieces only (a remainder of 1 to 3 bytes is not sent), unflushed: the
                // writer sends each as it comes.
                for (juce::uint32 at = 0; at + C_programPieceSize <= programLength; at += C_programPieceSize)
                {
                    p.ZgetLink().Zwrite(program + at, C_programPieceSize);
                    // A long program: the user's cancel is taken between pieces (the next cycle ends).
                    if (!p.Zpause(C_programPiecePauseMs) || p.ZgetProxy().ZisUSBAbortRequested())
                        return;
                }
                p.ZgetLink().Zflush();
                if (!reopen(p, C_flashSpeed))
                    return;
                p.Zreport(zliteral(ZUSB_MSG_PREPARING), 0.0);
                p.ZsetTimeLimit(C_stepLimitMs);
                step = CPUStep::wakeProgram;
                return;
            case CPUStep::wakeProgram:
                if (!(p.ZreadInput() && p.Zsearch({C_programRunning}) >= 0))
                {
                    p.Zsend(C_wake);
                    return;
                }
                p.Zsend(C_erase);
                p.Zreport(zliteral(ZUSB_MSG_TRANSFER_DONE), 0.0);
                p.ZsetTimeLimit(C_eraseLimitMs);
                step = CPUStep::erase;
                return;
            case CPUStep::erase:
            {
                const int answer = p.ZreadInput() ? p.Zsearch({C_done, C_eraseRefused}) : -1;
                if (answer == 0)
                {
                    p.ZsetTimeLimit(ZUSBSerialProcedure::C_noTimeLimit);
                    step = CPUStep::blocks;
                }
                else if (answer == 1)
                    p.Zfail(zliteral(ZUSB_MSG_ERASE_FAILED));
                else
                {
                    eraseMs += ZUSBSerialProcedure::C_cycleMs;
                    if (eraseMs % 1000 == 0)
                        p.Zreport(ZeraseText(eraseMs));
                }
                return;
            }
            case CPUStep::blocks:
                if (!transfer.Zstep(p))
                    return;
                // The last block was accepted: the board reboots into its console.
                p.Zreport(zliteral(ZUSB_MSG_LOADING_DONE), 0.0);
                if (!reopen(p, C_bootSpeed))
                    return;
                p.ZsetTimeLimit(C_finalBootLimitMs);
                step = CPUStep::finalBoot;
                return;
            case CPUStep::finalBoot:
                if (!p.ZreadInput() || p.Zsearch({ZTolmarSerialConsole::C_firstAutobootPrompt,
                                                  ZTolmarSerialConsole::C_secondAutobootPrompt}) < 0)
                    return;
                for (int i = 0; i < ZTolmarSerialConsole::C_enterRepeats; ++i)
                    p.Zsend("\r");
                if (!p.Zpause(C_enterPauseMs))
                    return;
                p.Zsend(ZTolmarSerialConsole::C_recoveryCommand);
                p.Zfinish(zliteral(ZUSB_MSG_UPGRADE_DONE));
                return;
            }
        });
}

bool ZTolmarDeviceProxy::zprocessTolmarUSBDSPFirmwareUpgrade(const juce::String& serialPort, unsigned char* program,
                                                             unsigned int programLength, unsigned char* flashImage,
                                                             unsigned int flashLength)
{
    if (serialPort.isEmpty())
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZTolmarDeviceProxy::zprocessTolmarUSBDSPFirmwareUpgrade: Invalid firmware data or serial port");
        return false;
    }
    ZUSBSerialPortLink link(serialPort);
    return ZTolmarCPUBoardRecovery::Zrun(*this, link, program, programLength, flashImage, flashLength);
}
