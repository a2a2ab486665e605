// Current values of every JSON kind reach their parameter proxies read as the JSON value's text.
#include <gtest/gtest.h>
#include "ids/ZDSPRaruzoviruParameterID.h"
#include "ids/ZRaruzoviruDeviceID.h"
#include "proxy/ZDSPProxy.h"
#include "proxy/ZDSPProxyManager.h"
#include "proxy/raruzoviru/ZRaruzoviruDSPDeviceProxy.h"

#include <memory>

TEST(ZRaruzoviruCurrentValueText, EachValueKindReachesItsProxy)
{
    constexpr juce::uint64 key = 0x001A2B3C4D72ULL;
    auto identity = std::make_unique<ZRaruzoviruDeviceID>();
    identity->deviceID = key;
    auto proxy = std::make_unique<ZRaruzoviruDSPDeviceProxy>(std::move(identity));
    proxy->ZobjectInitialize();
    auto* manager = ZDSPProxyManager::ZgetInstance();
    ASSERT_NE(manager, nullptr);

    const struct
    {
        const char* json;
        int expected;
    } cases[] = {{"-6", -6}, {"0", 0}, {"-0", 0}, {"123456789", 123456789}, {"1234567890", 1234567890},
                 {"\"12\"", 12}, {"\"-7\"", -7}};
    juce::String document = "{\"/system/device.currentvalue\":{";
    for (size_t i = 0; i < std::size(cases); ++i)
        document << (i > 0 ? "," : "") << "\"/awdsp/Gain1/gain/" << (int) i << "\":" << cases[i].json;
    document << "}}";
    ASSERT_TRUE(proxy->zapplyDeviceCurrentValueToDSPProxy(document));
    EXPECT_EQ(proxy->ZgetNumHeldDSPProxies(), (int) std::size(cases));

    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(cases[i].json);
        ZDSPRaruzoviruParameterID parameter;
        parameter.ZsetDevicePhysicalID(key);
        ASSERT_TRUE(parameter.ZdecodeParameterFromControlString(juce::String("/awdsp/Gain1/gain/") + juce::String((int) i)));
        parameter.ZregenerateProxyKey();
        ZDSPProxy* held = manager->ZholdDSPProxyObject(key, &parameter);
        ASSERT_NE(held, nullptr);
        EXPECT_EQ((int) held->ZgetDSPValue(), cases[i].expected);
        held->ZreleaseUse();
    }
    // A second read holds each proxy no more often.
    ASSERT_TRUE(proxy->zapplyDeviceCurrentValueToDSPProxy(document));
    EXPECT_EQ(proxy->ZgetNumHeldDSPProxies(), (int) std::size(cases));
}
