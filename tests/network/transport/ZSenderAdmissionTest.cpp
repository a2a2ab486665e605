// What one sender address may register: a few new identities a second and a few in all, those it
// named before always, and a flood logged once with its address.
#include "ZLogCapture.h"

#include "network/transport/ZSenderAdmission.h"

#include <gtest/gtest.h>

namespace
{
ZSenderAdmission::Limits limits(int perSecond, int inAll)
{
    ZSenderAdmission::Limits l;
    l.newPerSecond = perSecond;
    l.inAll = inAll;
    return l;
}
} // namespace

TEST(ZSenderAdmission, AnAddressRegistersAFewIdentitiesInAllAndThenAFewASecond)
{
    ZSenderAdmission admission;
    auto l = limits(2, 4);
    l.forgetAfterMs = 200;
    admission.ZsetLimits(l);
    const juce::String host = "127.0.0.30";

    // A burst: the bound in all passes at once (a gateway's devices starting together), the
    // rest is refused; what passed passes again.
    int admitted = 0;
    for (juce::uint64 id = 1; id <= 10; ++id)
        admitted += admission.Zadmit(host, id) ? 1 : 0;
    EXPECT_EQ(admitted, 4);
    EXPECT_TRUE(admission.Zadmit(host, 1));
    EXPECT_FALSE(admission.Zadmit(host, 5));
    // Another address has a share of its own; an unknown sender is not bounded.
    EXPECT_TRUE(admission.Zadmit("127.0.0.31", 5));
    EXPECT_TRUE(admission.Zadmit({}, 99));

    // Once the first ones are forgotten, new ones come in at the rate only.
    juce::Thread::sleep(300);
    admitted = 0;
    for (juce::uint64 id = 5; id <= 10; ++id)
        admitted += admission.Zadmit(host, id) ? 1 : 0;
    EXPECT_EQ(admitted, 0);
    juce::Thread::sleep(1000);
    for (juce::uint64 id = 5; id <= 10; ++id)
        admitted += admission.Zadmit(host, id) ? 1 : 0;
    EXPECT_EQ(admitted, 2);
    EXPECT_EQ(admission.ZgetAdmittedCount(host), 2);
    EXPECT_EQ(admission.ZgetRefusedCount(host), 6 + 1 + 6 + 4);
}

TEST(ZSenderAdmission, AFloodIsLoggedOnceWithItsAddressAndAQuietAddressIsForgotten)
{
    ztest::LogCapture log(ZLOG_ERROR);
    ZSenderAdmission admission;
    auto l = limits(1000, 16);
    l.floodQuietMs = 300;
    l.forgetAfterMs = 300;
    admission.ZsetLimits(l);
    const juce::String flood = "ZSenderAdmission: flood of new devices from 127.0.0.32: 16 admitted";

    for (juce::uint64 id = 1; id <= 3000; ++id)
        admission.Zadmit("127.0.0.32", id);
    EXPECT_EQ(log.count(flood), 1) << log.text();
    EXPECT_EQ(log.count("ZSenderAdmission"), 1);
    EXPECT_EQ(admission.ZgetAdmittedCount("127.0.0.32"), 16);

    // A quiet spell ends the flood; the identities not named again are forgotten, so new ones
    // get their places, and the next flood has a line of its own.
    juce::Thread::sleep(400);
    for (juce::uint64 id = 5001; id <= 5100; ++id)
        admission.Zadmit("127.0.0.32", id);
    EXPECT_TRUE(admission.Zadmit("127.0.0.32", 5001));
    EXPECT_FALSE(admission.Zadmit("127.0.0.32", 1));
    EXPECT_EQ(admission.ZgetAdmittedCount("127.0.0.32"), 16);
    EXPECT_EQ(log.count(flood), 2);
}

TEST(ZSenderAdmission, TheTableOfAddressesIsBoundedAndRefusesOnceFull)
{
    ztest::LogCapture log(ZLOG_ERROR);
    ZSenderAdmission admission;
    auto l = limits(4, 16);
    l.addresses = 3;
    admission.ZsetLimits(l);
    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(admission.Zadmit("127.0.1." + juce::String(i), 1));
    EXPECT_FALSE(admission.Zadmit("127.0.1.4", 1));
    EXPECT_FALSE(admission.Zadmit("127.0.1.5", 1));
    EXPECT_EQ(log.count("addresses announce devices"), 1);
    // Those already tracked go on.
    EXPECT_TRUE(admission.Zadmit("127.0.1.2", 2));
}
