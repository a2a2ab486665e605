/*
 * Checks that the message boxes pass their question to an exchangeable handler and answer false
 * when none is set. The handlers are shared by the whole process and each setter returns the one
 * it replaces, so each test first clears them through a guard object that restores them at the
 * end.
 */
#include "objects/ZMessageBox.h"

#include <gtest/gtest.h>

namespace
{
// Removes every handler for the test and puts the previous ones back afterwards.
struct NoHandlers
{
    // An empty function clears a handler, and the returned value is saved in the same step, so
    // nothing is lost in between.
    NoHandlers()
        : warning(ZMessageBox::ZsetWarningHandler({})), yesNo(ZMessageBox::ZsetYesNoHandler({})),
          input(ZMessageBox::ZsetInputHandler({}))
    {
    }
    ~NoHandlers()
    {
        ZMessageBox::ZsetWarningHandler(warning);
        ZMessageBox::ZsetYesNoHandler(yesNo);
        ZMessageBox::ZsetInputHandler(input);
    }
    ZMessageBox::ZWarningHandler warning;
    ZMessageBox::ZYesNoHandler yesNo;
    ZMessageBox::ZInputHandler input;
};
} // namespace

TEST(ZMessageBox, WithoutHandlersEveryBoxGivesTheSafeAnswer)
{
    NoHandlers none;
    EXPECT_FALSE(ZMessageBox::ZshowWarningMessage("Delete everything?"));
    EXPECT_FALSE(ZMessageBox::ZshowYesNoMessage("Convert the file?"));
    // Filled beforehand to show that a box without a handler leaves the caller's text alone.
    juce::String text = "kept";
    EXPECT_FALSE(ZMessageBox::ZgetUserStringInput("Change Password", "Please enter project password", text, true));
    EXPECT_EQ(text, "kept");
}

TEST(ZMessageBox, HandlersAnswerTheirOwnBoxesOnly)
{
    NoHandlers none;
    juce::StringArray seen;
    // Each handler adds its own prefix to the shared list, so the final comparison shows who was
    // called, in what order and with which arguments.
    ZMessageBox::ZsetYesNoHandler(
        [&](const juce::String& text)
        {
            seen.add("yesno:" + text);
            return true;
        });
    EXPECT_TRUE(ZMessageBox::ZshowYesNoMessage("Proceed?"));
    EXPECT_FALSE(ZMessageBox::ZshowWarningMessage("Warning")); // still no warning handler
    ZMessageBox::ZsetInputHandler(
        [&](const juce::String& title, const juce::String& message, juce::String& text, bool hidden)
        {
            seen.add("input:" + title + "|" + message + (hidden ? "|hidden" : "|shown"));
            text = "typed";
            return true;
        });
    juce::String text;
    EXPECT_TRUE(ZMessageBox::ZgetUserStringInput("T", "M", text, false));
    EXPECT_EQ(text, "typed");
    EXPECT_EQ(seen.joinIntoString(";"), "yesno:Proceed?;input:T|M|shown");

    // The previous handler comes back from the setter, so it can be put back.
    auto previous = ZMessageBox::ZsetYesNoHandler({});
    ASSERT_TRUE(previous);
    // The returned handler is a working copy and can still be called after it has been removed.
    EXPECT_TRUE(previous("again"));
}

TEST(ZMessageBox, ACancelledInputLeavesTheTextAsItWas)
{
    NoHandlers none;
    ZMessageBox::ZsetInputHandler(
        [](const juce::String&, const juce::String&, juce::String& text, bool)
        {
            // The handler changes its text and then cancels. That change must not reach the
            // caller, whose string is updated only when the handler returns true.
            text = "half typed";
            return false;
        });
    juce::String text = "before";
    EXPECT_FALSE(ZMessageBox::ZgetUserStringInput("T", "M", text, true));
    EXPECT_EQ(text, "before");
}
