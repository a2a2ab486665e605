#include "app/ZApplication.h"

#include "app/Console.h"
#include "app/dialogs/ZApplicationDialogs.h"
#include "app/ZMainWindow.h"
#include "texts/ZTextsLayer.h"
#include "core/ZAppVersion.h"
#include "core/ZCoreLayer.h"
#include "core/ZLogger.h"
#include "core/ZOem.h"
#include "definitions/ZDefinitionsLayer.h"
#include "objects/ZObjectsLayer.h"
#include "ids/ZIdsLayer.h"
#include "network/ZNetworkLayer.h"
#include "proxy/ZProxyLayer.h"
#include "lua/ZLuaLayer.h"
#include "model/ZModelLayer.h"
#include "gui/ZGuiLayer.h"

#include <atomic>
#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace
{
// The write end of the running watcher's pipe (-1 when none); the handler only writes to it.
std::atomic<int> g_terminationWake{-1};

extern "C" void zonTerminationSignal(int)
{
    const int saved = errno;
    const int fd = g_terminationWake.load();
    if (fd >= 0)
    {
        const char byte = 1;
        [[maybe_unused]] const auto written = ::write(fd, &byte, 1);
    }
    errno = saved;
}
} // namespace

void ZApplication::ZTerminationWatcher::Zstart()
{
    if (wakeRead >= 0)
        return;
    int fds[2];
    if (::pipe(fds) != 0)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZApplication: no pipe for termination requests; SIGTERM ends the program at once");
        return;
    }
    for (int fd : fds)
    {
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
    wakeRead = fds[0];
    wakeWrite = fds[1];
    g_terminationWake = wakeWrite;
    juce::LinuxEventLoop::registerFdCallback(wakeRead, [this](int fd) { zsignalled(fd); });

    struct sigaction action = {};
    action.sa_handler = zonTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
}

void ZApplication::ZTerminationWatcher::Zstop()
{
    if (wakeRead < 0)
        return;
    // The handler stays: a signal during the shutdown already under way is ignored.
    g_terminationWake = -1;
    juce::LinuxEventLoop::unregisterFdCallback(wakeRead);
    ::close(wakeRead);
    ::close(wakeWrite);
    wakeRead = wakeWrite = -1;
}

void ZApplication::ZTerminationWatcher::ZwakeLoop() const
{
    if (wakeWrite < 0)
        return;
    const char byte = 0;
    [[maybe_unused]] const auto written = ::write(wakeWrite, &byte, 1);
}

void ZApplication::ZTerminationWatcher::zsignalled(int fd)
{
    char bytes[64];
    while (::read(fd, bytes, sizeof(bytes)) > 0)
    {
    }
    if (auto* manager = juce::MessageManager::getInstanceWithoutCreating();
        manager == nullptr || manager->hasStopMessageBeenSent())
        return;
    // A request already on its way (its save question may be open) takes this one too.
    if (requestPending)
        return;
    requestPending = true;
    // After this callback returns (the quit may open a question); dropped with the watcher.
    toMessageThread.Zpost(
        [this]
        {
            if (auto* application = juce::JUCEApplicationBase::getInstance())
                application->systemRequestedQuit();
            requestPending = false;
        });
}

ZApplication::ZApplication() = default;
ZApplication::~ZApplication() = default;

const juce::String ZApplication::getApplicationName()
{
    return ZOem::C_oemLiteral[0];
}
const juce::String ZApplication::getApplicationVersion()
{
    return Z_APP_VERSION;
}

juce::String ZApplication::ZprojectPathFromArguments(const juce::StringArray& arguments)
{
    for (const auto& argument : arguments)
    {
        if (!argument.contains(".pjxml"))
            continue;
        const juce::File file = juce::File::getCurrentWorkingDirectory().getChildFile(argument);
        if (file.existsAsFile())
            return file.getFullPathName();
    }
    return {};
}

void ZApplication::initialise(const juce::String&)
{
    // Every layer's statics and singletons, lowest layer first.
    ZTexts::Zinitialise();
    ZCore::Zinitialise();
    ZDefinitions::Zinitialise();
    ZObjects::Zinitialise();
    ZIds::Zinitialise();
    ZNetwork::Zinitialise();
    ZNetwork::ZstartNetworkTimer();
    ZProxy::Zinitialise(juce::SystemStats::getNumCpus());
    ZLua::Zinitialise();
    ZModel::Zinitialise();
    ZGui::Zinitialise();

    // The console reads the settings and runs the start-up phases from its timer.
    mainWindow = std::make_unique<ZMainWindow>();
    // The dialogs are built once the window shows: none is used before the start-up phases.
    ZApplicationDialogs::ZcreateDialogs();
    // The joined command line quotes paths with blanks: the path comes from the argument list.
    // The console's constructor has cleared its path; it is opened at the end of start-up.
    const juce::String path = ZprojectPathFromArguments(getCommandLineParameterArray());
    if (path.isNotEmpty())
        if (auto* console = mainWindow->ZgetConsole())
            console->ZsetProjectFilePath(path);

    terminationWatcher.Zstart();
}

void ZApplication::anotherInstanceStarted(const juce::String& commandLine)
{
    if (mainWindow == nullptr || commandLine.isEmpty())
        return;
    const juce::File file = juce::File::getCurrentWorkingDirectory().getChildFile(commandLine.unquoted());
    if (commandLine.contains(".pjxml") && file.existsAsFile())
        if (auto* console = mainWindow->ZgetConsole())
            console->ZsetProjectFilePath(file.getFullPathName());
}

void ZApplication::shutdown()
{
    terminationWatcher.Zstop();
    // The console's destructor stops what the start-up started and writes the settings.
    mainWindow.reset();

    ZApplicationDialogs::ZdeleteDialogs();
    ZGui::Zshutdown();
    ZModel::Zshutdown();
    ZLua::Zshutdown();
    ZProxy::Zshutdown();
    ZNetwork::Zshutdown();
    ZIds::Zshutdown();
    ZObjects::Zshutdown();
    ZDefinitions::Zshutdown();
    ZCore::Zshutdown();
    ZTexts::Zshutdown();
}

void ZApplication::systemRequestedQuit()
{
    if (mainWindow == nullptr || mainWindow->ZisQuitApproved())
    {
        quit();
        // The framework's loop can miss the quit: a nested loop (a question asked inside the
        // message being handled) leaves the outer dispatch reporting nothing done, and the loop
        // sleeps until a further event with the quit already received. This is that event.
        terminationWatcher.ZwakeLoop();
    }
    else
        mainWindow->closeButtonPressed();
}
