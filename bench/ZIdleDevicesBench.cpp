// What idle devices cost: the CPU the program's threads use per second with 100 idle devices of
// one family known, less what they use with none (the same services running), per device. Idle
// means what the device does when nobody tunes it: a Tolmar or Varnello processor heartbeating
// once a second, a VA232 gateway answering the probes, a Raruzoviru processor's open event stream
// with no events, a generic-protocol device with its own UDP server and nothing to send. Goal: an idle device costs at most 1 ms of CPU a second (the service loops
// sleep between rounds: 20 ms and more), against 300 ms for the stream that polled without pause.
// The stand-ins' own threads are left out by name; the Raruzoviru device runs in its own process.
#include "ZTolmarServiceFixture.h"
#include "ZHTTPTestPeer.h"
#include "ZVA232TestGateway.h"
#include "ZVarnelloTestPeer.h"

#include "core/ZInputText.h"
#include "definitions/generic/ZGenericProtocolDescription.h"
#include "network/generic/ZGenericDSPService.h"
#include "network/raruzoviru/ZRaruzoviruService.h"
#include "network/transport/ZSocketServicePool.h"
#include "network/va232/ZVA232Service.h"
#include "proxy/va232/ZVA232Family.h"
#include "network/varnello/ZVarnelloService.h"

#include "ZBenchGoal.h"
#include "ZBenchPeers.h"
#include "ZBenchRaruzoviruDevice.h"

#include <ctime>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace zidle
{
// The count spaces the beats 10 ms apart, divides the measured cost in report(), and is the number
// of devices that must be known before measuring. Much larger values would repeat the one-byte MAC
// endings built from n below: a gateway's last byte is the same for n = 0 and n = 256.
constexpr int C_devices = 100;
// One call of cpuPerSecond() blocks for about 6 s, three windows of 2000 ms each, and each
// benchmark here calls it twice.
constexpr int C_windowMs = 2000;
constexpr int C_windows = 3;
constexpr int C_tcpPort = 42201, C_udpPort = 42202, C_udpPort3 = 42203, C_broadcastPort = 42206;

bool standInThread(const juce::String& name)
{
    for (const char* prefix : {"TolmarTestPeer", "TolmarPeer", "VarnelloPeer", "Idle beats"})
        if (name.startsWith(prefix))
            return true;
    return false;
}

// CPU seconds of the process's threads but the stand-ins' (each thread's own CPU clock by its id).
double programCpuSeconds()
{
    double total = 0.0;
    // Linux lists one folder per live thread here, named by its thread id, the main thread
    // included.
    for (const auto& task : juce::File("/proc/self/task").findChildFiles(juce::File::findDirectories, false))
    {
        if (standInThread(task.getChildFile("comm").loadFileAsString().trim()))
            continue;
        const pid_t tid = (pid_t) task.getFileName().getIntValue();
        // This is the Linux encoding of another thread's CPU clock: the inverted id shifted left
        // by three, with 6 in the low bits selecting the per-thread scheduler clock. For tid 1000
        // that is -1001 * 8 = -8008, and with the low bits -8002.
        const clockid_t clock = (clockid_t) ((~(unsigned) tid << 3) | 6u);
        timespec t{};
        // A thread may end between the listing and this call. The clock read then fails and the
        // thread adds nothing to the sum.
        if (::clock_gettime(clock, &t) == 0)
            total += (double) t.tv_sec + (double) t.tv_nsec / 1e9;
    }
    return total;
}

// The median of the program's CPU seconds per second over a few windows.
double cpuPerSecond()
{
    std::vector<double> each;
    for (int w = 0; w < C_windows; ++w)
    {
        const double start = programCpuSeconds();
        const double wallStart = ZwallSeconds();
        juce::Thread::sleep(C_windowMs);
        // Dividing by the measured wall time, not by C_windowMs, allows for a sleep that overruns.
        // The result is a share of one core, so 0.05 means 50 ms of CPU a second, and several busy
        // threads can bring it above 1.
        each.push_back((programCpuSeconds() - start) / (ZwallSeconds() - wallStart));
    }
    // With three windows the median drops one outlier: 0.010, 0.011 and 0.050 give 0.011.
    return Zmedian(each);
}

// Collects the MAC of each gateway reported to it. A set is used so that a gateway answering many
// probes still counts once, and the lock lets the callback arrive on another thread than the one
// polling count().
struct GatewayDevices : ZVA232DeviceServiceListener
{
    void ZVA232DeviceInfoReceived(unsigned long long mac, ZVA232DeviceID*, bool) override
    {
        std::lock_guard<std::mutex> g(lock);
        known.insert(mac);
    }
    int count()
    {
        std::lock_guard<std::mutex> g(lock);
        return (int) known.size();
    }
    std::mutex lock;
    std::set<unsigned long long> known;
};

// Sends each heartbeat once a second, spread over the second.
class Beats : public juce::Thread
{
public:
    explicit Beats(std::function<void(size_t)> send, size_t count)
        : juce::Thread("Idle beats"), sendOne(std::move(send)), total(count)
    {
    }
    // The thread has to stop here, before sendOne and total are destroyed, because run() reads
    // both.
    ~Beats() override { stopThread(5000); }
    void run() override
    {
        const auto start = std::chrono::steady_clock::now();
        for (long long beat = 0; !threadShouldExit(); ++beat)
            for (size_t i = 0; i < total && !threadShouldExit(); ++i)
            {
                // Due times are counted from the fixed start, so a late send does not shift the
                // later ones. With 100 devices, beat 2 of device 37 is due at 2000 + 370 = 2370
                // ms.
                const auto due = start + std::chrono::milliseconds(beat * 1000 + (long long) i * 1000 / (long long) total);
                const auto wait =
                    std::chrono::duration_cast<std::chrono::milliseconds>(due - std::chrono::steady_clock::now()).count();
                // wait() returns true when the thread is notified, as stopThread() does, and the
                // loop conditions then end the run without another send. A beat already due skips
                // the wait and goes out at once. The this-> is needed because the local variable
                // hides the method.
                if (wait > 0 && this->wait((int) wait))
                    continue;
                sendOne(i);
            }
    }

private:
    std::function<void(size_t)> sendOne;
    size_t total;
};

// Tolmar, Varnello and VA232 services started on loopback as the start-up starts them.
struct Services : zbench::LoopbackServices
{
    // ports() and peers() are static because they run for the base constructor, before the members
    // of this struct exist.
    Services() : LoopbackServices(ports(), peers(), "00-11-22-33-44-56")
    {
        va232 = ZVA232Family::Zservice();
        if (!started || va232 == nullptr)
        {
            // A missing VA232 service is folded into the same flag as a failed base start, so
            // callers test only started.
            started = false;
            return;
        }
        // The listener is added before the service starts, so that no early gateway report is
        // missed.
        va232->va232Listeners.add(&gateways);
        started = va232->ZstartService();
    }
    ~Services()
    {
        if (va232 == nullptr)
            return;
        // gateways is a member and is destroyed after this body, so it is taken off the service's
        // listeners first.
        va232->va232Listeners.remove(&gateways);
        va232->ZstopService();
    }
    static std::map<int, int> ports()
    {
        // Keys are the usual ports and values the ones used on loopback. Discovery gets 0, which
        // lets the system choose a free port; the benchmark reads the real number back through
        // ZgetBoundPort().
        return {{ZTolmarService::C_discoveryPort, 0},
                {10001, C_tcpPort},
                {10002, C_udpPort},
                {10003, C_udpPort3},
                {10006, C_broadcastPort},
                {ZVA232Service::C_port, ztest::C_gatewayPort}};
    }
    static juce::StringArray peers()
    {
        juce::StringArray all;
        for (int n = 0; n < C_devices; ++n)
        {
            all.add(zbench::peerAddress(20, n));
            all.add(zbench::peerAddress(30, n));
        }
        return all;
    }

    ZVA232Service* va232 = nullptr;
    GatewayDevices gateways;
};

void report(benchmark::State& state, double floor, double with)
{
    state.counters["floor_cpu_ms_per_s"] = floor * 1000.0;
    state.counters["with_devices_cpu_ms_per_s"] = with * 1000.0;
    // Noise can put the floor above the loaded figure, so the difference is held at zero. A floor
    // of 0.010 and 0.060 with devices is 50 ms a second, or 0.5 ms for each of the 100 devices,
    // within the goal of 1.0.
    ZgoalAtMost(state, "cpu_ms_per_s_per_device", std::max(0.0, with - floor) * 1000.0 / C_devices, 1.0);
}

// Arg 0: Tolmar, 1: Varnello, 2: VA232.
void BM_IdleDevicesCpu(benchmark::State& state)
{
    const int family = (int) state.range(0);
    for (auto _ : state)
    {
        Services services;
        if (!services.started)
        {
            state.SkipWithError("services not started");
            return;
        }
        const double floor = cpuPerSecond();
        std::vector<std::unique_ptr<ztest::TolmarTestPeer>> tolmar;
        std::vector<std::unique_ptr<zvarnello::VarnelloTestPeer>> varnello;
        std::vector<std::unique_ptr<ztest::Gateway>> gateways;
        std::vector<juce::MemoryBlock> tolmarFrames;
        std::vector<zvarnello::Bytes> varnelloFrames;
        for (int n = 0; n < C_devices; ++n)
        {
            if (family == 0)
            {
                ztest::TolmarTestPeer::Options options;
                options.address = zbench::peerAddress(10, n);
                // The last byte is n as two hex digits, 26 giving "1A", so each device has a MAC
                // of its own.
                options.mac = "00-1A-2B-4C-00-" + juce::String::toHexString(n).paddedLeft('0', 2).toUpperCase();
                options.name = "Idle " + juce::String(n);
                tolmar.push_back(std::make_unique<ztest::TolmarTestPeer>(options));
                if (!tolmar.back()->start())
                {
                    state.SkipWithError("a Tolmar stand-in could not listen");
                    return;
                }
                tolmarFrames.push_back(tolmar.back()->heartbeatFrame());
            }
            else if (family == 1)
            {
                auto peer = std::make_unique<zvarnello::VarnelloTestPeer>(zbench::peerAddress(20, n), C_tcpPort, C_udpPort);
                peer->identity.deviceMacAddress[4] = (unsigned char) (40 + n / 200);
                peer->identity.deviceMacAddress[5] = (unsigned char) n;
                // The ID is derived from the MAC, so it must follow the two byte assignments, and
                // the heartbeat frame is built only after both are set.
                peer->identity.deviceID = ZVarnelloFrame::ZdeviceIDFromMac(peer->identity.deviceMacAddress);
                if (!peer->Zstart())
                {
                    state.SkipWithError("a Varnello stand-in could not listen");
                    return;
                }
                varnelloFrames.push_back(peer->ZcpuFrame(0x8000));
                varnello.push_back(std::move(peer));
            }
            else
            {
                ztest::GatewayReply reply;
                reply.mac[3] = 0x5a;
                reply.mac[4] = 0x00;
                // Only this byte differs between the gateways. GatewayDevices counts distinct
                // MACs, so equal ones would keep the count below C_devices and the wait would time
                // out.
                reply.mac[5] = (unsigned char) n;
                const auto parts = juce::StringArray::fromTokens(zbench::peerAddress(30, n), ".", "");
                for (int i = 0; i < 4; ++i)
                    reply.ip[i] = (unsigned char) parts[i].getIntValue();
                gateways.push_back(std::make_unique<ztest::Gateway>(zbench::peerAddress(30, n), reply));
                if (!gateways.back()->bound)
                {
                    state.SkipWithError("a gateway stand-in could not listen");
                    return;
                }
            }
        }
        const int discoveryPort = services.tolmar->ZgetUDPServer()->ZgetBoundPort();
        Beats beats(
            [&](size_t i)
            {
                if (family == 0)
                    tolmar[i]->sendDatagram(tolmarFrames[i], "127.0.0.1", discoveryPort);
                else if (family == 1)
                    varnello[i]->ZsendToComputer(varnelloFrames[i], C_udpPort);
            },
            family == 2 ? 0 : (size_t) C_devices);
        // Started only once the vectors are complete, since the sending thread reads them without
        // a lock.
        beats.startThread();
        const bool known = ztest::waitFor(
            [&]
            {
                if (family == 1)
                    services.varnelloDevices.askWhenUnknown();
                const int count = family == 0   ? services.tolmarDevices.announcedCount()
                                  : family == 1 ? services.varnelloDevices.count()
                                                : services.gateways.count();
                // The count must match exactly; a surplus device would fail the wait as a shortage
                // does.
                return count == C_devices;
            },
            30000);
        if (!known)
        {
            const int count = family == 0   ? services.tolmarDevices.announcedCount()
                              : family == 1 ? services.varnelloDevices.count()
                                            : services.gateways.count();
            state.SkipWithError(("only " + juce::String(count) + " devices were known within 30 s").toRawUTF8());
            return;
        }
        juce::Thread::sleep(1000); // the first exchanges settle
        report(state, floor, cpuPerSecond());
        // The beats run through the whole second measurement, as their handling by the services is
        // part of the idle cost.
        beats.stopThread(5000);
    }
}
// A single iteration is enough, as the median over windows is taken inside it.
BENCHMARK(BM_IdleDevicesCpu)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// Raruzoviru processors' event streams open with no events (one loopback device process serves
// every stream), against the service running with none.
void BM_IdleRaruzoviruStreamsCpu(benchmark::State& state)
{
    for (auto _ : state)
    {
        // Declared before the service, so the device process outlives the service that connects to
        // it.
        const zbench::RaruzoviruDevice raruzoviru("Idle", "");
        if (!raruzoviru.running())
        {
            state.SkipWithError("no loopback device");
            return;
        }
        const juce::String& host = raruzoviru.host;
        ZRaruzoviruService service;
        raruzoviru.configure(service);
        service.ZstartService();
        const double floor = cpuPerSecond();
        // The streams share one host and differ only by key, so each key from 1 to 100 asks for a
        // connection of its own.
        for (juce::uint64 key = 1; key <= (juce::uint64) C_devices; ++key)
        {
            bool opened = false;
            service.zcheckSSEClientConnection(key, host, opened);
        }
        const bool open = ztest::waitFor(
            [&]
            {
                // One missing or stopped stream fails the whole check, because report() divides by
                // the full C_devices.
                for (juce::uint64 key = 1; key <= (juce::uint64) C_devices; ++key)
                {
                    const auto stream = service.zgetSSEClientConnection(key, host);
                    if (stream == nullptr || !stream->ZisTransferRunning())
                        return false;
                }
                return true;
            },
            30000);
        if (!open)
        {
            state.SkipWithError("not every stream opened within 30 s");
            service.ZstopService();
            return;
        }
        juce::Thread::sleep(1000);
        report(state, floor, cpuPerSecond());
        service.ZstopService();
        ZWebTransfer::ZclearPins();
    }
}
BENCHMARK(BM_IdleRaruzoviruStreamsCpu)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// Generic-protocol devices each with a UDP server of its own and no periodic message, against the
// service running with none.
void BM_IdleGenericDevicesCpu(benchmark::State& state)
{
    for (auto _ : state)
    {
        ZGenericDSPService::ZstartService();
        auto* service = ZGenericDSPService::ZgetInstance();
        if (service == nullptr)
        {
            state.SkipWithError("no generic service");
            return;
        }
        const double floor = cpuPerSecond();
        // The service is handed raw pointers to these descriptions, so the vector has to live
        // until ZstopService() has run; both the refusal path and the normal end stop the service
        // before leaving the scope.
        std::vector<std::unique_ptr<ZGenericProtocolDescription>> protocols;
        for (int n = 0; n < C_devices; ++n)
        {
            auto element = ZInputText::ZparseXMLText(
                "<DEFINITION TRANSPORT=\"1\" REMOTE_PORT=\"9\" NEED_UDP_SERVER=\"TRUE\" UDP_SERVER_PORT=\"0\" "
                "LOCAL_UDP_PORT=\"0\" FRAME_TYPE=\"4\" PROCESS_MESSAGE_ID_LIST=\"2\">"
                "<KEY_PARAM_ID ID=\"0\" PARAM_ID_D_TYPE=\"2\" DEFAULT=\"1\"/>"
                "<MSG ID=\"2\" IN_OUT=\"1\"><FIELD FIELD_D_TYPE=\"0\" WIDTH=\"1\" DEFINED_V=\"52\" VALIDATE=\"TRUE\"/>"
                "<FIELD FIELD_D_TYPE=\"10\"/><FIELD FIELD_D_TYPE=\"11\"/>"
                "<PROCESS_PROXY KEY_FIELDS=\"1\" VALUE_FIELD=\"2\"/></MSG></DEFINITION>");
            protocols.push_back(std::make_unique<ZGenericProtocolDescription>());
            if (element != nullptr)
                protocols.back()->ZloadXML(element.get());
            juce::String error;
            // If the XML did not parse, the first test ends the condition and the empty
            // description is not registered.
            if (element == nullptr ||
                !service->ZregisterGenericProtocolProcessing(zbench::peerAddress(50, n), protocols.back().get(), nullptr, error))
            {
                state.SkipWithError(("a generic device was refused: " + error).toRawUTF8());
                ZGenericDSPService::ZstopService();
                return;
            }
        }
        juce::Thread::sleep(1000);
        report(state, floor, cpuPerSecond());
        ZGenericDSPService::ZstopService();
    }
}
BENCHMARK(BM_IdleGenericDevicesCpu)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
} // namespace zidle
