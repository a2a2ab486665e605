// Random scripts in a driver's sandbox: loaded as text, run and their callbacks called under the
// entry time limit and the memory bound. Every entry must end, and none may reach a library the
// sandbox leaves out.
#include "lua/ZLuaDeviceDriverManager.h"
#include "lua/ZLuaSandbox.h"

#include <cstddef>
#include <cstdint>

extern "C" int zfuzz_lua_sandbox_fuzzer(const uint8_t* data, size_t size)
{
    lua_State* L = ZLuaSandbox::ZcreateState(8u * 1024u * 1024u);
    if (L == nullptr)
        return 0;
    ZLuaDeviceDriverManager::ZregisterScriptFunctions(L);
    const auto started = std::chrono::steady_clock::now();
    if (ZLuaSandbox::ZloadText(L, reinterpret_cast<const char*>(data), size, "=fuzz") == LUA_OK)
    {
        ZLuaSandbox::ZprotectedCall(L, 0, 100);
        lua_settop(L, 0);
        for (const char* callback : {"LuaDriverInitialization", "LuaTimerCallback", "LuaUIUpdatedCallback"})
        {
            lua_getglobal(L, callback);
            lua_pushnumber(L, 1);
            lua_pushstring(L, "127.0.0.1");
            ZLuaSandbox::ZprotectedCall(L, 2, 100);
            lua_settop(L, 0);
        }
    }
    // No entry outlives its limit by much (the limit is checked every 1000 instructions).
    if (std::chrono::steady_clock::now() - started > std::chrono::seconds(10))
        __builtin_trap();
    // The loaded-modules table (the way to the left-out libraries) stays out of reach.
    lua_getfield(L, LUA_REGISTRYINDEX, "_LOADED");
    if (!lua_isnil(L, -1))
        __builtin_trap();
    lua_pop(L, 1);
    ZLuaSandbox::ZcloseState(L);
    return 0;
}
