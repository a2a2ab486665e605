// Definition records, connectivity dimension tables and the numbered-name tables.
#include "ZDefinitionTestSupport.h"

#include "definitions/ZControlDefinition.h"

using namespace zdef;

namespace
{
// Adds nothing to DefinitionTest. TEST_F takes the suite name from the fixture class, so this
// empty type is what groups the tests below under one name.
class ObjectDefinitionTest : public DefinitionTest
{
};

// Returns what ZupdateXML streams for a plain definition: attributes with a leading blank and no
// element around them. A caller that wants to parse the text has to wrap it in a DEFINITION tag
// first. The check inside is non-fatal, so a failed write still returns the text produced so far.
juce::String written(ZObjectDefinition& d)
{
    juce::MemoryOutputStream out;
    EXPECT_TRUE(d.ZupdateXML(&out));
    return out.toString();
}
} // namespace

TEST_F(ObjectDefinitionTest, IDIsALeadingDecimalAndZeroRejects)
{
    struct Case
    {
        const char* xml;
        // Expected return value of ZloadXML, which is the ID that was read; 0 stands for a
        // rejected element.
        int result;
    } cases[] = {
        {"<DEFINITION ID=\"0\" NAME=\"A\"/>", 0},
        {"<DEFINITION ID=\"abc\" NAME=\"A\"/>", 0},
        {"<DEFINITION NAME=\"A\"/>", 0},
        {"<DEFINITION ID=\"12ab\" NAME=\"A\"/>", 12},
        {"<DEFINITION ID=\" +7\" NAME=\"A\"/>", 7},
    };
    // Each case loads into a new object, so an empty name shows that a rejected element stored
    // nothing there. The ID is read as leading digits: "12ab" gives 12, " +7" gives 7 after the
    // blank and the sign, and "abc" or a missing ID gives 0.
    for (auto& c : cases)
    {
        ZObjectDefinition d;
        auto e = parse(c.xml);
        EXPECT_EQ(d.ZloadXML(e.get()), c.result) << c.xml;
        EXPECT_EQ(d.name, c.result != 0 ? "A" : "") << c.xml;
    }
    // The watch has to exist before the null load, as it is asked afterwards for the message
    // logged by that call. The text is matched letter for letter, so the literal and the logged
    // string must change together.
    LogWatch log;
    ZObjectDefinition d;
    EXPECT_EQ(d.ZloadXML(nullptr), 0);
    EXPECT_TRUE(log.contains("ZObjectDeifnition->ZloadXML: XML element is null. Definition Skipped!"));
}

TEST_F(ObjectDefinitionTest, AttributeNamesAndFlagsAreExact)
{
    // Attribute names are case sensitive, so Name and cat1 are not found and leave their fields
    // empty, while CAT2 is read. A flag counts as set when its value is exactly "TRUE". Numbers
    // stop at the first other character, so "3x" gives 3.
    ZDragableDefinition d;
    auto e = parse(
        "<DEFINITION ID=\"5\" Name=\"x\" cat1=\"y\" CAT2=\"z\" HIDDEN=\"true\" LIMITED_OBJ=\"TRUE\" TOTAL_LIMIT=\"3x\"/>");
    ASSERT_EQ(d.ZloadXML(e.get()), 5);
    EXPECT_TRUE(d.name.isEmpty());
    EXPECT_TRUE(d.category1.isEmpty());
    EXPECT_EQ(d.category2, "z");
    EXPECT_FALSE(d.hidden);
    EXPECT_TRUE(d.limitedObject);
    EXPECT_EQ(d.totalLimit, 3);
    // Same object and same attribute as before, now with the exact spelling, which shows that the
    // letter case of the value alone kept the flag off.
    auto hidden = parse("<DEFINITION ID=\"5\" HIDDEN=\"TRUE\"/>");
    d.ZloadXML(hidden.get());
    EXPECT_TRUE(d.hidden);
}

TEST_F(ObjectDefinitionTest, WriteBackKeepsCommonAndManufacturerTextsOnly)
{
    ZDragableDefinition d;
    auto e = parse("<DEFINITION ID=\"112000\" NAME=\"Dial\" DESC=\"A &amp; B\" CAT1=\"c1\" CAT2=\"c2\" HIDDEN=\"TRUE\" "
                   "MANUFACTURER=\"M\" OEM=\"O\" REGION=\"R\" IMAGE=\"img\" DRAG_CUR=\"cur\" DISPLAY_ORDER=\"4\"/>");
    ASSERT_EQ(d.ZloadXML(e.get()), 112000);
    const auto text = written(d);
    EXPECT_EQ(
        text,
        " ID=\"112000\" NAME=\"Dial\" DESC=\"A &amp; B\" CAT1=\"c1\" CAT2=\"c2\" MANUFACTURER=\"M\" OEM=\"O\" REGION=\"R\"");
    // HIDDEN, IMAGE, DRAG_CUR and DISPLAY_ORDER are not part of the written text, so a definition
    // read back from it has the defaults for them. The description makes the whole trip: it is
    // decoded to "A & B" on loading and escaped again on writing.
    ZDragableDefinition back;
    auto again = parse("<DEFINITION" + text + "/>");
    ASSERT_EQ(back.ZloadXML(again.get()), 112000);
    EXPECT_EQ(back.description, "A & B");
    EXPECT_EQ(back.manufacturer, "M");
    EXPECT_FALSE(back.hidden);
    EXPECT_TRUE(back.image.isEmpty());
    EXPECT_EQ(back.displayOrder, 0);

    FailingStream nothing(0);
    EXPECT_FALSE(d.ZupdateXML(&nothing));
    EXPECT_TRUE(nothing.text().isEmpty());
    // Twenty characters of the expected text reach just the first letter of the NAME value, so the
    // writer must report failure and nothing as late as REGION may have arrived.
    FailingStream part(20);
    EXPECT_FALSE(d.ZupdateXML(&part));
    EXPECT_FALSE(part.text().contains("REGION"));
}

TEST_F(ObjectDefinitionTest, CloneAndLuaDriverDefaults)
{
    ZManufacturerDefinition source;
    auto e = parse("<DEFINITION ID=\"9\" NAME=\"N\" HIDDEN=\"TRUE\" MANUFACTURER=\"M\"/>");
    source.ZloadXML(e.get());
    // Set on the source so that the clone can show the difference: hidden is copied, removed is
    // not.
    source.removed = true;
    ZObjectDefinition plain;
    source.ZcloneObject(&plain);
    EXPECT_EQ(plain.definitionID, 9u);
    EXPECT_TRUE(plain.hidden);
    EXPECT_FALSE(plain.removed);
    // The target's type decides how much is copied. A plain ZObjectDefinition takes the common
    // fields, and a manufacturer definition receives the manufacturer text as well.
    ZManufacturerDefinition other;
    source.ZcloneObject(&other);
    EXPECT_EQ(other.manufacturer, "M");
    // A null target must simply return; the check is that the test goes on.
    source.ZcloneObject(nullptr);

    source.ZinitDefinitionForLuaDriver();
    EXPECT_FALSE(source.hidden);
    EXPECT_EQ(source.category1, "Custom Defined");
    EXPECT_EQ(source.category2, "Others");
    EXPECT_EQ(source.manufacturer, "User Defined");
}

TEST_F(ObjectDefinitionTest, DimensionTableFromIOElements)
{
    // The element name may be lower case, but attribute names must match the name table exactly.
    // Group 4, type 21, the lower-case name and the zero-padded T_04 therefore match no slot, and
    // the counts "-3" and "x" leave their dimensions at 0.
    ZConnectivityObjectDefinition d;
    auto e = parse(
        "<DEFINITION ID=\"1\"><io G_0_T_4_IN=\"8\" G_0_T_4_IN_0=\"L0\" G_0_T_4_IN_7=\"L7\" G_0_T_4_IN_8=\"no\" "
        "G_1_T_0_IN=\"-3\" G_2_T_0_OUT=\"x\" G_4_T_0_IN=\"2\" G_0_T_21_IN=\"2\" g_0_t_5_in=\"2\" G_0_T_04_IN=\"2\" "
        "G_3_T_20_INOUT=\"2\" G_3_T_20_INOUT_1=\"\" SUPPORT_PROPAGATE=\"false\"/></DEFINITION>");
    ASSERT_EQ(d.ZloadXML(e.get()), 1);
    EXPECT_EQ(d.ZgetDimension(Z_IO_GROUP_0, Z_IO_SYSTEM_AUDIO, Z_IO_INPUT), 8);
    EXPECT_EQ(d.ZgetDimension(Z_IO_GROUP_3, Z_IO_SYSTEM_USB, Z_IO_INOUT), 2);
    EXPECT_EQ(d.ZgetDimension(Z_IO_GROUP_1, Z_IO_LOCAL_AUDIO, Z_IO_INPUT), 0);
    EXPECT_EQ(d.ZgetDimension(Z_IO_GROUP_0, Z_IO_SYSTEM_LOGIC, Z_IO_INPUT), 0);
    // A slot is group * 63 + type * 3 + behaviour. G_0_T_4_IN is 0 + 12 + 0 = 12, and
    // G_3_T_20_INOUT is 189 + 60 + 2 = 251.
    ASSERT_NE(d.ZgetPointLabel(12, 0), nullptr);
    EXPECT_EQ(*d.ZgetPointLabel(12, 7), "L7");
    // Null covers three cases here: a point without a label attribute, index 8 outside a dimension
    // of 8 points, and a label given as empty text.
    EXPECT_EQ(d.ZgetPointLabel(12, 1), nullptr);
    EXPECT_EQ(d.ZgetPointLabel(12, 8), nullptr);
    EXPECT_EQ(d.ZgetPointLabel(251, 1), nullptr);
    EXPECT_EQ(d.pointLabels.size(), 2u);
    // Group, type and behaviour flags follow the accepted dimensions, so groups 1 and 2, whose
    // counts were unusable, stay unset.
    EXPECT_TRUE(d.hasGroup[0] && d.hasGroup[3] && !d.hasGroup[1] && !d.hasGroup[2]);
    EXPECT_TRUE(d.hasType[4] && d.hasType[20] && !d.hasType[0]);
    EXPECT_TRUE(d.hasBehavior[0] && d.hasBehavior[2] && !d.hasBehavior[1]);
    // Propagation is on by default and lower-case "false" does not turn it off; the next test does
    // so with "FALSE".
    EXPECT_TRUE(d.supportPropagate);

    ZConnectivityObjectDefinition none;
    auto bare = parse("<DEFINITION ID=\"1\"/>");
    none.ZloadXML(bare.get());
    EXPECT_TRUE(none.supportPropagate);
    EXPECT_EQ(none.ZgetDimension(Z_IO_GROUP_0, Z_IO_LOCAL_AUDIO, Z_IO_INPUT), 0);
}

TEST_F(ObjectDefinitionTest, RepeatedDimensionKeepsTheFirstAndCountsAreBounded)
{
    LogWatch log;
    ZConnectivityObjectDefinition d;
    auto e = parse(
        "<DEFINITION ID=\"1\"><IO G_0_T_0_IN=\"2\" G_0_T_0_IN_0=\"a\" IN_4=\"TRUE\" INPUTOUTPUT_OFFSET=\"1\"/>"
        "<IO G_0_T_0_IN=\"5\" G_0_T_0_IN_1=\"b\" G_0_T_1_OUT=\"100000\" IN_2=\"TRUE\" SUPPORT_PROPAGATE=\"FALSE\" INPUTOUTPUT_OFFSET=\"3\"/></DEFINITION>");
    ASSERT_EQ(d.ZloadXML(e.get()), 1);
    EXPECT_EQ(d.ZgetDimension(Z_IO_GROUP_0, Z_IO_LOCAL_AUDIO, Z_IO_INPUT), 2);
    // Point 1 lies within the kept count of 2, so the null shows that the skipped repeat lost its
    // labels together with its count.
    EXPECT_EQ(d.ZgetPointLabel(0, 1), nullptr);
    EXPECT_EQ(log.count(
                  "ZConnectivityObjectDefinition->ZloadXML: Duplicate IO dimension data for :G_0_T_0_IN. Skipping!"),
              1);
    // A count of 100000 is cut to 256.
    EXPECT_EQ(d.ZgetDimension(Z_IO_GROUP_0, Z_IO_LOCAL_LOGIC, Z_IO_OUTPUT), 256);
    EXPECT_FALSE(d.supportPropagate);
    // Unlike a dimension, the offset takes the value of the last IO element. Channel counts add up
    // across elements in document order, which is why 4 stands before 2.
    EXPECT_EQ(d.inputOutputOffset, 3);
    EXPECT_EQ(d.inputCountOptions, juce::Array<int>({4, 2}));
}

TEST_F(ObjectDefinitionTest, AllowedChannelCounts)
{
    struct Case
    {
        const char* io;
        // Expected lists. For the two cases that begin with a range attribute, in is a
        // placeholder, as the loop checks the size of the result instead.
        juce::Array<int> in, out;
    } cases[] = {
        {"IN_1_TO_64=\"TRUE\" IN_96=\"TRUE\"", {}, {}},
        {"IN_96=\"TRUE\" IN_2=\"TRUE\" OUT_2_TO_64=\"TRUE\" OUT_3=\"TRUE\"", {2, 96}, {3}},
        {"IN_128=\"TRUE\" IN_129=\"TRUE\" IN_0=\"TRUE\" IN_4=\"true\" IN_5=\"1\" in_1=\"TRUE\" IN_07=\"TRUE\"",
         {128},
         {}},
        {"IN_2_TO_64=\"TRUE\" OUT_200=\"TRUE\"", {}, {}},
    };
    for (auto& c : cases)
    {
        // A range attribute replaces the single counts: IN_1_TO_64 gives 64 options and IN_96
        // beside it adds none. Single names run up to IN_128, and IN_0, IN_129 and IN_07 are
        // ignored. OUT_2_TO_64 has no effect, so OUT_3 next to it still counts.
        ZConnectivityObjectDefinition d;
        auto e = parse(juce::String("<DEFINITION ID=\"1\"><IO ") + c.io + "/></DEFINITION>");
        d.ZloadXML(e.get());
        if (juce::String(c.io).startsWith("IN_1_TO_64"))
            EXPECT_EQ(d.inputCountOptions.size(), 64);
        else if (juce::String(c.io).startsWith("IN_2_TO_64"))
        {
            EXPECT_EQ(d.inputCountOptions.getFirst(), 2);
            EXPECT_EQ(d.inputCountOptions.size(), 63);
        }
        else
            EXPECT_EQ(d.inputCountOptions, c.in) << c.io;
        if (!juce::String(c.io).startsWith("IN_2_TO"))
            EXPECT_EQ(d.outputCountOptions, c.out) << c.io;
        else
            EXPECT_TRUE(d.outputCountOptions.isEmpty());
        EXPECT_EQ(d.inputCountTexts.size(), d.inputCountOptions.size());
    }
    // Within one element the options come out in ascending order, whatever the order of the
    // attributes, and the texts run parallel to the numbers.
    ZConnectivityObjectDefinition d;
    auto e = parse("<DEFINITION ID=\"1\"><IO IN_96=\"TRUE\" IN_2=\"TRUE\"/></DEFINITION>");
    d.ZloadXML(e.get());
    EXPECT_EQ(d.inputCountTexts, juce::StringArray({"2", "96"}));
}

TEST_F(ObjectDefinitionTest, NameTablesMatchTheirSlots)
{
    EXPECT_EQ(ZConnectivityObjectDefinition::C_dimensionName[12], "G_0_T_4_IN");
    EXPECT_EQ(ZConnectivityObjectDefinition::C_dimensionName[30], "G_0_T_10_IN");
    EXPECT_EQ(ZConnectivityObjectDefinition::C_dimensionName[63], "G_1_T_0_IN");
    EXPECT_EQ(ZConnectivityObjectDefinition::C_dimensionName[191], "G_3_T_0_INOUT");
    EXPECT_EQ(ZConnectivityObjectDefinition::C_dimensionName[251], "G_3_T_20_INOUT");
    // The count tables have 256 slots, but names exist for the first 128 and the rest are empty.
    // Slot i names count i + 1, so slot 0 is IN_1.
    for (int i = 0; i < 256; ++i)
    {
        EXPECT_EQ(ZConnectivityObjectDefinition::C_inGroupName[i],
                  i < 128 ? "IN_" + juce::String(i + 1) : juce::String());
        EXPECT_EQ(ZConnectivityObjectDefinition::C_outGroupName[i],
                  i < 128 ? "OUT_" + juce::String(i + 1) : juce::String());
    }
    // These names start at zero, so the 257 slots run from STR_0 to STR_256, while the tables
    // below are one-based, with FRQ_32 in slot 31.
    for (int v = 0; v < 257; ++v)
        EXPECT_EQ(ZParameterDefinition::C_stringMapName[v], "STR_" + juce::String(v));
    EXPECT_EQ(ZDSPModuleDefinition::C_frequencyName[31], "FRQ_32");
    EXPECT_EQ(ZDSPModuleDefinition::C_delayName[7], "DELAY_8");
    EXPECT_EQ(ZDeviceModelDefinition::C_modelTypeNames[15], "T_16");
}

TEST_F(ObjectDefinitionTest, ControlDefinitionReadsTemplateAndTolmarOnly)
{
    // The blanks around the equals sign of TOLMAR_ONLY are valid XML and must not keep the flag
    // from being read.
    ZControlDefinition d;
    auto e = parse(
        "<DEFINITION ID=\"115000\" NAME=\"3rdPartyButton\" TEMPLATE=\"ControlDialTemplate\" TOLMAR_ONLY = \"TRUE\"/>");
    ASSERT_EQ(d.ZloadXML(e.get()), 115000);
    EXPECT_EQ(d.templateName, "ControlDialTemplate");
    EXPECT_TRUE(d.tolmarOnly);
}
