// What the application gives every editor: the inspector and library follow an editor's
// selection, and nothing of an editor stays in the inspector once the editor is gone.
#include "app/ZEditorServices.h"

#include "definitions/ZDefinitionLibraryManager.h"
#include "gui/editors/ZSchematicEditor.h"
#include "gui/foundation/ZGUISizableComponent.h"
#include "gui/inspector/ZObjectPropertyDisplay.h"
#include "gui/library/ZComponentSelectionDisplay.h"
#include "model/modules/ZDSPModuleComponent.h"
#include "model/schematic/ZSchematicContainer.h"

#include <gtest/gtest.h>

TEST(EditorServices, InspectorFollowsTheSelectionAndForgetsAnEditorThatGoes)
{
    if (ZDefinitionLibraryManager::ZfindDefinition(1) == nullptr)
    {
        ASSERT_TRUE(ZDefinitionLibraryManager::ZloadDefinitionLibraries());
    }
    ZObjectPropertyDisplay inspector;
    ZComponentSelectionDisplay library;
    auto services = std::make_unique<ZEditorServices>(&inspector, &library);
    ASSERT_EQ(ZBaseEditor::ZgetSelectionListener(), services.get());

    std::unique_ptr<ZSchematicContainer> schematic(
        dynamic_cast<ZSchematicContainer*>(ZBaseObject::ZcreateObject(130005, nullptr, nullptr)));
    ASSERT_NE(schematic, nullptr);
    std::unique_ptr<ZBaseObject> object(ZBaseObject::ZcreateObject(1, schematic->ZgetContainerObject(), nullptr));
    auto* gain = dynamic_cast<ZDSPModuleComponent*>(object.get());
    ASSERT_TRUE(gain != nullptr && schematic->ZaddChild(std::move(object)));

    auto editor = std::make_unique<ZSchematicEditor>(schematic.get());
    ZSelectableDisplay& display = *editor;
    // Nothing selected: the editor itself is shown, and the library shows the module tree.
    editor->ZinstantiateContainerGUIComponent();
    EXPECT_EQ(inspector.editor, static_cast<ZBaseObject*>(&display));
    EXPECT_EQ(library.currentTree, 2);

    auto* block = dynamic_cast<ZGUISizableComponent*>(editor->ZgetGUIObjectOf(gain));
    ASSERT_NE(block, nullptr);
    editor->ZguiComponentSingleSelectRequestHandler(block);
    editor->ZguiEndSelectRequestHandler();
    ASSERT_EQ(inspector.selectedComponents.size(), 1);
    EXPECT_EQ(inspector.selectedComponents[0]->ZgetDataModel(), gain);
    EXPECT_TRUE(inspector.ZisPropertyShown(Z_PROPERTY_NAME));

    // The editor goes (its panel closed, its device deleted): the inspector keeps nothing of it.
    editor.reset();
    EXPECT_TRUE(inspector.selectedComponents.isEmpty());
    EXPECT_EQ(inspector.editor, nullptr);
    EXPECT_FALSE(inspector.ZisPropertyShown(Z_PROPERTY_NAME));

    services.reset();
    EXPECT_EQ(ZBaseEditor::ZgetSelectionListener(), nullptr);
}
