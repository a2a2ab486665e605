#pragma once
// How a control-logic text box reads what the user typed, by its value type: a text, a decimal
// integer, a number, a percentage, a byte string (hexadecimal or characters) or an IPv4
// address. An entry the box cannot take is refused with the reason; nothing is sent then.
#include <juce_core/juce_core.h>

#include <limits>

struct ZCTLTextEntry
{
    enum Kind
    {
        Z_ENTRY_NONE,    // a value type the box does not know: nothing happens
        Z_ENTRY_TEXT,    // text is sent
        Z_ENTRY_INTEGER, // integer is sent
        Z_ENTRY_NUMBER,  // number is sent
        Z_ENTRY_BYTES,   // bytes are sent
        Z_ENTRY_REFUSED  // refusal says why
    };
    enum Refusal
    {
        Z_REFUSED_NONE,
        Z_REFUSED_TOO_LONG,   // more characters than the limit
        Z_REFUSED_PERCENTAGE, // not within 0 and 100
        Z_REFUSED_IP_ADDRESS, // not four decimals 0-255 separated by dots
        Z_REFUSED_HEX_DIGITS, // not pairs of hexadecimal digits separated by spaces
        Z_REFUSED_RANGE       // an integer outside the working range, or a number beyond any double
    };

    Kind kind = Z_ENTRY_NONE;
    Refusal refusal = Z_REFUSED_NONE;
    juce::String text;
    int integer = 0;
    double number = 0.0;
    juce::MemoryBlock bytes;

    // What the box shows and takes.
    struct Format
    {
        int valueType = 0;    // 0 text, 1 integer, 2 number, 3 percentage, 4 byte string, 5 IPv4
        int hexConversion = 0; // 0 bytes only in hexadecimal, 1 and 2 a toggle, 3 characters only
        bool hexMode = true;  // the toggle's state
        int maxAscii = -1;    // the longest text or character entry; 0 or below: no limit
        int minimum = std::numeric_limits<int>::min(); // integers outside are refused
        int maximum = std::numeric_limits<int>::max();
        int step = 1;
    };

    // Reads one entry.
    static ZCTLTextEntry Zread(const juce::String& typed, const Format& format);
    // The warning shown for a refusal, in the current language where the tables hold it.
    static juce::String ZrefusalText(Refusal refusal, const Format& format);
    // Hexadecimal digits in pairs, blanks between pairs allowed; false for anything else. An
    // empty or blank text is an empty block.
    static bool ZreadHexBytes(const juce::String& typed, juce::MemoryBlock& bytes);
};
