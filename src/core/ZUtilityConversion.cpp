/*
 * Converts between text and typed values: integers, IPv4 and MAC addresses, hex, var values,
 * fixed-size character fields, versions, device and connection names, and the inside of JSON
 * strings. The functions keep no state between calls, so results leave only through return values
 * and out parameters. Integers found inside addresses, versions and action texts are read by
 * zatoiValue, and hex pairs by zhexValue, so a change to either reaches several formats. Several
 * functions work in pairs, one writing a form that its partner reads or tests. What a failed call
 * leaves in its out parameters differs from one function to the next.
 */
#include "core/ZUtility.h"
#include "core/ZInputText.h"
#include "core/ZNumberText.h"
#include "core/ZXMLAttributes.h"
#include "texts/ZLiteral.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <limits>

namespace
{
// A character that is no hex digit gives 0, the same as '0'. A caller that must tell the two apart
// has to test the character first, as the MAC address reader does.
int zhexValue(juce::juce_wchar c)
{
    if (c >= '0' && c <= '9')
        return (int) (c - '0');
    if (c >= 'A' && c <= 'F')
        return (int) (c - 'A') + 10;
    if (c >= 'a' && c <= 'f')
        return (int) (c - 'a') + 10;
    return 0;
}

// A variant as a 32-bit integer the way the framework converts it, except that a double
// outside the int range (or NaN) and a numeric text stop at the limits instead of overflowing.
int zvarToInt(const juce::var& value, int (*readText)(const juce::String&))
{
    if (value.isDouble())
    {
        const double d = (double) value;
        // NaN is the one value that differs from itself. It has to be caught here, because both
        // limit tests below are false for it and it would reach the cast.
        if (d != d)
            return 0;
        // Casting a double outside the int range is undefined, so the limits are answered before
        // the cast: 3e9 gives INT_MAX, while -2.7 reaches the cast and gives -2.
        if (d <= (double) INT_MIN)
            return INT_MIN;
        if (d >= (double) INT_MAX)
            return INT_MAX;
        return (int) d;
    }
    if (value.isString())
        return readText(value.toString());
    return (int) value;
}

// Bytes as two lower-case hex digits each, separated by single spaces.
juce::String zspacedHex(const void* bytes, size_t length)
{
    if (bytes == nullptr || length == 0)
        return {};
    return juce::String::toHexString(bytes, (int) length, 1);
}
} // namespace

juce::int64 ZUtility::ZreadDecimal(const juce::String& text)
{
    return ZXMLAttributes::ZdecimalAs<juce::int64>(text);
}

juce::uint64 ZUtility::ZreadUnsignedDecimal(const juce::String& text)
{
    return ZXMLAttributes::ZwrappedDecimal(ZXMLAttributes::ZparseDecimal(text));
}

int ZUtility::zatoiValue(const juce::String& text)
{
    return ZXMLAttributes::ZdecimalAs<int>(text);
}

// ---------------------------------------------------------------------------------------------
// IPv4 and MAC addresses

namespace
{
// Four groups of one to three digits, each at most 255, and nothing else: the common form, read
// without the pieces the general reading makes (which gives the same bytes for it).
bool zreadPlainIPv4(const char* p, unsigned char* bytes)
{
    for (int i = 0; i < 4; ++i)
    {
        int value = 0, digits = 0;
        // Stopping at three digits keeps value at 999 or less. A fourth digit is left at p, where
        // the terminator test below refuses it.
        while (*p >= '0' && *p <= '9' && digits < 3)
        {
            value = value * 10 + (*p++ - '0');
            ++digits;
        }
        if (digits == 0 || value > 255 || *p != (i < 3 ? '.' : '\0'))
            return false;
        bytes[i] = (unsigned char) value;
        ++p;
    }
    return true;
}
} // namespace

// Tries the plain form first, then splits the text at its first three dots and checks the four
// pieces one by one. The buffer must hold four bytes; whenever it is not null, a false result
// leaves it all zero.
bool ZUtility::ZconvertStringToIPAddress(const juce::String& text, unsigned char* bytes)
{
    if (bytes == nullptr)
        return false;
    if (zreadPlainIPv4(text.toRawUTF8(), bytes))
        return true;
    // The plain reading stores each group as it accepts it, so a text that failed in its third
    // group has already left two bytes behind.
    std::memset(bytes, 0, 4);

    const int dot1 = text.indexOfChar('.');
    // Below 1 covers both no dot at all (-1) and a dot in first place (0), which would make the
    // first group empty.
    if (dot1 < 1)
        return false;
    const int dot2 = text.indexOfChar(dot1 + 1, '.');
    if (dot2 < 0 || dot2 == dot1 + 1)
        return false;
    const int dot3 = text.indexOfChar(dot2 + 1, '.');
    if (dot3 < 0 || dot3 == dot2 + 1)
        return false;

    const juce::String pieces[4] = {text.substring(0, dot1), text.substring(dot1 + 1, dot2),
                                    text.substring(dot2 + 1, dot3), text.substring(dot3 + 1)};

    for (int i = 0; i < 4; ++i)
    {
        const auto& piece = pieces[i];
        // A minus sign is accepted only in first place (0) or not at all (-1). The unsigned cast
        // then refuses negative numbers with the same comparison as large ones: -1 becomes
        // 4294967295, which is above 255.
        const bool valid = piece.isNotEmpty() && piece.containsOnly(C_validDecimalChar) &&
                           piece.lastIndexOfChar('-') <= 0 && (unsigned int) zatoiValue(piece) <= 255u;
        if (!valid)
        {
            // Pieces before the bad one are already stored, so they are cleared again.
            std::memset(bytes, 0, 4);
            return false;
        }
        bytes[i] = (unsigned char) zatoiValue(piece);
    }
    return true;
}

juce::uint32 ZUtility::ZconvertStringToIPAddress(const juce::String& text)
{
    unsigned char b[4];
    if (!ZconvertStringToIPAddress(text, b))
        return 0;
    return ((juce::uint32) b[0] << 24) | ((juce::uint32) b[1] << 16) | ((juce::uint32) b[2] << 8) | (juce::uint32) b[3];
}

juce::String ZUtility::ZconvertIpAddressToString(const unsigned char* bytes)
{
    if (bytes == nullptr)
        return {};
    char text[16];
    const int n = std::snprintf(text, sizeof(text), "%d.%d.%d.%d", (int) bytes[0], (int) bytes[1], (int) bytes[2],
                                (int) bytes[3]);
    return juce::String(text, (size_t) n);
}

// Reads six pairs of hex digits at positions 0, 3, 6, 9, 12 and 15, with a separator after each of
// the first five. Whatever follows the sixth pair is ignored. The buffer must hold six bytes, and
// a text that fails leaves them all zero.
bool ZUtility::ZconvertStringToMacAddress(const juce::String& text, unsigned char* bytes)
{
    if (bytes == nullptr)
        return false;

    // Only the first 17 characters are looked at; read once (indexing walks the text each time).
    constexpr int c_looked = 18;
    juce::juce_wchar chars[c_looked] = {};
    int length = 0;
    for (auto p = text.getCharPointer(); length < c_looked && !p.isEmpty(); ++length)
        chars[length] = p.getAndAdvance();
    int count = 0;
    for (int pos = 0; pos < length; pos += 3)
    {
        if (pos + 1 >= length)
            break;
        const auto high = chars[pos];
        const auto low = chars[pos + 1];
        // Both digits are tested before they are converted, since zhexValue would turn a wrong
        // character into 0 without a sign of it.
        if (!C_validHexChar.containsChar(high) || !C_validHexChar.containsChar(low))
            break;
        // The pair at position 15 is the last one and needs no separator after it. Each separator
        // is tested by itself, so one address may mix the accepted ones.
        if (pos != 15)
        {
            if (pos + 2 >= length || !C_validMacSeparacter.containsChar(chars[pos + 2]))
                break;
        }
        // The pair "1A" gives 1 * 16 + 10 = 26.
        bytes[count++] = (unsigned char) (zhexValue(high) * 16 + zhexValue(low));
        if (count == 6)
            return true;
    }
    // Reached from every break above, when up to five bytes may already be stored.
    std::memset(bytes, 0, 6);
    return false;
}

juce::String ZUtility::ZconvertMacAddressToString(const unsigned char* bytes)
{
    if (bytes == nullptr)
        return {};
    juce::String result;
    for (int i = 0; i < 6; ++i)
    {
        if (i > 0)
            result << "-";
        // The hex text of a small number has no leading zero, so 5 is padded from "5" to "05" to
        // keep two digits for each byte.
        result << juce::String::toHexString((int) bytes[i]).paddedLeft('0', 2).toUpperCase();
    }
    return result;
}

juce::String ZUtility::ZconvertMacAddressToFileNameUse(const unsigned char* bytes)
{
    if (bytes == nullptr)
        return {};
    // Group size 0 leaves out the spaces, which gives the twelve digits that
    // ZconvertMacFileNameToMacAddressString splits up again.
    return juce::String::toHexString(bytes, 6, 0).toUpperCase();
}

// Only the length is checked, not that the characters are hex digits: "001122AABBCC" gives
// "00-11-22-AA-BB-CC", and a text of any other length gives an empty one.
juce::String ZUtility::ZconvertMacFileNameToMacAddressString(const juce::String& text)
{
    if (text.length() != 12)
        return {};
    juce::String result;
    for (int i = 0; i < 12; i += 2)
    {
        if (i > 0)
            result << "-";
        result << text.substring(i, i + 2);
    }
    return result;
}

// Checks a fixed address setup: all three addresses must be given, and the gateway must lie in the
// same subnet as the address. With DHCP nothing is checked and the arrays may be null. errorText
// is written only when the result is false.
bool ZUtility::ZvalidateEthernetSetup(const unsigned char* ip, const unsigned char* subnetMask,
                                      const unsigned char* gateway, bool useDHCP, juce::String& errorText)
{
    if (useDHCP)
        return true;

    // The four bytes joined by OR are 0 only when each of them is 0. A null array counts as zero
    // too, so the loop below can index all three arrays.
    auto isZero = [](const unsigned char* a) { return a == nullptr || (a[0] | a[1] | a[2] | a[3]) == 0; };
    if (isZero(ip) || isZero(subnetMask) || isZero(gateway))
    {
        errorText = ZLiteral::ZgetLiteral(351);
        return false;
    }
    for (int i = 0; i < 4; ++i)
    {
        if (((ip[i] ^ gateway[i]) & subnetMask[i]) != 0)
        {
            errorText = ZLiteral::ZgetLiteral(352);
            return false;
        }
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Texts, hex and typed values

unsigned char ZUtility::ZconvertHexToNum(char high, char low)
{
    // The characters '4' and '1' give 4 * 16 + 1 = 65. A character that is no hex digit counts as
    // 0, so 'G' and '1' give 1.
    return (unsigned char) (zhexValue((juce::juce_wchar)(unsigned char) high) * 16 +
                            zhexValue((juce::juce_wchar)(unsigned char) low));
}

juce::String ZUtility::ZunescapeString(const juce::String& text)
{
    juce::String result = text;
    // With fewer than two characters, a lone quote would count as both the opening and the closing
    // one.
    if (result.length() >= 2 && result.startsWithChar('"') && result.endsWithChar('"'))
        result = result.substring(1, result.length() - 1);
    // Only escaped quotes are turned back; other backslash sequences stay as they are. The text
    // "a\"b" with its outer quotes becomes a"b.
    return result.replace("\\\"", "\"");
}

juce::String ZUtility::ZconvertFileNameToResourceName(const juce::String& fileName)
{
    return fileName.replaceCharacter('-', '_').replaceCharacter('.', '_');
}

// Stores the text in value as the given type. A type without a case leaves value as it was.
void ZUtility::ZconvertStringToVarDataValue(juce::var& value, ZorvanValueDataType type, const juce::String& text)
{
    switch (type)
    {
    case Z_VALUE_DATA_TYPE_INTEGER:
        value = zatoiValue(text);
        break;
    case Z_VALUE_DATA_TYPE_BOOLEAN:
        // Only a text equal to C_string1 counts as true; any other text is stored as false, not
        // refused.
        value = (text == C_string1);
        break;
    case Z_VALUE_DATA_TYPE_DOUBLE:
        value = ZNumberText::ZparseDouble(text);
        break;
    case Z_VALUE_DATA_TYPE_STRING:
        value = text;
        break;
    case Z_VALUE_DATA_TYPE_BINARY:
    {
        juce::MemoryBlock block;
        // The framework skips characters that are no hex digits, so digits in spaced groups load
        // as well.
        block.loadFromHexString(text);
        value = juce::var(block);
        break;
    }
    default:
        break;
    }
}

// Goes the other way from ZconvertStringToVarDataValue when given the same type; a type without a
// case gives an empty text.
juce::String ZUtility::ZconvertVarDataValueToString(const juce::var& value, ZorvanValueDataType type)
{
    switch (type)
    {
    case Z_VALUE_DATA_TYPE_INTEGER:
        return juce::String(zvarToInt(value, &ZUtility::zatoiValue));
    case Z_VALUE_DATA_TYPE_BOOLEAN:
        return (bool) value ? C_string1 : C_string0;
    case Z_VALUE_DATA_TYPE_DOUBLE:
        return juce::String(ZNumberText::ZvarToDouble(value));
    case Z_VALUE_DATA_TYPE_STRING:
        return value.toString();
    case Z_VALUE_DATA_TYPE_BINARY:
    {
        // The pointer is null when the var holds something other than binary data, so such a value
        // gives an empty text.
        const auto* block = value.getBinaryData();
        if (block == nullptr || block->getSize() == 0)
            return {};
        return juce::String::toHexString(block->getData(), (int) block->getSize(), 0);
    }
    default:
        return {};
    }
}

juce::String ZUtility::ZconvertStringToHexDisplayStirng(const juce::String& text)
{
    const size_t numBytes = text.getNumBytesAsUTF8();
    const size_t count = juce::jmin(numBytes, (size_t) text.length());
    return zspacedHex(text.toRawUTF8(), count);
}

juce::String ZUtility::ZconvertMemoryBlockToDisplayString(const juce::MemoryBlock& block)
{
    return zspacedHex(block.getData(), block.getSize());
}

juce::String ZUtility::ZformatHexStringData(const unsigned char* bytes, int length)
{
    // A negative length has to stop here, because the cast to size_t below would make it a huge
    // one.
    if (length <= 0)
        return {};
    return zspacedHex(bytes, (size_t) length);
}

juce::String ZUtility::ZconvertByteToASCII(const juce::MemoryBlock& block)
{
    juce::String result;
    result.preallocateBytes(block.getSize() + 1);
    const auto* bytes = static_cast<const unsigned char*>(block.getData());
    for (size_t i = 0; i < block.getSize(); ++i)
    {
        const unsigned char b = bytes[i];
        // The bytes shown as dots are the ones ZisASCIIHexData refuses, so a block that passes
        // that test gets no dots put in. Other control characters are not replaced.
        result << juce::String::charToString((b >= 0x80 || b == 13 || b == 10) ? (juce::juce_wchar) '.'
                                                                               : (juce::juce_wchar) b);
    }
    return result;
}

bool ZUtility::ZloadMemoryBlockWithHexString(const juce::String& text, juce::MemoryBlock& block)
{
    // The block is touched only once the text has passed, so it keeps its content on false.
    if (text.isEmpty() || !text.containsOnly(C_validHexCharWithSpace))
        return false;
    block.loadFromHexString(text);
    return true;
}

juce::String ZUtility::ZconvertLabelStringToWebLabelString(const juce::String& text)
{
    return text.replaceCharacter('\n', ' ');
}

// Control characters other than CR and LF pass, and so does an empty block.
bool ZUtility::ZisASCIIHexData(const juce::MemoryBlock& block)
{
    const auto* bytes = static_cast<const unsigned char*>(block.getData());
    for (size_t i = 0; i < block.getSize(); ++i)
        if (bytes[i] >= 0x80 || bytes[i] == 13 || bytes[i] == 10)
            return false;
    return true;
}

bool ZUtility::ZisDoubleNumberString(const juce::String& text)
{
    // Tests the shape without reading a value. A minus sign may stand only in front, and the first
    // and last dot must be the same one or both missing (-1): "1.2.3" has them at 1 and 3 and is
    // refused.
    return text.isNotEmpty() && text.containsOnly(C_validDoubleChar) && text.lastIndexOfChar('-') <= 0 &&
           text.indexOfChar('.') == text.lastIndexOfChar('.');
}

void ZUtility::ZfillCharArrayWithString(char* array, int size, const juce::String& text)
{
    if (array == nullptr || size <= 0)
        return;
    const char* utf8 = text.toRawUTF8();
    const size_t numBytes = text.getNumBytesAsUTF8();
    // For "aé" (61 C3 A9) and size 2, count starts at 2. The byte at 2 is A9, a continuation byte,
    // so count drops to 1; the byte there is C3, which is none, and the loop stops. The array gets
    // 61 00.
    size_t count = juce::jmin(numBytes, (size_t) size);
    // A text cut short ends at a character boundary: no lead byte without its continuation bytes.
    while (count > 0 && count < numBytes && (static_cast<unsigned char>(utf8[count]) & 0xC0) == 0x80)
        --count;
    std::memcpy(array, utf8, count);
    // The rest is zeroed so that no older content remains. A text that fills the array leaves no
    // terminator, so readers must go by the size, as ZcreateStringFromCharArray does.
    if (count < (size_t) size)
        std::memset(array + count, 0, (size_t) size - count);
}

void ZUtility::ZfillCharArrayWithString(unsigned char* array, int size, const juce::String& text)
{
    ZfillCharArrayWithString(reinterpret_cast<char*>(array), size, text);
}

juce::String ZUtility::ZcreateStringFromCharArray(const char* array, int size)
{
    return ZcreateStringFromCharArray(reinterpret_cast<const unsigned char*>(array), size);
}

juce::String ZUtility::ZcreateStringFromCharArray(const unsigned char* array, int size)
{
    if (array == nullptr || size <= 0)
        return {};
    int count = 0;
    // The field ends at its size, at a zero, or at 0xFF, whichever comes first. The byte 0xFF
    // never occurs in UTF-8, so stopping there cuts no valid text.
    while (count < size && array[count] != 0 && array[count] != 0xFF)
        ++count;
    if (count == 0)
        return {};

    const auto* chars = reinterpret_cast<const char*>(array);
    if (ZInputText::ZisValidUTF8(chars, (size_t) count))
        return juce::String(juce::CharPointer_UTF8(chars), juce::CharPointer_UTF8(chars + count));

    // Not UTF-8: one character per byte, never reading past the field.
    juce::String result;
    // The byte's value is used as the character code: a lone 0xE9 becomes "é".
    for (int i = 0; i < count; ++i)
        result << juce::String::charToString((juce::juce_wchar) array[i]);
    return result;
}

// Checks only the length and the five dashes, the layout ZconvertMacAddressToString writes. The
// characters between the dashes may be anything.
bool ZUtility::ZisZorvanDanteName(const juce::String& name)
{
    if (name.length() != 17)
        return false;
    for (int pos : {2, 5, 8, 11, 14})
        if (name[pos] != '-')
            return false;
    return true;
}

bool ZUtility::ZisPlainFileName(const juce::String& name)
{
    // A leading "~" names a user's home folder to the file functions.
    return name != "." && name != ".." && !name.containsAnyOf("/\\:") && !name.startsWithChar('~');
}

bool ZUtility::ZisCacheFileName(const juce::String& name)
{
    // The plain test lets an empty or blank name through; the second condition refuses it.
    return ZisPlainFileName(name) && name.containsNonWhitespaceChars();
}

// Accepts a time less than 30 seconds from the system clock on either side. Times are compared as
// text, which follows the order of time only while C_timeFormat writes larger units first and at a
// fixed width.
bool ZUtility::ZvalidateTimeWithSystemClock(const juce::String& timeText, bool& isLater)
{
    const juce::int64 now = juce::Time::currentTimeMillis();
    const juce::String upper = juce::Time(now + 30000).formatted(C_timeFormat);
    const juce::String lower = juce::Time(now - 30000).formatted(C_timeFormat);
    // Set whatever the result is. With a false result it tells a time past the window from one
    // that is too early or exactly on a limit.
    isLater = timeText.compare(upper) > 0;
    return timeText.compare(lower) > 0 && timeText.compare(upper) < 0;
}

// Splits at the first '@': "a@b@c" gives channel "a" and device "b@c". Without an '@' the whole
// text is the device, and an '@' in front leaves both parts empty.
void ZUtility::ZbreakDanteConnectionName(const juce::String& name, juce::String& deviceName, juce::String& channelName)
{
    const int at = name.indexOfChar('@');
    if (at < 0)
    {
        deviceName = name;
        channelName = {};
    }
    else if (at == 0)
    {
        deviceName = {};
        channelName = {};
    }
    else
    {
        channelName = name.substring(0, at);
        deviceName = name.substring(at + 1);
    }
}

// "x@12" gives "x" and 12, and "12" gives an empty name and 12. An '@' in front is not a split
// here: "@12" stays whole as the name, with number 0.
void ZUtility::ZbreakActionEventString(const juce::String& text, juce::String& name, int& number)
{
    const int at = text.indexOfChar('@');
    if (at < 0)
    {
        name = {};
        number = zatoiValue(text);
    }
    else if (at == 0)
    {
        name = text;
        number = 0;
    }
    else
    {
        name = text.substring(0, at);
        number = zatoiValue(text.substring(at + 1));
    }
}

namespace
{
// The zeros matter: the version parser returns early when parts are missing and relies on them.
struct ZVersion
{
    int major = 0, minor = 0, build = 0;
};
} // namespace

bool ZUtility::ZcheckDeviceVersion(const juce::String& requiredVersion, const juce::String& deviceVersion)
{
    // Tested first, so having no requirement accepts even a device whose version is empty.
    if (requiredVersion.isEmpty())
        return true;
    if (deviceVersion.isEmpty())
        return false;

    // A text without a second separator has build 0 (4.1 reads as 4.1.0).
    auto parse = [](const juce::String& text)
    {
        ZVersion v;
        const int s1 = text.indexOfAnyOf(C_versionSeparatorChar);
        if (s1 < 0)
        {
            v.major = zatoiValue(text);
            return v;
        }
        v.major = zatoiValue(text.substring(0, s1));
        const int s2 = text.indexOfAnyOf(C_versionSeparatorChar, s1 + 1);
        if (s2 < 0)
        {
            v.minor = zatoiValue(text.substring(s1 + 1));
            return v;
        }
        v.minor = zatoiValue(text.substring(s1 + 1, s2));
        const int s3 = text.indexOfAnyOf(C_versionSeparatorChar, s2 + 1);
        v.build = zatoiValue(s3 < 0 ? text.substring(s2 + 1) : text.substring(s2 + 1, s3));
        return v;
    };

    const ZVersion required = parse(requiredVersion);
    const ZVersion version = parse(deviceVersion);
    // The first part that differs decides, compared as a number: 4.10.0 meets 4.9.5 because 10 >
    // 9, and build is never looked at.
    if (version.major != required.major)
        return version.major > required.major;
    if (version.minor != required.minor)
        return version.minor > required.minor;
    return version.build >= required.build;
}

bool ZUtility::Zvalidate3rdPartyControlName(const juce::String& name, juce::String& offendingChars)
{
    if (!name.containsAnyOf(C_invalid3rdPartyNameChar))
        return true;
    offendingChars = {};
    // Walking the forbidden set instead of the name lists each offending character once, in the
    // set's order, however often the name holds it. offendingChars is left alone when the name is
    // accepted.
    for (int i = 0; i < C_invalid3rdPartyNameChar.length(); ++i)
        if (name.containsChar(C_invalid3rdPartyNameChar[i]))
            offendingChars << juce::String::charToString(C_invalid3rdPartyNameChar[i]);
    return false;
}

juce::String ZUtility::ZgetFileName(const juce::File& file)
{
    const juce::String name = file.getFileName();
    // The extension runs from the last dot and includes it, so "a.tar.gz" gives "a.tar" and
    // ".profile" gives an empty text.
    return name.dropLastCharacters(file.getFileExtension().length());
}

juce::String ZUtility::ZreplaceEscapedCRtoStringCR(const juce::String& text)
{
    return text.replace(C_escapedCr, C_cr);
}

// Escapes only the inside of a JSON string; the caller adds the surrounding quotes.
juce::String ZUtility::ZconvertTextForJSON(const juce::String& text)
{
    juce::String out;
    out.preallocateBytes(text.getNumBytesAsUTF8() + 8);
    juce::juce_wchar previous = 0;
    for (auto p = text.getCharPointer(); !p.isEmpty();)
    {
        const juce::juce_wchar c = p.getAndAdvance();
        switch (c)
        {
        case '"':
            out << "\\\"";
            break;
        case '\\':
            out << "\\\\";
            break;
        case '\n':
            out << "\\n";
            break;
        case '\r':
            out << "\\r";
            break;
        case '\t':
            out << "\\t";
            break;
        // The same text goes into web pages: no "</script>" may end a script block there,
        // and the two separators end a line in older script engines.
        case '/':
            // "</" becomes "<\/", which a JSON reader turns back into "</", while the slash in
            // "a/b" stays as it is.
            out << (previous == '<' ? "\\/" : "/");
            break;
        case 0x2028:
            out << "\\u2028";
            break;
        case 0x2029:
            out << "\\u2029";
            break;
        default:
            if (c < 0x20)
                out << "\\u" << juce::String::toHexString((int) c).paddedLeft('0', 4);
            else
                out << juce::String::charToString(c);
        }
        // Holds the source character, not what was written for it, and is set after the switch so
        // that the slash case still sees the one before.
        previous = c;
    }
    return out;
}
