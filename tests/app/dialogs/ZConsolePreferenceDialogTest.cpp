#include "ZDialogTestSupport.h"
#include "ZTestSupport.h"

#include "app/dialogs/ZConsolePreferenceDialog.h"
#include "core/ZLogger.h"
#include "core/ZSystemSetting.h"
#include "gui/foundation/ZGUIConstant.h"
#include "gui/foundation/ZTextFit.h"
#include "texts/ZTextTable.h"
#include "texts/ZLabelText.h"
#include "texts/ZLiteral.h"

using namespace zdialogs;

namespace
{
using Dialog = ZConsolePreferenceDialog;

// The settings the dialog edits, kept aside and put back; the settings file goes to a temp folder.
class Preferences : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder.createDirectory();
        auto& s = ZSystemSetting::C_Singleton;
        saved = {s.dataFolder,
                 s.region,
                 s.language,
                 s.offlineTolerance,
                 s.dsp3rdPartyPeriodicRead,
                 s.skipDante,
                 s.displayStartup,
                 s.advanceManagement,
                 s.displayNewVersionMessage,
                 s.editingSimplifyCount,
                 s.logToFile,
                 s.logDSPDebug,
                 s.fontSizes[0],
                 s.selectedFonts[0],
                 ZLogger::C_CurrentLogLevel.load()};
        s.dataFolder = folder.getFullPathName();
        s.region = 1, s.language = 0, s.offlineTolerance = 3, s.dsp3rdPartyPeriodicRead = 5;
        s.skipDante = false, s.advanceManagement = false, s.modified = false;
        Dialog::ZgetInstance()->setCurrentTabIndex(0);
        Dialog::ZgetInstance()->setSize(580, 420); // a test may leave it resized
    }
    void TearDown() override
    {
        ZModalDialog::ZabandonDialog(Dialog::ZgetInstance());
        auto& s = ZSystemSetting::C_Singleton;
        s.dataFolder = saved.dataFolder, s.region = saved.region, s.language = saved.language;
        s.offlineTolerance = saved.offline, s.dsp3rdPartyPeriodicRead = saved.polling;
        s.skipDante = saved.skipDante, s.displayStartup = saved.startup, s.advanceManagement = saved.advance;
        s.displayNewVersionMessage = saved.newVersion, s.editingSimplifyCount = saved.simplify;
        s.logToFile = saved.logToFile, s.logDSPDebug = saved.dspDebug, s.fontSizes[0] = saved.fontSize;
        s.selectedFonts[0] = saved.font, s.modified = false;
        ZLogger::C_CurrentLogLevel.store(saved.level);
        folder.deleteRecursively();
    }

    // Opens the dialog as the shell does and waits for it on screen.
    Dialog& open()
    {
        auto* dialog = Dialog::ZgetInstance();
        dialog->ZloadDialogData();
        ZModalDialog::ZdisplayModalDialog(dialog, ZLabelText::ZgetLabelText(236), true, false, 4);
        EXPECT_TRUE(ztest::ZpumpUntil([&] { return dialog->isShowing(); }, 3000));
        return *dialog;
    }

    // Opens the box with the mouse and picks the item that reads the text.
    void choose(juce::ComboBox& box, const juce::String& text)
    {
        ASSERT_TRUE(chooseInList(user, box, text));
        ztest::ZpumpFor(30);
    }

    juce::File settingsFile() const { return folder.getChildFile(ZSystemSetting::C_settingsFileName); }

    struct Saved
    {
        juce::String dataFolder;
        int region, language, offline, polling;
        bool skipDante, startup, advance, newVersion;
        int simplify;
        bool logToFile, dspDebug;
        int fontSize;
        juce::String font;
        int level;
    } saved{};
    juce::File folder = ztest::TempFolder::createUnique("Prefs");
    ztest::ZUser user;
};
} // namespace

TEST_F(Preferences, GeneralTabShowsTheStoredStepsAndLeavesUnknownValuesAlone)
{
    auto& screen = *Dialog::C_generalScreen;
    struct Case
    {
        int offline, polling;
        int offlineItem, pollingItem; // 0: the box keeps its previous item
    };
    const Case cases[] = {{0, -5, 1, 1},  {3, 0, 1, 1},   {4, 1, 2, 2},   {6, 5, 2, 2},   {7, 6, 3, 3},
                          {12, 30, 3, 4}, {13, 31, 0, 5}, {3, 120, 1, 6}, {3, 300, 1, 7}, {3, 301, 1, 0}};
    for (const auto& c : cases)
    {
        screen.offlineBox.setSelectedId(2, juce::dontSendNotification);
        screen.pollingBox.setSelectedId(3, juce::dontSendNotification);
        ZSystemSetting::C_Singleton.offlineTolerance = c.offline;
        ZSystemSetting::C_Singleton.dsp3rdPartyPeriodicRead = c.polling;
        screen.ZactivateScreen();
        EXPECT_EQ(screen.offlineBox.getSelectedId(), c.offlineItem == 0 ? 2 : c.offlineItem) << c.offline;
        EXPECT_EQ(screen.pollingBox.getSelectedId(), c.pollingItem == 0 ? 3 : c.pollingItem) << c.polling;
    }
    // "All" and Italian are not offered: their stored values select nothing.
    ZSystemSetting::C_Singleton.region = 0;
    ZSystemSetting::C_Singleton.language = 4;
    screen.ZactivateScreen();
    EXPECT_EQ(screen.regionBox.getSelectedId(), 0);
    EXPECT_EQ(screen.languageBox.getSelectedId(), 0);
    EXPECT_EQ(screen.regionBox.getNumItems(), 7);
    EXPECT_EQ(screen.languageBox.getNumItems(), 6);
    EXPECT_EQ(screen.languageBox.indexOfItemId(5), -1);
    EXPECT_EQ(screen.getHeight(), 405);
    EXPECT_FALSE(ZSystemSetting::C_Singleton.modified);
}

TEST_F(Preferences, GeneralChangesAreStoredAtOnceAndDoneWritesTheFile)
{
    ResultRecorder recorder;
    auto& dialog = open();
    auto& screen = *Dialog::C_generalScreen;
    const juce::String before = ZLabelText::ZgetLabelText(214);

    // Picking the stored step changes nothing.
    choose(screen.offlineBox, ZLabelText::ZgetLabelText(266));
    EXPECT_FALSE(ZSystemSetting::C_Singleton.modified);

    choose(screen.offlineBox, ZLabelText::ZgetLabelText(268));
    EXPECT_EQ(ZSystemSetting::C_Singleton.offlineTolerance, 12);
    choose(screen.pollingBox, ZLabelText::ZgetLabelText(269));
    EXPECT_EQ(ZSystemSetting::C_Singleton.dsp3rdPartyPeriodicRead, 0);
    choose(screen.languageBox, ZLabelText::ZgetLanguageName(3));
    EXPECT_EQ(ZSystemSetting::C_Singleton.language, 3);
    // The running program keeps its language.
    EXPECT_EQ(ZLabelText::ZgetLabelText(214), before);

    EXPECT_FALSE(screen.danteNote.isVisible());
    user.ZclickCentre(screen.skipDanteToggle);
    EXPECT_TRUE(ZSystemSetting::C_Singleton.skipDante);
    EXPECT_TRUE(screen.danteNote.isVisible());
    EXPECT_TRUE(ZSystemSetting::C_Singleton.modified);
    EXPECT_FALSE(settingsFile().existsAsFile());

    user.ZclickCentre(dialog.doneButton);
    ASSERT_TRUE(closed(dialog));
    EXPECT_FALSE(ZSystemSetting::C_Singleton.modified);
    auto xml = juce::XmlDocument::parse(settingsFile());
    ASSERT_NE(xml, nullptr);
    const auto text = xml->toString();
    EXPECT_TRUE(text.contains("OFFLINE_TORANCE=\"12\"")) << text;
    EXPECT_TRUE(text.contains("SKIP_DANTE=\"TRUE\"")) << text;
    ASSERT_FALSE(recorder.results.empty());
    EXPECT_EQ(recorder.results.back(), std::make_pair(4, 0));
}

TEST_F(Preferences, DoneWritesOnlyWhenSomethingChanged)
{
    auto& dialog = open();
    user.ZclickCentre(dialog.doneButton);
    ASSERT_TRUE(closed(dialog));
    EXPECT_FALSE(settingsFile().exists());

    // Advance Management is not in the file, yet raising it writes the file.
    open();
    user.ZclickCentre(Dialog::C_generalScreen->advanceToggle);
    EXPECT_TRUE(ZSystemSetting::C_Singleton.advanceManagement);
    user.ZclickCentre(dialog.doneButton);
    ASSERT_TRUE(closed(dialog));
    EXPECT_TRUE(settingsFile().existsAsFile());
}

TEST_F(Preferences, LookAndFeelTabEnablesApplyOnlyForAnotherChoice)
{
    auto& s = ZSystemSetting::C_Singleton;
    s.language = 0, s.fontSizes[0] = 1, s.editingSimplifyCount = 0;
    auto& dialog = open();
    ASSERT_TRUE(user.ZclickText(ZLabelText::ZgetLabelText(412)));
    EXPECT_EQ(dialog.ZgetCurrentTabIndex(), 1);
    auto& screen = *Dialog::C_editingScreen;
    EXPECT_EQ(screen.fontSizeBox.getSelectedId(), 4);
    EXPECT_EQ(screen.simplifyBox.getSelectedId(), 3);
    EXPECT_FLOAT_EQ(screen.sampleText.getFont().getHeight(), 15.0f);
    EXPECT_FALSE(screen.applyFontButton.isEnabled());

    choose(screen.fontSizeBox, ZLabelText::ZgetLabelText(865));
    EXPECT_TRUE(screen.applyFontButton.isEnabled());
    EXPECT_FLOAT_EQ(screen.sampleText.getFont().getHeight(), 19.5f);
    EXPECT_EQ(s.fontSizes[0], 1); // nothing stored before Apply
    choose(screen.fontSizeBox, ZLabelText::ZgetLabelText(866));
    EXPECT_FALSE(screen.applyFontButton.isEnabled());

    choose(screen.simplifyBox, ZLabelText::ZgetLabelText(388));
    EXPECT_EQ(s.editingSimplifyCount, 10);
    EXPECT_TRUE(s.modified);

    // Size codes and their sample heights; an unknown code selects nothing.
    const std::pair<int, float> heights[] = {{0, 19.5f}, {4, 18.0f}, {5, 16.5f}, {1, 15.0f},
                                             {2, 13.5f}, {3, 12.0f}, {9, 13.5f}};
    for (auto [code, height] : heights)
        EXPECT_FLOAT_EQ(ZConsolePreferenceEditingScreen::ZsampleHeight(code), height) << code;
    screen.fontSizeBox.setSelectedId(0, juce::dontSendNotification);
    s.fontSizes[0] = 9;
    screen.ZactivateScreen();
    EXPECT_EQ(screen.fontSizeBox.getSelectedId(), 0);
    EXPECT_FLOAT_EQ(screen.sampleText.getFont().getHeight(), 13.5f);
    EXPECT_EQ(screen.getHeight(), 280);
}

TEST_F(Preferences, DebugTabSetsTheLogLevelWithoutStoringIt)
{
    ZLogger::C_CurrentLogLevel.store(2);
    auto& dialog = open();
    ASSERT_TRUE(user.ZclickText(ZLabelText::ZgetLabelText(379)));
    auto& screen = *Dialog::C_debugScreen;
    ztest::ZpumpFor(30);
    EXPECT_EQ(screen.logLevelBox.getSelectedId(), 3);
    EXPECT_EQ(screen.logFileText.getText(), folder.getFullPathName() + "/TolmarSystem.log");
    EXPECT_EQ(screen.getHeight(), 495);
    EXPECT_GE(screen.releaseNote.getHeight(), 50);

    choose(screen.logLevelBox, ZLabelText::ZgetLabelText(389));
    EXPECT_EQ(ZLogger::C_CurrentLogLevel.load(), 0);
    EXPECT_FALSE(ZSystemSetting::C_Singleton.modified);

    user.ZclickCentre(screen.logToFileToggle);
    EXPECT_TRUE(ZSystemSetting::C_Singleton.logToFile);
    EXPECT_TRUE(ZSystemSetting::C_Singleton.modified);

    // Level 5 is not offered: the box keeps its item.
    ZLogger::C_CurrentLogLevel.store(5);
    screen.ZactivateScreen();
    ztest::ZpumpFor(30);
    EXPECT_EQ(screen.logLevelBox.getSelectedId(), 1);
    EXPECT_EQ(ZLogger::C_CurrentLogLevel.load(), 5);
    user.ZclickCentre(dialog.doneButton);
    EXPECT_TRUE(closed(dialog));
}

TEST_F(Preferences, LooksLikeAPreferencesDialog)
{
    auto& dialog = open();
    ztest::ZpumpFor(50);
    const auto image = dialog.createComponentSnapshot(dialog.getLocalBounds());
    ztest::ZsavePNG(image, "preferences-general");
    EXPECT_GE(dialog.getWidth(), 580); // the window may widen it by its frame
    // The screen's background and its group box line, the grey frame around the dialog.
    auto& screen = *Dialog::C_generalScreen;
    const auto origin = dialog.getLocalPoint(&screen, juce::Point<int>());
    EXPECT_TRUE(ztest::ZexpectPixel(image, origin + juce::Point<int>(20, 100),
                                    ZGUIConstant::C_dialogScreenBackgroundColour, 4, "background"));
    EXPECT_GT(ztest::ZcountPixels(image, {origin.x + 100, origin.y + 9, 200, 3},
                                  [](juce::Colour c)
                                  {
                                      const auto box = ZGUIConstant::C_dialogScreenGroupBoxColour;
                                      return std::abs(c.getRed() - box.getRed()) < 16 &&
                                             std::abs(c.getBlue() - box.getBlue()) < 16;
                                  }),
              100);
    EXPECT_TRUE(
        ztest::ZexpectPixel(image, {dialog.getWidth() / 2, dialog.getHeight() - 1}, juce::Colours::grey, 4, "frame"));
    // Narrow: the screens keep 430.
    dialog.findParentComponentOfClass<juce::DialogWindow>()->setSize(420, 420);
    ztest::ZpumpFor(30);
    EXPECT_EQ(screen.getWidth(), 430);
}

// In every language, at the width the dialog gives its screens, each caption is drawn whole
// (in a smaller font where needed) and no control covers it: the caption column widens for long
// captions ("Offline-Erkennungsintervall für Geräte:") and the controls move right.
TEST_F(Preferences, CaptionsAreWholeAndUncoveredInEveryLanguage)
{
    for (int language = 0; language < ZTextTable::C_languageCount; ++language)
    {
        SCOPED_TRACE(language);
        ZTextTable::ZsetCurrentLanguage(language);
        ZConsolePreferenceGeneralScreen general;
        ZConsolePreferenceEditingScreen editing;
        ZConsolePreferenceDebugScreen debug;
        for (ZPreferenceScreenBase* screen : {static_cast<ZPreferenceScreenBase*>(&general),
                                              static_cast<ZPreferenceScreenBase*>(&editing),
                                              static_cast<ZPreferenceScreenBase*>(&debug)})
        {
            screen->setSize(556, screen->getHeight());
            const auto& captions = screen->ZgetCaptions();
            ASSERT_FALSE(captions.isEmpty());
            for (auto* caption : captions)
            {
                auto* fitted = dynamic_cast<ZTextFit::ZFittedLabel*>(caption);
                ASSERT_NE(fitted, nullptr);
                if (caption->getBounds().isEmpty())
                    continue; // a caption the screen does not place
                EXPECT_TRUE(ZTextFit::ZdrawsWhole(caption->getText(), caption->getFont().getHeight(),
                                                  fitted->ZtextArea().getWidth()))
                    << caption->getText() << " in " << fitted->ZtextArea().getWidth();
                for (auto* other : screen->getChildren())
                    if (other != caption && !captions.contains(dynamic_cast<juce::Label*>(other)) &&
                        other->isVisible() && other->getBounds().intersects(caption->getBounds()))
                        ADD_FAILURE() << caption->getText() << " is covered by a control at "
                                      << other->getBounds().toString();
                EXPECT_LE(caption->getRight(), screen->getWidth() - 220) << caption->getText();
            }
        }
    }
    ZTextTable::ZsetCurrentLanguage(0);
}
