#include "network/transport/ZTCPClient.h"

#include "core/ZLogger.h"
#include "core/ZOpenFiles.h"
#include "network/transport/ZNetworkSeams.h"
#include "network/transport/ZSocketIO.h"

namespace
{
void logError(const juce::String& text)
{
    ZLogger::Zlog(ZLOG_ERROR, text);
}

void capture(const juce::String& address, int port, ZNetworkCaptureType kind, const void* data, unsigned int size)
{
    if (ZLogger::C_networkCapture.load())
        ZLogger::ZnetworkCapture(address, port, kind, static_cast<const unsigned char*>(data), size);
}
} // namespace

ZTCPClientConnection::ZTCPClientConnection(const juce::String& address, int port)
    : remoteAddress(address), remotePort(port)
{
}

ZTCPClientConnection::~ZTCPClientConnection()
{
    const juce::ScopedLock sl(stateLock);
    if (socket != nullptr)
        socket->close();
}

bool ZTCPClientConnection::Zconnect()
{
    const juce::ScopedLock sl(stateLock);
    const bool connected =
        ZSocketIO::Zconnect(socket, remoteAddress, remotePort, "ZTCPClientConnection->ZTCPClientConnection",
                            &connectCutShort);
    active = connected;
    return connected;
}

void ZTCPClientConnection::zdropSocket()
{
    active = false;
    if (socket != nullptr)
        socket->close();
    socket.reset();
}

void ZTCPClientConnection::ZcloseConnection()
{
    const juce::ScopedLock sl(stateLock);
    zdropSocket();
}

bool ZTCPClientConnection::ZsendMessage(const void* data, unsigned int size)
{
    const juce::ScopedLock sl(stateLock);
    if (!active.load())
    {
        logError("ZTCPClientConnection->ZsendMessage: Connective already inactive. Waiting for cleanup");
        return false;
    }
    idleTime = 0;
    return ZSocketIO::ZsendWithRetries("ZTCPClientConnection", socket, remoteAddress, remotePort, data, size,
                                       [this] { zdropSocket(); });
}

ZTCPClient::ZTCPClient(const char* family) : who(family) {}

ZTCPClient::~ZTCPClient() = default;

juce::String ZTCPClient::zkey(const juce::String& address, int port)
{
    return address + ":" + juce::String(port);
}

void ZTCPClient::ZstartClient()
{
    const juce::ScopedLock sl(clientLock);
    if (auto* timer = ZNetworkTimerManager::ZgetInstance())
        timer->ZaddTimerListener(this);
    stopping = false;
    running = true;
}

ZTCPClientConnection* ZTCPClient::zgetConnection(const juce::String& address, int port, bool closeWhenIdle)
{
    const juce::String key = zkey(address, port);
    ZTCPClientConnection* fresh = nullptr;
    int open = -1; // descriptors counted without the lock, once a new connection is wanted
    for (;;)
    {
        const juce::ScopedLock sl(clientLock);
        if (!running.load())
        {
            ZLogger::Zlog(ZLOG_WARNING, "ZTCPClient->zgetConnection: TCP client service NOT running or exiting!");
            return nullptr;
        }
        if (const auto found = connectionMap.find(key); found != connectionMap.end())
        {
            auto* connection = found->second.get();
            if (!connection->active.load())
                return nullptr; // inactive: the tick removes it
            ++connection->useCount;
            connection->closeWhenIdle = closeWhenIdle;
            return connection;
        }
        if (failedConnectMap.count(key) != 0)
            return nullptr;
        if (open < 0)
        {
            // Counted without the client's lock, and everything above looked at again.
            const juce::ScopedUnlock unlock(clientLock);
            open = ZOpenFiles::ZcountOpen();
            continue;
        }
        // No new connection once it would leave less than a quarter of the open-file reserve free.
        if (!ZOpenFiles::ZmayOpenDeviceConnection(1, who, ZOpenFiles::ZKeep::Zquarter, open))
            return nullptr;
        // Entered before connecting, so callers of the same peer wait on its state lock.
        auto connection = std::make_unique<ZTCPClientConnection>(address, port);
        fresh = connection.get();
        fresh->useCount = 1;
        fresh->closeWhenIdle = closeWhenIdle;
        fresh->active = true; // until the connect says otherwise
        fresh->stateLock.enter();
        connectionMap[key] = std::move(connection);
        break;
    }
    // The connect holds the connection's state lock only, never the client's.
    const bool connected = fresh->Zconnect();
    fresh->stateLock.exit();
    if (connected)
        return fresh;
    const juce::ScopedLock sl(clientLock);
    // A connect cut short by a first contact's short wait is no refusal: the next attempt may
    // connect (the proxy pool paces hosts that do not answer).
    if (!fresh->ZwasConnectCutShort())
        failedConnectMap.emplace(key, ZNetworkTime::Zget().failedConnectTicks);
    if (--fresh->useCount == 0)
        connectionMap.erase(key);
    return nullptr;
}

void ZTCPClient::zreleaseConnection(ZTCPClientConnection* connection)
{
    if (connection == nullptr)
        return;
    const juce::ScopedLock sl(clientLock);
    --connection->useCount;
}

bool ZTCPClient::ZsendMessage(const juce::String& address, int port, bool closeWhenIdle, const void* data,
                              unsigned int size)
{
    auto* connection = zgetConnection(address, port, closeWhenIdle);
    if (connection == nullptr)
    {
        logError("ZTCPClient->ZsendMessage: Failed to get connection! Aborted!");
        return false;
    }
    const bool sent = connection->ZsendMessage(data, size);
    zreleaseConnection(connection);
    return sent;
}

int ZTCPClient::ZsendMessageAndGetReply(const juce::String& address, int port, bool closeWhenIdle, const void* data,
                                        unsigned int size, void* reply, unsigned int replyCapacity,
                                        bool flushPendingInput, bool useTerminator, unsigned char terminator)
{
    auto* connection = zgetConnection(address, port, closeWhenIdle);
    if (connection == nullptr)
    {
        logError("ZTCPClient->ZsendMessageAndGetReply: Failed to get connection! Aborted!");
        return -1;
    }
    int result = 0;
    {
        const juce::ScopedLock sl(connection->stateLock);
        if (!connection->active.load())
        {
            logError("ZTCPClientConnection->ZsendMessageAndGetReply: Connective already inactive. Waiting for cleanup");
        }
        else
        {
            try
            {
                result = zexchange(*connection, data, size, static_cast<unsigned char*>(reply), replyCapacity,
                                   flushPendingInput, useTerminator, terminator);
            }
            catch (...)
            {
                connection->ZcloseConnection();
                logError("ZTCPClientConnection->ZsendMessageAndGetReply: Read Exception: Abort Read!");
                result = -1;
            }
        }
    }
    zreleaseConnection(connection);
    return result;
}

int ZTCPClient::zexchange(ZTCPClientConnection& connection, const void* data, unsigned int size, unsigned char* reply,
                          unsigned int replyCapacity, bool flushPendingInput, bool useTerminator,
                          unsigned char terminator)
{
    auto& socket = connection.socket;
    if (flushPendingInput && socket != nullptr)
        ZSocketIO::ZflushInput(*socket, 100,
                               [&](const char* chunk, int n) {
                                   capture(connection.remoteAddress, connection.remotePort, ZCAPTURE_IGNORE, chunk,
                                           (unsigned int) n);
                               });
    if (!connection.ZsendMessage(data, size))
    {
        connection.ZcloseConnection();
        logError("ZTCPClientConnection->ZsendMessageAndGetReply: Send Failure: Abort Read!");
        return -1;
    }
    const auto& times = ZNetworkTime::Zget();
    const int budgetMs = ZNetworkTime::ZreplyBudgetMs();
    unsigned int received = 0;
    bool closed = false;
    const auto complete = [&]
    { return received == replyCapacity || (useTerminator && received > 0 && reply[received - 1] == terminator); };
    const auto asked = juce::Time::getMillisecondCounter();
    for (int waited = 0; !complete() && waited < budgetMs; waited += times.replyPollMs)
    {
        if (stopping.load())
        {
            logError("ZTCPClientConnection->ZsendMessageAndGetReply: Client stopping: Abort Read!");
            connection.ZcloseConnection();
            return -1;
        }
        if (socket == nullptr)
            break;
        const int n =
            ZSocketIO::ZreadSome(*socket, reply + received, (int) (replyCapacity - received), times.replyPollMs);
        connection.idleTime = 0;
        if (n == ZSocketIO::ZreadClosed)
        {
            closed = true;
            break;
        }
        received += (unsigned int) n;
    }
    if (complete())
    {
        ZNetworkTime::ZnoteAnswered();
        capture(connection.remoteAddress, connection.remotePort, ZCAPTURE_RECEIVE, reply, received);
        return (int) received;
    }
    if (!closed)
        ZNetworkTime::ZnoteShortWaitRanOut((int) (juce::Time::getMillisecondCounter() - asked));
    logError(juce::String(
                 closed ? "ZTCPClientConnection->ZsendMessageAndGetReply: Connection closed by remote host. Only "
                        : "ZTCPClientConnection->ZsendMessageAndGetReply: Timeout on waiting for remote reply. Only ") +
             juce::String(received) + " bytes read");
    connection.ZcloseConnection();
    return (int) received;
}

bool ZTCPClient::ZtestTCPConnection(const juce::String& address, int port)
{
    if (!ZNetworkEnvironment::ZmayConnect(address))
        return false;
    juce::StreamingSocket socket;
    const bool connected = socket.connect(address, port, ZNetworkTime::Zget().connectMs);
    if (connected)
        socket.close();
    return connected;
}

void ZTCPClient::ZstopClient()
{
    if (auto* timer = ZNetworkTimerManager::ZgetInstance())
        timer->ZremoveTimerListener(this);
    {
        const juce::ScopedLock sl(clientLock);
        running = false;
        stopping = true;
    }
    // Exchanges in progress see the stop within one poll; sends end within their write waits.
    ZSocketIO::ZdeleteWhenUnused(clientLock, connectionMap, juce::jmin(20, ZNetworkTime::Zget().stopCheckMs));
}

void ZTCPClient::ZtimerCallback()
{
    const juce::ScopedTryLock sl(clientLock);
    if (!sl.isLocked())
        return; // a look-up is under way: the next tick counts
    const int limit = idleLimit.load();
    for (auto it = connectionMap.begin(); it != connectionMap.end();)
    {
        auto& connection = *it->second;
        bool remove = false;
        if (connection.useCount.load() > 0)
        {
        }
        else if (limit == -1 || !connection.active.load())
        {
            remove = true;
        }
        else if (connection.closeWhenIdle.load() && (connection.idleTime += 1000) > limit)
        {
            remove = true;
        }
        // Nobody uses it, so its state lock is free: deleting closes the socket.
        it = remove ? connectionMap.erase(it) : std::next(it);
    }
    ZSocketIO::ZcountDownRefusals(failedConnectMap);
}

void ZTCPClient::ZclearKeepOpen()
{
    const juce::ScopedLock sl(clientLock);
    for (auto& entry : connectionMap)
        entry.second->closeWhenIdle = true;
}

int ZTCPClient::ZgetConnectionCount() const
{
    const juce::ScopedLock sl(clientLock);
    return (int) connectionMap.size();
}

bool ZTCPClient::ZisRefused(const juce::String& address, int port) const
{
    const juce::ScopedLock sl(clientLock);
    return failedConnectMap.count(zkey(address, port)) != 0;
}
