// A Tolmar DSP processor from its library template to its four compiled images: option cards
// in slots, wired modules in its schematic, mapped to a registered processor, through the
// project compile, again, and again after saving and reopening the project.
#include "ZProxyTestDoubles.h"
#include "ZTolmarDSPTestSupport.h"
#include "modules/ZDSPModuleTestSupport.h"
#include "core/ZUtility.h"
#include "ids/ZImageFile.h"
#include "model/modules/ZDSPPhysicalIOCardComponent.h"
#include "model/controllogic/ZCTLModuleComponent.h"
#include "model/controllogic/ZControlSchematicContainer.h"
#include "ids/ZDSPZorvanParameterID.h"
#include "core/ZSystemSetting.h"

using namespace ztolmar;

namespace
{
constexpr juce::uint64 processorID = 0x5020000000000301ull;
constexpr int slotProperty = 114; // slot 1; the next slots follow
constexpr int tolmarAudioInput = 116, tolmarAudioOutput = 117;
constexpr juce::uint16 showPresetID = 3;

// Puts the board of the name into the slot (from 0) as the property editor does: by the
// choice's shown text.
bool putCard(ZTolmarDSPDevice& device, int slot, const juce::String& board)
{
    const auto* definition = device.zgetDefinition();
    if (definition == nullptr)
        return false;
    const int at = definition->ZgetSlotChoiceNames(slot, 0).indexOf(board);
    if (at < 0)
        return false;
    juce::var text(definition->ZgetSlotChoiceDescriptions(slot, 0)[at]);
    return device.ZsetProperty((ZorvanPropertyID) (slotProperty + slot), text);
}

// What the project compile leaves with the device: the digests of its four images and the
// figures a user relies on.
struct Images
{
    juce::String netlist, schematic, presets, thirdParty;
    // The netlist's parameter area (target/value pairs) and the text of one preset slot.
    juce::String parameters, parameterDigest, showPreset;
    juce::uint32 modules = 0, netlistBytes = 0;
    juce::uint64 netlistDevice = 0, schematicDevice = 0, presetDevice = 0;
    juce::String schematicText;

    bool sameBytes(const Images& other) const
    {
        return netlist == other.netlist && schematic == other.schematic && presets == other.presets &&
               thirdParty == other.thirdParty && parameterDigest == other.parameterDigest;
    }
};

Images compileProject(ZProjectContainer& project, ZTolmarDSPDevice& device)
{
    zproj::CompileOutputs out;
    Images images;
    const bool ok = out.compile(project);
    EXPECT_TRUE(ok) << out.message;
    EXPECT_EQ(out.devices, juce::Array<ZBaseDevice*>({&device}));
    if (!ok || out.devices.size() != 1)
        return images;
    EXPECT_TRUE(out.mapped[0] && out.online[0]);
    EXPECT_EQ(out.physicalNames[0], "DSP-1");
    if (device.compiledNetlist == nullptr || device.compiledSchematic == nullptr || device.compiledPreset == nullptr ||
        device.compiled3rdPartyConfig == nullptr)
    {
        ADD_FAILURE() << "an image is missing";
        return images;
    }
    auto& netlist = *device.compiledNetlist;
    images.netlist = netlist.ZgenerateHash();
    images.netlistDevice = netlist.ZgetDeviceID();
    // The module counts as the processor reads them from the image's core headers.
    ZDSPTolmarNetlist readBack;
    readBack.ZinitializeNetlistHeader(netlist.ZgetDeviceID(), netlist.ZgetNumOfCores());
    EXPECT_TRUE(readBack.ZloadFromMemoryBuffer(netlist.ZgetBuffer(), netlist.ZgetFilledSize()));
    for (juce::uint32 core = 0; core < netlist.ZgetNumOfCores(); ++core)
    {
        images.modules += readBack.ZgetModuleCount(core);
        images.netlistBytes += netlist.ZgetNetlistPos(core);
    }
    const unsigned char* area =
        netlist.ZgetBuffer() + netlist.ZgetCoreAreaSize() + ZDSPTolmarNetlist::C_parameterAreaOffset;
    images.parameters = juce::String::fromUTF8((const char*) area, (int) netlist.ZgetParameterAreaPosition());
    images.parameterDigest = ZImageFile::ZgenerateDigest(area, netlist.ZgetParameterAreaPosition());
    juce::uint32 slotSize = 0;
    if (const unsigned char* slot = device.compiledPreset->ZgetFilledPresetBuffer(showPresetID, slotSize))
        images.showPreset = juce::String::fromUTF8((const char*) slot + ZDSPTolmarPreset::C_headerSize,
                                                   (int) device.compiledPreset->ZgetDataLength(showPresetID));
    images.schematic = device.compiledSchematic->ZgetHash();
    images.schematicDevice = device.compiledSchematic->ZgetDeviceID();
    images.schematicText = juce::String::fromUTF8((const char*) device.compiledSchematic->ZgetBuffer(),
                                                  (int) device.compiledSchematic->ZgetBufferSize());
    device.compiledPreset->ZgenerateAllHash();
    for (int id = 0; id < ZTolmarDSPDevice::C_numPresetSlots; ++id)
        images.presets << device.compiledPreset->ZgetHash((juce::uint16) id) << ";";
    images.presetDevice = device.compiledPreset->ZgetDeviceID();
    images.thirdParty = device.compiled3rdPartyConfig->ZgenerateHash();
    return images;
}

ZDSPPhysicalIOCardComponent* cardIn(ZSchematicContainer& schematic, juce::uint32 slot, bool input)
{
    for (auto* child : schematic.children)
        if (auto* card = dynamic_cast<ZDSPPhysicalIOCardComponent*>(child))
            if (card->slotNumber == slot && card->inputCard == input)
                return card;
    return nullptr;
}

// A module of a built-in definition with one channel, added to the schematic as the editor adds
// it.
ZDSPCompilableComponent* addModule(ZSchematicContainer& schematic, int definitionID)
{
    std::unique_ptr<ZBaseObject> object(ZBaseObject::ZcreateObject(definitionID, &schematic, nullptr));
    auto* module = dynamic_cast<ZDSPCompilableComponent*>(object.get());
    if (module == nullptr)
        return nullptr;
    module->numInputGroups = 1;
    module->numOutputGroups = 1;
    module->ZreConstructIOPointsFromDefinition();
    if (!schematic.ZaddChild(std::move(object)))
        return nullptr;
    return module;
}

// The place of the first point of a list standing for a physical channel (or of the first other
// point), or -1.
int firstPoint(const juce::OwnedArray<ZIO>& points, bool physical)
{
    for (int i = 0; i < points.size(); ++i)
        if (points[i] != nullptr &&
            (points[i]->ioType >= Z_IO_PHYSICAL_AUDIO && points[i]->ioType <= Z_IO_PHYSICAL_CONTROL) == physical)
            return i;
    return -1;
}
// A processor placed in the project, mapped to the registered one, with an analog input card in
// slot 1 and an output card in slot 2; then card channel 1 -> audio input module -> gain -> PEQ
// -> audio output module -> card channel 1.
struct Chain
{
    ZTolmarDSPDevice* device = nullptr;
    ZSchematicContainer* schematic = nullptr;
    ZDSPPhysicalIOCardComponent *inputCard = nullptr, *outputCard = nullptr;
    ZDSPCompilableComponent *input = nullptr, *gain = nullptr, *peq = nullptr, *output = nullptr;

    testing::AssertionResult place(ZProjectContainer& project, ZPhysicalDevice* processor)
    {
        device = placeDevice(project, fullDeviceID, "Main");
        if (device == nullptr || !mapTo(*device, processor, processorID))
            return testing::AssertionFailure() << "not placed and mapped";
        if (!putCard(*device, 0, "ANALOG_IN_4") || !putCard(*device, 1, "ANALOG_OUT_4"))
            return testing::AssertionFailure() << "cards not put";
        schematic = schematicOf(*device);
        if (schematic == nullptr)
            return testing::AssertionFailure() << "no schematic";
        inputCard = cardIn(*schematic, 1, true);
        outputCard = cardIn(*schematic, 2, false);
        if (inputCard == nullptr || outputCard == nullptr)
            return testing::AssertionFailure() << "cards not in the schematic";
        return testing::AssertionSuccess();
    }

    testing::AssertionResult wire()
    {
        input = addModule(*schematic, tolmarAudioInput);
        gain = addModule(*schematic, zdsp::C_gain);
        peq = addModule(*schematic, zdsp::C_peq);
        output = addModule(*schematic, tolmarAudioOutput);
        if (input == nullptr || gain == nullptr || peq == nullptr || output == nullptr)
            return testing::AssertionFailure() << "modules not added";
        const bool wired = zdsp::wire(*inputCard, 0, *input, firstPoint(input->inputPoints, true)) != nullptr &&
                           zdsp::wire(*input, firstPoint(input->outputPoints, false), *gain, 0) != nullptr &&
                           zdsp::wire(*gain, 0, *peq, 0) != nullptr &&
                           zdsp::wire(*peq, 0, *output, firstPoint(output->inputPoints, false)) != nullptr &&
                           zdsp::wire(*output, firstPoint(output->outputPoints, true), *outputCard, 0) != nullptr;
        return wired ? testing::AssertionSuccess() : testing::AssertionFailure() << "not wired";
    }
};
} // namespace

TEST(ZTolmarDSPEndToEnd, SameDesignGivesTheSameImagesAlsoAfterSaveAndReopen)
{
    LogCapture log;
    Boxes boxes;
    ztest::TempFolder folder;
    const juce::File file = folder.file("Venue.pjxml");
    ztest::RegisteredTolmarDSP processor(processorID, "DSP-1");
    processor.proxy.ZsetProxyOnlineStatus(true);

    Images compiled;
    {
        auto project = newProject();
        project->ZsetName("Venue");
        Chain chain;
        ASSERT_TRUE(chain.place(*project, processor.device())) << log.text();
        auto* device = chain.device;

        // The template with its cards alone, for comparison.
        const Images bare = compileProject(*project, *device);
        ASSERT_FALSE(bare.netlist.isEmpty()) << log.text();

        // Card channel 1 -> audio input module -> gain -> PEQ -> audio output module -> card channel 1.
        ASSERT_TRUE(chain.wire()) << log.text();
        auto* gain = chain.gain;
        auto* peq = chain.peq;

        // A project preset that both processing modules store, with values of their own.
        ASSERT_TRUE(project->presetList->ZaddProjectPresetData(showPresetID, "Show", false));
        ASSERT_TRUE(gain->ZsetCurrentValue(0, 0, 0, 1, juce::var(-123)));
        ASSERT_TRUE(gain->ZsetCurrentValueToPreset(showPresetID));
        ASSERT_TRUE(gain->ZsetCurrentValue(0, 0, 0, 1, juce::var(-77)));
        ASSERT_TRUE(peq->ZsetCurrentValueToPreset(showPresetID));

        compiled = compileProject(*project, *device);
        ASSERT_FALSE(compiled.netlist.isEmpty()) << log.text();
        // The parameter entries hold the current values, the preset the stored ones.
        const juce::String gainTarget =
            "/DSP/" + gain->moduleDefinition->name + "/" + juce::String(gain->componentID) + "/0/0/0/1";
        EXPECT_TRUE(compiled.parameters.contains(gainTarget + ":-77")) << compiled.parameters.substring(0, 2000);
        EXPECT_TRUE(compiled.parameters.contains("/DSP/" + peq->moduleDefinition->name + "/" +
                                                 juce::String(peq->componentID) + "/"));
        EXPECT_TRUE(compiled.showPreset.contains(gainTarget + ":-123")) << compiled.showPreset.substring(0, 2000);
        EXPECT_TRUE(compiled.showPreset.contains("/DSP/" + peq->moduleDefinition->name + "/"));
        EXPECT_EQ(bare.showPreset, "");
        // The netlist counts and holds the four wired modules' records beside the template's.
        EXPECT_EQ(compiled.modules, bare.modules + 4);
        EXPECT_GT(compiled.netlistBytes, bare.netlistBytes);
        EXPECT_NE(compiled.netlist, bare.netlist);
        EXPECT_NE(compiled.schematic, bare.schematic);
        // Every image is made for the mapped processor.
        EXPECT_EQ(compiled.netlistDevice, processorID);
        EXPECT_EQ(compiled.schematicDevice, processorID);
        EXPECT_EQ(compiled.presetDevice, processorID);
        for (const auto& digest : {compiled.netlist, compiled.schematic, compiled.thirdParty})
            EXPECT_EQ(digest.length(), 32);

        // Same design, same bytes.
        const Images again = compileProject(*project, *device);
        EXPECT_TRUE(again.sameBytes(compiled)) << "netlist " << compiled.netlist << " / " << again.netlist
                                               << ", schematic " << compiled.schematic << " / " << again.schematic;

        ASSERT_TRUE(project->ZsaveProjectXML(file)) << log.text();
    }

    auto opened = ZProjectFile::ZopenProjectFile(file);
    ASSERT_NE(opened, nullptr) << log.text();
    auto* device = dynamic_cast<ZTolmarDSPDevice*>(opened->children[0]);
    ASSERT_NE(device, nullptr);
    // Opening maps the device to its processor again.
    EXPECT_EQ(device->mappedPhysicalDevice, processor.device());
    const Images reopened = compileProject(*opened, *device);
    EXPECT_EQ(reopened.modules, compiled.modules);
    EXPECT_EQ(reopened.parameters, compiled.parameters);
    EXPECT_EQ(reopened.showPreset, compiled.showPreset);
    EXPECT_TRUE(reopened.sameBytes(compiled))
        << "netlist " << compiled.netlist << " / " << reopened.netlist << ", schematic " << compiled.schematic << " / "
        << reopened.schematic << ", presets equal " << (int) (compiled.presets == reopened.presets)
        << ", third party equal " << (int) (compiled.thirdParty == reopened.thirdParty) << log.text();
    if (compiled.schematic != reopened.schematic)
        ADD_FAILURE() << compiled.schematicText.substring(0, 3000) << "\n----\n"
                      << reopened.schematicText.substring(0, 3000);
}

// Third-party names given through the project, as the naming dialog gives them, compile into the
// third-party image, one record a name in each module's list order; the same records come back
// after saving and reopening, and the reopened device knows its names and their count.
TEST(ZTolmarDSPEndToEnd, ThirdPartyNamesCompileIntoTheImageAlsoAfterReopen)
{
    LogCapture log;
    Boxes boxes;
    ztest::TempFolder folder;
    const juce::File file = folder.file("Names.pjxml");
    ztest::RegisteredTolmarDSP processor(processorID, "DSP-1");
    processor.proxy.ZsetProxyOnlineStatus(true);

    auto records = [](ZTolmarDSPDevice& device)
    {
        juce::StringArray names;
        const unsigned char* image = device.compiled3rdPartyConfig->ZgetBuffer();
        for (int i = 0; i < device.compiled3rdPartyConfig->ZgetNumOfConfig(); ++i)
            names.add(ZUtility::ZcreateStringFromCharArray(image + 2 + 128 * i, 33) + "@" +
                      ZUtility::ZcreateStringFromCharArray(image + 2 + 128 * i + 48, 64));
        return names;
    };

    Images compiled;
    juce::StringArray written;
    {
        auto project = newProject();
        Chain chain;
        ASSERT_TRUE(chain.place(*project, processor.device())) << log.text();
        auto* device = chain.device;
        ASSERT_TRUE(chain.wire()) << log.text();
        auto* gain = chain.gain;
        auto* peq = chain.peq;
        const Images unnamed = compileProject(*project, *device);
        EXPECT_EQ(device->compiled3rdPartyConfig->ZgetNumOfConfig(), 0);

        auto name = [&](ZDSPModuleComponent& module, int key, juce::String text)
        {
            return project->ZpropagateParentSet3rdPartyControlConfigRequest(key, device->componentID,
                                                                            module.componentID, text);
        };
        // Gain's level and mute on channel 0; the PEQ's band 16 gain and band 1 type, whose keys
        // (0x0F02, 0x0004) share a place in the module's name table: the latest comes first.
        ASSERT_TRUE(name(*gain, 1, "Level"));
        ASSERT_TRUE(name(*gain, 2, "Mute"));
        ASSERT_TRUE(name(*peq, 0x0F02, "Band 16 gain"));
        ASSERT_TRUE(name(*peq, 0x0004, "Band 1 type"));
        EXPECT_FALSE(name(*peq, 0x0102, "level")); // a device's names are unique whatever the case
        EXPECT_EQ(device->Zget3rdPartyControlConfigCount(), 4);

        compiled = compileProject(*project, *device);
        ASSERT_FALSE(compiled.thirdParty.isEmpty()) << log.text();
        EXPECT_NE(compiled.thirdParty, unnamed.thirdParty);
        written = records(*device);
        const auto gainID = juce::String(gain->componentID), peqID = juce::String(peq->componentID);
        juce::StringArray expected;
        expected.add("Level@/DSP/GAIN___0/" + gainID + "/0/0/0/1");
        expected.add("Mute@/DSP/GAIN___0/" + gainID + "/0/0/0/2");
        expected.add("Band 1 type@/DSP/PEQ____0/" + peqID + "/0/0/0/4");
        expected.add("Band 16 gain@/DSP/PEQ____0/" + peqID + "/0/0/15/2");
        EXPECT_EQ(written, expected) << written.joinIntoString(", ");
        EXPECT_TRUE(compileProject(*project, *device).sameBytes(compiled));
        ASSERT_TRUE(project->ZsaveProjectXML(file)) << log.text();
    }

    auto opened = ZProjectFile::ZopenProjectFile(file);
    ASSERT_NE(opened, nullptr) << log.text();
    auto* device = dynamic_cast<ZTolmarDSPDevice*>(opened->children[0]);
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->Zget3rdPartyControlConfigCount(), 4);
    juce::String taken("mute");
    EXPECT_FALSE(device->Zcheck3rdPartyControlConfigName(taken));
    const Images reopened = compileProject(*opened, *device);
    EXPECT_EQ(reopened.thirdParty, compiled.thirdParty);
    EXPECT_EQ(records(*device), written);
    EXPECT_TRUE(reopened.sameBytes(compiled)) << log.text();

    // Deleting the PEQ from the schematic gives its names back to the device.
    auto* schematic = schematicOf(*device);
    ASSERT_NE(schematic, nullptr);
    ZDSPModuleComponent* peq = nullptr;
    for (auto* child : schematic->children)
        if (auto* module = dynamic_cast<ZDSPModuleComponent*>(child))
            if (module->ZgetModuleDefinitionName() == "PEQ____0")
                peq = module;
    ASSERT_NE(peq, nullptr);
    ASSERT_NE(schematic->ZremoveChild(peq), nullptr);
    EXPECT_EQ(device->Zget3rdPartyControlConfigCount(), 2);
    juce::String freed("band 1 TYPE");
    EXPECT_TRUE(device->Zcheck3rdPartyControlConfigName(freed));
}

// The project's control logic compiled with the processor that runs it: the blocks are sequenced
// and get their buffer IDs, the control-logic file is written, a bound I/O block learns the
// processor's ID, and every block value lands as a "/CTL/" entry in the netlist; the same after
// saving and reopening the project.
TEST(ZTolmarDSPEndToEnd, ControlLogicGoesIntoTheControllerNetlistAlsoAfterReopen)
{
    LogCapture log;
    Boxes boxes;
    ztest::TempFolder folder;
    const juce::File file = folder.file("Logic.pjxml");
    ztest::RegisteredTolmarDSP processor(processorID, "DSP-1");
    processor.proxy.ZsetProxyOnlineStatus(true);
    const juce::File controlFile =
        juce::File(ZSystemSetting::C_Singleton.dataFolder).getChildFile("ProjectControlSchematic.xml");

    auto addBlock = [](ZControlSchematicContainer& logic, ZorvanObjectID id) -> ZCTLCompilableComponent*
    {
        std::unique_ptr<ZBaseObject> object(ZBaseObject::ZcreateObject(id, &logic, nullptr));
        auto* block = dynamic_cast<ZCTLCompilableComponent*>(object.get());
        if (block == nullptr)
            return nullptr;
        block->ZreConstructIOPointsFromDefinition();
        if (!logic.ZaddChild(std::move(object)))
            return nullptr;
        return block;
    };

    // The netlist's "/CTL/" entries, each ended by ";".
    auto ctlEntries = [](ZTolmarDSPDevice& device)
    {
        auto& netlist = *device.compiledNetlist;
        const char* area = (const char*) netlist.ZgetBuffer() + netlist.ZgetCoreAreaSize() +
                           ZDSPTolmarNetlist::C_parameterAreaOffset;
        juce::String text;
        juce::String current;
        for (juce::uint32 i = 0; i < netlist.ZgetParameterAreaPosition(); ++i)
        {
            const char c = area[i];
            if (c == 0 || c == ';' || c == '\r')
            {
                if (current.startsWith("/CTL/"))
                    text << current << ";";
                current.clear();
            }
            else
                current << juce::String::charToString((juce::juce_wchar) (unsigned char) c);
        }
        return text;
    };

    Images compiled;
    juce::String controlText, compiledEntries;
    {
        auto project = newProject();
        Chain chain;
        ASSERT_TRUE(chain.place(*project, processor.device())) << log.text();
        ASSERT_TRUE(chain.wire()) << log.text();
        auto* device = chain.device;
        device->controllerOption = true;
        device->controlDeviceID = ZBaseDevice::C_controlDeviceIDBase + 7; // reached over control IP
        auto& logic = *project->controlSchematic;

        // An I/O block bound to the gain's level -> NOT -> AND input 1; AND input 0 unconnected.
        auto* io = addBlock(logic, 800000);
        auto* invert = addBlock(logic, 800102);
        auto* gate = addBlock(logic, 800100);
        ASSERT_TRUE(io != nullptr && invert != nullptr && gate != nullptr);
        ZDSPZorvanParameterID level;
        level.ZsetDeviceProjectPermID(device->componentID);
        level.ZsetModulePermID(chain.gain->componentID);
        level.ZsetModuleDefinitionName(chain.gain->moduleDefinition->name);
        level.ZsetDSPParamID(1);
        ASSERT_TRUE(dynamic_cast<ZCTLModuleComponent*>(io)->ZaddDSPParameter(&level));
        ASSERT_NE(zdsp::wire(*io, 0, *invert, 0), nullptr);
        ASSERT_NE(zdsp::wire(*invert, 0, *gate, 1), nullptr);

        compiled = compileProject(*project, *device);
        ASSERT_FALSE(compiled.netlist.isEmpty()) << log.text();
        // Sequence, buffer tables and the largest buffer ID.
        EXPECT_EQ(io->sequenceID, 0);
        EXPECT_EQ(invert->sequenceID, 1);
        EXPECT_EQ(gate->sequenceID, 2);
        EXPECT_EQ(io->outBuf[0], 2);
        EXPECT_EQ(invert->inBuf[0], 2);
        EXPECT_EQ(invert->outBuf[0], 3);
        EXPECT_EQ(gate->inBuf[0], 0);
        EXPECT_EQ(gate->inBuf[1], 3);
        EXPECT_EQ(gate->outBuf[0], 1);
        EXPECT_EQ(logic.maxIOBuffer, 3);
        // The bound block knows the device it talks to.
        ASSERT_NE(device->ZgetTargetDeviceID(), 0);
        EXPECT_EQ(io->binding->ZgetDevicePhysicalID(), (juce::uint64) device->ZgetTargetDeviceID());
        // The control-logic file holds what was compiled.
        ASSERT_TRUE(controlFile.existsAsFile());
        controlText = controlFile.loadFileAsString();
        EXPECT_TRUE(controlText.contains("MAX_IO_BUF=\"3\"")) << controlText.substring(0, 2000);
        EXPECT_TRUE(controlText.contains("DYNAMIC_ID=\"2\""));
        EXPECT_TRUE(controlText.contains("IN_BUF_1=\"3\""));
        // Every block value as a "/CTL/" entry.
        const juce::String gateID(gate->componentID), invertID(invert->componentID);
        const juce::String entries = ctlEntries(*device);
        for (const juce::String& entry : {"/CTL/AND____C/" + gateID + "/9/0/0/0:0", "/CTL/AND____C/" + gateID +
                                                                                      "/9/1/0/0:0",
                                          "/CTL/AND____C/" + gateID + "/9/255/0/1:0",
                                          "/CTL/NOT____C/" + invertID + "/9/0/0/0:0"})
            EXPECT_TRUE(entries.contains(entry + ";")) << entry << "\n" << entries;
        EXPECT_TRUE(entries.contains("/CTL/LIN____C/"));

        compiledEntries = entries;
        // Same design, same bytes.
        EXPECT_TRUE(compileProject(*project, *device).sameBytes(compiled));
        EXPECT_EQ(controlFile.loadFileAsString(), controlText);
        ASSERT_TRUE(project->ZsaveProjectXML(file)) << log.text();
    }

    auto opened = ZProjectFile::ZopenProjectFile(file);
    ASSERT_NE(opened, nullptr) << log.text();
    auto* device = dynamic_cast<ZTolmarDSPDevice*>(opened->children[0]);
    ASSERT_NE(device, nullptr);
    device->controlDeviceID = ZBaseDevice::C_controlDeviceIDBase + 7; // a run-time address, not saved
    ASSERT_EQ(opened->controlSchematic->children.size(), 3);
    auto* gate = dynamic_cast<ZCTLCompilableComponent*>(opened->controlSchematic->children[2]);
    ASSERT_NE(gate, nullptr);
    EXPECT_TRUE(gate->inputPoints[1]->connected);
    const Images reopened = compileProject(*opened, *device);
    EXPECT_EQ(ctlEntries(*device), compiledEntries);
    EXPECT_TRUE(reopened.sameBytes(compiled)) << log.text();
    EXPECT_EQ(controlFile.loadFileAsString(), controlText);
}

// Modules' stored presets (the bulk of a real project file) open into the same project: saving it
// again gives the same bytes. A fault among them, or a file cut short inside them, keeps the
// project closed with the message of any damaged file.
TEST(ZTolmarDSPEndToEnd, StoredPresetsOpenUnchangedAndAFaultAmongThemIsRefused)
{
    LogCapture log;
    ztest::TempFolder folder;
    const juce::File file = folder.file("Venue.pjxml");
    ztest::RegisteredTolmarDSP processor(processorID, "DSP-1");
    {
        auto project = newProject();
        project->ZsetName("Venue");
        Chain chain;
        ASSERT_TRUE(chain.place(*project, processor.device())) << log.text();
        ASSERT_TRUE(chain.wire()) << log.text();
        for (juce::uint16 preset : {0, 7, 199})
        {
            ASSERT_TRUE(chain.gain->ZsetCurrentValue(0, 0, 0, 1, juce::var(-10 * (int) preset - 1)));
            ASSERT_TRUE(chain.gain->ZsetCurrentValueToPreset(preset));
            ASSERT_TRUE(chain.peq->ZsetCurrentValueToPreset(preset));
        }
        ASSERT_TRUE(project->ZsaveProjectXML(file)) << log.text();
    }
    const juce::String text = zproj::readFile(file);
    ASSERT_TRUE(text.contains("<PRESET")) << text.substring(0, 2000);
    {
        Boxes boxes;
        auto opened = ZProjectFile::ZopenProjectFile(file);
        ASSERT_NE(opened, nullptr) << log.text() << boxes.texts.joinIntoString("|");
        const juce::File again = folder.file("Again/Venue.pjxml");
        again.getParentDirectory().createDirectory();
        ASSERT_TRUE(opened->ZsaveProjectXML(again));
        EXPECT_EQ(zproj::readFile(again), text);
    }

    const int lastValue = text.lastIndexOf("<DSP_V ");
    const int firstPreset = text.indexOf("<PRESET");
    ASSERT_GT(lastValue, firstPreset);
    const juce::String damaged[] = {
        text.replaceSection(lastValue, 7, "<DSP_V ="),
        text.replaceSection(firstPreset, 7, "<PRESET <"),
        text.substring(0, (firstPreset + lastValue) / 2),
    };
    for (const auto& content : damaged)
    {
        const juce::File bad = folder.file("Bad.pjxml");
        ASSERT_TRUE(bad.replaceWithText(content));
        Boxes boxes;
        EXPECT_EQ(ZProjectFile::ZopenProjectFile(bad), nullptr);
        ASSERT_EQ(boxes.texts.size(), 1);
        EXPECT_TRUE(boxes.texts[0].contains("Invalid Project File. Cannot Open.")) << boxes.texts[0];
    }
}
