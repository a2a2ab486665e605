/*
 * Runs a user's Lua script as a control block: the inputs go in as a table, and the table the
 * script returns sets the outputs. All blocks use one Lua state, so every run holds the global Lua
 * lock, taken before the block's own. An evaluation stores the written inputs, calls zrunProtected
 * in protected mode under a time limit, and then either writes the outputs or reports an error.
 * The Run struct carries the results out of the protected call. Each block keeps its compiled
 * script in the Lua registry under its own address, valid for one generation of the shared state.
 */
#include "model/controllogic/ZCTLLuaBlock.h"

#include "lua/ZLuaDeviceDriverManager.h"
#include "lua/ZLuaSandbox.h"
#include "model/controllogic/ZCTLNumericBlocks.h"

#include <cstring>

// The Lua headers declare C functions without stating the linkage, so it has to be given here for
// the names to link.
extern "C"
{
#include <lauxlib.h>
#include <lua.h>
}

namespace
{
lua_State* sharedState = nullptr;      // under C_luaSingleThreadLock
// Goes up whenever the state is created or closed. A block compares it with the number stored
// beside its chunk to learn whether that chunk lives in the present state.
juce::uint64 sharedGeneration = 0;     // under C_luaSingleThreadLock

juce::String withCarriageReturns(const juce::String& text)
{
    // Turns the two characters backslash and r into one carriage return; real carriage returns
    // stay as they are.
    return text.replace("\\r", "\r");
}

// The value on top of the stack as text (string, or number converted in place), popped.
bool takeText(lua_State* state, juce::String& text)
{
    const int type = lua_type(state, -1);
    const bool taken = type == LUA_TSTRING || type == LUA_TNUMBER;
    if (taken)
        text = ZLuaSandbox::ZreadUTF8Arg(state, -1);
    // The value is popped whether or not it was text, so the stack shrinks by one in either case.
    lua_pop(state, 1);
    return taken;
}

// The same without converting (nothing is allocated): for an error value outside protected mode.
juce::String errorText(lua_State* state)
{
    juce::String text;
    if (lua_type(state, -1) == LUA_TSTRING)
        text = ZLuaSandbox::ZreadUTF8Arg(state, -1);
    else if (lua_type(state, -1) == LUA_TNUMBER)
        text = juce::String((double) lua_tonumber(state, -1));
    lua_pop(state, 1);
    return text;
}
} // namespace

// ================= the shared state =================

bool ZCTLLuaState::Zcreate(size_t memoryLimitBytes)
{
    const juce::ScopedLock sl(ZLuaDeviceDriverManager::C_luaSingleThreadLock);
    ZLuaSandbox::ZcloseState(sharedState);
    sharedState = ZLuaSandbox::ZcreateState(memoryLimitBytes);
    // Counts up even if creation failed, since the chunks of the closed state are gone in any
    // case.
    ++sharedGeneration;
    return sharedState != nullptr;
}

bool ZCTLLuaState::Zcreate()
{
    return Zcreate(ZLuaSandbox::C_defaultMemoryLimit);
}

void ZCTLLuaState::Zclose()
{
    const juce::ScopedLock sl(ZLuaDeviceDriverManager::C_luaSingleThreadLock);
    ZLuaSandbox::ZcloseState(sharedState);
    sharedState = nullptr;
    ++sharedGeneration;
}

lua_State* ZCTLLuaState::Zget()
{
    // Takes no lock itself. The caller must hold C_luaSingleThreadLock for as long as it uses the
    // pointer, or Zclose could free the state meanwhile.
    return sharedState;
}

juce::uint64 ZCTLLuaState::Zgeneration()
{
    return sharedGeneration;
}

// ================= the block =================

const char* const ZCTLULUA___CComponent::C_stackError =
    "Error : Lua stack error! Stack not empty when starting the script!\n\nScript aborted!";
const char* const ZCTLULUA___CComponent::C_loadError = "Error : Lua LoadString error detected in Script!\n\nScript aborted!\n";
const char* const ZCTLULUA___CComponent::C_callError = "Error : Lua pcall error detected in Script!\n\nScript aborted!\n";
const char* const ZCTLULUA___CComponent::C_returnError = "Error : Expecting script to return a table and a debug string!\n";

// What one protected run found: its failure, if any, the debug text and the outputs that count.
struct ZCTLULUA___CComponent::Run
{
    // Selects the message the user sees: load when the text does not compile, call when running it
    // raised an error, shape when the returned values have the wrong types.
    enum class Failure
    {
        none,
        load,
        call,
        shape
    };
    ZCTLULUA___CComponent* block = nullptr;
    juce::uint64 generation = 0;
    Failure failure = Failure::none;
    juce::String detail;
    juce::String debug;
    std::vector<juce::var> outputs; // void where the script's entry does not count
};

ZCTLULUA___CComponent::ZCTLULUA___CComponent() = default;

ZCTLULUA___CComponent::~ZCTLULUA___CComponent()
{
    // Takes the chunk out of the registry, where it would otherwise stay under the address of a
    // block that no longer exists.
    ZCTLULUA___CComponent::ZcleanupProcessControl();
}

juce::StringArray ZCTLULUA___CComponent::ZpinNames(int logic, int numeric, int binary)
{
    juce::StringArray names;
    // One number runs through all three kinds. Two logic, one numeric and one binary pin give
    // 1_Logic, 2_Logic, 3_Numeric and 4_Binary, which are the keys the script uses.
    int number = 1;
    for (int i = 0; i < logic; ++i)
        names.add(juce::String(number++) + "_Logic");
    for (int i = 0; i < numeric; ++i)
        names.add(juce::String(number++) + "_Numeric");
    for (int i = 0; i < binary; ++i)
        names.add(juce::String(number++) + "_Binary");
    return names;
}

void ZCTLULUA___CComponent::ZinitializeProcessControl()
{
    // Must come before the block's lock is taken: cleanup takes the Lua lock first, and calling it
    // with stateLock held would reverse that order and could deadlock.
    ZcleanupProcessControl();
    const juce::ScopedLock sl(stateLock);
    // The counts as the user set them, held to the points the block has.
    auto take = [](int count, int& left) {
        // Earlier kinds are served first. With 4 inputs and user counts of 3, 2 and 1, the block
        // gets 3 logic, 1 numeric and 0 binary inputs. A negative count becomes 0.
        const int taken = juce::jlimit(0, left, count);
        left -= taken;
        return taken;
    };
    int inputsLeft = ZgetNumInputs(), outputsLeft = ZgetNumOutputs();
    logicInputCount = take(userInputCounts[C_logicPoint], inputsLeft);
    numericInputCount = take(userInputCounts[C_numericPoint], inputsLeft);
    binaryInputCount = take(userInputCounts[C_bytesPoint], inputsLeft);
    logicOutputCount = take(userOutputCounts[C_logicPoint], outputsLeft);
    numericOutputCount = take(userOutputCounts[C_numericPoint], outputsLeft);
    binaryOutputCount = take(userOutputCounts[C_bytesPoint], outputsLeft);
    logicInputs.assign((size_t) logicInputCount, false);
    numericInputs.assign((size_t) numericInputCount, 0.0);
    binaryInputs.assign((size_t) binaryInputCount, {});
    logicOutputs.assign((size_t) logicOutputCount, false);
    numericOutputs.assign((size_t) numericOutputCount, 0.0);
    binaryOutputs.assign((size_t) binaryOutputCount, {});
    inputNames = ZpinNames(logicInputCount, numericInputCount, binaryInputCount);
    outputNames = ZpinNames(logicOutputCount, numericOutputCount, binaryOutputCount);
    scriptErrorTarget = ZCTLtargetString(*this, 1, 255);
    debugLogTarget = ZCTLtargetString(*this, 2, 255);
    const juce::var stored = ZCTLreadStoredValue(*this, 0, 255);
    script = stored.isVoid() ? juce::String() : withCarriageReturns(stored.toString());
    scriptError = false;
    debugLog.clear();
    processPending = true;
}

void ZCTLULUA___CComponent::ZcleanupProcessControl()
{
    // The Lua lock before the block's own, in every operation that takes both.
    const juce::ScopedLock luaLock(ZLuaDeviceDriverManager::C_luaSingleThreadLock);
    const juce::ScopedLock sl(stateLock);
    // Needs the Lua lock held above, because it changes the shared registry.
    zdropChunk();
    logicInputs.clear();
    numericInputs.clear();
    binaryInputs.clear();
    logicOutputs.clear();
    numericOutputs.clear();
    binaryOutputs.clear();
    logicInputCount = numericInputCount = binaryInputCount = 0;
    logicOutputCount = numericOutputCount = binaryOutputCount = 0;
    script.clear();
    debugLog.clear();
    scriptError = false;
    inputNames.clear();
    outputNames.clear();
}

void ZCTLULUA___CComponent::zdropChunk()
{
    // 0 means no chunk was stored. A real chunk cannot carry it, as Zcreate raises the generation
    // before any script can run.
    if (chunkGeneration == 0)
        return;
    lua_State* state = ZCTLLuaState::Zget();
    // With another generation the state that held the chunk has been closed and its registry with
    // it, so there is only the number to forget.
    if (state != nullptr && chunkGeneration == ZCTLLuaState::Zgeneration())
    {
        // The key exists, so setting it to nil allocates nothing.
        lua_pushnil(state);
        lua_rawsetp(state, LUA_REGISTRYINDEX, this);
    }
    chunkGeneration = 0;
    chunkKept = false;
}

void ZCTLULUA___CComponent::ZupdateModuleParamFromNetwork(juce::uint8 channel, juce::uint8, juce::uint8 param,
                                                          juce::String& text)
{
    const juce::ScopedLock sl(stateLock);
    if (channel != 255 || param != 0)
        return;
    script = withCarriageReturns(text);
    // The registry entry stays and chunkGeneration with it, so zdropChunk can still find it.
    // Removing it here would need the Lua lock, which this method does not take.
    chunkKept = false; // the next run compiles the new text
    processPending = true;
}

bool ZCTLULUA___CComponent::zgetStringFromStack(juce::String& text)
{
    lua_State* state = ZCTLLuaState::Zget();
    // An empty stack is refused, because index -1 would not name a value there.
    if (state == nullptr || lua_gettop(state) == 0)
        return false;
    return takeText(state, text);
}

int ZCTLULUA___CComponent::zrunProtected(lua_State* state)
{
    auto* run = static_cast<Run*>(lua_touserdata(state, 1));
    // Removes the argument so that the positions tested below, 1 for the table and 2 for the debug
    // text, count from an empty stack.
    lua_settop(state, 0);
    ZCTLULUA___CComponent& block = *run->block;

    // The compiled chunk, kept from an earlier run of the same script, or loaded from the text.
    bool loaded = false;
    // Both tests are needed: the flag falls when the script text changes, the generation differs
    // when the state was replaced.
    if (block.chunkKept && block.chunkGeneration == run->generation)
    {
        loaded = lua_rawgetp(state, LUA_REGISTRYINDEX, &block) == LUA_TFUNCTION;
        // lua_rawgetp pushes a value even if the key is missing, so it must go before the text is
        // loaded.
        if (!loaded)
            lua_pop(state, 1);
    }
    if (!loaded)
    {
        const char* text = block.script.toRawUTF8();
        if (ZLuaSandbox::ZloadText(state, text, std::strlen(text), text) != LUA_OK)
        {
            run->failure = Run::Failure::load;
            takeText(state, run->detail);
            return 0;
        }
        // lua_rawsetp pops what it stores; the copy goes to the registry and the original stays on
        // the stack for the call.
        lua_pushvalue(state, -1);
        lua_rawsetp(state, LUA_REGISTRYINDEX, &block);
        block.chunkGeneration = run->generation;
        block.chunkKept = true;
    }

    lua_newtable(state);
    // Runs on through the three loops, in the order in which ZpinNames numbered the pins.
    int pin = 0;
    for (bool v : block.logicInputs)
    {
        lua_pushboolean(state, v ? 1 : 0);
        lua_setfield(state, -2, block.inputNames[pin++].toRawUTF8());
    }
    for (double v : block.numericInputs)
    {
        lua_pushnumber(state, (lua_Number) v);
        lua_setfield(state, -2, block.inputNames[pin++].toRawUTF8());
    }
    for (const auto& v : block.binaryInputs)
    {
        // Passed with its length, so zero bytes inside the data reach the script.
        lua_pushlstring(state, static_cast<const char*>(v.getData()), v.getSize());
        lua_setfield(state, -2, block.inputNames[pin++].toRawUTF8());
    }

    // Exactly two results are asked for: Lua drops extra ones and fills missing ones with nil. A
    // script that returns nothing, the empty one included, therefore fails the table test below.
    if (lua_pcall(state, 1, 2, 0) != LUA_OK)
    {
        run->failure = Run::Failure::call;
        takeText(state, run->detail);
        return 0;
    }
    if (lua_gettop(state) != 2)
    {
        run->failure = Run::Failure::shape;
        run->detail = "Table or debug string not found!";
        return 0;
    }
    if (!lua_istable(state, 1))
    {
        run->failure = Run::Failure::shape;
        run->detail = "Table not found!";
        return 0;
    }
    // lua_isstring also accepts a number, which takeText then converts to text.
    if (!lua_isstring(state, 2))
    {
        run->failure = Run::Failure::shape;
        run->detail = "Debug string not found!";
        return 0;
    }
    // Pops the debug text, leaving the table alone at position 1 for the lookups.
    takeText(state, run->debug);
    run->debug = withCarriageReturns(run->debug);

    run->outputs.assign((size_t) block.outputNames.size(), juce::var());
    for (int i = 0; i < block.outputNames.size(); ++i)
    {
        lua_pushstring(state, block.outputNames[i].toRawUTF8());
        // This lookup honours metatables, so it can run script code and raise an error. The outer
        // protected call in ZprocessControlModule catches that.
        const int type = lua_gettable(state, 1);
        juce::var& out = run->outputs[(size_t) i];
        if (i < block.logicOutputCount)
        {
            // Types must match exactly. A number given for a logic pin, or the text "5" for a
            // numeric one, leaves the entry void and the output untouched.
            if (type == LUA_TBOOLEAN)
                out = lua_toboolean(state, -1) != 0;
        }
        else if (i < block.logicOutputCount + block.numericOutputCount)
        {
            if (type == LUA_TNUMBER)
                out = (double) lua_tonumber(state, -1);
        }
        else if (type == LUA_TSTRING)
        {
            out = ZLuaSandbox::ZreadBytesArg(state, -1);
        }
        lua_pop(state, 1);
    }
    return 0;
}

void ZCTLULUA___CComponent::zfail(const juce::String& message, juce::Array<juce::String*>& targets,
                                  juce::StringArray& texts)
{
    // The message becomes the kept debug text, so the next good run sees a difference and reports
    // its own text over it. Each failed run reports again, even if the error flag was already set.
    debugLog = message;
    scriptError = true;
    targets.add(&scriptErrorTarget);
    texts.add("1");
    targets.add(&debugLogTarget);
    texts.add(debugLog);
}

void ZCTLULUA___CComponent::ZprocessControlModule(juce::var** values, bool* valid, bool* changed, int,
                                                  juce::Array<juce::String*>& targets, juce::StringArray& texts)
{
    // Runs in the blocks' shared state take turns, so its lock is taken first, before the block's
    // own, as in cleanup. A run ends at the time limit, and the lock with it.
    const juce::ScopedLock luaLock(ZLuaDeviceDriverManager::C_luaSingleThreadLock);
    const juce::ScopedLock sl(stateLock);
    // The script runs when an input was written and stored. Without one, pending is just cleared,
    // so a new script text is first run on the next written input.
    if (!zstoreInputs(values, changed))
    {
        processPending = false;
        return;
    }

    lua_State* state = ZCTLLuaState::Zget();
    if (state == nullptr)
    {
        if (!loggedNoState)
            juce::Logger::writeToLog("ZCTLULUA___CComponent::ZprocessControlModule: no control-logic Lua state; "
                                     "script not run");
        // Set so that the missing state is logged once per block and not at every evaluation.
        loggedNoState = true;
        return;
    }
    if (lua_gettop(state) != 0)
    {
        zfail(C_stackError, targets, texts);
        // Empties the stack, so that this evaluation fails but the next can run.
        lua_settop(state, 0);
        return;
    }

    Run run;
    run.block = this;
    run.generation = ZCTLLuaState::Zgeneration();
    int status;
    {
        // The guard lives in its own scope, so the time limit covers the protected call and not
        // the handling of results after it.
        ZLuaSandbox::ZEntryGuard guard(state, ZLuaSandbox::C_entryTimeLimitMs.load());
        // Neither push allocates in Lua: a C function without upvalues and a light userdata are
        // plain values. This matters because no protected call is active yet.
        lua_pushcfunction(state, zrunProtected);
        lua_pushlightuserdata(state, &run);
        status = lua_pcall(state, 1, 0, 0);
    }
    if (status != LUA_OK)
    {
        // Out of memory or time outside the script itself (building the tables, reading results).
        run.failure = Run::Failure::call;
        run.detail = errorText(state);
    }
    // Leaves the shared stack empty for the next block, whose run would otherwise stop with the
    // stack error.
    lua_settop(state, 0);

    // A failed run returns before the outputs are touched, so they keep their last values, and
    // processPending stays as it was.
    switch (run.failure)
    {
    case Run::Failure::load: zfail(C_loadError + run.detail, targets, texts); return;
    case Run::Failure::call: zfail(C_callError + run.detail, targets, texts); return;
    case Run::Failure::shape: zfail(C_returnError + run.detail, targets, texts); return;
    case Run::Failure::none: break;
    }

    zwriteOutputs(run, values, valid, changed);
    zreportScriptState(run, targets, texts);
    processPending = false;
}

// Keeps the inputs whose buffers changed; false when none did.
bool ZCTLULUA___CComponent::zstoreInputs(juce::var** values, const bool* changed)
{
    // Inputs not written keep the value of an earlier evaluation, so the script gets a full table
    // each time. The pin index runs across the three kinds, matching inBuf.
    bool stored = false;
    int pin = 0;
    for (size_t i = 0; i < logicInputs.size(); ++i, ++pin)
        if (changed[inBuf[pin]])
        {
            logicInputs[i] = (bool) *values[inBuf[pin]];
            stored = true;
        }
    for (size_t i = 0; i < numericInputs.size(); ++i, ++pin)
        if (changed[inBuf[pin]])
        {
            numericInputs[i] = (double) *values[inBuf[pin]];
            stored = true;
        }
    for (size_t i = 0; i < binaryInputs.size(); ++i, ++pin)
        if (changed[inBuf[pin]])
            if (const auto* bytes = values[inBuf[pin]]->getBinaryData())
            {
                binaryInputs[i] = *bytes;
                stored = true;
            }
    return stored;
}

// Writes each output the script gave that differs from the last one kept or is not valid yet.
void ZCTLULUA___CComponent::zwriteOutputs(const Run& run, juce::var** values, bool* valid, bool* changed)
{
    for (int i = 0; i < (int) run.outputs.size(); ++i)
    {
        const juce::var& v = run.outputs[(size_t) i];
        if (v.isVoid())
            continue;
        const int out = outBuf[i];
        bool differs;
        if (i < logicOutputCount)
        {
            // Testing valid as well lets the first result through when it equals the starting
            // value: a first false matches the initial false but must still make the output valid.
            differs = (bool) v != logicOutputs[(size_t) i];
            if (differs || !valid[out])
                logicOutputs[(size_t) i] = (bool) v;
        }
        else if (i < logicOutputCount + numericOutputCount)
        {
            auto& last = numericOutputs[(size_t) (i - logicOutputCount)];
            // Written as a negated equality so that NaN, which equals nothing, counts as different
            // and is passed on after every run that returns it.
            differs = !((double) v == last);
            if (differs || !valid[out])
                last = (double) v;
        }
        else
        {
            auto& last = binaryOutputs[(size_t) (i - logicOutputCount - numericOutputCount)];
            differs = *v.getBinaryData() != last;
            if (differs || !valid[out])
                last = *v.getBinaryData();
        }
        if (differs || !valid[out])
        {
            *values[out] = v;
            valid[out] = changed[out] = true;
        }
    }
}

// Reports a cleared script error and a changed debug text.
void ZCTLULUA___CComponent::zreportScriptState(const Run& run, juce::Array<juce::String*>& targets,
                                               juce::StringArray& texts)
{
    if (scriptError)
    {
        scriptError = false;
        targets.add(&scriptErrorTarget);
        texts.add("0");
    }
    if (run.debug != debugLog)
    {
        debugLog = run.debug;
        targets.add(&debugLogTarget);
        texts.add(debugLog);
    }
}
