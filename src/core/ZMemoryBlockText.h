#pragma once
// Byte blocks in project files: the framework's memory-block text form, the byte count in
// decimal, a full stop, then the bytes as a little-endian bit stream cut into groups of six
// bits, each written as one character of ".A-Za-z0-9+" (not MIME base 64).
#include "core/ZXMLAttributes.h"

#include <juce_core/juce_core.h>

class ZMemoryBlockText
{
public:
    ZMemoryBlockText() = delete;

    enum class ZResult
    {
        Decoded,
        NoFullStop,   // not the form: the block is left as it was
        CountRefused, // the count is negative, above the limit or longer than the text can hold
    };

    static juce::String Zencode(const juce::MemoryBlock& block);
    // Writes the attribute ` name="<the block's text>"`, the same bytes as
    // ZXMLAttributes::Zwrite(stream, name, Zencode(block)), without the text in between.
    static bool ZwriteAttribute(juce::OutputStream* stream, ZAttributeName name, const juce::MemoryBlock& block);
    // Decodes the text into block. The count is checked against the limit and against the
    // characters after the full stop before anything is allocated; characters outside the
    // table are skipped; bytes the text does not reach are zero. Only Decoded changes block.
    static ZResult Zdecode(const juce::String& text, juce::MemoryBlock& block, size_t maximumBytes);
};
