// The maker-processor parameter proxy: its command texts and its writes and reads with a
// Tolmar processor peer on loopback.
#include "../network/tolmar/ZTolmarServiceFixture.h"

#include "ZLogCapture.h"
#include "ZMessagePump.h"
#include "ids/ZDSPZorvanParameterID.h"
#include "proxy/ZDSPProxyManager.h"
#include "proxy/ZDeviceProxy.h"
#include "proxy/ZProxyProcessorPool.h"

namespace
{
// Stands in for a family's device-proxy manager that knows one device.
struct OneDeviceFinder : ZDeviceProxyFinder
{
    OneDeviceFinder(Family f, ZDeviceID& device) : family(f), identity(device) { Zregister(family, this); }
    ~OneDeviceFinder() override { Zunregister(family, this); }
    bool ZfindDeviceProxyState(juce::uint64 deviceID, ZDeviceID*& found, bool& online) override
    {
        if (deviceID != identity.deviceID)
            return false;
        found = &identity;
        online = true;
        return true;
    }
    Family family;
    ZDeviceID& identity;
};

std::unique_ptr<ZDSPZorvanProxy> makeProxy(juce::uint64 device, juce::int32 dspType, juce::int32 processType = 0)
{
    ZDSPZorvanParameterID id;
    id.ZsetModuleDefinitionName(juce::String("GAIN___0"));
    id.ZsetDSPChannelID(2);
    id.ZsetDSPParamID(1);
    id.ZsetDevicePhysicalID(device);
    id.dspType = dspType;
    id.tolmarProcessType = processType;
    id.ZregenerateProxyKey();
    auto proxy = std::make_unique<ZDSPZorvanProxy>();
    proxy->ZobjectInitialize();
    proxy->ZinitializeDSPProxyObject(&id);
    return proxy;
}

const juce::String& targetOf(ZDSPZorvanProxy& proxy)
{
    return dynamic_cast<ZDSPZorvanParameterID*>(proxy.ZgetParameterID())->controlString;
}

bool waitForIdle(ZDSPProxy& proxy)
{
    ZProxyProcessorPool::ZgetInstance()->ZwaitUntilIdle();
    return proxy.ZgetProxyState() == Z_DSP_PROXY_IDLE;
}
} // namespace

TEST(ZDSPZorvanProxy, CommandTextsFollowTheDSPType)
{
    ZTolmarDeviceID device;
    device.deviceID = 0x0102030405ull;
    OneDeviceFinder finder(ZDeviceProxyFinder::Z_FAMILY_TOLMAR, device);

    auto tolmar = makeProxy(device.deviceID, ZORVAN_DSP_TYPE_TOLMAR);
    juce::String text;
    tolmar->ZobtainDSPWriteCommandString(juce::var(-12), text);
    EXPECT_EQ(text, "Set " + targetOf(*tolmar) + ":-12");
    tolmar->ZobtainDSPReadCommandString(text);
    EXPECT_EQ(text, "Get " + targetOf(*tolmar) + ":");

    auto varnello = makeProxy(device.deviceID, ZORVAN_DSP_TYPE_VARNELLO);
    varnello->ZobtainDSPWriteCommandString(juce::var(1), text);
    EXPECT_TRUE(text.startsWith("04"));
    EXPECT_EQ(text.length() % 2, 0);
    EXPECT_TRUE(text.containsOnly("0123456789abcdef"));

    auto none = makeProxy(device.deviceID, ZORVAN_DSP_TYPE_NONE);
    text = "unchanged";
    none->ZobtainDSPWriteCommandString(juce::var(1), text);
    EXPECT_EQ(text, "unchanged");

    ztest::LogCapture log(ZLOG_ERROR);
    auto unknown = makeProxy(0x77, ZORVAN_DSP_TYPE_TOLMAR);
    unknown->ZobtainDSPReadCommandString(text);
    EXPECT_TRUE(text.isEmpty());
    EXPECT_TRUE(
        log.contains("ZDSPZorvanProxy->ZobtainDSPReadCommandString: Null device ID object or Null parameter ID."));
}

class ZDSPZorvanProxyWire : public ztest::TolmarServiceFixture
{
};

TEST_F(ZDSPZorvanProxyWire, WritesAndReadsTheTolmarProcessor)
{
    OneDeviceFinder finder(ZDeviceProxyFinder::Z_FAMILY_TOLMAR, device);
    auto proxy = makeProxy(device.deviceID, ZORVAN_DSP_TYPE_TOLMAR);
    ASSERT_EQ(proxy->ZgetDeviceIDCache(), &device);

    // A double is written as its integer part.
    juce::var value(7.6);
    ASSERT_TRUE(proxy->ZupdateNetwork(value, false));
    ASSERT_TRUE(waitForIdle(*proxy));
    EXPECT_EQ(peer->value(targetOf(*proxy)), "7");

    peer->setValue(targetOf(*proxy), "-33");
    proxy->ZreadProxyDSPValueFromNetwork();
    ASSERT_TRUE(waitForIdle(*proxy));
    EXPECT_EQ(proxy->ZgetDSPValue(), juce::var(-33));
    EXPECT_TRUE(proxy->ZisProxyOnline());
    EXPECT_TRUE(proxy->ZisValueReceived());

    // A number no integer holds is refused, never cast.
    ztest::LogCapture log(ZLOG_ERROR);
    juce::var huge(1.0e12);
    proxy->ZupdateNetwork(huge, false);
    ZProxyProcessorPool::ZgetInstance()->ZwaitUntilIdle();
    EXPECT_EQ(peer->value(targetOf(*proxy)), "-33");
    EXPECT_TRUE(log.contains("ZDSPZorvanProxy->zDSPWrite: Error sending Tolmar DSP write command"));
}

TEST_F(ZDSPZorvanProxyWire, AParameterWithoutItsDeviceIsNeitherWrittenNorRead)
{
    ztest::LogCapture log(ZLOG_ERROR);
    auto proxy = makeProxy(device.deviceID, ZORVAN_DSP_TYPE_TOLMAR);
    juce::var value(3);
    proxy->ZupdateNetwork(value, false);
    proxy->ZreadProxyDSPValueFromNetwork();
    ZProxyProcessorPool::ZgetInstance()->ZwaitUntilIdle();
    EXPECT_TRUE(log.contains("ZDSPZorvanProxy->zDSPWrite: Null device ID object or Null parameter ID."));
    EXPECT_TRUE(log.contains("ZDSPZorvanProxy->zDSPRead: Null device ID object or Null parameter ID."));
    EXPECT_TRUE(peer->value(targetOf(*proxy)).isEmpty());

    // Once the device is known the next write finds it.
    OneDeviceFinder finder(ZDeviceProxyFinder::Z_FAMILY_TOLMAR, device);
    juce::var next(4);
    proxy->ZupdateNetwork(next, false);
    ASSERT_TRUE(waitForIdle(*proxy));
    EXPECT_EQ(peer->value(targetOf(*proxy)), "4");
}
