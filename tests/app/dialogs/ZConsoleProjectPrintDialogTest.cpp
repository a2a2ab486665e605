// Exporting the project's drawings in a real window: the drawing list and its check boxes, the
// format choice, DXF files read back by ezdxf, JPEG images of the drawings' size, the replace
// question, and drawings that cannot be written listed.
#include "../../export/ZExportReadBack.h"
#include "../ZConsoleTestSupport.h"
#include "ZDialogTestSupport.h"

#include "app/dialogs/ZConsoleProjectPrintDialog.h"
#include "export/ZDrawingExport.h"
#include "gui/foundation/ZGUIConstant.h"
#include "objects/ZObjectFactory.h"
#include "texts/ZLabelText.h"

using namespace zdialogs;

namespace
{
using Dialog = ZConsoleProjectPrintDialog;

class DrawingExport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ZDefinitionLibraryManager::ZloadDefinitionLibraries());
        project.reset(dynamic_cast<ZProjectContainer*>(
            ZObjectFactory::ZcreateObject(ZProjectContainer::C_objectID, nullptr, nullptr, Z_OBJECT_KIND_CONTAINER)));
        ASSERT_NE(project, nullptr);
        project->ZsetName("Hall");
        ASSERT_FALSE(zapp::placeDeviceWithModule(*project, "Amp/Zone").isEmpty());
        savedFolder = ZSystemSetting::C_Singleton.lastUsedFolder;
        ZSystemSetting::C_Singleton.lastUsedFolder = folder.dir;
        // The dialog keeps its choices between uses: each test starts from the first use's.
        auto& screen = *Dialog::C_PrintScreen;
        screen.saveModeBox.setSelectedId(2, juce::dontSendNotification);
        screen.formatBox.setSelectedId(1, juce::dontSendNotification);
        screen.comboBoxChanged(&screen.formatBox);
    }
    void TearDown() override
    {
        ZModalDialog::ZabandonDialog(Dialog::ZgetInstance());
        Dialog::C_PrintScreen->ZdeActivateScreen();
        ZSystemSetting::C_Singleton.lastUsedFolder = savedFolder;
        project.reset();
    }

    ZConsoleProjectPrintScreen& open()
    {
        auto* dialog = Dialog::ZgetInstance();
        Dialog::ZsetupDialog(project.get());
        ZModalDialog::ZdisplayModalDialog(dialog, ZLabelText::ZgetLabelText(594), true, false, 10);
        EXPECT_TRUE(ztest::ZpumpUntil([dialog] { return dialog->isShowing(); }));
        return *Dialog::C_PrintScreen;
    }
    void choose(juce::ComboBox& box, int labelID)
    {
        ASSERT_TRUE(chooseInList(user, box, ZLabelText::ZgetLabelText(labelID)));
        ztest::ZpumpFor(30);
    }
    void pressExport(ZConsoleProjectPrintScreen& screen)
    {
        user.ZclickCentre(screen.exportButton);
        ztest::ZpumpFor(30);
    }

    std::unique_ptr<ZProjectContainer> project;
    ztest::TempFolder folder;
    juce::File savedFolder;
    ztest::ZUser user;
    const juce::String overview = "Hall" + ZLabelText::ZgetLabelText(621);
    const juce::String schematic = "Amp/Zone" + ZLabelText::ZgetLabelText(622);
};
} // namespace

TEST_F(DrawingExport, OneTickedBoxPerDrawingAndTheFormatChoice)
{
    auto& screen = open();
    ASSERT_EQ(screen.checkBoxes.size(), 2);
    EXPECT_EQ(screen.checkBoxes[0]->getButtonText(), overview);
    EXPECT_EQ(screen.checkBoxes[1]->getButtonText(), schematic);
    EXPECT_EQ(screen.getHeight(), screen.checkBoxes[1]->getY() + 50);
    EXPECT_EQ(ZDrawingExport::ZfileNameOf(schematic, false), "Amp:Zone - Schematic Design.jpg");
    EXPECT_EQ(ZDrawingExport::ZfileNameOf("a\\b\nc", true), "a:b:c.dxf");

    EXPECT_TRUE(screen.exportButton.isEnabled());
    user.ZclickCentre(*screen.checkBoxes[0]);
    user.ZclickCentre(*screen.checkBoxes[1]);
    EXPECT_FALSE(screen.exportButton.isEnabled());
    user.ZclickCentre(*screen.checkBoxes[1]);
    EXPECT_TRUE(screen.exportButton.isEnabled());

    // JPEG first: no save mode row.
    EXPECT_FALSE(screen.saveModeBox.isVisible());
    EXPECT_EQ(screen.exportButton.getButtonText(), ZLabelText::ZgetLabelText(618));
    choose(screen.formatBox, 593);
    EXPECT_TRUE(screen.saveModeBox.isVisible());
    EXPECT_EQ(screen.exportButton.getButtonText(), ZLabelText::ZgetLabelText(591));
    EXPECT_EQ(screen.informationLabel.getText(), ZLabelText::ZgetLabelText(620));
    choose(screen.saveModeBox, 588);
    EXPECT_EQ(screen.informationLabel.getText(), ZLabelText::ZgetLabelText(619));
    choose(screen.formatBox, 590);
    EXPECT_FALSE(screen.saveModeBox.isVisible());
    EXPECT_EQ(screen.informationLabel.getText(), ZLabelText::ZgetLabelText(620));
    EXPECT_EQ(screen.exportButton.getButtonText(), ZLabelText::ZgetLabelText(618));

    // Reopened: every drawing ticked again, the format kept; Ok closes with 1.
    ResultRecorder recorder;
    user.ZclickCentre(Dialog::ZgetInstance()->okButton);
    ASSERT_TRUE(closed(*Dialog::ZgetInstance()));
    EXPECT_TRUE(screen.checkBoxes.isEmpty());
    ASSERT_FALSE(recorder.results.empty());
    EXPECT_EQ(recorder.results.back(), std::make_pair(10, 1));
    open();
    EXPECT_TRUE(screen.checkBoxes[0]->getToggleState() && screen.checkBoxes[1]->getToggleState());
    EXPECT_EQ(screen.formatBox.getSelectedId(), 1);
    EXPECT_EQ(screen.saveModeBox.getSelectedId(), 1);
}

TEST_F(DrawingExport, SeparateDXFFilesAskBeforeReplacingAndReadBack)
{
    auto& screen = open();
    choose(screen.formatBox, 593);
    choose(screen.saveModeBox, 589);
    const juce::File one = folder.dir.getChildFile("Hall - Project Overview.dxf");
    const juce::File two = folder.dir.getChildFile("Amp:Zone - Schematic Design.dxf");
    {
        ztest::ZScriptedPrompter prompter;
        prompter.ZexpectFile(ZPromptKind::folder, folder.dir);
        prompter.Zexpect(ZPromptKind::info, 0, ZLiteral::ZgetLiteral(200) + folder.dir.getFullPathName());
        pressExport(screen);
    }
    ASSERT_TRUE(one.existsAsFile() && two.existsAsFile());
    juce::String failure;
    const juce::var seen = ztest::readBack("dxf", {one, two}, failure);
    ASSERT_TRUE(failure.isEmpty()) << failure;
    for (const auto& file : {one, two})
    {
        const juce::var result = seen[juce::Identifier(file.getFullPathName())];
        EXPECT_EQ(result["errors"].size(), 0) << file.getFileName();
        EXPECT_GT(result["entities"].size(), 0) << file.getFileName();
    }

    // Both exist now: the question lists them; No writes nothing, Yes replaces them.
    const auto before = two.getLastModificationTime();
    {
        ztest::ZScriptedPrompter prompter;
        prompter.ZexpectFile(ZPromptKind::folder, folder.dir);
        prompter.Zexpect(ZPromptKind::yesNo, 1,
                         ZLiteral::ZgetLiteral(208) +
                             "\"Hall - Project Overview.dxf\"\n\"Amp:Zone - Schematic Design.dxf\"\n" +
                             ZLiteral::ZgetLiteral(199));
        juce::Thread::sleep(1100);
        pressExport(screen);
    }
    EXPECT_EQ(two.getLastModificationTime(), before);
    {
        ztest::ZScriptedPrompter prompter;
        prompter.ZexpectFile(ZPromptKind::folder, folder.dir);
        prompter.Zexpect(ZPromptKind::yesNo, 0);
        prompter.Zexpect(ZPromptKind::info, 0, ZLiteral::ZgetLiteral(200));
        pressExport(screen);
    }
    EXPECT_GT(two.getLastModificationTime(), before);
}

TEST_F(DrawingExport, OneDXFFileHoldsTheSelectedDrawings)
{
    auto& screen = open();
    choose(screen.formatBox, 593);
    choose(screen.saveModeBox, 588);
    const juce::File target = folder.dir.getChildFile("all.dxf");
    {
        ztest::ZScriptedPrompter prompter;
        prompter.ZexpectFile(ZPromptKind::fileSave, target);
        prompter.Zexpect(ZPromptKind::info, 0, ZLiteral::ZgetLiteral(198) + target.getFullPathName());
        pressExport(screen);
    }
    EXPECT_TRUE(target.existsAsFile());
    EXPECT_EQ(ZSystemSetting::C_Singleton.lastUsedFolder, folder.dir);
    // Cancelling the chooser writes nothing and says nothing.
    {
        ztest::ZScriptedPrompter prompter;
        prompter.ZexpectFile(ZPromptKind::fileSave, juce::File());
        pressExport(screen);
    }
    // A target that cannot be written is reported, not announced as saved.
    const juce::File blocked = folder.dir.getChildFile("sub.dxf");
    blocked.createDirectory();
    {
        ztest::ZScriptedPrompter prompter;
        prompter.ZexpectFile(ZPromptKind::fileSave, blocked);
        prompter.Zexpect(ZPromptKind::warning, 0, "\"sub.dxf\"");
        pressExport(screen);
    }
    // A name typed without ".dxf" gets it; when that file exists the person is asked first.
    const juce::File typed = folder.dir.getChildFile("plan");
    {
        ztest::ZScriptedPrompter prompter;
        prompter.ZexpectFile(ZPromptKind::fileSave, typed);
        prompter.Zexpect(ZPromptKind::info, 0, ZLiteral::ZgetLiteral(198) + typed.getFullPathName() + ".dxf");
        pressExport(screen);
    }
    EXPECT_FALSE(typed.exists());
    ASSERT_TRUE(typed.withFileExtension(".dxf").existsAsFile());
    {
        ztest::ZScriptedPrompter prompter;
        prompter.ZexpectFile(ZPromptKind::fileSave, typed);
        prompter.Zexpect(ZPromptKind::yesNo, 1, "\"plan.dxf\"");
        pressExport(screen);
    }
}

TEST_F(DrawingExport, JPEGImagesHaveTheDrawingsSizeAndUnwritableOnesAreListed)
{
    auto& screen = open();
    // The overview's target is taken by a folder: that drawing is skipped and listed.
    folder.dir.getChildFile("Hall - Project Overview.jpg").createDirectory();
    {
        ztest::ZScriptedPrompter prompter;
        prompter.ZexpectFile(ZPromptKind::folder, folder.dir);
        prompter.Zexpect(ZPromptKind::yesNo, 0, "\"Hall - Project Overview.jpg\"");
        prompter.Zexpect(ZPromptKind::warning, 0, "\"Hall - Project Overview.jpg\"");
        pressExport(screen);
    }
    const juce::File image = folder.dir.getChildFile("Amp:Zone - Schematic Design.jpg");
    ASSERT_TRUE(image.existsAsFile());
    const juce::Image decoded = juce::ImageFileFormat::loadFrom(image);
    ASSERT_TRUE(decoded.isValid());
    auto* drawing = screen.drawings[1];
    EXPECT_EQ(decoded.getWidth(), drawing->width);
    EXPECT_EQ(decoded.getHeight(), drawing->height);
    // No temporary files are left beside the images.
    EXPECT_EQ(folder.dir.findChildFiles(juce::File::findFiles, false, "temp_*").size(), 0);
}

TEST_F(DrawingExport, LooksLikeTheExportDialog)
{
    auto& screen = open();
    auto& dialog = *Dialog::ZgetInstance();
    ztest::ZpumpFor(50);
    const auto image = dialog.createComponentSnapshot(dialog.getLocalBounds());
    ztest::ZsavePNG(image, "drawing-export");
    // At least its own width (the window may widen it by its frame); the screen fills it but the scroll bar.
    EXPECT_GE(dialog.getWidth(), 700);
    EXPECT_EQ(screen.getWidth(), dialog.getWidth() - 24);
    EXPECT_TRUE(ztest::ZexpectPixel(image, {20, 60}, ZGUIConstant::C_dialogScreenBackgroundColour, 4, "background"));
    const auto near = [](juce::Colour c)
    {
        const auto box = ZGUIConstant::C_dialogScreenGroupBoxColour;
        return std::abs(c.getRed() - box.getRed()) < 16 && std::abs(c.getBlue() - box.getBlue()) < 16;
    };
    EXPECT_GT(ztest::ZcountPixels(image, {100, 9, 400, 3}, near), 300);
    EXPECT_GT(ztest::ZcountPixels(image, {100, 149, 400, 3}, near), 300);
}
