/*
 * Opens two dialogs in real windows and checks their layout, some pixels and the result they end
 * with. Each test first reads the layout for an empty set-up, then sets real content, shows the
 * window and closes it with "Ok". The dialogs are singletons reached through ZgetInstance, so each
 * test sets its own content before it looks at anything. The ResultRecorder is made before the
 * window opens, and its list is compared as a whole, which also catches a second end.
 */
#include "ZProjectDialogsTestSupport.h"

#include "app/dialogs/ZConsoleNativeControlStringDialog.h"
#include "app/dialogs/ZUserInfoDisplayDialog.h"
#include "gui/foundation/ZGUIConstant.h"
#include "model/controls/ZControlBaseComponent.h"

using namespace zdialogs;
using namespace zproject;

// The text area is sized to the text and re-wrapped to the dialog's width; an empty text
// shows an empty area; "Ok" ends with 0.
TEST(ZUserInfoDisplayDialog, TextFollowsTheWidth)
{
    auto* dialog = ZUserInfoDisplayDialog::ZgetInstance();
    dialog->ZsetText("Release Note", "");
    EXPECT_EQ(dialog->textLabel.getHeight(), 20);
    juce::String text;
    // Sixty long sentences without a line break between them, so the height depends on the
    // wrapping alone.
    for (int i = 0; i < 60; ++i)
        text << "Line " << i << " of a release note that is long enough to wrap at narrow widths. ";
    dialog->ZsetText("Release Note", text);
    ResultRecorder recorder;
    ztest::ZUser user;
    ASSERT_NE(show(*dialog, 9, false), nullptr);
    // Measured after the window is shown, because the wrapping depends on the width the dialog has
    // there.
    const int wide = dialog->textLabel.getHeight();
    EXPECT_GT(wide, dialog->scroll.getHeight()) << "a long text scrolls";
    if (auto* window = windowOf(*dialog))
        window->setSize(window->getWidth() - 250, window->getHeight());
    ztest::ZpumpFor(50);
    EXPECT_GT(dialog->textLabel.getHeight(), wide) << "a narrower dialog wraps into more lines";
    // Taken after the resize, so the frame and background are checked at the narrower size.
    const juce::Image shot = ztest::ZTestWindow::Zsnapshot(*dialog);
    ztest::ZexpectPixel(shot, {10, 10}, ZGUIConstant::C_dialogScreenBackgroundColour, 2, "info background");
    ztest::ZexpectPixel(shot, {0, 100}, juce::Colours::darkgrey, 10, "info frame");
    clickOn(user, dialog->okButton);
    ASSERT_TRUE(closed(*dialog));
    EXPECT_EQ(recorder.results, (std::vector<std::pair<int, int>>{{9, 0}}));
}

// Without a control both sections are hidden; an ordinary control shows both (screen 270 high)
// and, offline, the strings last held; "Ok" ends with 1 and nothing is written.
TEST(ZConsoleNativeControlString, SectionsFollowTheControl)
{
    auto* dialog = ZConsoleNativeControlStringDialog::ZgetInstance();
    auto& screen = *ZConsoleNativeControlStringDialog::C_nativeScreen;
    dialog->ZsetupDialog(nullptr);
    EXPECT_EQ(screen.getHeight(), 90);
    EXPECT_FALSE(screen.readShown || screen.writeShown);

    std::unique_ptr<ZControlBaseComponent> control(
        dynamic_cast<ZControlBaseComponent*>(ZBaseObject::ZcreateObject(113003, nullptr, nullptr)));
    ASSERT_NE(control, nullptr);
    dialog->ZsetupDialog(control.get());
    EXPECT_EQ(screen.getHeight(), 270);
    EXPECT_TRUE(screen.writeShown && screen.readShown);
    // The screen is 90 high with no section and 270 with both; the read section starts at 180 and
    // so takes the last 90.
    EXPECT_EQ(screen.readTop, 180);
    EXPECT_FALSE(screen.readEditor.isEnabled());
    ResultRecorder recorder;
    ztest::ZUser user;
    ASSERT_NE(show(*dialog, 6, false), nullptr);
    const juce::Image shot = ztest::ZTestWindow::Zsnapshot(screen);
    ztest::ZexpectPixel(shot, {20, 150}, ZGUIConstant::C_dialogScreenBackgroundColour, 2, "native background");
    ztest::ZexpectPixel(shot, {80, 200}, juce::Colour(0xff9a9a9a), 10, "read string field");
    clickOn(user, dialog->okButton);
    ASSERT_TRUE(closed(*dialog));
    EXPECT_EQ(recorder.results, (std::vector<std::pair<int, int>>{{6, 1}}));
}
