#pragma once
// ZIP archives made in a test, to be served by the HTTP test peer's /hex path.
#include <juce_core/juce_core.h>

#include <memory>
#include <utility>
#include <vector>

namespace ztest
{
// An archive of the entries (stored path, text); level 0 stores the bytes as they are.
inline juce::MemoryBlock Zzip(const std::vector<std::pair<juce::String, juce::String>>& entries, int level = 9)
{
    juce::ZipFile::Builder builder;
    for (const auto& [path, text] : entries)
        builder.addEntry(std::make_unique<juce::MemoryInputStream>(text.toRawUTF8(), text.getNumBytesAsUTF8(), true)
                             .release(),
                         level, path, juce::Time::getCurrentTime());
    juce::MemoryOutputStream out;
    builder.writeToStream(out, nullptr);
    return out.getMemoryBlock();
}

// An archive of the entries (stored path, text), as hexadecimal digits.
inline juce::String ZzipHex(const std::vector<std::pair<juce::String, juce::String>>& entries)
{
    const auto archive = Zzip(entries);
    return juce::String::toHexString(archive.getData(), (int) archive.getSize(), 0);
}
} // namespace ztest
