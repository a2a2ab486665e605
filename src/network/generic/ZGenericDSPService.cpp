#include "network/generic/ZGenericDSPService.h"
#include "core/ZThreadStop.h"

#include "core/ZLogger.h"
#include "core/ZUtility.h"
#include "ids/generic/ZGenericParameterIDInitializer.h"
#include "network/generic/ZGenericTimes.h"
#include "network/transport/ZNetworkSeams.h"
#include "network/transport/ZTCPClient.h"
#include "network/transport/ZUDPClient.h"
#include "texts/ZLiteral.h"

std::unique_ptr<ZGenericDSPService> ZGenericDSPService::C_Singleton;

namespace
{
void zlogError(const juce::String& text)
{
    ZLogger::Zlog(ZLOG_ERROR, text);
}

constexpr int zcleanupEveryMs = 59801;
} // namespace

ZGenericDSPService::ZGenericDSPService() : juce::Thread("Generic Control Network Service") {}

ZGenericDSPService::~ZGenericDSPService()
{
    stopFlag = true;
    ZThreadStop::Zstop(*this, ZGenericTime::Zget().threadStopMs);
    ZclearAllGenericProtocolProcessing();
    zdeleteClients();
}

ZGenericDSPService* ZGenericDSPService::ZgetInstance()
{
    return C_Singleton.get();
}

void ZGenericDSPService::ZstartService()
{
    Z3rdPartyService::ZstartService();
    if (C_Singleton == nullptr)
        C_Singleton = std::make_unique<ZGenericDSPService>();
    auto& s = *C_Singleton;
    s.zdeleteClients();
    s.tcpClient = std::make_unique<ZTCPGenericClient>();
    s.tcpClient->listeners.add(&s);
    s.tcpClient->ZstartClient(500);
    s.udpClient = std::make_unique<ZUDPClient>();
    s.udpClient->ZstartClient();
    s.stopFlag = true;
    s.ZclearAllGenericProtocolProcessing();
    s.stopFlag = false;
    s.startThread();
}

void ZGenericDSPService::ZstopService()
{
    Z3rdPartyService::ZstopService();
    if (C_Singleton == nullptr)
        return;
    auto& s = *C_Singleton;
    s.stopFlag = true;
    s.notify();
    s.ZclearAllGenericProtocolProcessing();
    ZThreadStop::Zstop(s, ZGenericTime::Zget().threadStopMs);
    s.zdeleteClients();
    C_Singleton.reset();
}

void ZGenericDSPService::zdeleteClients()
{
    if (tcpClient != nullptr)
    {
        tcpClient->ZstopClient();
        tcpClient->listeners.remove(this);
        tcpClient.reset();
    }
    if (udpClient != nullptr)
    {
        udpClient->ZstopClient();
        udpClient.reset();
    }
}

// ---------------------------------------------------------------------------------------------
// Registration

ZGenericMessageProcessingList* ZGenericDSPService::zcreateList(const ZGenericProtocolDescription* description,
                                                               const juce::String& address, int port, int localPort,
                                                               const ZDeviceGenericParameterID* deviceParameter)
{
    auto list = std::make_unique<ZGenericMessageProcessingList>(description, address, port, localPort);
    list->parameter = std::make_unique<ZDSPGenericParameterID>();
    ZGenericParameterIDInitializer::ZinitializeParameterIDData(*description, list->parameter.get());
    if (deviceParameter != nullptr)
        list->parameter->ZcopyFromDeviceIDObject(deviceParameter);
    list->parameter->deviceIP = address;
    allProcessingLists.push_back(std::move(list));
    return allProcessingLists.back().get();
}

void ZGenericDSPService::zaddOutgoing(ZGenericMessageProcessingList& list,
                                      const std::vector<std::unique_ptr<ZGenericOutgoingMessageDescription>>& entries,
                                      int dynamicPort, juce::uint32* sharedSequence, bool periodic)
{
    for (const auto& entry : entries)
    {
        if (entry == nullptr || entry->message == nullptr)
            continue;
        auto message = std::make_unique<ZGenericMessage>(entry->message);
        juce::uint32 ownSequence = 0;
        juce::uint32& sequence = sharedSequence != nullptr ? *sharedSequence : ownSequence;
        const juce::var port = dynamicPort != 0 ? juce::var(dynamicPort) : juce::var();
        unsigned int length = 0;
        if (!message->ZloadMessageParamID(list.parameter.get(), nullptr, {}, port, sequence) ||
            message->ZgenerateMessageBuffer(length) == nullptr)
            continue;
        list.ZaddProcessingMessage(message, periodic ? entry->periodicTime : -1, entry->startOffset, entry->sendGap);
    }
}

void ZGenericDSPService::zregisterProcessingMessage(ZorvanControlTransportType transport, const juce::String& address,
                                                    int port, const juce::String& key,
                                                    const ZGenericProtocolDescription* description,
                                                    const ZDeviceGenericParameterID* deviceParameter)
{
    auto& table = transport == ZorvanControlTransportTCP ? tcpProcessingLists : udpProcessingLists;
    if (table.count(key) != 0)
        return;
    auto* list = zcreateList(description, address, port, 0, deviceParameter);
    for (auto* messageDescription : description->processMessageList)
    {
        if (messageDescription == nullptr)
            continue;
        auto message = std::make_unique<ZGenericMessage>(messageDescription);
        unsigned int length = 0;
        message->ZgenerateMessageBuffer(length);
        list->ZaddProcessingMessage(message, -1, -1, -1);
    }
    table[key] = list;
}

void ZGenericDSPService::zregisterPeriodicMessage(ZorvanControlTransportType transport, const juce::String& address,
                                                  int port, const juce::String& key,
                                                  const ZGenericProtocolDescription* description,
                                                  const ZDeviceGenericParameterID* deviceParameter, int dynamicPort)
{
    auto& table = transport == ZorvanControlTransportTCP ? tcpPeriodicLists : udpPeriodicLists;
    if (table.count(key) != 0)
        return;
    auto* list = zcreateList(description, address, port, dynamicPort, deviceParameter);
    zaddOutgoing(*list,
                 transport == ZorvanControlTransportTCP ? description->tcpPeriodicMessageList
                                                        : description->udpPeriodicMessageList,
                 dynamicPort, nullptr, true);
    table[key] = list;
}

bool ZGenericDSPService::zstartUDPServer(const juce::String& address, const ZGenericProtocolDescription* description,
                                         const juce::String& serverKey, int& boundPort)
{
    if (udpServerPorts.count(serverKey) != 0 || udpServers.count(serverKey) != 0)
    {
        zlogError("ZGenericDSPService::zstartUDPServer: *** UDP port already used" +
                  juce::String(description->udpServerPort));
        return false;
    }
    bool ok = false;
    auto server = std::make_shared<ZUDPGenericServer>(description->udpServerPort, ok, address, description);
    if (!ok)
        return false;
    boundPort = server->ZgetBoundPort();
    server->genericListeners.add(this);
    if (udpServicePool == nullptr)
        udpServicePool = ZSocketServicePool::ZgetShared("UDP_Generic");
    server->stopped = false;
    udpServicePool->Zadd(server);
    udpServerPorts[serverKey] = boundPort;
    if (udpServersByLocalPort.count(boundPort) == 0)
        udpServersByLocalPort[boundPort] = server.get();
    udpServers[serverKey] = std::move(server);
    return true;
}

bool ZGenericDSPService::ZregisterGenericProtocolProcessing(const juce::String& address,
                                                            const ZGenericProtocolDescription* description,
                                                            const ZDeviceGenericParameterID* deviceParameter,
                                                            juce::String& error)
{
    if (description == nullptr)
        return false;
    const juce::String tcpKey = ZdeviceKey(address, description->remotePort);
    ZGenericMessageProcessingList* startList = nullptr;
    {
        const juce::ScopedLock sending(sendLock);
        const juce::ScopedLock lock(processingLock);
        int dynamicPort = 0;
        if (description->needUDPServer)
        {
            const juce::String serverKey = ZdeviceKey(address, description->udpServerPort);
            const auto registered = udpProtocols.find(serverKey);
            if (registered != udpProtocols.end() && registered->second == description)
                dynamicPort = udpServerPorts.count(serverKey) != 0 ? udpServerPorts[serverKey] : 0;
            else if (!zstartUDPServer(address, description, serverKey, dynamicPort))
            {
                error = ZLiteral::ZgetLiteral(239) + address + ":" + juce::String(description->udpServerPort);
                return false;
            }
            else
            {
                udpProtocols[serverKey] = description;
                udpSequence[serverKey] = 0;
                zregisterProcessingMessage(ZorvanControlTransportUDP, address, description->udpServerPort, serverKey,
                                           description, deviceParameter);
            }
        }
        if (description->transportType == ZorvanControlTransportUDP)
        {
            // Each device's periodic list under its own address and port.
            zregisterPeriodicMessage(ZorvanControlTransportUDP, address, description->remotePort,
                                     ZdeviceKey(address, description->remotePort), description, deviceParameter,
                                     dynamicPort);
        }
        else if (description->transportType == ZorvanControlTransportTCP)
        {
            const auto registered = tcpProtocols.find(tcpKey);
            if (registered != tcpProtocols.end() && registered->second != description)
            {
                zlogError("ZGenericDSPService::ZregisterGenericProtocolProcessing: *** multiple TCP protocol "
                          "registered to same IP address:" +
                          tcpKey);
                error = ZLiteral::ZgetLiteral(236) + address;
                return false;
            }
            if (registered == tcpProtocols.end())
            {
                tcpProtocols[tcpKey] = description;
                tcpSequence[tcpKey] = 0;
                zregisterProcessingMessage(ZorvanControlTransportTCP, address, description->remotePort, tcpKey,
                                           description, deviceParameter);
                if (tcpStartLists.count(tcpKey) == 0)
                {
                    auto* list = zcreateList(description, address, description->remotePort, 0, deviceParameter);
                    zaddOutgoing(*list, description->tcpStartMessageList, 0, &tcpSequence[tcpKey], false);
                    tcpStartLists[tcpKey] = list;
                }
                zregisterPeriodicMessage(ZorvanControlTransportTCP, address, description->remotePort, tcpKey,
                                         description, deviceParameter, dynamicPort);
            }
            // Taken here so that no periodic message reaches a connection before them.
            startList = ztakeStartList(tcpKey);
        }
        processingEnabled = true;
    }

    // The start-up messages go out (on a new connection only) without the service's locks held.
    if (startList != nullptr)
    {
        if (!zsendStartList(startList, address, description))
        {
            zlogError("ZGenericDSPService->ZregisterGenericProtocolProcessing: Error sending TCP Startup message! "
                      "Skipping");
            error = ZLiteral::ZgetLiteral(237) + tcpKey + ZLiteral::ZgetLiteral(238);
            tcpClient->ZreleaseConnection(address, description->remotePort, description);
            return false;
        }
    }
    return true;
}

ZGenericMessageProcessingList* ZGenericDSPService::ztakeStartList(const juce::String& key)
{
    const juce::ScopedLock lock(processingLock);
    const auto found = tcpStartLists.find(key);
    if (tcpClient == nullptr || found == tcpStartLists.end() || found->second->busy || found->second->retired)
        return nullptr;
    found->second->busy = true;
    return found->second;
}

bool ZGenericDSPService::zsendStartList(ZGenericMessageProcessingList* startList, const juce::String& address,
                                        const ZGenericProtocolDescription* description)
{
    if (startList == nullptr)
        return true;
    const bool sent =
        tcpClient->ZsendStartupMessage(address, description->remotePort, description, !description->tcpKeep,
                                       startList->encodedBuffers, startList->encodedLengths, startList->sendGaps);
    zreleaseList(startList);
    return sent;
}

// ---------------------------------------------------------------------------------------------
// Clearing

void ZGenericDSPService::zcheckAndCleanupProcessingList()
{
    const juce::ScopedLock lock(processingLock);
    allProcessingLists.erase(std::remove_if(allProcessingLists.begin(), allProcessingLists.end(),
                                            [](const std::unique_ptr<ZGenericMessageProcessingList>& list)
                                            { return list == nullptr || (list->retired && !list->busy); }),
                             allProcessingLists.end());
}

void ZGenericDSPService::ZclearAllGenericProtocolProcessing()
{
    processingEnabled = false;
    if (tcpClient != nullptr)
        tcpClient->ZinactivateAllConnections();
    const juce::ScopedLock sending(sendLock);
    std::map<juce::String, std::shared_ptr<ZUDPGenericServer>> servers;
    std::shared_ptr<ZSocketServicePool> pool;
    {
        const juce::ScopedLock lock(processingLock);
        servers.swap(udpServers);
        pool.swap(udpServicePool);
        udpServerPorts.clear();
        udpServersByLocalPort.clear();
    }
    // Stopped without the processing lock: a server's last message may still be handled meanwhile (its
    // listener removal waits for that call; a turn in progress holds the server to its end).
    for (auto& [key, server] : servers)
    {
        server->stopped = true;
        if (pool != nullptr)
            pool->Zremove(server.get());
        server->genericListeners.remove(this);
    }
    servers.clear();
    pool.reset();
    {
        const juce::ScopedLock lock(processingLock);
        for (auto* table :
             {&tcpProcessingLists, &tcpStartLists, &tcpPeriodicLists, &udpProcessingLists, &udpPeriodicLists})
        {
            for (auto& [key, list] : *table)
                list->retired = true;
            table->clear();
        }
        tcpProtocols.clear();
        udpProtocols.clear();
        tcpSequence.clear();
        udpSequence.clear();
    }
    zcheckAndCleanupProcessingList();
}

bool ZGenericDSPService::ztakeList(ZGenericMessageProcessingList* list)
{
    const juce::ScopedLock lock(processingLock);
    if (list == nullptr || list->busy || list->retired)
        return false;
    list->busy = true;
    return true;
}

void ZGenericDSPService::zreleaseList(ZGenericMessageProcessingList* list)
{
    const juce::ScopedLock lock(processingLock);
    list->busy = false;
}

int ZGenericDSPService::ZgetProcessingListCount() const
{
    const juce::ScopedLock lock(processingLock);
    return (int) allProcessingLists.size();
}

int ZGenericDSPService::ZgetUDPServerPort(const juce::String& address, int udpServerPort) const
{
    const juce::ScopedLock lock(processingLock);
    const auto found = udpServerPorts.find(ZdeviceKey(address, udpServerPort));
    return found != udpServerPorts.end() ? found->second : 0;
}

// ---------------------------------------------------------------------------------------------
// The thread

void ZGenericDSPService::zpause(int ms)
{
    if (juce::Thread::getCurrentThread() == this)
        wait(ms);
    else
        juce::Thread::sleep(ms);
}

void ZGenericDSPService::zrunPass()
{
    auto collect = [this](ListTable& table, bool haveClient)
    {
        std::vector<ZGenericMessageProcessingList*> lists;
        const juce::ScopedLock lock(processingLock);
        if (!haveClient || !processingEnabled)
            return lists;
        for (auto& [key, list] : table)
        {
            // A device whose start-up messages are going out waits for them.
            const auto start = &table == &tcpPeriodicLists ? tcpStartLists.find(key) : tcpStartLists.end();
            if (start != tcpStartLists.end() && start->second->busy)
                continue;
            if (!list->busy && !list->retired)
            {
                list->busy = true;
                lists.push_back(list);
            }
        }
        return lists;
    };
    auto sendDue = [this](ZGenericMessageProcessingList& list, auto&& send)
    {
        for (int i = 0; i < list.ZgetNumMessages() && !stopFlag; ++i)
        {
            if (!list.ZisTimeout(i))
                continue;
            send(list.encodedBuffers[i], list.encodedLengths[i]);
            if (list.sendGaps[i] > 0 && i + 1 < list.ZgetNumMessages())
                zpause(list.sendGaps[i]);
        }
    };

    for (auto* list : collect(tcpPeriodicLists, tcpClient != nullptr))
    {
        // The pass waits for no host's first connect: a host still taking it is looked at next pass.
        if (!tcpClient->ZisReachableWithoutWaiting(list->address, list->port))
        {
            zreleaseList(list);
            continue;
        }
        bool started = false;
        sendDue(*list,
                [&](const unsigned char* bytes, int length)
                {
                    // A connection this pass opens gets the start-up messages first.
                    if (!started)
                    {
                        zsendStartList(ztakeStartList(ZdeviceKey(list->address, list->port)), list->address,
                                       list->description);
                        started = true;
                    }
                    tcpClient->ZsendMessage(list->address, list->port, list->description, false, bytes,
                                            (unsigned int) length);
                });
        zreleaseList(list);
    }
    for (auto* list : collect(udpPeriodicLists, udpClient != nullptr))
    {
        {
            const juce::ScopedLock sending(sendLock);
            ZUDPGenericServer* server = nullptr;
            if (list->localPort > 0)
            {
                const juce::ScopedLock lock(processingLock);
                const auto found = udpServersByLocalPort.find(list->localPort);
                server = found != udpServersByLocalPort.end() ? found->second : nullptr;
            }
            sendDue(*list,
                    [&](const unsigned char* bytes, int length)
                    {
                        if (server != nullptr)
                            server->ZsendMessage(list->address, list->port, bytes, (unsigned int) length);
                        else
                            udpClient->ZsendMessage(list->address, list->port, list->localPort, bytes,
                                                    (unsigned int) length);
                    });
        }
        zreleaseList(list);
    }
}

void ZGenericDSPService::run()
{
    try
    {
        while (!threadShouldExit() && !stopFlag)
        {
            const int passMs = ZGenericTime::Zget().servicePassMs;
            wait(passMs);
            if (threadShouldExit() || stopFlag)
                break;
            zrunPass();
            elapsedMs += ZGenericMessageProcessingList::C_passMs;
            if (elapsedMs >= zcleanupEveryMs)
            {
                zcheckAndCleanupProcessingList();
                elapsedMs = 0;
            }
        }
    }
    catch (...)
    {
        zlogError("ZGenericDSPService->run: Exception detected! Skipping...");
    }
}

// ---------------------------------------------------------------------------------------------
// Receiving

void ZGenericDSPService::zreport(ZDSPGenericParameterID* parameter, juce::var& value, bool createProxy)
{
    listeners.callNewestFirst([&](ZGenericDSPServiceListener& l)
                              { l.ZDSPGenericDataUpdated(parameter, value, createProxy); });
}

void ZGenericDSPService::ZgenericMessageHandler(ZorvanControlTransportType transport, juce::String& address, int port,
                                                void* data, unsigned int size)
{
    if (transport != ZorvanControlTransportTCP && transport != ZorvanControlTransportUDP)
        return;
    const juce::String key = ZdeviceKey(address, port);
    const ZGenericProtocolDescription* description = nullptr;
    ZGenericMessageProcessingList* list = nullptr;
    {
        const juce::ScopedLock lock(processingLock);
        const auto& protocols = transport == ZorvanControlTransportTCP ? tcpProtocols : udpProtocols;
        const auto& lists = transport == ZorvanControlTransportTCP ? tcpProcessingLists : udpProcessingLists;
        const auto p = protocols.find(key);
        const auto l = lists.find(key);
        if (p == protocols.end() || l == lists.end() || l->second->parameter == nullptr || l->second->busy)
            return;
        description = p->second;
        list = l->second;
        list->busy = true;
    }
    auto* parameter = list->parameter.get();
    ZGenericParameterIDInitializer::ZinitializeParameterIDData(*description, parameter);
    parameter->ZsetDevicePhysicalID(ZUtility::ZconvertStringToIPAddress(address));
    const auto* bytes = static_cast<const unsigned char*>(data);
    if (description->zpSpecialHandle)
        zprocessZorvanZPMessage(parameter, bytes, (int) size);
    else
        for (auto& message : list->messages)
        {
            if (stopFlag)
                break;
            if (!message->ZinterpretMessageBuffer(bytes, (int) size))
                continue;
            juce::var value(0);
            for (const auto& proxy : message->ZgetDescription()->processingProxyList)
                if (message->ZreadMessageProxyParam(proxy.get(), parameter, value))
                {
                    parameter->ZregenerateProxyKey();
                    zreport(parameter, value, proxy->CREATE_PROXY_IF_NEEDED);
                }
            break;
        }
    zreleaseList(list);
}

void ZGenericDSPService::zprocessZorvanZPMessage(ZDSPGenericParameterID* parameter, const unsigned char* data,
                                                 int count)
{
    if (parameter == nullptr || data == nullptr || count <= 3 || data[0] != 0x01)
        return;
    juce::uint32 value = 0;
    int i = 3;
    while (i < count)
    {
        const int tag = data[i];
        const int left = count - i - 1; // data bytes after the tag
        if (tag == 2)
            return;
        if (tag >= 3 && tag <= 7)
        {
            const int n = tag + 1;
            if (left < n)
                return; // an item cut off by the end of the data ends the message
            parameter->ZreplaceKeyAttr(0, data + i + 1, (unsigned int) n);
            i += 1 + n;
        }
        else if (tag == 8)
        {
            if (left < 1)
                return;
            i += 2;
        }
        else if (tag >= 9 && tag <= 12)
        {
            if (left < 1)
                return;
            static const int keyIndex[] = {3, 4, 1, 2};
            const int index = keyIndex[tag - 9];
            if (index < parameter->numOfKeyAttr &&
                parameter->keyAttrType[index] == ZDeviceGenericParameterID::ZATTR_UINT8)
                parameter->keyAttrData[index][0] = (unsigned char) (data[i + 1] - 32);
            i += 2;
        }
        else if (tag >= 16 && tag <= 24)
        {
            const int digits = tag - 15;
            if (left < digits)
                return;
            value = 0;
            for (int d = 1; d <= digits; ++d)
                value = value * 96u + (juce::uint32)(juce::uint8)(data[i + d] - 32);
            i += 1 + digits;
        }
        else if (tag == 31)
        {
            parameter->ZregenerateProxyKey();
            juce::var reported((int) value);
            zreport(parameter, reported, false);
            i += 1;
        }
        else
            i += 1;
    }
}

// ---------------------------------------------------------------------------------------------
// Sending

bool ZGenericDSPService::ZsendDSPTCPCommand(const ZGenericProtocolDescription* description,
                                            const ZGenericMessageDescription* messageDescription,
                                            const ZGenericMessageDescription* replyDescription,
                                            const ZDSPGenericParameterID* parameter,
                                            const juce::Array<juce::var>* proxyValues, const juce::var& value)
{
    if (tcpClient == nullptr)
    {
        zlogError("ZGenericDSPService->ZsendDSPTCPCommand: TCP Client not started yet!");
        return false;
    }
    if (description == nullptr || messageDescription == nullptr || parameter == nullptr)
    {
        zlogError("ZGenericDSPService->ZsendDSPTCPCommand: Error preparing out Message. Aborted!");
        return false;
    }
    const juce::String address = parameter->deviceIP;
    const int port = description->remotePort;
    const juce::String key = ZdeviceKey(address, port);
    juce::uint32 sequence = 0;
    {
        const juce::ScopedLock lock(processingLock);
        if (tcpProtocols.count(key) == 0)
        {
            zlogError("ZGenericDSPService->ZsendDSPTCPCommand: Protocol not registered yet, skipping TCP out message!");
            return false;
        }
        sequence = tcpSequence[key];
    }
    ZGenericMessage message(messageDescription);
    const juce::uint32 before = sequence;
    unsigned int length = 0;
    const unsigned char* bytes = nullptr;
    if (message.ZloadMessageParamID(parameter, proxyValues, value, {}, sequence))
        bytes = message.ZgenerateMessageBuffer(length);
    if (bytes == nullptr)
    {
        zlogError("ZGenericDSPService->ZsendDSPTCPCommand: Error preparing out Message. Aborted!");
        return false;
    }
    {
        const juce::ScopedLock lock(processingLock);
        if (sequence != before && tcpSequence.count(key) != 0)
            tcpSequence[key] = sequence;
    }
    if (!zsendStartList(ztakeStartList(key), address, description))
        zlogError("ZGenericDSPService->ZsendDSPReadCommand: Error sending TCP Startup message! Skipping");
    if (replyDescription == nullptr)
    {
        if (tcpClient->ZsendMessage(address, port, description, !description->tcpKeep, bytes, length))
            return true;
        zlogError("ZGenericDSPService->ZsendDSPReadCommand: Error sending DSP outGoing TCP command. Send Aborted!");
        return false;
    }
    ZGenericMessage reply(replyDescription);
    unsigned char replyBytes[ZTCPGenericClient::C_replyBufferSize];
    const int n = tcpClient->ZsendMessageAndGetReply(address, port, description, !description->tcpKeep, bytes, length,
                                                     replyBytes);
    if (n > 0 && reply.ZinterpretMessageBuffer(replyBytes, n))
    {
        ZDSPGenericParameterID working;
        working.ZcopyFromIDObject(const_cast<ZDSPGenericParameterID*>(parameter));
        juce::var replyValue(0);
        for (const auto& proxy : replyDescription->processingProxyList)
            if (reply.ZreadMessageProxyParam(proxy.get(), &working, replyValue))
            {
                working.ZregenerateProxyKey();
                zreport(&working, replyValue, false);
            }
        return true;
    }
    zlogError("ZGenericDSPService->ZsendDSPTCPCommand: Error reading back message. Aborted!");
    return false;
}

bool ZGenericDSPService::ZsendDSPUDPCommand(const ZGenericProtocolDescription* description,
                                            const ZGenericMessageDescription* messageDescription,
                                            const ZDSPGenericParameterID* parameter,
                                            const juce::Array<juce::var>* proxyValues, const juce::var& value)
{
    static const char* const failure =
        "ZGenericDSPService->ZsendDSPUDPCommand: Error sending DSP outGoing UDP command. Send Aborted!";
    if (description == nullptr || messageDescription == nullptr || parameter == nullptr)
    {
        zlogError(failure);
        return false;
    }
    const juce::String address = parameter->deviceIP;
    const juce::String serverKey = ZdeviceKey(address, description->udpServerPort);
    int localPort = description->localUDPPort;
    juce::uint32 sequence = 0;
    {
        const juce::ScopedLock lock(processingLock);
        if (udpSequence.count(serverKey) != 0)
            sequence = udpSequence[serverKey];
        if (description->needUDPServer && description->udpServerPort == 0 && description->localUDPPort == 0)
            localPort = udpServerPorts.count(serverKey) != 0 ? udpServerPorts[serverKey] : 0;
    }
    ZGenericMessage message(messageDescription);
    const juce::uint32 before = sequence;
    unsigned int length = 0;
    const unsigned char* bytes = nullptr;
    if (message.ZloadMessageParamID(parameter, proxyValues, value, localPort != 0 ? juce::var(localPort) : juce::var(),
                                    sequence))
        bytes = message.ZgenerateMessageBuffer(length);
    if (bytes == nullptr)
    {
        zlogError("ZGenericDSPService->ZsendDSPUDPCommand: Error preparing out Message. Aborted!");
        return false;
    }
    const juce::ScopedLock sending(sendLock);
    ZUDPGenericServer* server = nullptr;
    {
        const juce::ScopedLock lock(processingLock);
        if (sequence != before)
            udpSequence[serverKey] = sequence;
        if (localPort > 0)
        {
            const auto found = udpServersByLocalPort.find(localPort);
            server = found != udpServersByLocalPort.end() ? found->second : nullptr;
        }
    }
    bool sent = false;
    if (server != nullptr)
        sent = server->ZsendMessage(address, description->remotePort, bytes, length);
    else if (udpClient != nullptr)
        sent = udpClient->ZsendMessage(address, description->remotePort, localPort, bytes, length);
    if (!sent)
        zlogError(failure);
    return sent;
}
