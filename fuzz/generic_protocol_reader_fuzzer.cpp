// A generic protocol description read from XML and written, then read and written twice more: the last two
// written forms must hold the same lines. (The first cycle may still change what the input held beyond the
// written form, such as a processing proxy's position among children that are not written; a cycle may
// change the order of map entries that share a hash slot.)
#include "core/ZInputText.h"
#include "definitions/generic/ZGenericProtocolDescription.h"

#include <cstdio>
#include <cstdlib>

namespace
{
juce::String zsave(const ZGenericProtocolDescription& description)
{
    juce::MemoryOutputStream out;
    out << "<DEFINITION";
    description.ZupdateXML(&out);
    out << "\n</DEFINITION>";
    return out.toString();
}

// The lines of a written form in sorted order, the IDs of the process-message list sorted too (they follow
// the message map's order).
juce::StringArray zsortedLines(const juce::String& text)
{
    juce::StringArray lines = juce::StringArray::fromLines(text);
    const juce::String attribute = " PROCESS_MESSAGE_ID_LIST=\"";
    for (auto& line : lines)
    {
        const int start = line.indexOf(attribute);
        if (start < 0)
            continue;
        const int from = start + attribute.length();
        const int end = line.indexOfChar(from, '"');
        juce::StringArray ids = juce::StringArray::fromTokens(line.substring(from, end), " ", "");
        ids.sort(false);
        line = line.substring(0, from) + ids.joinIntoString(" ") + line.substring(end);
    }
    lines.sort(false);
    return lines;
}

juce::String zcycle(const juce::String& text)
{
    auto element = ZInputText::ZparseXMLText(text);
    if (element == nullptr)
        return {};
    ZGenericProtocolDescription description;
    description.ZloadXML(element.get());
    return zsave(description);
}
} // namespace

extern "C" int zfuzz_generic_protocol_reader_fuzzer(const uint8_t* data, size_t size)
{
    auto element = ZInputText::ZparseXMLBytes(data, size);
    if (element == nullptr)
        return 0;
    ZGenericProtocolDescription description;
    if (!description.ZloadXML(element.get()))
        return 0; // reading stopped at a bad byte list: what was read is not a whole description
    const juce::String first = zsave(description);
    const juce::String second = zcycle(first);
    const juce::String third = zcycle(second);
    if (zsortedLines(second) != zsortedLines(third))
    {
        std::fprintf(stderr, "round trip differs:\n%s\n----\n%s\n", second.toRawUTF8(), third.toRawUTF8());
        std::abort();
    }
    return 0;
}
