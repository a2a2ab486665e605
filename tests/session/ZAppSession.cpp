// The real application, run through the framework's own start and message loop, with a person
// at the screen who follows a script and then does nothing more. Started as a child process by
// the shutdown journeys, which send it signals and watch it end.
//
// Z_SESSION_MODE: "transfer" for a long read from a slow loopback processor, "retrying" for the
// retries of that processor's coming-online reads, "spoofed" for a processor found while another
// host floods the discovery port with heartbeats of made-up devices and never answers their
// device information requests; else the save question of a modified project.
// Z_SESSION_ANSWER: the button that answers the save question ("Yes" or "No").
// Z_SESSION_SAVE_AS: for "Yes", the file typed into the save dialog.
// Lines on standard output tell the parent where the script is: "ready <data folder>" once a
// modified project is open, "answered" once the question has been answered, "transferring <data
// folder>" once a file read from the processor is under way, "retrying <data folder>" once its
// coming-online reads have begun, "discovered <data folder>" once the processor is online while a
// request to the flooding host is pending.
#include "gui/harness/ZGuiHarness.h"
#include "ZConsoleLoopback.h"

#include "app/Console.h"
#include "app/ZApplication.h"
#include "app/ZMainWindow.h"
#include "app/dialogs/ZConsoleStartupDialogs.h"
#include "core/ZLogger.h"
#include "core/ZSystemSetting.h"
#include "model/project/ZProjectContainer.h"
#include "network/dante/ZDanteBase.h"
#include "network/tolmar/ZTolmarService.h"
#include "network/transport/ZNetworkSeams.h"
#include "proxy/ZPhysicalDeviceManager.h"
#include "proxy/ZProxyProcessorPool.h"
#include "proxy/tolmar/ZTolmarDSPPhysicalDevice.h"
#include "proxy/tolmar/ZTolmarDSPDeviceProxy.h"
#include "texts/ZLabelText.h"

#include <cstdio>

namespace
{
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
    Script(juce::String answerButton, juce::String saveAsPath, ztest::TolmarTestPeer* processor, bool readFromIt,
           ztest::TolmarTestPeer* flooder = nullptr)
        : answer(std::move(answerButton)), saveAs(std::move(saveAsPath)), peer(processor), readFile(readFromIt),
          spoofer(flooder)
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

    // An action through the display server runs the message loop until its input has arrived:
    // no further tick starts meanwhile.
    void timerCallback() override
    {
        stopTimer();
        act();
        if (!ended)
            startTimer(20);
    }

    void act()
    {
        switch (step)
        {
        case 0: // first start: region, then language, then a new design project
            step += clickIn<ZConsoleRegionSetupDialog>(ZLabelText::ZgetLabelText(79)) ? 1 : 0;
            break;
        case 1:
            step += clickIn<ZConsoleLanguageSetupDialog>(ZLabelText::ZgetLabelText(79)) ? 1 : 0;
            break;
        case 2: // a new design project, or the network view for a transfer
            if (clickIn<ZConsoleStartUpDialog>(ZLabelText::ZgetLabelText(peer != nullptr ? 517 : 515)))
                step = peer != nullptr ? 10 : 3;
            break;
        case 10: // the processor's file read into the data folder, once the processor is online
        {
            auto* c = console();
            auto* manager = ZPhysicalDeviceManager::ZgetInstance();
            auto* device = manager != nullptr
                               ? dynamic_cast<ZTolmarDSPPhysicalDevice*>(manager->ZgetDevice(peer->macKey()))
                               : nullptr;
            auto* pool = ZProxyProcessorPool::ZgetInstance();
            if (c == nullptr || c->startup->Zphase() != 0 || c->startup->ZisInProgress() || device == nullptr ||
                !device->ZisDeviceOnline() || pool == nullptr)
                break;
            if (spoofer != nullptr)
            {
                // Found while the flooding host's request waits for an answer that never comes.
                if (spoofer->requestCount.load() > 0)
                {
                    ended = true;
                    tell("discovered " + ZSystemSetting::C_Singleton.dataFolder);
                }
                break;
            }
            if (!readFile)
            {
                // The processor's coming-online reads, which it cannot answer, are being retried.
                if (pool->ZgetNumBusyWorkers() + pool->ZgetNumDelayedCommands() > 0 && peer->requestCount.load() > 0)
                {
                    ended = true;
                    tell("retrying " + ZSystemSetting::C_Singleton.dataFolder);
                }
                break;
            }
            // Alone on the connection: the processor's coming-online reads have ended (none
            // running, queued, paused or waiting for its contact check).
            if (pool->ZgetNumBusyWorkers() + pool->ZgetNumQueuedCommands() + pool->ZgetNumDelayedCommands() +
                    pool->ZgetNumProbingCommands() !=
                0)
                break;
            device->ZreadProjectBackupFile(
                juce::File(ZSystemSetting::C_Singleton.dataFolder).getChildFile("Backup.xml").getFullPathName());
            ++step;
            break;
        }
        case 11: // the size was asked and the first piece is on its way
        {
            // Only the file's own requests count: another coming-online read of the processor
            // may go first.
            int fileRequests = 0;
            for (const auto& frame : peer->requests())
                fileRequests += frame.contains(ZTolmarDSPDeviceProxy::C_projectBackupFileName) ? 1 : 0;
            if (fileRequests >= 2)
            {
                ended = true;
                tell("transferring " + ZSystemSetting::C_Singleton.dataFolder);
            }
            break;
        }
        case 3:
            if (auto* c = console(); c != nullptr && c->startup->Zphase() == 0 && !c->startup->ZisInProgress() &&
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
            // The dialog's window takes the focus once the display has shown it; until then
            // the keys would go elsewhere: the field is clicked again on a later tick.
            if (!field->hasKeyboardFocus(false))
                break;
            field->selectAll();
            user.Ztype(saveAs);
            nameField = field;
            ++step;
            break;
        }
        case 6:
        {
            auto* box = dynamic_cast<juce::FileChooserDialogBox*>(juce::Component::getCurrentlyModalComponent());
            auto* save = box != nullptr ? buttonIn(*box, TRANS("Save")) : nullptr;
            if (save == nullptr)
                break;
            // Saved only with the whole name in the field, else it is typed again.
            if (nameField == nullptr || nameField->getText() != saveAs)
            {
                step = 5;
                break;
            }
            // The field tells the dialog of its new text later, which then enables "Save".
            if (!save->isEnabled())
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
        ended = true;
        tell("answered");
    }

    ztest::ZUser user;
    juce::Component::SafePointer<juce::TextEditor> nameField; // the save dialog's name field, once typed into
    int step = 0;
    bool ended = false; // the script has done its part
    const juce::String answer, saveAs;
    ztest::TolmarTestPeer* peer;    // the processor of a transfer session, else null
    const bool readFile;            // the file is read from it (else its coming-online retries are awaited)
    ztest::TolmarTestPeer* spoofer; // the host flooding the discovery port, else null
};

// Heartbeats of twenty made-up devices, all naming the host's own address and control port,
// sent from the host again and again.
class SpoofedHeartbeats : public juce::Thread
{
public:
    explicit SpoofedHeartbeats(ztest::TolmarTestPeer& h) : juce::Thread("spoofed heartbeats"), host(h)
    {
        startThread();
    }
    ~SpoofedHeartbeats() override { stopThread(2000); }
    void run() override
    {
        while (!threadShouldExit())
        {
            for (int i = 1; i <= 20; ++i)
            {
                auto options = host.options;
                options.mac = juce::String::formatted("02-5F-00-00-00-%02X", i);
                host.sendDatagram(ztest::TolmarTestPeer(options).heartbeatFrame(), "127.0.0.1",
                                  ZNetworkEnvironment::Zport(ZTolmarService::C_discoveryPort));
            }
            wait(300);
        }
    }

private:
    ztest::TolmarTestPeer& host;
};

class SessionApplication : public ZApplication
{
public:
    void initialise(const juce::String& commandLine) override
    {
        // Loopback only, on ports of its own; Dante finds nothing.
        ztest::ZuseLoopbackConsoleNetwork();

        const juce::String mode = env("Z_SESSION_MODE");
        if (mode == "transfer" || mode == "retrying")
            startProcessor(mode == "transfer");
        if (mode == "spoofed")
            startSpoofedNetwork();
        ZApplication::initialise(commandLine);
        if (peer != nullptr)
        {
            // The failure of the read is read back from the log.
            ZLogger::ZsetLogToFile(true);
            heartbeat = std::make_unique<ztest::ZPeerHeartbeat>(*peer);
        }
        if (spoofer != nullptr)
            flood = std::make_unique<SpoofedHeartbeats>(*spoofer);
        // The person's clicks and keys go through the display server, as a mouse and keyboard send them.
        ztest::ZUser::ZdisplayServerByDefault() = true;
        script = std::make_unique<Script>(env("Z_SESSION_ANSWER"), env("Z_SESSION_SAVE_AS"), peer.get(),
                                          mode == "transfer", spoofer.get());
    }

    void shutdown() override
    {
        script.reset();
        // The processor stays slow and connected, and the flood goes on, while the application
        // shuts down.
        ZApplication::shutdown();
        flood.reset();
        heartbeat.reset();
        peer.reset();
        spoofer.reset();
    }

private:
    // A processor holding a project backup of 40 MB, answering each 1 MB piece 100 ms late.
    void startProcessor(bool readFromIt)
    {
        ztest::TolmarTestPeer::Options options;
        options.address = "127.0.0.251";
        options.model = "TD-6-700700";
        options.name = "Slow";
        options.mac = "00-1A-2B-3C-4D-F1";
        peer = std::make_unique<ztest::TolmarTestPeer>(options);
        if (!peer->start())
        {
            tell("no processor");
            peer.reset();
            return;
        }
        std::vector<juce::uint8> backup(40u << 20);
        for (size_t i = 0; i < backup.size(); ++i)
            backup[i] = (juce::uint8)('a' + i % 26);
        peer->setImage(juce::String("file:") + ZTolmarDSPDeviceProxy::C_projectBackupFileName, std::move(backup));
        peer->fileReplyDelayMs = 100;
        // Its coming-online reads (which this processor cannot answer) end quickly before a read;
        // else they are retried after the real pauses.
        if (readFromIt)
            ZTolmarDSPDeviceProxy::C_onlineRetryPauseMs = 10;
    }

    // A processor that answers at once, and a host on another address whose control port takes
    // requests and never answers them.
    void startSpoofedNetwork()
    {
        ztest::TolmarTestPeer::Options options;
        options.address = "127.0.0.251";
        options.model = "TD-6-700700";
        options.name = "Genuine";
        options.mac = "00-1A-2B-3C-4D-F2";
        peer = std::make_unique<ztest::TolmarTestPeer>(options);
        const std::string values = "/DSP/System/Ready:1;\r";
        peer->setImage("/Dev/CurrentValue", std::vector<juce::uint8>(values.begin(), values.end()));
        options.address = "127.0.0.252";
        spoofer = std::make_unique<ztest::TolmarTestPeer>(options);
        spoofer->silent = true;
        if (!peer->start() || !spoofer->start())
        {
            tell("no processor");
            peer.reset();
            spoofer.reset();
        }
    }

    std::unique_ptr<ztest::TolmarTestPeer> peer;
    std::unique_ptr<ztest::ZPeerHeartbeat> heartbeat;
    std::unique_ptr<ztest::TolmarTestPeer> spoofer;
    std::unique_ptr<SpoofedHeartbeats> flood;

private:
    std::unique_ptr<Script> script;
};
} // namespace

START_JUCE_APPLICATION(SessionApplication)
