// Audio Weaver parameter identifiers and their local variant.
#include "ids/raruzoviru/ZDSPRaruzoviruLocalParameterID.h"
#include "ids/raruzoviru/ZDSPRaruzoviruParameterID.h"
#include "ids/ZDSPZorvanParameterID.h"

#include "ZParameterIDTestSupport.h"

#include <gtest/gtest.h>

TEST(ZDSPRaruzoviruParameterID, FreshKeys)
{
    ZDSPRaruzoviruParameterID id;
    EXPECT_EQ(id.ZgenerateParamKey(), 0u); // hash32 of the empty text, nothing built yet
    EXPECT_TRUE(id.controlString.isEmpty());
    EXPECT_EQ((juce::uint64) id.ZgenerateProxyKey(), zparamtest::hash64("/awdsp///0"));
    EXPECT_EQ(id.controlString, "/awdsp///0");
    EXPECT_EQ(id.ZgenerateParamKey(), zparamtest::hash32("/awdsp///0"));
}

TEST(ZDSPRaruzoviruParameterID, DecodeTable)
{
    struct Case
    {
        const char* text;
        bool ok;
        const char* module;
        const char* control;
        int offset;
    };
    const Case cases[] = {
        {"/awdsp/Gain1/gain/3", true, "Gain1", "gain", 3},
        {"/awdsp/Gain1/gain/300", true, "Gain1", "gain", 44},
        {"/awdsp/Gain1/gain/x", true, "Gain1", "gain", 0},
        {"/awdsp/Gain1/gain", true, "Gain1", "gain", 0},
        {"/awdsp/Gain1", true, "Gain1", "", 0},
        {"/awdsp/", true, "", "", 0},
        {"/DSP/M1/12/3/1/0/5", false, "OldM", "OldC", 9},
        {"/awdsp", false, "OldM", "OldC", 9},
        {"/AWDSP/Gain1/gain/3", false, "OldM", "OldC", 9},
    };
    for (const auto& c : cases)
    {
        ZDSPRaruzoviruParameterID id;
        id.awDescription.moduleName = "OldM";
        id.awDescription.controlName = "OldC";
        id.awDescription.offset = 9;
        id.controlString = "before";
        EXPECT_EQ(id.ZdecodeParameterFromControlString(c.text), c.ok) << c.text;
        EXPECT_EQ(id.awDescription.moduleName, c.module) << c.text;
        EXPECT_EQ(id.awDescription.controlName, c.control) << c.text;
        EXPECT_EQ(id.awDescription.offset, c.offset) << c.text;
        EXPECT_EQ(id.awDescription.instance, c.ok ? 1 : 0) << c.text;
        EXPECT_EQ(id.controlString, "before") << c.text; // until the next rebuild
    }

    ZDSPRaruzoviruParameterID id;
    ASSERT_TRUE(id.ZdecodeParameterFromControlString("/awdsp/Gain1/gain/3"));
    EXPECT_EQ((juce::uint64) id.ZregenerateProxyKey(), zparamtest::hash64("/awdsp/Gain1/gain/3"));
    EXPECT_EQ(id.controlString, "/awdsp/Gain1/gain/3");
    // A decoded text in another form is rebuilt canonically.
    ASSERT_TRUE(id.ZdecodeParameterFromControlString("/awdsp/Gain1/gain/003"));
    id.ZregenerateProxyKey();
    EXPECT_EQ(id.controlString, "/awdsp/Gain1/gain/3");
    // Changing the offset and rebuilding follows the fields.
    id.awDescription.offset = 4;
    id.ZupdateRaruzoviruControlString();
    EXPECT_EQ(id.controlString, "/awdsp/Gain1/gain/4");
}

// Received bytes decode as their text does, also into one identifier reused for every report.
TEST(ZDSPRaruzoviruParameterID, ReceivedBytesDecodeAsTheirText)
{
    const std::string cases[] = {
        "/awdsp/Gain1/gain/3",
        "/awdsp/Gain1/gain/003",
        "/awdsp/PEQ____0_2/value/7",
        "/awdsp/G\xE9/gain/1",
        std::string("/awdsp/G\0/gain/1", 16),
        "/awdsp/Gain1",
        "/AWDSP/Gain1/gain/3",
        "",
    };
    ZDSPRaruzoviruParameterID reused;
    ZDSPRaruzoviruLocalParameterID local;
    for (int round = 0; round < 2; ++round)
        for (const auto& bytes : cases)
        {
            const juce::String text = ZInputText::ZdecodeText(bytes.data(), bytes.size());
            ZDSPRaruzoviruParameterID fromText;
            const bool ok = fromText.ZdecodeParameterFromControlString(text);
            EXPECT_EQ(reused.ZdecodeParameterFromControlString(bytes.data(), bytes.size()), ok) << bytes;
            if (ok)
            {
                EXPECT_EQ(reused.awDescription, fromText.awDescription) << bytes;
                EXPECT_EQ(reused.ZregenerateProxyKey(), fromText.ZregenerateProxyKey()) << bytes;
                EXPECT_EQ(reused.controlString, fromText.controlString) << bytes;
            }
            // The local variant keeps the text itself, whichever way it arrives.
            ZDSPParameterID* asBase = &local;
            ASSERT_TRUE(
                dynamic_cast<ZDSPRaruzoviruParameterID*>(asBase)->ZdecodeParameterFromControlString(bytes.data(),
                                                                                                    bytes.size()));
            EXPECT_EQ(local.controlString, text) << bytes;
        }
}

TEST(ZDSPRaruzoviruParameterID, GoldenElementAndReadBack)
{
    ZDSPRaruzoviruParameterID id;
    id.moduleDescription.moduleDefinitionName = "AWGAIN_0";
    id.moduleDescription.modulePermID = 4;
    id.awDescription.instance = 1;
    id.awDescription.moduleName = "Gain1";
    id.awDescription.controlName = "gain";
    id.awDescription.handle = 42;
    id.awDescription.mask = 0xFFFFFFFFu;
    id.awDescription.offset = 2;
    juce::MemoryOutputStream out;
    ASSERT_TRUE(id.ZupdateDSPParamXML(&out));
    EXPECT_EQ(out.toString(), "\n<RARUZOVIRU_CONTROL MN=\"AWGAIN_0\" MID=\"4\" INST=\"1\" MOD=\"Gain1\" "
                              "CTL_NAME=\"gain\" HANDLE=\"0x0000002a\" MASK=\"0xffffffff\" OFFSET=\"2\">\n"
                              "</RARUZOVIRU_CONTROL>");

    auto element = zparamtest::parse(out.toString());
    ASSERT_NE(element, nullptr);
    ZDSPRaruzoviruParameterID back;
    ASSERT_TRUE(back.ZloadDSPParamXML(element.get()));
    EXPECT_TRUE(back.ZisTheSame(&id));
    EXPECT_EQ(back.awDescription.handle, 42u);
    EXPECT_EQ(back.awDescription.mask, 0xFFFFFFFFu);
    EXPECT_TRUE(back.controlString.isEmpty()); // built at the first key generation

    // A decimal handle reads too.
    element->setAttribute("HANDLE", "42");
    ZDSPRaruzoviruParameterID decimal;
    decimal.ZloadDSPParamXML(element.get());
    EXPECT_EQ(decimal.awDescription.handle, 42u);
}

TEST(ZDSPRaruzoviruParameterID, ComparisonAndCopy)
{
    ZDSPRaruzoviruParameterID a;
    a.moduleDescription.moduleDefinitionName = "AW";
    a.awDescription.moduleName = "Gain1";
    a.ZsetDevicePhysicalID(5);
    ZDSPRaruzoviruParameterID b;
    b.ZcopyFromIDObject(&a);
    EXPECT_TRUE(a.ZisTheSame(&b));
    EXPECT_TRUE(a.ZisTheSameDevice(&b));
    EXPECT_EQ(b.ZgetDevicePhysicalID(), 5u);
    b.awDescription.mask = 1;
    EXPECT_FALSE(a.ZisTheSame(&b));

    // Without a module definition name nothing is the same.
    ZDSPRaruzoviruParameterID e1, e2;
    EXPECT_FALSE(e1.ZisTheSame(&e2));

    // The cached proxy key is not copied; the base getters stay neutral.
    a.ZgenerateProxyKey();
    ZDSPRaruzoviruParameterID c;
    c.ZcopyFromIDObject(&a);
    EXPECT_EQ(c.ZgetCachedProxyKey(), -1);
    EXPECT_EQ(c.ZgenerateProxyKey(), a.ZgenerateProxyKey());
    c.ZsetModulePermID(9);
    c.ZsetDSPChannelID(9);
    EXPECT_EQ(c.ZgetModulePermID(), 0);
    EXPECT_EQ(c.ZgetDSPChannelID(), 0);
}

TEST(ZDSPRaruzoviruLocalParameterID, ValueRangeTable)
{
    ZDSPRaruzoviruLocalParameterID id;
    id.minimum = 0;
    id.maximum = 10;
    struct Case
    {
        int type;
        juce::var value;
        bool ok;
    };
    const Case cases[] = {
        {0, juce::var(5), true},    {0, juce::var(11), false},  {0, juce::var(-1), false},
        {0, juce::var(5.0), false}, {0, juce::var("5"), false}, {0, juce::var((juce::int64) 5), false},
        {1, juce::var(true), true}, {1, juce::var(1), false},   {2, juce::var("text"), true},
        {2, juce::var(5), false},   {3, juce::var(5), false},
    };
    for (const auto& c : cases)
    {
        id.valueType = c.type;
        EXPECT_EQ(id.ZvalidateDataValueRange(c.value), c.ok) << c.type << " " << c.value.toString();
    }
}

TEST(ZDSPRaruzoviruLocalParameterID, KeepsItsControlStringAndComparesLocally)
{
    ZDSPRaruzoviruLocalParameterID local;
    local.awDescription.moduleName = "Ignored";
    EXPECT_TRUE(local.ZdecodeParameterFromControlString("/local/link"));
    EXPECT_EQ((juce::uint64) local.ZregenerateProxyKey(), zparamtest::hash64("/local/link"));
    EXPECT_EQ(local.controlString, "/local/link");

    local.localName = "name";
    local.currentValue = 3;
    local.maximum = 9;
    ZDSPRaruzoviruLocalParameterID copy;
    copy.ZcopyFromIDObject(&local);
    EXPECT_EQ(copy.controlString, "/local/link");
    EXPECT_TRUE(copy.ZisTheSame(&local));
    copy.currentValue = 4;
    EXPECT_FALSE(copy.ZisTheSame(&local));

    // Against a plain identifier the address comparison holds.
    ZDSPRaruzoviruParameterID plain;
    plain.moduleDescription.moduleDefinitionName = "AW";
    copy.moduleDescription.moduleDefinitionName = "AW";
    copy.awDescription = plain.awDescription;
    EXPECT_TRUE(copy.ZisTheSame(&plain));
}
