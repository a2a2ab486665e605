/*
 * Follows a Raruzoviru DSP device placed in a project through its default children, Dante limits,
 * saving, cloning, preset recall and design import. The tests rely on a fixed layout: the
 * schematic is child 0, the web server is child 1, and the pages hang below the server. Devices
 * mostly come from placeDevice, which installs the test definitions first; a few are built bare to
 * show what happens without a definition or schematic. The log is captured before the objects are
 * made, so a failed setup can print its cause.
 */
#include "ZRaruzoviruTestSupport.h"
#include "definitions/ZIOBoardDefinition.h"
#include "model/tolmar/ZTolmarZWPIODevice.h"

using namespace zraruzoviru;

namespace
{
constexpr juce::uint64 processorID = 0x4010000000000077ull;

// Looks for a direct child whose objectID is the card module of the DANTE_16_48K board, the first
// default type in the test definitions. A missing definition also gives false, which the cases
// expecting a card would report as a failure.
bool hasCardInSlot31(ZSchematicContainer& schematic)
{
    const auto* board = dynamic_cast<ZIOBoardDefinition*>(ZDefinitionLibraryManager::ZgetDefinition("DANTE_16_48K"));
    if (board == nullptr)
        return false;
    for (auto* child : schematic.children)
        if (child != nullptr && (int) child->objectID == board->cardModuleID)
            return true;
    return false;
}
} // namespace

TEST(ZRaruzoviruDSPDevice, APlacedDeviceHasItsSchematicAndAWebServerWithOnePage)
{
    LogCapture log;
    auto project = newProject();
    auto* device = placeDevice(*project, libraryDeviceID, "Stage");
    ASSERT_NE(device, nullptr) << log.text();
    // Exactly two, in this order; other tests index children[0] and children[1] directly.
    ASSERT_EQ(device->children.size(), 2);
    auto* schematic = dynamic_cast<ZRaruzoviruSchematicContainer*>(device->children[0]);
    ASSERT_NE(schematic, nullptr);
    // False for an editable design; the device with a fixed design has it true.
    EXPECT_FALSE(schematic->pureAW);
    auto* server = dynamic_cast<ZRaruzoviruWebServerContainer*>(device->children[1]);
    ASSERT_NE(server, nullptr);
    EXPECT_EQ(device->ZgetWebServerContainer(), server);
    ASSERT_EQ(server->children.size(), 1);
    auto* first = dynamic_cast<ZControlPanelWebContainer*>(server->children[0]);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->panelType, (juce::int32) Z_WEB_PANEL_RARUZOVIRU);

    // The web option starts on, unlike a Tolmar DSP device's.
    EXPECT_TRUE(device->webOption);
    // Placed in the same project for contrast, so the differing default comes from the device
    // class and not from the project.
    auto* tolmar = ztolmar::placeDevice(*project, ztolmar::fullDeviceID, "Tolmar");
    ASSERT_NE(tolmar, nullptr);
    EXPECT_FALSE(tolmar->webOption);

    ZDSPCompilableComponent *hardware = nullptr, *system = nullptr, *cpu = nullptr;
    device->ZgetSystemModules(hardware, system, cpu);
    EXPECT_EQ(hardware, schematic->hwModule.get());
    EXPECT_EQ(system, schematic->sysModule.get());
    EXPECT_EQ(cpu, schematic->cpuModule.get());
    EXPECT_NE(hardware, nullptr);

    // Without a schematic: three nulls, no web server.
    ZRaruzoviruDSPDevice bare;
    // Set to something non-null first, so the nulls below can only have been written by the call.
    hardware = system = cpu = schematic->hwModule.get();
    bare.ZgetSystemModules(hardware, system, cpu);
    EXPECT_TRUE(hardware == nullptr && system == nullptr && cpu == nullptr);
    EXPECT_EQ(bare.ZgetWebServerContainer(), nullptr);
    // Nothing but its two kinds of children is taken.
    auto loose = zweb::makePage("Loose");
    EXPECT_FALSE(device->ZaddChild(std::move(loose))); // refused: destroyed with the call
    EXPECT_EQ(device->children.size(), 2);
}

// Clamping and card placement are separate steps: a fixed design gets no card, yet its point count
// is still limited to 1..16. For example, 20 becomes 16 for both devices, but only the editable
// one receives the card.
TEST(ZRaruzoviruDSPDevice, ABuiltInDanteBoardClampsThePointsAndTakesSlot31UnlessTheDesignIsFixed)
{
    struct Case
    {
        ZorvanObjectID id;
        int points;
        juce::uint32 expected;
        bool fixed;
    };
    const Case cases[] = {
        {danteDeviceID, 20, 16, false}, // above the board's 16
        {danteDeviceID, 0, 1, false},   // below its least 1
        {danteDeviceID, 12, 12, false},
        {fixedDeviceID, 20, 16, true}, // clamped all the same
    };
    LogCapture log;
    auto project = newProject();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String((int) c.id) + " " + juce::String(c.points));
        // The child count grows with each placed device and so keeps the names distinct. A point
        // count of 0 is passed on to the device; only a negative one would leave its default.
        auto* device = placeDevice(*project, c.id, "Rz" + juce::String(project->children.size()), c.points);
        ASSERT_NE(device, nullptr) << log.text();
        EXPECT_EQ(device->danteNumPoints, c.expected);
        auto* schematic = dynamic_cast<ZRaruzoviruSchematicContainer*>(device->children[0]);
        ASSERT_NE(schematic, nullptr);
        EXPECT_EQ(schematic->pureAW, c.fixed);
        EXPECT_EQ(hasCardInSlot31(*schematic), !c.fixed);
        EXPECT_NE(device->ZgetWebServerContainer(), nullptr);
    }
}

TEST(ZRaruzoviruDSPDevice, ADeviceWithoutItsSchematicResourceGetsNoChildren)
{
    LogCapture log;
    // Built directly instead of by the factory, so there is no definition to name a schematic
    // resource. The failure must come before anything is added, hence no web server either.
    ZRaruzoviruDSPDevice device; // no definition
    EXPECT_FALSE(device.ZcreateDefaultChild());
    EXPECT_TRUE(device.children.isEmpty());
    EXPECT_TRUE(log.text().contains("ZRaruzoviruDSPDevice::ZcreateDefaultChild: Error creating child schematic"));
}

TEST(ZRaruzoviruDSPDevice, SaveOpenSaveGivesTheSameFile)
{
    LogCapture log;
    const SaveTwiceFiles files;
    const juce::File& first = files.first;
    const juce::File& second = files.second;
    {
        // The inner scope destroys this project before the file is opened, so what is checked
        // later comes from the file alone.
        auto project = newProject();
        project->ZsetName("Site");
        auto* device = placeDevice(*project, danteDeviceID, "Stage", 12);
        auto* other = placeDevice(*project, libraryDeviceID, "Foyer");
        ASSERT_TRUE(device != nullptr && other != nullptr) << log.text();
        page(*device, 0)->ZsetName("Main Room");
        // The password holds characters that XML must escape; it has to come back unchanged.
        ASSERT_NE(addPage(*device, "Lobby", "p\"w<&>"), nullptr);
        // Switched away from its starting value, since a lost attribute would otherwise go
        // unnoticed.
        other->webOption = false;
        ASSERT_TRUE(project->ZsaveProjectXML(first)) << log.text();
        const juce::String text = readFile(first);
        EXPECT_TRUE(text.contains("<RARUZOVIRU_SCHEMATIC")) << text;
        EXPECT_TRUE(text.contains("<RARUZOVIRU_WEB_SERVER")) << text;
        // Counts the tag by the length lost when it is removed: it has 18 characters, so two
        // devices shorten the text by 36. Raruzoviru devices are thus written under the Tolmar
        // element name, and the casts after reopening check that they still return as their own
        // class.
        EXPECT_EQ(text.length() - text.replace("<TOLMAR_DSP_DEVICE", "").length(), 2 * 18);
    }
    Boxes boxes;
    auto opened = ZProjectFile::ZopenProjectFile(first);
    ASSERT_NE(opened, nullptr) << log.text();
    EXPECT_FALSE(opened->modified); // opening alone changes nothing
    // Children come back in the order they were placed: Stage, then Foyer.
    auto* device = dynamic_cast<ZRaruzoviruDSPDevice*>(opened->children[0]);
    auto* other = dynamic_cast<ZRaruzoviruDSPDevice*>(opened->children[1]);
    ASSERT_TRUE(device != nullptr && other != nullptr);
    EXPECT_TRUE(device->webOption);
    EXPECT_FALSE(other->webOption);
    EXPECT_EQ(device->danteNumPoints, 12u);
    ASSERT_NE(device->ZgetWebServerContainer(), nullptr);
    ASSERT_EQ(device->ZgetWebServerContainer()->children.size(), 2);
    EXPECT_EQ(page(*device, 1)->password, "p\"w<&>");
    EXPECT_NE(dynamic_cast<ZRaruzoviruSchematicContainer*>(device->children[0]), nullptr);

    ASSERT_TRUE(opened->ZsaveProjectXML(second));
    // Comparing whole files also catches attributes that no check above reads, as well as any
    // change of order.
    EXPECT_EQ(readFile(first), readFile(second));
}

TEST(ZRaruzoviruDSPDevice, ACloneKeepsItsChildrenButNoCompiledLists)
{
    LogCapture log;
    auto project = newProject();
    auto* device = placeDevice(*project, libraryDeviceID, "Stage");
    ASSERT_NE(device, nullptr);
    ASSERT_NE(addPage(*device, "Lobby"), nullptr);
    // Set by hand, without a compile, so that the source has lists which the clone must leave out.
    device->webFileList = new ZVarnelloWebFileListConfig();
    device->panelImageList = new ZPanelImageConfig();

    std::unique_ptr<ZRaruzoviruDSPDevice> copy(
        dynamic_cast<ZRaruzoviruDSPDevice*>(ZBaseObject::ZcreateObject(libraryDeviceID, project.get(), nullptr)));
    ASSERT_NE(copy, nullptr);
    // The copy is complete only after both calls; ZcontainerClone is the one that takes no flag.
    // Afterwards it must have its own web server with both pages.
    device->ZobjectClone(copy.get(), true);
    device->ZcontainerClone(copy.get());
    EXPECT_EQ(copy->webFileList, nullptr);
    EXPECT_EQ(copy->panelImageList, nullptr);
    ASSERT_EQ(copy->children.size(), 2);
    ASSERT_NE(copy->ZgetWebServerContainer(), nullptr);
    EXPECT_EQ(copy->ZgetWebServerContainer()->children.size(), 2);
    // The type check logs on a mismatch, so a quiet log shows that the target was accepted as the
    // same class.
    EXPECT_FALSE(log.text().contains("Invalid object type"));

    // Into a Tolmar DSP device: the Tolmar part is copied and the error logged.
    auto* tolmar = ztolmar::placeDevice(*project, ztolmar::fullDeviceID, "Tolmar");
    ASSERT_NE(tolmar, nullptr);
    device->ZobjectClone(tolmar, true);
    EXPECT_TRUE(log.text().contains("ZRaruzoviruDSPDevice::ZobjectClone: Invalid object type!"));
    // A Tolmar device starts with this off, so true proves that the shared part was copied despite
    // the logged error.
    EXPECT_TRUE(tolmar->webOption);
}

TEST(ZRaruzoviruDSPDevice, PresetRecallGoesOnlineOnlyThroughTheRaruzoviruProxy)
{
    LogCapture log;
    auto project = newProject();
    auto* device = placeDevice(*project, libraryDeviceID, "Stage");
    ASSERT_NE(device, nullptr);
    // Offline and unmapped: nothing to send, true.
    EXPECT_TRUE(device->ZactivateDevicePreset(false, 3, "Evening"));
    EXPECT_TRUE(device->ZactivateDevicePreset(true, 3, "Evening"));

    // Registered only now, so the two calls above ran without it; the mapping needs it to exist.
    ztest::RegisteredRaruzoviruDSP processor(processorID, "RZ-1");
    ASSERT_NE(processor.device(), nullptr) << log.text();
    ASSERT_TRUE(device->ZmapPhysicalDevice((juce::int64) processorID)) << log.text();
    ASSERT_EQ(device->mappedPhysicalDevice, processor.device());
    // Answers are used up in order, one per command. Preset 7 succeeds and preset 8 fails, so the
    // method returns the proxy's answer, and the refused command is recorded as well.
    processor.proxy.answers = {true, false};
    EXPECT_TRUE(device->ZactivateDevicePreset(true, 7, "Evening"));
    EXPECT_FALSE(device->ZactivateDevicePreset(true, 8, "Night"));
    ASSERT_EQ(processor.proxy.commands.size(), 2u);
    const auto& sent = processor.proxy.commands[0];
    EXPECT_EQ(sent.mode, (int) Z_PROXY_MODE_POOLED);
    EXPECT_EQ(sent.code, ZRaruzoviruDSPDeviceProxy::C_commandRecallPreset);
    ASSERT_EQ(sent.values.size(), 2u);
    // Checked apart from the value, because a juce::var holding the text 7 would also convert to
    // the integer 7.
    EXPECT_TRUE(sent.values[0].isInt());
    EXPECT_EQ((int) sent.values[0], 7);
    EXPECT_EQ(sent.values[1].toString(), "Evening");
}

TEST(ZRaruzoviruDSPDevice, AnImportedDesignReplacesTheSchematicAndKeepsTheWebPages)
{
    LogCapture log;
    ztest::TempFolder folder;
    auto project = newProject();
    auto* device = placeDevice(*project, libraryDeviceID, "Stage");
    ASSERT_NE(device, nullptr);
    ASSERT_NE(addPage(*device, "Lobby"), nullptr);
    const juce::File design = folder.file("Stage.xml");
    ASSERT_TRUE(device->ZexportSchematic(design)) << log.text();
    // Kept only to compare addresses; the import replaces this object, so the pointer must not be
    // followed afterwards.
    auto* before = device->zgetFirstSchematic();

    juce::String error;
    ASSERT_TRUE(device->ZimportSchematic(design, error)) << error << log.text();
    auto* schematic = dynamic_cast<ZRaruzoviruSchematicContainer*>(device->zgetFirstSchematic());
    ASSERT_NE(schematic, nullptr);
    EXPECT_NE(schematic, before);
    // Still two: the new schematic takes the place of the old one instead of being added, and the
    // server keeps its default page and Lobby.
    ASSERT_EQ(device->children.size(), 2);
    ASSERT_NE(device->ZgetWebServerContainer(), nullptr);
    EXPECT_EQ(device->ZgetWebServerContainer()->children.size(), 2);

    // Another family's design is refused and the old one kept.
    auto* tolmar = ztolmar::placeDevice(*project, ztolmar::fullDeviceID, "Tolmar");
    ASSERT_NE(tolmar, nullptr);
    const juce::File other = folder.file("Tolmar.xml");
    ASSERT_TRUE(tolmar->ZexportSchematic(other));
    // The refusal has to come before the current schematic is removed. The same pointer and the
    // unchanged child count show that nothing was taken out or added.
    EXPECT_FALSE(device->ZimportSchematic(other, error));
    EXPECT_EQ(device->zgetFirstSchematic(), schematic);
    EXPECT_EQ(device->children.size(), 2);
}
