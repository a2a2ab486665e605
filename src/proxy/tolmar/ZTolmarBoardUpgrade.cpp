/*
 * Drives the firmware transfer to one board as a small state machine over a serial link. Zrun
 * refuses bad input first, then starts a ZUSBSerialProcedure and hands it a lambda that runs one
 * step per cycle on a shared BoardUpgradeRun. The run goes from open to waitForBoot, through
 * checkBootID for a target that answers its boot ID, and then alternates between waitForRequest
 * and sendRecord. A wait that finds no answer leaves the step unchanged, so the next cycle tries
 * again. The request that follows the last record ends the run in success.
 */
#include "proxy/tolmar/ZTolmarBoardUpgrade.h"

#include "core/ZLogger.h"
#include "proxy/varnello/ZUSBSerialProcedure.h"
#include "texts/ZLiteral.h"

#include <string_view>

namespace
{
// One row per board, and the flags alone make the steps differ. ZfindTarget returns pointers into
// this table, so it must keep static storage.
const ZTolmarBoardUpgrade::Target c_targets[] = {
    {Z_RECOVERY_TOLMAR_MAIN_BOARD, {0x05, 0x03, 0x08}, false, ZUSB_MSG_MAIN_BOARD, "Main board ", true, false},
    {Z_RECOVERY_TOLMAR_IO_BOARD, {0x06, 0x09, 0x02}, true, ZUSB_MSG_IO_BOARDS, "I/O board ", false, true},
    {Z_RECOVERY_TOLMAR_FRONT_PANEL, {0x08, 0x02, 0x07}, true, ZUSB_MSG_IO_BOARDS, "I/O board ", false, false},
};

const juce::String c_prefix{"ZTolmarDeviceProxy::zprocessTolmarUSBMainIOFirmwareUpgrade: "};

constexpr std::string_view c_bootStarted{"\x0C\x06\x09", 3};
// A request for the next record, then the board's three errors, looked for in this order.
constexpr std::string_view c_recordRequest{"\x01\x02\x03\x04", 4};
// The errors share their first three bytes with the record request, so an answer can be told apart
// only once its fourth byte is in.
constexpr std::string_view c_writeError{"\x01\x02\x03\x05", 4};
constexpr std::string_view c_crcError{"\x01\x02\x03\x06", 4};
constexpr std::string_view c_spiError{"\x01\x02\x03\x07", 4};

enum class Step
{
    open,
    waitForBoot,
    checkBootID,
    waitForRequest,
    sendRecord
};

using Upgrade = ZTolmarBoardUpgrade;

// Where one upgrade run is, passed from cycle to cycle.
struct BoardUpgradeRun
{
    const Upgrade::Target& target;
    const unsigned char* image;
    juce::uint32 records;
    unsigned char bootIDHigh;
    unsigned char bootIDLow;
    juce::String boardName;
    // Low byte first, the reverse of the order in the opening: high 0x12 and low 0x34 are expected
    // back as 34 12.
    char bootIDAnswer[2];
    Step step = Step::open;
    // Zero-based index of the next record to send; it equals records once all are sent.
    juce::uint32 record = 0;
};

void zopenBoard(ZUSBSerialProcedure& p, BoardUpgradeRun& run)
{
    const auto& target = run.target;
    p.Zreport(ZLiteral::ZgetLiteral(target.openingMessage), 0.0);
    p.Zdrain();
    char opening[5] = {(char) target.opening[0], (char) target.opening[1], (char) target.opening[2],
                       (char) run.bootIDHigh, (char) run.bootIDLow};
    // The array is always filled with five bytes; the length decides whether the two boot ID bytes
    // go out.
    p.Zsend(std::string_view(opening, target.bootIDInOpening ? 5 : 3));
    p.ZsetTimeLimit(Upgrade::C_stepLimitMs);
    run.step = Step::waitForBoot;
}

void zawaitBoot(ZUSBSerialProcedure& p, BoardUpgradeRun& run)
{
    if (!p.ZreadInput() || p.Zsearch({c_bootStarted}) < 0)
        return;
    if (run.target.answersBootID)
    {
        p.Zreport(run.boardName + ZLiteral::ZgetLiteral(ZUSB_MSG_RECOVERY_BOOT));
        run.step = Step::checkBootID;
    }
    else
    {
        p.Zreport(run.boardName + ZLiteral::ZgetLiteral(ZUSB_MSG_RECOVERY_STARTED), 0.0);
        run.record = 0;
        run.step = Step::waitForRequest;
    }
    p.ZsetTimeLimit(Upgrade::C_stepLimitMs);
}

void zcheckBootID(ZUSBSerialProcedure& p, BoardUpgradeRun& run)
{
    // Decided once both bytes of the answer are there.
    if (!p.ZreadInput() || p.ZgetFill() < sizeof(run.bootIDAnswer))
        return;
    // With two bytes in the buffer the verdict is final: a pair that does not match ends the run
    // instead of waiting for more.
    if (p.Zsearch({std::string_view(run.bootIDAnswer, sizeof(run.bootIDAnswer))}) < 0)
    {
        p.Zfail(ZLiteral::ZgetLiteral(ZUSB_MSG_BOOT_ID_REFUSED));
        return;
    }
    p.Zreport(run.boardName + ZLiteral::ZgetLiteral(ZUSB_MSG_RECOVERY_STARTED), 0.0);
    run.record = 0;
    p.ZsetTimeLimit(Upgrade::C_stepLimitMs);
    run.step = Step::waitForRequest;
}

void zawaitRequest(ZUSBSerialProcedure& p, BoardUpgradeRun& run)
{
    if (!p.ZreadInput())
        return;
    // Zsearch gives the index of the pattern it found, so the case labels must follow the order of
    // this list; a negative result means keep waiting.
    switch (p.Zsearch({c_recordRequest, c_writeError, c_crcError, c_spiError}))
    {
    case 0:
        // An image of n records takes n + 1 requests, the last one confirming the end. Testing
        // this first also keeps the division below away from zero records.
        if (run.record >= run.records)
        {
            p.Zfinish(ZLiteral::ZgetLiteral(ZUSB_MSG_UPGRADE_DONE));
            return;
        }
        p.Zreport(ZLiteral::ZgetLiteral(ZUSB_MSG_SENDING), (double) run.record / (double) run.records);
        p.ZsetTimeLimit(ZUSBSerialProcedure::C_noTimeLimit);
        run.step = Step::sendRecord;
        return;
    case 1:
        p.Zfail(ZLiteral::ZgetLiteral(ZUSB_MSG_WRITE_ERROR));
        return;
    case 2:
        p.Zfail(ZLiteral::ZgetLiteral(ZUSB_MSG_CRC_ERROR));
        return;
    case 3:
        p.Zfail(ZLiteral::ZgetLiteral(ZUSB_MSG_SPI_ERROR));
        return;
    default:
        return;
    }
}

void zsendRecord(ZUSBSerialProcedure& p, BoardUpgradeRun& run)
{
    // Inside the image: the record count was checked against its length.
    p.Zsend(std::string_view(reinterpret_cast<const char*>(run.image) + (size_t) run.record * Upgrade::C_recordSize,
                             Upgrade::C_recordSize));
    // Index 1 is the second record. When the pause returns false, the record is not counted and
    // the step stays as it is.
    if (run.target.pausesAfterSecondRecord && run.record == 1 && !p.Zpause(Upgrade::C_ioBoardPauseMs))
        return;
    ++run.record;
    // The request just answered must be gone before the next wait, or it could be matched again
    // and send a record the board did not ask for.
    p.ZclearBuffer();
    p.ZsetTimeLimit(Upgrade::C_stepLimitMs);
    run.step = Step::waitForRequest;
}

// One cycle of the run: the step it is at.
void zupgradeCycle(ZUSBSerialProcedure& p, BoardUpgradeRun& run)
{
    switch (run.step)
    {
    case Step::open:
        zopenBoard(p, run);
        return;
    case Step::waitForBoot:
        zawaitBoot(p, run);
        return;
    case Step::checkBootID:
        zcheckBootID(p, run);
        return;
    case Step::waitForRequest:
        zawaitRequest(p, run);
        return;
    case Step::sendRecord:
        zsendRecord(p, run);
        return;
    }
}
} // namespace

const ZTolmarBoardUpgrade::Target* ZTolmarBoardUpgrade::ZfindTarget(int type)
{
    for (const auto& target : c_targets)
        if ((int) target.type == type)
            return &target;
    return nullptr;
}

bool ZTolmarBoardUpgrade::ZcountRecords(juce::uint32 length, juce::uint32& records, juce::String& refusal)
{
    records = 0;
    // Without this test the unsigned subtraction below would wrap round to a huge count.
    if (length < C_imageTrailer)
    {
        refusal =
            "the firmware image holds " + juce::String(length) + " bytes, fewer than " + juce::String(C_imageTrailer);
        return false;
    }
    const juce::uint32 count = (length - C_imageTrailer) / C_recordCountUnit;
    // Each record takes two bytes more than the unit it is counted by. 524,544 bytes give 128
    // records that fill the image exactly; 528,640 bytes give 129, which need 528,642 and are
    // refused. The product is 64-bit because a length near 4 GiB would overflow 32 bits.
    if ((juce::uint64) count * C_recordSize > length)
    {
        refusal = "the firmware image of " + juce::String(length) + " bytes cannot hold its " + juce::String(count) +
                  " records of " + juce::String(C_recordSize) + " bytes";
        return false;
    }
    records = count;
    return true;
}

bool ZTolmarBoardUpgrade::Zrun(ZVarnelloDeviceProxy& proxy, ZUSBSerialLink& link, int type, const unsigned char* image,
                               juce::uint32 length, unsigned char bootIDHigh, unsigned char bootIDLow)
{
    const Target* target = ZfindTarget(type);
    if (image == nullptr || target == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, c_prefix + "Invalid firmware data or serial port");
        return false;
    }
    juce::uint32 records = 0;
    juce::String refusal;
    if (!ZcountRecords(length, records, refusal))
    {
        ZLogger::Zlog(ZLOG_ERROR, c_prefix + refusal);
        return false;
    }

    ZUSBSerialProcedure procedure(proxy, link, C_bufferSize);
    if (!procedure.Zstart(C_speed))
        return false;

    BoardUpgradeRun run{*target,
                        image,
                        records,
                        bootIDHigh,
                        bootIDLow,
                        juce::String(target->boardName),
                        {(char) bootIDLow, (char) bootIDHigh}};
    // The lambda holds run by reference, so step and record carry over from cycle to cycle.
    return procedure.Zrun([&run](ZUSBSerialProcedure& p) { zupgradeCycle(p, run); });
}
