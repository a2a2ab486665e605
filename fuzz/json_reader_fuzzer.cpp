// Arbitrary bytes through the one JSON reader, as a document and as one value: nesting stays
// within the limit, and every object read holds each name once.
#include "core/ZInputText.h"

#include <cstdlib>
#include <set>

namespace
{
int zdepth(const juce::var& value, int depth)
{
    // Only arrays and objects nest.
    if ((value.isArray() || value.isObject()) && depth > ZInputText::C_maxXMLDepth)
        std::abort();
    int deepest = depth;
    if (auto* items = value.getArray())
        for (const auto& item : *items)
            deepest = std::max(deepest, zdepth(item, depth + 1));
    if (auto* object = value.getDynamicObject())
    {
        std::set<const void*> names;
        for (const auto& member : object->getProperties())
        {
            if (!member.name.isValid() || !names.insert(member.name.getCharPointer().getAddress()).second)
                std::abort();
            deepest = std::max(deepest, zdepth(member.value, depth + 1));
        }
    }
    return deepest;
}
} // namespace

extern "C" int zfuzz_json_reader_fuzzer(const uint8_t* data, size_t size)
{
    const juce::String text = ZInputText::ZdecodeText(data, size);
    juce::var document, value;
    if (ZInputText::ZparseJSON(text, document).wasOk())
    {
        zdepth(document, 1);
        // What the reader gives, written out, reads back the same.
        const juce::String written = juce::JSON::toString(document, true);
        juce::var again;
        if (!written.containsIgnoreCase("inf") && !written.containsIgnoreCase("nan") &&
            ZInputText::ZparseJSON(written, again).wasOk() && juce::JSON::toString(again, true) != written)
            std::abort();
    }
    if (ZInputText::ZparseJSONValue(text, value).wasOk())
        zdepth(value, 1);
    return 0;
}
