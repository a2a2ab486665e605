// A Varnello processor found through the started service whose first connect requests are lost
// (as on a lossy link): its first read attempt gives up at the first contact's short wait, and
// the next attempt connects, instead of the processor being left alone as one that refused.
#include "ZVarnelloProxyTestSupport.h"

#include "ZScopedSetting.h"
#include "network/transport/ZSenderAdmission.h"
#include "network/varnello/ZVarnelloCPUMessage.h"

using namespace zvarnelloproxy;

namespace
{
class VarnelloFirstContact : public VarnelloProxyFixture
{
protected:
    void TearDown() override
    {
        peer.ZholdConnects(false);
        VarnelloProxyFixture::TearDown();
    }
};
} // namespace

TEST_F(VarnelloFirstContact, AProcessorWhoseFirstConnectIsLostIsReadOnTheNextAttempt)
{
    const ztest::ZScopedTimes<ZNetworkTime> shortContact(
        [](auto& times)
        {
            times.contactWaitMs = 300;
            times.unansweredContactWaitMs = 100;
            times.contactProbeWaitMs = 300;
        });
    ztest::LogCapture log(ZLOG_ERROR);
    Design design(deviceID(), {0});
    holdDesign(design);
    // The processor answered the program before: with its connects lost, the service's first
    // contact could not confirm it, and this test is about the proxy's read.
    ZSenderAdmission::ZconfirmIdentity(deviceID());
    ASSERT_TRUE(peer.ZholdConnects(true));
    ZVarnelloDSPDeviceProxy* proxy = discover();
    ASSERT_NE(proxy, nullptr);
    auto* pool = ZProxyProcessorPool::ZgetInstance();
    // The first attempt asked the processor, glanced on a worker, and waits to run again.
    ASSERT_TRUE(eventually([&] { return pool->ZgetNumDelayedCommands() == 1; }, 60000));
    const juce::String lost = "Cannot form connection to remore host " + peer.address;
    const int lostConnects = log.count(lost);
    EXPECT_GE(lostConnects, 1);
    peer.ZholdConnects(false);
    EXPECT_TRUE(eventually(
        [&]
        {
            clock.ZreleaseAll();
            return proxy->ZgetReadyStatus() == Z_DEVICE_READY;
        },
        60000))
        << "ready status " << (int) proxy->ZgetReadyStatus();
    EXPECT_EQ(log.count(lost), lostConnects) << "the next attempt connected";
    EXPECT_FALSE(log.contains("Online Full Read action failed after all retry."));
    std::lock_guard<std::mutex> g(peer.lock);
    EXPECT_GE(peer.connections, 1);
}

// Once the processor answered, the read's later replies wait their own time: a reply that comes
// later than the first contact's short wait (a lost segment sent again) does not fail the read.
TEST_F(VarnelloFirstContact, AfterTheFirstAnswerALateReplyDoesNotFailTheRead)
{
    const ztest::ZScopedTimes<ZNetworkTime> shortContact([](auto& times) { times.contactWaitMs = 300; });
    ztest::LogCapture log(ZLOG_ERROR);
    Design design(deviceID(), {0});
    holdDesign(design);
    peer.Zscript(
        [](zvarnello::PeerScript& s)
        {
            s.lateCommand = ZVARNELLO_CPU_SCHEMATIC_INFO_REQUEST;
            s.lateReplyMs = 700;
        });
    ZVarnelloDSPDeviceProxy* proxy = discover();
    ASSERT_NE(proxy, nullptr);
    EXPECT_TRUE(eventually([&] { return proxy->ZgetReadyStatus() == Z_DEVICE_READY; }, 5000))
        << "ready status " << (int) proxy->ZgetReadyStatus();
    EXPECT_FALSE(log.contains("error reading Netlist or Schematic info!")) << log.text();
    EXPECT_EQ(ZProxyProcessorPool::ZgetInstance()->ZgetNumDelayedCommands(), 0);
}
