#include "network/generic/ZTCPGenericClient.h"
#include "core/ZThreadStop.h"

#include "core/ZLogger.h"
#include "core/ZUtility.h"
#include "network/generic/ZGenericTimes.h"
#include "network/transport/ZNetworkSeams.h"
#include "network/transport/ZSocketIO.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
void zlogError(const juce::String& text)
{
    ZLogger::Zlog(ZLOG_ERROR, text);
}
} // namespace

// ---------------------------------------------------------------------------------------------
// Connection

ZTCPGenericClientConnection::ZTCPGenericClientConnection(const juce::String& a, int p,
                                                         const ZGenericProtocolDescription* d)
    : address(a), port(p), description(d)
{
}

ZTCPGenericClientConnection::~ZTCPGenericClientConnection()
{
    ZcloseConnection();
}

bool ZTCPGenericClientConnection::zopen(int timeoutMs)
{
    auto s = std::make_unique<juce::StreamingSocket>();
    const bool connected = ZNetworkEnvironment::ZmayConnect(address) && s->connect(address, port, timeoutMs);
    if (!connected)
    {
        zlogError("ZTCPGenericClientConnection->ZTCPClientConnection: Cannot form connection to remore host " +
                  address + ":" + juce::String(port));
        return false;
    }
    if (description == nullptr)
    {
        zlogError("ZTCPGenericClientConnection->ZTCPClientConnection: Null framing type! Abort!");
        s->close();
        return false;
    }
    const juce::ScopedLock lock(socketLock);
    socket = std::move(s);
    socketHandle = socket->getRawSocketHandle();
    active = true;
    return true;
}

void ZTCPGenericClientConnection::zcloseSocketLocked()
{
    socketHandle = -1;
    if (socket != nullptr)
        socket->close();
    socket.reset();
}

void ZTCPGenericClientConnection::ZcloseConnection()
{
    closing = true;
    active = false;
    stopWake.Zraise();
    const juce::ScopedLock lock(socketLock);
    zcloseSocketLocked();
}

void ZTCPGenericClientConnection::zwakeService()
{
    if (auto pool = servicePool.lock())
        pool->Zwake(this);
}

bool ZTCPGenericClientConnection::ZtakeUse()
{
    const juce::ScopedLock lock(useLock);
    if (!active)
        return false;
    ++useCount;
    return true;
}

void ZTCPGenericClientConnection::ZgiveUseBack()
{
    const juce::ScopedLock lock(useLock);
    --useCount;
}

int ZTCPGenericClientConnection::ZgetUseCount() const
{
    const juce::ScopedLock lock(useLock);
    return useCount;
}

bool ZTCPGenericClientConnection::ZsendMessage(const void* message, unsigned int length)
{
    const ScopedExchange exchange(*this);
    const juce::ScopedLock lock(socketLock);
    if (!active)
    {
        zlogError("ZTCPGenericClientConnection->ZsendMessage: Connective already inactive. Waiting for cleanup");
        return false;
    }
    idleTime = 0;
    const auto& times = ZNetworkTime::Zget();
    const auto* bytes = static_cast<const char*>(message);
    for (int attempt = 1; attempt <= 3; ++attempt)
    {
        int written = 0, result = 0;
        while (socket != nullptr && socket->isConnected() && written < (int) length)
        {
            if (socket->waitUntilReady(false, times.writeWaitMs) != 1)
            {
                result = -1;
                break;
            }
            result = socket->write(bytes + written, (int) length - written);
            if (result <= 0)
                break;
            written += result;
        }
        if (socket != nullptr && written == (int) length && (length == 0 || result > 0))
        {
            ZLogger::ZnetworkCapture(address, port, ZCAPTURE_SEND, (const unsigned char*) message, (int) length);
            return true;
        }
        if (length > 100)
            ZUtility::ZdumpBuffer("Error Sending Generic TCP Message first 100 bytes:", message, 100);
        else
            ZUtility::ZdumpBuffer("Error Sending Generic TCP Message:", message, length);
        zlogError("ZTCPGenericClientConnection->ZsendMessage: Error writing TCP message to " + address + ":" +
                  juce::String(port) + " : error =" + juce::String(result) + ". Retry " + juce::String(3 - attempt) +
                  "...");
        if (socket != nullptr && !socket->isConnected())
        {
            if (!socket->connect(address, port, times.connectMs))
            {
                zlogError("ZTCPGenericClientConnection->ZsendMessage: Cannot form connection to remote host " +
                          address + ":" + juce::String(port) + ". Abort message sent");
                closing = true;
                active = false;
                zcloseSocketLocked();
            }
        }
    }
    closing = true;
    active = false;
    zcloseSocketLocked();
    zlogError("ZTCPGenericClientConnection->ZsendMessage: All retry failed writing TCP message to " + address + ":" +
              juce::String(port) + ". Inactivating the connection.");
    return false;
}

int ZTCPGenericClientConnection::zreadFramedMessage(unsigned char* message, int totalMs, bool stopOnQuiet)
{
    const auto& times = ZGenericTime::Zget();
    const juce::uint32 started = juce::Time::getMillisecondCounter();
    for (;;)
    {
        int length = 0;
        const auto result = receiveBuffer.ZextractMessage(*description, message, length);
        if (result == ZGenericFrameBuffer::Z_MESSAGE)
            return length;
        if (result == ZGenericFrameBuffer::Z_TOO_LONG)
        {
            zlogError(description->frameType == Z_START_STOP_BYTE
                          ? "ZTCPGenericClientConnection::zreadNextStartStopFramingMessage: Error Processing message. "
                            "Buffer too small to hold message. Skipped!"
                          : "ZTCPGenericClientConnection::zreadNextStopFramingMessage: Error Processing message. "
                            "Buffer too small to hold message. Skipped!");
            return -1;
        }
        if (socket == nullptr || closing)
            return -1;
        const int ready = stopWake.ZwaitForSocket(socket->getRawSocketHandle(), true, juce::jmax(1, times.readQuietMs));
        if (ready < 0)
        {
            ZcloseConnection();
            return -1;
        }
        if (ready > 0)
        {
            const int n = socket->read(receiveBuffer.ZgetWritePointer(), receiveBuffer.ZgetFreeSpace(), false);
            if (n <= 0)
            {
                // Readable without bytes: the peer closed.
                ZcloseConnection();
                return -1;
            }
            receiveBuffer.ZcommitWritten(n);
            lastDataTime = juce::Time::getMillisecondCounter();
            continue;
        }
        const juce::uint32 now = juce::Time::getMillisecondCounter();
        if (receiveBuffer.ZgetCount() > 0 && now - lastDataTime >= (juce::uint32) times.partialFrameKeepMs)
            receiveBuffer.Zclear();
        if (stopOnQuiet || (int) (now - started) >= totalMs)
            return -1;
    }
}

int ZTCPGenericClientConnection::ZsendMessageAndGetReply(const void* message, unsigned int length, unsigned char* reply,
                                                         int waitMs)
{
    // The service thread leaves the socket alone while the reply is read here, and looks at what is
    // left once it is read.
    const ScopedExchange exchange(*this);
    const juce::ScopedLock lock(socketLock);
    if (!active)
    {
        zlogError("ZTCPGenericClientConnection->ZsendMessageAndGetReply: Connective already inactive. Waiting for "
                  "cleanup");
        return -1;
    }
    if (!ZsendMessage(message, length))
    {
        ZcloseConnection();
        zlogError("ZTCPGenericClientConnection->ZsendMessageAndGetReply: Send Failure: Abort Read!");
        return -1;
    }
    int n = -1;
    if (active && ZGenericFrameBuffer::ZisFramed(description->frameType))
        n = zreadFramedMessage(reply, waitMs, false);
    if (n <= 0)
    {
        active = false;
        closing = true;
        zcloseSocketLocked();
        zlogError("ZTCPGenericClientConnection->ZsendMessageAndGetReply: Timeout on Read. Abort Read!");
        return -1;
    }
    ZLogger::ZnetworkCapture(address, port, ZCAPTURE_RECEIVE, reply, n);
    return n;
}

int ZTCPGenericClientConnection::ZgetServiceSocket()
{
    return active.load() && !closing.load() && exchanges.load() == 0 ? socketHandle.load() : -1;
}

int ZTCPGenericClientConnection::ZserviceTurn(bool readable)
{
    constexpr int idleMs = 1000;
    if (closing || !ZtakeUse())
        return idleMs; // closed or released: idle until the tick removes it
    std::vector<std::vector<unsigned char>> messages;
    int nextMs = idleMs;
    {
        const juce::ScopedTryLock lock(socketLock);
        if (!lock.isLocked() || exchanges.load() > 0)
        {
            nextMs = juce::jmax(1, ZGenericTime::Zget().readQuietMs); // a caller owns the socket now
        }
        else if (socket != nullptr && ZGenericFrameBuffer::ZisFramed(description->frameType))
        {
            const auto now = juce::Time::getMillisecondCounter();
            if (readable && receiveBuffer.ZgetFreeSpace() > 0)
            {
                // One read a turn (the unframed kind takes each read as a message).
                const int n = ZSocketIO::ZreadSome(*socket, receiveBuffer.ZgetWritePointer(),
                                                   receiveBuffer.ZgetFreeSpace(), 0);
                if (n > 0)
                {
                    receiveBuffer.ZcommitWritten(n);
                    lastDataTime = now;
                }
                else if (n == ZSocketIO::ZreadClosed)
                {
                    ZcloseConnection(); // the peer closed: the tick removes the connection
                }
            }
            unsigned char message[ZGenericFrameBuffer::C_size];
            for (;;)
            {
                int length = 0;
                const auto result = receiveBuffer.ZextractMessage(*description, message, length);
                if (result == ZGenericFrameBuffer::Z_TOO_LONG)
                    zlogError("ZTCPGenericClientConnection::zreadNextStopFramingMessage: Error Processing message. "
                              "Buffer too small to hold message. Skipped!");
                if (result != ZGenericFrameBuffer::Z_MESSAGE)
                    break;
                messages.emplace_back(message, message + length);
            }
            if (receiveBuffer.ZgetCount() > 0)
            {
                // A partial message is dropped once no byte came for the partial-frame limit.
                const int keepMs = ZGenericTime::Zget().partialFrameKeepMs;
                const int heldMs = (int) (now - lastDataTime);
                if (heldMs >= keepMs)
                    receiveBuffer.Zclear();
                else
                    nextMs = juce::jmax(1, keepMs - heldMs);
            }
        }
    }
    for (auto& bytes : messages)
    {
        try
        {
            ZLogger::ZnetworkCapture(address, port, ZCAPTURE_RECEIVE, bytes.data(), (int) bytes.size());
            juce::String a = address;
            listeners.callNewestFirst(
                [&](ZGenericProtocolListener& l)
                {
                    l.ZgenericMessageHandler(ZorvanControlTransportTCP, a, port, bytes.data(),
                                             (unsigned int) bytes.size());
                });
        }
        catch (...)
        {
            zlogError("ZTCPGenericClientConnection->run: Exception detected! Skipping message...");
        }
    }
    ZgiveUseBack();
    return nextMs;
}

// ---------------------------------------------------------------------------------------------
// Client

ZTCPGenericClient::ZTCPGenericClient() = default;

ZTCPGenericClient::~ZTCPGenericClient()
{
    ZstopClient();
    // A connection that outlives the client never calls it again (waits for a call in progress).
    std::vector<std::weak_ptr<ZTCPGenericClientConnection>> left;
    {
        const juce::ScopedLock lock(clientLock);
        left.swap(stoppedConnections);
    }
    for (auto& weak : left)
        if (auto connection = weak.lock())
            connection->listeners.remove(this);
}

void ZTCPGenericClient::ZstartClient(int idleLimitMs)
{
    idleLimit = idleLimitMs;
    if (auto* timer = ZNetworkTimerManager::ZgetInstance(); timer != nullptr && !onTick.exchange(true))
        timer->ZaddTimerListener(this);
    const juce::ScopedLock lock(clientLock);
    if (servicePool == nullptr)
        servicePool =
            std::make_shared<ZSocketServicePool>("TCP_Generic", ZSocketServicePool::ZdefaultThreadCount(), 1000);
    running = true;
}

bool ZTCPGenericClient::zretire(ZTCPGenericClientConnection& connection)
{
    if (servicePool != nullptr && !servicePool->ZremoveIfIdle(&connection))
        return false;
    connection.closing = true;
    connection.active = false;
    connection.ZwakeForStop();
    return true;
}

void ZTCPGenericClient::ZstopClient()
{
    if (onTick.exchange(false))
        if (auto* timer = ZNetworkTimerManager::ZgetInstance())
            timer->ZremoveTimerListener(this);
    std::shared_ptr<ZSocketServicePool> pool;
    std::map<juce::String, std::shared_ptr<ZTCPGenericClientConnection>> stopped;
    {
        const juce::ScopedLock lock(clientLock);
        running = false;
        zdropAttempts();
        pool.swap(servicePool);
        stopped.swap(connections);
        for (auto& [key, connection] : stopped)
        {
            // Every wait of a sender or reader ends; the socket closes with the connection.
            connection->closing = true;
            connection->active = false;
            connection->ZwakeForStop();
            stoppedConnections.push_back(connection);
        }
        stoppedConnections.erase(std::remove_if(stoppedConnections.begin(), stoppedConnections.end(),
                                                [](const auto& weak) { return weak.expired(); }),
                                 stoppedConnections.end());
    }
    // A turn never waits long (bounded), but a listener's call may: its thread then ends after it.
    if (pool != nullptr && !pool->Zstop(ZNetworkTime::Zget().serverThreadStopMs))
        ZLogger::Zlog(ZLOG_ERROR, "ZTCPGenericClient->ZstopClient: a service turn still runs; it ends by itself");
    for (auto& [key, connection] : stopped)
        if (connection.use_count() > 1)
            ZLogger::Zlog(ZLOG_WARNING, "ZTCPGenericClient->ZstopClient: connection to " + key +
                                            " still in use; freed by its last user");
}

int ZTCPGenericClient::ZgetConnectionCount() const
{
    const juce::ScopedLock lock(clientLock);
    return (int) connections.size();
}

int ZTCPGenericClient::ZgetServiceThreadCount() const
{
    const juce::ScopedLock lock(clientLock);
    return servicePool != nullptr ? servicePool->ZgetThreadCount() : 0;
}

bool ZTCPGenericClient::ZisBackingOff(const juce::String& address, int port) const
{
    const juce::ScopedLock lock(clientLock);
    return backoff.count(zkey(address, port)) != 0;
}

std::shared_ptr<ZTCPGenericClientConnection>
ZTCPGenericClient::zgetConnection(const juce::String& address, int port, const ZGenericProtocolDescription* description,
                                  bool closeWhenIdle, bool create, bool& created)
{
    created = false;
    const juce::String key = zkey(address, port);
    {
        const juce::ScopedLock lock(clientLock);
        if (!running)
        {
            ZLogger::Zlog(ZLOG_WARNING,
                          "ZTCPGenericClient->zgetConnection: TCP client service NOT running or exiting!");
            return nullptr;
        }
        const auto found = connections.find(key);
        if (found != connections.end())
        {
            auto connection = found->second;
            if (connection->description != description)
            {
                zlogError("ZTCPGenericClient->zgetConnection: Detected a different protocol for connection. Abort!");
                return nullptr;
            }
            if (!connection->ZtakeUse())
                return nullptr;
            connection->closeWhenIdle = closeWhenIdle;
            return connection;
        }
        if (backoff.count(key) != 0 || !create)
            return nullptr;
    }

    // Connect without holding the client lock.
    auto opened = std::make_shared<ZTCPGenericClientConnection>(address, port, description);
    const bool ok = opened->zopen(ZNetworkTime::Zget().connectMs);

    const juce::ScopedLock lock(clientLock);
    created = true;
    if (!ok || !running)
    {
        if (!ok)
            zrefuse(key);
        return nullptr; // never served: deleted here
    }
    answered.insert(key);
    if (connections.count(key) != 0)
    {
        // Another caller connected meanwhile: use theirs (this one, never served, is deleted).
        created = false;
        opened.reset();
        auto connection = connections[key];
        if (connection->description != description || !connection->ZtakeUse())
            return nullptr;
        connection->closeWhenIdle = closeWhenIdle;
        return connection;
    }
    opened->listeners.add(this);
    opened->closeWhenIdle = closeWhenIdle;
    opened->ZtakeUse();
    opened->servicePool = servicePool;
    connections[key] = opened;
    if (servicePool != nullptr)
        servicePool->Zadd(opened);
    return opened;
}

bool ZTCPGenericClient::ZsendMessage(const juce::String& address, int port,
                                     const ZGenericProtocolDescription* description, bool closeWhenIdle,
                                     const void* message, unsigned int length)
{
    bool created = false;
    auto connection = zgetConnection(address, port, description, closeWhenIdle, true, created);
    if (connection == nullptr)
    {
        zlogError("ZTCPGenericClient->ZsendMessage: Failed to get connection! Aborted!");
        return false;
    }
    const bool sent = connection->ZsendMessage(message, length);
    connection->ZgiveUseBack();
    return sent;
}

bool ZTCPGenericClient::ZsendStartupMessage(const juce::String& address, int port,
                                            const ZGenericProtocolDescription* description, bool closeWhenIdle,
                                            const juce::Array<const unsigned char*>& messages,
                                            const juce::Array<int>& lengths, const juce::Array<int>& delays)
{
    bool created = false;
    auto connection = zgetConnection(address, port, description, closeWhenIdle, true, created);
    if (connection == nullptr)
    {
        zlogError("ZTCPGenericClient->ZsendStartupMessage: Failed to get connection! Aborted!");
        return false;
    }
    bool ok = true;
    if (created)
        for (int i = 0; i < messages.size(); ++i)
        {
            const int length = i < lengths.size() ? lengths[i] : 0;
            ok = connection->ZsendMessage(messages[i], (unsigned int) juce::jmax(0, length)) && ok;
            // The pause between two start-up messages ends at once when the connection stops.
            if (i < delays.size() && delays[i] > 0 && i + 1 < messages.size() &&
                !connection->ZgetStopWake().Zpause(delays[i]))
            {
                ok = false; // the messages left are not sent
                break;
            }
        }
    connection->ZgiveUseBack();
    return ok;
}

int ZTCPGenericClient::ZsendMessageAndGetReply(const juce::String& address, int port,
                                               const ZGenericProtocolDescription* description, bool closeWhenIdle,
                                               const void* message, unsigned int length, unsigned char* reply)
{
    bool created = false;
    auto connection = zgetConnection(address, port, description, closeWhenIdle, true, created);
    if (connection == nullptr)
    {
        zlogError("ZTCPGenericClient->ZsendMessageAndGetReply: Failed to get connection! Aborted!");
        return -1;
    }
    const int n = connection->ZsendMessageAndGetReply(message, length, reply, ZGenericTime::Zget().replyWaitMs);
    connection->ZgiveUseBack();
    return n;
}

void ZTCPGenericClient::ZreleaseConnection(const juce::String& address, int port,
                                           const ZGenericProtocolDescription* description)
{
    bool created = false;
    if (auto connection = zgetConnection(address, port, description, true, false, created))
    {
        connection->active = false;
        connection->ZgiveUseBack();
    }
}

void ZTCPGenericClient::zdropAttempts()
{
    for (auto& [key, attempt] : attempts)
        ::close(attempt.fd);
    attempts.clear();
}

void ZTCPGenericClient::zrefuse(const juce::String& key)
{
    answered.erase(key);
    if (backoff.count(key) == 0)
        backoff[key] = ZNetworkTime::Zget().failedConnectTicks;
}

bool ZTCPGenericClient::ZisReachableWithoutWaiting(const juce::String& address, int port)
{
    const juce::String key = zkey(address, port);
    const juce::ScopedLock lock(clientLock);
    if (!running || backoff.count(key) != 0)
        return false;
    if (connections.count(key) != 0 || answered.count(key) != 0)
        return true;
    const juce::uint32 now = juce::Time::getMillisecondCounter();
    auto attempt = attempts.find(key);
    if (attempt == attempts.end())
    {
        sockaddr_in peer{};
        peer.sin_family = AF_INET;
        peer.sin_port = htons((uint16_t) port);
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return false;
        const bool started = ZNetworkEnvironment::ZmayConnect(address) &&
                             ::inet_pton(AF_INET, address.toRawUTF8(), &peer.sin_addr) == 1 &&
                             (::connect(fd, (const sockaddr*) &peer, sizeof(peer)) == 0 || errno == EINPROGRESS);
        if (!started)
        {
            ::close(fd);
            zlogError("ZTCPGenericClient->ZisReachableWithoutWaiting: Cannot form connection to remote host " + key);
            zrefuse(key);
            return false;
        }
        attempt = attempts.emplace(key, Attempt{fd, now + (juce::uint32) ZNetworkTime::Zget().connectMs}).first;
    }
    pollfd ready{attempt->second.fd, POLLOUT, 0};
    const bool done = ::poll(&ready, 1, 0) == 1;
    if (!done && (juce::int32) (now - attempt->second.endMs) < 0)
        return false; // still under way: looked at again by the next call
    int error = done ? 0 : ETIMEDOUT;
    socklen_t size = sizeof(error);
    if (done && ::getsockopt(attempt->second.fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0)
        error = errno;
    ::close(attempt->second.fd);
    attempts.erase(attempt);
    if (error == 0)
    {
        answered.insert(key);
        return true;
    }
    zlogError("ZTCPGenericClient->ZisReachableWithoutWaiting: Cannot form connection to remote host " + key);
    zrefuse(key);
    return false;
}

void ZTCPGenericClient::ZinactivateAllConnections()
{
    const juce::ScopedLock lock(clientLock);
    zdropAttempts();
    for (auto& [key, connection] : connections)
        connection->active = false;
}

void ZTCPGenericClient::ZgenericMessageHandler(ZorvanControlTransportType transport, juce::String& address, int port,
                                               void* data, unsigned int size)
{
    listeners.callNewestFirst([&](ZGenericProtocolListener& l)
                              { l.ZgenericMessageHandler(transport, address, port, data, size); });
}

void ZTCPGenericClient::ZtimerCallback()
{
    // On the message thread: never waits for a lock held by a sender or reader.
    std::vector<std::shared_ptr<ZTCPGenericClientConnection>> removed;
    const juce::ScopedTryLock lock(clientLock);
    if (!lock.isLocked())
        return;
    for (auto i = connections.begin(); i != connections.end();)
    {
        auto& connection = *i->second;
        bool remove = false;
        {
            const juce::ScopedTryLock useLock(connection.ZgetUseLock());
            if (useLock.isLocked() && connection.ZgetUseCount() <= 0)
            {
                if (idleLimit.load() == -1 || !connection.active)
                    remove = true;
                else if (connection.closeWhenIdle && (connection.idleTime += 1000) > idleLimit.load())
                    remove = true;
                // Not while a service turn of it runs: the next tick looks again.
                remove = remove && zretire(connection);
            }
        }
        if (remove)
        {
            removed.push_back(std::move(i->second)); // deleted once the client lock is let go
            i = connections.erase(i);
        }
        else
            ++i;
    }
    for (auto i = backoff.begin(); i != backoff.end();)
    {
        if (i->second > 1)
        {
            --i->second;
            ++i;
        }
        else
            i = backoff.erase(i);
    }
}
