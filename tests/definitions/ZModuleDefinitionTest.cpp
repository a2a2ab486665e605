// Parameter, DSP module and Audio Weaver definitions.
#include "ZDefinitionTestSupport.h"

using namespace zdef;

namespace
{
class ModuleDefinitionTest : public DefinitionTest
{
};

std::unique_ptr<ZDSPParameterDefinition> parameter(const juce::String& attributes)
{
    auto p = std::make_unique<ZDSPParameterDefinition>();
    auto e = parse("<DSP_PARAMETER " + attributes + "/>");
    p->ZloadXML(e.get());
    return p;
}

std::unique_ptr<ZDSPModuleDefinition> module(const juce::String& xml)
{
    auto m = std::make_unique<ZDSPModuleDefinition>();
    auto e = parse(xml);
    EXPECT_NE(m->ZloadXML(e.get()), 0) << xml;
    return m;
}
} // namespace

TEST_F(ModuleDefinitionTest, ParameterDefaultsAndChoices)
{
    auto bare = parameter("");
    EXPECT_EQ(bare->definitionID, 0u);
    EXPECT_EQ(bare->minValue, 0);
    EXPECT_EQ(bare->maxValue, 1);
    EXPECT_EQ(bare->displayFormat, "%.0f");
    EXPECT_EQ(bare->choiceTexts, juce::StringArray({"0", "1"}));
    EXPECT_EQ(bare->choiceItemIDs, juce::Array<int>({1, 2}));

    auto mapped = parameter(
        "ID=\"3\" MAP_STR=\"TRUE\" D_MIN=\"2\" D_MAX=\"4\" STR_0=\"a\" STR_1=\"b\" STR_2=\"c\" STR_3=\"d\" STR_257=\"x\"");
    EXPECT_EQ(mapped->valueMap.size(), 4u);
    EXPECT_EQ(mapped->choiceTexts, juce::StringArray({"c", "d", ""}));
    EXPECT_EQ(mapped->choiceItemIDs, juce::Array<int>({3, 4, 5}));
    EXPECT_EQ(mapped->ZconvertRawValueToDisplayString(1), "b");
    EXPECT_EQ(mapped->ZconvertRawValueToDisplayString(5), "5");
    EXPECT_EQ(mapped->ZconvertRawValueToDisplayString(-1), "-1");
    EXPECT_EQ(mapped->ZconvertRawValueToDisplayString(257), "257");

    struct Case
    {
        const char* attributes;
        int choices;
    } cases[] = {{"D_MIN=\"0\" D_MAX=\"19\" D_STEP=\"1\"", 20},
                 {"D_MIN=\"0\" D_MAX=\"20\"", 0},
                 {"D_MIN=\"-10\" D_MAX=\"0\"", 0},
                 {"PRECISION=\"1\"", 0},
                 {"D_STEP=\"0\"", 0},
                 {"D_STEP=\"-1\"", 0},
                 {"D_MIN=\"0\" D_MAX=\"100\" D_STEP=\"10\"", 11}};
    for (auto& c : cases)
        EXPECT_EQ(parameter(c.attributes)->choiceTexts.size(), c.choices) << c.attributes;
}

TEST_F(ModuleDefinitionTest, ParameterValuesFormatsAndPolicies)
{
    EXPECT_FALSE((bool) parameter("VT=\"1\" DEFAULT=\"TRUE\"")->defaultValue);
    EXPECT_TRUE((bool) parameter("VT=\"1\" DEFAULT=\"1\"")->defaultValue);
    EXPECT_EQ(parameter("VT=\"3\" DEFAULT=\"abc\"")->defaultValue.toString(), "abc");
    EXPECT_EQ((int) parameter("VT=\"9\" DEFAULT=\"5\"")->defaultValue, 0);

    struct Format
    {
        int precision, step;
        const char* format;
    } formats[] = {{3, 1, "%.3f"}, {3, 10, "%.2f"}, {3, 100, "%.1f"}, {2, 100, "%.0f"},
                   {4, 1, "%.0f"}, {4, 10, "%.3f"}, {0, 1, "%.0f"},   {3, 1000, "%.0f"}};
    for (auto& f : formats)
        EXPECT_EQ(parameter("PRECISION=\"" + juce::String(f.precision) + "\" D_STEP=\"" + juce::String(f.step) + "\"")
                      ->displayFormat,
                  f.format)
            << f.precision << "/" << f.step;

    auto p = parameter("PRECISION=\"3\" D_STEP=\"1000\"");
    EXPECT_EQ(p->ZconvertDSPtoDoubleDisplayValueWithCorrectDecimal(2500), 3.0);
    EXPECT_EQ(p->ZconvertDSPtoDoubleDisplayValueWithCorrectDecimal(-2500), -3.0);
    EXPECT_EQ(parameter("PRECISION=\"3\" D_STEP=\"100\"")->ZconvertRawValueToDisplayString(-12500), "-12.5");

    struct Policy
    {
        const char* text;
        int value;
    } policies[] = {{"module", 0}, {"NONE", 0}, {"CHANNEL_AUX", 5}, {"AUX_CHNL0", 4}, {"AUX", 3}, {"MODULE", 1}};
    for (auto& c : policies)
        EXPECT_EQ(parameter("DUPLICATE_POLICY=\"" + juce::String(c.text) + "\"")->duplicatePolicy, c.value) << c.text;

    auto dsp =
        parameter("MINI_CONTROL_TYPE=\"MINI_CONTROL_DIAL_BUTTON\" THIRD_TYPE=\"259\" LIMIT=\"TRUE\" MODTYPE=\"7\"");
    EXPECT_EQ(dsp->miniControlType, 3);
    EXPECT_EQ(dsp->thirdType, 3);
    EXPECT_TRUE(dsp->limit);
    EXPECT_EQ(dsp->modType, 7);
}

TEST_F(ModuleDefinitionTest, ModuleParametersAndDuplicates)
{
    LogWatch log;
    auto m = module(
        "<DEFINITION ID=\"10\" NAME=\"EQ\"><DSP_PARAMETER ID=\"3\" NAME=\"a\"/><DSP_PARAMETER ID=\"3\" NAME=\"b\"/>"
        "<DSP_PARAMETER ID=\"130\"/><CTL_PARAMETER ID=\"3\"/><CTL_PARAMETER ID=\"4\" NAME=\"c\"/></DEFINITION>");
    EXPECT_EQ(m->parameterIDList, juce::Array<juce::int8>({3, 4}));
    EXPECT_EQ(m->ZgetParameterName(3), "a");
    EXPECT_EQ(m->ZgetParameterName(9), "");
    EXPECT_NE(dynamic_cast<ZCTLParameterDefinition*>(m->ZgetParameter(4)), nullptr);
    EXPECT_EQ(log.count("ZDSPModuleDefinition->ZloadXML: Duplicate parameter ID :3"), 2);
    EXPECT_TRUE(log.contains("ZDSPModuleDefinition->ZloadXML: Duplicate parameter ID :-126"));
}

TEST_F(ModuleDefinitionTest, ProcessorsRatesCostsAndChoices)
{
    auto both = module(
        "<DEFINITION ID=\"1\" SUPPORTED_PROCESSOR=\"(A)(B)\" EXCLUDED_PROCESSOR=\"(A)\" EXCLUDED_SAMPLING_RATE=\"1 2\"/>");
    EXPECT_TRUE(both->ZisModuleSupportByProcessor("A"));
    EXPECT_FALSE(both->ZisModuleSupportByProcessor("C"));
    EXPECT_FALSE(both->ZisModuleSupportByProcessor(""));
    EXPECT_TRUE(both->ZisModuleSupportSamplingRate(0));
    EXPECT_FALSE(both->ZisModuleSupportSamplingRate(2));
    auto excluded = module("<DEFINITION ID=\"1\" EXCLUDED_PROCESSOR=\"(AB)\"/>");
    EXPECT_TRUE(excluded->ZisModuleSupportByProcessor("A"));
    EXPECT_FALSE(excluded->ZisModuleSupportByProcessor("AB"));
    EXPECT_TRUE(module("<DEFINITION ID=\"1\"/>")->ZisModuleSupportSamplingRate(2));

    auto m = module(
        "<DEFINITION ID=\"2\" EXCLUSIVE_MOD_ID=\" 5\t6\n7 \"><DSP_TOLMAR_MIPS MIPS_BASE=\"9\" MEM_BASE=\"6 0 0\" "
        "MEM_1_CH=\"1 2 3 4 5 6 7 8 9\" CH_ONLY=\"TRUE\"/><DSP_FREQUENCY FRQ_31=\"TRUE\" FRQ_10=\"TRUE\" FRQ_15=\"TRUE\" FRQ_33=\"TRUE\" FRQ_0=\"TRUE\"/>"
        "<dsp_frequency FRQ_10=\"TRUE\"/><DSP_DELAY DELAY_9=\"TRUE\" DELAY_2=\"TRUE\"/></DEFINITION>");
    EXPECT_EQ(m->exclusiveModuleIDs, juce::Array<int>({5, 6, 7}));
    EXPECT_EQ(m->mipsBase[1], 9);
    EXPECT_TRUE(m->chOnly[1]);
    EXPECT_FALSE(m->chOnly[0]);
    EXPECT_EQ(m->memBase[1][0], 6);
    EXPECT_EQ(m->memBase[1][3], 0);
    EXPECT_EQ(m->mem1Ch[1][6], 7);
    EXPECT_EQ(m->frequencyChoices, juce::Array<int>({10, 15, 31, 10}));
    EXPECT_EQ(m->delayChoiceTexts, juce::StringArray({"2"}));

    juce::String many;
    for (int i = 0; i < 300; ++i)
        many << i << " ";
    EXPECT_EQ(module("<DEFINITION ID=\"3\" EXCLUSIVE_MOD_ID=\"" + many + "\"/>")->exclusiveModuleIDs.size(), 255);
}

TEST_F(ModuleDefinitionTest, AudioWeaverModulesAndClassIndex)
{
    LogWatch log;
    auto& library = manager().awDSPLibrary;
    ASSERT_TRUE(library.ZloadLibraryText(
        frame("<DEFINITION ID=\"2057\" NAME=\"A\" CLASS_ID=\"0x1A\"><AW_DSP_PARAMETER ID=\"1\" NAME=\"gain\"/>"
              "<AW_DSP_PARAMETER ID=\"2\" NAME=\"gain\"/><AW_DSP_PARAMETER ID=\"1\" NAME=\"x\"/></DEFINITION>"
              "<DEFINITION ID=\"2067\" NAME=\"B\" CLASS_ID=\"0x1A\"/>"
              "<DEFINITION ID=\"2067\" NAME=\"C\" CLASS_ID=\"0x99\"/>"),
        "t"));
    auto* a = dynamic_cast<ZAWDSPModuleDefinition*>(library.ZgetDefinition(2057u));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->awClassID, 0x1Au);
    EXPECT_EQ(a->parameterIDList.size(), 2);
    EXPECT_EQ(a->ZgetParameterDefinition("gain")->definitionID, 1u);
    EXPECT_EQ(a->ZgetParameterDefinition("x"), nullptr);
    EXPECT_TRUE(log.contains("ZAWDSPModuleDefinition->ZloadXML: Duplicate parameter ID :1"));
    EXPECT_EQ(library.ZgetDefinitionByClassID(0x1A)->definitionID, 2067u);
    // The definition refused for its ID leaves nothing in the class-ID index.
    EXPECT_EQ(library.ZgetDefinitionByClassID(0x99), nullptr);
}

TEST_F(ModuleDefinitionTest, SuperModuleControlLists)
{
    auto listFile = [](const juce::String& name) { return dataFile("AWSchematicStore/" + name + ".controlList"); };
    const juce::String array =
        "[{\"mod_name\":\"m1\",\"classID\":\"0x0000BEEF\",\"ID\":\"7\",\"ctrlList\":["
        "{\"ctrl_name\":\"gain\",\"handle\":\"0x10\",\"mask\":\"ff\",\"size\":\"1FF\"},"
        "{\"ctrl_name\":\"gain\",\"handle\":\"1\",\"mask\":\"1\",\"size\":\"1\"},"
        "{\"ctrl_name\":\"noSize\",\"handle\":\"1\",\"mask\":\"1\"}]},"
        "{\"mod_name\":\"m1\",\"classID\":\"1\"},{\"mod_name\":\"m2\",\"classID\":10},{\"mod_name\":\"m3\"}]";
    ASSERT_TRUE(listFile("Plain").replaceWithText(array));
    ASSERT_TRUE(listFile("Wrapped").replaceWithText("\"" + array.replace("\"", "\\\"") + "\""));
    ASSERT_TRUE(listFile("Object").replaceWithText("{\"mod_name\":\"m\"}"));
    ASSERT_TRUE(listFile("Broken").replaceWithText("[{"));
    ASSERT_TRUE(listFile("Deep").replaceWithText(juce::String::repeatedString("[", 5000)));
    const juce::String list = "<DEFINITION ID=\"60001\" NAME=\"Plain\"/><DEFINITION ID=\"60002\" NAME=\"Wrapped\"/>"
                              "<DEFINITION ID=\"60003\" NAME=\"Object\"/><DEFINITION ID=\"60004\" NAME=\"Broken\"/>"
                              "<DEFINITION ID=\"60005\" NAME=\"Missing\"/><DEFINITION ID=\"60006\" NAME=\"Deep\"/>";
    LogWatch log;
    ASSERT_TRUE(dataFile("ConfigXML/AWSuperModuleComponentList.xml").replaceWithText(frame(list)));
    ASSERT_TRUE(manager().awSuperModuleLibrary.ZloadLibraryConfigFile("AWSuperModuleComponentList.xml"));
    for (juce::uint32 id : {60001u, 60002u})
    {
        auto* s = dynamic_cast<ZAWSuperModuleDefinition*>(ZDefinitionLibraryManager::ZgetDefinition(id));
        ASSERT_NE(s, nullptr);
        ASSERT_EQ(s->subModuleList.size(), 2u) << id;
        auto* m1 = s->ZgetSubModule("m1");
        EXPECT_EQ(m1->subModuleClassID, 0xBEEFu);
        EXPECT_EQ(m1->subModuleID, 7);
        ASSERT_EQ(m1->controlList.size(), 1u);
        EXPECT_EQ(m1->controlList[0]->controlSize, 255);
        EXPECT_EQ(m1->controlList[0]->controlHandle, 0x10u);
        EXPECT_EQ(s->ZgetSubModule("m2")->subModuleClassID, 0x10u);
    }
    for (juce::uint32 id : {60003u, 60004u, 60005u, 60006u})
    {
        auto* s = dynamic_cast<ZAWSuperModuleDefinition*>(ZDefinitionLibraryManager::ZgetDefinition(id));
        ASSERT_NE(s, nullptr) << id;
        EXPECT_TRUE(s->subModuleList.empty());
    }
    EXPECT_TRUE(log.contains("ZAWSuperModuleDefinition::ZaddSubModule: Duplicate sub module name : m1"));
    EXPECT_TRUE(log.contains("ZAWSubModuleDefinition::ZaddControl: Duplicate control name : gain"));
    EXPECT_TRUE(log.contains("ZAWSuperModuleDefinition::ZloadSuperModuleControlList: File Not Found : "));
    EXPECT_TRUE(
        log.contains("ZAWSuperModuleDefinition::ZloadSuperModuleControlList: Error loading in control list : "));
    EXPECT_EQ(log.count("ZAWSuperModuleDefinition->ZloadXML: Error loading super module control list."), 3);
}

TEST_F(ModuleDefinitionTest, SuperModuleControlListNumbersMustFitTheirReader)
{
    LogWatch log;
    // 2^64 + 10 once wrapped to 10; an exponent past 32 bits to 1.
    for (const char* text : {"[{\"mod_name\":\"m\",\"classID\":18446744073709551626}]",
                             "[{\"mod_name\":\"m\",\"classID\":9223372036854775808}]",
                             "[{\"mod_name\":\"m\",\"classID\":10000000000000000000.5}]",
                             "[{\"mod_name\":\"m\",\"classID\":1e4294967297}]"})
    {
        ZAWSuperModuleDefinition s;
        EXPECT_FALSE(s.ZloadSuperModuleControlListText(text)) << text;
        EXPECT_TRUE(s.subModuleList.empty());
    }
    EXPECT_TRUE(log.contains("Error loading in control list : number out of range: "));
    // The largest integer, a long exponent with leading zeros, and digits inside strings are fine.
    ZAWSuperModuleDefinition s;
    EXPECT_TRUE(s.ZloadSuperModuleControlListText(
        "[{\"mod_name\":\"99999999999999999999999\",\"classID\":9223372036854775807,\"x\":-1.5e-0000000000300},"
        "{\"mod_name\":'1e4294967297',\"classID\":\"18446744073709551626\"}]"));
    EXPECT_EQ(s.subModuleList.size(), 2u);
}
