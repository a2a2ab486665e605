// Lua drivers: callback entries per second (floor: the same number of bare Lua calls), the
// count hook's cost against a state without it, and 20 drivers with 50 ms timers each receiving
// 100 datagrams/s, measuring how long a datagram waits for its callback.
#include "ZBenchGoal.h"

#include "definitions/ZLuaDeviceDriverDefinition.h"
#include "ids/generic/ZDSPGenericParameterID.h"
#include "lua/ZLuaDeviceDriverManager.h"
#include "lua/ZLuaSandbox.h"

#include <algorithm>
#include <mutex>
#include <thread>
#include <vector>

extern "C"
{
#include <lualib.h>
}

namespace
{
const char* const C_loop = "local s = 0 for i = 1, 2000000 do s = s + i % 7 end return s";

double runLoop(lua_State* state, bool hooked)
{
    const auto started = std::chrono::steady_clock::now();
    luaL_loadstring(state, C_loop);
    if (hooked)
    {
        ZLuaSandbox::ZEntryGuard guard(state, 60000);
        lua_pcall(state, 0, 1, 0);
    }
    else
    {
        lua_pcall(state, 0, 1, 0);
    }
    lua_settop(state, 0);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}
} // namespace

static void BM_LuaCallbackEntries(benchmark::State& state)
{
    auto* manager = ZLuaDeviceDriverManager::ZgetInstance();
    ZLuaDeviceDriverDefinition definition;
    definition.script =
        "n = 0 function LuaDriverInitialization(id) end function LuaUIUpdatedCallback(k, v) n = n + 1 end";
    juce::String error;
    manager->ZregisterLuaDeviceDriverProcessing("127.0.3.1", &definition, nullptr, error);
    auto* processor = manager->ZgetDeviceDriverProcessor("127.0.3.1");
    processor->ZwaitForStart(30000);
    const juce::String key("Gain"), value("1");
    for (auto _ : state)
        processor->ZrunUIUpdatedCallback(key, value);
    state.SetItemsProcessed(state.iterations());

    // Floor: bare protected calls of the same function in a plain state. Blocks of entries and
    // of bare calls alternate (wall time), and the medians are compared, so the machine's
    // load meets both alike.
    lua_State* bare = luaL_newstate();
    luaL_dostring(bare, "n = 0 function f(k, v) n = n + 1 end");
    constexpr int c_block = 20000;
    std::vector<double> entrySeconds, bareSeconds;
    for (int round = 0; round < 15; ++round)
    {
        double start = ZwallSeconds();
        for (int i = 0; i < c_block; ++i)
            processor->ZrunUIUpdatedCallback(key, value);
        entrySeconds.push_back(ZwallSeconds() - start);
        start = ZwallSeconds();
        for (int i = 0; i < c_block; ++i)
        {
            lua_getglobal(bare, "f");
            lua_pushstring(bare, "Gain");
            lua_pushstring(bare, "1");
            lua_pcall(bare, 2, 0, 0);
        }
        bareSeconds.push_back(ZwallSeconds() - start);
    }
    lua_close(bare);
    state.counters["bare_calls_per_s"] = c_block / Zmedian(bareSeconds);
    state.counters["entries_per_s"] = c_block / Zmedian(entrySeconds);
    // An entry (sandbox, watchdog, arguments) costs at most 3 bare calls.
    ZgoalAtMost(state, "entry_over_bare_call", ZmedianRatio(entrySeconds, bareSeconds), 3.0);
    manager->ZunregisterLuaDeviceDriverProcessing("127.0.3.1", nullptr, error);
}
BENCHMARK(BM_LuaCallbackEntries)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

static void BM_LuaCountHookCost(benchmark::State& state)
{
    lua_State* sandboxed = ZLuaSandbox::ZcreateState();
    lua_State* plain = luaL_newstate();
    luaL_openlibs(plain);
    std::vector<double> hooked, bare;
    for (auto _ : state)
    {
        bare.push_back(runLoop(plain, false));
        hooked.push_back(runLoop(sandboxed, true));
    }
    // The watchdog that bounds an entry costs a running script at most a fifth.
    ZgoalAtMost(state, "hook_ratio", ZmedianRatio(hooked, bare), 1.2);
    ZLuaSandbox::ZcloseState(sandboxed);
    lua_close(plain);
}
BENCHMARK(BM_LuaCountHookCost)->Unit(benchmark::kMillisecond)->Iterations(10);

namespace
{
// Records the wait of every datagram (its text is the send time in microseconds).
struct LatencyRecorder : ZLuaDeviceDriverListener
{
    void ZLuaDeviceDriverDataUpdated(ZDSPGenericParameterID*, juce::var& value, bool, ZDSPProxy*&) override
    {
        const auto now = juce::Time::getHighResolutionTicks();
        const auto sent = value.toString().getLargeIntValue();
        const std::lock_guard<std::mutex> lock(mutex);
        waitsMs.push_back(juce::Time::highResolutionTicksToSeconds(now - sent) * 1000.0);
    }
    void ZLuaDeviceDriverDataGetState(ZDSPGenericParameterID*, juce::var&) override {}
    void ZLuaDeviceDriverConsoleLogUpdated(juce::String&) override {}
    std::mutex mutex;
    std::vector<double> waitsMs;
};
} // namespace

static void BM_LuaTwentyDriversTimersAndDatagrams(benchmark::State& state)
{
    auto* manager = ZLuaDeviceDriverManager::ZgetInstance();
    LatencyRecorder recorder;
    manager->ZaddListener(&recorder);
    constexpr int drivers = 20;
    std::vector<std::unique_ptr<ZLuaDeviceDriverDefinition>> definitions;
    std::vector<int> ports;
    for (int i = 0; i < drivers; ++i)
    {
        juce::DatagramSocket probe;
        probe.bindToPort(0, "127.0.0.1");
        ports.push_back(probe.getBoundPort());
    }
    for (int i = 0; i < drivers; ++i)
    {
        auto definition = std::make_unique<ZLuaDeviceDriverDefinition>();
        definition->script = "ticks = 0\nfunction LuaDriverInitialization(id) P = id ZUDPServerSetup(id, " +
                             juce::String(ports[(size_t) i]) +
                             ") ZStartTimer(id, 50) end\n"
                             "function LuaTimerCallback() ticks = ticks + 1 end\n"
                             "function LuaUDPServerMessageReceivedCallback(s, data) ZUIUpdateRequest(P, 'w', data) end";
        juce::String error;
        const juce::String ip = "127.0.4." + juce::String(i + 1);
        if (manager->ZregisterLuaDeviceDriverProcessing(ip, definition.get(), nullptr, error))
            manager->ZgetDeviceDriverProcessor(ip)->ZwaitForStart(30000);
        definitions.push_back(std::move(definition));
    }
    std::atomic<bool> stop{false};
    // The timers run off the message thread here: a thread services them as the manager's timer would.
    std::thread timers(
        [&]
        {
            while (!stop)
            {
                manager->ZserviceTimers();
                juce::Thread::sleep(5);
            }
        });
    std::thread sender(
        [&]
        {
            juce::DatagramSocket socket;
            while (!stop)
            {
                for (int port : ports)
                {
                    const juce::String now(juce::Time::getHighResolutionTicks());
                    socket.write("127.0.0.1", port, now.toRawUTF8(), (int) now.getNumBytesAsUTF8());
                }
                juce::Thread::sleep(10);
            }
        });
    for (auto _ : state)
        juce::Thread::sleep(3000);
    stop = true;
    sender.join();
    timers.join();
    manager->ZclearAllLuaDeviceDriverProcessing();
    manager->ZremoveListener(&recorder);
    std::vector<double> waits = recorder.waitsMs;
    std::sort(waits.begin(), waits.end());
    state.counters["callbacks"] = (double) waits.size();
    state.counters["p50_ms"] = waits.empty() ? 0 : waits[waits.size() / 2];
    // A datagram reaches its callback within 50 ms (one timer period) at the 99th percentile.
    ZgoalAtMost(state, "p99_ms", waits.empty() ? 1e9 : waits[waits.size() * 99 / 100], 50.0);
}
BENCHMARK(BM_LuaTwentyDriversTimersAndDatagrams)->Unit(benchmark::kSecond)->Iterations(1);
