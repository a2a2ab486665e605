#pragma once
// What the numeric, byte-string, user-interface and Lua blocks share: their value kinds (a NaN
// differs from every number, itself included; a byte string is only what a slot holds as one),
// the readers of device texts and stored values, and the safe conversions of doubles to integers.
#include "model/controllogic/ZCTLBlockSupport.h"

#include <juce_core/juce_core.h>

namespace ZCTLNumeric
{
struct ZNumberKind : ZCTLNumericKind
{
    static bool Zholds(const juce::var&) { return true; }
    static bool Zdiffer(double a, double b) { return !(a == b); }
};

struct ZBytesKind : ZCTLBytesKind
{
    static bool Zholds(const juce::var& v) { return v.getBinaryData() != nullptr; }
};

// A valid input that holds a value of the kind, into out.
template <typename Kind>
bool ZreadInput(const ZCTLPass& pass, int buffer, typename Kind::Value& out)
{
    if (!pass.ZisValid(buffer) || !Kind::Zholds(*pass.values[buffer]))
        return false;
    out = Kind::Zread(*pass.values[buffer]);
    return true;
}

// Device texts: the leading number (0 without one), the leading integer (held to 32 bits),
// hexadecimal digit pairs, a logic state ("1" alone is true).
double ZreadNumber(const juce::String& text);
int ZreadInteger(const juce::String& text);
juce::MemoryBlock ZreadHex(const juce::String& text);

// Stored values (void when absent): as a number, an integer (finite and in range, else 0), a state.
double ZstoredNumber(const juce::var& v);
int ZstoredInteger(const juce::var& v);
bool ZstoredState(const juce::var& v);

inline juce::String ZnumberText(double value)
{
    return ZCTLNumericKind::Ztext(value);
}

// Doubles to integers only when finite and in range.
bool ZtoInt64(double value, juce::int64& out);
bool ZtoInt32(double value, int& out);
// A selection: truncated toward zero and read as unsigned 32 bits (-1 reads 4294967295); NaN and
// values outside [-2^31, 2^32) read 0, which selects nothing.
juce::uint32 Zselection(double value);
// value x 1000 and constant x 1000 truncated and compared by operator 0..5 (equal, not equal,
// greater, greater or equal, less, less or equal); false for other operators and for values
// whose thousandths leave the 64-bit range.
bool ZcompareThousandths(int op, double value, double constant);
// BEXTRA's piece: bytes from..to (included), cut at the input's end; negative positions and
// reversed ranges give an empty piece.
juce::MemoryBlock ZextractRange(const juce::MemoryBlock& input, int from, int to);
// BEXVAR's next piece from position: up to (not including) the terminator, or width bytes;
// a width below 1 gives an empty piece.
juce::MemoryBlock ZextractNext(const juce::MemoryBlock& input, size_t position, bool variable, int width,
                               juce::uint8 terminator);
} // namespace ZCTLNumeric
