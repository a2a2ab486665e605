// The control-logic Lua block: a run of a 50-line script over 16 inputs against a floor that calls
// the same precompiled chunk with the same input table and reads the same outputs; and the cost
// of the entry guard (time limit) on that call against the call without it.
#include "ZBenchGoal.h"
#include "ZCTLEvaluationDriver.h"

#include "definitions/ZDefinitionLibraryManager.h"
#include "lua/ZLuaDeviceDriverManager.h"
#include "lua/ZLuaSandbox.h"
#include "model/controllogic/ZCTLNumericBlocks.h"
#include "model/modules/ZModulePreset.h"

extern "C"
{
#include <lauxlib.h>
#include <lua.h>
}

namespace
{
constexpr int C_inputs = 16;
constexpr int C_repeats = 2000;

// 50 lines: reads every input, a little arithmetic, four outputs and a debug text.
juce::String fiftyLineScript()
{
    juce::String script = "local input = ...\nlocal out = {}\nlocal sum = 0\n";
    for (int i = 1; i <= C_inputs; ++i)
        script << "sum = sum + input[\"" << i << "_Numeric\"]\n";
    for (int i = 0; i < 25; ++i)
        script << "sum = sum * 0.5 + " << i << "\n";
    script << "out[\"1_Numeric\"] = sum\nout[\"2_Numeric\"] = sum * 2\nout[\"3_Numeric\"] = sum - 1\n"
              "out[\"4_Numeric\"] = math.floor(sum)\nreturn out, \"\"\n";
    return script;
}

// The floor's call: the chunk (kept in the registry), a table of all inputs, the call, the outputs.
double callChunk(lua_State* state, int chunk, const juce::StringArray& inputs, const juce::StringArray& outputs,
                 double value, bool guarded)
{
    lua_rawgeti(state, LUA_REGISTRYINDEX, chunk);
    lua_newtable(state);
    for (int i = 0; i < inputs.size(); ++i)
    {
        lua_pushnumber(state, value + i);
        lua_setfield(state, -2, inputs[i].toRawUTF8());
    }
    if (guarded)
    {
        ZLuaSandbox::ZEntryGuard guard(state, ZLuaSandbox::C_entryTimeLimitMs.load());
        lua_pcall(state, 1, 2, 0);
    }
    else
    {
        lua_pcall(state, 1, 2, 0);
    }
    double total = 0.0;
    for (const auto& key : outputs)
    {
        lua_pushstring(state, key.toRawUTF8());
        lua_gettable(state, 1);
        total += lua_tonumber(state, -1);
        lua_pop(state, 1);
    }
    lua_settop(state, 0);
    return total;
}
} // namespace

static void BM_CTLLuaBlockRun(benchmark::State& state)
{
    if (ZDefinitionLibraryManager::ZgetDefinition(800800u) == nullptr)
        ZDefinitionLibraryManager::ZloadDefinitionLibraries();
    ZCTLLuaState::Zcreate();
    ZCTLEvaluationDriver driver;
    auto* block = dynamic_cast<ZCTLULUA___CComponent*>(driver.Zadd(800800));
    block->userInputCounts[18] = C_inputs;
    block->userOutputCounts[18] = 4;
    block->ZreConstructIOPointsFromDefinition();
    std::vector<int> inputs, outputs;
    for (int i = 0; i < C_inputs; ++i)
        inputs.push_back(driver.ZfeedInput(*block, i));
    for (int i = 0; i < 4; ++i)
        outputs.push_back(driver.ZtapOutput(*block, i));
    const juce::String script = fiftyLineScript();
    block->currentValues = ZModulePreset::ZcreateEmpty(block, ZCompilableComponent::C_currentValuePresetID);
    block->currentValues->ZsetValue(0, 255, 0, 0, script);
    driver.Zinitialise();
    for (int i = 0; i < C_inputs; ++i)
        driver.Zset<ZCTLNumericKind>(inputs[(size_t) i], (double) i);
    driver.Zpass();

    const auto inputNames = ZCTLULUA___CComponent::ZpinNames(0, C_inputs, 0);
    const auto outputNames = ZCTLULUA___CComponent::ZpinNames(0, 4, 0);
    lua_State* floorState = ZLuaSandbox::ZcreateState();
    luaL_loadstring(floorState, script.toRawUTF8());
    const int chunk = luaL_ref(floorState, LUA_REGISTRYINDEX);

    std::vector<double> blockRuns, floorRuns, guardedRuns;
    double sink = 0.0;
    for (auto _ : state)
    {
        double started = ZthreadSeconds();
        for (int r = 0; r < C_repeats; ++r)
        {
            driver.Zset<ZCTLNumericKind>(inputs[(size_t) (r % C_inputs)], (double) r);
            driver.Zpass();
        }
        blockRuns.push_back(ZthreadSeconds() - started);

        started = ZthreadSeconds();
        for (int r = 0; r < C_repeats; ++r)
            sink += callChunk(floorState, chunk, inputNames, outputNames, (double) r, false);
        floorRuns.push_back(ZthreadSeconds() - started);

        started = ZthreadSeconds();
        for (int r = 0; r < C_repeats; ++r)
            sink += callChunk(floorState, chunk, inputNames, outputNames, (double) r, true);
        guardedRuns.push_back(ZthreadSeconds() - started);
    }
    benchmark::DoNotOptimize(sink);
    if (block->scriptError || !driver.ZisValid(outputs[0]))
        state.SkipWithError(block->scriptError ? block->debugLog.toRawUTF8() : "the script did not run");
    // A block run (inputs, lock, guard, the kept chunk, outputs) within 1.5 bare precompiled calls.
    ZgoalAtMost(state, "run_over_precompiled_call", ZmedianRatio(blockRuns, floorRuns), 1.5);
    // The entry guard costs a call at most a fifth.
    ZgoalAtMost(state, "guarded_over_bare_call", ZmedianRatio(guardedRuns, floorRuns), 1.2);
    state.counters["run_us"] = Zmedian(blockRuns) / C_repeats * 1e6;
    luaL_unref(floorState, LUA_REGISTRYINDEX, chunk);
    ZLuaSandbox::ZcloseState(floorState);
    driver.Zcleanup();
    ZCTLLuaState::Zclose();
}
BENCHMARK(BM_CTLLuaBlockRun)->Unit(benchmark::kMillisecond)->Iterations(7);
