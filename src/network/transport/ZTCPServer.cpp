#include "network/transport/ZTCPServer.h"
#include "core/ZOpenFiles.h"
#include "core/ZThreadStop.h"

#include "core/ZLogger.h"
#include "network/transport/ZNetworkSeams.h"
#include "network/transport/ZSocketIO.h"

#include <map>

#include <sys/socket.h>

namespace
{
void logError(const juce::String& text)
{
    ZLogger::Zlog(ZLOG_ERROR, text);
}

juce::CriticalSection factoryLock;
struct Registration
{
    ZTCPProcessorFactory::Maker maker;
    size_t frameBudget = 0;
};
// The registrations by protocol. Under factoryLock.
std::map<int, Registration> makerTable;

// The registration of the protocol, or the Varnello one for protocols without their own; null
// when neither exists. Under factoryLock.
const Registration* registrationOf(ZNetworkProtocol protocol)
{
    auto found = makerTable.find((int) protocol);
    const bool named =
        protocol == TolmarProtocol || protocol == ControllerProtocol || protocol == Tolmar3rdPartyControlProtocol;
    if (found == makerTable.end() && !named)
        found = makerTable.find((int) VarnelloProtocol);
    return found != makerTable.end() ? &found->second : nullptr;
}
} // namespace

// ---- processor

ZTCPProcessor::ZTCPProcessor(std::unique_ptr<juce::StreamingSocket> socket, ZServerProcessListener* listener)
    : c_socket(std::move(socket))
{
    c_port = c_socket != nullptr ? c_socket->getPort() : 0;
    c_processListenerList.add(listener);
}

ZTCPProcessor::~ZTCPProcessor()
{
    const juce::ScopedLock sl(c_lock);
    if (c_socket != nullptr)
        c_socket->close();
}

bool ZTCPProcessor::ZcheckAndCloseIdleProcessor(int idleTimeout, int tickInterval)
{
    const juce::ScopedTryLock sl(c_lock);
    if (!sl.isLocked())
        return false;
    if (c_stopped.load())
        return true;
    if (c_busy.load())
        return false;
    if ((c_idleTime += tickInterval) > idleTimeout)
    {
        ZstopProcessor();
        return true;
    }
    return false;
}

void ZTCPProcessor::ZstopProcessor()
{
    const juce::ScopedLock sl(c_lock);
    ZLogger::Zlog(ZLOG_DEBUG, "ZTCPProcessor->ZstopProcessor: Stopping TCP Processor Thread.");
    c_stopped = true;
}

int ZTCPProcessor::ZgetServiceSocket()
{
    return !c_stopped.load() && c_socket != nullptr ? c_socket->getRawSocketHandle() : -1;
}

int ZTCPProcessor::ZserviceTurn(bool readable)
{
    constexpr int idleMs = 1000; // nothing to do without bytes: the tick closes idle connections
    if (!readable || c_stopped.load())
        return idleMs;
    if (c_socket == nullptr)
    {
        c_stopped = true;
        return idleMs;
    }
    try
    {
        zreceive();
    }
    catch (...)
    {
        logError("ZTCPProcessor->ZserviceTurn: Exception in Message Processing");
    }
    if (!zshouldRun())
    {
        c_stopped = true;
        zreleaseBuffers();
    }
    return idleMs;
}

juce::String ZTCPProcessor::ZgetPeerAddress() const
{
    return c_socket != nullptr ? c_socket->getHostName() : juce::String();
}

bool ZTCPProcessor::zshouldRun() const
{
    return !c_stopped.load() && c_socket != nullptr && c_socket->isConnected();
}

int ZTCPProcessor::zread(void* buffer, int maxBytes)
{
    if (c_socket == nullptr)
        return ZSocketIO::ZreadClosed;
    const int n = ZSocketIO::ZreadSome(*c_socket, buffer, maxBytes, 0);
    if (n == ZSocketIO::ZreadClosed)
        c_stopped = true;
    return n;
}

void ZTCPProcessor::zdeliver(juce::MemoryBlock& message, unsigned int messageSize, juce::MemoryBlock& reply,
                             unsigned int* replySize)
{
    {
        // A processor the tick has stopped delivers nothing more.
        const juce::ScopedLock sl(c_lock);
        if (c_stopped.load())
            return;
        c_busy = true;
    }
    struct Done
    {
        ZTCPProcessor& p;
        ~Done()
        {
            p.c_busy = false;
            p.c_idleTime = 0;
        }
    } done{*this};
    const int id = c_connectionID.load();
    c_processListenerList.callNewestFirst(
        [&](ZServerProcessListener& listener)
        { listener.ZincomingTCPMessageHandler(id, message, messageSize, reply, replySize, &c_flag); });
}

bool ZTCPProcessor::zwriteReply(const void* data, unsigned int size)
{
    const juce::ScopedLock sl(c_writeLock);
    return c_socket != nullptr && ZSocketIO::ZwriteAll(*c_socket, data, (int) size, ZNetworkTime::Zget().writeWaitMs);
}

bool ZTCPProcessor::ZwriteToPeer(const void* data, unsigned int length)
{
    if (c_socket == nullptr || !c_socket->isConnected())
        return false;
    return length == 0 || zwriteReply(data, length);
}

void ZTCPProcessor::zdropConnection(const juce::String& reason)
{
    logError(reason);
    const juce::ScopedLock wl(c_writeLock);
    const juce::ScopedLock sl(c_lock);
    c_stopped = true;
    if (c_socket != nullptr)
        c_socket->close();
}

void ZTCPProcessor::zcapture(int kind, const void* data, unsigned int size)
{
    if (ZLogger::C_networkCapture.load() && c_socket != nullptr)
        ZLogger::ZnetworkCapture(c_socket->getHostName(), c_port, (ZNetworkCaptureType) kind,
                                 static_cast<const unsigned char*>(data), size);
}

void ZTCPControllerProcessor::zreceive()
{
    for (int reads = 0; reads < C_readsPerTurn && zshouldRun(); ++reads)
    {
        const int count = zread(input.getData(), 1024);
        if (count <= 0)
            return;
        zcapture(ZCAPTURE_RECEIVE, input.getData(), (unsigned int) count);
        unsigned int replyLength = 0;
        zdeliver(input, (unsigned int) count, reply, &replyLength);
        if (replyLength == 0)
            continue;
        if (replyLength > reply.getSize())
        {
            ZLogger::Zlog(ZLOG_DEBUG, "ZTCPControllerProcessor->run: No reply message generated!");
            continue;
        }
        if (zwriteReply(reply.getData(), replyLength))
            zcapture(ZCAPTURE_SEND, reply.getData(), replyLength);
        else
            ZLogger::Zlog(ZLOG_DEBUG, "ZTCPControllerProcessor->run: Error writing response back! ignore");
    }
}

// ---- factory

void ZTCPProcessorFactory::ZregisterProcessor(ZNetworkProtocol protocol, Maker maker, size_t frameBudgetBytes)
{
    const juce::ScopedLock sl(factoryLock);
    makerTable[(int) protocol] = {std::move(maker), frameBudgetBytes};
}

void ZTCPProcessorFactory::ZunregisterAll()
{
    const juce::ScopedLock sl(factoryLock);
    makerTable.clear();
}

size_t ZTCPProcessorFactory::ZgetFrameBudget(ZNetworkProtocol protocol)
{
    const juce::ScopedLock sl(factoryLock);
    const auto* registration = registrationOf(protocol);
    return registration != nullptr ? registration->frameBudget : 0;
}

std::unique_ptr<ZTCPProcessor> ZTCPProcessorFactory::Zcreate(ZNetworkProtocol protocol, std::unique_ptr<juce::StreamingSocket> socket,
                                                             ZServerProcessListener* listener)
{
    Maker maker;
    {
        const juce::ScopedLock sl(factoryLock);
        const auto* registration = registrationOf(protocol);
        if (registration == nullptr)
            return nullptr;
        maker = registration->maker;
    }
    return maker(std::move(socket), listener);
}

// ---- server

ZTCPServer::ZTCPServer(int port, ZNetworkProtocol protocol, bool& ok, const juce::String& localAddress)
    : juce::Thread("TCP Server Thread :" + juce::String(port)), c_port(port), c_localAddress(localAddress),
      c_networkProtocol(protocol),
      c_frameBudget(std::make_shared<ZFrameBudget>(ZTCPProcessorFactory::ZgetFrameBudget(protocol))),
      c_servicePool(ZSocketServicePool::ZgetShared("TCP Processor"))
{
    const juce::ScopedLock sl(c_processorLock);
    logError("ZTCPServer->ZTCPServer: In New ZTCPServer before new Streaming Socket port : " + juce::String(port));
    c_socket = std::make_unique<juce::StreamingSocket>();
    logError("ZTCPServer->ZTCPServer: Trying to Listen on Port : " + juce::String(port));
    ok = false;
    for (int attempt = 0; attempt < 3; ++attempt)
    {
        if (c_socket->createListener(port, localAddress))
        {
            logError("ZTCPServer->ZTCPServer: Port listen successful on Port : " + juce::String(port));
            ok = true;
            break;
        }
        logError("ZTCPServer->ZTCPServer: ****** Listen failed on Port : " + juce::String(port) +
                 "  retry count : " + juce::String(3 - attempt));
        c_socket->close();
        juce::Thread::sleep(ZNetworkTime::Zget().listenRetryPauseMs);
    }
    if (ok && port == 0)
        c_port = c_socket->getBoundPort();
    logError("ZTCPServer->ZTCPServer: Server setup completed on Port : " + juce::String(c_port) +
             (ok ? "  SUCCESSFUL" : " *** FAILED ***"));
}

ZTCPServer::~ZTCPServer()
{
    // The accept thread reads this server's members: a thread still running past its stop limit
    // is woken and ends before they go.
    if (isThreadRunning())
    {
        c_stopServer = true;
        signalThreadShouldExit();
        if (c_socket != nullptr && c_socket->getRawSocketHandle() >= 0)
            ::shutdown(c_socket->getRawSocketHandle(), SHUT_RDWR);
        ZThreadStop::ZwaitForExit(*this, -1);
    }
    std::vector<std::shared_ptr<ZTCPProcessor>> left;
    {
        const juce::ScopedLock sl(c_processorLock);
        left.swap(c_processorList);
    }
    zstopProcessors(left);
    // A processor that outlives the server never calls it again (waits for a call in progress).
    std::vector<std::weak_ptr<ZTCPProcessor>> letGo;
    {
        const juce::ScopedLock sl(c_processorLock);
        letGo.swap(c_letGo);
    }
    for (auto& weak : letGo)
        if (auto processor = weak.lock())
            processor->c_processListenerList.remove(this);
    c_socket.reset();
}

void ZTCPServer::run()
{
    auto* timer = ZNetworkTimerManager::ZgetInstance();
    if (c_socket == nullptr || !c_socket->isConnected())
    {
        logError("ZTCPServer->run: Not able to run TCP Server Thread on port " + juce::String(c_port));
        return;
    }
    c_stopServer = false;
    logError("ZTCPServer->run: starting TCP Server processing for port " + juce::String(c_port));
    if (timer != nullptr)
        timer->ZaddTimerListener(this);
    while (!threadShouldExit() && !c_stopServer.load())
    {
        try
        {
            logError("ZTCPServer->run: waiting for new connection from port " + juce::String(c_port));
            std::unique_ptr<juce::StreamingSocket> socket(c_socket->waitForNextConnection());
            logError("ZTCPServer->run: detected new connection from port " + juce::String(c_port));
            if (socket == nullptr || c_stopServer.load() || threadShouldExit())
                continue;
            if (ZgetProcessorCount() >= ZNetworkTime::Zlimits().maxTCPConnections)
            {
                logError("ZTCPServer->run: Connection limit reached on port " + juce::String(c_port) +
                         "; connection refused");
                continue;
            }
            if (auto* processor = zcreateProcessor(std::move(socket)))
                zstartProcessor(processor);
            else
                logError("ZTCPServer->run: Cannot create TCP Processor on port " + juce::String(c_port));
        }
        catch (...)
        {
            logError("ZTCPServer->run: Exception detected! Skipping message...");
        }
    }
    if (timer != nullptr)
        timer->ZremoveTimerListener(this);
    logError("ZTCPServer->run: Stopped TCP Server Thread on port " + juce::String(c_port));
}

void ZTCPServer::zstartProcessor(ZTCPProcessor* processor)
{
    // Started only while still listed: a stop may have taken it meanwhile.
    const juce::ScopedLock sl(c_processorLock);
    for (auto& listed : c_processorList)
        if (listed.get() == processor)
        {
            c_servicePool->Zadd(listed);
            processor->c_started = true;
            return;
        }
}

ZTCPProcessor* ZTCPServer::zcreateProcessor(std::unique_ptr<juce::StreamingSocket> socket)
{
    std::shared_ptr<ZTCPProcessor> processor =
        ZTCPProcessorFactory::Zcreate(c_networkProtocol, std::move(socket), this);
    if (processor == nullptr)
        return nullptr;
    auto* raw = processor.get();
    raw->c_frameBudget = c_frameBudget;
    {
        const juce::ScopedLock sl(c_processorLock);
        c_processorList.push_back(std::move(processor));
    }
    c_serverListenerList.callNewestFirst([&](ZServerListener& listener)
                                         { listener.ZtcpConnectionCreatedHandler(raw, raw->c_port); });
    return raw;
}

void ZTCPServer::zremoveProcessor(ZTCPProcessor* processor)
{
    if (processor == nullptr)
        return;
    ZLogger::Zlog(ZLOG_DEBUG, "ZTCPServer->zremoveProcessor: Removing processor from TCP Server");
    std::shared_ptr<ZTCPProcessor> owned;
    {
        const juce::ScopedLock sl(c_processorLock);
        for (auto it = c_processorList.begin(); it != c_processorList.end(); ++it)
            if (it->get() == processor)
            {
                owned = std::move(*it);
                c_processorList.erase(it);
                break;
            }
    }
    if (owned == nullptr)
        return;
    c_serverListenerList.callNewestFirst([&](ZServerListener& listener)
                                         { listener.ZtcpConnectionRemovedHandler(processor, processor->c_port); });
    // No longer served (the tick took it from the service threads): deleting closes the socket.
}

void ZTCPServer::ZtimerCallback()
{
    // Without a time-out nothing is closed for idleness, but connections whose peer has gone
    // are still removed: each would otherwise hold a connection place until the server stops.
    const int timeout = c_idleTimeout.load();
    std::vector<ZTCPProcessor*> finished;
    {
        const juce::ScopedTryLock sl(c_processorLock);
        if (!sl.isLocked())
            return; // busy: the next tick counts
        for (auto& processor : c_processorList)
        {
            if (processor == nullptr || !processor->c_started.load() || processor->c_useCount.load() != 0)
                continue;
            const bool gone = timeout > 0 ? processor->ZcheckAndCloseIdleProcessor(timeout, 1000)
                                          : processor->ZisStopped();
            // Removed once no service turn of it runs (the next tick looks again).
            if (gone && c_servicePool->ZremoveIfIdle(processor.get()))
                finished.push_back(processor.get());
        }
    }
    for (auto* processor : finished)
        zremoveProcessor(processor);
}

void ZTCPServer::ZincomingTCPMessageHandler(int connectionID, juce::MemoryBlock& message, unsigned int messageSize,
                                            juce::MemoryBlock& reply, unsigned int* replySize, unsigned char* flag)
{
    c_serverListenerList.callNewestFirst(
        [&](ZServerListener& listener)
        { listener.ZtcpMessageHandler(connectionID, message, messageSize, reply, replySize, flag); });
}

void ZTCPServer::ZincomingUDPMessageHandler(juce::MemoryBlock&, unsigned int, unsigned char*)
{
    logError("ZTCPServer->ZincomingUDPMessageHandler: Unexpected UDP message");
}

void ZTCPServer::ZstopServer()
{
    std::vector<std::shared_ptr<ZTCPProcessor>> stopping;
    {
        const juce::ScopedLock sl(c_processorLock);
        if (c_socket == nullptr)
        {
            logError("ZTCPServer->ZstopServer: No socket to stop on port " + juce::String(c_port));
            return;
        }
        stopping.swap(c_processorList);
        c_stopServer = true;
    }
    zstopProcessors(stopping);
    // Wake the blocked accept, on the address it listens on.
    juce::StreamingSocket wake;
    const auto address = c_localAddress.isEmpty() || c_localAddress == "0.0.0.0" ? juce::String("127.0.0.1")
                                                                               : c_localAddress;
    if (wake.connect(address, c_port, ZNetworkTime::Zget().connectMs))
        wake.close();
    else if (c_socket != nullptr && c_socket->getRawSocketHandle() >= 0)
        ::shutdown(c_socket->getRawSocketHandle(), SHUT_RDWR); // ends the accept all the same

}

void ZTCPServer::zstopProcessors(std::vector<std::shared_ptr<ZTCPProcessor>>& stopping)
{
    // Stopped without the server lock, so listeners in service turns never wait for it.
    for (auto& processor : stopping)
        if (processor != nullptr)
            processor->ZstopProcessor();
    // A turn in progress ends with its listener call; a writer with its write wait.
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) ZNetworkTime::Zget().serverThreadStopMs;
    const double start = juce::Time::getMillisecondCounterHiRes();
    for (auto& processor : stopping)
    {
        if (processor == nullptr)
            continue;
        bool free = false;
        for (;;)
        {
            free = processor->c_useCount.load() == 0 && c_servicePool->ZremoveIfIdle(processor.get());
            if (free || juce::Time::getMillisecondCounter() >= deadline)
                break;
            ZThreadStop::ZpauseBeforeLookingAgain(start, 5);
        }
        if (!free)
        {
            logError("ZTCPServer->ZstopServer: processor did not stop; freed by its last user");
            c_servicePool->Zremove(processor.get()); // a turn in progress holds it to its end
            const juce::ScopedLock sl(c_processorLock);
            c_letGo.push_back(processor);
        }
    }
    stopping.clear();
}

bool ZTCPServer::ZstopThread()
{
    signalThreadShouldExit();
    return ZThreadStop::ZwaitForExit(*this, ZNetworkTime::Zget().serverThreadStopMs);
}

bool ZTCPServer::ZsendMessageToConnection(int connectionID, const void* data, unsigned int length)
{
    std::shared_ptr<ZTCPProcessor> target;
    {
        const juce::ScopedLock sl(c_processorLock);
        if (c_socket == nullptr)
            return false;
        for (auto& processor : c_processorList)
            if (processor != nullptr && processor->c_connectionID.load() == connectionID)
            {
                target = processor;
                break;
            }
        if (target == nullptr || target->c_socket == nullptr || !target->c_socket->isConnected())
            return false;
        ++target->c_useCount; // kept from removal while written to
    }
    const bool written = target->ZwriteToPeer(data, length);
    --target->c_useCount;
    return written;
}

bool ZTCPServer::ZsendMessageToAllConnections(const void* data, unsigned int length)
{
    std::vector<std::shared_ptr<ZTCPProcessor>> targets;
    {
        const juce::ScopedLock sl(c_processorLock);
        if (c_socket == nullptr || !c_socket->isConnected())
        {
            logError("ZTCPServer->ZsendMessageToAllConnections: No socket to send on port " + juce::String(c_port));
            return false;
        }
        for (auto& processor : c_processorList)
            if (processor != nullptr && processor->c_socket != nullptr && processor->c_socket->isConnected())
            {
                ++processor->c_useCount; // kept from removal while written to
                targets.push_back(processor);
            }
    }
    for (auto& processor : targets)
    {
        processor->ZwriteToPeer(data, length);
        --processor->c_useCount;
    }
    return true;
}

int ZTCPServer::ZgetProcessorCount() const
{
    const juce::ScopedLock sl(c_processorLock);
    return (int) c_processorList.size();
}

// ---- Lua server

ZTCPLuaServer::ZTCPLuaServer(int port, bool& ok, const juce::String& localAddress)
    : ZTCPServer(port, ControllerProtocol, ok, localAddress)
{
}

ZTCPLuaServer::~ZTCPLuaServer()
{
    c_luaListenerList.clear();
    const juce::ScopedLock sl(idLock);
    c_connectionIDs.Zclear();
}

ZTCPProcessor* ZTCPLuaServer::zcreateProcessor(std::unique_ptr<juce::StreamingSocket> socket)
{
    // A driver's connection, already open, is closed again when it leaves less than the reserve.
    if (!ZOpenFiles::ZleavesReserve(0, "Lua driver"))
        return nullptr;
    auto* processor = ZTCPServer::zcreateProcessor(std::move(socket));
    if (processor == nullptr)
        return nullptr;
    int id = 0;
    {
        const juce::ScopedLock sl(idLock);
        id = (int) c_connectionIDs.ZnextID(processor);
    }
    processor->c_connectionID = id;
    const int serverID = c_serverID.load();
    c_luaListenerList.callNewestFirst(
        [&](ZLuaNetworkListener& listener)
        { listener.ZtcpLuaConnectionCreatedHandler(serverID, id, processor, processor->c_port); });
    return processor;
}

void ZTCPLuaServer::zremoveProcessor(ZTCPProcessor* processor)
{
    if (processor == nullptr)
        return;
    const int id = processor->c_connectionID.load();
    const int port = processor->c_port;
    const int serverID = c_serverID.load();
    // Reported while the processor still exists; then handed to the clean-up.
    c_luaListenerList.callNewestFirst([&](ZLuaNetworkListener& listener)
                                      { listener.ZtcpLuaConnectionRemovedHandler(serverID, id, processor, port); });
    ZTCPServer::zremoveProcessor(processor);
    const juce::ScopedLock sl(idLock);
    c_connectionIDs.ZreleaseID((juce::uint32) id);
}

void ZTCPLuaServer::ZincomingTCPMessageHandler(int connectionID, juce::MemoryBlock& message, unsigned int messageSize,
                                               juce::MemoryBlock&, unsigned int*, unsigned char*)
{
    const int serverID = c_serverID.load();
    c_luaListenerList.callNewestFirst(
        [&](ZLuaNetworkListener& listener)
        { listener.ZtcpLuaMessageHandler(serverID, connectionID, message, messageSize); });
}
