#pragma once
// The typed reads of the JSON getters: the first element of the array a top-level member holds.
#include <juce_core/juce_core.h>

namespace ZLuaJson
{
enum class Kind
{
    text,    // a JSON string
    integer, // a number written without fraction or exponent that fits 32 bits
    real     // a number written with a '.', 'e' or 'E'
};
// True with the value when json is an object whose member key (exact) is a non-empty array
// whose first element is of the kind.
bool Zget(const juce::var& json, const juce::String& key, Kind kind, juce::var& value);
} // namespace ZLuaJson
