/*
 * Matches Lua patterns by recursive backtracking and builds find, match, gmatch and gsub on that
 * matcher. Each fills a MatchState with prepareState, then runs resetState and match at one start
 * after another until pushCaptures or addValue can turn a result into Lua values; a plain find
 * uses findPlain instead. match walks the pattern item by item and re-enters itself through the
 * capture and repetition helpers, where a null result means backtracking. Work is reported to
 * spend, which runs the time check shared by all states.
 */
#include "lua/ZLuaPatterns.h"

#include <atomic>
#include <cctype>
#include <cstddef>
#include <cstring>

extern "C"
{
#include <lauxlib.h>
#include <lua.h>
}

// Lua errors leave these functions by a long jump: nothing here has a destructor to skip.
namespace
{
std::atomic<ZLuaPatterns::TimeCheck> timeCheck{nullptr};

constexpr int C_maxCaptures = 32;
constexpr int C_maxDepth = 200;
constexpr ptrdiff_t C_unfinished = -1;
constexpr ptrdiff_t C_position = -2;
constexpr char C_escape = '%';
constexpr const char* C_specials = "^$*+?.([%-";
// Work between two time checks (steps of the matcher, or bytes compared).
constexpr unsigned C_stepsPerCheck = 4096;

// Lives on the C stack for one library call. level counts the captures opened so far, closed ones
// included. A capture's len is C_unfinished while it is open, C_position for '()', and otherwise
// its length in bytes.
struct MatchState
{
    const char* srcInit;
    const char* srcEnd;
    const char* patternEnd;
    lua_State* L;
    int depth;
    int level;
    unsigned steps;
    struct
    {
        const char* init;
        ptrdiff_t len;
    } capture[C_maxCaptures];
};

// May not return, since the check can raise a Lua error. Passing C_stepsPerCheck as the work
// forces a check at once, whatever the count so far.
void spend(MatchState* ms, unsigned work)
{
    ms->steps += work;
    if (ms->steps >= C_stepsPerCheck)
    {
        ms->steps = 0;
        if (auto check = timeCheck.load())
            check(ms->L);
    }
}

const char* match(MatchState* ms, const char* s, const char* p);

// l is the digit character of a back-reference: '2' becomes index 1. '%0', a capture not yet
// opened and one still open raise an error.
int checkCapture(MatchState* ms, int l)
{
    l -= '1';
    if (l < 0 || l >= ms->level || ms->capture[l].len == C_unfinished)
        return luaL_error(ms->L, "invalid capture index %%%d", l + 1);
    return l;
}

int captureToClose(MatchState* ms)
{
    int level = ms->level;
    for (level--; level >= 0; level--)
        if (ms->capture[level].len == C_unfinished)
            return level;
    return luaL_error(ms->L, "invalid pattern capture");
}

// Returns the place just past one single-character item, where a repetition sign may stand. At the
// pattern's end that place holds the Lua string's terminating zero, which is no such sign.
const char* classEnd(MatchState* ms, const char* p)
{
    switch (*p++)
    {
    case C_escape:
        if (p == ms->patternEnd)
            luaL_error(ms->L, "malformed pattern (ends with '%%')");
        return p + 1;
    case '[':
        if (*p == '^')
            p++;
        // The test comes after the step, so a ']' directly after '[' or '[^' is a member: '[]]'
        // ends at its second ']'. A '%' takes the next character with it, so '%]' does not end the
        // set either.
        do
        {
            if (p == ms->patternEnd)
                luaL_error(ms->L, "malformed pattern (missing ']')");
            if (*(p++) == C_escape && p < ms->patternEnd)
                p++;
        } while (*p != ']');
        return p + 1;
    default:
        return p;
    }
}

// A capital letter negates its class: for '%D' and the character '7', isdigit is true and the
// result false. A character that names no class stands for itself, so '%.' matches only a dot.
int matchClass(int c, int cl)
{
    int res;
    switch (std::tolower(cl))
    {
    case 'a': res = std::isalpha(c); break;
    case 'c': res = std::iscntrl(c); break;
    case 'd': res = std::isdigit(c); break;
    case 'g': res = std::isgraph(c); break;
    case 'l': res = std::islower(c); break;
    case 'p': res = std::ispunct(c); break;
    case 's': res = std::isspace(c); break;
    case 'u': res = std::isupper(c); break;
    case 'w': res = std::isalnum(c); break;
    case 'x': res = std::isxdigit(c); break;
    case 'z': res = (c == 0); break;
    default: return cl == c;
    }
    return std::islower(cl) ? res : !res;
}

// p at '[', ec at the closing ']'.
int matchBracketClass(int c, const char* p, const char* ec)
{
    // sig is the answer for a character found in the set; running off the end gives the opposite,
    // which is how '[^' negates.
    int sig = 1;
    if (*(p + 1) == '^')
    {
        sig = 0;
        p++;
    }
    while (++p < ec)
    {
        if (*p == C_escape)
        {
            p++;
            if (matchClass(c, (unsigned char) *p))
                return sig;
        }
        else if (*(p + 1) == '-' && p + 2 < ec)
        {
            p += 2;
            if ((unsigned char) *(p - 2) <= c && c <= (unsigned char) *p)
                return sig;
        }
        else if ((unsigned char) *p == c)
        {
            return sig;
        }
    }
    return !sig;
}

int singleMatch(MatchState* ms, const char* s, const char* p, const char* ep)
{
    if (s >= ms->srcEnd)
        return 0;
    const int c = (unsigned char) *s;
    switch (*p)
    {
    case '.': return 1;
    case C_escape: return matchClass(c, (unsigned char) *(p + 1));
    case '[': return matchBracketClass(c, p, ep - 1);
    default: return (unsigned char) *p == c;
    }
}

// p is at the two delimiters after '%b'. On '(a(b)c)' with '()' the count goes 1, 2, 1, 0 and the
// result lies past the last bracket. A subject that ends before the count reaches zero gives null.
const char* matchBalance(MatchState* ms, const char* s, const char* p)
{
    if (p >= ms->patternEnd - 1)
        luaL_error(ms->L, "malformed pattern (missing arguments to '%%b')");
    if (*s != *p)
        return nullptr;
    const int open = *p;
    const int close = *(p + 1);
    int count = 1;
    const char* start = s;
    while (++s < ms->srcEnd)
    {
        if (*s == close)
        {
            if (--count == 0)
            {
                spend(ms, (unsigned) (s - start));
                return s + 1;
            }
        }
        else if (*s == open)
        {
            count++;
        }
        if (((s - start) & 0xFFFF) == 0)
            spend(ms, C_stepsPerCheck);
    }
    return nullptr;
}

// Greedy repetition: counts the repeats that fit, then tries the rest of the pattern after the
// longest run, then after shorter ones down to zero. For '+' the caller has already stepped over
// one character, so zero here means one in all.
const char* maxExpand(MatchState* ms, const char* s, const char* p, const char* ep)
{
    ptrdiff_t i = 0;
    while (singleMatch(ms, s + i, p, ep))
    {
        i++;
        if ((i & 0xFFF) == 0)
            spend(ms, C_stepsPerCheck);
    }
    while (i >= 0)
    {
        const char* res = match(ms, s + i, ep + 1);
        if (res != nullptr)
            return res;
        i--;
    }
    return nullptr;
}

const char* minExpand(MatchState* ms, const char* s, const char* p, const char* ep)
{
    for (;;)
    {
        const char* res = match(ms, s, ep + 1);
        if (res != nullptr)
            return res;
        if (singleMatch(ms, s, p, ep))
            s++;
        else
            return nullptr;
    }
}

const char* startCapture(MatchState* ms, const char* s, const char* p, ptrdiff_t what)
{
    const int level = ms->level;
    if (level >= C_maxCaptures)
        luaL_error(ms->L, "too many captures");
    ms->capture[level].init = s;
    ms->capture[level].len = what;
    ms->level = level + 1;
    const char* res = match(ms, s, p);
    if (res == nullptr)
        ms->level--;
    return res;
}

// Closes the capture before matching the rest, so that later back-references can read it, and
// opens it again on failure so another try can set a different end.
const char* endCapture(MatchState* ms, const char* s, const char* p)
{
    const int l = captureToClose(ms);
    ms->capture[l].len = s - ms->capture[l].init;
    const char* res = match(ms, s, p);
    if (res == nullptr)
        ms->capture[l].len = C_unfinished;
    return res;
}

const char* matchCapture(MatchState* ms, const char* s, int l)
{
    l = checkCapture(ms, l);
    // A position capture has len -2, which becomes a huge size_t, so a back-reference to one fails
    // the length test and matches nothing.
    const size_t len = (size_t) ms->capture[l].len;
    if ((size_t) (ms->srcEnd - s) >= len && std::memcmp(ms->capture[l].init, s, len) == 0)
    {
        spend(ms, (unsigned) (len > C_stepsPerCheck ? C_stepsPerCheck : len));
        return s + len;
    }
    return nullptr;
}

// Each item step below matches the pattern item at p against s. True: the item matched and matching
// goes on with the next item at the new s and p in the same call; false: s is the call's result.
// The steps are inlined into the matcher, whose loop they are.

// A single-character class, with its repetition if it has one.
[[gnu::always_inline]] inline bool matchClassItem(MatchState* ms, const char*& s, const char*& p)
{
    const char* ep = classEnd(ms, p);
    if (!singleMatch(ms, s, p, ep))
    {
        if (*ep == '*' || *ep == '?' || *ep == '-')
        {
            p = ep + 1;
            return true;
        }
        s = nullptr;
        return false;
    }
    switch (*ep)
    {
    case '?':
    {
        // The way with the character is tried first in a nested match; if the rest fails there,
        // this call goes on without it, with s unchanged.
        const char* res = match(ms, s + 1, ep + 1);
        if (res != nullptr)
        {
            s = res;
            return false;
        }
        p = ep + 1;
        return true;
    }
    case '+':
        s = maxExpand(ms, s + 1, p, ep);
        return false;
    case '*':
        s = maxExpand(ms, s, p, ep);
        return false;
    case '-':
        s = minExpand(ms, s, p, ep);
        return false;
    default:
        s++;
        p = ep;
        return true;
    }
}

// A '%' item: a balance, a frontier, a back-reference, or a class.
[[gnu::always_inline]] inline bool matchEscapeItem(MatchState* ms, const char*& s, const char*& p)
{
    switch (*(p + 1))
    {
    case 'b':
        s = matchBalance(ms, s, p + 2);
        if (s == nullptr)
            return false;
        p += 4;
        return true;
    case 'f':
    {
        p += 2;
        if (*p != '[')
            luaL_error(ms->L, "missing '[' after '%%f' in pattern");
        const char* ep = classEnd(ms, p);
        // A frontier consumes nothing: it needs the previous character outside the set and the
        // next one inside. Both ends of the subject count as a zero byte, so '%f[%a]' matches at
        // the start of 'ab'.
        const char previous = (s == ms->srcInit) ? '\0' : *(s - 1);
        if (!matchBracketClass((unsigned char) previous, p, ep - 1) && matchBracketClass((unsigned char) *s, p, ep - 1))
        {
            p = ep;
            return true;
        }
        s = nullptr;
        return false;
    }
    case '0': case '1': case '2': case '3': case '4':
    case '5': case '6': case '7': case '8': case '9':
        s = matchCapture(ms, s, (unsigned char) *(p + 1));
        if (s == nullptr)
            return false;
        p += 2;
        return true;
    default:
        return matchClassItem(ms, s, p);
    }
}

const char* match(MatchState* ms, const char* s, const char* p)
{
    // Limits nesting, not pattern length: with 200 levels allowed, the 201st nested call raises
    // the error, which bounds the C stack. The increment at the end gives the level back.
    if (ms->depth-- == 0)
        luaL_error(ms->L, "pattern too complex");
    spend(ms, 1);
    bool goesOn = true;
    while (goesOn && p != ms->patternEnd)
    {
        switch (*p)
        {
        case '(':
            if (*(p + 1) == ')')
                s = startCapture(ms, s, p + 2, C_position);
            else
                s = startCapture(ms, s, p + 1, C_unfinished);
            goesOn = false;
            break;
        case ')':
            s = endCapture(ms, s, p + 1);
            goesOn = false;
            break;
        case '$':
            if (p + 1 != ms->patternEnd)
            {
                goesOn = matchClassItem(ms, s, p);
                break;
            }
            s = (s == ms->srcEnd) ? s : nullptr;
            goesOn = false;
            break;
        case C_escape:
            goesOn = matchEscapeItem(ms, s, p);
            break;
        default:
            goesOn = matchClassItem(ms, s, p);
            break;
        }
    }
    ms->depth++;
    return s;
}

// Index 0 without captures means the whole match, s to e, so '%1' in a replacement works for a
// pattern with no brackets. Position captures become 1-based integers.
void pushOneCapture(MatchState* ms, int i, const char* s, const char* e)
{
    if (i >= ms->level)
    {
        if (i == 0)
            lua_pushlstring(ms->L, s, (size_t) (e - s));
        else
            luaL_error(ms->L, "invalid capture index %%%d", i + 1);
    }
    else
    {
        const ptrdiff_t l = ms->capture[i].len;
        if (l == C_unfinished)
            luaL_error(ms->L, "unfinished capture");
        if (l == C_position)
            lua_pushinteger(ms->L, (ms->capture[i].init - ms->srcInit) + 1);
        else
            lua_pushlstring(ms->L, ms->capture[i].init, (size_t) l);
    }
}

// find passes null for s and so gets no extra value when the pattern has no captures; the other
// callers then get the whole match.
int pushCaptures(MatchState* ms, const char* s, const char* e)
{
    const int count = (ms->level == 0 && s != nullptr) ? 1 : ms->level;
    luaL_checkstack(ms->L, count, "too many captures");
    for (int i = 0; i < count; i++)
        pushOneCapture(ms, i, s, e);
    return count;
}

void prepareState(MatchState* ms, lua_State* L, const char* s, size_t ls, const char* p, size_t lp)
{
    ms->L = L;
    ms->srcInit = s;
    ms->srcEnd = s + ls;
    ms->patternEnd = p + lp;
    ms->steps = 0;
}

// steps is left alone here, so the work of many short attempts still adds up to a time check.
void resetState(MatchState* ms)
{
    ms->level = 0;
    ms->depth = C_maxDepth;
}

// Negative positions count from the end: with len 5, -1 gives 5 and -6 gives 0, which findAux
// raises to 1.
lua_Integer relativePosition(lua_Integer pos, size_t len)
{
    if (pos >= 0)
        return pos;
    if (0u - (size_t) pos > len)
        return 0;
    return (lua_Integer) len + pos + 1;
}

// strpbrk and strlen stop at a zero byte, so the pattern is searched piece by piece: for 'a',
// zero, 'b' (l = 3) upto goes 0, 2, 4 and the loop ends.
bool noSpecials(const char* p, size_t l)
{
    size_t upto = 0;
    do
    {
        if (std::strpbrk(p + upto, C_specials) != nullptr)
            return false;
        upto += std::strlen(p + upto) + 1;
    } while (upto <= l);
    return true;
}

// A plain search whose work (bytes compared) is checked against the time as it goes.
const char* findPlain(MatchState* ms, const char* s1, size_t l1, const char* s2, size_t l2)
{
    if (l2 == 0)
        return s1;
    if (l2 > l1)
        return nullptr;
    // memchr finds the first byte, so one byte less remains to compare, and l1 becomes the number
    // of possible starts: lengths 10 and 3 give 8.
    l2--;
    l1 = l1 - l2;
    const char* init = nullptr;
    while (l1 > 0 && (init = static_cast<const char*>(std::memchr(s1, *s2, l1))) != nullptr)
    {
        init++;
        spend(ms, 1 + (unsigned) (l2 > C_stepsPerCheck ? C_stepsPerCheck : l2) + (unsigned) ((init - s1) >> 8));
        if (std::memcmp(init, s2 + 1, l2) == 0)
            return init - 1;
        l1 -= (size_t) (init - s1);
        s1 = init;
    }
    return nullptr;
}

int findAux(lua_State* L, bool find)
{
    size_t ls = 0;
    size_t lp = 0;
    const char* s = luaL_checklstring(L, 1, &ls);
    const char* p = luaL_checklstring(L, 2, &lp);
    lua_Integer init = relativePosition(luaL_optinteger(L, 3, 1), ls);
    if (init < 1)
        init = 1;
    else if (init > (lua_Integer) ls + 1)
    {
        // A start one past the last byte is still allowed, since an empty match can lie there: for
        // 'abc', 4 is tried and 5 gives nil.
        lua_pushnil(L);
        return 1;
    }
    MatchState ms;
    if (find && (lua_toboolean(L, 4) || noSpecials(p, lp)))
    {
        prepareState(&ms, L, s, ls, p, lp);
        const char* s2 = findPlain(&ms, s + init - 1, ls - (size_t) init + 1, p, lp);
        if (s2 != nullptr)
        {
            lua_pushinteger(L, (s2 - s) + 1);
            lua_pushinteger(L, (lua_Integer) ((s2 - s) + (ptrdiff_t) lp));
            return 2;
        }
    }
    else
    {
        const char* s1 = s + init - 1;
        const bool anchor = (*p == '^');
        if (anchor)
        {
            p++;
            lp--;
        }
        prepareState(&ms, L, s, ls, p, lp);
        // The loop also tries s1 == srcEnd, where a pattern such as 'x*' matches the empty text;
        // an anchored pattern gets a single try.
        do
        {
            resetState(&ms);
            const char* res = match(&ms, s1, p);
            if (res != nullptr)
            {
                if (find)
                {
                    // The exclusive zero-based end equals the inclusive one-based position: 'l+'
                    // in 'hello' gives 3 and 4.
                    lua_pushinteger(L, (s1 - s) + 1);
                    lua_pushinteger(L, res - s);
                    return pushCaptures(&ms, nullptr, nullptr) + 2;
                }
                return pushCaptures(&ms, s1, res);
            }
        } while (s1++ < ms.srcEnd && !anchor);
    }
    lua_pushnil(L);
    return 1;
}

int find(lua_State* L)
{
    return findAux(L, true);
}

int matchFunction(lua_State* L)
{
    return findAux(L, false);
}

// The iterator's place: offsets into the subject (upvalue 1) of the next start and the last match end.
struct GmatchPlace
{
    size_t next;
    ptrdiff_t lastMatch; // -1: none yet
};

int gmatchStep(lua_State* L)
{
    size_t ls = 0;
    size_t lp = 0;
    const char* s = lua_tolstring(L, lua_upvalueindex(1), &ls);
    const char* p = lua_tolstring(L, lua_upvalueindex(2), &lp);
    auto* place = static_cast<GmatchPlace*>(lua_touserdata(L, lua_upvalueindex(3)));
    MatchState ms;
    prepareState(&ms, L, s, ls, p, lp);
    const char* lastMatch = place->lastMatch >= 0 ? s + place->lastMatch : nullptr;
    for (const char* src = s + place->next; src <= ms.srcEnd; src++)
    {
        resetState(&ms);
        const char* e = match(&ms, src, p);
        // An empty match right where the last match ended is skipped: 'abc' with '%a*' yields
        // 'abc' once, without an empty text after it.
        if (e != nullptr && e != lastMatch)
        {
            place->next = (size_t) (e - s);
            place->lastMatch = e - s;
            return pushCaptures(&ms, src, e);
        }
    }
    place->next = ls + 1;
    return 0;
}

int gmatch(lua_State* L)
{
    luaL_checkstring(L, 1);
    luaL_checkstring(L, 2);
    // Leaves exactly subject and pattern, which with the userdata become upvalues 1 to 3. The
    // closure keeps both strings alive between the calls of gmatchStep.
    lua_settop(L, 2);
    auto* place = static_cast<GmatchPlace*>(lua_newuserdata(L, sizeof(GmatchPlace)));
    place->next = 0;
    place->lastMatch = -1;
    lua_pushcclosure(L, gmatchStep, 3);
    return 1;
}

void addText(MatchState* ms, luaL_Buffer* b, const char* s, const char* e)
{
    size_t l = 0;
    lua_State* L = ms->L;
    const char* replacement = lua_tolstring(L, 3, &l);
    for (size_t i = 0; i < l; i++)
    {
        if (replacement[i] != C_escape)
        {
            luaL_addchar(b, replacement[i]);
            continue;
        }
        // A '%' at the very end meets the terminating zero, which is neither a digit nor '%', and
        // raises the error.
        i++;
        if (!std::isdigit((unsigned char) replacement[i]))
        {
            if (replacement[i] != C_escape)
                luaL_error(L, "invalid use of '%c' in replacement string", C_escape);
            luaL_addchar(b, replacement[i]);
        }
        else if (replacement[i] == '0')
        {
            luaL_addlstring(b, s, (size_t) (e - s));
        }
        else
        {
            pushOneCapture(ms, replacement[i] - '1', s, e);
            luaL_tolstring(L, -1, nullptr);
            lua_remove(L, -2);
            luaL_addvalue(b);
        }
    }
}

// A function gets the captures as arguments, a table is indexed by the first one, and nil or false
// from either keeps the matched text. addText writes to the buffer itself, so that case returns
// before the final add.
void addValue(MatchState* ms, luaL_Buffer* b, const char* s, const char* e, int kind)
{
    lua_State* L = ms->L;
    switch (kind)
    {
    case LUA_TFUNCTION:
    {
        lua_pushvalue(L, 3);
        const int n = pushCaptures(ms, s, e);
        lua_call(L, n, 1);
        break;
    }
    case LUA_TTABLE:
        pushOneCapture(ms, 0, s, e);
        lua_gettable(L, 3);
        break;
    default:
        addText(ms, b, s, e);
        return;
    }
    if (!lua_toboolean(L, -1))
    {
        lua_pop(L, 1);
        lua_pushlstring(L, s, (size_t) (e - s));
    }
    else if (!lua_isstring(L, -1))
    {
        luaL_error(L, "invalid replacement value (a %s)", luaL_typename(L, -1));
    }
    luaL_addvalue(b);
}

int gsub(lua_State* L)
{
    size_t srcl = 0;
    size_t lp = 0;
    const char* src = luaL_checklstring(L, 1, &srcl);
    const char* p = luaL_checklstring(L, 2, &lp);
    const char* lastMatch = nullptr;
    const int kind = lua_type(L, 3);
    // The default allows one match per start, the end included: an empty pattern on 'abc' with '-'
    // makes 4 replacements and gives '-a-b-c-'.
    const lua_Integer maxReplacements = luaL_optinteger(L, 4, (lua_Integer) srcl + 1);
    const bool anchor = (*p == '^');
    lua_Integer n = 0;
    luaL_argcheck(L, kind == LUA_TNUMBER || kind == LUA_TSTRING || kind == LUA_TFUNCTION || kind == LUA_TTABLE, 3,
                  "string/function/table expected");
    MatchState ms;
    luaL_Buffer b;
    luaL_buffinit(L, &b);
    if (anchor)
    {
        p++;
        lp--;
    }
    prepareState(&ms, L, src, srcl, p, lp);
    while (n < maxReplacements)
    {
        resetState(&ms);
        const char* e = match(&ms, src, p);
        if (e != nullptr && e != lastMatch)
        {
            n++;
            addValue(&ms, &b, src, e, kind);
            // src stays put after an empty match. If the next round finds the same end again, the
            // branch below copies one character and moves on, so the loop progresses.
            src = lastMatch = e;
        }
        else if (src < ms.srcEnd)
        {
            luaL_addchar(&b, *src++);
        }
        else
        {
            break;
        }
        if (anchor)
            break;
    }
    luaL_addlstring(&b, src, (size_t) (ms.srcEnd - src));
    luaL_pushresult(&b);
    lua_pushinteger(L, n);
    return 2;
}
} // namespace

void ZLuaPatterns::Zinstall(lua_State* state, TimeCheck check)
{
    timeCheck = check;
    const luaL_Reg functions[] = {
        {"find", find}, {"match", matchFunction}, {"gmatch", gmatch}, {"gsub", gsub}, {nullptr, nullptr}};
    luaL_setfuncs(state, functions, 0);
}
