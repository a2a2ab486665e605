#pragma once
// Reads exported files back with outside readers (openpyxl, ezdxf, LibreOffice) through
// ZReadBack.py and returns what they saw, one JSON object per file. The readers are installed
// by scripts/setup.sh: a missing one fails the test with the script's message.
#include "../common/ZTestSupport.h"

#include <gtest/gtest.h>

namespace ztest
{
// One LibreOffice profile for the whole run: making it is the slow part of a conversion.
inline const juce::File& readBackFolder()
{
    static TempFolder folder;
    return folder.dir;
}

inline juce::var readBack(const char* kind, const juce::Array<juce::File>& files, juce::String& failure)
{
    juce::StringArray command{"/usr/bin/python3",
                              sourceDir().getChildFile("tests/export/ZReadBack.py").getFullPathName(), kind,
                              readBackFolder().getFullPathName()};
    for (const auto& file : files)
        command.add(file.getFullPathName());
    juce::ChildProcess process;
    if (!process.start(command, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
    {
        failure = "cannot start " + command.joinIntoString(" ");
        return {};
    }
    const juce::String output = process.readAllProcessOutput();
    if (!process.waitForProcessToFinish(600000) || process.getExitCode() != 0)
    {
        failure = "ZReadBack.py failed: " + output;
        return {};
    }
    // Warnings of the readers may come before the one JSON line.
    const juce::String json = output.fromLastOccurrenceOf("\n{", true, false).trim();
    juce::var result = juce::JSON::parse(json.isNotEmpty() ? json : output.trim());
    if (!result.isObject())
        failure = "no JSON from ZReadBack.py: " + output;
    return result;
}
} // namespace ztest
