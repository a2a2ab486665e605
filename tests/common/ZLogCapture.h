#pragma once
// Collects the application log written while it lives: the log folder points at a fresh folder and
// logging to file is on at the given level. Log folder, logging switch and level come back
// afterwards. The data folder is left as it is: services' threads read it (the test main sets it once).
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
        savedFolder = ZLogger::ZgetLogFolder();
        savedLogToFile = ZLogger::ZisLoggingToFile();
        savedLevel = ZLogger::C_CurrentLogLevel;
        ZLogger::ZsetLogFolder(temp.dir.getFullPathName());
        ZLogger::ZsetLogToFile(true);
        ZLogger::C_CurrentLogLevel = level;
    }
    // Changing the log folder closes the log under the logger's lock: a worker thread may still be
    // writing a line.
    ~LogCapture()
    {
        ZLogger::C_CurrentLogLevel = savedLevel;
        ZLogger::ZsetLogToFile(savedLogToFile);
        ZLogger::ZsetLogFolder(savedFolder);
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
