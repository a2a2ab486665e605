// The Varnello DSP device: its project element, compile (skips, failures, presets 0-69 and
// the verdict against what the processor holds), push (commands 13 and 14 with five values
// into the processor's Varnello DSP proxy, images released on every path), preset recall and
// schematic import.
#include "ZDeviceTestSupport.h"
#include "ZProjectTestSupport.h"
#include "ZProxyTestDoubles.h"
#include "core/ZDeviceFiles.h"
#include "core/ZInputText.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "model/devices/ZDSPSchematicChildren.h"
#include "model/varnello/ZVarnelloDSPDevice.h"
#include "model/project/ZProjectPresetContainer.h"
#include "model/modules/ZDSPIOModuleComponent.h"
#include "model/schematic/ZSchematicContainer.h"
#include "model/modules/ZCompilableComponent.h"
#include "model/modules/ZModulePreset.h"
#include "ids/varnello/ZDSPVarnelloNetlist.h"
#include "ids/varnello/ZDSPVarnelloPreset.h"
#include "ids/ZDSPZorvanParameterID.h"
#include "proxy/varnello/ZVarnelloPhysicalDevice.h"
#include "objects/ZIO.h"
#include "texts/ZLiteral.h"

namespace
{
using namespace zproj;

constexpr ZorvanObjectID varnelloID = 700000; // VD-440 in the built-in library
constexpr juce::uint64 processorID = 0x2020000000000077ull;

ZVarnelloDSPDevice* placeDevice(ZProjectContainer& project, const juce::String& name)
{
    if (ZDefinitionLibraryManager::ZgetDefinition((juce::uint32) varnelloID) == nullptr &&
        !ZDefinitionLibraryManager::ZloadDefinitionLibraries())
        return nullptr;
    return zdev::placeDeviceAs<ZVarnelloDSPDevice>(project, varnelloID, name);
}

ZSchematicContainer* schematicOf(ZVarnelloDSPDevice& device)
{
    return ZDSPSchematicChildren::ZgetFirstSchematic(device.children);
}

using zdev::Compiled;

// Compiled without device maps.
Compiled compile(ZVarnelloDSPDevice& device, ZorvanDSPNetlistModifiedType start = ZORVAN_NETLIST_NOT_JUDGED)
{
    return zdev::compileDevice(device, nullptr, start);
}

// A project with one device mapped to a registered Varnello processor that is online.
struct MappedDevice
{
    MappedDevice() : processor(processorID, "VD-1")
    {
        project = newProject();
        device = placeDevice(*project, "Hall");
        EXPECT_NE(device, nullptr);
        if (device != nullptr)
        {
            EXPECT_TRUE(device->ZmapPhysicalDevice((juce::int64) processorID));
            EXPECT_EQ(device->mappedPhysicalDevice, processor.device());
        }
        processor.proxy.ZsetProxyOnlineStatus(true);
    }

    ztest::RegisteredVarnelloDSP processor;
    std::unique_ptr<ZProjectContainer> project;
    ZVarnelloDSPDevice* device = nullptr;
};

struct ZVarnelloDSPDeviceTest : LogCapture, ::testing::Test
{
};

TEST_F(ZVarnelloDSPDeviceTest, ElementSavesOpensAndSavesTheSame)
{
    auto project = newProject();
    auto* device = placeDevice(*project, "Hall");
    ASSERT_NE(device, nullptr) << text();
    device->mappedPhysicalDeviceID = 77; // not present: kept and saved again
    device->controlIPText = "10.0.0.7";
    // The new processor's schematic, holding no module yet, has a canvas to drop modules on.
    ASSERT_NE(schematicOf(*device), nullptr);
    EXPECT_EQ(schematicOf(*device)->ZBaseContainer::width, 700);
    EXPECT_EQ(schematicOf(*device)->ZBaseContainer::height, 700);
    const juce::String first = write(*device);
    EXPECT_TRUE(first.startsWith("\n<VARNELLO_DEVICE"));
    EXPECT_TRUE(first.contains("<SCHEMATIC"));
    EXPECT_TRUE(first.contains(" CONTAINER_WIDTH=\"700\" CONTAINER_HEIGHT=\"700\""));
    EXPECT_TRUE(first.endsWith("</VARNELLO_DEVICE>"));

    auto element = ZInputText::ZparseXMLText(first);
    ASSERT_NE(element, nullptr);
    std::unique_ptr<ZVarnelloDSPDevice> copy(
        dynamic_cast<ZVarnelloDSPDevice*>(ZBaseObject::ZcreateObject(varnelloID, project.get(), nullptr)));
    ASSERT_NE(copy, nullptr);
    ASSERT_TRUE(copy->ZloadXML(element.get())) << text();
    EXPECT_EQ(copy->mappedPhysicalDeviceID, 77);
    EXPECT_EQ(copy->mappedPhysicalDevice, nullptr);
    EXPECT_NE(schematicOf(*copy), nullptr);
    EXPECT_EQ(write(*copy), first);
}

TEST_F(ZVarnelloDSPDeviceTest, UnmappedOrForeignProcessorsAreSkipped)
{
    auto project = newProject();
    auto* device = placeDevice(*project, "Hall");
    ASSERT_NE(device, nullptr);
    auto c = compile(*device);
    EXPECT_TRUE(c.result);
    EXPECT_FALSE(c.mapped);
    EXPECT_EQ(c.status, ZORVAN_RESULT_SKIPPED);
    EXPECT_EQ(device->compiledNetlist, nullptr);

    // A Tolmar processor is no mapping for this device: skipped on compile, refused on push.
    ztest::RegisteredTolmarDSP tolmar(0x5020000000000009ull, "T");
    ASSERT_TRUE(device->ZmapPhysicalDevice((juce::int64) 0x5020000000000009ull));
    c = compile(*device);
    EXPECT_TRUE(c.result);
    EXPECT_EQ(c.status, ZORVAN_RESULT_SKIPPED);
    juce::Array<ZPhysicalDevice*> pushed;
    juce::String message;
    EXPECT_FALSE(device->ZpushProjectToPhysicalDevice(pushed, false, false, message));
    EXPECT_EQ(message, ZLiteral::ZgetLiteral(12) + "Hall" + ZLiteral::ZgetLiteral(15) + "\n");
    EXPECT_TRUE(pushed.isEmpty());
    EXPECT_TRUE(tolmar.proxy.commands.empty());
}

TEST_F(ZVarnelloDSPDeviceTest, CompileFillsSeventyPresetSlotsAndLeavesNoTemporaryFile)
{
    MappedDevice m;
    ASSERT_NE(m.device, nullptr);
    auto& presets = *m.project->presetList;
    ASSERT_TRUE(presets.ZaddProjectPresetData(0, "Day", false));
    ASSERT_TRUE(presets.ZaddProjectPresetData(69, "Last slot", true));
    ASSERT_TRUE(presets.ZaddProjectPresetData(70, "Beyond", false));
    m.processor.proxy.ZsetProxyOnlineStatus(false);

    const auto c = compile(*m.device);
    ASSERT_TRUE(c.result) << c.message << text();
    EXPECT_TRUE(c.mapped);
    EXPECT_FALSE(c.online);
    EXPECT_EQ(c.physicalName, "VD-1");
    EXPECT_EQ(c.verdict, ZORVAN_NETLIST_NOT_JUDGED);
    ASSERT_NE(m.device->compiledPreset, nullptr);
    EXPECT_TRUE(m.device->compiledPreset->ZhasPreset(0));
    EXPECT_TRUE(m.device->compiledPreset->ZhasPreset(69));
    EXPECT_FALSE(m.device->compiledPreset->ZhasPreset(70));
    EXPECT_FALSE(m.device->compiledPreset->ZhasPreset(1));
    ASSERT_NE(m.device->compiledSchematic, nullptr);
    EXPECT_GT(m.device->compiledSchematic->ZgetBufferSize(), 0u);
    EXPECT_EQ(m.device->compiledNetlist->ZgetDeviceID(), processorID);
    EXPECT_FALSE(ZDeviceFiles::ZgetDeviceTemporaryFile(processorID, "Schematic.xml").exists());
}

TEST_F(ZVarnelloDSPDeviceTest, ADeviceWithoutSchematicFailsAndKeepsNoImages)
{
    MappedDevice m;
    ASSERT_NE(m.device, nullptr);
    while (!m.device->children.isEmpty())
        m.device->ZdeleteChild(m.device->children.getLast());
    const auto c = compile(*m.device);
    EXPECT_FALSE(c.result);
    EXPECT_EQ(c.status, ZORVAN_RESULT_FAILED);
    EXPECT_EQ(c.message, ZLiteral::ZgetLiteral(69) + "Hall\n");
    EXPECT_EQ(m.device->compiledNetlist, nullptr);
    EXPECT_EQ(m.device->compiledSchematic, nullptr);
}

TEST_F(ZVarnelloDSPDeviceTest, VerdictsAgainstWhatTheProcessorHolds)
{
    struct Case
    {
        const char* change;
        int changedPreset; // -1: none
        ZorvanDSPNetlistModifiedType start;
        ZorvanDSPNetlistModifiedType verdict;
    };
    const Case cases[] = {
        {"nothing", -1, ZORVAN_NETLIST_NOT_JUDGED, ZORVAN_NETLIST_UNCHANGED},
        {"preset 5", 5, ZORVAN_NETLIST_NOT_JUDGED, ZORVAN_NETLIST_MODIFIED},
        {"preset 80 (not held)", 80, ZORVAN_NETLIST_NOT_JUDGED, ZORVAN_NETLIST_UNCHANGED},
        // An earlier verdict of 2 stands.
        {"nothing, 2 on entry", -1, ZORVAN_NETLIST_MODIFIED, ZORVAN_NETLIST_MODIFIED},
    };
    for (const auto& c : cases)
    {
        MappedDevice m;
        ASSERT_NE(m.device, nullptr);
        const auto first = compile(*m.device);
        ASSERT_TRUE(first.result) << first.message;
        ASSERT_TRUE(m.processor.scriptDesign(*m.device->compiledNetlist, *m.device->compiledSchematic,
                                             *m.device->compiledPreset))
            << text();
        if (c.changedPreset >= 0)
        {
            ASSERT_TRUE(m.project->presetList->ZaddProjectPresetData((juce::uint16) c.changedPreset, "New", false));
        }
        const auto second = compile(*m.device, c.start);
        ASSERT_TRUE(second.result) << c.change << second.message;
        EXPECT_TRUE(second.online) << c.change;
        EXPECT_EQ(second.verdict, c.verdict) << c.change;
    }

}

TEST_F(ZVarnelloDSPDeviceTest, PushHandsFiveValuesToTheProxyAndReleasesTheImages)
{
    for (const bool force : {false, true})
    {
        MappedDevice m;
        ASSERT_NE(m.device, nullptr);
        ASSERT_TRUE(compile(*m.device).result);
        ZDSPZorvanNetlist::Ptr netlist = m.device->compiledNetlist;
        ZDSPZorvanSchematic::Ptr schematic = m.device->compiledSchematic;
        ZDSPZorvanPreset::Ptr preset = m.device->compiledPreset;
        ZDSPZorvan3rdPartyControlConfig::Ptr config = m.device->compiled3rdPartyConfig;

        juce::Array<ZPhysicalDevice*> pushed;
        juce::String message;
        ASSERT_TRUE(m.device->ZpushProjectToPhysicalDevice(pushed, force, true, message)) << message;
        EXPECT_TRUE(message.isEmpty());
        ASSERT_EQ(pushed.size(), 1);
        EXPECT_EQ(pushed[0], m.processor.device());
        ASSERT_EQ(m.processor.proxy.commands.size(), 1u);
        const auto& command = m.processor.proxy.commands[0];
        EXPECT_EQ(command.mode, Z_PROXY_MODE_POOLED);
        EXPECT_EQ(command.code, force ? 14 : 13);
        ASSERT_EQ(command.values.size(), 5u);
        EXPECT_EQ(command.values[0].getObject(), netlist.get());
        EXPECT_EQ(command.values[1].getObject(), schematic.get());
        EXPECT_EQ(command.values[2].getObject(), preset.get());
        EXPECT_EQ(command.values[3].getObject(), config.get());
        EXPECT_EQ(command.values[4].toString(), "Hall");
        // Not ready until the proxy reports the load.
        EXPECT_EQ(m.processor.device()->ZgetReadyStatus(), Z_DEVICE_NO_CONFIGURATION);
        EXPECT_EQ(m.processor.proxy.ZgetReadyStatus(), Z_DEVICE_NO_CONFIGURATION);
        EXPECT_EQ(m.device->compiledNetlist, nullptr);
        EXPECT_EQ(m.device->compiledPreset, nullptr);

        // Nothing to push without a new compile.
        message.clear();
        EXPECT_FALSE(m.device->ZpushProjectToPhysicalDevice(pushed, force, true, message));
        EXPECT_EQ(message, ZLiteral::ZgetLiteral(68) + "Hall\n");
        EXPECT_EQ(m.processor.proxy.commands.size(), 1u);
    }
}

TEST_F(ZVarnelloDSPDeviceTest, ARefusedLoadKeepsTheProcessorStatusAndSaysSo)
{
    MappedDevice m;
    ASSERT_NE(m.device, nullptr);
    ASSERT_TRUE(compile(*m.device).result);
    m.processor.proxy.defaultAnswer = false;
    const auto before = m.processor.device()->ZgetReadyStatus();
    juce::Array<ZPhysicalDevice*> pushed;
    juce::String message;
    EXPECT_FALSE(m.device->ZpushProjectToPhysicalDevice(pushed, false, true, message));
    EXPECT_EQ(message, ZLiteral::ZgetLiteral(67) + "Hall\n");
    EXPECT_EQ(m.processor.device()->ZgetReadyStatus(), before);
    EXPECT_EQ(m.device->compiledNetlist, nullptr);
}

TEST_F(ZVarnelloDSPDeviceTest, PresetRecallOnlineGoesToTheProxy)
{
    MappedDevice m;
    ASSERT_NE(m.device, nullptr);
    EXPECT_TRUE(m.device->ZactivateDevicePreset(true, 4, "Evening"));
    ASSERT_EQ(m.processor.proxy.commands.size(), 1u);
    EXPECT_EQ(m.processor.proxy.commands[0].code, 21);
    EXPECT_EQ((int) m.processor.proxy.commands[0].values[0], 4);

    // Unmapped: nothing to recall, which is no failure.
    m.device->ZunMapPhysicalDevice();
    EXPECT_TRUE(m.device->ZactivateDevicePreset(true, 4, "Evening"));
    EXPECT_EQ(m.processor.proxy.commands.size(), 1u);
}

TEST_F(ZVarnelloDSPDeviceTest, ImportKeepsTheOldDesignUnlessItSuits)
{
    auto project = newProject();
    auto* device = placeDevice(*project, "Hall");
    ASSERT_NE(device, nullptr);
    auto* original = schematicOf(*device);
    ASSERT_NE(original, nullptr);
    const juce::File folder = juce::File::createTempFile("varnello-import");
    ASSERT_TRUE(folder.createDirectory());
    const juce::File design = folder.getChildFile("design.xml");
    ASSERT_TRUE(device->ZexportSchematic(design));

    // Another DSP type: message 261, the old schematic stays.
    juce::String exported = readFile(design);
    const juce::File foreign = folder.getChildFile("foreign.xml");
    ASSERT_TRUE(foreign.replaceWithText(exported.replace("DSP_TYPE=\"0\"", "DSP_TYPE=\"1\"")));
    juce::String error;
    if (exported.contains("DSP_TYPE=\"0\""))
    {
        EXPECT_FALSE(device->ZimportSchematic(foreign, error));
        EXPECT_EQ(error, ZLiteral::ZgetLiteral(261));
        EXPECT_EQ(schematicOf(*device), original);
    }

    // An unreadable file: message 260.
    const juce::File broken = folder.getChildFile("broken.xml");
    ASSERT_TRUE(broken.replaceWithText("<nothing"));
    EXPECT_FALSE(device->ZimportSchematic(broken, error));
    EXPECT_EQ(error, ZLiteral::ZgetLiteral(260));
    EXPECT_EQ(schematicOf(*device), original);

    // The device's own design is taken.
    EXPECT_TRUE(device->ZimportSchematic(design, error)) << error;
    EXPECT_NE(schematicOf(*device), nullptr);
    EXPECT_EQ(device->children.size(), 1);

    // A device without a definition takes no design.
    ZVarnelloDSPDevice bare;
    EXPECT_FALSE(bare.ZimportSchematic(design, error));
    EXPECT_EQ(error, ZLiteral::ZgetLiteral(140));
    EXPECT_TRUE(bare.children.isEmpty());
    folder.deleteRecursively();
}

TEST_F(ZVarnelloDSPDeviceTest, ALoadedElementMapsToAKnownProcessor)
{
    MappedDevice m;
    ASSERT_NE(m.device, nullptr);
    auto element = ZInputText::ZparseXMLText(write(*m.device));
    ASSERT_NE(element, nullptr);
    auto other = newProject();
    std::unique_ptr<ZVarnelloDSPDevice> copy(
        dynamic_cast<ZVarnelloDSPDevice*>(ZBaseObject::ZcreateObject(varnelloID, other.get(), nullptr)));
    ASSERT_NE(copy, nullptr);
    ASSERT_TRUE(copy->ZloadXML(element.get()));
    EXPECT_EQ(copy->mappedPhysicalDevice, m.processor.device());
}

TEST_F(ZVarnelloDSPDeviceTest, PointLabelsReachTheSchematicsIOModules)
{
    auto project = newProject();
    auto* device = placeDevice(*project, "Hall");
    ASSERT_NE(device, nullptr);
    ZIO* input = zdev::firstAudioInput(*device);
    ASSERT_NE(input, nullptr);
    // The audio input and output modules as the user drops them.
    auto* schematic = schematicOf(*device);
    ASSERT_NE(schematic, nullptr);
    ASSERT_TRUE(zdev::addAudioIOModules(*schematic));

    juce::String label = "Lectern";
    EXPECT_TRUE(device->ZtriggerConnectivityComponentLabelChange(true, device, input, false, label));
    EXPECT_EQ(input->label, "Lectern");
    EXPECT_TRUE(device->ZtriggerConnectivityComponentPostLabelChangeProcessing(true, device, input, label));
    EXPECT_TRUE(zdev::audioSourceShows(*schematicOf(*device), "Lectern"));

    // A blank label clears the point's own.
    juce::String blank = "  ";
    EXPECT_TRUE(device->ZtriggerConnectivityComponentLabelChange(true, device, input, false, blank));
    EXPECT_EQ(input->label, "");
}
} // namespace

namespace
{
TEST_F(ZVarnelloDSPDeviceTest, TheProjectCompileJudgesTheDeviceAndItsPushLoadsIt)
{
    MappedDevice m;
    ASSERT_NE(m.device, nullptr);
    CompileOutputs out;
    ASSERT_TRUE(out.compile(*m.project)) << out.message << text();
    ASSERT_EQ(out.devices, juce::Array<ZBaseDevice*>({m.device}));
    EXPECT_TRUE(out.mapped[0] && out.online[0]);
    EXPECT_EQ(out.physicalNames[0], "VD-1");
    EXPECT_EQ(out.verdicts[0], ZORVAN_NETLIST_MODIFIED); // the processor holds nothing yet
    juce::Array<ZPhysicalDevice*> pushed;
    juce::String message;
    ASSERT_TRUE(m.device->ZpushProjectToPhysicalDevice(pushed, false, true, message)) << message;
    EXPECT_EQ(m.processor.proxy.commands.size(), 1u);

    // Unmapped, the project compile skips it.
    m.device->ZunMapPhysicalDevice();
    CompileOutputs skipped;
    EXPECT_TRUE(skipped.compile(*m.project)) << skipped.message;
    EXPECT_TRUE(skipped.mapped.isEmpty() || !skipped.mapped[0]);
}
} // namespace

namespace
{
// The used entries of a netlist before its first unused one.
int usedEntries(ZDSPVarnelloNetlist& netlist)
{
    ZDSPZorvanParameterID parameter;
    int n = 0;
    while (n < 4094 && netlist.ZobtainParamIDFromIndex((juce::uint32) n, parameter))
        ++n;
    return n;
}

TEST_F(ZVarnelloDSPDeviceTest, ExportReopensAsTheProcessorsSchematicWithItsPresets)
{
    MappedDevice m;
    ASSERT_NE(m.device, nullptr);
    auto* device = m.processor.device();
    ASSERT_NE(device, nullptr);
    const juce::TemporaryFile target(".sxml");

    // Before the processor was read: nothing to export, no file.
    EXPECT_FALSE(device->ZexportDeviceSchamaticAndPresetToFile(target.getFile()));
    EXPECT_TRUE(contains("cannot obtain device schematic or preset data. operation aborted!"));
    EXPECT_FALSE(target.getFile().exists());

    ASSERT_TRUE(compile(*m.device).result) << text();
    auto* netlist = dynamic_cast<ZDSPVarnelloNetlist*>(m.device->compiledNetlist.get());
    ASSERT_NE(netlist, nullptr);
    const int entries = usedEntries(*netlist);
    ASSERT_GE(entries, 1);
    ZDSPZorvanParameterID first;
    ASSERT_TRUE(netlist->ZobtainParamIDFromIndex(0, first));

    // Entry 0 holds 0xFFFFFFFF in preset 2, is outside preset 3 and holds 77 in preset 4.
    ZDSPVarnelloPreset::Ptr preset = new ZDSPVarnelloPreset();
    preset->ZinitializePresetHeader(processorID);
    for (const int slot : {2, 3, 4})
        ASSERT_TRUE(preset->ZenablePreset((juce::uint16) slot, "Preset", false));
    for (int i = 0; i < entries; ++i)
    {
        preset->ZwriteNextPresetValue(2, i == 0 ? -1 : 100 + i);
        if (i == 0)
            preset->ZwriteNextDisabledPresetValue(3);
        else
            preset->ZwriteNextPresetValue(3, 5);
        preset->ZwriteNextPresetValue(4, 77);
    }
    preset->ZgenerateAllHash();
    ASSERT_TRUE(m.processor.scriptDesign(*netlist, *m.device->compiledSchematic, *preset)) << text();

    ASSERT_TRUE(device->ZexportDeviceSchamaticAndPresetToFile(target.getFile())) << text();
    int lines = 0;
    for (const auto& line : juce::StringArray::fromLines(text()))
        lines += line.contains("Varnello DSP Parameter: Protocol Type: ") ? 1 : 0;
    EXPECT_EQ(lines, entries);

    auto reopened = ZcreateObjectAs<ZSchematicContainer>(130005, nullptr);
    ASSERT_NE(reopened, nullptr);
    ASSERT_TRUE(reopened->ZloadSchematicXML(target.getFile())) << text();
    // The value of a parameter in a preset of the reopened schematic, or void.
    const auto valueIn = [&](int presetID, ZDSPZorvanParameterID& p)
    {
        juce::var value;
        auto* module = dynamic_cast<ZCompilableComponent*>(reopened->ZgetChildComponent(p.ZgetModulePermID()));
        ZModulePreset* held = module != nullptr ? module->ZgetPreset(presetID) : nullptr;
        if (held != nullptr)
            held->ZgetValue(p.ZgetDSPModType(), p.ZgetDSPChannelID(), p.ZgetDSPAuxID(), p.ZgetDSPParamID(), value);
        return value;
    };
    EXPECT_EQ(valueIn(2, first), juce::var(-1));
    EXPECT_TRUE(valueIn(3, first).isVoid());
    EXPECT_EQ(valueIn(4, first), juce::var(77));
}

TEST_F(ZVarnelloDSPDeviceTest, ExportNeedsAVarnelloProcessorAndReadableSchematic)
{
    const juce::TemporaryFile target(".sxml");
    ZVarnelloDSPPhysicalDevice alone(nullptr);
    EXPECT_FALSE(alone.ZexportDeviceSchamaticAndPresetToFile(target.getFile()));
    EXPECT_TRUE(contains("ZVarnelloDSPPhysicalDevice::ZexportDeviceSchamaticAndPresetToFile: error creating "
                         "schematic. Operation aborted!"));

    MappedDevice m;
    ASSERT_TRUE(compile(*m.device).result) << text();
    ZDSPZorvanSchematic::Ptr broken = new ZDSPZorvanSchematic();
    broken->ZsetDeviceID(processorID, {}, ZDSPZorvanSchematic::C_noPowerOnPreset);
    const char junk[] = "not a schematic";
    std::memcpy(broken->ZcreateSchematicBuffer(sizeof(junk)), junk, sizeof(junk));
    broken->ZgenerateHash();
    ASSERT_TRUE(m.processor.scriptDesign(*m.device->compiledNetlist, *broken, *m.device->compiledPreset));
    EXPECT_FALSE(m.processor.device()->ZexportDeviceSchamaticAndPresetToFile(target.getFile()));
    EXPECT_TRUE(contains("Error updating schamatic with current value. operation aborted!"));
    EXPECT_FALSE(target.getFile().exists());
}
} // namespace
