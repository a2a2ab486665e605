#include "network/transport/ZUDPClient.h"

#include "core/ZLogger.h"
#include "core/ZOpenFiles.h"
#include "network/transport/ZNetworkSeams.h"
#include "network/transport/ZSocketIO.h"

const juce::String ZUDPClientConnection::C_broadcastIP = "255.255.255.255";
const juce::String ZUDPClientConnection::C_emptyInterfaceIP;

namespace
{
juce::String sizeLine(const char* className, unsigned int size)
{
    return juce::String(className) + "->ZsendMessage: Message size \"" + juce::String(size) +
           "\" exceed system maximum of \"" + juce::String(ZUDPClientConnection::C_maxMessageSize) + "\"";
}
} // namespace

ZUDPClientConnection::ZUDPClientConnection(const juce::String& address, const juce::String& interface, int port,
                                           int localPort)
    : remoteAddress(address), interfaceAddress(interface), remotePort(port)
{
    const juce::ScopedLock sl(stateLock);
    socket = std::make_unique<juce::DatagramSocket>(true);
    const bool bound = ZSocketIO::ZbindDatagram(*socket, localPort, interfaceAddress);
    if (!bound)
        ZLogger::Zlog(ZLOG_ERROR, "ZUDPClientConnection::ZUDPClientConnection: Error binding to local port : " +
                                      juce::String(localPort));
    active = bound;
}

ZUDPClientConnection::~ZUDPClientConnection()
{
    const juce::ScopedLock sl(stateLock);
    socket.reset();
}

bool ZUDPClientConnection::ZsendMessage(const void* data, unsigned int size)
{
    if (size > C_maxMessageSize)
    {
        ZLogger::Zlog(ZLOG_ERROR, sizeLine("ZUDPClientConnection", size));
        return false;
    }
    const juce::ScopedLock sl(stateLock);
    if (!active.load())
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZUDPClientConnection->ZsendMessage: Connective already inactive. Waiting for cleanup");
        return false;
    }
    idleTime = 0;
    const juce::String peer = remoteAddress + ":" + juce::String(remotePort) + " to interface : " + interfaceAddress;
    int lastResult = 0;
    bool exception = false;
    const bool sent = size == 0 || (socket != nullptr &&
                                    ZSocketIO::ZwriteDatagram(*socket, remoteAddress, remotePort, data, size,
                                                              ZNetworkTime::Zget().writeWaitMs, lastResult, exception));
    if (sent)
    {
        if (ZLogger::C_networkCapture.load())
            ZLogger::ZnetworkCapture(remoteAddress, remotePort, ZCAPTURE_SEND, static_cast<const unsigned char*>(data),
                                     size);
        return true;
    }
    ZLogger::Zlog(ZLOG_ERROR,
                  juce::String(exception ? "ZUDPClientConnection->ZsendMessage: Exception writing UDP message to "
                                         : "ZUDPClientConnection->ZsendMessage: Error writing UDP message to ") +
                      peer + " : error=" + juce::String(lastResult));
    socket.reset();
    active = false;
    ZLogger::Zlog(ZLOG_ERROR, "ZUDPClientConnection->ZsendMessage: Error sending to UDP port " + peer +
                                  "!! Inactivating the connection.");
    return false;
}

ZUDPClient::ZUDPClient() = default;

ZUDPClient::~ZUDPClient() = default;

void ZUDPClient::ZstartClient()
{
    if (auto* timer = ZNetworkTimerManager::ZgetInstance())
        timer->ZaddTimerListener(this);
    running = true;
}

ZUDPClientConnection* ZUDPClient::zgetConnection(const juce::String& address, const juce::String& interfaceAddress,
                                                 int remotePort, int local)
{
    const juce::String key =
        address + ":" + interfaceAddress + ":" + juce::String(remotePort) + ":" + juce::String(local);
    const juce::ScopedLock sl(clientLock);
    if (!running.load())
    {
        ZLogger::Zlog(ZLOG_WARNING, "ZUDPClient->zgetConnection: UDP client service NOT running or exiting!");
        return nullptr;
    }
    auto found = connectionMap.find(key);
    if (found == connectionMap.end() && socketLimit > 0 &&
        ((int) connectionMap.size() >= socketLimit || !ZOpenFiles::ZleavesReserve(1, socketOwner)))
    {
        socketRefused = true;
        return nullptr;
    }
    if (found == connectionMap.end())
        found = connectionMap
                    .emplace(key, std::make_unique<ZUDPClientConnection>(address, interfaceAddress, remotePort, local))
                    .first;
    auto* connection = found->second.get();
    if (!connection->active.load())
        return nullptr; // never revived: the tick removes it
    ++connection->useCount;
    return connection;
}

void ZUDPClient::zrelease(ZUDPClientConnection* connection)
{
    const juce::ScopedLock sl(clientLock);
    --connection->useCount;
}

bool ZUDPClient::zsend(const char* operation, const juce::String& address, const juce::String& interfaceAddress,
                       int remotePort, int local, const void* data, unsigned int size)
{
    socketRefused = false;
    const juce::StringArray destinations = ZNetworkEnvironment::ZresolveDestinations(address);
    bool allSent = !destinations.isEmpty();
    if (destinations.isEmpty())
        ZLogger::Zlog(ZLOG_ERROR, juce::String("ZUDPClient->") + operation + ": No destination for " + address);
    for (const auto& destination : destinations)
    {
        auto* connection = zgetConnection(destination, interfaceAddress, remotePort, local);
        if (connection == nullptr)
        {
            ZLogger::Zlog(ZLOG_ERROR,
                          juce::String("ZUDPClient->") + operation + ": Failed to get connection! Aborted!");
            allSent = false;
            continue;
        }
        allSent = connection->ZsendMessage(data, size) && allSent;
        zrelease(connection);
    }
    return allSent;
}

bool ZUDPClient::ZsendMessage(const juce::String& address, int remotePort, int local, const void* data,
                              unsigned int size)
{
    return zsend("ZsendMessage", address, ZUDPClientConnection::C_emptyInterfaceIP, remotePort, local, data, size);
}

bool ZUDPClient::ZsendMessageToInterface(const juce::String& address, const juce::String& interfaceAddress,
                                         int remotePort, const void* data, unsigned int size)
{
    return zsend("ZsendMessageToInterface", address, interfaceAddress, remotePort, localPort.load(), data, size);
}

void ZUDPClient::ZstopClient()
{
    if (auto* timer = ZNetworkTimerManager::ZgetInstance())
        timer->ZremoveTimerListener(this);
    {
        const juce::ScopedLock sl(clientLock);
        running = false;
    }
    // Sends in progress end within their write wait.
    ZSocketIO::ZdeleteWhenUnused(clientLock, connectionMap, juce::jmin(20, ZNetworkTime::Zget().stopCheckMs));
}

void ZUDPClient::ZtimerCallback()
{
    const juce::ScopedTryLock sl(clientLock);
    if (!sl.isLocked())
        return;
    for (auto it = connectionMap.begin(); it != connectionMap.end();)
    {
        auto& connection = *it->second;
        bool remove = false;
        if (connection.useCount.load() > 0)
        {
        }
        else if (!connection.active.load() || (connection.idleTime += 1000) > idleLimit)
        {
            remove = true; // nobody holds it, so its state lock is free
        }
        it = remove ? connectionMap.erase(it) : std::next(it);
    }
}

int ZUDPClient::ZgetConnectionCount() const
{
    const juce::ScopedLock sl(clientLock);
    return (int) connectionMap.size();
}
