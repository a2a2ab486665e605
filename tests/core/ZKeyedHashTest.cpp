/*
 * Checks that the hash spreads names picked to clash under another hash, and that content and
 * length both decide its value.
 */
#include "core/ZKeyedHash.h"

#include "ZCollidingNames.h"

#include <gtest/gtest.h>

#include <set>

TEST(ZKeyedHash, NamesChosenToCollideUnderTheUnkeyedHashSpreadOverATable)
{
    const auto names = ztest::ZcollidingNames(4096);
    std::set<std::uint64_t> slots, whole;
    for (const auto& name : names)
    {
        ASSERT_EQ(ztest::ZfnvLow16(name), ztest::ZfnvLow16(names.front())) << name;
        const auto hash = ZKeyedHash::Zhash(name.data(), name.size());
        // Keeps the low 12 bits, a slot from 0 to 4095, as a table of 4,096 entries would.
        slots.insert(hash & 0xFFF);
        whole.insert(hash);
    }
    // 4,096 names over 4,096 slots at random fill about 63% of them.
    EXPECT_GT(slots.size(), 2300u);
    EXPECT_EQ(whole.size(), names.size());
}

TEST(ZKeyedHash, EqualBytesHashEqualAndEveryByteAndTheLengthCount)
{
    const std::string text = "abcdefghijklmnopqrstuvwxyz";
    for (size_t length = 0; length <= text.size(); ++length)
    {
        const auto hash = ZKeyedHash::Zhash(text.data(), length);
        // The copy lies at another address, so only the bytes may count.
        EXPECT_EQ(hash, ZKeyedHash::Zhash(std::string(text, 0, length).data(), length));
        if (length > 0)
        {
            std::string changed(text, 0, length);
            changed[length - 1] ^= 1;
            EXPECT_NE(hash, ZKeyedHash::Zhash(changed.data(), length)) << length;
            EXPECT_NE(hash, ZKeyedHash::Zhash(text.data(), length - 1)) << length;
        }
    }
    // Both inputs hold nothing but zero bytes, so only the length can tell them apart.
    const std::string zeros(16, '\0');
    EXPECT_NE(ZKeyedHash::Zhash(zeros.data(), 7), ZKeyedHash::Zhash(zeros.data(), 8));
}
