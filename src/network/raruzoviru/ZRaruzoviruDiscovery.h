#pragma once
// Network-service discovery of Raruzoviru devices: a UDP server that reads the devices'
// announcements (one XML element named after the service type, with the attributes id, name,
// address and port) and keeps the services heard, each under the address it was sent from.
#include "network/transport/ZUDPServer.h"

#include <atomic>
#include <map>
#include <vector>

struct ZRaruzoviruDiscoveredService
{
    juce::String instanceID;
    juce::String description; // the "name" attribute
    juce::String address;     // the sender of the announcement
    int port = 0;
    juce::int64 lastSeenMs = 0; // wall-clock milliseconds
};

class ZRaruzoviruDiscovery : public ZUDPServer
{
public:
    // Binds to the port (0: the system chooses) on every local address or on localAddress.
    ZRaruzoviruDiscovery(const juce::String& serviceType, int port, bool& ok, const juce::String& localAddress = {});
    ~ZRaruzoviruDiscovery() override;

    void run() override;
    // A copy of the services heard within the keep time.
    std::vector<ZRaruzoviruDiscoveredService> ZgetServices() const;

    // Reads one announcement; false when it is not one of the type (or has no id).
    static bool ZreadAnnouncement(const void* data, size_t size, const juce::String& serviceType,
                                  const juce::String& sender, juce::int64 nowMs, ZRaruzoviruDiscoveredService& service);

    // Raised when a service not in the list was heard (the service's thread lowers it).
    std::atomic<bool> heardNew{false};

    static constexpr int C_maxDatagram = 1024;
    static constexpr int C_maxServices = 1024;
    static constexpr int C_keepMs = 10000;
    // Services kept per sender: a new one beyond replaces that sender's oldest, so that one host
    // announcing made-up services cannot fill the list.
    static constexpr int C_maxPerSender = 16;

private:
    const juce::String serviceType;
    mutable std::mutex listLock;
    // By sender and instance ID: a service announced from another address under the same ID (a
    // device's copy, or a forger's) never hides this one.
    static juce::String zkeyOf(const ZRaruzoviruDiscoveredService& service);
    std::map<juce::String, ZRaruzoviruDiscoveredService> services;
};
