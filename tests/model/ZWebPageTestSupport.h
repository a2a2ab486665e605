#pragma once
// Web panel pages in tests: the files a page writes.
#include "ZLogCapture.h"
#include "ZWebTestPage.h"

#include <gtest/gtest.h>
#include <memory>

namespace zweb
{
inline juce::File pageFile(const juce::String& pageName)
{
    return ZControlPanelWebContainer::ZgetWebFolder().getChildFile(
        ZControlPanelWebContainer::ZgetWebPageFileName(pageName));
}

inline juce::File scriptFile(int pageNumber)
{
    return ZControlPanelWebContainer::ZgetWebFolder().getChildFile("javascript/ZObjectList_" +
                                                                   juce::String(pageNumber) + ".js");
}

inline juce::String read(const juce::File& file)
{
    juce::MemoryBlock bytes;
    EXPECT_TRUE(file.loadFileAsData(bytes)) << file.getFullPathName();
    return juce::String::fromUTF8((const char*) bytes.getData(), (int) bytes.getSize());
}

// The page messages in a headless browser's log, but for the two every written page opened from
// a file gives: the viewport text of its head, and its device requests refused (a file address
// has no device pages). Messages of the browser's own pages (a chrome:// source, such as its
// slow-network notice on a loaded machine) are not the page's.
inline juce::StringArray consoleMessages(const juce::String& log)
{
    juce::StringArray messages;
    for (const auto& line : juce::StringArray::fromLines(log))
        if (line.contains("CONSOLE") && !line.contains("Error parsing a meta element's content") &&
            !line.contains("Cross origin requests are only supported for protocol schemes") &&
            !line.contains("source: chrome://"))
            messages.add(line);
    return messages;
}
} // namespace zweb
