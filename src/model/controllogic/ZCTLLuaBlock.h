#pragma once
// The user Lua block: a script the user writes runs whenever one of the block's inputs gets a new
// value; it receives a table of all input values and returns a table of output values and a
// debug text. All Lua blocks share one sandboxed Lua state (ZCTLLuaState), which whatever drives
// the evaluation creates and closes; runs hold ZLuaDeviceDriverManager::C_luaSingleThreadLock.
#include "model/controllogic/ZCTLBlockSupport.h"

#include <juce_core/juce_core.h>

#include <vector>

struct lua_State;

// The one Lua state of the control logic, shared by every Lua block: a sandbox state (safe
// libraries, text chunks only, a memory cap, no finalizers), each run under an entry guard.
class ZCTLLuaState
{
public:
    // Creates the state (closing one already open); false when it cannot be made.
    static bool Zcreate(size_t memoryLimitBytes);
    static bool Zcreate();
    static void Zclose();
    // The state, or null; only under C_luaSingleThreadLock.
    static lua_State* Zget();
    // Changes with every state made, so a block knows whether what it cached belongs to this one.
    static juce::uint64 Zgeneration();
};

class ZCTLULUA___CComponent final : public ZCTLCompilableUserDefinedComponent
{
public:
    ZCTLULUA___CComponent();
    ~ZCTLULUA___CComponent() override;

    Z_CTL_BLOCK_STEPS
    // Channel 255, parameter 0: a new script (backslash-r sequences become carriage returns).
    Z_CTL_BLOCK_NETWORK_STEP

    // The value on top of the control-logic state's stack, popped: a string or number replaces
    // text (up to its first zero byte, UTF-8) and gives true; anything else leaves text, false.
    static bool zgetStringFromStack(juce::String& text);

    // Keys of the input and output tables: running number by kind order, then _Logic, _Numeric, _Binary.
    static juce::StringArray ZpinNames(int logic, int numeric, int binary);

    static const char* const C_stackError;
    static const char* const C_loadError;
    static const char* const C_callError;
    static const char* const C_returnError;

    juce::String scriptErrorTarget, debugLogTarget;
    juce::String script;
    bool scriptError = false;
    juce::String debugLog;
    std::vector<bool> logicInputs;
    std::vector<double> numericInputs;
    std::vector<juce::MemoryBlock> binaryInputs;
    std::vector<bool> logicOutputs;
    std::vector<double> numericOutputs;
    std::vector<juce::MemoryBlock> binaryOutputs;
    juce::StringArray inputNames, outputNames;
    int logicInputCount = 0, numericInputCount = 0, binaryInputCount = 0;
    int logicOutputCount = 0, numericOutputCount = 0, binaryOutputCount = 0;

private:
    struct Run;
    static int zrunProtected(lua_State* state);
    // Sets the failure texts and reports them.
    void zfail(const juce::String& message, juce::Array<juce::String*>& targets, juce::StringArray& texts);
    bool zstoreInputs(juce::var** values, const bool* changed);
    void zwriteOutputs(const Run& run, juce::var** values, bool* valid, bool* changed);
    void zreportScriptState(const Run& run, juce::Array<juce::String*>& targets, juce::StringArray& texts);
    // Drops the compiled chunk kept for this block (the caller holds the Lua lock).
    void zdropChunk();

    // The compiled script, kept in the state's registry under this block's address until the
    // script changes or the state is replaced.
    bool chunkKept = false;
    juce::uint64 chunkGeneration = 0;
    bool loggedNoState = false;
};
