// Logic blocks wired in a control schematic, pre-compiled, and run through the driver in
// sequence order on the compile's buffer IDs: a timer toggles a flip-flop, whose state an
// inverter and a delay follow.
#include "ZCTLLogicTestSupport.h"

#include <map>

using namespace zlogictest;

namespace
{
using CTLLogicChain = LogicBlockTest;

// Reports of the blocks named, by pass time.
using Timeline = std::map<juce::int64, Reports>;
} // namespace

TEST_F(CTLLogicChain, TimerTogglesAFlipFlopThatAnInverterAndADelayFollow)
{
    zctl::Schematic logic;
    auto& timer = logic.add(800105);
    auto& flipFlop = logic.add(800108);
    auto& invert = logic.add(800102, 1);
    auto& delay = logic.add(800104, 1);
    ASSERT_NE(zctl::wire(timer, 0, flipFlop, 2), nullptr);
    ASSERT_NE(zctl::wire(flipFlop, 0, invert, 0), nullptr);
    ASSERT_NE(zctl::wire(flipFlop, 0, delay, 0), nullptr);
    Zstore(timer, {{0, 255, 1, juce::var(1)}, {0, 255, 2, juce::var(200)}});
    Zstore(delay, {{0, 255, 2, juce::var(300)}, {0, 255, 3, juce::var(300)}});
    ASSERT_TRUE(logic.preCompile()) << logic.message;
    ASSERT_EQ(logic.sequence.size(), 4);
    for (int i = 0; i < logic.sequence.size(); ++i)
    {
        logic.sequence[i]->sequenceID = (juce::int16) i;
        logic.sequence[i]->ZcopyPointBuffersFromCompile();
    }
    logic.schematic.maxIOBuffer = logic.largestID;
    EXPECT_EQ(flipFlop.inBuf[2], timer.outBuf[0]);
    EXPECT_EQ(invert.inBuf[0], flipFlop.outBuf[0]);
    EXPECT_EQ(delay.inBuf[0], flipFlop.outBuf[0]);

    driver.ZuseSchematic(logic.schematic);
    driver.Zinitialise();
    Timeline inverted, delayed;
    const juce::String invertOut = "/CTL/NOT____C/" + juce::String(invert.componentID) + "/9/0/0/1";
    const juce::String delayOut = "/CTL/LDELAY_C/" + juce::String(delay.componentID) + "/9/0/0/1";
    for (juce::int64 ms = 0; ms <= 2000; ms += 100)
    {
        clock.ZsetMs(T + ms);
        driver.Zpass();
        for (const auto& report : driver.lastReports)
        {
            if (report.first == invertOut)
                inverted[ms].push_back(report.second.toStdString());
            if (report.first == delayOut)
                delayed[ms].push_back(report.second.toStdString());
        }
    }
    // Timer pulses at 300, 700, 1100, 1500, 1900 (200 ms after each pulse ends).
    EXPECT_EQ(inverted, (Timeline{{300, {"0"}}, {700, {"1"}}, {1100, {"0"}}, {1500, {"1"}}, {1900, {"0"}}}));
    EXPECT_EQ(delayed, (Timeline{{600, {"1"}}, {1000, {"0"}}, {1400, {"1"}}, {1800, {"0"}}}));
    driver.Zcleanup();
}
