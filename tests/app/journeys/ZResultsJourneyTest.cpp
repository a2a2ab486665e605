// What a person meets when a file is refused, reached by mouse and keys: a file that is no
// project leaves the open project alone.
#include "ZJourneySupport.h"

#include "texts/ZLiteral.h"

using namespace zjourney;

namespace
{
juce::String label(int id)
{
    return ZLabelText::ZgetLabelText(id);
}

// The box's text as the person reads it (its title, ". ", its message).
struct BoxReader
{
    ztest::ZAlertClicker clicker;
    juce::String text;
    explicit BoxReader(const juce::String& button)
        : clicker(button, {}, {}, [this](juce::AlertWindow& box) { text = box.getDescription(); })
    {
    }
};

bool waitForBox(BoxReader& box, int timeoutMs = 10000)
{
    return ztest::ZpumpUntil([&] { return box.clicker.answered; }, timeoutMs);
}

} // namespace

// File > Open with a file that is no project: the refusal is said, and the project that was open
// stays open, unchanged, with no save question on the way.
TEST_F(Journey, ARefusedProjectFileLeavesTheOpenProjectOpen)
{
    if (ztest::ZFileChooserAnswerer::ZnativeChooserOnDesktop())
        GTEST_SKIP() << "a native file chooser on this desktop takes no injected input";
    ASSERT_TRUE(startToNetworkView()) << log.steps.joinIntoString(", ");
    const juce::File design = writeDesignProject(home.getChildFile("design.pjxml"));
    ASSERT_TRUE(design.existsAsFile());
    ASSERT_TRUE(openProjectFromFileMenu(design));
    auto* project = console().ZgetProjectContainer();
    ASSERT_NE(project, nullptr);
    project->ZpropagateChildModifiedState(true); // unsaved changes: closing it would ask

    struct Case
    {
        const char* what;
        const char* content;
    };
    const Case cases[] = {
        {"not XML", "not a project"},
        {"XML of another kind", "<?xml version=\"1.0\"?><ROOT/>"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const juce::File bad = home.getChildFile("bad.pjxml");
        ASSERT_TRUE(bad.replaceWithText(c.content));
        ztest::ZFileChooserAnswerer chooser(bad, "Open");
        BoxReader refusal(label(79));
        ASSERT_TRUE(chooseMenu({label(2), label(9)}));
        ASSERT_TRUE(waitForBox(refusal));
        EXPECT_TRUE(chooser.answered);
        EXPECT_TRUE(refusal.text.contains(ZLiteral::ZgetLiteral(2))) << refusal.text;
        ztest::ZpumpFor(100);
        EXPECT_EQ(console().ZgetProjectContainer(), project);
        EXPECT_TRUE(project->modified);
        EXPECT_EQ(project->projectFilePath, design.getFullPathName());
    }
    ASSERT_TRUE(quitFromFileMenu(label(82)));
}
