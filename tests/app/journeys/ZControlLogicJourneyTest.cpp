// The processor's own editors opened from the main window by mouse: the processor that runs the
// project's control logic or scheduler shows a "Project Controller" or scheduler button on the
// project canvas, and a click opens the control-logic canvas or the scheduler in its own panel.
#include "ZJourneySupport.h"

#include "gui/lists/ZSchedulerEditor.h"
#include "model/tolmar/ZTolmarDSPDevice.h"
#include "texts/ZTooltips.h"
#include "model/controllogic/ZControlSchematicContainer.h"
#include "model/project/ZProjectPreset.h"
#include "model/project/ZProjectScheduleContainer.h"

using namespace zjourney;

namespace
{
// Set-up: the processor of a saved project takes an option (the file's flag).
bool markProcessorOption(const juce::File& file, const char* attribute)
{
    auto xml = juce::XmlDocument::parse(file);
    if (xml == nullptr)
        return false;
    bool marked = false;
    std::function<void(juce::XmlElement&)> walk = [&](juce::XmlElement& e)
    {
        if (e.getIntAttribute("DEF_ID") == (int) C_dspDeviceID)
        {
            e.setAttribute(attribute, "TRUE");
            marked = true;
        }
        for (auto* child : e.getChildIterator())
            walk(*child);
    };
    walk(*xml);
    return marked && xml->writeTo(file);
}

// Set-up: the saved project's schedule holds entries of these names.
bool addScheduleEntries(const juce::File& file, const juce::StringArray& names)
{
    auto xml = juce::XmlDocument::parse(file);
    juce::XmlElement* schedule = nullptr;
    std::function<void(juce::XmlElement&)> find = [&](juce::XmlElement& e)
    {
        if (e.hasTagName("SCHEDULER"))
            schedule = &e;
        for (auto* child : e.getChildIterator())
            find(*child);
    };
    if (xml != nullptr)
        find(*xml);
    if (schedule == nullptr)
        return false;
    for (int i = 0; i < names.size(); ++i)
    {
        auto* entry = schedule->createNewChildElement("SCHEDULE_OBJECT");
        entry->setAttribute("DEF_ID", (int) ZSchedulerEditor::C_entryObjectID);
        entry->setAttribute("COMP_ID", i + 1);
        entry->setAttribute("NAME", names[i]);
        entry->setAttribute("PRESET_ID", (int) ZProjectPreset::C_noPresetID); // a new entry's preset: none
        entry->setAttribute("DATETIME", juce::String(1714984200000 + i * 3600000LL));
    }
    return xml->writeTo(file);
}

struct ProcessorButtonJourney : Journey
{
    // Opens a project whose processor takes the option, clicks the processor block's button of
    // that label and returns the child panel of the key that opens (null when none shows).
    ZEditorPanel* clickProcessorButton(const char* attribute, int buttonLabel, unsigned short childID,
                                       const juce::StringArray& scheduleEntries = {})
    {
        const juce::File file = writeProjectWithDevice(home, "buttons.pjxml", 1, C_dspDeviceID, "DSP-1");
        if (!file.existsAsFile() || !markProcessorOption(file, attribute) ||
            (!scheduleEntries.isEmpty() && !addScheduleEntries(file, scheduleEntries)))
        {
            ADD_FAILURE() << "the project file was not set up";
            return nullptr;
        }
        startWithProjectFile(file);
        if (HasFatalFailure())
            return nullptr;
        auto* projectPanel = console().ZgetProjectEditorPanel();
        if (projectPanel == nullptr || projectPanel->editor == nullptr)
            return nullptr;
        auto* block = blockOf(*projectPanel->editor, projectDevice("DSP-1"));
        juce::Component* button = nullptr;
        ztest::ZpumpUntil(
            [&]
            {
                for (auto* child : block != nullptr ? block->getChildren() : juce::Array<juce::Component*>())
                    if (ztest::ZUser::ZtextOf(*child) == label(buttonLabel) && child->isShowing())
                        button = child;
                return button != nullptr;
            });
        const auto spot = button != nullptr ? visiblePointOf(*button) : std::nullopt;
        if (!spot.has_value())
        {
            ADD_FAILURE() << "the processor shows no uncovered button " << label(buttonLabel);
            return nullptr;
        }
        user.Zclick(*button, *spot);
        ZEditorPanel* child = nullptr;
        ztest::ZpumpUntil(
            [&]
            {
                const auto found = projectPanel->childEditorPanels.find(ZEditorPanel::ZchildKey(childID, 0));
                child = found != projectPanel->childEditorPanels.end() ? found->second.get() : nullptr;
                return child != nullptr && child->isShowing();
            });
        return child != nullptr && child->isShowing() ? child : nullptr;
    }

    // The panel shows an editor of that kind over the container, uncovered, under that title.
    template <typename Editor>
    void expectShowing(ZEditorPanel& panel, ZBaseContainer* container, int title)
    {
        auto* editor = dynamic_cast<Editor*>(panel.editor);
        ASSERT_NE(editor, nullptr);
        EXPECT_TRUE(editor->isShowing());
        EXPECT_EQ(editor->ZgetModelContainer(), container);
        EXPECT_TRUE(visiblePointOf(*editor).has_value()) << "the editor is covered";
        ASSERT_NE(panel.titleBar, nullptr);
        EXPECT_EQ(panel.titleBar->ZgetTitle(), label(title));
    }
};
} // namespace

TEST_F(ProcessorButtonJourney, ProjectControllerButtonOpensTheControlLogicCanvas)
{
    throughDisplayServer();
    ZEditorPanel* panel = clickProcessorButton("CONTROLLER_OPTION", 720, 0xFFFE);
    ASSERT_NE(panel, nullptr) << "no control-logic panel opened";
    expectShowing<ZControlSchematicEditor>(*panel, console().ZgetProjectContainer()->controlSchematic.get(), 1019);
}

TEST_F(ProcessorButtonJourney, SchedulerButtonOpensTheSchedulerEditor)
{
    throughDisplayServer();
    ZEditorPanel* panel = clickProcessorButton("SCHEDULE_OPTION", 719, 0xFFFF, {"Morning", "Evening"});
    ASSERT_NE(panel, nullptr) << "no scheduler panel opened";
    auto* schedule = console().ZgetProjectContainer()->scheduler.get();
    ASSERT_EQ(schedule->children.size(), 2);
    expectShowing<ZSchedulerEditor>(*panel, schedule, 1018);
    auto* editor = dynamic_cast<ZSchedulerEditor*>(panel->editor);
    ASSERT_NE(editor, nullptr);
    // The rows show the schedule's entries, sorted by name, in their name cells.
    juce::StringArray shown;
    ASSERT_TRUE(ztest::ZpumpUntil(
        [&]
        {
            shown.clear();
            for (int row = 0; row < editor->table.getNumRows(); ++row)
                if (auto* cell =
                        dynamic_cast<ZTextEditorTableComponent*>(editor->table.listBox.getCellComponent(2, row));
                    cell != nullptr && cell->isShowing())
                    shown.add(cell->editor.getText());
            return shown.size() == 2;
        }))
        << shown.joinIntoString(", ");
    EXPECT_EQ(shown, juce::StringArray({"Evening", "Morning"}));

    // The inspector shows the schedule list's own sheet: it lies on no canvas, so no position,
    // size, colours or font size.
    const auto spot = visiblePointOf(*editor, true);
    ASSERT_TRUE(spot.has_value()) << "the scheduler shows no bare spot";
    user.Zclick(*editor, *spot);
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return inspector().ZisPropertyShown(Z_PROPERTY_DESCRIPTION); }, 3000));
    for (int id : {3, 4, 5, 6, 7, 8, 9, 22})
        EXPECT_FALSE(inspector().ZisPropertyShown(id)) << id;
}

// A new design's first processor runs the project's control logic: its block offers "Project
// Controller", on its foot and in its menu, and either opens the control-logic canvas.
TEST_F(ProcessorButtonJourney, ANewDesignsFirstProcessorOpensTheControlLogicCanvas)
{
    throughDisplayServer();
    startNewDesignProject();
    auto* project = console().ZgetProjectContainer();
    ASSERT_NE(project, nullptr);
    ASSERT_TRUE(dropLibraryLeaf("Tolmar DSP processor, 8 card slots", {200, 200}));
    ASSERT_TRUE(closeCardDialogByMouse());
    ASSERT_TRUE(dropLibraryLeaf("Tolmar DSP processor, 8 card slots", {500, 200}));
    ASSERT_TRUE(closeCardDialogByMouse());
    auto devices = childrenOf<ZTolmarDSPDevice>(*project);
    ASSERT_EQ(devices.size(), 2);
    EXPECT_TRUE(devices[0]->controllerOption);
    EXPECT_FALSE(devices[1]->controllerOption) << "a project has one controller";

    auto* projectPanel = console().ZgetProjectEditorPanel();
    auto* block = blockOf(*projectEditor(), devices[0]);
    ASSERT_NE(block, nullptr);
    juce::Component* button = nullptr;
    ASSERT_TRUE(ztest::ZpumpUntil(
        [&]
        {
            for (auto* child : block->getChildren())
                if (ztest::ZUser::ZtextOf(*child) == label(720) && child->isShowing())
                    button = child;
            return button != nullptr;
        }))
        << "no \"Project Controller\" button";
    for (auto* child : blockOf(*projectEditor(), devices[1])->getChildren())
        EXPECT_FALSE(ztest::ZUser::ZtextOf(*child) == label(720) && child->isVisible());
    const auto spot = visiblePointOf(*button);
    ASSERT_TRUE(spot.has_value());
    user.Zclick(*button, *spot);
    const auto key = ZEditorPanel::ZchildKey(0xFFFE, 0);
    ZEditorPanel* child = nullptr;
    ASSERT_TRUE(ztest::ZpumpUntil(
        [&]
        {
            const auto found = projectPanel->childEditorPanels.find(key);
            child = found != projectPanel->childEditorPanels.end() ? found->second.get() : nullptr;
            return child != nullptr && child->isShowing();
        }));
    expectShowing<ZControlSchematicEditor>(*child, project->controlSchematic.get(), 1019);

    // Closed, it opens again from the block's menu.
    projectPanel->ZdeleteChildEditorPanel(key);
    ASSERT_TRUE(chooseFromBlockMenu(*block, ZTooltips::ZgetTooltip(36)));
    ASSERT_TRUE(ztest::ZpumpUntil(
        [&]
        {
            const auto found = projectPanel->childEditorPanels.find(key);
            return found != projectPanel->childEditorPanels.end() && found->second->isShowing();
        }));
}
