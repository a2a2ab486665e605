// The real application, run through the framework's own start and message loop, with a person
// at the screen who follows a script and then does nothing more. Started as a child process by
// the shutdown journeys, which send it signals and watch it end.
//
// Z_SESSION_ANSWER: the button that answers the save question ("Yes" or "No").
// Z_SESSION_SAVE_AS: for "Yes", the file typed into the save dialog.
// Lines on standard output tell the parent where the script is: "ready <data folder>" once a
// modified project is open, "answered" once the question has been answered.
#include "gui/harness/ZGuiHarness.h"

#include "app/Console.h"
#include "app/ZApplication.h"
#include "app/ZMainWindow.h"
#include "app/dialogs/ZConsoleStartupDialogs.h"
#include "core/ZSystemSetting.h"
#include "model/ZProjectContainer.h"
#include "network/dante/ZDanteBase.h"
#include "network/transport/ZNetworkSeams.h"
#include "texts/ZLabelText.h"

#include <cstdio>

namespace
{
int freeUDPPort()
{
    juce::DatagramSocket socket;
    socket.bindToPort(0, "127.0.0.1");
    return socket.getBoundPort();
}

void tell(const juce::String& line)
{
    std::fputs((line + "\n").toRawUTF8(), stdout);
    std::fflush(stdout);
}

juce::String env(const char* name)
{
    return juce::SystemStats::getEnvironmentVariable(name, {});
}

// The showing text button with this caption inside the component (null when none).
juce::Button* buttonIn(juce::Component& parent, const juce::String& caption)
{
    if (auto* b = dynamic_cast<juce::Button*>(&parent); b != nullptr && b->isShowing() && b->getButtonText() == caption)
        return b;
    for (auto* child : parent.getChildren())
        if (auto* found = buttonIn(*child, caption))
            return found;
    return nullptr;
}

// Each tick looks for what the next step needs on screen and acts on it by mouse and keys;
// nothing here waits or runs the message loop itself.
class Script : private juce::Timer
{
public:
    Script(juce::String answerButton, juce::String saveAsPath)
        : answer(std::move(answerButton)), saveAs(std::move(saveAsPath))
    {
        startTimer(20);
    }
    ~Script() override { stopTimer(); }

private:
    template <class Dialog>
    bool clickIn(const juce::String& caption)
    {
        auto* dialog = ztest::ZUser::ZfindOf<Dialog>();
        auto* button = dialog != nullptr ? buttonIn(*dialog, caption) : nullptr;
        if (button == nullptr)
            return false;
        user.ZclickCentre(*button);
        return true;
    }

    Console* console() const
    {
        auto* window = ztest::ZUser::ZfindOf<ZMainWindow>();
        return window != nullptr ? window->ZgetConsole() : nullptr;
    }

    void timerCallback() override
    {
        switch (step)
        {
        case 0: // first start: region, then language, then a new design project
            step += clickIn<ZConsoleRegionSetupDialog>(ZLabelText::ZgetLabelText(79)) ? 1 : 0;
            break;
        case 1:
            step += clickIn<ZConsoleLanguageSetupDialog>(ZLabelText::ZgetLabelText(79)) ? 1 : 0;
            break;
        case 2:
            step += clickIn<ZConsoleStartUpDialog>(ZLabelText::ZgetLabelText(515)) ? 1 : 0;
            break;
        case 3:
            if (auto* c = console(); c != nullptr && c->startupPhase == 0 && !c->startupInProgress &&
                                     c->ZgetProjectContainer() != nullptr && c->ZgetProjectContainer()->modified)
            {
                tell("ready " + ZSystemSetting::C_Singleton.dataFolder);
                ++step;
            }
            break;
        case 4: // the save question that the termination request brings up
        {
            auto* alert = dynamic_cast<juce::AlertWindow*>(juce::Component::getCurrentlyModalComponent());
            if (alert == nullptr || !alert->isShowing() || alert->getName() != ZLabelText::ZgetLabelText(85))
                break;
            if (auto* button = buttonIn(*alert, answer))
            {
                user.ZclickCentre(*button);
                ++step;
                if (saveAs.isEmpty())
                    finish();
            }
            break;
        }
        case 5: // the save dialog: the file's full path typed into its name field, then "Save"
        {
            auto* box = dynamic_cast<juce::FileChooserDialogBox*>(juce::Component::getCurrentlyModalComponent());
            if (box == nullptr || !box->isShowing() || box->getWidth() == 0)
                break;
            auto* field = ztest::ZUser::ZfindOf<juce::TextEditor>(
                [box](juce::TextEditor& e) { return box->isParentOf(&e) && e.isShowing() && e.getWidth() > 0; });
            if (field == nullptr)
                break;
            user.ZclickCentre(*field);
            field->selectAll();
            user.Ztype(saveAs);
            ++step;
            break;
        }
        case 6:
        {
            auto* box = dynamic_cast<juce::FileChooserDialogBox*>(juce::Component::getCurrentlyModalComponent());
            auto* save = box != nullptr ? buttonIn(*box, TRANS("Save")) : nullptr;
            if (save == nullptr)
                break;
            user.ZclickCentre(*save);
            finish();
            break;
        }
        default:
            break;
        }
    }

    void finish()
    {
        stopTimer();
        tell("answered");
    }

    ztest::ZUser user;
    int step = 0;
    const juce::String answer, saveAs;
};

class SessionApplication : public ZApplication
{
public:
    void initialise(const juce::String& commandLine) override
    {
        // Loopback only, on ports of its own; Dante finds nothing.
        ZDanteEnvironment::ZsetFailingCall(ZDanteCall::none);
        ZNetworkEnvironment::ZTestEnvironment environment;
        environment.interfaces = {"127.0.0.1"};
        environment.broadcastPeers = {"127.0.0.1"};
        for (int port : {10002, 10006, 10003, 19153})
            environment.ports[port] = freeUDPPort();
        ZNetworkEnvironment::ZsetTestEnvironment(environment);

        ZApplication::initialise(commandLine);
        script = std::make_unique<Script>(env("Z_SESSION_ANSWER"), env("Z_SESSION_SAVE_AS"));
    }

    void shutdown() override
    {
        script.reset();
        ZApplication::shutdown();
    }

private:
    std::unique_ptr<Script> script;
};
} // namespace

START_JUCE_APPLICATION(SessionApplication)
