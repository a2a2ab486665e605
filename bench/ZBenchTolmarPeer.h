#pragma once
// A Tolmar service started against one loopback device peer, for the benchmarks that move data to a
// device: the test network environment, a stand-in computer identity, the service and the peer on
// the given address, all undone in reverse when it ends. The peer's threads stay out of the heap
// counts (bench/ZBenchMemory.h): its memory is the device's, not the product's.
#include "ZBenchMemory.h"

#include "core/ZSystemSetting.h"
#include "ids/tolmar/ZTolmarDeviceID.h"
#include "ids/varnello/ZVarnelloDeviceID.h"
#include "network/tolmar/ZTolmarService.h"
#include "network/transport/ZNetworkSeams.h"

#include "ZTolmarTestPeer.h"
#include "proxy/tolmar/ZTolmarFamily.h"

#include <memory>

// The test network environment, a stand-in computer identity and the Tolmar service, undone in
// reverse when it ends.
class ZBenchTolmarSession
{
public:
    ZBenchTolmarSession()
    {
        ZNetworkEnvironment::ZTestEnvironment environment;
        environment.ports[ZTolmarService::C_discoveryPort] = 0;
        ZNetworkEnvironment::ZsetTestEnvironment(environment);
        savedIdentity = std::move(ZSystemSetting::C_Singleton.systemDeviceID);
        ZSystemSetting::ZsetSystemDevice(std::make_unique<ZVarnelloDeviceID>());
        ZTolmarFamily::Zservice()->ZstartService();
    }
    ~ZBenchTolmarSession()
    {
        ZTolmarFamily::Zservice()->ZstopService();
        ZTolmarFamily::Zservice()->ZstopClient();
        ZSystemSetting::ZsetSystemDevice(std::move(savedIdentity));
        ZNetworkEnvironment::ZclearTestEnvironment();
    }
    ZBenchTolmarSession(const ZBenchTolmarSession&) = delete;
    ZBenchTolmarSession& operator=(const ZBenchTolmarSession&) = delete;

private:
    std::unique_ptr<ZDeviceID> savedIdentity;
};

// An identity that reaches the peer.
inline std::unique_ptr<ZTolmarDeviceID> ZbenchIdentityOf(const ztest::TolmarTestPeer& peer)
{
    auto device = std::make_unique<ZTolmarDeviceID>();
    device->deviceID = peer.macKey();
    device->deviceIPAddressString = peer.options.address;
    device->deviceControlPort = (juce::uint32) peer.options.controlPort;
    device->deviceUpdatePort = (juce::uint32) peer.options.updatePort;
    return device;
}

class ZBenchTolmarPeer
{
public:
    explicit ZBenchTolmarPeer(const juce::String& address) : peer(optionsFor(address))
    {
        listening = peer.start();
    }

    ~ZBenchTolmarPeer() { peer.stop(); }

    ZBenchTolmarPeer(const ZBenchTolmarPeer&) = delete;
    ZBenchTolmarPeer& operator=(const ZBenchTolmarPeer&) = delete;

    bool listening = false;

    // An identity that reaches the peer.
    std::unique_ptr<ZTolmarDeviceID> identity() const { return ZbenchIdentityOf(peer); }

private:
    ZBenchTolmarSession session; // made before the peer, ended after it

public:
    ztest::TolmarTestPeer peer;

private:
    static ztest::TolmarTestPeer::Options optionsFor(const juce::String& address)
    {
        ztest::TolmarTestPeer::Options options;
        options.address = address;
        options.threadStarted = [] { ZHeapPeak::ZleaveThreadUncounted(); };
        return options;
    }
};
