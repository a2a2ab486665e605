#pragma once
// Pieces the network benchmarks share: loopback addresses for stand-in devices, a listener that
// stands in for the Varnello device-proxy manager, and the Tolmar and Varnello services started on
// loopback.
#include "ZTolmarServiceFixture.h"
#include "ZVarnelloQuietListener.h"

#include "ids/varnello/ZVarnelloDeviceID.h"
#include "network/varnello/ZVarnelloService.h"
#include "proxy/varnello/ZVarnelloFamily.h"
#include "proxy/tolmar/ZTolmarFamily.h"

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <set>

namespace zbench
{
// Peer n of a family on 127.0.<base + n / 200>.<10 + n % 200>.
inline juce::String peerAddress(int base, int n)
{
    return "127.0." + juce::String(base + n / 200) + "." + juce::String(10 + n % 200);
}

// Stands in for the Varnello device-proxy manager: a device is announced once its identity came;
// a heartbeat of a device not known yet asks for identities again.
struct AnnouncingVarnelloListener : zvarnello::QuietDeviceListener
{
    std::mutex lock;
    std::set<juce::uint64> announced;
    std::atomic<bool> unknownHeartbeat{false};
    std::chrono::steady_clock::time_point lastAsk{};

    // Asks for identities when a device not known yet has heartbeaten, at most once a second
    // (from one thread).
    void askWhenUnknown()
    {
        const auto now = std::chrono::steady_clock::now();
        if (!unknownHeartbeat || now - lastAsk < std::chrono::seconds(1))
            return;
        unknownHeartbeat = false;
        lastAsk = now;
        ZVarnelloFamily::Zservice()->ZsendDeviceInfoRequest();
    }

    void ZDeviceHeartBeatReceived(juce::uint64 id, unsigned short) override
    {
        std::lock_guard<std::mutex> g(lock);
        if (announced.count(id) == 0)
            unknownHeartbeat = true;
    }
    void ZDeviceInfoReceived(juce::uint64 id, ZDeviceID*, bool) override
    {
        std::lock_guard<std::mutex> g(lock);
        announced.insert(id);
    }
    int count()
    {
        std::lock_guard<std::mutex> g(lock);
        return (int) announced.size();
    }
};

// The Tolmar and Varnello services started on loopback as the start-up starts them, with the
// computer's Varnello identity of the given MAC and recording listeners; stopped, and the identity
// and network environment given back, at the end. ports: well-known port -> the port used instead;
// broadcasts go to the peers.
struct LoopbackServices
{
    LoopbackServices(const std::map<int, int>& ports, const juce::StringArray& broadcastPeers, const char* systemMac)
    {
        ZNetworkEnvironment::ZTestEnvironment environment;
        environment.interfaces = {"127.0.0.1"};
        environment.ports = ports;
        environment.broadcastPeers = broadcastPeers;
        ZNetworkEnvironment::ZsetTestEnvironment(environment);

        savedIdentity = std::move(ZSystemSetting::C_Singleton.systemDeviceID);
        auto owned = std::make_unique<ZVarnelloDeviceID>();
        auto& identity = *owned;
        ZUtility::ZconvertStringToMacAddress(systemMac, identity.deviceMacAddress);
        const unsigned char ip[4] = {127, 0, 0, 1};
        identity.ZsetDeviceIP(ip);
        identity.deviceModelName = "Computer";
        identity.deviceID = ZVarnelloFrame::ZdeviceIDFromMac(identity.deviceMacAddress);
        ZSystemSetting::ZsetSystemDevice(std::move(owned));

        tolmar = ZTolmarFamily::Zservice();
        varnello = ZVarnelloFamily::Zservice();
        if (tolmar == nullptr || varnello == nullptr || !ZTolmarFamily::Zservice()->ZstartService())
            return;
        tolmar->ZaddDeviceServiceListener(&tolmarDevices);
        tolmar->ZaddDSPServiceListener(&tolmarDSP);
        if (!ZVarnelloFamily::Zservice()->ZstartService(&identity).isEmpty())
            return;
        varnello->deviceListeners.add(&varnelloDevices);
        started = true;
    }
    ~LoopbackServices()
    {
        ZTolmarFamily::Zservice()->ZstopService();
        ZTolmarFamily::Zservice()->ZstopClient();
        if (tolmar != nullptr)
        {
            tolmar->ZremoveDeviceServiceListener(&tolmarDevices);
            tolmar->ZremoveDSPServiceListener(&tolmarDSP);
        }
        if (varnello != nullptr)
            varnello->deviceListeners.remove(&varnelloDevices);
        ZVarnelloFamily::Zservice()->ZstopService();
        ZVarnelloMessage::C_systemDevice = nullptr;
        ZSystemSetting::ZsetSystemDevice(std::move(savedIdentity));
        ZNetworkEnvironment::ZsetTestEnvironment({});
    }

    std::unique_ptr<ZDeviceID> savedIdentity;
    ZTolmarService* tolmar = nullptr;
    ZVarnelloService* varnello = nullptr;
    ztest::RecordingDeviceListener tolmarDevices;
    ztest::RecordingDSPListener tolmarDSP;
    AnnouncingVarnelloListener varnelloDevices;
    bool started = false;
};

} // namespace zbench
