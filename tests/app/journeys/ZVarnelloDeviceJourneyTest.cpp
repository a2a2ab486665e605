// A project holding a Varnello DSP processor opened in the real window: the device and its
// schematic come back from the file, and File > Save writes its element unchanged.
#include "ZJourneySupport.h"

#include "definitions/ZDefinitionLibraryManager.h"
#include "model/devices/ZVarnelloDSPDevice.h"
#include "model/project/ZProjectContainer.h"
#include "model/schematic/ZSchematicContainer.h"
#include "objects/ZObjectFactory.h"

using namespace zjourney;

namespace
{
constexpr ZorvanObjectID c_varnelloID = 700000;

// A prepared "Varnello/Ilo/Tev Series" project file (type 0) with one Varnello DSP processor.
juce::File writeVarnelloProject(const juce::File& folder)
{
    if (ZDefinitionLibraryManager::ZfindDefinition(c_varnelloID) == nullptr)
        ZDefinitionLibraryManager::ZloadDefinitionLibraries();
    std::unique_ptr<ZProjectContainer> project(dynamic_cast<ZProjectContainer*>(
        ZObjectFactory::ZcreateObject(ZProjectContainer::C_objectID, nullptr, nullptr, Z_OBJECT_KIND_CONTAINER)));
    if (project == nullptr)
        return {};
    project->projectType = 0;
    std::unique_ptr<ZVarnelloDSPDevice> device(
        dynamic_cast<ZVarnelloDSPDevice*>(ZBaseObject::ZcreateObject(c_varnelloID, project.get(), nullptr)));
    if (device == nullptr || !device->ZcreateDefaultChild())
        return {};
    device->ZreConstructIOPointsFromDefinition();
    device->x = device->y = 100;
    device->ZsetName("Hall DSP");
    if (!project->ZaddChild(device.get()))
        return {};
    device.release();
    const juce::File file = folder.getChildFile("varnello.pjxml");
    return project->ZsaveProjectXML(file) ? file : juce::File();
}
} // namespace

TEST_F(Journey, VarnelloProcessorProjectOpensAndSavesAgain)
{
    const juce::File file = writeVarnelloProject(home);
    ASSERT_TRUE(file.existsAsFile());
    startApplication();
    console().ZsetProjectFilePath(file.getFullPathName()); // as given on the command line
    ASSERT_TRUE(runUntilStep("region dialog"));
    ASSERT_TRUE(user.ZclickText(ZLabelText::ZgetLabelText(79)));
    ASSERT_TRUE(runUntilStep("language dialog"));
    ASSERT_TRUE(user.ZclickText(ZLabelText::ZgetLabelText(79)));
    ASSERT_TRUE(runUntilStep("project opened")) << log.steps.joinIntoString(", ");
    auto* project = console().ZgetProjectContainer();
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(project->projectType, 0);
    const auto devices = childrenOf<ZVarnelloDSPDevice>(*project);
    ASSERT_EQ(devices.size(), 1);
    EXPECT_EQ(devices[0]->name, "Hall DSP");
    EXPECT_EQ(childrenOf<ZSchematicContainer>(*devices[0]).size(), 1);

    // File > Save writes the device's element as it was read.
    const auto element = [](const juce::String& text)
    { return text.fromFirstOccurrenceOf("<VARNELLO_DEVICE", true, false).upToFirstOccurrenceOf("</VARNELLO_DEVICE>", true, false); };
    const juce::String before = element(file.loadFileAsString());
    ASSERT_TRUE(before.contains("NAME=\"Hall DSP\""));
    ASSERT_TRUE(saveProject());
    EXPECT_EQ(element(file.loadFileAsString()), before);
}
