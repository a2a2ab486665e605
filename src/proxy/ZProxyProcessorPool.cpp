/*
 * Runs device commands on a bounded set of worker threads, so that callers only queue them.
 * ZrunCommand puts a command into its proxy's lane. A lane with work is listed in its device's
 * group, after a probe of the device where one is named, and zwork picks a listed group, runs one
 * command unlocked and gives the lane and its shares back. One mutex guards the lanes, groups,
 * counts and delayed commands, while thread-local state tells static calls which command they come
 * from. Zstop must come before the proxies are deleted, because the queues hold them by plain
 * pointer.
 */
#include "proxy/ZProxyProcessorPool.h"
#include "core/ZThreadStop.h"
#include "core/ZThreadRules.h"

#include "core/ZLogger.h"
#include "network/transport/ZNetworkSeams.h"
#include "proxy/ZProxyClock.h"
#include "proxy/ZProxyTask.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <optional>
#include <utility>

ZSharedInstance<ZProxyProcessorPool> ZProxyProcessorPool::C_Singleton;

namespace
{
// How long ZstopAndDrain waits before it logs; the text of that log names 2 s, so change both
// together.
constexpr int C_slowStopMs = 2000;

// The lane group of a proxy: its device, or the proxy alone (a high bit set keeps the two apart).
juce::uint64 zgroupOf(ZBaseProxy* proxy)
{
    const juce::uint64 group = proxy->ZgetCommandGroup();
    return group != 0 ? group : (juce::uint64) reinterpret_cast<std::uintptr_t>(proxy) | (1ull << 63);
}

// Set only while a worker's run is active, so null tells the static calls below that they are not
// on a pool thread.
thread_local ZProxyProcessorPool* t_workerOf = nullptr;

// The command a worker runs now: its proxy, whether it gave the proxy's turn back early, and
// whether it asked to run again later.
struct ZRunningTurn
{
    ZBaseProxy* proxy = nullptr;
    bool released = false;
    // Copied from the command before it runs, since the command itself stays local to zwork.
    int again = 0;
    bool runAgain = false;
    int againDelayMs = 0;
    juce::String droppedNote;
};
// Needs no lock: only its own thread touches it. zwork resets it before and after every command,
// so nothing leaks from one command into the next.
thread_local ZRunningTurn t_turn;
} // namespace

ZProxyProcessor::ZProxyProcessor(ZProxyProcessorPool& owner) : juce::Thread("Proxy_Processor"), pool(owner) {}

ZProxyProcessor::~ZProxyProcessor()
{
    // The pool's destructor has ended its threads before it deletes the workers; a worker whose
    // thread could not be started also passes here.
    ZThreadStop::Zstop(*this, 10000);
}

void ZProxyProcessor::run()
{
    // Must be set before zwork, as the commands run there find their pool through it.
    t_workerOf = &pool;
    // A command's pauses end at its pool's stop, not only at the program's.
    ZProxyClock::ZsetThreadStop(&pool.stopAsked);
    pool.zwork(*this);
    // The flag belongs to the pool, so the thread lets go of it before it ends.
    ZProxyClock::ZsetThreadStop(nullptr);
}

int ZProxyProcessorPool::ZworkerCountFor(int cpus)
{
    // One core gives max(4, 2) = 4 workers and eight cores give 16; zero or a negative count still
    // gives 4.
    return std::max(4, 2 * cpus);
}

int ZProxyProcessorPool::ZdefaultWorkerCount()
{
    return ZworkerCountFor(juce::SystemStats::getNumCpus());
}

// Each share is at least 1, or nothing could ever start. With 16 workers a device gets 8, a host 4
// and a family 8; with 4 workers the shares are 2, 1 and 2. The shares read maxWorkers, so it must
// stay declared before them. No thread starts here; the first listed group starts one.
ZProxyProcessorPool::ZProxyProcessorPool(int workerLimit)
    : maxWorkers(std::max(1, workerLimit)), maxPerGroup(std::max(1, maxWorkers / 2)),
      maxPerHost(std::max(1, maxWorkers / 4)), maxPerFamily(std::max(1, maxWorkers / 2))
{
    ZProxyClock::ZaddListener(this);
}

ZProxyProcessorPool::~ZProxyProcessorPool()
{
    // Goes first, so that no clock change calls into a pool that is being taken down.
    ZProxyClock::ZremoveListener(this);
    ZstopAndDrain();
    // Its thread ends here: no probe ends into the pool after this.
    std::unique_ptr<ZContactProbe> endingProber;
    {
        // Only the pointer is moved under the lock. The probe's thread takes this lock in
        // zprobeEnded, so waiting for that thread while holding it could block both for good.
        const std::lock_guard<std::mutex> guard(lock);
        endingProber = std::move(prober);
    }
    endingProber.reset();
    {
        // Set under the lock so that a worker which has just checked the flag is already waiting
        // when the notify comes, and cannot miss it.
        const std::lock_guard<std::mutex> guard(lock);
        exiting = true;
    }
    workWaiting.notify_all();
    std::vector<juce::Thread*> ending;
    for (auto& worker : workers)
        ending.push_back(worker.get());
    // The threads must have ended before the workers are deleted. The list is read without the
    // lock because the drained pool takes no commands and lists no group, so no worker is added.
    ZThreadStop::ZstopAll(ending, 10000);
    workers.clear();
}

bool ZProxyProcessorPool::ZrunCommand(ZBaseProxy* proxy, ZProxyCommandType command, ZProxyValues values)
{
    if (proxy == nullptr)
        return false;
    const juce::uint64 group = zgroupOf(proxy);
    const ZBaseProxy::ZCommandKey key = proxy->ZgetCommandKey(); // takes the proxy's lock: not under ours
    std::shared_ptr<const ZContactProbe::ZTarget> probe;
    // If the proxy gives no target, probe stays null and the command goes to a worker without
    // being asked about first.
    if (proxy->ZisContactCommand(command))
    {
        auto target = std::make_shared<ZContactProbe::ZTarget>();
        if (proxy->ZgetContactProbe(*target))
            probe = std::move(target);
    }
    std::unique_lock<std::mutex> guard(lock);
    // Checked under the same lock that covers the count and the queueing, so Zstop either finds
    // this command in its lane or the command is refused here.
    if (stopping)
        return false;
    // Raised before the command can be seen by a worker, so ZdeleteWhenIdle never finds a count of
    // 0 while a command is queued.
    ++proxy->commandsInFlight;
    ++taken;
    Command queued{proxy, command, std::move(values), 0, key};
    queued.probe = std::move(probe);
    // The worker is woken once the lock is free, so that it does not wake only to wait for it.
    int wakes = 0;
    // Points at a local of this call, so it must be null again before the lock is released;
    // otherwise another thread would count its wakes into this stack frame.
    deferredWakes = &wakes;
    zenqueue(std::move(queued), group);
    deferredWakes = nullptr;
    guard.unlock();
    for (; wakes > 0; --wakes)
        workWaiting.notify_one();
    return true;
}

void ZProxyProcessorPool::zenqueue(Command command, juce::uint64 group)
{
    // The group is set only on an idle lane. While commands wait or run, the lane keeps its group,
    // because the worker gives its share back to the group it took it from.
    ZBaseProxy* proxy = command.proxy;
    auto& lane = zlaneAt(proxy);
    if (lane.commands.empty() && !lane.running)
        lane.group = group;
    lane.commands.push_back(std::move(command));
    // Commands whose device is still being probed count as queued too, so ZwaitUntilIdle waits for
    // them.
    ++queuedCommands;
    if (!lane.running && !lane.ready && lane.probing == 0)
        zmarkReady(proxy, lane);
}

int ZProxyProcessorPool::zqueueDueCommands()
{
    // Tells the worker to wait without a time limit.
    if (delayed.empty())
        return -1;
    auto& clock = ZProxyClock::Zget();
    const juce::int64 now = clock.ZnowMs();
    const bool released = clock.ZisReleased();
    juce::int64 next = -1;
    // An example of a clock set back: a 500 ms pause is due at 10500 and the clock now reads 2000.
    // The 8500 ms left exceed 500, so it becomes due at 2500.
    for (auto it = delayed.begin(); it != delayed.end();)
    {
        // A clock set back (or another clock installed) starts the pause again rather than stretch it.
        if (it->dueMs - now > it->delayMs)
            it->dueMs = now + it->delayMs;
        if (released || it->dueMs <= now)
        {
            zenqueue(std::move(it->command), it->group);
            it = delayed.erase(it);
            continue;
        }
        next = next < 0 ? it->dueMs - now : std::min(next, it->dueMs - now);
        ++it;
    }
    // When every delayed command was queued, next is still -1 and passes through unchanged; a very
    // long wait is cut to the largest int.
    return (int) std::min<juce::int64>(next, std::numeric_limits<int>::max());
}

void ZProxyProcessorPool::ZproxyClockMoved()
{
    {
        // The empty locked block matters: a worker that has worked out its wait from the old time
        // is really waiting once this lock is had, so the notify below reaches it.
        const std::lock_guard<std::mutex> guard(lock);
    }
    workWaiting.notify_all();
}

void ZProxyProcessorPool::zmarkReady(ZBaseProxy* proxy, Lane& lane)
{
    // The lane must hold a command: zenqueue has just added one, zendTurn checks, and a probed
    // lane keeps its front.
    auto& front = lane.commands.front();
    if (front.probe != nullptr && !front.probed && !stopping)
    {
        // The device is asked whether it answers before the command takes a worker.
        if (prober == nullptr)
            prober = std::make_unique<ZContactProbe>();
        ++probingCommands;
        // The callback needs the lock held here, so it cannot compare its id before lane.probing
        // is set. Until it comes the lane is not listed, and the proxy's later commands wait
        // behind this one.
        lane.probing = prober->Zstart(*front.probe, ZNetworkTime::Zget().contactProbeWaitMs,
                                      [this, proxy](juce::uint64 id, ZContactProbe::ZOutcome outcome)
                                      { zprobeEnded(proxy, id, outcome); });
        return;
    }
    lane.ready = true;
    auto& group = zgroupAt(lane.group);
    // Goes to the back, so the proxies of one device take turns.
    group.ready.push_back(proxy);
    zlistGroup(lane.group, group);
}

void ZProxyProcessorPool::zprobeEnded(ZBaseProxy* proxy, juce::uint64 id, ZContactProbe::ZOutcome outcome)
{
    const std::lock_guard<std::mutex> guard(lock);
    // The proxy is only a key here and is not touched until its lane is found with the same probe
    // id.
    const auto found = lanes.find(proxy);
    if (found == lanes.end() || found->second.probing != id)
        return; // dropped by a stop
    auto& lane = found->second;
    lane.probing = 0;
    --probingCommands;
    // Still the command that was probed: an unlisted lane is not picked, and new commands join at
    // the back.
    auto& front = lane.commands.front();
    // Without this zmarkReady would start another probe instead of listing the lane. The command
    // runs after either outcome; an unanswered one just gets a shorter wait.
    front.probed = true;
    front.unanswered = outcome == ZContactProbe::ZOutcome::ZranOut;
    // Unanswered, the host waits behind the hosts that answer; answering, it is in turn again.
    if (front.key.host != 0)
    {
        if (front.unanswered)
            hosts[front.key.host].silent = true;
        else if (const auto host = hosts.find(front.key.host); host != hosts.end())
        {
            host->second.silent = false;
            if (host->second.running <= 0)
                hosts.erase(host);
        }
    }
    zmarkReady(proxy, lane);
}

void ZProxyProcessorPool::zlistGroup(juce::uint64 key, Group& group)
{
    // A device is listed at most once. One at its limit stays unlisted until zwork ends one of its
    // commands and calls this again.
    if (group.listed || group.ready.empty() || group.running >= maxPerGroup)
        return;
    group.listed = true;
    // Starts the time a silent host's group can be passed over in zpickGroup.
    group.listedMs = juce::Time::getMillisecondCounter();
    // Must come before the worker check, which counts the startable groups in this list.
    readyGroups.push_back(key);
    zstartWorkerIfNeeded();
    // One listed group is work for one worker: any waiting one takes it.
    if (deferredWakes != nullptr)
        ++*deferredWakes;
    else
        workWaiting.notify_one();
}

void ZProxyProcessorPool::zcountRunning(const ZBaseProxy::ZCommandKey& key, int change)
{
    // Host 0 and family 0 mean none: they are neither counted nor limited.
    if (key.host != 0)
    {
        auto& host = spareHosts.get(hosts, key.host, [](Host& h) { h = {}; });
        host.running += change;
        // A silent host keeps its entry while idle, since the entry is what remembers the silence.
        if (host.running <= 0 && !host.silent)
            spareHosts.erase(hosts, key.host);
    }
    if (key.family != 0)
    {
        auto& family = spareFamilies.get(familyRunning, key.family, [](int& f) { f = 0; });
        family += change;
        if (family <= 0)
            spareFamilies.erase(familyRunning, key.family);
    }
}

// The group's ready list must not be empty. Only its front lane is judged: if that lane's host has
// 4 of 4 workers running, the device's other lanes wait too.
bool ZProxyProcessorPool::zmayStart(const Group& group) const
{
    const auto lane = lanes.find(group.ready.front());
    if (lane == lanes.end() || lane->second.commands.empty())
        return false;
    const auto& key = lane->second.commands.front().key;
    if (key.host != 0)
    {
        const auto host = hosts.find(key.host);
        if (host != hosts.end() && host->second.running >= maxPerHost)
            return false;
    }
    if (key.family != 0)
    {
        const auto family = familyRunning.find(key.family);
        if (family != familyRunning.end() && family->second >= maxPerFamily)
            return false;
    }
    return true;
}

// The result points into the lane's queue, so it holds only under the lock and until that command
// is moved out.
const ZBaseProxy::ZCommandKey* ZProxyProcessorPool::zkeyOf(const Group& group) const
{
    const auto lane = lanes.find(group.ready.front());
    return lane == lanes.end() || lane->second.commands.empty() ? nullptr : &lane->second.commands.front().key;
}

// Works in two passes. The first finds the longest listed startable group whose host is not being
// passed over; the second, on every other turn of that family, looks from the back for a newer
// group of the same family. Groups A1 to A5 of one family, each listed once, are taken as A1, A5,
// A2, A4, A3.
std::deque<juce::uint64>::iterator ZProxyProcessorPool::zpickGroup(bool& newest)
{
    const juce::uint32 now = juce::Time::getMillisecondCounter();
    // Startable and not waiting behind the others for a silent host; the key of its command.
    const auto startable = [&](std::deque<juce::uint64>::iterator it, bool& silent) -> const ZBaseProxy::ZCommandKey*
    {
        const auto group = groups.find(*it);
        if (group == groups.end() || group->second.ready.empty() || !zmayStart(group->second))
            return nullptr;
        const auto* key = zkeyOf(group->second);
        const auto host = key != nullptr ? hosts.find(key->host) : hosts.end();
        // The unsigned difference stays right when the 32-bit millisecond counter wraps around.
        silent = host != hosts.end() && host->second.silent &&
                 now - group->second.listedMs < (juce::uint32) C_silentHostWaitMs;
        return key;
    };
    auto oldest = readyGroups.end(), firstSilent = readyGroups.end();
    const ZBaseProxy::ZCommandKey* oldestKey = nullptr;
    for (auto it = readyGroups.begin(); it != readyGroups.end() && oldestKey == nullptr; ++it)
    {
        bool silent = false;
        const auto* key = startable(it, silent);
        if (key != nullptr && !silent)
        {
            oldest = it;
            oldestKey = key;
        }
        else if (key != nullptr && firstSilent == readyGroups.end())
            firstSilent = it;
    }
    newest = false;
    // Silent hosts give way only to work that can start: with none, the first startable silent
    // group is taken, or end() when there is none either.
    if (oldestKey == nullptr)
        return firstSilent;
    // Every other turn of a family goes to its device listed last.
    const auto turn = newestTurns.find(oldestKey->family);
    if (turn == newestTurns.end() || !turn->second)
        return oldest;
    // Stops at the oldest group itself, which is not end() here, so stepping back first is valid.
    for (auto it = readyGroups.end(); --it != oldest;)
    {
        bool silent = false;
        const auto* key = startable(it, silent);
        if (key != nullptr && !silent && key->family == oldestKey->family)
        {
            newest = true;
            return it;
        }
    }
    // No newer group can start. newest stays false, so zwork leaves the family's next turn with
    // the newest device.
    return oldest;
}

// Each group is checked on its own and counts once, silent hosts included. Two groups after the
// last share of one host both count, so the result can be higher than what really starts.
int ZProxyProcessorPool::zcountStartable() const
{
    int count = 0;
    for (const auto key : readyGroups)
    {
        const auto group = groups.find(key);
        if (group != groups.end() && !group->second.ready.empty() && zmayStart(group->second))
            ++count;
    }
    return count;
}

bool ZProxyProcessorPool::ZisHostSilent(juce::uint32 host) const
{
    const std::lock_guard<std::mutex> guard(lock);
    const auto found = hosts.find(host);
    return found != hosts.end() && found->second.silent;
}

// Call it under the lock, after the group was listed. With 3 workers waiting and 4 startable
// groups one more worker starts; with 4 waiting none does.
void ZProxyProcessorPool::zstartWorkerIfNeeded()
{
    // A waiting worker takes the work; otherwise one more, up to the limit.
    if ((int) workers.size() >= maxWorkers || waitingWorkers >= zcountStartable())
        return;
    auto worker = std::make_unique<ZProxyProcessor>(*this);
    // The new thread stops at the lock in zwork until the caller releases it, so it cannot run
    // ahead of the bookkeeping below.
    if (!worker->startThread())
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZProxyProcessorPool: Cannot start a worker thread; the running workers go on.");
        return;
    }
    workers.push_back(std::move(worker));
    ++waitingWorkers; // counted as waiting until its loop takes the lock
    const int alive = (int) workers.size();
    // Raises the peak without ever lowering it: a failed exchange reloads peak, and the loop ends
    // once it is no longer below alive.
    for (int peak = peakThreads.load(); alive > peak && !peakThreads.compare_exchange_weak(peak, alive);)
    {
    }
}

void ZProxyProcessorPool::zwork(ZProxyProcessor& worker)
{
    std::unique_lock<std::mutex> guard(lock);
    --waitingWorkers; // the start counted it
    for (;;)
    {
        ++waitingWorkers;
        for (;;)
        {
            // Comes before the pick, so that a command which has just become due can be taken in
            // the same pass.
            const int untilDue = zqueueDueCommands();
            bool newest = false;
            if (exiting || worker.threadShouldExit() || zpickGroup(newest) != readyGroups.end())
                break;
            // A delayed command's time is checked again at least every second (the clock may move).
            if (untilDue < 0)
                workWaiting.wait(guard);
            else
                workWaiting.wait_for(guard, std::chrono::milliseconds(std::max(1, std::min(untilDue, 1000))));
        }
        --waitingWorkers;
        bool newest = false;
        // The lock has been held since the loop's own pick, so the group found there is still
        // listed.
        const auto picked = zpickGroup(newest);
        if (picked == readyGroups.end())
            return; // exiting, nothing left to start
        const juce::uint64 key = *picked;
        readyGroups.erase(picked);
        // References into an unordered_map survive insertions, so group and lane stay valid while
        // other entries are added under this lock.
        auto& group = groups[key];
        group.listed = false;
        ZBaseProxy* proxy = group.ready.front();
        group.ready.pop_front();
        auto& lane = lanes[proxy];
        lane.ready = false;
        lane.running = true;
        // Counted before the group is listed again, so a device that has just reached its limit is
        // not offered to another worker.
        ++group.running;
        // The device's next lane may go to another worker while this one runs.
        zlistGroup(key, group);
        Command command = std::move(lane.commands.front());
        lane.commands.pop_front();
        // Queued goes down and busy goes up under one hold of the lock, so ZwaitUntilIdle never
        // sees the command in neither count.
        --queuedCommands;
        ++busyWorkers;
        zcountRunning(command.key, 1);
        // The family's turns alternate: after the oldest device the newest, then the oldest again.
        if (newest)
            newestTurns.erase(command.key.family);
        else
            newestTurns[command.key.family] = true;

        guard.unlock();
        t_turn = {};
        t_turn.proxy = proxy;
        t_turn.again = command.again;
        // A first contact or online check waits only a short time for its device.
        const bool contact = proxy->ZisContactCommand(command.command);
        bool ranOut = false;
        {
            // The short wait covers just the command: it ends with this block, and ranOut is read
            // before that.
            std::optional<ZNetworkTime::ZShortWait> shortWait;
            // A device that was asked and did not answer gets only a glance more on the worker.
            if (contact)
                shortWait.emplace(command.unanswered ? ZNetworkTime::Zget().unansweredContactWaitMs
                                                     : ZNetworkTime::Zget().contactWaitMs);
            zperform(command);
            ranOut = contact && shortWait->ZranOut();
        }
        // Taken out and reset before the values are released, so a destructor that calls
        // ZreleaseProxyTurn or ZrunAgainLater no longer acts for this command.
        const ZRunningTurn turn = std::move(t_turn);
        t_turn = {};
        guard.lock();
        if (contact && command.key.host != 0)
            hosts[command.key.host].silent = ranOut; // erased below once idle and answering
        // Follows the change of silent, because this call drops the host's entry when it is idle
        // and answering.
        zcountRunning(command.key, -1);
        // The stop may have come after ZrunAgainLater said Zqueued; the command is then dropped
        // here and its note logged.
        const bool again = turn.runAgain && !stopping;
        if (!again)
        {
            // Objects the command held go on this thread, before it is counted done.
            guard.unlock();
            command.values.clear();
            if (turn.runAgain)
                ZLogger::Zlog(ZLOG_ERROR, turn.droppedNote);
            guard.lock();
        }

        --busyWorkers;
        if (!turn.released)
            zendTurn(proxy);
        // The entry still exists: a group with a running command is erased neither by a stop nor
        // by another worker.
        auto& ranGroup = groups[key];
        --ranGroup.running;
        zlistGroup(key, ranGroup);
        if (ranGroup.running == 0 && ranGroup.ready.empty())
            spareGroups.erase(groups, key);
        // Its host's and family's shares are free again: a waiting group may start now.
        if (!readyGroups.empty())
        {
            zstartWorkerIfNeeded();
            // This worker takes one of the startable groups itself; a waiting worker each of the others.
            const int others = std::min(zcountStartable() - 1, waitingWorkers);
            for (int i = 0; i < others; ++i)
                workWaiting.notify_one();
        }
        if (again)
        {
            // Still in flight: the proxy stays until it has run again or was dropped.
            ++command.again;
            command.probed = false; // asked again when it runs again
            command.unanswered = false;
            Delayed later;
            later.command = std::move(command);
            later.group = key;
            later.delayMs = turn.againDelayMs;
            // The pause counts from the end of the command, not from its call of ZrunAgainLater.
            later.dueMs = ZProxyClock::Zget().ZnowMs() + later.delayMs;
            later.droppedNote = turn.droppedNote;
            delayed.push_back(std::move(later));
        }
        else
        {
            // Last: once its count is 0 the owner may delete the proxy.
            --proxy->commandsInFlight;
        }
        idleChanged.notify_all();
        // The proxy may be gone once its count is 0: only the removed ones are looked at.
        if (!again && !removedProxies.empty())
        {
            std::vector<std::shared_ptr<ZBaseProxy>> idle;
            ztakeIdleRemoved(idle);
            if (!idle.empty())
            {
                guard.unlock();
                // The empty lambda only carries the proxies; dropping it on the message thread
                // lets go of them there. It is posted unlocked because a proxy's destructor may
                // call the pool.
                ZThreadRules::ZpostToMessageThread([held = std::move(idle)] {});
                guard.lock();
            }
        }
    }
}

// Only moves the holds out, so the caller decides where the proxies are deleted and can release
// the lock first.
void ZProxyProcessorPool::ztakeIdleRemoved(std::vector<std::shared_ptr<ZBaseProxy>>& idle)
{
    for (auto it = removedProxies.begin(); it != removedProxies.end();)
        if ((*it)->commandsInFlight.load() == 0)
        {
            idle.push_back(std::move(*it));
            it = removedProxies.erase(it);
        }
        else
            ++it;
}

// The owner must queue nothing more for the proxy after this call, since the lanes keep a plain
// pointer that does not hold it alive.
void ZProxyProcessorPool::ZdeleteWhenIdle(std::shared_ptr<ZBaseProxy> proxy)
{
    auto* pool = ZgetInstance();
    if (proxy == nullptr || pool == nullptr)
        return; // deleted here
    // Declared outside the locked block, so that a proxy deleted here goes after the lock is free.
    std::shared_ptr<ZBaseProxy> idle;
    {
        const std::lock_guard<std::mutex> guard(pool->lock);
        // Counts rise and fall under the lock.
        if (proxy->commandsInFlight.load() > 0)
            pool->removedProxies.push_back(std::move(proxy));
        else
            idle = std::move(proxy);
    }
}

int ZProxyProcessorPool::ZgetNumProxiesWaitingForDeletion() const
{
    const std::lock_guard<std::mutex> guard(lock);
    return (int) removedProxies.size();
}

// Needs the lock. The lane exists because a stop keeps running lanes; after the erase the
// reference must not be used.
void ZProxyProcessorPool::zendTurn(ZBaseProxy* proxy)
{
    auto& lane = lanes[proxy];
    lane.running = false;
    if (!lane.commands.empty())
        zmarkReady(proxy, lane);
    else
        spareLanes.erase(lanes, proxy);
}

// Reused map nodes still carry their last values, so a field added to Lane must be reset here as
// well.
void ZProxyProcessorPool::zreset(Lane& lane)
{
    lane.commands.clear();
    lane.group = 0;
    lane.running = false;
    lane.ready = false;
    lane.probing = 0;
}

// As for Lane: a new field of Group needs its reset here, or a device would start with another
// one's leftovers.
void ZProxyProcessorPool::zreset(Group& group)
{
    group.ready.clear();
    group.running = 0;
    group.listed = false;
    group.key = {};
    group.listedMs = 0;
}

void ZProxyProcessorPool::ZreleaseProxyTurn(ZBaseProxy* proxy)
{
    if (t_workerOf == nullptr || proxy == nullptr || t_turn.proxy != proxy || t_turn.released)
        return;
    // Tells zwork not to end the turn again, which by then could belong to the proxy's next
    // command. The worker still counts against the device, host and family until this command
    // returns.
    t_turn.released = true;
    const std::lock_guard<std::mutex> guard(t_workerOf->lock);
    t_workerOf->zendTurn(t_turn.proxy);
}

ZProxyProcessorPool::ZAgain ZProxyProcessorPool::ZrunAgainLater(ZBaseProxy* proxy, int delayMs,
                                                                const juce::String& droppedNote)
{
    if (t_workerOf == nullptr || proxy == nullptr || t_turn.proxy != proxy)
        return ZAgain::ZnotPooled;
    // Takes the pool's lock, so this must not be called with that lock held.
    if (t_workerOf->ZisStopping())
        return ZAgain::Zstopping;
    // Only notes the wish; zwork acts on it when the command returns. A second call in the same
    // command replaces the delay and the note.
    t_turn.runAgain = true;
    t_turn.againDelayMs = std::max(0, delayMs);
    t_turn.droppedNote = droppedNote;
    return ZAgain::Zqueued;
}

int ZProxyProcessorPool::ZgetRunAgainCount(ZBaseProxy* proxy)
{
    return t_workerOf != nullptr && proxy != nullptr && t_turn.proxy == proxy ? t_turn.again : 0;
}

void ZProxyProcessorPool::zperform(Command& command)
{
    ZBaseProxy* proxy = command.proxy;
    proxy->ZpreppareProxyObjectForAsyncProcessing();
    // Null when the command is no task; a task with an empty run is passed over without a log.
    if (auto* task = ZProxyTask::ZtaskOf(command.command, command.values))
    {
        if (task->run)
            task->run();
    }
    else if (command.values.size() <= (size_t) ZBaseProxy::C_maxCommandValues)
        proxy->ZperformRemoteCommand(command.command, command.values);
    else
        ZLogger::Zlog(ZLOG_ERROR, "ZProxyProcessor->run: Invalid number of argument :" +
                                      juce::String((int) command.values.size()) + " Operation Skipped");
    // Also reached after a skipped command, so it pairs with the call at the top on each of the
    // three paths.
    proxy->ZfinishProxyObjectForAsyncProcessing();
}

// May be called again, as the destructor does after an earlier stop: the queues are then empty and
// nothing more is dropped or logged.
void ZProxyProcessorPool::Zstop()
{
    // Both lists outlive the lock, because releasing the commands' values may run code that needs
    // it.
    std::vector<Command> dropped;
    std::vector<Delayed> droppedLater;
    std::unique_lock<std::mutex> guard(lock);
    stopping = true;
    // Set beside stopping so that pauses on the workers can see the stop without taking the lock.
    stopAsked = true;
    for (auto& later : delayed)
        --later.command.proxy->commandsInFlight;
    droppedLater.swap(delayed);
    for (auto it = lanes.begin(); it != lanes.end();)
    {
        auto& lane = it->second;
        for (auto& command : lane.commands)
        {
            --command.proxy->commandsInFlight;
            dropped.push_back(std::move(command));
        }
        lane.commands.clear();
        lane.ready = false;
        if (lane.probing != 0 && prober != nullptr)
            prober->Zcancel(lane.probing);
        lane.probing = 0;
        // A running lane stays, as its worker still ends the turn through zendTurn.
        it = lane.running ? std::next(it) : lanes.erase(it);
    }
    queuedCommands = 0;
    probingCommands = 0;
    readyGroups.clear();
    for (auto it = groups.begin(); it != groups.end();)
    {
        it->second.ready.clear();
        it->second.listed = false;
        // Groups with running commands stay so that zwork can count them down.
        it = it->second.running > 0 ? std::next(it) : groups.erase(it);
    }
    idleChanged.notify_all();
    guard.unlock();
    // The running commands' pauses end now.
    ZProxyClock::ZwakePauses();
    if (!dropped.empty())
        ZLogger::Zlog(ZLOG_WARNING, "ZProxyProcessorPool->Zstop: " + juce::String((int) dropped.size()) +
                                        " queued proxy command(s) dropped: the program is shutting down.");
    for (const auto& later : droppedLater)
        ZLogger::Zlog(ZLOG_ERROR, later.droppedNote.isNotEmpty()
                                      ? later.droppedNote
                                      : juce::String("ZProxyProcessorPool->Zstop: a proxy command waiting to run "
                                                     "again dropped: the program is shutting down."));
    dropped.clear(); // the values' objects are released without the lock
    droppedLater.clear();
    // Proxies whose last command was dropped are deleted here, on the stopping thread and after
    // the lock is released.
    std::vector<std::shared_ptr<ZBaseProxy>> idle;
    {
        const std::lock_guard<std::mutex> relock(lock);
        ztakeIdleRemoved(idle);
    }
}

// Must not be called by a pooled command: it counts as busy itself, so the wait would never end.
void ZProxyProcessorPool::ZstopAndDrain()
{
    Zstop();
    std::unique_lock<std::mutex> guard(lock);
    const auto slow = std::chrono::steady_clock::now() + std::chrono::milliseconds(C_slowStopMs);
    if (!idleChanged.wait_until(guard, slow, [this] { return busyWorkers == 0; }))
    {
        ZLogger::Zlog(ZLOG_WARNING, "ZProxyProcessorPool->ZstopAndDrain: " + juce::String(busyWorkers) +
                                        " proxy command(s) still running after 2 s; waiting for them to end.");
        // Has no time limit, because a running command still uses its proxy, which may be deleted
        // after this returns.
        idleChanged.wait(guard, [this] { return busyWorkers == 0; });
    }
}

bool ZProxyProcessorPool::ZisStopping() const
{
    const std::lock_guard<std::mutex> guard(lock);
    return stopping;
}

void ZProxyProcessorPool::ZwaitUntilIdle()
{
    // Only this pool's own workers are turned away; a worker of another pool may wait here.
    if (t_workerOf == this)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZProxyProcessorPool->ZwaitUntilIdle: called by a pooled command; not waiting for "
                                  "itself.");
        return;
    }
    std::unique_lock<std::mutex> guard(lock);
    // An accepted command is in one of these three places whenever the lock is free, so all three
    // being empty means no work is left.
    idleChanged.wait(guard, [this] { return busyWorkers == 0 && queuedCommands == 0 && delayed.empty(); });
}

bool ZProxyProcessorPool::ZwaitUntilIdle(int timeoutMs)
{
    if (t_workerOf == this)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZProxyProcessorPool->ZwaitUntilIdle: called by a pooled command; not waiting for "
                                  "itself.");
        return false;
    }
    std::unique_lock<std::mutex> guard(lock);
    // A negative time counts as 0, which only checks the present state.
    return idleChanged.wait_for(guard, std::chrono::milliseconds(juce::jmax(0, timeoutMs)),
                                [this] { return busyWorkers == 0 && queuedCommands == 0 && delayed.empty(); });
}

int ZProxyProcessorPool::ZgetNumBusyWorkers() const
{
    const std::lock_guard<std::mutex> guard(lock);
    return busyWorkers;
}

int ZProxyProcessorPool::ZgetNumQueuedCommands() const
{
    const std::lock_guard<std::mutex> guard(lock);
    return queuedCommands;
}

int ZProxyProcessorPool::ZgetNumProbingCommands() const
{
    const std::lock_guard<std::mutex> guard(lock);
    return probingCommands;
}

int ZProxyProcessorPool::ZgetNumDelayedCommands() const
{
    const std::lock_guard<std::mutex> guard(lock);
    return (int) delayed.size();
}

bool ZProxyProcessorPool::Zpause(int milliseconds)
{
    // On a worker this also ends at its own pool's stop, through the flag that run handed to the
    // clock.
    return ZProxyClock::ZwaitUnlessStopped(milliseconds);
}

void ZProxyProcessorPool::ZstopPauses()
{
    ZProxyClock::ZstopPauses();
}

void ZProxyProcessorPool::ZcreateInstance(int cpus)
{
    // Undoes an earlier ZstopPauses, so that commands of a new pool in the same process can pause
    // again.
    ZProxyClock::ZresumePauses();
    jassert(C_Singleton.load() == nullptr);
    // The assertion works only in debug builds; this check keeps an existing pool in release
    // builds as well.
    if (C_Singleton.load() == nullptr)
        C_Singleton.set(std::make_unique<ZProxyProcessorPool>(ZworkerCountFor(cpus)));
}

void ZProxyProcessorPool::ZdeleteInstance()
{
    C_Singleton.take();
}
