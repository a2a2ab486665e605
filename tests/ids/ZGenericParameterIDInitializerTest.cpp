// Default key and device attributes from protocol descriptions and Lua driver definitions.
#include "ids/generic/ZGenericParameterIDInitializer.h"

#include "definitions/generic/ZGenericProtocolDescription.h"
#include "definitions/ZLuaDeviceDriverDefinition.h"
#include "ids/generic/ZDSPGenericParameterID.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
std::unique_ptr<ZGenericParameterIDDescription> describe(int type, const char* value, const char* name = "P")
{
    auto d = std::make_unique<ZGenericParameterIDDescription>();
    d->PARAM_ID_D_TYPE = type;
    d->DEFAULT = juce::String::fromUTF8(value);
    d->NAME = name;
    return d;
}

std::vector<int> bytesOf(const unsigned char* data, juce::uint32 length)
{
    return std::vector<int>(data, data + length);
}
} // namespace

TEST(ZGenericParameterIDInitializer, DefaultTextsConvertByType)
{
    struct Case
    {
        int type;
        const char* text;
        juce::uint32 code;
        std::vector<int> bytes; // host byte order, as stored
    };
    const std::vector<Case> cases = {
        {1, "20 20 20 20", 1, {0x20, 0x20, 0x20, 0x20}},
        {1, "20  20", 1, {0x20, 0x00, 0x20}},
        {1, "", 1, {0x00}},
        {1, "0x1FF\tzz\n7", 1, {0xFF, 0x00, 0x07}},
        {2, "300", 2, {44}},
        {2, "-1", 2, {255}},
        {3, "70000", 3, {0x70, 0x11}},
        {6, "-2", 6, {0xFE}},
        {8, "abc", 8, {0, 0, 0, 0}},
        {9, "-2", 9, {0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {11, "1", 11, {1}},
        {11, "TRUE", 11, {0}},
        {11, "2", 11, {0}},
        {12, "Main", 12, {'M', 'a', 'i', 'n'}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.type) + " " + c.text);
        ZDeviceGenericParameterID device;
        ASSERT_TRUE(ZGenericParameterIDInitializer::ZappendDeviceAttr(device, *describe(c.type, c.text)));
        ASSERT_EQ(device.numOfDeviceAttr, 1);
        EXPECT_EQ(device.deviceAttrType[0], c.code);
        EXPECT_EQ(bytesOf(device.deviceAttrData[0], device.deviceAttrDataLength[0]), c.bytes);
    }

    ZDeviceGenericParameterID device;
    ASSERT_TRUE(ZGenericParameterIDInitializer::ZappendDeviceAttr(device, *describe(10, "1e3")));
    ASSERT_TRUE(ZGenericParameterIDInitializer::ZappendDeviceAttr(device, *describe(10, "abc")));
    ASSERT_TRUE(ZGenericParameterIDInitializer::ZappendDeviceAttr(device, *describe(13, "-0.5")));
    double d = 0;
    float f = 0;
    std::memcpy(&d, device.deviceAttrData[0], 8);
    EXPECT_EQ(d, 1000.0);
    std::memcpy(&d, device.deviceAttrData[1], 8);
    EXPECT_EQ(d, 0.0);
    std::memcpy(&f, device.deviceAttrData[2], 4);
    EXPECT_EQ(f, -0.5f);

    for (int type : {0, 14, -1})
        EXPECT_FALSE(ZGenericParameterIDInitializer::ZappendDeviceAttr(device, *describe(type, "1"))) << type;
    EXPECT_EQ(device.numOfDeviceAttr, 3);
}

TEST(ZGenericParameterIDInitializer, ProtocolDefaultsReplaceKeysAndDeviceAttributes)
{
    ZGenericProtocolDescription description;
    description.keyParamIDList.push_back(describe(1, "20 20 20 20", "Command"));
    description.keyParamIDList.push_back(nullptr);
    description.keyParamIDList.push_back(describe(0, "5")); // no attribute: the next one moves up
    description.keyParamIDList.push_back(describe(12, "IN"));
    description.deviceParamIDList.push_back(describe(3, "502"));

    ZDSPGenericParameterID parameter;
    parameter.ZaddKeyAttr(juce::String("old"));
    parameter.ZaddDeviceAttr(juce::String("old"));
    for (int round = 0; round < 2; ++round)
    {
        ZGenericParameterIDInitializer::ZinitializeParameterIDData(description, &parameter);
        ASSERT_EQ(parameter.numOfKeyAttr, 2);
        EXPECT_EQ(parameter.keyAttrType[0], 1u);
        EXPECT_EQ(parameter.keyAttrDataLength[0], 4u);
        juce::String text;
        EXPECT_TRUE(parameter.ZreadKeyAttr(1, text));
        EXPECT_EQ(text, "IN");
        ASSERT_EQ(parameter.numOfDeviceAttr, 1);
        EXPECT_EQ(parameter.deviceAttrType[0], 3u);
    }

    ZDeviceGenericParameterID device;
    device.ZaddDeviceAttr(1.5);
    ZGenericParameterIDInitializer::ZinitializeDeviceParameterIDData(description, &device);
    ASSERT_EQ(device.numOfDeviceAttr, 1);
    unsigned short port = 0;
    std::memcpy(&port, device.deviceAttrData[0], 2);
    EXPECT_EQ(port, 502);

    ZGenericParameterIDInitializer::ZinitializeParameterIDData(description, nullptr);
    ZGenericParameterIDInitializer::ZinitializeDeviceParameterIDData(description, nullptr);
}

TEST(ZGenericParameterIDInitializer, LuaDriverDefaults)
{
    ZLuaDeviceDriverDefinition definition;
    definition.deviceParameters.push_back(describe(12, "admin", "User"));
    definition.deviceParameters.push_back(nullptr);
    definition.deviceParameters.push_back(describe(4, "8080", "Port"));

    ZDeviceGenericParameterID device;
    device.ZaddDeviceAttr(true);
    ZGenericParameterIDInitializer::ZinitializeDeviceParameterIDData(definition, &device);
    ASSERT_EQ(device.numOfDeviceAttr, 2);
    EXPECT_EQ(device.deviceAttrType[0], 12u);
    EXPECT_EQ(device.deviceAttrType[1], 4u);
    ZGenericParameterIDInitializer::ZinitializeDeviceParameterIDData(definition, nullptr);

    ZDSPGenericParameterID parameter;
    parameter.ZaddKeyAttr(7);
    parameter.ZaddDeviceAttr(7);
    ZGenericParameterIDInitializer::ZinitializeLuaDriverParameterIDData(&parameter);
    ASSERT_EQ(parameter.numOfKeyAttr, 1);
    juce::String name;
    EXPECT_TRUE(parameter.ZreadKeyAttr(0, name));
    EXPECT_EQ(name, "Default");
    EXPECT_EQ(parameter.numOfDeviceAttr, 0);
    ZGenericParameterIDInitializer::ZinitializeLuaDriverParameterIDData(nullptr);
}
