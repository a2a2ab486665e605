#include "app/ZApplication.h"
#include "app/ZMainWindow.h"

ZApplication::ZApplication() = default;
ZApplication::~ZApplication() = default;

const juce::String ZApplication::getApplicationName() { return "Zorvan Zadudedi"; }
const juce::String ZApplication::getApplicationVersion() { return "4.12.0"; }

void ZApplication::initialise(const juce::String&)
{
    mainWindow = std::make_unique<ZMainWindow>(getApplicationName());
}

void ZApplication::shutdown()
{
    mainWindow.reset();
}

void ZApplication::systemRequestedQuit()
{
    quit();
}
