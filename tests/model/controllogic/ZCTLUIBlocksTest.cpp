// The user-interface input blocks built from the library and run through the evaluation driver:
// the panel control writes Current State / Current Value as the device would report it.
#include "ZCTLNumericTestSupport.h"

using namespace zctlnum;
using Num = ZCTLNumericKind;
using Logic = ZCTLLogicKind;

namespace
{
// A toggle block with its input fed and its output tapped. The constructor already runs the first
// pass, which has reports of its own, so the tests start from a settled block and see only what
// they cause.
struct Toggle
{
    ZCTLEvaluationDriver d;
    ZCTLCompilableComponent* block = nullptr;
    int in = 0, out = 0;

    explicit Toggle(bool uiOnly)
    {
        block = fromLibrary(d, 800700);
        // Parameter 4 selects the UI-only mode. It is stored before Zinitialise, as the other
        // tests here do with their settings.
        store(*block, 0, 255, 4, uiOnly ? 1 : 0);
        in = d.ZfeedInput(*block, 0);
        out = d.ZtapOutput(*block, 0);
        d.Zinitialise();
        d.Zpass();
    }
    Lines pass()
    {
        // lastReports belongs to the latest pass, so each call returns only what that one pass
        // reported.
        d.Zpass();
        return reportLines(d.lastReports);
    }
    // Delivers to parameter 3, Current State. The output slot does not change until the next pass.
    void panel(const char* state) { d.ZdeliverFromNetwork(*block, 255, 0, 3, state); }
};

std::string toggleLine(int param, const char* text)
{
    // Only the parameter and the text vary. For this block 0 is the input state, 1 the output
    // state and 3 the current state shown on the panel.
    return line("UIBTN__C", 1, 9, 255, param, text);
}
} // namespace

TEST(ZCTLUIBlocks, ToggleFirstPassPutsTheStoredStateOnItsOutput)
{
    ZCTLEvaluationDriver d;
    auto* block = fromLibrary(d, 800700);
    // Stored before initialisation, so the first pass finds a state of true that no input or panel
    // has sent.
    store(*block, 9, 255, 3, true);
    const int out = d.ZtapOutput(*block, 0);
    d.Zinitialise();
    d.Zpass();
    EXPECT_TRUE(d.Zget<Logic>(out));
    EXPECT_EQ(reportLines(d.lastReports), (Lines{toggleLine(1, "1")}));
    // Always asked to run, but with nothing new it reports nothing.
    EXPECT_TRUE(block->ZneedToProcessModule(nullptr));
    d.Zpass();
    EXPECT_TRUE(d.lastReports.empty());
}

TEST(ZCTLUIBlocks, TogglePassesItsInputThroughAndThePanelWins)
{
    Toggle t(false);
    EXPECT_FALSE(t.d.Zget<Logic>(t.out));

    t.panel("1");
    // Only the output state is reported. The current state came from the panel itself and is not
    // sent back to it.
    EXPECT_EQ(t.pass(), (Lines{toggleLine(1, "1")}));
    EXPECT_TRUE(t.d.Zget<Logic>(t.out));

    t.d.Zset<Logic>(t.in, false);
    // An input value moves three parameters: the input state, the output and the panel's state,
    // which now has to follow.
    EXPECT_EQ(t.pass(), (Lines{toggleLine(0, "0"), toggleLine(1, "0"), toggleLine(3, "0")}));
    EXPECT_FALSE(t.d.Zget<Logic>(t.out));

    // Panel and input in the same pass: the panel's state reaches the output; the input is still taken.
    t.panel("1");
    t.d.Zset<Logic>(t.in, false);
    // There is no line for parameter 3, because the panel already shows the state that won.
    EXPECT_EQ(t.pass(), (Lines{toggleLine(0, "0"), toggleLine(1, "1")}));
    EXPECT_TRUE(t.d.Zget<Logic>(t.out));

    // A later pass without input keeps the panel's state: the input is not read again.
    EXPECT_TRUE(t.pass().empty());
    EXPECT_TRUE(t.d.Zget<Logic>(t.out));
}

TEST(ZCTLUIBlocks, ToggleInUIOnlyModeShowsItsInputWithoutPassingIt)
{
    Toggle t(true);
    t.d.Zset<Logic>(t.in, true);
    // Parameter 1 is absent: the input reaches the panel's state but not the output.
    EXPECT_EQ(t.pass(), (Lines{toggleLine(0, "1"), toggleLine(3, "1")}));
    EXPECT_FALSE(t.d.Zget<Logic>(t.out));

    // The panel's change reaches the output through the refresh flag.
    t.panel("1");
    EXPECT_EQ(t.pass(), (Lines{toggleLine(1, "1")}));
    EXPECT_TRUE(t.d.Zget<Logic>(t.out));
}

TEST(ZCTLUIBlocks, NetworkUpdatesTakeOnlyTheirOwnAddressesAndExactOnes)
{
    struct Case
    {
        ZorvanObjectID id;
        int channel, param;
        bool taken;
    };
    // Each block takes a network value only on its own channel number, 255, and on certain
    // parameters. Right parameter but wrong channel is refused (0/3 for the toggle), and so is the
    // right channel with a parameter it does not take (255/5 for the toggle, though the slider
    // takes 255/5).
    const Case cases[] = {
        {800700, 0, 3, false}, {800700, 255, 5, false}, {800700, 255, 4, true}, {800701, 255, 5, true},
        {800701, 255, 6, false}, {800703, 254, 4, false}, {800702, 255, 1, true}, {800702, 255, 2, false},
    };
    for (const auto& c : cases)
    {
        ZCTLEvaluationDriver d;
        auto* block = fromLibrary(d, c.id);
        d.Zinitialise();
        d.Zpass();
        // The flag must be clear before the delivery; otherwise a flag left from initialisation
        // would count as a taken update.
        ASSERT_FALSE(block->ZisProcessPending());
        // The 7 stands where the other tests pass 0, and the update is still taken, so this number
        // does not decide the match.
        d.ZdeliverFromNetwork(*block, (juce::uint8) c.channel, 7, (juce::uint8) c.param, "1");
        EXPECT_EQ(block->ZisProcessPending(), c.taken) << c.id << " " << c.channel << "/" << c.param;
    }

    // A logic parameter is true only for the text "1".
    for (const char* text : {"true", "1.0", " 1", "01", ""})
    {
        ZCTLEvaluationDriver d;
        auto* block = fromLibrary(d, 800702);
        const int out = d.ZtapOutput(*block, 0);
        d.Zinitialise();
        d.ZdeliverFromNetwork(*block, 255, 0, 1, text);
        d.Zpass();
        // The slot was never written. A text read as false equals the output state the block
        // already has, so there is no change to forward.
        EXPECT_FALSE(d.ZisValid(out)) << text;
    }
}

TEST(ZCTLUIBlocks, MomentaryForwardsEachPanelChangeOnce)
{
    ZCTLEvaluationDriver d;
    auto* block = fromLibrary(d, 800702);
    const int out = d.ZtapOutput(*block, 0);
    d.Zinitialise();
    // Current State equals Out State after initialise: nothing.
    d.Zpass();
    EXPECT_TRUE(d.lastReports.empty());
    EXPECT_FALSE(d.ZisValid(out));

    d.ZdeliverFromNetwork(*block, 255, 0, 1, "1");
    d.Zpass();
    EXPECT_EQ(reportLines(d.lastReports), (Lines{line("UIMBTN_C", 1, 9, 255, 0, "1")}));
    EXPECT_TRUE(d.Zget<Logic>(out));
    // Zero further passes: once the change is forwarded, the block does not ask to run again.
    EXPECT_EQ(d.ZpassUntilIdle(), 0);

    d.ZdeliverFromNetwork(*block, 255, 0, 1, "0");
    d.Zpass();
    EXPECT_FALSE(d.Zget<Logic>(out));
    EXPECT_EQ(reportLines(d.lastReports), (Lines{line("UIMBTN_C", 1, 9, 255, 0, "0")}));
}

TEST(ZCTLUIBlocks, RangePositionNeverDividesAnEmptyOrReversedRange)
{
    struct Case
    {
        double zero, full, x;
        int position;
    };
    // Positions run from 0 to 1000: 3.33339 in 0..10 is 333.339, giving 333. A value at or below
    // the zero point gives 0 even when it is above full scale, so 3 in the reversed range 10..0
    // gives 0 and 11 gives 1000. NaN gives 0.
    const Case cases[] = {
        {0, 10, 3.33339, 333}, {0, 10, 10, 1000}, {0, 10, 12, 1000}, {0, 10, 0, 0},  {0, 10, -3, 0},
        {5, 5, 5, 0},          {5, 5, 4, 0},      {5, 5, 5.01, 1000}, {10, 0, 10, 0}, {10, 0, 11, 1000},
        {10, 0, 3, 0},         {0, 10, std::numeric_limits<double>::quiet_NaN(), 0},
    };
    // The position needs only the two range fields, so the block is used without a driver or
    // initialisation.
    ZCTLUISLID_CComponent slider;
    for (const auto& c : cases)
    {
        slider.zeroPercentValue = c.zero;
        slider.fullScaleValue = c.full;
        EXPECT_EQ(slider.ZpositionOf(c.x), c.position) << c.zero << ".." << c.full << " at " << c.x;
    }
}

TEST(ZCTLUIBlocks, SliderFollowsItsInputAndSnapsBackToThePanelPosition)
{
    // The slider and 800703 share this behaviour; only the name in their report paths differs.
    for (ZorvanObjectID id : {800701, 800703})
    {
        ZCTLEvaluationDriver d;
        auto* block = fromLibrary(d, id);
        const char* name = id == 800701 ? "UISLID_C" : "UIRBTN_C";
        store(*block, 0, 255, 2, 0.0);
        store(*block, 0, 255, 3, 10.0);
        const int in = d.ZfeedInput(*block, 0);
        const int out = d.ZtapOutput(*block, 0);
        d.Zinitialise();
        d.Zpass();
        EXPECT_TRUE(d.lastReports.empty());

        d.Zset<Num>(in, 12.0);
        d.Zpass();
        // Input and output carry 12 unchanged, but the panel position stops at 1000, the end of
        // the 0..10 range. This gap causes the correction in the next pass.
        EXPECT_EQ(reportLines(d.lastReports), (Lines{line(name, 1, 9, 255, 0, "12"), line(name, 1, 9, 255, 1, "12"),
                                                     line(name, 1, 9, 255, 4, "1000")}));
        EXPECT_EQ(d.Zget<Num>(out), 12.0);

        // Current Value 1000 stands for 10, which differs from Out Value 12.
        d.Zpass();
        EXPECT_EQ(reportLines(d.lastReports), (Lines{line(name, 1, 9, 255, 1, "10")}));
        EXPECT_EQ(d.Zget<Num>(out), 10.0);

        d.Zset<Num>(in, 3.33339);
        d.Zpass();
        EXPECT_EQ(reportLines(d.lastReports).back(), line(name, 1, 9, 255, 4, "333"));

        // The panel moves to 50 %: the output follows.
        d.ZdeliverFromNetwork(*block, 255, 0, 4, "500");
        d.Zpass();
        // Position 500 of 1000 in the range 0..10 is 5.
        EXPECT_EQ(d.Zget<Num>(out), 5.0);
    }
}

TEST(ZCTLUIBlocks, SliderInUIOnlyModeMovesThePanelOnly)
{
    ZCTLEvaluationDriver d;
    auto* block = fromLibrary(d, 800701);
    store(*block, 0, 255, 2, -10.0);
    store(*block, 0, 255, 3, 10.0);
    store(*block, 0, 255, 5, 1);
    const int in = d.ZfeedInput(*block, 0);
    const int out = d.ZtapOutput(*block, 0);
    d.Zinitialise();
    d.Zset<Num>(in, 5.0);
    d.Zpass();
    // In the range -10..10 the value 5 lies 15 of 20 above the zero point, so its position is 750.
    // There is no line for parameter 1, as the mode keeps the input from the output.
    EXPECT_EQ(reportLines(d.lastReports),
              (Lines{line("UISLID_C", 1, 9, 255, 0, "5"), line("UISLID_C", 1, 9, 255, 4, "750")}));
    EXPECT_FALSE(d.ZisValid(out));
    // The refresh flag: Out Value 0 sits at 500, not 750, so the output takes the panel's value.
    d.ZdeliverFromNetwork(*block, 255, 0, 0, "5");
    d.Zpass();
    // Position 750 converts back to 0.75 * 20 - 10 = 5. The value comes from the panel position,
    // not directly from the delivered input.
    EXPECT_EQ(d.Zget<Num>(out), 5.0);
}
