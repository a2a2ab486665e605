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

    const char startCommand[4] = {0x02, (char) firstStartByte, (char) secondStartByte, 0x03};
    const auto sendStart = [&](ZUSBSerialProcedure& p)
    {
        p.Zsend(std::string_view(startCommand, sizeof(startCommand)));
        p.ZclearBuffer();
        p.ZsetTimeLimit(C_startAckLimitMs);
    };
    // A found sequence empties the whole buffer.
    const auto found = [](ZUSBSerialProcedure& p, std::string_view sequence)
    {
        if (!p.ZreadInput() || p.Zsearch({sequence}) < 0)
            return false;
        p.ZclearBuffer();
        return true;
    };

    Step step = Step::open;
    juce::uint32 record = 0;
    return procedure.Zrun(
        [&](ZUSBSerialProcedure& p)
        {
            switch (step)
            {
            case Step::open:
                p.Zreport(ZLiteral::ZgetLiteral(ZUSB_MSG_INITIALISING), 0.0);
                p.Zdrain();
                p.ZclearBuffer();
                p.ZsetCountdown(C_bootLoaderWaitMs);
                record = 0;
                step = Step::waitForBootLoader;
                return;
            case Step::waitForBootLoader:
                if (found(p, c_bootLoaderWaiting))
                {
                    sendStart(p);
                    step = Step::waitForStartAck;
                }
                else if (p.ZgetCountdown() == 0)
                {
                    p.Zreport(ZLiteral::ZgetLiteral(ZUSB_MSG_POWER_CYCLE_DEVICE), 0.0);
                    p.ZclearBuffer();
                    p.ZsetTimeLimit(C_powerUpLimitMs);
                    step = Step::waitForPowerUp;
                }
                return;
            case Step::waitForPowerUp:
                if (!found(p, c_bootLoaderWaiting))
                    return;
                p.Zreport(ZLiteral::ZgetLiteral(ZUSB_MSG_POWER_UP_DETECTED), 0.0);
                p.Zdrain();
                sendStart(p);
                step = Step::waitForStartAck;
                return;
            case Step::waitForStartAck:
                if (!found(p, c_acknowledged))
                    return;
                p.ZsetTimeLimit(ZUSBSerialProcedure::C_noTimeLimit);
                step = Step::sendRecord;
                return;
            case Step::sendRecord:
                // Stale bytes never count as this record's acknowledgement.
                p.Zdrain();
                p.Zsend(image + (size_t) record * recordLength, recordLength);
                p.ZclearBuffer();
                p.ZsetTimeLimit(C_recordAckLimitMs);
                step = Step::waitForRecordAck;
                return;
            case Step::waitForRecordAck:
                if (!found(p, c_acknowledged))
                    return;
                if (++record >= recordCount)
                {
                    p.Zfinish(ZLiteral::ZgetLiteral(ZUSB_MSG_UPGRADE_DONE));
                    return;
                }
                p.Zreport(ZLiteral::ZgetLiteral(ZUSB_MSG_SENDING), (double) record / (double) recordCount);
                p.ZsetTimeLimit(ZUSBSerialProcedure::C_noTimeLimit);
                step = Step::sendRecord;
                return;
            }
        });
}
