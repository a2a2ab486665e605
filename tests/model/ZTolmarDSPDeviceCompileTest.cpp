/*
 * Compiles a DSP device for a test-double processor and checks the result, the verdict, the images
 * left on the device and the error texts. Most tests build a MappedDevice and compile it through
 * the local helper. To get a verdict on equal content, a test compiles once, copies the digests of
 * the images into the double's identity, and compiles again. That order is fixed, because the
 * digests are taken from images that a compile has put on the device.
 */
#include "ZProxyTestDoubles.h"
#include "ZTolmarDSPTestSupport.h"
#include "core/ZDeviceFiles.h"
#include "texts/ZLiteral.h"
#include "ids/ZDSPZorvanParameterID.h"
#include "model/controls/ZControlBaseComponent.h"

using namespace ztolmar;

namespace
{
// The double, the mapping and the lookup of the temporary files all use this one ID, so they have
// to agree on it.
constexpr juce::uint64 processorID = 0x5020000000000101ull;

using zdev::Compiled;

Compiled compile(ZTolmarDSPDevice& device)
{
    // The project comes from the device itself, so a device created without a parent reaches the
    // compile with no project set up for it. The failure test relies on this.
    return zdev::compileDevice(device, device.zgetProject());
}

// A project with one device mapped to a registered processor that is online.
struct MappedDevice
{
    MappedDevice() : processor(processorID, "DSP-1")
    {
        project = newProject();
        device = placeDevice(*project, fullDeviceID, "Core");
        // Non-fatal checks, because the fatal ones return from the function and cannot be used in
        // a constructor.
        EXPECT_NE(device, nullptr);
        EXPECT_TRUE(mapTo(*device, processor.device(), processorID));
        // The verdict depends on this flag: with it off, the compile still succeeds but reports
        // the processor as not judged.
        processor.proxy.ZsetProxyOnlineStatus(true);
    }

    // The processor reports holding exactly what the last compile made.
    void reportCompiledImages()
    {
        // Taken by reference, so the writes land in the double that the next compile compares
        // against.
        auto& identity = processor.identity();
        identity.deviceNetlistHash = device->compiledNetlist->ZgenerateHash();
        identity.deviceSchematicHash = device->compiledSchematic->ZgetHash();
        // The digests of the slots are generated first, as the loop below only reads them.
        device->compiledPreset->ZgenerateAllHash();
        for (int id = 0; id < ZTolmarDSPDevice::C_numPresetSlots; ++id)
            identity.devicePresetHashMap[(short) id] = device->compiledPreset->ZgetHash((juce::uint16) id);
        identity.deviceSamplingRate = (int) device->ZgetSchematicSamplingRate();
        const juce::File controlFile = ZDeviceFiles::ZgetDeviceTemporaryFile(processorID, "ZTouchConfig.xml");
        // The file is hashed only when control devices are associated. It is the one the compile
        // wrote for this processor, so it must be hashed before another compile replaces it.
        identity.deviceZtouchConfigHash =
            device->associatedControlDevices.isEmpty() ? juce::String() : ZUtility::ZgenerateFileHashCode(controlFile);
    }

    // Declared before the project and so destroyed after it: the mapped device goes while its
    // processor still exists.
    ztest::RegisteredTolmarDSP processor;
    std::unique_ptr<ZProjectContainer> project;
    ZTolmarDSPDevice* device = nullptr;
};
} // namespace

TEST(ZTolmarDSPDeviceCompile, AnOfflineProcessorIsNotJudged)
{
    LogCapture log;
    MappedDevice m;
    // Undoes the online state set by the constructor; the mapping itself stays, hence mapped is
    // true and online false below.
    m.processor.proxy.ZsetProxyOnlineStatus(false);
    const auto c = compile(*m.device);
    ASSERT_TRUE(c.result) << c.message << log.text();
    EXPECT_TRUE(c.mapped);
    EXPECT_FALSE(c.online);
    EXPECT_EQ(c.physicalName, "DSP-1");
    EXPECT_EQ(c.verdict, ZORVAN_NETLIST_NOT_JUDGED);
    // The images stay with the device for the push, made for its processor.
    ASSERT_NE(m.device->compiledNetlist, nullptr);
    ASSERT_NE(m.device->compiledSchematic, nullptr);
    EXPECT_NE(m.device->compiledPreset, nullptr);
    EXPECT_NE(m.device->compiled3rdPartyConfig, nullptr);
    // The netlist carries the ID of the physical processor, not the project ID of the device.
    EXPECT_EQ(m.device->compiledNetlist->ZgetDeviceID(), processorID);
    EXPECT_GT(m.device->compiledSchematic->ZgetBufferSize(), 0u);
    EXPECT_EQ(m.device->compiledSchematic->ZgetHash().length(), 32);
    // The option bytes follow the device.
    EXPECT_EQ(m.device->compiledNetlist->ZgetOptionByte(ZDSPTolmarNetlist::C_scheduleOptionIndex), 1);
    EXPECT_EQ(m.device->compiledNetlist->ZgetOptionByte(ZDSPTolmarNetlist::C_webOptionIndex), 0);
    // No temporary schematic file is left behind.
    EXPECT_FALSE(ZDeviceFiles::ZgetDeviceTemporaryFile(processorID, "Schematic.xml").exists());
}

TEST(ZTolmarDSPDeviceCompile, VerdictsAgainstWhatTheProcessorHolds)
{
    struct Case
    {
        const char* change;
        // Receives the whole fixture, so a case can change either what the processor reports or
        // what the device will compile to.
        std::function<void(MappedDevice&)> apply;
        ZorvanDSPNetlistModifiedType verdict;
    };
    const Case cases[] = {
        {"nothing", [](MappedDevice&) {}, ZORVAN_NETLIST_UNCHANGED},
        {"netlist", [](MappedDevice& m) { m.processor.identity().deviceNetlistHash = "0"; }, ZORVAN_NETLIST_MODIFIED},
        {"schematic", [](MappedDevice& m) { m.processor.identity().deviceSchematicHash = "0"; },
         ZORVAN_NETLIST_MODIFIED},
        {"control devices' file",
         [](MappedDevice& m)
         { m.device->ZaddAssociatedControlDevice(addChild<ZTolmarControlDevice>(*m.project, controlID, "Panel")); },
         ZORVAN_NETLIST_MODIFIED},
        {"one reported preset", [](MappedDevice& m) { m.processor.identity().devicePresetHashMap[199] = "0"; },
         ZORVAN_NETLIST_MODIFIED},
        // Another rate wins even though every digest matches.
        {"sampling rate", [](MappedDevice& m) { m.processor.identity().deviceSamplingRate += 1; },
         ZORVAN_NETLIST_SAMPLING_RATE_DIFFERS},
    };
    for (const auto& c : cases)
    {
        LogCapture log;
        // Built anew for each case, so that one change cannot influence the next verdict.
        MappedDevice m;
        const auto first = compile(*m.device);
        ASSERT_TRUE(first.result) << first.message << log.text();
        m.reportCompiledImages();
        // The change comes between the report and the second compile. For the control devices'
        // case, the report was made with no device associated, and the second compile then has one
        // panel, so the two sides differ.
        c.apply(m);
        const auto second = compile(*m.device);
        ASSERT_TRUE(second.result) << c.change << second.message;
        EXPECT_TRUE(second.online) << c.change;
        EXPECT_EQ(second.verdict, c.verdict) << c.change;
    }
}

TEST(ZTolmarDSPDeviceCompile, TheControlDevicesFileListsTheAssociatedDevices)
{
    LogCapture log;
    MappedDevice m;
    auto* panel = addChild<ZTolmarControlDevice>(*m.project, controlID, "Panel");
    m.device->ZaddAssociatedControlDevice(panel);
    ASSERT_NE(addBuiltInControl(*m.device), nullptr);
    auto* dial = addTolmarDial(m.device->builtInControlDevice->children[0]);
    ASSERT_NE(dial, nullptr);
    // Only the panel was associated by hand. This call follows the creation of the built-in
    // device, and the file is then expected to list both.
    m.device->ZreGenerateAssociatedControlDeviceObject();
    ASSERT_TRUE(compile(*m.device).result) << log.text();
    const juce::File file = ZDeviceFiles::ZgetDeviceTemporaryFile(processorID, "ZTouchConfig.xml");
    const juce::String text = readFile(file);
    EXPECT_TRUE(text.contains("XML_TYPE=\"4\""));
    // The built-in control device (listed first) and the panel.
    int elements = 0;
    // Each search starts one past the last hit, so a tag is counted once. With tags at 10 and 50,
    // the searches start at 0, 11 and 51, the last returns -1, and the count is 2. Closing tags
    // have a slash after the bracket and do not match.
    for (int at = text.indexOf("<TOLMAR_CONTROL_DEVICE"); at >= 0; at = text.indexOf(at + 1, "<TOLMAR_CONTROL_DEVICE"))
        ++elements;
    EXPECT_EQ(elements, 2);
    EXPECT_TRUE(text.contains("NAME=\"Panel\""));
    // The built-in device's panels now drive this processor.
    ASSERT_EQ(dial->parameterList.size(), 1);
    EXPECT_EQ(dial->parameterList[0]->ZgetDevicePhysicalID(), (juce::uint64) processorID);
    EXPECT_EQ(dial->parameterList[0]->ZgetDeviceProjectPermID(), m.device->componentID);
}

TEST(ZTolmarDSPDeviceCompile, UnmappedOrForeignProcessorsAreSkipped)
{
    LogCapture log;
    auto project = newProject();
    auto* device = placeDevice(*project, fullDeviceID, "Core");
    ASSERT_NE(device, nullptr);
    auto c = compile(*device);
    EXPECT_TRUE(c.result);
    EXPECT_FALSE(c.mapped);
    // Skipping is not a failure: the result stays true and only the status tells that nothing was
    // compiled.
    EXPECT_EQ(c.status, ZORVAN_RESULT_SKIPPED);
    EXPECT_EQ(device->compiledNetlist, nullptr);

    // A remembered ID whose processor is not present is no mapping either.
    device->mappedPhysicalDeviceID = 42;
    c = compile(*device);
    EXPECT_TRUE(c.result);
    EXPECT_EQ(c.status, ZORVAN_RESULT_SKIPPED);

    // A Dante device is not a Tolmar DSP processor.
    ztest::DanteProxyDouble dante(ztest::makeDanteIdentity(77, "Stage box"));
    ZPhysicalDeviceManager::ZgetInstance()->ZproxyAddedHandler(&dante);
    ASSERT_TRUE(mapTo(*device, ZPhysicalDeviceManager::ZgetInstance()->ZgetDevice(77), 77));
    c = compile(*device);
    EXPECT_TRUE(c.result);
    EXPECT_FALSE(c.mapped);
    EXPECT_EQ(c.status, ZORVAN_RESULT_SKIPPED);
    // The manager was given the address of a local double, so it must be told of the removal
    // before the double goes out of scope.
    ZPhysicalDeviceManager::ZgetInstance()->ZproxyRemovedHandler(&dante);
}

TEST(ZTolmarDSPDeviceCompile, FailuresReleaseTheImagesAndSayWhy)
{
    LogCapture log;
    {
        // A device without a design.
        MappedDevice m;
        // The images have to exist first; otherwise the null checks below would pass without
        // showing that the failed compile released them.
        ASSERT_TRUE(compile(*m.device).result);
        m.device->ZremoveChild(m.device->children[0]);
        const auto c = compile(*m.device);
        EXPECT_FALSE(c.result);
        EXPECT_EQ(c.status, ZORVAN_RESULT_FAILED);
        EXPECT_EQ(c.message, ZLiteral::ZgetLiteral(69) + "Core\n");
        EXPECT_EQ(m.device->compiledNetlist, nullptr);
        EXPECT_EQ(m.device->compiledSchematic, nullptr);
        EXPECT_EQ(m.device->compiledPreset, nullptr);
        EXPECT_EQ(m.device->compiled3rdPartyConfig, nullptr);
    }
    {
        // A device outside a project.
        ztest::RegisteredTolmarDSP processor(processorID, "DSP-1");
        installFullDefinition();
        // No parent takes the device, so the test owns it. An object of another class would give
        // null here and stop at the next check.
        std::unique_ptr<ZTolmarDSPDevice> device(
            dynamic_cast<ZTolmarDSPDevice*>(ZBaseObject::ZcreateObject(fullDeviceID, nullptr, nullptr)));
        ASSERT_NE(device, nullptr);
        ASSERT_TRUE(mapTo(*device, processor.device(), processorID));
        const auto c = compile(*device);
        EXPECT_FALSE(c.result);
        EXPECT_EQ(c.status, ZORVAN_RESULT_FAILED);
        // No name was given to this device, so the message ends with the one it was created with,
        // where the case above ends with \"Core\".
        EXPECT_EQ(c.message, ZLiteral::ZgetLiteral(71) + "COM0001\n");
    }
}

TEST(ZTolmarDSPDeviceCompile, CardListOfTheNetlist)
{
    LogCapture log;
    MappedDevice m;
    ASSERT_TRUE(compile(*m.device).result);
    // TD-6: six slots, all empty.
    ASSERT_EQ(m.device->compiledNetlist->ZgetCardConfigCount(), 6u);
    const unsigned char* cards = m.device->compiledNetlist->ZgetCardConfigData();
    // Reads the first four bytes with the highest first, so 00 00 01 02 would be 258. Only the
    // first slot is compared.
    EXPECT_EQ(juce::ByteOrder::bigEndianInt(cards), ZDSPTolmarNetlist::C_emptyCardSlot);
}

TEST(ZTolmarDSPDeviceCompile, ProjectCompileToFourImagesAndThePush)
{
    LogCapture log;
    MappedDevice m;
    // A card in the first slot beside the template's network and trigger cards, chosen as the
    // property sheet offers it.
    const auto* definition = ZTolmarDeviceDefinition::Zof(m.device->definition);
    ASSERT_NE(definition, nullptr);
    const auto choices = definition->ZgetSlotChoiceDescriptions(0, 0);
    // At least two entries are needed, since the card is taken from index 1.
    ASSERT_GT(choices.size(), 1);
    juce::var card(choices[1]);
    ASSERT_TRUE(m.device->ZsetProperty((ZorvanPropertyID) 114, card)) << log.text();
    zproj::CompileOutputs out;
    ASSERT_TRUE(out.compile(*m.project)) << out.message << log.text();
    ASSERT_EQ(out.devices, juce::Array<ZBaseDevice*>({m.device}));
    EXPECT_TRUE(out.mapped[0] && out.online[0]);
    // The double was never told the digests of these images, so an online processor counts as
    // holding something else.
    EXPECT_EQ(out.verdicts[0], ZORVAN_NETLIST_MODIFIED);
    ASSERT_NE(m.device->compiledNetlist, nullptr);
    EXPECT_GT(m.device->compiledNetlist->ZgetFilledSize(), 0u);
    EXPECT_EQ(m.device->compiledNetlist->ZgenerateHash().length(), 32);
    EXPECT_GT(m.device->compiledSchematic->ZgetBufferSize(), 0u);
    EXPECT_NE(m.device->compiledPreset, nullptr);
    EXPECT_NE(m.device->compiled3rdPartyConfig, nullptr);

    juce::Array<ZPhysicalDevice*> pushed;
    juce::String message;
    ASSERT_TRUE(m.device->ZpushProjectToPhysicalDevice(pushed, false, true, message)) << message;
    // The push to the double amounts to exactly one command.
    EXPECT_EQ(m.processor.proxy.commands.size(), 1u);
}
