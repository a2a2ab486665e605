#include "proxy/varnello/ZVarnelloUSBUpgrade.h"

#include "core/ZLogger.h"
#include "proxy/varnello/ZUSBSerialProcedure.h"
#include "texts/ZLiteral.h"

#include <string_view>

namespace
{
const juce::String c_prefix{"ZVarnelloDeviceProxy::zprocessVarnelloUSBFirmwareUpgrade: "};

constexpr std::string_view c_bootLoaderWaiting{"\x03\x03", 2};
constexpr std::string_view c_acknowledged{"\x06\x02\x03", 3};

enum class Step
{
    open,
    waitForBootLoader,
    waitForPowerUp,
    waitForStartAck,
    sendRecord,
    waitForRecordAck
};

using Upgrade = ZVarnelloUSBUpgrade;

// Where one upgrade run is, passed from cycle to cycle.
struct USBUpgradeRun
{
    const unsigned char* image;
    juce::uint32 recordCount;
    juce::uint32 recordLength;
    char startCommand[4];
    Step step = Step::open;
    juce::uint32 record = 0;
};

void zsendStart(ZUSBSerialProcedure& p, const USBUpgradeRun& run)
{
    p.Zsend(std::string_view(run.startCommand, sizeof(run.startCommand)));
    p.ZclearBuffer();
    p.ZsetTimeLimit(Upgrade::C_startAckLimitMs);
}

// A found sequence empties the whole buffer.
bool zfound(ZUSBSerialProcedure& p, std::string_view sequence)
{
    if (!p.ZreadInput() || p.Zsearch({sequence}) < 0)
        return false;
    p.ZclearBuffer();
    return true;
}

void zawaitBootLoader(ZUSBSerialProcedure& p, USBUpgradeRun& run)
{
    if (zfound(p, c_bootLoaderWaiting))
    {
        zsendStart(p, run);
        run.step = Step::waitForStartAck;
    }
    else if (p.ZgetCountdown() == 0)
    {
        p.Zreport(ZLiteral::ZgetLiteral(ZUSB_MSG_POWER_CYCLE_DEVICE), 0.0);
        p.ZclearBuffer();
        p.ZsetTimeLimit(Upgrade::C_powerUpLimitMs);
        run.step = Step::waitForPowerUp;
    }
}

void zawaitRecordAck(ZUSBSerialProcedure& p, USBUpgradeRun& run)
{
    if (!zfound(p, c_acknowledged))
        return;
    if (++run.record >= run.recordCount)
    {
        p.Zfinish(ZLiteral::ZgetLiteral(ZUSB_MSG_UPGRADE_DONE));
        return;
    }
    p.Zreport(ZLiteral::ZgetLiteral(ZUSB_MSG_SENDING), (double) run.record / (double) run.recordCount);
    p.ZsetTimeLimit(ZUSBSerialProcedure::C_noTimeLimit);
    run.step = Step::sendRecord;
}

// One cycle of the run: the step it is at.
void zupgradeCycle(ZUSBSerialProcedure& p, USBUpgradeRun& run)
{
    switch (run.step)
    {
    case Step::open:
        p.Zreport(ZLiteral::ZgetLiteral(ZUSB_MSG_INITIALISING), 0.0);
        p.Zdrain();
        p.ZclearBuffer();
        p.ZsetCountdown(Upgrade::C_bootLoaderWaitMs);
        run.record = 0;
        run.step = Step::waitForBootLoader;
        return;
    case Step::waitForBootLoader:
        zawaitBootLoader(p, run);
        return;
    case Step::waitForPowerUp:
        if (!zfound(p, c_bootLoaderWaiting))
            return;
        p.Zreport(ZLiteral::ZgetLiteral(ZUSB_MSG_POWER_UP_DETECTED), 0.0);
        p.Zdrain();
        zsendStart(p, run);
        run.step = Step::waitForStartAck;
        return;
    case Step::waitForStartAck:
        if (!zfound(p, c_acknowledged))
            return;
        p.ZsetTimeLimit(ZUSBSerialProcedure::C_noTimeLimit);
        run.step = Step::sendRecord;
        return;
    case Step::sendRecord:
        // Stale bytes never count as this record's acknowledgement.
        p.Zdrain();
        p.Zsend(run.image + (size_t) run.record * run.recordLength, run.recordLength);
        p.ZclearBuffer();
        p.ZsetTimeLimit(Upgrade::C_recordAckLimitMs);
        run.step = Step::waitForRecordAck;
        return;
    case Step::waitForRecordAck:
        zawaitRecordAck(p, run);
        return;
    }
}
} // namespace

bool ZVarnelloUSBUpgrade::ZrecordsFit(juce::uint32 imageLength, juce::uint32 recordCount, juce::uint32 recordLength)
{
    return recordCount > 0 && recordLength > 0 && (juce::uint64) recordCount * recordLength <= imageLength;
}

bool ZVarnelloUSBUpgrade::Zrun(ZVarnelloDeviceProxy& proxy, ZUSBSerialLink& link, const unsigned char* image,
                               juce::uint32 imageLength, juce::uint32 recordCount, juce::uint32 recordLength,
                               unsigned int firstStartByte, unsigned int secondStartByte)
{
    if (image == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, c_prefix + "Invalid firmware data or serial port");
        return false;
    }
    if (!ZrecordsFit(imageLength, recordCount, recordLength))
    {
        ZLogger::Zlog(ZLOG_ERROR, c_prefix + "the image of " + juce::String(imageLength) + " bytes cannot hold " +
                                      juce::String(recordCount) + " records of " + juce::String(recordLength) +
                                      " bytes");
        return false;
    }

    ZUSBSerialProcedure procedure(proxy, link, C_bufferSize);
    if (!procedure.Zstart(C_speed))
        return false;
    procedure.ZsetCycleOrder(ZUSBCycleOrder::abortAfterPause);

    USBUpgradeRun run{image, recordCount, recordLength, {0x02, (char) firstStartByte, (char) secondStartByte, 0x03}};
    return procedure.Zrun([&run](ZUSBSerialProcedure& p) { zupgradeCycle(p, run); });
}
