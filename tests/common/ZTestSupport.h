#pragma once
// Helpers shared by the tests of every layer.
#include <juce_core/juce_core.h>

namespace ztest
{
// A fresh folder below the test's temporary HOME, removed when it goes out of scope.
struct TempFolder
{
    TempFolder() : dir(juce::File::createTempFile("ztest").withFileExtension(""))
    {
        dir = juce::File::getSpecialLocation(juce::File::tempDirectory)
                  .getNonexistentChildFile("ztest", "", false);
        dir.createDirectory();
    }
    ~TempFolder() { dir.deleteRecursively(); }
    juce::File file(const juce::String& name) const { return dir.getChildFile(name); }
    juce::File dir;
};

// The repository's root folder, for fixture files.
inline juce::File sourceDir()
{
    return juce::File(juce::SystemStats::getEnvironmentVariable("Z_TEST_SOURCE_DIR", "."));
}
} // namespace ztest
