// 300 Tolmar and 300 Varnello loopback devices at once, each heartbeating once a second: the time
// until every one is announced to the recording listeners (goal: within 5 s), the threads of the
// process and the CPU time it used (until announced, and per second of steady heartbeating after).
// Every wait is bounded; a timeout skips with what was reached.
#include "ZTolmarServiceFixture.h"
#include "ZVarnelloTestPeer.h"

#include "network/varnello/ZVarnelloService.h"

#include "ZBenchGoal.h"

#include <atomic>
#include <chrono>
#include <ctime>
#include <memory>
#include <pthread.h>
#include <set>
#include <thread>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;

constexpr int C_peersPerFamily = 300;
constexpr int C_heartbeatMs = 1000;
constexpr int C_limitMs = 20000;
constexpr int C_steadyMs = 3000;
constexpr int C_tcpPort = 42101, C_udpPort = 42102, C_udpPort3 = 42103, C_broadcastPort = 42106;
constexpr const char* C_systemMac = "00-11-22-33-44-55";

int threadCount()
{
    return juce::File("/proc/self/task").getNumberOfChildFiles(juce::File::findDirectories);
}

// The program's threads: every thread of the process but the stand-in devices' and the bench's
// own heartbeat sender, told apart by name (the system keeps a name of up to 15 characters;
// a longer one is not set, so the stand-ins' names are short).
int programThreadCount()
{
    int count = 0;
    for (const auto& task : juce::File("/proc/self/task").findChildFiles(juce::File::findDirectories, false))
    {
        const juce::String name = task.getChildFile("comm").loadFileAsString().trim();
        if (!name.startsWith("TolmarTestPeer") && !name.startsWith("TolmarPeer") &&
            !name.startsWith("VarnelloPeer") && !name.startsWith("Bench beats") && !name.startsWith("Bench burn"))
            ++count;
    }
    return count;
}

double cpuSeconds()
{
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return (double) t.tv_sec + (double) t.tv_nsec / 1e9;
}

// Peer n of a family on 127.0.<base + n / 200>.<10 + n % 200>.
juce::String peerAddress(int base, int n)
{
    return "127.0." + juce::String(base + n / 200) + "." + juce::String(10 + n % 200);
}

// Stands in for the Varnello device-proxy manager: a device is announced once its identity came;
// a heartbeat of a device not known yet asks for identities again.
struct AnnouncingVarnelloListener : ZVarnelloDeviceServiceListener
{
    std::mutex lock;
    std::set<juce::uint64> announced;
    std::atomic<bool> unknownHeartbeat{false};

    void ZDeviceHeartBeatReceived(juce::uint64 id, unsigned short) override
    {
        std::lock_guard<std::mutex> g(lock);
        if (announced.count(id) == 0)
            unknownHeartbeat = true;
    }
    void ZDeviceInfoReceived(juce::uint64 id, ZDeviceID*, bool) override
    {
        std::lock_guard<std::mutex> g(lock);
        announced.insert(id);
    }
    void ZDeviceLocalProgressUpdate(juce::uint64, bool, bool, const juce::String&, double) override {}
    void ZDevicePresetRecalled(juce::uint64) override {}
    void ZDeviceNetlistRenewed(juce::uint64) override {}
    void ZConfigReLoadReceived() override {}
    void ZAndroidFirmwareLoadReceived() override {}
    void ZDeviceFlashActionReceived(bool) override {}
    void ZDeviceUDPTestResultReceived(juce::uint64) override {}
    int count()
    {
        std::lock_guard<std::mutex> g(lock);
        return (int) announced.size();
    }
};

// Sends every peer's heartbeat once a period, each at its own offset in the period.
class HeartbeatThread : public juce::Thread
{
public:
    HeartbeatThread(std::vector<std::unique_ptr<ztest::TolmarTestPeer>>& t,
                    std::vector<std::unique_ptr<zvarnello::VarnelloTestPeer>>& v, int port)
        : juce::Thread("Bench beats"), tolmar(t), varnello(v), discoveryPort(port)
    {
        for (auto& peer : tolmar)
            tolmarFrames.push_back(peer->heartbeatFrame());
        for (auto& peer : varnello)
            varnelloFrames.push_back(peer->ZcpuFrame(0x8000));
    }
    ~HeartbeatThread() override { stopThread(5000); }

    void run() override
    {
        const size_t total = tolmar.size() + varnello.size();
        const auto start = Clock::now();
        for (long long beat = 0; !threadShouldExit(); ++beat)
            for (size_t i = 0; i < total && !threadShouldExit(); ++i)
            {
                const auto due = start + std::chrono::milliseconds(beat * C_heartbeatMs +
                                                                   (long long) i * C_heartbeatMs / (long long) total);
                const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(due - Clock::now()).count();
                if (wait > 0 && this->wait((int) wait))
                    continue;
                if (i < tolmar.size())
                    tolmar[i]->sendDatagram(tolmarFrames[i], "127.0.0.1", discoveryPort);
                else
                    varnello[i - tolmar.size()]->ZsendToComputer(varnelloFrames[i - tolmar.size()], C_udpPort);
            }
    }

private:
    std::vector<std::unique_ptr<ztest::TolmarTestPeer>>& tolmar;
    std::vector<std::unique_ptr<zvarnello::VarnelloTestPeer>>& varnello;
    std::vector<juce::MemoryBlock> tolmarFrames;
    std::vector<zvarnello::Bytes> varnelloFrames;
    int discoveryPort;
};

// Both services started on loopback with the computer's identity; stopped and restored at the end.
struct ServicesScope
{
    ServicesScope()
    {
        ZNetworkEnvironment::ZTestEnvironment environment;
        environment.interfaces = {"127.0.0.1"};
        environment.ports = {{ZTolmarService::C_discoveryPort, 0},
                             {10001, C_tcpPort},
                             {10002, C_udpPort},
                             {10003, C_udpPort3},
                             {10006, C_broadcastPort}};
        for (int n = 0; n < C_peersPerFamily; ++n)
            environment.broadcastPeers.add(peerAddress(20, n));
        ZNetworkEnvironment::ZsetTestEnvironment(environment);

        savedIdentity = std::move(ZSystemSetting::C_Singleton.systemDeviceID);
        auto owned = std::make_unique<ZVarnelloDeviceID>();
        auto& identity = *owned;
        ZUtility::ZconvertStringToMacAddress(C_systemMac, identity.deviceMacAddress);
        const unsigned char ip[4] = {127, 0, 0, 1};
        identity.ZsetDeviceIP(ip);
        identity.deviceModelName = "Computer";
        identity.deviceID = ZVarnelloFrame::ZdeviceIDFromMac(identity.deviceMacAddress);
        ZSystemSetting::C_Singleton.systemDeviceID = std::move(owned);

        tolmar = ZTolmarService::ZgetInstance();
        varnello = ZVarnelloService::ZgetInstance();
        if (tolmar == nullptr || varnello == nullptr || !ZTolmarService::ZstartService())
            return;
        tolmar->ZaddDeviceServiceListener(&tolmarDevices);
        tolmar->ZaddDSPServiceListener(&tolmarDSP);
        if (!ZVarnelloService::ZstartService(&identity).isEmpty())
            return;
        varnello->deviceListeners.add(&varnelloDevices);
        started = true;
    }
    ~ServicesScope()
    {
        ZTolmarService::ZstopService();
        ZTolmarService::ZstopClient();
        if (tolmar != nullptr)
        {
            tolmar->ZremoveDeviceServiceListener(&tolmarDevices);
            tolmar->ZremoveDSPServiceListener(&tolmarDSP);
        }
        if (varnello != nullptr)
            varnello->deviceListeners.remove(&varnelloDevices);
        ZVarnelloService::ZstopService();
        ZVarnelloMessage::C_systemDevice = nullptr;
        ZSystemSetting::C_Singleton.systemDeviceID = std::move(savedIdentity);
        ZNetworkEnvironment::ZsetTestEnvironment({});
    }

    std::unique_ptr<ZDeviceID> savedIdentity;
    ZTolmarService* tolmar = nullptr;
    ZVarnelloService* varnello = nullptr;
    ztest::RecordingDeviceListener tolmarDevices;
    ztest::RecordingDSPListener tolmarDSP;
    AnnouncingVarnelloListener varnelloDevices;
    bool started = false;
};
} // namespace

static void BM_NetworkPeersAnnounced(benchmark::State& state)
{
    const int count = (int) state.range(0);
    for (auto _ : state)
    {
        const int threadsBefore = threadCount();
        const int programThreadsBefore = programThreadCount();
        const double cpuBefore = cpuSeconds();
        ServicesScope services;
        if (!services.started)
        {
            state.SkipWithError("services not started");
            return;
        }
        std::vector<std::unique_ptr<ztest::TolmarTestPeer>> tolmar;
        std::vector<std::unique_ptr<zvarnello::VarnelloTestPeer>> varnello;
        for (int n = 0; n < count; ++n)
        {
            ztest::TolmarTestPeer::Options options;
            options.address = peerAddress(10, n);
            options.mac = "00-1A-2B-3C-" + juce::String::toHexString(n / 256).paddedLeft('0', 2).toUpperCase() + "-" +
                          juce::String::toHexString(n % 256).paddedLeft('0', 2).toUpperCase();
            options.name = "Peer " + juce::String(n);
            tolmar.push_back(std::make_unique<ztest::TolmarTestPeer>(options));
            auto peer = std::make_unique<zvarnello::VarnelloTestPeer>(peerAddress(20, n), C_tcpPort, C_udpPort);
            // The MAC from the last two octets, so that no two peers share one.
            peer->identity.deviceMacAddress[4] = (unsigned char) (20 + n / 200);
            peer->identity.deviceID = ZVarnelloFrame::ZdeviceIDFromMac(peer->identity.deviceMacAddress);
            varnello.push_back(std::move(peer));
        }
        for (int n = 0; n < count; ++n)
            if (!tolmar[(size_t) n]->start() || !varnello[(size_t) n]->Zstart())
            {
                state.SkipWithError(("peer " + juce::String(n) + " could not listen").toRawUTF8());
                return;
            }
        const int threadsPeers = threadCount();

        HeartbeatThread heartbeats(tolmar, varnello, services.tolmar->ZgetUDPServer()->ZgetBoundPort());
        const auto start = Clock::now();
        const double cpuStart = cpuSeconds();
        heartbeats.startThread();
        int peakThreads = threadCount();
        double tolmarSeconds = -1.0, varnelloSeconds = -1.0;
        auto lastDiscovery = Clock::now() - std::chrono::seconds(1);
        auto lastThreadCount = Clock::now();
        const bool all = ztest::waitFor(
            [&]
            {
                // Listing the threads is itself costly: a few times a second only.
                if (Clock::now() - lastThreadCount >= std::chrono::milliseconds(200))
                {
                    lastThreadCount = Clock::now();
                    peakThreads = juce::jmax(peakThreads, threadCount());
                }
                const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
                if (tolmarSeconds < 0.0 && services.tolmarDevices.announcedCount() == count)
                    tolmarSeconds = elapsed;
                if (varnelloSeconds < 0.0 && services.varnelloDevices.count() == count)
                    varnelloSeconds = elapsed;
                // Unknown devices heartbeating: ask for identities, at most once a second.
                if (services.varnelloDevices.unknownHeartbeat &&
                    Clock::now() - lastDiscovery >= std::chrono::seconds(1))
                {
                    services.varnelloDevices.unknownHeartbeat = false;
                    lastDiscovery = Clock::now();
                    ZVarnelloService::ZsendDeviceInfoRequest();
                }
                return tolmarSeconds >= 0.0 && varnelloSeconds >= 0.0;
            },
            C_limitMs);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        const double cpuUsed = cpuSeconds() - cpuStart;
        state.counters["peers"] = 2.0 * count;
        ZgoalAtMost(state, "announced_s", seconds, 5.0);
        state.counters["tolmar_s"] = tolmarSeconds;
        state.counters["varnello_s"] = varnelloSeconds;
        state.counters["tolmar_announced"] = services.tolmarDevices.announcedCount();
        state.counters["varnello_announced"] = services.varnelloDevices.count();
        state.counters["threads_before"] = threadsBefore;
        state.counters["threads_with_peers"] = threadsPeers;
        state.counters["threads_peak"] = peakThreads;
        state.counters["cpu_s"] = cpuUsed;
        state.counters["cpu_s_with_setup"] = cpuSeconds() - cpuBefore;
        // Steady heartbeating once every device is known.
        if (all)
        {
            const double steadyStart = cpuSeconds();
            juce::Thread::sleep(C_steadyMs);
            state.counters["cpu_s_per_s_steady"] = (cpuSeconds() - steadyStart) * 1000.0 / C_steadyMs;
            // The program's threads come from fixed pools, a few per core, whatever the number of
            // devices (the stand-ins' own threads live in this process too and are not counted):
            // at most eight a core (the UDP processors, proxy workers, connection service and
            // device-information pools, timers and services).
            state.counters["threads_steady_all"] = threadCount();
            ZgoalAtMost(state, "program_threads_steady_added", programThreadCount() - programThreadsBefore,
                        8.0 * (double) std::thread::hardware_concurrency());
        }
        heartbeats.stopThread(5000);
        if (!all)
            state.SkipWithError(("not all announced within 20 s: Tolmar " +
                                 juce::String(services.tolmarDevices.announcedCount()) + ", Varnello " +
                                 juce::String(services.varnelloDevices.count()) + " of " + juce::String(count))
                                    .toRawUTF8());
    }
}
BENCHMARK(BM_NetworkPeersAnnounced)->Arg(C_peersPerFamily)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

namespace
{
// Keeps every core busy: four spinning threads a core, until destroyed.
class CpuBurner
{
public:
    CpuBurner()
    {
        const unsigned count = 4 * std::max(1u, std::thread::hardware_concurrency());
        for (unsigned i = 0; i < count; ++i)
            threads.emplace_back(
                [this]
                {
                    pthread_setname_np(pthread_self(), "Bench burn");
                    volatile unsigned long long spin = 0;
                    while (!stop.load(std::memory_order_relaxed))
                        spin = spin + 1;
                });
    }
    ~CpuBurner()
    {
        stop = true;
        for (auto& thread : threads)
            thread.join();
    }

private:
    std::atomic<bool> stop{false};
    std::vector<std::thread> threads;
};

struct AnnounceTimes
{
    double tolmar = -1.0, varnello = -1.0;
};

// The seconds until every Tolmar and every Varnello peer is announced (-1: not within the limit).
AnnounceTimes announce(int count)
{
    AnnounceTimes times;
    ServicesScope services;
    if (!services.started)
        return times;
    std::vector<std::unique_ptr<ztest::TolmarTestPeer>> tolmar;
    std::vector<std::unique_ptr<zvarnello::VarnelloTestPeer>> varnello;
    for (int n = 0; n < count; ++n)
    {
        ztest::TolmarTestPeer::Options options;
        options.address = peerAddress(10, n);
        options.mac = "00-1A-2B-3C-" + juce::String::toHexString(n / 256).paddedLeft('0', 2).toUpperCase() + "-" +
                      juce::String::toHexString(n % 256).paddedLeft('0', 2).toUpperCase();
        options.name = "Peer " + juce::String(n);
        tolmar.push_back(std::make_unique<ztest::TolmarTestPeer>(options));
        auto peer = std::make_unique<zvarnello::VarnelloTestPeer>(peerAddress(20, n), C_tcpPort, C_udpPort);
        peer->identity.deviceMacAddress[4] = (unsigned char) (20 + n / 200);
        peer->identity.deviceID = ZVarnelloFrame::ZdeviceIDFromMac(peer->identity.deviceMacAddress);
        varnello.push_back(std::move(peer));
        if (!tolmar.back()->start() || !varnello.back()->Zstart())
            return times;
    }
    HeartbeatThread heartbeats(tolmar, varnello, services.tolmar->ZgetUDPServer()->ZgetBoundPort());
    const auto start = Clock::now();
    heartbeats.startThread();
    auto lastDiscovery = Clock::now() - std::chrono::seconds(1);
    ztest::waitFor(
        [&]
        {
            const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
            if (times.tolmar < 0.0 && services.tolmarDevices.announcedCount() == count)
                times.tolmar = elapsed;
            if (times.varnello < 0.0 && services.varnelloDevices.count() == count)
                times.varnello = elapsed;
            if (services.varnelloDevices.unknownHeartbeat && Clock::now() - lastDiscovery >= std::chrono::seconds(1))
            {
                services.varnelloDevices.unknownHeartbeat = false;
                lastDiscovery = Clock::now();
                ZVarnelloService::ZsendDeviceInfoRequest();
            }
            return times.tolmar >= 0.0 && times.varnello >= 0.0;
        },
        C_limitMs);
    heartbeats.stopThread(5000);
    return times;
}
} // namespace

// The same 300 + 300 devices announced on a quiet machine and with every core kept busy by a fixed
// burner in this process: each family's loaded time as a ratio to its quiet one (goal: Varnello
// degrades no more than Tolmar does, and neither more than fourfold).
static void BM_NetworkPeersAnnouncedLoaded(benchmark::State& state)
{
    const int count = (int) state.range(0);
    for (auto _ : state)
    {
        const AnnounceTimes quiet = announce(count);
        AnnounceTimes loaded;
        {
            CpuBurner burner;
            loaded = announce(count);
        }
        state.counters["tolmar_quiet_s"] = quiet.tolmar;
        state.counters["varnello_quiet_s"] = quiet.varnello;
        state.counters["tolmar_loaded_s"] = loaded.tolmar;
        state.counters["varnello_loaded_s"] = loaded.varnello;
        if (quiet.tolmar <= 0.0 || quiet.varnello <= 0.0)
        {
            state.SkipWithError("not every device was announced within 20 s on the quiet machine");
            return;
        }
        // A family not all announced within the limit counts as the limit (a lower bound).
        const double limit = C_limitMs / 1000.0;
        state.counters["loaded_all_announced"] = loaded.tolmar > 0.0 && loaded.varnello > 0.0 ? 1 : 0;
        ZgoalAtMost(state, "tolmar_x_quiet", (loaded.tolmar > 0.0 ? loaded.tolmar : limit) / quiet.tolmar, 4.0);
        ZgoalAtMost(state, "varnello_x_quiet", (loaded.varnello > 0.0 ? loaded.varnello : limit) / quiet.varnello,
                    4.0);
    }
}
BENCHMARK(BM_NetworkPeersAnnouncedLoaded)
    ->Arg(C_peersPerFamily)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();
