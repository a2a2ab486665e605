#include "gui/editors/ZPointerSet.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

// Many adds and removes, re-adds into freed slots and growth, checked against std::set.
TEST(ZPointerSet, FollowsAReferenceSetThroughAddsRemovesAndGrowth)
{
    std::vector<int> objects(5000);
    ZPointerSet set;
    std::set<const void*> reference;
    unsigned seed = 7;
    for (int step = 0; step < 60000; ++step)
    {
        seed = seed * 1103515245u + 12345u;
        const void* p = &objects[(seed >> 8) % objects.size()];
        if ((seed >> 4) % 3 == 0)
            ASSERT_EQ(set.remove(p), reference.erase(p) == 1) << step;
        else
            ASSERT_EQ(set.add(p), reference.insert(p).second) << step;
        ASSERT_EQ(set.size(), reference.size());
    }
    for (const auto& o : objects)
        EXPECT_EQ(set.contains(&o), reference.count(&o) == 1);
}

TEST(ZPointerSet, ClearForgetsEverythingAndNullIsNeverHeld)
{
    int a = 0, b = 0;
    ZPointerSet set;
    EXPECT_FALSE(set.contains(&a));
    EXPECT_FALSE(set.remove(&a));
    EXPECT_FALSE(set.add(nullptr));
    set.reserve(100);
    EXPECT_TRUE(set.add(&a));
    EXPECT_TRUE(set.add(&b));
    EXPECT_TRUE(set.remove(&a));
    set.clear();
    EXPECT_EQ(set.size(), 0u);
    EXPECT_FALSE(set.contains(&b));
    EXPECT_TRUE(set.add(&b));
    EXPECT_TRUE(set.contains(&b));
}
