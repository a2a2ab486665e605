// The parameter proxy registry: one proxy per device and key, made in one locked step whoever
// asks; values from the device side; subscriptions; the upkeep on the network tick.
#include "ZLogCapture.h"
#include "ZMessagePump.h"
#include "ZProxyTestDoubles.h"

#include "core/ZSystemSetting.h"
#include "definitions/ZDSPModuleDefinition.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "ids/ZDSP3rdPartyParameterID.h"
#include "ids/generic/ZDSPGenericParameterID.h"
#include "ids/raruzoviru/ZDSPRaruzoviruParameterID.h"
#include "ids/ZDSPZorvanParameterID.h"
#include "proxy/generic/ZDSPGenericProxy.h"
#include "proxy/ZDSPProxyManager.h"
#include "proxy/ZProxyClock.h"
#include "proxy/ZProxyProcessorPool.h"
#include "proxy/ZProxyTask.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
// A parameter class no proxy kind serves.
struct UnservedParameterID : ZDSPParameterID
{
    // Accepts any value, so what the tests see refused is the class itself and not a value.
    bool ZvalidateDataValueRange(const juce::var&) override { return true; }
};

// A new registry for the test, replaced again after.
struct FreshManager
{
    // The cleanup flag is static and outlives a registry, so it is cleared between deleting the
    // old one and creating the new. Otherwise a flag left by an earlier test could start a cleanup
    // in this one.
    static ZDSPProxyManager& renew()
    {
        ZDSPProxyManager::ZdeleteInstance();
        ZDSPProxy::C_needDSPProxyCleanup = false;
        ZDSPProxyManager::ZcreateInstance();
        return *ZDSPProxyManager::ZgetInstance();
    }
    ~FreshManager() { renew(); }
    // Refers to the registry made by renew and is dead once that registry is deleted. The last
    // test deletes it early and must not use this member afterwards.
    ZDSPProxyManager& manager = renew();
};

// Two calls with the same arguments give separate objects with equal keys, which is how the tests
// ask twice for one parameter. The channel is what usually sets parameters of one device apart
// here.
std::unique_ptr<ZDSPZorvanParameterID> maker(int channel, juce::uint64 device = 7,
                                             juce::int32 dspType = ZORVAN_DSP_TYPE_TOLMAR, int moduleType = 0)
{
    auto id = std::make_unique<ZDSPZorvanParameterID>();
    id->ZsetModuleDefinitionName(juce::String("GAIN___0"));
    id->ZsetDSPChannelID((juce::uint8) channel);
    id->ZsetDSPParamID(1);
    id->ZsetDSPModType((juce::uint8) moduleType);
    id->ZsetDevicePhysicalID(device);
    id->dspType = dspType;
    // Comes last because the key is built from the fields set above.
    id->ZregenerateProxyKey();
    return id;
}

// A change listener that keeps the value it read when last told.
struct Seen : juce::ChangeListener
{
    // The listener is tied to the proxy by reference, so it has to be destroyed while the proxy
    // still exists. The tests clear their listeners before they release the proxies.
    explicit Seen(ZDSPProxy& p) : proxy(p) { proxy.addChangeListener(this); }
    ~Seen() override { proxy.removeChangeListener(this); }
    // JUCE delivers change messages on the message thread and merges pending ones. The value is
    // therefore read at delivery, not when the change was posted, and calls may be far lower than
    // the number of updates. No lock is needed, since the tests read both fields on the thread
    // that pumps.
    void changeListenerCallback(juce::ChangeBroadcaster*) override
    {
        value = proxy.ZgetDSPValue();
        ++calls;
    }
    ZDSPProxy& proxy;
    juce::var value;
    int calls = 0;
};

// A parameter of a device driven by a Lua driver (protocol 4,200,000) or of a generic protocol.
std::unique_ptr<ZDSPGenericParameterID> generic(const juce::String& key, juce::uint32 protocol = 4200000,
                                                juce::uint32 ip = 0x7F000005)
{
    auto id = std::make_unique<ZDSPGenericParameterID>();
    id->ZsetDevicePhysicalID(ip);
    id->protocolID = protocol;
    id->ZaddKeyAttr(key);
    id->ZregenerateProxyKey();
    return id;
}

struct Changes : juce::ChangeListener
{
    explicit Changes(ZDSPProxy& p) : proxy(p) { proxy.addChangeListener(this); }
    ~Changes() override { proxy.removeChangeListener(this); }
    void changeListenerCallback(juce::ChangeBroadcaster*) override { ++count; }
    // Delivers what is pending before it reads the counter, then resets it, so each call reports
    // the changes since the one before.
    int take()
    {
        ztest::pumpMessages();
        return std::exchange(count, 0);
    }
    ZDSPProxy& proxy;
    int count = 0;
};
} // namespace

TEST(ZDSPProxyManagerTest, OneProxyPerParameterAndDeviceByClass)
{
    FreshManager fresh;
    // a and b are different objects with the same key, while c differs in its channel. Sharing
    // must follow the key and not the object's address.
    auto a = maker(0), b = maker(0), c = maker(1);
    auto* first = fresh.manager.ZgetDSPProxyObject(7, a.get());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(fresh.manager.ZgetDSPProxyObject(7, b.get()), first);
    EXPECT_NE(fresh.manager.ZgetDSPProxyObject(8, b.get()), first);
    EXPECT_NE(fresh.manager.ZgetDSPProxyObject(7, c.get()), first);
    // Device 7 with channels 0 and 1, and device 8 with channel 0. The second request for device
    // 7, channel 0 added nothing.
    EXPECT_EQ(fresh.manager.ZgetNumProxies(), 3);
    EXPECT_EQ(first->objectID, ZDSPZorvanProxy::C_objectID);
    EXPECT_EQ(first->guiObjectID, 9999999);
    EXPECT_EQ(first->useCount.load(), 0) << "the caller raises it when it keeps the proxy";
    EXPECT_FALSE(first->ZisProxyOnline()) << "no device proxy registered";
    EXPECT_NE(first->ZgetParameterID(), a.get()) << "the proxy keeps its own copy";
    EXPECT_TRUE(fresh.manager.ZhasDSPProxy(7, b.get()));
    EXPECT_FALSE(fresh.manager.ZhasDSPProxy(9, b.get()));

    auto lua = generic("Volume");
    ZDSP3rdPartyParameterID thirdParty;
    // Both of these classes start online although no device is registered under key 9, unlike the
    // first proxy above.
    const std::pair<ZDSPParameterID*, int> others[] = {{lua.get(), ZDSPGenericProxy::C_objectID},
                                                       {&thirdParty, ZDSP3rdPartyProxy::C_objectID}};
    for (auto [parameter, objectID] : others)
    {
        auto* proxy = fresh.manager.ZgetDSPProxyObject(9, parameter);
        ASSERT_NE(proxy, nullptr);
        EXPECT_EQ(proxy->objectID, objectID);
        EXPECT_TRUE(proxy->ZisProxyOnline());
    }
    // A Raruzoviru parameter whose device no manager knows: its proxy starts offline.
    ZDSPRaruzoviruParameterID raruzoviru;
    auto* raruzoviruProxy = fresh.manager.ZgetDSPProxyObject(9, &raruzoviru);
    ASSERT_NE(raruzoviruProxy, nullptr);
    EXPECT_EQ(raruzoviruProxy->objectID, 310004);
    EXPECT_FALSE(raruzoviruProxy->ZisProxyOnline());
    ztest::LogCapture log(ZLOG_ERROR);
    UnservedParameterID unserved;
    EXPECT_EQ(fresh.manager.ZgetDSPProxyObject(9, &unserved), nullptr);
    EXPECT_EQ(fresh.manager.ZgetDSPProxyObject(9, nullptr), nullptr);
    // An unserved class and a null parameter end in the same message, so it is counted twice.
    EXPECT_EQ(log.count("ZDSPProxyManager->ZgetDSPProxyObject: Unexpected parameter ID type"), 2);
}

// A parameter class plugs in by registering its row; without one it is refused.
TEST(ZDSPProxyManagerTest, AParameterClassIsReachedThroughItsRegisteredRow)
{
    FreshManager fresh;
    // The row holds the object ID, a test for the parameter class, a factory, and a rule for the
    // initial online state from the device key. It is static, so it stays valid for as long as it
    // is registered.
    static const ZDSPProxyKind testRow = {
        319999, [](ZDSPParameterID& p) { return dynamic_cast<UnservedParameterID*>(&p) != nullptr; },
        []() -> std::unique_ptr<ZDSPProxy> { return std::make_unique<ZDSP3rdPartyProxy>(); },
        [](juce::uint64 deviceKey) { return deviceKey == 9; }};
    ASSERT_TRUE(ZDSPProxyManager::ZregisterProxyKind(testRow));
    UnservedParameterID served;
    auto* proxy = fresh.manager.ZgetDSPProxyObject(9, &served);
    // Taken out before the assertions: one that fails leaves the test at once and would leave the
    // row registered for later tests.
    ZDSPProxyManager::ZunregisterProxyKind(testRow);
    ASSERT_NE(proxy, nullptr);
    // The ID comes from the row, not from the proxy class, since the factory makes a third-party
    // proxy.
    EXPECT_EQ(proxy->objectID, 319999);
    EXPECT_TRUE(proxy->ZisProxyOnline());

    ztest::LogCapture log(ZLOG_ERROR);
    UnservedParameterID other;
    // Device 10 has no proxy yet, so this request cannot be answered by the one made above and
    // needs the row that is now gone.
    EXPECT_EQ(fresh.manager.ZgetDSPProxyObject(10, &other), nullptr);
    EXPECT_TRUE(log.contains("ZDSPProxyManager->ZgetDSPProxyObject: Unexpected parameter ID type"));
}

TEST(ZDSPProxyManagerTest, MakerProxyFollowsItsDeviceAndSubscribesTheRegistryOnce)
{
    FreshManager fresh;
    ztest::RegisteredTolmarDSP processor(0x4242, "Processor");
    // Set before the parameter proxy exists, so the check below shows that a new proxy takes over
    // the state its device has at that moment.
    processor.proxy.ZsetProxyOnlineStatus(true);
    auto id = maker(0, 0x4242, ZORVAN_DSP_TYPE_TOLMAR, 9);
    auto* proxy = dynamic_cast<ZDSPZorvanProxy*>(fresh.manager.ZgetDSPProxyObject(0x4242, id.get()));
    ASSERT_NE(proxy, nullptr);
    EXPECT_TRUE(proxy->ZisProxyOnline());
    EXPECT_EQ(proxy->ZgetDeviceIDCache(), processor.proxy.ZgetDeviceIdentity());
    // Asks for the same proxy again; the registry must not add itself as a listener a second time.
    fresh.manager.ZgetDSPProxyObject(0x4242, id.get());
    EXPECT_EQ(proxy->subscriptionListeners.size(), 1);
    EXPECT_TRUE(proxy->subscriptionListeners.contains(&fresh.manager));
    // Clearing the cache loses nothing lasting: the next getter call finds the same device
    // identity again.
    proxy->ZclearDeviceIDCache();
    EXPECT_EQ(proxy->ZgetDeviceIDCache(), processor.proxy.ZgetDeviceIdentity()) << "looked up again";

    auto plain = maker(1, 0x4242, ZORVAN_DSP_TYPE_TOLMAR, 2);
    auto* other = dynamic_cast<ZDSPZorvanProxy*>(fresh.manager.ZgetDSPProxyObject(0x4242, plain.get()));
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(other->subscriptionListeners.isEmpty()) << "module type 2 carries no subscription";
}

// If looking up and inserting were separate steps, two threads could both miss the key and make
// two proxies.
TEST(ZDSPProxyManagerTest, ConcurrentRequestsForOneKeyGetOneProxy)
{
    FreshManager fresh;
    constexpr int threadCount = 8;
    std::vector<std::unique_ptr<ZDSPZorvanParameterID>> ids;
    // One ID object per thread, all with the same key, so the threads share nothing but the
    // registry.
    for (int i = 0; i < threadCount; ++i)
        ids.push_back(maker(3, 77));
    std::vector<ZDSPProxy*> found(threadCount, nullptr);
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int i = 0; i < threadCount; ++i)
        threads.emplace_back(
            [&, i]
            {
                // The threads spin until all have been created, so that their requests fall close
                // together and a race has a chance to show.
                while (!go.load())
                    std::this_thread::yield();
                // Each thread writes its own slot, and the slots are read after the join, so the
                // vector needs no lock. Holding, unlike the plain getter, also raises the use
                // count.
                found[(size_t) i] = fresh.manager.ZholdDSPProxyObject(77, ids[(size_t) i].get());
            });
    go = true;
    for (auto& t : threads)
        t.join();
    for (auto* proxy : found)
        EXPECT_EQ(proxy, found[0]);
    EXPECT_EQ(fresh.manager.ZgetNumProxies(), 1);
    EXPECT_EQ(found[0]->useCount.load(), threadCount) << "each holder got its use";
}

// Device 5 gets one used and one unused proxy, and device 6 a used one, so a walk can go wrong
// both by device and by use.
TEST(ZDSPProxyManagerTest, WalksVisitOnlyTheDevice)
{
    FreshManager fresh;
    auto used = maker(0, 5), unused = maker(1, 5), elsewhere = maker(0, 6);
    auto* a = fresh.manager.ZgetDSPProxyObject(5, used.get());
    fresh.manager.ZgetDSPProxyObject(5, unused.get());
    auto* c = fresh.manager.ZgetDSPProxyObject(6, elsewhere.get());
    a->ZaddUse();
    c->ZaddUse();
    ZDSPZorvanParameterID placeholder;
    juce::Array<ZDSPParameterID*> parameters{&placeholder};
    fresh.manager.ZgetAllDSPProxyParametersForDevice(5, parameters);
    // The placeholder plus the used proxy of device 5. The unused one is left out, as is the proxy
    // of device 6.
    ASSERT_EQ(parameters.size(), 2) << "appended after what was there";
    EXPECT_EQ(parameters[1], a->ZgetParameterID());

    fresh.manager.ZupdateDSPProxyOnlineStatus(5, true);
    EXPECT_TRUE(a->ZisProxyOnline());
    EXPECT_FALSE(c->ZisProxyOnline());
    fresh.manager.ZupdateDSPProxyOnlineStatus(99, true); // no such device: nothing
}

TEST(ZDSPProxyManagerTest, ReportedValuesReachOnlyExistingProxiesExceptFromDrivers)
{
    FreshManager fresh;
    // Varnello and generic-service values for parameters without a proxy create nothing.
    auto varnello = maker(0, 11, ZORVAN_DSP_TYPE_VARNELLO);
    fresh.manager.ZDSPVarnelloDataUpdated(11, varnello.get(), 5);
    auto lua = generic("Volume");
    juce::var value(3);
    fresh.manager.ZDSPGenericDataUpdated(lua.get(), value, false);
    EXPECT_EQ(fresh.manager.ZgetNumProxies(), 0);

    // The same value from a driver creates an online generic proxy and hands it back held.
    ZDSPProxy* proxy = nullptr;
    // The last argument receives the proxy with one use already counted, which is then the
    // caller's to release.
    fresh.manager.ZLuaDeviceDriverDataUpdated(lua.get(), value, true, proxy);
    ASSERT_NE(proxy, nullptr);
    EXPECT_TRUE(proxy->ZisProxyOnline());
    EXPECT_TRUE(proxy->ZisValueReceived());
    EXPECT_EQ(proxy->ZgetDSPValue(), value);
    EXPECT_EQ(proxy->useCount.load(), 1);
    juce::var state;
    fresh.manager.ZLuaDeviceDriverDataGetState(lua.get(), state);
    EXPECT_EQ(state, value);

    // A status query for a proxy that never had a device value answers the empty text.
    auto fresh2 = maker(2, 12, ZORVAN_DSP_TYPE_VARNELLO);
    auto* silent = fresh.manager.ZgetDSPProxyObject(12, fresh2.get());
    ASSERT_FALSE(silent->ZisValueReceived());
    auto unknown = generic("Treble");
    // The state variable still holds 3 from the query before, so the check shows that the empty
    // text is really written and not just left out.
    fresh.manager.ZLuaDeviceDriverDataGetState(unknown.get(), state);
    EXPECT_EQ(state, juce::var(juce::String()));

    // The first value delivered posts the extra change message once.
    Changes changes(*silent);
    fresh.manager.ZDSPVarnelloDataUpdated(12, fresh2.get(), 4);
    EXPECT_TRUE(silent->ZisProxyOnline());
    EXPECT_TRUE(silent->ZisValueReceived());
    EXPECT_EQ(silent->ZgetDSPValue(), juce::var(4));
    // At least one, because the extra message of the first value may be merged with the ordinary
    // one.
    EXPECT_GE(changes.take(), 1);
    fresh.manager.ZDSPVarnelloDataUpdated(12, fresh2.get(), 6);
    // The proxy is online and has a value by now, so a further value gives exactly one message.
    EXPECT_EQ(changes.take(), 1);

    // A Tolmar report by key, converted from text.
    juce::String text = "-17";
    // The report names the parameter by key text alone. The key of fresh2 leads to the proxy made
    // from it, and the text "-17" is stored as the number -17.
    fresh.manager.ZDSPTolmarDataUpdated(12, fresh2->ZgenerateProxyKey(), text);
    EXPECT_EQ(silent->ZgetDSPValue(), juce::var(-17));

    ztest::LogCapture log(ZLOG_ERROR);
    fresh.manager.ZDSPVarnelloDataUpdated(12, nullptr, 1);
    // The variable still points to the proxy from the earlier call; a refused call has to reset it
    // to null.
    fresh.manager.ZLuaDeviceDriverDataUpdated(nullptr, value, true, proxy);
    EXPECT_EQ(proxy, nullptr);
    EXPECT_TRUE(log.contains("ZDSPProxyManager->ZDSPVarnelloDataUpdated: Parameter ID not valid"));
    EXPECT_TRUE(
        log.contains("ZDSPProxyManager->ZLuaDeviceDriverDataUpdated: Generic Parameter Parameter ID not valid"));
}

TEST(ZDSPProxyManagerTest, ListenersOfStreamedValuesEndOnTheLastValueOfEach)
{
    // Reporter threads stream values while the message thread pumps: however the changes
    // coalesce, each listener is told after the last value arrived and reads that value.
    FreshManager fresh;
    // Each value is the round times 100000 plus a step of at most 10000, so rounds never overlap:
    // round 2 ends on 210000. A value left over from an earlier round would be noticed.
    constexpr int count = 6, last = 10000;
    std::vector<std::unique_ptr<ZDSPZorvanParameterID>> ids;
    std::vector<std::unique_ptr<Seen>> seen;
    for (int i = 0; i < count; ++i)
    {
        ids.push_back(maker(i, 11, ZORVAN_DSP_TYPE_VARNELLO));
        auto* proxy = fresh.manager.ZgetDSPProxyObject(11, ids.back().get());
        // The use keeps the proxy in the registry while its listener is attached.
        proxy->ZaddUse();
        seen.push_back(std::make_unique<Seen>(*proxy));
    }
    for (int round = 0; round < 5; ++round)
    {
        // Three reporters for six proxies: reporter 0 feeds proxies 0 and 1, reporter 1 feeds 2
        // and 3, and reporter 2 feeds 4 and 5.
        std::atomic<int> running{count / 2};
        std::vector<std::thread> reporters;
        for (int t = 0; t < count / 2; ++t)
            reporters.emplace_back(
                [&, t]
                {
                    // Each thread owns two proxies, so each one's last value is known.
                    for (int v = 1; v <= last; ++v)
                        for (int i = t * 2; i < t * 2 + 2; ++i)
                            fresh.manager.ZDSPVarnelloDataUpdated(11, ids[(size_t) i].get(), round * 100000 + v);
                    --running;
                });
        // Pumping goes on while the reporters run, so that delivery and storing really overlap.
        while (running.load() > 0)
            ztest::pumpMessages(50);
        for (auto& r : reporters)
            r.join();
        // The last values may have been posted after the final pump of the loop. This one runs
        // after the join, when no more can come.
        ztest::pumpMessages();
        for (int i = 0; i < count; ++i)
        {
            EXPECT_EQ(seen[(size_t) i]->value, juce::var(round * 100000 + last)) << "proxy " << i << " round " << round;
            EXPECT_EQ(seen[(size_t) i]->proxy.ZgetProxyState(), Z_DSP_PROXY_IDLE);
            // The number of calls is not fixed, because any number of updates may be merged into
            // one message.
            EXPECT_GE(seen[(size_t) i]->calls, 1);
        }
    }
    // The listeners detach first, while the proxies are certain to exist; after the releases the
    // upkeep may free them.
    seen.clear();
    // The plain getter adds no use, so each release here gives back the one taken at the start.
    for (auto& id : ids)
        fresh.manager.ZgetDSPProxyObject(11, id.get())->ZreleaseUse();

    // A proxy nobody holds takes the value, then is left to the upkeep.
    auto loose = maker(9, 11, ZORVAN_DSP_TYPE_VARNELLO);
    auto* unheld = fresh.manager.ZgetDSPProxyObject(11, loose.get());
    // Cleared here so that the flag checked below can have been set only by the update of the
    // unheld proxy.
    ZDSPProxy::C_needDSPProxyCleanup = false;
    fresh.manager.ZDSPVarnelloDataUpdated(11, loose.get(), 5);
    EXPECT_EQ(unheld->ZgetDSPValue(), juce::var(5));
    EXPECT_TRUE(ZDSPProxy::C_needDSPProxyCleanup.load());
    ztest::pumpMessages();
    // Seven in all: the six released proxies and the loose one.
    EXPECT_EQ(fresh.manager.ZremoveUnusedProxies(), count + 1);
    EXPECT_FALSE(fresh.manager.ZhasDSPProxy(11, loose.get()));
}

TEST(ZDSPProxyManagerTest, ListenersOfAProxyFedByTwoThreadsEndOnItsStoredValue)
{
    // Two reporters stream into the same proxies: whichever value is stored last, a change
    // message reads it after it was stored.
    FreshManager fresh;
    // The value is (round * 2 + thread) * 100000 + step, so thread 1 in round 3 writes 700001 to
    // 720000. No two updates of a proxy carry the same value, and a stale reading cannot pass for
    // the stored one.
    constexpr int count = 2, last = 20000;
    std::vector<std::unique_ptr<ZDSPZorvanParameterID>> ids;
    std::vector<std::unique_ptr<Seen>> seen;
    for (int i = 0; i < count; ++i)
    {
        ids.push_back(maker(i, 12, ZORVAN_DSP_TYPE_VARNELLO));
        auto* proxy = fresh.manager.ZgetDSPProxyObject(12, ids.back().get());
        proxy->ZaddUse();
        seen.push_back(std::make_unique<Seen>(*proxy));
    }
    for (int round = 0; round < 10; ++round)
    {
        std::atomic<int> running{2};
        std::vector<std::thread> reporters;
        // Unlike in the test before, both threads write to every proxy, so nobody can say in
        // advance which value is stored last.
        for (int t = 0; t < 2; ++t)
            reporters.emplace_back(
                [&, t]
                {
                    for (int v = 1; v <= last; ++v)
                        for (auto& id : ids)
                            fresh.manager.ZDSPVarnelloDataUpdated(12, id.get(), (round * 2 + t) * 100000 + v);
                    --running;
                });
        while (running.load() > 0)
            ztest::pumpMessages(20);
        for (auto& r : reporters)
            r.join();
        ztest::pumpMessages();
        for (int i = 0; i < count; ++i)
        {
            // Compared with what the proxy holds rather than with a fixed number. It would fail if
            // the last message could be delivered before the last value was stored.
            EXPECT_EQ(seen[(size_t) i]->value, seen[(size_t) i]->proxy.ZgetDSPValue())
                << "proxy " << i << " round " << round;
            EXPECT_EQ(seen[(size_t) i]->proxy.ZgetProxyState(), Z_DSP_PROXY_IDLE);
        }
    }
    seen.clear();
    for (auto& id : ids)
        fresh.manager.ZgetDSPProxyObject(12, id.get())->ZreleaseUse();
}

TEST(ZDSPProxyManagerTest, SubscriptionListsKeepEachTargetOnce)
{
    FreshManager fresh;
    auto id = maker(0, 21, ZORVAN_DSP_TYPE_TOLMAR, 1);
    auto* proxy = fresh.manager.ZgetDSPProxyObject(21, id.get());
    // Refers to the text inside the proxy's own copy of the ID. The registry's list hands back the
    // address of this very text, so it has to stay alive while it is subscribed.
    auto& target = dynamic_cast<ZDSPZorvanParameterID*>(proxy->ZgetParameterID())->controlString;
    fresh.manager.ZDSPSubscriptionStateChangedHandler(21, target, true);
    // The repeated subscription must not add a second entry.
    fresh.manager.ZDSPSubscriptionStateChangedHandler(21, target, true);
    juce::Array<juce::String*> startup;
    fresh.manager.ZObtainStartupSubscriptionList(21, startup);
    ASSERT_EQ(startup.size(), 1);
    EXPECT_EQ(startup[0], &target);

    ztest::LogCapture log(ZLOG_ERROR);
    fresh.manager.ZDSPSubscriptionStateChangedHandler(21, target, false);
    // The target is already gone, so this second removal is logged and changes nothing.
    fresh.manager.ZDSPSubscriptionStateChangedHandler(21, target, false);
    // No proxy was ever requested for device 22, so it has no list, and even a subscription is
    // refused with a log message.
    fresh.manager.ZDSPSubscriptionStateChangedHandler(22, target, true);
    EXPECT_TRUE(
        log.contains("ZDSPProxyManager::ZDSPSubscriptionStateChangedHandler: Cannot locate target to unsubscribe"));
    EXPECT_TRUE(
        log.contains("ZDSPProxyManager::ZDSPSubscriptionStateChangedHandler: Cannot locate device subscription list"));
    EXPECT_EQ(fresh.manager.ZgetNumSubscriptions(), 0);
}

TEST(ZDSPProxyManagerTest, UpkeepFreesUnusedProxiesAndBatchesUnsubscriptionsOnAWorker)
{
    FreshManager fresh;
    ztest::RegisteredTolmarDSP deviceA(0xA1, "A"), deviceB(0xB1, "B");
    std::mutex mutex;
    std::vector<std::pair<juce::uint64, juce::StringArray>> sent;
    std::atomic<bool> sentOnMessageThread{false};
    // The sender replaces the network: it copies the texts out of the pointers it is given and
    // notes whether it ran on the message thread. The lock is needed because the calls come from
    // pool workers.
    fresh.manager.ZsetUnsubscribeSender(
        [&](ZDeviceID* device, juce::Array<juce::String*>& targets)
        {
            juce::StringArray texts;
            for (auto* t : targets)
                texts.add(*t);
            std::lock_guard<std::mutex> lock(mutex);
            sent.push_back({device->deviceID, texts});
            if (juce::MessageManager::getInstance()->isThisTheMessageThread())
                sentOnMessageThread = true;
        });
    // Released subscription proxies collected A, A, B; a proxy still used stays.
    auto a1 = maker(0, 0xA1, ZORVAN_DSP_TYPE_TOLMAR, 1), a2 = maker(1, 0xA1, ZORVAN_DSP_TYPE_TOLMAR, 1);
    auto b1 = maker(0, 0xB1, ZORVAN_DSP_TYPE_TOLMAR, 1), kept = maker(2, 0xB1, ZORVAN_DSP_TYPE_TOLMAR, 1);
    // These three are never held, so their use count stays at zero and they may be freed.
    // Subscribing them gives the upkeep something to unsubscribe.
    for (auto* id : {a1.get(), a2.get(), b1.get()})
    {
        auto* proxy = fresh.manager.ZgetDSPProxyObject(id->ZgetDevicePhysicalID(), id);
        auto& target = dynamic_cast<ZDSPZorvanParameterID*>(proxy->ZgetParameterID())->controlString;
        fresh.manager.ZDSPSubscriptionStateChangedHandler(id->ZgetDevicePhysicalID(), target, true);
    }
    auto* stays = fresh.manager.ZgetDSPProxyObject(0xB1, kept.get());
    stays->ZaddUse();

    // Nothing happens until some holder lets go.
    ZNetworkTimerManager::ZgetInstance()->ZtickNow();
    // All four stay, three of them unused, because the tick does not look for unused proxies until
    // the flag is set.
    EXPECT_EQ(fresh.manager.ZgetNumProxies(), 4);
    ZDSPProxy::C_needDSPProxyCleanup = true;
    ZNetworkTimerManager::ZgetInstance()->ZtickNow();
    // Just the held proxy is left; the three without a use went in a single tick.
    EXPECT_EQ(fresh.manager.ZgetNumProxies(), 1);
    EXPECT_EQ(fresh.manager.ZgetNumDevices(), 1) << "device A emptied, B keeps one";
    // On the device that keeps a proxy the freed key is gone, the kept one still found, and
    // asking again for the freed key makes a proxy that is found.
    EXPECT_FALSE(fresh.manager.ZhasDSPProxy(0xB1, b1.get()));
    EXPECT_EQ(fresh.manager.ZgetDSPProxyObject(0xB1, kept.get()), stays);
    // A new proxy takes the place of the freed one, which brings the count to two again.
    EXPECT_NE(fresh.manager.ZgetDSPProxyObject(0xB1, b1.get()), nullptr);
    EXPECT_TRUE(fresh.manager.ZhasDSPProxy(0xB1, b1.get()));
    EXPECT_EQ(fresh.manager.ZgetNumProxies(), 2);
    EXPECT_EQ(fresh.manager.ZgetNumSubscriptions(), 0);
    EXPECT_FALSE(ZDSPProxy::C_needDSPProxyCleanup.load());
    // The unsubscriptions are sent by workers, so the test must wait for them before it reads what
    // was sent.
    ZProxyProcessorPool::ZgetInstance()->ZwaitUntilIdle();
    {
        // One message per device with its targets.
        std::lock_guard<std::mutex> lock(mutex);
        ASSERT_EQ(sent.size(), 2u);
        // The order of the devices is not assumed, so the targets are added up per device.
        // Together with the two messages sent, the totals of 2 and 1 mean that the two targets of
        // device A travelled together.
        std::map<juce::uint64, int> targets;
        for (auto& s : sent)
            targets[s.first] += s.second.size();
        EXPECT_EQ(targets[0xA1], 2);
        EXPECT_EQ(targets[0xB1], 1);
    }
    EXPECT_FALSE(sentOnMessageThread.load());
    stays->ZreleaseUse();
}

TEST(ZDSPProxyManagerTest, PeriodicReadRunsEveryFifthTickOnThirdPartyDevicesOnly)
{
    ZScopedManualProxyClock clock;
    FreshManager fresh;
    const int saved = ZSystemSetting::C_Singleton.dsp3rdPartyPeriodicRead;
    // Puts the shared setting back when the test ends, also when an assertion ends it early.
    struct Restore
    {
        int value;
        ~Restore() { ZSystemSetting::C_Singleton.dsp3rdPartyPeriodicRead = value; }
    } restore{saved};

    // One third-party proxy (byte 0xFF in bits 48-55) and one Lua-driver proxy.
    ZDSP3rdPartyParameterID thirdParty;
    const juce::uint64 thirdPartyKey = 0x00FF00007F000009ull;
    auto* read = fresh.manager.ZgetDSPProxyObject(thirdPartyKey, &thirdParty);
    auto lua = generic("Volume");
    auto* notRead = fresh.manager.ZgetDSPProxyObject(lua->ZgetDevicePhysicalID(), lua.get());
    read->ZaddUse();
    // Both proxies are held, so the Lua proxy is not skipped merely for being unused.
    notRead->ZaddUse();
    auto* pool = ZProxyProcessorPool::ZgetInstance();
    // Drives the registry's tick by hand and counts the commands the pool took during each.
    // Waiting for the pool after every tick keeps a read that is still running from affecting the
    // next one.
    auto readsAfterTicks = [&](int ticks)
    {
        int started = 0;
        for (int tick = 0; tick < ticks; ++tick)
        {
            const auto before = pool->ZgetNumCommandsTaken();
            fresh.manager.ZtimerCallback();
            started += (int) (pool->ZgetNumCommandsTaken() - before);
            pool->ZwaitUntilIdle();
        }
        return started;
    };

    ZSystemSetting::C_Singleton.dsp3rdPartyPeriodicRead = 5;
    EXPECT_EQ(readsAfterTicks(10), 0) << "not active";
    fresh.manager.ZsetPeriodicReadActive(true);
    EXPECT_EQ(readsAfterTicks(4), 0);
    // One read and not two, since the Lua-driver proxy is left out.
    EXPECT_EQ(readsAfterTicks(1), 1) << "tick 5";
    EXPECT_EQ(readsAfterTicks(5), 1) << "tick 10";
    // Zero as the period means no periodic reads, even though reading is still active.
    ZSystemSetting::C_Singleton.dsp3rdPartyPeriodicRead = 0;
    EXPECT_EQ(readsAfterTicks(20), 0) << "switched off";
    read->ZreleaseUse();
    notRead->ZreleaseUse();
}

TEST(ZDSPProxyManagerTest, DataTypesAreKeyedByModuleNameAndParameterNumber)
{
    FreshManager fresh;
    auto& libraries = ZDefinitionLibraryManager::C_Singleton;
    // Only this test's definitions, whatever an earlier test loaded; none left after it.
    struct Cleanup
    {
        // Cleans both before and after, because the libraries are shared by the whole process and
        // a leftover definition could add a type or a duplicate message.
        Cleanup() { ZDefinitionLibraryManager::ZcleanupDefinitionLibraries(); }
        ~Cleanup() { ZDefinitionLibraryManager::ZcleanupDefinitionLibraries(); }
    } cleanup;
    const auto library = [](const juce::String& definitions)
    { return "<ZORVAN><ZORVAN_HEADER XML_TYPE=\"4\"/><LIBRARY>" + definitions + "</LIBRARY></ZORVAN>"; };
    // Names and numbers that read alike once joined: "Gain1"+"23" and "Gain12"+"3".
    ASSERT_TRUE(libraries.ctlLibrary.ZloadLibraryText(
        library("<DEFINITION ID=\"900001\" NAME=\"Gain1\"><CTL_PARAMETER ID=\"23\" VT=\"2\"/></DEFINITION>"
                "<DEFINITION ID=\"900002\" NAME=\"Gain12\"><CTL_PARAMETER ID=\"3\" VT=\"3\"/></DEFINITION>"
                "<DEFINITION ID=\"900003\" NAME=\"A\"><CTL_PARAMETER ID=\"11\" VT=\"1\"/></DEFINITION>"
                "<DEFINITION ID=\"900004\" NAME=\"A1\"><CTL_PARAMETER ID=\"1\" VT=\"4\"/></DEFINITION>"
                "<DEFINITION ID=\"900005\" NAME=\"Twice\"><CTL_PARAMETER ID=\"5\" VT=\"1\"/></DEFINITION>"),
        "control-logic blocks"));
    // DSP parameters count only with a type other than 0; a control-logic entry stays first.
    ASSERT_TRUE(libraries.dspLibrary.ZloadLibraryText(
        library("<DEFINITION ID=\"900101\" NAME=\"Eq1\"><DSP_PARAMETER ID=\"2\" VT=\"2\"/>"
                "<DSP_PARAMETER ID=\"3\" VT=\"0\"/></DEFINITION>"
                "<DEFINITION ID=\"900102\" NAME=\"Eq\"><DSP_PARAMETER ID=\"12\" VT=\"3\"/></DEFINITION>"
                "<DEFINITION ID=\"900103\" NAME=\"Twice\"><DSP_PARAMETER ID=\"5\" VT=\"2\"/></DEFINITION>"),
        "DSP modules"));
    ztest::LogCapture log(ZLOG_ERROR);
    // The cache is built from the loaded definitions, so this comes after both libraries.
    fresh.manager.ZconstructParamDataTypeCache();

    // Gain1 with 23 and Gain12 with 3 both join to Gain123, yet must give 2 and 3. The same holds
    // for the A and Eq pairs. Twice gives 1 from the control-logic block, not 2 from the DSP
    // module. The unknown pair Gain with 123 gives 0, and so does Eq1 with 3, whose type is 0.
    const struct
    {
        const char* name;
        int number;
        int type;
    } cases[] = {{"Gain1", 23, 2}, {"Gain12", 3, 3}, {"A", 11, 1},    {"A1", 1, 4},    {"Eq1", 2, 2},
                 {"Eq", 12, 3},    {"Eq1", 3, 0},    {"Twice", 5, 1}, {"Gain", 123, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(fresh.manager.ZgetParamDataType(c.name, c.number), c.type) << c.name << " " << c.number;
    // The one real duplicate is the parameter found in both libraries; names that merely join
    // alike must not be reported.
    EXPECT_EQ(log.count("duplicate parameter ID Twice5"), 1);
    EXPECT_FALSE(log.contains("duplicate parameter ID Gain"));
}

// A registry going while a pool worker runs a step of one of its proxies: the proxy is not freed
// under the worker but handed to the pool, which frees it once the step has ended.
TEST(ZDSPProxyManagerTest, ARegistryGoingLeavesItsBusyProxiesToThePool)
{
    // The test uses a pool that is already there and otherwise makes its own, which it also
    // deletes at the end.
    const bool ownPool = ZProxyProcessorPool::ZgetInstance() == nullptr;
    if (ownPool)
        ZProxyProcessorPool::ZcreateInstance(juce::SystemStats::getNumCpus());
    auto* pool = ZProxyProcessorPool::ZgetInstance();
    {
        // The inner block ends the registry's use before a pool made here is deleted.
        FreshManager fresh;
        auto busyID = generic("Busy"), idleID = generic("Idle");
        auto* busy = fresh.manager.ZgetDSPProxyObject(busyID->ZgetDevicePhysicalID(), busyID.get());
        auto* idle = fresh.manager.ZgetDSPProxyObject(idleID->ZgetDevicePhysicalID(), idleID.get());
        ASSERT_NE(busy, nullptr);
        ASSERT_NE(idle, nullptr);
        // The task refers to these locals, so they must outlive it; the loop further down waits
        // for the busy proxy to be freed before the block ends.
        juce::WaitableEvent running, release;
        std::atomic<bool> ended{false};
        ZProxyTask::Ptr task = new ZProxyTask();
        task->run = [&]
        {
            running.signal();
            // The time limit keeps a failed test from blocking the worker for good.
            release.wait(10000);
            ended = true;
        };
        ASSERT_TRUE(pool->ZrunCommand(busy, ZProxyTask::C_commandRunTask, {juce::var(task.get())}));
        // Without this wait the registry could go before the step has begun, and the test would
        // not cover a busy proxy.
        ASSERT_TRUE(running.wait(5000));
        busy->ZreleaseUse();
        idle->ZreleaseUse();

        ZDSPProxyManager::ZdeleteInstance();
        // Counted while the step is still blocked on the release event, so the busy proxy cannot
        // have been freed yet. The idle one needs no waiting and is not in the count.
        EXPECT_EQ(pool->ZgetNumProxiesWaitingForDeletion(), 1) << "only the busy proxy waits";
        release.signal();
        // Gives the pool up to 400 turns of 5 ms, about two seconds, and pumps messages meanwhile.
        // The checks after it tell whether the proxy went in time.
        for (int i = 0; i < 400 && pool->ZgetNumProxiesWaitingForDeletion() > 0; ++i)
        {
            ztest::pumpMessages();
            juce::Thread::sleep(5);
        }
        EXPECT_TRUE(ended.load());
        EXPECT_EQ(pool->ZgetNumProxiesWaitingForDeletion(), 0);
        ztest::pumpMessages();
    }
    if (ownPool)
        ZProxyProcessorPool::ZdeleteInstance();
}
