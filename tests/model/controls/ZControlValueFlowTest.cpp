// A control's values offline through a real DSP module, online through parameter proxies
// handed out by the proxy manager, and the shared Tolmar value-update subscription.
#include "ZControlTestSupport.h"
#include "ZProxyTestDoubles.h"

#include "model/controls/ZParameterKeySet.h"
#include "model/modules/ZModulePreset.h"

using namespace zcontrol;

namespace
{
// Puts a control into offline data-value mode on the module, as the widget does.
void goOffline(ZControlBaseComponent& control, ZCompilableComponent& module)
{
    // Proxies are let go before the mode changes, since a proxy message that arrives in offline
    // mode is logged as an error.
    control.zdetachAllDSPProxy();
    control.ZsetDataValueMode(0);
    control.zattachOfflineDSPModule(&module);
    // The handler accepts updates only in offline mode and logs a message otherwise, so mode 0 has
    // to be set first.
    control.ZcurrentValueUpdatedHandler(0, true);
}

juce::var currentValue(ZCompilableComponent& module, ZDSPParameterID& id)
{
    // The result of ZgetValue is not looked at: if it puts nothing in, the void var is returned
    // and matches none of the expected numbers.
    juce::var value;
    module.currentValues->ZgetValue(id.ZgenerateParamKey(), value);
    return value;
}
} // namespace

TEST(ZControlValueFlowTest, OfflineChangeIsSnappedStoredUnderEveryKeyAndShownByTheOtherDial)
{
    auto module = zdsp::makeModule(zdsp::C_gain, 2);
    ASSERT_NE(module, nullptr);
    auto a = makeDial();
    auto b = makeDial();
    // Dial a drives channels 0 and 1, dial b channel 1 alone. They share one key, which is how a
    // change made on a reaches b.
    ASSERT_TRUE(a->ZaddDSPParameter(gainParameter(0)));
    ASSERT_TRUE(a->ZaddDSPParameter(gainParameter(1)));
    ASSERT_TRUE(b->ZaddDSPParameter(gainParameter(1)));
    ASSERT_EQ(a->ZgetParameterKeySet().size(), 2u);
    goOffline(*a, *module);
    goOffline(*b, *module);
    // Added after the dials went offline, so updates from attaching are not counted and both
    // counters start at 0.
    Listener la(*a), lb(*b);

    // Gain: D_MIN -1000, D_MAX 200, D_STEP 5, precision 1, unit dB.
    a->ZupdateNetworkDSPValue(-123);
    // With steps of 5 the neighbours of -123 are -125 and -120; the nearer one is taken.
    EXPECT_EQ(a->ZgetValue().ZgetRaw(), -125);
    EXPECT_EQ(currentValue(*module, *a->parameterList[0]), juce::var(-125));
    EXPECT_EQ(currentValue(*module, *a->parameterList[1]), juce::var(-125));
    EXPECT_EQ(b->ZgetValue().ZgetRaw(), -125);
    EXPECT_EQ(b->ZgetDisplayString(), "-12.5dB");
    EXPECT_EQ(lb.values, 1);
    EXPECT_EQ(la.values, 0) << "the dial that made the change is not told again";
    EXPECT_TRUE(module->modified);

    // The same value again stores nothing new and tells nobody.
    a->ZupdateNetworkDSPValue(-125);
    EXPECT_EQ(lb.values, 1);
    // At the range ends nothing is snapped: the widget keeps values inside.
    a->ZupdateNetworkDSPValue(200);
    EXPECT_EQ(b->ZgetValue().ZgetRaw(), 200);
}

TEST(ZControlValueFlowTest, OfflineModuleGoneAndModeErrors)
{
    ztest::LogCapture log(ZLOG_WARNING);
    auto module = zdsp::makeModule(zdsp::C_gain);
    auto dial = makeDial();
    dial->ZaddDSPParameter(gainParameter(0));
    goOffline(*dial, *module);
    EXPECT_EQ(dial->ZgetOfflineModule(), module.get());
    // Destroys the module while the dial is still attached; both getters must then give null and
    // not the address of the freed object.
    module.reset();
    EXPECT_EQ(dial->ZgetOfflineModule(), nullptr);
    EXPECT_EQ(dial->ZgetLastOfflineModule(), nullptr);
    dial->zattachOfflineDSPModule(nullptr);
    EXPECT_EQ(dial->ZgetOfflineModule(), nullptr);

    dial->ZupdateNetworkDSPValue(-500);
    EXPECT_TRUE(log.contains("ZControlBaseComponent->ZupdateNetworkDSPValue: Error DSP module object null under "
                             "offline edit mode"));
    EXPECT_EQ(dial->ZgetValue().ZgetRaw(), -500);
    // 7 is neither the offline mode 0 nor the online mode 1. The handler call below is refused in
    // this mode as well, since it takes updates in offline mode only.
    dial->ZsetDataValueMode(7);
    dial->ZupdateNetworkDSPValue(-400);
    EXPECT_TRUE(log.contains("ZControlBaseComponent->ZupdateNetworkDSPValue: Invalid Data Value Mode"));
    dial->ZcurrentValueUpdatedHandler(0, true);
    EXPECT_TRUE(log.contains("Received data update while NOT in offline mode!"));

    // A text value on a third-party control is refused and changes nothing.
    auto third = makeDial();
    third->ZcreateInitial3rdPartyControlParameter();
    juce::String text("abc");
    const juce::var before = third->ZgetValue().ZgetDevice();
    third->ZupdateNetworkDSPValue(text);
    EXPECT_TRUE(log.contains("String type not supported other than Generic parameter"));
    EXPECT_EQ(third->ZgetValue().ZgetDevice(), before);
}

TEST(ZControlValueFlowTest, OnlineWritesOneDeviceValueToEveryProxyAndShowsDeviceValues)
{
    // Declared first so that it is destroyed last: the dial gives up its proxies while the manager
    // that hands them out still exists. The raw proxy pointers used below rely on that manager
    // too.
    RecordingProxies proxies;
    auto dial = makeDial();
    dial->ZaddDSPParameter(gainParameter(0, 1, 11));
    dial->ZaddDSPParameter(gainParameter(0, 1, 12));
    dial->ZsetNetworkDelay(250);
    Listener listener(*dial);
    ASSERT_TRUE(dial->zremapAllDSPProxy());
    ASSERT_EQ(dial->ZgetDSPProxies().size(), 2);
    auto* first = dial->ZgetDSPProxies()[0];
    auto* second = dial->ZgetDSPProxies()[1];
    EXPECT_NE(first, second);
    EXPECT_FALSE(dial->ZisOnline()) << "no device online yet";
    EXPECT_EQ(listener.states, juce::Array<bool>({false}));
    const int shown = listener.values;

    dial->ZupdateNetworkDSPValue(-120);
    for (auto* proxy : {first, second})
    {
        ASSERT_EQ(writesOf(proxy).size(), 1u);
        EXPECT_EQ(writesOf(proxy)[0].value, juce::var(-120));
        EXPECT_FALSE(writesOf(proxy)[0].force);
        EXPECT_EQ(writesOf(proxy)[0].interval, 250);
    }
    EXPECT_EQ(listener.values, shown) << "the widget that changed the value already shows it";

    // An equal value is dropped by the control, and a forced one goes through with force.
    dial->ZupdateNetworkDSPValue(-120);
    // The calls are counted before the proxy's equality rule, the writes after it. A count still
    // at 1 shows that the control itself stopped the value and never reached the proxy.
    EXPECT_EQ(callsOf(first), 1);
    dial->ZsetForceValueUpdate(true);
    dial->ZsetNetworkDelay(5000);
    dial->ZupdateNetworkDSPValue(-120);
    ASSERT_EQ(writesOf(first).size(), 2u);
    EXPECT_TRUE(writesOf(first)[1].force);
    EXPECT_EQ(writesOf(first)[1].interval, -1) << "outside 100-2000 ms the default spacing is used";
    // Without force the proxy itself drops a value equal to its own.
    dial->ZsetForceValueUpdate(false);
    // A named variable is needed because ZupdateNetwork takes a non-const reference. Calling the
    // proxy directly leaves out the control's own check, so just the proxy's rule is tested: a
    // third call, still two writes.
    juce::var same(-120);
    first->ZupdateNetwork(same, false);
    EXPECT_EQ(writesOf(first).size(), 2u);

    // Device values reach the listeners through the change broadcaster and the message loop.
    first->ZsetProxyOnlineStatus(true);
    first->ZsetValueFromNetwork(juce::var(-300));
    // Change messages are delivered by the message loop, so before it has run the dial has not
    // seen the new state.
    ztest::pumpMessages();
    EXPECT_FALSE(dial->ZisOnline()) << "the second device has not answered";
    second->ZsetProxyOnlineStatus(true);
    second->ZsetValueFromNetwork(juce::var(-300));
    ztest::pumpMessages();
    EXPECT_TRUE(dial->ZisOnline());
    EXPECT_EQ(listener.states.getLast(), true);
    EXPECT_EQ(dial->ZgetValue().ZgetRaw(), -300);
    EXPECT_EQ(dial->ZgetDisplayString(), "-30.0dB");
    EXPECT_GE(listener.values, 1);
    // ONLINE_DISABLE keeps the widget disabled whatever the devices say.
    dial->ZsetOnlineDisabled(true);
    second->ZsetProxyOnlineStatus(false);
    ztest::pumpMessages();
    second->ZsetProxyOnlineStatus(true);
    second->ZsetValueFromNetwork(juce::var(-200));
    ztest::pumpMessages();
    EXPECT_EQ(listener.states.getLast(), false);
}

TEST(ZControlValueFlowTest, EnabledStateByToAllDevicesAlwaysOnlineAndNonCurrentValue)
{
    RecordingProxies proxies;
    // TO_ALL_DEVICES: enabled as soon as one device is online, showing that device's value.
    {
        // Each block uses its own dial and its own device IDs, so no proxy state carries over from
        // one block to the next although the manager is shared.
        auto dial = makeDial();
        dial->toAllDevices = true;
        for (juce::uint64 device : {21u, 22u, 23u})
            dial->ZaddDSPParameter(gainParameter(0, 1, device));
        ASSERT_TRUE(dial->zremapAllDSPProxy());
        EXPECT_FALSE(dial->ZisOnline());
        auto* third = dial->ZgetDSPProxies()[2];
        {
            // The value is put in under the state lock without any notice to the dial, so the dial
            // can only pick it up through the online change that follows. The inner block releases
            // the lock before that call.
            const std::lock_guard<ZDSPStateLock> lock(third->stateLock);
            third->dspValue = -40;
        }
        third->ZsetProxyOnlineStatus(true);
        ztest::pumpMessages();
        EXPECT_TRUE(dial->ZisOnline());
        EXPECT_EQ(dial->ZgetValue().ZgetRaw(), -40);
    }
    // ALWAYS_ONLINE: enabled with every device offline.
    {
        auto dial = makeDial();
        dial->ZsetAlwaysOnline(true);
        dial->ZaddDSPParameter(gainParameter(0, 1, 31));
        Listener listener(*dial);
        ASSERT_TRUE(dial->zremapAllDSPProxy());
        EXPECT_TRUE(dial->ZisOnline());
        EXPECT_EQ(listener.states.getLast(), true);
    }
    // A non-current-value parameter never attaches a proxy and shows disabled.
    {
        auto* definition = gainDefinition(1);
        ASSERT_NE(definition, nullptr);
        // The definition belongs to the shared library, so the flag is put back straight after the
        // remap and before the checks; otherwise later tests would see a gain that attaches no
        // proxy.
        definition->nonCurrentValue = true;
        auto dial = makeDial();
        dial->ZaddDSPParameter(gainParameter(0, 1, 41));
        Listener listener(*dial);
        EXPECT_TRUE(dial->zremapAllDSPProxy());
        definition->nonCurrentValue = false;
        EXPECT_TRUE(dial->ZgetDSPProxies().isEmpty());
        EXPECT_FALSE(dial->ZisOnline());
        EXPECT_EQ(listener.states, juce::Array<bool>({false}));
    }
}

TEST(ZControlValueFlowTest, UserCountsAndCleanupFlagAfterDetachAndDestruction)
{
    RecordingProxies proxies;
    ztest::LogCapture log(ZLOG_ERROR);
    auto a = makeDial();
    auto b = makeDial();
    a->ZaddDSPParameter(gainParameter(0, 1, 51));
    b->ZaddDSPParameter(gainParameter(0, 1, 51));
    ASSERT_TRUE(a->zremapAllDSPProxy());
    ASSERT_TRUE(b->zremapAllDSPProxy());
    auto* shared = a->ZgetDSPProxies()[0];
    ASSERT_EQ(shared, b->ZgetDSPProxies()[0]);
    EXPECT_EQ(shared->useCount.load(), 2);
    a->zdetachAllDSPProxy();
    EXPECT_EQ(shared->useCount.load(), 1);
    // RecordingProxies cleared this flag at the start; one user leaving does not set it as long as
    // another remains.
    EXPECT_FALSE(ZDSPProxy::C_needDSPProxyCleanup.load());
    b.reset();
    EXPECT_EQ(shared->useCount.load(), 0);
    EXPECT_TRUE(ZDSPProxy::C_needDSPProxyCleanup.load());
    // Proxies without users stay in the manager until this call, which gives the number removed.
    // The pointer named shared must not be used after it.
    EXPECT_EQ(proxies.manager().ZremoveUnusedProxies(), 1);
    EXPECT_EQ(proxies.manager().ZgetNumProxies(), 0);

    // A proxy message while offline is logged and ignored.
    a->zremapAllDSPProxy();
    a->ZsetDataValueMode(0);
    a->changeListenerCallback(a->ZgetDSPProxies()[0]);
    EXPECT_TRUE(log.contains("ZControlBaseComponent::changeListenerCallback: Received DSP proxy update while NOT in "
                             "online mode!"));
    // Raruzoviru targets get their own proxy kind too.
    auto r = makeDial();
    r->ZsetControlType(Z_CONTROL_TYPE_RARUZOVIRU);
    r->ZaddDSPParameter(std::make_unique<ZDSPRaruzoviruParameterID>());
    EXPECT_TRUE(r->zremapAllDSPProxy());
    EXPECT_FALSE(log.contains("ZControlBaseComponent::zremapAllDSPProxy: Cannot obtain DSP Proxy"));
}

TEST(ZControlValueFlowTest, RemapToNewDeviceRetargetsEveryEntry)
{
    RecordingProxies proxies;
    auto dial = makeDial();
    dial->ZcreateInitialGenericControlParameter();
    ZDeviceGenericParameterID device;
    ASSERT_TRUE(dial->zremapAllDSPProxyToNewDevice(0x0F000000C0A80105ull, &device));
    ASSERT_EQ(dial->ZgetDSPProxies().size(), 1);
    // The proxy maker of RecordingProxies ignores the device it is given, so the ID checked here
    // is not the maker's doing but was set after the proxy was made.
    EXPECT_EQ(dial->ZgetDSPProxies()[0]->ZgetPhysicalDeviceID(), 0x0F000000C0A80105ull);
    EXPECT_TRUE(dial->ZgetDSPProxies()[0]->ZisProxyOnline()) << "generic proxies start online";
}

TEST(ZControlValueFlowTest, SharedSubscriptionIsSentOnceAndEndedOnce)
{
    RecordingProxies proxies;
    // Declared before the dials so that it outlives them: whatever they send while being destroyed
    // is still recorded, and the previous sender returns only afterwards.
    RecordingTolmarService service;
    ztest::RegisteredTolmarDSP processor(0x1234, "Processor");
    // A periodically broadcast parameter (module type 1) of a Tolmar processor.
    auto a = makeDial();
    auto b = makeDial();
    for (auto* dial : {a.get(), b.get()})
    {
        dial->ZaddDSPParameter(gainParameter(0, 1, 0x1234, ZORVAN_DSP_TYPE_TOLMAR, 1));
        ASSERT_TRUE(dial->ZisPeriodicBroadcast());
        ASSERT_TRUE(dial->zremapAllDSPProxy());
    }
    auto* proxy = dynamic_cast<ZDSPZorvanProxy*>(a->ZgetDSPProxies()[0]);
    ASSERT_NE(proxy, nullptr);
    ASSERT_NE(proxy->ZgetDeviceIDCache(), nullptr);
    auto& sent = RecordingTolmarService::sent();

    a->ZsubscribeTolmarDSPValueUpdate(true);
    b->ZsubscribeTolmarDSPValueUpdate(true);
    // The count on the shared proxy goes from 0 to 2, but only the step from 0 to 1 sends a
    // message; on the way back only the step from 1 to 0 does.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(sent[0].subscribe);
    EXPECT_EQ(sent[0].target, "/DSP/GAIN___0/1/1/0/0/1");
    EXPECT_EQ(proxy->subscriptionCount, 2);
    EXPECT_TRUE(proxies.manager().ZisSubscribed(0x1234, sent[0].target));

    a->ZsubscribeTolmarDSPValueUpdate(false);
    EXPECT_EQ(sent.size(), 1u);
    b->ZsubscribeTolmarDSPValueUpdate(false);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_FALSE(sent[1].subscribe);
    EXPECT_FALSE(proxies.manager().ZisSubscribed(0x1234, sent[0].target));

    // A control gives its share back when it lets its proxies go or is destroyed.
    a->ZsubscribeTolmarDSPValueUpdate(true);
    b->ZsubscribeTolmarDSPValueUpdate(true);
    a.reset();
    EXPECT_EQ(proxy->subscriptionCount, 1);
    b->zdetachAllDSPProxy();
    // The proxy pointer is still good after both dials have let go, because the manager keeps
    // unused proxies until they are removed.
    EXPECT_EQ(proxy->subscriptionCount, 0);
    // The third message came from a subscribing again and the fourth from b detaching; b
    // subscribing and a being destroyed changed the count without sending.
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_FALSE(sent[3].subscribe);
    EXPECT_FALSE(b->ZisUpdateSubscribed());

    // Offline, or for a parameter that is not broadcast, nothing happens.
    b->zremapAllDSPProxy();
    b->ZsetDataValueMode(0);
    b->ZsubscribeTolmarDSPValueUpdate(true);
    b->ZsetDataValueMode(1);
    auto c = makeDial();
    // The module type stays at its default 0, unlike that of a and b, so this gain is not
    // periodically broadcast.
    c->ZaddDSPParameter(gainParameter(0, 1, 0x1234));
    c->zremapAllDSPProxy();
    c->ZsubscribeTolmarDSPValueUpdate(true);
    EXPECT_EQ(sent.size(), 4u);
}

// The key set a control keeps: keys once each, in ascending order, one key held inline and more
// in a block; equal sets compare equal however they were filled.
TEST(ZParameterKeySetTest, KeysOnceInOrderWhateverTheFilling)
{
    struct Case
    {
        std::vector<juce::uint32> inserted;
        std::vector<juce::uint32> held;
    };
    // The last row inserts seven keys and holds five. It takes in both ends of the range: 0 must
    // be a key like any other, and 0xFFFFFFFF must sort last, where a signed comparison would put
    // it first.
    const Case cases[] = {
        {{}, {}},
        {{7}, {7}},
        {{7, 7}, {7}},
        {{9, 3, 5}, {3, 5, 9}},
        {{5, 9, 3, 9, 5, 0xFFFFFFFFu, 0}, {0, 3, 5, 9, 0xFFFFFFFFu}},
    };
    for (const auto& c : cases)
    {
        ZParameterKeySet set;
        size_t added = 0;
        for (const juce::uint32 key : c.inserted)
            added += set.insert(key) ? 1 : 0;
        EXPECT_EQ(added, c.held.size());
        EXPECT_EQ(std::vector<juce::uint32>(set.begin(), set.end()), c.held);
        EXPECT_EQ(set.size(), c.held.size());
        for (const juce::uint32 key : c.held)
            EXPECT_EQ(set.count(key), 1u);
        // 4 is in none of the rows but lies between 3 and 5, so a search that settles for the
        // nearest key would show up.
        EXPECT_EQ(set.count(4), 0u);
        ZParameterKeySet reversed;
        for (auto it = c.inserted.rbegin(); it != c.inserted.rend(); ++it)
            reversed.insert(*it);
        EXPECT_TRUE(reversed == set);
        // The copy is taken before clear() and measured after it, so two sets sharing one block
        // would be caught.
        ZParameterKeySet copy(set);
        EXPECT_TRUE(copy == set);
        set.clear();
        EXPECT_TRUE(set.empty());
        EXPECT_EQ(set.begin(), set.end());
        EXPECT_EQ(copy.size(), c.held.size());
    }
}
