#pragma once
// The network layer's two seams: the times it waits and counts, and the environment it sends
// into (local interfaces, broadcast destinations, well-known ports). Both hold the product's
// values unless a test replaces them.
#include <juce_core/juce_core.h>

#include <atomic>
#include <map>

// Times in milliseconds unless named otherwise.
struct ZNetworkTimes
{
    int tickMs = 1000;               // the network tick
    int watchdogCheckMs = 1000;      // the watchdog's check interval
    int watchdogLimitMs = 4000;      // a tick missing this long restarts the timer
    int connectMs = 3000;            // TCP connect time-out
    int writeWaitMs = 3000;          // wait for a socket to take data
    int replyBudgetMs = 55000;       // a request's whole wait for its reply
    int replyPollMs = 20;            // one poll of a reply wait
    int busyPauseMs = 5000;          // pause after a device answered busy
    int keepAliveMs = 5000;          // keep-alive interval of device connections
    int failedConnectTicks = 30;     // ticks a peer that refused a connect is left alone
    int handedThreadStopMs = 10000;  // stop limit of a thread handed to the clean-up
    int serverThreadStopMs = 120000; // stop limit of server and connection threads
    int listenRetryPauseMs = 1000;   // pause after a failed listen
    int stopCheckMs = 1000;          // re-check interval of a client stop waiting for users
    // A first contact's or online check's wait for a connect or a reply, until the device first
    // answers: as long as a connect's own, so a lost connect request or first reply sent again
    // over a slow link still comes in time.
    int contactWaitMs = 3000;
    int unansweredContactWaitMs = 250; // the same, once the device was asked and did not answer in that time
    // Asking a device off the workers whether it answers: long enough for a lost connect request
    // sent again (after 1 s) and a lost first reply.
    int contactProbeWaitMs = 3000;
};

// Bounds on the threads and queues a server may grow to.
struct ZNetworkLimits
{
    int maxTCPConnections = 64;   // connections of one TCP server at once; more are refused
    int maxUDPProcessors = 16;    // processor threads of one UDP server
    int maxUDPQueued = 256;       // datagrams waiting for a processor; more are dropped
    int maxDeviceInfoQueued = 64; // device-information exchanges at once (one per host); more: asked later
};

class ZNetworkTime
{
public:
    static const ZNetworkTimes& Zget() { return *current.load(); }
    // Replaces the times (tests); the previous ones come back with Zrestore.
    static void Zset(const ZNetworkTimes& times);
    static void Zrestore();

    static const ZNetworkLimits& Zlimits() { return *currentLimits.load(); }

    // A request's whole wait for its reply and its connect time-out on this thread: the times'
    // own, or at most the short wait inside a ZShortWait.
    static int ZreplyBudgetMs(int budgetMs = -1);
    static int ZconnectMs();
    // Called by a wait that gave up; true (and noted) when it gave up at the short wait's bound,
    // not at its own, longer one.
    static bool ZnoteShortWaitRanOut(int waitedMs);
    // Called when a whole reply came: the device answers, so the rest of the innermost short wait
    // waits as its enclosing scope does (the times' own outside any).
    static void ZnoteAnswered();

    // While it lives, the requests of this thread wait at most the given time for a connect
    // and for each reply (the first contact of a device and its online check: a device that
    // does not answer holds its worker only that long; once it answered, the scope's later
    // requests wait their own times). Scopes nest; the shortest holds.
    class ZShortWait
    {
    public:
        explicit ZShortWait(int ms);
        ~ZShortWait();
        // A wait inside the scope gave up at its bound: the device did not answer in time.
        bool ZranOut() const;

    private:
        int previousMs;
        int previousOuterMs;
        bool previousRanOut;
        JUCE_DECLARE_NON_COPYABLE(ZShortWait)
    };
    static void ZsetLimits(const ZNetworkLimits& limits);

private:
    static std::atomic<const ZNetworkTimes*> current;
    static std::atomic<const ZNetworkLimits*> currentLimits;
};

// Where datagrams and connections go. By default: the computer's interfaces, limited
// broadcasts as given, well-known ports as numbered. A test replaces it with loopback peers:
// broadcasts fan out to the peers' 127.0.0.x addresses and nothing leaves 127.0.0.0/8.
class ZNetworkEnvironment
{
public:
    struct ZTestEnvironment
    {
        juce::StringArray interfaces{"127.0.0.1"}; // the computer's interface addresses
        juce::StringArray broadcastPeers;          // where a broadcast goes
        std::map<int, int> ports;                  // well-known port -> port used instead
        juce::String certificateAuthorityFile;     // PEM file downloads trust instead of the system's
        juce::String downloadServer;               // "https://host:port" standing in for the download server
    };

    // The computer's IPv4 interface addresses without loopback, any and multicast ones.
    static juce::StringArray ZgetInterfaceAddresses();
    // The port used for a well-known port number.
    static int Zport(int wellKnownPort);
    // The addresses a datagram for this address goes to: itself, or the peers standing in for a
    // broadcast; empty when the address may not be used (outside loopback under a test).
    static juce::StringArray ZresolveDestinations(const juce::String& address);
    // Whether a connection to this address may be made.
    static bool ZmayConnect(const juce::String& address);
    // The test's trusted certificate file for downloads; empty without one.
    static juce::String ZgetCertificateAuthorityFile();
    // The address a download of the published lists and files goes to: the address itself, or
    // under a test with a download server its path and query on that server.
    static juce::String ZdownloadAddress(const juce::URL& url);

    static void ZsetTestEnvironment(const ZTestEnvironment& environment);
    static void ZclearTestEnvironment();
    static bool ZisTestEnvironment();

private:
    static juce::CriticalSection lock;
    static std::unique_ptr<ZTestEnvironment> test;
};
