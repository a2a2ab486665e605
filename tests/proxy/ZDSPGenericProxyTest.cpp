// The generic and Lua-driver parameter proxy: binding, and writes through the registered driver host.
#include <gtest/gtest.h>

#include "ZLogCapture.h"
#include "ZMessagePump.h"
#include "ids/ZDSPGenericParameterID.h"
#include "proxy/ZDSPGenericProxy.h"
#include "proxy/ZDeviceDriverInterface.h"
#include "proxy/ZProxyClock.h"
#include "proxy/ZProxyProcessorPool.h"

#include <mutex>
#include <vector>

namespace
{
// Records the driver calls; runs a driver only for the device it is given.
struct RecordingHost : ZDeviceDriverHost
{
    struct Call
    {
        juce::String ip, key, value;
    };
    RecordingHost() { Zregister(this); }
    ~RecordingHost() override { Zunregister(this); }
    bool ZcallDriverUIUpdated(const juce::String& ip, const juce::String& key, const juce::String& value) override
    {
        if (ip != driverIP)
            return false;
        std::lock_guard<std::mutex> lock(mutex);
        calls.push_back({ip, key, value});
        return true;
    }
    std::vector<Call> taken()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return std::exchange(calls, {});
    }
    juce::String driverIP = "127.0.0.5";
    std::mutex mutex;
    std::vector<Call> calls;
};

std::unique_ptr<ZDSPGenericProxy> makeProxy(juce::uint32 protocol, const juce::StringArray& keys,
                                            juce::uint32 ip = 0x7F000005)
{
    ZDSPGenericParameterID id;
    id.ZsetDevicePhysicalID(ip);
    id.protocolID = protocol;
    for (auto& key : keys)
        id.ZaddKeyAttr(key);
    id.ZregenerateProxyKey();
    auto proxy = std::make_unique<ZDSPGenericProxy>();
    proxy->ZobjectInitialize();
    proxy->ZinitializeDSPProxyObject(&id);
    return proxy;
}

// Runs the write on a worker and lets its pauses pass.
void write(ZDSPProxy& proxy, const juce::var& value, ZScopedManualProxyClock& clock)
{
    juce::var copy(value);
    proxy.ZupdateNetwork(copy, false);
    auto* pool = ZProxyProcessorPool::ZgetInstance();
    for (int i = 0; i < 50 && pool->ZgetNumBusyWorkers() + pool->ZgetNumQueuedCommands() > 0; ++i)
    {
        if (clock->ZgetSleeperCount() > 0)
            clock->ZadvanceMs(200);
        juce::Thread::sleep(2);
    }
    pool->ZwaitUntilIdle();
}
} // namespace

TEST(ZDSPGenericProxy, LuaDriverWritesCallTheDriverWithKeyAndValueText)
{
    ZScopedManualProxyClock clock;
    RecordingHost host;
    struct Case
    {
        juce::StringArray keys;
        juce::var value;
        juce::String key, text;
    };
    const Case cases[] = {
        {{"Volume"}, juce::var(-6), "Volume", "-6"},
        {{}, juce::var(1), "", "1"},
        {{"Name"},
         juce::var(juce::String::fromUTF8("Küche \xe2\x80\x93 Süd")),
         "Name",
         juce::String::fromUTF8("Küche \xe2\x80\x93 Süd")},
    };
    for (const auto& c : cases)
    {
        auto proxy = makeProxy(4200000, c.keys);
        write(*proxy, c.value, clock);
        auto calls = host.taken();
        ASSERT_EQ(calls.size(), 1u) << c.text;
        EXPECT_EQ(calls[0].ip, "127.0.0.5");
        EXPECT_EQ(calls[0].key, c.key);
        EXPECT_EQ(calls[0].value, c.text);
        EXPECT_EQ(proxy->ZgetProxyState(), Z_DSP_PROXY_IDLE);
    }

    // No driver runs for the device: nothing is sent and the value stays unconfirmed.
    auto elsewhere = makeProxy(4200000, {"Volume"}, 0x7F000006);
    write(*elsewhere, juce::var(2), clock);
    EXPECT_TRUE(host.taken().empty());
    EXPECT_EQ(elsewhere->ZgetProxyState(), Z_DSP_PROXY_SENDING);
}

TEST(ZDSPGenericProxy, BindingCountsAsADeviceValueAndLuaParametersAreNotRead)
{
    ztest::LogCapture log(ZLOG_ERROR);
    auto proxy = makeProxy(4200000, {"Volume"});
    EXPECT_TRUE(proxy->ZisValueReceived());
    EXPECT_EQ(proxy->ZgetProtocolDefinitionID(), 4200000u);
    EXPECT_EQ(proxy->ZgetDeviceIDCache(), nullptr);
    EXPECT_TRUE(proxy->ZperformRemoteCommand(ZDSPProxy::C_commandRead, {})) << "the command ran; the read refused";
    EXPECT_TRUE(log.contains("ZDSPGenericProxy->zDSPRead: Does not support DSP read for Lua Driver parameters"));

    // A generic-protocol parameter whose protocol is unknown: refused write, nothing read.
    auto unknown = makeProxy(2500000, {"Volume"});
    EXPECT_TRUE(unknown->ZperformRemoteCommand(ZDSPProxy::C_commandRead, {}));
    EXPECT_FALSE(log.contains("Invalid protocol")) << "no read message: nothing to read";

    auto wrong = std::make_unique<ZDSPGenericProxy>();
    wrong->ZobjectInitialize();
    wrong->ZinitializeDSPProxyObject(nullptr);
    EXPECT_TRUE(log.contains("ZDSPGenericProxy->ZinitializeDSPProxyObject: Invalid DSP Generic Parameter."));
}
