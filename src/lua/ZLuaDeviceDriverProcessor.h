#pragma once
// One driven device: its Lua state, script timer, console log, and the servers and clients
// its script opened. Script code runs under the processor's own Lua lock (one per state, so a
// driver held up by its script holds up no other), all of it on the processor's own thread: its
// start (chunk and initialization), timer ticks, users' changes and network events. Network, URL
// and HTTP threads never wait for that lock: they queue their events
// and the processor's own thread delivers them, so closing a server or client from a callback
// (or while one is waiting) returns promptly, and a closed one gets no further callback.
#include "core/ZListenerList.h"
#include "core/ZUnique32BitID.h"
#include "lua/ZLuaDriverParameters.h"
#include "proxy/ZDeviceDriverInterface.h"
#include "network/transport/ZNetworkTypes.h"
#include "network/transport/ZURLClient.h"

#include <atomic>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

struct lua_State;
class ZDeviceGenericParameterID;
class ZLuaDeviceDriverDefinition;
class ZTCPLuaServer;
class ZTCPLuaClient;
class ZUDPLuaServer;
class ZUDPClient;

class ZLuaDeviceDriverProcessor : public ZLuaNetworkListener, public ZURLConnectionListener, public juce::Thread
{
public:
    ZLuaDeviceDriverProcessor(const juce::String& deviceIP, ZLuaDeviceDriverDefinition* definition,
                              ZDeviceGenericParameterID* deviceParameters);
    ~ZLuaDeviceDriverProcessor() override;

    // ---- network events (any thread; queued for the processor's thread) ----
    void ZtcpLuaConnectionCreatedHandler(int serverID, int connectionID, ZTCPProcessor*, int port) override;
    void ZtcpLuaConnectionRemovedHandler(int serverID, int connectionID, ZTCPProcessor*, int port) override;
    void ZtcpLuaMessageHandler(int serverID, int connectionID, juce::MemoryBlock& data, unsigned int size) override;
    void ZtcpLuaClientMessageHandler(int clientID, void* data, int size) override;
    void ZudpLuaMessageHandler(int serverID, juce::MemoryBlock& data, unsigned int size) override;
    void ZURLCompleted(int clientID, juce::int64 tag, const juce::String& url, bool get, int status, bool& json,
                       const juce::String& reply) override;
    void ZHTTPAsyncMessageHandler(int clientID, juce::int64 tag, int status, const juce::String& text) override;

    void run() override;

    // Hands the driver's start to the processor's thread, which creates the Lua state and runs the
    // script's chunk and LuaDriverInitialization (under the Lua lock) before any tick or event.
    // Returns at once; what the start reads of the definition and device is copied first.
    void ZstartProcessor(int id);
    // Waits until the start handed over last has run (or the processor stopped); false on time-out.
    bool ZwaitForStart(int timeoutMs);
    // Stops everything the script opened and starts again with the given script.
    void ZrestartProcessor(const juce::String& script);
    // Stops the timer, the delivery thread and every server and client (before deletion).
    void ZstopProcessing();

    void ZaddDataUpdatedListener(ZLuaDeviceDriverListener* listener) { listeners.add(listener); }
    void ZremoveDataUpdatedListener(ZLuaDeviceDriverListener* listener) { listeners.remove(listener); }

    // Appends to the console log (trimmed to its last part past 3000 characters) and tells the
    // listeners. A text is cut to C_maxLogText characters and the driver writes at most
    // C_maxLogLinesPerSecond texts a second; the first one after a second with more tells how
    // many were dropped. Callers hold the processor's Lua lock.
    void ZConsoleLog(juce::String text);
    // The same cut and budget (a budget of its own) for the application log.
    void ZapplicationLog(const juce::String& text);
    static void ZZorvanZadudediLog(const juce::String& text);
    // The text cut to C_maxLogText characters, marked when cut.
    static juce::String ZcapLogText(const juce::String& text);
    static constexpr int C_maxLogText = 1000;
    // Bytes of a Lua string read for a log text (4 per character at most).
    static constexpr size_t C_maxLogTextBytes = 4 * C_maxLogText + 4;
    static constexpr int C_maxLogLinesPerSecond = 50;
    juce::String ZgetConsoleLog() const;
    void ZclearConsoleLog();

    // Pops the top of the Lua stack; true with its text when it is a string or a number.
    bool zgetStringFromStack(juce::String& text);

    // The user changed a value of this device: LuaUIUpdatedCallback is called on the processor's
    // thread (queued; never waits for the Lua lock).
    void ZcallUIUpdatedCallback(const juce::String& objectName, const juce::String& value);
    // Calls LuaUIUpdatedCallback on the calling thread, waiting for the Lua lock (the delivery
    // of a queued change; benches).
    void ZrunUIUpdatedCallback(const juce::String& objectName, const juce::String& value);

    // ---- script timer ----
    // Stores the interval (0 stops) and arms the timer one interval from now.
    void ZsetTimerInterval(int intervalMs);
    int ZgetTimerInterval() const { return timerInterval.load(); }
    // Called by the manager's timer service (the message thread): hands a due tick to the
    // processor's thread, which runs LuaTimerCallback; never waits. One tick waits at most, and the
    // next is due one interval after a tick ends, or as long as the tick took if that is longer,
    // so a driver's ticks take at most half of its thread.
    void ZserviceTimer(juce::int64 nowMs);
    // A tick handed to the processor's thread and not yet run (for tests).
    bool ZisTickPending() const { return tickPending.load(); }

    // ---- script functions' work (called under the processor's Lua lock) ----
    int ZTCPServerSetup(int port, int idleMs);
    bool ZTCPServerClose(int serverID);
    bool ZTCPServerReplyMessage(int serverID, int connectionID, const void* data, int length);
    int ZTCPClientSetup(const juce::String& address, int port, int idleMs);
    bool ZTCPClientClose(int clientID);
    bool ZTCPClientIsConnected(int clientID);
    bool ZTCPClientSendMessage(int clientID, const void* data, int length);
    int ZUDPServerSetup(int port);
    bool ZUDPServerClose(int serverID);
    bool ZUDPServerSendMessage(int serverID, const juce::String& address, int port, const void* data, int length);
    bool ZUDPClientSendMessage(const juce::String& address, int remotePort, int localPort, const void* data,
                               int length);
    int ZURLClientSetup();
    bool ZURLClientClose(int clientID);
    juce::String ZURLSendRequest(int clientID, const juce::String& url, const juce::String& method,
                                 const juce::String& headers, const juce::String& body, bool get, int& status,
                                 bool& json, const char* operation);
    bool ZURLSendBackgroundRequest(int clientID, const juce::String& url, const juce::String& method,
                                   const juce::String& headers, const juce::String& body, bool get,
                                   const char* operation);
    // The JSON value the getters read: the reply being delivered inside a reply callback, else
    // the client's last synchronous reply. Null (with the console line) for an unknown client.
    const juce::var* ZgetJsonForGetter(int clientID, const char* operation);
    int ZHTTPClientSetup();
    bool ZHTTPClientClose(int clientID);
    bool ZHTTPSetPassword(int clientID, const juce::String& credentials);
    juce::String ZHTTPSendRequest(int clientID, const juce::String& url, const juce::String& method,
                                  const juce::String& header, const juce::MemoryBlock& body, int& status);
    bool ZHTTPSendAsyncRequest(int clientID, const juce::String& url, const juce::String& method,
                               const juce::String& header, const juce::MemoryBlock& body);
    // Pushes a value to the object name's proxy; false for a name past the driver's bound.
    bool ZUIUpdateRequest(const juce::String& objectName, const juce::String& value);
    // Object names (so proxies) a driver may give values, the longest name and the longest value.
    static constexpr int C_maxObjectNames = 1024;
    static constexpr int C_maxObjectNameLength = 256;
    static constexpr int C_maxObjectValueLength = 4096;
    juce::String ZUIGetStatus(const juce::String& objectName);

    // What one driver may hold at once outside its script's memory: more is refused with a
    // console line, and all of it goes with the driver. A new server, client or socket is also
    // refused while the open files left are the reserve kept for saves and devices.
    static constexpr int C_maxTCPServers = 8;
    static constexpr int C_maxTCPClients = 32;
    static constexpr int C_maxUDPServers = 8;
    static constexpr int C_maxUDPSockets = 32;
    static constexpr int C_maxURLClients = 16;
    static constexpr int C_maxHTTPClients = 16;
    // Background requests waiting or under way, and their bytes (URL, method, headers, body).
    static constexpr int C_maxWaitingRequests = 256;
    static constexpr juce::int64 C_maxWaitingRequestBytes = 8 << 20;
    // Bytes of the events (replies and messages) waiting for the script; more are dropped and
    // the script's console tells how many.
    static constexpr size_t C_maxQueuedEventBytes = 16 << 20;
    const ZRequestBudget& ZgetRequestBudget() const { return *requestBudget; }
    size_t ZgetQueuedEventBytes() const;

    // Closes every server and client of the script (under the processor's Lua lock).
    void zcleanupAllServersAndClients();

    // Open servers and clients of each kind, and sockets in all (for tests and checks).
    int ZgetOpenCount() const;

    int processorID = 0;
    const juce::String deviceIP;
    ZDeviceGenericParameterID* deviceParameters;
    ZLuaDeviceDriverDefinition* driverDefinition;
    // Written under luaLock; read by other drivers' script functions checking an ID is theirs.
    std::atomic<lua_State*> luaState{nullptr};
    // Held around every entry into this processor's state and around closing it (recursive).
    juce::CriticalSection luaLock;
    std::atomic<bool> stopFlag{false};
    bool replyCallbackFlag = false;
    juce::String scriptOverride;

private:
    enum class EventKind
    {
        tcpCreated,
        tcpClosed,
        tcpMessage,
        tcpClientMessage,
        udpMessage,
        urlReply,
        httpReply,
        uiUpdated
    };
    struct Event
    {
        Event() = default;
        Event(EventKind k, int i, int c = 0) : kind(k), id(i), connectionID(c) {}
        EventKind kind = EventKind::tcpCreated;
        int id = 0;
        int connectionID = 0;
        juce::MemoryBlock data;
        juce::String text;
        juce::String value;
        int status = 0;
        bool json = false;
        juce::var jsonValue;
    };
    void zqueue(Event event);
    // Drops queued events of a server or client being closed (after it stopped reporting).
    void zpurge(std::initializer_list<EventKind> kinds, int id);
    void zdeliver(Event& event);
    bool zisLive(const Event& event) const;
    // Calls the named global with the pushed arguments; logs a failure to the console.
    void zcallCallback(const char* name, int nargs);
    // The Lua state's main thread is this processor's (scripts reach only their own processor).
    void zcloseState();
    void zlogLookupFailure(const char* text, int id);
    // The entry of the ID; logs missing (no entry) or empty (entry without object, removed).
    template <typename Map>
    auto zfind(Map& map, int id, const char* missing, const char* empty) -> decltype(map.begin()->second.get())
    {
        const auto found = map.find(id);
        if (found == map.end())
        {
            zlogLookupFailure(missing, id);
            return nullptr;
        }
        if (found->second == nullptr)
        {
            map.erase(found);
            zlogLookupFailure(empty, id);
            return nullptr;
        }
        return found->second.get();
    }
    juce::int64 zsyncTimeoutMs() const;
    // Whether one more of a kind the driver holds `open` of may be made, opening about
    // `descriptors` files; a console line for the operation tells why not.
    bool zmayMake(const char* operation, size_t open, int limit, const char* what, int descriptors);
    // Takes a background request of the bytes from the budget; a console line when it is spent.
    bool ztakeRequest(const char* operation, juce::int64 bytes);
    static size_t zeventBytes(const Event& event);

    ZUnique32BitID tcpServerIDs, tcpClientIDs, udpServerIDs, urlClientIDs, httpClientIDs;
    std::map<int, std::unique_ptr<ZTCPLuaServer>> tcpServers;
    std::map<int, std::unique_ptr<ZTCPLuaClient>> tcpClients;
    std::map<int, std::unique_ptr<ZUDPLuaServer>> udpServers;
    std::unique_ptr<ZUDPClient> udpClient;
    std::map<int, std::unique_ptr<ZURLClientConnection>> urlClients;
    std::map<int, std::unique_ptr<ZURLCurlClientConnection>> httpClients;
    const juce::var* deliveredJson = nullptr;

    // Lines written in the current second, and lines dropped (under logLock).
    struct LineBudget
    {
        juce::int64 secondStartMs = -1;
        int lines = 0;
        int dropped = 0;
    };
    // True when a line may be written; note receives the count of lines dropped before it.
    static bool zadmitLine(LineBudget& budget, juce::String& note, const char* what);

    mutable juce::CriticalSection logLock;
    juce::String consoleLog;
    LineBudget consoleBudget, applicationBudget;

    // Runs the pending tick (on the processor's thread, under the Lua lock).
    void zrunTick();
    // Runs the handed-over start (on the processor's thread, under the Lua lock).
    void zrunStart();
    // One protected entry of the start, ended at once by a stop however near its beginning.
    int zstartEntry(int nargs);

    // The start's copy of the script and the device's values (written before the thread starts).
    juce::String startScript;
    std::vector<ZLuaDriverParameters::ZStartValue> startValues;
    std::atomic<bool> startPending{false};
    juce::WaitableEvent startDone{true};

    std::atomic<int> timerInterval{0};
    std::atomic<juce::int64> timerDue{-1};
    std::atomic<bool> tickPending{false};

    ZListenerList<ZLuaDeviceDriverListener> listeners;
    juce::CriticalSection processorLock;
    std::vector<ZDSPProxy*> proxyList;
    // Object names given values, at most C_maxObjectNames (under processorLock).
    std::set<juce::String> objectNames;

    mutable std::mutex queueMutex;
    std::deque<Event> queue;
    std::map<int, ZURLClientConnection*> urlClientLookup; // under queueMutex, for the workers
    juce::WaitableEvent queued;
    static constexpr size_t C_maxQueuedEvents = 10000;
    size_t queuedEventBytes = 0;       // under queueMutex
    std::atomic<int> droppedEvents{0}; // told by the processor's thread
    std::shared_ptr<ZRequestBudget> requestBudget;

    JUCE_DECLARE_NON_COPYABLE(ZLuaDeviceDriverProcessor)
};
