#pragma once
// A console started as the application starts it, on the loopback interface: the well-known
// ports stand in for free ports, boxes are answered by a script, and every start-up and
// shutdown step is recorded.
#include "ZConsoleLoopback.h"
#include "ZScriptedPrompter.h"
#include "gui/harness/ZGuiHarness.h"

#include "app/Console.h"
#include "app/dialogs/ZConsoleStartupDialogs.h"
#include "core/ZSystemSetting.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "model/project/ZProjectContainer.h"
#include "model/tolmar/ZTolmarDSPDevice.h"
#include "model/schematic/ZSchematicContainer.h"
#include "objects/ZNamedComponent.h"
#include "network/dante/ZDanteBase.h"
#include "network/transport/ZNetworkSeams.h"
#include "texts/ZLiteral.h"

#include <gtest/gtest.h>
#include <map>

namespace zapp
{
constexpr ZorvanObjectID C_dspDeviceID = 700700;

// Places a library DSP device in the project, as the system view does, with one module of the
// DSP library in its schematic. Returns the module's name ("" when none could be placed).
inline juce::String placeDeviceWithModule(ZProjectContainer& project, const juce::String& name = "DSP-1")
{
    std::unique_ptr<ZTolmarDSPDevice> device(
        dynamic_cast<ZTolmarDSPDevice*>(ZBaseObject::ZcreateObject(C_dspDeviceID, &project, nullptr)));
    if (device == nullptr || !device->ZcreateDefaultChild())
        return {};
    device->ZreConstructIOPointsFromDefinition();
    device->ZsetName(name);
    ZSchematicContainer* schematic = device->zgetFirstSchematic();
    if (schematic == nullptr || !project.ZaddChild(std::move(device)))
        return {};
    for (auto id : ZDefinitionLibraryManager::ZgetDefinitionIDList(Z_LIBRARY_DSP))
    {
        std::unique_ptr<ZBaseObject> module(ZBaseObject::ZcreateObject((ZorvanObjectID) id, schematic, nullptr));
        auto* component = dynamic_cast<ZNamedComponent*>(module.get());
        if (component != nullptr && schematic->ZaddChild(std::move(module)))
        {
            return component->name;
        }
    }
    return {};
}

class StepRecorder : public ZStartupObserver
{
public:
    void ZstartupStep(const juce::String& step) override { steps.add(step); }
    bool has(const juce::String& step) const { return steps.contains(step); }
    // Whether the steps were taken in this order (others may come between).
    bool inOrder(const juce::StringArray& wanted) const
    {
        int at = 0;
        for (const auto& step : steps)
            if (at < wanted.size() && step == wanted[at])
                ++at;
        return at == wanted.size();
    }
    juce::StringArray steps;
};

// The threads of this process.
inline int threadCount()
{
    return juce::File("/proc/self/task").getNumberOfChildFiles(juce::File::findDirectories);
}

// The threads of this process by name, as "name xN" joined by commas.
inline juce::String threadNames()
{
    std::map<juce::String, int> names;
    for (const auto& task : juce::File("/proc/self/task").findChildFiles(juce::File::findDirectories, false))
        ++names[task.getChildFile("comm").loadFileAsString().trim()];
    juce::StringArray text;
    for (const auto& [name, n] : names)
        text.add(name + " x" + juce::String(n));
    return text.joinIntoString(", ");
}

class ConsoleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Console::ZsetStartupObserver(&recorder);
        ztest::ZuseLoopbackConsoleNetwork();
        setStartupDialog(false);
    }

    void TearDown() override
    {
        console.reset();
        Console::ZsetStartupObserver(nullptr);
        ZDanteEnvironment::ZsetFailingCall(ZDanteCall::none);
        ZNetworkEnvironment::ZsetTestEnvironment({});
    }

    // The data folder exists (not a first run) with DISPLAY_STARTUP as given.
    static void setStartupDialog(bool on)
    {
        ZSystemSetting::ZinitializeApplication();
        ZSystemSetting::C_Singleton.displayStartup = on;
        ZSystemSetting::C_Singleton.modified = true;
        ZSystemSetting::ZsaveSystemXML();
    }

    static juce::File dataFolder() { return juce::File(ZSystemSetting::C_Singleton.dataFolder); }

    void startConsole(const juce::String& projectPath = {})
    {
        console = std::make_unique<Console>();
        console->setSize(1200, 700);
        if (projectPath.isNotEmpty())
            console->ZsetProjectFilePath(projectPath);
    }

    bool runUntil(const juce::String& step, int timeoutMs = 8000)
    {
        return ztest::ZpumpUntil([&] { return recorder.has(step); }, timeoutMs);
    }

    // Starts and runs the start-up to the end of phase 2.
    void startToEnd(const juce::String& projectPath = {})
    {
        startConsole(projectPath);
        ASSERT_TRUE(runUntil("phase 2 end")) << recorder.steps.joinIntoString(", ");
    }

    // Runs the start-up and makes a new project holding one DSP device with a module; the device.
    ZTolmarDSPDevice* startWithDevice()
    {
        startToEnd();
        console->znewProject();
        auto* project = console->ZgetProjectContainer();
        if (project == nullptr || placeDeviceWithModule(*project, "DSP-1").isEmpty())
            return nullptr;
        return dynamic_cast<ZTolmarDSPDevice*>(project->ZgetChildList().getLast());
    }

    // Ends the dialog the console shows, as its window's button would.
    static void closeDialogWith(juce::Component& dialog, int result)
    {
        auto* window = dialog.findParentComponentOfClass<juce::DialogWindow>();
        ASSERT_NE(window, nullptr);
        window->exitModalState(result);
    }

    // Waits until the dialog's instance exists and is shown in a dialog window; returns it.
    template <class Dialog>
    static Dialog* dialogShown()
    {
        const bool shown = ztest::ZpumpUntil(
            []
            {
                return Dialog::C_Singleton != nullptr &&
                       Dialog::C_Singleton->template findParentComponentOfClass<juce::DialogWindow>() != nullptr;
            });
        return shown ? Dialog::C_Singleton.get() : nullptr;
    }

    StepRecorder recorder;
    ztest::ZScriptedPrompter prompter;
    std::unique_ptr<Console> console;
};
} // namespace zapp
