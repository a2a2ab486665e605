#pragma once
// string.find, string.match, string.gmatch and string.gsub for sandboxed states: the same results
// and errors as Lua 5.3's own, but the matcher asks a time check at short intervals, so a pattern
// that backtracks over a long text ends at the entry's time limit instead of holding the thread.

struct lua_State;

namespace ZLuaPatterns
{
// Raises a Lua error when the running entry's time is up; returns otherwise.
using TimeCheck = void (*)(lua_State*);

// Replaces the four functions in the string table on top of the stack.
void Zinstall(lua_State* state, TimeCheck check);
} // namespace ZLuaPatterns
