#pragma once
// Pieces the network benchmarks share: loopback addresses for stand-in devices, and a listener
// that stands in for the Varnello device-proxy manager.
#include "network/varnello/ZVarnelloService.h"

#include <atomic>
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
struct AnnouncingVarnelloListener : ZVarnelloDeviceServiceListener
{
    std::mutex lock;
    std::set<juce::uint64> announced;
    std::atomic<bool> unknownHeartbeat{false};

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
    void ZDeviceLocalProgressUpdate(juce::uint64, bool, bool, const juce::String&, double) override {}
    void ZDevicePresetRecalled(juce::uint64) override {}
    void ZDeviceNetlistRenewed(juce::uint64) override {}
    void ZConfigReLoadReceived() override {}
    void ZAndroidFirmwareLoadReceived() override {}
    void ZDeviceFlashActionReceived(bool) override {}
    void ZDeviceUDPTestResultReceived(juce::uint64) override {}
    int count()
    {
        std::lock_guard<std::mutex> g(lock);
        return (int) announced.size();
    }
};

} // namespace zbench
