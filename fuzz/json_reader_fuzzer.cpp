// Arbitrary bytes through the one JSON reader, as a document and as one value: nesting stays
// within the limit, every object read holds each name once, and a document read is what the
// framework's own reader makes of it (its depth now bounded), numbers of many digits aside.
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

// Runs of six digits or more: numbers the two readers may read differently.
bool zlongDigitRun(const juce::String& text)
{
    int run = 0;
    for (auto p = text.getCharPointer(); !p.isEmpty();)
        if (run = juce::CharacterFunctions::isDigit(p.getAndAdvance()) ? run + 1 : 0; run >= 6)
            return true;
    return false;
}
} // namespace

extern "C" int zfuzz_json_reader_fuzzer(const uint8_t* data, size_t size)
{
    const juce::String text = ZInputText::ZdecodeText(data, size);
    juce::var document, value;
    if (ZInputText::ZparseJSON(text, document).wasOk())
    {
        zdepth(document, 1);
        juce::var theirs;
        if (!zlongDigitRun(text) && (juce::JSON::parse(text, theirs).failed() ||
                                     juce::JSON::toString(theirs, true) != juce::JSON::toString(document, true)))
            std::abort();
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
