#pragma once
// The Lua states of driver scripts: a bounded allocator, only the safe libraries, text chunks
// only, and a time limit on every entry enforced by a count hook. Also the argument readers
// the registered functions share.
#include <juce_core/juce_core.h>

#include <atomic>
#include <chrono>
#include <cstdint>

extern "C"
{
#include <lauxlib.h>
#include <lua.h>
}

class ZLuaSandbox
{
public:
    // A state with base (without dofile, loadfile; load takes text only; print dropped; setmetatable
    // refuses __gc and __mode, and a table used as a metatable never gains __mode; xpcall's handler runs only while the entry has time), coroutine, table, string
    // (pattern functions that keep to the time limit), math, utf8 and os.time, os.clock, os.date.
    // Null when memory runs out.
    static lua_State* ZcreateState(size_t memoryLimitBytes = C_defaultMemoryLimit);
    static void ZcloseState(lua_State* state);

    // Loads a text chunk (binary chunks are refused) named after its text, as Lua's string loader does.
    static int ZloadText(lua_State* state, const char* text, size_t length, const char* chunkName);

    // Every entry into a state sits inside one guard. Once its limit has passed, the watchdog
    // sets a hook that ends the entry with an error at every instruction and every call, so
    // protected calls inside the script cannot keep it going; until then it runs without a hook.
    // Coroutines carry a count hook of their own (a hook set on the state does not reach them).
    // Without the watchdog running, entries carry the count hook from their start.
    class ZEntryGuard
    {
    public:
        ZEntryGuard(lua_State* state, int limitMs);
        ~ZEntryGuard();
        // Milliseconds left of the entry's limit (0 when it has passed).
        static int ZremainingMs(lua_State* state);
        // Ends the entry running in the state as if its limit had passed (from any thread, while
        // the state lives).
        static void ZendNow(lua_State* state);

    private:
        lua_State* state;
        int64_t previousDeadline = 0;
        bool previousActive;
    };

    // Calls the function below nargs arguments in protected mode; the hook limits it. Returns
    // LUA_OK or an error code (the error value is then on the stack).
    static int ZprotectedCall(lua_State* state, int nargs, int limitMs);

    // ---- argument readers of the registered functions ----
    // A Lua number, or a string that converts to one as a whole.
    static bool ZisNumberArg(lua_State* state, int index);
    // A string or a number.
    static bool ZisTextArg(lua_State* state, int index);
    // The number truncated toward zero to a 32-bit integer; false for non-finite values and
    // values outside the 32-bit range, which are never cast.
    static bool ZreadInt32Arg(lua_State* state, int index, int& value);
    // One character per byte up to the first zero byte (and at most maxBytes bytes).
    static juce::String ZreadLatin1Arg(lua_State* state, int index, size_t maxBytes = SIZE_MAX);
    // UTF-8 up to the first zero byte (invalid sequences read one character per byte); at most
    // maxBytes bytes, cut before a character that would not fit whole.
    static juce::String ZreadUTF8Arg(lua_State* state, int index, size_t maxBytes = SIZE_MAX);
    // The string's full bytes, zero bytes included.
    static juce::MemoryBlock ZreadBytesArg(lua_State* state, int index);

    // Pushes a text as its complete UTF-8 bytes.
    static void ZpushText(lua_State* state, const juce::String& text);
    // Pushes a text whose characters are bytes (codes 0 to 255), as those bytes.
    static void ZpushLatin1(lua_State* state, const juce::String& text);

    // The watchdog thread (started with the layer).
    static void ZstartWatchdog();
    static void ZstopWatchdog();

    static constexpr size_t C_defaultMemoryLimit = 64u * 1024u * 1024u;
    static std::atomic<int> C_entryTimeLimitMs;
    static constexpr int C_hookCount = 1000;
};
