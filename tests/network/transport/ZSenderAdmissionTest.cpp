// What one sender address may register: a few new identities a second and a few in all, those it
// named before always, and a flood logged once with its address.
#include "ZLogCapture.h"
#include "ZTransportTestSupport.h"

#include "network/transport/ZSenderAdmission.h"

#include <gtest/gtest.h>

#include <sys/socket.h>

#include <atomic>
#include <condition_variable>
#include <future>
#include <set>
#include <thread>

namespace
{
ZSenderAdmission::Limits limits(int perSecond, int inAll)
{
    ZSenderAdmission::Limits l;
    l.newPerSecond = perSecond;
    l.inAll = inAll;
    return l;
}
// A probe of the loopback address's port, its request one byte.
ZSenderAdmission::ZTargetOf probeTarget(int port)
{
    return [port]
    {
        ZContactProbe::ZTarget t;
        t.address = "127.0.0.1";
        t.port = port;
        t.request.append("?", 1);
        return t;
    };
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

// Announcements from more addresses than the table holds: the oldest records go, so the newest
// announcement is always admitted and asked; what was pushed out is counted; a device that
// answers is confirmed and passes from any address after that.
TEST(ZSenderAdmission, AFullTableLetsItsOldestGoSoANewDeviceIsAlwaysAskedAndConfirmedOnAnswer)
{
    ZSenderAdmission admission;
    auto l = limits(4, 16);
    l.unconfirmed = 3;
    admission.ZsetLimits(l);
    using Step = ZSenderAdmission::Step;
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(admission.Zannounce("127.0.1." + juce::String(i), (juce::uint64) i), Step::ask);
    EXPECT_FALSE(admission.ZisDropping());
    // Named again soon: held, not asked again; unless the family could not ask it then.
    EXPECT_EQ(admission.Zannounce("127.0.1.1", 1), Step::wait);
    admission.ZunmarkAsked(1);
    EXPECT_EQ(admission.Zannounce("127.0.1.1", 1), Step::ask);
    EXPECT_EQ(admission.Zannounce("127.0.1.1", 1), Step::wait);
    for (int i = 4; i <= 1000; ++i)
        EXPECT_EQ(admission.Zannounce("127.0.1." + juce::String(i % 250) + "x", (juce::uint64) i), Step::ask);
    EXPECT_EQ(admission.ZgetUnconfirmedCount(), 3);
    EXPECT_EQ(admission.ZgetDroppedCount(), 997);
    EXPECT_TRUE(admission.ZisDropping());

    // The genuine device announcing amid the flood is asked by probe, and its answer confirms
    // it; a forged one, whose address takes no connection, stays unconfirmed.
    juce::StreamingSocket listener;
    ASSERT_TRUE(listener.createListener(0, "127.0.0.1"));
    std::thread device(
        [&]
        {
            std::unique_ptr<juce::StreamingSocket> peer(listener.waitForNextConnection());
            char request[8];
            if (peer != nullptr && peer->read(request, 1, true) == 1)
                peer->write("y", 1);
        });
    std::promise<juce::uint64> answered;
    EXPECT_EQ(admission.Zannounce("127.0.0.1", 0xABCDEF, probeTarget(listener.getBoundPort()),
                                  [&](juce::uint64 id, const juce::String&) { answered.set_value(id); }),
              Step::ask);
    auto done = answered.get_future();
    ASSERT_EQ(done.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    EXPECT_EQ(done.get(), 0xABCDEFull);
    device.join();
    EXPECT_TRUE(admission.ZisConfirmed(0xABCDEF));
    EXPECT_EQ(admission.Zannounce("127.0.2.9", 0xABCDEF), Step::known);

    juce::StreamingSocket closed;
    ASSERT_TRUE(closed.createListener(0, "127.0.0.1"));
    const int closedPort = closed.getBoundPort();
    closed.close();
    EXPECT_EQ(admission.Zannounce("127.0.0.1", 0x5, probeTarget(closedPort), [](juce::uint64, const juce::String&) {}),
              Step::ask);
    // The refused probe ends (the wait only bounds a hang).
    const auto until = juce::Time::getMillisecondCounter() + 20000;
    while (admission.ZgetProbeCount() > 0 && juce::Time::getMillisecondCounter() < until)
        juce::Thread::sleep(5);
    EXPECT_EQ(admission.ZgetProbeCount(), 0);
    EXPECT_FALSE(admission.ZisConfirmed(5));
}

// A swarm of addresses that stopped leaves nothing behind: once their records are forgotten,
// each quiet address that holds none goes too; one still flooding is kept, so its flood is not
// logged again.
TEST(ZSenderAdmission, TheAddressesOfASwarmThatStoppedAreForgottenAndAFlooderIsKept)
{
    ztest::LogCapture log(ZLOG_ERROR);
    ZSenderAdmission admission;
    auto l = limits(1000, 4);
    l.forgetAfterMs = 100;
    l.floodQuietMs = 60000;
    admission.ZsetLimits(l);
    for (int i = 0; i < 3000; ++i)
    {
        const juce::String address = "127.3." + juce::String(i / 250) + "." + juce::String(1 + i % 250);
        admission.Zadmit(address, (juce::uint64) (2 * i + 1));
        admission.Zadmit(address, (juce::uint64) (2 * i + 2));
    }
    const juce::String flooder = "127.4.0.1";
    for (juce::uint64 id = 100000; id < 100010; ++id)
        admission.Zadmit(flooder, id);
    EXPECT_EQ(admission.ZgetSenderCount(), 3001);

    const auto until = juce::Time::getMillisecondCounter() + 20000;
    while (admission.ZgetUnconfirmedCount() > 0 && juce::Time::getMillisecondCounter() < until)
    {
        admission.ZforgetIdle();
        juce::Thread::sleep(20);
    }
    EXPECT_EQ(admission.ZgetUnconfirmedCount(), 0);
    admission.ZforgetIdle();
    EXPECT_EQ(admission.ZgetSenderCount(), 1);
    EXPECT_GT(admission.ZgetRefusedCount(flooder), 0);
    for (juce::uint64 id = 200000; id < 200010; ++id)
        admission.Zadmit(flooder, id);
    EXPECT_EQ(log.count("ZSenderAdmission: flood of new devices from " + flooder), 1) << log.text();
}

// Probes to addresses that never take a connection (as forged ones never do) push out older
// ones: never one whose device took its connection and is answering, and a device whose probe
// was pushed out is asked again as soon as it announces itself again.
TEST(ZSenderAdmission, AFloodOfUnansweredProbesNeitherLosesAnAnswerNorDelaysTheRetry)
{
    using Step = ZSenderAdmission::Step;
    // A listener whose queue is full: a connect to it stays unanswered, as one to a forged
    // address does.
    juce::StreamingSocket unanswering;
    ASSERT_TRUE(unanswering.createListener(0, "127.0.0.1"));
    const int unansweringPort = unanswering.getBoundPort();
    ASSERT_EQ(::listen(unanswering.getRawSocketHandle(), 0), 0);
    juce::StreamingSocket filler;
    ASSERT_TRUE(filler.connect("127.0.0.1", unansweringPort, 5000));

    // A device that takes the probe's connection and request and answers when let, and one
    // that answers at once.
    std::promise<void> asked;
    std::atomic<bool> askedOnce{false}, mayAnswer{false};
    ztest::TcpPeer slowDevice("127.0.0.1",
                              [&](juce::StreamingSocket& s)
                              {
                                  if (ztest::TcpPeer::readSome(s, 1, 20000).getSize() != 1)
                                      return;
                                  if (!askedOnce.exchange(true))
                                      asked.set_value();
                                  for (int i = 0; i < 2000 && !mayAnswer; ++i)
                                      juce::Thread::sleep(10);
                                  s.write("y", 1);
                                  ztest::TcpPeer::readSome(s, 1, 5000);
                              });
    ztest::TcpPeer quickDevice("127.0.0.1",
                               [](juce::StreamingSocket& s)
                               {
                                   if (ztest::TcpPeer::readSome(s, 1, 20000).getSize() == 1)
                                       s.write("y", 1);
                                   ztest::TcpPeer::readSome(s, 1, 5000);
                               });
    std::mutex lock;
    std::condition_variable changed;
    std::set<juce::uint64> answered;
    const auto onAnswer = [&](juce::uint64 identity, const juce::String&)
    {
        const std::lock_guard<std::mutex> guard(lock);
        answered.insert(identity);
        changed.notify_all();
    };
    const auto waitForAnswer = [&](juce::uint64 identity)
    {
        std::unique_lock<std::mutex> guard(lock);
        return changed.wait_for(guard, std::chrono::seconds(20), [&] { return answered.count(identity) != 0; });
    };

    ZSenderAdmission admission;
    auto l = limits(4, 16);
    l.probes = 4;
    l.probeWaitMs = 30000;
    l.askAgainMs = 600000; // without the retry, a pushed-out device would wait this long
    admission.ZsetLimits(l);
    const juce::uint64 slowID = 0x5100, lateID = 0x5200;

    // The slow device has its request; then a device not reachable yet announces, then the flood.
    ASSERT_EQ(admission.Zannounce("127.0.4.1", slowID, probeTarget(slowDevice.port), onAnswer), Step::ask);
    ASSERT_EQ(asked.get_future().wait_for(std::chrono::seconds(20)), std::future_status::ready);
    ASSERT_EQ(admission.Zannounce("127.0.4.2", lateID, probeTarget(unansweringPort), onAnswer), Step::ask);
    for (juce::uint64 i = 1; i <= 20; ++i)
        EXPECT_EQ(admission.Zannounce("127.0.5." + juce::String(i), 0x6000 + i, probeTarget(unansweringPort), onAnswer),
                  Step::ask);
    EXPECT_EQ(admission.ZgetProbeCount(), 4);
    EXPECT_EQ(admission.ZgetDroppedCount(), 18);

    // The slow device's answer still counts.
    mayAnswer = true;
    EXPECT_TRUE(waitForAnswer(slowID));
    EXPECT_TRUE(admission.ZisConfirmed(slowID));
    // The device whose probe was pushed out is asked at its next announcement, now reachable.
    EXPECT_EQ(admission.Zannounce("127.0.4.2", lateID, probeTarget(quickDevice.port), onAnswer), Step::ask);
    EXPECT_TRUE(waitForAnswer(lateID));
    EXPECT_TRUE(admission.ZisConfirmed(lateID));
}

// The addresses a confirmed identity was last heard from: where its record was, where it is heard
// again, until it is forgotten or pushed out of the confirmed table.
TEST(ZSenderAdmission, ConfirmedSendersAreTheAddressesTheirIdentitiesAreHeardFrom)
{
    ZSenderAdmission admission;
    auto l = limits(4, 16);
    l.confirmed = 3;
    admission.ZsetLimits(l);
    const juce::String gateway = "127.0.0.2", moved = "127.0.0.3", forger = "127.0.0.9";
    // Two devices behind one address, confirmed once they answered; a forged one never is.
    for (juce::uint64 id : {1ull, 2ull})
    {
        ASSERT_EQ(admission.Zannounce(gateway, id), ZSenderAdmission::Step::ask);
        admission.Zconfirm(id);
    }
    ASSERT_EQ(admission.Zannounce(forger, 9), ZSenderAdmission::Step::ask);
    EXPECT_TRUE(admission.ZisConfirmedSender(gateway));
    EXPECT_FALSE(admission.ZisConfirmedSender(forger));
    // One moves to another address (a new lease): both addresses have one.
    EXPECT_EQ(admission.Zannounce(moved, 2), ZSenderAdmission::Step::known);
    EXPECT_TRUE(admission.ZisConfirmedSender(moved));
    EXPECT_TRUE(admission.ZisConfirmedSender(gateway));
    admission.Zforget(1);
    EXPECT_FALSE(admission.ZisConfirmedSender(gateway));
    // The confirmed table's oldest goes for new ones, and its address with it.
    for (juce::uint64 id : {3ull, 4ull, 5ull})
        admission.Zconfirm(id);
    EXPECT_FALSE(admission.ZisConfirmed(2));
    EXPECT_FALSE(admission.ZisConfirmedSender(moved));
}
