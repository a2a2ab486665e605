#pragma once
// Helpers shared by the tests of every layer.
#include <juce_core/juce_core.h>

#ifndef Z_SOURCE_DIR
#define Z_SOURCE_DIR "."
#endif

namespace ztest
{
// A fresh folder below the test process's own temporary HOME (so test
// executables running side by side never share one), removed when it goes out
// of scope.
struct TempFolder
{
    TempFolder()
    {
        dir = processTempRoot().getNonexistentChildFile("ztest", "", false);
        dir.createDirectory();
    }
    // The test process's own folder for temporary files.
    static juce::File processTempRoot()
    {
        const auto base = juce::File(juce::SystemStats::getEnvironmentVariable("HOME", "/tmp")).getChildFile("tmp");
        base.createDirectory();
        return base;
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
} // namespace ztest
