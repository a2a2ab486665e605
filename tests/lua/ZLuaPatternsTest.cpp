// The sandbox's own find, match, gmatch and gsub, insert and remove give what Lua's library gives,
// errors included: one script of cases runs in a sandboxed state and in a state with Lua's own library.
#include "lua/ZLuaSandbox.h"

#include <gtest/gtest.h>

#include <sstream>

// Gives the Lua declarations C linkage, so the names match a Lua library built as C.
extern "C"
{
#include <lualib.h>
}

namespace
{
// Each case is {function, arguments...}; every result (or the error) is written out in order.
const char* const C_cases = R"LUA(
local sub = "hello world from Lua 5.3, (nested (parens) here) [x] 12-34 key=value; a.b.c THE end\0zero\r\n"
local cases = {
  {"find", sub, "o w"}, {"find", sub, "o", 6}, {"find", sub, "o", -3}, {"find", sub, "o", -200},
  {"find", sub, "o", 200}, {"find", sub, "", #sub + 1}, {"find", sub, "", #sub + 2}, {"find", "", ""},
  {"find", sub, "a.b", 1, true}, {"find", sub, "a.b"}, {"find", sub, "(", 1, true}, {"find", sub, "\0zero"},
  {"find", sub, "l+"}, {"find", sub, "(l+)(o)"}, {"find", sub, "()ll()"}, {"find", sub, "^hello"},
  {"find", sub, "^world"}, {"find", sub, "end%z"}, {"find", sub, "\r\n$"}, {"find", sub, "a$b"},
  {"find", sub, "%d+%-%d+"}, {"find", sub, "%b()"}, {"find", sub, "%b[]"}, {"find", sub, "%f[%w]%w+", 10},
  {"find", sub, "%f[%u]%u+"}, {"find", sub, "%f[%z]"}, {"find", sub, "[%a_][%w_]*=[^;]*"}, {"find", sub, "[a-c%.]+"},
  {"find", sub, "[]]"}, {"find", sub, "[^%s%w]+"}, {"find", sub, "x*"}, {"find", sub, "o-r"}, {"find", sub, "l?o"},
  {"find", sub, "(h)(e)(l)(l)(o)"}, {"find", sub, "(l)%1"}, {"find", sub, "(%a+) (%a+)"}, {"find", sub, "[%]]"},
  {"find", sub, "[a-]+"}, {"find", sub, "[-a]+"}, {"find", sub, "%A+"}, {"find", sub, "%S+$"}, {"find", sub, "%x%x"},
  {"find", sub, "%p%p"}, {"find", sub, "%c+"}, {"find", sub, "%g+"}, {"find", sub, "%L+"}, {"find", sub, "."},
  {"find", sub, "%.+"}, {"find", sub, "$"}, {"find", sub, "^$"}, {"find", "", "^$"}, {"find", sub, "[%d-]+"},
  {"find", sub, "(()(%d)())"}, {"find", sub, "%w+", 2.0}, {"find", 12345, 3}, {"find", sub, "\255"},
  {"find", sub, "[\200-\255]"}, {"find", sub, "%bxx"}, {"find", sub, "()"},
  {"match", sub, "(%w+)=(%w+)"}, {"match", sub, "%d+"}, {"match", sub, "((%d+)-(%d+))"}, {"match", sub, "()e()"},
  {"match", sub, "(h)(.-)o"}, {"match", sub, "^(.-)%s"}, {"match", sub, ".-$"}, {"match", sub, "(%a*)", 40},
  {"match", sub, "x"}, {"match", "  trim  ", "^%s*(.-)%s*$"}, {"match", "aaa", "(a-)a"}, {"match", "aaa", "(a*)a"},
  {"match", "abcabc", "(abc)%1"}, {"match", "[[x]]", "%[(=*)%[(.-)%]%1%]"}, {"match", "THE (quick) fox", "%f[%a]%a+", 5},
  {"match", "key = val", "(%w+)%s*=%s*(%w+)"}, {"match", "2024-01-02", "(%d+)-(%d+)-(%d+)"},
  {"match", "a,b,,c", "([^,]*),([^,]*),([^,]*),([^,]*)"}, {"match", "x", "()"}, {"match", "", ".-"},
  {"match", "abc", "%f[%l]"}, {"match", "ab", "%bab"}, {"match", "((a)", "%b()"}, {"match", "a\0b", "%z"},
  -- errors
  {"find", sub, "%"}, {"find", sub, "[a"}, {"find", sub, "[a%"}, {"find", sub, "(a"}, {"find", sub, "a)"},
  {"find", sub, "%b"}, {"find", sub, "%ba"}, {"find", sub, "%f"}, {"find", sub, "%fa"}, {"find", sub, "%1"},
  {"find", sub, "(a)%2"}, {"find", sub, "(a%1)"}, {"find", sub, "%0"}, {"find", sub, string.rep("(", 33) .. string.rep(")", 33)},
  {"find", sub, string.rep("a?", 300)}, {"find", string.rep("a", 300), string.rep("a?", 300)}, {"find", sub, {}}, {"find", nil, "a"}, {"find", sub, "a", "x"},
  {"match", sub, "[]"}, {"match", sub, "[^]"}, {"match", sub, "%f[a"},
  -- gsub
  {"gsub", sub, "o", "0"}, {"gsub", sub, "o", "0", 2}, {"gsub", sub, "o", "0", 0}, {"gsub", sub, "o", "0", -1},
  {"gsub", sub, "(%w+)", "<%1>"}, {"gsub", sub, "%w+", "%0%0"}, {"gsub", sub, "%s", "%%"}, {"gsub", sub, "l", "%2"},
  {"gsub", sub, "l", "%x"}, {"gsub", sub, "l", "%"}, {"gsub", sub, "(l)(l)", "%2%1"}, {"gsub", sub, "()l", "%1"},
  {"gsub", "abc", "%w*", "-"}, {"gsub", "abc", "", "-"}, {"gsub", "abc", "b*", "-"}, {"gsub", "abc", "^", ">"},
  {"gsub", "abc", "$", "<"}, {"gsub", "abc", "^a", "x"}, {"gsub", "aaa", "^a", "x"}, {"gsub", "abc", ".", {a = 1, b = true}},
  {"gsub", "abc", "(.)", {a = "A", c = false}}, {"gsub", "abc", ".", {a = {}}}, {"gsub", "a b", "%w", 7},
  {"gsub", "hello world", "(o)", "[%1]", 1.0}, {"gsub", "abc", "x*", "-"}, {"gsub", "", "", "e"},
  {"gsub", "abc", "a", nil}, {"gsub", "abc", "(", "x"}, {"gsub", "a,b,,c", "([^,]*)", "<%1>"},
  {"gsub", "one two", "(%w+) (%w+)", "%2 %1"}, {"gsub", "x = 1, y = 2", "(%w+) = (%w+)", "%2=%1"},
  {"gsub", "abc", "", ""}, {"gsub", "abc", ".", "%1"},
  -- gmatch
  {"gmatch", sub, "%a+"}, {"gmatch", sub, "(%w+)=(%w+)"}, {"gmatch", "abc", "%w*"}, {"gmatch", "abc", ""},
  {"gmatch", "a,b,,c", "([^,]*)"}, {"gmatch", "^a^b", "^."}, {"gmatch", "abc", "()"}, {"gmatch", "abc", "b*"},
  {"gmatch", "k1=v1, k2=v2", "(%w+)=(%w+)"}, {"gmatch", "abc", "(a"}, {"gmatch", "x", "%"},
}
local function show(...)
  local n = select("#", ...)
  local t = {tostring(n)}
  for i = 1, n do
    local v = select(i, ...)
    t[#t + 1] = math.type(v) or type(v)
    t[#t + 1] = tostring(v)
  end
  return table.concat(t, "|")
end
local out = {}
for i, c in ipairs(cases) do
  local f = c[1]
  local line
  if f == "gmatch" then
    local ok, it = pcall(string.gmatch, c[2], c[3])
    if not ok then
      line = "error|" .. tostring(it)
    else
      local parts = {}
      for k = 1, 20 do
        local r = table.pack(pcall(it))
        if not r[1] then parts[#parts + 1] = "error|" .. tostring(r[2]) break end
        if r[2] == nil then break end
        parts[#parts + 1] = show(table.unpack(r, 2, r.n))
      end
      line = table.concat(parts, " ; ")
    end
  else
    local r = table.pack(pcall(string[f], table.unpack(c, 2, 5)))
    line = r[1] and show(table.unpack(r, 2, r.n)) or ("error|" .. tostring(r[2]))
  end
  out[#out + 1] = i .. ": " .. line
end
-- The method form reaches the same functions.
out[#out + 1] = show(("a=1"):find("(%w)=(%d)"), ("a=1"):gsub("%d", "2"), ("xy"):match("y"))
return table.concat(out, "\n")
)LUA";

// table.insert, table.remove and table.sort over tables, metatables and wrong arguments; each line shows the
// call's results or error and the table after it.
const char* const C_tableCases = R"LUA(
local function proxy(n)
  local store = {}
  for i = 1, n do store[i] = "p" .. i end
  return setmetatable({}, {__len = function() return n end, __index = store,
    __newindex = function(_, k, v) store[k] = v end}), store
end
local C = table.pack
local cases = {
  C("insert", {"a", "b", "c"}, "x"), C("insert", {"a", "b", "c"}, 1, "x"), C("insert", {"a", "b", "c"}, 2, "x"),
  C("insert", {"a", "b", "c"}, 4, "x"), C("insert", {"a", "b", "c"}, 5, "x"), C("insert", {"a", "b", "c"}, 0, "x"),
  C("insert", {"a", "b", "c"}, -1, "x"), C("insert", {}, 1, "x"), C("insert", {}, "x"), C("insert", {"a"}, 1.0, "x"),
  C("insert", {"a"}, 1.5, "x"), C("insert", {"a"}, "1", "x"), C("insert", {"a"}, 1, "x", "y"), C("insert", {"a"}),
  C("insert", "s", "x"), C("insert", nil, "x"), C("insert", {"a", nil, "c"}, 1, "x"),
  C("remove", {"a", "b", "c"}), C("remove", {"a", "b", "c"}, 1), C("remove", {"a", "b", "c"}, 2),
  C("remove", {"a", "b", "c"}, 3), C("remove", {"a", "b", "c"}, 4), C("remove", {"a", "b", "c"}, 5),
  C("remove", {"a", "b", "c"}, 0), C("remove", {}, 0), C("remove", {}), C("remove", {}, 1), C("remove", {}, -1),
  C("remove", {[0] = "z"}, 0), C("remove", {"a"}, "x"), C("remove", {"a"}, 1.5), C("remove", 7), C("remove", nil),
  C("insert", "proxy", 2, "x"), C("remove", "proxy", 1), C("insert", "proxy", "x"), C("remove", "proxy"),
  C("sort", {3, 1, 2}), C("sort", {3, 1, 2}, function(a, b) return a > b end), C("sort", {"b", "a", "c"}),
  C("sort", {3, "a"}), C("sort", {3, nil, 1}), C("sort", {{}, {}}), C("sort", {3, 1}, 5), C("sort", {}, 5),
  C("sort", {1}, "x"), C("sort", {2, 1}, nil), C("sort", "s"), C("sort", nil), C("sort", {5, 1, 4, 2, 3, 3}, function() return true end),
  C("sort", {1.5, 1, -0.0, 2 ^ 53}), C("sort", "proxy"), C("sort", "proxy", function(a, b) return a > b end),
}
local function show(t)
  local parts = {}
  for i = 0, 6 do local v = rawget(t, i) parts[#parts + 1] = type(v) == "table" and "table" or tostring(v) end
  return table.concat(parts, ",")
end
local out = {}
for i, c in ipairs(cases) do
  local t, store = c[2]
  if t == "proxy" then t, store = proxy(4) end
  local r = table.pack(pcall(table[c[1]], t, table.unpack(c, 3, c.n)))
  local line = i .. ": " .. tostring(r[1]) .. "|" .. r.n .. "|" .. tostring(r[2]) .. "|" .. tostring(r[3])
  if type(t) == "table" then line = line .. "|" .. show(store or t) end
  out[#out + 1] = line
end
local u = setmetatable({}, {__index = function() return "i" end, __newindex = rawset, __len = function() return 3 end})
local w = setmetatable({}, {__index = u, __newindex = u, __len = function() return 3 end})
out[#out + 1] = tostring(pcall(table.insert, w, 1, "x")) .. "|" .. show(u)
out[#out + 1] = tostring(table.remove(w, 1)) .. "|" .. show(u)
return table.concat(out, "\n")
)LUA";

// Runs a chunk that takes no arguments and returns one string. The scripts catch errors of single
// cases themselves, so a "run failed" text means the script as a whole broke. It is returned like
// normal output and then shows up in the comparison. The result stays on the Lua stack, which is
// fine here because the caller closes the state afterwards.
std::string runScript(lua_State* L, const char* script)
{
    // A fatal ASSERT can't be used in a function that returns a value. If loading fails, the error
    // message is left on the stack in place of the chunk, and the call below then fails trying to
    // call a string, so the function still returns a "run failed" text.
    EXPECT_EQ(luaL_loadstring(L, script), LUA_OK);
    if (lua_pcall(L, 0, 1, 0) != LUA_OK)
        return std::string("run failed: ") + lua_tostring(L, -1);
    // The subject text contains a zero byte and some results repeat it. Without the length, the
    // copy would end at the first zero and the remaining cases would never be compared.
    size_t length = 0;
    const char* text = lua_tolstring(L, -1, &length);
    // The copy has to be made while the value is on the stack, since Lua owns the memory behind
    // text and frees it with the state.
    return std::string(text, length);
}

// The script's output in a state with Lua's own libraries and in a sandboxed state.
std::pair<std::string, std::string> runInBoth(const char* script)
{
    lua_State* library = luaL_newstate();
    luaL_openlibs(library);
    // As in the sandbox, so argument errors name the function alike.
    lua_pushnil(library);
    // Functions called straight through pcall have no name at the call site, so Lua's error code
    // searches this registry table for one. With the entry set to nil it finds none and writes '?'
    // instead. This must follow luaL_openlibs, which fills the table.
    lua_setfield(library, LUA_REGISTRYINDEX, "_LOADED");
    const std::string expected = runScript(library, script);
    lua_close(library);

    lua_State* sandbox = ZLuaSandbox::ZcreateState();
    EXPECT_NE(sandbox, nullptr);
    // Declared outside the block so the output outlives the guard. The braces destroy the guard
    // before ZcloseState runs, while the state it was built on still exists.
    std::string got;
    {
        ZLuaSandbox::ZEntryGuard guard(sandbox, 10000);
        got = runScript(sandbox, script);
    }
    ZLuaSandbox::ZcloseState(sandbox);
    return {expected, got};
}

// Comparing line by line makes a failure point at one case instead of printing two long texts. The
// number counts output lines, so it can run ahead of the number at the start of a line: matching
// ".-$" returns the subject with its final newline and takes up two lines.
void expectSameLines(const std::string& expected, const std::string& got)
{
    std::istringstream wantLines(expected), gotLines(got);
    std::string want, have;
    int line = 0;
    // getline splits only at newlines, so zero bytes and carriage returns stay in the strings and
    // are compared too.
    while (std::getline(wantLines, want))
    {
        ++line;
        // Fatal, because once the output has run out every later case would be reported as missing
        // as well.
        ASSERT_TRUE((bool) std::getline(gotLines, have)) << "missing case " << line;
        EXPECT_EQ(have, want) << "case " << line;
    }
    // The loop follows the expected lines only, so surplus output has to be checked for
    // separately.
    EXPECT_FALSE((bool) std::getline(gotLines, have)) << "extra output: " << have;
}

} // namespace

// Each case is called through pcall and written as the number of results, then the type and value
// of each. Finding "o w" in the subject gives "1: 2|integer|5|integer|7". With the type included,
// a string "5" can't pass for the integer 5.
TEST(ZLuaPatterns, GiveTheLibrarysResultsAndErrors)
{
    // For gmatch the script also calls the iterator through pcall, because a malformed pattern
    // such as "(a" raises its error on the first step and not when the iterator is made. It stops
    // after 20 steps, so an iterator that never advances can't hang the test.
    const auto [expected, got] = runInBoth(C_cases);
    // Guards against an empty success: if the script failed the same way in both states, the two
    // short error texts would be equal and the comparison would pass.
    ASSERT_GT(expected.size(), 2000u) << expected;
    expectSameLines(expected, got);
}

// These functions change their table, so each line also shows slots 0 to 6 after the call.
// Inserting "x" at 2 into a, b, c gives "3: true|1|nil|nil|nil,a,x,b,c,nil,nil", where the 1
// counts pcall's own true. Nested tables print as "table" because their addresses differ between
// states. Cases are built with table.pack, which keeps a trailing nil argument distinct from a
// missing one. "proxy" stands for a fresh table whose reads and writes go through metamethods, and
// its backing store is what gets printed.
TEST(ZLuaSandboxTable, InsertRemoveAndSortGiveTheLibrarysResultsAndErrors)
{
    const auto [expected, got] = runInBoth(C_tableCases);
    // Shows that the cases really ran and reached the range check: with three elements, insert
    // accepts positions 1 to 4, so position 5 must raise this error. A script that failed as a
    // whole would not contain the text.
    ASSERT_NE(expected.find("position out of bounds"), std::string::npos) << expected;
    expectSameLines(expected, got);
}
