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

    // A file read and found to be a project this program opens: its document, its project
    // element and what its header says.
    struct ZCheckedFile
    {
        std::unique_ptr<juce::XmlElement> root;
        juce::XmlElement* element = nullptr; // the project element, inside root
        juce::String consoleApp, version;
        bool convert = false; // written by the older program; the person agreed to convert it
    };
    // The first half of opening, which changes nothing of the program: reads the file and checks
    // its header, edition, project element and Lua drivers, and asks the conversion question.
    // Null when the file is refused; the person has been told why.
    static std::unique_ptr<ZCheckedFile> ZcheckProjectFile(const juce::File& file);
    // The second half: the project loaded from a checked file (the version copy, the load, the
    // drivers, the password, the name). Null when refused, the person told why.
    static std::unique_ptr<ZProjectContainer> ZopenCheckedFile(const juce::File& file, ZCheckedFile& checked);

    // The largest project file opened. Reading holds several times the file in memory while it
    // parses, so the limit follows the computer's memory (a tenth of it), never below the limit
    // for other files.
    static juce::int64 ZmaxFileBytes();
    // For its scope the limit is the given one (tests of files at the limit, small and fast).
    class ZScopedMaxFileBytes
    {
    public:
        explicit ZScopedMaxFileBytes(juce::int64 bytes);
        ~ZScopedMaxFileBytes();
        ZScopedMaxFileBytes(const ZScopedMaxFileBytes&) = delete;
        ZScopedMaxFileBytes& operator=(const ZScopedMaxFileBytes&) = delete;

    private:
        juce::int64 previous;
    };
    // The sizes shown when a file is over the limit: the file's and the limit's, in MB.
    static juce::String ZdescribeSizeOverLimit(juce::int64 size);

    // The version text of a file as it may stand in a file name: its digits and dots only,
    // "UnknownVersion" when none is left.
    static juce::String ZsanitizeVersion(const juce::String& version);
    // The copy an older or converted file is saved to before it is opened.
    static juce::File ZgetVersionCopy(const juce::File& file, const juce::String& version);
};
