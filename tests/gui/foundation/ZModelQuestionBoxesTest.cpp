// The model's questions reach the person as the message boxes the GUI layer installs at start-up.
#include <gtest/gtest.h>

#include "ZScriptedPrompter.h"
#include "gui/foundation/ZModelQuestionBoxes.h"

TEST(ZModelQuestionBoxes, EachQuestionShowsItsBoxAndGivesItsAnswer)
{
    // The cast gives null both for no answerer and for one of another type, so the test stops here
    // before a question is asked of it.
    ASSERT_NE(dynamic_cast<ZModelQuestionBoxes*>(ZModelQuestions::ZgetAnswerer()), nullptr);
    ztest::ZScriptedPrompter prompter;
    // The number is the position of the button pressed: 0 is Ok, answered as true, and 1 is
    // Cancel, answered as false.
    prompter.Zexpect(ZPromptKind::warning, 0, "go on?").Zexpect(ZPromptKind::warning, 1);
    EXPECT_TRUE(ZModelQuestions::Zwarn("go on?"));
    EXPECT_FALSE(ZModelQuestions::Zwarn("go on?"));
    prompter.Zexpect(ZPromptKind::yesNo, 0, "convert?").Zexpect(ZPromptKind::yesNo, 1);
    EXPECT_TRUE(ZModelQuestions::ZaskYesNo("convert?"));
    EXPECT_FALSE(ZModelQuestions::ZaskYesNo("convert?"));

    // A cancelled text box leaves the text as it was.
    juce::String text = "before";
    // "typed" goes with button 1, the cancel, so it must not reach the variable; "secret" is
    // accepted and replaces "before".
    prompter.ZexpectText("typed", 1).ZexpectText("secret");
    EXPECT_FALSE(ZModelQuestions::ZaskText("Password", "Enter it", text, true));
    EXPECT_EQ(text, "before");
    EXPECT_TRUE(ZModelQuestions::ZaskText("Password", "Enter it", text, true));
    EXPECT_EQ(text, "secret");

    // Two warnings, two yes/no questions and two text boxes make six, so index 2 is the first
    // yes/no box and 5 the accepted text box.
    ASSERT_EQ(prompter.seen.size(), 6u);
    EXPECT_EQ(prompter.seen[0].title, "Warning Detected.");
    EXPECT_EQ(prompter.seen[0].buttons, juce::StringArray({"Ok", "Cancel"}));
    EXPECT_EQ(prompter.seen[2].title, "Please Select");
    EXPECT_EQ(prompter.seen[2].buttons, juce::StringArray({"Yes", "No"}));
    EXPECT_EQ(prompter.seen[5].title, "Password");
    EXPECT_EQ(prompter.seen[5].text, "Enter it");
    EXPECT_TRUE(prompter.seen[5].masked);
}
