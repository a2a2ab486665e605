/*
 * Turns the text typed into a box into one result that holds either the value to send or the
 * reason it was refused. Zread picks the rule by the format's value type and answers the first
 * failure with a fresh refused entry, so no half-read value gets out. ZrefusalText then words the
 * reason and needs the same format, because it quotes the limits that were applied.
 */
#include "model/controls/ZCTLTextEntry.h"

#include "core/ZUtility.h"
#include "texts/ZLiteral.h"

#include <cmath>

namespace
{
ZCTLTextEntry zrefused(ZCTLTextEntry::Refusal why)
{
    ZCTLTextEntry entry;
    entry.kind = ZCTLTextEntry::Z_ENTRY_REFUSED;
    entry.refusal = why;
    return entry;
}

bool ztooLong(const juce::String& typed, int limit)
{
    return limit > 0 && typed.length() > limit;
}

int zhexValue(juce::juce_wchar c)
{
    return juce::CharacterFunctions::getHexDigitValue(c);
}
} // namespace

// Blanks are skipped only where a pair may start: "41 4a" gives the bytes 65 and 74, while "4 1"
// fails because the blank stands in the place of the second digit. On false, bytes may still hold
// the pairs read before the bad one.
bool ZCTLTextEntry::ZreadHexBytes(const juce::String& typed, juce::MemoryBlock& bytes)
{
    bytes.reset();
    juce::MemoryOutputStream out(bytes, false);
    auto p = typed.getCharPointer();
    while (!p.isEmpty())
    {
        const juce::juce_wchar c = p.getAndAdvance();
        if (c == ' ')
            continue;
        const juce::juce_wchar next = p.isEmpty() ? 0 : p.getAndAdvance();
        if (zhexValue(c) < 0 || next == 0 || zhexValue(next) < 0)
            return false;
        out.writeByte((char) ((zhexValue(c) << 4) | zhexValue(next)));
    }
    out.flush();
    return true;
}

ZCTLTextEntry ZCTLTextEntry::Zread(const juce::String& typed, const Format& format)
{
    ZCTLTextEntry entry;
    // With hexConversion at 0 both flags are false: a text is taken as typed and a byte string as
    // hexadecimal, whatever hexMode says.
    const bool hexText = format.hexMode && format.hexConversion != 0;
    const bool characterBytes = format.hexConversion != 0 && !format.hexMode;
    switch (format.valueType)
    {
    case 0:
        if (hexText)
        {
            juce::MemoryBlock bytes;
            if (!ZreadHexBytes(typed, bytes))
                return zrefused(Z_REFUSED_HEX_DIGITS);
            entry.text = juce::String::fromUTF8((const char*) bytes.getData(), (int) bytes.getSize());
        }
        else
        {
            if (ztooLong(typed, format.maxAscii))
                return zrefused(Z_REFUSED_TOO_LONG);
            entry.text = typed;
        }
        entry.kind = Z_ENTRY_TEXT;
        return entry;
    case 1:
    {
        const juce::int64 v = ZUtility::ZreadDecimal(typed);
        // Compared as 64-bit numbers before the cast, so with the default range 3000000000 is
        // refused instead of wrapping to a negative int.
        if (v < format.minimum || v > format.maximum)
            return zrefused(Z_REFUSED_RANGE);
        entry.kind = Z_ENTRY_INTEGER;
        entry.integer = (int) v;
        return entry;
    }
    case 2:
    case 3:
    {
        double x = typed.getDoubleValue();
        if (!std::isfinite(x))
            return zrefused(format.valueType == 3 ? Z_REFUSED_PERCENTAGE : Z_REFUSED_RANGE);
        if (format.valueType == 3)
        {
            // Tested before decimals are cut, so 100.05 is refused and not lowered to 100.0.
            if (x < 0.0 || x > 100.0)
                return zrefused(Z_REFUSED_PERCENTAGE);
            // Keeps one decimal without rounding up: 12.37 becomes 123.7, then 123, then 12.3.
            x = std::trunc(x * 10.0) / 10.0;
        }
        entry.kind = Z_ENTRY_NUMBER;
        entry.number = x;
        return entry;
    }
    case 4:
        if (characterBytes)
        {
            if (ztooLong(typed, format.maxAscii))
                return zrefused(Z_REFUSED_TOO_LONG);
            // The limit counted characters, but UTF-8 bytes are appended, without a terminator, so
            // the block can be longer than maxAscii.
            entry.bytes.append(typed.toRawUTF8(), typed.getNumBytesAsUTF8());
        }
        else if (!ZreadHexBytes(typed, entry.bytes))
            return zrefused(Z_REFUSED_HEX_DIGITS);
        entry.kind = Z_ENTRY_BYTES;
        return entry;
    case 5:
    {
        unsigned char address[4];
        if (!ZUtility::ZconvertStringToIPAddress(typed, address))
            return zrefused(Z_REFUSED_IP_ADDRESS);
        entry.kind = Z_ENTRY_TEXT;
        entry.text = typed;
        return entry;
    }
    default:
        return entry;
    }
}

juce::String ZCTLTextEntry::ZrefusalText(Refusal refusal, const Format& format)
{
    switch (refusal)
    {
    case Z_REFUSED_TOO_LONG:
        return ZLiteral::ZgetLiteral(492) + juce::String(format.maxAscii) + " Characters";
    case Z_REFUSED_PERCENTAGE:
        return ZLiteral::ZgetLiteral(393);
    case Z_REFUSED_IP_ADDRESS:
        return ZLiteral::ZgetLiteral(394);
    case Z_REFUSED_HEX_DIGITS:
        return "Hexadecimal entries take pairs of the digits 0-9 and a-f, separated by spaces.";
    case Z_REFUSED_RANGE:
        // Only type 1 has bounds to quote; type 2 is refused for this reason just when the number
        // is not finite.
        if (format.valueType != 1)
            return "The number is too large to be taken.";
        return "The value must be a whole number from " + juce::String(format.minimum) + " to " +
               juce::String(format.maximum) + ".";
    case Z_REFUSED_NONE:
        break;
    }
    return {};
}
