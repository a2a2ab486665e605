// Dante device records and their list, the request-slot tables and the fixed texts.
#include "ZLogCapture.h"
#include "ZMachinePace.h"
#include "network/dante/ZDanteBase.h"
#include "network/dante/ZDanteProcessDevice.h"
#include "network/dante/ZDanteRequestSlots.h"

#include <gtest/gtest.h>

namespace
{
constexpr juce::int64 C_first = 0x1000000000000ll;
}

TEST(DanteDeviceList, ProvisionalIDsStartAtTwoToTheFortyEightAndComeBackForReuse)
{
    ZDanteProcessDeviceList list;
    auto* a = list.ZcreateProcessDevice("A");
    auto* b = list.ZcreateProcessDevice("B");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->deviceID, C_first);
    EXPECT_EQ(b->deviceID, C_first + 1);
    EXPECT_EQ(a->clockServoState, 6);
    EXPECT_EQ(a->reopensLeft, 5);
    EXPECT_EQ(a->pingRetriesLeft, -1);

    list.ZdestroyProcessDevice("A");
    EXPECT_EQ(list.ZfindByName("A"), nullptr);
    EXPECT_EQ(list.ZfindByID(C_first), nullptr);
    auto* c = list.ZcreateProcessDevice("C");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->deviceID, C_first);

    // The same name (or one with the same hash) is one device.
    EXPECT_EQ(list.ZcreateProcessDevice("B"), nullptr);
    EXPECT_EQ(list.Zsize(), 2);
    // The empty name is keyed under 0 like any other.
    EXPECT_EQ(ZDanteProcessDeviceList::ZhashName(""), 0u);
    ASSERT_NE(list.ZcreateProcessDevice(""), nullptr);
    EXPECT_NE(list.ZfindByName(""), nullptr);
    EXPECT_EQ(ZDanteProcessDeviceList::ZhashName("AB"), (juce::uint64) 'A' * 101 + 'B');
}

TEST(DanteDeviceList, TheMacOfInterfaceZeroBecomesTheIDAndFreesTheProvisionalOne)
{
    ZDanteProcessDeviceList list;
    list.ZcreateProcessDevice("A");
    const juce::uint8 mac[6] = {0x00, 0x1d, 0xc1, 0x12, 0x34, 0x56};
    const juce::int64 macID = ZDanteProcessDeviceList::ZidFromMac(mac);
    EXPECT_EQ(macID, 0x001dc1123456ll);
    list.ZchangeProcessDeviceID("A", macID);
    EXPECT_EQ(list.ZfindByID(macID), list.ZfindByName("A"));
    EXPECT_EQ(list.ZfindByID(C_first), nullptr);
    // The freed provisional ID goes to the next device; a device without a MAC gets 0.
    EXPECT_EQ(list.ZcreateProcessDevice("B")->deviceID, C_first);
    list.ZchangeProcessDeviceID("B", 0);
    EXPECT_EQ(list.ZfindByID(0), list.ZfindByName("B"));
    // A MAC-based ID is not handed to the allocator when the device goes.
    list.ZdestroyProcessDevice("A");
    EXPECT_EQ(list.ZcreateProcessDevice("C")->deviceID, C_first);
    EXPECT_EQ(list.ZcreateProcessDevice("D")->deviceID, C_first + 1);
}

TEST(DanteDeviceList, UnknownNamesAndBadIndexesAreLoggedAndChangeNothing)
{
    ztest::LogCapture log(ZLOG_ERROR);
    ZDanteProcessDeviceList list;
    list.ZdestroyProcessDevice("Ghost");
    list.ZchangeProcessDeviceID("Ghost", 5);
    EXPECT_TRUE(log.contains("ZDanteProcessDeviceList->ZdestroyProcessDevice: Device Name not found :Ghost"));
    EXPECT_TRUE(log.contains("ZDanteProcessDeviceList->ZchangeProcessDeviceID: Device Name not found :Ghost"));

    ZDanteProcessDevice d;
    struct Case
    {
        std::function<bool()> set;
        const char* text;
    };
    const Case cases[] = {
        {[&] { return d.ZupdateTransmitChannelName(128, "x", "y"); },
         "ZDanteProcessDevice->ZupdateTransmitChannelName: Invalid Out Channel 128"},
        {[&] { return d.ZupdateTransmitChannelInfo(-1, 48000, true, false); },
         "ZDanteProcessDevice->ZupdateTransmitChannelInfo: Invalid Out Channel -1"},
        {[&] { return d.ZupdateReceiveChannelName(128, "x"); },
         "ZDanteProcessDevice->ZupdateReceiveChannelName: Invalid Input Channel 128"},
        {[&] { return d.ZupdateReceiveChannelConnectionName(200, "a@b"); },
         "ZDanteProcessDevice->ZupdateReceiveChannelConnectionName: Invalid Input Channel 200"},
        {[&] { return d.ZudpateReceiveChannelInfo(128, 1, true); },
         "ZDanteProcessDevice->ZudpateReceiveChannelInfo: Invalid Input Channel 128"},
        {[&] { return d.ZsetDanteDeviceClockState(2, 9); },
         "ZDanteProcessDevice->ZsetDanteDeviceClockState: Invalid interface Number 2"},
        {[&] { return d.ZsetDanteDevieIfTxUtil(2, 1); },
         "ZDanteProcessDevice->ZsetDanteDevieIfTxUtil: Invalid interface Number 2"},
        {[&] { return d.ZsetDanteDeviceInterfaceIP(-1, 1); },
         "ZDanteProcessDevice->ZsetDanteDeviceInterfaceIP: Invalid interface Number -1"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_FALSE(c.set());
        EXPECT_TRUE(log.contains(c.text));
    }
    EXPECT_TRUE(d.rxChannelName[127].isEmpty());
    // A good index stores once; the same value again is no change.
    EXPECT_TRUE(d.ZupdateReceiveChannelConnectionName(127, "Out1@Desk"));
    EXPECT_FALSE(d.ZupdateReceiveChannelConnectionName(127, "Out1@Desk"));
    EXPECT_EQ(d.rxChannelSubscription[127], "Out1@Desk");
    EXPECT_TRUE(d.ZsetDanteDeviceClockState(1, 9));
    EXPECT_EQ(d.clockPortState[1], 9);
}

TEST(DanteRequestSlots, ASlotExpiresOnTheTickAfterItsCountdownAndAFullTableFailsAtOnce)
{
    ZDanteRequestSlots slots;
    ZDanteProcessDevice a, b;
    const int s = slots.Zreserve(&a, DANTE_REQUEST_PING, 2);
    EXPECT_EQ(s, 0);
    *slots.ZidCell(s) = 77;
    EXPECT_TRUE(slots.Ztick().empty());
    EXPECT_TRUE(slots.Ztick().empty());
    const auto expired = slots.Ztick();
    ASSERT_EQ(expired.size(), 1u);
    EXPECT_EQ(expired[0].device, &a);
    EXPECT_EQ(expired[0].type, DANTE_REQUEST_PING);
    EXPECT_EQ(expired[0].id, 77u);
    EXPECT_EQ(slots.ZgetRequestCount(), 0);

    for (int i = 0; i < ZDanteRequestSlots::C_slots; ++i)
        ASSERT_EQ(slots.Zreserve(i % 2 ? &a : &b, DANTE_REQUEST_CONMON_MESSAGE, 10), i);
    const auto started = juce::Time::getMillisecondCounter();
    EXPECT_EQ(slots.Zreserve(&a, DANTE_REQUEST_CONMON_MESSAGE, 10), -1);
    const auto elapsedMs = juce::Time::getMillisecondCounter() - started;
    EXPECT_LT(elapsedMs, ztest::ZatPace(1000u));

    // A released slot is found again; freeing a device frees all of its slots.
    *slots.ZidCell(5) = 1234;
    ZDanteProcessDevice* device = nullptr;
    ZorvanDanteRequestType type = DANTE_REQUEST_NONE;
    EXPECT_TRUE(slots.Zrelease(1234, device, type));
    EXPECT_EQ(device, &a);
    EXPECT_FALSE(slots.Zrelease(1234, device, type));
    EXPECT_EQ(slots.Zreserve(&b, DANTE_REQUEST_PING, 2), 5);
    slots.ZfreeDevice(&a);
    EXPECT_EQ(slots.ZgetBusyCount(), 51);
    slots.ZfreeDevice(&b);
    EXPECT_EQ(slots.ZgetBusyCount(), 0);
    EXPECT_EQ(slots.ZgetRequestCount(), 0);
}

TEST(DanteTexts, StateTextsAndDefaultChannelNames)
{
    const std::pair<int, const char*> ports[] = {{0, "STARTUP"},  {5, "PRE_MASTER"},
                                                 {9, "SLAVE"},    {10, "PASSIVE_LISTENING"},
                                                 {11, "UNKNOWN"}, {-1, "UNKNOWN"}};
    for (const auto& p : ports)
        EXPECT_STREQ(conmon_audinate_port_state_string(p.first), p.second);
    const std::pair<int, const char*> servos[] = {
        {0, "FAULTY"}, {3, "SYNC"}, {5, "DELAY RESET"}, {6, "NONE"}, {7, "UNKNOWN"}};
    for (const auto& s : servos)
        EXPECT_STREQ(conmon_audinate_servo_state_string(s.first), s.second);
    const std::pair<int, const char*> names[] = {{0, "01"},  {8, "09"},   {9, "10"},   {59, "60"},
                                                 {98, "99"}, {99, "100"}, {127, "128"}};
    for (const auto& n : names)
        EXPECT_EQ(ZDanteBase::ZgetDefaultChannelName(n.first), n.second);
}
