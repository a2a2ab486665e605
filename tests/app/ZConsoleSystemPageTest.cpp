// The pages of a schematic's own modules, opened as a user opens them in a real console: the
// device resource monitor from the schematic panel's title-bar button, and the hardware panel's
// mic/line-pre page that a control page asks for by its page name.
#include "ZConsoleTestSupport.h"

#include "app/panels/ZControlPanel.h"
#include "app/panels/ZProjectEditorPanel.h"
#include "gui/controls/ZGUIControlComponent.h"
#include "gui/foundation/ZTitleBar.h"
#include "model/containers/ZExpandableControlPanelContainer.h"
#include "model/controls/ZControlBaseComponent.h"
#include "model/modules/ZDSPModuleComponent.h"
#include "model/schematic/ZSchematicContainer.h"

using namespace zapp;

namespace
{
// Object ID given to ZcreateObject for the input module, the one that the mic/line-pre page
// controls.
constexpr ZorvanObjectID C_inputModuleID = 3;

// Starts a console with one device and opens that device's schematic panel, so each test can send
// requests to the panel as the user interface would. The helpers add the input module, find an
// open page by its module and show what its widgets are bound to.
class SystemPages : public ConsoleTest
{
protected:
    void SetUp() override
    {
        // The base fixture comes first, since startWithDevice needs what it prepares.
        ConsoleTest::SetUp();
        device = startWithDevice();
        ASSERT_NE(device, nullptr);
        schematicModel = device->zgetFirstSchematic();
        ASSERT_NE(schematicModel, nullptr);
        ASSERT_NE(schematicModel->hwModule, nullptr);
        ASSERT_NE(schematicModel->cpuModule, nullptr);
        ASSERT_NE(schematicModel->sysModule, nullptr);
        auto& projectPanel = *console->ZgetProjectEditorPanel();
        // Opens the schematic the way a double-click on the device does, which makes the project
        // panel create the child editor found below.
        projectPanel.editor->ZguiComponentDoubleClickRequestHandler(projectPanel.editor->ZgetGUIObjectOf(device));
        auto found = projectPanel.childEditorPanels.find(device->componentID);
        ASSERT_NE(found, projectPanel.childEditorPanels.end());
        // The map keeps ownership. This pointer is good only while the project panel holds the
        // schematic panel open.
        schematic = found->second.get();
    }

    ZDSPModuleComponent* addInputModule()
    {
        // The smart pointer owns the new object until ZaddChild takes it over, so an object of the
        // wrong type is freed on return.
        std::unique_ptr<ZBaseObject> made(ZBaseObject::ZcreateObject(C_inputModuleID, schematicModel, nullptr));
        auto* module = dynamic_cast<ZDSPModuleComponent*>(made.get());
        // The plain pointer was taken before the move and stays usable after it, because the
        // schematic then owns the same object.
        if (module == nullptr || !schematicModel->ZaddChild(std::move(made)))
            return nullptr;
        return module;
    }

    ZControlPanel* panelOf(const ZComponent& module) const
    {
        auto found = schematic->childControlPanels.find(module.componentID);
        // Gives null when no page is filed under the module's ID, which the tests use to check
        // that a page is closed.
        return found != schematic->childControlPanels.end() ? found->second.get() : nullptr;
    }

    // The modules the widgets of an open panel are bound to offline.
    static juce::Array<ZCompilableComponent*> boundModules(ZControlPanel& panel)
    {
        // Widgets without a control model are passed over, and a module bound to several widgets
        // is listed once.
        juce::Array<ZCompilableComponent*> modules;
        for (auto* child : panel.display->ZgetChildList())
            if (auto* widget = dynamic_cast<ZGUIControlComponent*>(child))
                if (auto* control = widget->ZgetControlModel())
                    modules.addIfNotAlreadyThere(control->ZgetOfflineModule());
        return modules;
    }

    // Sets the type on the system modules and on the DSP modules among the children, so that no
    // module in the schematic keeps a different type.
    void setDSPType(int type)
    {
        for (auto* module : schematicModel->ZgetSystemModules())
            module->dspType = type;
        for (auto* child : schematicModel->children)
            if (auto* module = dynamic_cast<ZDSPModuleComponent*>(child))
                module->dspType = type;
    }

    ZTolmarDSPDevice* device = nullptr;
    ZSchematicContainer* schematicModel = nullptr;
    ZEditorPanel* schematic = nullptr;
};
} // namespace

TEST_F(SystemPages, TheResourceButtonOpensTheMonitorOfEachDSPType)
{
    auto* hardware = schematicModel->hwModule.get();
    // Remembered before setDSPType overwrites it, as the CPU check below applies only to the
    // device's own type.
    const int ownType = hardware->dspType;
    for (int type : {0, 1, 2})
    {
        SCOPED_TRACE(type);
        setDSPType(type);
        const int before = schematic->openChildCount;
        schematic->ZtitleButtonActionHandler(Z_TITLE_DEVICE_RESOURCE);
        auto* panel = panelOf(*hardware);
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(panel->isVisible());
        EXPECT_EQ(panel->titleBar->ZgetTitle(), "Device Resource");
        EXPECT_EQ(schematic->openChildCount, before + 1);
        ASSERT_NE(panel->display, nullptr);
        auto* page = dynamic_cast<ZExpandableControlPanelContainer*>(panel->display->ZgetModelContainer());
        ASSERT_NE(page, nullptr);
        // The page belongs to the hardware module for every type, even where its widgets turn
        // another module.
        EXPECT_EQ(page->boundModule, hardware);
        // The monitor of the device's own processors turns its CPU module.
        if (type == ownType)
        {
            EXPECT_TRUE(boundModules(*panel).contains(schematicModel->cpuModule.get()));
        }
        // Removes the page so that the next type has to build its own, and the open count starts
        // from the same state.
        schematic->ZeditComponentRemoveRequest(hardware->componentID);
        EXPECT_EQ(panelOf(*hardware), nullptr);
    }
}

TEST_F(SystemPages, TheMicPrePageChangeOpensTheHardwarePanelsPage)
{
    // The page needs this module to exist. Without it the request ends in a warning, as the next
    // test shows.
    auto* input = addInputModule();
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(schematicModel->hwPanelName, "Hardware I/O");
    auto* cpu = schematicModel->cpuModule.get();

    // Other page names are not this panel's business.
    schematic->ZpageChangeRequestHandler("Zorvan_OtherPanel");
    EXPECT_EQ(panelOf(*cpu), nullptr);

    schematic->ZpageChangeRequestHandler("Zorvan_MicPrePanel");
    auto* panel = panelOf(*cpu);
    // The panel is filed under the CPU module's ID although its page is bound to the input module,
    // so it has to be looked up through the CPU.
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->titleBar->ZgetTitle(), "Mic/Line Pre Control Panel");
    auto* page = dynamic_cast<ZExpandableControlPanelContainer*>(panel->display->ZgetModelContainer());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->boundModule, input);
    const auto bound = boundModules(*panel);
    // Checked first, because the loop below would pass without testing anything if no widget were
    // bound.
    EXPECT_FALSE(bound.isEmpty());
    for (auto* module : bound)
        EXPECT_EQ(module, input);
}

TEST_F(SystemPages, AMicPreRequestWithoutTheInputModuleShowsTheWarningBox)
{
    // No input module is added here, so the request finds nothing to bind the page to.
    prompter.Zexpect(ZPromptKind::warning, 0, "Cannot locate module for editing. Operation aborted.");
    schematic->ZpageChangeRequestHandler("Zorvan_MicPrePanel");
    // The scripted answer has been used up, which proves that the warning really appeared.
    EXPECT_TRUE(prompter.answers.empty());
    EXPECT_EQ(panelOf(*schematicModel->cpuModule), nullptr);
}

TEST_F(SystemPages, ARepeatedMicPreRequestReexpandsForTypeZeroAndRebuildsOtherwise)
{
    ASSERT_NE(addInputModule(), nullptr);
    auto* cpu = schematicModel->cpuModule.get();
    for (int type : {0, 1, 2})
    {
        SCOPED_TRACE(type);
        setDSPType(type);
        schematic->ZpageChangeRequestHandler("Zorvan_MicPrePanel");
        auto* first = panelOf(*cpu);
        ASSERT_NE(first, nullptr);
        // Marks this very panel object. Comparing addresses would not be reliable, since a rebuilt
        // panel could be given the memory of the old one.
        first->getProperties().set("earlier", true);
        schematic->ZpanelCloseHandler(first);
        schematic->ZpageChangeRequestHandler("Zorvan_MicPrePanel");
        auto* again = panelOf(*cpu);
        ASSERT_NE(again, nullptr);
        EXPECT_TRUE(again->isVisible());
        // The mark survives for type 0, where the closed panel is expanded again. For types 1 and
        // 2 a new panel without the mark takes its place.
        EXPECT_EQ(again->getProperties().contains("earlier"), type == 0);
        // Drops the panel altogether, so the next type does not begin with one built for the
        // previous type.
        schematic->ZeditComponentRemoveRequest(cpu->componentID);
    }
}
