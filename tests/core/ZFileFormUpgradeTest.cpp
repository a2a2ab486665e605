#include <gtest/gtest.h>

#include "core/ZFileFormUpgrade.h"
#include "core/ZXMLUtility.h"

namespace
{
// The element's attributes as "NAME=value" in order, after the pass.
juce::String upgraded(const juce::String& xml)
{
    auto element = juce::parseXML(xml);
    EXPECT_NE(nullptr, element) << xml;
    if (element == nullptr)
        return {};
    ZFileFormUpgrade::ZupgradeTree(*element);
    juce::StringArray attributes;
    for (int i = 0; i < element->getNumAttributes(); ++i)
        attributes.add(element->getAttributeName(i) + "=" + element->getAttributeValue(i));
    return attributes.joinIntoString(" ");
}
} // namespace

TEST(ZFileFormUpgrade, OlderSpellingsBecomeTodaysAndTheCurrentOneWins)
{
    struct Case
    {
        const char* element;
        const char* attributes;
    };
    const Case cases[] = {
        {"<DEVICE_IO_CARD _INOUT7_INOUT=\"3\"/>", "TYPE_7_INOUT=3"},
        {"<DEVICE_IO_CARD _INOUT12_INOUT=\"1\" TYPE_0_IN=\"4\"/>", "TYPE_0_IN=4 TYPE_12_INOUT=1"},
        {"<DEVICE_IO_CARD _INOUT7_INOUT=\"2\" TYPE_7_INOUT=\"5\"/>", "TYPE_7_INOUT=5"},
        {"<DEVICE_IO_CARD TYPE_7_INOUT=\"5\" _INOUT7_INOUT=\"2\"/>", "TYPE_7_INOUT=5"},
        {"<DEVICE_TOLMAR ZT_HASH=\"old\"/>", "XT_HASH=old"},
        {"<DEVICE_TOLMAR XT_HASH=\"new\" ZT_HASH=\"old\"/>", "XT_HASH=new"},
        {"<DEVICE_TOLMAR ZT_HASH=\"\"/>", "XT_HASH="},
        // Look-alikes stay as they are.
        {"<DEVICE_IO_CARD _INOUTx_INOUT=\"1\" _INOUT_INOUT=\"2\" _INOUT7_IN=\"3\"/>",
         "_INOUTx_INOUT=1 _INOUT_INOUT=2 _INOUT7_IN=3"},
        {"<DEVICE_TOLMAR zt_hash=\"a\" XZT_HASH=\"b\"/>", "zt_hash=a XZT_HASH=b"},
        // Dante I/O objects of older files had the drawing image's and line's IDs.
        {"<COMPONENT DEF_ID=\"70015\" DEF_NAME=\"SYSTEM_DANTE_IO_TRANSMITTER\" X=\"1\"/>",
         "DEF_ID=70019 DEF_NAME=SYSTEM_DANTE_IO_TRANSMITTER X=1"},
        {"<COMPONENT DEF_ID=\"70016\" DEF_NAME=\"SYSTEM_DANTE_IO_RECEIVER\"/>",
         "DEF_ID=70020 DEF_NAME=SYSTEM_DANTE_IO_RECEIVER"},
        {"<COMPONENT DEF_ID=\" 70016x\" DEF_NAME=\"SYSTEM_DANTE_IO_TRANSMITTER\"/>",
         "DEF_ID=70019 DEF_NAME=SYSTEM_DANTE_IO_TRANSMITTER"},
        {"<COMPONENT DEF_ID=\"70015\" DEF_NAME=\"SYSTEM_IMAGE\"/>", "DEF_ID=70015 DEF_NAME=SYSTEM_IMAGE"},
        {"<COMPONENT DEF_ID=\"70016\"/>", "DEF_ID=70016"},
        {"<COMPONENT DEF_ID=\"70017\" DEF_NAME=\"SYSTEM_DANTE_IO_RECEIVER\"/>",
         "DEF_ID=70017 DEF_NAME=SYSTEM_DANTE_IO_RECEIVER"},
        {"<COMPONENT DEF_ID=\"70015\" DEF_NAME=\"system_dante_io_transmitter\"/>",
         "DEF_ID=70015 DEF_NAME=system_dante_io_transmitter"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(juce::String(c.attributes), upgraded(c.element)) << c.element;
}

TEST(ZFileFormUpgrade, ReachesEveryElementOfTheTree)
{
    auto root = juce::parseXML("<ZORVAN><PROJECT><DEVICE><DEVICE_IO_CARD _INOUT3_INOUT=\"4\"/></DEVICE>"
                               "<DEVICE_TOLMAR ZT_HASH=\"h\"/></PROJECT></ZORVAN>");
    ASSERT_NE(nullptr, root);
    ZFileFormUpgrade::ZupgradeTree(*root);
    const auto* project = root->getChildByName("PROJECT");
    ASSERT_NE(nullptr, project);
    const auto* card = project->getChildByName("DEVICE")->getChildByName("DEVICE_IO_CARD");
    EXPECT_EQ(juce::String("4"), card->getStringAttribute("TYPE_3_INOUT"));
    EXPECT_FALSE(card->hasAttribute("_INOUT3_INOUT"));
    EXPECT_EQ(juce::String("h"), project->getChildByName("DEVICE_TOLMAR")->getStringAttribute("XT_HASH"));
}

TEST(ZFileFormUpgrade, WriterOfAFileByItsHeader)
{
    EXPECT_EQ(ZFileFormUpgrade::Z_WRITER_THIS_PROGRAM, ZFileFormUpgrade::ZgetWriter(ZXMLUtility::C_consoleAppName));
    EXPECT_EQ(ZFileFormUpgrade::Z_WRITER_OLDER_PROGRAM, ZFileFormUpgrade::ZgetWriter("VarConsole"));
    EXPECT_EQ(ZFileFormUpgrade::Z_WRITER_UNNAMED, ZFileFormUpgrade::ZgetWriter(""));
    for (const char* other : {"varconsole", "VarConsole ", "Other", "TolmarConsole2"})
        EXPECT_EQ(ZFileFormUpgrade::Z_WRITER_OTHER_PROGRAM, ZFileFormUpgrade::ZgetWriter(other)) << other;
}
