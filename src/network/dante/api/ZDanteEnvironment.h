#pragma once
// The seam behind our Dante API layer: the Dante network its runtime talks to and the clock
// the Dante side counts with. By default the network is empty (the runtime's socket exists,
// nothing answers) and the clock is the computer's. Tests put a loopback stand-in peer
// behind the runtime's socket, make one set-up call fail, or drive the clock by hand.
#include <juce_core/juce_core.h>

#include <atomic>

// The calls made into the Dante environment when processing starts, in their order.
enum class ZDanteCall
{
    none,
    createEnvironment,  // dapi_new
    getRuntime,         // dapi_get_runtime
    getDomainHandler,   // dapi_get_domain_handler
    createRouting,      // dr_devices_new_dapi
    createConmonClient, // conmon_client_new_dapi
    createCMMClient,    // cmm_client_new_dapi
    createBrowser,      // db_browse_new_dapi
    startBrowsing       // db_browse_start_config
};

class ZDanteEnvironment
{
public:
    // False when the call is the one a test made fail.
    static bool Zcall(ZDanteCall call);
    // Tests: the call that fails from now on (none: every call succeeds).
    static void ZsetFailingCall(ZDanteCall call);

    // The peer the runtime exchanges datagrams with: a 127.0.0.x address and its port. Read
    // when an environment is created; port 0 (the default) is the empty network.
    static void ZsetNetworkPeer(const juce::String& address, int port);
    static void ZsetEmptyNetwork() { ZsetNetworkPeer({}, 0); }
    static juce::String ZgetNetworkPeerAddress();
    static int ZgetNetworkPeerPort();

    // The descriptor when a Dante socket set can hold it (below FD_SETSIZE); else it is closed,
    // the refusal logged, and -1 given. A new descriptor is the lowest free one, so past the set's
    // size no lower slot is free (the open-file limit is raised for many devices).
    static int ZinSocketSet(int fd, const char* what);

    // Wall-clock milliseconds as the Dante side counts them (ticks, due times, pacing).
    static juce::int64 ZnowMs();
    // Tests: a clock that only moves when told (Zadvance); ZuseSystemClock goes back.
    static void ZuseManualClock(juce::int64 startMs);
    static void Zadvance(juce::int64 ms);
    static void ZuseSystemClock();

private:
    static std::atomic<int> failing;
    static std::atomic<bool> manualClock;
    static std::atomic<juce::int64> manualMs;
    static juce::SpinLock peerLock;
    static juce::String peerAddress;
    static int peerPort;
};
