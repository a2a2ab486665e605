#include "app/ZApplication.h"

#include "app/ZMainWindow.h"
#include "core/ZOem.h"
#include "core/ZSystemSetting.h"
#include "objects/ZObjectsRegistration.h"
#include "model/ZModelRegistration.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "gui/ZLookAndFeel.h"

#include <atomic>
#include <csignal>

namespace
{
std::atomic<bool> g_terminationRequested { false };

extern "C" void zonTerminationSignal(int)
{
    g_terminationRequested = true;
}
} // namespace

void ZApplication::ZTerminationWatcher::timerCallback()
{
    if (! g_terminationRequested.exchange(false))
        return;
    stopTimer();
    if (auto* application = juce::JUCEApplicationBase::getInstance())
        application->systemRequestedQuit();
}

ZApplication::ZApplication() = default;
ZApplication::~ZApplication() = default;

const juce::String ZApplication::getApplicationName() { return ZOem::C_oemLiteral[0]; }
const juce::String ZApplication::getApplicationVersion() { return "4.12.0"; }

void ZApplication::initialise(const juce::String&)
{
    if (! ZSystemSetting::C_classInitialized)
        ZSystemSetting::ZsingletonInitialization();
    ZSystemSetting::C_lookAndFeelBuilder = &lookAndFeelFactory;
    ZSystemSetting::ZinitializeApplication();

    if (auto* lookAndFeel = ZLookAndFeel::ZgetSettingsLookAndFeel())
        juce::LookAndFeel::setDefaultLookAndFeel(lookAndFeel);

    // Every layer registers the object classes it implements before anything is loaded.
    ZregisterObjectsLayer();
    ZregisterModelObjects();

    ZDefinitionLibraryManager::ZloadDefinitionLibraries();
    ZDefinitionLibraryManager::ZreloadDeviceAndDriverFromConfigFile();
    juce::String driverErrors;
    ZDefinitionLibraryManager::ZinstallLocalLuaDrivers(driverErrors);

    mainWindow = std::make_unique<ZMainWindow>(ZOem::C_oemLiteral[0]);

    std::signal(SIGTERM, zonTerminationSignal);
    terminationWatcher.startTimer(200);
}

void ZApplication::shutdown()
{
    terminationWatcher.stopTimer();
    mainWindow.reset();
    ZSystemSetting::ZsaveSystemXML();

    juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
    ZSystemSetting::ZdeleteLookAndFeels();
    ZSystemSetting::C_Singleton.firmwareList.ZcleanupList();
    ZSystemSetting::C_Singleton.designTemplateList.ZcleanupList();
    ZSystemSetting::C_lookAndFeelBuilder = nullptr;
    ZDefinitionLibraryManager::ZcleanupDefinitionLibraries();
}

void ZApplication::systemRequestedQuit()
{
    quit();
}
