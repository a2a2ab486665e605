// Feedback and Audio Weaver modules on the schematic canvas in a real window, wired by mouse.
#include "ZSchematicEditorTestSupport.h"

#include "gui/canvas/ZGUIDSPModuleComponent.h"

using namespace zcanvas;

namespace
{
constexpr ZorvanObjectID C_feedbackID = 64000;
constexpr ZorvanObjectID C_awScalerID = 2057;
} // namespace

// A loop closed through a feedback module is wired without the loop warning; the same loop
// without it is still refused.
TEST_F(CanvasFixture, LoopThroughAFeedbackModuleIsWiredByMouse)
{
    auto* a = addModule(*schematic, 100, 100);
    auto* feedback = addModule(*schematic, 400, 100, C_feedbackID);
    ASSERT_NE(feedback, nullptr);
    ASSERT_NE(dynamic_cast<ZGUIDSPFeedbackModuleComponent*>(blockOf(feedback)), nullptr);
    wireByMouse(a, feedback);
    ASSERT_EQ(linkCount(a), 1);
    wireByMouse(feedback, a); // closes a -> feedback -> a
    EXPECT_EQ(linkCount(feedback), 1);
    EXPECT_NE(inputPin(a)->ZgetInputLink(), nullptr);

    auto* b = addModule(*schematic, 100, 400);
    auto* c = addModule(*schematic, 400, 400);
    wireByMouse(b, c);
    prompter.Zexpect(ZPromptKind::warning, 0, "Signal loop");
    wireByMouse(c, b);
    EXPECT_TRUE(prompter.answers.empty());
    EXPECT_EQ(linkCount(c), 0);
}

// An Audio Weaver module has a block of its own on the canvas, wired like any module.
TEST_F(CanvasFixture, AudioWeaverModuleIsShownAndWired)
{
    auto* a = addModule(*schematic, 100, 100);
    auto* weaver = addModule(*schematic, 400, 100, C_awScalerID);
    ASSERT_NE(weaver, nullptr);
    ASSERT_NE(dynamic_cast<ZGUIAWDSPModuleComponent*>(blockOf(weaver)), nullptr);
    wireByMouse(a, weaver);
    EXPECT_EQ(linkCount(a), 1);
    EXPECT_NE(inputPin(weaver)->ZgetInputLink(), nullptr);
}
