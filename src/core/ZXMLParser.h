#pragma once
#include <juce_core/juce_core.h>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// A small, strict, non-recursive XML parser that builds JUCE XmlElement trees.
// JUCE's own XmlDocument can loop forever or read out of bounds on malformed
// input; this one takes linear time, bounds nesting and reports a reason.
// Elements, attributes, text, CDATA, comments, processing instructions and a
// skipped DOCTYPE are understood; the five predefined entities and numeric
// character references are decoded. Whitespace-only text is dropped and CR LF
// becomes LF, as JUCE's parser does.
class ZXMLParser
{
public:
    // text must be valid UTF-8 (see ZInputText::ZdecodeText).
    static std::unique_ptr<juce::XmlElement> Zparse(const juce::String& text, int maxDepth, juce::String& error);
    // The same for bytes that are valid UTF-8 with no NUL (ZInputText::ZisValidUTF8), read in place.
    static std::unique_ptr<juce::XmlElement> Zparse(const char* data, size_t size, int maxDepth, juce::String& error);
    // The same, telling `passed` how many bytes are read each time the parse has moved on by at
    // least `step`: the parse never reads those bytes again, so their memory may be given back.
    static std::unique_ptr<juce::XmlElement> Zparse(const char* data, size_t size, int maxDepth, juce::String& error,
                                                    const std::function<void(size_t read)>& passed, size_t step);
    // Puts names into the framework's global string pool, many new ones in one merge, so that
    // Identifiers made of them afterwards find them pooled. Sorts names and drops repeats.
    static void ZpoolNames(std::vector<std::string>& names);
};
