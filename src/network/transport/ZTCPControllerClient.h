#pragma once
// TCP clients that keep their connections open and listen on them: the control-logic client
// (any peer, given per call) and the Lua client (one peer fixed at set-up). The connections of
// every such client are read by one small shared set of service threads, which hand every read
// to the clients using the connection.
#include "network/transport/ZNetworkTimer.h"
#include "core/ZThreadStop.h"
#include "network/transport/ZNetworkTypes.h"
#include "network/transport/ZSocketServicePool.h"

#include <map>
#include <memory>

class ZTCPControllerClientConnection : public ZSocketServiceClient
{
public:
    ZTCPControllerClientConnection(const juce::String& address, int port);
    // By its last holder: the client, a caller using it, or a service turn of it.
    ~ZTCPControllerClientConnection() override;

    // Connects within the connect time-out (called without the client's lock).
    bool Zconnect();
    bool ZsendMessage(const void* data, unsigned int size);
    // The per-tick idle step: true when the client is to remove the connection.
    bool ZcheckAndCloseIdleClient(int idleLimit);
    bool ZisConnected() const;
    int ZgetServiceSocket() override;
    int ZserviceTurn(bool readable) override;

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
    void zsocketChanged();
    friend class ZTCPKeptConnections;
    std::weak_ptr<ZSocketServicePool> servicePool; // set before it is served
    std::atomic<int> socketHandle{-1};
    std::atomic<int> senders{0}; // callers writing: the service thread leaves the socket alone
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
    // Closes every connection and lets each go once unused (bounded); one still used past the stop
    // limit is freed by its last user (a caller's ZreleaseConnection, or its service turn).
    void ZstopClient();
    void ZtimerCallback() override;

    bool ZisRunning() const { return running.load(); }
    int ZgetConnectionCount() const;

    std::atomic<int> idleLimit{2000};

    // Threads reading the connections: shared by every kept-connection client (0 when stopped).
    int ZgetServiceThreadCount() const;

protected:
    bool zsend(const juce::String& address, int port, bool closeWhenIdle, const void* data, unsigned int size,
               bool& created);
    // The listener the connections call (the client itself).
    virtual ZGenericProtocolListener& zasListener() = 0;
    // By the client's destructor, after ZstopClient: no connection let go calls it again (waits
    // for a call in progress).
    void zforgetListener();

private:
    juce::String className;
    mutable juce::CriticalSection clientLock;
    std::map<juce::String, std::shared_ptr<ZTCPControllerClientConnection>> connectionMap;
    // Let go at a stop while still used: freed by the user's release.
    std::vector<std::shared_ptr<ZTCPControllerClientConnection>> lingering;     // under clientLock
    std::vector<std::weak_ptr<ZTCPControllerClientConnection>> letGo;           // under clientLock
    std::map<juce::String, int> failedConnectMap;
    std::atomic<bool> running{false};
    std::shared_ptr<ZSocketServicePool> servicePool; // under clientLock; while running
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
