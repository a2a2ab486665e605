#include "model/controllogic/ZCTLNetworkBlocks.h"

#include "core/ZLateThreads.h"
#include "core/ZLogger.h"
#include "model/controllogic/ZCTLIORange.h"
#include "network/transport/ZNetworkSeams.h"
#include "network/transport/ZNetworkTimer.h"
#include "network/transport/ZTCPControllerClient.h"
#include "network/transport/ZTCPServer.h"
#include "network/transport/ZUDPClient.h"
#include "network/transport/ZUDPServer.h"
#include "core/ZThreadStop.h"

namespace
{
void logError(const juce::String& text)
{
    ZLogger::Zlog(ZLOG_ERROR, text);
}

// A setting (channel 255) as an integer: numbers truncated when finite and within 32 bits; 0
// for anything else and for an absent setting.
int settingAsInteger(const ZCTLCompilableComponent& block, juce::uint8 param)
{
    const auto whole = ZCTLIORange::ZvarAsInteger(ZCTLreadStoredValue(block, param, 255));
    if (!whole || *whole < std::numeric_limits<int>::min() || *whole > std::numeric_limits<int>::max())
        return 0;
    return (int) *whole;
}

// A text setting (channel 255); empty when absent.
juce::String settingAsText(const ZCTLCompilableComponent& block, juce::uint8 param)
{
    const auto value = ZCTLreadStoredValue(block, param, 255);
    return value.isVoid() ? juce::String() : value.toString();
}

// Stops and deletes a server thread within the stop limit; one that does not end in time goes
// to the thread clean-up (or, without one, to the late threads), which never deletes it while
// it runs.
template <typename Server>
void stopAndDelete(std::unique_ptr<Server> server)
{
    if (server == nullptr)
        return;
    if (server->isThreadRunning())
    {
        server->ZstopServer();
        if (!server->ZstopThread())
        {
            if (auto* cleanup = ZNetworkThreadCleanupManager::ZgetInstance())
            {
                cleanup->ZaddThreadToCleanup(std::move(server));
                return;
            }
            ZLateThreads::Zkeep(std::move(server)); // deleted once it has ended
        }
    }
}
} // namespace

// ---- receiving blocks

ZCTLReceivingBlock::ZCTLReceivingBlock(const char* name) : className(name), receiveQueue(name) {}

ZCTLReceivingBlock::~ZCTLReceivingBlock() = default;

void ZCTLReceivingBlock::zreceived(const void* data, unsigned int size)
{
    receiveQueue.Zappend(data, size);
    ZnotifyDataArrival();
}

void ZCTLReceivingBlock::zputOneChunkOnRx(int rxOutput, ZCTLPass& pass)
{
    juce::MemoryBlock chunk;
    if (receiveQueue.ZtakeFirst(chunk))
    {
        lastRx.swapWith(chunk);
        pass.Zwrite<ZCTLBytesKind>(outBuf[rxOutput], lastRx);
        pass.Zreport<ZCTLBytesKind>(&rxTarget, lastRx);
    }
    // Told without the queue lock held: a listener may look at the block.
    if (!receiveQueue.ZisEmpty())
        ZnotifyDataArrival();
}

bool ZCTLReceivingBlock::ztakeTx(ZCTLPass& pass)
{
    if (!pass.ZisValidAndChanged(inBuf[0]) || !pass.Zread<ZCTLBytesKind>(inBuf[0], lastTx))
        return false;
    pass.Zreport<ZCTLBytesKind>(&txTarget, lastTx);
    return true;
}

// ---- TCP server block

ZCTLBTCPIN_CComponent::ZCTLBTCPIN_CComponent() : ZCTLReceivingBlock("ZCTLBTCPIN_CComponent")
{
    ZsetRunRule(ZRunRule::own);
}

ZCTLBTCPIN_CComponent::~ZCTLBTCPIN_CComponent()
{
    ZCTLBTCPIN_CComponent::ZcleanupProcessControl();
}

int ZCTLBTCPIN_CComponent::ZidleTimeoutOf(int setting)
{
    static constexpr int table[] = {10000, 60000, 300000, 0};
    return setting >= 0 && setting <= 3 ? table[setting] : -1;
}

void ZCTLBTCPIN_CComponent::ZinitializeProcessControl()
{
    ZcleanupProcessControl();
    txTarget = ZCTLtargetString(*this, 0, 255);
    rxTarget = ZCTLtargetString(*this, 1, 255);
    port = settingAsInteger(*this, 2);
    sendToAll = settingAsInteger(*this, 3) == 0;
    if (const int timeout = ZidleTimeoutOf(settingAsInteger(*this, 4)); timeout >= 0)
        idleTimeout = timeout;
    if (port <= 0)
    {
        ZsetProcessPending(true);
        return;
    }
    bool ok = false;
    auto created = std::make_unique<ZTCPServer>(port, ControllerProtocol, ok);
    if (!ok)
    {
        logError("ZCTLBTCPIN_CComponent::ZinitializeProcessControl: Error setting up TCP Server Port : " +
                 juce::String(port));
        const juce::ScopedLock sl(stateLock);
        server = std::move(created); // kept, not started: sends find no socket
        return;
    }
    created->c_idleTimeout = idleTimeout.load();
    created->c_serverListenerList.add(this);
    created->startThread();
    {
        const juce::ScopedLock sl(stateLock);
        server = std::move(created);
    }
    ZsetProcessPending(true);
}

void ZCTLBTCPIN_CComponent::zstopServer()
{
    std::unique_ptr<ZTCPServer> stopping;
    {
        const juce::ScopedLock sl(stateLock);
        stopping = std::move(server);
    }
    if (stopping == nullptr)
        return;
    // Waits for every report in progress; no new one comes.
    stopping->c_serverListenerList.remove(this);
    stopAndDelete(std::move(stopping));
}

void ZCTLBTCPIN_CComponent::ZcleanupProcessControl()
{
    txTarget = {};
    lastTx.reset();
    port = 1024;
    sendToAll = false;
    zstopServer();
    // The stopped server's connections are gone with it: a restart begins with none.
    const juce::ScopedLock sl(receiveQueue.ZgetLock());
    receiveQueue.Zclear();
    lastConnectionID = -1;
    connections.clear();
    connectionIDs.Zclear();
}

bool ZCTLBTCPIN_CComponent::ZneedToProcessOwn(bool* flags)
{
    return !receiveQueue.ZisEmpty() || flags[inBuf[0]];
}

void ZCTLBTCPIN_CComponent::ZprocessControlModule(juce::var** values, bool* valid, bool* changed, int,
                                                  juce::Array<juce::String*>& targets, juce::StringArray& texts)
{
    ZCTLPass pass(values, valid, changed, targets, texts);
    if (ztakeTx(pass) && server != nullptr && lastTx.getSize() > 0)
    {
        if (sendToAll.load())
        {
            server->ZsendMessageToAllConnections(lastTx.getData(), (unsigned int) lastTx.getSize());
        }
        else
        {
            int id = -1;
            {
                const juce::ScopedLock sl(receiveQueue.ZgetLock());
                if (connections.count(lastConnectionID) != 0)
                    id = lastConnectionID;
            }
            if (id != -1)
                server->ZsendMessageToConnection(id, lastTx.getData(), (unsigned int) lastTx.getSize());
        }
    }
    zputOneChunkOnRx(0, pass);
    ZsetProcessPending(false);
}

void ZCTLBTCPIN_CComponent::ZupdateModuleParamFromNetwork(juce::uint8 channel, juce::uint8, juce::uint8 param,
                                                          juce::String& value)
{
    if (channel != 255)
        return;
    const juce::ScopedLock sl(stateLock);
    if (param == 4)
    {
        if (const int timeout = ZidleTimeoutOf(value.getIntValue()); timeout >= 0)
            idleTimeout = timeout;
        if (server != nullptr)
            server->c_idleTimeout = idleTimeout.load();
    }
    else if (param == 3)
    {
        sendToAll = value == "0";
    }
    processPending = true;
}

void ZCTLBTCPIN_CComponent::ZtcpConnectionCreatedHandler(ZTCPProcessor* processor, int)
{
    auto* controller = dynamic_cast<ZTCPControllerProcessor*>(processor);
    if (controller == nullptr)
    {
        logError("ZCTLBTCPIN_CComponent::ZtcpConnectionCreatedHandler: Invalid Protocol");
        return;
    }
    const juce::ScopedLock sl(receiveQueue.ZgetLock());
    for (const auto& entry : connections)
        if (entry.second == controller)
        {
            logError("ZCTLBTCPIN_CComponent::ZtcpConnectionCreatedHandler: duplicate TCP connection detected. ignore "
                     "this new one!");
            return;
        }
    const auto id = connectionIDs.ZnextID(controller);
    if (id == 0 || id > (juce::uint32) std::numeric_limits<int>::max() || connections.count((int) id) != 0)
    {
        logError("ZCTLBTCPIN_CComponent::ZtcpConnectionCreatedHandler: Cannot obtain next unique ID. ignore this "
                 "connection");
        return;
    }
    controller->c_connectionID = (int) id;
    connections[(int) id] = controller;
}

void ZCTLBTCPIN_CComponent::ZtcpConnectionRemovedHandler(ZTCPProcessor* processor, int)
{
    auto* controller = dynamic_cast<ZTCPControllerProcessor*>(processor);
    if (controller == nullptr)
    {
        logError("ZCTLBTCPIN_CComponent::ZtcpConnectionRemovedHandler: Invalid Protocol");
        return;
    }
    const int id = controller->c_connectionID.load();
    const juce::ScopedLock sl(receiveQueue.ZgetLock());
    const auto found = connections.find(id);
    if (found == connections.end() || found->second != controller)
    {
        logError("ZCTLBTCPIN_CComponent::ZtcpConnectionRemovedHandler: Cannot location connection to remote. Ignore!");
        return;
    }
    connections.erase(found);
    connectionIDs.ZreleaseID((juce::uint32) id);
}

void ZCTLBTCPIN_CComponent::ZtcpMessageHandler(int connectionID, juce::MemoryBlock& data, unsigned int size,
                                               juce::MemoryBlock&, unsigned int* replySize, unsigned char* flag)
{
    {
        const juce::ScopedLock sl(receiveQueue.ZgetLock());
        receiveQueue.Zappend(data.getData(), juce::jmin((size_t) size, data.getSize()));
        lastConnectionID = connectionID;
    }
    ZnotifyDataArrival();
    if (flag != nullptr)
        *flag = 0;
    if (replySize != nullptr)
        *replySize = 0;
}

int ZCTLBTCPIN_CComponent::ZgetLastConnectionID() const
{
    const juce::ScopedLock sl(receiveQueue.ZgetLock());
    return lastConnectionID;
}

int ZCTLBTCPIN_CComponent::ZgetConnectionCount() const
{
    const juce::ScopedLock sl(receiveQueue.ZgetLock());
    return (int) connections.size();
}

// ---- UDP server blocks

ZCTLUDPServerBlock::ZCTLUDPServerBlock(const char* name, bool sender)
    : ZCTLReceivingBlock(name), withSender(sender), localPort(sender ? 0 : 1024)
{
    ZsetRunRule(ZRunRule::own);
}

ZCTLUDPServerBlock::~ZCTLUDPServerBlock()
{
    ZCTLUDPServerBlock::ZcleanupProcessControl();
}

void ZCTLUDPServerBlock::ZinitializeProcessControl()
{
    ZcleanupProcessControl();
    if (withSender)
    {
        txTarget = ZCTLtargetString(*this, 0, 255);
        rxTarget = ZCTLtargetString(*this, 1, 255);
        remoteAddress = settingAsText(*this, 2);
        remotePort = settingAsInteger(*this, 3);
        localPort = settingAsInteger(*this, 4);
    }
    else
    {
        rxTarget = ZCTLtargetString(*this, 0, 255);
        localPort = settingAsInteger(*this, 1);
    }
    if (localPort <= 0)
    {
        ZsetProcessPending(true);
        return;
    }
    bool ok = false;
    auto created = std::make_unique<ZUDPControllerServer>(localPort, ok);
    if (!ok)
    {
        logError(juce::String(className) + "::ZinitializeProcessControl: Error setting up TCP Server Port : " +
                 juce::String(localPort));
        const juce::ScopedLock sl(stateLock);
        server = std::move(created); // kept, not started: sends fail on its missing socket
        return;
    }
    created->serverListeners.add(this);
    created->startThread();
    {
        const juce::ScopedLock sl(stateLock);
        server = std::move(created);
    }
    ZsetProcessPending(true);
}

void ZCTLUDPServerBlock::zstopServer()
{
    std::unique_ptr<ZUDPControllerServer> stopping;
    {
        const juce::ScopedLock sl(stateLock);
        stopping = std::move(server);
    }
    if (stopping == nullptr)
        return;
    stopping->serverListeners.remove(this);
    stopAndDelete(std::move(stopping));
}

void ZCTLUDPServerBlock::ZcleanupProcessControl()
{
    txTarget = {};
    lastTx.reset();
    rxTarget = {};
    lastRx.reset();
    remoteAddress = {};
    remotePort = 1024;
    localPort = withSender ? 0 : 1024;
    zstopServer();
    receiveQueue.Zclear();
}

bool ZCTLUDPServerBlock::ZneedToProcessOwn(bool* flags)
{
    if (!receiveQueue.ZisEmpty())
        return true;
    if (!withSender)
        return false;
    if (ZisProcessPending())
        return true;
    for (int i = 0; i < ZgetNumInputs(); ++i)
        if (flags[inBuf[i]])
            return true;
    return false;
}

void ZCTLUDPServerBlock::ZprocessControlModule(juce::var** values, bool* valid, bool* changed, int,
                                               juce::Array<juce::String*>& targets, juce::StringArray& texts)
{
    ZCTLPass pass(values, valid, changed, targets, texts);
    if (withSender && ztakeTx(pass) && server != nullptr && lastTx.getSize() > 0 &&
        !server->ZsendMessage(remoteAddress, remotePort, lastTx.getData(), (unsigned int) lastTx.getSize()))
        logError(juce::String(className) + "::ZprocessControlModule: Error sending UDP message to remote " +
                 remoteAddress + ":" + juce::String(remotePort));
    zputOneChunkOnRx(0, pass);
    ZsetProcessPending(false);
}

void ZCTLUDPServerBlock::ZudpMessageHandler(juce::MemoryBlock& data, unsigned int size, unsigned char* flag)
{
    zreceived(data.getData(), (unsigned int) juce::jmin((size_t) size, data.getSize()));
    if (flag != nullptr)
        *flag = 0;
}

ZCTLBUDPIN_CComponent::ZCTLBUDPIN_CComponent() : ZCTLUDPServerBlock("ZCTLBUDPIN_CComponent", false) {}

ZCTLBUDPIO_CComponent::ZCTLBUDPIO_CComponent() : ZCTLUDPServerBlock("ZCTLBUDPIO_CComponent", true) {}

// ---- TCP client block

ZCTLBTCPOUTCComponent::ZCTLBTCPOUTCComponent() : ZCTLReceivingBlock("ZCTLBTCPOUTCComponent")
{
    ZsetRunRule(ZRunRule::always);
}

ZCTLBTCPOUTCComponent::~ZCTLBTCPOUTCComponent()
{
    ZCTLBTCPOUTCComponent::ZcleanupProcessControl();
}

void ZCTLBTCPOUTCComponent::ZinitializeProcessControl()
{
    ZcleanupProcessControl();
    txTarget = ZCTLtargetString(*this, 0, 255);
    rxTarget = ZCTLtargetString(*this, 1, 255);
    connectingTarget = ZCTLtargetString(*this, 2, 255);
    connectedTarget = ZCTLtargetString(*this, 3, 255);
    remoteAddress = settingAsText(*this, 4);
    remotePort = settingAsInteger(*this, 5);
    keepConnected = settingAsInteger(*this, 6) == 1;
    if (remoteAddress.isEmpty() || remotePort <= 0)
    {
        logError("ZCTLBTCPOUTCComponent::ZinitializeProcessControl: Empty IP address or invalid port. Port : " +
                 juce::String(remotePort));
        return;
    }
    client = std::make_unique<ZTCPControllerClient>();
    client->ZaddListener(this);
    client->ZstartClient();
    ZsetProcessPending(true);
}

void ZCTLBTCPOUTCComponent::zstopClient()
{
    if (client == nullptr)
        return;
    client->ZinactivateConnections();
    client->ZstopClient();
    client->ZremoveListener(this);
    client.reset();
}

void ZCTLBTCPOUTCComponent::ZcleanupProcessControl()
{
    txTarget = {};
    rxTarget = {};
    connectingTarget = {};
    connectedTarget = {};
    lastTx.reset();
    lastRx.reset();
    connecting = false;
    connected = false;
    remoteAddress = {};
    remotePort = 1024;
    zstopClient();
    receiveQueue.Zclear();
}

void ZCTLBTCPOUTCComponent::zwriteState(int output, bool state, juce::String& stateTarget, ZCTLPass& pass)
{
    pass.Zwrite<ZCTLLogicKind>(outBuf[output], state);
    pass.Zreport<ZCTLLogicKind>(&stateTarget, state);
}

void ZCTLBTCPOUTCComponent::ZprocessControlModule(juce::var** values, bool* valid, bool* changed, int,
                                                  juce::Array<juce::String*>& targets, juce::StringArray& texts)
{
    ZCTLPass pass(values, valid, changed, targets, texts);
    zputOneChunkOnRx(0, pass);

    const bool closeWhenIdle = !keepConnected;
    bool nowConnecting = false;
    if (ztakeTx(pass) && client != nullptr)
    {
        auto* connection = client->zgetConnection(remoteAddress, remotePort, closeWhenIdle, true, nowConnecting);
        if (connection != nullptr)
        {
            connection->ZsendMessage(lastTx.getData(), (unsigned int) lastTx.getSize());
            client->ZreleaseConnection(connection);
        }
        else
        {
            logError("ZTCPControllerClient->ZsendMessage: Failed to get connection! Aborted!");
        }
    }
    if (nowConnecting != connecting)
    {
        connecting = nowConnecting;
        zwriteState(1, connecting, connectingTarget, pass);
    }

    bool nowConnected = false;
    if (client != nullptr)
    {
        bool opened = false;
        if (auto* connection = client->zgetConnection(remoteAddress, remotePort, closeWhenIdle, false, opened))
        {
            nowConnected = connection->ZisConnected();
            client->ZreleaseConnection(connection);
        }
    }
    if (nowConnected != connected)
    {
        connected = nowConnected;
        zwriteState(2, connected, connectedTarget, pass);
    }
    ZsetProcessPending(false);
}

void ZCTLBTCPOUTCComponent::ZgenericMessageHandler(ZorvanControlTransportType transport, juce::String&, int,
                                                   void* data, unsigned int size)
{
    if ((int) transport != 0)
        return;
    zreceived(data, size);
}

// ---- UDP sender block

ZCTLBUDPOUTCComponent::ZCTLBUDPOUTCComponent() = default;

ZCTLBUDPOUTCComponent::~ZCTLBUDPOUTCComponent()
{
    ZCTLBUDPOUTCComponent::ZcleanupProcessControl();
}

void ZCTLBUDPOUTCComponent::ZinitializeProcessControl()
{
    ZcleanupProcessControl();
    target = ZCTLtargetString(*this, 0, 255);
    remoteAddress = settingAsText(*this, 1);
    remotePort = settingAsInteger(*this, 2);
    localPort = settingAsInteger(*this, 3);
    if (remoteAddress.isEmpty() || remotePort <= 0)
    {
        logError("ZCTLBUDPOUTCComponent::ZinitializeProcessControl: Empty IP address or invalid port. Port : " +
                 juce::String(remotePort));
        return;
    }
    client = std::make_unique<ZUDPClient>();
    client->ZstartClient();
    ZsetProcessPending(true);
}

void ZCTLBUDPOUTCComponent::zstopClient()
{
    if (client == nullptr)
        return;
    client->ZstopClient();
    client.reset();
}

void ZCTLBUDPOUTCComponent::ZcleanupProcessControl()
{
    target = {};
    lastValue.reset();
    remoteAddress = {};
    remotePort = 1024;
    localPort = 0;
    zstopClient();
}

void ZCTLBUDPOUTCComponent::ZprocessControlModule(juce::var** values, bool* valid, bool* changed, int,
                                                  juce::Array<juce::String*>& targets, juce::StringArray& texts)
{
    ZCTLPass pass(values, valid, changed, targets, texts);
    if (pass.ZisValidAndChanged(inBuf[0]) && pass.Zread<ZCTLBytesKind>(inBuf[0], lastValue))
    {
        pass.Zreport<ZCTLBytesKind>(&target, lastValue);
        if (client != nullptr &&
            !client->ZsendMessage(remoteAddress, remotePort, localPort, lastValue.getData(),
                                  (unsigned int) lastValue.getSize()))
            logError("ZCTLBUDPOUTCComponent::ZprocessControlModule: Error sending UDP message to remote " +
                     remoteAddress + ":" + juce::String(remotePort));
    }
    ZsetProcessPending(false);
}
