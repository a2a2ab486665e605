#include "app/ZApplication.h"

#include "app/ZDeviceServices.h"
#include "app/ZMainWindow.h"
#include "texts/ZTextsLayer.h"
#include "core/ZAppVersion.h"
#include "core/ZCoreLayer.h"
#include "core/ZOem.h"
#include "core/ZSystemSetting.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZDefinitionsLayer.h"
#include "objects/ZObjectsLayer.h"
#include "ids/ZIdsLayer.h"
#include "network/ZNetworkLayer.h"
#include "proxy/ZProxyLayer.h"
#include "lua/ZLuaLayer.h"
#include "model/ZModelLayer.h"
#include "gui/ZGuiLayer.h"
#include "gui/ZLookAndFeel.h"
#include "gui/ZLookAndFeelFactory.h"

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

    ZSystemSetting::ZinitializeApplication();
    ZLookAndFeelFactory::ZcreateLookAndFeels();
    ZLookAndFeelFactory::ZapplyLanguageFonts();
    if (auto* lookAndFeel = ZLookAndFeel::ZgetSettingsLookAndFeel())
        juce::LookAndFeel::setDefaultLookAndFeel(lookAndFeel);

    ZDefinitionLibraryManager::ZloadDefinitionLibraries();
    ZDefinitionLibraryManager::ZreloadDeviceAndDriverFromConfigFile();
    juce::String driverErrors;
    ZDefinitionLibraryManager::ZinstallLocalLuaDrivers(driverErrors);

    mainWindow = std::make_unique<ZMainWindow>(ZOem::C_oemLiteral[0]);
    ZDeviceServices::Zstart();

    std::signal(SIGTERM, zonTerminationSignal);
    terminationWatcher.startTimer(200);
}

void ZApplication::shutdown()
{
    terminationWatcher.stopTimer();
    ZDeviceServices::Zstop();
    mainWindow.reset();
    ZSystemSetting::ZsaveSystemXML();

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
    quit();
}
