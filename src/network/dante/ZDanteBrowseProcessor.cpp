/*
 * Runs everything Dante on one thread: ZstartBrowsing prepares the browse, run loops over socket
 * dispatch, posted calls, one queue step and the tick, and Zcleanup takes it all down. The browse
 * callbacks report back through two flags that the rest of the pass reads: processedBrowserEvent
 * holds back the queue step, and socketChanged makes the loop fetch the sockets again. The queues
 * have no lock, so other threads hand work in through Zpost, whose deque is guarded by a mutex.
 * ZstartBrowsing has to come before the thread starts, because run returns at once without its
 * handles, browse and config.
 */
#include "network/dante/ZDanteBrowseProcessor.h"

#include "core/ZLogger.h"
#include "core/ZThreadStop.h"
#include "network/dante/api/ZDanteEnvironment.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace
{
// Longest wait of a pass. It also bounds how late a stop or a post is noticed when there is no
// wake descriptor.
constexpr int C_passWaitMs = 50;
// Kept below 1000 because the time is tested once a pass: a pass that starts 949 ms after the last
// tick can wait 50 ms more and then ticks at about 999 ms.
constexpr juce::int64 C_tickMs = 950;
// The same delay goes on each routing entry, so with a clock that does not step back the deque
// stays in due order and testing its front is enough.
constexpr juce::int64 C_routingQueryDelayMs = 100;

// Kept elements move forward in their order and the leftover tail is cut: removing A from [A, B,
// A, C] leaves [B, C].
template <typename Queue, typename Pred>
void zeraseIf(Queue& queue, Pred pred)
{
    queue.erase(std::remove_if(queue.begin(), queue.end(), pred), queue.end());
}
} // namespace

// The three references are only stored, so the objects behind them have to outlive this one.
ZDanteBrowseProcessor::ZDanteBrowseProcessor(ZDanteProcessDeviceList& deviceList,
                                             ZDanteConmonProcessor& conmonProcessor,
                                             ZDanteRouteProcessor& routeProcessor)
    : juce::Thread("Dante Processing Thread"), devices(deviceList), conmon(conmonProcessor), route(routeProcessor)
{
    // Non-blocking, so draining the counter when nothing was written returns at once instead of
    // hanging the thread. Close-on-exec keeps the descriptor out of programs this process starts.
    wakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    // The descriptor later goes into an fd_set, which can only hold numbers below FD_SETSIZE.
    // Whatever number comes back here is the one written, waited on and closed from now on.
    if (wakeFd >= 0)
        wakeFd = ZDanteEnvironment::ZinSocketSet(wakeFd, "processing thread's wake");
    // The conmon decoders add their follow-up queries and routing opens to this object's queues.
    conmon.ZsetQueues(this);
}

ZDanteBrowseProcessor::~ZDanteBrowseProcessor()
{
    // The order matters: the loop uses the browse, the queues and the wake descriptor, so it is
    // stopped before Zcleanup drops them, and the descriptor is closed last because the stop
    // request writes to it.
    ZrequestStop();
    ZThreadStop::Zstop(*this, 10000);
    Zcleanup();
    if (wakeFd >= 0)
        ::close(wakeFd);
}

// Call it while the thread is not running, and after Zcleanup if there was an earlier start, since
// the browse pointer is overwritten here.
void ZDanteBrowseProcessor::ZstartBrowsing(dapi_t* dapiHandle, dante_runtime_t* runtimeHandle)
{
    dapi = dapiHandle;
    runtime = runtimeHandle;
    // Left set from an earlier stop, this flag would make run leave its loop at once and Zpost
    // refuse every call.
    stopProcessing = false;
    socketChanged = false;
    if (wakeFd >= 0)
    {
        // A wake left over from an earlier stop would end the first wait early.
        eventfd_t drained;
        ::eventfd_read(wakeFd, &drained);
    }
    db_browse_new_dapi(dapi, 0xFF, &browse);
    // Success is judged by the pointer alone, so browse has to be null on entry, as Zcleanup
    // leaves it.
    if (browse == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZDanteBrowseProcessor->ZstartBrowsing: Cannot create the browse");
        return;
    }
    browseConfig = std::make_unique<db_browse_config_t>();
    db_browse_config_init_defaults(browseConfig.get());
    // The static handlers find their object through this context, so it is set before the browse
    // starts and can call them.
    db_browse_set_context(browse, this);
    db_browse_set_node_changed_callback(browse, ZdanteBrowseNodeChangedHandler);
    db_browse_set_network_changed_callback(browse, ZdanteBrowseNetworkChangedHandler);
    db_browse_set_sockets_changed_callback(browse, ZdanteBrowseSocketChangedHandler);
    if (db_browse_start_config(browse, browseConfig.get()) != AUD_SUCCESS)
        ZLogger::Zlog(ZLOG_ERROR, "ZDanteBrowseProcessor->ZstartBrowsing: Cannot start browsing");
}

// Touches the queues without a lock, so the loop must have ended. Calling it twice is fine: a null
// browse is skipped and clearing empty queues does nothing.
void ZDanteBrowseProcessor::Zcleanup()
{
    if (browse != nullptr)
    {
        // The browse is stopped and deleted before its config is released below.
        db_browse_stop(browse);
        db_browse_delete(browse);
    }
    browse = nullptr;
    browseConfig.reset();
    dapi = nullptr;
    runtime = nullptr;
    backgroundQuery.clear();
    keepAliveDevices.clear();
    pingDevices.clear();
    routingQuery.clear();
    // Unlike the queues above, this deque can still be reached by Zpost on another thread. Calls
    // dropped here are destroyed without having run.
    const std::lock_guard<std::mutex> guard(postedLock);
    posted.clear();
}

// True means queued, not done: the call is still dropped if a stop comes before its turn.
bool ZDanteBrowseProcessor::Zpost(std::function<void()> call)
{
    {
        const std::lock_guard<std::mutex> guard(postedLock);
        if (stopProcessing || !isThreadRunning())
            return false;
        // With 4096 calls waiting the next one is refused. The log flag is reset when zrunPosted
        // takes the deque, so a flood of refusals writes one line per backlog, not one per call.
        if ((int) posted.size() >= C_maxPosted)
        {
            if (!overflowLogged)
                ZLogger::Zlog(ZLOG_ERROR, "ZDanteBrowseProcessor->Zpost: too many requests waiting; request dropped");
            overflowLogged = true;
            return false;
        }
        posted.push_back(std::move(call));
    }
    // Written after the lock is released, so the woken thread does not run into a mutex still held
    // here. Without the descriptor the call just waits until the current pass is over.
    if (wakeFd >= 0)
        ::eventfd_write(wakeFd, 1);
    return true;
}

void ZDanteBrowseProcessor::ZrequestStop()
{
    // Set before the wake is written, so the loop sees the flag when its wait ends.
    stopProcessing = true;
    signalThreadShouldExit();
    if (wakeFd >= 0)
        ::eventfd_write(wakeFd, 1);
}

// Takes the whole deque in one swap and runs the calls without the lock, so a call may use Zpost
// itself. What it posts lands in the emptied deque and runs in a later pass, so a call that keeps
// re-posting itself cannot hold up the loop.
void ZDanteBrowseProcessor::zrunPosted()
{
    std::deque<std::function<void()>> calls;
    {
        const std::lock_guard<std::mutex> guard(postedLock);
        calls.swap(posted);
        overflowLogged = false;
    }
    for (auto& call : calls)
    {
        // A stop between two calls discards the rest along with the local deque.
        if (stopProcessing)
            return;
        call();
    }
}

void ZDanteBrowseProcessor::ZaddBackgroundQueryList(ZDanteProcessDevice* device, juce::uint16 messageType)
{
    // Duplicates are not filtered: the same pair added twice is sent twice.
    backgroundQuery.push_back({device, messageType});
}

void ZDanteBrowseProcessor::ZaddBackgroundRoutingQueryList(ZDanteProcessDevice* device,
                                                           ZorvanDanteRoutingRequestType type)
{
    routingQuery.push_back({device, ZDanteEnvironment::ZnowMs() + C_routingQueryDelayMs, type});
}

void ZDanteBrowseProcessor::ZremovePings(const ZDanteProcessDevice* device)
{
    zeraseIf(pingDevices, [&](const ZDanteProcessDevice* d) { return d == device; });
}

// The queues hold plain pointers, so this has to run on the processing thread before the record is
// destroyed; otherwise zqueueStep would hand out a dangling pointer. Only addresses are compared,
// the record is not read.
void ZDanteBrowseProcessor::ZforgetDevice(const ZDanteProcessDevice* device)
{
    ZremovePings(device);
    zeraseIf(keepAliveDevices, [&](const ZDanteProcessDevice* d) { return d == device; });
    zeraseIf(backgroundQuery, [&](const BackgroundQuery& q) { return q.device == device; });
    zeraseIf(routingQuery, [&](const RoutingQuery& q) { return q.device == device; });
}

void ZDanteBrowseProcessor::run()
{
    if (dapi == nullptr || runtime == nullptr || browseConfig == nullptr || browse == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZDanteBrowseProcessor->run: Cannot start Processing.");
        return;
    }
    dante_sockets_t sockets;
    dante_sockets_clear(&sockets);
    db_browse_get_sockets(browse, &sockets);
    // Counting starts here, so the first tick comes a full interval after the loop begins.
    juce::int64 lastTick = ZDanteEnvironment::ZnowMs();

    while (!stopProcessing && !threadShouldExit())
    {
        ++passes;
        // Cleared before the dispatch, so it tells only what the callbacks of this pass did.
        processedBrowserEvent = false;
        zprocessDanteSocket(sockets);
        if (stopProcessing)
            break;
        if (socketChanged)
        {
            dante_sockets_clear(&sockets);
            db_browse_get_sockets(browse, &sockets);
            socketChanged = false;
        }
        zrunPosted();
        // A pass that brought browse events sends nothing from the queues; the queued items wait
        // for a quieter pass.
        if (!processedBrowserEvent && !stopProcessing)
        {
            // Work that only waits for the spacing does not hold the refresh back; the
            // refresh keeps the routing spacing itself.
            if (zqueueStep() != Step::served)
                route.ZsendNextBackgroundUpdateChannelCommand();
        }
        // Read after the pass's work, and lastTick takes this value rather than a fixed step. A
        // pass that lasted three seconds is therefore followed by one tick, not by three in a row.
        const juce::int64 now = ZDanteEnvironment::ZnowMs();
        if (now - lastTick > C_tickMs && !stopProcessing)
        {
            Ztick();
            ++ticks;
            lastTick = now;
        }
    }
}

// Gets the runtime's sockets, waits on copies of the sets with the wake added, then hands back
// only what is ready. The caller's structure is refilled in each pass.
void ZDanteBrowseProcessor::zprocessDanteSocket(dante_sockets_t& sockets)
{
    // The wait always includes the wake, so a pass without runtime sockets still waits
    // (rather than spinning) and every wait ends on a post or a stop.
    bool runtimeReady = false;
    if (runtime == nullptr)
        ZLogger::Zlog(ZLOG_ERROR, "ZDanteBase::ZprocessDanteSocket: Cannot start Processing.");
    else
    {
        dante_sockets_clear(&sockets);
        aud_utime_t timeout{1, 0};
        if (dante_runtime_get_sockets_and_timeout(runtime, &sockets, &timeout) == AUD_SUCCESS)
        {
            if (sockets.n == 0)
                ZLogger::Zlog(ZLOG_ERROR, "ZDanteBase::ZprocessDanteSocket: socket read error or interrupted");
            else
                runtimeReady = true;
        }
    }
    // The browse sockets serve only to wait on here: with runtimeReady false the method returns
    // before the dispatch.
    if (!runtimeReady)
    {
        dante_sockets_clear(&sockets);
        if (runtime != nullptr && browse != nullptr)
            db_browse_get_sockets(browse, &sockets);
    }
    // select overwrites its sets, so it gets copies. The originals stay for the comparison below,
    // and the runtime is not shown the wake descriptor.
    fd_set readSet = sockets.read_fds;
    fd_set writeSet = sockets.write_fds;
    int count = sockets.n;
    if (wakeFd >= 0)
    {
        FD_SET(wakeFd, &readSet);
        // select wants the highest descriptor plus one: with sockets.n at 12 and the wake at 20,
        // the count becomes 21.
        count = std::max(count, wakeFd + 1);
    }
    timeval wait{0, zpassWaitMs() * 1000};
    const int ready = ::select(count, &readSet, &writeSet, nullptr, &wait);
    // After an error the sets are not reliable, so nothing is dispatched and the next pass tries
    // again.
    if (ready < 0)
        return;
    // One read takes the counter back to zero, however many posts were made. Left unread, it would
    // end every later wait at once.
    if (wakeFd >= 0 && FD_ISSET(wakeFd, &readSet))
    {
        eventfd_t drained;
        ::eventfd_read(wakeFd, &drained);
    }
    if (!runtimeReady || stopProcessing)
        return;
    // Only the runtime's own descriptors that are ready go back to it.
    for (int fd = 0; fd < sockets.n; ++fd)
    {
        // If 5 and 7 are registered and only 7 is readable, 5 is taken out of the set.
        if (FD_ISSET(fd, &sockets.read_fds) && !FD_ISSET(fd, &readSet))
            FD_CLR(fd, &sockets.read_fds);
        if (FD_ISSET(fd, &sockets.write_fds) && !FD_ISSET(fd, &writeSet))
            FD_CLR(fd, &sockets.write_fds);
    }
    // Also reached when the wait simply ran out; the runtime then gets sets with no ready
    // descriptor.
    dante_runtime_process_with_sockets(runtime, &sockets);
}

// The two groups follow the slot table that spaces them: routing requests, pings and the refresh
// use the route slots, keep-alives and background queries the conmon slots. With now at 1000 and a
// table free at 1020, due is min(1050, 1020) and the wait 20 ms. A time already past leaves the 50
// ms unchanged.
int ZDanteBrowseProcessor::zpassWaitMs() const
{
    const bool routeWork = !routingQuery.empty() || !pingDevices.empty() || route.ZgetRefreshQueued() > 0;
    const bool conmonWork = !keepAliveDevices.empty() || !backgroundQuery.empty();
    if (!routeWork && !conmonWork)
        return C_passWaitMs;
    const juce::int64 now = ZDanteEnvironment::ZnowMs();
    juce::int64 due = now + C_passWaitMs;
    if (routeWork && route.slots.ZpacedAt() > now)
        due = std::min(due, route.slots.ZpacedAt());
    if (conmonWork && conmon.slots.ZpacedAt() > now)
        due = std::min(due, conmon.slots.ZpacedAt());
    // At least 1, because a zero wait would turn the loop into a spin.
    return (int) std::max<juce::int64>(1, due - now);
}

// Sends at most one item, trying routing, keep-alives, pings and background queries in that order.
// A head that waits for its spacing returns at once and so holds back the queues below it, even
// those that use the other slot table.
ZDanteBrowseProcessor::Step ZDanteBrowseProcessor::zqueueStep()
{
    const juce::int64 now = ZDanteEnvironment::ZnowMs();
    // An entry that is not yet due does not block: the step moves on to the next queue.
    if (!routingQuery.empty() && routingQuery.front().dueTime <= now && routingQuery.front().device != nullptr)
    {
        if (!route.slots.ZisPaced(now))
            return Step::waiting;
        // Copied and popped before the call, since the call may change this queue and a reference
        // to its front would not survive that.
        const RoutingQuery head = routingQuery.front();
        routingQuery.pop_front();
        if (head.type == DANTE_ROUTING_OPEN_DEVICE)
            route.ZopenDevice(head.device);
        else if (head.type == DANTE_ROUTING_QUERY_CAPABILITIES)
            route.ZsendRoutingCapabilitiesQurey(head.device);
        return Step::served;
    }
    if (!keepAliveDevices.empty() && keepAliveDevices.front() != nullptr)
    {
        if (!conmon.slots.ZisPaced(now))
            return Step::waiting;
        auto* head = keepAliveDevices.front();
        keepAliveDevices.pop_front();
        conmon.ZregisterDeviceKeepAliveMessage(head);
        return Step::served;
    }
    if (!pingDevices.empty() && pingDevices.front() != nullptr)
    {
        if (!route.slots.ZisPaced(now))
            return Step::waiting;
        auto* head = pingDevices.front();
        pingDevices.pop_front();
        route.ZpingDevice(head, false);
        return Step::served;
    }
    if (!backgroundQuery.empty() && backgroundQuery.front().device != nullptr)
    {
        if (!conmon.slots.ZisPaced(now))
            return Step::waiting;
        const BackgroundQuery head = backgroundQuery.front();
        backgroundQuery.pop_front();
        conmon.ZsendQueryMessage(head.device, head.type);
        return Step::served;
    }
    return Step::idle;
}

void ZDanteBrowseProcessor::Ztick()
{
    // A report may remove a record: later reports are only made for records still listed.
    const auto listed = [&](const ZDanteProcessDevice* device)
    {
        // A null device counts as listed, so conmon slots without a record are still reported.
        // Otherwise only addresses are compared, and a record already removed is not read.
        bool present = device == nullptr;
        devices.ZforEach([&](ZDanteProcessDevice* d) { present = present || d == device; });
        return present;
    };

    // Conmon slots: every expired slot is reported.
    for (const auto& expired : conmon.slots.Ztick())
        if (listed(expired.device))
            conmon.listeners.callNewestFirst([&](ZDanteProcessorListener& l)
                                             { l.ZdanteDeviceRequestTimeOutHandler(expired.device, expired.type); });

    // Routing slots: a slot without a record is not reported; a record once a tick, with the
    // type of its lowest expired slot.
    std::vector<ZDanteRequestSlots::Expired> reported;
    // Collects first and reports afterwards, so no routing listener runs while the expired slots
    // are still being sorted.
    for (const auto& expired : route.slots.Ztick())
    {
        if (expired.device == nullptr)
            continue;
        // Only the matching request is cleared: if slot 7 expires while the record waits for 9,
        // the 9 stays.
        if (expired.device->pendingUpdateRequestId == expired.id)
            expired.device->pendingUpdateRequestId = 0;
        const bool seen = std::any_of(reported.begin(), reported.end(),
                                      [&](const ZDanteRequestSlots::Expired& e) { return e.device == expired.device; });
        if (!seen)
            reported.push_back(expired);
    }
    for (const auto& expired : reported)
        if (listed(expired.device))
            route.listeners.callNewestFirst([&](ZDanteProcessorListener& l)
                                            { l.ZdanteDeviceRequestTimeOutHandler(expired.device, expired.type); });

    // Routing connections opened but never answered are re-opened every seventh tick.
    std::vector<ZDanteProcessDevice*> reopen;
    // Candidates are gathered first, so no connection is closed or opened while the list is being
    // walked.
    devices.ZforEach(
        [&](ZDanteProcessDevice* d)
        {
            // The counter comes last in the condition, so it rises only while all the other tests
            // hold. Six ticks see the values 0 to 5, and the seventh sees 6 and qualifies.
            if (d->routingDevice != nullptr && !d->routingOpen && d->routingOpenPending && d->reopensLeft > 0 &&
                d->reopenTickCount++ >= 6)
                reopen.push_back(d);
        });
    for (auto* d : reopen)
    {
        // Starts the next seven ticks; reopensLeft limits how often this can repeat for one
        // record.
        d->reopenTickCount = 0;
        --d->reopensLeft;
        d->ZcloseRouting();
        route.ZopenDevice(d);
    }
}

void ZDanteBrowseProcessor::ZdanteBrowseNodeChangedHandler(db_browse_t* browse, const db_node_t* node,
                                                           db_node_change_t change)
{
    auto* self = static_cast<ZDanteBrowseProcessor*>(db_browse_get_context(browse));
    if (self == nullptr || node == nullptr)
        return;
    // Set for channel and label nodes too, so they also hold back this pass's queue step.
    self->processedBrowserEvent = true;
    const char* kinds[] = {"Device Node", "Channel Node", "Label Node"};
    const char* changes[] = {"ADDED", "MODIFIED", "REMOVED"};
    // The range is tested before indexing, so a value outside 0 to 2 gives the fallback text
    // instead of a read past the array.
    const juce::String kindText = node->type >= 0 && node->type <= 2 ? kinds[node->type] : "*** Unknown Node ***";
    const juce::String changeText = change >= 0 && change <= 2 ? changes[change] : "*** Unknown Change ***";
    const char* rawName = db_browse_device_get_name(node->device);
    const juce::String name = rawName != nullptr ? juce::String::fromUTF8(rawName) : juce::String();
    const db_browse_types_t types = db_browse_device_get_browse_types(node->device);
    ZLogger::Zlog(ZLOG_DEBUG, "ZDanteBrowseProcessor->ZdanteBrowseNodeChangedHandler: Device:" + name + "->" +
                                  kindText + " Changed type: " + changeText);
    if (node->type == DB_NODE_TYPE_CHANNEL || node->type == DB_NODE_TYPE_LABEL)
        return;
    if (node->type != DB_NODE_TYPE_DEVICE)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZDanteBrowseProcessor->ZdanteBrowseNodeChangedHandler: Unknown Node type detected");
        return;
    }
    // A name already in the list passes without the type bit, so later changes to a known device
    // still reach the listeners.
    if (self->devices.ZfindByName(name) != nullptr || (types & 1) != 0)
        self->listeners.callNewestFirst([&](ZDanteProcessorListener& l)
                                        { l.ZdanteDeviceNodeDetectedHandler(name, change); });
}

void ZDanteBrowseProcessor::ZdanteBrowseNetworkChangedHandler(const db_browse_t* browse)
{
    if (auto* self = static_cast<ZDanteBrowseProcessor*>(db_browse_get_context(browse)))
        self->processedBrowserEvent = true;
}

void ZDanteBrowseProcessor::ZdanteBrowseSocketChangedHandler(const db_browse_t* browse)
{
    if (auto* self = static_cast<ZDanteBrowseProcessor*>(db_browse_get_context(browse)))
    {
        // Only noted here; run fetches the new sockets once the dispatch has returned.
        self->socketChanged = true;
        self->processedBrowserEvent = true;
    }
}
