#pragma once
// Devices for the set-up dialog tests: a Varnello proxy that records the commands queued on
// it (its device services are not needed to see what a screen asks for), with the physical
// device wrapping it.
#include "definitions/tolmar/ZTolmarDeviceDefinition.h"
#include "ids/varnello/ZVarnelloDeviceID.h"
#include "ids/ZZorvanNetworkConfig.h"
#include "proxy/tolmar/ZTolmarPhysicalDevice.h"
#include "proxy/varnello/ZVarnelloDeviceProxy.h"

#include <cstring>
#include <memory>
#include <vector>

namespace zdialogs
{
class RecordingVarnelloProxy : public ZVarnelloDeviceProxy
{
public:
    explicit RecordingVarnelloProxy(const juce::String& model) : ZVarnelloDeviceProxy(zidentity(model)) {}

    bool ZprocessRemoteCommandValues(int, ZProxyCommandType command, ZProxyValues values) override
    {
        commands.push_back({command, std::move(values)});
        return answer;
    }

    // The last network record queued (command 5), or null.
    const ZZorvanNetworkConfig* ZlastNetworkConfig() const
    {
        for (auto it = commands.rbegin(); it != commands.rend(); ++it)
            if (it->first == C_commandSetNetwork && it->second.size() == 1)
                return dynamic_cast<const ZZorvanNetworkConfig*>(it->second[0].getObject());
        return nullptr;
    }

    int Zcount(ZProxyCommandType command) const
    {
        int n = 0;
        for (const auto& c : commands)
            n += c.first == command ? 1 : 0;
        return n;
    }

    std::vector<std::pair<ZProxyCommandType, ZProxyValues>> commands;
    bool answer = true;

private:
    static std::unique_ptr<ZDeviceID> zidentity(const juce::String& model)
    {
        auto identity = std::make_unique<ZVarnelloDeviceID>();
        identity->deviceModelName = model;
        const unsigned char ip[4] = {192, 168, 1, 20}, mask[4] = {255, 255, 255, 0}, gateway[4] = {192, 168, 1, 1};
        std::memcpy(identity->deviceIPAddress, ip, 4);
        std::memcpy(identity->deviceSubnetMaskAddress, mask, 4);
        std::memcpy(identity->deviceGatewayAddress, gateway, 4);
        identity->deviceDHCPEnableFlag = 0;
        return identity;
    }
};

// A device of the maker with the given capabilities, online.
struct SetupDevice
{
    explicit SetupDevice(const juce::String& model = "VD-440", bool setNet = true, bool netTest = false,
                         bool clock = false, bool tolmar = false)
        : proxy(model)
    {
        definition.setNetwork = setNet;
        definition.netTest = netTest;
        definition.checkClock = clock;
        proxy.ZsetDeviceDefinitionCache(&definition);
        proxy.ZsetProxyOnlineStatus(true);
        if (tolmar)
            device = std::make_unique<ZTolmarPhysicalDevice>(&proxy);
        else
            device = std::make_unique<ZVarnelloPhysicalDevice>(&proxy);
    }
    ~SetupDevice() { device.reset(); }

    ZTolmarDeviceDefinition definition;
    RecordingVarnelloProxy proxy;
    std::unique_ptr<ZVarnelloPhysicalDevice> device;
};
} // namespace zdialogs
