#include "ZDialogTestSupport.h"
#include "ZTestSupport.h"

#include "app/dialogs/ZConsoleGoOnlineDialog.h"
#include "core/ZSystemSetting.h"
#include "gui/foundation/ZGUIConstant.h"
#include "texts/ZLabelText.h"
#include "texts/ZLiteral.h"

using namespace zdialogs;

namespace
{
struct Row
{
    const char* name;
    bool mapped, online, master;
    ZorvanDSPNetlistModifiedType state;
};

// The record as the compile leaves it: load = mapped, differs = (state is not 1).
void fill(ZGoOnlineRecord& record, std::initializer_list<Row> rows, bool backupPossible = false)
{
    record.Zclear();
    for (const auto& r : rows)
    {
        record.devices.add(nullptr);
        record.deviceNames.add(r.name);
        record.mapped.add(r.mapped);
        record.physicalNames.add(juce::String("PD-") + r.name);
        record.online.add(r.online);
        record.load.add(r.mapped);
        record.netlistStates.add(r.state);
        record.configurationDiffers.add(r.state != ZORVAN_NETLIST_UNCHANGED);
        record.schedulerMaster.add(r.master);
    }
    record.backupMessage = "Project backup file okay to be saved.";
    record.backupPossible = backupPossible;
}

ZConsoleGoOnlineScreen& screen()
{
    return *ZConsoleGoOnlineDialog::C_onlineScreen;
}

// Binds and builds as the go-online routine does.
void build(ZGoOnlineRecord& record)
{
    screen().ZbindRecord(&record);
    screen().ZbuildRows();
}

int countPixels(const juce::Image& image, juce::Rectangle<int> area, const std::function<bool(juce::Colour)>& test)
{
    int n = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            n += test(image.getPixelAt(x, y)) ? 1 : 0;
    return n;
}

bool greenish(juce::Colour c)
{
    return c.getGreen() > 90 && c.getRed() < 60 && c.getBlue() < 60;
}
bool reddish(juce::Colour c)
{
    return c.getRed() > 180 && c.getGreen() < 60 && c.getBlue() < 60;
}

class GoOnline : public ::testing::Test
{
protected:
    void SetUp() override
    {
        savedFolder = ZSystemSetting::C_Singleton.dataFolder;
        savedSkip = ZSystemSetting::C_Singleton.skipDante;
        ZSystemSetting::C_Singleton.dataFolder = folder.getFullPathName();
        folder.createDirectory();
        ZSystemSetting::C_Singleton.skipDante = false;
    }
    void TearDown() override
    {
        screen().zclearList();
        screen().ZunbindRecord();
        ZSystemSetting::C_Singleton.dataFolder = savedFolder;
        ZSystemSetting::C_Singleton.skipDante = savedSkip;
        folder.deleteRecursively();
    }

    juce::File folder =
        ztest::TempFolder::createUnique("GoOnlineData");
    juce::String savedFolder;
    bool savedSkip = false;
    ZGoOnlineRecord record;
};
} // namespace

TEST_F(GoOnline, RowsFollowTheCompileState)
{
    struct Expect
    {
        bool ticked, usable;
        int remark; // label, 0 for none
        bool remarkShown;
        juce::Colour colour;
    };
    fill(record, {{"Hall", true, true, false, ZORVAN_NETLIST_NOT_JUDGED},
                  {"Same", true, true, false, ZORVAN_NETLIST_UNCHANGED},
                  {"Other", true, false, false, ZORVAN_NETLIST_MODIFIED},
                  {"Remote", true, false, false, ZORVAN_NETLIST_CONTROL_OVER_IP},
                  {"Rate", true, true, false, ZORVAN_NETLIST_SAMPLING_RATE_DIFFERS},
                  {"Loose", false, false, false, ZORVAN_NETLIST_NOT_JUDGED}});
    const Expect expected[] = {{true, true, 736, true, juce::Colours::green},
                               {false, true, 734, true, juce::Colours::green},
                               {false, false, 0, true, juce::Colours::green},
                               {true, true, 735, true, juce::Colours::grey},
                               {false, false, 817, true, juce::Colours::red},
                               {false, false, 736, false, juce::Colours::green}};
    {
        ztest::ZScriptedPrompter prompter;
        prompter.Zexpect(ZPromptKind::warning, 0, "\"PD-Rate\" : " + ZLabelText::ZgetLabelText(817));
        build(record);
        ASSERT_EQ(prompter.seen.size(), 1u);
        EXPECT_TRUE(prompter.seen[0].text.endsWith(ZLiteral::ZgetLiteral(372)));
    }
    ASSERT_EQ(screen().loadToggles.size(), 6);
    for (int i = 0; i < 6; ++i)
    {
        const auto& e = expected[i];
        auto* remark = screen().remarkLabels[i];
        EXPECT_EQ(screen().loadToggles[i]->getToggleState(), e.ticked) << i;
        EXPECT_EQ(screen().loadToggles[i]->isVisible(), e.usable) << i;
        EXPECT_EQ(remark->getText(), e.remark != 0 ? ZLabelText::ZgetLabelText(e.remark) : juce::String()) << i;
        EXPECT_EQ(remark->isVisible(), e.remarkShown) << i;
        EXPECT_EQ(remark->findColour(juce::Label::textColourId), e.colour) << i;
    }
    EXPECT_EQ(screen().physicalLabels[5]->getText(), ZLabelText::ZgetLabelText(732));
    EXPECT_EQ(screen().physicalLabels[5]->findColour(juce::Label::textColourId), juce::Colours::red);
    EXPECT_EQ(screen().getHeight(), 225 + 25 * 6);
    // Backup not possible: the compile's text in red.
    EXPECT_EQ(screen().statusLine.getText(), record.backupMessage);
    EXPECT_EQ(screen().statusLine.findColour(juce::Label::textColourId), juce::Colours::red);

    // A state-1 row ticked: loaded with parameters, and its lists say so.
    click(*screen().loadToggles[1]);
    EXPECT_TRUE(record.load[1]);
    EXPECT_TRUE(record.configurationDiffers[1]);
    EXPECT_EQ(screen().remarkLabels[1]->getText(), ZLabelText::ZgetLabelText(733));
    // Un-ticked again: it did not differ at the start, so nothing is asked.
    click(*screen().loadToggles[1]);
    EXPECT_FALSE(record.load[1]);
    EXPECT_EQ(screen().remarkLabels[1]->getText(), ZLabelText::ZgetLabelText(734));

    // A row that differed asks first; No keeps it ticked and its lists as they were.
    {
        ztest::ZScriptedPrompter prompter;
        prompter.Zexpect(ZPromptKind::yesNo, 1, ZLiteral::ZgetLiteral(336).substring(0, 40));
        click(*screen().loadToggles[0]);
    }
    EXPECT_TRUE(screen().loadToggles[0]->getToggleState());
    EXPECT_TRUE(record.load[0]);
    {
        ztest::ZScriptedPrompter prompter;
        prompter.Zexpect(ZPromptKind::yesNo, 0);
        click(*screen().loadToggles[0]);
    }
    EXPECT_FALSE(record.load[0]);
    EXPECT_FALSE(record.configurationDiffers[0]);
    EXPECT_FALSE(screen().remarkLabels[0]->isVisible());

    // A control-only row can be ticked whether online or not.
    {
        ztest::ZScriptedPrompter prompter;
        prompter.Zexpect(ZPromptKind::yesNo, 0);
        click(*screen().loadToggles[3]);
    }
    EXPECT_FALSE(record.load[3]);
    click(*screen().loadToggles[3]);
    EXPECT_TRUE(record.load[3]);
    EXPECT_TRUE(screen().remarkLabels[3]->isVisible());
}

TEST_F(GoOnline, TheBackupLineFollowsTheSchedulerMaster)
{
    struct Case
    {
        const char* what;
        bool master, masterLoaded, possible;
        juce::String text;
        juce::Colour colour;
    };
    const Case cases[] = {
        {"no master", false, true, true, ZLiteral::ZgetLiteral(457), juce::Colours::red},
        {"master not loaded", true, false, true, ZLiteral::ZgetLiteral(458), juce::Colours::red},
        {"master loaded", true, true, true, ZLiteral::ZgetLiteral(456) + "PD-Master", juce::Colours::grey},
        {"no backup", false, true, false, "Project backup file okay to be saved.", juce::Colours::red},
    };
    for (const auto& c : cases)
    {
        fill(record, {{"Master", true, true, c.master, ZORVAN_NETLIST_MODIFIED}}, c.possible);
        record.load.set(0, c.masterLoaded);
        record.configurationDiffers.set(0, c.masterLoaded);
        build(record);
        EXPECT_EQ(screen().statusLine.getText(), c.text) << c.what;
        EXPECT_EQ(screen().statusLine.findColour(juce::Label::textColourId), c.colour) << c.what;
        EXPECT_EQ(screen().remarkLabels[0]->getText().endsWith(ZLabelText::ZgetLabelText(934)),
                  c.master && c.masterLoaded)
            << c.what;
    }
    // Un-ticking the master row turns the line to the "un-selected" warning.
    fill(record, {{"Master", true, true, true, ZORVAN_NETLIST_MODIFIED}}, true);
    build(record);
    ztest::ZScriptedPrompter prompter;
    prompter.Zexpect(ZPromptKind::yesNo, 0);
    click(*screen().loadToggles[0]);
    EXPECT_EQ(screen().statusLine.getText(), ZLiteral::ZgetLiteral(458));

    // No devices: no rows, the height of the fixed part.
    fill(record, {}, true);
    build(record);
    EXPECT_EQ(screen().loadToggles.size(), 0);
    EXPECT_EQ(screen().statusLine.getText(), ZLiteral::ZgetLiteral(457));
    EXPECT_EQ(screen().getHeight(), 225);
}

TEST_F(GoOnline, OkKeepsTheDanteOptionCancelAndClosingLoadNothing)
{
    ResultRecorder recorder;
    ZConsoleGoOnlineDialog& dialog = *ZConsoleGoOnlineDialog::ZgetInstance();
    const juce::File settings = folder.getChildFile("Settings.xml");

    fill(record, {{"Hall", true, true, false, ZORVAN_NETLIST_NOT_JUDGED}});
    build(record);
    show(dialog, 1, false);
    click(screen().skipToggle);
    EXPECT_TRUE(record.skipDante);
    click(dialog.cancelButton);
    ASSERT_TRUE(closed(dialog));
    EXPECT_FALSE(ZSystemSetting::C_Singleton.skipDante);
    EXPECT_EQ(screen().ZgetRecord(), &record); // rows stay until the next binding

    build(record);
    EXPECT_FALSE(screen().skipToggle.getToggleState()); // from the setting again
    show(dialog, 1, false);
    pressClose(dialog);
    ASSERT_TRUE(closed(dialog));

    build(record);
    show(dialog, 1, false);
    click(screen().skipToggle);
    click(dialog.okButton);
    ASSERT_TRUE(closed(dialog));
    EXPECT_TRUE(ZSystemSetting::C_Singleton.skipDante);
    EXPECT_TRUE(settings.existsAsFile());
    EXPECT_EQ(screen().ZgetRecord(), nullptr);
    EXPECT_EQ(screen().loadToggles.size(), 0);
    const std::vector<std::pair<int, int>> expected{{1, -1}, {1, -1}, {1, 0}};
    EXPECT_EQ(recorder.results, expected);
}

TEST_F(GoOnline, TheShownDialogDrawsItsRowsInTheirColours)
{
    ZConsoleGoOnlineDialog& dialog = *ZConsoleGoOnlineDialog::ZgetInstance();
    fill(record, {{"Hall", true, true, false, ZORVAN_NETLIST_NOT_JUDGED},
                  {"Other", true, false, false, ZORVAN_NETLIST_MODIFIED},
                  {"Remote", true, false, false, ZORVAN_NETLIST_CONTROL_OVER_IP}});
    build(record);
    show(dialog, 1, false);
    ztest::ZpumpFor(100);
    const juce::Image shot = ztest::ZTestWindow::Zsnapshot(screen());
    // Background, the grey column headers, the OK button and the three online cells.
    ztest::ZexpectPixel(shot, {20, 140}, ZGUIConstant::C_dialogScreenBackgroundColour, 2, "go-online background");
    ztest::ZexpectPixel(shot, {52, 157}, juce::Colours::grey, 2, "go-online column header");
    EXPECT_GT(countPixels(shot, {362, 227, 26, 13}, greenish), 3) << "row 0 shows ON in green";
    EXPECT_GT(countPixels(shot, {362, 252, 26, 13}, reddish), 3) << "row 1 shows OFF in red";
    EXPECT_EQ(countPixels(shot, {355, 277, 70, 20}, [](juce::Colour c) { return greenish(c) || reddish(c); }), 0)
        << "row 2 shows Unknown in black";
    EXPECT_GT(countPixels(shot, {355, 277, 70, 20}, [](juce::Colour c) { return c.getBrightness() < 0.2f; }), 3);
    EXPECT_GT(countPixels(shot, {520, 225, 330, 20}, greenish), 3) << "row 0's remark in green";
    // The dialog's buttons sit side by side at its bottom, the rows scroll above them.
    const int w = dialog.getWidth(), h = dialog.getHeight();
    EXPECT_EQ(dialog.okButton.getBounds(), juce::Rectangle<int>((w - 214) / 2, h - 44, 70, 30));
    EXPECT_EQ(dialog.cancelButton.getBounds(), juce::Rectangle<int>((w + 66) / 2, h - 44, 70, 30));
    EXPECT_EQ(ZConsoleGoOnlineDialog::C_onlineScroll->getBounds(), juce::Rectangle<int>(0, 0, w - 4, h - 54));
    if (::testing::Test::HasFailure())
        ztest::ZsavePNG(shot, "go-online-dialog");
    click(dialog.cancelButton);
    EXPECT_TRUE(closed(dialog));
}
