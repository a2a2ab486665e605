#pragma once
// The project file (".pjxml"): opening a file into a new project with its header, version
// and password checks, and saving a file through the safe writer with logging.
#include <juce_core/juce_core.h>

#include <functional>
#include <memory>

class ZProjectContainer;

class ZProjectFile
{
public:
    ZProjectFile() = delete;

    // Writes the whole content into a stream; false at the first failure.
    using ZContentWriter = std::function<bool(juce::OutputStream& stream)>;

    // Opens a project file into a new project. Null when the file is refused or cannot be
    // read; the user has then been told why (message boxes) and nothing else changed.
    // A file of the older program is converted only when the user says Yes; a project
    // with a password opens only when the user types it.
    static std::unique_ptr<ZProjectContainer> ZopenProjectFile(const juce::File& file);

    // Saves the target through ZSafeFile::Zwrite (with keepBackups: target_Backup_1.._3).
    // False (with an ERROR line) when anything fails; the target and its backups are then
    // as they were. Backups left for the next save to rotate give a WARNING line.
    static bool ZwriteFileReplacing(const juce::File& target, const juce::String& logPrefix, bool keepBackups,
                                    const ZContentWriter& writer);

    // The version text of a file as it may stand in a file name: its digits and dots only,
    // "UnknownVersion" when none is left.
    static juce::String ZsanitizeVersion(const juce::String& version);
    // The copy an older or converted file is saved to before it is opened.
    static juce::File ZgetVersionCopy(const juce::File& file, const juce::String& version);
};
