#pragma once
// The project file (".pjxml"): opening a file into a new project with its header, version
// and password checks.
#include <juce_core/juce_core.h>

#include "core/ZXMLParser.h"

#include <atomic>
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
        bool objectIDsMayChange = true; // see ZFileFormUpgrade::ZtextMayChangeObjectIDs
        // The modules' preset values, kept as text until their device is made.
        std::unique_ptr<ZXMLKeptContent> kept;
    };
    // The first half of opening, which changes nothing of the program: reads the file and checks
    // its header, edition, project element and Lua drivers, and asks the conversion question.
    // Null when the file is refused; the person has been told why.
    static std::unique_ptr<ZCheckedFile> ZcheckProjectFile(const juce::File& file);
    // The second half: the project loaded from a checked file (the version copy, the load, the
    // drivers, the password, the name). Null when refused, the person told why.
    static std::unique_ptr<ZProjectContainer> ZopenCheckedFile(const juce::File& file, ZCheckedFile& checked);

    // The largest project file opened: the limits' one when set, else (reading holds several
    // times the file in memory while it parses) a tenth of the computer's memory, never below
    // the limit for other files.
    static juce::int64 ZmaxFileBytes();
    // The limits of reading project files; tests replace them (Zset, Zrestore) as they do the
    // network's times.
    struct ZLimits
    {
        juce::int64 maxFileBytes = 0; // 0: from the computer's memory
    };
    static const ZLimits& ZgetLimits() { return *currentLimits.load(); }
    static void ZsetLimits(const ZLimits& limits);
    static void ZrestoreLimits();
    // The sizes shown when a file is over the limit: the file's and the limit's, in MB.
    static juce::String ZdescribeSizeOverLimit(juce::int64 size);

    // The version text of a file as it may stand in a file name: its digits and dots only,
    // "UnknownVersion" when none is left.
    static juce::String ZsanitizeVersion(const juce::String& version);
    // The copy an older or converted file is saved to before it is opened.
    static juce::File ZgetVersionCopy(const juce::File& file, const juce::String& version);

private:
    static std::atomic<const ZLimits*> currentLimits;
};
