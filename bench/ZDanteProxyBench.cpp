// The Dante device proxy manager's first refresh of 30, 100 and 300 devices with 128 transmit and
// 128 receive channels: every channel report and the device's state reports come from a thread
// standing in for the Dante thread, and the message thread applies them and delivers the letters.
// Floor: a bare loop on the message thread storing the same values into plain tables and posting
// the same letters, delivered the same way. Goals: the message thread's time within 3x the floor
// at each size; its time per report at 300 devices within 1.5x that at 30; a second, unchanged
// refresh sends no letter.
#include "ZBenchGoal.h"

#include "ZMessagePump.h"
#include "network/dante/api/ZDanteApi.h"
#include "proxy/dante/ZDanteDeviceProxyManager.h"

#include <array>
#include <atomic>
#include <thread>
#include <vector>

namespace
{
constexpr int c_channels = 128;

juce::String zdeviceName(int i)
{
    return "Device " + juce::String(1000 + i);
}

// Counts the letters of the proxies it listens to.
struct LetterCount : juce::ActionListener
{
    void actionListenerCallback(const juce::String&) override { ++letters; }
    long letters = 0;
};

// Delivers everything posted to the message thread.
void zdrain()
{
    while (juce::dispatchNextMessageOnSystemQueue(true))
    {
    }
}

// Runs the calls on a thread of their own, as the Dante thread would, and waits for it.
void zonDanteThread(const std::function<void()>& calls)
{
    std::thread dante(calls);
    dante.join();
}

// The reports of one device's refresh, in the order the Dante thread gives them.
void zrefresh(ZDanteDeviceProxyManager& manager, const juce::String& name)
{
    juce::Array<juce::uint64> rates{44100, 48000, 96000}, encodings{16, 24, 32};
    manager.ZdeviceInterfaceDetailUpdateHandler(name, 0, 0x00ffffff, 0x0101a8c0, 0x0101a8c0, true);
    manager.ZdeviceVersionUpdateHandler(name, "Brooklyn", "4.2.1", "4.1.0", 0x33);
    manager.ZdeviceSamplingRateUpdateHandler(name, 48000, rates);
    manager.ZdeviceEncodingUpdateHandler(name, 24, encodings);
    manager.ZdeviceClockingDetailUpdateHandler(name, 3, false, 1, 2, 3);
    manager.ZdeviceClockingStateUpdateHandler(name, 0, 9);
    manager.ZdeviceIfstatUpdateHandler(name, 0, (5ull << 32) | 1, (6ull << 32) | 2, 1);
    manager.ZdeviceUnicastLatencyUpdateHandler(name, 1000, 16, 1000);
    for (int c = 0; c < c_channels; ++c)
    {
        const juce::String n(c + 1);
        manager.ZdeviceDanteTransmitChannelNameChangedHandler(name, c, "Tx " + n, "Label " + n);
        manager.ZdeviceDanteTransmitChannelInfoChangedHandler(name, c, 48000, true, false);
        manager.ZdeviceDanteReceiveChannelNameChangedHandler(name, c, "Rx " + n);
        manager.ZdeviceDanteReceiveChannelConnectionChangedHandler(name, c, "Tx " + n + "@Device 999");
        manager.ZdeviceDanteReceiveChannelInfoChangedHandler(name, c, 48000, false);
    }
}
constexpr int c_reportsPerDevice = 8 + 5 * c_channels;

// Channels start muted, as in the proxy.
std::array<bool, c_channels> zallMuted()
{
    std::array<bool, c_channels> muted;
    muted.fill(true);
    return muted;
}

// What the bare floor stores of a device.
struct BareDevice
{
    std::array<juce::String, c_channels> txNames, txLabels, rxNames, rxConnections;
    std::array<int, c_channels> txRates{}, rxRates{};
    std::array<bool, c_channels> txEnabled{}, txMuted = zallMuted(), rxMuted = zallMuted();
    juce::uint32 mask = 0, gateway = 0, dns = 0, txUtil = 0, txErrors = 0, rxUtil = 0, rxErrors = 0;
    bool dhcp = false;
    juce::String model, software, firmware, servoName, portName;
    juce::uint64 rate = 0, encoding = 0, latency = 0, framesPerPacket = 0, rxLatency = 0;
    juce::Array<juce::uint64> rates, encodings;
    int servo = 6, drift = 0, maxDrift = 0, port = 0;
    juce::uint16 capabilities = 0, flags = 0;
    juce::uint32 capabilityMask = 0;
};

template <typename T, typename V>
bool zput(T& field, const V& value)
{
    if (field == (T) value)
        return false;
    field = (T) value;
    return true;
}

// The floor's refresh of one device: the same values stored the same way, the same letters posted.
void zbareRefresh(BareDevice& d, ZBaseProxy& letters)
{
    juce::Array<juce::uint64> rates{44100, 48000, 96000}, encodings{16, 24, 32};
    if (zput(d.mask, 0x00ffffffu) | zput(d.gateway, 0x0101a8c0u) | zput(d.dns, 0x0101a8c0u) | zput(d.dhcp, true))
        letters.ZsendActionMessage(Z_ACTION_DANTE_DETAIL_CHANGED);
    if (zput(d.model, juce::String("Brooklyn")) | zput(d.software, juce::String("4.2.1")) |
        zput(d.firmware, juce::String("4.1.0")) | zput(d.capabilityMask, 0x33u))
        letters.ZsendActionMessage(Z_ACTION_DANTE_DETAIL_CHANGED);
    const bool rateChanged = zput(d.rate, 48000u);
    d.rates = rates;
    if (rateChanged)
        letters.ZsendActionMessage(Z_ACTION_DANTE_DETAIL_CHANGED);
    const bool encodingChanged = zput(d.encoding, 24u);
    d.encodings = encodings;
    if (encodingChanged)
        letters.ZsendActionMessage(Z_ACTION_DANTE_DETAIL_CHANGED);
    bool clocking = false;
    if (zput(d.servo, 3))
    {
        d.servoName = conmon_audinate_servo_state_string(3);
        clocking = true;
    }
    if (clocking | zput(d.drift, 1) | zput(d.maxDrift, 2) | zput(d.capabilities, 3))
        letters.ZsendActionMessage(Z_ACTION_DANTE_CLOCKING_CHANGED);
    if (zput(d.port, 9))
    {
        d.portName = conmon_audinate_port_state_string(9);
        letters.ZsendActionMessage(Z_ACTION_DANTE_CLOCKING_CHANGED);
    }
    if (zput(d.txUtil, 5u) | zput(d.txErrors, 1u) | zput(d.rxUtil, 6u) | zput(d.rxErrors, 2u) | zput(d.flags, 1))
        letters.ZsendActionMessage(Z_ACTION_DANTE_IFSTAT_CHANGED, 0);
    if (zput(d.latency, 1000u) | zput(d.framesPerPacket, 16u) | zput(d.rxLatency, 1000u))
        letters.ZsendActionMessage(Z_ACTION_DANTE_LATENCY_CHANGED);
    for (int c = 0; c < c_channels; ++c)
    {
        const juce::String n(c + 1);
        const auto i = (size_t) c;
        if (zput(d.txNames[i], "Tx " + n))
            letters.ZsendActionMessage(Z_ACTION_DANTE_TX_NAME, c);
        if (zput(d.txLabels[i], "Label " + n))
            letters.ZsendActionMessage(Z_ACTION_DANTE_TX_LABEL, c);
        if (zput(d.txRates[i], 48000))
            letters.ZsendActionMessage(Z_ACTION_DANTE_TX_SAMPLING, c);
        if (zput(d.txEnabled[i], true))
            letters.ZsendActionMessage(Z_ACTION_DANTE_TX_ENABLE, c);
        if (zput(d.txMuted[i], false))
            letters.ZsendActionMessage(Z_ACTION_DANTE_TX_MUTE, c);
        if (zput(d.rxNames[i], "Rx " + n))
            letters.ZsendActionMessage(Z_ACTION_DANTE_RX_NAME, c);
        if (zput(d.rxConnections[i], "Tx " + n + "@Device 999"))
            letters.ZsendActionMessage(Z_ACTION_DANTE_RX_CONNECTION, c);
        if (zput(d.rxRates[i], 48000))
            letters.ZsendActionMessage(Z_ACTION_DANTE_RX_SAMPLING, c);
        if (zput(d.rxMuted[i], false))
            letters.ZsendActionMessage(Z_ACTION_DANTE_RX_MUTE, c);
    }
}

struct SizeResult
{
    double seconds = 0.0, floorSeconds = 0.0;
    long letters = 0, floorLetters = 0, unchangedLetters = 0;
};

// One size: the devices made and announced untimed, then the first refresh (timed on the
// message thread), then the same refresh again (its letters counted).
SizeResult zmeasure(int devices)
{
    SizeResult result;
    auto owned = std::make_unique<ZDanteDeviceProxyManager>();
    auto& manager = *owned;
    zonDanteThread(
        [&]
        {
            for (int i = 0; i < devices; ++i)
            {
                const auto name = zdeviceName(i);
                const juce::uint8 mac[6] = {0, 0x1d, 0xc1, 0, (juce::uint8)(i >> 8), (juce::uint8) i};
                manager.ZdeviceOnlineStatusUpdateHandler(name, true);
                manager.ZdeviceInterfaceUpdateHandler(name, 0x1dc1000000 + i, 1, 0, mac, 0x0a01a8c0);
                manager.ZdeviceNumberOfDanteIOUpdateHandler(name, c_channels, c_channels);
            }
        });
    zdrain();
    LetterCount count;
    std::vector<ZDanteDeviceProxy*> proxies;
    for (int i = 0; i < devices; ++i)
        if (auto* proxy = manager.ZgetProxyByName(zdeviceName(i)))
        {
            proxy->addActionListener(&count);
            proxies.push_back(proxy);
        }

    // Device by device, as the Dante thread refreshes them: its reports are posted, then the
    // message thread applies them and delivers the letters (timed).
    const auto refreshAll = [&]
    {
        double seconds = 0.0;
        for (int i = 0; i < devices; ++i)
        {
            zonDanteThread([&] { zrefresh(manager, zdeviceName(i)); });
            const double start = ZthreadSeconds();
            zdrain();
            seconds += ZthreadSeconds() - start;
        }
        return seconds;
    };
    result.seconds = refreshAll();
    result.letters = count.letters;
    refreshAll();
    result.unchangedLetters = count.letters - result.letters;
    for (auto* proxy : proxies)
        proxy->removeActionListener(&count);
    owned.reset();
    zdrain();

    // The floor: the same stores and letters, posted and delivered on the message thread.
    std::vector<std::unique_ptr<BareDevice>> bare;
    std::vector<std::unique_ptr<ZBaseProxy>> posters;
    LetterCount floorCount;
    for (int i = 0; i < devices; ++i)
    {
        bare.push_back(std::make_unique<BareDevice>());
        posters.push_back(std::make_unique<ZBaseProxy>());
        posters.back()->addActionListener(&floorCount);
    }
    for (int i = 0; i < devices; ++i)
    {
        const double start = ZthreadSeconds();
        zbareRefresh(*bare[(size_t) i], *posters[(size_t) i]);
        zdrain();
        result.floorSeconds += ZthreadSeconds() - start;
    }
    result.floorLetters = floorCount.letters;
    for (auto& poster : posters)
        poster->removeActionListener(&floorCount);
    return result;
}
} // namespace

void BM_DanteProxyFirstRefresh(benchmark::State& state)
{
    constexpr int c_runs = 3;
    const int sizes[] = {30, 100, 300};
    std::vector<double> perReport[3];
    for (auto _ : state)
    {
        for (int s = 0; s < 3; ++s)
        {
            std::vector<double> measured, floor;
            long unchanged = 0;
            for (int r = 0; r < c_runs; ++r)
            {
                const auto result = zmeasure(sizes[s]);
                if (result.letters != result.floorLetters)
                {
                    state.SkipWithError(("the refresh and its floor sent different letters: " +
                                         std::to_string(result.letters) + " and " + std::to_string(result.floorLetters))
                                            .c_str());
                    return;
                }
                measured.push_back(result.seconds);
                floor.push_back(result.floorSeconds);
                perReport[s].push_back(result.seconds / (sizes[s] * c_reportsPerDevice));
                unchanged += result.unchangedLetters;
            }
            const std::string size = std::to_string(sizes[s]);
            state.counters["ms_" + size] = Zmedian(measured) * 1e3;
            state.counters["floor_ms_" + size] = Zmedian(floor) * 1e3;
            ZgoalAtMost(state, "ratio_to_floor_" + size, ZmedianRatio(measured, floor), 3.0);
            ZgoalAtMost(state, "letters_of_unchanged_refresh_" + size, (double) unchanged, 0.0);
        }
    }
    ZgoalAtMost(state, "per_report_ratio_300_to_30", ZmedianRatio(perReport[2], perReport[0]), 1.5);
}
BENCHMARK(BM_DanteProxyFirstRefresh)->Iterations(1)->Unit(benchmark::kMillisecond);
