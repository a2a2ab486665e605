// The web export's control map: pages once each in the order added, entries taken once, and
// every entry still found after the block grows past taken ones.
#include <gtest/gtest.h>
#include "objects/ZWebControlMap.h"

#include <vector>

TEST(ZWebControlMap, PagesKeepTheirFirstOrderAndAnEntryIsTakenOnce)
{
    ZWebControlMap map(4);
    const struct
    {
        juce::uint64 device;
        juce::int64 key;
        int page;
    } adds[] = {{1, 7, 3}, {1, 7, 0}, {2, 7, 5}, {1, 7, 3}, {1, 8, 1}, {1, 7, 101}, {1, 7, 0}, {1, -7, 2}};
    for (const auto& add : adds)
        map.Zadd(add.device, add.key, add.page);
    EXPECT_EQ(map.size(), 4);

    const struct
    {
        juce::uint64 device;
        juce::int64 key;
        std::vector<int> pages;
    } takes[] = {{1, 7, {3, 0, 101}}, {2, 7, {5}}, {1, 8, {1}}, {1, -7, {2}}, {1, 7, {}}, {3, 7, {}}};
    for (const auto& take : takes)
    {
        std::vector<int> pages{99};
        EXPECT_EQ(map.Ztake(take.device, take.key, pages), !take.pages.empty()) << take.device << ":" << take.key;
        EXPECT_EQ(pages, take.pages);
    }
    EXPECT_EQ(map.size(), 0);

    map.Zadd(1, 7, 4); // a taken entry can come back
    std::vector<int> pages;
    EXPECT_TRUE(map.Ztake(1, 7, pages));
    EXPECT_EQ(pages, std::vector<int>{4});
}

TEST(ZWebControlMap, EntriesSurviveGrowthBesideTakenOnesAndClear)
{
    ZWebControlMap map;
    std::vector<int> pages;
    for (int round = 0; round < 3; ++round)
    {
        for (juce::int64 key = 0; key < 5000; ++key)
            map.Zadd(0x10 + (juce::uint64) (key % 3), key * 0x100000001LL, (int) (key % 7) + round);
        for (juce::int64 key = 0; key < 5000; key += 2)
            ASSERT_TRUE(map.Ztake(0x10 + (juce::uint64) (key % 3), key * 0x100000001LL, pages)) << key;
    }
    EXPECT_EQ(map.size(), 2500);
    for (juce::int64 key = 1; key < 5000; key += 2)
    {
        ASSERT_TRUE(map.Ztake(0x10 + (juce::uint64) (key % 3), key * 0x100000001LL, pages)) << key;
        const int first = (int) (key % 7);
        EXPECT_EQ(pages, (std::vector<int>{first, first + 1, first + 2})) << key;
    }
    map.Zadd(5, 5, 5);
    map.clear();
    EXPECT_EQ(map.size(), 0);
    EXPECT_FALSE(map.Ztake(5, 5, pages));
    EXPECT_TRUE(pages.empty());
}
