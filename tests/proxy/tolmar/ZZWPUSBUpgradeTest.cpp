// The ZWP Vessa and ZWP I/O USB upgrade: the transfer's bytes and speeds, its failures with their
// texts and letters, and the two loaders: the boot ID each writes into the image, their refusals
// (before any port opens), the busy refusal, and a whole upgrade through command 24 on a
// pseudo-terminal.
#include <gtest/gtest.h>

#include "ZLogCapture.h"
#include "ZMessagePump.h"
#include "ZPtyPeer.h"
#include "ZUSBFlashTestSupport.h"

#include "ids/tolmar/ZTolmarDeviceID.h"
#include "ids/varnello/ZVarnelloDeviceID.h"
#include "proxy/tolmar/ZTolmarZWPIODeviceProxy.h"
#include "proxy/tolmar/ZZWPUSBUpgrade.h"
#include "proxy/tolmar/ZZwallDeviceProxy.h"
#include "texts/ZLiteral.h"

#include <map>

using namespace zusbflash;

namespace
{
const ZUSBBlockTransfer::Plan& c_zwpPlan = ZUSBBlockTransfer::C_zwp;
const std::string c_done{"\x06\x02\x03", 3};
constexpr juce::uint32 c_segment = ZTolmarRecoveryFirmware::C_vessaBootIDOffset;

struct LetterText : juce::ActionListener
{
    void actionListenerCallback(const juce::String& message) override { text += message; }
    juce::String text;
};

juce::String zwpLiteral(int message)
{
    return ZLiteral::ZgetLiteral(message);
}

// The device's answers, one piece per read: silent twice while woken, the recovery boot, the
// ready byte behind other bytes, the erase done, each block accepted (or the answer given).
std::vector<std::string> deviceAnswers(const std::map<juce::uint32, std::string>& answers = {})
{
    std::vector<std::string> pieces{"", "", "", "\x0C\x06\x09", "\x55\xAA\x03", c_done};
    for (juce::uint32 block = 0; block < c_zwpPlan.blockCount; ++block)
    {
        pieces.push_back("");
        const auto answer = answers.find(block);
        pieces.push_back(answer != answers.end() ? answer->second : c_done);
    }
    return pieces;
}

class ZWPUSBUpgrade : public ::testing::Test
{
protected:
    void SetUp() override
    {
        vessa.addActionListener(&letters);
        clock.beforePause = [this](int)
        {
            const auto text = vessa.ZgetUSBStatusText();
            if (texts.empty() || texts.back() != text)
                texts.push_back(text);
        };
    }
    void TearDown() override { vessa.removeActionListener(&letters); }

    bool run(ZUSBMemoryLink& link, const std::vector<std::string>& pieces)
    {
        for (const auto& piece : pieces)
            link.ZaddPiece(piece.data(), piece.size());
        return ZZWPUSBUpgrade::Zrun(vessa, link, image.data(), (juce::uint32) image.size());
    }
    juce::String sentLetters()
    {
        ztest::pumpMessages(100000);
        return letters.text;
    }

    InstantClock clock;
    ZZWPVessaDeviceProxy vessa{std::make_unique<ZTolmarDeviceID>()};
    LetterText letters;
    Bytes image = flashImage(c_zwpPlan, {1, 4095});
    std::vector<juce::String> texts;
};
} // namespace

TEST_F(ZWPUSBUpgrade, TheTransferWakesErasesAndSendsEveryBlock)
{
    ZUSBMemoryLink link;
    ASSERT_TRUE(run(link, deviceAnswers()));
    std::string expected("\x7E\x7E\x7E\x08\x61\x20\x05", 7);
    for (juce::uint32 block = 0; block < c_zwpPlan.blockCount; ++block)
        expected += blockFrame(c_zwpPlan, image, block);
    EXPECT_TRUE(std::string(link.sent.begin(), link.sent.end()) == expected);
    EXPECT_EQ(link.openedSpeeds, (std::vector<int>{57600, 460800}));
    EXPECT_FALSE(link.ZisOpen());
    const std::vector<juce::String> start{zwpLiteral(249), zwpLiteral(485), zwpLiteral(315), zwpLiteral(482) + "0s",
                                          zwpLiteral(252)};
    ASSERT_GE(texts.size(), start.size());
    EXPECT_EQ(std::vector<juce::String>(texts.begin(), texts.begin() + (long) start.size()), start);
    EXPECT_EQ(vessa.ZgetUSBStatusText(), zwpLiteral(253));
    EXPECT_EQ(vessa.ZgetUSBProgress(), 1.0);
    EXPECT_TRUE(sentLetters().endsWith("lm"));
}

TEST_F(ZWPUSBUpgrade, FailuresEndWithTheirTexts)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> pieces;
        size_t failOpen;
        juce::String text;
    };
    auto upTo = [](size_t count)
    {
        auto pieces = deviceAnswers();
        pieces.resize(count);
        return pieces;
    };
    const size_t none = (size_t) -1;
    const Case cases[] = {
        {"flash not cleared",
         []
         {
             auto p = deviceAnswers();
             p[5] = "\x05\x08\x01";
             return p;
         }(),
         none, zwpLiteral(484)},
        {"block not written", deviceAnswers({{1, "\x09\x04\x07"}}), none, zwpLiteral(313)},
        {"block CRC mismatch", deviceAnswers({{4095, "\x08\x02\x09"}}), none, zwpLiteral(310)},
        {"never boots", upTo(3), none, zwpLiteral(248)},
        {"never ready", upTo(4), none, zwpLiteral(248)},
        {"never erased", upTo(5), none, zwpLiteral(248)},
        {"block unanswered", upTo(6 + 2 * 7), none, zwpLiteral(248)},
        {"flash speed", deviceAnswers(), 1, zwpLiteral(303)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        FailingOpenLink link;
        link.failAt = c.failOpen;
        letters.text.clear();
        EXPECT_FALSE(run(link, c.pieces));
        EXPECT_EQ(vessa.ZgetUSBStatusText(), c.text);
        EXPECT_EQ(vessa.ZgetUSBProgress(), 0.0);
        EXPECT_TRUE(sentLetters().endsWith("ln"));
        EXPECT_FALSE(link.ZisOpen());
    }
}

TEST_F(ZWPUSBUpgrade, LoadersWriteTheBootIDOfTheTarget)
{
    ztest::TempFolder folder;
    ZTolmarZWPIODeviceProxy io{std::make_unique<ZTolmarDeviceID>()};
    struct Case
    {
        ZTolmarDeviceProxy* proxy;
        ZorvanTolmarRecoveryType type;
        int low, high; // -1: refused, the segment untouched
    };
    const Case cases[] = {
        {&vessa, Z_RECOVERY_VESSA, 0x20, 0x61}, {&vessa, Z_RECOVERY_TOLMAR_MAIN_BOARD, 0x20, 0x61},
        {&io, Z_RECOVERY_JOV_BT, 0x21, 0x61},   {&io, Z_RECOVERY_JOV_XLR, 0x23, 0x61},
        {&io, Z_RECOVERY_PIRRA, 0x24, 0x61},    {&io, Z_RECOVERY_VESSA, -1, -1},
    };
    image[c_segment] = 0x11;
    image[c_segment + 1] = 0x22;
    const auto file = recoveryFile(folder, image);
    for (const auto& c : cases)
    {
        SCOPED_TRACE((int) c.type);
        auto firmware = loadRecovery(file, c.type, "/nonexistent/ttyUSB9");
        ASSERT_NE(firmware, nullptr);
        ztest::LogCapture log;
        letters.text.clear();
        // The port cannot open: the loader's letter only.
        EXPECT_FALSE(c.proxy->zloadDeviceUSBFirmware(firmware.get()));
        const unsigned char* part = firmware->ZgetPartData(1);
        EXPECT_EQ(part[c_segment], c.low < 0 ? 0x11 : c.low);
        EXPECT_EQ(part[c_segment + 1], c.high < 0 ? 0x22 : c.high);
        if (c.low < 0)
            EXPECT_TRUE(log.contains("ZTolmarZWPIODeviceProxy::zloadDeviceUSBFirmware: Invalid recovery type! "
                                     "Operation aborted"));
        if (c.proxy == &vessa)
            EXPECT_EQ(sentLetters(), "j");
        EXPECT_FALSE(c.proxy->ZisUSBBusy());
        EXPECT_FALSE(c.proxy->ZisFirmwareUpgrading());
    }
}

TEST_F(ZWPUSBUpgrade, LoadersRefuseBeforeAnyPortOpens)
{
    ztest::TempFolder folder;
    ZPtyPeer device;
    ASSERT_TRUE(device.ZisReady());
    device.Zstart({{"", {}, 0}});
    const juce::String prefix = "ZZWPVessaDeviceProxy::zloadDeviceUSBFirmware: ";
    {
        // An image too short for the boot-ID segment, and one a byte short of the flash.
        for (size_t size : {(size_t) c_segment, image.size() - 1})
        {
            SCOPED_TRACE((int) size);
            Bytes shortImage(image.begin(), image.begin() + (long) size);
            auto firmware = recoveryFirmware(folder, Z_RECOVERY_VESSA, shortImage, device.path());
            ASSERT_NE(firmware, nullptr);
            ztest::LogCapture log;
            EXPECT_FALSE(vessa.zloadDeviceUSBFirmware(firmware.get()));
            EXPECT_TRUE(log.contains(prefix + "Error replacing data to FW file!"));
            if (size == c_segment)
                EXPECT_TRUE(log.contains("ZTolmarRecoveryFirmware::ZreplaceVessaFirmwareInfo: Invalid data buffer : "
                                         "BootID segment not exists"));
            else
                EXPECT_EQ(firmware->ZgetPartData(1)[c_segment], 0xFF);
        }
    }
    auto firmware = recoveryFirmware(folder, Z_RECOVERY_VESSA, image, device.path());
    ASSERT_NE(firmware, nullptr);
    {
        ztest::LogCapture log;
        firmware->ZsetSerialPortName({});
        EXPECT_FALSE(vessa.zloadDeviceUSBFirmware(firmware.get()));
        ZZorvanFirmware plain;
        plain.ZsetSerialPortName(device.path());
        EXPECT_FALSE(vessa.zloadDeviceUSBFirmware(&plain));
        EXPECT_FALSE(vessa.zloadDeviceUSBFirmware(nullptr));
        const juce::String refusal = prefix + "Null firmware data or null serial port passed in!";
        int refusals = 0;
        for (int at = log.text().indexOf(refusal); at >= 0; at = log.text().indexOf(at + 1, refusal))
            ++refusals;
        EXPECT_EQ(refusals, 3);
        firmware->ZsetSerialPortName(device.path());
    }
    {
        // Another load holds the USB: refused, with the boot ID already written.
        ztest::LogCapture log;
        ASSERT_TRUE(vessa.ZtryTakeUSBBusy());
        EXPECT_FALSE(vessa.zloadDeviceUSBFirmware(firmware.get()));
        vessa.ZreleaseUSBBusy();
        EXPECT_TRUE(log.contains(prefix + "Loading already in progress! Abort!"));
        EXPECT_EQ(firmware->ZgetPartData(1)[c_segment], 0x20);
    }
    {
        ztest::LogCapture log;
        ZZWPVessaDeviceProxy other{std::make_unique<ZVarnelloDeviceID>()};
        EXPECT_FALSE(other.zloadDeviceUSBFirmware(firmware.get()));
        EXPECT_TRUE(log.contains(prefix + "Invalid Device ID object"));
    }
    EXPECT_EQ(device.Zreceived(), "");
    EXPECT_EQ(sentLetters(), "");
    device.Zstop();
}

TEST_F(ZWPUSBUpgrade, AWholeUpgradeThroughTheCommandOnAPseudoTerminal)
{
    ztest::TempFolder folder;
    ZPtyPeer device;
    ASSERT_TRUE(device.ZisReady());
    clock.realMicros = 100;
    ZTolmarZWPIODeviceProxy io{std::make_unique<ZTolmarDeviceID>()};
    io.addActionListener(&letters);
    auto firmware = recoveryFirmware(folder, Z_RECOVERY_JOV_USB, image, device.path());
    ASSERT_NE(firmware, nullptr);
    Bytes written = image;
    written[c_segment] = 0x22;
    written[c_segment + 1] = 0x61;

    std::vector<ZPtyPeer::Step> script{
        {"\x7E\x7E", {"\x0C\x06", "\x09"}, 10},
        {"", {"boot log\r\n\x03"}, 20},
        {"\x08\x61\x20\x05", {c_done}, 30},
    };
    for (juce::uint32 block = 0; block < c_zwpPlan.blockCount; ++block)
        script.push_back({blockFrame(c_zwpPlan, written, block), {c_done}, 0});
    device.Zstart(script);

    EXPECT_TRUE(io.ZperformRemoteCommand(ZTolmarDeviceProxy::C_commandUSBFirmware, {juce::var(firmware.get())}));
    EXPECT_TRUE(device.ZwaitForScriptEnd(1000));
    EXPECT_EQ(io.ZgetUSBStatusText(), zwpLiteral(253));
    EXPECT_EQ(device.ZcountHostOpens(), 0);
    EXPECT_FALSE(io.ZisUSBBusy());
    const auto sent = sentLetters();
    EXPECT_TRUE(sent.startsWith("jl"));
    EXPECT_TRUE(sent.endsWith("lm"));
    io.removeActionListener(&letters);
    device.Zstop();
}
