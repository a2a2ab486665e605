#pragma once
// The project file (".pjxml"): opening a file into a new project with its header, version
// and password checks.
#include <juce_core/juce_core.h>

#include <memory>

class ZProjectContainer;

class ZProjectFile
{
public:
    ZProjectFile() = delete;

    // Opens a project file into a new project. Null when the file is refused or cannot be
    // read; the user has then been told why (message boxes) and nothing else changed.
    // A file of the older program is converted only when the user says Yes; a project
    // with a password opens only when the user types it.
    static std::unique_ptr<ZProjectContainer> ZopenProjectFile(const juce::File& file);

    // The version text of a file as it may stand in a file name: its digits and dots only,
    // "UnknownVersion" when none is left.
    static juce::String ZsanitizeVersion(const juce::String& version);
    // The copy an older or converted file is saved to before it is opened.
    static juce::File ZgetVersionCopy(const juce::File& file, const juce::String& version);
};
