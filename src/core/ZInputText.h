#pragma once
#include <functional>
#include <juce_core/juce_core.h>
#include <memory>

class ZXMLKeptContent;

// Turns bytes from outside (files, downloads, devices) into text and XML
// safely. JUCE's strings assume valid UTF-8 and may read past the end of
// malformed input, and JUCE's XML parser can loop forever on bad markup;
// every reader of outside text goes through here instead.
class ZInputText
{
public:
    // Largest file read whole by default.
    static constexpr juce::int64 C_maxFileBytes = 256 * 1024 * 1024;
    // Deepest element nesting accepted from outside.
    static constexpr int C_maxXMLDepth = 256;

    // Valid UTF-8 (or UTF-16 with a byte-order mark) decoded as is; each
    // malformed sequence and each NUL becomes U+FFFD. A UTF-8 BOM is dropped.
    static juce::String ZdecodeText(const void* data, size_t size);
    // UTF-8 only, for fixed fields of device replies: no byte-order mark is looked for.
    static juce::String ZdecodeUTF8(const void* data, size_t size);

    // True when the bytes are strict UTF-8 with no NUL: no overlong forms, surrogates or code
    // points past U+10FFFF (JUCE's own check lets those through, and its strings then write
    // past their end).
    static bool ZisValidUTF8(const char* data, size_t size);

    // True when a string built elsewhere from outside bytes (a ZIP entry name,
    // say) holds valid UTF-8 and so is safe to compare, search or edit.
    static bool ZisValidText(const juce::String& text);

    // Reads a whole file as text; false when it is missing, unreadable or
    // larger than maxBytes.
    static bool ZreadTextFile(const juce::File& file, juce::String& text, juce::int64 maxBytes = C_maxFileBytes);
    // The same, the bytes as they are.
    static bool ZreadFileBytes(const juce::File& file, juce::MemoryBlock& bytes, juce::int64 maxBytes = C_maxFileBytes);

    // Parses a document; null with a reason in error (when given) for a parse
    // failure, a file that cannot be read or nesting deeper than C_maxXMLDepth.
    static std::unique_ptr<juce::XmlElement> ZparseXMLBytes(const void* data, size_t size,
                                                            juce::String* error = nullptr);
    static std::unique_ptr<juce::XmlElement> ZparseXMLFile(const juce::File& file, juce::String* error = nullptr,
                                                           juce::int64 maxBytes = C_maxFileBytes);
    // The same, keeping content aside in `kept` (when the bytes are valid UTF-8).
    static std::unique_ptr<juce::XmlElement> ZparseXMLFile(const juce::File& file, juce::String* error,
                                                           juce::int64 maxBytes, ZXMLKeptContent* kept);
    // The same, first handing `read` the valid UTF-8 bytes the tree is parsed from (not called
    // when the file's bytes are decoded into another text first).
    static std::unique_ptr<juce::XmlElement> ZparseXMLFile(const juce::File& file, juce::String* error,
                                                           juce::int64 maxBytes, ZXMLKeptContent* kept,
                                                           const std::function<void(const char*, size_t)>& read);
    // The text must come from ZdecodeText or from the program itself.
    static std::unique_ptr<juce::XmlElement> ZparseXMLText(const juce::String& text, juce::String* error = nullptr);

    // The one reader of JSON from outside: a document (an object or an array) read as JUCE's reader
    // reads it, with numbers too long for its integer reader read as doubles, nesting deeper than
    // C_maxXMLDepth refused, and time near-linear in the text whatever its names.
    static juce::Result ZparseJSON(const juce::String& text, juce::var& result);
    // The same for any one value (a number, a string, ...), as JUCE's JSON::fromString reads it.
    static juce::Result ZparseJSONValue(const juce::String& text, juce::var& result);
};
