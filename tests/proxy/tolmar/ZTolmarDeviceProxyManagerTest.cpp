#include "ZTolmarProxyFixture.h"

#include "definitions/ZDeviceModelDefinition.h"

#include <thread>

using namespace ztest;

namespace
{
// Records what the manager announces, with the thread it was told on.
class RecordingProxyListener : public ZProxyListener
{
public:
    void ZproxyAddedHandler(ZBaseProxy* proxy) override { record("added", proxy); }
    void ZproxyRemovedHandler(ZBaseProxy* proxy) override { record("removed", proxy); }
    void ZproxyUpdatedHandler(ZBaseProxy* proxy) override { record("updated", proxy); }
    void record(const char* what, ZBaseProxy* proxy)
    {
        events.add(what);
        proxies.push_back(proxy);
        onMessageThread = onMessageThread && juce::MessageManager::existsAndIsCurrentThread();
    }
    juce::StringArray events;
    std::vector<ZBaseProxy*> proxies;
    bool onMessageThread = true;
};

class ZTolmarDeviceProxyManagerTest : public TolmarProxyFixture
{
protected:
    void SetUp() override
    {
        TolmarProxyFixture::SetUp();
        manager->ZaddProxyListener(&listener);
        manager->ZaddRemovalListener(&listener);
    }
    void TearDown() override
    {
        manager->ZremoveProxyListener(&listener);
        manager->ZremoveRemovalListener(&listener);
        TolmarProxyFixture::TearDown();
    }
    RecordingProxyListener listener;
};
} // namespace

TEST_F(ZTolmarDeviceProxyManagerTest, AReplyCreatesTheModelsProxyAnnouncedOnceAndSilenceTakesItOffline)
{
    auto* proxy = discover();
    ASSERT_NE(proxy, nullptr);
    EXPECT_EQ(proxy->objectID, 300007);
    EXPECT_EQ(proxy->ZgetDeviceDefinitionCache(), definition);
    EXPECT_TRUE(proxy->ZisProxyOnline());
    EXPECT_EQ(listener.events, juce::StringArray({"added"}));
    EXPECT_TRUE(listener.onMessageThread);

    // A second reply updates the same proxy.
    ASSERT_TRUE(ZTolmarService::ZsendDeviceInfoRequest(&device));
    settle();
    EXPECT_EQ(manager->ZgetDeviceProxy(peer->macKey()), proxy);
    EXPECT_EQ(manager->ZgetNumProxies(), 1);
    EXPECT_EQ(listener.events, juce::StringArray({"added", "updated"}));

    // No heartbeat for the offline tolerance and one tick more: offline.
    const int ticks = proxy->ZgetHeartbeatCountdown() + 1;
    tick(ticks - 1);
    EXPECT_TRUE(proxy->ZisProxyOnline());
    tick();
    EXPECT_FALSE(proxy->ZisProxyOnline());
    settle();

    // The registry's removal: told on the message thread, the proxy gone.
    manager->zremoveDeviceProxy((juce::int64) peer->macKey());
    EXPECT_EQ(listener.events.joinIntoString(","), "added,updated,removed");
    EXPECT_EQ(manager->ZgetDeviceProxy(peer->macKey()), nullptr);
    // Removing an unknown device only logs.
    manager->zremoveDeviceProxy(12345);
    EXPECT_TRUE(log->contains("no device proxy found for ID 12345"));
}

TEST_F(ZTolmarDeviceProxyManagerTest, RepliesFromManyThreadsKeepOneProxyPerDevice)
{
    ZTolmarDeviceID identity;
    identity.ZcopyFromIDObject(&device, false);
    identity.deviceModelName = C_model;
    identity.deviceName = "Main";
    const juce::uint64 id = peer->macKey();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back(
            [&]
            {
                for (int i = 0; i < 20; ++i)
                {
                    ZTolmarDeviceID copy;
                    copy.ZcopyFromIDObject(&identity, false);
                    manager->ZDeviceInfoReceived(id, &copy, false, false);
                }
            });
    for (auto& thread : threads)
        thread.join();
    settle();
    EXPECT_EQ(manager->ZgetNumProxies(), 1);
    EXPECT_EQ(listener.events.indexOf("added"), 0);
    EXPECT_EQ(listener.events.size(), 80);
    for (auto* announced : listener.proxies)
        EXPECT_EQ(announced, manager->ZgetDeviceProxy(id));
}

TEST_F(ZTolmarDeviceProxyManagerTest, UnknownModelsGetNoProxyAndHeartbeatsAreClassified)
{
    ZTolmarDeviceID identity;
    identity.deviceID = 77;
    identity.deviceName = "Odd";
    identity.deviceModelName = "No-Such-Model";
    manager->ZDeviceInfoReceived(77, &identity, true, false);
    EXPECT_EQ(manager->ZgetDeviceProxy(77), nullptr);
    EXPECT_TRUE(log->contains("Unknown device model proxy object NOT created! Device Name=\"Odd\" device Model "
                              "\"No-Such-Model\""));

    bool repeat = false, unknown = false, refresh = false;
    manager->ZDeviceHeartBeatReceived(78, repeat, unknown, refresh);
    EXPECT_FALSE(repeat);
    EXPECT_TRUE(unknown);
    EXPECT_TRUE(refresh);
    // At once again: a repeat.
    manager->ZDeviceHeartBeatReceived(78, repeat, unknown, refresh);
    EXPECT_TRUE(repeat);
    EXPECT_FALSE(refresh);
    EXPECT_EQ(ZTolmarDeviceProxyManager::ZroundTripBucket(2000), 11);
    EXPECT_EQ(ZTolmarDeviceProxyManager::ZroundTripBucket(2001), 12);
    EXPECT_EQ(ZTolmarDeviceProxyManager::ZroundTripBucket(1), 0);
}

TEST(ZTolmarDeviceProxy, CardTypesMapThroughTheModelsTableAndUnknownOnesTo9999999)
{
    ZDeviceModelDefinition model;
    model.boardTable[0] = 0;
    model.boardTable[3] = 600102;
    model.boardTable[22] = 600199;
    struct Case
    {
        juce::int32 type;
        juce::int32 expected;
    };
    const Case cases[] = {{3, 600102}, {0, 0}, {22, 600199}, {23, 9999999}, {1000, 9999999}, {-1, 9999999}};
    for (const auto& c : cases)
    {
        ZTolmarDeviceID identity;
        identity.deviceCardID[5] = c.type;
        ZTolmarDeviceProxy::ZmapCardValues(identity, &model);
        EXPECT_EQ(identity.deviceCardDefinitionID[5], c.expected) << c.type;
    }
    ZTolmarDeviceID identity;
    ZTolmarDeviceProxy::ZmapCardValues(identity, nullptr);
    EXPECT_EQ(identity.deviceCardDefinitionID[0], 9999999);
}

TEST(ZTolmarDeviceProxy, PasswordsAndLogins)
{
    struct Case
    {
        const char* device;
        const char* typed;
        bool force;
        bool login;
        bool valid;
    };
    const Case cases[] = {{"", "x", false, true, true},
                          {"secret", "secret", false, true, true},
                          {"secret", "Secret", false, false, false},
                          {"secret", "wrong", true, true, false}};
    for (const auto& c : cases)
    {
        auto identity = std::make_unique<ZTolmarDeviceID>();
        identity->devicePassword = c.device;
        ZTolmarDeviceProxy proxy(std::move(identity));
        EXPECT_EQ(proxy.ZloginToDevice(c.typed, c.force), c.login) << c.device << "/" << c.typed;
        EXPECT_EQ(proxy.ZisDevicePasswordValid(), c.valid) << c.device << "/" << c.typed;
    }
    ZTolmarDeviceProxy none(nullptr);
    EXPECT_FALSE(none.ZloginToDevice("x", true));
    EXPECT_FALSE(none.ZisDevicePasswordValid());
}
