// The maker-processor parameter proxy: its command texts and its writes and reads with a
// Tolmar processor peer on loopback.
#include "ZTolmarServiceFixture.h"

#include "ZLogCapture.h"
#include "ZMessagePump.h"
#include "ids/ZDSPZorvanParameterID.h"
#include "proxy/ZDeviceFamily.h"
#include "proxy/ZDSPFamily.h"
#include "proxy/ZDSPProxyManager.h"
#include "proxy/ZDeviceProxy.h"
#include "proxy/ZProxyProcessorPool.h"

namespace
{
// Stands in for a family's device-proxy manager that knows one device.
struct OneDeviceFinder : ZDeviceProxyFinder
{
    // Registers itself for as long as it lives and keeps only references, so a test declares the
    // device first and the finder after it; leaving the scope then unregisters before the device
    // goes.
    OneDeviceFinder(const ZDeviceFamily& f, ZDeviceID& device) : family(f), identity(device)
    {
        Zregister(family, this);
    }
    ~OneDeviceFinder() override { Zunregister(family, this); }
    bool ZfindDeviceProxyState(juce::uint64 deviceID, ZDeviceID*& found, bool& online) override
    {
        // An unknown ID returns false and leaves both outputs untouched. The tests use this to get
        // a proxy with no device behind it.
        if (deviceID != identity.deviceID)
            return false;
        // Hands out the address of the test's own device object, which is why a test can compare
        // the proxy's cached device with it by pointer.
        found = &identity;
        online = true;
        return true;
    }
    const ZDeviceFamily& family;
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
    // Comes after every field is set, so the key cannot be built from a half-filled ID.
    id.ZregenerateProxyKey();
    auto proxy = std::make_unique<ZDSPZorvanProxy>();
    proxy->ZobjectInitialize();
    proxy->ZinitializeDSPProxyObject(&id);
    return proxy;
}

// The control string the proxy really uses, so expected texts need not spell out its format. The
// proxy must already carry a Zorvan parameter ID, as those from makeProxy do, and the returned
// reference belongs to that ID.
const juce::String& targetOf(ZDSPZorvanProxy& proxy)
{
    return dynamic_cast<ZDSPZorvanParameterID*>(proxy.ZgetParameterID())->controlString;
}

// An empty pool alone does not prove a write succeeded, because a failed one leaves the proxy out
// of Idle; hence the state check after the wait. It says nothing about whether a read succeeded,
// so callers check the value too.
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
    OneDeviceFinder finder(ZDeviceFamilies::Ztolmar(), device);

    auto tolmar = makeProxy(device.deviceID, ZORVAN_DSP_TYPE_TOLMAR);
    juce::String text;
    tolmar->ZobtainDSPWriteCommandString(juce::var(-12), text);
    EXPECT_EQ(text, "Set " + targetOf(*tolmar) + ":-12");
    tolmar->ZobtainDSPReadCommandString(text);
    EXPECT_EQ(text, "Get " + targetOf(*tolmar) + ":");

    auto varnello = makeProxy(device.deviceID, ZORVAN_DSP_TYPE_VARNELLO);
    varnello->ZobtainDSPWriteCommandString(juce::var(1), text);
    EXPECT_TRUE(text.startsWith("04"));
    // Two hex digits make one byte, so an odd length would mean a broken byte.
    EXPECT_EQ(text.length() % 2, 0);
    EXPECT_TRUE(text.containsOnly("0123456789abcdef"));

    auto none = makeProxy(device.deviceID, ZORVAN_DSP_TYPE_NONE);
    // The preset text tells "left alone" from "cleared": a type of none does not touch the
    // caller's string, while the missing device below empties it.
    text = "unchanged";
    none->ZobtainDSPWriteCommandString(juce::var(1), text);
    EXPECT_EQ(text, "unchanged");

    ztest::LogCapture log(ZLOG_ERROR);
    // 0x77 is not the finder's device, so the lookup fails although the type itself has a family.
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
    OneDeviceFinder finder(ZDeviceFamilies::Ztolmar(), device);
    auto proxy = makeProxy(device.deviceID, ZORVAN_DSP_TYPE_TOLMAR);
    ASSERT_EQ(proxy->ZgetDeviceIDCache(), &device);

    // A double is written as its integer part.
    juce::var value(7.6);
    ASSERT_TRUE(proxy->ZupdateNetwork(value, false));
    ASSERT_TRUE(waitForIdle(*proxy));
    EXPECT_EQ(peer->value(targetOf(*proxy)), "7");

    // Changed on the peer only, while the proxy still holds the value it wrote, so -33 can reach
    // the proxy only through a real read.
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
    // Waits for the pool only, since a refused write is not expected to bring the proxy back to
    // Idle. 1.0e12 is far above 2147483647, the largest 32-bit integer, and the peer keeping -33
    // shows that nothing was sent.
    ZProxyProcessorPool::ZgetInstance()->ZwaitUntilIdle();
    EXPECT_EQ(peer->value(targetOf(*proxy)), "-33");
    EXPECT_TRUE(log.contains("ZDSPZorvanProxy->zDSPWrite: Error sending Tolmar DSP write command"));
}

TEST_F(ZDSPZorvanProxyWire, AParameterWithoutItsDeviceIsNeitherWrittenNorRead)
{
    ztest::LogCapture log(ZLOG_ERROR);
    // No finder is registered yet, so write and read each fail on the worker and log their own
    // message.
    auto proxy = makeProxy(device.deviceID, ZORVAN_DSP_TYPE_TOLMAR);
    juce::var value(3);
    proxy->ZupdateNetwork(value, false);
    proxy->ZreadProxyDSPValueFromNetwork();
    ZProxyProcessorPool::ZgetInstance()->ZwaitUntilIdle();
    EXPECT_TRUE(log.contains("ZDSPZorvanProxy->zDSPWrite: Null device ID object or Null parameter ID."));
    EXPECT_TRUE(log.contains("ZDSPZorvanProxy->zDSPRead: Null device ID object or Null parameter ID."));
    EXPECT_TRUE(peer->value(targetOf(*proxy)).isEmpty());

    // Once the device is known the next write finds it.
    OneDeviceFinder finder(ZDeviceFamilies::Ztolmar(), device);
    // Differs from the 3 that failed, so this unforced write does not hinge on how a repeated
    // value is treated.
    juce::var next(4);
    proxy->ZupdateNetwork(next, false);
    ASSERT_TRUE(waitForIdle(*proxy));
    EXPECT_EQ(peer->value(targetOf(*proxy)), "4");
}

namespace
{
// A family of a DSP type no real family uses: records what reaches it.
struct RecordingFamily : ZDSPFamily
{
    bool ZcommandText(ZDSPZorvanParameterID& parameter, ZDeviceID&, bool write, juce::int32 value,
                      juce::String& text) const override
    {
        text = (write ? "put " : "take ") + parameter.controlString + (write ? "=" + juce::String(value) : "");
        return true;
    }
    // Runs on a pool worker; the test looks at the recorded fields only after the pool has gone
    // idle.
    bool Zwrite(ZDSPZorvanParameterID&, ZDeviceID& device, const juce::var& value, int, const char*&) const override
    {
        written = value;
        writtenTo = device.deviceID;
        return true;
    }
    bool Zread(ZDSPZorvanParameterID&, ZDeviceID&, int, juce::var& value, const char*& failure) const override
    {
        if (failRead)
        {
            // A string literal, so the pointer stays valid after the call for whoever logs it.
            failure = "recording family: read failed";
            return false;
        }
        value = 42;
        return true;
    }
    mutable juce::var written;
    mutable std::atomic<juce::uint64> writtenTo{0};
    // A plain flag shared with the workers: change it only while no read is queued or running.
    bool failRead = false;
};

RecordingFamily& recordingFamily()
{
    static RecordingFamily family; // rows live as long as the program
    return family;
}

// Has to lie from 0 to below C_maxDSPTypes and be free, or Zregister refuses it.
constexpr juce::int32 C_testType = 9;
// Must stay unregistered. Its digits also stand in the expected log texts, so both change
// together.
constexpr juce::int32 C_unservedType = 10;
} // namespace

TEST(ZDSPZorvanProxy, AProxyReachesTheFamilyRegisteredForItsType)
{
    ZTolmarDeviceID device;
    device.deviceID = 0x0A0B0C0D0Eull;
    OneDeviceFinder finder(ZDeviceFamilies::Ztolmar(), device);
    auto& family = recordingFamily();
    ASSERT_TRUE(ZDSPFamily::Zregister(C_testType, family));
    // A type out of range or served by another row is not taken.
    EXPECT_FALSE(ZDSPFamily::Zregister(ZDSPFamily::C_maxDSPTypes, family));
    EXPECT_FALSE(ZDSPFamily::Zregister(-1, family));
    EXPECT_FALSE(ZDSPFamily::Zregister(ZORVAN_DSP_TYPE_TOLMAR, family));
    // The refused registration must not have displaced the family already serving this type.
    EXPECT_NE(ZDSPFamily::Zfind(ZORVAN_DSP_TYPE_TOLMAR), &family);

    auto proxy = makeProxy(device.deviceID, C_testType);
    juce::String text;
    proxy->ZobtainDSPWriteCommandString(juce::var(5), text);
    EXPECT_EQ(text, "put " + targetOf(*proxy) + "=5");
    proxy->ZobtainDSPReadCommandString(text);
    EXPECT_EQ(text, "take " + targetOf(*proxy));

    juce::var value(17);
    ASSERT_TRUE(proxy->ZupdateNetwork(value, false));
    ASSERT_TRUE(waitForIdle(*proxy));
    EXPECT_EQ(family.written, juce::var(17));
    EXPECT_EQ(family.writtenTo.load(), device.deviceID);

    proxy->ZreadProxyDSPValueFromNetwork();
    ASSERT_TRUE(waitForIdle(*proxy));
    // The proxy held 17 from the write, so 42 proves the read's answer arrived.
    EXPECT_EQ(proxy->ZgetDSPValue(), juce::var(42));
    EXPECT_TRUE(proxy->ZisValueReceived());

    // The family's failure text is logged and the value stays.
    ztest::LogCapture log(ZLOG_ERROR);
    family.failRead = true;
    proxy->ZreadProxyDSPValueFromNetwork();
    ZProxyProcessorPool::ZgetInstance()->ZwaitUntilIdle();
    // The family is a static object that outlives this test, so the flag is reset before the
    // checks.
    family.failRead = false;
    EXPECT_TRUE(log.contains("recording family: read failed"));
    EXPECT_EQ(proxy->ZgetDSPValue(), juce::var(42));

    // Frees the type again, so a repeated run in the same process can register it.
    ZDSPFamily::Zunregister(C_testType, family);
    EXPECT_EQ(ZDSPFamily::Zfind(C_testType), nullptr);
}

TEST(ZDSPZorvanProxy, ATypeNoFamilyServesIsRefused)
{
    ZTolmarDeviceID device;
    device.deviceID = 0x0A0B0C0D0Full;
    // The device is known here, so the refusals below come from the type alone.
    OneDeviceFinder finder(ZDeviceFamilies::Ztolmar(), device);
    ASSERT_EQ(ZDSPFamily::Zfind(C_unservedType), nullptr);
    auto proxy = makeProxy(device.deviceID, C_unservedType);

    ztest::LogCapture log(ZLOG_ERROR);
    juce::String text = "unchanged";
    proxy->ZobtainDSPWriteCommandString(juce::var(1), text);
    EXPECT_EQ(text, "unchanged");
    EXPECT_TRUE(log.contains("ZDSPZorvanProxy->ZobtainDSPWriteCommandString: No processor family serves DSP type "
                             "10. Operation aborted!"));

    // Neither a write nor a read claims success: the write stays unconfirmed, no value arrives.
    juce::var value(3);
    // True means only that the write was accepted; the refusal happens later on the worker and
    // shows in the state and the log.
    ASSERT_TRUE(proxy->ZupdateNetwork(value, false));
    ZProxyProcessorPool::ZgetInstance()->ZwaitUntilIdle();
    EXPECT_NE(proxy->ZgetProxyState(), Z_DSP_PROXY_IDLE);
    EXPECT_TRUE(log.contains("ZDSPZorvanProxy->zDSPWrite: No processor family serves DSP type 10. Operation aborted!"));

    proxy->ZreadProxyDSPValueFromNetwork();
    ZProxyProcessorPool::ZgetInstance()->ZwaitUntilIdle();
    EXPECT_TRUE(log.contains("ZDSPZorvanProxy->zDSPRead: No processor family serves DSP type 10. Operation aborted!"));
    EXPECT_FALSE(proxy->ZisValueReceived());
}
