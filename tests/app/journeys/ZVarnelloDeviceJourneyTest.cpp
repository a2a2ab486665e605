// A project holding a Varnello DSP processor opened in the real window: the device and its
// schematic come back from the file, and File > Save writes its element unchanged.
#include "ZJourneySupport.h"

#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZVarnelloDeviceDefinition.h"
#include "model/devices/ZVarConsoleDevice.h"
#include "model/devices/ZVarnelloDSPDevice.h"
#include "model/project/ZProjectContainer.h"
#include "model/schematic/ZSchematicContainer.h"
#include "gui/canvas/ZVarnelloDeviceGUIComponent.h"
#include "objects/ZObjectFactory.h"

using namespace zjourney;

namespace
{
constexpr ZorvanObjectID c_varnelloID = 700000;

// A prepared "Varnello/Ilo/Tev Series" project file (type 0) with one Varnello DSP processor.
juce::File writeVarnelloProject(const juce::File& folder)
{
    return writeProjectWithDevice(folder, "varnello.pjxml", 0, c_varnelloID, "Hall DSP");
}
} // namespace

TEST_F(Journey, VarnelloProcessorProjectOpensAndSavesAgain)
{
    const juce::File file = writeVarnelloProject(home);
    ASSERT_TRUE(file.existsAsFile());
    ASSERT_NO_FATAL_FAILURE(startWithProjectFile(file));
    auto* project = console().ZgetProjectContainer();
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(project->projectType, 0);
    const auto devices = childrenOf<ZVarnelloDSPDevice>(*project);
    ASSERT_EQ(devices.size(), 1);
    EXPECT_EQ(devices[0]->name, "Hall DSP");
    EXPECT_EQ(childrenOf<ZSchematicContainer>(*devices[0]).size(), 1);

    // File > Save writes the device's element as it was read, but for the size its block on
    // the system view gave it (the prepared file was written without a window).
    const auto element = [](const juce::String& text)
    {
        juce::String device = text.fromFirstOccurrenceOf("<VARNELLO_DEVICE", true, false)
                                  .upToFirstOccurrenceOf("</VARNELLO_DEVICE>", true, false);
        for (const char* size : {" WIDTH=\"", " HEIGHT=\""})
        {
            const int at = device.indexOf(size);
            const int end = device.indexOfChar(at + (int) strlen(size), '"');
            if (at >= 0 && end > at && at < device.indexOfChar('>'))
                device = device.replaceSection(at, end + 1 - at, {});
        }
        return device;
    };
    const juce::String before = element(file.loadFileAsString());
    ASSERT_TRUE(before.contains("NAME=\"Hall DSP\""));
    ASSERT_TRUE(saveProject());
    const juce::String saved = file.loadFileAsString();
    EXPECT_EQ(element(saved), before);
    EXPECT_TRUE(saved.contains(" WIDTH=\"" + juce::String((int) devices[0]->ZSizableComponent::width) + "\" HEIGHT=\"" +
                               juce::String((int) devices[0]->ZSizableComponent::height) + "\""));
}

TEST_F(Journey, VarnelloProcessorPlacedFromTheLibrarySavedAndReopened)
{
    if (ztest::ZFileChooserAnswerer::ZnativeChooserOnDesktop())
        GTEST_SKIP() << "a native file chooser on this desktop takes no injected input";
    const juce::File file = writeVarnelloProject(home);
    ASSERT_TRUE(file.existsAsFile());
    ASSERT_NO_FATAL_FAILURE(startWithProjectFile(file));
    auto* project = console().ZgetProjectContainer();
    ASSERT_NE(project, nullptr);
    auto* editor = projectEditor();
    ASSERT_NE(editor, nullptr);

    // A second processor dragged from the library onto the system view shows its block.
    ASSERT_TRUE(dropLibraryLeaf("Varnello DSP processor 4 x 4", {420, 260}));
    auto devices = childrenOf<ZVarnelloDSPDevice>(*project);
    ASSERT_EQ(devices.size(), 2);
    auto* placed = devices[1];
    EXPECT_EQ(placed->x, 420);
    EXPECT_EQ(placed->y, 260);
    EXPECT_EQ(childrenOf<ZSchematicContainer>(*placed).size(), 1);
    auto* block = connectivityBlockOf(*editor, placed);
    ASSERT_NE(block, nullptr);
    EXPECT_NE(dynamic_cast<ZVarnelloDSPDeviceGUIComponent*>(block), nullptr);
    EXPECT_TRUE(block->isShowing());
    const juce::String placedName = placed->name;

    const juce::File saved = home.getChildFile("two processors.pjxml");
    ASSERT_TRUE(saveProjectAs(saved));
    const juce::String text = saved.loadFileAsString();
    int elements = 0;
    for (int at = text.indexOf("\n<VARNELLO_DEVICE "); at >= 0; at = text.indexOf(at + 1, "\n<VARNELLO_DEVICE "))
        ++elements;
    EXPECT_EQ(elements, 2) << text;

    ASSERT_TRUE(openProjectFromFileMenu(saved));
    project = console().ZgetProjectContainer();
    ASSERT_NE(project, nullptr);
    devices = childrenOf<ZVarnelloDSPDevice>(*project);
    ASSERT_EQ(devices.size(), 2);
    EXPECT_EQ(devices[1]->name, placedName);
    EXPECT_NE(connectivityBlockOf(*projectEditor(), devices[1]), nullptr);
    ASSERT_TRUE(saveProject());
    EXPECT_EQ(saved.loadFileAsString(), text) << "the file changed after reopening";
}

namespace
{
// A prepared "Varnello/Ilo/Tev Series" project file with one device of an earlier Varnello
// definition: a touch panel console.
juce::File writeConsoleProject(const juce::File& folder)
{
    if (ZDefinitionLibraryManager::ZfindDefinition(c_varnelloID) == nullptr)
        ZDefinitionLibraryManager::ZloadDefinitionLibraries();
    ZorvanObjectID touchID = 0;
    for (juce::uint32 id = 200000; id <= 200238 && touchID == 0; ++id)
        if (auto* d = dynamic_cast<ZVarnelloDeviceDefinition*>(ZDefinitionLibraryManager::ZfindDefinition(id));
            d != nullptr && d->compileType == Z_COMPILE_VARNELLO_TOUCH)
            touchID = (ZorvanObjectID) id;
    if (touchID == 0)
        return {};
    return writeProjectWithDevice(folder, "console.pjxml", -1, touchID, "Lobby Panel", 140);
}
} // namespace

TEST_F(Journey, EarlierVarnelloDeviceOpensWithItsBlockAndSavesTheSame)
{
    if (ztest::ZFileChooserAnswerer::ZnativeChooserOnDesktop())
        GTEST_SKIP() << "a native file chooser on this desktop takes no injected input";
    const juce::File file = writeConsoleProject(home);
    ASSERT_TRUE(file.existsAsFile());
    ASSERT_NO_FATAL_FAILURE(startWithProjectFile(file));
    auto* project = console().ZgetProjectContainer();
    ASSERT_NE(project, nullptr);
    auto devices = childrenOf<ZVarConsoleDevice>(*project);
    ASSERT_EQ(devices.size(), 1);
    EXPECT_EQ(devices[0]->name, "Lobby Panel");
    auto* block = connectivityBlockOf(*projectEditor(), devices[0]);
    ASSERT_NE(block, nullptr);
    EXPECT_NE(dynamic_cast<ZVarnelloDeviceGUIComponent*>(block), nullptr);
    EXPECT_TRUE(block->isShowing());

    const juce::File saved = home.getChildFile("console saved.pjxml");
    ASSERT_TRUE(saveProjectAs(saved));
    const juce::String text = saved.loadFileAsString();
    EXPECT_TRUE(text.contains("\n<VARCONSOLE_DEVICE DEF_ID=\"")) << text;
    EXPECT_TRUE(text.contains("<TOUCH_PANEL"));
    ASSERT_TRUE(openProjectFromFileMenu(saved));
    project = console().ZgetProjectContainer();
    ASSERT_NE(project, nullptr);
    devices = childrenOf<ZVarConsoleDevice>(*project);
    ASSERT_EQ(devices.size(), 1);
    EXPECT_EQ(devices[0]->children.size(), 1);
    ASSERT_TRUE(saveProject());
    EXPECT_EQ(saved.loadFileAsString(), text) << "the file changed after reopening";
}
