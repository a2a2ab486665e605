// USB firmware transfer to a Tolmar main board, I/O board and front panel on a pseudo-terminal
// peer: opening sequences and boot ID, records sent on request, the board's error answers,
// time-out, abort, images refused before the port opens, the busy refusal, and the letters.
#include <gtest/gtest.h>

#include "ZLogCapture.h"
#include "ZMessagePump.h"
#include "ZPtyPeer.h"
#include "ZShortPauseClock.h"
#include "../../ids/ZFirmwareTestSupport.h"

#include "ids/tolmar/ZTolmarDeviceID.h"
#include "ids/tolmar/ZTolmarRecoveryFirmware.h"
#include "ids/varnello/ZVarnelloDeviceID.h"
#include "proxy/tolmar/ZTolmarBoardUpgrade.h"
#include "proxy/tolmar/ZTolmarDSPDeviceProxy.h"
#include "proxy/tolmar/ZTolmarDeviceProxy.h"
#include "proxy/varnello/ZUSBSerialProcedure.h"

#include <string>
#include <utility>
#include <vector>

namespace
{
constexpr unsigned char c_bootHigh = 0x50;
constexpr unsigned char c_bootLow = 0x20;
const std::string c_booted{"\x0C\x06\x09", 3};
const std::string c_request{"\x01\x02\x03\x04", 4};
const std::string c_bootIDAnswer{(char) c_bootLow, (char) c_bootHigh};

struct Letters : juce::ActionListener
{
    void actionListenerCallback(const juce::String& message) override { text += message; }
    juce::String text;
};

// An image of `records` records (each mostly 0xFF with its number in front) and its 256-byte tail.
std::string boardImage(int records)
{
    std::string image((size_t) records * ZTolmarBoardUpgrade::C_recordSize + 256, '\xFF');
    for (int r = 0; r < records; ++r)
        image[(size_t) r * ZTolmarBoardUpgrade::C_recordSize] = (char) (r + 1);
    return image;
}

// Pumps messages until the condition holds or the limit (real time) passes.
template <typename Condition>
bool boardWaitFor(Condition&& condition, int limitMs)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) limitMs;
    while (!condition())
    {
        if (juce::Time::getMillisecondCounter() > end)
            return false;
        ztest::pumpMessages();
        juce::Thread::sleep(2);
    }
    return true;
}

std::string recordOf(const std::string& image, int r)
{
    return image.substr((size_t) r * ZTolmarBoardUpgrade::C_recordSize, ZTolmarBoardUpgrade::C_recordSize);
}

class TolmarUSBBoardUpgrade : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(peer.ZisReady());
        proxy.addActionListener(&letters);
    }
    void TearDown() override
    {
        peer.Zstop();
        proxy.removeActionListener(&letters);
    }

    // A recovery file of the image for the type, read back as the physical device reads it.
    ZTolmarRecoveryFirmware::Ptr firmware(int type, const std::string& image, const juce::String& port)
    {
        zfirmwaretest::Bytes file(6);
        file[4] = c_bootHigh;
        file[5] = c_bootLow;
        file.insert(file.end(), image.begin(), image.end());
        zfirmwaretest::sealCRC(file);
        ZTolmarRecoveryFirmware::Ptr loaded(new ZTolmarRecoveryFirmware((ZorvanTolmarRecoveryType) type));
        EXPECT_TRUE(loaded->ZloadDataFromFirmwareFile(Z_FIRMWARE_TOLMAR_VOD,
                                                      zfirmwaretest::writeFile(folder, "board.zfw", file)));
        loaded->ZsetSerialPortName(port);
        return loaded;
    }

    bool load(ZTolmarDeviceProxy& target, ZZorvanFirmware* loaded)
    {
        return target.ZperformRemoteCommand(ZTolmarDeviceProxy::C_commandUSBFirmware, {juce::var(loaded)});
    }

    juce::String sentLetters()
    {
        ztest::pumpMessages();
        return letters.text;
    }

    // Records each new (status text, progress) the procedure shows at its cycle pauses.
    void followReports()
    {
        clock.beforePause = [this](int)
        {
            const std::pair<juce::String, double> now{proxy.ZgetUSBStatusText(), proxy.ZgetUSBProgress()};
            if (reports.empty() || reports.back() != now)
                reports.push_back(now);
        };
    }

    ztest::ZShortPauseClock clock;
    ztest::TempFolder folder;
    ZPtyPeer peer;
    ZTolmarDeviceProxy proxy{std::make_unique<ZTolmarDeviceID>()};
    Letters letters;
    std::vector<std::pair<juce::String, double>> reports;
};
} // namespace

TEST(TolmarBoardImage, RecordsMustLieInsideTheImage)
{
    const struct
    {
        juce::uint32 length;
        bool accepted;
        juce::uint32 records;
    } cases[] = {{0, false, 0},       {255, false, 0},        {256, true, 0},     {4351, true, 0},
                 {4352, true, 1},     {12550, true, 3},       {528640, false, 0}, {528641, false, 0},
                 {528642, true, 129}, {0xFFFFFFFFu, false, 0}};
    for (const auto& c : cases)
    {
        juce::uint32 records = 99;
        juce::String refusal;
        EXPECT_EQ(ZTolmarBoardUpgrade::ZcountRecords(c.length, records, refusal), c.accepted) << c.length;
        EXPECT_EQ(records, c.records) << c.length;
        EXPECT_EQ(refusal.isEmpty(), c.accepted) << c.length;
    }
}

TEST_F(TolmarUSBBoardUpgrade, EachBoardOpensThenTakesEveryRecordOnRequest)
{
    const std::string image = boardImage(3);
    const struct
    {
        int type;
        std::string opening;
        std::vector<juce::String> texts; // before the records
        std::vector<int> pauses;
    } cases[] = {
        {2,
         std::string("\x05\x03\x08", 3),
         {"Setting recovery for Main board", "Main board recovery boot detected. Waiting for system load ...",
          "Main board firmware recovery started."},
         {}},
        {4,
         std::string("\x06\x09\x02", 3) + (char) c_bootHigh + (char) c_bootLow,
         {"Setting recovery for all IO boards for the selected firmware", "I/O board firmware recovery started."},
         {1000}},
        {5,
         std::string("\x08\x02\x07", 3) + (char) c_bootHigh + (char) c_bootLow,
         {"Setting recovery for all IO boards for the selected firmware", "I/O board firmware recovery started."},
         {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.type);
        ZPtyPeer device;
        ASSERT_TRUE(device.ZisReady());
        // Noise before the boot sequence, the main board's boot ID split from it, each request
        // after the record before it.
        std::vector<ZPtyPeer::Step> script{{c.opening, {"noise" + c_booted.substr(0, 2), c_booted.substr(2)}, 30}};
        if (c.type == 2)
            script.push_back({"", {c_bootIDAnswer}, 30});
        script.push_back({"", {c_request}, 30});
        for (int r = 0; r < 3; ++r)
            script.push_back({recordOf(image, r), {c_request}, 0});
        device.Zstart(script);
        letters.text.clear();
        reports.clear();
        followReports();
        const auto before = clock.longPauses().size();

        EXPECT_TRUE(load(proxy, firmware(c.type, image, device.path()).get()));
        clock.beforePause = nullptr;

        EXPECT_EQ(device.Zreceived(), c.opening + image.substr(0, 3 * ZTolmarBoardUpgrade::C_recordSize));
        std::vector<std::pair<juce::String, double>> expected;
        for (const auto& text : c.texts)
            expected.push_back({text, 0.0});
        for (int r = 0; r < 3; ++r)
            expected.push_back({"Sending firmware data to device ...", r / 3.0});
        EXPECT_EQ(reports, expected);
        EXPECT_EQ(proxy.ZgetUSBStatusText(), "USB upgrade successful.");
        EXPECT_EQ(proxy.ZgetUSBProgress(), 1.0);
        EXPECT_EQ(sentLetters(), "j" + juce::String::repeatedString("l", (int) c.texts.size() + 3) + "m");
        const auto pauses = clock.longPauses();
        EXPECT_EQ(std::vector<int>(pauses.begin() + (long) before, pauses.end()), c.pauses);
        EXPECT_EQ(device.ZcountHostOpens(), 0);
        EXPECT_FALSE(proxy.ZisUSBBusy());
        EXPECT_FALSE(proxy.ZisFirmwareUpgrading());
        device.Zstop();
    }
}

TEST_F(TolmarUSBBoardUpgrade, MainBoardBootIDIsDecidedOnBothBytes)
{
    // No records: the first request ends the transfer.
    const std::string image = boardImage(0);
    const struct
    {
        std::vector<std::string> answer; // after the boot sequence, 40 ms apart
        bool accepted;
    } cases[] = {
        {{c_bootIDAnswer.substr(0, 1), c_bootIDAnswer.substr(1) + c_request}, true},
        {{std::string{(char) c_bootHigh, (char) c_bootLow}}, false}, // high byte first
        {{"\x20\x51"}, false},
    };
    for (const auto& c : cases)
    {
        ZPtyPeer device;
        ASSERT_TRUE(device.ZisReady());
        auto pieces = c.answer;
        pieces.insert(pieces.begin(), c_booted);
        device.Zstart({{"\x05\x03\x08", pieces, 40}});
        letters.text.clear();
        EXPECT_EQ(load(proxy, firmware(2, image, device.path()).get()), c.accepted);
        EXPECT_EQ(proxy.ZgetUSBStatusText(),
                  c.accepted ? "USB upgrade successful." : "Boot ID not supported by this device. Abort.");
        EXPECT_EQ(sentLetters(), c.accepted ? "jlllm" : "jlln");
        EXPECT_EQ(device.Zreceived(), "\x05\x03\x08");
        EXPECT_EQ(device.ZcountHostOpens(), 0);
        device.Zstop();
    }
}

TEST_F(TolmarUSBBoardUpgrade, BoardErrorsEndTheTransferAndARequestBesideOneWins)
{
    const std::string image = boardImage(1);
    const struct
    {
        std::string answer;
        bool accepted;
        const char* text;
    } cases[] = {
        {"\x01\x02\x03\x05", false, "Load data write error. Abort."},
        {"\x01\x02\x03\x06", false, "CRC Check error. Abort."},
        {"\x01\x02\x03\x07", false, "SPI data error. Abort."},
        {std::string("\x01\x02\x03\x07", 4) + c_request, true, "USB upgrade successful."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        ZPtyPeer device;
        ASSERT_TRUE(device.ZisReady());
        device.Zstart({{"\x08\x02\x07", {c_booted + c.answer}, 0}, {recordOf(image, 0), {c_request}, 0}});
        letters.text.clear();
        EXPECT_EQ(load(proxy, firmware(5, image, device.path()).get()), c.accepted);
        EXPECT_EQ(proxy.ZgetUSBStatusText(), c.text);
        EXPECT_EQ(proxy.ZgetUSBProgress(), c.accepted ? 1.0 : 0.0);
        EXPECT_EQ(sentLetters(), c.accepted ? "jlllm" : "jlln");
        const std::string opening = std::string("\x08\x02\x07", 3) + (char) c_bootHigh + (char) c_bootLow;
        EXPECT_EQ(device.Zreceived(), c.accepted ? opening + recordOf(image, 0) : opening);
        EXPECT_EQ(device.ZcountHostOpens(), 0);
        device.Zstop();
    }
}

TEST_F(TolmarUSBBoardUpgrade, SilenceTimesOutAndTheUserCanAbort)
{
    const std::string image = boardImage(2);
    peer.Zstart({{"\x06\x09\x02", {c_booted + c_request}, 0}});
    // The first record went out; the board never asks again. Once the board holds the record, the
    // four minutes pass at once.
    const std::string sent = std::string("\x06\x09\x02", 3) + (char) c_bootHigh + (char) c_bootLow + recordOf(image, 0);
    struct FastOnceReceived : ZProxyClock
    {
        FastOnceReceived(ZPtyPeer& p, size_t n) : board(p), count(n) {}
        juce::int64 ZnowMs() override { return juce::Time::currentTimeMillis(); }
        void ZsleepMs(int) override
        {
            if (board.Zreceived().size() < count)
                ZProxyClock::ZwaitUnlessStopped(1);
        }
        ZPtyPeer& board;
        size_t count;
    } fast(peer, sent.size());
    ZProxyClock::Zinstall(&fast);
    const bool timedOut = load(proxy, firmware(4, image, peer.path()).get());
    ZProxyClock::Zinstall(&clock);
    EXPECT_TRUE(peer.Zreceived() == sent);
    EXPECT_FALSE(timedOut);
    EXPECT_EQ(proxy.ZgetUSBStatusText(), "Upgrade failure, operation timeout.");
    EXPECT_EQ(proxy.ZgetUSBProgress(), 0.0);
    EXPECT_EQ(sentLetters(), "jllln");
    EXPECT_EQ(peer.ZcountHostOpens(), 0);

    ZPtyPeer device;
    ASSERT_TRUE(device.ZisReady());
    device.Zstart({{"\x05\x03\x08", {c_booted}, 0}}); // no boot ID answer
    letters.text.clear();
    clock.beforePause = [&](int)
    {
        if (clock.cycles() % 50 == 0)
            proxy.ZrequestUSBAbort();
    };
    EXPECT_FALSE(load(proxy, firmware(2, image, device.path()).get()));
    clock.beforePause = nullptr;
    EXPECT_EQ(proxy.ZgetUSBStatusText(), "Upgrade failure, user aborted.");
    EXPECT_TRUE(sentLetters().startsWith("jl"));
    EXPECT_TRUE(letters.text.endsWith("n"));
    EXPECT_EQ(device.ZcountHostOpens(), 0);
    EXPECT_FALSE(proxy.ZisUSBBusy());
    device.Zstop();
}

TEST_F(TolmarUSBBoardUpgrade, RefusedLoadsNeverOpenThePort)
{
    peer.Zstart({});
    ztest::LogCapture log;
    const std::string fits = boardImage(1);
    // An image too short for its tail, and one whose counted records run past its end.
    for (const auto& image : {std::string(255, '\xFF'), std::string(528640, '\xFF')})
    {
        letters.text.clear();
        EXPECT_FALSE(load(proxy, firmware(2, image, peer.path()).get()));
        EXPECT_EQ(sentLetters(), "j");
    }
    EXPECT_EQ(log.count("ZTolmarDeviceProxy::zprocessTolmarUSBMainIOFirmwareUpgrade: the firmware image"), 2);

    // A type no board transfer serves.
    letters.text.clear();
    EXPECT_FALSE(load(proxy, firmware(9, fits, peer.path()).get()));
    EXPECT_EQ(sentLetters(), "j");
    // The CPU board type goes to the CPU board recovery, which refuses a firmware without images.
    letters.text.clear();
    ZTolmarRecoveryFirmware::Ptr cpu(new ZTolmarRecoveryFirmware(Z_RECOVERY_TOLMAR_CPU_BOARD));
    cpu->ZsetSerialPortName(peer.path());
    EXPECT_FALSE(load(proxy, cpu.get()));
    EXPECT_EQ(sentLetters(), "j");
    EXPECT_TRUE(log.contains("ZTolmarDeviceProxy::zprocessTolmarUSBDSPFirmwareUpgrade: Invalid firmware data"));

    letters.text.clear();
    EXPECT_FALSE(load(proxy, firmware(2, fits, "").get()));
    EXPECT_FALSE(load(proxy, nullptr));
    EXPECT_EQ(log.count(
                  "ZTolmarDeviceProxy::zloadDeviceUSBFirmware: Null firmware data or null serial port passed in!"),
              1);
    ZTolmarDeviceProxy varnelloIdentity{std::make_unique<ZVarnelloDeviceID>()};
    EXPECT_FALSE(load(varnelloIdentity, firmware(2, fits, peer.path()).get()));
    EXPECT_TRUE(log.contains("ZTolmarDeviceProxy::zloadDeviceUSBFirmware: Invalid Device ID object"));

    // Another load holds the busy flag: refused, its flags left alone.
    ASSERT_TRUE(proxy.ZtryTakeUSBBusy());
    EXPECT_FALSE(load(proxy, firmware(2, fits, peer.path()).get()));
    EXPECT_TRUE(log.contains("ZTolmarDeviceProxy::zloadDeviceUSBFirmware: Loading already in progress! Abort!"));
    EXPECT_TRUE(proxy.ZisUSBBusy());
    EXPECT_FALSE(proxy.ZisFirmwareUpgrading());
    proxy.ZreleaseUSBBusy();

    EXPECT_EQ(sentLetters(), "");
    EXPECT_EQ(peer.Zreceived(), "");
    EXPECT_EQ(peer.ZcountHostOpens(), 0);
}

TEST_F(TolmarUSBBoardUpgrade, AQueuedLoadRunsOnAWorkerAndHoldsOffASecond)
{
    peer.Zstart({}); // the board never starts
    ztest::LogCapture log;
    const auto queued = firmware(5, boardImage(1), peer.path());
    juce::String error;
    ASSERT_TRUE(proxy.ZloadUSBFirmwareFile(queued.get(), error));
    ASSERT_TRUE(boardWaitFor([&] { return peer.Zreceived().size() == 5; }, 5000));
    EXPECT_TRUE(proxy.ZisUSBBusy());
    EXPECT_TRUE(proxy.ZisFirmwareUpgrading());

    EXPECT_FALSE(load(proxy, firmware(2, boardImage(1), peer.path()).get()));
    EXPECT_TRUE(log.contains("ZTolmarDeviceProxy::zloadDeviceUSBFirmware: Loading already in progress! Abort!"));

    proxy.ZrequestUSBAbort();
    ASSERT_TRUE(boardWaitFor([&] { return !proxy.ZisUSBBusy(); }, 5000));
    EXPECT_FALSE(proxy.ZisFirmwareUpgrading());
    EXPECT_EQ(proxy.ZgetUSBStatusText(), "Upgrade failure, user aborted.");
    EXPECT_TRUE(boardWaitFor([&] { return sentLetters() == "jln"; }, 5000)) << letters.text;
    EXPECT_EQ(peer.Zreceived(), std::string("\x08\x02\x07", 3) + (char) c_bootHigh + (char) c_bootLow);
    EXPECT_EQ(peer.ZcountHostOpens(), 0);
}

TEST_F(TolmarUSBBoardUpgrade, AProcessorProxyLoadsThroughTheSameLoader)
{
    const std::string opening = std::string("\x08\x02\x07", 3) + (char) c_bootHigh + (char) c_bootLow;
    peer.Zstart({{opening, {c_booted + c_request}, 0}});
    ZTolmarDSPDeviceProxy processor{std::make_unique<ZTolmarDeviceID>()};
    EXPECT_TRUE(load(processor, firmware(5, boardImage(0), peer.path()).get()));
    EXPECT_EQ(processor.ZgetUSBStatusText(), "USB upgrade successful.");
    EXPECT_EQ(peer.Zreceived(), opening);
    EXPECT_FALSE(processor.ZisUSBBusy());
}
