#pragma once
// A driver host for tests: a manual script clock, debug console on, a recording value listener
// standing in for the parameter proxies, and helpers to start drivers and wait for results.
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZLuaDeviceDriverDefinition.h"
#include "definitions/ZLuaDeviceDriverDefinitionLibrary.h"
#include "ids/generic/ZDSPGenericParameterID.h"
#include "lua/ZLuaDeviceDriverManager.h"
#include "lua/ZLuaSandbox.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <mutex>

// Records the values scripts push (by object name) and answers their reads from them.
class ZRecordingValues : public ZLuaDeviceDriverListener
{
public:
    void ZLuaDeviceDriverDataUpdated(ZDSPGenericParameterID* parameter, juce::var& value, bool, ZDSPProxy*&) override
    {
        juce::String name;
        parameter->ZreadKeyAttr(0, name);
        const std::lock_guard<std::mutex> lock(mutex);
        values[name] = value.toString();
        history.add(name + "=" + value.toString());
        lastPhysicalID = parameter->ZgetDevicePhysicalID();
    }
    void ZLuaDeviceDriverDataGetState(ZDSPGenericParameterID* parameter, juce::var& value) override
    {
        juce::String name;
        parameter->ZreadKeyAttr(0, name);
        const std::lock_guard<std::mutex> lock(mutex);
        const auto found = values.find(name);
        value = found != values.end() ? juce::var(found->second) : juce::var(juce::String());
    }
    void ZLuaDeviceDriverConsoleLogUpdated(juce::String&) override {}

    juce::String get(const juce::String& name)
    {
        const std::lock_guard<std::mutex> lock(mutex);
        const auto found = values.find(name);
        return found != values.end() ? found->second : juce::String();
    }
    bool has(const juce::String& name)
    {
        const std::lock_guard<std::mutex> lock(mutex);
        return values.count(name) != 0;
    }
    void set(const juce::String& name, const juce::String& value)
    {
        const std::lock_guard<std::mutex> lock(mutex);
        values[name] = value;
    }
    juce::StringArray getHistory()
    {
        const std::lock_guard<std::mutex> lock(mutex);
        return history;
    }

    std::mutex mutex;
    std::map<juce::String, juce::String> values;
    juce::StringArray history;
    juce::uint64 lastPhysicalID = 0;
};

class ZLuaDriverTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        manager = ZLuaDeviceDriverManager::ZgetInstance();
        ASSERT_NE(manager, nullptr);
        manager->ZsetTimerClock(&clock);
        manager->ZaddListener(&values);
        ZLuaDeviceDriverManager::C_debugMode = true;
        savedLimit = ZLuaSandbox::C_entryTimeLimitMs.load();
    }
    void TearDown() override
    {
        manager->ZclearAllLuaDeviceDriverProcessing();
        manager->ZremoveListener(&values);
        manager->ZsetTimerClock(nullptr);
        ZLuaSandbox::C_entryTimeLimitMs = savedLimit;
    }

    // Registers a driver with the script for the address and waits until its start has run on
    // the driver's thread; the processor, or null.
    ZLuaDeviceDriverProcessor* start(const juce::String& script, const juce::String& ip = "127.0.0.1")
    {
        auto definition = std::make_unique<ZLuaDeviceDriverDefinition>();
        definition->script = script;
        definition->definitionID = 4500001;
        juce::String error;
        if (!manager->ZregisterLuaDeviceDriverProcessing(ip, definition.get(), nullptr, error))
            return nullptr;
        definitions.push_back(std::move(definition));
        return started(manager->ZgetDeviceDriverProcessor(ip));
    }

    // The processor once its start has run (null when it does not end in time).
    static ZLuaDeviceDriverProcessor* started(ZLuaDeviceDriverProcessor* processor)
    {
        return processor != nullptr && processor->ZwaitForStart(120000) ? processor : nullptr;
    }

    // Installs the script as a driver file in the driver cache, as the application installs
    // drivers; the installed driver, or null.
    static ZLuaDeviceDriverDefinition* installDriverFile(const juce::String& script)
    {
        static juce::uint32 nextID = 4509000;
        const juce::uint32 id = ++nextID;
        juce::XmlElement root("ZORVAN");
        root.createNewChildElement("ZORVAN_HEADER")->setAttribute("XML_TYPE", 15);
        auto* definition = root.createNewChildElement("LIBRARY")->createNewChildElement("DRIVER_DEF")
                               ->createNewChildElement("DEFINITION");
        definition->setAttribute("ID", (int) id);
        definition->setAttribute("NAME", "Hostile" + juce::String(id));
        definition->setAttribute("DESC", "Hostile driver " + juce::String(id));
        definition->setAttribute("LUA_SCRIPT", script);
        const juce::File file(ZLuaDeviceDriverDefinition::ZgetLuaDriverCachedFileFullName(id));
        file.getParentDirectory().createDirectory();
        if (!file.replaceWithText(root.toString()) ||
            !ZLuaDeviceDriverDefinitionLibrary::ZreInstallLuaDriverXML(file.getFullPathName()))
            return nullptr;
        return dynamic_cast<ZLuaDeviceDriverDefinition*>(
            ZDefinitionLibraryManager::C_Singleton.luaDriverLibrary.ZgetDefinition(id));
    }

    // Installs the script as a driver file and registers the installed driver for the address,
    // waiting for its start; the processor, or null.
    ZLuaDeviceDriverProcessor* startFromDriverFile(const juce::String& script, const juce::String& ip = "127.0.0.1")
    {
        auto* driver = installDriverFile(script);
        juce::String error;
        if (driver == nullptr || !manager->ZregisterLuaDeviceDriverProcessing(ip, driver, nullptr, error))
            return nullptr;
        return started(manager->ZgetDeviceDriverProcessor(ip));
    }

    static bool waitFor(const std::function<bool()>& condition, int timeoutMs = 30000)
    {
        const auto until = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
        while (!condition())
        {
            if (juce::Time::getMillisecondCounter() > until)
                return false;
            juce::Thread::sleep(2);
        }
        return true;
    }

    // Moves the script clock on and hands the timers then due to their drivers' threads; given a
    // processor, waits until its tick has run.
    void advanceTimers(int ms, ZLuaDeviceDriverProcessor* processor = nullptr)
    {
        clock.ZadvanceMs(ms);
        manager->ZserviceTimers();
        if (processor != nullptr)
            waitFor([&] { return !processor->ZisTickPending(); });
    }

    // Waits for the value the script pushes under the name.
    juce::String waitValue(const juce::String& name, int timeoutMs = 30000)
    {
        waitFor([&] { return values.has(name); }, timeoutMs);
        return values.get(name);
    }

    ZLuaDeviceDriverManager* manager = nullptr;
    ZLuaManualClock clock;
    ZRecordingValues values;
    std::vector<std::unique_ptr<ZLuaDeviceDriverDefinition>> definitions;
    int savedLimit = 0;
};

// A script prologue keeping the processor ID in P and a helper that pushes a value.
inline juce::String ZluaScript(const juce::String& body)
{
    return "P = 0\nfunction put(name, value) ZUIUpdateRequest(P, name, tostring(value)) end\n" + body;
}
