#include "network/transport/ZTCPControllerClient.h"
#include "core/ZThreadStop.h"

#include "core/ZLogger.h"
#include "network/transport/ZNetworkSeams.h"
#include "network/transport/ZSocketIO.h"

namespace
{
void logError(const juce::String& text)
{
    ZLogger::Zlog(ZLOG_ERROR, text);
}
} // namespace

// ---- connection

ZTCPControllerClientConnection::ZTCPControllerClientConnection(const juce::String& address, int port)
    : ZWakeableThread("TCP_Controller_"), remoteAddress(address), remotePort(port)
{
}

ZTCPControllerClientConnection::~ZTCPControllerClientConnection()
{
    stopRequested = true;
    signalThreadShouldExit();
    notify();
    ZThreadStop::ZwaitForExit(*this, -1); // only ever deleted once its reader has ended or was never started
    const juce::ScopedLock sl(stateLock);
    if (socket != nullptr)
        socket->close();
}

bool ZTCPControllerClientConnection::Zconnect()
{
    const juce::ScopedLock sl(stateLock);
    const bool connected =
        ZSocketIO::Zconnect(socket, remoteAddress, remotePort, "ZTCPControllerClientConnection->ZTCPClientConnection");
    active = connected;
    stopRequested = !connected;
    return connected;
}

void ZTCPControllerClientConnection::zdropSocket()
{
    active = false;
    stopRequested = true;
    if (socket != nullptr)
        socket->close();
    socket.reset();
    notify();
}

bool ZTCPControllerClientConnection::ZisConnected() const
{
    const juce::ScopedLock sl(stateLock);
    return socket != nullptr && socket->isConnected();
}

bool ZTCPControllerClientConnection::ZsendMessage(const void* data, unsigned int size)
{
    const juce::ScopedLock sl(stateLock);
    if (!active.load())
    {
        logError("ZTCPControllerClientConnection->ZsendMessage: Connective already inactive. Waiting for cleanup");
        return false;
    }
    idleTime = 0;
    return ZSocketIO::ZsendWithRetries("ZTCPControllerClientConnection", socket, remoteAddress, remotePort, data, size,
                                       [this] { zdropSocket(); });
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

void ZTCPControllerClientConnection::run()
{
    bool noSocket = false;
    {
        // The tick may drop the socket of a connection whose reader is only starting.
        const juce::ScopedLock sl(stateLock);
        noSocket = socket == nullptr;
    }
    if (noSocket)
    {
        logError("ZTCPControllerClientConnection->run: Not able to run background processing Thread on TCP port " +
                 juce::String(remotePort));
        return;
    }
    unsigned char message[1024];
    while (!threadShouldExit() && !stopRequested.load())
    {
        if (active.load())
        {
            ++useCount;
            try
            {
                int length = 0;
                {
                    const juce::ScopedLock sl(stateLock);
                    if (!stopRequested.load() && socket != nullptr)
                    {
                        const int n = ZSocketIO::ZreadSome(*socket, receiveBuffer, 1024, 10, stopWake);
                        if (n > 0)
                        {
                            memcpy(message, receiveBuffer, (size_t) n);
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
                    if (ZLogger::C_networkCapture.load())
                        ZLogger::ZnetworkCapture(remoteAddress, remotePort, ZCAPTURE_RECEIVE, message,
                                                 (unsigned int) length);
                    clientListeners.callNewestFirst(
                        [&](ZGenericProtocolListener& listener)
                        {
                            listener.ZgenericMessageHandler(ZorvanControlTransportTCP, remoteAddress, remotePort,
                                                            message, (unsigned int) length);
                        });
                }
            }
            catch (...)
            {
                logError("ZTCPControllerClientConnection->run: Exception detected! Skipping message...");
            }
            --useCount;
        }
        if (!stopRequested.load())
            wait(50);
    }
}

// ---- connection table

ZTCPKeptConnections::ZTCPKeptConnections(const char* name) : className(name) {}

ZTCPKeptConnections::~ZTCPKeptConnections() = default;

void ZTCPKeptConnections::ZstartClient()
{
    const juce::ScopedLock sl(clientLock);
    if (auto* timer = ZNetworkTimerManager::ZgetInstance())
        timer->ZaddTimerListener(this);
    running = true;
}

ZTCPControllerClientConnection* ZTCPKeptConnections::zgetConnection(const juce::String& address, int port,
                                                                    bool closeWhenIdle, bool createIfMissing,
                                                                    bool& created)
{
    const juce::String key = address + ":" + juce::String(port);
    ZTCPControllerClientConnection* connection = nullptr;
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
            connection->startThread();
            return connection;
        }
        if (failedConnectMap.count(key) != 0 || !createIfMissing)
            return nullptr;
        created = true;
        // Entered before connecting, so other callers of this peer wait on its state lock.
        auto fresh = std::make_unique<ZTCPControllerClientConnection>(address, port);
        connection = fresh.get();
        connection->useCount = 1;
        connection->active = true;
        connection->closeWhenIdle = closeWhenIdle;
        connection->clientListeners.add(&zasListener());
        connection->stateLock.enter();
        connectionMap[key] = std::move(fresh);
    }
    // The connect holds no client lock.
    const bool connected = connection->Zconnect();
    connection->stateLock.exit();
    const juce::ScopedLock sl(clientLock);
    if (connected)
    {
        connection->startThread();
        return connection;
    }
    failedConnectMap.emplace(key, ZNetworkTime::Zget().failedConnectTicks);
    if (--connection->useCount == 0)
    {
        auto found = connectionMap.find(key);
        std::unique_ptr<ZTCPControllerClientConnection> failed = std::move(found->second);
        connectionMap.erase(found);
        failed->clientListeners.remove(&zasListener());
        if (auto* cleanup = ZNetworkThreadCleanupManager::ZgetInstance())
            cleanup->ZaddThreadToCleanup(std::move(failed));
    }
    return nullptr;
}

void ZTCPKeptConnections::ZreleaseConnection(ZTCPControllerClientConnection* connection)
{
    if (connection == nullptr)
        return;
    const juce::ScopedLock sl(clientLock);
    --connection->useCount;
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
    std::vector<std::unique_ptr<ZTCPControllerClientConnection>> removed;
    {
        const juce::ScopedTryLock sl(clientLock);
        if (!sl.isLocked())
            return;
        const int limit = idleLimit.load();
        for (auto it = connectionMap.begin(); it != connectionMap.end();)
        {
            if (it->second->ZcheckAndCloseIdleClient(limit))
            {
                removed.push_back(std::move(it->second));
                it = connectionMap.erase(it);
            }
            else
            {
                ++it;
            }
        }
        ZSocketIO::ZcountDownRefusals(failedConnectMap);
    }
    auto* cleanup = ZNetworkThreadCleanupManager::ZgetInstance();
    for (auto& connection : removed)
    {
        connection->stopRequested = true;
        connection->signalThreadShouldExit();
        if (cleanup != nullptr)
            cleanup->ZaddThreadToCleanup(std::move(connection));
        else
            connection.release(); // never stopped on the tick
    }
}

void ZTCPKeptConnections::ZstopClient()
{
    if (auto* timer = ZNetworkTimerManager::ZgetInstance())
        timer->ZremoveTimerListener(this);
    std::vector<std::unique_ptr<ZTCPControllerClientConnection>> all;
    {
        const juce::ScopedLock sl(clientLock);
        running = false;
        for (auto& entry : connectionMap)
        {
            entry.second->stopRequested = true;
            entry.second->signalThreadShouldExit();
            entry.second->notify();
        }
    }
    // Readers end within one pass; senders within their write waits. Nothing is killed: a reader
    // held up in a listener past the stop limit is handed to the clean-up once its call is over.
    const auto limit = juce::Time::getMillisecondCounter() + (juce::uint32) ZNetworkTime::Zget().serverThreadStopMs;
    const double start = juce::Time::getMillisecondCounterHiRes();
    for (;;)
    {
        {
            const juce::ScopedLock sl(clientLock);
            bool busy = false;
            for (auto& entry : connectionMap)
                busy = busy || entry.second->useCount.load() > 0 || entry.second->isThreadRunning();
            if (!busy || juce::Time::getMillisecondCounter() >= limit)
            {
                for (auto& entry : connectionMap)
                    all.push_back(std::move(entry.second));
                connectionMap.clear();
                break;
            }
        }
        ZThreadStop::ZpauseBeforeLookingAgain(start, juce::jmin(20, ZNetworkTime::Zget().stopCheckMs));
    }
    auto* cleanup = ZNetworkThreadCleanupManager::ZgetInstance();
    for (auto& connection : all)
    {
        connection->clientListeners.remove(&zasListener());
        if (connection->isThreadRunning() && cleanup != nullptr)
        {
            ZLogger::Zlog(ZLOG_ERROR, className + "->ZstopClient: reader still busy; handed to the clean-up");
            cleanup->ZaddThreadToCleanup(std::move(connection));
        }
    }
    all.clear();
}

int ZTCPKeptConnections::ZgetConnectionCount() const
{
    const juce::ScopedLock sl(clientLock);
    return (int) connectionMap.size();
}

// ---- control-logic client

ZTCPControllerClient::ZTCPControllerClient() : ZTCPKeptConnections("ZTCPControllerClient") {}

ZTCPControllerClient::~ZTCPControllerClient() = default;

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

ZTCPLuaClient::~ZTCPLuaClient() = default;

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
