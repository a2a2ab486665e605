// Current values of every JSON kind reach their parameter proxies read as the JSON value's text.
#include <gtest/gtest.h>
#include "ids/raruzoviru/ZDSPRaruzoviruParameterID.h"
#include "ids/raruzoviru/ZRaruzoviruDeviceID.h"
#include "proxy/ZDSPProxy.h"
#include "proxy/ZDSPProxyManager.h"
#include "proxy/raruzoviru/ZRaruzoviruDSPDeviceProxy.h"

#include <memory>

namespace
{
// A device proxy of the given device ID, initialised.
std::unique_ptr<ZRaruzoviruDSPDeviceProxy> startedProxy(juce::uint64 key)
{
    // The identity is filled in before it is moved, because the local pointer is null afterwards.
    // The key set here is the one the tests later use to look up parameter proxies.
    auto identity = std::make_unique<ZRaruzoviruDeviceID>();
    identity->deviceID = key;
    auto proxy = std::make_unique<ZRaruzoviruDSPDeviceProxy>(std::move(identity));
    proxy->ZobjectInitialize();
    return proxy;
}
} // namespace

TEST(ZRaruzoviruCurrentValueText, EachValueKindReachesItsProxy)
{
    // Parameter proxies sit in a shared manager that finds them by device key and parameter. The
    // two tests use different keys, ending in 72 and 73, so neither meets the other's values.
    constexpr juce::uint64 key = 0x001A2B3C4D72ULL;
    auto proxy = startedProxy(key);
    auto* manager = ZDSPProxyManager::ZgetInstance();
    ASSERT_NE(manager, nullptr);

    // The text goes into the document as it stands. A quoted number is a JSON string, and its text
    // without the quotes is what counts: "-7" in quotes must read -7, just as a bare -7 would.
    const struct
    {
        const char* json;
        int expected;
    } cases[] = {{"-6", -6}, {"0", 0}, {"-0", 0}, {"123456789", 123456789}, {"1234567890", 1234567890},
                 {"\"12\"", 12}, {"\"-7\"", -7}};
    juce::String document = "{\"/system/device.currentvalue\":{";
    // The index becomes the last part of the name, so every case has a parameter of its own: case
    // 4 adds "/awdsp/Gain1/gain/4":1234567890.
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

// Reads after the first give every proxy its new value, names of neither form among them
// skipped; a read naming a new parameter beside held ones makes it and still reaches the rest.
TEST(ZRaruzoviruCurrentValueText, LaterReadsReachEveryProxyAndMakeOnlyTheNewOne)
{
    constexpr juce::uint64 key = 0x001A2B3C4D73ULL;
    auto proxy = startedProxy(key);
    auto* manager = ZDSPProxyManager::ZgetInstance();
    ASSERT_NE(manager, nullptr);

    // Builds a document from name and value pairs, with a comma before each pair but the first:
    // a=1 and b=2 give {"/system/device.currentvalue":{"a":1,"b":2}}.
    const auto document = [](std::initializer_list<std::pair<const char*, int>> values)
    {
        juce::String text = "{\"/system/device.currentvalue\":{";
        bool first = true;
        for (const auto& [name, value] : values)
        {
            text << (first ? "" : ",") << "\"" << name << "\":" << value;
            first = false;
        }
        return text + "}}";
    };
    // Looks a value up without creating its proxy, and gives back the use the lookup took. -1000
    // stands for a name that does not decode or has no proxy; no document here sends that value,
    // so the two cannot be confused.
    const auto valueOf = [&](const char* name)
    {
        ZDSPRaruzoviruParameterID parameter;
        parameter.ZsetDevicePhysicalID(key);
        if (!parameter.ZdecodeParameterFromControlString(juce::String(name)))
            return -1000;
        ZDSPProxy* held = manager->ZfindDSPProxyObject(key, parameter.ZregenerateProxyKey()); // makes none
        if (held == nullptr)
            return -1000;
        const int value = (int) held->ZgetDSPValue();
        held->ZreleaseUse();
        return value;
    };

    ASSERT_TRUE(proxy->zapplyDeviceCurrentValueToDSPProxy(
        document({{"/awdsp/Gain1/gain/0", 1}, {"/awdsp/Gain1/gain/1", 2}, {"/awdsp/Gain2/gain/0", 3}})));
    ASSERT_EQ(proxy->ZgetNumHeldDSPProxies(), 3);

    // The reads build on each other, so their order matters. The first changes the order of the
    // names and puts an unusable one among them. The second leaves out Gain1/gain/1, which must
    // keep the -2 of the read before, and names Gain3 for the first time, raising the count from 3
    // to 4.
    const struct
    {
        juce::String text;
        int held;
        int values[4]; // Gain1/gain/0, Gain1/gain/1, Gain2/gain/0, Gain3/gain/0
    } reads[] = {
        {document({{"/awdsp/Gain2/gain/0", -3}, {"no form", 7}, {"/awdsp/Gain1/gain/0", -1}, {"/awdsp/Gain1/gain/1", -2}}),
         3,
         {-1, -2, -3, -1000}},
        {document({{"/awdsp/Gain1/gain/0", 10}, {"/awdsp/Gain3/gain/0", 40}, {"/awdsp/Gain2/gain/0", 30}}),
         4,
         {10, -2, 30, 40}},
    };
    for (const auto& read : reads)
    {
        SCOPED_TRACE(read.text);
        ASSERT_TRUE(proxy->zapplyDeviceCurrentValueToDSPProxy(read.text));
        EXPECT_EQ(proxy->ZgetNumHeldDSPProxies(), read.held);
        const char* names[] = {"/awdsp/Gain1/gain/0", "/awdsp/Gain1/gain/1", "/awdsp/Gain2/gain/0",
                               "/awdsp/Gain3/gain/0"};
        for (size_t i = 0; i < std::size(names); ++i)
            EXPECT_EQ(valueOf(names[i]), read.values[i]) << names[i];
    }
}
