// The network tick under load: 500 open connections (300 request-and-reply, 200 kept-open with
// reader threads), a UDP server with 100 processors and one exchange blocked on a silent peer.
// The tick must stay under 5 ms and never wait for the blocked one. The floor, in the same run,
// is a tick over as many listeners that do nothing.
#include "ZBenchGoal.h"

#include "network/transport/ZNetworkSeams.h"
#include "network/transport/ZNetworkTimer.h"
#include "network/transport/ZTCPClient.h"
#include "network/transport/ZTCPControllerClient.h"
#include "network/transport/ZUDPServer.h"

#include <thread>

namespace
{
struct HeldListener : ZServerListener
{
    void ZtcpConnectionCreatedHandler(ZTCPProcessor*, int) override {}
    void ZtcpConnectionRemovedHandler(ZTCPProcessor*, int) override {}
    void ZtcpMessageHandler(int, juce::MemoryBlock&, unsigned int, juce::MemoryBlock&, unsigned int*,
                            unsigned char*) override
    {
    }
    void ZudpMessageHandler(juce::MemoryBlock&, unsigned int, unsigned char*) override
    {
        ++arrived;
        while (hold.load())
            juce::Thread::sleep(5);
    }
    std::atomic<bool> hold{true};
    std::atomic<int> arrived{0};
};

struct Idle : ZNetworkTimerListener
{
    void ZtimerCallback() override { benchmark::DoNotOptimize(this); }
};

juce::String loopback(int i)
{
    return "127.0." + juce::String(1 + i / 250) + "." + juce::String(1 + i % 250);
}
} // namespace

static void BM_NetworkTickUnderLoad(benchmark::State& state)
{
    ZNetworkEnvironment::ZsetTestEnvironment({});
    ZNetworkTimes times;
    times.replyBudgetMs = 600000;
    ZNetworkTime::Zset(times);
    ZNetworkLimits limits;
    limits.maxUDPProcessors = 100;
    ZNetworkTime::ZsetLimits(limits);
    auto* timer = ZNetworkTimerManager::ZgetInstance();

    // Peers: one listener that never accepts (the kernel completes the connections).
    juce::StreamingSocket listener;
    listener.createListener(0);
    const int port = listener.getBoundPort();

    ZTCPClient client;
    client.ZstartClient();
    for (int i = 0; i < 300; ++i)
        client.ZsendMessage(loopback(i), port, false, "k", 1);
    ZTCPControllerClient kept;
    kept.ZstartClient();
    for (int i = 300; i < 500; ++i)
    {
        bool created = false;
        kept.ZsendMessage(loopback(i), port, false, "k", 1, created);
    }
    // One exchange that waits for a reply that never comes.
    std::thread blocked(
        [&]
        {
            char reply[4];
            client.ZsendMessageAndGetReply(loopback(0), port, false, "?", 1, reply, 4, false, false, 0);
        });

    bool ok = false;
    ZUDPControllerServer server(0, ok);
    HeldListener held;
    server.serverListeners.add(&held);
    server.startThread();
    juce::DatagramSocket sender(false);
    for (int i = 0; i < 100; ++i)
        sender.write("127.0.0.1", server.ZgetBoundPort(), "d", 1);
    while (held.arrived.load() < 100)
        juce::Thread::sleep(5);

    std::vector<double> ticks;
    for (auto _ : state)
    {
        const auto start = juce::Time::getHighResolutionTicks();
        timer->ZtickNow();
        ticks.push_back(juce::Time::highResolutionTicksToSeconds(juce::Time::getHighResolutionTicks() - start));
    }

    // The floor: the same number of listeners doing nothing.
    ZNetworkTimerManager empty;
    std::vector<Idle> idle(3);
    for (auto& l : idle)
        empty.ZaddTimerListener(&l);
    double floorSeconds = 0;
    const int floorRounds = 2000;
    for (int i = 0; i < floorRounds; ++i)
    {
        const auto start = juce::Time::getHighResolutionTicks();
        empty.ZtickNow();
        floorSeconds += juce::Time::highResolutionTicksToSeconds(juce::Time::getHighResolutionTicks() - start);
    }
    std::sort(ticks.begin(), ticks.end());
    state.counters["tick_median_ms"] = Zmedian(ticks) * 1000.0;
    ZgoalAtMost(state, "tick_p99_ms", ticks.empty() ? 0.0 : ticks[ticks.size() * 99 / 100] * 1000.0, 5.0);
    state.counters["floor_us"] = floorSeconds * 1e6 / floorRounds;
    state.counters["over_floor"] = floorSeconds > 0 ? Zmedian(ticks) / (floorSeconds / floorRounds) : 0;
    state.counters["connections"] = client.ZgetConnectionCount() + kept.ZgetConnectionCount();
    state.counters["udp_processors"] = server.ZgetProcessorCount();

    held.hold = false;
    server.ZstopServer();
    server.ZstopThread();
    client.ZstopClient(); // wakes the blocked exchange
    blocked.join();
    kept.ZinactivateConnections();
    kept.ZstopClient();
    ZNetworkTime::Zrestore();
    ZNetworkEnvironment::ZclearTestEnvironment();
}
BENCHMARK(BM_NetworkTickUnderLoad)->Unit(benchmark::kMillisecond)->Iterations(200);
