#pragma once
// Request-and-reply TCP client: one cached connection per peer, exchanges on the caller's
// thread, idle connections closed on the network tick.
#include "network/transport/ZNetworkTimer.h"
#include "network/transport/ZNetworkTypes.h"

#include <map>

// One cached TCP connection. stateLock is held for a whole send or exchange.
class ZTCPClientConnection
{
public:
    ZTCPClientConnection(const juce::String& address, int port);
    ~ZTCPClientConnection();

    // Connects within the connect time-out; called without any client lock.
    bool Zconnect();
    // The last connect gave up at a first contact's short wait (not refused, not its own time).
    bool ZwasConnectCutShort() const { return connectCutShort; }
    // Writes the bytes with up to three attempts; true when all were written.
    bool ZsendMessage(const void* data, unsigned int size);
    void ZcloseConnection();
    bool ZisActive() const { return active.load(); }
    int ZgetUseCount() const { return useCount.load(); }

    juce::String remoteAddress;
    int remotePort = 0;
    std::unique_ptr<juce::StreamingSocket> socket;
    std::atomic<int> idleTime{0};
    std::atomic<int> useCount{0};
    std::atomic<bool> active{false};
    std::atomic<bool> closeWhenIdle{true};
    juce::CriticalSection stateLock;

private:
    bool connectCutShort = false;
    // Closes and deletes the socket and marks the connection inactive; stateLock held.
    void zdropSocket();
};

class ZTCPClient : public ZNetworkTimerListener
{
public:
    // who: the family named when a new connection is refused for the open-file reserve.
    explicit ZTCPClient(const char* who = "TCP");
    ~ZTCPClient() override;

    // Registers with the network tick and accepts look-ups.
    void ZstartClient();
    // Sends without waiting for a reply; true when every byte was handed to the system.
    bool ZsendMessage(const juce::String& address, int port, bool closeWhenIdle, const void* data, unsigned int size);
    // One exchange: -1 when no connection, a failed send, a stop or an exception; 0 when no reply
    // was awaited or the cached connection was inactive; else the reply bytes stored.
    int ZsendMessageAndGetReply(const juce::String& address, int port, bool closeWhenIdle, const void* data,
                                unsigned int size, void* reply, unsigned int replyCapacity, bool flushPendingInput,
                                bool useTerminator, unsigned char terminator);
    // Whether a connection to the peer can be made within the connect time-out.
    static bool ZtestTCPConnection(const juce::String& address, int port);
    // Refuses further look-ups, wakes waiting exchanges and returns once no connection is in
    // use and all are closed.
    void ZstopClient();
    void ZtimerCallback() override;

    // Finds or opens the connection with its use count raised; null when none can be had.
    ZTCPClientConnection* zgetConnection(const juce::String& address, int port, bool closeWhenIdle);
    // Gives a connection from zgetConnection back.
    void zreleaseConnection(ZTCPClientConnection* connection);
    // Clears every connection's close-when-idle flag (going offline keeps nothing open longer).
    void ZclearKeepOpen();

    bool ZisRunning() const { return running.load(); }
    int ZgetConnectionCount() const;
    bool ZisRefused(const juce::String& address, int port) const;

    std::atomic<int> idleLimit{2000};

private:
    int zexchange(ZTCPClientConnection& connection, const void* data, unsigned int size, unsigned char* reply,
                  unsigned int replyCapacity, bool flushPendingInput, bool useTerminator, unsigned char terminator);
    static juce::String zkey(const juce::String& address, int port);

    const char* const who;
    mutable juce::CriticalSection clientLock;
    std::map<juce::String, std::unique_ptr<ZTCPClientConnection>> connectionMap;
    std::map<juce::String, int> failedConnectMap;
    std::atomic<bool> running{false};
    std::atomic<bool> stopping{false};
};
