#include "lua/ZLuaDeviceDriverProcessor.h"
#include "core/ZThreadStop.h"

#include "core/ZLogger.h"
#include "core/ZOpenFiles.h"
#include "core/ZUtility.h"
#include "definitions/ZLuaDeviceDriverDefinition.h"
#include "lua/ZLuaDeviceDriverManager.h"
#include "lua/ZLuaDriverParameters.h"
#include "lua/ZLuaSandbox.h"
#include "proxy/ZDSPProxy.h"
#include "network/transport/ZNetworkTimer.h"
#include "network/transport/ZTCPControllerClient.h"
#include "network/transport/ZTCPServer.h"
#include "network/transport/ZUDPClient.h"
#include "network/transport/ZUDPServer.h"

#include <sys/socket.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <unistd.h>

namespace
{
constexpr int C_threadStopMs = 10000;
constexpr int C_minimumTimerMs = 50;
constexpr int C_retryMs = 10;
constexpr int C_maxConsoleLog = 3000;
constexpr int C_consoleTrim = 1500;

// The local address the system would send from to reach the device (empty when unknown).
juce::String addressFacing(const juce::String& deviceIP)
{
    in_addr target{};
    if (::inet_pton(AF_INET, deviceIP.toRawUTF8(), &target) != 1 || target.s_addr == 0)
        return {};
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0)
        return {};
    sockaddr_in remote{};
    remote.sin_family = AF_INET;
    remote.sin_port = htons(9);
    remote.sin_addr = target;
    juce::String local;
    sockaddr_in bound{};
    socklen_t length = sizeof(bound);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&remote), sizeof(remote)) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &length) == 0)
    {
        char text[INET_ADDRSTRLEN] = {};
        if (::inet_ntop(AF_INET, &bound.sin_addr, text, sizeof(text)) != nullptr)
            local = text;
    }
    ::close(fd);
    return local;
}

template <typename Map>
void releaseAll(Map& map, ZUnique32BitID& ids)
{
    for (auto& entry : map)
        ids.ZreleaseID((juce::uint32) entry.first);
    map.clear();
}
} // namespace

ZLuaDeviceDriverProcessor::ZLuaDeviceDriverProcessor(const juce::String& ip, ZLuaDeviceDriverDefinition* definition,
                                                     ZDeviceGenericParameterID* parameters)
    : juce::Thread("LuaDriverProcessor"), deviceIP(ip), deviceParameters(parameters), driverDefinition(definition),
      requestBudget(std::make_shared<ZRequestBudget>(C_maxWaitingRequests, C_maxWaitingRequestBytes))
{
}

ZLuaDeviceDriverProcessor::~ZLuaDeviceDriverProcessor()
{
    ZstopProcessing();
    const juce::ScopedLock sl(luaLock);
    zcleanupAllServersAndClients();
    zcloseState();
    const juce::ScopedLock pl(processorLock);
    for (auto* proxy : proxyList)
        proxy->ZreleaseUse();
    proxyList.clear();
}

// ---- lifecycle

void ZLuaDeviceDriverProcessor::zcloseState()
{
    ZLuaSandbox::ZcloseState(luaState);
    luaState = nullptr;
}

void ZLuaDeviceDriverProcessor::ZstartProcessor(int id)
{
    // The thread is stopped here (first start, or after ZstopProcessing): the script runs on it.
    const juce::ScopedLock sl(luaLock);
    processorID = id;
    {
        const juce::ScopedLock ll(logLock);
        consoleLog.clear();
    }
    ZConsoleLog("-------------------- Start of Lua Driver ---------------------\n");
    ZConsoleLog(" Lua Processor ID : " + juce::String(processorID) + "\n");
    replyCallbackFlag = false;
    zcloseState();
    stopFlag = false;

    // What the start reads of the definition and the device is copied here, on the caller's thread.
    startScript =
        scriptOverride.isNotEmpty() ? scriptOverride : (driverDefinition != nullptr ? driverDefinition->script : "");
    startValues = ZLuaDriverParameters::ZstartValues(deviceParameters, driverDefinition);
    startDone.reset();
    startPending = true;
    if (!isThreadRunning())
        startThread();
    queued.signal();
}

bool ZLuaDeviceDriverProcessor::ZwaitForStart(int timeoutMs)
{
    return startDone.wait(timeoutMs);
}

int ZLuaDeviceDriverProcessor::zstartEntry(int nargs)
{
    ZLuaSandbox::ZEntryGuard guard(luaState, ZLuaSandbox::C_entryTimeLimitMs.load());
    // A stop that came before the guard set the limit ends the entry at once all the same.
    if (stopFlag.load())
        ZLuaSandbox::ZEntryGuard::ZendNow(luaState);
    return lua_pcall(luaState, nargs, 0, 0);
}

void ZLuaDeviceDriverProcessor::zrunStart()
{
    if (stopFlag.load())
        return;
    luaState = ZLuaSandbox::ZcreateState();
    if (luaState == nullptr)
    {
        ZConsoleLog("*** Error *** error detected trying to load Lua Script\n");
        return;
    }
    ZLuaDeviceDriverManager::ZregisterScriptFunctions(luaState);

    const char* utf8 = startScript.toRawUTF8();
    const size_t length = startScript.getNumBytesAsUTF8();
    auto fail = [this](const char* message)
    {
        juce::String text(message);
        juce::String detail;
        if (zgetStringFromStack(detail))
            text << detail << "\n";
        ZConsoleLog(text);
        lua_settop(luaState, 0);
    };
    if (ZLuaSandbox::ZloadText(luaState, utf8, length, utf8) != LUA_OK)
        return fail("*** Error *** error detected trying to load Lua Script\n");
    if (zstartEntry(0) != LUA_OK)
        return fail("*** Error *** error detected when trying initialization script by pcall\n");

    lua_getglobal(luaState, "LuaDriverInitialization");
    lua_pushnumber(luaState, (lua_Number) processorID);
    ZLuaSandbox::ZpushText(luaState, deviceIP);
    lua_newtable(luaState);
    for (const auto& entry : startValues)
    {
        ZLuaSandbox::ZpushText(luaState, entry.key);
        const auto* data = static_cast<const unsigned char*>(entry.bytes.getData());
        switch (entry.kind)
        {
        case ZLuaDriverParameters::ZStartValue::Kind::number:
        {
            double value = 0;
            std::memcpy(&value, data, sizeof(value));
            lua_pushnumber(luaState, value);
            break;
        }
        case ZLuaDriverParameters::ZStartValue::Kind::truth:
            lua_pushboolean(luaState, data[0] != 0);
            break;
        default:
            lua_pushlstring(luaState, entry.bytes.getSize() > 0 ? reinterpret_cast<const char*>(data) : "",
                            entry.bytes.getSize());
            break;
        }
        lua_settable(luaState, -3);
    }
    if (zstartEntry(3) != LUA_OK)
        return fail("*** Error *** error detected when trying to call LuaDriverInitialization\n");
    const juce::ScopedLock ll(logLock);
    consoleLog << "------ Lua Driver Initialization Complete Successfully -------\n";
}

void ZLuaDeviceDriverProcessor::ZstopProcessing()
{
    stopFlag = true;
    // An entry running on the processor's thread ends now rather than at its limit.
    ZLuaSandbox::ZEntryGuard::ZendNow(luaState.load());
    ZsetTimerInterval(0);
    signalThreadShouldExit();
    queued.signal();
    notify();
    ZThreadStop::Zstop(*this, C_threadStopMs);
    startDone.signal();
    const juce::ScopedLock sl(luaLock);
    zcleanupAllServersAndClients();
}

void ZLuaDeviceDriverProcessor::ZrestartProcessor(const juce::String& script)
{
    ZstopProcessing();
    scriptOverride = script;
    ZstartProcessor(processorID);
}

// ---- console log

juce::String ZLuaDeviceDriverProcessor::ZcapLogText(const juce::String& text)
{
    if (text.length() <= C_maxLogText)
        return text;
    return text.substring(0, C_maxLogText) + " [cut to " + juce::String(C_maxLogText) + " characters]\n";
}

bool ZLuaDeviceDriverProcessor::zadmitLine(LineBudget& budget, juce::String& note, const char* what)
{
    const auto now = (juce::int64) juce::Time::getMillisecondCounterHiRes();
    if (budget.secondStartMs < 0 || now - budget.secondStartMs >= 1000)
    {
        if (budget.dropped > 0)
            note = "*** Warning *** " + juce::String(budget.dropped) + " " + what + " lines dropped (more than " +
                   juce::String(C_maxLogLinesPerSecond) + " a second)\n";
        budget.secondStartMs = now;
        budget.lines = 0;
        budget.dropped = 0;
    }
    if (budget.lines >= C_maxLogLinesPerSecond)
    {
        ++budget.dropped;
        return false;
    }
    ++budget.lines;
    return true;
}

void ZLuaDeviceDriverProcessor::ZapplicationLog(const juce::String& text)
{
    juce::String note;
    {
        const juce::ScopedLock ll(logLock);
        if (!zadmitLine(applicationBudget, note, "log"))
            return;
    }
    if (note.isNotEmpty())
        ZZorvanZadudediLog(note);
    ZZorvanZadudediLog(text);
}

void ZLuaDeviceDriverProcessor::ZConsoleLog(juce::String text)
{
    juce::String whole;
    {
        const juce::ScopedLock ll(logLock);
        if (text.isNotEmpty())
        {
            juce::String note;
            if (!zadmitLine(consoleBudget, note, "console"))
                return;
            text = note + ZcapLogText(text);
        }
        consoleLog << text;
        if (consoleLog.length() > C_maxConsoleLog)
            consoleLog = consoleLog.substring(C_consoleTrim);
        whole = consoleLog;
    }
    listeners.callNewestFirst([&](ZLuaDeviceDriverListener& listener)
                              { listener.ZLuaDeviceDriverConsoleLogUpdated(whole); });
}

void ZLuaDeviceDriverProcessor::ZZorvanZadudediLog(const juce::String& text)
{
    ZLogger::Zlog(ZLOG_ERROR, "Lua Log : " + ZcapLogText(text));
}

juce::String ZLuaDeviceDriverProcessor::ZgetConsoleLog() const
{
    const juce::ScopedLock ll(logLock);
    return consoleLog;
}

void ZLuaDeviceDriverProcessor::ZclearConsoleLog()
{
    {
        const juce::ScopedLock ll(logLock);
        consoleLog.clear();
    }
    ZConsoleLog({});
}

bool ZLuaDeviceDriverProcessor::zgetStringFromStack(juce::String& text)
{
    if (luaState == nullptr || lua_gettop(luaState) == 0)
        return false;
    bool ok = false;
    if (ZLuaSandbox::ZisTextArg(luaState, -1))
    {
        // Error texts go to the logs, which keep no more than this.
        text = ZLuaSandbox::ZreadUTF8Arg(luaState, -1, C_maxLogTextBytes);
        ok = true;
    }
    lua_pop(luaState, 1);
    return ok;
}

void ZLuaDeviceDriverProcessor::zlogLookupFailure(const char* text, int id)
{
    ZConsoleLog(juce::String(text) + juce::String(id));
}

// ---- callbacks

void ZLuaDeviceDriverProcessor::zcallCallback(const char* name, int nargs)
{
    const int status = ZLuaSandbox::ZprotectedCall(luaState, nargs, ZLuaSandbox::C_entryTimeLimitMs.load());
    if (status != LUA_OK)
    {
        juce::String text;
        if (zgetStringFromStack(text))
            ZConsoleLog(text + "\n");
        else
            ZConsoleLog(juce::String("Unknown Error when trying to call ") + name + "\n");
    }
    lua_settop(luaState, 0);
}

void ZLuaDeviceDriverProcessor::ZcallUIUpdatedCallback(const juce::String& objectName, const juce::String& value)
{
    Event event{EventKind::uiUpdated, 0};
    event.text = objectName;
    event.value = value;
    zqueue(std::move(event));
}

void ZLuaDeviceDriverProcessor::ZrunUIUpdatedCallback(const juce::String& objectName, const juce::String& value)
{
    const juce::ScopedLock sl(luaLock);
    if (luaState == nullptr || stopFlag.load())
        return;
    lua_getglobal(luaState, "LuaUIUpdatedCallback");
    ZLuaSandbox::ZpushLatin1(luaState, objectName);
    ZLuaSandbox::ZpushLatin1(luaState, value);
    zcallCallback("LuaUIUpdatedCallback", 2);
}

void ZLuaDeviceDriverProcessor::ZsetTimerInterval(int intervalMs)
{
    timerInterval = juce::jmax(0, intervalMs);
    auto* manager = ZLuaDeviceDriverManager::ZgetInstance();
    if (intervalMs <= 0 || manager == nullptr)
        timerDue = -1;
    else
        timerDue = manager->ZgetTimerClock().ZnowMs() + intervalMs;
}

void ZLuaDeviceDriverProcessor::ZserviceTimer(juce::int64 nowMs)
{
    const juce::int64 due = timerDue.load();
    if (due < 0 || nowMs < due || tickPending.load() || stopFlag.load())
        return;
    tickPending = true;
    queued.signal();
}

void ZLuaDeviceDriverProcessor::zrunTick()
{
    auto* manager = ZLuaDeviceDriverManager::ZgetInstance();
    const juce::int64 due = timerDue.load();
    const double started = juce::Time::getMillisecondCounterHiRes();
    // Not when the timer was stopped, or started again for later, since the tick was handed over.
    const bool run = luaState != nullptr && !stopFlag.load() && due >= 0 && manager != nullptr &&
                     manager->ZgetTimerClock().ZnowMs() >= due;
    if (run)
    {
        lua_getglobal(luaState, "LuaTimerCallback");
        const int status = ZLuaSandbox::ZprotectedCall(luaState, 0, ZLuaSandbox::C_entryTimeLimitMs.load());
        if (status != LUA_OK)
        {
            juce::String text;
            ZConsoleLog(zgetStringFromStack(text)
                            ? text + "\n"
                            : juce::String("Unknown Error when trying to call LuaTimerHandler\n"));
        }
        lua_settop(luaState, 0);
    }
    // Re-armed from the tick's end, unless the script stopped or changed the timer meanwhile.
    const auto took = (juce::int64) (juce::Time::getMillisecondCounterHiRes() - started);
    const int interval = timerInterval.load();
    juce::int64 expected = due;
    if (run)
        timerDue.compare_exchange_strong(
            expected, interval > 0 ? manager->ZgetTimerClock().ZnowMs() + juce::jmax<juce::int64>(interval, took) : -1);
    tickPending = false;
}

// ---- network, URL and HTTP events: queued, delivered on the processor's thread

size_t ZLuaDeviceDriverProcessor::zeventBytes(const Event& event)
{
    // A reply's JSON value costs about as much as its text.
    const size_t text = event.text.getNumBytesAsUTF8();
    return sizeof(Event) + event.data.getSize() + text + (event.json ? text : 0) + event.value.getNumBytesAsUTF8();
}

void ZLuaDeviceDriverProcessor::zqueue(Event event)
{
    const size_t bytes = zeventBytes(event);
    {
        const std::lock_guard<std::mutex> lock(queueMutex);
        if (stopFlag.load())
            return;
        if (queue.size() >= C_maxQueuedEvents || bytes > C_maxQueuedEventBytes - queuedEventBytes)
        {
            ++droppedEvents;
            return;
        }
        queuedEventBytes += bytes;
        queue.push_back(std::move(event));
    }
    queued.signal();
}

size_t ZLuaDeviceDriverProcessor::ZgetQueuedEventBytes() const
{
    const std::lock_guard<std::mutex> lock(queueMutex);
    return queuedEventBytes;
}

void ZLuaDeviceDriverProcessor::zpurge(std::initializer_list<EventKind> kinds, int id)
{
    const std::lock_guard<std::mutex> lock(queueMutex);
    queue.erase(std::remove_if(queue.begin(), queue.end(),
                               [&](const Event& e)
                               {
                                   if (e.id != id || std::find(kinds.begin(), kinds.end(), e.kind) == kinds.end())
                                       return false;
                                   queuedEventBytes -= zeventBytes(e);
                                   return true;
                               }),
                queue.end());
}

void ZLuaDeviceDriverProcessor::ZtcpLuaConnectionCreatedHandler(int serverID, int connectionID, ZTCPProcessor*, int)
{
    zqueue({EventKind::tcpCreated, serverID, connectionID});
}

void ZLuaDeviceDriverProcessor::ZtcpLuaConnectionRemovedHandler(int serverID, int connectionID, ZTCPProcessor*, int)
{
    zqueue({EventKind::tcpClosed, serverID, connectionID});
}

void ZLuaDeviceDriverProcessor::ZtcpLuaMessageHandler(int serverID, int connectionID, juce::MemoryBlock& data,
                                                      unsigned int size)
{
    Event event{EventKind::tcpMessage, serverID, connectionID};
    event.data.append(data.getData(), juce::jmin<size_t>(size, data.getSize()));
    zqueue(std::move(event));
}

void ZLuaDeviceDriverProcessor::ZtcpLuaClientMessageHandler(int clientID, void* data, int size)
{
    Event event{EventKind::tcpClientMessage, clientID};
    if (data != nullptr && size > 0)
        event.data.append(data, (size_t) size);
    zqueue(std::move(event));
}

void ZLuaDeviceDriverProcessor::ZudpLuaMessageHandler(int serverID, juce::MemoryBlock& data, unsigned int size)
{
    Event event{EventKind::udpMessage, serverID};
    event.data.append(data.getData(), juce::jmin<size_t>(size, data.getSize()));
    zqueue(std::move(event));
}

void ZLuaDeviceDriverProcessor::ZURLCompleted(int clientID, juce::int64, const juce::String&, bool, int status,
                                              bool& json, const juce::String& reply)
{
    Event event{EventKind::urlReply, clientID};
    event.text = reply;
    event.status = status;
    event.json = json;
    {
        // The worker's JSON of this reply (written by this thread), kept with the event.
        const std::lock_guard<std::mutex> lock(queueMutex);
        const auto found = urlClientLookup.find(clientID);
        if (found != urlClientLookup.end())
            event.jsonValue = found->second->backgroundJson;
    }
    zqueue(std::move(event));
}

void ZLuaDeviceDriverProcessor::ZHTTPAsyncMessageHandler(int clientID, juce::int64, int status,
                                                         const juce::String& text)
{
    Event event{EventKind::httpReply, clientID};
    event.text = text;
    event.status = status;
    zqueue(std::move(event));
}

void ZLuaDeviceDriverProcessor::run()
{
    // A pending timer tick and the queued events take turns, so neither starves the other.
    while (!threadShouldExit() && !stopFlag.load())
    {
        // The driver's start comes before any tick or event.
        if (startPending.load())
        {
            while (!luaLock.tryEnter())
            {
                if (threadShouldExit() || stopFlag.load())
                    return;
                queued.wait(1);
            }
            if (startPending.exchange(false))
                zrunStart();
            luaLock.exit();
            startDone.signal();
            continue;
        }
        const bool tick = tickPending.load();
        Event event;
        event.id = -1;
        {
            const std::lock_guard<std::mutex> lock(queueMutex);
            if (!queue.empty())
            {
                event = std::move(queue.front());
                queue.pop_front();
                queuedEventBytes -= zeventBytes(event);
            }
        }
        if (!tick && event.id == -1)
        {
            queued.wait(50);
            continue;
        }
        // Waits for the Lua lock without ever keeping a stop waiting.
        while (!luaLock.tryEnter())
        {
            if (threadShouldExit() || stopFlag.load())
                return;
            queued.wait(1);
        }
        if (const int dropped = droppedEvents.exchange(0); dropped > 0 && luaState != nullptr)
            ZConsoleLog("*** Error *** " + juce::String(dropped) + " replies or messages dropped: more than " +
                        juce::String((juce::int64) C_maxQueuedEventBytes) + " bytes or " +
                        juce::String((juce::int64) C_maxQueuedEvents) + " waiting\n");
        if (tick)
            zrunTick();
        if (event.id != -1 && zisLive(event))
            zdeliver(event);
        luaLock.exit();
    }
}

bool ZLuaDeviceDriverProcessor::zisLive(const Event& event) const
{
    if (luaState == nullptr || stopFlag.load())
        return false;
    switch (event.kind)
    {
    case EventKind::tcpCreated:
    case EventKind::tcpClosed:
    case EventKind::tcpMessage:
        return tcpServers.count(event.id) != 0;
    case EventKind::tcpClientMessage:
        return tcpClients.count(event.id) != 0;
    case EventKind::udpMessage:
        return udpServers.count(event.id) != 0;
    case EventKind::urlReply:
        return urlClients.count(event.id) != 0;
    case EventKind::httpReply:
        return httpClients.count(event.id) != 0;
    case EventKind::uiUpdated:
        return true;
    }
    return false;
}

void ZLuaDeviceDriverProcessor::zdeliver(Event& event)
{
    auto pushData = [&]
    { lua_pushlstring(luaState, static_cast<const char*>(event.data.getData()), event.data.getSize()); };
    switch (event.kind)
    {
    case EventKind::tcpCreated:
    case EventKind::tcpClosed:
    {
        const char* name = event.kind == EventKind::tcpCreated ? "LuaTCPServerConnectionCreatedCallback"
                                                               : "LuaTCPServerConnectionClosedCallback";
        lua_getglobal(luaState, name);
        lua_pushnumber(luaState, (lua_Number) event.id);
        lua_pushnumber(luaState, (lua_Number) event.connectionID);
        return zcallCallback(name, 2);
    }
    case EventKind::tcpMessage:
        lua_getglobal(luaState, "LuaTCPServerMessageReceivedCallback");
        lua_pushnumber(luaState, (lua_Number) event.id);
        lua_pushnumber(luaState, (lua_Number) event.connectionID);
        pushData();
        return zcallCallback("LuaTCPServerMessageReceivedCallback", 3);
    case EventKind::tcpClientMessage:
        lua_getglobal(luaState, "LuaTCPClientMessageReceivedCallback");
        lua_pushnumber(luaState, (lua_Number) event.id);
        pushData();
        return zcallCallback("LuaTCPClientMessageReceivedCallback", 2);
    case EventKind::udpMessage:
        lua_getglobal(luaState, "LuaUDPServerMessageReceivedCallback");
        lua_pushnumber(luaState, (lua_Number) event.id);
        pushData();
        return zcallCallback("LuaUDPServerMessageReceivedCallback", 2);
    case EventKind::urlReply:
    {
        replyCallbackFlag = true;
        deliveredJson = &event.jsonValue;
        lua_getglobal(luaState, "LuaURLReplyCallback");
        lua_pushnumber(luaState, (lua_Number) event.id);
        ZLuaSandbox::ZpushText(luaState, event.text);
        lua_pushnumber(luaState, (lua_Number) event.status);
        lua_pushboolean(luaState, event.json ? 1 : 0);
        zcallCallback("LuaURLReplyCallback", 4);
        deliveredJson = nullptr;
        replyCallbackFlag = false;
        return;
    }
    case EventKind::httpReply:
        replyCallbackFlag = true;
        lua_getglobal(luaState, "LuaHTTPReplyCallback");
        lua_pushnumber(luaState, (lua_Number) event.id);
        ZLuaSandbox::ZpushText(luaState, event.text);
        lua_pushnumber(luaState, (lua_Number) event.status);
        zcallCallback("LuaHTTPReplyCallback", 3);
        replyCallbackFlag = false;
        return;
    case EventKind::uiUpdated:
        return ZrunUIUpdatedCallback(event.text, event.value);
    }
}

int ZLuaDeviceDriverProcessor::ZgetOpenCount() const
{
    return (int) (tcpServers.size() + tcpClients.size() + udpServers.size() + urlClients.size() + httpClients.size()) +
           (udpClient != nullptr ? 1 : 0);
}

juce::int64 ZLuaDeviceDriverProcessor::zsyncTimeoutMs() const
{
    return luaState != nullptr ? juce::jmax(100, ZLuaSandbox::ZEntryGuard::ZremainingMs(luaState)) : 5000;
}

bool ZLuaDeviceDriverProcessor::zmayMake(const char* operation, size_t open, int limit, const char* what,
                                         int descriptors)
{
    if (open >= (size_t) limit)
    {
        ZConsoleLog("*** Error *** " + juce::String(operation) + ": more than " + juce::String(limit) + " " + what +
                    ", refused\n");
        return false;
    }
    if (!ZOpenFiles::ZleavesReserve(descriptors, "Lua driver"))
    {
        ZConsoleLog("*** Error *** " + juce::String(operation) +
                    ": the open files left are kept for saves and devices, refused\n");
        return false;
    }
    return true;
}

bool ZLuaDeviceDriverProcessor::ztakeRequest(const char* operation, juce::int64 bytes)
{
    if (requestBudget->Ztake(bytes))
        return true;
    ZConsoleLog("*** Error *** " + juce::String(operation) + ": more than " + juce::String(C_maxWaitingRequests) +
                " background requests or " + juce::String(C_maxWaitingRequestBytes) + " bytes waiting, refused\n");
    return false;
}

// ---- TCP servers

int ZLuaDeviceDriverProcessor::ZTCPServerSetup(int port, int idleMs)
{
    if (port < 1)
    {
        ZConsoleLog("ZTCPServerSetup: Error setup TCP server at Port : " + juce::String(port));
        return 0;
    }
    if (!zmayMake("ZTCPServerSetup", tcpServers.size(), C_maxTCPServers, "TCP servers", 1))
        return 0;
    bool ok = false;
    auto server = std::make_unique<ZTCPLuaServer>(port, ok, addressFacing(deviceIP));
    if (!ok)
    {
        ZConsoleLog("ZTCPServerSetup: Error creating TCP Server Port : " + juce::String(port));
        return 0;
    }
    const int id = (int) tcpServerIDs.ZnextID(server.get());
    server->c_serverID = id;
    server->c_luaListenerList.add(this);
    server->c_idleTimeout = idleMs;
    server->startThread();
    tcpServers[id] = std::move(server);
    return id;
}

bool ZLuaDeviceDriverProcessor::ZTCPServerClose(int serverID)
{
    if (zfind(tcpServers, serverID, "ZTCPServerClose: Error cannot find server ID : ",
              "ZTCPServerClose: Error detected null server object for server ID : ") == nullptr)
        return false;
    std::unique_ptr<ZTCPLuaServer> server = std::move(tcpServers[serverID]);
    tcpServers.erase(serverID);
    tcpServerIDs.ZreleaseID((juce::uint32) serverID);
    // No further callback from this server, not even for its open connections.
    server->c_luaListenerList.remove(this);
    zpurge({EventKind::tcpCreated, EventKind::tcpClosed, EventKind::tcpMessage}, serverID);
    server->ZstopServer();
    server->ZstopThread();
    return true;
}

bool ZLuaDeviceDriverProcessor::ZTCPServerReplyMessage(int serverID, int connectionID, const void* data, int length)
{
    auto* server = zfind(tcpServers, serverID, "ZTCPServerReplyMessage: Error cannot find server ID : ",
                         "ZTCPServerReplyMessage: Error detected null server object for server ID : ");
    return server != nullptr &&
           server->ZsendMessageToConnection(connectionID, data, (unsigned int) juce::jmax(0, length));
}

// ---- TCP clients

int ZLuaDeviceDriverProcessor::ZTCPClientSetup(const juce::String& address, int port, int idleMs)
{
    if (port < 1 || address.isEmpty())
    {
        ZConsoleLog("ZTCPClientSetup: Invalid TCP IP and Port : " + address + ":" + juce::String(port));
        return 0;
    }
    if (!zmayMake("ZTCPClientSetup", tcpClients.size(), C_maxTCPClients, "TCP clients", 1))
        return 0;
    auto client = std::make_unique<ZTCPLuaClient>(address, port, idleMs);
    const int id = (int) tcpClientIDs.ZnextID(client.get());
    client->clientID = id;
    client->ZaddListener(this);
    client->ZstartClient();
    tcpClients[id] = std::move(client);
    return id;
}

bool ZLuaDeviceDriverProcessor::ZTCPClientClose(int clientID)
{
    if (zfind(tcpClients, clientID, "ZTCPClientClose: Error cannot find client ID : ",
              "ZTCPClientClose: Error detected null client object for client ID : ") == nullptr)
        return false;
    std::unique_ptr<ZTCPLuaClient> client = std::move(tcpClients[clientID]);
    tcpClients.erase(clientID);
    tcpClientIDs.ZreleaseID((juce::uint32) clientID);
    client->ZremoveListener(this);
    zpurge({EventKind::tcpClientMessage}, clientID);
    client->ZinactivateConnections();
    client->ZstopClient();
    return true;
}

bool ZLuaDeviceDriverProcessor::ZTCPClientIsConnected(int clientID)
{
    auto* client = zfind(tcpClients, clientID, "ZTCPClientIsConnected: Error cannot find client ID : ",
                         "ZTCPClientIsConnected: Error detected null client object for client ID : ");
    return client != nullptr && client->ZisConnected();
}

bool ZLuaDeviceDriverProcessor::ZTCPClientSendMessage(int clientID, const void* data, int length)
{
    auto* client = zfind(tcpClients, clientID, "ZTCPClientSendMessage: Error cannot find client ID : ",
                         "ZTCPClientSendMessage: Error detected null client object for client ID : ");
    return client != nullptr && client->ZsendMessage(data, (unsigned int) juce::jmax(0, length));
}

// ---- UDP

int ZLuaDeviceDriverProcessor::ZUDPServerSetup(int port)
{
    if (port < 1)
    {
        ZConsoleLog("ZUDPServerSetup: Invalid UDP Server Port : " + juce::String(port));
        return 0;
    }
    if (!zmayMake("ZUDPServerSetup", udpServers.size(), C_maxUDPServers, "UDP servers", 1))
        return 0;
    bool ok = false;
    auto server = std::make_unique<ZUDPLuaServer>(port, ok, addressFacing(deviceIP));
    if (!ok)
    {
        ZConsoleLog("ZUDPServerSetup: Error creating UDP Server Port : " + juce::String(port));
        return 0;
    }
    const int id = (int) udpServerIDs.ZnextID(server.get());
    server->luaServerID = id;
    server->luaListeners.add(this);
    server->startThread();
    udpServers[id] = std::move(server);
    return id;
}

bool ZLuaDeviceDriverProcessor::ZUDPServerClose(int serverID)
{
    if (zfind(udpServers, serverID, "ZUDPServerClose: Error cannot find server ID : ",
              "ZUDPServerClose: Error detected null server object for server ID : ") == nullptr)
        return false;
    std::unique_ptr<ZUDPLuaServer> server = std::move(udpServers[serverID]);
    udpServers.erase(serverID);
    udpServerIDs.ZreleaseID((juce::uint32) serverID);
    server->luaListeners.remove(this);
    zpurge({EventKind::udpMessage}, serverID);
    // The receive loop first, so no datagram starts a processor after the processors stop.
    server->ZstopThread();
    server->ZstopServer();
    return true;
}

bool ZLuaDeviceDriverProcessor::ZUDPServerSendMessage(int serverID, const juce::String& address, int port,
                                                      const void* data, int length)
{
    auto* server = zfind(udpServers, serverID, "ZUDPServerSendMessage: Error cannot find server ID : ",
                         "ZUDPServerSendMessage: Error detected null server object for server ID : ");
    if (server == nullptr)
        return false;
    if (length > 0 && !server->ZsendMessage(address, port, data, (unsigned int) length))
    {
        ZConsoleLog("ZUDPServerSendMessage: Error sending UDP message to remote " + address + ":" + juce::String(port));
        return false;
    }
    return true;
}

bool ZLuaDeviceDriverProcessor::ZUDPClientSendMessage(const juce::String& address, int remotePort, int localPort,
                                                      const void* data, int length)
{
    if (udpClient == nullptr)
    {
        udpClient = std::make_unique<ZUDPClient>();
        udpClient->ZsetSocketBound(C_maxUDPSockets, "Lua driver");
        udpClient->ZstartClient();
    }
    if (!udpClient->ZsendMessage(address, remotePort, localPort, data, (unsigned int) juce::jmax(0, length)))
    {
        if (udpClient->ZwasSocketRefused())
        {
            ZConsoleLog("*** Error *** ZUDPClientSendMessage: more than " + juce::String(C_maxUDPSockets) +
                        " UDP sockets, or the open files left are kept for saves and devices; " + address + ":" +
                        juce::String(remotePort) + " refused\n");
            return false;
        }
        ZConsoleLog("ZUDPClientSendMessage: Error sending UDP message to remote " + address + ":" +
                    juce::String(remotePort));
        return false;
    }
    return true;
}

// ---- URL clients

int ZLuaDeviceDriverProcessor::ZURLClientSetup()
{
    if (!zmayMake("ZURLClientSetup", urlClients.size(), C_maxURLClients, "URL clients", 2))
        return 0;
    auto client = std::make_unique<ZURLClientConnection>();
    client->ZsetBudget(requestBudget);
    const int id = (int) urlClientIDs.ZnextID(client.get());
    client->clientID = id;
    client->listeners.add(this);
    {
        const std::lock_guard<std::mutex> lock(queueMutex);
        urlClientLookup[id] = client.get();
    }
    urlClients[id] = std::move(client);
    return id;
}

bool ZLuaDeviceDriverProcessor::ZURLClientClose(int clientID)
{
    if (zfind(urlClients, clientID, "ZURLClientClose: Error cannot find client ID : ",
              "ZURLClientClose: Error detected null URL client object for client ID : ") == nullptr)
        return false;
    std::unique_ptr<ZURLClientConnection> client = std::move(urlClients[clientID]);
    urlClients.erase(clientID);
    urlClientIDs.ZreleaseID((juce::uint32) clientID);
    client->listeners.remove(this);
    {
        const std::lock_guard<std::mutex> lock(queueMutex);
        urlClientLookup.erase(clientID);
    }
    zpurge({EventKind::urlReply}, clientID);
    client->ZstopClient();
    return true;
}

juce::String ZLuaDeviceDriverProcessor::ZURLSendRequest(int clientID, const juce::String& url,
                                                        const juce::String& method, const juce::String& headers,
                                                        const juce::String& body, bool get, int& status, bool& json,
                                                        const char* operation)
{
    status = 400;
    json = false;
    const juce::String prefix = juce::String("ZLuaDeviceDriverProcessor::") + operation;
    auto* client = zfind(urlClients, clientID, (prefix + ": Error cannot find client ID : ").toRawUTF8(),
                         (prefix + ": Error detected null URL client object for client ID : ").toRawUTF8());
    if (client == nullptr)
        return {};
    return client->ZsendURLRequest(url, method, headers, body, get, (int) zsyncTimeoutMs(), status, json);
}

bool ZLuaDeviceDriverProcessor::ZURLSendBackgroundRequest(int clientID, const juce::String& url,
                                                          const juce::String& method, const juce::String& headers,
                                                          const juce::String& body, bool get, const char* operation)
{
    const juce::String prefix = juce::String("ZLuaDeviceDriverProcessor::") + operation;
    auto* client = zfind(urlClients, clientID, (prefix + ": Error cannot find client ID : ").toRawUTF8(),
                         (prefix + ": Error detected null URL client object for client ID : ").toRawUTF8());
    if (client == nullptr)
        return false;
    const juce::int64 bytes = (juce::int64) (url.getNumBytesAsUTF8() + method.getNumBytesAsUTF8() +
                                             headers.getNumBytesAsUTF8() + body.getNumBytesAsUTF8());
    return ztakeRequest(operation, bytes) && client->ZqueueRequest(url, method, headers, body, get, bytes);
}

const juce::var* ZLuaDeviceDriverProcessor::ZgetJsonForGetter(int clientID, const char* operation)
{
    const juce::String prefix(operation);
    auto* client = zfind(urlClients, clientID, (prefix + ": Error cannot find client ID : ").toRawUTF8(),
                         (prefix + ": Error detected null URL client object for client ID : ").toRawUTF8());
    if (client == nullptr)
        return nullptr;
    if (replyCallbackFlag && deliveredJson != nullptr)
        return deliveredJson;
    return &client->syncJson;
}

// ---- HTTP clients

int ZLuaDeviceDriverProcessor::ZHTTPClientSetup()
{
    if (!zmayMake("ZHTTPClientSetup", httpClients.size(), C_maxHTTPClients, "HTTP clients", 3))
        return 0;
    auto client = std::make_unique<ZURLCurlClientConnection>();
    client->ZsetBudget(requestBudget);
    const int id = (int) httpClientIDs.ZnextID(client.get());
    client->clientID = id;
    client->listeners.add(this);
    httpClients[id] = std::move(client);
    return id;
}

bool ZLuaDeviceDriverProcessor::ZHTTPClientClose(int clientID)
{
    if (zfind(httpClients, clientID, "ZHTTLClientClose: Error cannot find client ID : ",
              "ZHTTLClientClose: Error detected null URL client object for client ID : ") == nullptr)
        return false;
    std::unique_ptr<ZURLCurlClientConnection> client = std::move(httpClients[clientID]);
    httpClients.erase(clientID);
    httpClientIDs.ZreleaseID((juce::uint32) clientID);
    client->listeners.remove(this);
    zpurge({EventKind::httpReply}, clientID);
    client->ZstopClient();
    return true;
}

bool ZLuaDeviceDriverProcessor::ZHTTPSetPassword(int clientID, const juce::String& credentials)
{
    const char* text =
        "ZLuaDeviceDriverProcessor::ZHTTPClientSetPassword: Error detected null URL client object for client ID : ";
    auto* client = zfind(httpClients, clientID, text, text);
    if (client == nullptr)
        return false;
    client->ZsetCredentials(credentials);
    return true;
}

juce::String ZLuaDeviceDriverProcessor::ZHTTPSendRequest(int clientID, const juce::String& url,
                                                         const juce::String& method, const juce::String& header,
                                                         const juce::MemoryBlock& body, int& status)
{
    status = 400;
    auto* client =
        zfind(httpClients, clientID, "ZLuaDeviceDriverProcessor::ZHTTPSendRequest: Error cannot find client ID : ",
              "ZLuaDeviceDriverProcessor::ZHTTPSendRequest: Error detected null URL client object for client ID : ");
    if (client == nullptr)
        return {};
    return client->ZsendURLRequest(url, method, header, body, (int) zsyncTimeoutMs(), status);
}

bool ZLuaDeviceDriverProcessor::ZHTTPSendAsyncRequest(int clientID, const juce::String& url, const juce::String& method,
                                                      const juce::String& header, const juce::MemoryBlock& body)
{
    const char* text =
        "ZLuaDeviceDriverProcessor::ZHTTPSendAsyncRequest: Error detected null URL client object for client ID : ";
    auto* client = zfind(httpClients, clientID, text, text);
    if (client == nullptr)
        return false;
    const juce::int64 bytes = (juce::int64) (url.getNumBytesAsUTF8() + method.getNumBytesAsUTF8() +
                                             header.getNumBytesAsUTF8() + body.getSize());
    return ztakeRequest("ZHTTPSendBackgroundRequest", bytes) &&
           client->ZsendAsyncURLRequest(url, method, header, body, ZURLCurlClientConnection::C_backgroundTimeoutMs,
                                        bytes);
}

// ---- user interface values

bool ZLuaDeviceDriverProcessor::ZUIUpdateRequest(const juce::String& objectName, const juce::String& value)
{
    // Each name makes a proxy outside the script's memory bound: a driver has a bounded number.
    if (objectName.length() > C_maxObjectNameLength)
    {
        ZConsoleLog("*** Error *** ZUIUpdateRequest: object name longer than " + juce::String(C_maxObjectNameLength) +
                    " characters refused\n");
        return false;
    }
    if (value.length() > C_maxObjectValueLength)
    {
        ZConsoleLog("*** Error *** ZUIUpdateRequest: value of " + objectName + " longer than " +
                    juce::String(C_maxObjectValueLength) + " characters refused\n");
        return false;
    }
    {
        const juce::ScopedLock pl(processorLock);
        if (objectNames.count(objectName) == 0)
        {
            if ((int) objectNames.size() >= C_maxObjectNames)
            {
                const juce::ScopedUnlock ul(processorLock);
                ZConsoleLog("*** Error *** ZUIUpdateRequest: more than " + juce::String(C_maxObjectNames) +
                            " object names, " + objectName + " refused\n");
                return false;
            }
            objectNames.insert(objectName);
        }
    }
    juce::var variant(value);
    ZDSPProxy* proxy = nullptr;
    ZLuaDriverParameters::ZwithObjectParameter(
        deviceIP, objectName, driverDefinition != nullptr ? driverDefinition->definitionID : 0, true,
        [&](ZDSPGenericParameterID* parameter)
        {
            listeners.callNewestFirst([&](ZLuaDeviceDriverListener& listener)
                                      { listener.ZLuaDeviceDriverDataUpdated(parameter, variant, true, proxy); });
        });
    if (proxy == nullptr)
        return true;
    // The proxy comes with one use for this processor, kept once per proxy until the end.
    const juce::ScopedLock pl(processorLock);
    if (std::find(proxyList.begin(), proxyList.end(), proxy) == proxyList.end())
        proxyList.push_back(proxy);
    else
        proxy->ZreleaseUse();
    return true;
}

juce::String ZLuaDeviceDriverProcessor::ZUIGetStatus(const juce::String& objectName)
{
    juce::var variant;
    ZLuaDriverParameters::ZwithObjectParameter(deviceIP, objectName, 0, false,
                                               [&](ZDSPGenericParameterID* parameter)
                                               {
                                                   listeners.callNewestFirst(
                                                       [&](ZLuaDeviceDriverListener& listener)
                                                       { listener.ZLuaDeviceDriverDataGetState(parameter, variant); });
                                               });
    return variant.toString();
}

// ---- clean-up

void ZLuaDeviceDriverProcessor::zcleanupAllServersAndClients()
{
    for (auto& entry : tcpServers)
        if (entry.second != nullptr)
        {
            entry.second->c_luaListenerList.remove(this);
            entry.second->ZstopServer();
            entry.second->ZstopThread();
        }
    releaseAll(tcpServers, tcpServerIDs);
    for (auto& entry : tcpClients)
        if (entry.second != nullptr)
        {
            entry.second->ZremoveListener(this);
            entry.second->ZinactivateConnections();
            entry.second->ZstopClient();
        }
    releaseAll(tcpClients, tcpClientIDs);
    for (auto& entry : udpServers)
        if (entry.second != nullptr)
        {
            entry.second->luaListeners.remove(this);
            entry.second->ZstopThread();
            entry.second->ZstopServer();
        }
    releaseAll(udpServers, udpServerIDs);
    if (udpClient != nullptr)
    {
        udpClient->ZstopClient();
        udpClient.reset();
    }
    for (auto& entry : urlClients)
        if (entry.second != nullptr)
        {
            entry.second->listeners.remove(this);
            entry.second->ZstopClient();
        }
    {
        const std::lock_guard<std::mutex> lock(queueMutex);
        urlClientLookup.clear();
    }
    releaseAll(urlClients, urlClientIDs);
    for (auto& entry : httpClients)
        if (entry.second != nullptr)
        {
            entry.second->listeners.remove(this);
            entry.second->ZstopClient();
        }
    releaseAll(httpClients, httpClientIDs);
    const std::lock_guard<std::mutex> lock(queueMutex);
    queue.clear();
    queuedEventBytes = 0;
}
