#pragma once
// Small fixtures shared by the parameter identifier tests.
#include "core/ZInputText.h"

#include <juce_core/juce_core.h>

#include <memory>

namespace zparamtest
{
// A stream that accepts a fixed number of writes and fails every later one.
class LimitedStream : public juce::OutputStream
{
public:
    explicit LimitedStream(int allowedWrites) : allowed(allowedWrites) {}
    bool write(const void* data, size_t size) override
    {
        if (writes >= allowed)
            return false;
        ++writes;
        text.write(data, size);
        return true;
    }
    void flush() override {}
    bool setPosition(juce::int64) override { return false; }
    juce::int64 getPosition() override { return (juce::int64) text.getDataSize(); }
    juce::String written() const { return text.toString(); }

    int writes = 0;

private:
    int allowed;
    juce::MemoryOutputStream text;
};

// Parses a fragment written by the program.
inline std::unique_ptr<juce::XmlElement> parse(const juce::String& text)
{
    return ZInputText::ZparseXMLText(text.trim());
}

// Reference text hashes over code points (here: the characters of ASCII texts).
inline juce::uint64 hash64(const char* text)
{
    juce::uint64 h = 0;
    for (const char* p = text; *p != 0; ++p)
        h = h * 101u + (unsigned char) *p;
    return h;
}

inline juce::uint32 hash32(const char* text)
{
    juce::uint32 h = 0;
    for (const char* p = text; *p != 0; ++p)
        h = h * 31u + (unsigned char) *p;
    return h;
}
} // namespace zparamtest
