// The export of what a Tolmar processor runs: a design compiled and pushed to a loopback peer,
// presets as the processor's proxy holds them, saved as a schematic file that reopens with them.
#include "ZTolmarDSPTestSupport.h"
#include "ZTolmarProxyFixture.h"

#include "ids/ZDSPZorvanTargetCache.h"
#include "model/modules/ZDSPModuleComponent.h"
#include "model/modules/ZModulePreset.h"
#include "proxy/tolmar/ZTolmarDSPPhysicalDevice.h"

using namespace ztest;

namespace
{
// Adds a project and a temporary folder to the loopback fixture, for a design that is compiled,
// pushed and then saved to disk.
class ZTolmarDSPDeviceExportTest : public TolmarProxyFixture
{
protected:
    // The project's device is mapped to a processor that belongs to the base fixture, so the
    // project is released first.
    void TearDown() override
    {
        project.reset();
        TolmarProxyFixture::TearDown();
    }

    // The value of one parameter of one module's preset in a reopened schematic; void when none.
    static juce::var presetValue(ZSchematicContainer& schematic, juce::uint16 module, int preset)
    {
        // The cast gives null both for a missing module and for a child of another class; either
        // way the result is a void value.
        auto* component = dynamic_cast<ZCompilableComponent*>(schematic.ZgetChildComponent(module));
        const ZModulePreset* values = component != nullptr ? component->ZgetPreset(preset) : nullptr;
        juce::var value;
        if (values == nullptr || !values->ZgetValue(0, 1, 0, 2, value))
            return {};
        return value;
    }

    // Uses the same 0, 1, 0, 2 after the module as presetValue does, so a value written under
    // target(3) is the one read back for module 3.
    static juce::String target(juce::uint16 module)
    {
        return ZDSPZorvanParameterID::ZgenerateProtocolTargetString(ZTOLMAR_PROCESS_DSP, "SYSTEM", module, 0, 1, 0,
                                                                    2);
    }

    std::unique_ptr<ZProjectContainer> project;
    TempFolder folder;
};
} // namespace

TEST_F(ZTolmarDSPDeviceExportTest, TheProcessorsDesignReopensWithItsPresets)
{
    auto* proxy = discover();
    ASSERT_NE(proxy, nullptr);
    ZTolmarDSPPhysicalDevice physical(proxy);
    const juce::File file = folder.file("device.sxml");

    // Before the processor's design was read: nothing to export.
    EXPECT_FALSE(physical.ZexportDeviceSchamaticAndPresetToFile(file));
    EXPECT_TRUE(log->contains("ZTolmarDSPPhysicalDevice::ZexportDeviceSchamaticAndPresetToFile: cannot obtain "
                              "device schematic or preset data. operation aborted!"));
    // A refused export must not leave an empty file behind.
    EXPECT_FALSE(file.exists());

    project = ztolmar::newProject();
    auto* device = ztolmar::placeDevice(*project, ztolmar::fullDeviceID, "Core");
    ASSERT_NE(device, nullptr);
    ASSERT_TRUE(device->ZmapPhysicalDevice((juce::int64) peer->macKey()));
    ASSERT_TRUE(zdev::compileDevice(*device, project.get()).result) << log->text();
    juce::Array<ZPhysicalDevice*> pushed;
    juce::String message;
    ASSERT_TRUE(device->ZpushProjectToPhysicalDevice(pushed, true, true, message)) << message;
    // The image is checked only after the push has been worked off; the proxy has no design to
    // export before that.
    settle();
    ASSERT_GT(proxy->ZgetSchematicImage().ZgetBufferSize(), 0u);

    // Presets as the processor gives them: slot 5 opens with a target that does not decode,
    // slot 150 holds one value, slot 7 is enabled without values.
    auto& presets = proxy->ZgetPresetImage();
    presets.ZenablePreset(5, "Five", false);
    // This pair comes first on purpose: the export logs and drops it, and must still go on to the
    // -12 that follows in the same slot.
    presets.ZwriteNextPresetValue(5, "/XYZ/bad", 9);
    presets.ZwriteNextPresetValue(5, target(3), -12);
    presets.ZenablePreset(150, "High", false);
    presets.ZwriteNextPresetValue(150, target(3), 40);
    presets.ZenablePreset(7, "Empty", false);

    ASSERT_TRUE(physical.ZexportDeviceSchamaticAndPresetToFile(file)) << log->text();
    EXPECT_TRUE(log->contains("ZDSPTolmarPreset->ZobtainParamIDAndDateFromBuffer: Cannot decode target : /XYZ/bad"));

    // A new container, so whatever it holds can only have come from the file.
    auto reopened = ZcreateObjectAs<ZSchematicContainer>(130005, nullptr);
    ASSERT_NE(reopened, nullptr);
    ASSERT_TRUE(reopened->ZloadSchematicXML(file));
    EXPECT_EQ(presetValue(*reopened, 3, 5), juce::var(-12));
    EXPECT_EQ(presetValue(*reopened, 3, 150), juce::var(40));
    // Slot 7 was enabled but got no values, and after reopening it looks like slot 6, which was
    // never enabled.
    EXPECT_FALSE(reopened->ZhasPresetDefined(7));
    EXPECT_FALSE(reopened->ZhasPresetDefined(6));
}

// A pair is a target, a colon, a value and a closing semicolon. A target that does not decode
// costs only its own pair, while text that is no pair ends the reading: of the values 1 and 2
// around \"garbage\", only 1 arrives.
TEST(ZTolmarDSPPresetExport, PairsAreReadUpToTheFirstThatDoesNotParse)
{
    const struct
    {
        const char* name;
        const char* data;
        // The values expected, in the order of the pairs. \" +12dB\" gives 12 and \"x\" gives 0,
        // 99999999999 is held at 2147483647, and a pair without its semicolon gives nothing.
        std::vector<int> values;
    } cases[] = {
        {"values in order", "/DSP/G/3/0/1/0/2:7;/DSP/G/4/0/1/0/2:-8;", {7, -8}},
        {"undecodable target skipped", "/nope:1;/DSP/G/3/0/1/0/2:5;", {5}},
        {"value as atoi reads it", "/DSP/G/3/0/1/0/2: +12dB;/DSP/G/3/0/1/0/2:x;", {12, 0}},
        {"clamped", "/DSP/G/3/0/1/0/2:99999999999;", {2147483647}},
        {"ends at a broken pair", "/DSP/G/3/0/1/0/2:1;garbage/DSP/G/3/0/1/0/2:2;", {1}},
        {"no closing separator", "/DSP/G/3/0/1/0/2:1", {}},
        {"empty", "", {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new cache for each case, so no target decoded earlier can affect the result.
        ZDSPZorvanTargetCache targets(ZORVAN_DSP_TYPE_TOLMAR);
        std::vector<int> values;
        // The length is passed without the terminating null. The preset number 4 and the processor
        // ID 77 are handed through to the callback, which checks both.
        ZTolmarDSPPhysicalDevice::ZexportPresetPairs(
            4, (const unsigned char*) c.data, (juce::uint32) std::strlen(c.data), 77, targets,
            [&](juce::uint16 preset, ZDSPZorvanParameterID& id, int value)
            {
                EXPECT_EQ(preset, 4);
                EXPECT_EQ(id.ZgetDevicePhysicalID(), 77u);
                values.push_back(value);
            });
        EXPECT_EQ(values, c.values);
    }
}
