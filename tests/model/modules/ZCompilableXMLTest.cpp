// The module element: presets by ID, current values, editing attributes, clone, round trips.
#include "ZModuleTestSupport.h"
#include "objects/ZComponentEditingAttributes.h"

#include <gtest/gtest.h>

using namespace zmod;

namespace
{
struct Loaded
{
    std::unique_ptr<ZDSPModuleDefinition> definition = makeDefinition();
    TestModule module{definition.get()};
    bool ok = false;

    explicit Loaded(const juce::String& text, int inputs = 2)
    {
        module.numInputGroups = inputs;
        auto xml = parse(text);
        ok = xml != nullptr && module.ZloadXML(xml.get());
    }
};

const char* const C_valuesModule =
    "<COMPONENT DEF_ID=\"1001\" COMP_ID=\"4\" NAME=\"Gain\" NUM_IN=\"2\" DSP_TYPE=\"1\">"
    "<PRESET DEF_ID=\"230000\" ID=\"1000\"><DSP_V MT=\"0\" C=\"255\" A=\"0\" P=\"1\" V=\"3\"/></PRESET>"
    "<PRESET DEF_ID=\"230000\" ID=\"5\"><DSP_V MT=\"0\" C=\"255\" A=\"0\" P=\"1\" V=\"4\"/></PRESET>"
    "</COMPONENT>";
} // namespace

TEST(ZCompilableXML, PresetsTakeTheirSlotsByID)
{
    Loaded l(C_valuesModule);
    ASSERT_TRUE(l.ok);
    EXPECT_EQ(l.module.dspType, 1);
    ASSERT_NE(l.module.currentValues, nullptr);
    EXPECT_EQ(l.module.currentValues->ZgetNumValues(), 1);
    ASSERT_NE(l.module.presets[5], nullptr);
    EXPECT_EQ(l.module.presets[5]->presetID, 5);
    // The dimensions of the values read are recorded, so they are not rebuilt.
    EXPECT_EQ(l.module.currentValueChannels, 2);
    EXPECT_EQ(l.module.currentValueSecondDimension, 1);
    EXPECT_EQ(l.module.currentValueParameters, 9);
}

TEST(ZCompilableXML, BadPresetIDsFailTheLoad)
{
    struct Case
    {
        const char* dspType;
        const char* id;
        bool loads;
    };
    const Case cases[] = {{"0", "70", true},          {"1", "70", true},  {"1", "250", false},
                          {"1", "200", false},        {"1", "-1", false}, {"1", "65541", false},
                          {"1", "4294967301", false}, {"1", "199", true}, {"1", "0", true}};
    for (const auto& c : cases)
    {
        ztest::LogCapture log(ZLOG_ERROR);
        Loaded l(juce::String("<COMPONENT DEF_ID=\"1001\" DSP_TYPE=\"") + c.dspType + "\"><PRESET ID=\"" + c.id +
                 "\"><DSP_V P=\"1\" V=\"2\"/></PRESET></COMPONENT>");
        EXPECT_EQ(l.ok, c.loads) << c.dspType << "/" << c.id;
        if (!c.loads)
        {
            EXPECT_TRUE(log.contains(juce::String("ZCompilableComponent->ZloadXML: Invalid Preset id:") + c.id))
                << c.id;
        }
    }
    // The legacy slot of DSP type 0 becomes the current values with ID 1000.
    Loaded legacy("<COMPONENT DSP_TYPE=\"0\"><PRESET ID=\"70\"><DSP_V P=\"1\" V=\"2\"/></PRESET></COMPONENT>");
    ASSERT_NE(legacy.module.currentValues, nullptr);
    EXPECT_EQ(legacy.module.currentValues->presetID, 1000);
    EXPECT_EQ(legacy.module.presets[70], nullptr);
    // Other DSP types keep 70 as an ordinary stored preset.
    Loaded stored("<COMPONENT DSP_TYPE=\"1\"><PRESET ID=\"70\"><DSP_V P=\"1\" V=\"2\"/></PRESET></COMPONENT>");
    ASSERT_TRUE(stored.ok);
    ASSERT_NE(stored.module.presets[70], nullptr);
    EXPECT_EQ(stored.module.presets[70]->presetID, 70);

    ztest::LogCapture log(ZLOG_ERROR);
    Loaded badValue("<COMPONENT><PRESET ID=\"3\"><DSP_V P=\"1\" VT=\"9\"/></PRESET></COMPONENT>");
    EXPECT_FALSE(badValue.ok);
    EXPECT_TRUE(log.contains("ZCompilableComponent->ZloadXML: Error loading Preset data!"));
}

TEST(ZCompilableXML, AModuleWithoutCurrentValuesBuildsThem)
{
    Loaded l("<COMPONENT NUM_IN=\"3\"/>", 3);
    ASSERT_TRUE(l.ok);
    ASSERT_NE(l.module.currentValues, nullptr);
    EXPECT_EQ(l.module.currentValueChannels, 3);
    juce::var v;
    EXPECT_TRUE(l.module.currentValues->ZgetValue(0, 2, 0, P_CHANNEL, v));
}

TEST(ZCompilableXML, SaveLoadSaveIsByteForByte)
{
    Loaded l(C_valuesModule);
    ASSERT_TRUE(l.ok);
    l.module.ZsetCurrentValueToPreset(150);
    auto attributes = std::make_unique<ZComponentEditingAttributes>();
    attributes->objectID = 231000;
    attributes->x = 12;
    attributes->width = 300;
    l.module.editingAttributes = std::move(attributes);

    const juce::String first = save(l.module);
    EXPECT_TRUE(first.contains("DSP_TYPE=\"1\">"));
    EXPECT_LT(first.indexOf("ID=\"1000\""), first.indexOf("ID=\"5\""));
    EXPECT_LT(first.indexOf("ID=\"5\""), first.indexOf("ID=\"150\""));
    EXPECT_TRUE(first.contains("\n<EDIT_ATTR DEF_ID=\"231000\" X=\"12\" WIDTH=\"300\">\n</EDIT_ATTR>\n</COMPONENT>"));

    Loaded again(first);
    ASSERT_TRUE(again.ok);
    EXPECT_EQ(save(again.module), first);

    // Without children: no values and no editing attributes.
    const juce::String bare = save(l.module, false);
    EXPECT_FALSE(bare.contains("PRESET"));
    EXPECT_FALSE(bare.contains("EDIT_ATTR"));
}

TEST(ZCompilableXML, EditingAttributesOfALaterClassAreKeptAndOthersRefused)
{
    // 231002 (the DSP variant) is read by its class where that is built, and kept as read where it
    // is not: either way its element comes back unchanged.
    const juce::String kept =
        "<COMPONENT DSP_TYPE=\"1\"><PRESET ID=\"1000\"/>"
        "<EDIT_ATTR DEF_ID=\"231002\" X=\"5\" GRAPH_MAX=\"12.5\" GRAPH_SHOW_MAG=\"2\"/></COMPONENT>";
    Loaded l(kept);
    ASSERT_TRUE(l.ok);
    const juce::String saved = save(l.module);
    EXPECT_TRUE(saved.contains(
        "\n<EDIT_ATTR DEF_ID=\"231002\" X=\"5\" GRAPH_MAX=\"12.5\" GRAPH_SHOW_MAG=\"2\">\n</EDIT_ATTR>"));
    Loaded again(saved);
    ASSERT_TRUE(again.ok);
    EXPECT_EQ(save(again.module), saved);

    for (const char* id : {"230000", "1001", "9999999", "77"})
    {
        ztest::LogCapture log(ZLOG_ERROR);
        Loaded refused(juce::String("<COMPONENT><EDIT_ATTR DEF_ID=\"") + id + "\"/></COMPONENT>");
        EXPECT_FALSE(refused.ok) << id;
        EXPECT_TRUE(log.contains("ZCompilableComponent->ZloadXML: Error loading Editing Attriubte!")) << id;
        EXPECT_EQ(refused.module.editingAttributes, nullptr);
    }
}

TEST(ZCompilableXML, CloneCopiesValuesAndPresets)
{
    Loaded l(C_valuesModule);
    ASSERT_TRUE(l.ok);
    l.module.auxCount = 2;
    TestModule copy(l.definition.get(), 9);
    copy.zcreateEmptyPreset(6); // the source has no preset 6: the copy loses its own
    l.module.ZobjectClone(&copy, true);
    EXPECT_EQ(copy.dspType, 1);
    EXPECT_EQ(copy.auxCount, 2);
    ASSERT_NE(copy.currentValues, nullptr);
    EXPECT_NE(copy.currentValues.get(), l.module.currentValues.get());
    EXPECT_EQ(copy.currentValues->container, &copy);
    EXPECT_EQ(copy.currentValues->presetID, 1000);
    ASSERT_NE(copy.presets[5], nullptr);
    EXPECT_EQ(copy.presets[5]->ZgetNumValues(), 1);
    EXPECT_EQ(copy.presets[6], nullptr);
}

TEST(ZCompilableXML, TheFactoryMakesValueSetsAndCompilablePointsAndWires)
{
    std::unique_ptr<ZBaseObject> preset(ZBaseObject::ZcreateObject(230000, nullptr, nullptr));
    ASSERT_NE(dynamic_cast<ZModulePreset*>(preset.get()), nullptr);
    EXPECT_EQ(preset->guiObjectID, Z_OBJECT_ID_NONE);
    for (ZorvanObjectID id : {80001, 80003})
    {
        std::unique_ptr<ZBaseObject> point(ZBaseObject::ZcreateObject(id, nullptr, nullptr));
        auto* io = dynamic_cast<ZCompilableIO*>(point.get());
        ASSERT_NE(io, nullptr) << id;
        EXPECT_EQ(io->hopCount, -1);
        EXPECT_EQ(io->ioBufferID, 0xFFFF);
    }
    for (ZorvanObjectID id : {90001, 90003})
    {
        std::unique_ptr<ZBaseObject> wire(ZBaseObject::ZcreateObject(id, nullptr, nullptr));
        auto* link = dynamic_cast<ZCompilableLink*>(wire.get());
        ASSERT_NE(link, nullptr) << id;
        EXPECT_TRUE(link->released);
        EXPECT_EQ(link->ioBufferID, 0xFFFF);
    }
}
