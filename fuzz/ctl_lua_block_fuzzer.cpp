// Random scripts in the Lua block: run in the shared control-logic state under a short entry
// limit and a small memory bound. Every run must end, leave the stack empty, and no script may
// reach a library the sandbox leaves out.
#include "ZCTLEvaluationDriver.h"
#include "core/ZInputText.h"
#include "lua/ZLuaDeviceDriverManager.h"
#include "lua/ZLuaSandbox.h"
#include "model/controllogic/ZCTLNumericBlocks.h"
#include "model/modules/ZModulePreset.h"

#include <chrono>
#include <cstddef>
#include <cstdint>

extern "C"
{
#include <lua.h>
}

extern "C" int zfuzz_ctl_lua_block_fuzzer(const uint8_t* data, size_t size)
{
    ZLuaSandbox::C_entryTimeLimitMs = 100;
    if (!ZCTLLuaState::Zcreate(8u * 1024u * 1024u))
        return 0;
    {
        ZCTLEvaluationDriver driver;
        auto* block = dynamic_cast<ZCTLULUA___CComponent*>(driver.Zadd(800800));
        if (block == nullptr)
            return 0;
        for (int kind = 17; kind <= 19; ++kind)
            block->userInputCounts[kind] = block->userOutputCounts[kind] = 1;
        block->ZreConstructIOPointsFromDefinition();
        std::vector<int> inputs;
        for (int i = 0; i < block->ZgetNumInputs(); ++i)
            inputs.push_back(driver.ZfeedInput(*block, i));
        for (int i = 0; i < block->ZgetNumOutputs(); ++i)
            driver.ZtapOutput(*block, i);
        block->currentValues = ZModulePreset::ZcreateEmpty(block, ZCompilableComponent::C_currentValuePresetID);
        block->currentValues->ZsetValue(0, 255, 0, 0,
                                        ZInputText::ZdecodeText(data, size));
        driver.Zinitialise();
        const auto started = std::chrono::steady_clock::now();
        for (int run = 0; run < 3; ++run)
        {
            driver.Zset<ZCTLLogicKind>(inputs[0], run % 2 == 0);
            driver.Zset<ZCTLNumericKind>(inputs[1], run * 1.5);
            driver.Zset<ZCTLBytesKind>(inputs[2], juce::MemoryBlock(data, juce::jmin<size_t>(size, 16)));
            driver.Zpass();
        }
        // Each run outlives its limit by little (checked every 1000 instructions or by the watchdog).
        if (std::chrono::steady_clock::now() - started > std::chrono::seconds(10))
            __builtin_trap();
        driver.Zcleanup();
    }
    {
        const juce::ScopedLock sl(ZLuaDeviceDriverManager::C_luaSingleThreadLock);
        lua_State* state = ZCTLLuaState::Zget();
        if (lua_gettop(state) != 0)
            __builtin_trap();
        lua_getfield(state, LUA_REGISTRYINDEX, "_LOADED");
        if (!lua_isnil(state, -1))
            __builtin_trap();
        lua_pop(state, 1);
    }
    ZCTLLuaState::Zclose();
    return 0;
}
