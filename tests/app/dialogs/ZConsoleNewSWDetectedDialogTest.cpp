// The new-software dialog in a real window: layout by the flags, the software package and the
// help file downloaded from the loopback HTTPS peer by clicks alone, and what Ok and closing save.
#include "ZDialogTestSupport.h"
#include "ZHTTPTestPeer.h"
#include "ZTestSupport.h"
#include "ZZipTestSupport.h"

#include "app/dialogs/ZConsoleNewSWDetectedDialog.h"
#include "app/online/ZFirmwareCacheManager.h"
#include "core/ZSystemSetting.h"
#include "gui/foundation/ZGUIConstant.h"
#include "network/transport/ZNetworkSeams.h"
#include "texts/ZLabelText.h"
#include "texts/ZLiteral.h"

using namespace zdialogs;

namespace
{
class NewSoftware : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto& s = ZSystemSetting::C_Singleton;
        saved = {s.dataFolder, s.displayNewVersionMessage, s.lastDetectedHelpVersions[0], s.language,
                 s.newHelpDetected};
        s.dataFolder = data.dir.getFullPathName();
        s.language = 0;
        ASSERT_TRUE(peer->ZisRunning());
        ZNetworkEnvironment::ZTestEnvironment environment;
        environment.certificateAuthorityFile = peer->ZcertificateFile().getFullPathName();
        environment.downloadServer = peer->Zurl("");
        ZNetworkEnvironment::ZsetTestEnvironment(environment);
    }
    void TearDown() override
    {
        if (windowOf(dialog()) != nullptr)
        {
            pressClose(dialog());
            closed(dialog());
        }
        ztest::ZpumpUntil([] { return !ZConsoleNewSWDetectedDialog::C_loadingSoftware; }, 10000);
        ztest::ZpumpFor(600);
        ZNetworkEnvironment::ZsetTestEnvironment({}); // the test main's, for the tests after this one
        auto& s = ZSystemSetting::C_Singleton;
        s.dataFolder = saved.folder;
        s.displayNewVersionMessage = saved.display;
        s.lastDetectedHelpVersions[0] = saved.help;
        s.language = saved.language;
        s.newHelpDetected = saved.newHelp;
    }
    static ZConsoleNewSWDetectedDialog& dialog() { return *ZConsoleNewSWDetectedDialog::ZgetInstance(); }
    static juce::String label(int id) { return ZLabelText::ZgetLabelText(id); }
    void setUp(bool software, bool firmware, bool help, const juce::String& url = {})
    {
        dialog().ZsetUpDialog(software, firmware, help, "9", "5.0.0", url, "Fixes.\nMore fixes.");
    }
    // Waits until the prompter has seen n boxes.
    static bool seen(ztest::ZScriptedPrompter& prompter, size_t n)
    {
        return ztest::ZpumpUntil([&] { return prompter.seen.size() >= n; }, 15000);
    }

    struct Saved
    {
        juce::String folder;
        bool display;
        juce::String help;
        int32_t language;
        bool newHelp;
    } saved;
    ztest::TempFolder data, downloads;
    std::unique_ptr<ZHTTPTestPeer> peer = std::make_unique<ZHTTPTestPeer>(
        true, juce::File(), "127.0.0.1", juce::StringArray{"ZHTTP_TEST_DOWNLOADS=" + downloads.dir.getFullPathName()});
    ztest::ZUser user;
};
} // namespace

TEST_F(NewSoftware, RowsSizesAndColoursFollowTheFlags)
{
    struct Case
    {
        bool software, firmware, help;
        int height;
        std::vector<juce::Component*> rowButtons; // top to bottom, from y = 65
    };
    auto& d = dialog();
    const std::vector<Case> cases{
        {false, true, false, 195, {&d.fwManagerButton}},
        {true, true, true, 495, {&d.swDownloadButton, &d.fwManagerButton, &d.helpDownloadButton}},
        {false, false, true, 195, {&d.helpDownloadButton}},
        {true, false, false, 375, {&d.swDownloadButton}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String((int) c.software) + juce::String((int) c.firmware) + juce::String((int) c.help));
        setUp(c.software, c.firmware, c.help);
        EXPECT_EQ(d.getWidth(), 650);
        EXPECT_EQ(d.getHeight(), c.height);
        int y = 65;
        for (auto* b : c.rowButtons)
        {
            EXPECT_TRUE(b->isVisible());
            EXPECT_EQ(b->getBounds(), juce::Rectangle<int>(500, y, 120, 40));
            y += 65;
        }
        EXPECT_EQ(d.doNotShowToggle.isVisible(), c.software);
        EXPECT_EQ(d.releaseNoteScroll.isVisible(), c.software);
        const int bottom = c.software ? c.height - 30 : c.height - 35;
        EXPECT_EQ(d.okButton.getBounds(), juce::Rectangle<int>(290, bottom - 30, 70, 30));
    }

    // On screen: the background colour, the dark grey frame, the black captions.
    setUp(true, true, true);
    show(d, 0, false);
    const juce::Image shot = d.createComponentSnapshot(d.getLocalBounds(), true, 1.0f);
    EXPECT_TRUE(ztest::ZexpectPixel(shot, {0, 0}, juce::Colours::darkgrey, 8, "newsw-frame"));
    EXPECT_TRUE(ztest::ZexpectPixel(shot, {5, 5}, ZGUIConstant::C_dialogScreenBackgroundColour, 8, "newsw-fill"));
    EXPECT_EQ(d.swDownloadButton.findColour(juce::TextButton::textColourOffId), juce::Colours::black);
    EXPECT_GT(ztest::ZcountPixels(shot, d.releaseNoteScroll.getBounds(),
                                  [](juce::Colour c) { return c == juce::Colours::lightgrey; }),
              100)
        << "the release note on light grey";
}

TEST_F(NewSoftware, ThePackageIsDownloadedIntoTheChosenFolderByClicks)
{
    const juce::File chosen = data.file("Packages");
    ASSERT_TRUE(chosen.createDirectory().wasOk());
    setUp(true, false, false, peer->Zurl("/zip?name=Install.pkg&b=pkg&ms=1500"));
    show(dialog(), 0, false);
    ztest::ZScriptedPrompter prompter;
    prompter.Zexpect(ZPromptKind::yesNo, 0, ZLiteral::ZgetLiteral(335).substring(0, 30))
        .ZexpectFile(ZPromptKind::folder, chosen)
        .Zexpect(ZPromptKind::yesNo, 1, ZLiteral::ZgetLiteral(324).substring(0, 30)) // Ok while loading: "No"
        .Zexpect(ZPromptKind::info, 0, chosen.getFullPathName());
    user.ZclickCentre(dialog().swDownloadButton);
    ASSERT_TRUE(seen(prompter, 2));
    ztest::ZpumpFor(50);
    EXPECT_EQ(dialog().swDownloadButton.getButtonText(), label(744));
    EXPECT_EQ(dialog().swDownloadButton.findColour(juce::TextButton::textColourOffId), juce::Colours::red);
    EXPECT_FALSE(dialog().swDownloadButton.isEnabled());
    EXPECT_EQ(ZSystemSetting::C_Singleton.lastUsedFolder, chosen);

    user.ZclickCentre(dialog().okButton);
    ASSERT_TRUE(seen(prompter, 3));
    EXPECT_NE(windowOf(dialog()), nullptr) << "\"No\" keeps the dialog open";

    ASSERT_TRUE(seen(prompter, 4));
    EXPECT_TRUE(prompter.seen[3].text.startsWith(ZLiteral::ZgetLiteral(322) + "5.0.0"));
    EXPECT_EQ(chosen.getChildFile("Install.pkg").loadFileAsString(), "pkg");
    EXPECT_EQ(chosen.findChildFiles(juce::File::findFilesAndDirectories, true).size(), 1) << "no partial file";
    EXPECT_EQ(dialog().swDownloadButton.getButtonText(), label(757));
    EXPECT_TRUE(dialog().swDownloadButton.isEnabled());
}

TEST_F(NewSoftware, TheHelpFileIsReplacedOnlyByAGoodArchive)
{
    const juce::File archive = downloads.file("ZorvanZadudediHelp/TolmarHelp.zip");
    ASSERT_TRUE(archive.getParentDirectory().createDirectory().wasOk());
    const juce::File help = ZConsoleNewSWDetectedDialog::ZgetLocalHelpFile();
    ASSERT_TRUE(help.getParentDirectory().createDirectory().wasOk());
    ASSERT_TRUE(help.replaceWithText("old help"));
    ZSystemSetting::C_Singleton.lastDetectedHelpVersions[0] = "8";
    EXPECT_TRUE(ZConsoleNewSWDetectedDialog::ZgetHelpArchiveAddress().startsWith(peer->Zurl("/zadudedi/")));

    struct Case
    {
        const char* name;
        juce::String archiveHex;
        bool installed;
    };
    const std::vector<Case> cases{
        {"not a ZIP", "00ff", false},
        {"extra entry", ztest::ZzipHex({{"TolmarHelp.pdf", "new help"}, {"other.txt", "x"}}), false},
        {"good archive", ztest::ZzipHex({{"TolmarHelp.pdf", "new help"}}), true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        juce::MemoryBlock bytes;
        bytes.loadFromHexString(c.archiveHex);
        ASSERT_TRUE(archive.replaceWithData(bytes.getData(), bytes.getSize()));
        setUp(false, false, true);
        show(dialog(), 0, false);
        ztest::ZScriptedPrompter prompter;
        prompter.Zexpect(ZPromptKind::yesNo, 0, ZLiteral::ZgetLiteral(343).substring(0, 30))
            .Zexpect(c.installed ? ZPromptKind::info : ZPromptKind::warning, 0,
                     ZLiteral::ZgetLiteral(c.installed ? 345 : 344));
        user.ZclickCentre(dialog().helpDownloadButton);
        ASSERT_TRUE(seen(prompter, 2));
        EXPECT_EQ(help.loadFileAsString(), c.installed ? "new help" : "old help");
        EXPECT_EQ(ZSystemSetting::C_Singleton.lastDetectedHelpVersions[0], c.installed ? "9" : "8");
        EXPECT_EQ(help.getParentDirectory().findChildFiles(juce::File::findFilesAndDirectories, true).size(), 1);
        EXPECT_TRUE(dialog().helpDownloadButton.isEnabled());
        pressClose(dialog());
        ASSERT_TRUE(closed(dialog()));
        ztest::ZpumpFor(600); // the loader's pause between jobs
    }
}

TEST_F(NewSoftware, OkSavesTheToggleAndClosingSavesNothing)
{
    ZSystemSetting::C_Singleton.displayNewVersionMessage = false;
    setUp(false, true, false);
    EXPECT_TRUE(dialog().doNotShowToggle.getToggleState()) << "set up from the setting, also when hidden";
    ZSystemSetting::C_Singleton.displayNewVersionMessage = true;
    show(dialog(), 0, false);
    pressClose(dialog());
    ASSERT_TRUE(closed(dialog()));
    EXPECT_TRUE(ZSystemSetting::C_Singleton.displayNewVersionMessage) << "closing is Cancel";

    show(dialog(), 0, false);
    user.ZclickCentre(dialog().okButton);
    ASSERT_TRUE(closed(dialog()));
    EXPECT_FALSE(ZSystemSetting::C_Singleton.displayNewVersionMessage) << "Ok saves the opposite of the toggle";
    const juce::String written = data.file("Settings.xml").loadFileAsString();
    EXPECT_TRUE(written.isNotEmpty() && !written.contains("DISPLAY_NEW_VERSION_MSG")) << "and writes it";

    // The firmware manager button opens the firmware download manager and closes the dialog.
    setUp(false, true, false);
    show(dialog(), 0, false);
    user.ZclickCentre(dialog().fwManagerButton);
    EXPECT_TRUE(closed(dialog()));
    auto* manager = ZConsoleDeviceFirmwareManagerDialog::ZgetInstance();
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return manager->isShowing(); }, 3000)) << "the manager opened";
    user.ZclickCentre(manager->doneButton);
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return !manager->isShowing(); }, 3000));
    ZConsoleDeviceFirmwareManagerDialog::ZdeleteInstance();
}
