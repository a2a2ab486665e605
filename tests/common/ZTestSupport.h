#pragma once
// Helpers shared by the tests of every layer.
#include <juce_core/juce_core.h>

#include <cstdlib>
#include <string>

#ifndef Z_SOURCE_DIR
#define Z_SOURCE_DIR "."
#endif

namespace ztest
{
// A fresh folder below the temporary folder of the test's HOME, removed when it goes out of
// scope. Created atomically: test executables running side by side share HOME.
struct TempFolder
{
    TempFolder() : dir(createUnique("ztest")) {}
    // The folder for temporary files under the test's HOME.
    static juce::File processTempRoot()
    {
        const auto base = juce::File(juce::SystemStats::getEnvironmentVariable("HOME", "/tmp")).getChildFile("tmp");
        base.createDirectory();
        return base;
    }
    // A folder no other process can be given at the same time (the check and the creation are one step).
    static juce::File createUnique(const juce::String& prefix)
    {
        juce::String pattern = processTempRoot().getChildFile(prefix + "-XXXXXX").getFullPathName();
        std::string path = pattern.toStdString();
        if (::mkdtemp(path.data()) == nullptr)
            return {};
        return juce::File(juce::String(path));
    }
    ~TempFolder() { dir.deleteRecursively(); }
    juce::File file(const juce::String& name) const { return dir.getChildFile(name); }
    juce::File dir;
};

// The repository's root folder, for fixture files.
inline juce::File sourceDir()
{
    return juce::File(juce::SystemStats::getEnvironmentVariable("Z_TEST_SOURCE_DIR", Z_SOURCE_DIR));
}

// An undo buffer's groups listed as one sequence of actions, oldest first: 4 where an opened
// group begins, then the action of each of its entries.
template <typename UndoableContainer>
juce::Array<int> undoActions(const UndoableContainer& container)
{
    juce::Array<int> result;
    for (const auto& group : container.undoGroups)
    {
        if (group->opened)
            result.add(4);
        for (const auto& entry : group->entries)
            result.add((int) entry.action);
    }
    return result;
}

// The files and folders below the folder by their paths from it, sorted, joined by spaces.
inline juce::String ZlistFolder(const juce::File& folder)
{
    juce::StringArray names;
    for (const auto& file : folder.findChildFiles(juce::File::findFilesAndDirectories, true, "*"))
        names.add(file.getRelativePathFrom(folder));
    names.sort(false);
    return names.joinIntoString(" ");
}
} // namespace ztest
