#pragma once
// The application as a person meets it: the real main window (menu bar, panels, dialogs) on the
// desktop, a fresh data folder for each test, real message boxes, and a person (ztest::ZUser)
// who acts only by mouse and keys. The test may read the model and the files to check results,
// never to act.
#include "gui/harness/ZGuiHarness.h"

#include "app/Console.h"
#include "app/ZMainWindow.h"
#include "core/ZSystemSetting.h"
#include "gui/foundation/ZWindowPrompter.h"
#include "network/dante/ZDanteBase.h"
#include "network/transport/ZNetworkSeams.h"
#include "objects/ZMessageBox.h"

#include <gtest/gtest.h>

namespace zjourney
{
inline int freeUDPPort()
{
    juce::DatagramSocket socket;
    socket.bindToPort(0, "127.0.0.1");
    return socket.getBoundPort();
}

// Records the console's start-up and shutdown steps.
class StepLog : public ZStartupObserver
{
public:
    void ZstartupStep(const juce::String& step) override { steps.add(step); }
    bool has(const juce::String& step) const { return steps.contains(step); }
    juce::StringArray steps;
};

class Journey : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A data folder of this test's own: the first start is a first run.
        home = juce::File::createTempFile("zjourney");
        home.createDirectory();
        savedConfigHome = juce::SystemStats::getEnvironmentVariable("XDG_CONFIG_HOME", {});
        ::setenv("XDG_CONFIG_HOME", home.getFullPathName().toRawUTF8(), 1);
        // The settings as a new process holds them (earlier tests of this executable changed them).
        ZSystemSetting::ZsingletonInitialization();
        Console::ZsetStartupObserver(&log);
        ZDanteEnvironment::ZsetFailingCall(ZDanteCall::none);
        ZNetworkEnvironment::ZTestEnvironment environment;
        environment.interfaces = {"127.0.0.1"};
        environment.broadcastPeers = {"127.0.0.1"};
        for (int port : {10002, 10006, 10003, 19153})
            environment.ports[port] = freeUDPPort();
        ZNetworkEnvironment::ZsetTestEnvironment(environment);
        // Boxes are real windows, answered by the person's mouse.
        savedPrompter = ZMessageBox::ZsetPrompter(&windowPrompter);
    }

    void TearDown() override
    {
        window.reset();
        ZMessageBox::ZsetPrompter(savedPrompter);
        Console::ZsetStartupObserver(nullptr);
        ZNetworkEnvironment::ZsetTestEnvironment({});
        ::setenv("XDG_CONFIG_HOME", savedConfigHome.toRawUTF8(), 1);
        ZSystemSetting::ZinitializeApplication();
        home.deleteRecursively();
    }

    // Starts the application's main window, as the application does.
    void startApplication()
    {
        log.steps.clear();
        window = std::make_unique<ZMainWindow>();
        window->setBounds(0, 0, 1280, 800);
        ASSERT_TRUE(ztest::ZpumpUntil([&] { return window->isShowing() && window->getPeer() != nullptr; }, 3000));
    }

    Console& console() const { return *window->ZgetConsole(); }

    bool runUntilStep(const juce::String& step, int timeoutMs = 10000)
    {
        return ztest::ZpumpUntil([&] { return log.has(step); }, timeoutMs);
    }

    // Closes the window after its exit check approved the quit (what the application's loop
    // does once the window says so).
    bool waitForQuitAndClose(int timeoutMs = 5000)
    {
        if (!ztest::ZpumpUntil([&] { return window != nullptr && window->ZisQuitApproved(); }, timeoutMs))
            return false;
        window.reset();
        return true;
    }

    juce::File dataFolder() const { return juce::File(ZSystemSetting::C_Singleton.dataFolder); }

    juce::File home;
    juce::String savedConfigHome;
    StepLog log;
    ZWindowPrompter windowPrompter;
    ZPrompter* savedPrompter = nullptr;
    std::unique_ptr<ZMainWindow> window;
    ztest::ZUser user;
};
} // namespace zjourney
