// The project's control logic opened from the main window by mouse: the processor that runs it
// shows a "Project Controller" button on the project canvas, and a click opens the control-logic
// canvas in its own panel.
#include "ZJourneySupport.h"

#include "model/controllogic/ZControlSchematicContainer.h"

using namespace zjourney;

namespace
{
// Set-up: the processor of a saved project made its project controller (the file's flag).
bool markProjectController(const juce::File& file)
{
    auto xml = juce::XmlDocument::parse(file);
    if (xml == nullptr)
        return false;
    bool marked = false;
    std::function<void(juce::XmlElement&)> walk = [&](juce::XmlElement& e)
    {
        if (e.getIntAttribute("DEF_ID") == (int) C_dspDeviceID)
        {
            e.setAttribute("CONTROLLER_OPTION", "TRUE");
            marked = true;
        }
        for (auto* child : e.getChildIterator())
            walk(*child);
    };
    walk(*xml);
    return marked && xml->writeTo(file);
}
} // namespace

TEST_F(Journey, ProjectControllerButtonOpensTheControlLogicCanvas)
{
    const juce::File file = writeProjectWithDevice(home, "logic.pjxml", 1, C_dspDeviceID, "DSP-1");
    ASSERT_TRUE(file.existsAsFile());
    ASSERT_TRUE(markProjectController(file));
    ASSERT_NO_FATAL_FAILURE(startWithProjectFile(file));
    auto* project = console().ZgetProjectContainer();
    auto* projectPanel = console().ZgetProjectEditorPanel();
    ASSERT_TRUE(project != nullptr && project->controlSchematic != nullptr && projectPanel != nullptr &&
                projectPanel->editor != nullptr);

    auto* block = blockOf(*projectPanel->editor, projectDevice("DSP-1"));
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
        << "the processor shows no Project Controller button";
    const auto spot = visiblePointOf(*button);
    ASSERT_TRUE(spot.has_value()) << "the button is covered";
    user.Zclick(*button, *spot);

    ZEditorPanel* logicPanel = nullptr;
    ASSERT_TRUE(ztest::ZpumpUntil(
        [&]
        {
            const auto found = projectPanel->childEditorPanels.find(ZEditorPanel::ZchildKey(0xFFFE, 0));
            logicPanel = found != projectPanel->childEditorPanels.end() ? found->second.get() : nullptr;
            return logicPanel != nullptr && logicPanel->isShowing();
        }))
        << "no control-logic panel opened";
    auto* canvas = dynamic_cast<ZControlSchematicEditor*>(logicPanel->editor);
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->isShowing());
    EXPECT_EQ(canvas->ZgetModelContainer(), project->controlSchematic.get());
    EXPECT_TRUE(visiblePointOf(*canvas).has_value()) << "the canvas is covered";
    ASSERT_NE(logicPanel->titleBar, nullptr);
    EXPECT_EQ(logicPanel->titleBar->ZgetTitle(), label(1019));
}
