/*
 * Runs ZupgradeTree() over XML trees in older spellings and checks the attributes it leaves
 * behind, changed in place. upgraded() does this for a single element and lists its attributes in
 * order, while later tests look at nested elements and at logic components with their points. Two
 * further functions work without a tree: ZgetWriter() sorts files by the program name in their
 * header, and ZtextMayChangeObjectIDs() scans raw text to tell whether the walk for object IDs is
 * needed.
 */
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
    // The failed expectation above does not end the function, so this return keeps the null
    // element from being used.
    if (element == nullptr)
        return {};
    ZFileFormUpgrade::ZupgradeTree(*element);
    juce::StringArray attributes;
    for (int i = 0; i < element->getNumAttributes(); ++i)
        attributes.add(element->getAttributeName(i) + "=" + element->getAttributeValue(i));
    return attributes.joinIntoString(" ");
}
} // namespace

// A renamed attribute goes to the end: TYPE_12_INOUT comes after TYPE_0_IN although its old form
// stood first. Where both spellings are present the value under the current name stays, whichever
// came first, and the old one is dropped. An empty old value is still carried over.
TEST(ZFileFormUpgrade, OlderSpellingsBecomeTodaysAndTheCurrentOneWins)
{
    struct Case
    {
        const char* element;
        const char* attributes;
    };
    // For the Dante objects DEF_NAME picks the new ID, 70019 for the transmitter and 70020 for the
    // receiver, whichever of the two old IDs is found. The old ID is read as a number, so "
    // 70016x" counts as 70016. Without the exact name, 70015 and 70016 stay, since drawing images
    // and lines use them.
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
    // The old spellings sit at different depths, one inside DEVICE and one directly under PROJECT,
    // so a pass over only the root or its children would miss them.
    auto root = juce::parseXML("<ZORVAN><PROJECT><DEVICE><DEVICE_IO_CARD _INOUT3_INOUT=\"4\"/></DEVICE>"
                               "<DEVICE_TOLMAR ZT_HASH=\"h\"/></PROJECT></ZORVAN>");
    ASSERT_NE(nullptr, root);
    ZFileFormUpgrade::ZupgradeTree(*root);
    const auto* project = root->getChildByName("PROJECT");
    ASSERT_NE(nullptr, project);
    const auto* card = project->getChildByName("DEVICE")->getChildByName("DEVICE_IO_CARD");
    EXPECT_EQ(juce::String("4"), card->getStringAttribute("TYPE_3_INOUT"));
    // The old name has to be gone, not just joined by the new one.
    EXPECT_FALSE(card->hasAttribute("_INOUT3_INOUT"));
    EXPECT_EQ(juce::String("h"), project->getChildByName("DEVICE_TOLMAR")->getStringAttribute("XT_HASH"));
}

TEST(ZFileFormUpgrade, WriterOfAFileByItsHeader)
{
    EXPECT_EQ(ZFileFormUpgrade::Z_WRITER_THIS_PROGRAM, ZFileFormUpgrade::ZgetWriter(ZXMLUtility::C_consoleAppName));
    EXPECT_EQ(ZFileFormUpgrade::Z_WRITER_OLDER_PROGRAM, ZFileFormUpgrade::ZgetWriter("VarConsole"));
    EXPECT_EQ(ZFileFormUpgrade::Z_WRITER_UNNAMED, ZFileFormUpgrade::ZgetWriter(""));
    // Names are matched exactly: another letter case or a trailing space is enough to make
    // VarConsole some other program's name.
    for (const char* other : {"varconsole", "VarConsole ", "Other", "TolmarConsole2"})
        EXPECT_EQ(ZFileFormUpgrade::Z_WRITER_OTHER_PROGRAM, ZFileFormUpgrade::ZgetWriter(other)) << other;
}

// A Logic Component of the fixed four-and-four form: each logic point becomes one channel of its
// group; one with channel counts, or another block, is left alone.
TEST(ZFileFormUpgrade, FixedLogicComponentsBecomeOneChannelAPoint)
{
    // The first component has no channel counts and gets converted: its two inputs give NUM_IN=2
    // and its one output NUM_OUT=1. Inputs are put in group GT=1 and outputs in GT=2; the second
    // input also gets GI=1, while the first point of a group has no GI.
    auto root = juce::parseXML("<PROJECT>"
                               "<COMPONENT DEF_ID=\"70018\" NAME=\"L\"><SL_IN DEF_ID=\"280005\" PT=\"5\"/>"
                               "<SL_IN DEF_ID=\"280005\" PT=\"5\" NU=\"1\"/><SL_OUT DEF_ID=\"280005\" PT=\"5\" IO=\"1\">"
                               "<SL_LNK DEF_ID=\"290005\" DSTID=\"9\"/></SL_OUT></COMPONENT>"
                               "<COMPONENT DEF_ID=\"70018\" NUM_IN=\"1\"><SL_IN DEF_ID=\"280005\" PT=\"5\" GT=\"1\"/>"
                               "</COMPONENT>"
                               "<COMPONENT DEF_ID=\"70007\"><SL_IN DEF_ID=\"280005\" PT=\"5\"/></COMPONENT></PROJECT>");
    ASSERT_NE(nullptr, root);
    ZFileFormUpgrade::ZupgradeTree(*root);
    // Flattens an element into one string: its own attributes, then for each child the tag, the
    // attributes in brackets and the number of its children. The final 1 after SL_OUT thus shows
    // that its link survived.
    const auto describe = [](const juce::XmlElement& e)
    {
        juce::StringArray parts;
        for (int i = 0; i < e.getNumAttributes(); ++i)
            parts.add(e.getAttributeName(i) + "=" + e.getAttributeValue(i));
        for (auto* child : e.getChildIterator())
            parts.add(child->getTagName() + "[" + [&] {
                // This inner lambda is called on the spot, to build the child's attribute list in
                // the middle of the expression.
                juce::StringArray inner;
                for (int i = 0; i < child->getNumAttributes(); ++i)
                    inner.add(child->getAttributeName(i) + "=" + child->getAttributeValue(i));
                return inner.joinIntoString(" ");
            }() + "]" + juce::String(child->getNumChildElements()));
        return parts.joinIntoString(" ");
    };
    EXPECT_EQ(describe(*root->getChildElement(0)),
              "DEF_ID=70018 NAME=L NUM_IN=2 NUM_OUT=1 SL_IN[DEF_ID=280005 PT=5 GT=1]0 "
              "SL_IN[DEF_ID=280005 PT=5 NU=1 GT=1 GI=1]0 SL_OUT[DEF_ID=280005 PT=5 IO=1 GT=2]1");
    // A component with NUM_IN already has the channel form, so no NUM_OUT is added. The third has
    // the same kind of point under another DEF_ID and gets no GT.
    EXPECT_EQ(describe(*root->getChildElement(1)), "DEF_ID=70018 NUM_IN=1 SL_IN[DEF_ID=280005 PT=5 GT=1]0");
    EXPECT_EQ(describe(*root->getChildElement(2)), "DEF_ID=70007 SL_IN[DEF_ID=280005 PT=5]0");
}

// The text scan lets the tree go unwalked only where no object ID would change: every spelling
// of a DEF_ID that reads 70015, 70016 or 70018 is found, and text it cannot read counts as one.
TEST(ZFileFormUpgrade, TextScanFindsEveryObjectIDThatMayChange)
{
    struct Case
    {
        const char* text;
        bool mayChange;
    };
    // A needless true costs only a walk of the tree, but a wrong false would leave an old ID in
    // place, so cut-off, unquoted or missing values count as true. Character reference 55 is the
    // digit 7, which makes that value 70015. Leading blanks, a plus sign, zeros and trailing
    // letters do not hide a number, while 170015, a negative number or another attribute's name
    // does not match.
    const Case cases[] = {
        {"<A DEF_ID=\"70001\" SX=\"70015\"/><B DEF_ID='170015'/>", false},
        {"<A DEF_IDX=\"70015\" XDEF_ID=\"1\"/>", false},
        {"<A/>", false},
        {"<A DEF_ID=\"70015\"/>", true},
        {"<A X=\"1\"/><B DEF_ID = '70016'/>", true},
        {"<A DEF_ID=\"\t+0070018 \"/>", true},
        {"<A DEF_ID=\"70018x\"/>", true},
        {"<A DEF_ID=\"&#55;0015\"/>", true},
        {"<A DEF_ID=\"70015", true},
        {"<A DEF_ID", true},
        {"<A DEF_ID/>", true},
        {"<A DEF_ID=70015/>", true},
        {"<A DEF_ID=\"-70015\" B=\"1\"/>", false},
        {"<A DEF_ID=\"99999999999999999999999\"/>", false},
    };
    for (const auto& c : cases)
    {
        // The scan takes a pointer and a length, so in the cut-off cases the text ends in the
        // middle of an attribute and the scan has to stop at size().
        const std::string text = c.text;
        EXPECT_EQ(c.mayChange, ZFileFormUpgrade::ZtextMayChangeObjectIDs(text.data(), text.size())) << c.text;
    }
}
