#pragma once
// Asks devices whether they answer at all, many at once on one thread: a connect that does not
// block, one request, and a wait for the first byte of a reply, each at most the given time.
// A device that announced itself and then holds its connection costs a socket here, not a
// worker of the proxy pool.
#include <juce_core/juce_core.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <unordered_set>
#include <thread>
#include <vector>

class ZContactProbe
{
public:
    struct ZTarget
    {
        juce::String address; // IPv4
        int port = 0;
        juce::MemoryBlock request; // sent once connected
        const char* who = "device"; // the family named when refused for the open-file reserve
    };
    enum class ZOutcome
    {
        Zanswered, // a reply byte came
        Zrefused,  // no connection (refused, unreachable, not allowed, past the open-file reserve,
                   // closed without a reply)
        ZranOut    // nothing within the wait
    };
    using ZDone = std::function<void(juce::uint64 id, ZOutcome)>;

    // Most probes in flight at once; more wait for a free one.
    static constexpr int C_maxInFlight = 256;

    ZContactProbe();
    // Ends the thread; the probes not ended report nothing.
    ~ZContactProbe();

    // Starts a probe waiting at most waitMs; done runs on the probe's thread, without its lock,
    // with the id returned here (never 0).
    juce::uint64 Zstart(ZTarget target, int waitMs, ZDone done);
    // Forgets a probe: its done does not run (unless it runs now).
    void Zcancel(juce::uint64 id);
    int ZgetNumInFlight() const;
    // Whether the probe's target took its connection and the request went (an address that only
    // forges datagrams never takes one): its answer is on its way.
    bool ZisConnected(juce::uint64 id) const;

private:
    struct Probe
    {
        juce::uint64 id = 0;
        ZTarget target;
        int waitMs = 0;
        ZDone done;
        int fd = -1;
        size_t sent = 0;
        juce::uint32 deadline = 0;
    };
    void zrun();
    static bool zopen(Probe& probe, int open);

    mutable std::mutex lock;
    std::condition_variable changed;
    std::vector<Probe> waiting; // not started yet
    std::vector<Probe> running;        // the thread's own
    size_t opening = 0; // taken from waiting, being opened without the lock
    size_t runningCount = 0;
    std::unordered_set<juce::uint64> cancelled; // running probes whose done must not run
    std::unordered_set<juce::uint64> connected; // running probes whose request went
    juce::uint64 nextId = 1;
    bool exiting = false;
    int wakeRead = -1, wakeWrite = -1; // a pipe that wakes the poll
    std::thread thread;
};
