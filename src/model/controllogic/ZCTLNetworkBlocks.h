#pragma once
// The network blocks of the control logic: TCP server, UDP server, UDP server with a sender,
// TCP client and UDP sender. Each owns at most one transport endpoint, created when the block is
// initialised for evaluation and stopped (bounded) by its cleanup; transport threads hand
// received bytes to the block's bounded receive queue and tell its data-arrival listeners.
#include "model/controllogic/ZCTLBlockSupport.h"
#include "model/controllogic/ZCTLReceiveQueue.h"

#include "core/ZUnique32BitID.h"
#include "network/transport/ZNetworkTypes.h"

#include <atomic>
#include <map>
#include <memory>

class ZTCPServer;
class ZTCPControllerClient;
class ZUDPClient;
class ZUDPControllerServer;

// Shared by the blocks that receive: the queue, the step that puts one chunk on Rx per pass,
// and the notice to the listeners while chunks are left.
class ZCTLReceivingBlock : public ZCTLCompilableComponent
{
public:
    explicit ZCTLReceivingBlock(const char* className);
    ~ZCTLReceivingBlock() override;

    int ZgetQueuedCount() const { return receiveQueue.Zsize(); }
    // Chunks taken into the queue, and chunks it refused for being full, since construction.
    juce::int64 ZgetAcceptedCount() const { return receiveQueue.ZgetAcceptedCount(); }
    juce::int64 ZgetDroppedCount() const { return receiveQueue.ZgetDroppedCount(); }

protected:
    // Queues a copy of the bytes (size 0: nothing) and tells the listeners in either case.
    void zreceived(const void* data, unsigned int size);
    // Takes the oldest chunk onto the Rx output (slot outBuf[rxOutput]) and reports it; then
    // tells the listeners when chunks are left.
    void zputOneChunkOnRx(int rxOutput, ZCTLPass& pass);
    // When the Tx input (slot inBuf[0]) is valid and changed: copies it to the last Tx value,
    // reports it and returns true.
    bool ztakeTx(ZCTLPass& pass);

    const char* className;
    juce::String txTarget, rxTarget;
    juce::MemoryBlock lastTx, lastRx;
    ZCTLReceiveQueue receiveQueue;
};

// TCP server: chunks from any client on Rx; Tx to every client or the one heard from last.
class ZCTLBTCPIN_CComponent final : public ZCTLReceivingBlock, public ZServerListener
{
public:
    ZCTLBTCPIN_CComponent();
    ~ZCTLBTCPIN_CComponent() override;

    Z_CTL_BLOCK_STEPS
    // Data received, or input 0 written.
    bool ZneedToProcessOwn(bool* flags) override;
    Z_CTL_BLOCK_NETWORK_STEP

    void ZtcpConnectionCreatedHandler(ZTCPProcessor* processor, int port) override;
    void ZtcpConnectionRemovedHandler(ZTCPProcessor* processor, int port) override;
    void ZtcpMessageHandler(int connectionID, juce::MemoryBlock& data, unsigned int size, juce::MemoryBlock& reply,
                            unsigned int* replySize, unsigned char* flag) override;
    void ZudpMessageHandler(juce::MemoryBlock&, unsigned int, unsigned char*) override {}

    // Setting value of "Connection Timeout" to the idle time-out in ms (0: never).
    static int ZidleTimeoutOf(int setting);

    // Run-time state read by tests.
    int ZgetPort() const { return port; }
    bool ZisSendingToAll() const { return sendToAll.load(); }
    int ZgetIdleTimeout() const { return idleTimeout.load(); }
    int ZgetLastConnectionID() const;
    int ZgetConnectionCount() const;
    ZTCPServer* ZgetServer() const { return server.get(); }

private:
    void zstopServer();

    int port = 1024;
    std::atomic<bool> sendToAll{false};
    std::atomic<int> idleTimeout{10000};
    // Under the queue lock: the connections by ID, their allocator and the last one heard from.
    int lastConnectionID = -1;
    ZUnique32BitID connectionIDs;
    std::map<int, ZTCPProcessor*> connections;
    std::unique_ptr<ZTCPServer> server; // written under the state lock
};

// UDP server: every datagram on the local port on Rx. With a sender (the input/output block),
// each Tx value also goes as a datagram from the same socket to the remote address and port.
class ZCTLUDPServerBlock : public ZCTLReceivingBlock, public ZServerListener
{
public:
    ZCTLUDPServerBlock(const char* className, bool withSender);
    ~ZCTLUDPServerBlock() override;

    Z_CTL_BLOCK_STEPS
    // Data received; with a sender also pending or an input written.
    bool ZneedToProcessOwn(bool* flags) override;

    void ZtcpConnectionCreatedHandler(ZTCPProcessor*, int) override {}
    void ZtcpConnectionRemovedHandler(ZTCPProcessor*, int) override {}
    void ZtcpMessageHandler(int, juce::MemoryBlock&, unsigned int, juce::MemoryBlock&, unsigned int*,
                            unsigned char*) override
    {
    }
    void ZudpMessageHandler(juce::MemoryBlock& data, unsigned int size, unsigned char* flag) override;

    int ZgetLocalPort() const { return localPort; }
    int ZgetRemotePort() const { return remotePort; }
    const juce::String& ZgetRemoteAddress() const { return remoteAddress; }
    ZUDPControllerServer* ZgetServer() const { return server.get(); }

private:
    void zstopServer();

    const bool withSender;
    juce::String remoteAddress;
    int remotePort = 1024;
    int localPort;
    std::unique_ptr<ZUDPControllerServer> server;
};

class ZCTLBUDPIN_CComponent final : public ZCTLUDPServerBlock
{
public:
    ZCTLBUDPIN_CComponent();
};

class ZCTLBUDPIO_CComponent final : public ZCTLUDPServerBlock
{
public:
    ZCTLBUDPIO_CComponent();
};

// TCP client: each Tx value on a connection opened on demand; what the peer sends on Rx; the
// connection's state on Connecting (a pass that opened or tried to open one) and Connected.
class ZCTLBTCPOUTCComponent final : public ZCTLReceivingBlock, public ZGenericProtocolListener
{
public:
    ZCTLBTCPOUTCComponent();
    ~ZCTLBTCPOUTCComponent() override;

    Z_CTL_BLOCK_STEPS
    void ZgenericMessageHandler(ZorvanControlTransportType transport, juce::String& address, int port, void* data,
                                unsigned int size) override;

    const juce::String& ZgetRemoteAddress() const { return remoteAddress; }
    int ZgetRemotePort() const { return remotePort; }
    bool ZisKeptConnected() const { return keepConnected; }
    bool ZisConnecting() const { return connecting; }
    bool ZisConnected() const { return connected; }
    ZTCPControllerClient* ZgetClient() const { return client.get(); }

private:
    void zstopClient();
    void zwriteState(int output, bool state, juce::String& target, ZCTLPass& pass);

    juce::String connectingTarget, connectedTarget;
    bool connecting = false, connected = false;
    juce::String remoteAddress;
    int remotePort = 1024;
    bool keepConnected = true;
    std::unique_ptr<ZTCPControllerClient> client;
};

// UDP sender: each new input value as one datagram to the remote address and port.
class ZCTLBUDPOUTCComponent final : public ZCTLCompilableComponent
{
public:
    ZCTLBUDPOUTCComponent();
    ~ZCTLBUDPOUTCComponent() override;

    Z_CTL_BLOCK_STEPS

    const juce::String& ZgetRemoteAddress() const { return remoteAddress; }
    int ZgetRemotePort() const { return remotePort; }
    int ZgetLocalPort() const { return localPort; }
    ZUDPClient* ZgetClient() const { return client.get(); }

private:
    void zstopClient();

    juce::String target;
    juce::MemoryBlock lastValue;
    juce::String remoteAddress;
    int remotePort = 1024;
    int localPort = 0;
    std::unique_ptr<ZUDPClient> client;
};
