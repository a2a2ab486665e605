// Random commands in random states: seeded runs of the menu commands, invoked through the main
// window's command manager (which obeys each command's enable rule) while the start dialog is
// up, online, offline; every box is dismissed and every dialog closed after each command. No
// crash and no assertion, and the exit that follows still shuts down in full.
#include "ZJourneySupport.h"

#include "texts/ZLiteral.h"

using namespace zjourney;

namespace
{
// Dismisses every box; the offline question is answered Yes so that the start-up goes on.
class ZRandomCommandPrompter : public ZPrompter
{
public:
    ZPromptAnswer Zprompt(const ZPrompt& prompt) override
    {
        ZPromptAnswer answer;
        answer.button = prompt.text == ZLiteral::ZgetLiteral(230) ? 0 : -1;
        return answer;
    }
};

enum class RandomState
{
    startDialog,
    online,
    offline
};

struct RandomCase
{
    const char* name;
    RandomState state;
    juce::int64 seed;
};

class RandomCommandJourney : public Journey, public ::testing::WithParamInterface<RandomCase>
{
protected:
    void closeEverythingModal()
    {
        for (int i = 0; i < 10 && juce::Component::getCurrentlyModalComponent() != nullptr; ++i)
        {
            juce::Component::getCurrentlyModalComponent()->exitModalState(0);
            ztest::ZpumpFor(10);
        }
    }
};
} // namespace

TEST_P(RandomCommandJourney, CommandsInAnyOrderLeaveTheShellWorking)
{
    const RandomCase c = GetParam();
    throughDisplayServer(); // the start dialogs are answered by the mouse
    ZRandomCommandPrompter prompter;
    ZMessageBox::ZsetPrompter(&prompter);
    const auto savedLauncher = Console::C_launchBrowser;
    Console::C_launchBrowser = [](const juce::URL&) {};
    if (c.state == RandomState::offline)
    {
        ZNetworkEnvironment::ZTestEnvironment none;
        none.interfaces.clear();
        ZNetworkEnvironment::ZsetTestEnvironment(none);
    }
    if (c.state == RandomState::startDialog)
    {
        startApplication();
        // A first run: the region dialog is up.
        ASSERT_TRUE(runUntilStep("region dialog"));
    }
    else
        ASSERT_TRUE(startToNetworkView());

    juce::Array<juce::CommandID> commands;
    console().commands.getAllCommands(commands);
    commands.removeFirstMatchingValue(exitApplication);
    juce::Random random(c.seed);
    juce::StringArray invoked;
    for (int i = 0; i < 40; ++i)
    {
        const juce::CommandID id = commands[random.nextInt(commands.size())];
        invoked.add(juce::String::toHexString(id));
        SCOPED_TRACE(("seed " + juce::String(c.seed) + ": " + invoked.joinIntoString(" ")).toStdString());
        if (window->commandManager.invokeDirectly(id, false))
            ztest::ZpumpFor(30);
        closeEverythingModal();
        ASSERT_NE(window->ZgetConsole(), nullptr);
    }

    // The exit asks nothing more (a modified project's question is dismissed, so it may stay).
    window->commandManager.invokeDirectly(exitApplication, false);
    closeEverythingModal();
    if (!ztest::ZpumpUntil([&] { return window->ZisQuitApproved(); }, 3000))
        window->commandManager.invokeDirectly(exitApplication, false);
    window.reset();
    EXPECT_TRUE(log.has("shutdown end"));
    Console::C_launchBrowser = savedLauncher;
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomCommandJourney,
                         ::testing::Values(RandomCase{"StartDialog1", RandomState::startDialog, 1},
                                           RandomCase{"StartDialog2", RandomState::startDialog, 2},
                                           RandomCase{"Online1", RandomState::online, 1},
                                           RandomCase{"Online2", RandomState::online, 2},
                                           RandomCase{"Offline1", RandomState::offline, 1},
                                           RandomCase{"Offline2", RandomState::offline, 2}),
                         [](const auto& info) { return std::string(info.param.name); });
