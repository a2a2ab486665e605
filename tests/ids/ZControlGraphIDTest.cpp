// Response-graph bindings: element format, per-type reading, the combined form.
#include "ids/ZControlGraphID.h"

#include "ZParameterIDTestSupport.h"

#include <gtest/gtest.h>

// A fresh binding holds type 0, no bands and -1 in each parameter slot. The later tests rely on
// that start state, because -1 is also how a slot without a bound parameter reads back.
TEST(ZControlGraphID, NewBindingAndTables)
{
    ZControlGraphID graph;
    EXPECT_EQ(graph.graphType, 0);
    EXPECT_EQ(graph.numOfBand, 0);
    for (auto id : graph.paramID)
        EXPECT_EQ(id, -1);
    EXPECT_EQ(ZControlGraphID::C_GEQFreqValue[0], 20.0);
    EXPECT_EQ(ZControlGraphID::C_GEQFreqValue[30], 20000.0);
    // The labels follow the same order as the frequencies. In third-octave steps from 20 Hz, 1 kHz
    // is the 18th entry (index 17) and 3.15 kHz the 23rd (index 22), so a dropped or doubled label
    // shifts these checks.
    EXPECT_EQ(ZControlGraphID::C_GEQFreqString[17], "1K");
    EXPECT_EQ(ZControlGraphID::C_GEQFreqString[22], "3.15K");
}

TEST(ZControlGraphID, GoldenElement)
{
    ZControlGraphID graph;
    graph.graphType = ZORVAN_GRAPH_GEQ;
    graph.moduleID = 12;
    graph.moduleDefinitionName = "GEQ____0";
    // Parameter 0 is a valid ID and has to appear in the text; the mark for an unbound slot is -1.
    graph.paramID[ZControlGraphID::ZPARAM_GAIN] = 0;
    graph.paramID[ZControlGraphID::ZPARAM_BYPASS] = 1;
    graph.paramID[ZControlGraphID::ZPARAM_FIXED_1] = 0; // fixed parameters are never written
    graph.numOfBand = 31;
    juce::MemoryOutputStream out;
    ASSERT_TRUE(graph.ZupdateControlGraphParamXML(&out));
    // The whole text is compared, so attribute order, the leading newline and the separate closing
    // tag all count. Slots still at -1, such as the frequency, leave their attribute out.
    EXPECT_EQ(out.toString(), "\n<GRAPH_CONTROL GRAPH_TYPE=\"7\" GRAPH_MODULE_ID=\"12\" "
                              "GRAPH_MODULE_DEF_NAME=\"GEQ____0\" GRAPH_GAIN_PARAM_ID=\"0\" "
                              "GRAPH_BYPASS_PARAM_ID=\"1\" GRAPH_NUM_BAND=\"31\">\n</GRAPH_CONTROL>");

    auto element = zparamtest::parse(out.toString());
    ASSERT_NE(element, nullptr);
    ZControlGraphID back;
    back.ZloadControlGraphParamXML(element.get());
    EXPECT_EQ(back.graphType, 7);
    EXPECT_EQ(back.moduleID, 12);
    EXPECT_EQ(back.moduleDefinitionName, "GEQ____0");
    EXPECT_EQ(back.paramID[ZControlGraphID::ZPARAM_GAIN], 0);
    EXPECT_EQ(back.paramID[ZControlGraphID::ZPARAM_BYPASS], 1);
    EXPECT_EQ(back.paramID[ZControlGraphID::ZPARAM_FREQ], -1);
    EXPECT_EQ(back.numOfBand, 31);

    // The stream takes two writes and then refuses. The element needs more than that, so the
    // writer has to report the failure.
    zparamtest::LimitedStream limited(2);
    EXPECT_FALSE(graph.ZupdateControlGraphParamXML(&limited));
}

TEST(ZControlGraphID, ReadingPerType)
{
    struct Case
    {
        const char* xml;
        int type;
        // Expected slots in index order: 0 gain, 1 frequency, 2 band, 3 slope, 5 bypass. Slots 7
        // to 11 come from the type and not from the element: type 8 fills 7 to 10 with 0, 1, 3, 4,
        // and type 9 puts 6 into slot 11.
        std::array<int, 12> params;
        // Band count after limiting to the range of the type: 200 becomes 31 for type 7, and -4
        // becomes 0 for type 9.
        int bands;
    };
    const Case cases[] = {
        // FIR: the four fixed parameters whatever the element says; the fifth stays unused.
        {"<GRAPH_CONTROL GRAPH_TYPE=\"8\" GRAPH_GAIN_PARAM_ID=\"5\" GRAPH_NUM_BAND=\"3\"/>",
         8,
         {-1, -1, -1, -1, -1, -1, -1, 0, 1, 3, 4, -1},
         3},
        // High-pass: always one band.
        {"<GRAPH_CONTROL GRAPH_TYPE=\"5\" GRAPH_FREQ_PARAM_ID=\"2\" GRAPH_SLOPE_PARAM_ID=\"3\" "
         "GRAPH_NUM_BAND=\"4\"/>",
         5,
         {-1, 2, -1, 3, -1, -1, -1, -1, -1, -1, -1, -1},
         1},
        // Parametric equaliser: unused properties keep -1, absent used ones read as -1.
        {"<GRAPH_CONTROL GRAPH_TYPE=\"0\" GRAPH_GAIN_PARAM_ID=\"1\" GRAPH_SLOPE_PARAM_ID=\"9\" "
         "GRAPH_NUM_BAND=\"5\"/>",
         0,
         {1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
         5},
        // Band counts beyond the type's table are cut to its maximum.
        {"<GRAPH_CONTROL GRAPH_TYPE=\"2\" GRAPH_NUM_BAND=\"5\"/>",
         2,
         {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
         1},
        {"<GRAPH_CONTROL GRAPH_TYPE=\"7\" GRAPH_NUM_BAND=\"200\"/>",
         7,
         {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
         31},
        {"<GRAPH_CONTROL GRAPH_TYPE=\"9\" GRAPH_NUM_BAND=\"-4\"/>",
         9,
         {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 6},
         0},
        // Combined form read into a fresh binding (type 0).
        {"<CONTROL GRAPH_TYPE=\"100\" GRAPH_GAIN_PARAM_ID=\"0\" GRAPH_FREQ_PARAM_ID=\"1\" "
         "GRAPH_BAND_PARAM_ID=\"2\" GRAPH_BYPASS_PARAM_ID=\"3\" GRAPH_HP_FREQ_PARAM_ID=\"7\"/>",
         0,
         {0, 1, 2, -1, -1, 3, -1, -1, -1, -1, -1, -1},
         8},
    };
    for (const auto& c : cases)
    {
        auto element = zparamtest::parse(c.xml);
        ASSERT_NE(element, nullptr) << c.xml;
        // Each row needs its own binding, since the reader leaves slots that the type does not use
        // as they were.
        ZControlGraphID graph;
        graph.ZloadControlGraphParamXML(element.get());
        EXPECT_EQ(graph.graphType, c.type) << c.xml;
        // The expected array has twelve entries, so it must grow together with C_numOfParam or
        // this loop reads past its end.
        for (int i = 0; i < ZControlGraphID::C_numOfParam; ++i)
            EXPECT_EQ(graph.paramID[i], c.params[(size_t) i]) << c.xml << " param " << i;
        EXPECT_EQ(graph.numOfBand, c.bands) << c.xml;
    }
}

TEST(ZControlGraphID, CombinedFormBindsThreeTypes)
{
    auto element = zparamtest::parse("<CONTROL GRAPH_TYPE=\"100\" GRAPH_MODULE_DEF_NAME=\"LSMGT__0\" "
                                     "GRAPH_FREQ_PARAM_ID=\"1\" GRAPH_HP_FREQ_PARAM_ID=\"10\" "
                                     "GRAPH_HP_SLOPE_PARAM_ID=\"11\" GRAPH_HP_BYPASS_PARAM_ID=\"12\" "
                                     "GRAPH_HP_TYPE_PARAM_ID=\"13\" GRAPH_LP_FREQ_PARAM_ID=\"20\" "
                                     "GRAPH_LP_SLOPE_PARAM_ID=\"21\" GRAPH_LP_BYPASS_PARAM_ID=\"22\" "
                                     "GRAPH_LP_TYPE_PARAM_ID=\"23\"/>");
    ASSERT_NE(element, nullptr);
    for (int type : {5, 6})
    {
        ZControlGraphID graph;
        // The held type has to be set before reading. GRAPH_TYPE 100 only marks the combined form;
        // the binding's own type selects the attributes, GRAPH_HP_ for 5 and GRAPH_LP_ for 6.
        graph.graphType = type;
        graph.ZloadControlGraphParamXML(element.get());
        // The IDs are numbered so that a mix-up shows: 10 to 13 belong to the HP set, 20 to 23 to
        // the LP set, and the plain frequency ID is 1.
        const int base = type == 5 ? 10 : 20;
        EXPECT_EQ(graph.graphType, type);
        EXPECT_EQ(graph.moduleDefinitionName, "LSMGT__0");
        EXPECT_EQ(graph.paramID[ZControlGraphID::ZPARAM_FREQ], base);
        EXPECT_EQ(graph.paramID[ZControlGraphID::ZPARAM_SLOPE], base + 1);
        EXPECT_EQ(graph.paramID[ZControlGraphID::ZPARAM_BYPASS], base + 2);
        EXPECT_EQ(graph.paramID[ZControlGraphID::ZPARAM_TYPE], base + 3);
        EXPECT_EQ(graph.numOfBand, 1);
    }

    // Another held type reads nothing more.
    ZControlGraphID other;
    other.graphType = 3;
    // Starting from 1 instead of the default 0 lets the last check tell an untouched count from a
    // reset one.
    other.numOfBand = 1;
    other.ZloadControlGraphParamXML(element.get());
    EXPECT_EQ(other.graphType, 3);
    // The element does carry a plain frequency ID of 1, yet type 3 does not pick it up.
    EXPECT_EQ(other.paramID[ZControlGraphID::ZPARAM_FREQ], -1);
    EXPECT_EQ(other.numOfBand, 1);
}
