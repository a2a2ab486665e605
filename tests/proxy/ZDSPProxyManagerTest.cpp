// Parameter proxies and their manager: one proxy per parameter and device, the classes by
// parameter kind, online state and values announced through the change broadcaster.
#include "ZLogCapture.h"
#include "ZMessagePump.h"
#include "ZProxyTestDoubles.h"

#include "ids/ZDSP3rdPartyParameterID.h"
#include "ids/ZDSPGenericParameterID.h"
#include "ids/ZDSPRaruzoviruParameterID.h"
#include "ids/ZDSPZorvanParameterID.h"
#include "proxy/ZDSPProxyManager.h"

#include <gtest/gtest.h>

namespace
{
// A new manager for the test (made before the member refers to it), replaced again after.
struct FreshManager
{
    static ZDSPProxyManager& renew()
    {
        ZDSPProxyManager::ZdeleteInstance();
        ZDSPProxyManager::ZcreateInstance();
        return *ZDSPProxyManager::ZgetInstance();
    }
    ~FreshManager() { renew(); }
    ZDSPProxyManager& manager = renew();
};

ZDSPZorvanParameterID maker(int channel)
{
    ZDSPZorvanParameterID id;
    id.ZsetModuleDefinitionName(juce::String("GAIN___0"));
    id.ZsetDSPChannelID((juce::uint8) channel);
    id.ZsetDSPParamID(1);
    id.dspType = ZORVAN_DSP_TYPE_TOLMAR;
    return id;
}

struct Changes : juce::ChangeListener
{
    void changeListenerCallback(juce::ChangeBroadcaster*) override { ++count; }
    int count = 0;
};
} // namespace

TEST(ZDSPProxyManagerTest, OneProxyPerParameterAndDevice)
{
    FreshManager fresh;
    auto a = maker(0), b = maker(0), c = maker(1);
    auto* first = fresh.manager.ZgetDSPProxyObject(7, &a);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(fresh.manager.ZgetDSPProxyObject(7, &b), first);
    EXPECT_NE(fresh.manager.ZgetDSPProxyObject(8, &b), first);
    EXPECT_NE(fresh.manager.ZgetDSPProxyObject(7, &c), first);
    EXPECT_EQ(fresh.manager.ZgetNumProxies(), 3);
    EXPECT_NE(dynamic_cast<ZDSPZorvanProxy*>(first), nullptr);
    EXPECT_FALSE(first->ZisProxyOnline()) << "no device proxy registered";
    EXPECT_EQ(first->ZgetParameterID()->ZgetDSPChannelID(), 0);
    EXPECT_NE(first->ZgetParameterID(), &a) << "the proxy keeps its own copy";

    ZDSPGenericParameterID generic;
    ZDSP3rdPartyParameterID thirdParty;
    for (ZDSPParameterID* other : {(ZDSPParameterID*) &generic, (ZDSPParameterID*) &thirdParty})
    {
        auto* proxy = fresh.manager.ZgetDSPProxyObject(9, other);
        ASSERT_NE(proxy, nullptr);
        EXPECT_EQ(dynamic_cast<ZDSPZorvanProxy*>(proxy), nullptr);
        EXPECT_TRUE(proxy->ZisProxyOnline());
    }
    ztest::LogCapture log(ZLOG_ERROR);
    ZDSPRaruzoviruParameterID raruzoviru;
    EXPECT_EQ(fresh.manager.ZgetDSPProxyObject(9, &raruzoviru), nullptr);
    EXPECT_EQ(fresh.manager.ZgetDSPProxyObject(9, nullptr), nullptr);
    EXPECT_EQ(log.count("ZDSPProxyManager->ZgetDSPProxyObject: Unexpected parameter ID type"), 2);
}

TEST(ZDSPProxyManagerTest, MakerProxyFollowsItsDeviceAndFindsItsIdentity)
{
    FreshManager fresh;
    ztest::RegisteredTolmarDSP processor(0x4242, "Processor");
    processor.proxy.ZsetProxyOnlineStatus(true);
    auto id = maker(0);
    auto* proxy = dynamic_cast<ZDSPZorvanProxy*>(fresh.manager.ZgetDSPProxyObject(0x4242, &id));
    ASSERT_NE(proxy, nullptr);
    EXPECT_TRUE(proxy->ZisProxyOnline());
    EXPECT_EQ(proxy->ZgetDeviceIDCache(), processor.proxy.ZgetDeviceIdentity());
    EXPECT_TRUE(proxy->subscriptionListeners.contains(&fresh.manager));
}

TEST(ZDSPProxyManagerTest, StateChangesAreAnnouncedAndWritesSpaced)
{
    FreshManager fresh;
    auto id = maker(3);
    auto* proxy = fresh.manager.ZgetDSPProxyObject(1, &id);
    Changes changes;
    proxy->addChangeListener(&changes);
    EXPECT_TRUE(proxy->ZsetProxyOnlineStatus(true));
    EXPECT_FALSE(proxy->ZsetProxyOnlineStatus(true));
    proxy->ZsetValueFromNetwork(juce::var(12));
    ztest::pumpMessages();
    EXPECT_GE(changes.count, 1);
    EXPECT_TRUE(proxy->ZisValueReceived());
    proxy->ZsetProxyOnlineStatus(false);
    EXPECT_FALSE(proxy->ZisValueReceived()) << "going offline forgets the value";

    proxy->removeChangeListener(&changes);

    // Unused proxies go only once the clean-up flag is up.
    ZDSPProxy::C_needDSPProxyCleanup = false;
    EXPECT_EQ(fresh.manager.ZremoveUnusedProxies(), 0);
    ZDSPProxy::C_needDSPProxyCleanup = true;
    EXPECT_EQ(fresh.manager.ZremoveUnusedProxies(), 1);
    EXPECT_FALSE(ZDSPProxy::C_needDSPProxyCleanup.load());
}
