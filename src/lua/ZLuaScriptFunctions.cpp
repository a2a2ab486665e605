// The functions registered into every driver script. Each checks the kinds of all its
// arguments first, then converts them, then finds its processor (only the calling script's);
// any failure gives the function's failure results, and none raises a Lua error.
#include "lua/ZLuaDeviceDriverManager.h"
#include "lua/ZLuaJson.h"
#include "lua/ZLuaSandbox.h"

#include <cmath>

namespace
{
using S = ZLuaSandbox;

// kinds: one letter per argument from 1: 'n' a number that fits 32 bits, 't' a text.
// numbers receives the numbers in order.
bool readArgs(lua_State* L, const char* kinds, int* numbers)
{
    // The kinds of the whole list are checked before any conversion. Letter i belongs to Lua index
    // i + 1, and arguments beyond the end of kinds are not looked at. A string that converts to a
    // number passes as 'n', and a number passes as 't'.
    for (int i = 0; kinds[i] != 0; ++i)
        if (kinds[i] == 'n' ? !S::ZisNumberArg(L, i + 1) : !S::ZisTextArg(L, i + 1))
            return false;
    // n counts only the 'n' letters, so texts leave no gap in numbers: "ntnn" puts arguments 1, 3
    // and 4 into numbers[0], [1] and [2]. The caller's array needs one slot per 'n'. 7.9 is stored
    // as 7, while 3000000000 or NaN fails here; numbers converted before the failing one stay
    // written, so the array means nothing after false.
    for (int i = 0, n = 0; kinds[i] != 0; ++i)
        if (kinds[i] == 'n' && !S::ZreadInt32Arg(L, i + 1, numbers[n++]))
            return false;
    return true;
}

ZLuaDeviceDriverProcessor* processorOf(lua_State* L, int processorID)
{
    auto* manager = ZLuaDeviceDriverManager::ZgetInstance();
    // A manager that does not exist gives the same null as an ID with no processor for this
    // script, so callers have one failure case to handle.
    return manager != nullptr ? manager->ZfindProcessorForScript(L, processorID) : nullptr;
}

// Argument kinds checked, numbers read and the processor found; null otherwise.
ZLuaDeviceDriverProcessor* begin(lua_State* L, const char* kinds, int* numbers)
{
    // kinds has to start with 'n', because numbers[0] is taken as the processor ID. No lookup
    // takes place when the arguments are refused.
    return readArgs(L, kinds, numbers) ? processorOf(L, numbers[0]) : nullptr;
}

// Like the other push helpers it returns the number of values it pushed, which a registered
// function must return to Lua as its result count.
int pushBool(lua_State* L, bool value)
{
    lua_pushboolean(L, value ? 1 : 0);
    return 1;
}

// The ID goes out as a lua_Number. Scripts hand it back as an 'n' argument, where readArgs turns
// it into an int again. The setup functions push 0 when they have no processor.
int pushID(lua_State* L, int id)
{
    lua_pushnumber(L, (lua_Number) id);
    return 1;
}

// The push order is the order in which the script receives the results: text, status, JSON flag.
// The count returned has to match the pushes, since Lua takes that many values from the top of the
// stack.
int pushReply(lua_State* L, const juce::String& text, int status, bool json)
{
    S::ZpushText(L, text);
    lua_pushnumber(L, (lua_Number) status);
    lua_pushboolean(L, json ? 1 : 0);
    return 3;
}
} // namespace

// ---- TCP and UDP

int ZLuaDeviceDriverManager::ZTCPServerSetup(lua_State* L)
{
    int n[3] = {};
    auto* p = begin(L, "nnn", n);
    // n[0] is used up by begin to find the processor, so the function's own numbers start at n[1].
    // This holds for the other functions too.
    return pushID(L, p != nullptr ? p->ZTCPServerSetup(n[1], n[2]) : 0);
}

int ZLuaDeviceDriverManager::ZTCPServerClose(lua_State* L)
{
    int n[2] = {};
    auto* p = begin(L, "nn", n);
    return pushBool(L, p != nullptr && p->ZTCPServerClose(n[1]));
}

int ZLuaDeviceDriverManager::ZTCPServerReplyMessage(lua_State* L)
{
    int n[3] = {};
    auto* p = begin(L, "nnnt", n);
    if (p == nullptr)
        return pushBool(L, false);
    // The payload is read as bytes because a Lua string may hold zero bytes, at which the text
    // readers would stop. It is a copy that lives until the call below has returned.
    const juce::MemoryBlock message = S::ZreadBytesArg(L, 4);
    // The cast to int relies on a string being shorter than 2 GiB. The sandbox's default memory
    // limit of 64 MiB (67,108,864 bytes) keeps it far below that; a state created with a much
    // larger limit would need a check here.
    return pushBool(L, p->ZTCPServerReplyMessage(n[1], n[2], message.getData(), (int) message.getSize()));
}

int ZLuaDeviceDriverManager::ZTCPClientSetup(lua_State* L)
{
    int n[3] = {};
    auto* p = begin(L, "ntnn", n);
    // The text is argument 2 but takes no slot in n, so n[1] and n[2] are arguments 3 and 4.
    return pushID(L, p != nullptr ? p->ZTCPClientSetup(S::ZreadLatin1Arg(L, 2), n[1], n[2]) : 0);
}

int ZLuaDeviceDriverManager::ZTCPClientClose(lua_State* L)
{
    int n[2] = {};
    auto* p = begin(L, "nn", n);
    return pushBool(L, p != nullptr && p->ZTCPClientClose(n[1]));
}

int ZLuaDeviceDriverManager::ZTCPClientIsConnected(lua_State* L)
{
    int n[2] = {};
    auto* p = begin(L, "nn", n);
    // False also stands for refused arguments and an unknown processor, so a script cannot tell
    // these from a client that is not connected.
    return pushBool(L, p != nullptr && p->ZTCPClientIsConnected(n[1]));
}

int ZLuaDeviceDriverManager::ZTCPClientSendMessage(lua_State* L)
{
    int n[2] = {};
    auto* p = begin(L, "nnt", n);
    if (p == nullptr)
        return pushBool(L, false);
    const juce::MemoryBlock message = S::ZreadBytesArg(L, 3);
    return pushBool(L, p->ZTCPClientSendMessage(n[1], message.getData(), (int) message.getSize()));
}

int ZLuaDeviceDriverManager::ZUDPServerSetup(lua_State* L)
{
    int n[2] = {};
    auto* p = begin(L, "nn", n);
    return pushID(L, p != nullptr ? p->ZUDPServerSetup(n[1]) : 0);
}

int ZLuaDeviceDriverManager::ZUDPServerClose(lua_State* L)
{
    int n[2] = {};
    auto* p = begin(L, "nn", n);
    return pushBool(L, p != nullptr && p->ZUDPServerClose(n[1]));
}

int ZLuaDeviceDriverManager::ZUDPServerSendMessage(lua_State* L)
{
    // Five arguments but three numbers: n[0], n[1] and n[2] come from arguments 1, 2 and 4. The
    // texts at 3 and 5 are read by their Lua index. Changing the kinds string shifts both
    // numberings.
    int n[3] = {};
    auto* p = begin(L, "nntnt", n);
    if (p == nullptr)
        return pushBool(L, false);
    const juce::MemoryBlock message = S::ZreadBytesArg(L, 5);
    return pushBool(L, p->ZUDPServerSendMessage(n[1], S::ZreadLatin1Arg(L, 3), n[2], message.getData(),
                                                (int) message.getSize()));
}

int ZLuaDeviceDriverManager::ZUDPClientSendMessage(lua_State* L)
{
    int n[3] = {};
    auto* p = begin(L, "ntnnt", n);
    if (p == nullptr)
        return pushBool(L, false);
    const juce::MemoryBlock message = S::ZreadBytesArg(L, 5);
    // The destination text ends at its first zero byte, whereas the message keeps its full length.
    return pushBool(L, p->ZUDPClientSendMessage(S::ZreadLatin1Arg(L, 2), n[1], n[2], message.getData(),
                                                (int) message.getSize()));
}

// ---- URL and JSON

int ZLuaDeviceDriverManager::ZURLClientSetup(lua_State* L)
{
    int n[1] = {};
    auto* p = begin(L, "n", n);
    return pushID(L, p != nullptr ? p->ZURLClientSetup() : 0);
}

int ZLuaDeviceDriverManager::ZURLClientClose(lua_State* L)
{
    int n[2] = {};
    auto* p = begin(L, "nn", n);
    return pushBool(L, p != nullptr && p->ZURLClientClose(n[1]));
}

int ZLuaDeviceDriverManager::ZURLSendGetRequest(lua_State* L)
{
    // Shares the processor's ZURLSendRequest with the function of that name below: the three texts
    // a script cannot give here are passed empty, and the flag after them is true instead of
    // false. Refused arguments and an unknown processor both give empty text, 200 and false.
    int n[2] = {};
    auto* p = begin(L, "nnt", n);
    if (p == nullptr)
        return pushReply(L, {}, 200, false);
    int status = 0;
    bool json = false;
    const juce::String text =
        p->ZURLSendRequest(n[1], S::ZreadUTF8Arg(L, 3), {}, {}, {}, true, status, json, "ZURLSendGetRequest");
    return pushReply(L, text, status, json);
}

int ZLuaDeviceDriverManager::ZURLSendBackgroundGetRequest(lua_State* L)
{
    int n[2] = {};
    auto* p = begin(L, "nnt", n);
    return pushBool(L, p != nullptr && p->ZURLSendBackgroundRequest(n[1], S::ZreadUTF8Arg(L, 3), {}, {}, {}, true,
                                                                    "ZURLSendBackgroundGetRequest"));
}

int ZLuaDeviceDriverManager::ZURLSendRequest(lua_State* L)
{
    int n[2] = {};
    auto* p = begin(L, "nntttt", n);
    if (p == nullptr)
        return pushReply(L, {}, 200, false);
    int status = 0;
    bool json = false;
    // The readers use fixed Lua indexes and push no results, so the order in which C++ evaluates
    // these arguments, which is unspecified, does not matter. Argument 6 is read as text up to its
    // first zero byte, unlike in ZHTTPSendRequest, which takes it as bytes.
    const juce::String text =
        p->ZURLSendRequest(n[1], S::ZreadUTF8Arg(L, 3), S::ZreadUTF8Arg(L, 4), S::ZreadUTF8Arg(L, 5),
                           S::ZreadUTF8Arg(L, 6), false, status, json, "ZURLSendRequest");
    return pushReply(L, text, status, json);
}

int ZLuaDeviceDriverManager::ZURLSendBackgroundRequest(lua_State* L)
{
    int n[2] = {};
    auto* p = begin(L, "nntttt", n);
    return pushBool(L, p != nullptr && p->ZURLSendBackgroundRequest(n[1], S::ZreadUTF8Arg(L, 3), S::ZreadUTF8Arg(L, 4),
                                                                    S::ZreadUTF8Arg(L, 5), S::ZreadUTF8Arg(L, 6), false,
                                                                    "ZURLSendBackgroundRequest"));
}

namespace
{
// Common body of the three JSON getters; kind selects both the lookup and the type of the second
// result. Without a processor the script gets a single false, so its second variable is nil.
// Otherwise it gets two results, the found flag and the value.
int jsonGetter(lua_State* L, ZLuaJson::Kind kind, const char* name)
{
    int n[2] = {};
    auto* p = begin(L, "nnt", n);
    if (p == nullptr)
        return pushBool(L, false);
    // Taken before the JSON is fetched and held to the end of the function, because
    // ZgetJsonForGetter returns a pointer and the document is still being read through it in Zget.
    // The lock is a juce::CriticalSection, so a thread that already holds it can enter again.
    const juce::ScopedLock sl(p->luaLock);
    const juce::var* json = p->ZgetJsonForGetter(n[1], name);
    juce::var value;
    // A missing document and a path that yields nothing both end as found == false. The script
    // then gets an empty text or 0, of the same type as a real value, so only the flag tells a
    // stored 0 from a missing one.
    const bool found = json != nullptr && ZLuaJson::Zget(*json, S::ZreadUTF8Arg(L, 3), kind, value);
    lua_pushboolean(L, found ? 1 : 0);
    if (kind == ZLuaJson::Kind::text)
        S::ZpushText(L, found ? value.toString() : juce::String());
    else
        lua_pushnumber(L, found ? (lua_Number) (double) value : 0);
    return 2;
}
} // namespace

int ZLuaDeviceDriverManager::ZURLJsonGetString(lua_State* L)
{
    return jsonGetter(L, ZLuaJson::Kind::text, "ZURLJsonGetString");
}

int ZLuaDeviceDriverManager::ZURLJsonGetInteger(lua_State* L)
{
    return jsonGetter(L, ZLuaJson::Kind::integer, "ZURLJsonGetInteger");
}

int ZLuaDeviceDriverManager::ZURLJsonGetDouble(lua_State* L)
{
    return jsonGetter(L, ZLuaJson::Kind::real, "ZURLJsonGetDouble");
}

// ---- HTTP

int ZLuaDeviceDriverManager::ZHTTPClientSetup(lua_State* L)
{
    int n[1] = {};
    auto* p = begin(L, "n", n);
    return pushID(L, p != nullptr ? p->ZHTTPClientSetup() : 0);
}

int ZLuaDeviceDriverManager::ZHTTPClientClose(lua_State* L)
{
    int n[2] = {};
    auto* p = begin(L, "nn", n);
    return pushBool(L, p != nullptr && p->ZHTTPClientClose(n[1]));
}

int ZLuaDeviceDriverManager::ZHTTPSetPassword(lua_State* L)
{
    int n[2] = {};
    auto* p = begin(L, "nnt", n);
    return pushBool(L, p != nullptr && p->ZHTTPSetPassword(n[1], S::ZreadUTF8Arg(L, 3)));
}

int ZLuaDeviceDriverManager::ZHTTPSendRequest(lua_State* L)
{
    // Calls readArgs and processorOf separately instead of begin, because the two failures differ
    // here: refused arguments give status 400, an unknown processor gives empty text with status
    // 200.
    int n[2] = {};
    if (!readArgs(L, "nntttt", n))
    {
        S::ZpushText(L, {});
        lua_pushnumber(L, 400);
        return 2;
    }
    auto* p = processorOf(L, n[0]);
    // This value is what the script receives when there is no processor to make the request.
    int status = 200;
    juce::String text;
    if (p != nullptr)
        text = p->ZHTTPSendRequest(n[1], S::ZreadUTF8Arg(L, 3), S::ZreadUTF8Arg(L, 4), S::ZreadUTF8Arg(L, 5),
                                   S::ZreadBytesArg(L, 6), status);
    S::ZpushText(L, text);
    lua_pushnumber(L, (lua_Number) status);
    return 2;
}

int ZLuaDeviceDriverManager::ZHTTPSendBackgroundRequest(lua_State* L)
{
    int n[2] = {};
    auto* p = begin(L, "nntttt", n);
    return pushBool(L, p != nullptr && p->ZHTTPSendAsyncRequest(n[1], S::ZreadUTF8Arg(L, 3), S::ZreadUTF8Arg(L, 4),
                                                                S::ZreadUTF8Arg(L, 5), S::ZreadBytesArg(L, 6)));
}

// ---- user interface, timer, sleep, console

int ZLuaDeviceDriverManager::ZUIUpdateRequest(lua_State* L)
{
    int n[1] = {};
    auto* p = begin(L, "nt", n);
    if (p == nullptr)
        return pushBool(L, false);
    // Read one byte past the bounds, so a longer text is seen as such without copying it whole.
    using P = ZLuaDeviceDriverProcessor;
    // The third argument is not in the kinds string, so it is optional: when it is absent, nil or
    // a table, the value is an empty text and the call goes on instead of failing.
    const juce::String value =
        S::ZisTextArg(L, 3) ? S::ZreadLatin1Arg(L, 3, (size_t) P::C_maxObjectValueLength + 1) : juce::String();
    return pushBool(L, p->ZUIUpdateRequest(S::ZreadLatin1Arg(L, 2, (size_t) P::C_maxObjectNameLength + 1), value));
}

int ZLuaDeviceDriverManager::ZUIGetStatus(lua_State* L)
{
    int n[1] = {};
    auto* p = begin(L, "nt", n);
    // ZpushLatin1 turns each character back into one byte, the reverse of ZreadLatin1Arg, so bytes
    // above 127 are not widened to UTF-8. A failure gives an empty text, not nil or false.
    S::ZpushLatin1(L, p != nullptr ? p->ZUIGetStatus(S::ZreadLatin1Arg(L, 2)) : juce::String());
    return 1;
}

int ZLuaDeviceDriverManager::ZStartTimer(lua_State* L)
{
    int n[2] = {};
    auto* p = begin(L, "nn", n);
    if (p == nullptr)
        return pushBool(L, false);
    // An interval of -1 gets the first warning, 0 and 49 get the second, and 50 is the smallest
    // one set. A refused interval leaves the timer as it was, and the script still receives true;
    // false is kept for bad arguments or an unknown processor.
    if (n[1] < 0)
        p->ZConsoleLog("*** Warning *** ZStartTimer called with negative interval. Ignored!");
    else if (n[1] < 50)
        p->ZConsoleLog("*** Warning *** ZStartTimer inteval cannot be smaller than min interval : 50. Timer ignored!");
    else
        p->ZsetTimerInterval(n[1]);
    return pushBool(L, true);
}

int ZLuaDeviceDriverManager::ZStopTimer(lua_State* L)
{
    int n[1] = {};
    auto* p = begin(L, "n", n);
    if (p == nullptr)
        return pushBool(L, false);
    // Zero goes straight to the setter that ZStartTimer uses. ZStartTimer itself lets nothing
    // under 50 through, so a script cannot stop its timer with ZStartTimer(id, 0).
    p->ZsetTimerInterval(0);
    return pushBool(L, true);
}

int ZLuaDeviceDriverManager::ZSleep(lua_State* L)
{
    int n[2] = {};
    auto* p = begin(L, "nn", n);
    if (p == nullptr)
        return pushBool(L, false);
    // Never past the entry's time limit (the sleep holds every driver up), and never into its
    // last quarter, so the script still has time to go on after it.
    const int reserve = ZLuaSandbox::C_entryTimeLimitMs.load() / 4;
    // With a limit of 4000 ms the reserve is 1000; if 3500 ms remain, a request for 10000 sleeps
    // 2500. If only 800 ms remain the result is -200, and the loop below does not run. A negative
    // request ends the same way.
    const int duration = juce::jmin(n[1], ZLuaSandbox::ZEntryGuard::ZremainingMs(L) - reserve);
    // In short steps, so stopping the driver does not wait for the sleep's end.
    const auto until = juce::Time::getMillisecondCounterHiRes() + duration;
    // The time left is measured against the clock after each step, so steps that oversleep do not
    // add up. A rest of 0.4 ms would cast to 0; jmax makes it 1, so the loop does not spin on
    // empty sleeps. The script gets true even if stopFlag cut the sleep short.
    for (double left = duration; left > 0 && !p->stopFlag.load();
         left = until - juce::Time::getMillisecondCounterHiRes())
        juce::Thread::sleep(juce::jmin(10, juce::jmax(1, (int) left)));
    return pushBool(L, true);
}

int ZLuaDeviceDriverManager::ZConsoleLog(lua_State* L)
{
    int n[1] = {};
    auto* p = begin(L, "nt", n);
    if (p == nullptr)
        return pushBool(L, false);
    // The byte limit keeps a huge string from being copied whole, and the cut falls between
    // characters.
    const juce::String text = S::ZreadUTF8Arg(L, 2, ZLuaDeviceDriverProcessor::C_maxLogTextBytes + 1);
    // The two modes are independent: a text may go to both logs, to one or to neither, and the
    // script receives true in each case.
    if (C_debugMode.load())
        p->ZConsoleLog(text);
    if (C_zorvanZadudediLogMode.load())
        p->ZapplicationLog(text);
    return pushBool(L, true);
}

void ZLuaDeviceDriverManager::ZregisterScriptFunctions(lua_State* state)
{
    // The strings are the global names scripts call, so changing one breaks existing scripts even
    // if the C++ name stays. A new function is out of a script's reach until it has a row here.
    // The table needs no closing null row, since the loop below knows its size.
    static const luaL_Reg functions[] = {{"ZTCPServerSetup", ZTCPServerSetup},
                                         {"ZTCPServerClose", ZTCPServerClose},
                                         {"ZTCPServerReplyMessage", ZTCPServerReplyMessage},
                                         {"ZTCPClientSetup", ZTCPClientSetup},
                                         {"ZTCPClientClose", ZTCPClientClose},
                                         {"ZTCPClientIsConnected", ZTCPClientIsConnected},
                                         {"ZTCPClientSendMessage", ZTCPClientSendMessage},
                                         {"ZUDPServerSetup", ZUDPServerSetup},
                                         {"ZUDPServerClose", ZUDPServerClose},
                                         {"ZUDPServerSendMessage", ZUDPServerSendMessage},
                                         {"ZUDPClientSendMessage", ZUDPClientSendMessage},
                                         {"ZURLClientSetup", ZURLClientSetup},
                                         {"ZURLClientClose", ZURLClientClose},
                                         {"ZURLSendGetRequest", ZURLSendGetRequest},
                                         {"ZURLSendBackgroundGetRequest", ZURLSendBackgroundGetRequest},
                                         {"ZURLSendRequest", ZURLSendRequest},
                                         {"ZURLSendBackgroundRequest", ZURLSendBackgroundRequest},
                                         {"ZURLJsonGetString", ZURLJsonGetString},
                                         {"ZURLJsonGetInteger", ZURLJsonGetInteger},
                                         {"ZURLJsonGetDouble", ZURLJsonGetDouble},
                                         {"ZHTTPClientSetup", ZHTTPClientSetup},
                                         {"ZHTTPClientClose", ZHTTPClientClose},
                                         {"ZHTTPSetPassword", ZHTTPSetPassword},
                                         {"ZHTTPSendRequest", ZHTTPSendRequest},
                                         {"ZHTTPSendBackgroundRequest", ZHTTPSendBackgroundRequest},
                                         {"ZUIUpdateRequest", ZUIUpdateRequest},
                                         {"ZUIGetStatus", ZUIGetStatus},
                                         {"ZStartTimer", ZStartTimer},
                                         {"ZStopTimer", ZStopTimer},
                                         {"ZSleep", ZSleep},
                                         {"ZConsoleLog", ZConsoleLog}};
    for (const auto& function : functions)
    {
        // lua_setglobal pops the function just pushed, so the stack ends at the height it had. The
        // functions carry no upvalues, which is why each call has to name its processor by ID in
        // argument 1.
        lua_pushcfunction(state, function.func);
        lua_setglobal(state, function.name);
    }
}
