// A module's control page opened as a user opens it: the device's schematic from its block on
// the project canvas, then the module from the schematic, both by double-click. The page shows
// the module's own controls bound to it, opens once, and a module without a page is refused
// with the warning box.
#include "ZConsoleTestSupport.h"

#include "app/panels/ZControlPanel.h"
#include "app/panels/ZProjectEditorPanel.h"
#include "gui/controls/ZGUIControlComponent.h"
#include "model/containers/ZExpandableControlPanelContainer.h"
#include "model/controls/ZControlBaseComponent.h"
#include "objects/ZComponentEditingAttributes.h"
#include "definitions/ZDefinitionAttributes.h"
#include "model/modules/ZDSPModuleComponent.h"

using namespace zapp;

namespace
{
class ModulePages : public ConsoleTest
{
protected:
    void SetUp() override
    {
        ConsoleTest::SetUp();
        device = startWithDevice();
        ASSERT_NE(device, nullptr);
        module = dynamic_cast<ZDSPModuleComponent*>(device->zgetFirstSchematic()->ZgetChildList().getLast());
        ASSERT_NE(module, nullptr);
    }

    ZEditorPanel& projectPanel() { return *console->ZgetProjectEditorPanel(); }

    // The device's schematic panel, opened from its block on the project canvas.
    ZEditorPanel* openSchematic()
    {
        auto& panel = projectPanel();
        panel.editor->ZguiComponentDoubleClickRequestHandler(panel.editor->ZgetGUIObjectOf(device));
        auto found = panel.childEditorPanels.find(device->componentID);
        return found != panel.childEditorPanels.end() ? found->second.get() : nullptr;
    }

    // Double-clicks a module in the schematic; its control panel, or null.
    ZControlPanel* openModule(ZEditorPanel& schematic, ZComponent& target)
    {
        auto* gui = schematic.editor->ZgetGUIObjectOf(&target);
        if (gui == nullptr)
            return nullptr;
        schematic.editor->ZguiComponentDoubleClickRequestHandler(gui);
        auto found = schematic.childControlPanels.find(target.componentID);
        return found != schematic.childControlPanels.end() ? found->second.get() : nullptr;
    }

    ZTolmarDSPDevice* device = nullptr;
    ZDSPModuleComponent* module = nullptr;
};
} // namespace

TEST_F(ModulePages, ADoubleClickedModuleOpensItsOwnControlsOnce)
{
    auto* schematic = openSchematic();
    ASSERT_NE(schematic, nullptr);
    const int before = schematic->openChildCount;
    auto* panel = openModule(*schematic, *module);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->getParentComponent(), schematic);
    ASSERT_NE(panel->display, nullptr);
    auto* page = dynamic_cast<ZExpandableControlPanelContainer*>(panel->display->ZgetModelContainer());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->boundModule, module);

    // Every widget is bound offline to this module's parameters.
    int widgets = 0;
    for (auto* child : panel->display->ZgetChildList())
        if (auto* widget = dynamic_cast<ZGUIControlComponent*>(child))
        {
            auto* control = widget->ZgetControlModel();
            ASSERT_NE(control, nullptr);
            ++widgets;
            EXPECT_EQ(control->ZgetOfflineModule(), module);
            EXPECT_EQ(control->parameterList.getFirst()->ZgetModulePermID(), module->componentID);
            EXPECT_EQ(control->parameterList.getFirst()->ZgetModuleDefinitionName(), module->definition->name);
        }
    EXPECT_GT(widgets, 0);
    // The single module keeps where its panel opened.
    ASSERT_NE(module->editingAttributes, nullptr);
    EXPECT_EQ(module->editingAttributes->width, page->ZBaseContainer::width + 4);
    EXPECT_EQ(module->editingAttributes->height, page->ZBaseContainer::height + 27);

    // Asked again: the same panel; closing it hides it.
    EXPECT_EQ(openModule(*schematic, *module), panel);
    EXPECT_EQ(schematic->childControlPanels.size(), 1u);
    EXPECT_EQ(schematic->openChildCount, before + 2);
    schematic->ZpanelCloseHandler(panel);
    EXPECT_EQ(schematic->openChildCount, before + 1);
    bool opened = true;
    schematic->ZcheckDSPCTLParameterEditorOpenedRequest(module->componentID, opened);
    EXPECT_FALSE(opened);

    // Changing a control marks the module modified.
    module->modified = false;
    panel->ZsetContentModified();
    EXPECT_TRUE(module->modified);

    // Removing the module deletes its panel and page.
    schematic->ZeditComponentRemoveRequest(module->componentID);
    EXPECT_EQ(schematic->childControlPanels.count(module->componentID), 0u);
    EXPECT_EQ(schematic->childControlPages.count(module->componentID), 0u);
}

TEST_F(ModulePages, AModuleWithoutAPageIsRefusedWithTheWarningBox)
{
    auto* schematic = openSchematic();
    ASSERT_NE(schematic, nullptr);
    // A library module without a value to turn has no page.
    auto* container = device->zgetFirstSchematic();
    ZDSPModuleComponent* bare = nullptr;
    for (auto id : ZDefinitionLibraryManager::ZgetDefinitionIDList(Z_LIBRARY_DSP))
    {
        auto* definition = ZDefinitionLibraryManager::ZgetDefinition(id);
        bool found = false;
        if (definition == nullptr)
            continue;
        ZDefinitionText::ZgetResourceText(("Zorvan_" + definition->name + "_xml").toRawUTF8(), found);
        if (found)
            continue;
        std::unique_ptr<ZBaseObject> made(ZBaseObject::ZcreateObject((ZorvanObjectID) id, container, nullptr));
        auto* candidate = dynamic_cast<ZDSPModuleComponent*>(made.get());
        if (candidate != nullptr && container->ZaddChild(std::move(made)))
        {
            bare = candidate;
            break;
        }
    }
    ASSERT_NE(bare, nullptr);
    auto* input = bare;
    const int before = schematic->openChildCount;
    prompter.Zexpect(ZPromptKind::warning, 0, "Cannot locate module for editing. Operation aborted.");
    EXPECT_EQ(openModule(*schematic, *input), nullptr);
    EXPECT_TRUE(prompter.answers.empty());
    EXPECT_EQ(schematic->openChildCount, before);
    // The page stays stored; a later request tries again.
    EXPECT_EQ(schematic->childControlPages.count(input->componentID), 1u);
    prompter.Zexpect(ZPromptKind::warning, 0);
    EXPECT_EQ(openModule(*schematic, *input), nullptr);
    EXPECT_TRUE(prompter.answers.empty());
}
