// 300 Tolmar and 300 Varnello loopback devices at once, each heartbeating once a second: the time
// until every one is announced to the recording listeners (goal: within 5 s), the threads of the
// process and the CPU time it used (until announced, and per second of steady heartbeating after).
// The stand-ins run in a process of their own (this executable started again with
// ZBenchStandIns.h's option), so none of their threads, sockets or CPU time counts for the program.
// Every wait is bounded; a timeout skips with what was reached.
#include "ZTolmarServiceFixture.h"
#include "ZVarnelloTestPeer.h"

#include "network/varnello/ZVarnelloService.h"

#include "ZBenchGoal.h"
#include "ZBenchPeers.h"
#include "ZBenchStandIns.h"

#include <atomic>
#include <chrono>
#include <ctime>
#include <memory>
#include <pthread.h>
#include <sched.h>
#include <set>
#include <thread>
#include <vector>

#include <cstdlib>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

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

double cpuSeconds()
{
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return (double) t.tv_sec + (double) t.tv_nsec / 1e9;
}

using zbench::peerAddress;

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

// The stand-ins of one run, in this process: 'count' peers of each family listening, and their
// heartbeats sent to the discovery port once told to.
struct StandIns
{
    StandIns(int count, int discoveryPort) : discoveryPort(discoveryPort)
    {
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
    }
    // Empty when every peer listens, else what failed.
    juce::String start()
    {
        for (size_t n = 0; n < tolmar.size(); ++n)
            if (!tolmar[n]->start() || !varnello[n]->Zstart())
                return "peer " + juce::String((int) n) + " could not listen";
        return {};
    }

    int discoveryPort;
    std::vector<std::unique_ptr<ztest::TolmarTestPeer>> tolmar;
    std::vector<std::unique_ptr<zvarnello::VarnelloTestPeer>> varnello;
};

// A line from the descriptor within the time (without its end of line); false on a timeout or
// when the other end closed.
bool zreadStandInLine(int fd, std::string& line, int timeoutMs)
{
    line.clear();
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;)
    {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        pollfd wait{fd, POLLIN, 0};
        if (left <= 0 || ::poll(&wait, 1, (int) left) <= 0)
            return false;
        char c = 0;
        if (::read(fd, &c, 1) != 1)
            return false;
        if (c == '\n')
            return true;
        line.push_back(c);
    }
}

// This executable started again as the stand-ins' process: told "beat" on its input it starts the
// heartbeats, and it ends when its input closes.
class StandInProcess
{
public:
    StandInProcess(int count, int discoveryPort)
    {
        int toChild[2] = {-1, -1}, fromChild[2] = {-1, -1};
        if (::pipe2(toChild, O_CLOEXEC) != 0 || ::pipe2(fromChild, O_CLOEXEC) != 0)
        {
            failure = "no pipes";
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDOUT_FILENO);
        const std::string self = juce::File::getSpecialLocation(juce::File::currentExecutableFile)
                                     .getFullPathName()
                                     .toStdString();
        const std::string countText = std::to_string(count), portText = std::to_string(discoveryPort);
        char* argv[] = {const_cast<char*>(self.c_str()), const_cast<char*>(C_standInsOption),
                        const_cast<char*>(countText.c_str()), const_cast<char*>(portText.c_str()), nullptr};
        const int spawned = ::posix_spawn(&child, self.c_str(), &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(toChild[0]);
        ::close(fromChild[1]);
        input = toChild[1];
        output = fromChild[0];
        if (spawned != 0)
        {
            child = -1;
            failure = "not spawned";
            return;
        }
        std::string line;
        if (!zreadStandInLine(output, line, C_limitMs))
            failure = "no answer";
        else if (line != "ready")
            failure = line;
        ready = failure.isEmpty();
    }
    ~StandInProcess() { stop(); }

    void startBeating() { (void) !::write(input, "beat\n", 5); }

    // Closes the stand-ins' input and waits for them to end (killed after 10 s).
    void stop()
    {
        if (input >= 0)
            ::close(input);
        input = -1;
        if (child > 0)
        {
            const auto deadline = Clock::now() + std::chrono::seconds(10);
            int status = 0;
            while (::waitpid(child, &status, WNOHANG) == 0)
            {
                if (Clock::now() >= deadline)
                {
                    ::kill(child, SIGKILL);
                    ::waitpid(child, &status, 0);
                    break;
                }
                std::string ignored;
                zreadStandInLine(output, ignored, 50); // wakes when the child ends and its output closes
            }
            child = -1;
        }
        if (output >= 0)
            ::close(output);
        output = -1;
    }

    bool ready = false;
    juce::String failure;

private:
    pid_t child = -1;
    int input = -1, output = -1;
};

// Both services started on loopback with the computer's identity; stopped and restored at the end.
struct ServicesScope : zbench::LoopbackServices
{
    ServicesScope() : LoopbackServices(ports(), peers(), C_systemMac) {}
    static std::map<int, int> ports()
    {
        return {{ZTolmarService::C_discoveryPort, 0},
                {10001, C_tcpPort},
                {10002, C_udpPort},
                {10003, C_udpPort3},
                {10006, C_broadcastPort}};
    }
    static juce::StringArray peers()
    {
        juce::StringArray all;
        for (int n = 0; n < C_peersPerFamily; ++n)
            all.add(peerAddress(20, n));
        return all;
    }
};
} // namespace

static void BM_NetworkPeersAnnounced(benchmark::State& state)
{
    const int count = (int) state.range(0);
    std::vector<double> announcedTimes, cpuTimes, steadyCpu;
    for (auto _ : state)
    {
        const int threadsBefore = threadCount();
        const double cpuBefore = cpuSeconds();
        ServicesScope services;
        if (!services.started)
        {
            state.SkipWithError("services not started");
            return;
        }
        StandInProcess standIns(count, services.tolmar->ZgetUDPServer()->ZgetBoundPort());
        if (!standIns.ready)
        {
            state.SkipWithError(("stand-ins not started: " + standIns.failure).toRawUTF8());
            return;
        }

        const auto start = Clock::now();
        const double cpuStart = cpuSeconds();
        standIns.startBeating();
        int peakThreads = threadCount();
        double tolmarSeconds = -1.0, varnelloSeconds = -1.0;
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
                services.varnelloDevices.askWhenUnknown();
                return tolmarSeconds >= 0.0 && varnelloSeconds >= 0.0;
            },
            C_limitMs);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        const double cpuUsed = cpuSeconds() - cpuStart;
        state.counters["peers"] = 2.0 * count;
        announcedTimes.push_back(seconds);
        state.counters["tolmar_s"] = tolmarSeconds;
        state.counters["varnello_s"] = varnelloSeconds;
        state.counters["tolmar_announced"] = services.tolmarDevices.announcedCount();
        state.counters["varnello_announced"] = services.varnelloDevices.count();
        state.counters["threads_before"] = threadsBefore;
        state.counters["threads_peak"] = peakThreads;
        cpuTimes.push_back(cpuUsed);
        state.counters["cpu_s_with_setup"] = cpuSeconds() - cpuBefore;
        // Steady heartbeating once every device is known.
        if (all)
        {
            const double steadyStart = cpuSeconds();
            juce::Thread::sleep(C_steadyMs);
            steadyCpu.push_back((cpuSeconds() - steadyStart) * 1000.0 / C_steadyMs);
            // The program's threads come from fixed pools, a few per core, whatever the number of
            // devices: at most eight a core (the UDP processors, proxy workers, connection service and
            // device-information pools, timers and services).
            state.counters["threads_steady_all"] = threadCount();
            ZgoalAtMost(state, "program_threads_steady_added", threadCount() - threadsBefore,
                        8.0 * (double) std::thread::hardware_concurrency());
        }
        standIns.stop();
        if (!all)
            state.SkipWithError(("not all announced within 20 s: Tolmar " +
                                 juce::String(services.tolmarDevices.announcedCount()) + ", Varnello " +
                                 juce::String(services.varnelloDevices.count()) + " of " + juce::String(count))
                                    .toRawUTF8());
    }
    ZgoalAtMost(state, "announced_s", Zmedian(announcedTimes), 5.0);
    state.counters["cpu_s"] = Zmedian(cpuTimes);
    if (!steadyCpu.empty())
        state.counters["cpu_s_per_s_steady"] = Zmedian(steadyCpu);
}
// Three runs, each with services and stand-ins of its own; the medians are reported.
BENCHMARK(BM_NetworkPeersAnnounced)->Arg(C_peersPerFamily)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

int ZrunStandIns(int argc, char** argv)
{
    if (argc < 4)
        return 2;
    const int count = std::atoi(argv[2]), port = std::atoi(argv[3]);
    StandIns standIns(count, port);
    const juce::String failure = standIns.start();
    const std::string answer = (failure.isEmpty() ? juce::String("ready") : failure).toStdString() + "\n";
    if (::write(STDOUT_FILENO, answer.data(), answer.size()) != (ssize_t) answer.size() || failure.isNotEmpty())
        return 1;
    std::string line;
    // Told to beat within the limit, or the run is over.
    if (!zreadStandInLine(STDIN_FILENO, line, 2 * C_limitMs) || line != "beat")
        return 0;
    HeartbeatThread heartbeats(standIns.tolmar, standIns.varnello, standIns.discoveryPort);
    heartbeats.startThread();
    char c = 0;
    while (::read(STDIN_FILENO, &c, 1) > 0) // until the benchmark closes the input
        ;
    heartbeats.stopThread(5000);
    return 0;
}

namespace
{
// The cores this process may run on (all of the machine's unless it was pinned to some).
unsigned usableCores()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof(set), &set) == 0 && CPU_COUNT(&set) > 0)
        return (unsigned) CPU_COUNT(&set);
    return std::max(1u, std::thread::hardware_concurrency());
}

// Keeps every core it may use busy: four spinning threads a core, until destroyed.
class CpuBurner
{
public:
    CpuBurner()
    {
        const unsigned count = 4 * usableCores();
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
    StandInProcess standIns(count, services.tolmar->ZgetUDPServer()->ZgetBoundPort());
    if (!standIns.ready)
        return times;
    const auto start = Clock::now();
    standIns.startBeating();
    ztest::waitFor(
        [&]
        {
            const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
            if (times.tolmar < 0.0 && services.tolmarDevices.announcedCount() == count)
                times.tolmar = elapsed;
            if (times.varnello < 0.0 && services.varnelloDevices.count() == count)
                times.varnello = elapsed;
            services.varnelloDevices.askWhenUnknown();
            return times.tolmar >= 0.0 && times.varnello >= 0.0;
        },
        C_limitMs);
    standIns.stop();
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
