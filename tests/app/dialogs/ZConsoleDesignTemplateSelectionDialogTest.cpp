// The design template selection in a real window against the download server played by the HTTPS
// test peer: templates fetched and checked, chosen by mouse, imported; the cache cleared.
#include "ZDesignTemplateTestServer.h"
#include "ZDialogTestSupport.h"

#include "app/dialogs/ZConsoleDesignTemplateSelectionDialog.h"
#include "core/ZDSPDesignInfo.h"
#include "core/ZSystemSetting.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "gui/foundation/ZGUIConstant.h"
#include "model/tolmar/ZTolmarDSPDevice.h"
#include "model/project/ZProjectContainer.h"
#include "network/transport/ZNetworkSeams.h"
#include "objects/ZObjectFactory.h"
#include "texts/ZLiteral.h"

namespace
{
// Each test gets a project with one DSP device, a running server with two archives, and a template
// list naming three designs. TearDown runs before the members are destroyed, so the dialog is
// deleted while the device it was loaded with still exists.
class DesignTemplateSelection : public ::testing::Test
{
protected:
    void SetUp() override
    {
        project.reset(dynamic_cast<ZProjectContainer*>(
            ZObjectFactory::ZcreateObject(ZProjectContainer::C_objectID, nullptr, nullptr, Z_OBJECT_KIND_CONTAINER)));
        ASSERT_NE(project, nullptr);
        project->projectType = 1;
        project->ZreGenerateProjectID();
        // The libraries are loaded only when this lookup fails, as an earlier test of the same
        // process may have loaded them. The device made below uses the same definition number, so
        // this has to come first.
        if (ZDefinitionLibraryManager::ZfindDefinition(700700u) == nullptr)
        {
            ASSERT_TRUE(ZDefinitionLibraryManager::ZloadDefinitionLibraries());
        }
        std::unique_ptr<ZTolmarDSPDevice> dsp(
            dynamic_cast<ZTolmarDSPDevice*>(ZBaseObject::ZcreateObject(700700, project.get(), nullptr)));
        ASSERT_NE(dsp, nullptr);
        ASSERT_TRUE(dsp->ZcreateDefaultChild());
        dsp->ZreConstructIOPointsFromDefinition();
        dsp->ZsetName("Hall DSP");
        // The plain pointer is taken before the move, because dsp is empty once ZaddChild has been
        // given it.
        auto* added = dsp.get();
        ASSERT_TRUE(project->ZaddChild(std::move(dsp)));
        device = added;

        // The served archives: the hall's design and picture; the lecture's design alone.
        ASSERT_TRUE(server.Zstart());
        // The design is exported from the test's own device, so what is imported later is a
        // schematic this device wrote itself. Both archives carry these same bytes under different
        // names.
        const juce::File design = server.downloads.file("design.sxml");
        ASSERT_TRUE(device->ZexportSchematic(design));
        juce::MemoryBlock designBytes;
        ASSERT_TRUE(design.loadFileAsData(designBytes));
        const auto picture = ztest::ZDesignTemplateTestServer::Zpicture(juce::Colours::green);
        ASSERT_TRUE(server.Zpublish("hall.zip", {{"hall.sxml", designBytes}, {"hall.png", picture}}));
        // The list below names lecture.png as this design's picture, but the archive does not hold
        // it. The update test needs this gap to see an incomplete download refused.
        ASSERT_TRUE(server.Zpublish("lecture.zip", {{"lecture.sxml", designBytes}}));

        const juce::String model = device->ZgetDeviceModel();
        const juce::String site = ztest::ZDesignTemplateTestServer::C_site;
        // For a device model M the three entries support "(M)", "(M)" and "(XM)". The last
        // contains M as part of a longer name, so a search for the bare model would list it too;
        // with the brackets compared, two entries remain.
        const juce::String list =
            "<DSP_DESIGN_TEMPLATES><DESIGN_LIST DESIGN_TEMPLATE_VERSION=\"1\">"
            "<DESIGN NAME=\"Hall\" DESC=\"Two zones\" DESIGN_CACHE_LOCATION=\"hall.sxml\" "
            "IMAGE_CACHE_LOCATION=\"hall.png\" DESIGN_DOWNLOAD_URL=\"" + site + "hall.zip\" SUPPORTED_MODEL=\"(" +
            model + ")\"/>"
            "<DESIGN NAME=\"Lecture\" DESC=\"One lectern\" DESIGN_CACHE_LOCATION=\"lecture.sxml\" "
            "IMAGE_CACHE_LOCATION=\"lecture.png\" DESIGN_DOWNLOAD_URL=\"" + site + "lecture.zip\" "
            "SUPPORTED_MODEL=\"(" + model + ")\"/>"
            "<DESIGN NAME=\"Other\" DESIGN_CACHE_LOCATION=\"o.sxml\" IMAGE_CACHE_LOCATION=\"o.png\" "
            "SUPPORTED_MODEL=\"(X" + model + ")\"/>"
            "</DESIGN_LIST></DSP_DESIGN_TEMPLATES>";
        ztest::ZDesignTemplateTestServer::ZloadList(list);
    }

    void TearDown() override { ZConsoleDesignTemplateSelectionDialog::ZdeleteInstance(); }

    // The folder listing is compared as one string, with the file names separated by a space and
    // an empty string for an empty cache.
    static juce::String cached() { return ztest::ZlistFolder(ztest::ZDesignTemplateTestServer::Zcache()); }

    ztest::ZDesignTemplateTestServer server;
    std::unique_ptr<ZProjectContainer> project;
    ZTolmarDSPDevice* device = nullptr; // owned by the project
    ztest::ZUser user;
};

// With true, the position is relative to the top left of the tree view, not of its scrolled
// content, so it can be used directly as a click position inside the tree.
juce::Point<int> rowCentre(juce::TreeViewItem& item)
{
    return item.getItemPosition(true).getCentre();
}
} // namespace

TEST_F(DesignTemplateSelection, FetchesChecksChoosesImportsAndClears)
{
    auto* dialog = ZConsoleDesignTemplateSelectionDialog::ZgetInstance();
    dialog->ZloadDialogData(device);
    auto& screen = *ZConsoleDesignTemplateSelectionDialog::C_designScreen;
    ASSERT_EQ(screen.items.size(), 2) << "a model inside another model's name does not match";
    EXPECT_EQ(screen.titleLabel.getText(), ZLiteral::ZgetLiteral(416) + "Hall DSP" + ZLiteral::ZgetLiteral(417));
    EXPECT_EQ(screen.items[0]->name, "Hall (Design Not Downloaded Yet)");
    EXPECT_TRUE(screen.updateButton.isEnabled());
    EXPECT_FALSE(screen.clearButton.isEnabled());
    // The recorder is made before the dialog is shown and lives to the end of the test, where it
    // must hold the one result.
    zdialogs::ResultRecorder recorder;
    ZModalDialog::ZdisplayModalDialog(dialog, "Select Design Template", true, false, 3);
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return dialog->isShowing(); }));
    ztest::ZpumpFor(50);

    // A template not downloaded cannot stay selected.
    user.Zclick(screen.tree, rowCentre(*screen.items[0]));
    // The click's effects are handled by the message loop, so it has to run before the selection
    // is read.
    ztest::ZpumpFor(50);
    EXPECT_TRUE(screen.blankItem->isSelected());
    EXPECT_EQ(screen.selectedFile, "");

    // Update: the hall arrives whole; the lecture's archive lacks its picture and stays unavailable.
    user.ZclickCentre(screen.updateButton);
    EXPECT_FALSE(screen.updateButton.isEnabled());
    // The wait is for both entries to leave the queue, whatever their outcome. Waiting for both to
    // be cached would time out, as the lecture never is.
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return !screen.templates[0]->queued && !screen.templates[1]->queued; }, 30000));
    ztest::ZpumpFor(60);
    // The lecture's archive did hold lecture.sxml, yet nothing of it may stay in the cache once
    // its picture is found missing.
    EXPECT_EQ(cached(), "hall.png hall.sxml");
    EXPECT_EQ(screen.items[0]->name, "Hall");
    EXPECT_EQ(screen.items[1]->name, "Lecture (Design Not Downloaded Yet)");
    EXPECT_TRUE(screen.updateButton.isEnabled());
    EXPECT_TRUE(screen.clearButton.isEnabled());

    // Chosen by mouse: its description and preview show.
    user.Zclick(screen.tree, rowCentre(*screen.items[0]));
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return screen.items[0]->isSelected(); }));
    EXPECT_EQ(screen.description.getText(), "Two zones");
    const auto shot = dialog->createComponentSnapshot(dialog->getLocalBounds(), true, 1.0f);
    ztest::ZexpectPixel(shot, {8, 300}, ZGUIConstant::C_dialogScreenBackgroundColour, 2, "template dialog ground");
    // The preview's bounds are relative to the screen, while the snapshot uses the dialog's
    // coordinates, so the screen's position is added. The served picture is juce::Colours::green,
    // which has green 128 and red 0 and so passes the test for over 100 and under 40.
    const auto previewArea = screen.preview.getBounds() + screen.getPosition() + juce::Point<int>(1, 1);
    EXPECT_GT(ztest::ZcountPixels(shot, previewArea, [](juce::Colour c) { return c.getGreen() > 100 && c.getRed() < 40; }), 20);

    // Clear, answered "Yes": the files go and the entry is unavailable again.
    {
        ztest::ZScriptedPrompter prompter;
        // The answer is queued before the click, since the question appears while the click is
        // being handled. Answer 0 stands for "Yes" here.
        prompter.Zexpect(ZPromptKind::yesNo, 0, "clear all DSP design template cache");
        user.ZclickCentre(screen.clearButton);
        ztest::ZpumpFor(60);
    }
    EXPECT_EQ(cached(), "");
    EXPECT_EQ(screen.items[0]->name, "Hall (Design Not Downloaded Yet)");

    // Fetched again and imported with "Ok": the device's schematic is replaced, the dialog ends with 0.
    user.ZclickCentre(screen.updateButton);
    // This time only the hall matters, so the wait is for its cached flag; the lecture's fetch may
    // still be running when the test goes on.
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return screen.templates[0]->cached; }, 30000));
    ztest::ZpumpFor(60);
    user.Zclick(screen.tree, rowCentre(*screen.items[0]));
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return screen.items[0]->isSelected(); }));
    // Only the address is kept for comparison. It must not be dereferenced after the import, which
    // replaces the device's children.
    const auto* before = device->children.getFirst();
    user.ZclickCentre(dialog->okButton);
    ASSERT_TRUE(zdialogs::closed(*dialog));
    EXPECT_NE(device->children.getFirst(), before);
    // The 3 is the number given when the dialog was displayed, and 0 is the result of an import.
    EXPECT_EQ(recorder.results, (std::vector<std::pair<int, int>>{{3, 0}}));
}

// "Ok" with "Blank Design" and closing the window both leave the device's design alone and end with -1.
TEST_F(DesignTemplateSelection, BlankDesignAndClosingImportNothing)
{
    auto* dialog = ZConsoleDesignTemplateSelectionDialog::ZgetInstance();
    zdialogs::ResultRecorder recorder;
    const auto* before = device->children.getFirst();
    dialog->ZloadDialogData(device);
    // The two openings use different numbers, 3 and 17, so the recorded results show which way of
    // closing produced which -1.
    ASSERT_NE(zdialogs::show(*dialog, 3), nullptr);
    // Nothing has been clicked in the tree, so "Ok" acts on the blank entry.
    user.ZclickCentre(dialog->okButton);
    ASSERT_TRUE(zdialogs::closed(*dialog));
    dialog->ZloadDialogData(device);
    ASSERT_NE(zdialogs::show(*dialog, 17), nullptr);
    zdialogs::pressClose(*dialog);
    ASSERT_TRUE(zdialogs::closed(*dialog));
    // One comparison after both closings is enough: an import by either would have replaced the
    // first child.
    EXPECT_EQ(device->children.getFirst(), before);
    EXPECT_EQ(recorder.results, (std::vector<std::pair<int, int>>{{3, -1}, {17, -1}}));
}
