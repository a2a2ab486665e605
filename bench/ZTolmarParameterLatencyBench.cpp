// A parameter change to its bytes leaving the socket: a Tolmar processor parameter's proxy asked
// to write a new value (ZupdateNetwork, as a control does) until the product's send of the frame
// has returned (timed on the sending thread by the transport's sent hook, so the peer's own waking
// is in neither side), against the bare send() call of the very same frame on a plain connected
// loopback socket to the same peer after the same quiet time, alternating in one run, with 1, 10,
// 50 and 600 processors online. Each change is to a parameter whose previous write is long done
// (its write spacing and pause over), and the changes come far enough apart that the writes
// pausing after their send hold fewer workers than the pool gives them: a single change as it
// finds the program. p50 and p99 of each; goal: the change's p99 at most 3 times the send's.
#include "ZBenchGoal.h"
#include "ZBenchMemory.h"
#include "ZBenchPlainSocket.h"
#include "ZBenchTolmarPeer.h"

#include "core/ZSystemSetting.h"
#include "ids/ZDSPZorvanParameterID.h"
#include "ids/tolmar/ZTolmarDeviceID.h"
#include "ids/varnello/ZVarnelloDeviceID.h"
#include "network/tolmar/ZTolmarMessage.h"
#include "network/tolmar/ZTolmarService.h"
#include "network/transport/ZNetworkSeams.h"
#include "network/transport/ZSocketIO.h"
#include "proxy/ZDSPProxy.h"
#include "proxy/ZDeviceFamily.h"
#include "proxy/ZDeviceProxy.h"
#include "proxy/ZProxyProcessorPool.h"
#include "proxy/tolmar/ZTolmarFamily.h"

#include "ZTolmarTestPeer.h"

#include <arpa/inet.h>
#include <sched.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace
{
constexpr int c_samples = 301;
constexpr int c_parametersOfOne = 200;

double zpercentile(std::vector<double> values, double fraction)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    return values[(size_t) std::min<double>((double) values.size() - 1, fraction * (double) (values.size() - 1) + 0.5)];
}

// Knows the benchmark's processors, all online.
struct SiteFinder : ZDeviceProxyFinder
{
    SiteFinder() { Zregister(ZDeviceFamilies::Ztolmar(), this); }
    ~SiteFinder() override { Zunregister(ZDeviceFamilies::Ztolmar(), this); }
    bool ZfindDeviceProxyState(juce::uint64 deviceID, ZDeviceID*& found, bool& online) override
    {
        const auto at = devices.find(deviceID);
        if (at == devices.end())
            return false;
        found = at->second;
        online = true;
        return true;
    }
    std::map<juce::uint64, ZDeviceID*> devices;
};

// The last non-keep-alive control frame a peer took and when; the waiter sleeps until it comes
// (a spinning waiter would take the core the program's worker needs).
struct Arrivals
{
    std::mutex mutex;
    std::condition_variable arrived;
    std::atomic<int> count{0};
    double at = 0.0;
    std::vector<juce::uint8> frame;
    void take(const juce::uint8* bytes, juce::uint32 length)
    {
        const double now = ZwallSeconds();
        if (ZTolmarMessage::ZobtainValidateCommandID(bytes, length) == TOLMAR_CMD_KEEPALIVE)
            return;
        {
            std::lock_guard<std::mutex> lock(mutex);
            at = now;
            frame.assign(bytes, bytes + length);
            ++count;
        }
        arrived.notify_all();
    }
};

// The time the product's last control frame (not a keep-alive) left its socket; the peers'
// replies, sent through the same transport step, are not the product's.
Arrivals* c_sent = nullptr;
thread_local bool t_peerThread = false;
void zframeSent(const void* data, int sent)
{
    if (c_sent != nullptr && !t_peerThread)
        c_sent->take(static_cast<const juce::uint8*>(data), (juce::uint32) sent);
}

// The cores the run may use; with two or more, the peers (devices stand for other machines) take
// the last, the program and the floor the others, so neither side's send is cut short by a peer
// woken on its own core.
struct CoreSplit
{
    cpu_set_t all{}, program{}, peers{};
    bool split = false;
    CoreSplit()
    {
        if (::sched_getaffinity(0, sizeof(all), &all) != 0 || CPU_COUNT(&all) < 2)
            return;
        int last = -1;
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
            if (CPU_ISSET(cpu, &all))
                last = cpu;
        program = all;
        CPU_CLR(last, &program);
        CPU_SET(last, &peers);
        split = true;
    }
    void pinProgram() const
    {
        if (split)
            ::sched_setaffinity(0, sizeof(program), &program);
    }
    void restoreProgram() const
    {
        if (split)
            ::sched_setaffinity(0, sizeof(all), &all);
    }
    void pinPeer() const
    {
        if (split)
            ::sched_setaffinity(0, sizeof(peers), &peers);
    }
};

// Waits until the arrivals count passes seen; the arrival time, -1 after the limit.
double zawaitArrival(Arrivals& arrivals, int seen, double limitSeconds = 1.0)
{
    std::unique_lock<std::mutex> lock(arrivals.mutex);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
    if (!arrivals.arrived.wait_until(lock, deadline, [&] { return arrivals.count.load() > seen; }))
        return -1.0;
    return arrivals.at;
}
} // namespace

static void BM_TolmarParameterChangeToWire(benchmark::State& state)
{
    const int processors = (int) state.range(0);
    {
        static const CoreSplit cores;
        cores.pinProgram();
        const ZBenchTolmarSession session;
        Arrivals arrivals, sentFrames;
        std::vector<std::unique_ptr<ztest::TolmarTestPeer>> peers;
        std::vector<std::unique_ptr<ZTolmarDeviceID>> devices;
        SiteFinder finder;
        bool listening = true;
        for (int i = 0; i < processors; ++i)
        {
            ztest::TolmarTestPeer::Options options;
            options.address = "127.0." + juce::String(4 + i / 250) + "." + juce::String(1 + i % 250);
            options.mac = "00-1A-2B-3D-" + juce::String::toHexString(i / 256).paddedLeft('0', 2).toUpperCase() + "-" +
                          juce::String::toHexString(i % 256).paddedLeft('0', 2).toUpperCase();
            options.threadStarted = []
            {
                ZHeapPeak::ZleaveThreadUncounted();
                t_peerThread = true;
                cores.pinPeer();
            };
            options.controlFrameArrived = [&arrivals](const juce::uint8* b, juce::uint32 n) { arrivals.take(b, n); };
            peers.push_back(std::make_unique<ztest::TolmarTestPeer>(options));
            listening = peers.back()->start() && listening;
            auto device = ZbenchIdentityOf(*peers.back());
            finder.devices[device->deviceID] = device.get();
            devices.push_back(std::move(device));
        }
        // One parameter on each processor; with one processor, many of its parameters.
        const int parameters = processors == 1 ? c_parametersOfOne : processors;
        std::vector<std::unique_ptr<ZDSPZorvanProxy>> proxies;
        for (int i = 0; i < parameters; ++i)
        {
            ZDSPZorvanParameterID id;
            id.ZsetModuleDefinitionName(juce::String("GAIN___") + juce::String(i / 64));
            id.ZsetDSPChannelID((juce::uint8) (i % 64));
            id.ZsetDSPParamID(1);
            id.ZsetDevicePhysicalID(devices[(size_t) (processors == 1 ? 0 : i)]->deviceID);
            id.dspType = ZORVAN_DSP_TYPE_TOLMAR;
            id.ZregenerateProxyKey();
            auto proxy = std::make_unique<ZDSPZorvanProxy>();
            proxy->ZobjectInitialize();
            proxy->ZinitializeDSPProxyObject(&id);
            proxies.push_back(std::move(proxy));
        }
        std::vector<int> plain;
        for (auto& peer : peers)
            plain.push_back(zbench::ZplainConnect(peer->options.address, peer->options.controlPort));
        auto* pool = ZProxyProcessorPool::ZgetInstance();
        if (!listening || pool == nullptr)
            state.SkipWithError("a peer cannot listen or there is no pool");
        // Writes pausing at once stay at half the workers one processor may have.
        const int workersOfOne =
            pool == nullptr ? 1
                            : std::max(1, std::min({pool->ZgetMaxWorkers(), pool->ZgetMaxWorkersPerGroup(),
                                                    pool->ZgetMaxWorkersPerHost(), pool->ZgetMaxWorkersPerFamily()}));
        const int gapMs = std::max(4, 2 * (ZDSPProxy::C_pauseAfterWriteMs + 10) / workersOfOne);
        state.counters["gap_ms"] = gapMs;
        std::vector<double> changeUs, plainUs;
        int value = 1;
        bool failed = !listening || pool == nullptr;
        // Every proxy the samples use written once first: connections made, the write path warm.
        const size_t sampled = std::min(proxies.size(), (size_t) c_samples);
        for (size_t p = 0; p < sampled && !failed; ++p)
        {
            const int seen = arrivals.count.load();
            juce::var next(value++);
            proxies[p]->ZupdateNetwork(next, false);
            failed = zawaitArrival(arrivals, seen, 5.0) < 0;
        }
        pool->ZwaitUntilIdle();
        c_sent = &sentFrames;
        ZSocketIO::ZsetSentHook(&zframeSent);
        for (auto _ : state)
            for (int s = 0; s < c_samples && !failed; ++s)
            {
                const size_t p = (size_t) s % proxies.size();
                const size_t processor = processors == 1 ? 0 : p;
                int seen = arrivals.count.load();
                const int sentSeen = sentFrames.count.load();
                juce::var next(value++);
                const double start = ZwallSeconds();
                proxies[p]->ZupdateNetwork(next, false);
                const double left = zawaitArrival(sentFrames, sentSeen);
                const double arrived = left < 0 ? -1.0 : zawaitArrival(arrivals, seen);
                std::vector<juce::uint8> frame;
                {
                    std::lock_guard<std::mutex> lock(arrivals.mutex);
                    frame = arrivals.frame;
                }
                // The same frame by a plain send on a plain connection to the same peer, after the
                // same quiet time, so the peer wakes for it as it did for the change.
                std::this_thread::sleep_for(std::chrono::milliseconds(gapMs));
                const int fd = plain[processor];
                seen = arrivals.count.load();
                const double plainStart = ZwallSeconds();
                const bool sent = fd >= 0 && ::send(fd, frame.data(), frame.size(), MSG_NOSIGNAL) == (ssize_t) frame.size();
                const double plainLeft = ZwallSeconds();
                const double plainArrived = sent ? zawaitArrival(arrivals, seen) : -1.0;
                if (arrived < 0 || plainArrived < 0 || !zbench::ZplainReadReply(fd))
                {
                    failed = true;
                    break;
                }
                changeUs.push_back(1.0e6 * (left - start));
                plainUs.push_back(1.0e6 * (plainLeft - plainStart));
                std::this_thread::sleep_for(std::chrono::milliseconds(gapMs));
            }
        ZSocketIO::ZsetSentHook(nullptr);
        c_sent = nullptr;
        if (failed)
            state.SkipWithError("a change did not arrive in time");
        pool->ZwaitUntilIdle();
        proxies.clear();
        for (int fd : plain)
            if (fd >= 0)
                ::close(fd);
        for (auto& peer : peers)
            peer->stop();
        cores.restoreProgram();
        const double changeP99 = zpercentile(changeUs, 0.99), plainP99 = zpercentile(plainUs, 0.99);
        state.counters["change_p50_us"] = zpercentile(changeUs, 0.5);
        state.counters["change_p99_us"] = changeP99;
        state.counters["plain_send_p50_us"] = zpercentile(plainUs, 0.5);
        state.counters["plain_send_p99_us"] = plainP99;
        const double plainP50 = zpercentile(plainUs, 0.5);
        state.counters["change_p50_over_plain_send"] = plainP50 > 0 ? zpercentile(changeUs, 0.5) / plainP50 : 0.0;
        ZgoalAtMost(state, "change_p99_over_plain_send", plainP99 > 0 ? changeP99 / plainP99 : 0.0, 3.0);
    }
}
BENCHMARK(BM_TolmarParameterChangeToWire)->Arg(1)->Arg(10)->Arg(50)->Arg(600)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
