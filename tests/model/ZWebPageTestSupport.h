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
} // namespace zweb
