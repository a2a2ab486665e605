// Module and parameter address attributes: short form written, both forms read.
#include "ids/ZDSPModuleDescription.h"
#include "ids/ZDSPParameterDescription.h"

#include <gtest/gtest.h>

namespace
{
// The tag name is arbitrary, since the tests hand this element to loaders of attributes and give
// it no children.
juce::XmlElement element(std::initializer_list<std::pair<const char*, const char*>> attributes)
{
    juce::XmlElement e("X");
    for (const auto& [name, value] : attributes)
        e.setAttribute(name, value);
    return e;
}
} // namespace

TEST(ZDSPModuleDescription, WritesOnlyWhatIsSet)
{
    // Numbers that are zero are left out, so a module with just a name writes a single attribute.
    ZDSPModuleDescription module;
    module.moduleDefinitionName = "PEQ____0";
    juce::MemoryOutputStream out;
    ASSERT_TRUE(module.ZupdateDSPModuleDescriptionXMLAttribute(&out));
    EXPECT_EQ(out.toString(), " MN=\"PEQ____0\"");

    auto e = element({{"MN", "PEQ____0"}});
    ZDSPModuleDescription back;
    // The fields start at 9 to show that loading sets absent attributes to zero instead of leaving
    // old values in place.
    back.modulePermID = back.deviceProjectPermID = 9;
    back.devicePhysicalID = 9;
    back.ZloadDSPModuleDescriptionXMLAttribute(&e);
    EXPECT_EQ(back.moduleDefinitionName, "PEQ____0");
    EXPECT_EQ(back.modulePermID, 0);
    EXPECT_EQ(back.deviceProjectPermID, 0);
    EXPECT_EQ(back.devicePhysicalID, 0u);

    module.modulePermID = 12;
    // With all 64 bits set, a writer that treated the ID as signed would print -1.
    module.devicePhysicalID = 0xFFFFFFFFFFFFFFFFull;
    module.deviceProjectPermID = 3;
    juce::MemoryOutputStream full;
    ASSERT_TRUE(module.ZupdateDSPModuleDescriptionXMLAttribute(&full));
    EXPECT_EQ(full.toString(), " MN=\"PEQ____0\" MID=\"12\" DEVICE_PHYSICAL_ID=\"18446744073709551615\" "
                               "DEVICE_PERM_ID=\"3\"");

    // The parameter part has no such omission: its four attributes are written even when zero, and
    // the channel appears as a number, not as a character.
    ZDSPParameterDescription param;
    param.moduleType = 3;
    param.channel = 255;
    juce::MemoryOutputStream p;
    ASSERT_TRUE(param.ZupdateDSPParamDescriptionXMLAttribute(&p));
    EXPECT_EQ(p.toString(), " MT=\"3\" C=\"255\" A=\"0\" P=\"0\"");
}

TEST(ZDSPModuleDescription, LongAndShortForms)
{
    // Both spellings are mixed on purpose. The long name is not empty, so the long form wins and
    // MN and MT are ignored.
    auto longForm = element({{"MOD_DEF_NAME", "LONG"},
                             {"MOD_ID", "7"},
                             {"DEV_ID", "8"},
                             {"DEVICE_PHYSICAL_ID", "99"},
                             {"MN", "SHORT"},
                             {"MOD_TYPE", "1"},
                             {"CHNL_ID", "2"},
                             {"AUX_ID", "3"},
                             {"PARAM_ID", "4"},
                             {"MT", "9"}});
    ZDSPModuleDescription module;
    ZDSPParameterDescription param;
    module.ZloadDSPModuleDescriptionXMLAttribute(&longForm);
    param.ZloadDSPParamDescriptionXMLAttribute(&longForm);
    EXPECT_EQ(module.moduleDefinitionName, "LONG");
    EXPECT_EQ(module.modulePermID, 7);
    EXPECT_EQ(module.deviceProjectPermID, 8);
    // The long form carries no physical ID, so the 99 in the element is not read and the field
    // becomes zero.
    EXPECT_EQ(module.devicePhysicalID, 0u);
    EXPECT_EQ(param.moduleType, 1);
    EXPECT_EQ(param.channel, 2);
    EXPECT_EQ(param.aux, 3);
    EXPECT_EQ(param.parameter, 4);

    // An empty MOD_DEF_NAME means the short form.
    auto shortForm = element({{"MOD_DEF_NAME", ""},
                              {"MN", "SHORT"},
                              {"MID", "5"},
                              {"DEVICE_PHYSICAL_ID", "99"},
                              {"DEVICE_PERM_ID", "6"},
                              {"MT", "9"}});
    // The same objects are loaded again, so values from the long form must be replaced. The
    // channel was 2 and returns to 0 because this element has no C.
    module.ZloadDSPModuleDescriptionXMLAttribute(&shortForm);
    param.ZloadDSPParamDescriptionXMLAttribute(&shortForm);
    EXPECT_EQ(module.moduleDefinitionName, "SHORT");
    EXPECT_EQ(module.modulePermID, 5);
    EXPECT_EQ(module.devicePhysicalID, 99u);
    EXPECT_EQ(module.deviceProjectPermID, 6);
    EXPECT_EQ(param.moduleType, 9);
    EXPECT_EQ(param.channel, 0);
}

TEST(ZDSPModuleDescription, NumbersAreCutToTheirWidths)
{
    // Numbers wider than their field keep the low bits: 70000 - 65536 = 4464 in 16 bits, 300 - 256
    // = 44 in 8 bits, and -1 becomes 255. Leading spaces are skipped and reading stops at the
    // first character that is not a digit.
    auto e = element({{"MN", "M"}, {"MID", "70000"}, {"MT", "300"}, {"C", "-1"}, {"A", " 7"}, {"P", "12abc"}});
    ZDSPModuleDescription module;
    ZDSPParameterDescription param;
    module.ZloadDSPModuleDescriptionXMLAttribute(&e);
    param.ZloadDSPParamDescriptionXMLAttribute(&e);
    EXPECT_EQ(module.modulePermID, 4464);
    EXPECT_EQ(param.moduleType, 44);
    EXPECT_EQ(param.channel, 255);
    EXPECT_EQ(param.aux, 7);
    EXPECT_EQ(param.parameter, 12);

    // Text without digits reads as 0, which replaces the 12 from the previous load instead of
    // keeping it.
    auto letters = element({{"P", "abc"}});
    param.ZloadDSPParamDescriptionXMLAttribute(&letters);
    EXPECT_EQ(param.parameter, 0);
}
