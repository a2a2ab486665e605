// The shared runner of the serial procedures on bytes in memory: the sequence search over pieces,
// the full buffer that keeps reading, the four ends with their texts and letters, and the busy
// flag taken by one loader only.
#include <gtest/gtest.h>

#include "ZMessagePump.h"
#include "ZShortPauseClock.h"

#include "ids/tolmar/ZTolmarDeviceID.h"
#include "proxy/tolmar/ZTolmarDeviceProxy.h"
#include "proxy/varnello/ZUSBSerialProcedure.h"
#include "texts/ZLiteral.h"

#include <atomic>
#include <stdexcept>
#include <thread>

using namespace std::literals;

namespace
{
struct Letters : juce::ActionListener
{
    void actionListenerCallback(const juce::String& message) override { text += message; }
    juce::String text;
};

class USBSerialProcedure : public ::testing::Test
{
protected:
    void SetUp() override { proxy.addActionListener(&letters); }
    void TearDown() override { proxy.removeActionListener(&letters); }

    // Pumped letters so far.
    juce::String sentLetters()
    {
        ztest::pumpMessages();
        return letters.text;
    }

    void feed(std::string_view bytes) { link.ZaddPiece(bytes.data(), bytes.size()); }

    ztest::ZShortPauseClock clock;
    ZTolmarDeviceProxy proxy{std::make_unique<ZTolmarDeviceID>()};
    ZUSBMemoryLink link;
    Letters letters;
};
} // namespace

TEST_F(USBSerialProcedure, SearchFindsSplitSequencesInOrderAndKeepsWhatFollows)
{
    ZUSBSerialProcedure p(proxy, link, 64);
    ASSERT_TRUE(p.Zstart(57600));
    feed("noise OK");
    feed("AY tail");
    feed("B first A");
    ASSERT_TRUE(p.ZreadInput());
    EXPECT_EQ(p.Zsearch({"OKAY"sv}), -1);
    EXPECT_EQ(p.ZgetFill(), 8u); // unchanged while the sequence is incomplete
    ASSERT_TRUE(p.ZreadInput());
    EXPECT_EQ(p.Zsearch({"OKAY"sv}), 0);
    EXPECT_EQ(std::string((const char*) p.ZgetBuffer(), p.ZgetFill()), " tail");
    // The first sequence given decides even where a later one lies earlier in the buffer.
    ASSERT_TRUE(p.ZreadInput());
    EXPECT_EQ(p.Zsearch({"A"sv, "tail"sv, "B"sv}), 0);
    EXPECT_EQ(std::string((const char*) p.ZgetBuffer(), p.ZgetFill()), "");
    // Nothing held and nothing kept: the step's cycle ends at once.
    EXPECT_FALSE(p.ZreadInput());
    // A step that takes a fixed count takes no more than the buffer holds.
    feed("abc");
    ASSERT_TRUE(p.ZreadInput());
    p.Zconsume(2);
    EXPECT_EQ(std::string((const char*) p.ZgetBuffer(), p.ZgetFill()), "c");
    p.Zconsume(5);
    EXPECT_EQ(p.ZgetFill(), 0u);
}

TEST_F(USBSerialProcedure, AFullBufferKeepsItsTailAndGoesOnReading)
{
    ZUSBSerialProcedure p(proxy, link, 16);
    ASSERT_TRUE(p.Zstart(57600));
    feed("0123456789abcdefghijPR");
    feed("OMPT!");
    ASSERT_TRUE(p.ZreadInput());
    EXPECT_EQ(p.ZgetFill(), 16u); // never more than the buffer holds
    EXPECT_EQ(p.Zsearch({"PROMPT"sv, "xy"sv}), -1);
    EXPECT_EQ(std::string((const char*) p.ZgetBuffer(), p.ZgetFill()), "bcdef"); // longest - 1
    ASSERT_TRUE(p.ZreadInput());
    EXPECT_EQ(p.Zsearch({"PROMPT"sv}), -1);
    ASSERT_TRUE(p.ZreadInput());
    EXPECT_EQ(p.Zsearch({"PROMPT"sv}), 0);
    EXPECT_EQ(std::string((const char*) p.ZgetBuffer(), p.ZgetFill()), "!");
}

TEST_F(USBSerialProcedure, EachEndSetsItsTextProgressAndLetterAndClosesTheLink)
{
    ASSERT_EQ(ZLiteral::ZgetLiteral(247), "Upgrade failure, user aborted.");
    ASSERT_EQ(ZLiteral::ZgetLiteral(248), "Upgrade failure, operation timeout.");
    ASSERT_EQ(ZLiteral::ZgetLiteral(254), "Upgrade failure: System Error.");
    enum class Way
    {
        success,
        timeout,
        userAbort,
        abortAfterTimeout,
        stepFailure,
        exception
    };
    struct Case
    {
        Way way;
        bool result;
        const char* text;
        double progress;
        const char* letters;
    };
    const Case cases[] = {
        {Way::success, true, "done", 1.0, "lm"},
        {Way::timeout, false, "Upgrade failure, operation timeout.", 0.0, "ln"},
        {Way::userAbort, false, "Upgrade failure, user aborted.", 0.0, "ln"},
        {Way::abortAfterTimeout, false, "Upgrade failure, operation timeout.", 0.0, "ln"},
        {Way::stepFailure, false, "device refused", 0.0, "ln"},
        {Way::exception, false, "Upgrade failure: System Error.", 0.0, "ln"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE((int) c.way);
        letters.text.clear();
        ZUSBMemoryLink memory;
        const std::string pending = "unread bytes";
        memory.ZaddPiece(pending.data(), pending.size());
        proxy.ZrequestUSBAbort(); // a request of an earlier run is cleared at the start
        ZUSBSerialProcedure p(proxy, memory, 32);
        ASSERT_TRUE(p.Zstart(115200));
        EXPECT_FALSE(proxy.ZisUSBAbortRequested());
        p.Zreport("working", 0.5);
        p.ZsetTimeLimit(c.way == Way::timeout || c.way == Way::abortAfterTimeout ? 60
                                                                                 : ZUSBSerialProcedure::C_noTimeLimit);
        int steps = 0;
        const bool result = p.Zrun(
            [&](ZUSBSerialProcedure& run)
            {
                ++steps;
                if (c.way == Way::success)
                    run.Zfinish("done");
                else if (c.way == Way::userAbort && steps == 2)
                    proxy.ZrequestUSBAbort();
                else if (c.way == Way::abortAfterTimeout && steps == 3)
                    proxy.ZrequestUSBAbort();
                else if (c.way == Way::stepFailure)
                    run.Zfail("device refused");
                else if (c.way == Way::exception)
                    throw std::runtime_error("broken");
            });
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(proxy.ZgetUSBStatusText(), c.text);
        EXPECT_EQ(proxy.ZgetUSBProgress(), c.progress);
        EXPECT_EQ(sentLetters(), c.letters);
        EXPECT_FALSE(memory.ZisOpen());
        if (c.way == Way::timeout)
        {
            EXPECT_EQ(steps, 3);                  // 60 ms: three cycles of 20 ms
            EXPECT_EQ(memory.ZgetAvailable(), 0); // drained
        }
    }
}

TEST_F(USBSerialProcedure, AnAbortHonouredAtTheNextCycleStillBeatsAFinishedRun)
{
    ZUSBSerialProcedure p(proxy, link, 32);
    ASSERT_TRUE(p.Zstart(57600));
    const bool result = p.Zrun(
        [&](ZUSBSerialProcedure& run)
        {
            run.Zfinish("done", 5000);
            proxy.ZrequestUSBAbort();
        });
    EXPECT_FALSE(result);
    EXPECT_EQ(proxy.ZgetUSBStatusText(), "Upgrade failure, user aborted.");
    EXPECT_TRUE(clock.longPauses().empty()); // the final pause never began
    EXPECT_EQ(sentLetters(), "n");
}

TEST_F(USBSerialProcedure, APortThatCannotOpenLeavesTextProgressAndLettersAlone)
{
    proxy.ZsetUSBStatusText("previous");
    proxy.ZsetUSBProgress(0.25);
    link.failToOpen = true;
    ZUSBSerialProcedure p(proxy, link, 32);
    EXPECT_FALSE(p.Zstart(57600));
    EXPECT_EQ(proxy.ZgetUSBStatusText(), "previous");
    EXPECT_EQ(proxy.ZgetUSBProgress(), 0.25);
    EXPECT_EQ(sentLetters(), "");

    // A serial port path that does not exist does not open either.
    ZUSBSerialPortLink missing("/nonexistent/tty");
    EXPECT_FALSE(missing.Zopen(57600));
    EXPECT_FALSE(missing.ZisOpen());
}

TEST_F(USBSerialProcedure, OnlyOneLoaderTakesTheBusyFlag)
{
    std::atomic<int> winners{0};
    std::vector<std::thread> loaders;
    for (int i = 0; i < 8; ++i)
        loaders.emplace_back(
            [&]
            {
                if (proxy.ZtryTakeUSBBusy())
                    ++winners;
            });
    for (auto& t : loaders)
        t.join();
    EXPECT_EQ(winners.load(), 1);
    EXPECT_TRUE(proxy.ZisUSBBusy());
    EXPECT_FALSE(proxy.ZtryTakeUSBBusy());
    proxy.ZreleaseUSBBusy();
    EXPECT_TRUE(proxy.ZtryTakeUSBBusy());
}

TEST_F(USBSerialProcedure, ALoaderHoldsBothFlagsForItsRunAndRefusesASecond)
{
    bool inner = false;
    bool flagsDuringRun = false;
    const bool result =
        ZUSBSerialProcedure::ZrunLoader(proxy,
                                        [&]
                                        {
                                            flagsDuringRun = proxy.ZisUSBBusy() && proxy.ZisFirmwareUpgrading();
                                            // A second load of the same proxy is refused.
                                            inner = ZUSBSerialProcedure::ZrunLoader(proxy, [] { return true; });
                                            return false;
                                        });
    EXPECT_FALSE(result);
    EXPECT_TRUE(flagsDuringRun);
    EXPECT_FALSE(inner);
    EXPECT_FALSE(proxy.ZisUSBBusy());
    EXPECT_FALSE(proxy.ZisFirmwareUpgrading());
    EXPECT_EQ(sentLetters(), "j");
    // An exception out of the procedure still clears both flags.
    EXPECT_THROW(ZUSBSerialProcedure::ZrunLoader(proxy, []() -> bool { throw std::runtime_error("x"); }),
                 std::runtime_error);
    EXPECT_FALSE(proxy.ZisUSBBusy());
    EXPECT_TRUE(ZUSBSerialProcedure::ZrunLoader(proxy, [] { return true; }));
}

TEST_F(USBSerialProcedure, ThePrepareStepRunsUnderTheBusyFlagAndCanRefuse)
{
    bool busyWhilePreparing = false;
    bool ran = false;
    EXPECT_FALSE(ZUSBSerialProcedure::ZrunLoader(
        proxy, [&] { return ran = true; },
        [&]
        {
            busyWhilePreparing = proxy.ZisUSBBusy() && !proxy.ZisFirmwareUpgrading();
            return false;
        }));
    EXPECT_TRUE(busyWhilePreparing);
    EXPECT_FALSE(ran);
    EXPECT_FALSE(proxy.ZisUSBBusy());
    EXPECT_EQ(sentLetters(), "");
    // Refused as busy, the prepare step never runs.
    ASSERT_TRUE(proxy.ZtryTakeUSBBusy());
    bool prepared = false;
    EXPECT_FALSE(ZUSBSerialProcedure::ZrunLoader(
        proxy, [] { return true; }, [&] { return prepared = true; }));
    EXPECT_FALSE(prepared);
    proxy.ZreleaseUSBBusy();
}

TEST_F(USBSerialProcedure, AbortAfterPauseOrderSeesTheAbortAtTheEndOfItsCycle)
{
    enum class Ask
    {
        abortWithLastCycle, // the time limit runs out in the pause the abort was asked in
        abortWithSuccess,   // the abort is asked in the cycle that finishes
        abortBeforeStart    // asked again after the start cleared it
    };
    const struct
    {
        Ask ask;
        bool result;
        const char* text;
        int steps;
    } cases[] = {
        {Ask::abortWithLastCycle, false, "Upgrade failure, user aborted.", 2},
        {Ask::abortWithSuccess, true, "done", 1},
        {Ask::abortBeforeStart, false, "Upgrade failure, user aborted.", 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE((int) c.ask);
        ZUSBMemoryLink memory;
        letters.text.clear();
        ZUSBSerialProcedure p(proxy, memory, 32);
        ASSERT_TRUE(p.Zstart(115200));
        p.ZsetCycleOrder(ZUSBCycleOrder::abortAfterPause);
        if (c.ask == Ask::abortBeforeStart)
            proxy.ZrequestUSBAbort();
        p.ZsetTimeLimit(40);
        int steps = 0;
        const bool result = p.Zrun(
            [&](ZUSBSerialProcedure& run)
            {
                ++steps;
                if (c.ask == Ask::abortWithSuccess)
                    run.Zfinish("done");
                if (steps == 2 || c.ask == Ask::abortWithSuccess)
                    proxy.ZrequestUSBAbort();
            });
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(steps, c.steps);
        EXPECT_EQ(proxy.ZgetUSBStatusText(), c.text);
        EXPECT_EQ(sentLetters(), c.result ? "m" : "n");
        EXPECT_FALSE(memory.ZisOpen());
    }
}

TEST_F(USBSerialProcedure, ACountdownWithoutATimeLimitRunsOutQuietly)
{
    ZUSBSerialProcedure p(proxy, link, 32);
    ASSERT_TRUE(p.Zstart(115200));
    p.ZsetCycleOrder(ZUSBCycleOrder::abortAfterPause);
    p.ZsetCountdown(60);
    std::vector<int> seen;
    EXPECT_TRUE(p.Zrun(
        [&](ZUSBSerialProcedure& run)
        {
            seen.push_back(run.ZgetCountdown());
            if (run.ZgetCountdown() == 0)
                run.Zfinish("done");
        }));
    EXPECT_EQ(seen, (std::vector<int>{60, 40, 20, 0}));
}
