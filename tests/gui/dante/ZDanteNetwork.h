#pragma once
// The loopback Dante network of the Dante view's tests: real Dante devices on the stand-in, heard
// through the real event hub, their proxies and the device registry.
#include "ZDanteStandIn.h"
#include "ZMessagePump.h"
#include "gui/canvas/ZDeviceBlockTestSupport.h"

#include "network/dante/ZDanteBase.h"
#include "proxy/ZPhysicalDeviceManager.h"
#include "proxy/dante/ZDanteDeviceProxyManager.h"
#include "proxy/dante/ZDanteProxies.h"

#include <deque>
#include <map>

namespace ztest
{
namespace cm = ztest::conmon;

// A Dante device on the stand-in, known to the registry through its real proxy.
struct NetworkDante
{
    std::string name;
    juce::uint64 id = 0;
    ZPhysicalDevice* device = nullptr;
};

// The stand-in's Dante network heard by the real event hub, whose reports reach the Dante
// proxies and the device registry; each device leaves the network and the registry at the end.
class DanteNetwork
{
public:
    DanteNetwork()
    {
        ZDanteEnvironment::ZsetFailingCall(ZDanteCall::none);
        ZDanteBase::ZcreateInstance();
        hub = ZDanteBase::ZgetInstance();
        ZDanteProxies::Zconnect(*hub);
        EXPECT_TRUE(standIn.start());
        EXPECT_TRUE(hub->ZstartDanteProcessing());
    }
    ~DanteNetwork()
    {
        for (auto& d : devices)
            leave(d);
        hub->ZstopDanteProcessing();
        ZDanteProxies::Zdisconnect(*hub);
        ZDanteBase::ZdeleteInstance();
        standIn.stop();
        ztest::ZpumpFor(20);
        ZDanteEnvironment::ZsetEmptyNetwork();
    }

    // Puts the device on the stand-in's network with its channels named and subscribed as join
    // says; the registry ID it will get.
    static juce::uint64 script(DanteStandIn& network, const std::string& name, int inputs, int outputs,
                               const std::map<int, std::pair<std::string, std::string>>& subscribed = {})
    {
        auto routing = ztest::DanteStandInRouting::withChannels(outputs, inputs);
        for (int k = 0; k < outputs; ++k)
            routing.tx[(size_t) k].name = name + "-tx" + std::to_string(k);
        for (int k = 0; k < inputs; ++k)
            routing.rx[(size_t) k].name = name + "-rx" + std::to_string(k);
        for (const auto& [k, source] : subscribed)
        {
            routing.rx[(size_t) k].subDevice = source.first;
            routing.rx[(size_t) k].subChannel = source.second;
        }
        routing.announcesChanges = true;
        network.routing.script(name, routing);

        ztest::DanteStandIn::Device device;
        device.name = name;
        device.queryAnswers[0xC1] = cm::manfVersionsStatus("Maker", "Model " + name, 0x0102000A, 7, 42);
        cm::Interface primary;
        ++joined; // never reused in this run, so a device left behind meets no later one
        primary.mac = {0x00, 0x1d, 0xc1, 0x0b, (uint8_t) (joined >> 8), (uint8_t) joined};
        device.queryAnswers[0x13] = cm::interfaceStatus({primary});
        network.addDevice(device);

        return 0x001dc10b0000ull + (juce::uint64) (joined & 0xFFFF);
    }

    // A device with named channels ("<name>-tx<k>", "<name>-rx<k>") whose receive channels
    // subscribe as scripted (channel -> {device, channel}); back once its proxy's tables are known.
    NetworkDante& join(const std::string& name, int inputs, int outputs, juce::uint32 rate = 0,
                       const std::map<int, std::pair<std::string, std::string>>& subscribed = {})
    {
        const juce::uint64 id = script(standIn, name, inputs, outputs, subscribed);
        auto& d = devices.emplace_back();
        d.name = name;
        d.id = id;
        auto* registry = ZPhysicalDeviceManager::ZgetInstance();
        const juce::String last = juce::String(name) + (inputs > 0 ? "-rx" + juce::String(inputs - 1) : "");
        EXPECT_TRUE(ztest::ZpumpUntil(
            [&]
            {
                auto* proxy = ZDanteDeviceProxyManager::ZgetInstance()->ZgetProxyByName(name);
                d.device = registry->ZgetDevice(d.id);
                return proxy != nullptr && proxy->ZisProxyOnline() && d.device != nullptr &&
                       d.device->ZgetNetworkAudio()->ZgetDanteNumOfInput() == inputs && d.device->ZgetNetworkAudio()->ZgetDanteNumOfOutput() == outputs &&
                       (inputs == 0 || proxy->receiveChannelNames[(size_t) inputs - 1] == last);
            }))
            << name;
        if (rate != 0)
        {
            standIn.sendMonitoring(name, cm::srateStatus(rate, {44100, 48000, 96000}));
            EXPECT_TRUE(ztest::ZpumpUntil([&] { return d.device != nullptr && d.device->ZgetNetworkAudio()->ZgetDanteDeviceSRate() == rate; }));
        }
        return d;
    }

    // The device changes its receive channel's subscription by itself and announces it.
    void resubscribe(const std::string& name, int j, const std::string& device, const std::string& channel)
    {
        standIn.routing.change(name,
                               [&](ztest::DanteStandInRouting::Device& d)
                               {
                                   d.rx[(size_t) j].subDevice = device;
                                   d.rx[(size_t) j].subChannel = channel;
                               });
        standIn.sendMonitoring(name, cm::change(0x102));
    }

    // The device now has that many channels a side (named as at its join): its routing is queried
    // again, as when a device comes back with other channels, and it announces both changes.
    void recount(const std::string& name, int inputs, int outputs)
    {
        standIn.routing.change(name,
                               [&](ztest::DanteStandInRouting::Device& d)
                               {
                                   auto fresh = ztest::DanteStandInRouting::withChannels(outputs, inputs);
                                   for (int k = 0; k < outputs; ++k)
                                       fresh.tx[(size_t) k].name = name + "-tx" + std::to_string(k);
                                   for (int k = 0; k < inputs; ++k)
                                       fresh.rx[(size_t) k].name = name + "-rx" + std::to_string(k);
                                   d.tx = fresh.tx;
                                   d.rx = fresh.rx;
                               });
        standIn.routing.reportState(name, DR_DEVICE_STATE_QUERYING);
        standIn.sendMonitoring(name, cm::change(0x101));
        standIn.sendMonitoring(name, cm::change(0x102));
    }

    // The receive channel's subscription as the device holds it ("" for none).
    std::string subscription(const std::string& name, int j) const
    {
        const auto d = standIn.routing.scripted(name);
        if ((size_t) j >= d.rx.size())
            return "?";
        const auto& rx = d.rx[(size_t) j];
        return rx.subDevice.empty() ? std::string() : rx.subChannel + "@" + rx.subDevice;
    }

    int requests(const std::string& operation) const { return standIn.routing.count(operation); }

    ztest::DanteStandIn standIn{"127.0.0.7"};

private:
    void leave(NetworkDante& d)
    {
        standIn.removeDevice(d.name);
        auto* proxy = ZDanteDeviceProxyManager::ZgetInstance()->ZgetProxyByName(d.name);
        EXPECT_TRUE(ztest::ZpumpUntil([&] { return proxy == nullptr || !proxy->ZisProxyOnline(); })) << d.name;
        ZPhysicalDeviceManager::ZgetInstance()->ZremoveOfflinePhysicalDevice(d.id);
        ztest::ZpumpFor(20);
        ztest::pumpMessages();
    }

    ZDanteBase* hub = nullptr;
    std::deque<NetworkDante> devices;
    static inline int joined = 0;
};

// A Dante view test: the built-in definitions, the loopback network and a real window (in that
// order, so the window goes before the network).
struct DanteViewTest : ::testing::Test
{
    explicit DanteViewTest(int width = 1200, int height = 800) : window(width, height)
    {
        EXPECT_TRUE(ztest::ZloadBuiltInDefinitions());
    }

    DanteNetwork network;
    ztest::ZTestWindow window;
};
} // namespace ztest
