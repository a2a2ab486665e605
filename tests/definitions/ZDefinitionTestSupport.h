#pragma once
// Shared helpers of the definition tests: element parsing, a stream that fails, the log watcher and a
// fixture with an empty library manager and a temporary data folder.
#include <gtest/gtest.h>

#include "ZTestSupport.h"
#include "core/ZLogger.h"
#include "core/ZSystemSetting.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/tolmar/ZTolmarDeviceDefinition.h"
#include "definitions/varnello/ZVarnelloDeviceDefinition.h"

#include <memory>

namespace zdef
{
inline std::unique_ptr<juce::XmlElement> parse(const juce::String& xml)
{
    auto element = juce::parseXML(xml);
    if (element == nullptr)
        ADD_FAILURE() << "fixture does not parse: " << xml;
    return element;
}

// A library file frame around the given DEFINITION elements.
inline juce::String frame(const juce::String& definitions)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<ZORVAN>\n<ZORVAN_HEADER XML_TYPE=\"4\"/>\n<LIBRARY>\n" +
           definitions + "\n</LIBRARY>\n</ZORVAN>\n";
}

// Accepts the first `limit` bytes, then fails every write.
class FailingStream : public juce::OutputStream
{
public:
    explicit FailingStream(size_t limitBytes) : limit(limitBytes) {}
    bool write(const void* data, size_t size) override
    {
        if (written.getDataSize() + size > limit)
            return false;
        return written.write(data, size);
    }
    void flush() override {}
    bool setPosition(juce::int64) override { return false; }
    juce::int64 getPosition() override { return (juce::int64) written.getDataSize(); }
    juce::String text() const { return written.toString(); }

private:
    size_t limit;
    juce::MemoryOutputStream written;
};

// Sets up the data folder and logging once; gives the log text written since construction.
class LogWatch
{
public:
    LogWatch() : start(logFile().getSize()) {}
    juce::String text() const
    {
        juce::FileInputStream in(logFile());
        if (!in.openedOk())
            return {};
        in.setPosition(start);
        return in.readEntireStreamAsString();
    }
    bool contains(const juce::String& s) const { return text().contains(s); }
    int count(const juce::String& s) const
    {
        const auto t = text();
        int n = 0;
        for (int at = t.indexOf(s); at >= 0; at = t.indexOf(at + 1, s))
            ++n;
        return n;
    }
    static juce::File logFile()
    {
        return juce::File(ZSystemSetting::C_Singleton.dataFolder).getChildFile("TolmarSystem.log");
    }

private:
    juce::int64 start;
};

// Every test starts with empty libraries and a fresh data folder for its files.
class DefinitionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        static const juce::File dataFolder = []
        {
            ZSystemSetting::ZsingletonInitialization();
            const auto dir = ztest::TempFolder::createUnique("zdefdata");
            ZSystemSetting::C_Singleton.dataFolder = dir.getFullPathName();
            ZLogger::ZsetLogFolder(ZSystemSetting::C_Singleton.dataFolder);
            ZLogger::ZsetLogToFile(true);
            ZLogger::C_CurrentLogLevel = ZLOG_DEBUG;
            return dir;
        }();
        ZSystemSetting::C_Singleton.dataFolder = dataFolder.getFullPathName();
        ZLogger::ZsetLogFolder(ZSystemSetting::C_Singleton.dataFolder);
        ZSystemSetting::C_Singleton.installedLuaDriverIDs.clear();
        for (auto& child : dataFolder.findChildFiles(juce::File::findFilesAndDirectories, false))
            if (child.getFileName() != "TolmarSystem.log")
                child.deleteRecursively();
        ZDefinitionLibraryManager::ZcleanupDefinitionLibraries();
        ZLuaDeviceDriverDefinition::C_maxCustomDriverID = 4500000;
    }
    void TearDown() override { ZDefinitionLibraryManager::ZcleanupDefinitionLibraries(); }

    static juce::File dataFile(const juce::String& relative)
    {
        auto file = juce::File(ZSystemSetting::C_Singleton.dataFolder).getChildFile(relative);
        file.getParentDirectory().createDirectory();
        return file;
    }
    static ZDefinitionLibraryManager& manager() { return ZDefinitionLibraryManager::C_Singleton; }
};
} // namespace zdef
