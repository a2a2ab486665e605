// A Varnello processor found through the started service that stops answering at one step of
// going online or of tuning: every wait ends within its bound (the reply budget, shortened, times
// the attempts), the end is told, and the processor is read again once it answers.
#include "ZVarnelloProxyTestSupport.h"
#include "ZShortPauseClock.h"

#include "ids/ZDSPZorvanParameterID.h"
#include "network/transport/ZNetworkSeams.h"
#include "proxy/ZDeviceFamily.h"
#include "proxy/ZDSPProxyManager.h"

#include <set>

using namespace zvarnelloproxy;

namespace
{
constexpr int C_budgetMs = 500;
constexpr const char* C_gaveUp = "Online Full Read action failed after all retry.";

juce::uint32 now()
{
    return juce::Time::getMillisecondCounter();
}

class VarnelloSilentStep : public VarnelloProxyFixture
{
protected:
    void SetUp() override
    {
        VarnelloProxyFixture::SetUp();
        ZVarnelloServiceTimes times;
        times.busyPauseMs = 20;
        times.heartbeatMs = 50;
        times.replyBudgetMs = C_budgetMs;
        service->ZsetTimes(times);
    }
    void TearDown() override
    {
        answerAgain();
        ZProxyClock::Zinstall(&clock);
        VarnelloProxyFixture::TearDown();
    }
    void answerAgain()
    {
        std::lock_guard<std::mutex> g(peer.lock);
        peer.script.silentFromCommand = -1;
        peer.script.silent = 0;
    }
    std::vector<juce::uint16> commandsSince(size_t first)
    {
        std::lock_guard<std::mutex> g(peer.lock);
        return std::vector<juce::uint16>(peer.commands.begin() + (std::ptrdiff_t) juce::jmin(first, peer.commands.size()),
                                         peer.commands.end());
    }
    size_t commandCount()
    {
        std::lock_guard<std::mutex> g(peer.lock);
        return peer.commands.size();
    }
    bool goOnline(ZVarnelloDSPDeviceProxy& proxy)
    {
        return proxy.ZprocessRemoteCommand(Z_PROXY_MODE_DIRECT, ZVarnelloDeviceProxy::C_commandCameOnline);
    }
};
} // namespace

// Going online: for each request of the online read in turn, the processor stops answering there;
// the read gives up after its attempts within the budget's bound and says so. Answering again,
// the next online read ends as the first did.
TEST_F(VarnelloSilentStep, GoingOnlineEndsWithinItsBoundAtEveryStepAndReadsAgainOnceAnswered)
{
    Design design(deviceID(), {0, 2});
    holdDesign(design);
    ZVarnelloDSPDeviceProxy* proxy = discover();
    ASSERT_NE(proxy, nullptr);
    ASSERT_TRUE(eventually([&] { return proxy->ZgetReadyStatus() == Z_DEVICE_READY; }));
    // Pauses between attempts last a moment: only the waits on the device count.
    ztest::ZShortPauseClock shortPauses;
    clock.ZreleaseAll();
    ZProxyProcessorPool::ZgetInstance()->ZwaitUntilIdle();
    ztest::LogCapture log(ZLOG_ERROR);
    const size_t first = commandCount();
    ASSERT_TRUE(goOnline(*proxy)) << log.text();
    const auto answered = proxy->ZgetReadyStatus();
    std::vector<juce::uint16> steps;
    for (auto command : commandsSince(first))
        if (std::find(steps.begin(), steps.end(), command) == steps.end())
            steps.push_back(command);
    ASSERT_FALSE(steps.empty());
    for (auto step : steps)
    {
        SCOPED_TRACE("silent from command " + std::to_string(step));
        const size_t from = commandCount();
        peer.Zscript([&](zvarnello::PeerScript& s) { s.silentFromCommand = step; });
        const int before = log.count(C_gaveUp);
        const auto started = now();
        EXPECT_FALSE(goOnline(*proxy));
        EXPECT_LT(now() - started, (juce::uint32) (3 * C_budgetMs + 5000));
        EXPECT_GT(log.count(C_gaveUp), before) << log.text();
        const auto sent = commandsSince(from);
        EXPECT_NE(std::find(sent.begin(), sent.end(), step), sent.end()) << "the read reached the step";

        answerAgain();
        EXPECT_TRUE(eventually(
            [&]
            {
                proxy->ZsetReadyStatus(Z_DEVICE_NOT_READY);
                return goOnline(*proxy) && proxy->ZgetReadyStatus() == answered;
            }))
            << "status " << proxy->ZgetReadyStatus();
    }
}

// Tuning: the processor stops answering; a parameter's write and read each end within the reply
// budget (the write told, left unconfirmed), and answering again, the next write reaches it.
TEST_F(VarnelloSilentStep, AParametersWriteAndReadEndWithinTheReplyBudgetAndTheNextWriteReachesIt)
{
    Design design(deviceID(), {0});
    holdDesign(design);
    ZVarnelloDSPDeviceProxy* proxy = discover();
    ASSERT_NE(proxy, nullptr);
    ASSERT_TRUE(eventually([&] { return proxy->ZgetReadyStatus() == Z_DEVICE_READY; }));
    // The manager finds the parameter's processor, as the layer's manager does.
    struct Finder
    {
        explicit Finder(ZDeviceProxyFinder* f) : finder(f)
        {
            ZDeviceProxyFinder::Zregister(ZDeviceFamilies::Zvarnello(), finder);
        }
        ~Finder() { ZDeviceProxyFinder::Zunregister(ZDeviceFamilies::Zvarnello(), finder); }
        ZDeviceProxyFinder* finder;
    } finder(manager.get());
    ZDSPZorvanParameterID id;
    id.ZsetModuleDefinitionName(juce::String("GAIN___0"));
    id.ZsetDSPParamID(1);
    id.ZsetDevicePhysicalID(deviceID());
    id.dspType = ZORVAN_DSP_TYPE_VARNELLO;
    id.ZregenerateProxyKey();
    ZDSPProxy* parameter = ZDSPProxyManager::ZgetInstance()->ZholdDSPProxyObject(deviceID(), &id);
    ASSERT_NE(parameter, nullptr);
    ztest::ZShortPauseClock shortPauses;
    clock.ZreleaseAll();
    ZProxyProcessorPool::ZgetInstance()->ZwaitUntilIdle();
    ztest::LogCapture log(ZLOG_ERROR);

    peer.Zscript([](zvarnello::PeerScript& s) { s.silent = std::numeric_limits<int>::max(); });
    juce::var value(-7);
    auto started = now();
    parameter->ZupdateNetwork(value, false);
    ZProxyProcessorPool::ZgetInstance()->ZwaitUntilIdle();
    EXPECT_LT(now() - started, (juce::uint32) (C_budgetMs + 5000));
    EXPECT_NE(parameter->ZgetProxyState(), Z_DSP_PROXY_WRITE_PENDING) << "the write ended, failed";
    EXPECT_TRUE(log.contains("Error sending Varnello DSP write command")) << log.text();
    started = now();
    parameter->ZreadProxyDSPValueFromNetwork();
    ZProxyProcessorPool::ZgetInstance()->ZwaitUntilIdle();
    EXPECT_LT(now() - started, (juce::uint32) (C_budgetMs + 5000));

    answerAgain();
    juce::var again(-8);
    EXPECT_TRUE(eventually(
        [&]
        {
            parameter->ZupdateNetwork(again, false);
            ZProxyProcessorPool::ZgetInstance()->ZwaitUntilIdle();
            return parameter->ZgetProxyState() == Z_DSP_PROXY_IDLE;
        }))
        << log.text();
    parameter->ZreleaseUse();
}
