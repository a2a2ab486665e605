#pragma once
// TCP server: a thread that accepts connections and gives each a processor of its protocol's
// kind, served by the few threads the servers share; processors cut messages, hand them to the
// server's listeners and write the replies back. Idle connections are closed on the network tick.
#include "core/ZUnique32BitID.h"
#include "core/ZThreadStop.h"
#include "network/transport/ZFrameBudget.h"
#include "network/transport/ZNetworkTimer.h"
#include "network/transport/ZNetworkTypes.h"
#include "network/transport/ZSocketServicePool.h"

#include <functional>
#include <memory>
#include <vector>

// One accepted connection, read by a service thread when bytes come. Subclasses supply
// zreceive() with their framing and use the steps below.
class ZTCPProcessor : public ZSocketServiceClient
{
public:
    ZTCPProcessor(std::unique_ptr<juce::StreamingSocket> socket, ZServerProcessListener* listener);
    // By its last holder: the server, a writer, or a service turn of it.
    ~ZTCPProcessor() override;

    int ZgetServiceSocket() override;
    int ZserviceTurn(bool readable) override;

    // The per-tick idle step: true when the server must remove the processor.
    bool ZcheckAndCloseIdleProcessor(int idleTimeout, int tickInterval);
    void ZstopProcessor();
    bool ZisStopped() const { return c_stopped.load(); }
    // Writes bytes to the peer (unsolicited data or late replies); serialised with the replies.
    bool ZwriteToPeer(const void* data, unsigned int length);
    juce::String ZgetPeerAddress() const;

    std::unique_ptr<juce::StreamingSocket> c_socket;
    int c_port = 0;
    std::atomic<int> c_connectionID{-1};
    std::atomic<bool> c_stopped{false};
    std::atomic<bool> c_busy{false};
    std::atomic<int> c_idleTime{0};
    std::atomic<int> c_useCount{0}; // writers from other threads; never removed while in use
    std::atomic<bool> c_started{false};
    // The server's budget for receive buffers beyond the fixed blocks; set before it is served.
    std::shared_ptr<ZFrameBudget> c_frameBudget;
    juce::CriticalSection c_lock;
    ZListenerList<ZServerProcessListener> c_processListenerList;

protected:
    // One turn with bytes to read: reads what came (a bounded number of reads) and handles every
    // whole message. Never waits for bytes.
    virtual void zreceive() = 0;
    // Lets go of grown receive buffers once the connection has ended (their budget share with them).
    virtual void zreleaseBuffers() {}
    // Whether reading goes on: not stopped, and the socket connected.
    bool zshouldRun() const;
    // Reads what came without waiting (see ZSocketIO::ZreadSome); marks the processor stopped
    // when the peer has closed.
    int zread(void* buffer, int maxBytes);
    // Reads a turn makes at most before it lets the thread's other connections go first.
    static constexpr int C_readsPerTurn = 16;
    // Hands one message to the process listeners and resets the idle time.
    void zdeliver(juce::MemoryBlock& message, unsigned int messageSize, juce::MemoryBlock& reply,
                  unsigned int* replySize);
    bool zwriteReply(const void* data, unsigned int size);
    void zcapture(int kind, const void* data, unsigned int size);
    // Ends the connection at once: logs the reason, marks the processor stopped and closes the
    // socket, so the peer sees it go. Called from the processor's turn.
    void zdropConnection(const juce::String& reason);

    unsigned char c_flag = 0;

private:
    juce::CriticalSection c_writeLock;
};

// Raw bytes of control-logic blocks and Lua scripts: each read of up to 1024 bytes is a message.
class ZTCPControllerProcessor : public ZTCPProcessor
{
public:
    using ZTCPProcessor::ZTCPProcessor;

protected:
    void zreceive() override;

private:
    juce::MemoryBlock input{1024}, reply{1024};
};

// Makes the processor of a protocol; protocol folders register theirs at the layer's start-up.
class ZTCPProcessorFactory
{
public:
    using Maker =
        std::function<std::unique_ptr<ZTCPProcessor>(std::unique_ptr<juce::StreamingSocket>, ZServerProcessListener*)>;

    // frameBudgetBytes: what all connections of one server of the protocol may hold in grown
    // receive buffers at once (0: the processor never grows its buffers).
    static void ZregisterProcessor(ZNetworkProtocol protocol, Maker maker, size_t frameBudgetBytes = 0);
    static void ZunregisterAll();
    // The budget of a server of the protocol (the Varnello one for protocols without their own).
    static size_t ZgetFrameBudget(ZNetworkProtocol protocol);
    // The processor of the protocol; protocols without one of their own get the Varnello one
    // (the fallback of every unnamed value); null when none is registered.
    static std::unique_ptr<ZTCPProcessor> Zcreate(ZNetworkProtocol protocol, std::unique_ptr<juce::StreamingSocket> socket,
                                                  ZServerProcessListener* listener);
};

class ZTCPServer : public juce::Thread, public ZServerProcessListener, public ZNetworkTimerListener
{
public:
    // Listens on the port on every local address, or on localAddress when given (port 0: the
    // system chooses; c_port then holds it).
    ZTCPServer(int port, ZNetworkProtocol protocol, bool& ok, const juce::String& localAddress = {});
    ~ZTCPServer() override;

    void run() override;
    void ZtimerCallback() override;
    void ZincomingTCPMessageHandler(int connectionID, juce::MemoryBlock& message, unsigned int messageSize,
                                    juce::MemoryBlock& reply, unsigned int* replySize, unsigned char* flag) override;
    void ZincomingUDPMessageHandler(juce::MemoryBlock& message, unsigned int messageSize, unsigned char* flag) override;

    // Stops every processor (bounded), ends the accept loop.
    void ZstopServer();
    // Stops the thread within the server stop limit (after ZstopServer); true when it ended.
    bool ZstopThread();
    bool ZsendMessageToConnection(int connectionID, const void* data, unsigned int length);
    // Writes the bytes to every connected peer in turn (each write bounded by the write wait,
    // none under the server lock); a peer that times out or fails is skipped. False when the
    // server has no listening socket.
    bool ZsendMessageToAllConnections(const void* data, unsigned int length);
    int ZgetProcessorCount() const;

    int c_port = 0;
    juce::String c_localAddress; // the address listened on; empty: every address
    std::unique_ptr<juce::StreamingSocket> c_socket;
    ZNetworkProtocol c_networkProtocol = ControllerProtocol;
    std::vector<std::shared_ptr<ZTCPProcessor>> c_processorList;
    ZListenerList<ZServerListener> c_serverListenerList;
    mutable juce::CriticalSection c_processorLock;
    std::atomic<bool> c_stopServer{true};
    std::atomic<int> c_idleTimeout{10000};
    // Shared by every connection of the server (see ZTCPProcessorFactory::ZregisterProcessor).
    std::shared_ptr<ZFrameBudget> c_frameBudget;
    // The threads that read the connections (shared by every server).
    int ZgetServiceThreadCount() const { return c_servicePool->ZgetThreadCount(); }

protected:
    virtual ZTCPProcessor* zcreateProcessor(std::unique_ptr<juce::StreamingSocket> socket);
    virtual void zremoveProcessor(ZTCPProcessor* processor);

private:
    void zstartProcessor(ZTCPProcessor* processor);
    // Stops the processors and lets each go once neither a service turn nor a writer uses it
    // (bounded; one still used then is let go all the same, freed by its last user).
    void zstopProcessors(std::vector<std::shared_ptr<ZTCPProcessor>>& stopping);
    // Processors let go while still used, which may still call the server: left at its deletion.
    std::vector<std::weak_ptr<ZTCPProcessor>> c_letGo; // under c_processorLock

    const std::shared_ptr<ZSocketServicePool> c_servicePool;
};

// A Lua driver script's server: numbers its connections and reports to Lua listeners.
class ZTCPLuaServer : public ZTCPServer
{
public:
    ZTCPLuaServer(int port, bool& ok, const juce::String& localAddress = {});
    ~ZTCPLuaServer() override;

    void ZincomingTCPMessageHandler(int connectionID, juce::MemoryBlock& message, unsigned int messageSize,
                                    juce::MemoryBlock& reply, unsigned int* replySize, unsigned char* flag) override;

    std::atomic<int> c_serverID{0};
    ZListenerList<ZLuaNetworkListener> c_luaListenerList;

protected:
    ZTCPProcessor* zcreateProcessor(std::unique_ptr<juce::StreamingSocket> socket) override;
    void zremoveProcessor(ZTCPProcessor* processor) override;

private:
    juce::CriticalSection idLock;
    ZUnique32BitID c_connectionIDs;
};
