// The logic, numeric and byte-string I/O blocks: values between the logic and a device
// parameter through its real proxy, which a Tolmar processor peer on loopback answers; the
// ranges taken from a dropped panel control. Run in a network namespace of its own.
#include "ZCTLEvaluationDriver.h"
#include "ZCTLTestSupport.h"
#include "ZTolmarServiceFixture.h"

#include "ids/ZDSPZorvanParameterID.h"
#include "model/controllogic/ZCTLIOBlocks.h"
#include "model/controls/ZControlBaseComponent.h"
#include "model/modules/ZModulePreset.h"
#include "proxy/ZDeviceFamily.h"
#include "proxy/ZDSPFamily.h"
#include "proxy/ZDSPProxy.h"
#include "proxy/ZDeviceProxy.h"
#include "proxy/ZProxyProcessorPool.h"

namespace
{
using Reports = std::vector<ZCTLEvaluationDriver::Report>;

// Stands in for the Tolmar device-proxy manager knowing the peer's device.
struct OneDeviceFinder : ZDeviceProxyFinder
{
    explicit OneDeviceFinder(ZDeviceID& device) : identity(device) { Zregister(ZDeviceFamilies::Ztolmar(), this); }
    ~OneDeviceFinder() override { Zunregister(ZDeviceFamilies::Ztolmar(), this); }
    bool ZfindDeviceProxyState(juce::uint64 deviceID, ZDeviceID*& found, bool& online) override
    {
        if (deviceID != identity.deviceID)
            return false;
        found = &identity;
        online = true;
        return true;
    }
    ZDeviceID& identity;
};

class ZCTLIOBlocksTest : public ztest::TolmarServiceFixture
{
protected:
    void SetUp() override
    {
        zctl::loadDefinitions();
        ztest::TolmarServiceFixture::SetUp();
        finder = std::make_unique<OneDeviceFinder>(device);
        ZDSPZorvanParameterID id;
        id.ZsetModuleDefinitionName(juce::String("GAIN___0"));
        id.ZsetDSPChannelID(2);
        id.ZsetDSPParamID(1);
        id.ZsetDevicePhysicalID(device.deviceID);
        id.dspType = ZORVAN_DSP_TYPE_TOLMAR;
        id.ZregenerateProxyKey();
        proxy = std::make_unique<ZDSPZorvanProxy>();
        proxy->ZobjectInitialize();
        proxy->ZinitializeDSPProxyObject(&id);
        target = dynamic_cast<ZDSPZorvanParameterID*>(proxy->ZgetParameterID())->controlString;
    }

    void TearDown() override
    {
        driver.reset();
        settle();
        proxy.reset();
        finder.reset();
        ztest::TolmarServiceFixture::TearDown();
    }

    // An I/O block bound to the proxy with the given ranges, input fed and output tapped.
    ZCTLIOModuleComponent& makeBlock(ZorvanObjectID id, double uiMin, double uiMax, int dspMin, int dspMax)
    {
        auto* added = dynamic_cast<ZCTLIOModuleComponent*>(driver->Zadd(id, 9));
        added->uiMin = uiMin;
        added->uiMax = uiMax;
        added->dspMin = dspMin;
        added->dspMax = dspMax;
        added->proxy = proxy.get();
        in = driver->ZfeedInput(*added, 0);
        out = driver->ZtapOutput(*added, 0);
        return *added;
    }

    void settle() { ZProxyProcessorPool::ZgetInstance()->ZwaitUntilIdle(); }

    // The peer's value after the proxy's writes are done.
    juce::String deviceValue()
    {
        settle();
        return peer->value(target);
    }

    // The device reports a value: the proxy reads it from the peer.
    void deviceSays(const juce::String& value)
    {
        settle(); // writes still on their way land first
        peer->setValue(target, value);
        proxy->ZreadProxyDSPValueFromNetwork();
        settle();
        ASSERT_TRUE(proxy->ZisValueReceived());
    }

    std::unique_ptr<OneDeviceFinder> finder;
    std::unique_ptr<ZDSPZorvanProxy> proxy;
    std::unique_ptr<ZCTLEvaluationDriver> driver = std::make_unique<ZCTLEvaluationDriver>();
    juce::String target;
    int in = 0, out = 0;
};

const juce::String C_logicTarget = "/CTL/LIN____C/9/9/255/0/0";
const juce::String C_numericTarget = "/CTL/NIN____C/9/9/255/0/0";
const juce::String C_bytesTarget = "/CTL/BIN____C/9/9/255/0/0";
} // namespace

TEST_F(ZCTLIOBlocksTest, LogicBlockWritesItsInputAndReadsTheDevice)
{
    makeBlock(800000, 0, 1, 0, 1);
    proxy->ZsetProxyOnlineStatus(true);
    driver->Zinitialise();

    driver->Zset<ZCTLLogicKind>(in, true);
    driver->Zpass();
    EXPECT_EQ(driver->lastReports, (Reports{{C_logicTarget, "1"}}));
    EXPECT_TRUE(driver->Zget<ZCTLLogicKind>(out));
    EXPECT_TRUE(driver->ZisValid(out));
    EXPECT_EQ(deviceValue(), "1");

    // The same input again: nothing reported; the proxy drops the equal write.
    const int requests = peer->requests().size();
    driver->Zset<ZCTLLogicKind>(in, true);
    driver->Zpass();
    EXPECT_TRUE(driver->lastReports.empty());
    EXPECT_EQ(deviceValue(), "1");
    EXPECT_EQ(peer->requests().size(), requests);

    // Device values: anything but the DSP minimum is on.
    struct Case
    {
        const char* device;
        bool state;
        Reports reports;
    };
    const Case cases[] = {
        {"5", true, {}},
        {"0", false, {{C_logicTarget, "0"}}},
        {"0", false, {}},
        {"-3", true, {{C_logicTarget, "1"}}},
    };
    for (const auto& c : cases)
    {
        deviceSays(c.device);
        driver->Zpass();
        EXPECT_EQ(driver->lastReports, c.reports) << c.device;
        EXPECT_EQ(driver->Zget<ZCTLLogicKind>(out), c.state) << c.device;
    }
}

TEST_F(ZCTLIOBlocksTest, NumericBlockConvertsBetweenItsRangeAndTheDevices)
{
    makeBlock(800001, 0, 100, 0, 1000);
    proxy->ZsetProxyOnlineStatus(true);
    driver->Zinitialise();

    driver->Zset<ZCTLNumericKind>(in, 12.5);
    driver->Zpass();
    EXPECT_EQ(driver->lastReports, (Reports{{C_numericTarget, "12.5"}}));
    EXPECT_EQ(deviceValue(), "125");

    driver->Zset<ZCTLNumericKind>(in, 0.33);
    driver->Zpass();
    EXPECT_EQ(deviceValue(), "3"); // truncated

    deviceSays("500");
    driver->Zpass();
    EXPECT_EQ(driver->lastReports, (Reports{{C_numericTarget, "50"}}));
    EXPECT_DOUBLE_EQ(driver->Zget<ZCTLNumericKind>(out), 50.0);
    // The device's value is written back unchanged (and dropped by the proxy as equal).
    EXPECT_EQ(deviceValue(), "500");
}

TEST_F(ZCTLIOBlocksTest, OfflineProxyTakesInputsButSendsNothing)
{
    makeBlock(800001, 0, 100, 0, 1000);
    driver->Zinitialise();
    ASSERT_FALSE(proxy->ZisProxyOnline());
    peer->setValue(target, "77");
    driver->Zset<ZCTLNumericKind>(in, 40.0);
    driver->Zpass();
    EXPECT_EQ(driver->lastReports, (Reports{{C_numericTarget, "40"}}));
    EXPECT_DOUBLE_EQ(driver->Zget<ZCTLNumericKind>(out), 40.0);
    EXPECT_EQ(deviceValue(), "77");

    // Going offline clears the value-valid flag: device values stop arriving.
    deviceSays("600");
    proxy->ZsetProxyOnlineStatus(false);
    driver->Zpass();
    EXPECT_TRUE(driver->lastReports.empty());
    EXPECT_DOUBLE_EQ(driver->Zget<ZCTLNumericKind>(out), 40.0);
}

TEST_F(ZCTLIOBlocksTest, FirstDeviceValueEqualToTheStateIsReportedOnce)
{
    auto& block = makeBlock(800000, 0, 1, 0, 1);
    block.zcreateEmptyPreset(ZCompilableComponent::C_currentValuePresetID);
    block.ZgetPreset(ZCompilableComponent::C_currentValuePresetID)->ZsetValue(9, 255, 0, 0, juce::var(true));
    driver->Zinitialise();
    EXPECT_TRUE(dynamic_cast<ZCTLLogicIOModuleComponent&>(block).ZgetState()); // seeded
    deviceSays("1");
    driver->Zpass();
    EXPECT_EQ(driver->lastReports, (Reports{{C_logicTarget, "1"}}));
    EXPECT_TRUE(driver->ZisValid(out));
    driver->Zpass();
    EXPECT_TRUE(driver->lastReports.empty());
}

TEST_F(ZCTLIOBlocksTest, WithoutProxyAPassOnlyClearsTheFlag)
{
    auto& block = makeBlock(800000, 0, 1, 0, 1);
    block.proxy = nullptr;
    driver->Zinitialise();
    EXPECT_TRUE(block.ZisProcessPending());
    driver->Zset<ZCTLLogicKind>(in, true);
    driver->Zpass();
    EXPECT_TRUE(driver->lastReports.empty());
    EXPECT_FALSE(driver->ZisValid(out));
    EXPECT_FALSE(block.ZisProcessPending());
}

namespace
{
// A byte-string parameter's proxy: records what the block forwards (the Tolmar peer keeps no
// byte strings) and takes device values as the registry delivers them.
struct BytesProxy : ZDSPZorvanProxy
{
    bool ZupdateNetwork(juce::var& value, bool) override
    {
        forwarded.push_back(value);
        return true;
    }
    std::vector<juce::var> forwarded;
};
} // namespace

TEST_F(ZCTLIOBlocksTest, BytesBlockPassesEveryInputOnAndReportsDeviceBytesOnce)
{
    BytesProxy bytes;
    bytes.ZobjectInitialize();
    auto& block = makeBlock(800006, 0, 0, 0, 0);
    block.proxy = &bytes;
    bytes.ZsetProxyOnlineStatus(true);
    driver->Zinitialise();

    for (int i = 0; i < 2; ++i)
    {
        driver->Zset<ZCTLBytesKind>(in, juce::MemoryBlock("\x01\xab", 2));
        driver->Zpass();
        EXPECT_EQ(driver->lastReports, (Reports{{C_bytesTarget, "01ab"}}));
    }
    ASSERT_EQ(bytes.forwarded.size(), 2u);
    EXPECT_EQ(*bytes.forwarded[1].getBinaryData(), juce::MemoryBlock("\x01\xab", 2));

    // A device value equal to the state: reported only while the output was not yet valid.
    driver.reset(new ZCTLEvaluationDriver());
    auto& fresh = makeBlock(800006, 0, 0, 0, 0);
    fresh.proxy = &bytes;
    driver->Zinitialise();
    bytes.ZsetValueFromNetwork(juce::var(juce::MemoryBlock()));
    driver->Zpass();
    EXPECT_EQ(driver->lastReports, (Reports{{C_bytesTarget, ""}}));
    driver->Zpass();
    EXPECT_TRUE(driver->lastReports.empty());
    bytes.ZsetValueFromNetwork(juce::var(juce::MemoryBlock("\x10", 1)));
    driver->Zpass();
    EXPECT_EQ(driver->lastReports, (Reports{{C_bytesTarget, "10"}}));
    EXPECT_EQ(bytes.forwarded.size(), 2u); // device bytes are not written back
    // A device value that holds no bytes is left alone.
    bytes.ZsetValueFromNetwork(juce::var(3));
    driver->Zpass();
    EXPECT_TRUE(driver->lastReports.empty());
    driver.reset();
}
