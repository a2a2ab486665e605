/*
 * Compiles small projects and checks what the compile reports for each device and which files it
 * writes. The test devices are steered through plain members such as compileVerdict,
 * mappedPhysicalDeviceID and failCompile, set before the compile runs. CompileOutputs gathers the
 * results in parallel arrays, one entry per device in compile order, so an index means the same
 * device in each of them. The scheduler and control-logic files land in the shared data folder,
 * from where the tests read them back. The last test leaves compiling aside and checks what
 * unmapping a processor does to the targets on control pages.
 */
#include "ZProjectTestSupport.h"
#include "core/ZUtility.h"
#include "core/tolmar/ZUniqueTolmarIOBufferID.h"
#include "model/modules/ZCompileBufferPoolScope.h"
#include "controls/ZControlTestSupport.h"
#include "model/containers/ZControlPanelContainer.h"
#include "model/tolmar/ZTolmarControlPanelContainer.h"

using namespace zproj;

namespace
{
using Outputs = CompileOutputs;

TestDSPDevice* addDSP(ZProjectContainer& project, const juce::String& name)
{
    return addChild<TestDSPDevice>(project, dspID, name);
}
} // namespace

TEST(ZProjectCompile, ControlDevicesFirstThenTheOthersWithTheirVerdicts)
{
    LogCapture log;
    auto project = newProject();
    auto* unmapped = addDSP(*project, "Unmapped");
    auto* current = addDSP(*project, "Current");
    // A physical ID together with an unchanged verdict makes this the one device that needs no
    // load. The device named Unmapped keeps the defaults.
    current->mappedPhysicalDeviceID = 77;
    current->compileVerdict = ZORVAN_NETLIST_UNCHANGED;
    auto* control = addChild<ZTolmarControlDevice>(*project, controlID, "Panel");
    // Not a device, so it must not turn up in the outputs.
    addChild<SystemItem>(*project, itemID, "Cable");

    Outputs out;
    ASSERT_TRUE(out.compile(*project));
    // The panel was added third but comes first; the other two keep the order in which they were
    // added.
    EXPECT_EQ(out.devices, juce::Array<ZBaseDevice*>({control, unmapped, current}));
    EXPECT_EQ(out.names, juce::StringArray({"Panel", "Unmapped", "Current"}));
    // A control device without a control panel of its kind mapped is not mapped.
    EXPECT_EQ(out.mapped, juce::Array<bool>({false, false, true}));
    EXPECT_EQ(out.loadChoice, out.mapped);
    EXPECT_EQ(out.physicalNames[2], "DSP-Current");
    // Two of the three need a load: Panel and Unmapped have no mapping, while Current is mapped
    // and its netlist is unchanged.
    EXPECT_EQ(out.loadNeeded, juce::Array<bool>({true, true, false}));
    EXPECT_EQ(out.backupUpload, juce::Array<bool>({false, false, false}));
    EXPECT_EQ(current->seenDevices, 3); // every device is in the device map

    // The scheduler file is written even without entries; the control-logic file too.
    const juce::File folder(ZSystemSetting::C_Singleton.dataFolder);
    EXPECT_EQ(readFile(folder.getChildFile("systemScheduler.conf")),
              "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<ZORVAN>\n<SCHEDULE_LIST>\n</SCHEDULE_LIST>\n</ZORVAN>");
    const juce::String control_ = readFile(folder.getChildFile("ProjectControlSchematic.xml"));
    EXPECT_TRUE(control_.contains("XML_TYPE=\"1\""));
    EXPECT_TRUE(control_.contains("\n<CTL_SCHEMATIC DEF_ID=\"130022\""));
    // The control-logic file is written under a temporary name first, and that file must be gone
    // afterwards.
    EXPECT_FALSE(folder.getChildFile("temp_ProjectControlSchematic.xml").exists());
    EXPECT_TRUE(out.backupOk); // no project file yet: nothing to back up, which is fine
}

TEST(ZProjectCompile, ProcessorOptionsDecideWhetherAnUnchangedDeviceIsLoaded)
{
    LogCapture log;
    auto project = newProject();
    auto* dsp = addDSP(*project, "Core");
    dsp->mappedPhysicalDeviceID = 5;
    dsp->compileVerdict = ZORVAN_NETLIST_UNCHANGED;
    dsp->scheduleOption = true;
    dsp->hasRecord = true;

    struct Case
    {
        bool recordScheduler;
        bool digestMatches;
        bool loadNeeded;
    };
    // The verdict is unchanged in all three, so the processor's record decides. A record without
    // the scheduler, or with another digest of the scheduler file, forces a load; only when both
    // agree is the load skipped.
    const Case cases[] = {{false, true, true}, {true, false, true}, {true, true, false}};
    for (const auto& c : cases)
    {
        Outputs first;
        // This compile writes the scheduler file so that its digest can be taken. The second one
        // writes the same content for the same project, so the digest still matches when the
        // record is compared.
        ASSERT_TRUE(first.compile(*project)); // learns the scheduler digest of this project
        const juce::String digest = ZUtility::ZgenerateFileHashCode(
            juce::File(ZSystemSetting::C_Singleton.dataFolder).getChildFile("systemScheduler.conf"));
        dsp->recordScheduler = c.recordScheduler;
        dsp->recordSchedulerDigest = c.digestMatches ? digest : juce::String("0");
        Outputs out;
        ASSERT_TRUE(out.compile(*project));
        EXPECT_EQ(out.loadNeeded[0], c.loadNeeded);
        EXPECT_TRUE(out.backupUpload[0]); // the scheduler device takes the project backup
    }
}

TEST(ZProjectCompile, AFailingDeviceStopsTheCompile)
{
    LogCapture log;
    auto project = newProject();
    addDSP(*project, "Good");
    addDSP(*project, "Bad")->failCompile = true;
    addDSP(*project, "Never");
    Outputs out;
    EXPECT_FALSE(out.compile(*project));
    // The failing device is not listed, and the one after it is never reached; results gathered
    // before the failure stay.
    EXPECT_EQ(out.names, juce::StringArray({"Good"}));
    EXPECT_EQ(out.message, "COM0001\n");
    EXPECT_EQ(out.status, ZORVAN_RESULT_FAILED);
}

TEST(ZProjectCompile, ABigProjectFileIsNoBackupButStillCompiles)
{
    LogCapture log;
    ztest::TempFolder folder;
    auto project = newProject();
    addDSP(*project, "Core")->scheduleOption = true;
    const juce::File file = folder.file("Big.pjxml");
    {
        // Moves to position 59999999 and writes a single byte there, giving a length of 60000000
        // without writing that much data. The inner block closes the stream, so the full size is
        // on disk before the compile looks at it.
        juce::FileOutputStream stream(file);
        stream.setPosition(60000000 - 1);
        stream.writeByte(0);
    }
    project->projectFilePath = file.getFullPathName();
    Outputs out;
    ASSERT_TRUE(out.compile(*project));
    // Too large a file costs only the backup. The compile itself succeeds, but the scheduler
    // device, which would otherwise take the upload, gets none.
    EXPECT_FALSE(out.backupOk);
    EXPECT_TRUE(out.backupMessage.startsWith("Warning : Project file size : 60000000Bytes"));
    EXPECT_FALSE(out.backupUpload[0]);
}

TEST(ZProjectCompile, TheControlLogicPreCompileIsRefusedDuringAnotherCompile)
{
    LogCapture log;
    auto project = newProject();
    {
        // Holding a scope plays the part of a compile already under way. It ends with this block,
        // so the same project compiles normally right after.
        ZCompileBufferPoolScope running(std::make_unique<ZUniqueTolmarAudioIOBufferID>(),
                                        std::make_unique<ZUniqueTolmarLogicIOBufferID>());
        Outputs out;
        EXPECT_FALSE(out.compile(*project));
        EXPECT_EQ(out.status, ZORVAN_RESULT_FAILED);
        EXPECT_TRUE(out.message.contains(ZCompileBufferPoolScope::C_busyMessage));
    }
    Outputs out;
    EXPECT_TRUE(out.compile(*project));
    EXPECT_FALSE(ZCompileBufferPoolScope::ZisCompileRunning()); // the project's own pools are gone again
}

// Unmapping a processor clears its physical ID from the targets of the pages of the project's
// control devices, and from no other device's targets; the processors' schematics are not pages.
TEST(ZProjectCompile, UnmappingAProcessorClearsItsIDFromThePagesTargets)
{
    LogCapture log;
    auto project = newProject();
    auto* dsp = addDSP(*project, "Main");
    auto* other = addDSP(*project, "Other");
    ASSERT_NE(dsp, nullptr);
    ASSERT_NE(other, nullptr);
    auto* control = addChild<ZTolmarControlDevice>(*project, controlID, "Panel");
    ASSERT_NE(control, nullptr);
    auto* page = dynamic_cast<ZControlPanelContainer*>(
        ZBaseObject::ZcreateObject(ZTolmarControlPanelContainer::C_objectID, control, nullptr));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(control->ZaddChild(std::unique_ptr<ZBaseObject>(page)));
    // The dial is given both parameters before it joins the page, so both are in the tree by the
    // time the processor is unmapped.
    auto dial = zcontrol::makeDial(page);
    ASSERT_NE(dial, nullptr);
    auto ownMine = zcontrol::gainParameter(1, 1, 0x77);
    auto ownTheirs = zcontrol::gainParameter(2, 1, 0x88);
    // The raw pointers are taken before the parameters are moved into the dial; after the move the
    // unique_ptrs are empty.
    auto *mine = ownMine.get(), *theirs = ownTheirs.get();
    // The component ID ties each target to its processor in the project, while 0x77 and 0x88 are
    // the physical IDs. Unmapping Main therefore has to clear 0x77 to 0 and leave 0x88.
    mine->ZsetDeviceProjectPermID(dsp->componentID);
    theirs->ZsetDeviceProjectPermID(other->componentID);
    dial->ZaddDSPParameter(std::move(ownMine));
    dial->ZaddDSPParameter(std::move(ownTheirs));
    ASSERT_TRUE(page->ZaddChild(std::move(dial)));

    dsp->ZunMapPhysicalDevice();
    EXPECT_EQ(mine->ZgetDevicePhysicalID(), 0u);
    EXPECT_EQ(theirs->ZgetDevicePhysicalID(), 0x88u);
}
