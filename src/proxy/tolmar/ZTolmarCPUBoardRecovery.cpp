/*
 * Recovers a CPU board by walking one fixed sequence of steps, one per cycle of a
 * ZUSBSerialProcedure, with no step ever returned to. The proxy method turns a port name into a
 * link and passes it to Zrun, which checks the images, starts the procedure and keeps the progress
 * in a CPURecoveryRun. Each step waits for the board's answer, sends the next command, sets the
 * time limit for the following wait and moves run.step on. The link is reopened three times on the
 * way, because the board changes speed between the stages. The flash image itself is written by
 * the ZUSBBlockTransfer held in the run.
 */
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

using Recovery = ZTolmarCPUBoardRecovery;

// Where one recovery run is, passed from cycle to cycle.
struct CPURecoveryRun
{
    // Borrowed from the caller, like the flash image given to transfer; both must stay valid until
    // the run ends.
    const unsigned char* program;
    juce::uint32 programLength;
    ZUSBBlockTransfer transfer;
    CPUStep step = CPUStep::open;
    int eraseMs = 0;
};

// Re-opens the link at a new speed; a failure ends the run with message 303.
bool zreopen(ZUSBSerialProcedure& p, int speed)
{
    // Each caller returns at once when this gives false, so the step is not moved on after a
    // failed reopen.
    if (p.ZgetLink().Zopen(speed))
        return true;
    p.Zfail(zliteral(ZUSB_MSG_PORT_REOPEN_FAILED));
    return false;
}

void zawaitBootID(ZUSBSerialProcedure& p, CPURecoveryRun& run)
{
    // Decided once both bytes of an answer can be there.
    p.ZreadInput();
    // The fill level decides here, not the result of ZreadInput, so bytes already in the buffer
    // count as well. Either of the two accepted IDs will do.
    if (p.ZgetFill() < Recovery::C_bootIDAccepted.size())
        return;
    if (p.Zsearch({Recovery::C_bootIDAccepted, Recovery::C_bootIDAcceptedOther}) < 0)
    {
        p.Zfail(zliteral(ZUSB_MSG_BOOT_ID_REFUSED));
        return;
    }
    p.Zreport(zliteral(ZUSB_MSG_BOOT_ID_ACCEPTED), 0.0);
    p.ZsetTimeLimit(Recovery::C_stepLimitMs);
    run.step = CPUStep::switchSpeed;
}

void zloadProgram(ZUSBSerialProcedure& p, CPURecoveryRun& run)
{
    if (!p.ZreadInput() || p.Zsearch({Recovery::C_loaderReady}) < 0)
        return;
    p.Zreport(zliteral(ZUSB_MSG_SENDING_RECOVERY), 0.0);
    // Whole pieces only (a remainder of 1 to 3 bytes is not sent), unflushed: the writer sends
    // each as it comes.
    for (juce::uint32 at = 0; at + Recovery::C_programPieceSize <= run.programLength;
         at += Recovery::C_programPieceSize)
    {
        p.ZgetLink().Zwrite(run.program + at, Recovery::C_programPieceSize);
        // A long program: the user's cancel is taken between pieces (the next cycle ends).
        if (!p.Zpause(Recovery::C_programPiecePauseMs) || p.ZgetProxy().ZisUSBAbortRequested())
            return;
    }
    // The flush has to come before the link is reopened, so that pieces still waiting leave at the
    // speed the loader expects.
    p.ZgetLink().Zflush();
    if (!zreopen(p, Recovery::C_flashSpeed))
        return;
    p.Zreport(zliteral(ZUSB_MSG_PREPARING), 0.0);
    p.ZsetTimeLimit(Recovery::C_stepLimitMs);
    run.step = CPUStep::wakeProgram;
}

void zawaitErase(ZUSBSerialProcedure& p, CPURecoveryRun& run)
{
    // No input and no known answer both give -1 and count as one more cycle of erasing.
    const int answer = p.ZreadInput() ? p.Zsearch({Recovery::C_done, Recovery::C_eraseRefused}) : -1;
    if (answer == 0)
    {
        // Lifts the ten-minute erase limit so that it does not run on into the block transfer.
        p.ZsetTimeLimit(ZUSBSerialProcedure::C_noTimeLimit);
        run.step = CPUStep::blocks;
    }
    else if (answer == 1)
        p.Zfail(zliteral(ZUSB_MSG_ERASE_FAILED));
    else
    {
        run.eraseMs += ZUSBSerialProcedure::C_cycleMs;
        // The time is counted in cycles, not read from a clock. A report comes when the sum
        // reaches a whole second, so a cycle length that does not divide 1000 would make reports
        // rarer.
        if (run.eraseMs % 1000 == 0)
            p.Zreport(Recovery::ZeraseText(run.eraseMs));
    }
}

void zawaitFinalBoot(ZUSBSerialProcedure& p)
{
    if (!p.ZreadInput() ||
        p.Zsearch({ZTolmarSerialConsole::C_firstAutobootPrompt, ZTolmarSerialConsole::C_secondAutobootPrompt}) < 0)
        return;
    // Either autoboot prompt is answered with repeated Enter presses, and the recovery command
    // follows after a pause. The run counts as done once that command is sent; no reply to it is
    // awaited.
    for (int i = 0; i < ZTolmarSerialConsole::C_enterRepeats; ++i)
        p.Zsend("\r");
    if (!p.Zpause(Recovery::C_enterPauseMs))
        return;
    p.Zsend(ZTolmarSerialConsole::C_recoveryCommand);
    p.Zfinish(zliteral(ZUSB_MSG_UPGRADE_DONE));
}

// One cycle of the run: the step it is at, moved on when its answer came.
void zrecoveryCycle(ZUSBSerialProcedure& p, CPURecoveryRun& run)
{
    switch (run.step)
    {
    case CPUStep::open:
        p.Zreport(zliteral(ZUSB_MSG_INITIALISING), 0.0);
        p.Zdrain();
        p.Zsend(Recovery::C_open);
        p.ZsetTimeLimit(Recovery::C_stepLimitMs);
        run.step = CPUStep::waitForBootLoader;
        return;
    case CPUStep::waitForBootLoader:
        if (!p.ZreadInput() || p.Zsearch({Recovery::C_bootLoaderStarted}) < 0)
            return;
        p.Zreport(zliteral(ZUSB_MSG_CPU_DETECTED));
        // The boot-ID answer is awaited without a time limit.
        p.ZsetTimeLimit(ZUSBSerialProcedure::C_noTimeLimit);
        run.step = CPUStep::bootID;
        return;
    case CPUStep::bootID:
        zawaitBootID(p, run);
        return;
    case CPUStep::switchSpeed:
        // The pause runs only if the reopen worked, and the request is sent only after both.
        if (!zreopen(p, Recovery::C_programSpeed) || !p.Zpause(Recovery::C_switchPauseMs))
            return;
        p.Zsend(Recovery::C_programRequest);
        p.Zreport(zliteral(ZUSB_MSG_SWITCH_PORT), 0.0);
        p.ZsetTimeLimit(Recovery::C_stepLimitMs);
        run.step = CPUStep::loadProgram;
        return;
    case CPUStep::loadProgram:
        zloadProgram(p, run);
        return;
    case CPUStep::wakeProgram:
        // The wake byte goes out again in every cycle until the program reports that it runs; the
        // limit set after loading bounds the attempts.
        if (!(p.ZreadInput() && p.Zsearch({Recovery::C_programRunning}) >= 0))
        {
            p.Zsend(Recovery::C_wake);
            return;
        }
        p.Zsend(Recovery::C_erase);
        p.Zreport(zliteral(ZUSB_MSG_TRANSFER_DONE), 0.0);
        p.ZsetTimeLimit(Recovery::C_eraseLimitMs);
        run.step = CPUStep::erase;
        return;
    case CPUStep::erase:
        zawaitErase(p, run);
        return;
    case CPUStep::blocks:
        // Called once per cycle; false leaves the step at blocks.
        if (!run.transfer.Zstep(p))
            return;
        // The last block was accepted: the board reboots into its console.
        p.Zreport(zliteral(ZUSB_MSG_LOADING_DONE), 0.0);
        if (!zreopen(p, Recovery::C_bootSpeed))
            return;
        p.ZsetTimeLimit(Recovery::C_finalBootLimitMs);
        run.step = CPUStep::finalBoot;
        return;
    case CPUStep::finalBoot:
        zawaitFinalBoot(p);
        return;
    }
}
} // namespace

juce::String ZTolmarCPUBoardRecovery::ZeraseText(int ms)
{
    // Both divisions drop the rest and the seconds are not padded: 65,400 ms gives 1 and 65 % 60 =
    // 5, shown as "1:5".
    return zliteral(ZUSB_MSG_ERASING) + juce::String(ms / 60000) + ":" + juce::String((ms / 1000) % 60);
}

bool ZTolmarCPUBoardRecovery::Zrun(ZVarnelloDeviceProxy& proxy, ZUSBSerialLink& link, const unsigned char* program,
                                   juce::uint32 programLength, const unsigned char* flashImage,
                                   juce::uint32 flashLength)
{
    // The flash image must have exactly the size of the flash, since the erase is followed by a
    // rewrite of the whole of it.
    if (program == nullptr || flashImage == nullptr || flashLength != C_flashSize)
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZTolmarDeviceProxy::zprocessTolmarUSBDSPFirmwareUpgrade: Invalid firmware data or serial port");
        return false;
    }
    ZUSBSerialProcedure procedure(proxy, link, C_bufferSize);
    if (!procedure.Zstart(C_bootSpeed))
        return false;

    CPURecoveryRun run{program, programLength,
                       ZUSBBlockTransfer(ZUSBBlockTransfer::C_cpuBoard, flashImage, flashLength)};
    // No limit applies until the open step has sent its command and sets its own.
    procedure.ZsetTimeLimit(ZUSBSerialProcedure::C_noTimeLimit);
    return procedure.Zrun([&run](ZUSBSerialProcedure& p) { zrecoveryCycle(p, run); });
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
    // The link lives on this stack frame, which works because Zrun returns only when the run is
    // over.
    ZUSBSerialPortLink link(serialPort);
    return ZTolmarCPUBoardRecovery::Zrun(*this, link, program, programLength, flashImage, flashLength);
}
