#pragma once
// Runs the "DevInfo" exchanges that heartbeats of new devices call for, off the UDP processor
// threads and without a thread per exchange: one thread connects, sends and reads every
// exchange at once on non-blocking sockets, each within its own connect and reply limits. A
// peer that never answers therefore holds a socket of its own, never the discovery of another
// device. The outcomes are handled on a few handler threads of the pool, so a handler that
// connects or waits holds up no exchange. At most one exchange per device and per host at once
// (until its outcome was handled), and a bounded number in all; one asked for while all are
// taken waits for a free one up to a heartbeat period (four per exchange may wait).
#include "core/ZWorkerPool.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

class ZTolmarDeviceInfoPool
{
public:
    // One device's heartbeat settings, as the exchange and its failure report need them.
    struct Job
    {
        juce::uint64 macKey = 0;
        juce::String ip;
        int controlPort = 0;
        juce::String gateway;
        juce::String subnet;
        bool dhcp = false;
        int status = 0;
    };
    // The device's reply frame (valid during the call), on a handler thread of the pool.
    using ReplyHandler = std::function<void(const Job&, const juce::uint8* frame, juce::uint32 length)>;
    // No reply: the connection failed, closed or the reply limit passed (never after a stop); on
    // a handler thread.
    using FailureHandler = std::function<void(const Job&)>;

    ZTolmarDeviceInfoPool(ReplyHandler onReply, FailureHandler onFailure, int maxExchanges);
    ~ZTolmarDeviceInfoPool();

    // Starts the exchange with the request frame, or lets it wait for a free one; false when the
    // device or its host has one under way or waiting, all are taken and four times as many wait, the pool is
    // stopped, or the host's port refused a connection lately (it is left alone as long as the
    // network's refused-peer pause). One that waited a heartbeat period is dropped unreported.
    bool Zsubmit(const Job& job, const void* request, juce::uint32 length);
    // Takes exchanges again after a stop.
    void Zstart();
    // Drops every exchange (sockets closed, no handler called from now on) and ends the thread
    // (bounded by the server stop limit); the handlers under way are waited for. Not from a
    // handler.
    void Zstop();
    bool ZisStopping() const;

    // The exchanging thread: 1 once an exchange was asked for, 0 when stopped.
    int ZgetThreadCount() const;
    // Devices whose exchange is under way, waiting or being handled.
    int ZgetPendingCount() const;
    // Hosts left alone for their refused-port pause (those whose pause ended go within a second).
    int ZgetPausedHostCount() const;

private:
    class Exchanger;
    struct Exchange;
    friend class Exchanger;
    void zrun(Exchanger& thread);
    // The steps of the thread's pass, in order.
    struct Run;
    bool ztakeSubmitted(Run& run);
    void zstartConnections(Run& run);
    void zwaitForSockets(Run& run);
    void zadvance(Run& run, std::unique_ptr<Exchange>& exchange, short revents);
    void zsendRequest(Run& run, std::unique_ptr<Exchange>& exchange);
    void zreadReply(Run& run, std::unique_ptr<Exchange>& exchange);
    bool zhandOutcomes(Run& run);
    void zhandOver(std::unique_ptr<Exchange>& exchange, std::function<void(const Job&)> call);
    void zhandle(const Job& job, const std::function<void(const Job&)>& call);
    void zwake();

    const ReplyHandler onReply;
    const FailureHandler onFailure;
    const int maxExchanges;

    mutable std::mutex lock;
    std::vector<std::unique_ptr<Exchange>> incoming; // submitted, not yet taken by the thread
    std::vector<std::unique_ptr<Exchange>> waiting;  // submitted while all were taken, oldest first
    int running = 0;                                 // incoming and under way
    std::set<juce::uint64> pendingDevices;
    std::set<juce::String> pendingHosts;
    std::map<juce::String, juce::int64> refusedUntilMs; // "host:port" -> end of its pause
    juce::int64 nextPruneMs = 0;                        // when ended pauses are next let go
    std::unique_ptr<Exchanger> thread;
    int wakeFd = -1;
    bool stopping = false;
    ZWorkerPool handlers; // after what the handlers use: it goes first
};
