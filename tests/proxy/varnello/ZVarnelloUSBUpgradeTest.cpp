// USB firmware transfer to a Varnello boot loader on a pseudo-terminal peer: a waiting boot
// loader, the power cycle, records acknowledged one by one, time-outs, abort, refused loads and
// the letters.
#include <gtest/gtest.h>

#include "ZLogCapture.h"
#include "ZMessagePump.h"
#include "ZPtyPeer.h"
#include "ZShortPauseClock.h"
#include "../../ids/ZFirmwareTestSupport.h"

#include "core/ZUtility.h"
#include "definitions/tolmar/ZTolmarDeviceDefinition.h"
#include "ids/tolmar/ZTolmarDeviceID.h"
#include "ids/varnello/ZVarnelloDeviceID.h"
#include "ids/ZZorvanFirmware.h"
#include "proxy/varnello/ZUSBSerialProcedure.h"
#include "proxy/varnello/ZVarnelloDeviceProxy.h"
#include "proxy/varnello/ZVarnelloUSBUpgrade.h"

#include <string>
#include <utility>
#include <vector>

namespace
{
const std::string c_waiting{"\x03\x03", 2};
const std::string c_ack{"\x06\x02\x03", 3};
const std::string c_start{"\x02\xA5\x5A\x03", 4};
constexpr int c_recordLength = 10;

struct VarnelloLetters : juce::ActionListener
{
    void actionListenerCallback(const juce::String& message) override { text += message; }
    juce::String text;
};

// A hexadecimal image of `records` records of 10 characters and its 14-character trailer
// (start bytes 0xA5 0x5A).
std::string varnelloImage(int records, int trailerRecords = -1)
{
    std::string image;
    for (int r = 0; r < records; ++r)
        image += juce::String::formatted("%02X11223344FF", r).substring(0, c_recordLength).toStdString();
    image += juce::String::formatted("%04X%04XA55A00", trailerRecords < 0 ? records : trailerRecords, c_recordLength)
                 .toStdString();
    return image;
}

// The image as the loader rewrites it (no model definition cached: empty model names).
std::string rewritten(std::string image, int records)
{
    EXPECT_TRUE(ZUtility::ZinsertModelStringIntoVarnelloFirmware(image.data(), (unsigned) image.size(),
                                                                 (unsigned) records, c_recordLength, {}, {}));
    return image;
}

// Starts the peer's script after the first cycle (which drains the input); then pauses at once,
// except (in real time) while the host has sent fewer than `gate` bytes.
struct GatedClock : ZProxyClock
{
    GatedClock(ZPtyPeer& p, std::vector<ZPtyPeer::Step> s, size_t n) : device(p), script(std::move(s)), gate(n)
    {
        ZProxyClock::Zinstall(this);
    }
    ~GatedClock() override { ZProxyClock::Zinstall(nullptr); }
    juce::int64 ZnowMs() override { return juce::Time::currentTimeMillis(); }
    void ZsleepMs(int ms) override
    {
        if (ms == ZUSBSerialProcedure::C_cycleMs && ++cycles == 1)
        {
            device.Zstart(script);
            juce::Thread::sleep(30);
        }
        if (device.Zreceived().size() < gate)
            ZProxyClock::ZwaitUnlessStopped(ms);
    }
    ZPtyPeer& device;
    std::vector<ZPtyPeer::Step> script;
    size_t gate;
    int cycles = 0;
};

class VarnelloUSBUpgrade : public ::testing::Test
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

    ZZorvanFirmware::Ptr firmware(const std::string& image, const juce::String& port,
                                  ZorvanFirmwareType type = Z_FIRMWARE_VARNELLO_IMG)
    {
        ZZorvanFirmware::Ptr loaded(new ZZorvanFirmware());
        juce::String error;
        EXPECT_TRUE(loaded->ZloadFirmwareFile(
            type, zfirmwaretest::writeFile(folder, "device.img", zfirmwaretest::bytesOf(image.data(), image.size())),
            error))
            << error;
        loaded->ZsetSerialPortName(port);
        return loaded;
    }

    bool load(ZVarnelloDeviceProxy& target, ZZorvanFirmware* loaded)
    {
        return target.ZperformRemoteCommand(ZVarnelloDeviceProxy::C_commandUSBFirmware, {juce::var(loaded)});
    }

    juce::String sentLetters()
    {
        ztest::pumpMessages();
        return letters.text;
    }

    // The peer's script starts after the pause of the given cycle (the first cycle drains the
    // input), with some real time for its first bytes to arrive; the first realCycles cycles last
    // their full 20 ms of real time.
    void startPeerAtCycle(ztest::ZShortPauseClock& shortClock, int cycle, std::vector<ZPtyPeer::Step> script,
                          int realCycles = 0)
    {
        shortClock.beforePause = [this, &shortClock, cycle, script, realCycles](int)
        {
            if (shortClock.cycles() == cycle)
            {
                peer.Zstart(script);
                juce::Thread::sleep(30);
            }
            if (shortClock.cycles() <= realCycles)
                juce::Thread::sleep(ZUSBSerialProcedure::C_cycleMs);
            const std::pair<juce::String, double> now{proxy.ZgetUSBStatusText(), proxy.ZgetUSBProgress()};
            if (reports.empty() || reports.back() != now)
                reports.push_back(now);
        };
    }

    ztest::TempFolder folder;
    ZPtyPeer peer;
    ZVarnelloDeviceProxy proxy{std::make_unique<ZVarnelloDeviceID>()};
    VarnelloLetters letters;
    std::vector<std::pair<juce::String, double>> reports;
};
} // namespace

TEST(VarnelloUSBImage, RecordsMustLieInsideTheImage)
{
    const struct
    {
        juce::uint32 length, count, recordLength;
        bool fits;
    } cases[] = {{44, 3, 10, true},
                 {30, 3, 10, true},
                 {29, 3, 10, false},
                 {44, 0, 10, false},
                 {44, 3, 0, false},
                 {0xFFFFFFFFu, 0xFFFF, 0xFFFF, true},
                 {0xFFFE0000u, 0xFFFF, 0xFFFF, false}};
    for (const auto& c : cases)
        EXPECT_EQ(ZVarnelloUSBUpgrade::ZrecordsFit(c.length, c.count, c.recordLength), c.fits)
            << c.length << " " << c.count << " " << c.recordLength;
}

TEST_F(VarnelloUSBUpgrade, AWaitingBootLoaderTakesEveryRecordWithoutAPowerCycle)
{
    ztest::ZShortPauseClock clock;
    const std::string image = varnelloImage(3);
    const std::string sent = rewritten(image, 3);
    // Noise around the boot loader's call, and a second (stale) acknowledgement of the start.
    std::vector<ZPtyPeer::Step> script{{"", {"x\x03", "\x03y"}, 5}, {c_start, {"zz" + c_ack + c_ack}, 0}};
    for (int r = 0; r < 3; ++r)
        script.push_back({sent.substr((size_t) r * c_recordLength, c_recordLength), {c_ack}, 0});
    // The boot loader's first second passes in real time.
    startPeerAtCycle(clock, 1, script, ZVarnelloUSBUpgrade::C_bootLoaderWaitMs / ZUSBSerialProcedure::C_cycleMs);
    const auto loaded = firmware(image, peer.path());

    EXPECT_TRUE(load(proxy, loaded.get()));
    clock.beforePause = nullptr;

    EXPECT_EQ(peer.Zreceived(), c_start + sent.substr(0, 3 * c_recordLength));
    const std::vector<std::pair<juce::String, double>> expected{{"Initializing for USB upgrade", 0.0},
                                                                {"Sending firmware data to device ...", 1.0 / 3},
                                                                {"Sending firmware data to device ...", 2.0 / 3}};
    EXPECT_EQ(reports, expected);
    EXPECT_EQ(proxy.ZgetUSBStatusText(), "USB upgrade successful.");
    EXPECT_EQ(proxy.ZgetUSBProgress(), 1.0);
    EXPECT_EQ(sentLetters(), "jlllm");
    EXPECT_EQ(peer.ZcountHostOpens(), 0);
    EXPECT_FALSE(proxy.ZisUSBBusy());
    EXPECT_FALSE(proxy.ZisFirmwareUpgrading());
    // The model name was written into the firmware's own image.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(loaded->ZgetFirmwareData()), loaded->ZgetFirmwareSize()), sent);
}

TEST_F(VarnelloUSBUpgrade, ASilentDeviceIsAskedForAPowerCycle)
{
    ztest::ZShortPauseClock clock;
    const std::string image = varnelloImage(1);
    const std::string sent = rewritten(image, 1).substr(0, c_recordLength);
    // Silent through the first second (50 cycles); then the boot loader calls.
    startPeerAtCycle(clock, 80, {{"", {c_waiting}, 0}, {c_start, {c_ack}, 0}, {sent, {c_ack}, 0}});

    EXPECT_TRUE(load(proxy, firmware(image, peer.path()).get()));
    clock.beforePause = nullptr;

    EXPECT_EQ(peer.Zreceived(), c_start + sent);
    const std::vector<std::pair<juce::String, double>> expected{
        {"Initializing for USB upgrade", 0.0},
        {"Please Power cycle the device ...", 0.0},
        {"Device power up detected. Proceed with firmware upgrade...", 0.0}};
    EXPECT_EQ(reports, expected);
    EXPECT_EQ(proxy.ZgetUSBStatusText(), "USB upgrade successful.");
    EXPECT_EQ(sentLetters(), "jlllm");
}

TEST_F(VarnelloUSBUpgrade, TheCachedModelNameTravelsInTheRecords)
{
    ztest::ZShortPauseClock clock;
    // Nine records of 2,048 bytes (4,098 characters with the checksum): the ninth holds the model.
    constexpr int records = 9;
    constexpr int length = 4098;
    std::string image((size_t) records * length, '0');
    image += juce::String::formatted("%04X%04XA55A00", records, length).toStdString();
    ZTolmarDeviceDefinition definition;
    definition.baseName = "VX-40";
    proxy.ZsetDeviceDefinitionCache(&definition);
    std::string expected = image;
    ASSERT_TRUE(ZUtility::ZinsertModelStringIntoVarnelloFirmware(expected.data(), (unsigned) expected.size(), records,
                                                                 length, "VX-40", "VX-40"));
    ASSERT_NE(expected, image);
    std::vector<ZPtyPeer::Step> script{{"", {c_waiting}, 0}, {c_start, {c_ack}, 0}};
    for (int r = 0; r < records; ++r)
        script.push_back({expected.substr((size_t) r * length, length), {c_ack}, 0});
    startPeerAtCycle(clock, 1, script, ZVarnelloUSBUpgrade::C_bootLoaderWaitMs / ZUSBSerialProcedure::C_cycleMs);

    EXPECT_TRUE(load(proxy, firmware(image, peer.path()).get()));
    clock.beforePause = nullptr;
    proxy.ZsetDeviceDefinitionCache(nullptr);
    EXPECT_TRUE(peer.Zreceived() == c_start + expected.substr(0, (size_t) records * length));
}

TEST_F(VarnelloUSBUpgrade, EachWaitTimesOut)
{
    const std::string image = varnelloImage(2);
    const std::string sent = rewritten(image, 2);
    const struct
    {
        const char* name;
        std::vector<ZPtyPeer::Step> script;
        std::string received;
        juce::String letters;
        int cyclesAfterGate; // at least the step's limit in cycles
    } cases[] = {
        {"power up", {}, "", "jlln", 50 + 6000},
        {"start acknowledgement", {{"", {c_waiting}, 0}}, c_start, "jln", 200},
        {"record acknowledgement",
         {{"", {c_waiting}, 0}, {c_start, {c_ack}, 0}},
         c_start + sent.substr(0, c_recordLength),
         "jln",
         500},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ZPtyPeer device;
        ASSERT_TRUE(device.ZisReady());
        letters.text.clear();
        int gatedAt = -1;
        {
            GatedClock clock(device, c.script, c.received.size());
            const auto loaded = firmware(image, device.path());
            EXPECT_FALSE(load(proxy, loaded.get()));
            gatedAt = clock.cycles;
        }
        EXPECT_EQ(device.Zreceived(), c.received);
        EXPECT_EQ(proxy.ZgetUSBStatusText(), "Upgrade failure, operation timeout.");
        EXPECT_EQ(proxy.ZgetUSBProgress(), 0.0);
        EXPECT_EQ(sentLetters(), c.letters);
        EXPECT_GE(gatedAt, c.cyclesAfterGate);
        EXPECT_EQ(device.ZcountHostOpens(), 0);
        EXPECT_FALSE(proxy.ZisUSBBusy());
        device.Zstop();
    }
}

TEST_F(VarnelloUSBUpgrade, TheUserAbortsAtTheEndOfACycle)
{
    ztest::ZShortPauseClock clock;
    peer.Zstart({});
    // Requested in the pause of the tenth cycle: seen right after it, in the same cycle.
    clock.beforePause = [&](int)
    {
        if (clock.cycles() == 10)
            proxy.ZrequestUSBAbort();
    };
    EXPECT_FALSE(load(proxy, firmware(varnelloImage(1), peer.path()).get()));
    clock.beforePause = nullptr;
    EXPECT_EQ(clock.cycles(), 10);
    EXPECT_EQ(proxy.ZgetUSBStatusText(), "Upgrade failure, user aborted.");
    EXPECT_EQ(proxy.ZgetUSBProgress(), 0.0);
    EXPECT_EQ(sentLetters(), "jln");
    EXPECT_EQ(peer.ZcountHostOpens(), 0);
    EXPECT_FALSE(proxy.ZisUSBBusy());
    // The flag stays set until the next run clears it.
    EXPECT_TRUE(proxy.ZisUSBAbortRequested());
}

TEST_F(VarnelloUSBUpgrade, RefusedLoadsNeverOpenThePort)
{
    ztest::ZShortPauseClock clock;
    peer.Zstart({});
    ztest::LogCapture log;
    const juce::String prefix = "ZVarnelloDeviceProxy::zloadDeviceUSBFirmware: ";

    EXPECT_FALSE(load(proxy, nullptr));
    EXPECT_FALSE(load(proxy, firmware(varnelloImage(1), "").get()));
    EXPECT_EQ(log.count(prefix + "Null firmware data or null serial port passed in!"), 2);

    // Not a Varnello image: refused without a log.
    EXPECT_FALSE(load(proxy, firmware(varnelloImage(1), peer.path(), Z_FIRMWARE_VARNELLO_ZIP).get()));

    ZVarnelloDeviceProxy tolmarIdentity{std::make_unique<ZTolmarDeviceID>()};
    EXPECT_FALSE(load(tolmarIdentity, firmware(varnelloImage(1), peer.path()).get()));
    EXPECT_EQ(log.count(prefix + "Invalid Device ID object"), 1);

    // Too short for its trailer; no records; records past the end of the image.
    const std::string pastTheEnd = varnelloImage(2, 5);
    for (const auto& image : {std::string("0001000A"), varnelloImage(0), pastTheEnd})
    {
        const auto loaded = firmware(image, peer.path());
        EXPECT_FALSE(load(proxy, loaded.get()));
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(loaded->ZgetFirmwareData()), loaded->ZgetFirmwareSize()),
                  image);
    }
    EXPECT_EQ(log.count(prefix + "Invalid buffer size or invalid buffer data!"), 3);

    // Another load holds the busy flag: refused, the image and flags left alone.
    ASSERT_TRUE(proxy.ZtryTakeUSBBusy());
    const std::string image = varnelloImage(1);
    const auto held = firmware(image, peer.path());
    EXPECT_FALSE(load(proxy, held.get()));
    EXPECT_TRUE(log.contains(prefix + "Loading already in progress! Abort!"));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(held->ZgetFirmwareData()), held->ZgetFirmwareSize()), image);
    EXPECT_TRUE(proxy.ZisUSBBusy());
    EXPECT_FALSE(proxy.ZisFirmwareUpgrading());
    proxy.ZreleaseUSBBusy();

    EXPECT_EQ(sentLetters(), "");
    EXPECT_EQ(peer.ZcountHostOpens(), 0);

    // A port that cannot be opened: "j" only, the texts untouched.
    proxy.ZsetUSBStatusText("before");
    EXPECT_FALSE(load(proxy, firmware(image, folder.file("no-such-port").getFullPathName()).get()));
    EXPECT_EQ(proxy.ZgetUSBStatusText(), "before");
    EXPECT_EQ(sentLetters(), "j");
    EXPECT_FALSE(proxy.ZisUSBBusy());
}

TEST_F(VarnelloUSBUpgrade, AQueuedLoadRunsOnAWorkerAndHoldsOffASecond)
{
    ztest::ZShortPauseClock clock;
    peer.Zstart({}); // the device never calls
    ztest::LogCapture log;
    const auto queued = firmware(varnelloImage(1), peer.path());
    juce::String error;
    ASSERT_TRUE(proxy.ZloadUSBFirmwareFile(queued.get(), error));
    const auto until = juce::Time::getMillisecondCounter() + 5000;
    while (proxy.ZgetUSBStatusText() != "Please Power cycle the device ..." &&
           juce::Time::getMillisecondCounter() < until)
        juce::Thread::sleep(2);
    EXPECT_TRUE(proxy.ZisUSBBusy());
    EXPECT_TRUE(proxy.ZisFirmwareUpgrading());

    EXPECT_FALSE(load(proxy, firmware(varnelloImage(1), peer.path()).get()));
    EXPECT_TRUE(log.contains("ZVarnelloDeviceProxy::zloadDeviceUSBFirmware: Loading already in progress! Abort!"));

    proxy.ZrequestUSBAbort();
    while (proxy.ZisUSBBusy() && juce::Time::getMillisecondCounter() < until)
        juce::Thread::sleep(2);
    EXPECT_FALSE(proxy.ZisUSBBusy());
    EXPECT_FALSE(proxy.ZisFirmwareUpgrading());
    EXPECT_EQ(proxy.ZgetUSBStatusText(), "Upgrade failure, user aborted.");
    EXPECT_EQ(peer.Zreceived(), "");

    EXPECT_FALSE(proxy.ZloadUSBFirmwareFile(nullptr, error));
    EXPECT_TRUE(error.isEmpty());
}
