#pragma once
// The Dante processing thread: each pass waits at most 50 ms on the runtime's sockets and its
// own wake, lets the runtime dispatch the Dante API callbacks, runs what other threads posted,
// serves one queued background item, and about once a second sweeps the request tables and
// re-opens routing connections that never came up. It owns the queues; records, queues and
// slots are touched on this thread only.
#include "core/ZListenerList.h"
#include "network/dante/ZDanteConmonProcessor.h"
#include "network/dante/ZDanteRouteProcessor.h"

#include <atomic>
#include <deque>
#include <functional>
#include <mutex>

class ZDanteBrowseProcessor : public juce::Thread
{
public:
    static constexpr int C_maxPosted = 4096;

    ZDanteBrowseProcessor(ZDanteProcessDeviceList& devices, ZDanteConmonProcessor& conmon, ZDanteRouteProcessor& route);
    ~ZDanteBrowseProcessor() override;

    // Creates the browse for every browse type with the three callbacks and starts it.
    void ZstartBrowsing(dapi_t* dapi, dante_runtime_t* runtime);
    // Stops and deletes the browse, drops the queues and what was posted.
    void Zcleanup();

    void run() override;
    // From any thread: the call runs on this thread in a later pass. False (and dropped) when
    // the thread is stopping or too much is waiting.
    bool Zpost(std::function<void()> call);
    // From any thread: the loop ends at the top of its next pass; its wait ends now.
    void ZrequestStop();

    void ZaddBackgroundQueryList(ZDanteProcessDevice* device, juce::uint16 messageType);
    void ZaddBackgroundRoutingQueryList(ZDanteProcessDevice* device, ZorvanDanteRoutingRequestType type);
    void ZaddKeepAlive(ZDanteProcessDevice* device) { keepAliveDevices.push_back(device); }
    void ZaddPing(ZDanteProcessDevice* device) { pingDevices.push_back(device); }
    void ZremovePings(const ZDanteProcessDevice* device);
    // The record leaves every queue.
    void ZforgetDevice(const ZDanteProcessDevice* device);
    // The one-second sweep: slot countdowns and their time-outs, routing re-opens. This thread's
    // loop calls it; public for the benchmark, which runs it on this thread.
    void Ztick();

    static void ZdanteBrowseNodeChangedHandler(db_browse_t* browse, const db_node_t* node, db_node_change_t change);
    static void ZdanteBrowseNetworkChangedHandler(const db_browse_t* browse);
    static void ZdanteBrowseSocketChangedHandler(const db_browse_t* browse);

    // Counted on this thread, read anywhere (tests and benches).
    std::atomic<juce::int64> passes{0};
    std::atomic<juce::int64> ticks{0};

    int ZgetKeepAliveQueued() const { return (int) keepAliveDevices.size(); }
    int ZgetPingQueued() const { return (int) pingDevices.size(); }
    int ZgetBackgroundQueued() const { return (int) backgroundQuery.size(); }
    int ZgetRoutingQueued() const { return (int) routingQuery.size(); }

    ZListenerList<ZDanteProcessorListener> listeners;
    dapi_t* dapi = nullptr;
    dante_runtime_t* runtime = nullptr;
    std::unique_ptr<db_browse_config_t> browseConfig;
    db_browse_t* browse = nullptr;
    std::atomic<bool> stopProcessing{false};

private:
    struct BackgroundQuery
    {
        ZDanteProcessDevice* device;
        juce::uint16 type;
    };
    struct RoutingQuery
    {
        ZDanteProcessDevice* device;
        juce::int64 dueTime;
        ZorvanDanteRoutingRequestType type;
    };

    void zprocessDanteSocket(dante_sockets_t& sockets);
    void zrunPosted();
    enum class Step
    {
        idle,    // no queue had work
        served,  // an item went out
        waiting  // an item waits for its table's pacing
    };
    Step zqueueStep();
    // The pass's wait: up to 50 ms, shorter when queued work becomes paced sooner.
    int zpassWaitMs() const;

    ZDanteProcessDeviceList& devices;
    ZDanteConmonProcessor& conmon;
    ZDanteRouteProcessor& route;
    std::deque<BackgroundQuery> backgroundQuery;
    std::deque<ZDanteProcessDevice*> keepAliveDevices;
    std::deque<ZDanteProcessDevice*> pingDevices;
    std::deque<RoutingQuery> routingQuery;
    bool socketChanged = false;
    bool processedBrowserEvent = false;

    std::mutex postedLock;
    std::deque<std::function<void()>> posted;
    bool overflowLogged = false;
    int wakeFd = -1;
};
