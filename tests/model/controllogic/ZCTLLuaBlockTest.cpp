// The user Lua block built from the library and run through the evaluation driver in the shared,
// sandboxed control-logic Lua state.
#include "ZCTLNumericTestSupport.h"

#include "lua/ZLuaDeviceDriverManager.h"
#include "lua/ZLuaSandbox.h"

// Builds ZCTLULUA___CComponent blocks, gives them pins and a stored script, feeds inputs through a
// ZCTLEvaluationDriver and checks output slots, reports and flags after each pass. A run starts
// from a new input, takes the input table and hands back an output table plus a debug text. All
// blocks share the one state behind ZCTLLuaState, so the fixture creates it before each test and
// closes it after the driver's cleanup, and many tests also check that its stack is empty again.
// Blocks get their pins before points are fed or tapped, and their script before Zinitialise.
extern "C"
{
#include <lua.h>
}

using namespace zctlnum;
using Num = ZCTLNumericKind;
using Logic = ZCTLLogicKind;
using Bytes = ZCTLBytesKind;

namespace
{
// Pins of a Lua block: counts per kind for inputs and outputs.
struct Pins
{
    // Tests fill this by position, so the field order is part of every make() call: {0, 1, 0, 1,
    // 2, 1} means one numeric input, then one logic, two numeric and one bytes output.
    int logicIn = 0, numericIn = 0, bytesIn = 0, logicOut = 0, numericOut = 0, bytesOut = 0;
};

// A fresh Lua state for each test keeps globals set by one test's scripts, such as Shared or
// Plain, out of the next.
class ZCTLLuaBlockTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(ZCTLLuaState::Zcreate()); }
    void TearDown() override
    {
        // Cleanup comes first, while the Lua state still exists. Some tests have already cleaned
        // up or closed the state themselves, so both calls here must accept being repeated.
        d.Zcleanup();
        ZCTLLuaState::Zclose();
    }

    // A Lua block with the pins and script; every input fed, every output tapped.
    ZCTLULUA___CComponent& make(const Pins& pins, const juce::String& script)
    {
        // The pin counts are indexed by point kind: 17 is logic, 18 numeric and 19 bytes. They
        // must be set before ZreConstructIOPointsFromDefinition, which makes the points that the
        // loops below connect.
        auto* block = dynamic_cast<ZCTLULUA___CComponent*>(fromLibrary(d, 800800));
        EXPECT_NE(block, nullptr);
        block->userInputCounts[17] = pins.logicIn;
        block->userInputCounts[18] = pins.numericIn;
        block->userInputCounts[19] = pins.bytesIn;
        block->userOutputCounts[17] = pins.logicOut;
        block->userOutputCounts[18] = pins.numericOut;
        block->userOutputCounts[19] = pins.bytesOut;
        block->ZreConstructIOPointsFromDefinition();
        // Slots are appended in point order, so for the first block made, ins[i] and outs[i]
        // belong to pin i, whose script key starts with i + 1. A second call would append after
        // the first block's slots.
        for (int i = 0; i < block->ZgetNumInputs(); ++i)
            ins.push_back(d.ZfeedInput(*block, i));
        for (int i = 0; i < block->ZgetNumOutputs(); ++i)
            outs.push_back(d.ZtapOutput(*block, i));
        store(*block, 0, 255, 0, script);
        return *block;
    }

    // Parameter 1 carries the error flag as "1" or "0" and parameter 2 the debug text. Both are
    // reported only when they change, which is why several tests expect no report from a run that
    // did take place.
    std::string errorLine(const char* text) { return line("ULUA___C", 1, 9, 255, 1, text); }
    std::string logLine(const juce::String& text) { return line("ULUA___C", 1, 9, 255, 2, text); }

    ZCTLEvaluationDriver d;
    std::vector<int> ins, outs;
};

// The number in a key is the pin's place among all pins of its side, not within its kind, hence
// 2_Numeric for the only numeric pin. The raw literal leaves the \0 for Lua to turn into a zero
// byte, so input 00 41 comes back as 00 41 00 21.
const char* const C_echo = R"(
local input = ...
local out = {}
out["1_Logic"] = not input["1_Logic"]
out["2_Numeric"] = input["2_Numeric"] * 2
out["3_Binary"] = input["3_Binary"] .. "\0!"
return out, "ran"
)";
} // namespace

TEST(ZCTLLuaPins, KeysRunByKindOrder)
{
    // Numbering carries on from one kind to the next: two logic pins take 1 and 2, so the first
    // numeric pin is 3 and the first bytes pin 4.
    EXPECT_EQ(ZCTLULUA___CComponent::ZpinNames(2, 1, 1),
              (juce::StringArray{"1_Logic", "2_Logic", "3_Numeric", "4_Binary"}));
    EXPECT_EQ(ZCTLULUA___CComponent::ZpinNames(1, 2, 0), (juce::StringArray{"1_Logic", "2_Numeric", "3_Numeric"}));
    EXPECT_TRUE(ZCTLULUA___CComponent::ZpinNames(0, 0, 0).isEmpty());
}

TEST_F(ZCTLLuaBlockTest, RunsOnNewInputsAndWritesOutputsByLuaType)
{
    auto& block = make({1, 1, 1, 1, 1, 1}, C_echo);
    d.Zinitialise();
    // Initialise does not run the script.
    d.Zpass();
    EXPECT_TRUE(d.lastReports.empty());
    EXPECT_FALSE(d.ZisValid(outs[0]));

    d.Zset<Logic>(ins[0], true);
    d.Zset<Num>(ins[1], 2.5);
    d.Zset<Bytes>(ins[2], bytes({0x00, 0x41}));
    d.Zpass();
    // Only the debug text is reported: output values go to their slots without a report, and the
    // error flag was already down.
    EXPECT_EQ(reportLines(d.lastReports), (Lines{logLine("ran")}));
    EXPECT_FALSE(d.Zget<Logic>(outs[0]));
    EXPECT_EQ(d.Zget<Num>(outs[1]), 5.0);
    EXPECT_EQ(d.Zget<Bytes>(outs[2]), bytes({0x00, 0x41, 0x00, 0x21}));
    // A value left on the shared stack would make the next run of any Lua block fail, as
    // ALeftOverStackIsReportedOnceAndEmptied shows.
    EXPECT_EQ(lua_gettop(ZCTLLuaState::Zget()), 0);

    // Only one input changes; the script sees all of them, and an output whose value is the one
    // last written is not written again (the marker in its slot stays).
    d.Zset<Logic>(outs[0], true);
    d.Zset<Num>(ins[1], 3.0);
    d.Zpass();
    // The script did run, as the 6.0 below proves, but its debug text is "ran" again and so is not
    // reported.
    EXPECT_TRUE(d.lastReports.empty());
    EXPECT_EQ(d.Zget<Num>(outs[1]), 6.0);
    EXPECT_TRUE(d.Zget<Logic>(outs[0]));
    EXPECT_EQ(d.Zget<Bytes>(outs[2]), bytes({0x00, 0x41, 0x00, 0x21}));
    EXPECT_FALSE(block.scriptError);
}

TEST_F(ZCTLLuaBlockTest, EntriesOfTheWrongTypeAreIgnored)
{
    // Nothing is converted between types: 1 does not count as true, "5" not as a number and 12 not
    // as bytes. Only 3_Numeric matches its pin, and the other outputs stay invalid without raising
    // an error.
    make({0, 1, 0, 1, 2, 1}, R"(
local out = {}
out["1_Logic"] = 1
out["2_Numeric"] = "5"
out["3_Numeric"] = 7
out["4_Binary"] = 12
return out, ""
)");
    d.Zinitialise();
    d.Zset<Num>(ins[0], 1.0);
    d.Zpass();
    EXPECT_FALSE(d.ZisValid(outs[0]));
    EXPECT_FALSE(d.ZisValid(outs[1]));
    // The script's whole number 7 must still arrive as a double, the type a numeric slot holds.
    EXPECT_TRUE(d.Zslot(outs[2]).isDouble());
    EXPECT_EQ(d.Zget<Num>(outs[2]), 7.0);
    EXPECT_FALSE(d.ZisValid(outs[3]));
    EXPECT_TRUE(d.lastReports.empty());
}

TEST_F(ZCTLLuaBlockTest, EveryFailureNamesItsCause)
{
    struct Case
    {
        const char* script;
        juce::String message;
    };
    // The order of checks shows here: "return 1, 'x'" has a good debug string but fails on the
    // table, which is looked at first. A compile error carries Lua's chunk name, which is the
    // script text itself. For error({}) there is no message to append, and the os and io calls
    // compile but fail when run.
    const Case cases[] = {
        {"return {", juce::String(ZCTLULUA___CComponent::C_loadError) + "[string \"return {\"]:1:"},
        {"error('boom', 0)", juce::String(ZCTLULUA___CComponent::C_callError) + "boom"},
        {"error({})", ZCTLULUA___CComponent::C_callError},
        {"return", juce::String(ZCTLULUA___CComponent::C_returnError) + "Table not found!"},
        {"return {}", juce::String(ZCTLULUA___CComponent::C_returnError) + "Debug string not found!"},
        {"return 1, 'x'", juce::String(ZCTLULUA___CComponent::C_returnError) + "Table not found!"},
        {"return {}, {}", juce::String(ZCTLULUA___CComponent::C_returnError) + "Debug string not found!"},
        {"os.execute('true') return {}, ''", juce::String(ZCTLULUA___CComponent::C_callError)},
        {"io.open('/etc/passwd') return {}, ''", juce::String(ZCTLULUA___CComponent::C_callError)},
    };
    for (const auto& c : cases)
    {
        // Each case gets its own driver and block, so the error flag starts down and the log
        // empty. That makes exactly two reports certain, the flag first and the text second.
        ZCTLEvaluationDriver e;
        auto* block = dynamic_cast<ZCTLULUA___CComponent*>(fromLibrary(e, 800800));
        block->userInputCounts[17] = 1;
        block->ZreConstructIOPointsFromDefinition();
        const int in = e.ZfeedInput(*block, 0);
        store(*block, 0, 255, 0, c.script);
        e.Zinitialise();
        e.Zset<Logic>(in, true);
        e.Zpass();
        ASSERT_EQ(e.lastReports.size(), 2u) << c.script;
        EXPECT_EQ(e.lastReports[0].second, "1") << c.script;
        EXPECT_TRUE(e.lastReports[1].second.startsWith(c.message)) << c.script << "\n" << e.lastReports[1].second;
        EXPECT_TRUE(block->scriptError);
        // A failed run leaves the refresh flag up.
        EXPECT_TRUE(block->ZisProcessPending());
        EXPECT_EQ(lua_gettop(ZCTLLuaState::Zget()), 0);
        e.Zcleanup();
    }
}

TEST_F(ZCTLLuaBlockTest, DebugTextIsLuaTextCutAtAZeroByteWithCarriageReturns)
{
    struct Case
    {
        const char* debug;
        juce::String text;
    };
    // Numbers are accepted as debug text because Lua converts them to strings. In the last case
    // string.char(92) builds the backslash at run time, so it is the returned text, not the script
    // source, whose backslash-r becomes a carriage return.
    for (const auto& c : {Case{"5", "5"}, Case{"2.5", "2.5"}, Case{"'ab\\0cd'", "ab"}, Case{"'a' .. string.char(92) .. 'rb'", "a\rb"}})
    {
        ZCTLEvaluationDriver e;
        auto* block = dynamic_cast<ZCTLULUA___CComponent*>(fromLibrary(e, 800800));
        block->userInputCounts[18] = 1;
        block->ZreConstructIOPointsFromDefinition();
        const int in = e.ZfeedInput(*block, 0);
        store(*block, 0, 255, 0, juce::String("return {}, ") + c.debug);
        e.Zinitialise();
        e.Zset<Num>(in, 1.0);
        e.Zpass();
        EXPECT_EQ(reportLines(e.lastReports), (Lines{logLine(c.text)})) << c.debug;
        e.Zcleanup();
    }
}

TEST_F(ZCTLLuaBlockTest, ASuccessAfterAFailureClearsTheError)
{
    auto& block = make({1, 0, 0, 0, 0, 0}, "error('first', 0)");
    d.Zinitialise();
    d.Zset<Logic>(ins[0], true);
    d.Zpass();
    ASSERT_TRUE(block.scriptError);

    // A new script from the device runs at the next new input, not before.
    d.ZdeliverFromNetwork(block, 255, 0, 0, "return {}, 'fine'");
    d.Zpass();
    EXPECT_TRUE(d.lastReports.empty());
    d.Zset<Logic>(ins[0], false);
    d.Zpass();
    // The flag is reported going down as well as up, ahead of the new text. The next run gives the
    // same flag and text and so reports nothing.
    EXPECT_EQ(reportLines(d.lastReports), (Lines{errorLine("0"), logLine("fine")}));
    d.Zset<Logic>(ins[0], true);
    d.Zpass();
    EXPECT_TRUE(d.lastReports.empty());

    // Backslash-r in a script from the device is a line break.
    d.ZdeliverFromNetwork(block, 255, 0, 0, "x = 1\\rreturn {}, 'next'");
    // The C++ literal holds a backslash and an r as two characters; the block stores a single
    // carriage return, which Lua reads as a line end between the two statements.
    EXPECT_EQ(block.script, "x = 1\rreturn {}, 'next'");
    d.Zset<Logic>(ins[0], false);
    d.Zpass();
    EXPECT_EQ(reportLines(d.lastReports), (Lines{logLine("next")}));
}

TEST_F(ZCTLLuaBlockTest, GlobalsAreSharedBetweenLuaBlocks)
{
    // Shared has no local, so it lands in the state's global table, where the reader's script
    // finds it.
    auto& writer = make({0, 1, 0, 0, 0, 0}, "local input = ... Shared = input['1_Numeric'] return {}, ''");
    auto* reader = dynamic_cast<ZCTLULUA___CComponent*>(fromLibrary(d, 800800));
    reader->userInputCounts[18] = 1;
    reader->userOutputCounts[18] = 1;
    reader->ZreConstructIOPointsFromDefinition();
    const int readerIn = d.ZfeedInput(*reader, 0);
    const int readerOut = d.ZtapOutput(*reader, 0);
    // The -1 would show that the reader ran before the writer or saw other globals.
    store(*reader, 0, 255, 0, "return {['1_Numeric'] = Shared or -1}, ''");
    d.Zinitialise();
    d.Zset<Num>(ins[0], 42.0);
    // The reader's script ignores this value; it is set because a block runs only on a new input.
    d.Zset<Num>(readerIn, 0.0);
    d.Zpass();
    EXPECT_EQ(d.Zget<Num>(readerOut), 42.0);
    EXPECT_FALSE(writer.scriptError);
}

TEST_F(ZCTLLuaBlockTest, ALeftOverStackIsReportedOnceAndEmptied)
{
    auto& block = make({1, 0, 0, 1, 0, 0}, "return {['1_Logic'] = true}, ''");
    d.Zinitialise();
    {
        // The test touches the shared state directly, so it takes the lock that guards it, and
        // lets go before the pass.
        const juce::ScopedLock sl(ZLuaDeviceDriverManager::C_luaSingleThreadLock);
        lua_pushinteger(ZCTLLuaState::Zget(), 7);
    }
    d.Zset<Logic>(ins[0], true);
    d.Zpass();
    // The run stops before any output is written, and the stack is emptied on the way, so the next
    // run succeeds without outside help.
    EXPECT_EQ(reportLines(d.lastReports), (Lines{errorLine("1"), logLine(ZCTLULUA___CComponent::C_stackError)}));
    EXPECT_FALSE(d.ZisValid(outs[0]));

    // Setting the same value again counts as new input and is enough to start a run.
    d.Zset<Logic>(ins[0], true);
    d.Zpass();
    EXPECT_EQ(reportLines(d.lastReports), (Lines{errorLine("0"), logLine("")}));
    EXPECT_TRUE(d.Zget<Logic>(outs[0]));
    EXPECT_FALSE(block.scriptError);

    // The same value on every run is written once while the output stays valid.
    d.Zset<Logic>(outs[0], false);
    d.Zset<Logic>(ins[0], false);
    d.Zpass();
    // The script returned true again, but that equals the value last written, so the false placed
    // in the slot by the test stays.
    EXPECT_FALSE(d.Zget<Logic>(outs[0]));
}

TEST_F(ZCTLLuaBlockTest, ABlockWithoutInputsNeverRuns)
{
    auto& block = make({0, 0, 0, 1, 0, 0}, "return {['1_Logic'] = true}, 'x'");
    d.Zinitialise();
    // The one pass merely takes down the flag raised by initialising; with no input there is
    // nothing that could start the script.
    EXPECT_EQ(d.ZpassUntilIdle(), 1);
    EXPECT_TRUE(d.lastReports.empty());
    EXPECT_FALSE(d.ZisValid(outs[0]));
    EXPECT_FALSE(block.ZisProcessPending());
}

TEST_F(ZCTLLuaBlockTest, EveryRunEndsWithinTheTimeAndMemoryLimits)
{
    // The limit is shared by the whole process, so the old value is kept and put back at the end.
    // 200 ms keeps the endless scripts short.
    const int previous = ZLuaSandbox::C_entryTimeLimitMs.exchange(200);
    ASSERT_TRUE(ZCTLLuaState::Zcreate(8u * 1024u * 1024u));
    // Each stops on the cause named (the memory one may meet the time limit first on a slow
    // machine): the shared state's lock is held no longer than that.
    const char* const time = "script time limit exceeded";
    const char* const memory = "not enough memory";
    // These are ways a script might outlast a simple limit. A pcall inside a loop can catch the
    // limit's own error and carry on, a coroutine runs on a Lua thread of its own, and string.find
    // spends its time in C code, where Lua's instruction hooks do not fire. The __index case loops
    // only after the script has returned, when the block looks up its outputs.
    const struct
    {
        const char* script;
        const char* cause;
    } cases[] = {
        {"while true do end", time},
        {"while true do pcall(function() while true do end end) end", time},
        {"local t = {} for i = 1, 1e9 do t[i] = string.rep('x', 1000) .. i end", memory},
        {"local co = coroutine.wrap(function() while true do end end) co()", time},
        {"return setmetatable({}, {__index = function() while true do end end}), ''", time},
        // Backtracking over a reply of commas without the line end, and a message handler that loops.
        {"string.find(string.rep(',', 8000), '(.-),(.-),(.-)' .. string.char(13, 10))", time},
        {"xpcall(function() while true do end end, function() while true do end end)", time},
    };
    for (const auto& c : cases)
    {
        const char* const script = c.script;
        ZCTLEvaluationDriver e;
        auto* block = dynamic_cast<ZCTLULUA___CComponent*>(fromLibrary(e, 800800));
        block->userInputCounts[17] = 1;
        // The output pin is needed for the __index case: looking up 1_Logic in the returned empty
        // table is what enters the loop.
        block->userOutputCounts[17] = 1;
        block->ZreConstructIOPointsFromDefinition();
        const int in = e.ZfeedInput(*block, 0);
        e.ZtapOutput(*block, 0);
        store(*block, 0, 255, 0, script);
        e.Zinitialise();
        e.Zset<Logic>(in, true);
        e.Zpass();
        EXPECT_TRUE(block->scriptError) << script;
        // Even the loop entered while reading the returned table is reported as a call error, not
        // as a return error.
        EXPECT_TRUE(block->debugLog.startsWith(ZCTLULUA___CComponent::C_callError)) << script << "\n" << block->debugLog;
        EXPECT_TRUE(block->debugLog.contains(c.cause) || (c.cause == memory && block->debugLog.contains(time)))
            << script << "\n" << block->debugLog;
        EXPECT_EQ(lua_gettop(ZCTLLuaState::Zget()), 0);
        e.Zcleanup();
    }
    ZLuaSandbox::C_entryTimeLimitMs = previous;
}

TEST_F(ZCTLLuaBlockTest, ScriptsCannotLeaveFinalizersBehind)
{
    // Lua runs finalizers with hooks off: one that loops would hold up a later run or the closing of
    // the state beyond any limit, so a metatable with __gc is refused.
    auto& block = make({1, 0, 0, 0, 0, 0},
                       "local mt = {} rawset(mt, '__gc', function() while true do end end) "
                       "Keep = setmetatable({}, mt) return {}, 'kept'");
    d.Zinitialise();
    d.Zset<Logic>(ins[0], true);
    d.Zpass();
    // The refusal is an ordinary script error, so the script stops at setmetatable and Keep is not
    // set.
    EXPECT_TRUE(block.debugLog.startsWith(ZCTLULUA___CComponent::C_callError)) << block.debugLog;
    EXPECT_TRUE(block.debugLog.contains("__gc"));
    // Metatables without __gc must still be accepted.
    d.ZdeliverFromNetwork(block, 255, 0, 0, "Plain = setmetatable({}, {__index = {}}) return {}, 'fine'");
    d.Zset<Logic>(ins[0], false);
    d.Zpass();
    EXPECT_EQ(block.debugLog, "fine");
    d.Zcleanup();
    ZCTLLuaState::Zclose();
    EXPECT_EQ(ZCTLLuaState::Zget(), nullptr);
}

TEST_F(ZCTLLuaBlockTest, WithoutTheSharedStateTheScriptIsNotRun)
{
    auto& block = make({1, 0, 0, 0, 0, 0}, "return {}, 'x'");
    d.Zinitialise();
    // Closing after Zinitialise leaves a block that is set up and has a new input but no state to
    // run in.
    ZCTLLuaState::Zclose();
    d.Zset<Logic>(ins[0], true);
    d.Zpass();
    EXPECT_TRUE(d.lastReports.empty());
    // Unlike a script failure this reports nothing, but the refresh flag stays up in the same way.
    EXPECT_TRUE(block.ZisProcessPending());
}

// A damaged file whose counts name a point the block cannot read: the points read are kept where
// the counts put them, each numbered by its place, so the next save reads back to the same text.
TEST_F(ZCTLLuaBlockTest, PointsReadFromADamagedFileAreNumberedByTheirPlace)
{
    auto* block = fromLibrary(d, 800800);
    ASSERT_NE(block, nullptr);
    // The counts ask for three inputs, one of kind 1 and two of kind 17, but only the two of kind
    // 17 have elements. Those two therefore belong at places 1 and 2.
    auto xml = juce::parseXML(R"(<COMPONENT DEF_ID="800800" U_IN_1="1" U_IN_17="2" U_OUT_18="1">)"
                              R"(<CL_IN DEF_ID="280017" PT="17" NU="1"/><CL_IN DEF_ID="280017" PT="17" NU="2"/>)"
                              R"(<CN_OUT DEF_ID="280018" PT="18" IO="1"/></COMPONENT>)");
    ASSERT_TRUE(block->ZloadXML(xml.get()));
    ASSERT_EQ(block->numInputPoints, 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(block->inputPoints[i]->pointIndex, i);

    auto saveOf = [](ZCTLCompilableComponent& b)
    {
        juce::MemoryOutputStream out;
        EXPECT_TRUE(b.ZupdateXML(&out, true, false, false));
        return out.toString();
    };
    // The first save, not the damaged source, is the reference: loading it into a second block and
    // saving that must give the same text.
    const juce::String first = saveOf(*block);
    auto* again = fromLibrary(d, 800800);
    auto reread = juce::parseXML(first);
    ASSERT_TRUE(again->ZloadXML(reread.get()));
    EXPECT_EQ(saveOf(*again), first);
}
