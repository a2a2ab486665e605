#pragma once
// Collects the application log written while it lives: the data folder points at a fresh folder and
// logging to file is on at the given level. Folder, logging switch and level come back afterwards.
#include "core/ZLogger.h"
#include "core/ZSystemSetting.h"

#include "ZTestSupport.h"

namespace ztest
{
class LogCapture
{
public:
    explicit LogCapture(int level = ZLOG_WARNING)
    {
        if (!ZSystemSetting::C_classInitialized)
            ZSystemSetting::ZsingletonInitialization();
        savedFolder = ZSystemSetting::C_Singleton.dataFolder;
        savedLogToFile = ZSystemSetting::C_Singleton.logToFile;
        savedLevel = ZLogger::C_CurrentLogLevel;
        ZSystemSetting::C_Singleton.dataFolder = temp.dir.getFullPathName();
        ZSystemSetting::C_Singleton.logToFile = true;
        ZLogger::C_CurrentLogLevel = level;
        ZLogger::C_logFilePtr.reset();
    }
    ~LogCapture()
    {
        ZLogger::C_logFilePtr.reset();
        ZLogger::C_CurrentLogLevel = savedLevel;
        ZSystemSetting::C_Singleton.logToFile = savedLogToFile;
        ZSystemSetting::C_Singleton.dataFolder = savedFolder;
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    juce::String text() const { return temp.file("TolmarSystem.log").loadFileAsString(); }
    bool contains(const juce::String& line) const { return text().contains(line); }
    // How often the line occurs in the log.
    int count(const juce::String& line) const
    {
        const juce::String all = text();
        int n = 0;
        for (int i = all.indexOf(line); i >= 0; i = all.indexOf(i + 1, line))
            ++n;
        return n;
    }

private:
    TempFolder temp;
    juce::String savedFolder;
    bool savedLogToFile = false;
    int savedLevel = ZLOG_ERROR;
};
} // namespace ztest
