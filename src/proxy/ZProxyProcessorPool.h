#pragma once
// The workers that run pooled proxy commands off the caller's thread: a fixed number of
// threads, a few per core, started as work comes and kept until the pool ends. Commands wait
// in one queue per proxy, so a proxy's commands run one at a time in the order given, while
// other proxies' commands run beside them. The commands of one device (ZgetCommandGroup) hold
// at most half the workers at once, those of one host (ZgetCommandKey) at most a quarter and
// those of one family at most half, and devices with work waiting take turns, so a slow or
// unanswering device, host or family never holds the others' commands. A host whose first
// contact or online check ran out of time waits behind the hosts that answer, and every other
// free worker goes to the device whose turn came last, so a device announced while many
// unanswering ones wait is read at once. A contact command whose proxy names a probe
// (ZgetContactProbe) takes no worker until its device was asked whether it answers, off the
// workers (ZContactProbe), so hosts that hold their connections hold sockets, not workers.
// Created and deleted by the proxy layer's start-up and shutdown; the shutdown stops the pool
// before the proxies go.
#include <juce_core/juce_core.h>
#include "core/ZOwned.h"
#include "network/transport/ZContactProbe.h"

#include "proxy/ZBaseProxy.h"
#include "proxy/ZProxyClock.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

class ZProxyProcessorPool;

// One worker: a thread named "Proxy_Processor" that runs the pool's commands, one at a time,
// and waits for work between them.
class ZProxyProcessor : public juce::Thread
{
public:
    explicit ZProxyProcessor(ZProxyProcessorPool& owner);
    ~ZProxyProcessor() override;

private:
    void run() override;

    ZProxyProcessorPool& pool;

    JUCE_DECLARE_NON_COPYABLE(ZProxyProcessor)
};

class ZProxyProcessorPool : private ZProxyClock::Listener
{
public:
    // Twice the cores, at least four.
    static int ZworkerCountFor(int cpus);
    static int ZdefaultWorkerCount();
    // How long a host that ran out of time waits behind the others at most (real time).
    static constexpr int C_silentHostWaitMs = 10000;

    explicit ZProxyProcessorPool(int maxWorkers = ZdefaultWorkerCount());
    // Stops the pool (ZstopAndDrain), then ends every worker.
    ~ZProxyProcessorPool() override;

    // Queues the command behind the proxy's earlier ones and returns at once. The proxy counts
    // it as in flight from here until its finish hook has run (or it was dropped by a stop).
    // False for a null proxy and once the pool is stopping.
    bool ZrunCommand(ZBaseProxy* proxy, ZProxyCommandType command, ZProxyValues values);

    // Refuses commands from now on and drops the queued ones that have not started (logged
    // once) and those waiting to run again (each logs its note); the running ones go on.
    void Zstop();
    // Zstop, then waits until the running commands have ended; logs once when that takes over
    // two seconds.
    void ZstopAndDrain();
    bool ZisStopping() const;

    // Blocks until no command is queued, running or waiting to run again (real time). On a
    // worker it returns at once (logged): the command calling it would wait for itself.
    void ZwaitUntilIdle();
    // The same, for at most the given time; false when work is still left then.
    bool ZwaitUntilIdle(int timeoutMs);

    int ZgetMaxWorkers() const { return maxWorkers; }
    // Most workers of one device running at once.
    int ZgetMaxWorkersPerGroup() const { return maxPerGroup; }
    // Most workers of one host, and of one family, running at once.
    int ZgetMaxWorkersPerHost() const { return maxPerHost; }
    int ZgetMaxWorkersPerFamily() const { return maxPerFamily; }
    // Whether the host's last first contact or online check ran out of time unanswered.
    bool ZisHostSilent(juce::uint32 host) const;
    int ZgetNumBusyWorkers() const;
    // Commands waiting for a worker.
    int ZgetNumQueuedCommands() const;
    // First contacts and online checks whose device is asked off the workers whether it answers.
    int ZgetNumProbingCommands() const;
    // Commands waiting for their time to run again (ZrunAgainLater).
    int ZgetNumDelayedCommands() const;
    // Commands taken since the pool was made.
    juce::int64 ZgetNumCommandsTaken() const { return taken.load(); }
    // The most worker threads alive at once.
    int ZgetPeakThreads() const { return peakThreads.load(); }

    // Called by a pooled command of proxy: the rest of it (a pause after a write, retries) may
    // run beside the proxy's next command, which may start now. Nothing elsewhere (another
    // thread, another proxy's command, a direct command).
    static void ZreleaseProxyTurn(ZBaseProxy* proxy);

    // How ZrunAgainLater answers.
    enum class ZAgain
    {
        Zqueued,    // the command runs again once the pause is over
        ZnotPooled, // not a pooled command of the proxy: the caller pauses itself
        Zstopping   // the pool is stopping: the command gives up
    };
    // Called by a pooled command of proxy that must run again after a pause (a retry): once it
    // returns, the pool keeps it (same command and values), no worker waiting, and queues it
    // behind the proxy's commands when delayMs have passed on the proxy clock. Its turn ends when
    // it returns, so the proxy's next commands run meanwhile. A stop drops it and logs
    // droppedNote at ERROR.
    static ZAgain ZrunAgainLater(ZBaseProxy* proxy, int delayMs, const juce::String& droppedNote);
    // How many times the calling pooled command of proxy was queued again by ZrunAgainLater (0
    // the first time, and outside the pool).
    static int ZgetRunAgainCount(ZBaseProxy* proxy);

    // A pause inside a pooled command (a retry's wait): false, at once, once the proxy layer is
    // shutting down, so the command gives up instead of holding the shutdown.
    static bool Zpause(int milliseconds);
    // Called first by the proxy layer's shutdown: every pause ends and later ones return false.
    static void ZstopPauses();

    // An owner's last hold of a proxy it removed: deleted at once when none of its commands is
    // queued or running, else kept until the last one ends and then deleted on the message
    // thread (or by the pool's stop). Without a pool it is deleted at once.
    static void ZdeleteWhenIdle(std::shared_ptr<ZBaseProxy> proxy);
    // Removed proxies still waiting for their commands to end.
    int ZgetNumProxiesWaitingForDeletion() const;

    // The pool of the running program, or null outside start-up and shutdown.
    static ZProxyProcessorPool* ZgetInstance() { return C_Singleton.load(); }
    // The program's pool, sized for the given number of cores (the start-up hands it in).
    static void ZcreateInstance(int cpus);
    static void ZdeleteInstance();

private:
    friend class ZProxyProcessor;

    struct Command
    {
        ZBaseProxy* proxy = nullptr;
        ZProxyCommandType command = 0;
        ZProxyValues values;
        int again = 0; // times queued again by ZrunAgainLater
        ZBaseProxy::ZCommandKey key;
        // A contact command's device is asked first whether it answers (ZgetContactProbe).
        std::shared_ptr<const ZContactProbe::ZTarget> probe;
        bool probed = false;   // asked this time
        bool unanswered = false; // the asking ran out of time
    };
    // A command waiting for its time to run again.
    struct Delayed
    {
        Command command;
        juce::uint64 group = 0;
        juce::int64 dueMs = 0; // on the proxy clock
        juce::int64 delayMs = 0;
        juce::String droppedNote;
    };
    // The commands of one proxy, run one at a time in order.
    struct Lane
    {
        std::deque<Command> commands;
        juce::uint64 group = 0;
        bool running = false; // a worker runs its front command
        bool ready = false;   // listed in its group's ready lanes
        juce::uint64 probing = 0; // its front command's device is being asked (the probe's id)
    };
    // The lanes of one device.
    struct Group
    {
        std::deque<ZBaseProxy*> ready; // lanes with a command waiting and none running, in turn
        int running = 0;
        bool listed = false; // in readyGroups
        ZBaseProxy::ZCommandKey key; // of the command queued last
        juce::uint32 listedMs = 0;   // when it was listed (real time)
    };
    // What the running commands of one host hold, and how it answered.
    struct Host
    {
        int running = 0;
        bool silent = false; // its last contact command ran out of time
    };

    // Nodes of a map whose keys come and go with each command, kept (a bounded few) so that the
    // next key takes one instead of allocating. A kept node's value is emptied by reset.
    template <class Map>
    struct SpareNodes
    {
        static constexpr size_t C_kept = 64;
        std::vector<typename Map::node_type> nodes;

        template <class Reset>
        typename Map::mapped_type& get(Map& map, const typename Map::key_type& key, Reset reset)
        {
            if (const auto found = map.find(key); found != map.end())
                return found->second;
            if (nodes.empty())
                return map[key];
            auto node = std::move(nodes.back());
            nodes.pop_back();
            node.key() = key;
            reset(node.mapped());
            return map.insert(std::move(node)).position->second;
        }
        void erase(Map& map, const typename Map::key_type& key)
        {
            auto node = map.extract(key);
            if (!node.empty() && nodes.size() < C_kept)
                nodes.push_back(std::move(node));
        }
    };
    static void zreset(Lane& lane);
    static void zreset(Group& group);
    Lane& zlaneAt(ZBaseProxy* proxy) { return spareLanes.get(lanes, proxy, [](Lane& l) { zreset(l); }); }
    Group& zgroupAt(juce::uint64 key) { return spareGroups.get(groups, key, [](Group& g) { zreset(g); }); }

    // A worker's loop: takes the next command, runs it, gives its lane back; ends on exit.
    void zwork(ZProxyProcessor& worker);
    static void zperform(Command& command);
    // Under the lock: lists the lane, or first asks its front command's device whether it answers.
    void zmarkReady(ZBaseProxy* proxy, Lane& lane);
    // The asking of a lane's device ended (on the probe's thread).
    void zprobeEnded(ZBaseProxy* proxy, juce::uint64 id, ZContactProbe::ZOutcome outcome);
    // The proxy's running command gave its turn back: its next one may start.
    void zendTurn(ZBaseProxy* proxy);
    void zlistGroup(juce::uint64 key, Group& group);
    void zstartWorkerIfNeeded();
    // Under the lock: whether the group's next command may start now (its host's and family's
    // shares), and the listed group a free worker takes (readyGroups.end() when none may).
    bool zmayStart(const Group& group) const;
    // newest: the group was taken on its family's turn for the device listed last.
    std::deque<juce::uint64>::iterator zpickGroup(bool& newest);
    const ZBaseProxy::ZCommandKey* zkeyOf(const Group& group) const;
    int zcountStartable() const;
    // Under the lock: the running counts of a command's host and family.
    void zcountRunning(const ZBaseProxy::ZCommandKey& key, int change);
    // Under the lock: queues the delayed commands whose time has come; the real milliseconds
    // until the next one is due (-1 when none waits).
    int zqueueDueCommands();
    // Under the lock: puts a command of the lane group behind the proxy's queued ones.
    void zenqueue(Command command, juce::uint64 group);
    void ZproxyClockMoved() override;
    // Under the lock: moves the waiting removed proxies with no command in flight to idle.
    void ztakeIdleRemoved(std::vector<std::shared_ptr<ZBaseProxy>>& idle);

    const int maxWorkers;
    const int maxPerGroup;
    const int maxPerHost;
    const int maxPerFamily;
    mutable std::mutex lock;
    std::condition_variable workWaiting; // a group was listed, or the workers must end
    std::condition_variable idleChanged; // a command ended or was dropped
    std::unordered_map<ZBaseProxy*, Lane> lanes;
    std::unordered_map<juce::uint64, Group> groups;
    std::deque<juce::uint64> readyGroups; // devices with a command to start and a worker to spare
    SpareNodes<std::unordered_map<ZBaseProxy*, Lane>> spareLanes;
    SpareNodes<std::unordered_map<juce::uint64, Group>> spareGroups;
    std::unordered_map<juce::uint32, Host> hosts;       // hosts running a command or silent
    std::unordered_map<juce::uint64, int> familyRunning; // running commands by family
    SpareNodes<std::unordered_map<juce::uint32, Host>> spareHosts;
    SpareNodes<std::unordered_map<juce::uint64, int>> spareFamilies;
    std::unordered_map<juce::uint64, bool> newestTurns; // families whose next turn is the newest device's
    std::vector<Delayed> delayed;
    std::vector<std::unique_ptr<ZProxyProcessor>> workers;
    std::unique_ptr<ZContactProbe> prober; // made at the first contact command
    int probingCommands = 0;
    std::vector<std::shared_ptr<ZBaseProxy>> removedProxies; // ZdeleteWhenIdle, commands in flight
    int waitingWorkers = 0;
    int* deferredWakes = nullptr; // set under the lock: wakes counted here, given once it is released
    int busyWorkers = 0;
    int queuedCommands = 0;
    bool stopping = false;
    bool exiting = false;
    std::atomic<bool> stopAsked{false}; // stopping, read by the workers' pauses without the lock
    std::atomic<juce::int64> taken{0};
    std::atomic<int> peakThreads{0};

    static ZSharedInstance<ZProxyProcessorPool> C_Singleton;

    JUCE_DECLARE_NON_COPYABLE(ZProxyProcessorPool)
};
