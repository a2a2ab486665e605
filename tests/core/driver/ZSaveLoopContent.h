#pragma once
// The versions the save loop writes. Version k is "version k", a filler whose length
// depends on k and "end k", so a cut-off or mixed file is never taken for a version.
#include <juce_core/juce_core.h>

#include "core/ZInputText.h"
#include "core/ZSafeFile.h"

namespace zsaveloop
{
inline juce::String line(int version)
{
    return "line of version " + juce::String(version) + "\n";
}

inline int lineCount(int version)
{
    return 600 + (version % 7) * 150;
}

inline juce::String content(int version)
{
    return "version " + juce::String(version) + "\n" + juce::String::repeatedString(line(version), lineCount(version)) +
           "end " + juce::String(version) + "\n";
}

// Writes the version a line at a time, so a save has many writes to be cut in.
inline ZSafeFile::ZContentWriter writer(int version)
{
    return [version](juce::OutputStream& out)
    {
        const juce::String head = "version " + juce::String(version) + "\n";
        const juce::String body = line(version);
        const juce::String tail = "end " + juce::String(version) + "\n";
        if (!out.write(head.toRawUTF8(), head.getNumBytesAsUTF8()))
            return false;
        for (int i = 0; i < lineCount(version); ++i)
            if (!out.write(body.toRawUTF8(), body.getNumBytesAsUTF8()))
                return false;
        return out.write(tail.toRawUTF8(), tail.getNumBytesAsUTF8());
    };
}

// The version the file holds complete; 0 when it is missing, cut off or mixed.
inline int versionOf(const juce::File& file)
{
    juce::String text;
    if (!ZInputText::ZreadTextFile(file, text))
        return 0;
    const int version =
        text.upToFirstOccurrenceOf("\n", false, false).fromFirstOccurrenceOf("version ", false, false).getIntValue();
    return version > 0 && text == content(version) ? version : 0;
}
} // namespace zsaveloop
