// The UDP input block under load. Four senders on loopback send 20,000 datagrams a second in
// all while a driver thread runs a pass for each data-arrival notice: every datagram the block
// receives must come out on Rx (the figure is the count the block lost, goal 0; what the kernel
// or the transport dropped before the block is shown beside it without a goal). Then a flood with
// no passes running: the block's queue must stay within its bound (the figure is the most chunks
// it held at once, goal the bound), so its memory stays flat however much arrives.
#include "ZBenchGoal.h"
#include "ZCTLEvaluationDriver.h"

#include "definitions/ZDefinitionLibraryManager.h"
#include "model/controllogic/ZCTLNetworkBlocks.h"
#include "network/transport/ZNetworkSeams.h"

#include <thread>

namespace
{
int freeUdpPort()
{
    juce::DatagramSocket probe(false);
    probe.bindToPort(0, "127.0.0.1");
    return probe.getBoundPort();
}

// Sends count datagrams of 64 bytes to the port from its own loopback address, paced at
// perSecond.
void sendPaced(int sender, int port, int count, int perSecond)
{
    juce::DatagramSocket socket(false);
    socket.bindToPort(0, "127.0.0." + juce::String(2 + sender));
    char payload[64] = {};
    const double start = juce::Time::getMillisecondCounterHiRes();
    for (int i = 0; i < count; ++i)
    {
        std::memcpy(payload, &i, sizeof(i));
        payload[4] = (char) sender;
        socket.write("127.0.0.1", port, payload, (int) sizeof(payload));
        const double due = start + 1000.0 * (i + 1) / perSecond;
        while (juce::Time::getMillisecondCounterHiRes() < due)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

// The driver on a thread of its own: a pass for every notice until told to stop.
struct PassThread
{
    explicit PassThread(ZCTLEvaluationDriver& d) : driver(d), thread([this] { run(); }) {}
    ~PassThread()
    {
        stop = true;
        thread.join();
    }
    void run()
    {
        while (!stop.load())
            if (driver.ZwaitForPassRequest(std::chrono::milliseconds(20)) || !stop.load())
                while (driver.Zpass() && !driver.lastReports.empty())
                    received += (int) driver.lastReports.size();
    }
    ZCTLEvaluationDriver& driver;
    std::atomic<bool> stop{false};
    std::atomic<int> received{0};
    std::thread thread;
};
} // namespace

static void BM_CTLUDPInputFlood(benchmark::State& state)
{
    if (ZDefinitionLibraryManager::ZgetDefinition(1u) == nullptr)
        ZDefinitionLibraryManager::ZloadDefinitionLibraries();
    constexpr int C_senders = 4, C_perSecond = 20000, C_seconds = 1;
    constexpr int C_each = C_perSecond * C_seconds / C_senders;
    double lost = 0.0, lostBefore = 0.0, peakQueued = 0.0;
    int bound = 0;
    for (auto _ : state)
    {
        ZCTLEvaluationDriver driver;
        auto* block = dynamic_cast<ZCTLBUDPIN_CComponent*>(driver.Zadd(800003));
        const int port = freeUdpPort();
        block->currentValues->ZsetValue(0, 255, 0, 1, juce::var((double) port));
        driver.ZtapOutput(*block, 0);
        driver.Zinitialise();
        {
            PassThread passes(driver);
            std::vector<std::thread> senders;
            for (int s = 0; s < C_senders; ++s)
                senders.emplace_back(sendPaced, s, port, C_each, C_perSecond / C_senders);
            for (auto& t : senders)
                t.join();
            const auto end = juce::Time::getMillisecondCounter() + 2000;
            while (passes.received.load() < C_senders * C_each && juce::Time::getMillisecondCounter() < end)
                juce::Thread::sleep(5);
            // The block's own losses: chunks its queue refused, or took in and never put on Rx.
            const auto arrived = block->ZgetAcceptedCount() + block->ZgetDroppedCount();
            lost = (double) (arrived - passes.received.load() - block->ZgetQueuedCount());
            lostBefore = (double) (C_senders * C_each - arrived);
        }

        // No passes: a flood three times the queue's bound.
        bound = ZCTLReceiveQueue::C_defaultMaximumChunks;
        int peak = 0;
        std::atomic<bool> flooding{true};
        std::thread watcher(
            [&]
            {
                while (flooding.load())
                {
                    peak = std::max(peak, block->ZgetQueuedCount());
                    std::this_thread::sleep_for(std::chrono::microseconds(500));
                }
            });
        std::vector<std::thread> senders;
        for (int s = 0; s < C_senders; ++s)
            senders.emplace_back(sendPaced, s, port, 3 * bound / C_senders, 100000);
        for (auto& t : senders)
            t.join();
        juce::Thread::sleep(200);
        flooding = false;
        watcher.join();
        peakQueued = std::max(peak, block->ZgetQueuedCount());
        driver.Zcleanup();
    }
    ZgoalAtMost(state, "lost_in_block_below_bound", lost, 0.0);
    state.counters["lost_before_the_block"] = lostBefore;
    ZgoalAtMost(state, "peak_queued_in_flood", peakQueued, (double) bound);
}
BENCHMARK(BM_CTLUDPInputFlood)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
