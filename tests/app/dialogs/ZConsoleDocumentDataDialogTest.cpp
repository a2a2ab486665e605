/*
 * Opens the document data dialog on a project and checks which fields appear, what Ok writes back
 * and when the project counts as modified. ZsetupDialog takes a project and a document, either of
 * which may be null, and loads the stored texts into the editors, so it comes before each opening.
 * Typing changes only the editors until Ok copies them to the model. The tests share one dialog
 * instance and its static screen.
 */
#include "ZProjectDialogsTestSupport.h"

#include "app/dialogs/ZConsoleDocumentDataDialog.h"
#include "gui/foundation/ZGUIConstant.h"

using namespace zdialogs;
using namespace zproject;

namespace
{
ZConsoleDocumentDataScreen& screen()
{
    return *ZConsoleDocumentDataDialog::C_documentScreen;
}
// Positions in the screen's editor array: one field from the project group and one from the
// document group.
constexpr int c_company = 0, c_documentName = 5;
} // namespace

// The groups shown and the screen height follow what is given.
TEST(ZConsoleDocumentData, GroupsFollowWhatIsGiven)
{
    auto project = makeProject();
    struct Case
    {
        bool project, document;
        // The heights add up by group: 285 for the project and 125 for the document make 410 for
        // both, and with neither the screen has no height.
        int height;
    } cases[] = {{true, true, 410}, {true, false, 285}, {false, true, 125}, {false, false, 0}};
    auto* dialog = ZConsoleDocumentDataDialog::ZgetInstance();
    for (const auto& c : cases)
    {
        dialog->ZsetupDialog(c.project ? project.get() : nullptr, c.document ? project.get() : nullptr);
        EXPECT_EQ(screen().getHeight(), c.height);
        EXPECT_EQ(screen().editors[c_company].isVisible(), c.project);
        EXPECT_EQ(screen().editors[c_documentName].isVisible(), c.document);
    }
}

// Ok stores what was typed and marks the project modified; Cancel and closing the window keep
// the model, and the next opening shows the stored texts again; Ok without edits marks nothing.
TEST(ZConsoleDocumentData, OkStoresCancelKeeps)
{
    auto project = makeProject();
    project->companyName = "Old Co";
    auto* dialog = ZConsoleDocumentDataDialog::ZgetInstance();
    ResultRecorder recorder;
    ztest::ZUser user;

    dialog->ZsetupDialog(project.get(), nullptr);
    ASSERT_NE(show(*dialog, 6, false), nullptr);
    EXPECT_EQ(screen().editors[c_company].getText(), "Old Co");
    const juce::Image shot = ztest::ZTestWindow::Zsnapshot(screen());
    ztest::ZexpectPixel(shot, {20, 100}, ZGUIConstant::C_dialogScreenBackgroundColour, 2, "document background");
    ztest::ZexpectPixel(shot, {50, 100}, ZGUIConstant::C_dialogScreenGroupBoxColour, 40, "project group box");
    ztest::ZexpectPixel(shot, {200, 35}, ZGUIConstant::C_dialogEditorBackgroundColour, 8, "company editor");
    typeInto(user, screen().editors[c_company], "Cancelled");
    clickOn(user, dialog->cancelButton);
    ASSERT_TRUE(closed(*dialog));
    EXPECT_EQ(project->companyName, "Old Co");
    EXPECT_FALSE(project->modified);

    dialog->ZsetupDialog(project.get(), nullptr);
    ASSERT_NE(show(*dialog, 6, false), nullptr);
    // The cancelled text was still in the editor, so this set-up must have loaded the stored one
    // again.
    EXPECT_EQ(screen().editors[c_company].getText(), "Old Co");
    clickOn(user, dialog->okButton);
    ASSERT_TRUE(closed(*dialog));
    // Ok ends with 1 even when nothing was edited, but the modified flag is set only by a real
    // change.
    EXPECT_FALSE(project->modified);

    dialog->ZsetupDialog(project.get(), nullptr);
    ASSERT_NE(show(*dialog, 6, false), nullptr);
    typeInto(user, screen().editors[c_company], "New Co");
    clickOn(user, dialog->okButton);
    ASSERT_TRUE(closed(*dialog));
    EXPECT_EQ(project->companyName, "New Co");
    EXPECT_TRUE(project->modified);
    // Each pair is the number given to show and the result: 0 for Cancel, 1 for both uses of Ok.
    EXPECT_EQ(recorder.results, (std::vector<std::pair<int, int>>{{6, 0}, {6, 1}, {6, 1}}));
}

// Editing only a document field marks the document modified.
TEST(ZConsoleDocumentData, DocumentFieldMarksTheDocument)
{
    auto project = makeProject();
    auto* dialog = ZConsoleDocumentDataDialog::ZgetInstance();
    ztest::ZUser user;
    dialog->ZsetupDialog(nullptr, project.get());
    ASSERT_NE(show(*dialog, 1), nullptr);
    typeInto(user, screen().editors[c_documentName], "Sheet 1");
    clickOn(user, dialog->okButton);
    ASSERT_TRUE(closed(*dialog));
    EXPECT_EQ(project->documentTitle, "Sheet 1");
    // The project itself was passed as the document, so the document's modified flag is the
    // project's own.
    EXPECT_TRUE(project->modified);
}
