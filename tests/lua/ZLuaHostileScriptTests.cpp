// Hostile driver scripts: whatever an entry does, it ends within its time limit and a small margin,
// and a driver held up by its script holds up no other driver.
#include "ZLuaTestFixture.h"
#include "ZLogCapture.h"
#include "ZHTTPTestPeer.h"
#include "core/ZOpenFiles.h"
#include "lua/ZLuaDriverParameters.h"
#include "proxy/ZDSPProxyManager.h"

#include <cstdio>
#include <sys/resource.h>
#include <unistd.h>

#include <iostream>
#include <thread>

namespace
{
constexpr int C_limitMs = 300;
// ThreadSanitizer slows every step of a run many times over; the runs stopped here would
// otherwise go on for minutes.
#if defined(__SANITIZE_THREAD__)
#define Z_HOSTILE_SLOW_BUILD 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define Z_HOSTILE_SLOW_BUILD 1
#endif
#endif
#ifdef Z_HOSTILE_SLOW_BUILD
constexpr juce::uint32 C_marginMs = 10000;
#else
constexpr juce::uint32 C_marginMs = 1000;
#endif

// A device reply of 8,000 commas without the line end the driver's pattern waits for.
const char* const C_commas = "local reply = string.rep(',', 8000) .. '\\r' ";
} // namespace

TEST_F(ZLuaDriverTest, HostileScriptsEndWithinTheirTimeLimit)
{
    ZLuaSandbox::C_entryTimeLimitMs = C_limitMs;
    const char* const limit = "script time limit exceeded";
    const char* const noFinalizer = "finalizers (__gc) are not available";
    struct Case
    {
        const char* name;
        juce::String body;
        const char* logged;
    };
    const juce::String commas(C_commas);
    const Case cases[] = {
        {"reply parsed with (.-),(.-),(.-)\\r\\n (find)", commas + "string.find(reply, '(.-),(.-),(.-)\\r\\n')", limit},
        {"reply parsed by match", commas + "reply:match('(.-),(.-),(.-)\\r\\n')", limit},
        {"reply parsed by gmatch", commas + "for a in reply:gmatch('(.-),(.-),(.-)\\r\\n') do end", limit},
        {"reply parsed by gsub", commas + "reply:gsub('(.-),(.-),(.-)\\r\\n', '')", limit},
        {"coroutine.wrap(string.find)", commas + "coroutine.wrap(string.find)(reply, '(.-),(.-),(.-)\\r\\n')", limit},
        {"coroutine.resume of a match",
         commas + "error(select(2, coroutine.resume(coroutine.create(string.match), reply, '(.-),(.-),(.-)\\r\\n')), 0)",
         limit},
        {"pcall around find, in a loop", commas + "while true do pcall(string.find, reply, '(.-),(.-),(.-)x') end",
         limit},
        {"greedy .*.*.*b over 1 MB", "string.find(string.rep('a', 1 << 20), '.*.*.*b')", limit},
        {"plain find of a long near-match",
         "local s = string.rep('a', 1 << 22) string.find(s, string.rep('a', 1 << 21) .. 'b', 1, true)", limit},
        {"looping __gc run by collectgarbage",
         "setmetatable({}, {__gc = function() while true do end end}) collectgarbage()", noFinalizer},
        {"looping __gc left for lua_close", "G = setmetatable({}, {__gc = function() while true do end end})",
         noFinalizer},
        {"__gc added to the metatable later",
         "local mt = {} setmetatable({}, mt) mt.__gc = function() while true do end end collectgarbage() "
         "while true do end",
         limit},
        {"xpcall whose handler loops", "xpcall(function() while true do end end, function() while true do end end)",
         limit},
        {"xpcall: error, then the handler loops", "xpcall(error, function() while true do end end)", limit},
        {"xpcall inside pcall in a loop",
         "while true do pcall(xpcall, function() while true do end end, function(e) while true do end end) end",
         limit},
        {"sort over a huge length with library metamethods",
         "local t = setmetatable({}, {__len = function() return (1 << 31) - 2 end, __index = rawlen, "
         "__newindex = rawequal}) table.sort(t)",
         limit},
        {"insert at the front of a table whose __len is huge",
         "table.insert(setmetatable({}, {__len = function() return math.maxinteger - 1 end}), 1, 'x')", limit},
        {"remove from the front of a table whose __len is huge",
         "table.remove(setmetatable({}, {__len = function() return math.maxinteger - 1 end}), 1)", limit},
        {"remove from the front of a plain table with a huge border",
         "local t = {} for _, k in ipairs{1, 2, 3, 4, 8} do t[k] = k end for i = 0, 40 do t[9 << i] = i end "
         "assert(#t >= 9 << 40) table.remove(t, 1)",
         limit},
        {"sort of one long string many times over",
         "local s, t = string.rep('a', 1 << 20), {} for i = 1, 20000 do t[i] = s end table.sort(t)", limit},
        {"the same inside a coroutine",
         "coroutine.wrap(function() table.sort(setmetatable({}, {__len = function() return (1 << 31) - 2 end, "
         "__index = rawlen, __newindex = rawequal})) end)()",
         limit},
    };
    std::cout << "hostile script | ran until stopped (ms), limit " << C_limitMs << " ms\n";
    int n = 0;
    for (const auto& c : cases)
    {
        const juce::String key = "after" + juce::String(++n);
        const auto started = juce::Time::getMillisecondCounter();
        auto* processor = start(ZluaScript("function LuaDriverInitialization(id) P = id " + c.body + " put('" + key +
                                           "', 1) end"),
                                "127.0.0.5");
        const auto took = juce::Time::getMillisecondCounter() - started;
        std::cout << c.name << " | " << took << "\n";
        ASSERT_NE(processor, nullptr) << c.name;
        EXPECT_LT(took, (juce::uint32) C_limitMs + C_marginMs) << c.name;
        EXPECT_TRUE(processor->ZgetConsoleLog().contains(c.logged)) << c.name << "\n" << processor->ZgetConsoleLog();
        EXPECT_FALSE(values.has(key)) << c.name;
        juce::String error;
        const auto closing = juce::Time::getMillisecondCounter();
        manager->ZunregisterLuaDeviceDriverProcessing("127.0.0.5", nullptr, error);
        EXPECT_LT(juce::Time::getMillisecondCounter() - closing, C_marginMs) << c.name << ": closing the state";
    }
}

TEST_F(ZLuaDriverTest, AStuckDriverHoldsUpNoOtherAndGoesOnAfterItsLimit)
{
    ZLuaSandbox::C_entryTimeLimitMs = 1500;
    juce::StreamingSocket portProbe;
    ASSERT_TRUE(portProbe.createListener(0, "127.0.0.1"));
    const int tcpPort = portProbe.getBoundPort();
    portProbe.close();
    juce::DatagramSocket udpProbe;
    ASSERT_TRUE(udpProbe.bindToPort(0, "127.0.0.1"));
    const int udpPort = udpProbe.getBoundPort();
    udpProbe.shutdown();

    // A driver that parses its device's reply as many drivers do, and another one beside it.
    auto* stuck = start(ZluaScript("PORT = " + juce::String(tcpPort) + R"(
buffer = ''
function LuaDriverInitialization(id) P = id ZTCPServerSetup(id, PORT, 0) end
function LuaTCPServerMessageReceivedCallback(s, c, data)
  buffer = buffer .. data
  if #buffer < 8000 then return end
  local text = buffer
  buffer = ''
  put('parsing', #text)
  put('parsed', tostring(text:match('(.-),(.-),(.-)\r\n')))
end)"),
                        "127.0.0.1");
    ASSERT_NE(stuck, nullptr);
    auto* other = start(ZluaScript("PORT = " + juce::String(udpPort) + R"(
function LuaDriverInitialization(id) P = id ZUDPServerSetup(id, PORT) end
function LuaUDPServerMessageReceivedCallback(s, data) put('other', data) end)"),
                        "127.0.0.2");
    ASSERT_NE(other, nullptr);

    juce::StreamingSocket device;
    ASSERT_TRUE(device.connect("127.0.0.1", tcpPort, 3000));
    const std::string commas(8000, ',');
    ASSERT_EQ(device.write(commas.data(), (int) commas.size()), (int) commas.size());
    ASSERT_EQ(waitValue("parsing"), "8000");

    // The other driver answers while the first one is still inside its parse.
    juce::DatagramSocket peer;
    ASSERT_EQ(peer.write("127.0.0.1", udpPort, "hello", 5), 5);
    EXPECT_EQ(waitValue("other", 1000), "hello");
    EXPECT_FALSE(values.has("parsed")) << "the parse ended before the other driver was heard";

    // The stuck entry ends at its limit and is reported; the driver then goes on.
    ASSERT_TRUE(waitFor([&] { return stuck->ZgetConsoleLog().contains("script time limit exceeded"); }, 5000));
    EXPECT_FALSE(values.has("parsed"));
    const std::string reply = "a,b,c\r\n" + std::string(7993, ' ');
    ASSERT_EQ(device.write(reply.data(), (int) reply.size()), (int) reply.size());
    EXPECT_EQ(waitValue("parsed"), "a");
}

// A weak-keyed table whose values reach the next key makes the collector's ephemeron pass quadratic,
// where no hook runs: weak tables are refused however a script tries to make one.
TEST_F(ZLuaDriverTest, WeakTablesAreRefusedHoweverTheModeArrives)
{
    ZLuaSandbox::C_entryTimeLimitMs = C_limitMs;
    const char* const noWeak = "weak tables (__mode) are not available";
    const char* const noNested = "a metatable cannot have a metatable of its own";
    const juce::String chain = " local keys = {} for i = 1, 40000 do keys[i] = {} end "
                               "for i = 1, 39999 do e[keys[i]] = {keys[i + 1]} end K = keys[1] keys = nil "
                               "collectgarbage() collectgarbage()";
    struct Case
    {
        const char* name;
        juce::String body;
        const char* logged;
    };
    const Case cases[] = {
        {"ephemeron chain, mode in the metatable", "local e = setmetatable({}, {__mode = 'k'})" + chain, noWeak},
        {"weak values", "local e = setmetatable({}, {__mode = 'v'})" + chain, noWeak},
        {"mode assigned to the metatable later",
         "local mt = {} local e = setmetatable({}, mt) mt['__mo' .. 'de'] = 'k'" + chain, noWeak},
        {"mode set with rawset later", "local mt = {} local e = setmetatable({}, mt) rawset(mt, '__mode', 'k')" + chain,
         noWeak},
        {"the metatable given a metatable later", "local mt = {} setmetatable({}, mt) setmetatable(mt, {})", noNested},
        {"a metatable that has a metatable", "setmetatable({}, setmetatable({}, {}))", noNested},
        {"a table as its own metatable", "local t = {} setmetatable(t, t)", noNested},
    };
    int n = 0;
    for (const auto& c : cases)
    {
        const juce::String key = "weak" + juce::String(++n);
        const auto started = juce::Time::getMillisecondCounter();
        auto* processor = startFromDriverFile(
            ZluaScript("function LuaDriverInitialization(id) P = id " + c.body + " put('" + key + "', 1) end"),
            "127.0.0.6");
        const auto took = juce::Time::getMillisecondCounter() - started;
        std::cout << c.name << " | " << took << " ms\n";
        ASSERT_NE(processor, nullptr) << c.name;
        EXPECT_LT(took, (juce::uint32) C_limitMs + C_marginMs) << c.name;
        EXPECT_TRUE(processor->ZgetConsoleLog().contains(c.logged)) << c.name << "\n" << processor->ZgetConsoleLog();
        EXPECT_FALSE(values.has(key)) << c.name;
        juce::String error;
        manager->ZunregisterLuaDeviceDriverProcessing("127.0.0.6", nullptr, error);
    }

    // Ordinary metatables keep working: fields added later, metamethods, a hidden guard, reuse.
    auto* processor = startFromDriverFile(ZluaScript(R"(
function LuaDriverInitialization(id)
  P = id
  local Class = {}
  local a = setmetatable({}, Class)
  Class.__index = Class
  function Class.name() return 'class' end
  Class.__tostring = function() return 'object' end
  local b = setmetatable({}, Class)
  setmetatable(a, nil)
  put('ordinary', tostring(b) .. ' ' .. b.name() .. ' ' .. tostring(getmetatable(Class)) .. ' ' ..
      tostring(getmetatable(b) == Class) .. ' ' .. tostring(getmetatable(a)) .. ' ' ..
      tostring(setmetatable(Class, nil) == Class))
end)"),
                                          "127.0.0.6");
    ASSERT_NE(processor, nullptr);
    EXPECT_EQ(waitValue("ordinary"), "object class nil true nil true") << processor->ZgetConsoleLog();
}

// Error texts and script lines reach the console and application logs cut short, and a driver
// writes only so many lines a second.
TEST_F(ZLuaDriverTest, FailingCallbacksAndScriptLinesCannotFloodTheLogs)
{
    ztest::LogCapture log(ZLOG_ERROR);
    ZLuaDeviceDriverManager::C_zorvanZadudediLogMode = true;
    auto* processor = startFromDriverFile(ZluaScript(R"(
n = 0
function LuaDriverInitialization(id) P = id ZStartTimer(id, 50) end
function LuaTimerCallback()
  n = n + 1
  if n > 5 and n < 9 then
    for i = 1, 100 do ZConsoleLog(P, string.rep('y', 100000)) end
  elseif n == 9 then
    ZConsoleLog(P, 'after')
  end
  put('n', n)
  error(string.rep('x', 8 << 20))
end)"));
    ASSERT_NE(processor, nullptr);
    std::cout << "tick | time (ms) | console log (characters) | application log (bytes)\n";
    for (int i = 1; i <= 5; ++i)
    {
        const auto started = juce::Time::getMillisecondCounter();
        advanceTimers(1000, processor);
        ASSERT_TRUE(waitFor([&] { return values.get("n") == juce::String(i) &&
                                         processor->ZgetConsoleLog().contains("xxxx"); }))
            << i;
        std::cout << i << " | " << juce::Time::getMillisecondCounter() - started << " | "
                  << processor->ZgetConsoleLog().length() << " | " << log.text().length() << "\n";
    }
    EXPECT_LE(processor->ZgetConsoleLog().length(), 3000);
    EXPECT_TRUE(processor->ZgetConsoleLog().contains("xxxx [cut to 1000 characters]"));

    // Rounds of 100 lines of 100,000 characters: only the second's first lines, each cut. The
    // second the earlier rounds' lines began is over first, so the flood's first line begins one.
    juce::Thread::sleep(1100);
    const auto floodStarted = juce::Time::getMillisecondCounter();
    for (int i = 6; i <= 8; ++i)
    {
        // A slowed round may take over a second, and the timer is re-armed from a tick's end by
        // at least the time the tick took: the clock moves on only once the tick before has ended
        // (its error is handled after its value) and then past any such re-arm.
        ASSERT_TRUE(waitFor([&] { return !processor->ZisTickPending(); }, 5000 + 2 * (int) C_marginMs)) << i;
        advanceTimers(60000, processor);
        // A round writes 100 lines of 100,000 characters: a slowed build on a busy machine may
        // take seconds for one.
        ASSERT_TRUE(waitFor([&] { return values.get("n") == juce::String(i); }, 5000 + 2 * (int) C_marginMs)) << i;
    }
    // The seconds the rounds spanned (a slowed build spreads them over several).
    const auto floodMs = juce::Time::getMillisecondCounter() - floodStarted;
    const int seconds = 1 + (int) (floodMs / 1000);
    const int lines = log.count("Lua Log : yyyy");
    EXPECT_LE(processor->ZgetConsoleLog().length(), 3000);
    EXPECT_LT(log.text().length(), (lines + 5) * 1100) << processor->ZgetConsoleLog().substring(0, 300);
    std::cout << "flood: " << floodMs << " ms, console " << processor->ZgetConsoleLog().length() << ", application log "
              << log.text().length() << "\n";
    EXPECT_GE(lines, ZLuaDeviceDriverProcessor::C_maxLogLinesPerSecond);
    EXPECT_LE(lines, ZLuaDeviceDriverProcessor::C_maxLogLinesPerSecond * (seconds + 1));
#ifndef Z_HOSTILE_SLOW_BUILD
    // Where the rounds fit in one second (a sanitized build may take longer, and then a second
    // can begin at a round's error line with nothing dropped after it), the second's first 50
    // lines are written and the next second's first line tells how many were dropped.
    if (floodMs < 1000)
    {
        EXPECT_EQ(lines, ZLuaDeviceDriverProcessor::C_maxLogLinesPerSecond);
        juce::Thread::sleep(1100);
        advanceTimers(1000, processor);
        ASSERT_TRUE(waitFor([&] { return values.get("n") == "9"; }));
        EXPECT_TRUE(processor->ZgetConsoleLog().contains(" console lines dropped (more than 50 a second)\n"))
            << processor->ZgetConsoleLog().substring(0, 600);
        EXPECT_TRUE(log.contains(" log lines dropped (more than 50 a second)"));
    }
#endif
    ZLuaDeviceDriverManager::C_zorvanZadudediLogMode = false;
}

namespace
{
// Resident memory of the test program, in MB.
double residentMB()
{
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r"))
    {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return (double) resident * (double) ::sysconf(_SC_PAGESIZE) / (1024.0 * 1024.0);
}
} // namespace

// Values pushed under ever new object names each make a proxy outside the script's memory bound:
// a driver has a bounded number of names, and its proxies go with it.
TEST_F(ZLuaDriverTest, ObjectNamesOfADriverAreBoundedAndItsProxiesGoWithIt)
{
    // 100,000 calls, most of them refused: the entry's limit only bounds a hang, since a slowed
    // build on a busy machine needs many times what a fast one does.
    ZLuaSandbox::C_entryTimeLimitMs = 60000;
    const juce::String ip = "127.0.0.7";
    const double before = residentMB();
    const auto started = juce::Time::getMillisecondCounter();
    auto* processor = startFromDriverFile(ZluaScript(R"(
function LuaDriverInitialization(id)
  P = id
  accepted = 0
  put('accepted', 0)
  put('long', 0)
  for i = 1, 100000 do
    if ZUIUpdateRequest(P, 'name' .. i, 'v') then accepted = accepted + 1 end
  end
  put('accepted', accepted)
  put('long', tostring(ZUIUpdateRequest(P, string.rep('n', 100000), 'v')) .. ' ' ..
             tostring(ZUIUpdateRequest(P, 'name1', string.rep('v', 100000))))
end)"),
                                          ip);
    ASSERT_NE(processor, nullptr);
    std::cout << "names accepted " << values.get("accepted") << " in " << juce::Time::getMillisecondCounter() - started
              << " ms, resident memory +" << residentMB() - before << " MB\n";
    // The names already known keep working; the rest are refused with a console line.
    EXPECT_EQ(values.get("accepted"), juce::String(ZLuaDeviceDriverProcessor::C_maxObjectNames - 2));
    EXPECT_EQ(values.get("long"), "false false");
    EXPECT_TRUE(processor->ZgetConsoleLog().contains("*** Error *** ZUIUpdateRequest: more than 1024 object names")) 
        << processor->ZgetConsoleLog();

    auto* registry = ZDSPProxyManager::ZgetInstance();
    ZDSPGenericParameterID parameter;
    ZLuaDriverParameters::ZmakeObjectParameter(parameter, ip, "name1", 0, true);
    const auto device = parameter.ZgetDevicePhysicalID();
    bool interested = false;
    registry->ZDSPQueryInterestedInDevice(device, interested);
    EXPECT_TRUE(interested);
    // Held while the driver lives: the registry's upkeep keeps them.
    ZDSPProxy::C_needDSPProxyCleanup = true;
    registry->ZremoveUnusedProxies();
    registry->ZDSPQueryInterestedInDevice(device, interested);
    EXPECT_TRUE(interested) << "the live driver's proxies were freed";
    juce::String error;
    ASSERT_TRUE(manager->ZunregisterLuaDeviceDriverProcessing(ip, nullptr, error));
    // Every name's proxy (the 1,022 accepted, 'accepted' and 'long') is freed with the driver.
    EXPECT_GE(registry->ZremoveUnusedProxies(), ZLuaDeviceDriverProcessor::C_maxObjectNames);
    registry->ZDSPQueryInterestedInDevice(device, interested);
    EXPECT_FALSE(interested) << "the driver's proxies outlive it";
}

// A user's change to a driver busy with its device's reply waits for nothing: it is queued for the
// driver, and the driver host stays free for every other driver meanwhile.
TEST_F(ZLuaDriverTest, AUserChangeToABusyDriverWaitsForNothing)
{
    ZLuaSandbox::C_entryTimeLimitMs = 6000;
    juce::StreamingSocket portProbe;
    ASSERT_TRUE(portProbe.createListener(0, "127.0.0.1"));
    const int tcpPort = portProbe.getBoundPort();
    portProbe.close();
    auto* busy = startFromDriverFile(ZluaScript("PORT = " + juce::String(tcpPort) + R"(
function LuaDriverInitialization(id) P = id ZTCPServerSetup(id, PORT, 0) end
buffer = ''
function LuaTCPServerMessageReceivedCallback(s, c, data)
  buffer = buffer .. data
  if #buffer < 8000 then return end
  put('parsing', #buffer)
  put('parsed', tostring(buffer:match('(.-),(.-),(.-)\r\n')))
end
function LuaUIUpdatedCallback(name, value) put('fromUser', name .. '=' .. value) end)"),
                                     "127.0.0.1");
    ASSERT_NE(busy, nullptr);
    juce::StreamingSocket device;
    ASSERT_TRUE(device.connect("127.0.0.1", tcpPort, 3000));
    const std::string commas(8000, ',');
    ASSERT_EQ(device.write(commas.data(), (int) commas.size()), (int) commas.size());
    ASSERT_TRUE(waitFor([&] { return values.has("parsing"); }));

    const auto started = juce::Time::getMillisecondCounter();
    EXPECT_TRUE(manager->ZsendUIUpdate("127.0.0.1", "Level", "7"));
    const auto took = juce::Time::getMillisecondCounter() - started;
    std::cout << "user change to a busy driver returned after " << took << " ms\n";
    // Measured at 0 ms; the bound leaves room for a starved machine, half the entry it waited.
    EXPECT_LT(took, 3000u);
    EXPECT_FALSE(values.has("fromUser"));
    // Delivered once the driver's entry has ended at its limit.
    EXPECT_EQ(waitValue("fromUser", 60000), "Level=7");
    EXPECT_TRUE(busy->ZgetConsoleLog().contains("script time limit exceeded"));
}

// A driver whose timer callback spins to its limit costs only its own device: the timers are
// serviced as the message thread does (each round returns at once) and another driver's timer
// keeps its pace.
TEST_F(ZLuaDriverTest, ASpinningTimerCallbackCostsOnlyItsOwnDriver)
{
    ZLuaSandbox::C_entryTimeLimitMs = 4000;
    manager->ZsetTimerClock(nullptr);
    auto* spinning = startFromDriverFile(ZluaScript(R"(
function LuaDriverInitialization(id) P = id ZStartTimer(id, 50) end
function LuaTimerCallback() while true do end end)"),
                                         "127.0.0.8");
    ASSERT_NE(spinning, nullptr);
    auto* steady = startFromDriverFile(ZluaScript(R"(
ticks = 0
function LuaDriverInitialization(id) P = id ZStartTimer(id, 50) end
function LuaTimerCallback() ticks = ticks + 1 put('ticks', ticks) end)"),
                                       "127.0.0.9");
    ASSERT_NE(steady, nullptr);

    // Serviced as the manager's message-thread timer does, every 10 ms, until the other driver
    // ticked 30 times (1.5 s of its timer): sharing the spinning driver's time, it would tick
    // once an entry (4 s).
    juce::uint32 longestRoundMs = 0;
    const auto began = juce::Time::getMillisecondCounter();
    const bool ticked = waitFor(
        [&]
        {
            const auto started = juce::Time::getMillisecondCounter();
            manager->ZserviceTimers();
            longestRoundMs = juce::jmax(longestRoundMs, juce::Time::getMillisecondCounter() - started);
            juce::Thread::sleep(10);
            return values.get("ticks").getIntValue() >= 30;
        },
        60000);
    std::cout << "other driver's 30 ticks (50 ms timer) took " << juce::Time::getMillisecondCounter() - began
              << " ms, longest timer round " << longestRoundMs << " ms\n";
    EXPECT_TRUE(ticked) << values.get("ticks");
    // Measured at a few ms; the bound leaves room for a starved machine, half the entry a round
    // took before.
    EXPECT_LT(longestRoundMs, 2000u);
    EXPECT_TRUE(waitFor([&] { return spinning->ZgetConsoleLog().contains("script time limit exceeded"); }, 60000));

    // Removing the spinning driver does not wait out its entry.
    juce::String error;
    const auto removing = juce::Time::getMillisecondCounter();
    ASSERT_TRUE(manager->ZunregisterLuaDeviceDriverProcessing("127.0.0.8", nullptr, error));
    std::cout << "removing the spinning driver took " << juce::Time::getMillisecondCounter() - removing << " ms\n";
    EXPECT_LT(juce::Time::getMillisecondCounter() - removing, 2000u);
}

// A driver whose start spins (its chunk or its initialization) runs it on its own thread: the
// registration returns at once, another driver starts meanwhile, the failure is reported as
// before, and removing the driver mid-start does not wait out the entry.
TEST_F(ZLuaDriverTest, ADriverWhoseStartSpinsHoldsUpNoCaller)
{
    ZLuaSandbox::C_entryTimeLimitMs = 4000;
    struct Case
    {
        const char* name;
        const char* script;
        const char* failure;
    };
    const Case cases[] = {
        {"chunk", "local n = 0 while true do n = n + 1 end",
         "*** Error *** error detected when trying initialization script by pcall\n"},
        {"initialization", "function LuaDriverInitialization(id) while true do end end",
         "*** Error *** error detected when trying to call LuaDriverInitialization\n"},
    };
    for (const auto& c : cases)
    {
        auto* driver = installDriverFile(c.script);
        ASSERT_NE(driver, nullptr) << c.name;
        juce::String error;
        const auto registering = juce::Time::getMillisecondCounter();
        ASSERT_TRUE(manager->ZregisterLuaDeviceDriverProcessing("127.0.0.8", driver, nullptr, error)) << error;
        const auto took = juce::Time::getMillisecondCounter() - registering;
        std::cout << "registering a driver whose " << c.name << " spins took " << took << " ms\n";
        // Measured at about 1 ms; half the 4 s entry it waited out before.
        EXPECT_LT(took, 2000u) << c.name;
        auto* spinning = manager->ZgetDeviceDriverProcessor("127.0.0.8");
        ASSERT_NE(spinning, nullptr);
        EXPECT_TRUE(spinning->ZgetConsoleLog().contains("Start of Lua Driver")) << c.name;
        EXPECT_FALSE(spinning->ZwaitForStart(0)) << c.name << ": still starting";

        const auto other = juce::Time::getMillisecondCounter();
        ASSERT_NE(start(ZluaScript("function LuaDriverInitialization(id) P = id put('other', 'up') end"), "127.0.0.9"),
                  nullptr);
        EXPECT_EQ(values.get("other"), "up");
        EXPECT_LT(juce::Time::getMillisecondCounter() - other, 2000u) << c.name << ": the other driver waited";

        ASSERT_TRUE(spinning->ZwaitForStart(60000)) << c.name;
        const juce::String log = spinning->ZgetConsoleLog();
        EXPECT_TRUE(log.contains(c.failure)) << log;
        EXPECT_TRUE(log.contains("script time limit exceeded")) << log;
        EXPECT_FALSE(log.contains("Initialization Complete")) << log;
        ASSERT_TRUE(manager->ZunregisterLuaDeviceDriverProcessing("127.0.0.8", nullptr, error));
        ASSERT_TRUE(manager->ZunregisterLuaDeviceDriverProcessing("127.0.0.9", nullptr, error));
        values.values.clear();
    }

    // Removed while its start spins: the entry ends now.
    auto* driver = installDriverFile("while true do end");
    ASSERT_NE(driver, nullptr);
    juce::String error;
    ASSERT_TRUE(manager->ZregisterLuaDeviceDriverProcessing("127.0.0.8", driver, nullptr, error)) << error;
    juce::Thread::sleep(100);
    const auto removing = juce::Time::getMillisecondCounter();
    ASSERT_TRUE(manager->ZunregisterLuaDeviceDriverProcessing("127.0.0.8", nullptr, error));
    std::cout << "removing a driver mid-start took " << juce::Time::getMillisecondCounter() - removing << " ms\n";
    EXPECT_LT(juce::Time::getMillisecondCounter() - removing, 2000u);
}

namespace
{
// Counts what a driver can make of each kind until the first refusal (at most 10,000 tries), and
// queues background requests of 100 KB bodies behind a slow one until one is refused.
const char* const C_makeAll = R"(
function count(make)
  local n = 0
  for i = 1, 10000 do
    local made = make(i)
    if made == 0 or made == false then break end
    n = n + 1
  end
  return n
end
function LuaURLReplyCallback() end
function LuaDriverInitialization(id)
  P = id
  put('http', count(function() return ZHTTPClientSetup(P) end))
  put('url', count(function() return ZURLClientSetup(P) end))
  put('tcp', count(function() return ZTCPClientSetup(P, '127.0.0.1', 1, 0) end))
  -- servers' ports below the ephemeral range, which the clients above take theirs from
  put('tcpServers', count(function(i) return ZTCPServerSetup(P, 27000 + i, 0) end))
  put('udpServers', count(function(i) return ZUDPServerSetup(P, 28000 + i) end))
  put('udpSockets', count(function(i) return ZUDPClientSendMessage(P, '127.0.0.1', 49000 + i, 0, 'x') end))
  ZURLClientClose(P, 1)
  local client = ZURLClientSetup(P)
  ZURLSendBackgroundGetRequest(P, client, BASE .. '/slow?ms=3000')
  ZSleep(P, 300)
  local body = string.rep('b', 100000)
  put('waiting', count(function(i)
    return ZURLSendBackgroundRequest(P, client, BASE .. '/body?i=' .. i, 'POST', '', body) end))
  -- the HTTP clients' transfers count against the same budget, now spent
  put('httpWaiting', tostring(ZHTTPSendBackgroundRequest(P, 1, BASE .. '/slow?ms=3000', 'POST', '', body)))
end)";
} // namespace

// Servers, clients, sockets and waiting requests each hold descriptors or memory outside the
// script's bound: a driver has a bounded number of each, refused with a console line, and all of
// them go with the driver.
TEST_F(ZLuaDriverTest, ADriversServersClientsAndWaitingRequestsAreBoundedAndGoWithIt)
{
    ZHTTPTestPeer peer(false);
    ASSERT_TRUE(peer.ZisRunning());
    ZOpenFiles::ZresetGrants();
    const juce::String ip = "127.0.0.8";
    const int openBefore = ZOpenFiles::ZcountOpen();
    const double memoryBefore = residentMB();
    auto* processor = startFromDriverFile(ZluaScript("BASE = \"" + peer.Zurl("") + "\"\n" + C_makeAll), ip);
    ASSERT_NE(processor, nullptr);
    using P = ZLuaDeviceDriverProcessor;
    const std::pair<const char*, int> kinds[] = {
        {"http", P::C_maxHTTPClients},      {"url", P::C_maxURLClients},        {"tcp", P::C_maxTCPClients},
        {"tcpServers", P::C_maxTCPServers}, {"udpServers", P::C_maxUDPServers}, {"udpSockets", P::C_maxUDPSockets}};
    for (const auto& [name, limit] : kinds)
        EXPECT_EQ(values.get(name), juce::String(limit)) << name;
    // The bytes bound comes first: about 8 MiB of 100 KB bodies (more when some were performed
    // meanwhile), never more waiting at once.
    const int waiting = values.get("waiting").getIntValue();
    EXPECT_GE(waiting, 40);
    EXPECT_LT(waiting, P::C_maxWaitingRequests);
    EXPECT_LE(processor->ZgetRequestBudget().ZgetBytes(), P::C_maxWaitingRequestBytes);
    EXPECT_EQ(values.get("httpWaiting"), "false");
    const int openDuring = ZOpenFiles::ZcountOpen();
    const double memoryDuring = residentMB();
    const juce::String log = processor->ZgetConsoleLog();
    for (const char* line :
         {"*** Error *** ZHTTPClientSetup: more than 16 HTTP clients, refused\n",
          "*** Error *** ZURLClientSetup: more than 16 URL clients, refused\n",
          "*** Error *** ZTCPClientSetup: more than 32 TCP clients, refused\n",
          "*** Error *** ZTCPServerSetup: more than 8 TCP servers, refused\n",
          "*** Error *** ZUDPServerSetup: more than 8 UDP servers, refused\n",
          "*** Error *** ZUDPClientSendMessage: more than 32 UDP sockets",
          "*** Error *** ZURLSendBackgroundRequest: more than 256 background requests or 8388608 bytes waiting, "
          "refused\n",
          "*** Error *** ZHTTPSendBackgroundRequest: more than 256 background requests or 8388608 bytes waiting, "
          "refused\n"})
        EXPECT_TRUE(log.contains(line)) << line << "\n" << log;
    std::cout << "descriptors: " << openBefore << " before, " << openDuring << " with the driver; waiting requests "
              << waiting << " (" << processor->ZgetRequestBudget().ZgetBytes() << " bytes), resident memory +"
              << memoryDuring - memoryBefore << " MB\n";
    EXPECT_LE(openDuring - openBefore, 200);

    // A new start of the driver begins with nothing held.
    processor->ZrestartProcessor(ZluaScript("function LuaDriverInitialization(id) end"));
    ASSERT_TRUE(processor->ZwaitForStart(30000));
    EXPECT_EQ(processor->ZgetOpenCount(), 0);
    EXPECT_EQ(processor->ZgetRequestBudget().ZgetRequests(), 0);
    EXPECT_EQ(processor->ZgetRequestBudget().ZgetBytes(), 0);
    EXPECT_EQ(processor->ZgetQueuedEventBytes(), 0u);
    juce::String error;
    ASSERT_TRUE(manager->ZunregisterLuaDeviceDriverProcessing(ip, nullptr, error));
    EXPECT_TRUE(waitFor([&] { return ZOpenFiles::ZcountOpen() <= openBefore + 2; }, 20000))
        << ZOpenFiles::ZcountOpen() << " open after the driver went, " << openBefore << " before";
}

namespace
{
// The process's soft open-file limit lowered to leave `free` descriptors, until reset or the end
// of the scope; the remembered grants are forgotten on both sides.
class ZLoweredOpenFileLimit
{
public:
    explicit ZLoweredOpenFileLimit(int free)
    {
        ok = ::getrlimit(RLIMIT_NOFILE, &saved) == 0;
        ZOpenFiles::ZresetGrants();
        rlimit lowered = saved;
        lowered.rlim_cur = (rlim_t) (ZOpenFiles::ZcountOpen() + free);
        ok = ok && ::setrlimit(RLIMIT_NOFILE, &lowered) == 0;
    }
    ~ZLoweredOpenFileLimit() { reset(); }
    void reset()
    {
        if (ok)
            ::setrlimit(RLIMIT_NOFILE, &saved);
        ok = false;
        ZOpenFiles::ZresetGrants();
    }
    bool ok = false;

private:
    rlimit saved{};
};
} // namespace

// However full the process's table of open files, a driver's new servers, clients and
// connections leave the reserve kept for saves and device connections: they are refused (a
// connection to its server closed at once) and a save's file still opens.
TEST_F(ZLuaDriverTest, ADriverNeverTakesTheOpenFilesKeptForSavesAndDevices)
{
    juce::StreamingSocket probe;
    ASSERT_TRUE(probe.createListener(0, "127.0.0.1"));
    const int port = probe.getBoundPort();
    probe.close();
    const juce::String ip = "127.0.0.9";
    auto* processor = startFromDriverFile(ZluaScript("PORT = " + juce::String(port) + R"(
function LuaDriverInitialization(id)
  P = id
  put('server', ZTCPServerSetup(P, PORT, 0))
end
function LuaTCPServerConnectionCreatedCallback() put('created', 'yes') end
function LuaUIUpdatedCallback()
  put('made', ZHTTPClientSetup(P) .. ' ' .. ZURLClientSetup(P) .. ' ' .. ZTCPClientSetup(P, '127.0.0.1', 1, 0) ..
              ' ' .. ZUDPServerSetup(P, 48100) .. ' ' .. tostring(ZUDPClientSendMessage(P, '127.0.0.1', 9, 0, 'x')))
end)"),
                                          ip);
    ASSERT_NE(processor, nullptr);
    ASSERT_EQ(values.get("server"), "1.0");

    // The reserve (64 at such a limit) less a margin for descriptors other threads let go.
    ZLoweredOpenFileLimit limit(56);
    ASSERT_TRUE(limit.ok);
    EXPECT_TRUE(manager->ZsendUIUpdate(ip, "x", "y"));
    const juce::String made = waitValue("made");
    juce::StreamingSocket peer;
    const bool connected = peer.connect("127.0.0.1", port, 3000);
    char byte = 0;
    const bool closed = connected && peer.waitUntilReady(true, 10000) == 1 && peer.read(&byte, 1, false) <= 0;
    const juce::File save = juce::File::createTempFile(".save");
    const bool written = save.replaceWithText("a save");
    limit.reset();
    save.deleteFile();

    EXPECT_EQ(made, "0.0 0.0 0.0 0.0 false");
    EXPECT_TRUE(closed) << "the driver's server kept a connection past the reserve";
    EXPECT_FALSE(values.has("created"));
    EXPECT_TRUE(written);
    const juce::String log = processor->ZgetConsoleLog();
    EXPECT_TRUE(log.contains("*** Error *** ZHTTPClientSetup: the open files left are kept for saves and devices, "
                             "refused\n"))
        << log;
    EXPECT_TRUE(log.contains("*** Error *** ZUDPClientSendMessage: more than 32 UDP sockets, or the open files left "
                             "are kept for saves and devices; 127.0.0.1:9 refused\n"))
        << log;
}

// Replies that come far faster than the driver's callback takes them (each reply asks for two
// more): what waits for the driver is bounded in bytes, the rest is dropped and the driver's
// console says so.
TEST_F(ZLuaDriverTest, RepliesWaitingForABusyDriverAreBoundedInBytes)
{
    ZHTTPTestPeer peer(false);
    ASSERT_TRUE(peer.ZisRunning());
    // Small requests of large replies, and a callback that sleeps as long as it may: the replies
    // wait for the busy driver whatever the machine's speed, past the bytes it may hold.
    auto* processor = startFromDriverFile(ZluaScript("BASE = \"" + peer.Zurl("") + "\"\n" + R"(
function LuaDriverInitialization(id)
  P = id
  C = {}
  for i = 1, 4 do C[i] = ZURLClientSetup(P) end
  for n = 1, 12 do
    ZURLSendBackgroundRequest(P, C[n % 4 + 1], BASE .. '/body?b=r&n=3000000&end=' .. n, 'GET', '', '')
  end
end
function LuaURLReplyCallback()
  ZSleep(P, 100000)
end)"),
                                          "127.0.0.10");
    ASSERT_NE(processor, nullptr);
    const double memoryBefore = residentMB();
    size_t most = 0;
    const bool told = waitFor(
        [&]
        {
            most = juce::jmax(most, processor->ZgetQueuedEventBytes());
            return processor->ZgetConsoleLog().contains(" replies or messages dropped: more than 16777216 bytes");
        },
        120000);
    EXPECT_TRUE(told) << processor->ZgetConsoleLog();
    EXPECT_LE(most, ZLuaDeviceDriverProcessor::C_maxQueuedEventBytes);
    std::cout << "waiting replies: at most " << most << " bytes, resident memory +" << residentMB() - memoryBefore
              << " MB\n";
    juce::String error;
    ASSERT_TRUE(manager->ZunregisterLuaDeviceDriverProcessing("127.0.0.10", nullptr, error));
}

// Clients made and closed again in a loop hold nothing back: each is counted while it is open,
// so the loop goes on and device connections are still let in after it.
TEST_F(ZLuaDriverTest, ClientsMadeAndClosedInALoopHoldNothingBack)
{
    ZLoweredOpenFileLimit limit(600);
    ASSERT_TRUE(limit.ok);
    auto* processor = startFromDriverFile(ZluaScript(R"(
function LuaDriverInitialization(id)
  P = id
  local n = 0
  for i = 1, 2000 do
    local c = ZHTTPClientSetup(P)
    if c == 0 then break end
    ZHTTPClientClose(P, c)
    n = n + 1
  end
  put('made', n)
end)"),
                                          "127.0.0.12");
    const bool deviceLetIn = ZOpenFiles::ZmayOpenDeviceConnection(1, "test devices", ZOpenFiles::ZKeep::Zquarter);
    limit.reset();
    ASSERT_NE(processor, nullptr);
    EXPECT_EQ(values.get("made"), "2000") << processor->ZgetConsoleLog();
    EXPECT_TRUE(deviceLetIn);
}
