#include "network/transport/ZUDPServer.h"
#include "core/ZLateThreads.h"

#include "core/ZLogger.h"
#include "network/transport/ZNetworkSeams.h"
#include "network/transport/ZSenderAdmission.h"
#include "network/transport/ZSocketIO.h"
#include "network/transport/ZUDPClient.h"

#include <sys/socket.h>

namespace
{
constexpr int c_waitError = -2; // zreceive: the wait failed

void logError(const juce::String& text)
{
    ZLogger::Zlog(ZLOG_ERROR, text);
}

void capture(const juce::String& name, int port, ZNetworkCaptureType kind, const void* data, unsigned int size)
{
    if (ZLogger::C_networkCapture.load())
        ZLogger::ZnetworkCapture(name, port, kind, static_cast<const unsigned char*>(data), size);
}
} // namespace

const juce::String ZUDPControllerServer::C_serverName = "Controller_UDP";
const juce::String ZUDPLuaServer::C_serverName = "Lua_UDP";

// ---- processor

ZUDPProcessor::ZUDPProcessor(ZServerProcessListener* listener) : juce::Thread("UDP Processor Thread")
{
    messageBuffer.setSize(2048);
    processListeners.add(listener);
}

ZUDPProcessor::~ZUDPProcessor() = default;

void ZUDPProcessor::zassign(ZNetworkProtocol datagramProtocol, const void* data, unsigned int size,
                            const juce::String& address, int port)
{
    busy = true;
    protocol = datagramProtocol;
    messageSize = size;
    if (messageBuffer.getSize() < size)
        messageBuffer.setSize(size);
    if (size > 0)
        messageBuffer.copyFrom(data, 0, size);
    senderAddress = address;
    senderPort = port;
    notify();
}

void ZUDPProcessor::run()
{
    {
        const juce::ScopedLock sl(processorLock);
        stopRequested = false;
    }
    for (;;)
    {
        bool deliver = false;
        {
            const juce::ScopedLock sl(processorLock);
            if (threadShouldExit() || stopRequested)
                break;
            deliver = available && busy && messageSize != 0;
        }
        if (deliver)
        {
            try
            {
                processListeners.callNewestFirst(
                    [&](ZServerProcessListener& listener) {
                        listener.ZincomingUDPMessageFromHandler(messageBuffer, messageSize, &flag, senderAddress,
                                                                senderPort);
                    });
            }
            catch (...)
            {
                logError("ZUDPProcessor->run: Exception detected! Skipping message...");
            }
            // The next queued datagram, if any, keeps the processor busy.
            if (takeQueued == nullptr || !takeQueued(*this))
            {
                const juce::ScopedLock sl(processorLock);
                messageSize = 0;
                busy = false;
                idleTime = 0;
            }
            continue;
        }
        wait(50);
    }
}

// ---- server

ZUDPServer::ZUDPServer(int port, bool& ok, const juce::String& localAddress)
    : ZWakeableThread("UDP Server Thread :" + juce::String(port))
{
    const juce::ScopedLock sl(serverLock);
    serverPort = port;
    socket = std::make_unique<juce::DatagramSocket>(false);
    ok = ZSocketIO::ZbindDatagram(*socket, port, localAddress);
    if (!ok)
    {
        logError("ZUDPServer->ZUDPServer: Cannot create datagram and bind to port " + juce::String(port) + ". Abort!");
        socket.reset();
    }
    else
    {
        ZSocketIO::ZsetReceiveBuffer(*socket, C_receiveBufferBytes);
        if (port == 0)
            serverPort = socket->getBoundPort();
    }
}

ZUDPServer::~ZUDPServer()
{
    std::vector<std::unique_ptr<ZUDPProcessor>> left;
    {
        const juce::ScopedLock sl(serverLock);
        stopped = true;
        left.swap(processors);
    }
    ZwakeForStop();
    zretireProcessors(std::move(left));
    socket.reset();
}

int ZUDPServer::ZgetBoundPort() const
{
    return serverPort;
}

void ZUDPServer::zjoinTick()
{
    stopped = false;
    if (auto* timer = ZNetworkTimerManager::ZgetInstance())
        timer->ZaddTimerListener(this);
}

void ZUDPServer::zleaveTick()
{
    if (auto* timer = ZNetworkTimerManager::ZgetInstance())
        timer->ZremoveTimerListener(this);
}

int ZUDPServer::zreceive(void* buffer, int maxBytes, int waitMs, juce::String& senderAddress, int& senderPort)
{
    if (socket == nullptr || socket->getRawSocketHandle() < 0)
    {
        stopWake.Zpause(waitMs); // keeps a loop on a closed socket from spinning
        return -1;
    }
    const int ready = stopWake.ZwaitForSocket(socket->getRawSocketHandle(), true, waitMs);
    if (ready < 0)
    {
        if (stopWake.ZisRaised())
        {
            stopped = true;
            return 0;
        }
        stopWake.Zpause(waitMs);
        return c_waitError;
    }
    if (ready == 0)
    {
        if (stopWake.ZisRaised())
            stopped = true; // only a stop raises it
        return 0;
    }
    return socket->read(buffer, maxBytes, false, senderAddress, senderPort);
}

bool ZUDPServer::zfilterAndAssign(ZNetworkProtocol protocol, const juce::String& captureName, const void* data,
                                  unsigned int size, const juce::String& senderAddress, int senderPort)
{
    if (messageFilterEnabled.load())
    {
        bool ignore = false;
        messageFilterListeners.callNewestFirst(
            [&](ZMessageFilterListener& filter)
            { filter.ZcheckMessageFilter(protocol, const_cast<void*>(data), size, &ignore); });
        if (ignore)
        {
            capture(captureName, serverPort, ZCAPTURE_IGNORE, data, size);
            return false;
        }
    }
    capture(captureName, serverPort, ZCAPTURE_RECEIVE, data, size);
    zassignProcessor(protocol, data, size, senderAddress, senderPort);
    return true;
}

void ZUDPServer::zassignProcessor(ZNetworkProtocol protocol, const void* data, unsigned int size)
{
    zassignProcessor(protocol, data, size, {}, 0);
}

void ZUDPServer::zassignProcessor(ZNetworkProtocol protocol, const void* data, unsigned int size,
                                  const juce::String& senderAddress, int senderPort)
{
    const auto& limits = ZNetworkTime::Zlimits();
    bool full = false; // logged once the lock is let go
    {
        const juce::ScopedLock sl(serverLock);
        // A stopped server starts no processor: nothing may call back into it any more.
        if (stopped.load())
            return;
        for (auto& processor : processors)
        {
            const juce::ScopedLock pl(processor->processorLock);
            if (processor->available && !processor->busy)
            {
                processor->zassign(protocol, data, size, senderAddress, senderPort);
                return;
            }
        }
        if ((int) processors.size() >= limits.maxUDPProcessors)
        {
            full = (int) queue.size() >= limits.maxUDPQueued;
            if (!full)
            {
                queue.push_back({protocol, juce::MemoryBlock(data, size), senderAddress, senderPort});
                return;
            }
        }
    }
    if (full)
    {
        // One line a second per sender while a flood lasts; the senders nothing has confirmed
        // (forged announcements come from thousands) share one.
        const auto* admission = ZSenderAdmission::ZgetInstance();
        const bool apart = admission == nullptr || admission->ZisConfirmedSender(senderAddress);
        ZLogger::ZlogRepeatable(ZLOG_ERROR, apart ? senderAddress : juce::String(C_unconfirmedSenders),
                                ("ZUDPServer->zassignProcessor: Queue full on port " + juce::String(serverPort) +
                                 "; datagram dropped")
                                    .toRawUTF8());
        return;
    }
    auto processor = std::make_unique<ZUDPProcessor>(this);
    processor->takeQueued = [this](ZUDPProcessor& p) { return ztakeQueued(p); };
    {
        const juce::ScopedLock pl(processor->processorLock);
        processor->zassign(protocol, data, size, senderAddress, senderPort);
    }
    processor->startThread();
    {
        const juce::ScopedLock sl(serverLock);
        if (!stopped.load())
        {
            processors.push_back(std::move(processor));
            return;
        }
    }
    // The server stopped while this processor started: it must not outlive the server's list.
    zretireProcessor(std::move(processor));
}

bool ZUDPServer::ztakeQueued(ZUDPProcessor& processor)
{
    const juce::ScopedLock sl(serverLock);
    if (queue.empty() || stopped.load())
        return false;
    auto next = std::move(queue.front());
    queue.pop_front();
    const juce::ScopedLock pl(processor.processorLock);
    processor.zassign(next.protocol, next.data.getData(), (unsigned int) next.data.getSize(), next.address, next.port);
    return true;
}

void ZUDPServer::ZtimerCallback()
{
    const juce::ScopedTryLock sl(serverLock);
    if (!sl.isLocked())
        return; // busy: the next tick counts
    for (auto it = processors.begin(); it != processors.end();)
    {
        auto& processor = **it;
        bool retire = false;
        {
            const juce::ScopedTryLock pl(processor.processorLock);
            if (pl.isLocked() && processor.available && !processor.busy)
            {
                const int before = processor.idleTime;
                processor.idleTime += 1000;
                if (before >= 9001)
                {
                    processor.available = false;
                    processor.stopRequested = true;
                    retire = true;
                }
            }
        }
        if (!retire)
        {
            ++it;
            continue;
        }
        processor.notify();
        std::unique_ptr<juce::Thread> retired(std::move(*it));
        it = processors.erase(it);
        if (auto* cleanup = ZNetworkThreadCleanupManager::ZgetInstance())
            cleanup->ZaddThreadToCleanup(std::move(retired));
        else
            ZLateThreads::Zkeep(std::move(retired)); // no clean-up: it ends by itself, then goes
    }
}

void ZUDPServer::ZincomingTCPMessageHandler(int, juce::MemoryBlock&, unsigned int, juce::MemoryBlock&, unsigned int*,
                                            unsigned char*)
{
    logError("ZUDPServer->ZincomingTCPMessageHandler: Unexpected TCP message");
}

void ZUDPServer::ZincomingUDPMessageHandler(juce::MemoryBlock& message, unsigned int size, unsigned char* flag)
{
    ZincomingUDPMessageFromHandler(message, size, flag, {}, 0);
}

void ZUDPServer::ZincomingUDPMessageFromHandler(juce::MemoryBlock& message, unsigned int size, unsigned char* flag,
                                                const juce::String& senderAddress, int senderPort)
{
    serverListeners.callNewestFirst(
        [&](ZServerListener& listener)
        { listener.ZudpMessageFromHandler(message, size, flag, senderAddress, senderPort); });
}

void ZUDPServer::ZstopServer()
{
    std::vector<std::unique_ptr<ZUDPProcessor>> handed;
    {
        const juce::ScopedLock sl(serverLock);
        if (socket == nullptr)
        {
            logError("ZUDPServer->ZstopServer: No socket to stop on port " + juce::String(serverPort));
            return;
        }
        handed.swap(processors);
        queue.clear();
        stopped = true;
    }
    ZwakeForStop();
    zretireProcessors(std::move(handed));
}

void ZUDPServer::zretireProcessor(std::unique_ptr<ZUDPProcessor> processor)
{
    std::vector<std::unique_ptr<ZUDPProcessor>> one;
    one.push_back(std::move(processor));
    zretireProcessors(std::move(one));
}

void ZUDPServer::zretireProcessors(std::vector<std::unique_ptr<ZUDPProcessor>> retiring)
{
    // All are told first, so they end side by side.
    for (auto& processor : retiring)
    {
        {
            const juce::ScopedLock pl(processor->processorLock);
            processor->stopRequested = true;
        }
        processor->signalThreadShouldExit();
        processor->notify();
    }
    const auto limit = juce::Time::getMillisecondCounter() + (juce::uint32) ZNetworkTime::Zget().serverThreadStopMs;
    for (auto& processor : retiring)
    {
        const int left = (int) juce::jmax((juce::int64) 0, (juce::int64) limit - juce::Time::getMillisecondCounter());
        if (!ZThreadStop::ZwaitForExit(*processor, left))
            logError("ZUDPServer->ZstopServer: processor still busy on port " + juce::String(serverPort));
        if (auto* cleanup = ZNetworkThreadCleanupManager::ZgetInstance())
            cleanup->ZaddThreadToCleanup(std::move(processor));
        else if (processor->isThreadRunning())
            ZLateThreads::Zkeep(std::move(processor)); // deleted once it has ended
    }
}

bool ZUDPServer::ZstopThread()
{
    stopped = true;
    signalThreadShouldExit(); // wakes the receive wait
    return ZThreadStop::ZwaitForExit(*this, ZNetworkTime::Zget().serverThreadStopMs);
}

bool ZUDPServer::ZsendMessage(const juce::String& address, int port, const void* data, unsigned int size)
{
    if (size > ZUDPClientConnection::C_maxMessageSize)
    {
        logError("ZUDPServer->ZsendMessage: Message size \"" + juce::String(size) + "\" exceed system maximum of \"" +
                 juce::String(ZUDPClientConnection::C_maxMessageSize) + "\"");
        return false;
    }
    const juce::String peer = address + ":" + juce::String(port);
    if (size == 0)
    {
        capture(address, port, ZCAPTURE_SEND, data, 0);
        return true;
    }
    const juce::StringArray destinations = ZNetworkEnvironment::ZresolveDestinations(address);
    bool allSent = !destinations.isEmpty();
    // Writes from several threads share the socket's cached address: one at a time.
    const juce::ScopedLock sl(sendLock);
    for (const auto& destination : destinations)
    {
        int lastResult = 0;
        bool exception = false;
        const bool sent =
            socket != nullptr && ZSocketIO::ZwriteDatagram(*socket, destination, port, data, size,
                                                           ZNetworkTime::Zget().writeWaitMs, lastResult, exception);
        if (sent)
        {
            capture(destination, port, ZCAPTURE_SEND, data, size);
            continue;
        }
        allSent = false;
        logError(juce::String(exception ? "ZUDPServer->ZsendMessage: Exception writing UDP message to "
                                        : "ZUDPServer->ZsendMessage: Error writing UDP message to ") +
                 destination + ":" + juce::String(port) + (exception ? " to interface : " : "") +
                 " : error=" + juce::String(lastResult));
        logError("ZUDPServer->ZsendMessage: Error sending to UDP port " + destination + ":" + juce::String(port));
    }
    if (destinations.isEmpty())
        logError("ZUDPServer->ZsendMessage: No destination for " + peer);
    return allSent;
}

int ZUDPServer::ZgetProcessorCount() const
{
    const juce::ScopedLock sl(serverLock);
    return (int) processors.size();
}

int ZUDPServer::ZgetQueuedCount() const
{
    const juce::ScopedLock sl(serverLock);
    return (int) queue.size();
}

// ---- receive loops

void ZUDPControllerServer::run()
{
    zrunLoop("ZUDPControllerServer", C_serverName, 1024, 0, true);
}

void ZUDPLuaServer::run()
{
    zrunLoop("ZUDPLuaServer", C_serverName, 1024, 0, true);
}

void ZUDPServer::zrunLoop(const char* className, const juce::String& captureName, int readSize, int exactSize,
                          bool logErrors)
{
    const juce::String prefix = juce::String(className) + "->run: ";
    if (socket == nullptr)
    {
        logError(prefix + "Not able to run UDP Server Thread on port " + juce::String(serverPort));
        return;
    }
    const ZNetworkProtocol protocol = exactSize > 0 ? VA232Protocol : ControllerProtocol;
    zjoinTick();
    juce::HeapBlock<unsigned char> buffer((size_t) readSize);
    while (!threadShouldExit() && !stopped.load())
    {
        try
        {
            juce::String senderAddress;
            int senderPort = 0;
            const int n = zreceive(buffer, readSize, C_receiveWaitMs, senderAddress, senderPort);
            if (n == c_waitError && logErrors)
                logError(prefix + "***** UDP socket wait error ***** !");
            else if (n < 0 && logErrors)
                logError(prefix + "***** UDP socket read error ***** !");
            if (n <= 0 || stopped.load() || (exactSize > 0 && n != exactSize))
                continue;
            zfilterAndAssign(protocol, captureName, buffer, (unsigned int) n, senderAddress, senderPort);
        }
        catch (...)
        {
            logError(prefix + "Exception detected! Skipping message...");
        }
    }
    zleaveTick();
}

void ZUDPLuaServer::ZincomingUDPMessageHandler(juce::MemoryBlock& message, unsigned int size, unsigned char*)
{
    const int id = luaServerID.load();
    luaListeners.callNewestFirst([&](ZLuaNetworkListener& listener)
                                 { listener.ZudpLuaMessageHandler(id, message, size); });
}

void ZUDPLuaServer::ZincomingUDPMessageFromHandler(juce::MemoryBlock& message, unsigned int size, unsigned char* flag,
                                                   const juce::String&, int)
{
    ZincomingUDPMessageHandler(message, size, flag);
}
