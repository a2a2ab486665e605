#pragma once
// The web compiles' floor: the same files' bytes read back, then each written into a file of its
// own as the compile must (earlier file removed, the safe writer's unsynced replace).
#include "core/ZSafeFile.h"
#include "model/containers/ZControlPanelWebContainer.h"

#include "ZBenchGoal.h"

#include <juce_core/juce_core.h>

#include <vector>

// The compiled files' names: the fixed ones named, then each page's file and object list.
inline juce::StringArray ZwebFileNames(juce::StringArray names, const juce::StringArray& pageNames)
{
    for (int p = 0; p < pageNames.size(); ++p)
    {
        names.add(ZControlPanelWebContainer::ZgetWebPageFileName(pageNames[p]));
        names.add("javascript/ZObjectList_" + juce::String(p) + ".js");
    }
    return names;
}

// The folder's compiled files, in ZwebFileNames' order.
inline std::vector<juce::MemoryBlock> ZreadWebFiles(const juce::File& folder, juce::StringArray names,
                                                    const juce::StringArray& pageNames)
{
    names = ZwebFileNames(names, pageNames);
    std::vector<juce::MemoryBlock> files;
    for (const auto& name : names)
    {
        files.emplace_back();
        folder.getChildFile(name).loadFileAsData(files.back());
    }
    return files;
}

// Writes each file under its name into the folder as the compile does: the earlier file removed,
// then the safe writer's unsynced replace. The seconds it took, or a negative value on failure.
inline double ZwriteWebFilesFloor(const juce::File& folder, const juce::StringArray& names,
                                  const std::vector<juce::MemoryBlock>& files, juce::int64& bytes)
{
    const double start = ZwallSeconds();
    bytes = 0;
    if (!folder.getChildFile("javascript").createDirectory().wasOk())
        return -1.0;
    for (size_t i = 0; i < files.size() && (int) i < names.size(); ++i)
    {
        const juce::File file = folder.getChildFile(names[(int) i]);
        const auto& data = files[i];
        if ((file.existsAsFile() && !file.deleteFile()) ||
            !ZSafeFile::ZwriteUnsynced(file, [&data](juce::OutputStream& out)
                                       { return out.write(data.getData(), data.getSize()); })
                 .ok())
            return -1.0;
        bytes += (juce::int64) data.getSize();
    }
    return ZwallSeconds() - start;
}
