#include "core/ZUnique32BitID.h"
#include "core/ZUnique64BitID.h"

#include <gtest/gtest.h>

namespace
{
int owner;
}

TEST(ZUnique32BitIDTest, HandsOutFromOneAndReusesReleasedFirst)
{
    ZUnique32BitID ids;
    EXPECT_EQ(1u, ids.ZnextID(&owner));
    EXPECT_EQ(2u, ids.ZnextID(&owner));
    EXPECT_EQ(3u, ids.ZnextID(&owner));
    ids.ZreleaseID(2);
    EXPECT_FALSE(ids.ZisIDUsed(2));
    EXPECT_EQ(2u, ids.ZnextID(&owner));
    EXPECT_EQ(4u, ids.ZnextID(&owner));
}

TEST(ZUnique32BitIDTest, DoubleReleaseKeepsOneEntryAndForeignReleaseIsHandedOut)
{
    ZUnique32BitID ids;
    ASSERT_EQ(1u, ids.ZnextID(&owner));
    ids.ZreleaseID(1);
    ids.ZreleaseID(1);
    EXPECT_EQ(1u, ids.ZnextID(&owner));
    EXPECT_EQ(2u, ids.ZnextID(&owner)); // 1 was in the released set only once

    ids.ZreleaseID(50); // never handed out
    EXPECT_EQ(50u, ids.ZnextID(&owner));
    // The search for new IDs goes on from the highest one handed out.
    EXPECT_EQ(51u, ids.ZnextID(&owner));
}

TEST(ZUnique32BitIDTest, ZeroIsNeverHandedOutAndAllOnesEndsTheSearch)
{
    ZUnique32BitID ids;
    ids.ZreleaseID(0);
    EXPECT_EQ(1u, ids.ZnextID(&owner));

    ids.ZreleaseID(0xFFFFFFFEu);
    EXPECT_EQ(0xFFFFFFFEu, ids.ZnextID(&owner));
    EXPECT_EQ(0u, ids.ZnextID(&owner)); // exhausted: nothing above the last ID

    ids.Zclear();
    EXPECT_EQ(1u, ids.ZnextID(&owner));
}

TEST(ZUnique64BitIDTest, DanteAllocatorStartsAbove48Bits)
{
    ZUnique64BitID dante(ZUnique64BitID::C_danteFirstID);
    EXPECT_EQ(0x0001000000000000ULL, dante.ZnextID(&owner));
    EXPECT_EQ(0x0001000000000001ULL, dante.ZnextID(&owner));
    dante.ZreleaseID(0x0001000000000000ULL);
    EXPECT_EQ(0x0001000000000000ULL, dante.ZnextID(&owner));

    // The owner-less form hands out from the same sequence.
    EXPECT_EQ(0x0001000000000002ULL, dante.ZnextID());
    EXPECT_TRUE(dante.ZisIDUsed(0x0001000000000002ULL));

    ZUnique64BitID plain;
    EXPECT_EQ(1u, plain.ZnextID(&owner));
    plain.ZreleaseID(~0ULL - 1);
    EXPECT_EQ(~0ULL - 1, plain.ZnextID(&owner));
    EXPECT_EQ(0u, plain.ZnextID(&owner));
}

// Released IDs come back in a fixed order (it decides the IDs new objects get, which files
// keep): by ID modulo the slot count, newest first within a slot; past 151 released IDs the
// 101 slots become 202 and the IDs are dealt out again.
TEST(ZUnique32BitIDTest, ReleasedIDsComeBackInTheirFixedOrder)
{
    ZUnique32BitID ids;
    for (int i = 0; i < 400; ++i)
        ids.ZnextID(&owner);
    for (juce::uint32 id = 2; id <= 320; id += 2)
        ids.ZreleaseID(id);
    juce::Array<juce::uint32> order;
    for (int i = 0; i < 8; ++i)
        order.add(ids.ZnextID(&owner));
    EXPECT_EQ(order, juce::Array<juce::uint32>({202, 2, 204, 4, 206, 6, 208, 8}));
}
