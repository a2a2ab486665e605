#pragma once
// The three value kinds of control-logic points, as one trait each, so a family of twin blocks
// (logic, numeric, byte string) is one template over the kind:
//   Value               the block-side form (bool, double, juce::MemoryBlock)
//   C_pointType         the point kind (17, 18, 19)
//   C_dataType          the parameter value type of the kind (boolean, double, binary)
//   Zread(var)          the value of a slot (void reads as false, 0 or empty)
//   Zdiffer(a, b)       whether two values differ
//   ZtoVar(v)           the slot content written for a value
//   Ztext(v)            the report text ("1"/"0"; %g-like six digits; lowercase hex)
//   ZfromText(t)        the value of a text the device reports
#include "core/ZNumberText.h"
#include "core/ZUtility.h"

#include <juce_core/juce_core.h>

#include <charconv>
#include <cmath>

struct ZCTLLogicKind
{
    using Value = bool;
    static constexpr int C_pointType = 17;
    static constexpr ZorvanValueDataType C_dataType = Z_VALUE_DATA_TYPE_BOOLEAN;

    static Value Zread(const juce::var& v) { return v.isVoid() ? false : (bool) v; }
    static bool Zdiffer(Value a, Value b) { return a != b; }
    static juce::var ZtoVar(Value v) { return juce::var(v); }
    static juce::String Ztext(Value v) { return v ? juce::String("1") : juce::String("0"); }
    static Value ZfromText(const juce::String& t) { return t.trim() == "1"; }
};

struct ZCTLNumericKind
{
    using Value = double;
    static constexpr int C_pointType = 18;
    static constexpr ZorvanValueDataType C_dataType = Z_VALUE_DATA_TYPE_DOUBLE;

    static Value Zread(const juce::var& v) { return v.isVoid() ? 0.0 : ZNumberText::ZvarToDouble(v); }
    // Bitwise-equal values do not differ (so a NaN seen twice is no change).
    static bool Zdiffer(Value a, Value b) { return !(a == b) && !(std::isnan(a) && std::isnan(b)); }
    static juce::var ZtoVar(Value v) { return juce::var(v); }
    // At most six significant digits, exponent form below 1e-4 and from 1e6 (as printf's %g),
    // a point as the separator whatever the locale.
    static juce::String Ztext(Value v)
    {
        char buffer[32];
        const auto result = std::to_chars(buffer, buffer + sizeof(buffer), v, std::chars_format::general, 6);
        return juce::String(buffer, (size_t) (result.ptr - buffer));
    }
    static Value ZfromText(const juce::String& t) { return ZNumberText::ZparseDouble(t); }
};

struct ZCTLBytesKind
{
    using Value = juce::MemoryBlock;
    static constexpr int C_pointType = 19;
    static constexpr ZorvanValueDataType C_dataType = Z_VALUE_DATA_TYPE_BINARY;

    static Value Zread(const juce::var& v)
    {
        const auto* block = v.getBinaryData();
        return block != nullptr ? *block : juce::MemoryBlock();
    }
    static bool Zdiffer(const Value& a, const Value& b) { return a != b; }
    static juce::var ZtoVar(const Value& v) { return juce::var(v); }
    static juce::String Ztext(const Value& v)
    {
        return v.isEmpty() ? juce::String() : juce::String::toHexString(v.getData(), (int) v.getSize(), 0);
    }
    static Value ZfromText(const juce::String& t)
    {
        juce::MemoryBlock block;
        block.loadFromHexString(t);
        return block;
    }
};
