#include "ZLuaTestFixture.h"
#include "ZMachinePace.h"

#include "ids/generic/ZDeviceGenericParameterID.h"
#include "ids/generic/ZGenericParameterIDInitializer.h"
#include "lua/ZLuaDriverParameters.h"
#include "network/transport/ZNetworkTimer.h"
#include "proxy/ZDSPProxyManager.h"

namespace
{
const char* const C_init = "function LuaDriverInitialization(id, ip, params) P = id end\n";
}

TEST_F(ZLuaDriverTest, RegistrationRefusesTakenInvalidAndZeroAddresses)
{
    ASSERT_NE(start(C_init, "127.0.0.1"), nullptr);
    for (const juce::String ip : {"127.0.0.1", "0.0.0.0", "not an address", "300.1.1.1"})
    {
        ZLuaDeviceDriverDefinition definition;
        juce::String error;
        EXPECT_FALSE(manager->ZregisterLuaDeviceDriverProcessing(ip, &definition, nullptr, error)) << ip;
        EXPECT_EQ(error, "Device Driver already registered for IP address : " + ip);
    }
    juce::String error;
    EXPECT_FALSE(manager->ZunregisterLuaDeviceDriverProcessing("127.0.0.9", nullptr, error));
    EXPECT_EQ(error, "Cannot find Lua processor for IP address : 127.0.0.9");
    EXPECT_EQ(manager->ZgetDeviceDriverProcessor("bad"), nullptr);
}

TEST_F(ZLuaDriverTest, ProcessorIDsCountUpAndReuseReleasedOnes)
{
    auto* a = start(C_init, "127.0.0.1");
    auto* b = start(C_init, "127.0.0.2");
    ASSERT_TRUE(a != nullptr && b != nullptr);
    EXPECT_EQ(a->processorID, 1);
    EXPECT_EQ(b->processorID, 2);
    juce::String error;
    EXPECT_TRUE(manager->ZunregisterLuaDeviceDriverProcessing("127.0.0.1", nullptr, error));
    EXPECT_EQ(start(C_init, "127.0.0.3")->processorID, 1);
}

TEST_F(ZLuaDriverTest, StartLogsBannerAndLoadOrRunErrors)
{
    struct Case
    {
        const char* script;
        const char* expected;
        bool complete;
    };
    const Case cases[] = {
        {"function LuaDriverInitialization( end", "*** Error *** error detected trying to load Lua Script\n", false},
        {"error('boom')", "*** Error *** error detected when trying initialization script by pcall\n", false},
        {"x = 1", "*** Error *** error detected when trying to call LuaDriverInitialization\n", false},
        {C_init, "------ Lua Driver Initialization Complete Successfully -------\n", true},
    };
    int n = 1;
    for (const auto& c : cases)
    {
        const juce::String ip = "127.0.1." + juce::String(n++);
        auto* processor = start(c.script, ip);
        ASSERT_NE(processor, nullptr);
        const juce::String log = processor->ZgetConsoleLog();
        EXPECT_TRUE(
            log.startsWith("-------------------- Start of Lua Driver ---------------------\n Lua Processor ID : "))
            << log;
        EXPECT_TRUE(log.contains(c.expected)) << log;
        EXPECT_EQ(log.endsWith("Successfully -------\n"), c.complete) << log;
    }
}

TEST_F(ZLuaDriverTest, InitialisationGetsIDAddressAndParameterTable)
{
    ZLuaDeviceDriverDefinition definition;
    definition.definitionID = 4500002;
    definition.script = ZluaScript(R"(
function LuaDriverInitialization(id, ip, params)
  P = id
  put("id", math.type(id) .. ":" .. id)
  put("ip", ip)
  put("bin", params.Key and string.format("%02x%02x%02x", params.Key:byte(1, 3)) or "none")
  put("name", params.User)
  put("rate", params.Rate)
  put("on", params.On)
  put("port", tostring(params.Port))
end)");
    auto addParameter = [&](int type, const char* name, const char* value)
    {
        auto description = std::make_unique<ZGenericParameterIDDescription>();
        description->PARAM_ID_D_TYPE = type;
        description->NAME = name;
        description->DEFAULT = juce::String::fromUTF8(value);
        definition.deviceParameters.push_back(std::move(description));
    };
    addParameter(1, "Key", "01 ff 7F");
    addParameter(12, "User", "J\xc3\xa9r\xc3\xb4me");
    addParameter(10, "Rate", "2.5");
    addParameter(11, "On", "1");
    addParameter(8, "Port", "8080");
    ZDeviceGenericParameterID parameters;
    ZGenericParameterIDInitializer::ZinitializeDeviceParameterIDData(definition, &parameters);
    juce::String error;
    ASSERT_TRUE(manager->ZregisterLuaDeviceDriverProcessing("127.0.0.1", &definition, &parameters, error));
    ASSERT_NE(started(manager->ZgetDeviceDriverProcessor("127.0.0.1")), nullptr);
    EXPECT_EQ(values.get("id"), "float:1.0");
    EXPECT_EQ(values.get("ip"), "127.0.0.1");
    EXPECT_EQ(values.get("bin"), "01ff7f");
    EXPECT_EQ(values.get("name"), juce::String::fromUTF8("J\xc3\x83\xc2\xa9r\xc3\x83\xc2\xb4me"))
        << "values reach the program one character per byte";
    EXPECT_EQ(values.get("rate"), "2.5");
    EXPECT_EQ(values.get("on"), "true");
    EXPECT_EQ(values.get("port"), "nil") << "integer parameters get no entry";
}

TEST_F(ZLuaDriverTest, SandboxOffersOnlyTheSafeLibraries)
{
    auto* processor = start(ZluaScript(R"(
function LuaDriverInitialization(id)
  P = id
  put("io", type(io)); put("package", type(package)); put("debug", type(debug)); put("require", type(require))
  put("dofile", type(dofile)); put("loadfile", type(loadfile))
  put("os", (os.execute or os.getenv or os.remove or os.exit) and "open" or "closed")
  put("time", type(os.time()) .. type(os.clock()) .. type(os.date("%Y")))
  put("load", type(load("return 1 + 1")))
  put("binary", tostring(load("\27Lua")))
  put("dump", type(string.dump))
  put("libs", type(coroutine.wrap) .. type(table.concat) .. type(utf8.char) .. type(math.floor))
end)"));
    ASSERT_NE(processor, nullptr);
    for (const char* name : {"io", "package", "debug", "require", "dofile", "loadfile", "dump"})
        EXPECT_EQ(values.get(name), "nil") << name;
    EXPECT_EQ(values.get("os"), "closed");
    EXPECT_EQ(values.get("time"), "numbernumberstring");
    EXPECT_EQ(values.get("load"), "function");
    EXPECT_EQ(values.get("binary"), "nil");
    EXPECT_EQ(values.get("libs"), "functionfunctionfunctionfunction");
}

TEST_F(ZLuaDriverTest, EntriesEndAtTheTimeLimitEvenInsideProtectedCalls)
{
    ZLuaSandbox::C_entryTimeLimitMs = 200;
    for (const char* loop : {"while true do end", "while true do pcall(function() while true do end end) end",
                             "local co = coroutine.wrap(function() while true do end end) while true do pcall(co) end"})
    {
        const auto started = juce::Time::getMillisecondCounter();
        auto* processor = start(juce::String("function LuaDriverInitialization(id) ") + loop + " end", "127.0.0.5");
        ASSERT_NE(processor, nullptr);
        const auto elapsedMs = juce::Time::getMillisecondCounter() - started;
        EXPECT_LT(elapsedMs, ztest::ZatPace(3000u)) << loop;
        EXPECT_TRUE(processor->ZgetConsoleLog().contains("script time limit exceeded")) << loop;
        juce::String error;
        manager->ZunregisterLuaDeviceDriverProcessing("127.0.0.5", nullptr, error);
    }
}

TEST_F(ZLuaDriverTest, LibraryLoopsOverNothingEndAtOnceOrAtTheTimeLimit)
{
    ZLuaSandbox::C_entryTimeLimitMs = 200;
    struct Case
    {
        const char* body;
        bool limited;
    };
    const Case cases[] = {
        {"local s = string.rep('', 1 << 62) put(K, #s)", false},
        {"local s = ('').rep('', math.maxinteger, '') put(K, #s)", false},
        {"table.move({}, 1, 1 << 40, 2) put(K, 1)", true},
        {"table.move({}, -(1 << 40), 1 << 40, 1, {}) put(K, 1)", true},
    };
    int n = 0;
    for (const auto& c : cases)
    {
        const juce::String key = "done" + juce::String(++n);
        const auto started = juce::Time::getMillisecondCounter();
        auto* processor = start(
            ZluaScript("K = '" + key + "' function LuaDriverInitialization(id) P = id " + c.body + " end"), "127.0.0.5");
        ASSERT_NE(processor, nullptr);
        const auto elapsedMs = juce::Time::getMillisecondCounter() - started;
        EXPECT_LT(elapsedMs, ztest::ZatPace(3000u)) << c.body;
        EXPECT_EQ(processor->ZgetConsoleLog().contains("script time limit exceeded"), c.limited) << c.body;
        EXPECT_EQ(values.has(key), !c.limited) << c.body;
        juce::String error;
        manager->ZunregisterLuaDeviceDriverProcessing("127.0.0.5", nullptr, error);
    }
}

TEST_F(ZLuaDriverTest, RepAndMoveKeepTheLibrarysResults)
{
    auto* processor = start(ZluaScript(R"(
local function range(n) local t = {} for i = 1, n do t[i] = i end return t end
local function same(t, expected) for i, v in pairs(expected) do if t[i] ~= v then return i end end return 'ok' end
function LuaDriverInitialization(id)
  P = id
  put("rep", ("ab"):rep(3, "-") .. "|" .. string.rep("x", 0) .. "|" .. string.rep("", 3, ",") .. "|" .. string.rep(7, 2))
  put("repError", select(2, pcall(string.rep, "x", 1 << 62)))
  local up = range(10000) table.move(up, 1, 10000, 3)
  put("up", same(up, {[1] = 1, [2] = 2, [3] = 1, [4097] = 4095, [4098] = 4096, [10002] = 10000}))
  local down = range(10000) table.move(down, 3, 10000, 1)
  put("down", same(down, {[1] = 3, [4096] = 4098, [9998] = 10000, [9999] = 9999, [10000] = 10000}))
  local far = range(10000) table.move(far, 1, 10000, 5000)
  put("far", same(far, {[4999] = 4999, [5000] = 1, [9096] = 4097, [14999] = 10000}))
  local other = table.move(range(9000), 2, 9000, 1, {})
  put("other", same(other, {[1] = 2, [8999] = 9000}) .. tostring(other[9000]))
  put("wrap", select(2, pcall(table.move, {}, 1, 10000, math.maxinteger - 10)))
  put("tooMany", select(2, pcall(table.move, {}, math.mininteger, math.maxinteger, 1)))
end)"));
    ASSERT_NE(processor, nullptr);
    EXPECT_EQ(values.get("rep"), "ab-ab-ab||,,|77");
    EXPECT_TRUE(values.get("repError").contains("resulting string too large") ||
                values.get("repError").contains("not enough memory"))
        << values.get("repError");
    for (const char* name : {"up", "down", "far"})
        EXPECT_EQ(values.get(name), "ok") << name;
    EXPECT_EQ(values.get("other"), "oknil");
    EXPECT_TRUE(values.get("wrap").contains("destination wrap around")) << values.get("wrap");
    EXPECT_TRUE(values.get("tooMany").contains("too many elements to move")) << values.get("tooMany");
}

TEST_F(ZLuaDriverTest, ArgumentsAreCoercedOrRefusedNeverCast)
{
    auto* processor = start(ZluaScript(R"(
function LuaDriverInitialization(id)
  P = id
  local r = {}
  r[#r + 1] = tostring(ZStopTimer(id))
  r[#r + 1] = tostring(ZStopTimer("1"))
  r[#r + 1] = tostring(ZStopTimer("1x"))
  r[#r + 1] = tostring(ZStopTimer(1.9))
  r[#r + 1] = tostring(ZStopTimer(0/0))
  r[#r + 1] = tostring(ZStopTimer(1/0))
  r[#r + 1] = tostring(ZStopTimer(4294967297))
  r[#r + 1] = tostring(ZStopTimer(nil))
  r[#r + 1] = tostring(ZStopTimer({}))
  r[#r + 1] = tostring(ZStopTimer(2))
  r[#r + 1] = tostring(ZConsoleLog(id, 42))
  r[#r + 1] = tostring(ZConsoleLog(id, true))
  r[#r + 1] = ZUIGetStatus(id, nil)
  r[#r + 1] = tostring(ZTCPServerSetup(id, "0x10000000000", 0))
  put("results", table.concat(r, ","))
end)"));
    ASSERT_NE(processor, nullptr);
    EXPECT_EQ(values.get("results"), "true,true,false,true,false,false,false,false,false,false,true,false,,0.0");
    EXPECT_TRUE(processor->ZgetConsoleLog().contains("Successfully")) << processor->ZgetConsoleLog();
}

TEST_F(ZLuaDriverTest, ScriptsReachOnlyTheirOwnProcessor)
{
    auto* first = start(C_init, "127.0.0.1");
    auto* second = start(ZluaScript("function LuaDriverInitialization(id) P = id put('other', ZConsoleLog(1, 'x')) "
                                    "put('own', ZConsoleLog(id, 'y')) end"),
                         "127.0.0.2");
    ASSERT_TRUE(first != nullptr && second != nullptr);
    EXPECT_EQ(values.get("other"), "false");
    EXPECT_EQ(values.get("own"), "true");
    EXPECT_FALSE(first->ZgetConsoleLog().contains("x"));
}

TEST_F(ZLuaDriverTest, ConsoleLogKeepsItsTailAndFollowsTheFlags)
{
    auto* processor = start(C_init);
    ASSERT_NE(processor, nullptr);
    processor->ZclearConsoleLog();
    for (int i = 0; i < 3; ++i)
        processor->ZConsoleLog(juce::String::repeatedString("a", 1000));
    processor->ZConsoleLog("b");
    EXPECT_EQ(processor->ZgetConsoleLog().length(), 1501);
    // One text is cut to 1000 characters, marked.
    processor->ZclearConsoleLog();
    processor->ZConsoleLog(juce::String::repeatedString("c", 6000));
    EXPECT_EQ(processor->ZgetConsoleLog(),
              juce::String::repeatedString("c", 1000) + " [cut to 1000 characters]\n");

    ZLuaDeviceDriverManager::C_debugMode = false;
    processor->ZrestartProcessor(
        ZluaScript("function LuaDriverInitialization(id) P = id put('r', ZConsoleLog(id, 'quiet')) end"));
    ASSERT_TRUE(processor->ZwaitForStart(30000));
    EXPECT_EQ(values.get("r"), "true");
    EXPECT_FALSE(processor->ZgetConsoleLog().contains("quiet"));
}

TEST_F(ZLuaDriverTest, TimerTicksOnTheClockAndWarnsOnShortIntervals)
{
    auto* processor = start(ZluaScript(R"(
ticks = 0
function LuaDriverInitialization(id)
  P = id
  ZStartTimer(id, 49)
  ZStartTimer(id, -1)
  ZStartTimer(id, 50)
end
function LuaTimerCallback() ticks = ticks + 1 put("ticks", ticks) end)"));
    ASSERT_NE(processor, nullptr);
    const juce::String log = processor->ZgetConsoleLog();
    EXPECT_TRUE(
        log.contains("*** Warning *** ZStartTimer inteval cannot be smaller than min interval : 50. Timer ignored!"));
    EXPECT_TRUE(log.contains("*** Warning *** ZStartTimer called with negative interval. Ignored!"));

    advanceTimers(49, processor);
    EXPECT_FALSE(values.has("ticks"));
    advanceTimers(1, processor);
    EXPECT_EQ(values.get("ticks"), "1");

    // Ticks run on the driver's own thread: one held up by a busy Lua lock runs once the lock is
    // free, and the interval counts from its end.
    {
        std::atomic<bool> held{false}, release{false};
        std::thread holder(
            [&]
            {
                const juce::ScopedLock sl(processor->luaLock);
                held = true;
                while (!release)
                    juce::Thread::sleep(1);
            });
        while (!held)
            juce::Thread::sleep(1);
        advanceTimers(50);
        EXPECT_TRUE(processor->ZisTickPending());
        juce::Thread::sleep(20);
        EXPECT_EQ(values.get("ticks"), "1");
        release = true;
        holder.join();
    }
    EXPECT_TRUE(waitFor([&] { return values.get("ticks") == "2"; }));
    EXPECT_TRUE(waitFor([&] { return !processor->ZisTickPending(); }));
    advanceTimers(49, processor);
    EXPECT_EQ(values.get("ticks"), "2");
    advanceTimers(1, processor);
    EXPECT_EQ(values.get("ticks"), "3");
}

TEST_F(ZLuaDriverTest, TimerWithoutCallbackLogsEachTick)
{
    auto* processor = start("function LuaDriverInitialization(id) P = id ZStartTimer(id, 100) end");
    ASSERT_NE(processor, nullptr);
    for (int i = 0; i < 3; ++i)
        advanceTimers(100, processor);
    int count = 0;
    for (int at = processor->ZgetConsoleLog().indexOf("attempt to call"); at >= 0;
         at = processor->ZgetConsoleLog().indexOf(at + 1, "attempt to call"))
        ++count;
    EXPECT_EQ(count, 3);
    EXPECT_EQ(processor->ZgetTimerInterval(), 100);
}

TEST_F(ZLuaDriverTest, ValuesTravelBothWaysByObjectName)
{
    auto* processor = start(ZluaScript(R"(
function LuaDriverInitialization(id) P = id put("Gain", 3) put("read", ZUIGetStatus(id, "Mute")) end
function LuaUIUpdatedCallback(name, value) put("got", name .. "=" .. value) end)"),
                            "127.0.0.7");
    ASSERT_NE(processor, nullptr);
    EXPECT_EQ(values.get("Gain"), "3");
    EXPECT_EQ(values.get("read"), "");
    EXPECT_EQ(values.lastPhysicalID & 0xFFFFFFFFull, (juce::uint64) 0x7F000007);
    EXPECT_TRUE(manager->ZsendUIUpdate("127.0.0.7", "Mute", "1"));
    EXPECT_EQ(waitValue("got"), "Mute=1");
    EXPECT_FALSE(manager->ZsendUIUpdate("127.0.0.8", "Mute", "1"));
}

TEST_F(ZLuaDriverTest, SleepIsBoundedAndNeverNegative)
{
    ZLuaSandbox::C_entryTimeLimitMs = 300;
    const auto started = juce::Time::getMillisecondCounter();
    auto* processor = start(ZluaScript("function LuaDriverInitialization(id) P = id put('a', ZSleep(id, 0)) "
                                       "put('b', ZSleep(id, -5)) put('c', ZSleep(id, 100000)) end"));
    ASSERT_NE(processor, nullptr);
    const auto elapsedMs = juce::Time::getMillisecondCounter() - started;
    EXPECT_LT(elapsedMs, ztest::ZatPace(2000u));
    EXPECT_EQ(values.get("a") + values.get("b") + values.get("c"), "truetruetrue");
}

TEST_F(ZLuaDriverTest, ControlValuesTravelThroughTheGenericProxyBothWays)
{
    auto* processor = start(ZluaScript(R"(
function LuaDriverInitialization(id) P = id put("Level", 7) end
function LuaUIUpdatedCallback(name, value) put("fromUser", name .. "=" .. value) end)"),
                            "127.0.0.9");
    ASSERT_NE(processor, nullptr);
    // The script's push made the Lua-driver control's proxy in the registry, holding the value.
    ZDSPGenericParameterID parameter;
    ZLuaDriverParameters::ZmakeObjectParameter(parameter, "127.0.0.9", "Level", 4500001, true);
    auto* proxies = ZDSPProxyManager::ZgetInstance();
    ASSERT_NE(proxies, nullptr);
    ZDSPProxy* proxy = proxies->ZgetDSPProxyObject(parameter.ZgetDevicePhysicalID(), &parameter);
    ASSERT_NE(proxy, nullptr);
    // A user's change is written through the driver: the script hears it.
    juce::var value("9");
    EXPECT_TRUE(proxy->ZupdateNetwork(value, true));
    EXPECT_TRUE(waitFor(
        [&]
        {
            ZNetworkTimerManager::ZgetInstance()->ZtickNow();
            return values.has("fromUser");
        },
        5000));
    EXPECT_EQ(values.get("fromUser"), "Level=9");
    proxy->ZreleaseUse();
}

TEST_F(ZLuaDriverTest, ScriptErrorsOfAProxyWriteReachTheDriverConsole)
{
    struct Case
    {
        const char* script;
        const char* consoleText;
    };
    const Case cases[] = {
        {"function LuaUIUpdatedCallback(name, value) error('refused ' .. name .. '=' .. value) end",
         "refused Level=\xc3\xa9t\xc3\xa9"},
        {"", "attempt to call a nil value"},
    };
    int device = 20;
    for (const auto& c : cases)
    {
        const juce::String ip = "127.0.0." + juce::String(device++);
        auto* processor = start(ZluaScript(juce::String("function LuaDriverInitialization(id) P = id put(\"Level\", 1) end\n") +
                                           c.script),
                                ip);
        ASSERT_NE(processor, nullptr) << c.script;
        ZDSPGenericParameterID parameter;
        ZLuaDriverParameters::ZmakeObjectParameter(parameter, ip, "Level", 4500001, true);
        ZDSPProxy* proxy = ZDSPProxyManager::ZgetInstance()->ZgetDSPProxyObject(parameter.ZgetDevicePhysicalID(), &parameter);
        ASSERT_NE(proxy, nullptr);
        proxy->ZaddUse();
        juce::var value(juce::String::fromUTF8("\xc3\xa9t\xc3\xa9"));
        EXPECT_TRUE(proxy->ZupdateNetwork(value, true));
        EXPECT_TRUE(waitFor(
            [&]
            {
                ZNetworkTimerManager::ZgetInstance()->ZtickNow();
                return processor->ZgetConsoleLog().contains(juce::String::fromUTF8(c.consoleText));
            },
            5000))
            << processor->ZgetConsoleLog();
        // The error is the driver's: the write still counts as done.
        EXPECT_TRUE(waitFor([&] { return proxy->ZgetProxyState() == Z_DSP_PROXY_IDLE; }, 5000));
        proxy->ZreleaseUse();
    }
}
