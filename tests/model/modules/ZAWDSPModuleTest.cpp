// Audio Weaver modules: the channel count they keep and the parameter entries a super module writes
// into a Raruzoviru netlist. The super module comes from the fixture files in data/aw, copied into
// the data folder as the program finds them there.
#include <gtest/gtest.h>

#include "ZDSPModuleTestSupport.h"
#include "definitions/ZAWSuperModuleDefinition.h"
#include "ids/raruzoviru/ZDSPRaruzoviruNetlist.h"
#include "model/modules/ZAWDSPModuleComponent.h"

using namespace zdsp;

namespace
{
constexpr int C_awScaler = 2057;
constexpr int C_superModule = 4100;

std::unique_ptr<ZAWDSPModuleComponent> makeAWModule(int id)
{
    loadBuiltInDefinitions();
    std::unique_ptr<ZBaseObject> object(ZBaseObject::ZcreateObject(id, nullptr, nullptr));
    auto* module = dynamic_cast<ZAWDSPModuleComponent*>(object.get());
    if (module != nullptr)
        object.release();
    return std::unique_ptr<ZAWDSPModuleComponent>(module);
}

// The fixture's super-module list and control lists in a fresh data folder, loaded into the
// super-module library for the test's lifetime.
struct SuperModuleFixture
{
    SuperModuleFixture()
    {
        loadBuiltInDefinitions();
        const auto source = ztest::sourceDir().getChildFile("tests/model/modules/data/aw");
        copied = source.copyDirectoryTo(juce::File(ZSystemSetting::C_Singleton.dataFolder));
        loaded = library().ZloadLibraryConfigFile("AWSuperModuleComponentList.xml");
    }
    ~SuperModuleFixture() { library().ZcleanupLibraries(); }
    static ZObjectDefinitionLibrary& library() { return ZDefinitionLibraryManager::C_Singleton.awSuperModuleLibrary; }

    ztest::LogCapture log; // a fresh data folder
    bool copied = false, loaded = false;
};

juce::String entry(const juce::String& resource, const juce::String& dsp, const juce::String& target,
                   const juce::String& value, const juce::String& min, const juce::String& max)
{
    return "  {\n    \"resource\":\"" + resource + "\",\n    \"alias\":\"AliasTest\",\n    \"dsp string\":\"" + dsp +
           "\",\n    \"target\":\"" + target + "\",\n    \"default\":\"" + value + "\",\n    \"min\":\"" + min +
           "\",\n    \"max\":\"" + max + "\"\n  }";
}
} // namespace

TEST(ZAWDSPModule, ChannelCountIsKeptAndSavedWhenNotOne)
{
    auto module = makeAWModule(C_awScaler);
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(module->numOfChannel, 2);
    EXPECT_EQ((int) module->width, 150);
    EXPECT_EQ((int) module->height, 80);
    const auto saved = saveModule(*module);
    EXPECT_TRUE(saved.contains(" NUM_CH=\"2\""));
    // NUM_CH follows the memory figures.
    EXPECT_LT(saved.indexOf(" Memory=\""), saved.indexOf(" NUM_CH=\""));
    auto loaded = loadModule(saved);
    ASSERT_NE(dynamic_cast<ZAWDSPModuleComponent*>(loaded.get()), nullptr);
    EXPECT_EQ(dynamic_cast<ZAWDSPModuleComponent*>(loaded.get())->numOfChannel, 2);

    module->numOfChannel = 1;
    EXPECT_FALSE(saveModule(*module).contains("NUM_CH"));
    module->numOfChannel = -3;
    const auto negative = saveModule(*module);
    EXPECT_TRUE(negative.contains(" NUM_CH=\"-3\""));
    auto withoutAttribute = loadModule(negative.replace(" NUM_CH=\"-3\"", ""));
    EXPECT_EQ(dynamic_cast<ZAWDSPModuleComponent*>(withoutAttribute.get())->numOfChannel, 1);

    // A clone takes the channel count.
    auto clone = makeAWModule(C_awScaler);
    module->numOfChannel = 7;
    module->ZobjectClone(clone.get(), false);
    EXPECT_EQ(clone->numOfChannel, 7);
}

TEST(ZAWDSPModule, OnlySuperModulesWriteEntriesAndOnlyIntoARaruzoviruNetlist)
{
    auto plain = makeAWModule(C_awScaler);
    ASSERT_NE(plain, nullptr);
    ZDSPRaruzoviruNetlist::Ptr netlist(new ZDSPRaruzoviruNetlist());
    juce::uint32 parameters = 0, meters = 0;
    EXPECT_TRUE(plain->ZwriteNetlistParam(parameters, meters, netlist.get()));
    EXPECT_TRUE(netlist->ZgetParameterDescription().isEmpty());

    SuperModuleFixture fixture;
    ASSERT_TRUE(fixture.copied && fixture.loaded);
    auto super = makeAWModule(C_superModule);
    ASSERT_NE(super, nullptr);
    ASSERT_NE(super->ZgetSuperModuleDefinition(), nullptr);
    TestNetlist tolmar(1);
    EXPECT_TRUE(super->ZwriteNetlistParam(parameters, meters, &tolmar));
    EXPECT_TRUE(super->ZwriteNetlistParam(parameters, meters, nullptr));
    EXPECT_EQ(parameters, 0u);
}

TEST(ZAWDSPModule, SuperModuleEntriesForEveryElementOfEveryKnownControl)
{
    SuperModuleFixture fixture;
    ASSERT_TRUE(fixture.copied && fixture.loaded);
    auto module = makeAWModule(C_superModule);
    ASSERT_NE(module, nullptr);
    module->coreNumber = 2;
    ASSERT_EQ(module->ZgetSuperModuleDefinition()->subModuleList.size(), 4u);
    // A current value for element 1 of the scaler's gain, under the hash of its resource.
    const juce::String withValue = "/awdsp/Scaler1/gain/1";
    module->ZreConstructIOPointsFromDefinition();
    if (module->currentValues == nullptr)
        module->currentValues = ZModulePreset::ZcreateEmpty(module.get(), ZCompilableComponent::C_currentValuePresetID);
    module->currentValues->ZsetValue((juce::uint32) withValue.hashCode(), juce::var(37));

    ZDSPRaruzoviruNetlist::Ptr netlist(new ZDSPRaruzoviruNetlist());
    juce::uint32 parameters = 0, meters = 0;
    ASSERT_TRUE(module->ZwriteNetlistParam(parameters, meters, netlist.get()));
    // Unknown controls, controls of size 0, unknown classes and sub-modules without controls give
    // nothing; names are escaped as JSON.
    const juce::String expected =
        entry("/awdsp/Scaler1/gain/0", "dspctrl 1 0 5 0x00001a2b 0 1", "awdsp", "0", "-1000", "200") + ",\n" +
        entry("/awdsp/Scaler1/gain/1", "dspctrl 1 0 5 0x00001a2b 1 1", "awdsp", "37", "-1000", "200") + ",\n" +
        entry("/awdsp/Scaler1/gain/2", "dspctrl 1 0 5 0x00001a2b 2 1", "awdsp", "0", "-1000", "200") + ",\n" +
        entry("/awdsp/Mixer\\\\A/mute/0", "dspctrl 1 0 6 0xffffffff 0 1", "awdsp", "0", "0", "1");
    EXPECT_EQ(netlist->ZgetParameterDescription(), expected);

    // The core picks the processor target; a second module continues the text after ",\n".
    struct Case
    {
        int core;
        const char* target;
    };
    for (const Case& c : {Case{0, "vaze1"}, Case{1, "vaze2"}, Case{7, "vaze1"}})
    {
        ZDSPRaruzoviruNetlist::Ptr again(new ZDSPRaruzoviruNetlist());
        module->coreNumber = c.core;
        module->ZwriteNetlistParam(parameters, meters, again.get());
        const auto& text = again->ZgetParameterDescription();
        EXPECT_TRUE(text.startsWith("  {\n")) << c.core;
        EXPECT_EQ(text.indexOf("\"target\":\"" + juce::String(c.target) + "\""), text.indexOf("\"target\":\""))
            << c.core;
    }
}
