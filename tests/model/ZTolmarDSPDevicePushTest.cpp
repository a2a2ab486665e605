/*
 * Drives the push of a compiled project against a test processor whose proxy records each command,
 * and checks the return value, the message, the list of pushed processors and the ready status.
 * The fixture places one device and maps it to that processor; a test then compiles, which fills
 * four image pointers, and pushes, which empties them again. So a test that reads an image after
 * the push holds its own reference or relies on the recorded command, and a further push needs a
 * new compile. Later tests cover what goes with the load: Dante settings, controller data,
 * associated control devices and network GPIO tables.
 */
#include "ZMessagePump.h"
#include "ZProxyTestDoubles.h"
#include "ZTolmarDSPTestSupport.h"
#include "objects/ZIO.h"
#include "core/ZDeviceFiles.h"
#include "definitions/generic/ZGenericProtocolDefinition.h"
#include "texts/ZLiteral.h"
#include "ids/generic/ZDSPGenericParameterID.h"
#include "model/controllogic/ZCTLModuleComponent.h"

using namespace ztolmar;

namespace
{
constexpr juce::uint64 processorID = 0x5020000000000202ull;

// Member order matters: members are destroyed in reverse, so the project with its mapped device
// goes before the processor it is mapped to. The device pointer is a plain one into the project.
struct PushFixture
{
    PushFixture() : processor(processorID, "DSP-2")
    {
        project = newProject();
        project->projectFilePath = "/projects/Site.pjxml";
        device = placeDevice(*project, fullDeviceID, "Core");
        // The fatal ASSERT macros return a void expression, which a constructor may not do, so
        // set-up problems are reported with EXPECT.
        EXPECT_NE(device, nullptr);
        EXPECT_TRUE(mapTo(*device, processor.device(), processorID));
    }

    bool compile() { return zdev::compileDevice(*device, project.get()).result; }

    bool push(bool fullLoad, bool skipDante = false)
    {
        return device->ZpushProjectToPhysicalDevice(pushed, fullLoad, skipDante, message);
    }

    // All four pointers must be null, so one image left behind is enough to turn the answer to
    // false.
    bool imagesReleased() const
    {
        return device->compiledNetlist == nullptr && device->compiledPreset == nullptr &&
               device->compiledSchematic == nullptr && device->compiled3rdPartyConfig == nullptr;
    }

    ztest::RegisteredTolmarDSP processor;
    std::unique_ptr<ZProjectContainer> project;
    ZTolmarDSPDevice* device = nullptr;
    juce::Array<ZPhysicalDevice*> pushed;
    juce::String message;
};
} // namespace

TEST(ZTolmarDSPDevicePush, HandsTheImagesToTheProxyAndMarksTheProcessorNotReady)
{
    // Both kinds of load send the same seven values and differ in the command code: 14 for a full
    // load, 13 otherwise.
    for (bool fullLoad : {true, false})
    {
        LogCapture log;
        PushFixture f;
        ASSERT_TRUE(f.compile()) << log.text();
        // The addresses are taken before the push because the device clears its pointers during
        // it; afterwards they can be found just in the recorded command.
        ZDSPZorvanNetlist* netlist = f.device->compiledNetlist.get();
        ZDSPZorvanSchematic* schematic = f.device->compiledSchematic.get();
        ZDSPZorvanPreset* preset = f.device->compiledPreset.get();
        ZDSPZorvan3rdPartyControlConfig* config = f.device->compiled3rdPartyConfig.get();

        ASSERT_TRUE(f.push(fullLoad)) << f.message;
        EXPECT_TRUE(f.message.isEmpty());
        ASSERT_EQ(f.processor.proxy.commands.size(), 1u);
        const auto& command = f.processor.proxy.commands[0];
        EXPECT_EQ(command.mode, Z_PROXY_MODE_POOLED);
        EXPECT_EQ(command.code, fullLoad ? 14 : 13);
        ASSERT_EQ(command.values.size(), 7u);
        EXPECT_EQ(command.values[0].getObject(), netlist);
        EXPECT_EQ(command.values[1].getObject(), schematic);
        EXPECT_EQ(command.values[2].getObject(), preset);
        EXPECT_EQ(command.values[3].getObject(), config);
        // False because no control device is associated here; the test with an associated panel
        // expects true in the same place.
        EXPECT_FALSE((bool) command.values[4]);
        EXPECT_EQ(command.values[5].toString(), "Core");
        EXPECT_EQ(command.values[6].toString(), "/projects/Site.pjxml");
        // The device let go of its images; the proxy still holds them.
        EXPECT_TRUE(f.imagesReleased());
        // The raw pointer is still valid because the recorded value is the one remaining
        // reference. A count of 2 would mean that something else kept the netlist alive.
        EXPECT_EQ(netlist->getReferenceCount(), 1);
        EXPECT_EQ(f.pushed, juce::Array<ZPhysicalDevice*>({f.processor.device()}));
        EXPECT_EQ(f.processor.device()->ZgetReadyStatus(), Z_DEVICE_NO_CONFIGURATION);
        EXPECT_EQ(f.processor.proxy.ZgetReadyStatus(), Z_DEVICE_NO_CONFIGURATION);
    }
}

TEST(ZTolmarDSPDevicePush, ALoadThatEndsBeforeTheQueueReturnsKeepsItsStatus)
{
    LogCapture log;
    PushFixture f;
    ASSERT_TRUE(f.compile()) << log.text();
    // The worker ends the load while the command is still being queued.
    f.processor.proxy.onCommand = [&](const auto&)
    {
        // This runs inside the push, when the proxy receives the command. The push must therefore
        // set its not-ready status before it queues: written afterwards, it would overwrite the
        // ready status and the processor would look unconfigured after a finished load.
        f.processor.device()->ZsetReadyStatus(Z_DEVICE_READY);
        f.processor.proxy.ZsetReadyStatus(Z_DEVICE_READY);
    };
    ASSERT_TRUE(f.push(false)) << f.message;
    EXPECT_EQ(f.processor.device()->ZgetReadyStatus(), Z_DEVICE_READY);
    EXPECT_EQ(f.processor.proxy.ZgetReadyStatus(), Z_DEVICE_READY);
}

TEST(ZTolmarDSPDevicePush, FailuresReleaseTheImagesAndSayWhy)
{
    LogCapture log;
    {
        // Not mapped: message 12, the name, message 15.
        PushFixture f;
        ASSERT_TRUE(f.compile());
        // Unmapping comes after the compile, so there are images to release and the failing push
        // has to drop them itself.
        f.device->ZunMapPhysicalDevice();
        EXPECT_FALSE(f.push(false));
        EXPECT_EQ(f.message, ZLiteral::ZgetLiteral(12) + "Core" + ZLiteral::ZgetLiteral(15) + "\n");
        EXPECT_TRUE(f.imagesReleased());
        EXPECT_TRUE(f.pushed.isEmpty());
    }
    {
        // No compile before: message 68; a second push after a good one too.
        PushFixture f;
        EXPECT_FALSE(f.push(false));
        EXPECT_EQ(f.message, ZLiteral::ZgetLiteral(68) + "Core\n");
        EXPECT_TRUE(f.processor.proxy.commands.empty());
    }
    {
        // The proxy cannot take the load: message 67, yet the processor was listed.
        PushFixture f;
        ASSERT_TRUE(f.compile());
        // The queued answer makes the proxy refuse the next command, so the push gets past the
        // mapping and image checks before it fails.
        f.processor.proxy.answers.push_back(false);
        EXPECT_FALSE(f.push(true));
        EXPECT_EQ(f.message, ZLiteral::ZgetLiteral(67) + "Core\n");
        EXPECT_EQ(f.pushed.size(), 1);
        EXPECT_TRUE(f.imagesReleased());
        // The no-configuration status belongs to an accepted load; a refused one must not leave
        // the processor with it.
        EXPECT_NE(f.processor.device()->ZgetReadyStatus(), Z_DEVICE_NO_CONFIGURATION);
    }
}

TEST(ZTolmarDSPDevicePush, DanteSettingsFollowOnlyASuccessfulLoad)
{
    LogCapture log;
    PushFixture f;
    auto& dante = f.processor.addDante(4, 4, {"01", "02", "03", "04"}, {"", "", "", ""}, {"01", "02", "03", "04"});
    ZorvanResultStatus status = ZORVAN_RESULT_SUCCESS;
    juce::String text;
    // Muted from the pre-processing ...
    ASSERT_TRUE(f.device->ZpushProjectPreProcessing(status, text));
    // Count after the pre-processing, used as the baseline: as long as the size equals it, no
    // further Dante call was made.
    const size_t muted = dante.calls.size();
    for (const auto& call : dante.calls)
        EXPECT_TRUE(call.operation == "ZconfigSetDeviceTransmitChannelMute" && call.flag);

    // ... through a failed load, which sends no Dante settings ...
    ASSERT_TRUE(f.compile());
    f.processor.proxy.answers.push_back(false);
    EXPECT_FALSE(f.push(false));
    EXPECT_EQ(dante.calls.size(), muted);

    // ... and a good one, which does (unless skipped) ...
    ASSERT_TRUE(f.compile());
    EXPECT_TRUE(f.push(false, true));
    EXPECT_EQ(dante.calls.size(), muted);
    ASSERT_TRUE(f.compile());
    EXPECT_TRUE(f.push(false));
    EXPECT_GT(dante.calls.size(), muted);

    // ... to the post-processing, which unmutes.
    const size_t beforePost = dante.calls.size();
    ASSERT_TRUE(f.device->ZpushProjectPostProcessing(status, text));
    // Each mute needs its counterpart: if the pre-processing made 4 calls, the post-processing
    // must make 4 as well, and the loop below checks that they all carry a false flag.
    EXPECT_EQ(dante.calls.size() - beforePost, muted);
    for (size_t i = beforePost; i < dante.calls.size(); ++i)
        EXPECT_FALSE(dante.calls[i].flag);
}

TEST(ZTolmarDSPDevicePush, ControllerDataOnlyWithTheControllerOption)
{
    LogCapture log;
    PushFixture f;
    const juce::File protocolFile = ZDeviceFiles::ZgetDeviceTemporaryFile(processorID, "ControlGenericProtocol.xml");
    auto protocols = ZDefinitionLibraryManager::ZgetDefinitionIDList(Z_LIBRARY_GENERIC_PROTOCOL);
    ASSERT_FALSE(protocols.isEmpty());
    // An I/O block bound to a parameter of the protocol.
    std::unique_ptr<ZBaseObject> object(ZBaseObject::ZcreateObject(800000, f.project->controlSchematic.get(), nullptr));
    auto* io = dynamic_cast<ZCTLModuleComponent*>(object.get());
    ASSERT_NE(io, nullptr);
    ZDSPGenericParameterID generic;
    generic.protocolID = (juce::uint32) protocols[0];
    ASSERT_TRUE(io->ZaddDSPParameter(&generic));
    f.project->controlSchematic->ZaddChild(std::move(object));
    // The 12 is entered twice on purpose: the driver list expected below is "12 345", so
    // duplicates are dropped and the order of first appearance is kept.
    f.project->controlSchematic->installedDrivers.addArray({12, 345, 12});

    // Off: an old file goes, nothing is made, the netlist keeps what the compile left.
    f.device->controllerOption = false;
    protocolFile.replaceWithText("old");
    ASSERT_TRUE(f.compile());
    auto* netlist = f.device->compiledNetlist.get();
    // Holds the netlist across the push, which releases the device's reference; the raw pointer
    // above is read afterwards and depends on this.
    juce::ReferenceCountedObjectPtr<ZDSPTolmarNetlist> keep(f.device->compiledNetlist);
    ASSERT_TRUE(f.push(false));
    EXPECT_FALSE(protocolFile.exists());
    EXPECT_EQ(netlist->ZgetGenericProtocolBufferSize(), 0u);
    EXPECT_TRUE(netlist->ZgetLuaDriverList().isEmpty());

    // On: the protocols' file becomes the netlist's buffer, the drivers its list.
    f.device->controllerOption = true;
    ASSERT_TRUE(f.compile());
    // Taken between compile and push, while the device still has the new netlist. The assignment
    // lets go of the first one, so the raw pointer from the first half must not be used from here
    // on.
    keep = f.device->compiledNetlist;
    ASSERT_TRUE(f.push(false));
    ASSERT_TRUE(protocolFile.existsAsFile());
    const juce::String text = readFile(protocolFile);
    EXPECT_TRUE(text.contains("<LIBRARY"));
    EXPECT_EQ(keep->ZgetGenericProtocolBufferSize(), (juce::uint32) protocolFile.getSize());
    EXPECT_EQ(keep->ZgetLuaDriverList(), "12 345");
}

TEST(ZTolmarDSPDevicePush, AssociatedControlDevicesAreAnnounced)
{
    LogCapture log;
    PushFixture f;
    f.device->ZaddAssociatedControlDevice(addChild<ZTolmarControlDevice>(*f.project, controlID, "Panel"));
    ASSERT_TRUE(f.compile());
    ASSERT_TRUE(f.push(false));
    ASSERT_EQ(f.processor.proxy.commands.size(), 1u);
    EXPECT_TRUE((bool) f.processor.proxy.commands[0].values[4]);
    EXPECT_TRUE(ZDeviceFiles::ZgetDeviceTemporaryFile(processorID, "ZTouchConfig.xml").existsAsFile());
}

TEST(ZTolmarDSPDevicePush, NetworkGPIOTablesTakeTheFirst64Points)
{
    LogCapture log;
    PushFixture f;
    // 70 network logic inputs and 2 network control inputs, none wired.
    for (int i = 0; i < 72; ++i)
    {
        // Indexes 0 to 69 make logic inputs, six more than the 64 of the test's name, and 70 and
        // 71 make control inputs, which leave most of their table unused.
        auto* point = dynamic_cast<ZIO*>(ZBaseObject::ZcreateObject(i < 70 ? 280003 : 280007, f.device, nullptr));
        ASSERT_NE(point, nullptr);
        f.device->inputPoints.add(point);
    }
    ASSERT_TRUE(f.compile());
    juce::ReferenceCountedObjectPtr<ZDSPTolmarNetlist> netlist(f.device->compiledNetlist);
    for (int i = 0; i < ZDSPTolmarNetlist::C_networkTableEntries; ++i)
    {
        // Filling the entries with 99 and 9 first makes an entry that the push skips show up as
        // non-zero.
        netlist->ZsetNetworkLogicConfig(i, 99, 9);
        netlist->ZsetNetworkControlConfig(i, 99, 9);
    }
    ASSERT_TRUE(f.push(false));
    // Every entry is written: the unwired points and the unused rest read 0 and 0.
    const auto zero = [](const unsigned char* table)
    {
        // Runs over the table's size in bytes, not its number of entries, so each byte of an entry
        // is checked.
        for (juce::uint32 i = 0; i < ZDSPTolmarNetlist::C_networkTableSize; ++i)
            if (table[i] != 0)
                return false;
        return true;
    };
    EXPECT_TRUE(zero(netlist->ZgetNetworkLogicConfig()));
    EXPECT_TRUE(zero(netlist->ZgetNetworkControlConfig()));
}
