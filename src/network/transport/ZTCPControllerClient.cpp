#include "network/transport/ZTCPControllerClient.h"
#include "core/ZThreadStop.h"

#include "core/ZLogger.h"
#include "network/transport/ZNetworkSeams.h"
#include "network/transport/ZSocketIO.h"

#include <algorithm>

namespace
{
void logError(const juce::String& text)
{
    ZLogger::Zlog(ZLOG_ERROR, text);
}
} // namespace

// ---- connection

ZTCPControllerClientConnection::ZTCPControllerClientConnection(const juce::String& address, int port)
    : remoteAddress(address), remotePort(port)
{
}

ZTCPControllerClientConnection::~ZTCPControllerClientConnection()
{
    stopRequested = true;
    const juce::ScopedLock sl(stateLock);
    if (socket != nullptr)
        socket->close();
}

void ZTCPControllerClientConnection::zsocketChanged()
{
    socketHandle = socket != nullptr && socket->isConnected() ? socket->getRawSocketHandle() : -1;
}

bool ZTCPControllerClientConnection::Zconnect()
{
    const juce::ScopedLock sl(stateLock);
    const bool connected =
        ZSocketIO::Zconnect(socket, remoteAddress, remotePort, "ZTCPControllerClientConnection->ZTCPClientConnection");
    active = connected;
    stopRequested = !connected;
    zsocketChanged();
    return connected;
}

void ZTCPControllerClientConnection::zdropSocket()
{
    active = false;
    stopRequested = true;
    if (socket != nullptr)
        socket->close();
    socket.reset();
    zsocketChanged();
}

bool ZTCPControllerClientConnection::ZisConnected() const
{
    const juce::ScopedLock sl(stateLock);
    return socket != nullptr && socket->isConnected();
}

bool ZTCPControllerClientConnection::ZsendMessage(const void* data, unsigned int size)
{
    // The service thread leaves the socket alone while it is written, and looks again after.
    ++senders;
    struct Done
    {
        ZTCPControllerClientConnection& c;
        ~Done()
        {
            --c.senders;
            if (auto pool = c.servicePool.lock())
                pool->Zwake(&c);
        }
    } done{*this};
    const juce::ScopedLock sl(stateLock);
    if (!active.load())
    {
        logError("ZTCPControllerClientConnection->ZsendMessage: Connective already inactive. Waiting for cleanup");
        return false;
    }
    idleTime = 0;
    const bool sent = ZSocketIO::ZsendWithRetries("ZTCPControllerClientConnection", socket, remoteAddress, remotePort,
                                                  data, size, [this] { zdropSocket(); });
    zsocketChanged(); // a retry may have connected again
    return sent;
}

bool ZTCPControllerClientConnection::ZcheckAndCloseIdleClient(int idleLimit)
{
    if (useCount.load() > 0)
        return false;
    const bool drop = idleLimit == -1 || !active.load();
    if (!drop && (!closeWhenIdle.load() || (idleTime += 1000) <= idleLimit))
        return false;
    // Under the state lock with nobody using it, so no reader pass starts a listener call after.
    const juce::ScopedTryLock sl(stateLock);
    if (!sl.isLocked() || useCount.load() > 0)
        return false;
    if (drop)
        stopRequested = true; // the socket is left to the destructor
    else
        zdropSocket();
    return true;
}

int ZTCPControllerClientConnection::ZgetServiceSocket()
{
    return active.load() && !stopRequested.load() && senders.load() == 0 ? socketHandle.load() : -1;
}

int ZTCPControllerClientConnection::ZserviceTurn(bool readable)
{
    constexpr int idleMs = 1000;
    if (!readable || !active.load() || stopRequested.load())
        return idleMs;
    ++useCount;
    unsigned char message[1024];
    int length = 0;
    int nextMs = idleMs;
    {
        const juce::ScopedTryLock sl(stateLock);
        if (!sl.isLocked())
        {
            nextMs = 10; // a sender holds the socket now
        }
        else if (!stopRequested.load() && socket != nullptr)
        {
            const int n = ZSocketIO::ZreadSome(*socket, message, (int) sizeof(message), 0);
            if (n > 0)
            {
                length = n;
            }
            else if (n == ZSocketIO::ZreadClosed)
            {
                // The peer has closed: the connection is done; the tick removes it.
                active = false;
                stopRequested = true;
            }
        }
    }
    if (length > 0)
    {
        try
        {
            if (ZLogger::C_networkCapture.load())
                ZLogger::ZnetworkCapture(remoteAddress, remotePort, ZCAPTURE_RECEIVE, message, (unsigned int) length);
            clientListeners.callNewestFirst(
                [&](ZGenericProtocolListener& listener)
                {
                    listener.ZgenericMessageHandler(ZorvanControlTransportTCP, remoteAddress, remotePort, message,
                                                    (unsigned int) length);
                });
        }
        catch (...)
        {
            logError("ZTCPControllerClientConnection->run: Exception detected! Skipping message...");
        }
    }
    --useCount;
    return nextMs;
}

// ---- connection table

ZTCPKeptConnections::ZTCPKeptConnections(const char* name) : className(name) {}

ZTCPKeptConnections::~ZTCPKeptConnections() = default;

int ZTCPKeptConnections::ZgetServiceThreadCount() const
{
    const juce::ScopedLock sl(clientLock);
    return servicePool != nullptr ? servicePool->ZgetThreadCount() : 0;
}

void ZTCPKeptConnections::ZstartClient()
{
    auto pool = ZSocketServicePool::ZgetShared("TCP_Controller"); // made outside the client lock
    const juce::ScopedLock sl(clientLock);
    if (auto* timer = ZNetworkTimerManager::ZgetInstance())
        timer->ZaddTimerListener(this);
    if (servicePool == nullptr)
        servicePool = std::move(pool);
    running = true;
}

ZTCPControllerClientConnection* ZTCPKeptConnections::zgetConnection(const juce::String& address, int port,
                                                                    bool closeWhenIdle, bool createIfMissing,
                                                                    bool& created)
{
    const juce::String key = address + ":" + juce::String(port);
    ZTCPControllerClientConnection* connection = nullptr;
    std::shared_ptr<ZTCPControllerClientConnection> served;
    {
        const juce::ScopedLock sl(clientLock);
        if (!running.load())
        {
            ZLogger::Zlog(ZLOG_WARNING, className + "->zgetConnection: TCP client service NOT running or exiting!");
            return nullptr;
        }
        created = false;
        if (const auto found = connectionMap.find(key); found != connectionMap.end())
        {
            connection = found->second.get();
            if (!connection->active.load())
                return nullptr; // the tick removes it
            ++connection->useCount;
            connection->closeWhenIdle = closeWhenIdle;
            return connection;
        }
        if (failedConnectMap.count(key) != 0 || !createIfMissing)
            return nullptr;
        created = true;
        // Entered before connecting, so other callers of this peer wait on its state lock.
        auto fresh = std::make_shared<ZTCPControllerClientConnection>(address, port);
        connection = fresh.get();
        connection->useCount = 1;
        connection->active = true;
        connection->closeWhenIdle = closeWhenIdle;
        connection->clientListeners.add(&zasListener());
        connection->servicePool = servicePool;
        connection->stateLock.enter();
        connectionMap[key] = fresh;
        served = std::move(fresh);
    }
    // The connect holds no client lock.
    const bool connected = connection->Zconnect();
    connection->stateLock.exit();
    std::shared_ptr<ZTCPControllerClientConnection> failed; // never served: deleted without the client lock
    const juce::ScopedLock sl(clientLock);
    if (connected)
    {
        if (auto pool = connection->servicePool.lock())
            pool->Zadd(std::move(served));
        return connection;
    }
    failedConnectMap.emplace(key, ZNetworkTime::Zget().failedConnectTicks);
    if (--connection->useCount == 0)
    {
        auto found = connectionMap.find(key);
        if (found != connectionMap.end() && found->second.get() == connection)
        {
            failed = std::move(found->second);
            connectionMap.erase(found);
        }
        connection->clientListeners.remove(&zasListener());
    }
    return nullptr;
}

void ZTCPKeptConnections::ZreleaseConnection(ZTCPControllerClientConnection* connection)
{
    if (connection == nullptr)
        return;
    std::shared_ptr<ZTCPControllerClientConnection> last; // freed without the client lock
    const juce::ScopedLock sl(clientLock);
    if (--connection->useCount > 0)
        return;
    const auto found = std::find_if(lingering.begin(), lingering.end(),
                                    [connection](const auto& held) { return held.get() == connection; });
    if (found != lingering.end())
    {
        last = std::move(*found);
        lingering.erase(found);
    }
}

bool ZTCPKeptConnections::zsend(const juce::String& address, int port, bool closeWhenIdle, const void* data,
                                unsigned int size, bool& created)
{
    auto* connection = zgetConnection(address, port, closeWhenIdle, true, created);
    if (connection == nullptr)
    {
        logError(className + "->ZsendMessage: Failed to get connection! Aborted!");
        return false;
    }
    const bool sent = connection->ZsendMessage(data, size);
    ZreleaseConnection(connection);
    return sent;
}

void ZTCPKeptConnections::ZinactivateConnections()
{
    const juce::ScopedLock sl(clientLock);
    for (auto& entry : connectionMap)
        entry.second->active = false;
}

void ZTCPKeptConnections::ZtimerCallback()
{
    std::vector<std::shared_ptr<ZTCPControllerClientConnection>> removed; // deleted without the client lock
    const juce::ScopedTryLock sl(clientLock);
    if (!sl.isLocked())
        return;
    const int limit = idleLimit.load();
    for (auto it = connectionMap.begin(); it != connectionMap.end();)
    {
        // Not while a service turn of it runs: the next tick looks again.
        auto& connection = it->second;
        if (connection->ZcheckAndCloseIdleClient(limit) &&
            (servicePool == nullptr || servicePool->ZremoveIfIdle(connection.get())))
        {
            connection->stopRequested = true;
            removed.push_back(std::move(connection));
            it = connectionMap.erase(it);
        }
        else
        {
            ++it;
        }
    }
    ZSocketIO::ZcountDownRefusals(failedConnectMap);
}

void ZTCPKeptConnections::ZstopClient()
{
    if (auto* timer = ZNetworkTimerManager::ZgetInstance())
        timer->ZremoveTimerListener(this);
    std::shared_ptr<ZSocketServicePool> pool;
    {
        const juce::ScopedLock sl(clientLock);
        running = false;
        pool = servicePool;
        for (auto& entry : connectionMap)
            entry.second->stopRequested = true; // no further turn reads it
    }
    // Senders end within their write waits, a service turn within its listener call; one still used
    // past the stop limit is let go all the same, freed by its last user.
    const auto limit = juce::Time::getMillisecondCounter() + (juce::uint32) ZNetworkTime::Zget().serverThreadStopMs;
    const double start = juce::Time::getMillisecondCounterHiRes();
    std::vector<std::shared_ptr<ZTCPControllerClientConnection>> all;
    for (;;)
    {
        {
            const juce::ScopedLock sl(clientLock);
            const bool late = juce::Time::getMillisecondCounter() >= limit;
            for (auto it = connectionMap.begin(); it != connectionMap.end();)
            {
                auto& connection = it->second;
                const bool idle =
                    connection->useCount.load() == 0 && (pool == nullptr || pool->ZremoveIfIdle(connection.get()));
                if (idle || late)
                {
                    if (!idle)
                    {
                        ZLogger::Zlog(ZLOG_ERROR, className + "->ZstopClient: connection still in use; freed by its last user");
                        if (pool != nullptr)
                            pool->Zremove(connection.get());
                        if (connection->useCount.load() > 0)
                            lingering.push_back(connection);
                    }
                    all.push_back(std::move(connection));
                    it = connectionMap.erase(it);
                }
                else
                {
                    ++it;
                }
            }
            if (connectionMap.empty())
            {
                servicePool.reset();
                break;
            }
        }
        ZThreadStop::ZpauseBeforeLookingAgain(start, juce::jmin(20, ZNetworkTime::Zget().stopCheckMs));
    }
    for (auto& connection : all)
    {
        connection->stopRequested = true;
        if (connection.use_count() == 1)
        {
            connection->clientListeners.remove(&zasListener());
        }
        else
        {
            const juce::ScopedLock sl(clientLock);
            letGo.push_back(connection);
        }
    }
    all.clear();
}

void ZTCPKeptConnections::zforgetListener()
{
    std::vector<std::weak_ptr<ZTCPControllerClientConnection>> left;
    {
        const juce::ScopedLock sl(clientLock);
        left.swap(letGo);
    }
    for (auto& weak : left)
        if (auto connection = weak.lock())
            connection->clientListeners.remove(&zasListener());
}

int ZTCPKeptConnections::ZgetConnectionCount() const
{
    const juce::ScopedLock sl(clientLock);
    return (int) connectionMap.size();
}

// ---- control-logic client

ZTCPControllerClient::ZTCPControllerClient() : ZTCPKeptConnections("ZTCPControllerClient") {}

ZTCPControllerClient::~ZTCPControllerClient()
{
    ZstopClient();
    zforgetListener();
}

bool ZTCPControllerClient::ZsendMessage(const juce::String& address, int port, bool closeWhenIdle, const void* data,
                                        unsigned int size, bool& created)
{
    return zsend(address, port, closeWhenIdle, data, size, created);
}

void ZTCPControllerClient::ZgenericMessageHandler(ZorvanControlTransportType transport, juce::String& address, int port,
                                                  void* data, unsigned int size)
{
    protocolListeners.callNewestFirst([&](ZGenericProtocolListener& listener)
                                      { listener.ZgenericMessageHandler(transport, address, port, data, size); });
}

// ---- Lua client

ZTCPLuaClient::ZTCPLuaClient(const juce::String& address, int port, int idleValue)
    : ZTCPKeptConnections("ZTCPLuaClient"), remoteAddress(address), remotePort(port), closeWhenIdle(idleValue > 0)
{
    idleLimit = idleValue;
}

ZTCPLuaClient::~ZTCPLuaClient()
{
    ZstopClient();
    zforgetListener();
}

bool ZTCPLuaClient::ZsendMessage(const void* data, unsigned int size)
{
    bool created = false;
    return zsend(remoteAddress, remotePort, closeWhenIdle, data, size, created);
}

bool ZTCPLuaClient::ZisConnected()
{
    bool created = false;
    auto* connection = zgetConnection(remoteAddress, remotePort, closeWhenIdle, false, created);
    if (connection == nullptr)
        return false;
    const bool connected = connection->ZisConnected();
    ZreleaseConnection(connection);
    return connected;
}

void ZTCPLuaClient::ZgenericMessageHandler(ZorvanControlTransportType, juce::String&, int, void* data,
                                           unsigned int size)
{
    const int id = clientID.load();
    luaListeners.callNewestFirst([&](ZLuaNetworkListener& listener)
                                 { listener.ZtcpLuaClientMessageHandler(id, data, (int) size); });
}
