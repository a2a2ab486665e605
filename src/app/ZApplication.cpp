#include "app/ZApplication.h"

#include "app/Console.h"
#include "app/dialogs/ZApplicationDialogs.h"
#include "app/ZMainWindow.h"
#include "texts/ZTextsLayer.h"
#include "core/ZAppVersion.h"
#include "core/ZCoreLayer.h"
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
#include <csignal>

namespace
{
std::atomic<bool> g_terminationRequested{false};

extern "C" void zonTerminationSignal(int)
{
    g_terminationRequested = true;
}
} // namespace

void ZApplication::ZTerminationWatcher::timerCallback()
{
    if (!g_terminationRequested.exchange(false))
        return;
    stopTimer();
    if (auto* application = juce::JUCEApplicationBase::getInstance())
        application->systemRequestedQuit();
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
    ZProxy::Zinitialise();
    ZLua::Zinitialise();
    ZModel::Zinitialise();
    ZGui::Zinitialise();
    ZApplicationDialogs::ZcreateDialogs();

    // The console reads the settings and runs the start-up phases from its timer.
    mainWindow = std::make_unique<ZMainWindow>();
    // The joined command line quotes paths with blanks: the path comes from the argument list.
    // The console's constructor has cleared its path; it is opened at the end of start-up.
    const juce::String path = ZprojectPathFromArguments(getCommandLineParameterArray());
    if (path.isNotEmpty())
        if (auto* console = mainWindow->ZgetConsole())
            console->ZsetProjectFilePath(path);

    std::signal(SIGTERM, zonTerminationSignal);
    terminationWatcher.startTimer(200);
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
    terminationWatcher.stopTimer();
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
        quit();
    else
        mainWindow->closeButtonPressed();
}
