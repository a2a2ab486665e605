// The resource model's arithmetic: overhead, reservation, memory figures, sharing, per-core
// limits, and the per-core figure lists.
#include "model/schematic/ZSchematicResource.h"

#include <gtest/gtest.h>

using namespace ZSchematicResource;

TEST(ZSchematicResource, OverheadIsTheSinglePrecisionFractionOfTheCapacity)
{
    // The expected figures are 0.13f and 0.15f widened to double. Computing with double constants
    // would change them, and type 0 would then give 130 instead of 129 for a capacity of 1000.
    EXPECT_DOUBLE_EQ(ZgetOverheadFraction(0), 0.12999999523162842);
    EXPECT_DOUBLE_EQ(ZgetOverheadFraction(1), 0.15000000596046448);
    EXPECT_DOUBLE_EQ(ZgetOverheadFraction(2), 0.15000000596046448);
    // An unknown type has no overhead.
    EXPECT_EQ(ZgetOverheadFraction(7), 0.0);
    EXPECT_EQ(ZgetOverheadMIPS(1, 1000), 150u);
    EXPECT_EQ(ZgetOverheadMIPS(0, 1000), 129u); // 129.99999523 truncated
}

TEST(ZSchematicResource, ReservationLeavesMemoryOneItsUsableSize)
{
    const auto reservation = ZgetBufferReservation(3, 5); // 64 * 3 + 5
    EXPECT_EQ(reservation, 197);
    // Only memory index 0 gives up the reservation: 1000 - 197 = 803. The other index keeps its
    // full size.
    EXPECT_EQ(ZgetUsableSize(0, 1000, reservation), 803);
    EXPECT_EQ(ZgetUsableSize(1, 1000, reservation), 1000);
    // The percentage is taken of the usable size: 401.5 of 803 is 50, where the full 1000 would
    // give 40.15.
    EXPECT_DOUBLE_EQ(ZgetMemoryFigure(401.5, 1000, 803), 50.0);
}

TEST(ZSchematicResource, AReservationThatFillsMemoryOneFailsAnyDemand)
{
    // 64 * 20 = 1280 words reserved in a memory of 1000: nothing usable.
    const auto usable = ZgetUsableSize(0, 1000, ZgetBufferReservation(20, 0));
    // 1000 - 1280 = -280. The size must stay signed, as an unsigned result would wrap to a huge
    // usable memory.
    ASSERT_LT(usable, 0);
    // A plain division by -280 would give a negative percentage that passes for a fit, so any
    // demand has to read above 100 here, while no demand still reads 0.
    EXPECT_GT(ZgetMemoryFigure(1, 1000, usable), 100.0);
    EXPECT_EQ(ZgetMemoryFigure(0, 1000, usable), 0.0);
    EXPECT_GT(ZgetMemoryFigure(1, 1000, 0), 100.0); // exactly full
}

TEST(ZSchematicResource, DemandNeverWrapsBelowZero)
{
    EXPECT_EQ(ZsubtractDemand(10, 4), 6u);
    // A plain unsigned 10 - 11 would wrap to a huge value.
    EXPECT_EQ(ZsubtractDemand(10, 11), 0u);
}

TEST(ZSchematicResource, MIPSGroupIsPaidOncePerCore)
{
    ZModuleResourceRule rule;
    rule.singleMIPS = true;
    rule.mipsGroup = 4;
    ZCoreLoad load;
    juce::uint32 mips = 50;
    ZMemories memory{};
    ZapplySharing(rule, load, mips, memory);
    EXPECT_EQ(mips, 50u);
    // ZapplySharing adjusts the demand in place, and the group counts as paid only once
    // ZrecordPlacement has noted it in the load. That is why mips is set back to 50 before each
    // call.
    ZrecordPlacement(rule, 10, load);
    mips = 50;
    ZapplySharing(rule, load, mips, memory);
    EXPECT_EQ(mips, 0u);
    load.Zclear(); // a new core pays again
    mips = 50;
    ZapplySharing(rule, load, mips, memory);
    EXPECT_EQ(mips, 50u);
}

TEST(ZSchematicResource, MemoryGroupPaysTheGroupAmountOnce)
{
    ZModuleResourceRule rule;
    rule.memoryGroup = 9;
    // A non-zero entry replaces the module's own amount and a zero entry leaves it alone: 7
    // becomes 300 and 9 becomes 40, while 8 and 10 stay.
    rule.groupMemory = {300, 0, 40, 0, 0, 0, 0};
    ZCoreLoad load;
    ZMemories memory{7, 8, 9, 10, 0, 0, 0};
    juce::uint32 mips = 1;
    ZapplySharing(rule, load, mips, memory);
    EXPECT_EQ(memory, (ZMemories{300, 8, 40, 10, 0, 0, 0})); // the first pays the group's amount
    ZrecordPlacement(rule, 10, load);
    memory = {7, 8, 9, 10, 0, 0, 0};
    ZapplySharing(rule, load, mips, memory);
    // Later members pay nothing in the group's two memories but still pay their own 8 and 10
    // elsewhere.
    EXPECT_EQ(memory, (ZMemories{0, 8, 0, 10, 0, 0, 0}));
}

TEST(ZSchematicResource, GroupWithoutMemoryOneAmountIsNeverRecorded)
{
    ZModuleResourceRule rule;
    rule.memoryGroup = 9;
    // The first entry decides whether the group is recorded. It is 0 here, so the 500 in the
    // second is charged to all three modules.
    rule.groupMemory = {0, 500, 0, 0, 0, 0, 0};
    ZCoreLoad load;
    for (int i = 0; i < 3; ++i)
    {
        ZMemories memory{1, 2, 3, 0, 0, 0, 0};
        juce::uint32 mips = 1;
        ZapplySharing(rule, load, mips, memory);
        EXPECT_EQ(memory[1], 500u);
        ZrecordPlacement(rule, 10, load);
    }
    EXPECT_TRUE(load.memoryGroups.isEmpty());
}

TEST(ZSchematicResource, PerCoreLimitCountsDownAndStartsAgainAfterAClear)
{
    ZModuleResourceRule rule;
    rule.limited = true;
    rule.perCoreLimit = 2;
    ZCoreLoad load;
    const juce::uint32 type = 77;
    juce::Array<bool> answers;
    for (int i = 0; i < 3; ++i)
    {
        // The check comes before the placement is recorded. With a limit of 2 the third module is
        // over, so the load is cleared and the module is recorded on the fresh core, leaving room
        // for one more.
        const bool over = ZisOverPerCoreLimit(rule, type, load);
        answers.add(over);
        if (over)
            load.Zclear();
        ZrecordPlacement(rule, type, load);
    }
    EXPECT_EQ(answers, (juce::Array<bool>{false, false, true}));
    EXPECT_FALSE(ZisOverPerCoreLimit(rule, type, load)); // the cleared core has room again

    rule.limited = false; // not limited: never over
    ZCoreLoad full;
    // A used-up allowance has no effect while the rule is not limited.
    full.allowance[type] = 0;
    EXPECT_FALSE(ZisOverPerCoreLimit(rule, type, full));
}

TEST(ZSchematicPerCoreList, FormatsTheExistingCoresOnly)
{
    const double values[3] = {16.3535, 15.7068, 0.411084};
    EXPECT_EQ(ZSchematicPerCoreList::Zformat(values, 2), "16.3535 15.7068");
    // The count is capped at the three entries of the array.
    EXPECT_EQ(ZSchematicPerCoreList::Zformat(values, 5), "16.3535 15.7068 0.411084");
    EXPECT_EQ(ZSchematicPerCoreList::Zformat(values, 0), "");
    const double zero[3] = {};
    EXPECT_EQ(ZSchematicPerCoreList::Zformat(zero, 1), "0");
}

TEST(ZSchematicPerCoreList, ParsesUpToThreeTokensAndKeepsTheRest)
{
    struct Case
    {
        const char* text;
        double expected[3];
    };
    // An expected -1 marks a slot the parser must leave untouched. A token with no leading number
    // still takes its slot as 0, so in "x 7" the 7 lands in the second, and trailing letters are
    // dropped, as in "12.5abc".
    const Case cases[] = {
        {"1 2 3", {1, 2, 3}},
        {"  4.5\t6\r\n", {4.5, 6, -1}},
        {"12.5abc", {12.5, -1, -1}},
        {"x 7", {0, 7, -1}},
        {"1 2 3 4 5", {1, 2, 3}},
        {"", {-1, -1, -1}},
        {"1e999999999999 -1e-400", {std::numeric_limits<double>::infinity(), -0.0, -1}},
    };
    for (const auto& c : cases)
    {
        double values[3] = {-1, -1, -1};
        ZSchematicPerCoreList::Zparse(c.text, values);
        for (int k = 0; k < 3; ++k)
            EXPECT_DOUBLE_EQ(values[k], c.expected[k]) << c.text << " core " << k;
    }
}
