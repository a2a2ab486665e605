#pragma once
// A fixed set of service threads that watch many stream sockets at once with poll(2): each
// thread walks the connections given to it, so the thread count never grows with devices.
#include <juce_core/juce_core.h>

#include <atomic>
#include <memory>
#include <vector>

// The background work of one connection, done by a pool thread. A turn never blocks on a
// socket or on a lock another thread may hold long (try-lock and skip instead).
class ZSocketServiceClient
{
public:
    virtual ~ZSocketServiceClient() = default;
    // The raw socket to watch for reading now, or -1 when none.
    virtual int ZgetServiceSocket() = 0;
    // Whether that socket is also watched for writing (read with the socket, atomics only).
    virtual bool ZwantsServiceWrite() { return false; }
    // One turn; readable tells whether the socket has data, was closed or (when asked for) can
    // take bytes. Returns the milliseconds until the next turn wanted without data (0 or more).
    virtual int ZserviceTurn(bool readable) = 0;
};

class ZSocketServicePool
{
public:
    // threadCount service threads named "<name> <n>"; a turn is given at least every maxWaitMs.
    ZSocketServicePool(const juce::String& name, int threadCount, int maxWaitMs);
    // Stops the threads; one still in a turn is left to end it by itself (see Zstop).
    ~ZSocketServicePool();

    // A few threads per machine, whatever the number of connections.
    static int ZdefaultThreadCount();
    // The pool of that name the process shares (ZdefaultThreadCount threads, a turn at least each
    // second): made on the first call, stopped when the last holder lets it go.
    static std::shared_ptr<ZSocketServicePool> ZgetShared(const juce::String& name);

    // Starts serving the client on the least loaded thread; false after a stop (ignored). A
    // shared client is held by the pool while served and by a turn while it runs, so its owner
    // may let it go at any time; a plain one must outlive its service (see ZremoveIfIdle).
    bool Zadd(std::shared_ptr<ZSocketServiceClient> client);
    bool Zadd(ZSocketServiceClient* client);
    // Stops serving the client unless a thread is in one of its turns now; true when it is no
    // longer served (or never was): a plain client may then be deleted.
    bool ZremoveIfIdle(ZSocketServiceClient* client);
    // Stops serving a shared client at once; a turn of it in progress ends holding it.
    void Zremove(ZSocketServiceClient* client);
    // Makes the client's thread look at it again at once (its socket or timing changed).
    void Zwake(ZSocketServiceClient* client);
    // Stops every thread within timeoutMs; false when one is still in a turn: that thread is then
    // left to finish the turn and end by itself, holding what it serves until then (the pool may
    // be deleted meanwhile, from any thread, its own ones included).
    bool Zstop(int timeoutMs);

    int ZgetThreadCount() const;

private:
    class Worker;
    struct Entry
    {
        std::shared_ptr<ZSocketServiceClient> client;
        juce::int64 nextTurnMs = 0;
        bool inTurn = false;  // a thread runs its turn now: not removed meanwhile
        bool woken = false;   // asked for a turn during a pass
        bool removed = false; // no longer served
    };
    // What the threads share with the pool; a thread left running past a stop keeps it.
    struct Shared
    {
        explicit Shared(int waitMs) : maxWaitMs(waitMs) {}
        juce::CriticalSection lock;
        const int maxWaitMs;
    };
    Worker* zfindWorker(ZSocketServiceClient* client) const; // under lock
    // Takes the client's entry out of its worker; with onlyIfIdle one in a turn stays (false).
    bool ztakeEntry(ZSocketServiceClient* client, bool onlyIfIdle, std::shared_ptr<Entry>& gone);

    const std::shared_ptr<Shared> shared;
    std::vector<std::shared_ptr<Worker>> workers;
    std::atomic<bool> stopped{false};
};
