#pragma once
// The TCP client of the generic protocols: one connection per device address and port; the client's few
// service threads read all of them, cut each byte stream into messages by the protocol's framing and hand
// them to the client's listeners. Sends with retries, start-up messages on a new connection, idle closing
// and a back-off after a failed connect.
#include "network/generic/ZGenericFrameBuffer.h"
#include "core/ZThreadStop.h"
#include "network/transport/ZNetworkTimer.h"
#include "network/transport/ZNetworkTypes.h"
#include "network/transport/ZSocketServicePool.h"

#include <map>
#include <set>
#include <vector>
#include <memory>

class ZTCPGenericClientConnection : public ZSocketServiceClient
{
public:
    ZTCPGenericClientConnection(const juce::String& address, int port, const ZGenericProtocolDescription* description);
    // By its last holder: the client, a caller using it, or a service turn of it.
    ~ZTCPGenericClientConnection() override;

    // Connects within the time-out (no lock held); active when connected with a description.
    bool zopen(int timeoutMs);
    // Writes the bytes, up to three attempts; false (and inactive) after the last one failed.
    bool ZsendMessage(const void* message, unsigned int length);
    // Sends and reads one framed reply into reply (C_bufferSize bytes) within the wait; its length, or -1.
    int ZsendMessageAndGetReply(const void* message, unsigned int length, unsigned char* reply, int waitMs);
    // Closing flag set, inactive, socket closed; every wait on the connection ends.
    void ZcloseConnection();
    // Served by the pool: reads what came and hands each whole message to the listeners.
    int ZgetServiceSocket() override;
    int ZserviceTurn(bool readable) override;
    // Ends the connection's waits (a start-up pause, a reply wait) at once.
    void ZwakeForStop() { stopWake.Zraise(); }
    const ZStopWake& ZgetStopWake() const { return stopWake; }

    // Takes one use when the connection is active; false otherwise.
    bool ZtakeUse();
    void ZgiveUseBack();
    int ZgetUseCount() const;
    // The lock that guards the use count (recursive); the tick try-locks it.
    const juce::CriticalSection& ZgetUseLock() const { return useLock; }

    const juce::String address;
    const int port;
    const ZGenericProtocolDescription* const description;
    std::atomic<int> idleTime{0};
    std::atomic<bool> active{false};
    std::atomic<bool> closeWhenIdle{true};
    std::atomic<bool> closing{false};
    ZListenerList<ZGenericProtocolListener> listeners;

private:
    // Reads one framed message within totalMs; stopOnQuiet ends the wait at the first quiet step. A partial
    // message stays for the next call unless no byte came for the partial-frame limit. -1 when none.
    int zreadFramedMessage(unsigned char* message, int totalMs, bool stopOnQuiet);
    void zcloseSocketLocked();
    // Asks the service thread for a turn now (bytes may be held that no poll will announce).
    void zwakeService();
    // A caller's use of the socket: the service thread keeps off it, and looks again after.
    struct ScopedExchange
    {
        explicit ScopedExchange(ZTCPGenericClientConnection& c) : connection(c) { ++connection.exchanges; }
        ~ScopedExchange()
        {
            --connection.exchanges;
            connection.zwakeService();
        }
        ZTCPGenericClientConnection& connection;
    };

    friend class ZTCPGenericClient;
    std::weak_ptr<ZSocketServicePool> servicePool; // set before it is served
    ZStopWake stopWake;
    std::atomic<int> socketHandle{-1};
    std::atomic<int> exchanges{0}; // callers reading a reply: the service thread leaves the socket alone
    std::unique_ptr<juce::StreamingSocket> socket;
    juce::CriticalSection socketLock;
    mutable juce::CriticalSection useLock;
    int useCount = 0;
    ZGenericFrameBuffer receiveBuffer;
    juce::uint32 lastDataTime = 0;
};

class ZTCPGenericClient : public ZGenericProtocolListener, public ZNetworkTimerListener
{
public:
    ZTCPGenericClient();
    ~ZTCPGenericClient() override;

    // Sets the idle limit, registers with the network tick and accepts requests.
    void ZstartClient(int idleLimitMs = 500);
    // Refuses new requests, leaves the tick, closes every connection and stops its service threads
    // within the stop limit; a connection still used by a caller or a late turn is freed by the last of
    // them, and a thread still in a turn ends by itself after it.
    void ZstopClient();
    bool ZisRunning() const { return running.load(); }

    bool ZsendMessage(const juce::String& address, int port, const ZGenericProtocolDescription* description,
                      bool closeWhenIdle, const void* message, unsigned int length);
    // Opens the connection when needed and, only when this call opened it, writes the messages in order,
    // pausing after each by its delay (not after the last).
    bool ZsendStartupMessage(const juce::String& address, int port, const ZGenericProtocolDescription* description,
                             bool closeWhenIdle, const juce::Array<const unsigned char*>& messages,
                             const juce::Array<int>& lengths, const juce::Array<int>& delays);
    // For a thread that serves every device (the service's pass), which must not wait for one
    // host's connect: true when the device has a connection, or its host has taken a connection
    // before (the send may then connect as usual), or took a connect started by an earlier call.
    // Otherwise it starts such a connect, or looks at the one under way, without waiting; a host
    // that has not taken it within the connect time backs off as a refused one. False while the
    // client is stopped or the address backs off.
    bool ZisReachableWithoutWaiting(const juce::String& address, int port);
    // Sends and waits for one framed reply (C_replyBufferSize bytes); its length, or -1.
    int ZsendMessageAndGetReply(const juce::String& address, int port, const ZGenericProtocolDescription* description,
                                bool closeWhenIdle, const void* message, unsigned int length, unsigned char* reply);
    // Marks the connection to be closed at the next tick.
    void ZreleaseConnection(const juce::String& address, int port, const ZGenericProtocolDescription* description);
    // Marks every connection inactive; the tick removes them.
    void ZinactivateAllConnections();

    // Finds or opens the connection and takes one use of it (give it back with ZgiveUseBack); null when the
    // client is stopped, the address backs off, another protocol holds it, or the connect failed.
    std::shared_ptr<ZTCPGenericClientConnection> zgetConnection(const juce::String& address, int port,
                                                const ZGenericProtocolDescription* description, bool closeWhenIdle,
                                                bool create, bool& created);

    void ZgenericMessageHandler(ZorvanControlTransportType transport, juce::String& address, int port, void* data,
                                unsigned int size) override;
    void ZtimerCallback() override;

    int ZgetConnectionCount() const;
    // Threads reading the connections (fixed while running; 0 when stopped).
    int ZgetServiceThreadCount() const;
    bool ZisBackingOff(const juce::String& address, int port) const;

    static constexpr int C_replyBufferSize = ZGenericFrameBuffer::C_size;

    ZListenerList<ZGenericProtocolListener> listeners;
    std::atomic<int> idleLimit{2000};

private:
    static juce::String zkey(const juce::String& address, int port) { return address + ":" + juce::String(port); }
    // Stops serving a connection nobody uses; false while a service turn of it runs. Under clientLock.
    bool zretire(ZTCPGenericClientConnection& connection);

    mutable juce::CriticalSection clientLock;
    std::map<juce::String, std::shared_ptr<ZTCPGenericClientConnection>> connections;
    // Connections let go at a stop that may still call this client: left at its deletion.
    std::vector<std::weak_ptr<ZTCPGenericClientConnection>> stoppedConnections; // under clientLock
    std::map<juce::String, int> backoff;
    // Under clientLock: hosts that took a connection and have not failed one since, and the
    // connects started without waiting (a socket each, with its end).
    std::set<juce::String> answered;
    struct Attempt
    {
        int fd = -1;
        juce::uint32 endMs = 0;
    };
    std::map<juce::String, Attempt> attempts;
    // Closes every connect under way. Under clientLock.
    void zdropAttempts();
    // Marks the address refused (its pause starts) and forgets that it ever answered. Under clientLock.
    void zrefuse(const juce::String& key);
    std::atomic<bool> running{false};
    std::atomic<bool> onTick{false};
    std::shared_ptr<ZSocketServicePool> servicePool; // under clientLock; while running

    JUCE_DECLARE_NON_COPYABLE(ZTCPGenericClient)
};
