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
