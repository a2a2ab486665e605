#pragma once
// Tolmar frames over TCP: one kept-alive connection per device, address and port; the client's
// few service threads read and keep alive all of them. Sends with or without waiting for the
// device's reply (with the busy rule),
// a start-up frame only on a fresh connection, and, on an asynchronous client, hands the
// frames a device pushes to the client's listeners.
#include "core/ZListenerList.h"
#include "network/transport/ZFrameBudget.h"
#include "network/transport/ZNetworkTimer.h"
#include "network/transport/ZSocketServicePool.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <deque>
#include <map>
#include <memory>
#include <set>

// Told about each complete frame (ESC to CR) a device sends; the bytes are valid during the call.
class ZTolmarProtocolListener
{
public:
    virtual ~ZTolmarProtocolListener() = default;
    virtual void ZtolmarMessageHandler(juce::uint64 deviceID, juce::String& address, int port, juce::MemoryBlock& frame,
                                       juce::uint32 length) = 0;
};

// Cuts a byte stream into frames: from an ESC to the next CR. Bytes before an ESC are dropped;
// a frame split across reads is kept until its CR comes, up to the size cap.
class ZTolmarFrameReader
{
public:
    static constexpr size_t C_initialSize = 1024;
    static constexpr size_t C_maxSize = 64u * 1024u * 1024u;
    static constexpr int C_shrinkAfter = 10;

    ZTolmarFrameReader();

    // Charges the buffer's growth beyond its first size to the budget (set before the first read).
    void ZsetBudget(std::shared_ptr<ZFrameBudget> budget) { share.ZsetBudget(std::move(budget)); }
    // Room to read into behind the held bytes. The buffer grows by half when full; a frame without
    // CR that reaches the size cap is dropped and the buffer returns to its first size. Null (room
    // 0) when the budget cannot give the grown size: the stream cannot go on.
    juce::uint8* ZgetWriteArea(size_t& room);
    void ZcommitWrite(size_t count);
    // Copies the next complete frame out (the block grows when short); false when none is complete.
    bool ZtakeFrame(juce::MemoryBlock& frame, juce::uint32& length);
    void Zclear();
    size_t ZgetHeldBytes() const { return fill; }
    size_t ZgetCapacity() const { return capacity; }

private:
    juce::HeapBlock<juce::uint8> buffer;
    size_t capacity = 0;
    size_t fill = 0;
    size_t scanned = 0; // bytes after the ESC already searched for a CR
    int shrinkCountdown = -1;
    ZFrameBudgetShare share;
};

class ZTCPTolmarClient;

// Served by one thread of the client's service pool: reads the frames an asynchronous device
// pushes and the late replies owed on a control connection, and sends the keep-alives.
class ZTCPTolmarClientConnection : public ZSocketServiceClient
{
public:
    // Keeps its own copy of the keep-alive frame; hands the frames it reads to its listeners.
    ZTCPTolmarClientConnection(ZTCPTolmarClient& client, juce::uint64 deviceID, const juce::String& address, int port,
                               bool async, const juce::uint8* keepAlive, juce::uint32 keepAliveLength);
    // By its last holder: the client, a caller using it, or a service turn of it.
    ~ZTCPTolmarClientConnection() override;

    // Connects within the connect time-out; true when connected (the connection is then active).
    bool Zconnect();
    // The last connect gave up at a first contact's short wait (not refused, not its own time).
    bool ZwasConnectCutShort() const { return connectCutShort; }
    int ZgetServiceSocket() override;
    int ZserviceTurn(bool readable) override;

    // Writes the frame, with up to three attempts and a reconnect after each.
    bool ZsendMessage(const void* data, juce::uint32 length);
    // One request and its reply frame; the reply's length or -1.
    int ZsendMessageAndGetReply(const void* data, juce::uint32 length, juce::MemoryBlock& reply,
                                juce::uint32& replyLength, int maxWaitMs);
    void ZcloseConnection();
    // Gives the connection up: it no longer reads or sends and is removed on the next tick.
    void Zrelease() { active = false; }

    bool ZisActive() const { return active.load(); }
    int ZgetUseCount() const { return useCount.load(); }

    std::atomic<int> useCount{0};
    ZListenerList<ZTolmarProtocolListener> listeners;

private:
    friend class ZTCPTolmarClient;
    bool connectCutShort = false;
    // The next frame within maxWaitMs of silence; its length or -1. Under stateLock.
    int zreadNextMessage(juce::MemoryBlock& frame, juce::uint32& length, int maxWaitMs);
    bool zwriteFrame(const void* data, juce::uint32 length);
    void zinactivate();
    // Drops replies owed to frames sent without waiting; false when the connection failed.
    bool zdropOwedReplies(int maxWaitMs);
    void zdeliver(juce::MemoryBlock& frame, juce::uint32 length);
    using Frames = std::vector<std::pair<juce::MemoryBlock, juce::uint32>>;
    // Reads what the socket holds without waiting and takes the frames due. Under stateLock.
    void zreadAvailable(Frames& frames, juce::int64 now);
    // Frees the socket's fields after a change of socket. Under stateLock.
    void zsocketChanged();
    void zowe(bool keepAlive, juce::int64 now);
    void zwake();

    ZTCPTolmarClient* client; // only in its callers' requests, which hold the client
    const juce::uint64 remoteDeviceID;
    juce::String remoteAddress;
    const int remotePort;
    const bool asyncConnection;
    const juce::MemoryBlock keepAlive;

    juce::CriticalSection stateLock;
    std::unique_ptr<juce::StreamingSocket> socket;
    ZTolmarFrameReader reader;
    // Replies owed, oldest first: dropped, or (keep-alive) handed to the listeners.
    struct OwedReply
    {
        bool keepAlive = false;
        juce::int64 sentMs = 0;
    };
    std::deque<OwedReply> owed;
    std::atomic<int> owedCount{0};
    Frames heldReplies; // keep-alive replies a request read first, for the next turn
    juce::int64 lastReadMs = 0;
    juce::int64 keepAliveDeadline = 0; // set on connect, then the service thread's
    std::atomic<int> socketHandle{-1};
    std::weak_ptr<ZSocketServicePool> servicePool;
    std::atomic<bool> active{false};
    std::atomic<bool> exitRequested{false};
    std::atomic<bool> detached{false}; // the client no longer hears from it
};

class ZTCPTolmarClient : public ZTolmarProtocolListener, public ZNetworkTimerListener
{
public:
    // A busy device is asked again at most this often.
    static constexpr int C_maxBusyResends = 10;

    ZTCPTolmarClient();
    ~ZTCPTolmarClient() override;

    // Sets the client up and marks it running; the keep-alive frame stays the caller's and must
    // outlive the client's connections. idleLimit -1 removes every unused connection each tick.
    void Zconfigure(bool async, int idleLimit, const juce::uint8* keepAlive, juce::uint32 keepAliveLength);
    void ZaddTolmarMessageListener(ZTolmarProtocolListener* listener);
    void ZremoveTolmarMessageListener(ZTolmarProtocolListener* listener);
    // Passes the frame to every listener, newest first.
    void ZtolmarMessageHandler(juce::uint64 deviceID, juce::String& address, int port, juce::MemoryBlock& frame,
                               juce::uint32 length) override;

    // Without waiting for a reply; true when every byte was written.
    bool ZsendMessage(juce::uint64 deviceID, const juce::String& address, int port, const void* data,
                      juce::uint32 length);
    // A request and its reply frame, copied into reply; the reply's length or -1. A busy reply
    // makes the client pause and ask again (bounded; -1 once the connection or client is gone).
    int ZsendMessageAndGetReply(juce::uint64 deviceID, const juce::String& address, int port, const void* data,
                                juce::uint32 length, juce::MemoryBlock& reply, juce::uint32& replyLength);
    // Sends the frame only when this call made the connection; false when there is no connection.
    bool ZsendStartupMessage(juce::uint64 deviceID, const juce::String& address, int port, const void* data,
                             juce::uint32 length);
    void ZreleaseConnection(juce::uint64 deviceID, const juce::String& address, int port);
    bool ZcheckTCPConnectionExists(juce::uint64 deviceID, const juce::String& address, int port);
    // Drops a released or failed connection nobody uses now rather than on the next tick, so a
    // new one can be made at once.
    void ZdiscardReleasedConnection(juce::uint64 deviceID, const juce::String& address, int port);
    // Ends the client: no new look-ups, every connection closed and its service threads stopped
    // (bounded); a connection still used by a caller or a late turn is freed by the last of them.
    void ZstopClient();
    // The per-tick removal of failed, released or (idle limit -1) unused connections, and the
    // count-down of refused peers. Never blocks: skipped while another thread holds the client.
    void ZtimerCallback() override;

    bool ZisRunning() const { return running.load(); }
    int ZgetConnectionCount() const;
    // Threads serving the connections (fixed while running; 0 when stopped).
    int ZgetServiceThreadCount() const;
    // True for an "Error" reply whose first segment is /Int/Error with the value "10".
    static bool ZisBusyReply(const juce::uint8* frame, juce::uint32 length);

private:
    friend class ZTCPTolmarClientConnection;
    // The connection with its use count raised, or null; created tells whether this call made it.
    std::shared_ptr<ZTCPTolmarClientConnection> zgetConnection(juce::uint64 deviceID, const juce::String& address,
                                                               int port, bool create, bool& created);
    void zgiveBack(ZTCPTolmarClientConnection* connection);
    // Waits the busy pause; false when the client stops meanwhile.
    bool zbusyPause();
    // A connection's peer: built per send without making a string.
    struct Key
    {
        juce::uint64 deviceID = 0;
        juce::String address;
        int port = 0;
        bool operator<(const Key& other) const;
    };
    using ConnectionMap = std::map<Key, std::shared_ptr<ZTCPTolmarClientConnection>>;
    // Stops serving an unused connection; false while its service turn runs. Under clientLock.
    bool zretire(ZTCPTolmarClientConnection& connection);

    mutable juce::CriticalSection clientLock;
    ConnectionMap connectionMap;
    // Connections let go at a stop that may still call this client: left at its deletion.
    std::vector<std::weak_ptr<ZTCPTolmarClientConnection>> stoppedConnections;
    std::map<Key, int> failedConnectMap;
    std::set<Key> connecting;
    std::atomic<bool> running{false};
    bool asyncClient = false;
    int idleLimit = 2000;
    const juce::uint8* keepAliveFrame = nullptr;
    juce::uint32 keepAliveLength = 0;
    juce::CriticalSection listenerLock;
    juce::Array<ZTolmarProtocolListener*> messageListeners;
    juce::WaitableEvent stopEvent{true};
    bool timerRegistered = false;
    std::shared_ptr<ZSocketServicePool> servicePool; // under clientLock
};
