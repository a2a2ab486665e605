// The project canvas's admission of devices: the project type against the device's exclusions,
// and what an admitted device is given (pins, and default content unless it carries its own).
#include "ZSchematicEditorTestSupport.h"

#include "definitions/tolmar/ZTolmarDeviceDefinition.h"
#include "gui/editors/ZProjectEditor.h"
#include "model/project/ZProjectContainer.h"
#include "model/tolmar/ZTolmarDSPDevice.h"

namespace
{
constexpr ZorvanObjectID c_processorID = 700700;

std::unique_ptr<ZProjectContainer> makeProject(int type)
{
    std::unique_ptr<ZProjectContainer> project(dynamic_cast<ZProjectContainer*>(
        ZObjectFactory::ZcreateObject(ZProjectContainer::C_objectID, nullptr, nullptr, Z_OBJECT_KIND_CONTAINER)));
    if (project != nullptr)
        project->projectType = type;
    return project;
}

std::unique_ptr<ZTolmarDSPDevice> makeProcessor(ZProjectContainer& project)
{
    return std::unique_ptr<ZTolmarDSPDevice>(
        dynamic_cast<ZTolmarDSPDevice*>(ZBaseObject::ZcreateObject(c_processorID, &project, nullptr)));
}

// Sets the definition's exclusions for one test and restores them after.
class ExclusionScope
{
public:
    ExclusionScope(ZTolmarDeviceDefinition& d, const juce::String& text) : definition(d), saved(d.excludeProjectTypes)
    {
        definition.excludeProjectTypes = text;
    }
    ~ExclusionScope() { definition.excludeProjectTypes = saved; }

private:
    ZTolmarDeviceDefinition& definition;
    juce::String saved;
};
} // namespace

TEST(ProjectEditor, ProjectTypeDecidesWhichDevicesMayEnter)
{
    ASSERT_TRUE(zcanvas::librariesLoaded());
    auto* definition =
        dynamic_cast<ZTolmarDeviceDefinition*>(ZDefinitionLibraryManager::ZfindDefinition(c_processorID));
    ASSERT_NE(definition, nullptr);
    struct Case
    {
        int projectType;
        const char* excluded;
        bool admitted;
    };
    const Case cases[] = {
        {1, "(Tolmar)", false},  {1, "(Varnello)(Tolmar)", false}, {1, "(Varnello)", true}, {1, "", true},
        {0, "(Varnello)", false}, {0, "(Varnello)(Tolmar)", false}, {0, "(Tolmar)", true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.projectType) + " " + c.excluded);
        ExclusionScope scope(*definition, c.excluded);
        auto project = makeProject(c.projectType);
        ASSERT_NE(project, nullptr);
        ZProjectEditor editor(project.get());
        auto device = makeProcessor(*project);
        ASSERT_NE(device, nullptr);
        const int before = project->children.size();
        auto* placed = device.get();
        const bool admitted = editor.ZdropOrPasteComponentToContainer(std::move(device));
        EXPECT_EQ(admitted, c.admitted);
        EXPECT_EQ(project->children.size(), before + (c.admitted ? 1 : 0));
        if (admitted)
        {
            // The project owns it now: pins from the definition and the default schematic.
            EXPECT_FALSE(placed->outputPoints.isEmpty());
            EXPECT_EQ(placed->children.size(), 1);
        }
    }
}

TEST(ProjectEditor, PastedDeviceKeepsTheContentItCarries)
{
    ASSERT_TRUE(zcanvas::librariesLoaded());
    auto project = makeProject(1);
    ASSERT_NE(project, nullptr);
    ZProjectEditor editor(project.get());
    auto device = makeProcessor(*project);
    ASSERT_TRUE(device != nullptr && device->ZcreateDefaultChild());
    auto* content = device->children.getFirst();
    auto* placed = device.get();
    ASSERT_TRUE(editor.ZdropOrPasteComponentToContainer(std::move(device)));
    EXPECT_EQ(placed->children.size(), 1);
    EXPECT_EQ(placed->children.getFirst(), content);
    EXPECT_FALSE(editor.ZdropOrPasteComponentToContainer(nullptr));
}

namespace
{
// A processor whose preset recall answers as told and counts its calls.
struct RecallingProcessor : ZTolmarDSPDevice
{
    explicit RecallingProcessor(bool answer) : succeeds(answer) {}
    bool ZactivateDevicePreset(bool, juce::uint16 id, const juce::String& name) override
    {
        calls.add(juce::String(id) + " " + name);
        return succeeds;
    }
    bool succeeds;
    juce::StringArray calls;
};
} // namespace

TEST(ProjectEditor, PresetReachesEveryProcessorEvenAfterOneFails)
{
    ASSERT_TRUE(zcanvas::librariesLoaded());
    auto project = makeProject(1);
    ASSERT_NE(project, nullptr);
    EXPECT_TRUE(ZProjectEditor::ZprojectActivatePreset(project.get(), false, 3, "Evening"));
    EXPECT_FALSE(ZProjectEditor::ZprojectActivatePreset(nullptr, false, 3, "Evening"));

    auto* failing = new RecallingProcessor(false);
    auto* working = new RecallingProcessor(true);
    project->children.add(failing);
    project->children.add(working);
    ZProjectEditor editor(project.get());
    EXPECT_FALSE(editor.ZprojectActivatePreset(false, 3, "Evening"));
    EXPECT_EQ(failing->calls, juce::StringArray({"3 Evening"}));
    EXPECT_EQ(working->calls, juce::StringArray({"3 Evening"}));
    failing->succeeds = true;
    EXPECT_TRUE(editor.ZprojectActivatePreset(true, 4, "Night"));
}

namespace
{
// Records the devices the drop asks dialogs for, and shows none.
struct RecordingDialogs : ZDeviceDialogProvider
{
    juce::Component* ZgetCardConfigDialog(ZBaseDevice& device) override
    {
        cardConfig.add(&device);
        return nullptr;
    }
    juce::Component* ZgetDesignTemplateDialog(ZBaseDevice& device) override
    {
        designTemplate.add(&device);
        return nullptr;
    }
    juce::Array<ZBaseDevice*> cardConfig, designTemplate;
};
} // namespace

// A card-configurable device dropped from the library is offered the card configuration only when
// it is a processor of the Tolmar line; the wall controller, though card-based, is offered none.
TEST(ProjectEditor, DroppedProcessorIsOfferedItsCardConfiguration)
{
    ASSERT_TRUE(zcanvas::librariesLoaded());
    struct Case
    {
        ZorvanObjectID definitionID;
        bool offered;
    };
    for (const Case c : {Case{c_processorID, true}, Case{701021, false}})
    {
        SCOPED_TRACE(c.definitionID);
        auto* definition =
            dynamic_cast<ZTolmarDeviceDefinition*>(ZDefinitionLibraryManager::ZfindDefinition(c.definitionID));
        ASSERT_NE(definition, nullptr);
        const bool saved = definition->ioCardConfigurable;
        definition->ioCardConfigurable = true;
        ExclusionScope admitted(*definition, "");
        auto project = makeProject(1);
        ASSERT_NE(project, nullptr);
        RecordingDialogs dialogs;
        ZProjectEditor::ZsetDeviceDialogProvider(&dialogs);
        {
            ZProjectEditor editor(project.get());
            editor.ZsetSupportDragAndDrop(true);
            editor.ZsetEditingState(true);
            ZDragAndDropData::Ptr data(new ZDragAndDropData(1, definition));
            editor.itemDropped({ZDragAndDropData::ZtoDescription(data.get()), nullptr, {40, 40}});
            ASSERT_EQ(project->children.size(), 1);
            auto* placed = dynamic_cast<ZBaseDevice*>(project->children.getFirst());
            ASSERT_NE(placed, nullptr);
            EXPECT_EQ(dialogs.cardConfig, c.offered ? juce::Array<ZBaseDevice*>{placed} : juce::Array<ZBaseDevice*>{});
            EXPECT_TRUE(dialogs.designTemplate.isEmpty());
        }
        ZProjectEditor::ZsetDeviceDialogProvider(nullptr);
        definition->ioCardConfigurable = saved;
    }
}
