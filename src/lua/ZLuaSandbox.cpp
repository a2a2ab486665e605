#include "lua/ZLuaSandbox.h"
#include "core/ZInputText.h"
#include "core/ZThreadStop.h"
#include "lua/ZLuaPatterns.h"

#include <cmath>
#include <cstring>
#include <ctime>
#include <limits>
#include <memory>
#include <mutex>
#include <vector>

extern "C"
{
#include <lualib.h>
}

std::atomic<int> ZLuaSandbox::C_entryTimeLimitMs{5000};

namespace
{
// The clock the time limits keep: on Linux the coarse monotonic one, read in a few nanoseconds
// (a timer tick's resolution, against limits of a fifth of a second and more), since every entry
// reads it.
int64_t nowNs()
{
#if defined(__linux__) && defined(CLOCK_MONOTONIC_COARSE)
    timespec now{};
    if (::clock_gettime(CLOCK_MONOTONIC_COARSE, &now) == 0)
        return (int64_t) now.tv_sec * 1000000000 + (int64_t) now.tv_nsec;
#endif
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Kept in the state's extra space (copied into every coroutine) and used by the allocator.
struct StateData
{
    size_t used = 0;
    size_t limit = 0;
    // nowNs() nanoseconds; read by the watchdog.
    std::atomic<int64_t> deadline{0};
    bool active = false;
    lua_State* main = nullptr;
    // Calls seen by the hook of coroutines, which looks at the clock every few of them.
    unsigned calls = 0;
};

StateData* dataOf(lua_State* state)
{
    return *static_cast<StateData**>(lua_getextraspace(state));
}

void* boundedAlloc(void* ud, void* ptr, size_t oldSize, size_t newSize)
{
    auto* data = static_cast<StateData*>(ud);
    const size_t previous = ptr != nullptr ? oldSize : 0;
    if (newSize == 0)
    {
        std::free(ptr);
        data->used -= previous;
        return nullptr;
    }
    if (newSize > previous && data->used - previous + newSize > data->limit)
        return nullptr;
    void* result = std::realloc(ptr, newSize);
    if (result != nullptr)
        data->used = data->used - previous + newSize;
    return result;
}

int panicHandler(lua_State* state)
{
    const char* message = lua_tostring(state, -1);
    juce::Logger::writeToLog(juce::String("Lua panic: ") + (message != nullptr ? message : "?"));
    std::abort();
}

void countHook(lua_State* state, lua_Debug*);
// Past the limit every instruction and every call fails, including calls of library functions
// that a library loop makes (a metamethod), so no loop inside the library outlives it either.
constexpr int C_limitPassedMask = LUA_MASKCOUNT | LUA_MASKCALL;

// Guards the watchdog's pointer and its entries: an entry takes one lock.
std::mutex watchdogMutex;

// Entries in progress, watched for their deadlines.
class Watchdog : public juce::Thread
{
public:
    Watchdog() : juce::Thread("Lua Watchdog") {}
    // Stopped before its members go, also when the layer was never shut down. No time limit: the
    // loop ends within one wait once it runs, and a thread given up on would outlive its members.
    ~Watchdog() override { stopThread(-1); }
    void run() override
    {
        while (!threadShouldExit())
        {
            bool rest = false;
            {
                const std::lock_guard<std::mutex> lock(watchdogMutex);
                const int64_t now = nowNs();
                for (auto& entry : entries)
                    if (!entry.second && now >= entry.first->deadline.load())
                    {
                        // Setting a hook from another thread is what Lua allows it for.
                        lua_sethook(entry.first->main, countHook, C_limitPassedMask, 1);
                        entry.second = true;
                    }
                if (!entries.empty())
                    lastEntryNs = now;
                // A second without entries: it sleeps until the next one begins (or it is stopped),
                // so a burst of entries wakes it once rather than at each entry.
                rest = now - lastEntryNs >= C_restAfterNs;
                resting = rest;
            }
            wait(rest ? -1 : 5);
        }
    }
    static constexpr int64_t C_restAfterNs = 1000000000;
    std::vector<std::pair<StateData*, bool>> entries; // under watchdogMutex
    bool resting = false; // waiting for the next entry (under watchdogMutex)
    int64_t lastEntryNs = 0;
};
std::unique_ptr<Watchdog> watchdog;

void countHook(lua_State* state, lua_Debug* event)
{
    StateData* data = dataOf(state);
    if (data == nullptr || !data->active)
        return;
    if (event->event != LUA_HOOKCOUNT && lua_gethookcount(state) != 1 && (++data->calls & 63u) != 0)
        return;
    if (nowNs() < data->deadline.load())
        return;
    // From now on every instruction fails, so no protected call inside the script outlives it.
    lua_sethook(state, countHook, C_limitPassedMask, 1);
    luaL_error(state, "script time limit exceeded");
}

// load() of the base library with its mode forced to text.
int textOnlyLoad(lua_State* state)
{
    const int top = lua_gettop(state);
    lua_pushvalue(state, lua_upvalueindex(1));
    lua_pushvalue(state, 1);
    if (top >= 2)
        lua_pushvalue(state, 2);
    else
        lua_pushnil(state);
    lua_pushstring(state, "t");
    if (top >= 4)
        lua_pushvalue(state, 4);
    else
        lua_pushnil(state);
    lua_call(state, 4, LUA_MULTRET);
    return lua_gettop(state) - top;
}

// coroutine.create and coroutine.wrap whose coroutines carry the count hook.
int hookedCoroutine(lua_State* state)
{
    luaL_checktype(state, 1, LUA_TFUNCTION);
    lua_pushvalue(state, lua_upvalueindex(1));
    lua_pushvalue(state, 1);
    lua_call(state, 1, 1);
    lua_State* thread = lua_tothread(state, -1);
    if (thread == nullptr && lua_type(state, -1) == LUA_TFUNCTION)
    {
        // wrap: the coroutine is the function's first upvalue.
        if (lua_getupvalue(state, -1, 1) != nullptr)
        {
            thread = lua_tothread(state, -1);
            lua_pop(state, 1);
        }
    }
    if (thread != nullptr)
        lua_sethook(thread, countHook, LUA_MASKCOUNT | LUA_MASKCALL, ZLuaSandbox::C_hookCount);
    return 1;
}

// Ends a loop inside a library function once the entry's limit has passed: the count hook
// only runs between instructions, never inside a library call.
void failPastDeadline(lua_State* state)
{
    const StateData* data = dataOf(state);
    if (data != nullptr && data->active && nowNs() >= data->deadline.load())
        luaL_error(state, "script time limit exceeded");
}

// Metatables without finalizers or weak modes. Lua runs a __gc metamethod with hooks off (from the
// collector and from lua_close), where no time limit reaches it; a weak-keyed table whose values
// reach other keys makes the collector's ephemeron pass quadratic, again with no hook. Lua marks a
// finalizer only when the metatable is set, but reads __mode at every collection, so a table once
// used as a metatable is sealed: it gets a hidden metatable whose __newindex refuses __mode (rawset
// refuses it too), and it cannot have a metatable of its own.
char C_sealKey;

void pushSeal(lua_State* state)
{
    lua_rawgetp(state, LUA_REGISTRYINDEX, &C_sealKey);
}

// Whether the value at index has the seal as its (raw) metatable.
bool isSealed(lua_State* state, int index)
{
    if (lua_type(state, index) != LUA_TTABLE || lua_getmetatable(state, index) == 0)
        return false;
    pushSeal(state);
    const bool sealed = lua_rawequal(state, -1, -2) != 0;
    lua_pop(state, 2);
    return sealed;
}

bool isModeKey(lua_State* state, int index)
{
    return lua_type(state, index) == LUA_TSTRING && std::strcmp(lua_tostring(state, index), "__mode") == 0;
}

int refuseWeak(lua_State* state)
{
    return luaL_error(state, "weak tables (__mode) are not available");
}

int refuseNested(lua_State* state)
{
    return luaL_error(state, "a metatable cannot have a metatable of its own");
}

// The seal's __newindex: every new key but __mode is set raw, as without a metatable.
int sealedNewIndex(lua_State* state)
{
    if (isModeKey(state, 2))
        return refuseWeak(state);
    lua_settop(state, 3);
    lua_rawset(state, 1);
    return 0;
}

bool hasRawField(lua_State* state, int index, const char* name)
{
    lua_pushstring(state, name);
    const bool found = lua_rawget(state, index) != LUA_TNIL;
    lua_pop(state, 1);
    return found;
}

int sealedSetmetatable(lua_State* state)
{
    const int given = lua_type(state, 2);
    if (isSealed(state, 1))
    {
        // Its visible metatable is none already; any other would lift the seal.
        if (given == LUA_TNIL)
        {
            lua_settop(state, 1);
            return 1;
        }
        return refuseNested(state);
    }
    if (given == LUA_TTABLE)
    {
        if (hasRawField(state, 2, "__gc"))
            return luaL_error(state, "finalizers (__gc) are not available");
        if (hasRawField(state, 2, "__mode"))
            return refuseWeak(state);
        if (lua_rawequal(state, 1, 2) || (!isSealed(state, 2) && lua_getmetatable(state, 2) != 0))
            return refuseNested(state);
    }
    lua_settop(state, 2);
    lua_pushvalue(state, lua_upvalueindex(1));
    lua_pushvalue(state, 1);
    lua_pushvalue(state, 2);
    lua_call(state, 2, 1);
    if (given == LUA_TTABLE && !isSealed(state, 2))
    {
        pushSeal(state);
        lua_setmetatable(state, 2);
    }
    return 1;
}

// getmetatable that does not show the seal.
int sealedGetmetatable(lua_State* state)
{
    if (isSealed(state, 1))
    {
        lua_pushnil(state);
        return 1;
    }
    lua_settop(state, 1);
    lua_pushvalue(state, lua_upvalueindex(1));
    lua_insert(state, 1);
    lua_call(state, 1, 1);
    return 1;
}

int sealedRawset(lua_State* state)
{
    if (isModeKey(state, 2) && isSealed(state, 1))
        return refuseWeak(state);
    lua_settop(state, 3);
    lua_pushvalue(state, lua_upvalueindex(1));
    lua_insert(state, 1);
    lua_call(state, 3, 1);
    return 1;
}

// The message handler xpcall is given, run only while the entry has time: Lua calls the handler
// again for the error the hook raises inside it, with hooks off, so past the limit the error
// passes through unchanged.
int limitedMessageHandler(lua_State* state)
{
    const StateData* data = dataOf(state);
    lua_settop(state, 1);
    if (data != nullptr && data->active && nowNs() >= data->deadline.load())
        return 1;
    lua_pushvalue(state, lua_upvalueindex(1));
    lua_insert(state, 1);
    lua_call(state, 1, 1);
    return 1;
}

int afterXpcall(lua_State* state, int, lua_KContext)
{
    return lua_gettop(state);
}

int limitedXpcall(lua_State* state)
{
    luaL_checktype(state, 2, LUA_TFUNCTION);
    lua_pushvalue(state, 2);
    lua_pushcclosure(state, limitedMessageHandler, 1);
    lua_replace(state, 2);
    lua_pushvalue(state, lua_upvalueindex(1));
    lua_insert(state, 1);
    lua_callk(state, lua_gettop(state) - 1, LUA_MULTRET, 0, afterXpcall);
    return lua_gettop(state);
}

// string.rep whose result is empty returns at once: the library would copy nothing n times,
// up to 2^63, out of the time limit's reach. Other results are bounded by the memory limit.
int boundedRep(lua_State* state)
{
    size_t length = 0;
    size_t separatorLength = 0;
    luaL_checklstring(state, 1, &length);
    luaL_checkinteger(state, 2);
    luaL_optlstring(state, 3, "", &separatorLength);
    if (length == 0 && separatorLength == 0)
    {
        lua_pushliteral(state, "");
        return 1;
    }
    lua_pushvalue(state, lua_upvalueindex(1));
    lua_insert(state, 1);
    lua_call(state, lua_gettop(state) - 1, 1);
    return 1;
}

// table.move in slices of the library's own, with the limit checked between them: a range of
// absent elements costs no memory, so only time bounds it. Slices go in the order the whole
// move copies in (downward when the destination overlaps above the source).
int slicedMove(lua_State* state)
{
    constexpr lua_Integer slice = 4096;
    const lua_Integer first = luaL_checkinteger(state, 2);
    const lua_Integer last = luaL_checkinteger(state, 3);
    const lua_Integer to = luaL_checkinteger(state, 4);
    const int destination = lua_isnoneornil(state, 5) ? 1 : 5;
    // Empty, short, or too many to count (the library refuses those): the library's own call.
    if (last < first || !(first > 0 || last < LUA_MAXINTEGER + first) || last - first < slice)
    {
        lua_pushvalue(state, lua_upvalueindex(1));
        lua_insert(state, 1);
        lua_call(state, lua_gettop(state) - 1, 1);
        return 1;
    }
    luaL_argcheck(state, to <= LUA_MAXINTEGER - (last - first), 4, "destination wrap around");
    const bool downward = to > first && to <= last && (destination == 1 || lua_rawequal(state, 1, destination));
    auto moveSlice = [&](lua_Integer from, lua_Integer till) {
        lua_pushvalue(state, lua_upvalueindex(1));
        lua_pushvalue(state, 1);
        lua_pushinteger(state, from);
        lua_pushinteger(state, till);
        lua_pushinteger(state, to + (from - first));
        lua_pushvalue(state, destination);
        lua_call(state, 5, 0);
        failPastDeadline(state);
    };
    if (downward)
        for (lua_Integer till = last;; till -= slice)
        {
            const lua_Integer from = till - first >= slice ? till - slice + 1 : first;
            moveSlice(from, till);
            if (from == first)
                break;
        }
    else
        for (lua_Integer from = first;; from += slice)
        {
            const lua_Integer till = last - from >= slice ? from + slice - 1 : last;
            moveSlice(from, till);
            if (till == last)
                break;
        }
    lua_pushvalue(state, destination);
    return 1;
}

// table.insert and table.remove as the library has them, with the limit checked as they shift
// elements: a length from __len (or a table's border) may be huge while the elements cost nothing.
constexpr lua_Integer C_shiftsBetweenChecks = 4096;

// The library's check that argument 1 is a table, or has the metamethods the call uses.
void checkTableLike(lua_State* state)
{
    if (lua_type(state, 1) == LUA_TTABLE)
        return;
    int pushed = 1;
    bool ok = lua_getmetatable(state, 1) != 0;
    for (const char* field : {"__index", "__newindex", "__len"})
    {
        if (!ok)
            break;
        lua_pushstring(state, field);
        ok = lua_rawget(state, -++pushed) != LUA_TNIL;
    }
    if (!ok)
        luaL_checktype(state, 1, LUA_TTABLE);
    lua_pop(state, pushed);
}

int limitedInsert(lua_State* state)
{
    checkTableLike(state);
    const lua_Integer end = (lua_Integer) ((lua_Unsigned) luaL_len(state, 1) + 1u); // first empty element
    lua_Integer position = end;
    switch (lua_gettop(state))
    {
    case 2:
        break;
    case 3:
        position = luaL_checkinteger(state, 2);
        luaL_argcheck(state, (lua_Unsigned) position - 1u < (lua_Unsigned) end, 2, "position out of bounds");
        for (lua_Integer i = end; i > position; i--)
        {
            if ((i & (C_shiftsBetweenChecks - 1)) == 0)
                failPastDeadline(state);
            lua_geti(state, 1, i - 1);
            lua_seti(state, 1, i);
        }
        break;
    default:
        return luaL_error(state, "wrong number of arguments to 'insert'");
    }
    lua_seti(state, 1, position);
    return 0;
}

int limitedRemove(lua_State* state)
{
    checkTableLike(state);
    const lua_Integer size = luaL_len(state, 1);
    lua_Integer position = luaL_optinteger(state, 2, size);
    if (position != size)
        luaL_argcheck(state, (lua_Unsigned) position - 1u <= (lua_Unsigned) size, 1, "position out of bounds");
    lua_geti(state, 1, position);
    for (; position < size; position++)
    {
        if ((position & (C_shiftsBetweenChecks - 1)) == 0)
            failPastDeadline(state);
        lua_geti(state, 1, position + 1);
        lua_seti(state, 1, position);
    }
    lua_pushnil(state);
    lua_seti(state, 1, position);
    return 1;
}

// Lua's own order for table.sort as a call, which the limit reaches: without an order function the
// library's sort makes no calls, and comparing long strings (one string a thousand times over) is slow.
int defaultOrder(lua_State* state)
{
    lua_pushboolean(state, lua_compare(state, 1, 2, LUA_OPLT));
    return 1;
}

// table.sort checks its arguments here, as the library does (so errors name 'sort'), then runs the
// library's sort with the default order given as a function. A __len metamethod runs twice.
int limitedSort(lua_State* state)
{
    checkTableLike(state);
    const lua_Integer n = luaL_len(state, 1);
    if (n <= 1)
        return 0;
    luaL_argcheck(state, n < INT_MAX, 1, "array too big");
    if (!lua_isnoneornil(state, 2))
        luaL_checktype(state, 2, LUA_TFUNCTION);
    lua_settop(state, 2);
    if (lua_isnil(state, 2))
    {
        lua_pushcfunction(state, defaultOrder);
        lua_replace(state, 2);
    }
    lua_pushvalue(state, lua_upvalueindex(1));
    lua_insert(state, 1);
    lua_call(state, 2, 0);
    return 0;
}

int ignorePrint(lua_State*)
{
    return 0;
}

void openLibrary(lua_State* state, const char* name, lua_CFunction opener)
{
    luaL_requiref(state, name, opener, 1);
    lua_pop(state, 1);
}

int openAll(lua_State* state)
{
    openLibrary(state, "_G", luaopen_base);
    openLibrary(state, LUA_COLIBNAME, luaopen_coroutine);
    openLibrary(state, LUA_TABLIBNAME, luaopen_table);
    openLibrary(state, LUA_STRLIBNAME, luaopen_string);
    openLibrary(state, LUA_MATHLIBNAME, luaopen_math);
    openLibrary(state, LUA_UTF8LIBNAME, luaopen_utf8);

    // os with time, clock and date only.
    luaopen_os(state);
    lua_newtable(state);
    for (const char* keep : {"time", "clock", "date"})
    {
        lua_getfield(state, -2, keep);
        lua_setfield(state, -2, keep);
    }
    lua_setglobal(state, "os");
    lua_pop(state, 1);

    for (const char* drop : {"dofile", "loadfile"})
    {
        lua_pushnil(state);
        lua_setglobal(state, drop);
    }
    lua_getglobal(state, "coroutine");
    for (const char* name : {"create", "wrap"})
    {
        lua_getfield(state, -1, name);
        lua_pushcclosure(state, hookedCoroutine, 1);
        lua_setfield(state, -2, name);
    }
    lua_pop(state, 1);
    lua_getglobal(state, "load");
    lua_pushcclosure(state, textOnlyLoad, 1);
    lua_setglobal(state, "load");
    lua_newtable(state);
    lua_pushcfunction(state, sealedNewIndex);
    lua_setfield(state, -2, "__newindex");
    lua_rawsetp(state, LUA_REGISTRYINDEX, &C_sealKey);
    lua_getglobal(state, "setmetatable");
    lua_pushcclosure(state, sealedSetmetatable, 1);
    lua_setglobal(state, "setmetatable");
    lua_getglobal(state, "getmetatable");
    lua_pushcclosure(state, sealedGetmetatable, 1);
    lua_setglobal(state, "getmetatable");
    lua_getglobal(state, "rawset");
    lua_pushcclosure(state, sealedRawset, 1);
    lua_setglobal(state, "rawset");
    lua_getglobal(state, "xpcall");
    lua_pushcclosure(state, limitedXpcall, 1);
    lua_setglobal(state, "xpcall");
    lua_pushcfunction(state, ignorePrint);
    lua_setglobal(state, "print");
    // The loaded-modules table would reach the os library whole.
    lua_pushnil(state);
    lua_setfield(state, LUA_REGISTRYINDEX, "_LOADED");
    // string.dump only feeds binary chunks, which nothing loads.
    lua_getglobal(state, "string");
    lua_pushnil(state);
    lua_setfield(state, -2, "dump");
    lua_getfield(state, -1, "rep");
    lua_pushcclosure(state, boundedRep, 1);
    lua_setfield(state, -2, "rep");
    ZLuaPatterns::Zinstall(state, failPastDeadline);
    lua_pop(state, 1);
    lua_getglobal(state, "table");
    lua_getfield(state, -1, "move");
    lua_pushcclosure(state, slicedMove, 1);
    lua_setfield(state, -2, "move");
    lua_pushcfunction(state, limitedInsert);
    lua_setfield(state, -2, "insert");
    lua_pushcfunction(state, limitedRemove);
    lua_setfield(state, -2, "remove");
    lua_getfield(state, -1, "sort");
    lua_pushcclosure(state, limitedSort, 1);
    lua_setfield(state, -2, "sort");
    lua_pop(state, 1);
    return 0;
}
} // namespace

lua_State* ZLuaSandbox::ZcreateState(size_t memoryLimitBytes)
{
    auto made = std::make_unique<StateData>();
    made->limit = memoryLimitBytes;
    lua_State* state = lua_newstate(boundedAlloc, made.get());
    if (state == nullptr)
        return nullptr;
    StateData* data = made.release(); // the state holds it until ZcloseState
    *static_cast<StateData**>(lua_getextraspace(state)) = data;
    data->main = state;
    lua_atpanic(state, panicHandler);
    lua_pushcfunction(state, openAll);
    if (lua_pcall(state, 0, 0, 0) != LUA_OK)
    {
        ZcloseState(state);
        return nullptr;
    }
    return state;
}

void ZLuaSandbox::ZcloseState(lua_State* state)
{
    if (state == nullptr)
        return;
    const std::unique_ptr<StateData> data(dataOf(state)); // freed after the state that used it
    lua_close(state);
}

int ZLuaSandbox::ZloadText(lua_State* state, const char* text, size_t length, const char* chunkName)
{
    return luaL_loadbufferx(state, text, length, chunkName, "t");
}

ZLuaSandbox::ZEntryGuard::ZEntryGuard(lua_State* s, int limitMs) : state(s)
{
    StateData* data = dataOf(state);
    previousDeadline = data->deadline.load();
    previousActive = data->active;
    const int64_t deadline = nowNs() + (int64_t) limitMs * 1000000;
    // A nested entry never extends the outer one's limit.
    data->deadline = previousActive ? std::min(previousDeadline, deadline) : deadline;
    data->active = true;
    if (previousActive)
        return;
    const std::lock_guard<std::mutex> started(watchdogMutex);
    if (watchdog != nullptr)
    {
        lua_sethook(data->main, nullptr, 0, 0);
        watchdog->entries.emplace_back(data, false);
        if (watchdog->resting)
        {
            watchdog->resting = false;
            watchdog->notify();
        }
    }
    else
    {
        lua_sethook(data->main, countHook, LUA_MASKCOUNT | LUA_MASKCALL, C_hookCount);
    }
}

ZLuaSandbox::ZEntryGuard::~ZEntryGuard()
{
    StateData* data = dataOf(state);
    data->deadline = previousDeadline;
    data->active = previousActive;
    if (previousActive)
        return;
    const std::lock_guard<std::mutex> started(watchdogMutex);
    if (watchdog != nullptr)
    {
        auto& entries = watchdog->entries;
        entries.erase(std::remove_if(entries.begin(), entries.end(), [&](const auto& e) { return e.first == data; }),
                      entries.end());
    }
    lua_sethook(data->main, nullptr, 0, 0);
}

void ZLuaSandbox::ZstartWatchdog()
{
    const std::lock_guard<std::mutex> lock(watchdogMutex);
    if (watchdog != nullptr)
        return;
    watchdog = std::make_unique<Watchdog>();
    watchdog->startThread();
}

void ZLuaSandbox::ZstopWatchdog()
{
    std::unique_ptr<Watchdog> stopping;
    {
        const std::lock_guard<std::mutex> lock(watchdogMutex);
        stopping = std::move(watchdog);
    }
    // Told and awaited without the framework's 2 ms sleeps between looks.
    if (stopping != nullptr)
        ZThreadStop::Zstop(*stopping, -1);
}

void ZLuaSandbox::ZEntryGuard::ZendNow(lua_State* state)
{
    if (StateData* data = state != nullptr ? dataOf(state) : nullptr)
        data->deadline = 0;
}

int ZLuaSandbox::ZEntryGuard::ZremainingMs(lua_State* state)
{
    StateData* data = dataOf(state);
    if (data == nullptr || !data->active)
        return C_entryTimeLimitMs.load();
    const int64_t left = (data->deadline.load() - nowNs()) / 1000000;
    return left > 0 ? (int) left : 0;
}

int ZLuaSandbox::ZprotectedCall(lua_State* state, int nargs, int limitMs)
{
    ZEntryGuard guard(state, limitMs);
    return lua_pcall(state, nargs, 0, 0);
}

bool ZLuaSandbox::ZisNumberArg(lua_State* state, int index)
{
    const int type = lua_type(state, index);
    return (type == LUA_TNUMBER || type == LUA_TSTRING) && lua_isnumber(state, index) != 0;
}

bool ZLuaSandbox::ZisTextArg(lua_State* state, int index)
{
    const int type = lua_type(state, index);
    return type == LUA_TSTRING || type == LUA_TNUMBER;
}

bool ZLuaSandbox::ZreadInt32Arg(lua_State* state, int index, int& value)
{
    if (!ZisNumberArg(state, index))
        return false;
    const double number = (double) lua_tonumber(state, index);
    if (!std::isfinite(number))
        return false;
    const double truncated = std::trunc(number);
    if (truncated < (double) std::numeric_limits<int>::min() || truncated > (double) std::numeric_limits<int>::max())
        return false;
    value = (int) truncated;
    return true;
}

juce::String ZLuaSandbox::ZreadLatin1Arg(lua_State* state, int index, size_t maxBytes)
{
    size_t length = 0;
    const char* bytes = lua_tolstring(state, index, &length);
    if (bytes == nullptr)
        return {};
    const size_t used = ::strnlen(bytes, std::min(length, maxBytes));
    juce::String text;
    text.preallocateBytes(used * 2 + 1);
    for (size_t i = 0; i < used; ++i)
        text += juce::String::charToString((juce::juce_wchar)(unsigned char) bytes[i]);
    return text;
}

juce::String ZLuaSandbox::ZreadUTF8Arg(lua_State* state, int index, size_t maxBytes)
{
    size_t length = 0;
    const char* bytes = lua_tolstring(state, index, &length);
    if (bytes == nullptr)
        return {};
    size_t used = ::strnlen(bytes, std::min(length, maxBytes));
    // Cut inside a character: back off to its first byte.
    if (used < length && bytes[used] != 0)
        for (int i = 0; i < 3 && used > 0 && ((unsigned char) bytes[used] & 0xC0) == 0x80; ++i)
            --used;
    if (ZInputText::ZisValidUTF8(bytes, used))
        return juce::String(juce::CharPointer_UTF8(bytes), used);
    return ZreadLatin1Arg(state, index, maxBytes);
}

juce::MemoryBlock ZLuaSandbox::ZreadBytesArg(lua_State* state, int index)
{
    size_t length = 0;
    const char* bytes = lua_tolstring(state, index, &length);
    if (bytes == nullptr)
        return {};
    return juce::MemoryBlock(bytes, length);
}

void ZLuaSandbox::ZpushText(lua_State* state, const juce::String& text)
{
    const char* utf8 = text.toRawUTF8();
    lua_pushlstring(state, utf8, text.getNumBytesAsUTF8());
}

void ZLuaSandbox::ZpushLatin1(lua_State* state, const juce::String& text)
{
    // Plain ASCII is the same bytes in UTF-8 and Latin-1: pushed as stored.
    const char* raw = text.toRawUTF8();
    size_t length = 0;
    while (raw[length] != 0 && (unsigned char) raw[length] < 0x80)
        ++length;
    if (raw[length] == 0)
    {
        lua_pushlstring(state, raw, length);
        return;
    }
    std::string bytes;
    bytes.reserve((size_t) text.length());
    for (auto p = text.getCharPointer(); !p.isEmpty(); ++p)
        bytes.push_back((char) (unsigned char) (*p & 0xFF));
    lua_pushlstring(state, bytes.data(), bytes.size());
}
