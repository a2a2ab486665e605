#pragma once
// Numbers read from outside text. The framework's readers accumulate exponents and JSON integers in
// fixed-width integers that overflow on long digit runs; these bound what they hand over.
#include <juce_core/juce_core.h>

namespace ZNumberText
{
// The leading number of the text the way the framework reads it (blanks, sign, digits with one
// decimal point, exponent, "nan", "inf"; 0.0 when there is none), with any exponent, however
// long, held to a range past which every value is infinite or zero. Advances text past the number.
double ZreadDouble(juce::CharPointer_UTF8& text);
double ZparseDouble(const juce::String& text);
// A variant as a double: a text through ZparseDouble, anything else as the framework converts it.
double ZvarToDouble(const juce::var& value);

// Whether every number in a JSON text reads without overflow in the framework's JSON parser: an
// integer part that fits a signed 64-bit value and an exponent of at most C_maxExponentDigits significant
// digits. Strings are skipped. On false, problem names the first number that does not.
bool ZcheckJSONNumbers(const juce::String& json, juce::String& problem);

constexpr int C_maxExponentDigits = 5;
} // namespace ZNumberText
