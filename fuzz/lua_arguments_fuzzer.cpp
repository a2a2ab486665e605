// Lua argument coercion: every registered driver function called with values decoded from the
// input (nil, booleans, integers, floats including NaN, infinities and huge values, numeric and
// other strings, tables), on a live driver with a wrong and a right processor ID. No call may
// raise a Lua error or crash.
#include "definitions/ZLuaDeviceDriverDefinition.h"
#include "lua/ZLuaDeviceDriverManager.h"
#include "lua/ZLuaSandbox.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace
{
// Every function but those that open sockets or wait (ports and addresses from the input would
// reach the network or the resolver).
const char* const C_functions[] = {
    "ZTCPServerClose",    "ZTCPServerReplyMessage", "ZTCPClientSetup",  "ZTCPClientClose",  "ZTCPClientIsConnected",
    "ZUDPServerClose",    "ZUDPServerSendMessage",  "ZURLClientSetup",  "ZURLClientClose",  "ZURLJsonGetString",
    "ZURLJsonGetInteger", "ZURLJsonGetDouble",      "ZHTTPClientSetup", "ZHTTPClientClose", "ZHTTPSetPassword",
    "ZUIUpdateRequest",   "ZUIGetStatus",           "ZStartTimer",      "ZStopTimer",       "ZConsoleLog"};

void pushValue(lua_State* L, const uint8_t*& data, size_t& size, int processorID)
{
    const uint8_t kind = size > 0 ? data[0] : 0;
    if (size > 0)
    {
        ++data;
        --size;
    }
    auto next = [&]() -> uint8_t { return size > 0 ? (--size, *data++) : 0; };
    switch (kind % 12)
    {
    case 0:
        lua_pushnil(L);
        break;
    case 1:
        lua_pushboolean(L, next() & 1);
        break;
    case 2:
        lua_pushinteger(L, (lua_Integer) (int8_t) next());
        break;
    case 3:
        lua_pushnumber(L, std::numeric_limits<double>::quiet_NaN());
        break;
    case 4:
        lua_pushnumber(L, (next() & 1 ? 1 : -1) * std::numeric_limits<double>::infinity());
        break;
    case 5:
        lua_pushnumber(L, std::ldexp(1.0, next() % 80) * (next() & 1 ? -1.0 : 1.0) + 0.5);
        break;
    case 6:
        lua_pushnumber(L, (double) processorID);
        break;
    case 7:
        lua_pushstring(L, processorID == 1 ? "1" : "2");
        break;
    case 8:
    {
        const size_t length = juce::jmin<size_t>(next(), size);
        lua_pushlstring(L, reinterpret_cast<const char*>(data), length);
        data += length;
        size -= length;
        break;
    }
    case 9:
        lua_pushstring(L, " 0x7fffffff ");
        break;
    case 10:
        lua_newtable(L);
        break;
    default:
        lua_pushinteger(L, (lua_Integer) ((uint64_t) next() << 40));
        break;
    }
}
} // namespace

extern "C" int zfuzz_lua_arguments_fuzzer(const uint8_t* data, size_t size)
{
    static ZLuaDeviceDriverDefinition definition;
    auto* manager = ZLuaDeviceDriverManager::ZgetInstance();
    if (manager == nullptr)
        return 0;
    juce::String error;
    if (manager->ZgetDeviceDriverProcessor("127.0.0.1") == nullptr)
    {
        definition.script = "function LuaDriverInitialization(id) end";
        manager->ZregisterLuaDeviceDriverProcessing("127.0.0.1", &definition, nullptr, error);
    }
    auto* processor = manager->ZgetDeviceDriverProcessor("127.0.0.1");
    if (processor == nullptr || !processor->ZwaitForStart(30000) || processor->luaState == nullptr)
        return 0;
    lua_State* L = processor->luaState;
    const juce::ScopedLock sl(processor->luaLock);
    ZLuaSandbox::ZEntryGuard guard(L, 200);
    while (size > 1)
    {
        const char* name = C_functions[data[0] % (sizeof(C_functions) / sizeof(C_functions[0]))];
        const int count = data[1] % 7;
        data += 2;
        size -= 2;
        lua_getglobal(L, name);
        for (int i = 0; i < count; ++i)
            pushValue(L, data, size, processor->processorID);
        if (lua_pcall(L, count, LUA_MULTRET, 0) != LUA_OK)
            __builtin_trap(); // registered functions never raise
        lua_settop(L, 0);
    }
    processor->zcleanupAllServersAndClients();
    return 0;
}
