#pragma once
// The web compiles' floor: the same files' bytes read back, then written through one buffered
// stream.
#include "model/containers/ZControlPanelWebContainer.h"

#include "ZBenchGoal.h"

#include <juce_core/juce_core.h>

#include <vector>

// The folder's compiled files: the fixed ones named, then each page's file and object list.
inline std::vector<juce::MemoryBlock> ZreadWebFiles(const juce::File& folder, juce::StringArray names,
                                                    const juce::StringArray& pageNames)
{
    for (int p = 0; p < pageNames.size(); ++p)
    {
        names.add(ZControlPanelWebContainer::ZgetWebPageFileName(pageNames[p]));
        names.add("javascript/ZObjectList_" + juce::String(p) + ".js");
    }
    std::vector<juce::MemoryBlock> files;
    for (const auto& name : names)
    {
        files.emplace_back();
        folder.getChildFile(name).loadFileAsData(files.back());
    }
    return files;
}

// Writes the files' bytes one after another into the target; the seconds it took, or a negative
// value when the write failed. Bytes gets the total written.
inline double ZwriteWebFloor(const juce::File& target, const std::vector<juce::MemoryBlock>& files, juce::int64& bytes)
{
    const double start = ZwallSeconds();
    bytes = 0;
    juce::FileOutputStream out(target, 32768);
    out.setPosition(0);
    out.truncate();
    for (const auto& data : files)
    {
        out.write(data.getData(), data.getSize());
        bytes += (juce::int64) data.getSize();
    }
    out.flush();
    return out.getStatus().failed() ? -1.0 : ZwallSeconds() - start;
}
