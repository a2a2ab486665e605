/*
 * Checks that the driver manager's singleton accessor gives an object, not null.
 */
#include <gtest/gtest.h>

#include "lua/ZLuaDeviceDriverManager.h"

TEST(ZLuaSmoke, ManagerExists)
{
    EXPECT_NE(ZLuaDeviceDriverManager::ZgetInstance(), nullptr);
}
