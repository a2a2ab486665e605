#pragma once
// TCP clients that keep their connections open and listen on them: the control-logic client
// (any peer, given per call) and the Lua client (one peer fixed at set-up). Each connection
// has a reader thread that hands every read to the clients using it.
#include "network/transport/ZNetworkTimer.h"
#include "core/ZThreadStop.h"
#include "network/transport/ZNetworkTypes.h"

#include <map>

class ZTCPControllerClientConnection : public ZWakeableThread
{
public:
    ZTCPControllerClientConnection(const juce::String& address, int port);
    ~ZTCPControllerClientConnection() override;

    // Connects within the connect time-out (called without the client's lock).
    bool Zconnect();
    bool ZsendMessage(const void* data, unsigned int size);
    // The per-tick idle step: true when the client is to remove the connection.
    bool ZcheckAndCloseIdleClient(int idleLimit);
    bool ZisConnected() const;
    void run() override;

    juce::String remoteAddress;
    int remotePort = 0;
    std::unique_ptr<juce::StreamingSocket> socket;
    std::atomic<int> idleTime{0};
    std::atomic<int> useCount{0};
    std::atomic<bool> active{false};
    std::atomic<bool> closeWhenIdle{true};
    std::atomic<bool> stopRequested{true};
    juce::CriticalSection stateLock;
    ZListenerList<ZGenericProtocolListener> clientListeners;

private:
    void zdropSocket();
    unsigned char receiveBuffer[1024];
};

// The connection table shared by both clients.
class ZTCPKeptConnections : public ZNetworkTimerListener
{
public:
    explicit ZTCPKeptConnections(const char* className);
    ~ZTCPKeptConnections() override;

    void ZstartClient();
    // The active connection with its use count raised and its reader running, or null.
    // created tells whether this call tried to open a connection.
    ZTCPControllerClientConnection* zgetConnection(const juce::String& address, int port, bool closeWhenIdle,
                                                   bool createIfMissing, bool& created);
    void ZreleaseConnection(ZTCPControllerClientConnection* connection);
    void ZinactivateConnections();
    // Returns once every reader has ended and every connection is deleted (bounded waits that
    // never kill a thread; one that will not end is handed to the clean-up).
    void ZstopClient();
    void ZtimerCallback() override;

    bool ZisRunning() const { return running.load(); }
    int ZgetConnectionCount() const;

    std::atomic<int> idleLimit{2000};

protected:
    bool zsend(const juce::String& address, int port, bool closeWhenIdle, const void* data, unsigned int size,
               bool& created);
    // The listener the connections call (the client itself).
    virtual ZGenericProtocolListener& zasListener() = 0;

private:
    juce::String className;
    mutable juce::CriticalSection clientLock;
    std::map<juce::String, std::unique_ptr<ZTCPControllerClientConnection>> connectionMap;
    std::map<juce::String, int> failedConnectMap;
    std::atomic<bool> running{false};
};

class ZTCPControllerClient : public ZGenericProtocolListener, public ZTCPKeptConnections
{
public:
    ZTCPControllerClient();
    ~ZTCPControllerClient() override;

    void ZaddListener(ZGenericProtocolListener* listener) { protocolListeners.add(listener); }
    void ZremoveListener(ZGenericProtocolListener* listener) { protocolListeners.remove(listener); }
    bool ZsendMessage(const juce::String& address, int port, bool closeWhenIdle, const void* data, unsigned int size,
                      bool& created);
    void ZgenericMessageHandler(ZorvanControlTransportType transport, juce::String& address, int port, void* data,
                                unsigned int size) override;

    ZListenerList<ZGenericProtocolListener> protocolListeners;

protected:
    ZGenericProtocolListener& zasListener() override { return *this; }
};

class ZTCPLuaClient : public ZGenericProtocolListener, public ZTCPKeptConnections
{
public:
    // idleValue: the script's idle time in ms; above 0 closes idle connections, -1 drops every
    // connection not in use at each tick, otherwise they stay open.
    ZTCPLuaClient(const juce::String& address, int port, int idleValue);
    ~ZTCPLuaClient() override;

    void ZaddListener(ZLuaNetworkListener* listener) { luaListeners.add(listener); }
    void ZremoveListener(ZLuaNetworkListener* listener) { luaListeners.remove(listener); }
    bool ZsendMessage(const void* data, unsigned int size);
    // Whether the connection to the peer is up (opens nothing).
    bool ZisConnected();
    void ZgenericMessageHandler(ZorvanControlTransportType transport, juce::String& address, int port, void* data,
                                unsigned int size) override;

    std::atomic<int> clientID{0};
    const juce::String remoteAddress;
    const int remotePort;
    const bool closeWhenIdle;
    ZListenerList<ZLuaNetworkListener> luaListeners;

protected:
    ZGenericProtocolListener& zasListener() override { return *this; }
};
