#pragma once
// Fixture of the image tests: a fresh data folder per test and a view of the log written since.
#include <gtest/gtest.h>
#include <juce_core/juce_core.h>
#include <juce_cryptography/juce_cryptography.h>

#include "core/ZLogger.h"
#include "core/ZSystemSetting.h"
#include "ZTestSupport.h"

#include <vector>

namespace zimagetest
{
inline juce::File logFile()
{
    return juce::File(ZSystemSetting::C_Singleton.dataFolder).getChildFile("TolmarSystem.log");
}

class ImageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        static const juce::File dataFolder = []
        {
            ZSystemSetting::ZsingletonInitialization();
            const auto dir = ztest::TempFolder::createUnique("zimagedata");
            return dir;
        }();
        ZSystemSetting::C_Singleton.dataFolder = dataFolder.getFullPathName();
        ZLogger::ZsetLogFolder(ZSystemSetting::C_Singleton.dataFolder);
        ZLogger::ZsetLogToFile(true);
        ZLogger::C_CurrentLogLevel = ZLOG_DEBUG;
        for (auto& child : dataFolder.findChildFiles(juce::File::findFilesAndDirectories, false))
            if (child.getFileName() != "TolmarSystem.log")
                child.deleteRecursively();
        logStart = logFile().getSize();
    }

    juce::String logText() const
    {
        juce::FileInputStream in(logFile());
        if (!in.openedOk())
            return {};
        in.setPosition(logStart);
        return in.readEntireStreamAsString();
    }
    bool logged(const juce::String& text) const { return logText().contains(text); }

    static juce::File dataFile(const juce::String& name)
    {
        return juce::File(ZSystemSetting::C_Singleton.dataFolder).getChildFile(name);
    }
    static juce::MemoryBlock readFile(const juce::String& name)
    {
        juce::MemoryBlock block;
        dataFile(name).loadFileAsData(block);
        return block;
    }
    static std::vector<unsigned char> bytes(const void* data, size_t size)
    {
        const auto* p = static_cast<const unsigned char*>(data);
        return std::vector<unsigned char>(p, p + size);
    }
    static std::vector<unsigned char> bytes(const char* text, size_t size) { return bytes((const void*) text, size); }
    static juce::String md5(const void* data, size_t size) { return juce::MD5(data, size).toHexString(); }

    juce::int64 logStart = 0;
};
} // namespace zimagetest
