#pragma once
// UDP servers: a receive thread bound to one port hands every datagram to a processor thread,
// which calls the server's listeners; idle processors retire on the network tick.
#include "core/ZThreadStop.h"
#include "network/transport/ZNetworkTimer.h"
#include "network/transport/ZNetworkTypes.h"

#include <deque>
#include <functional>
#include <vector>

class ZUDPProcessor : public juce::Thread
{
public:
    explicit ZUDPProcessor(ZServerProcessListener* listener);
    ~ZUDPProcessor() override;
    void run() override;

    bool available = true;
    bool stopRequested = true;
    bool busy = false;
    int idleTime = 0;
    ZNetworkProtocol protocol = VarnelloProtocol;
    unsigned int messageSize = 0;
    juce::MemoryBlock messageBuffer;
    juce::String senderAddress;
    int senderPort = 0;
    juce::CriticalSection processorLock;
    ZListenerList<ZServerProcessListener> processListeners;

private:
    friend class ZUDPServer;
    // Under processorLock: takes the datagram and wakes the thread.
    void zassign(ZNetworkProtocol protocol, const void* data, unsigned int size, const juce::String& address, int port);
    std::function<bool(ZUDPProcessor&)> takeQueued; // refills from the server's queue
    unsigned char flag = 0;
};

class ZUDPServer : public ZWakeableThread, public ZServerProcessListener, public ZNetworkTimerListener
{
public:
    // Binds to the port on every local address, or on localAddress when given, with port reuse
    // (port 0: the system chooses) and a receive buffer of C_receiveBufferBytes where the system
    // allows it.
    ZUDPServer(int port, bool& ok, const juce::String& localAddress = {});

    // Room for the replies of some thousands of devices answering one broadcast at once (the
    // system's default holds about 60 identity replies and drops the rest unread).
    static constexpr int C_receiveBufferBytes = 4 * 1024 * 1024;
    // The receive loops' wait for a datagram: every stop raises the wake and ends it at once, so
    // it only bounds an idle pass (short waits woke the thread 50 times a second for nothing).
    static constexpr int C_receiveWaitMs = 1000;
    // Whom the dropped datagrams of senders nothing has confirmed are counted for, together.
    static constexpr const char* C_unconfirmedSenders = "senders nothing has confirmed";
    ~ZUDPServer() override;

    void ZtimerCallback() override;
    void ZincomingTCPMessageHandler(int connectionID, juce::MemoryBlock& message, unsigned int messageSize,
                                    juce::MemoryBlock& reply, unsigned int* replySize, unsigned char* flag) override;
    void ZincomingUDPMessageHandler(juce::MemoryBlock& message, unsigned int messageSize, unsigned char* flag) override;
    void ZincomingUDPMessageFromHandler(juce::MemoryBlock& message, unsigned int messageSize, unsigned char* flag,
                                        const juce::String& senderAddress, int senderPort) override;

    // Ends the receive loop (its wait wakes at once) and hands the processors to the clean-up.
    void ZstopServer();
    // Stops the thread within the server stop limit (after ZstopServer); true when it ended.
    bool ZstopThread();
    // One datagram from the server's own socket; true when every byte was sent.
    bool ZsendMessage(const juce::String& address, int port, const void* data, unsigned int size);
    int ZgetBoundPort() const;
    int ZgetProcessorCount() const;
    int ZgetQueuedCount() const;

    int serverPort = 0;
    std::unique_ptr<juce::DatagramSocket> socket;
    std::atomic<bool> stopped{true};
    std::atomic<bool> messageFilterEnabled{false};
    ZListenerList<ZMessageFilterListener> messageFilterListeners;
    mutable juce::CriticalSection serverLock;
    std::vector<std::unique_ptr<ZUDPProcessor>> processors;
    ZListenerList<ZServerListener> serverListeners;

protected:
    // Copies the datagram into a free or new processor (or the bounded queue) and wakes it.
    void zassignProcessor(ZNetworkProtocol protocol, const void* data, unsigned int size);
    void zassignProcessor(ZNetworkProtocol protocol, const void* data, unsigned int size,
                          const juce::String& senderAddress, int senderPort);
    // Waits up to waitMs and reads one datagram: the count (> 0), 0 for nothing, -1 for a read
    // error, -2 for a wait error (after a pause of waitMs, so no loop spins). A stop ends the
    // wait at once (0, and the server counts as stopped).
    int zreceive(void* buffer, int maxBytes, int waitMs, juce::String& senderAddress, int& senderPort);
    // Asks the message filters (when enabled), captures the datagram and assigns a processor
    // unless a filter dropped it. Returns false when dropped.
    bool zfilterAndAssign(ZNetworkProtocol protocol, const juce::String& captureName, const void* data,
                          unsigned int size, const juce::String& senderAddress, int senderPort);
    // Registers with the network tick at the start of run(), leaves it at the end.
    void zjoinTick();
    void zleaveTick();
    // The receive loop of the controller, Lua and VA232 servers: reads up to readSize bytes
    // per datagram and hands over every non-empty one (or only those of exactSize bytes).
    void zrunLoop(const char* className, const juce::String& captureName, int readSize, int exactSize, bool logErrors);

private:
    bool ztakeQueued(ZUDPProcessor& processor);
    // Ends a processor taken out of the list (it calls back into this server, so the server may
    // only go once it has ended) and hands it to the thread clean-up.
    void zretireProcessor(std::unique_ptr<ZUDPProcessor> processor);
    void zretireProcessors(std::vector<std::unique_ptr<ZUDPProcessor>> retiring);
    struct Queued
    {
        ZNetworkProtocol protocol;
        juce::MemoryBlock data;
        juce::String address;
        int port;
    };
    std::deque<Queued> queue;
    juce::CriticalSection sendLock;
};

// Control-logic UDP blocks: every datagram up to 1024 bytes.
class ZUDPControllerServer : public ZUDPServer
{
public:
    using ZUDPServer::ZUDPServer;
    void run() override;
    static const juce::String C_serverName;
};

// A Lua driver script's server: datagrams go to the Lua listeners with the server's ID.
class ZUDPLuaServer : public ZUDPServer
{
public:
    using ZUDPServer::ZUDPServer;
    void run() override;
    void ZincomingUDPMessageHandler(juce::MemoryBlock& message, unsigned int messageSize, unsigned char* flag) override;
    void ZincomingUDPMessageFromHandler(juce::MemoryBlock& message, unsigned int messageSize, unsigned char* flag,
                                        const juce::String& senderAddress, int senderPort) override;

    std::atomic<int> luaServerID{0};
    ZListenerList<ZLuaNetworkListener> luaListeners;
    static const juce::String C_serverName;
};
