// The console boot of a Tolmar device on a pseudo-terminal peer: the prompts answered (split over
// reads), the recovery line and test keys typed, the pauses, texts and letters, the user's abort,
// a port that cannot open, and the port closed whatever the end.
#include <gtest/gtest.h>

#include "ZLogCapture.h"
#include "ZMessagePump.h"
#include "ZPtyPeer.h"
#include "ZShortPauseClock.h"

#include "ids/tolmar/ZTolmarDeviceID.h"
#include "proxy/ZProxyProcessorPool.h"
#include "proxy/tolmar/ZTolmarDeviceProxy.h"
#include "proxy/tolmar/ZTolmarSerialConsole.h"
#include "network/serial/ZSerialPortStreams.h"

#include <atomic>

namespace
{
struct Letters : juce::ActionListener
{
    void actionListenerCallback(const juce::String& message) override { text += message; }
    juce::String text;
};

class TolmarSerialConsole : public ::testing::Test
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

    bool boot(int type) { return proxy.ZperformRemoteCommand(30, {peer.path(), type}); }
    juce::String sentLetters()
    {
        ztest::pumpMessages();
        return letters.text;
    }

    ztest::ZShortPauseClock clock;
    ZPtyPeer peer;
    ZTolmarDeviceProxy proxy{std::make_unique<ZTolmarDeviceID>()};
    Letters letters;
};
} // namespace

TEST_F(TolmarSerialConsole, EachBootTypeAnswersItsPromptSplitOverReads)
{
    struct Case
    {
        int type;
        std::vector<std::string> device; // sent in pieces, 30 ms apart
        std::string typed;
        const char* answerText;
        std::vector<int> pauses;
    };
    const Case cases[] = {
        {6,
         {"U-Boot 2016\r\nHit any ", "key to stop autoboot: 3"},
         "\r\r\r\r\rrun rcvboot\r",
         "Boot detected. Waiting to run recovery mode.",
         {3000, 60000}},
        {6,
         {"Hit 'ENTER' to st", "op autoboot: 1"},
         "\r\r\r\r\rrun rcvboot\r",
         "Boot detected. Waiting to run recovery mode.",
         {3000, 60000}},
        // The diagnostic modes ignore the autoboot prompts.
        {7,
         {"Hit any key to stop autoboot: 3", "Seting MAC ", "Address\r\n"},
         "g1",
         "Running diagnostic Quick Test mode",
         {5000}},
        {8, {"Seting MAC Add", "ress"}, "g0", "Running diagnostic Full Test mode", {5000}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.type);
        ZPtyPeer device;
        ASSERT_TRUE(device.ZisReady());
        device.Zstart({{"", c.device, 30}});
        letters.text.clear();
        juce::String textAtFinalPause;
        clock.beforePause = [&](int ms)
        {
            if (ms == c.pauses.back())
                textAtFinalPause = proxy.ZgetUSBStatusText();
        };
        const auto before = clock.longPauses().size();
        EXPECT_TRUE(proxy.ZperformRemoteCommand(30, {device.path(), c.type}));
        clock.beforePause = nullptr;
        device.ZwaitForReceived(c.typed.size(), 2000);
        EXPECT_EQ(device.Zreceived(), c.typed);
        EXPECT_EQ(textAtFinalPause, c.answerText);
        EXPECT_EQ(proxy.ZgetUSBStatusText(), "Boot successful. Waiting for device to show up in Network view.");
        EXPECT_EQ(proxy.ZgetUSBProgress(), 1.0);
        EXPECT_EQ(sentLetters(), "llm");
        const auto pauses = clock.longPauses();
        EXPECT_EQ(std::vector<int>(pauses.begin() + (long) before, pauses.end()), c.pauses);
        EXPECT_EQ(device.ZcountHostOpens(), 0);
        device.Zstop();
    }
}

TEST_F(TolmarSerialConsole, ASilentConsoleWaitsUntilTheUserAborts)
{
    peer.Zstart({{"", {std::string(40000, 'x')}, 0}}); // fills the buffer many times over
    clock.beforePause = [&](int)
    {
        if (clock.cycles() == 400)
            proxy.ZrequestUSBAbort();
    };
    EXPECT_FALSE(boot(6));
    EXPECT_EQ(proxy.ZgetUSBStatusText(), "Upgrade failure, user aborted.");
    EXPECT_EQ(proxy.ZgetUSBProgress(), 0.0);
    EXPECT_EQ(sentLetters(), "ln");
    EXPECT_EQ(peer.Zreceived(), "");
    EXPECT_EQ(peer.ZcountHostOpens(), 0);
}

TEST_F(TolmarSerialConsole, AnAbortBeforeTheFinalPauseWinsOneDuringItDoesNot)
{
    for (const bool duringFinalPause : {false, true})
    {
        SCOPED_TRACE(duringFinalPause);
        ZPtyPeer device;
        ASSERT_TRUE(device.ZisReady());
        device.Zstart({{"", {"Hit any key to stop autoboot: "}, 0}});
        letters.text.clear();
        bool answered = false;
        clock.beforePause = [&](int ms)
        {
            if (ms == 3000)
                answered = true;
            else if (answered && ((ms == 20 && !duringFinalPause) || (ms == 60000 && duringFinalPause)))
                proxy.ZrequestUSBAbort();
        };
        const bool result = proxy.ZperformRemoteCommand(30, {device.path(), 6});
        clock.beforePause = nullptr;
        EXPECT_EQ(result, duringFinalPause);
        device.ZwaitForReceived(12, 2000);
        EXPECT_EQ(sentLetters(), duringFinalPause ? "llm" : "lln");
        EXPECT_EQ(proxy.ZgetUSBStatusText(), duringFinalPause
                                                 ? "Boot successful. Waiting for device to show up in Network view."
                                                 : "Upgrade failure, user aborted.");
        EXPECT_EQ(device.Zreceived(), "\r\r\r\r\rrun rcvboot\r");
        EXPECT_EQ(device.ZcountHostOpens(), 0);
        device.Zstop();
    }
}

TEST_F(TolmarSerialConsole, RefusedRunsSendNoTextAndNoLetter)
{
    proxy.ZsetUSBStatusText("previous");
    ztest::LogCapture log;
    EXPECT_FALSE(proxy.ZperformRemoteCommand(30, {juce::String(), 6}));
    EXPECT_TRUE(log.contains("ZTolmarDeviceProxy::zbootDeviceIntoRecoveryMode: Invalid serial port"));
    for (int type : {2, 5, 9})
        EXPECT_FALSE(boot(type));
    EXPECT_TRUE(log.contains("ZTolmarDeviceProxy::zbootDeviceIntoRecoveryMode: Invalid boot type"));
    EXPECT_FALSE(proxy.ZperformRemoteCommand(30, {"/nonexistent/ttyUSB9", 6}));
    EXPECT_EQ(proxy.ZgetUSBStatusText(), "previous");
    EXPECT_EQ(sentLetters(), "");
}

TEST_F(TolmarSerialConsole, SerialConnectionIsReplacedAtANewSpeed)
{
    std::unique_ptr<ZSerialPort> port;
    std::unique_ptr<ZSerialPortOutputStream> output;
    std::unique_ptr<ZSerialPortInputStream> input;
    ASSERT_TRUE(ZTolmarDeviceProxy::zreSetupSerialConnection(peer.path(), 57600, SerialFlowControlHardware, port,
                                                             output, input));
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(peer.ZcountHostOpens(), 1);
    ASSERT_TRUE(
        ZTolmarDeviceProxy::zreSetupSerialConnection(peer.path(), 460800, SerialFlowControlNone, port, output, input));
    EXPECT_EQ(peer.ZcountHostOpens(), 1);
    EXPECT_FALSE(ZTolmarDeviceProxy::zreSetupSerialConnection("/nonexistent/ttyUSB9", 115200, SerialFlowControlNone,
                                                              port, output, input));
    EXPECT_EQ(port, nullptr);
    EXPECT_EQ(output, nullptr);
    EXPECT_EQ(input, nullptr);
    EXPECT_EQ(peer.ZcountHostOpens(), 0);
}

TEST_F(TolmarSerialConsole, TheBootRunsQueuedOnAWorker)
{
    peer.Zstart({{"", {"Seting MAC Address"}, 30}});
    ASSERT_TRUE(proxy.ZbootDeviceIntoRecoveryMode(peer.path(), Z_RECOVERY_TOLMAR_FULL_DIAGNOSTIC_BOOT));
    ZProxyProcessorPool::ZgetInstance()->ZwaitUntilIdle();
    peer.ZwaitForReceived(2, 2000);
    EXPECT_EQ(peer.Zreceived(), "g0");
    EXPECT_EQ(sentLetters(), "llm");
}
