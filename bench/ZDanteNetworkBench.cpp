// Dante on the loopback stand-in: 10, 100 and 300 devices browsed, their routing connections
// opened, pinged and their channel tables read, until every device is online with its tables.
// The floor is the pacing of the busier request table: its requests x 50 ms (routing: a
// capability query, a ping and seven component updates a device). Goal: at most 1.2 times it.
#include "ZDanteStandIn.h"
#include "network/dante/ZDanteBase.h"

#include "ZBenchGoal.h"

#include <future>
#include <set>

namespace
{
template <typename T>
T onProcessingThread(ZDanteBase& hub, std::function<T()> call)
{
    auto promise = std::make_shared<std::promise<T>>();
    auto future = promise->get_future();
    if (!hub.ZpostToProcessingThread([promise, call] { promise->set_value(call()); }))
        return T{};
    if (future.wait_for(std::chrono::seconds(10)) != std::future_status::ready)
        return T{};
    return future.get();
}
} // namespace

void BM_DanteNetworkOnlineWithTables(benchmark::State& state)
{
    const int devices = (int) state.range(0);
    constexpr int c_routingRequestsPerDevice = 9;
    constexpr double c_pacingSeconds = 0.05;
    for (auto _ : state)
    {
        ztest::DanteStandIn standIn;
        if (!standIn.start())
        {
            state.SkipWithError("no stand-in");
            break;
        }
        for (int i = 0; i < devices; ++i)
        {
            const std::string name = "Device " + std::to_string(1000 + i);
            standIn.routing.script(name, ztest::DanteStandInRouting::withChannels(8, 8));
            standIn.addDevice({name});
        }
        ZDanteBase::ZcreateInstance();
        auto& hub = *ZDanteBase::ZgetInstance();
        const double start = ZwallSeconds();
        hub.ZstartDanteProcessing();
        // What the interface report does for a new device: its routing connection is queued to open.
        auto queued = std::make_shared<std::set<ZDanteProcessDevice*>>();
        bool done = false;
        while (!done && ZwallSeconds() - start < devices * c_routingRequestsPerDevice * c_pacingSeconds * 3 + 10)
        {
            juce::Thread::sleep(20);
            done = onProcessingThread<bool>(
                hub,
                [&hub, queued, devices]
                {
                    int ready = 0;
                    hub.ZgetDeviceList().ZforEach(
                        [&](ZDanteProcessDevice* d)
                        {
                            if (d->keepAliveRegistered && queued->insert(d).second)
                                hub.ZgetBrowseProcessor().ZaddBackgroundRoutingQueryList(d, DANTE_ROUTING_OPEN_DEVICE);
                            ready += d->online && d->routingOpen && d->pendingUpdateRequestId == 0 ? 1 : 0;
                        });
                    auto& route = hub.ZgetRouteProcessor();
                    return ready == devices && route.ZgetRefreshQueued() == 0 && route.slots.ZgetBusyCount() == 0 &&
                           hub.ZgetBrowseProcessor().ZgetRoutingQueued() == 0;
                });
        }
        const double seconds = ZwallSeconds() - start;
        const int updates = standIn.routing.count("update");
        ZDanteBase::ZdeleteInstance();
        standIn.stop();
        if (!done || updates != devices * 7)
        {
            state.SkipWithError("not every device came online with its tables");
            break;
        }
        const double floor = devices * c_routingRequestsPerDevice * c_pacingSeconds;
        state.counters["seconds"] = seconds;
        state.counters["floor_seconds"] = floor;
        ZgoalAtMost(state, "ratio_to_pacing_floor", seconds / floor, 1.2);
    }
}
BENCHMARK(BM_DanteNetworkOnlineWithTables)->Arg(10)->Arg(100)->Arg(300)->Iterations(1)->Unit(benchmark::kSecond);

// The processing thread's idle work with 10 and 300 records: a pass with empty queues (the
// background refresh step) and the one-second sweep with both request tables full of slots
// still counting down. Goal: the time per record at 300 at most 1.5 times that at 10, so idle
// work does not grow faster than the devices.
void BM_DanteIdlePassAndSweep(benchmark::State& state)
{
    constexpr int c_rounds = 2000;
    const std::vector<int> counts{10, 300};
    std::vector<double> perRecord;
    for (auto _ : state)
    {
        perRecord.clear();
        for (const int records : counts)
        {
            ztest::DanteStandIn standIn;
            if (!standIn.start())
            {
                state.SkipWithError("no stand-in");
                return;
            }
            ZDanteBase::ZcreateInstance();
            auto& hub = *ZDanteBase::ZgetInstance();
            hub.ZstartDanteProcessing();
            const double seconds = onProcessingThread<double>(
                hub,
                [&hub, records]
                {
                    auto& list = hub.ZgetDeviceList();
                    std::vector<ZDanteProcessDevice*> made;
                    for (int i = 0; i < records; ++i)
                        made.push_back(list.ZcreateProcessDevice("Idle " + juce::String(i)));
                    // Slots that never expire within the rounds, so the sweep counts them down only.
                    for (int i = 0; i < 100; ++i)
                    {
                        hub.ZgetRouteProcessor().slots.Zreserve(made[(size_t) i % made.size()], DANTE_REQUEST_UPDATE,
                                                                c_rounds * 4);
                        hub.ZgetConmonProcessor().slots.Zreserve(made[(size_t) i % made.size()],
                                                                 DANTE_REQUEST_CONMON_MESSAGE, c_rounds * 4);
                    }
                    const double start = ZthreadSeconds();
                    for (int r = 0; r < c_rounds; ++r)
                    {
                        hub.ZgetRouteProcessor().ZsendNextBackgroundUpdateChannelCommand();
                        hub.ZgetBrowseProcessor().Ztick();
                    }
                    const double spent = ZthreadSeconds() - start;
                    hub.ZgetRouteProcessor().slots.Zclear();
                    hub.ZgetConmonProcessor().slots.Zclear();
                    return spent;
                });
            ZDanteBase::ZdeleteInstance();
            standIn.stop();
            if (seconds <= 0.0)
            {
                state.SkipWithError("the processing thread did not answer");
                return;
            }
            perRecord.push_back(seconds / c_rounds / records);
            state.counters["us_per_record_" + std::to_string(records)] = perRecord.back() * 1e6;
        }
    }
    ZgoalAtMost(state, "per_record_ratio_300_to_10", perRecord.size() == 2 ? perRecord[1] / perRecord[0] : 0.0, 1.5);
}
BENCHMARK(BM_DanteIdlePassAndSweep)->Iterations(1)->Unit(benchmark::kMillisecond);
