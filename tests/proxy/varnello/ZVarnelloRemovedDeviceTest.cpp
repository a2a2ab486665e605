// A Varnello processor heard by its heartbeats is removed as the registry's forget removes a
// device that is gone (taken offline, then removed); heartbeating again it is asked, shown, read
// and written to the device cache again.
#include "ZVarnelloProxyTestSupport.h"

#include "network/transport/ZNetworkTimer.h"
#include "network/transport/ZSenderAdmission.h"
#include "network/varnello/ZVarnelloCPUMessage.h"
#include "proxy/ZDeviceFamily.h"
#include "proxy/ZDeviceListFile.h"
#include "proxy/ZPhysicalDeviceManager.h"

#include <set>

using namespace zvarnelloproxy;

namespace
{
// The registry follows the test's manager (its proxies become devices, its removal removes them).
class VarnelloRemovedDevice : public VarnelloProxyFixture
{
protected:
    void SetUp() override
    {
        VarnelloProxyFixture::SetUp();
        if (HasFatalFailure())
            return;
        registry = ZPhysicalDeviceManager::ZgetInstance();
        ASSERT_NE(registry, nullptr);
        manager->ZaddProxyAddedListener(registry);
        manager->ZaddProxyRemovedListener(registry);
        registry->ZsetOfflineProxyRemoval(ZDeviceFamilies::Zvarnello(),
                                          ZPhysicalDeviceManager::ZofflineRemoval(
                                              "ZVarnelloDeviceProxyManager", *manager,
                                              [this](juce::uint64 id) { manager->zremoveDeviceProxy(id); }));
    }

    void TearDown() override
    {
        if (registry != nullptr)
        {
            // The layer's manager takes the removal back.
            auto* layer = ZVarnelloDeviceProxyManager::ZgetInstance();
            registry->ZsetOfflineProxyRemoval(
                ZDeviceFamilies::Zvarnello(),
                layer == nullptr ? std::function<bool(juce::int64)>()
                                 : ZPhysicalDeviceManager::ZofflineRemoval("ZVarnelloDeviceProxyManager", *layer,
                                                                           [layer](juce::uint64 id)
                                                                           { layer->zremoveDeviceProxy(id); }));
            if (manager != nullptr)
            {
                if (auto* proxy = manager->ZgetDeviceProxy(deviceID()))
                    proxy->ZsetDeviceOnlineStatus(false);
                manager->zremoveDeviceProxy(deviceID());
                ztest::pumpMessages();
                manager->ZremoveProxyListener(registry);
            }
        }
        VarnelloProxyFixture::TearDown();
    }

    // The device IDs the device cache would hold now.
    std::set<juce::uint64> cachedIDs() const
    {
        juce::MemoryOutputStream out;
        std::set<juce::uint64> ids;
        if (!registry->ZwriteDeviceList(out))
            return ids;
        const auto root = juce::parseXML(out.toString());
        if (root != nullptr)
            ZDeviceListFile::ZreadDeviceList(*root, [&ids](const ZDeviceFamily&, ZDeviceID& identity)
                                             { ids.insert(identity.deviceID); });
        return ids;
    }

    // Heartbeats (apart) until the proxy is made, online and read, the registry holds the device
    // and the device cache lists it.
    bool beatUntilShownReadAndCached()
    {
        return eventually(
            [&]
            {
                peer.ZsendToComputer(peer.ZcpuFrame(ZVARNELLO_CPU_HEARTBEAT), C_udpPort);
                clock.ZreleaseAll();
                juce::Thread::sleep(60);
                ztest::pumpMessages();
                // The network tick (by hand here) confirms a device once it has been ready.
                if (auto* timer = ZNetworkTimerManager::ZgetInstance())
                    timer->ZtickNow();
                auto* proxy = dynamic_cast<ZVarnelloDSPDeviceProxy*>(manager->ZgetDeviceProxy(deviceID()));
                return proxy != nullptr && proxy->ZisProxyOnline() && proxy->ZgetReadyStatus() == Z_DEVICE_READY &&
                       !proxy->ZisAwaitingFirstAnswer() && registry->ZgetDevice(deviceID()) != nullptr &&
                       cachedIDs().count(deviceID()) == 1;
            },
            30000);
    }

    // What the program holds of the device, for a failure's message.
    std::string state()
    {
        auto* proxy = dynamic_cast<ZVarnelloDSPDeviceProxy*>(manager->ZgetDeviceProxy(deviceID()));
        std::string text = proxy == nullptr ? "no proxy"
                                            : "online " + std::to_string(proxy->ZisProxyOnline()) + ", ready " +
                                                  std::to_string((int) proxy->ZgetReadyStatus()) + ", awaiting " +
                                                  std::to_string(proxy->ZisAwaitingFirstAnswer());
        text += ", registered " + std::to_string(registry->ZgetDevice(deviceID()) != nullptr);
        text += ", cached " + std::to_string(cachedIDs().count(deviceID()));
        text += ", infos " + std::to_string(infoCounter.infos.load());
        text += ", missed " + std::to_string(manager->ZgetMissedHeartbeats(deviceID()));
        text += ", confirmed " + std::to_string(ZSenderAdmission::ZgetInstance() != nullptr &&
                                                ZSenderAdmission::ZgetInstance()->ZisConfirmed(deviceID()));
        return text;
    }

    ZPhysicalDeviceManager* registry = nullptr;
};
} // namespace

TEST_F(VarnelloRemovedDevice, ARemovedProcessorThatHeartbeatsAgainIsShownReadAndCachedAgain)
{
    Design design(deviceID(), {0});
    holdDesign(design);
    ASSERT_TRUE(beatUntilShownReadAndCached()) << "first contact: " << state();
    const int infosBefore = infoCounter.infos.load();

    // Removed the way the registry's forget removes a device: offline first, then removed.
    manager->ZgetDeviceProxy(deviceID())->ZsetDeviceOnlineStatus(false);
    ASSERT_TRUE(registry->ZremoveOfflinePhysicalDevice(deviceID()));
    ASSERT_TRUE(eventually([&] { return registry->ZgetDevice(deviceID()) == nullptr; }, 5000));
    EXPECT_EQ(manager->ZgetDeviceProxy(deviceID()), nullptr);
    EXPECT_EQ(cachedIDs().count(deviceID()), 0u);

    EXPECT_TRUE(beatUntilShownReadAndCached()) << "after the removal: " << state();
    EXPECT_GT(infoCounter.infos.load(), infosBefore);
}
