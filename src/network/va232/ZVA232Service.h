#pragma once
// Discovery of VA232 serial-over-IP gateways: a probe broadcast on UDP port 1500 every ten
// seconds; every reply on that port becomes a gateway identity for the listeners. Probes and
// gateway messages leave through the receiving server's own socket, so that every reply reaches
// it.
#include "core/ZListenerList.h"
#include "core/ZThreadStop.h"
#include "network/transport/ZNetworkTypes.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

class ZUDPVA232Server;
class ZVA232DeviceID;

class ZVA232DeviceServiceListener
{
public:
    virtual ~ZVA232DeviceServiceListener() = default;
    // deviceID is valid during the call only; online is true for a reply from the network.
    virtual void ZVA232DeviceInfoReceived(unsigned long long deviceMAC, ZVA232DeviceID* deviceID, bool online) = 0;
};

// The loop's pause and the probe interval (tests shorten them).
struct ZVA232ServiceTimes
{
    int pauseMs = 500;
    int probeIntervalMs = 10000;
};

class ZVA232Service : public ZWakeableThread, public ZServerListener
{
public:
    ZVA232Service();
    ~ZVA232Service() override;

    // Binds the server to port 1500 and starts it and the discovery loop; the first probe leaves
    // at once. False when the port could not be bound (no replies, and no probes).
    bool ZstartService(juce::Array<int>* failedPorts = nullptr);
    // Stops the server and the loop; the listeners stay.
    void ZstopService();
    void ZsetTimes(const ZVA232ServiceTimes& times);

    void run() override;

    void ZtcpConnectionCreatedHandler(ZTCPProcessor*, int) override {}
    void ZtcpConnectionRemovedHandler(ZTCPProcessor*, int) override {}
    void ZtcpMessageHandler(int connectionID, juce::MemoryBlock& message, unsigned int messageSize,
                            juce::MemoryBlock& reply, unsigned int* replySize, unsigned char* flag) override;
    // Without its sender a reply cannot be checked: it is dropped.
    void ZudpMessageHandler(juce::MemoryBlock& data, unsigned int length, unsigned char* flag) override;
    // A reply counts only when it came from the device address it carries.
    void ZudpMessageFromHandler(juce::MemoryBlock& data, unsigned int length, unsigned char* flag,
                                const juce::String& senderAddress, int senderPort) override;

    // Sends the probe to every gateway (logged on failure, as the caller's own line).
    bool ZsendDiscoveryMessage();
    // One datagram to a gateway's port 1500 from the service's socket; false when the service
    // has no socket or the send failed (both logged).
    bool ZsendToGateway(const juce::String& address, const void* data, unsigned int size);
    // A gateway configuration, broadcast on port 1500 from the service's socket; false when the
    // service has no socket or the send failed (both logged, the bytes never).
    bool ZsendVA232Config(const unsigned char (&message)[40]);

    // Decodes a reply of at least 35 bytes into the record; false for a shorter one.
    static bool ZdecodeReply(const void* data, size_t size, ZVA232DeviceID& record, juce::uint64& macKey);

    std::atomic<bool> va232StopFlag{false};
    std::atomic<int> discoveryElapsed{0};
    // Loaded and replaced atomically: a send keeps the server it took alive.
    std::shared_ptr<ZUDPVA232Server> va232UDPServer;
    ZListenerList<ZVA232DeviceServiceListener> va232Listeners;

    static constexpr int C_port = 1500;
    static constexpr int C_replySize = 35;
    static const juce::String C_broadcastIP;         // 255.255.255.255
    static const unsigned char C_discoverRequest[40]; // "0123456789" four times

private:
    void zdeliver(const void* data, unsigned int length, const juce::String& senderAddress);
    // Earlier sets stay alive: the loop may still read the previous one.
    std::mutex timesLock;
    std::vector<std::unique_ptr<ZVA232ServiceTimes>> keptTimes;
    std::atomic<const ZVA232ServiceTimes*> times{nullptr};
};
