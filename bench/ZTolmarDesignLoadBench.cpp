// A design-sized load (134 KiB a processor: netlist, schematic and third-party configuration
// images, one request and one reply each) to 1, 10 and 50 Tolmar device peers on loopback, one
// thread a processor, through the service; the floor, alternating in the same run, writes the very
// frames the service sends to the same peers over plain connected sockets and reads one reply per
// file. Medians of the rounds; goal at 50 processors at most 2.
#include "ZBenchGoal.h"
#include "ZBenchMemory.h"
#include "ZBenchPlainSocket.h"
#include "ZBenchTolmarPeer.h"

#include "core/ZSystemSetting.h"
#include "ids/tolmar/ZTolmarDeviceID.h"
#include "ids/varnello/ZVarnelloDeviceID.h"
#include "network/tolmar/ZTolmarMessage.h"
#include "network/tolmar/ZTolmarService.h"
#include "network/transport/ZNetworkSeams.h"
#include "proxy/tolmar/ZTolmarFamily.h"

#include "ZTolmarTestPeer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace
{
constexpr int c_netlistBytes = 100 * 1024, c_schematicBytes = 30 * 1024, c_configBytes = 4 * 1024;

struct DesignFile
{
    int target;
    std::vector<juce::uint8> bytes;
};

std::vector<DesignFile> designFiles()
{
    juce::Random random(17);
    std::vector<DesignFile> files{{TOLMAR_DEV_NETLIST, std::vector<juce::uint8>(c_netlistBytes)},
                                  {TOLMAR_DEV_SCHEMATIC, std::vector<juce::uint8>(c_schematicBytes)},
                                  {TOLMAR_DEV_3RDPARTYCONFIG, std::vector<juce::uint8>(c_configBytes)}};
    for (auto& file : files)
        for (auto& b : file.bytes)
            b = (juce::uint8) random.nextInt(256);
    return files;
}

// The frame the service sends for one image load.
std::vector<juce::uint8> uploadFrame(const DesignFile& file)
{
    ZTolmarBinaryMessage message;
    const juce::String target = ZTolmarMessage::ZgetSystemTargetString(file.target);
    message.ZinitializeMessage(TOLMAR_CMD_UPLOAD);
    message.ZaddSegment(TOLMAR_CMD_UPLOAD, (const juce::uint8*) target.toRawUTF8(),
                        (juce::uint32) target.getNumBytesAsUTF8(), file.bytes.data(), (juce::uint32) file.bytes.size());
    return std::vector<juce::uint8>(message.ZgetMessageBuffer(), message.ZgetMessageBuffer() + message.ZgetMessageLength());
}

// A plain blocking connection to a peer's control port.
class PlainConnection
{
public:
    PlainConnection(const juce::String& address, int port) : fd(zbench::ZplainConnect(address, port)) {}
    ~PlainConnection()
    {
        if (fd >= 0)
            ::close(fd);
    }
    PlainConnection(const PlainConnection&) = delete;
    PlainConnection& operator=(const PlainConnection&) = delete;

    // Writes the frame and reads up to the reply's end (a CR).
    bool request(const std::vector<juce::uint8>& frame)
    {
        for (size_t done = 0; done < frame.size();)
        {
            const auto n = ::send(fd, frame.data() + done, frame.size() - done, MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            done += (size_t) n;
        }
        return zbench::ZplainReadReply(fd);
    }

    bool connected() const { return fd >= 0; }

private:
    int fd = -1;
};

// The service started with the given number of peers on 127.0.3.x, undone in reverse.
class DesignPeers
{
public:
    explicit DesignPeers(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            ztest::TolmarTestPeer::Options options;
            options.address = "127.0.3." + juce::String(i + 1);
            options.mac = "00-1A-2B-3C-4E-" + juce::String::toHexString(i + 1).paddedLeft('0', 2).toUpperCase();
            options.threadStarted = [] { ZHeapPeak::ZleaveThreadUncounted(); };
            peers.push_back(std::make_unique<ztest::TolmarTestPeer>(options));
            listening = peers.back()->start() && listening;
            devices.push_back(ZbenchIdentityOf(*peers.back()));
        }
    }
    ~DesignPeers()
    {
        for (auto& peer : peers)
            peer->stop();
    }
    DesignPeers(const DesignPeers&) = delete;
    DesignPeers& operator=(const DesignPeers&) = delete;

private:
    ZBenchTolmarSession session; // made before the peers, ended after them

public:
    bool listening = true;
    std::vector<std::unique_ptr<ztest::TolmarTestPeer>> peers;
    std::vector<std::unique_ptr<ZTolmarDeviceID>> devices;
};

// Runs work(i) on one thread per processor; the wall time of all, -1 when one failed.
template <typename Work>
double zallAtOnce(int count, Work&& work)
{
    std::atomic<bool> failed{false};
    std::vector<std::thread> threads;
    const double start = ZwallSeconds();
    for (int i = 0; i < count; ++i)
        threads.emplace_back([&, i] {
            if (!work(i))
                failed = true;
        });
    for (auto& thread : threads)
        thread.join();
    const double elapsed = ZwallSeconds() - start;
    return failed ? -1.0 : elapsed;
}
} // namespace

static void BM_TolmarDesignLoad(benchmark::State& state)
{
    const int count = (int) state.range(0);
    DesignPeers site(count);
    if (!site.listening)
    {
        state.SkipWithError("a peer cannot listen");
        return;
    }
    const auto files = designFiles();
    std::vector<std::vector<juce::uint8>> frames;
    for (const auto& file : files)
        frames.push_back(uploadFrame(file));
    std::vector<std::unique_ptr<PlainConnection>> plain;
    for (int i = 0; i < count; ++i)
        plain.push_back(std::make_unique<PlainConnection>(site.peers[(size_t) i]->options.address,
                                                          site.peers[(size_t) i]->options.controlPort));
    auto& loads = ZTolmarFamily::Zservice()->files;
    auto product = [&](int i) {
        auto* device = site.devices[(size_t) i].get();
        return loads.ZloadDeviceNetlist(device, files[0].bytes.data(), (juce::uint32) files[0].bytes.size()) &&
               loads.ZloadDeviceSchematic(device, files[1].bytes.data(), (juce::uint32) files[1].bytes.size()) &&
               loads.ZloadDevice3rdPartyConfig(device, files[2].bytes.data(), (juce::uint32) files[2].bytes.size());
    };
    auto floor = [&](int i) {
        auto& connection = *plain[(size_t) i];
        for (const auto& frame : frames)
            if (!connection.connected() || !connection.request(frame))
                return false;
        return true;
    };
    // Connections made and pools warmed before the timed rounds.
    if (zallAtOnce(count, product) < 0 || zallAtOnce(count, floor) < 0)
    {
        state.SkipWithError("a load failed");
        return;
    }
    std::vector<double> productSeconds, floorSeconds;
    for (auto _ : state)
    {
        const double a = zallAtOnce(count, product);
        const double b = zallAtOnce(count, floor);
        if (a < 0 || b < 0)
        {
            state.SkipWithError("a load failed");
            return;
        }
        productSeconds.push_back(a);
        floorSeconds.push_back(b);
    }
    for (int i = 0; i < count; ++i)
        if (site.peers[(size_t) i]->image(ZTolmarMessage::ZgetSystemTargetString(TOLMAR_DEV_NETLIST)) != files[0].bytes)
            state.SkipWithError("a peer holds other bytes");
    state.counters["load_ms"] = 1000.0 * Zmedian(productSeconds);
    state.counters["floor_ms"] = 1000.0 * Zmedian(floorSeconds);
    if (count == 50)
        ZgoalAtMost(state, "load_over_plain_sockets", ZmedianRatio(productSeconds, floorSeconds), 2.0);
    else
        state.counters["load_over_plain_sockets"] = ZmedianRatio(productSeconds, floorSeconds);
}
BENCHMARK(BM_TolmarDesignLoad)->Arg(1)->Arg(10)->Arg(50)->Iterations(15)->Unit(benchmark::kMillisecond)->UseRealTime();
