// A generic protocol description read from XML, written, read and written again: the written forms of two
// load-save cycles must agree (a cycle may reverse the order of map entries that share a hash slot, so the
// first and the third written forms are compared).
#include "core/ZInputText.h"
#include "definitions/ZGenericProtocolDescription.h"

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

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto element = ZInputText::ZparseXMLBytes(data, size);
    if (element == nullptr)
        return 0;
    ZGenericProtocolDescription description;
    if (!description.ZloadXML(element.get()))
        return 0; // reading stopped at a bad byte list: what was read is not a whole description
    const juce::String first = zsave(description);
    const juce::String third = zcycle(zcycle(first));
    if (first != third)
    {
        std::fprintf(stderr, "round trip differs:\n%s\n----\n%s\n", first.toRawUTF8(), third.toRawUTF8());
        std::abort();
    }
    return 0;
}
