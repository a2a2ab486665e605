// The shell's notices and its Lua driver and shutdown paths in the real main window: the Lua
// driver editor's Save and Close title-bar buttons, the Dante system reports (a fatal one quits
// on Cancel and goes on without Dante on Ok; one that comes while the start-up runs waits for its
// end), the note of new official Lua drivers, and the exit that stops every thread it started.
#include "ZJourneySupport.h"

#include "app/online/ZConsoleLuaDriverBuilderDialog.h"
#include "app/panels/ZLuaDriverEditorPanel.h"
#include "definitions/ZLuaDeviceDriverDefinition.h"
#include "lua/ZLuaDeviceDriverManager.h"
#include "model/containers/ZLuaDriverContainer.h"
#include "network/dante/ZDanteBase.h"

#include <map>
#include <thread>

using namespace zjourney;

namespace
{
class ShellJourney : public Journey
{
protected:
    void TearDown() override
    {
        if (driverID != 0)
        {
            if (auto* manager = ZLuaDeviceDriverManager::ZgetInstance())
                manager->ZclearAllLuaDeviceDriverProcessing();
            ZDefinitionLibraryManager::ZremoveLuaDeviceAndDriverID(driverID);
            juce::File(ZLuaDeviceDriverDefinition::ZgetLuaDriverCachedFileFullName(driverID)).deleteFile();
            ZLuaDeviceDriverDefinition::C_maxCustomDriverID = savedMaxCustomID;
        }
        Journey::TearDown();
    }

    juce::Button* titleButton(int kind)
    {
        auto* panel = dynamic_cast<ZBaseTitleBarPanel*>(console().luaDriverEditorPanel.get());
        auto* bar = panel != nullptr ? dynamic_cast<ZLuaEditorTitleBar*>(panel->titleBar.get()) : nullptr;
        if (bar == nullptr)
            return nullptr;
        return kind == Z_TITLE_SAVE ? bar->saveButton.get() : bar->closeButton.get();
    }

    bool clickTitleButton(int kind)
    {
        auto* button = titleButton(kind);
        if (button == nullptr || !ztest::ZpumpUntil([&] { return button->isShowing(); }, 3000))
            return false;
        user.ZclickCentre(*button);
        return true;
    }

    juce::uint32 driverID = 0;
    juce::uint32 savedMaxCustomID = ZLuaDeviceDriverDefinition::C_maxCustomDriverID;
};
} // namespace

// A new custom driver: Close asks first (Cancel keeps it open), Save writes its cache file,
// installs it and raises the highest custom ID, and Close then goes back to the network view
// with the driver library open again.
TEST_F(ShellJourney, LuaDriverSavedAndClosedFromItsTitleBar)
{
    throughDisplayServer();
    ASSERT_TRUE(startToNetworkView());
    // Set-up: opened as the driver library's Create opens it.
    ASSERT_TRUE(console().ZopenLuaDriverEditor(7, 0));
    auto* driver = dynamic_cast<ZLuaDriverContainer*>(console().luaDriverContainer.get());
    ASSERT_NE(driver, nullptr);
    driverID = driver->driverDefinition.definitionID;
    ASSERT_GT(driverID, savedMaxCustomID);
    const juce::File cached(ZLuaDeviceDriverDefinition::ZgetLuaDriverCachedFileFullName(driverID));

    {
        ztest::ZAlertClicker cancel(label(80));
        ASSERT_TRUE(clickTitleButton(Z_TITLE_CLOSE));
        ASSERT_TRUE(ztest::ZpumpUntil([&] { return cancel.answered; }, 5000)) << "the save question never came";
        ztest::ZpumpFor(100);
    }
    ASSERT_NE(console().luaDriverEditorPanel.get(), nullptr) << "Cancel closed the editor";
    EXPECT_FALSE(cached.exists());

    ASSERT_TRUE(clickTitleButton(Z_TITLE_SAVE));
    ASSERT_TRUE(runUntilStep("lua driver saved", 5000));
    EXPECT_TRUE(cached.existsAsFile());
    EXPECT_EQ(ZLuaDeviceDriverDefinition::C_maxCustomDriverID, driverID);
    EXPECT_NE(ZDefinitionLibraryManager::ZgetLuaDeviceDriverDefinition(driverID), nullptr);
    EXPECT_FALSE(titleButton(Z_TITLE_SAVE)->isShowing());

    // Saved: Close asks nothing.
    ASSERT_TRUE(clickTitleButton(Z_TITLE_CLOSE));
    ASSERT_TRUE(runUntilStep("lua driver closed", 5000));
    EXPECT_EQ(console().luaDriverEditorPanel.get(), nullptr);
    EXPECT_EQ(console().luaDriverContainer.get(), nullptr);
    EXPECT_EQ(console().currentView, 0);
    EXPECT_TRUE(console().networkViewPanel->isVisible());
    auto* library = ZConsoleLuaDriverBuilderDialog::ZgetInstance();
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return library->isShowing(); }, 5000));
    user.ZclickCentre(library->doneButton);
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return !library->isShowing(); }, 5000));
}

namespace
{
struct FatalCase
{
    const char* name;
    int button; // label of the button clicked
    bool quits;
};

class ShellDanteJourney : public ShellJourney, public ::testing::WithParamInterface<FatalCase>
{
};
} // namespace

TEST_P(ShellDanteJourney, FatalDanteErrorQuitsOnCancelAndGoesOnWithoutDanteOnOk)
{
    throughDisplayServer();
    const FatalCase c = GetParam();
    ASSERT_TRUE(startToNetworkView());
    auto* dante = ZDanteBase::ZgetInstance();
    ASSERT_NE(dante, nullptr);
    ASSERT_TRUE(dante->ZisProcessing());

    ztest::ZAlertClicker answer(label(c.button));
    dante->ZreportSystemError((ZorvanDanteErrorType) 1, "no interface");
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return answer.answered; }, 5000));
    EXPECT_EQ(answer.title, label(85));
    if (c.quits)
    {
        EXPECT_TRUE(waitForQuitAndClose());
        return;
    }
    ASSERT_TRUE(runUntilStep("dante given up", 15000));
    EXPECT_FALSE(dante->ZisProcessing());
    EXPECT_FALSE(window->ZisQuitApproved());
    EXPECT_TRUE(console().networkViewPanel->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Answers, ShellDanteJourney,
                         ::testing::Values(FatalCase{"Ok", 79, false}, FatalCase{"Cancel", 80, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A report that reaches the console on the message thread while start-up phase 2 runs (a box
// of the start-up pumps the queue) is shown once the phase has ended, without holding it up.
TEST_F(ShellJourney, DanteReportDuringStartUpWaitsForItsEnd)
{
    throughDisplayServer();
    struct ReportingLog : ZStartupObserver
    {
        StepLog& log;
        std::function<void()> onPanels;
        explicit ReportingLog(StepLog& l) : log(l) {}
        void ZstartupStep(const juce::String& step) override
        {
            log.ZstartupStep(step);
            if (step == "panels" && onPanels)
                onPanels();
        }
    } reporting(log);
    reporting.onPanels = [this] { console().ZgetFamilyPart<ZDanteSystemErrorListener>()->ZdanteSystemErrorHandler((ZorvanDanteErrorType) 2, "late"); };
    Console::ZsetStartupObserver(&reporting);
    ztest::ZAlertClicker ok(label(79));
    ASSERT_TRUE(startToNetworkView());
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return ok.answered; }, 5000));
    EXPECT_EQ(ok.title, label(341));
    const int end = log.steps.indexOf("phase 2 end");
    const int shown = log.steps.indexOf("dante warning shown");
    EXPECT_GE(end, 0);
    EXPECT_GT(shown, end) << log.steps.joinIntoString(", ");
    Console::ZsetStartupObserver(&log);
}

// The version checker's thread reports new official drivers: the note is shown on the message
// thread and closed by its Ok.
TEST_F(ShellJourney, NewOfficialLuaDriversNoteFromTheCheckerThread)
{
    throughDisplayServer();
    ASSERT_TRUE(startToNetworkView());
    ztest::ZAlertClicker ok(label(79));
    std::thread checker([this] { console().online->ZluaDriverModifiedHandler("Driver A\n"); });
    checker.join();
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return ok.answered; }, 5000));
    EXPECT_EQ(ok.title, label(83));
    EXPECT_TRUE(log.has("lua driver notice"));
}

// File > Exit with the network started: the steps come in order and every thread the session
// started has ended (none killed, none left); the layers' own threads end with the layers.
TEST_F(ShellJourney, ExitStopsEveryThreadTheSessionStarted)
{
    throughDisplayServer();
    const auto before = threadNames();
    ASSERT_TRUE(startToNetworkView());
    ASSERT_TRUE(quitFromFileMenu());
    const juce::StringArray order{"shutdown",         "services stopped", "dante stopped",
                                  "panels stopped",   "lua stopped",      "settings written",
                                  "downloads stopped", "shutdown end"};
    int last = -1;
    for (const auto& step : order)
    {
        const int at = log.steps.indexOf(step);
        EXPECT_GT(at, last) << step << " in " << log.steps.joinIntoString(", ");
        last = juce::jmax(last, at);
    }
    juce::StringArray left;
    ztest::ZpumpUntil(
        [&]
        {
            left = sessionThreadsAdded(before, threadNames());
            return left.isEmpty();
        },
        30000); // bounds a hang only: a starved machine ends its threads late
    EXPECT_TRUE(left.isEmpty()) << "still running: " << left.joinIntoString(", ");
}
