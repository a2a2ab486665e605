#include "network/va232/ZVA232Service.h"

#include "core/ZLogger.h"
#include "core/ZUtility.h"
#include "ids/va232/ZVA232DeviceID.h"
#include "network/transport/ZNetworkSeams.h"
#include "network/transport/ZSenderAdmission.h"
#include "network/va232/ZUDPVA232Server.h"

#include <cstring>
#include <mutex>
#include <vector>

const juce::String ZVA232Service::C_broadcastIP = "255.255.255.255";
const unsigned char ZVA232Service::C_discoverRequest[40] = {
    '0', '1', '2', '3', '4', '5', '6', '7', '8', '9', '0', '1', '2', '3', '4', '5', '6', '7', '8', '9',
    '0', '1', '2', '3', '4', '5', '6', '7', '8', '9', '0', '1', '2', '3', '4', '5', '6', '7', '8', '9'};

namespace
{
const ZVA232ServiceTimes& currentTimes(const std::atomic<const ZVA232ServiceTimes*>& times)
{
    static const ZVA232ServiceTimes product;
    const auto* set = times.load();
    return set != nullptr ? *set : product;
}

// An IPv4 address on the wire: a little-endian number whose top byte is the first octet.
void readAddress(const unsigned char* wire, unsigned char* octets)
{
    for (int i = 0; i < 4; ++i)
        octets[i] = wire[3 - i];
}

unsigned int readLittle(const unsigned char* wire, int bytes)
{
    unsigned int value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = (value << 8) | wire[i];
    return value;
}
} // namespace

void ZVA232Service::ZsetTimes(const ZVA232ServiceTimes& newTimes)
{
    std::lock_guard<std::mutex> lock(timesLock);
    keptTimes.push_back(std::make_unique<ZVA232ServiceTimes>(newTimes));
    times.store(keptTimes.back().get());
}

ZVA232Service::ZVA232Service() : ZWakeableThread("VA232 Network Service") {}

ZVA232Service::~ZVA232Service()
{
    va232StopFlag = true;
    ZwakeForStop();
    ZThreadStop::Zstop(*this, ZNetworkTime::Zget().handedThreadStopMs);
    if (auto server = std::atomic_exchange(&va232UDPServer, std::shared_ptr<ZUDPVA232Server>()))
    {
        server->ZstopServer();
        server->ZstopThread();
        server->serverListeners.remove(this);
    }
}

bool ZVA232Service::ZstartService(juce::Array<int>* failedPorts)
{
    ZstopService();
    auto& s = *this;
    s.va232StopFlag = false;
    s.discoveryElapsed = currentTimes(times).probeIntervalMs;

    bool opened = false;
    auto server = std::make_shared<ZUDPVA232Server>(ZNetworkEnvironment::Zport(C_port), opened);
    if (opened)
    {
        server->serverListeners.add(&s);
        std::atomic_store(&s.va232UDPServer, server);
        server->startThread();
    }
    else if (failedPorts != nullptr)
    {
        failedPorts->add(C_port);
    }
    s.zclearStopWake();
    s.startThread();
    return opened;
}

void ZVA232Service::ZstopService()
{
    auto& s = *this;
    if (auto server = std::atomic_exchange(&s.va232UDPServer, std::shared_ptr<ZUDPVA232Server>()))
    {
        server->ZstopServer();
        server->ZstopThread();
        server->serverListeners.remove(&s);
    }
    s.va232StopFlag = true;
    s.ZwakeForStop();
    if (juce::Thread::getCurrentThread() != &s)
        ZThreadStop::Zstop(s, ZNetworkTime::Zget().handedThreadStopMs);
}

void ZVA232Service::run()
{
    va232StopFlag = false;
    try
    {
        while (!threadShouldExit() && !va232StopFlag.load())
        {
            const auto& now = currentTimes(times);
            if (discoveryElapsed.load() >= now.probeIntervalMs)
            {
                discoveryElapsed = 0;
                ZsendDiscoveryMessage();
            }
            if (!stopWake.Zpause(now.pauseMs))
                break; // a stop
            discoveryElapsed += now.pauseMs;
        }
    }
    catch (...)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZVA232Service->run: Exception detected! Skipping...");
    }
}

bool ZVA232Service::ZsendDiscoveryMessage()
{
    const auto server = std::atomic_load(&va232UDPServer);
    if (server == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZVA232Service->zsendDiscoveryMessage: UDP Client not available. Send Aborted!");
        return false;
    }
    if (!server->ZsendMessage(C_broadcastIP, ZNetworkEnvironment::Zport(C_port), C_discoverRequest,
                              sizeof(C_discoverRequest)))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZVA232Service->zsendDiscoveryMessage: Error writing UDP message to remote");
        return false;
    }
    return true;
}

bool ZVA232Service::ZsendToGateway(const juce::String& address, const void* data, unsigned int size)
{
    const auto server = std::atomic_load(&va232UDPServer);
    if (server == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZVA232Service->ZsendToGateway: UDP Client not available. Send Aborted!");
        return false;
    }
    if (!server->ZsendMessage(address, ZNetworkEnvironment::Zport(C_port), data, size))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZVA232Service->ZsendToGateway: Error writing UDP message to remote");
        return false;
    }
    return true;
}

bool ZVA232Service::ZsendVA232Config(const unsigned char (&message)[40])
{
    const auto server = std::atomic_load(&va232UDPServer);
    if (server == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZVA232Service->ZsendVA232Config: Error sending UDP message to remote");
        return false;
    }
    if (!server->ZsendMessage(C_broadcastIP, ZNetworkEnvironment::Zport(C_port), message, sizeof(message)))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZVA232Service->ZsendVA232Config: Error writing UDP message to remote");
        return false;
    }
    return true;
}

void ZVA232Service::ZtcpMessageHandler(int, juce::MemoryBlock&, unsigned int, juce::MemoryBlock&,
                                       unsigned int* replySize, unsigned char*)
{
    if (replySize != nullptr)
        *replySize = 0;
    ZLogger::Zlog(ZLOG_ERROR, "ZVA232Service->ZtcpMessageHandler: Do not expect TCP message received");
}

void ZVA232Service::ZudpMessageHandler(juce::MemoryBlock&, unsigned int, unsigned char*)
{
    // No sender to check the reply against.
}

void ZVA232Service::ZudpMessageFromHandler(juce::MemoryBlock& data, unsigned int length, unsigned char*,
                                           const juce::String& senderAddress, int)
{
    const unsigned int size = juce::jmin(length, (unsigned int) data.getSize());
    zdeliver(data.getData(), size, senderAddress);
}

bool ZVA232Service::ZdecodeReply(const void* data, size_t size, ZVA232DeviceID& record, juce::uint64& macKey)
{
    if (data == nullptr || size < (size_t) C_replySize)
        return false;
    const auto* d = static_cast<const unsigned char*>(data);
    std::memcpy(record.deviceMacAddress, d, 6);
    macKey = 0;
    for (int i = 0; i < 6; ++i)
        macKey = (macKey << 8) | d[i];
    // The gateway is known by its MAC address.
    record.deviceID = macKey;
    record.va232Version = d[6];
    record.va232VersionString = juce::String(d[6] >> 4) + "." + juce::String(d[6] & 0x0F);
    readAddress(d + 7, record.targetIPAddress);
    record.targetIPAddressString = ZUtility::ZconvertIpAddressToString(record.targetIPAddress);
    record.targetPort = (juce::uint16) readLittle(d + 11, 2);
    record.devicePort = (juce::uint16) readLittle(d + 17, 2);
    readAddress(d + 19, record.deviceGatewayAddress);
    record.va232Mode = d[23];
    record.baudRate = readLittle(d + 24, 3);
    record.serialParameter = d[27];
    record.va232ID = (juce::uint16) readLittle(d + 28, 2);
    record.va232IDType = d[30];
    // The mask first: the broadcast address set with the device address uses it.
    readAddress(d + 31, record.deviceSubnetMaskAddress);
    unsigned char ip[4];
    readAddress(d + 13, ip);
    record.ZsetDeviceIP(ip);
    return true;
}

void ZVA232Service::zdeliver(const void* data, unsigned int length, const juce::String& senderAddress)
{
    ZVA232DeviceID record;
    juce::uint64 macKey = 0;
    if (!ZdecodeReply(data, length, record, macKey))
        return;
    // Only the gateway itself speaks for its address.
    if (senderAddress.isEmpty() || senderAddress != record.deviceIPAddressString)
        return;
    // One address answers for few gateways; the rest of a flood is dropped (logged once).
    if (!ZSenderAdmission::ZadmitFrom(senderAddress, macKey))
        return;
    va232Listeners.callNewestFirst([&](ZVA232DeviceServiceListener& listener)
                                   { listener.ZVA232DeviceInfoReceived(macKey, &record, true); });
}
