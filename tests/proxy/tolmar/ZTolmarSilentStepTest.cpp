// A Tolmar processor found through the started service that stops answering at one step of going
// online or of tuning: every wait ends within its bound (the network's reply budget, shortened,
// times the attempts), the end is told, and the processor is read again once it answers.
#include <gtest/gtest.h>

#include "ZTolmarProxyFixture.h"

#include "ids/ZDSPZorvanParameterID.h"
#include "network/transport/ZNetworkSeams.h"
#include "network/transport/ZNetworkTimer.h"
#include "proxy/ZDSPProxyManager.h"

namespace
{
constexpr int C_budgetMs = 600;

struct ShortReplyBudget : ztest::ZScopedTimes<ZNetworkTime>
{
    // Asking whether the processor answers, off the workers, waits no longer than a reply.
    ShortReplyBudget()
        : ZScopedTimes(
              [](auto& times)
              {
                  times.replyBudgetMs = C_budgetMs;
                  times.contactProbeWaitMs = C_budgetMs;
              })
    {
    }
};

constexpr const char* C_gaveUp = "Online Full Read action failed after all retry.";

juce::uint32 now()
{
    return juce::Time::getMillisecondCounter();
}

class TolmarSilentStep : public ztest::TolmarProxyFixture, public ::testing::WithParamInterface<const char*>
{
protected:
    // The peer answers again, as a device back from a stall.
    void answerAgain()
    {
        peer->stopAnsweringAt({});
        peer->silent = false;
    }
    // The network's tick, as the application's timer gives it: a connection that missed its reply
    // is retired, so the next request connects afresh.
    static void tick()
    {
        if (auto* timer = ZNetworkTimerManager::ZgetInstance())
            timer->ZtickNow();
    }
};

class TolmarSilentTuning : public TolmarSilentStep
{
};
} // namespace

// Going online: the processor stops answering at the step; the online read gives up after its
// attempts within the budget's bound (a connection that missed its reply fails the later requests
// at once) and says so. Answering again, a later online read ends as the first did.
TEST_P(TolmarSilentStep, GoingOnlineEndsWithinItsBoundAndReadsAgainOnceAnswered)
{
    auto* proxy = discover();
    ASSERT_NE(proxy, nullptr);
    const auto answered = proxy->ZgetReadyStatus();
    ASSERT_NE(answered, Z_DEVICE_READY_CHECK_FAILED);
    const ShortReplyBudget budget;
    const int first = peer->requests().size();
    peer->stopAnsweringAt(GetParam());
    const int before = log->count(C_gaveUp);
    const auto started = now();
    ASSERT_TRUE(proxy->ZprocessRemoteCommand(Z_PROXY_MODE_POOLED, ZTolmarDSPDeviceProxy::C_commandCameOnline));
    ASSERT_TRUE(ztest::waitFor([&] { return log->count(C_gaveUp) > before; }, 60000))
        << requestsSince(first).joinIntoString("\n");
    // Three attempts, one reply budget at most each (the later requests fail at once).
    EXPECT_LT(now() - started, (juce::uint32) (3 * C_budgetMs + 5000));
    EXPECT_TRUE(requestsSince(first).joinIntoString("\n").contains(GetParam())) << "the read reached the step";
    settle();

    answerAgain();
    EXPECT_TRUE(ztest::waitFor(
        [&]
        {
            tick();
            proxy->ZsetReadyStatus(Z_DEVICE_NOT_READY);
            proxy->ZprocessRemoteCommand(Z_PROXY_MODE_DIRECT, ZTolmarDSPDeviceProxy::C_commandCameOnline);
            return proxy->ZgetReadyStatus() == answered;
        },
        20000))
        << "status " << proxy->ZgetReadyStatus();
}

INSTANTIATE_TEST_SUITE_P(Steps, TolmarSilentStep,
                         ::testing::Values("/Dev/ProjectID", "/Dev/Scheduler/Enable", "/root/report"),
                         [](const ::testing::TestParamInfo<const char*>& info)
                         {
                             std::string name = info.param;
                             for (auto& c : name)
                                 if (!std::isalnum((unsigned char) c))
                                     c = '_';
                             return name;
                         });

// Tuning: the processor stops answering the value reads and writes of a page. The read of every
// value and a parameter's write each end within one reply budget, false and told; nothing waits on.
TEST_F(TolmarSilentTuning, ValueReadsAndWritesEndWithinOneReplyBudget)
{
    auto* proxy = discover();
    ASSERT_NE(proxy, nullptr);
    const ShortReplyBudget budget;
    peer->stopAnsweringAt("/Dev/CurrentValue");
    auto started = now();
    EXPECT_FALSE(proxy->ZprocessRemoteCommand(Z_PROXY_MODE_DIRECT, ZTolmarDSPDeviceProxy::C_commandReadCurrentValues));
    EXPECT_LT(now() - started, (juce::uint32) (C_budgetMs + 3000));
    EXPECT_TRUE(peer->requests().joinIntoString("\n").contains("/Dev/CurrentValue"));
    settle();

    // A parameter of the processor, written while it is silent.
    peer->silent = true;
    ZDSPZorvanParameterID id;
    id.ZsetModuleDefinitionName(juce::String("GAIN___0"));
    id.ZsetDSPChannelID(2);
    id.ZsetDSPParamID(1);
    id.ZsetDevicePhysicalID(device.deviceID);
    id.dspType = ZORVAN_DSP_TYPE_TOLMAR;
    id.ZregenerateProxyKey();
    ZDSPZorvanProxy parameter;
    parameter.ZobjectInitialize();
    parameter.ZinitializeDSPProxyObject(&id);
    ASSERT_NE(parameter.ZgetDeviceIDCache(), nullptr) << "the parameter reaches its processor through the manager";
    started = now();
    juce::var value(5);
    parameter.ZupdateNetwork(value, false);
    ZProxyProcessorPool::ZgetInstance()->ZwaitUntilIdle();
    EXPECT_LT(now() - started, (juce::uint32) (C_budgetMs + 3000));
    EXPECT_NE(parameter.ZgetProxyState(), Z_DSP_PROXY_WRITE_PENDING) << "the write ended, failed";
    EXPECT_TRUE(log->contains("ZDSPZorvanProxy->zDSPWrite: Error sending Tolmar DSP write command")) << log->text();
    const juce::String target = dynamic_cast<ZDSPZorvanParameterID*>(parameter.ZgetParameterID())->controlString;
    EXPECT_TRUE(peer->value(target).isEmpty());

    // Answering again, the next write reaches it.
    answerAgain();
    tick();
    juce::var again(6);
    parameter.ZupdateNetwork(again, false);
    ZProxyProcessorPool::ZgetInstance()->ZwaitUntilIdle();
    EXPECT_EQ(peer->value(target), "6");
}
