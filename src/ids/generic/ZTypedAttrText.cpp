#include "ids/generic/ZTypedAttrText.h"

#include "ids/generic/ZDSPGenericParameterID.h"

#include <cstdlib>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace
{
// Any decimal text, a huge exponent included (the framework's reader overflows on one).
double zreadDouble(const juce::String& text)
{
    return std::strtod(text.toRawUTF8(), nullptr);
}

using Attr = ZDeviceGenericParameterID;

// The leading decimal integer (optional blanks and sign); 0 when none. Wraps on 64 bits.
juce::uint64 zleadingInteger(const juce::String& text)
{
    auto p = text.getCharPointer();
    while (p.isWhitespace())
        ++p;
    bool negative = false;
    if (*p == '-' || *p == '+')
        negative = (p.getAndAdvance() == '-');
    juce::uint64 value = 0;
    while (p.isDigit())
        value = value * 10u + (juce::uint64) (p.getAndAdvance() - '0');
    return negative ? (juce::uint64) 0 - value : value;
}

template <typename T>
T zread(const unsigned char* data)
{
    T value;
    std::memcpy(&value, data, sizeof(T));
    return value;
}

template <typename T>
void zput(juce::MemoryBlock& block, T value)
{
    block.replaceAll(&value, sizeof(T));
}

// Stores a parsed number in place when the entry holds the code.
bool zstoreInPlace(const juce::Array<juce::uint32>& types, const juce::Array<unsigned char*>& data,
                   const juce::Array<juce::uint32>& lengths, int index, juce::uint32 code,
                   const ZTypedAttrText::Parsed& parsed)
{
    if (index < 0 || index >= types.size() || types[index] != code || data[index] == nullptr ||
        lengths[index] < parsed.value.getSize())
        return false;
    std::memcpy(data[index], parsed.value.getData(), parsed.value.getSize());
    return true;
}
} // namespace

juce::uint32 ZTypedAttrText::ZnumberSize(juce::uint32 code)
{
    switch (code)
    {
    case Attr::ZATTR_UINT8:
    case Attr::ZATTR_INT8:
    case Attr::ZATTR_BOOL:
        return 1;
    case Attr::ZATTR_UINT16:
    case Attr::ZATTR_INT16:
        return 2;
    case Attr::ZATTR_UINT32:
    case Attr::ZATTR_INT32:
    case Attr::ZATTR_FLOAT:
        return 4;
    case Attr::ZATTR_UINT64:
    case Attr::ZATTR_INT64:
    case Attr::ZATTR_DOUBLE:
        return 8;
    default:
        return 0;
    }
}

juce::String ZTypedAttrText::Zformat(juce::uint32 code, const unsigned char* data, juce::uint32 length)
{
    if (data == nullptr && length > 0)
        return {};
    if (code == Attr::ZATTR_BINARY)
    {
        // Two digits a byte, one space between: one text of 3 bytes a byte, made in one pass.
        static constexpr char digits[] = "0123456789abcdef";
        std::string text;
        text.reserve((size_t) length * 3);
        for (juce::uint32 i = 0; i < length; ++i)
        {
            if (i > 0)
                text += ' ';
            text += digits[data[i] >> 4];
            text += digits[data[i] & 15];
        }
        return juce::String(text.data(), text.size());
    }
    if (code == Attr::ZATTR_STRING)
        return juce::String::fromUTF8((const char*) data, (int) length);
    const juce::uint32 size = ZnumberSize(code);
    if (size == 0 || length < size)
        return {};
    switch (code)
    {
    case Attr::ZATTR_UINT8:
        return juce::String((unsigned int) data[0]);
    case Attr::ZATTR_UINT16:
        return juce::String((unsigned int) zread<juce::uint16>(data));
    case Attr::ZATTR_UINT32:
        return juce::String(zread<juce::uint32>(data));
    case Attr::ZATTR_UINT64:
        return juce::String(zread<juce::uint64>(data));
    case Attr::ZATTR_INT8:
        return juce::String((int) zread<juce::int8>(data));
    case Attr::ZATTR_INT16:
        return juce::String((int) zread<juce::int16>(data));
    case Attr::ZATTR_INT32:
        return juce::String(zread<juce::int32>(data));
    case Attr::ZATTR_INT64:
        return juce::String(zread<juce::int64>(data));
    case Attr::ZATTR_DOUBLE:
        return juce::String(zread<double>(data));
    case Attr::ZATTR_BOOL:
        return data[0] != 0 ? "1" : "0";
    case Attr::ZATTR_FLOAT:
        return juce::String((double) zread<float>(data));
    default:
        return {};
    }
}

ZTypedAttrText::Parsed ZTypedAttrText::Zparse(juce::uint32 code, const juce::String& text)
{
    Parsed parsed;
    if (code == Attr::ZATTR_BINARY)
    {
        // A byte a token (between white space): its last two hex digits; other characters count
        // for nothing. One pass, at most one byte for every two characters of the text.
        std::vector<unsigned char> bytes;
        unsigned int byte = 0;
        bool inToken = false;
        for (auto p = text.getCharPointer(); !p.isEmpty();)
        {
            const auto c = p.getAndAdvance();
            if (c == ' ' || c == '\n' || c == '\r' || c == '\t')
            {
                if (inToken)
                    bytes.push_back((unsigned char) byte);
                inToken = false;
                byte = 0;
                continue;
            }
            inToken = true;
            const int digit = juce::CharacterFunctions::getHexDigitValue(c);
            if (digit >= 0)
                byte = ((byte << 4) | (unsigned int) digit) & 0xffu;
        }
        if (inToken)
            bytes.push_back((unsigned char) byte);
        if (!bytes.empty())
        {
            parsed.value.replaceAll(bytes.data(), bytes.size());
            parsed.kind = Parsed::bytes;
        }
        return parsed;
    }
    if (code == Attr::ZATTR_STRING)
    {
        parsed.kind = Parsed::text;
        parsed.string = text;
        return parsed;
    }
    const juce::uint64 integer = zleadingInteger(text);
    switch (code)
    {
    case Attr::ZATTR_UINT8:
    case Attr::ZATTR_INT8:
        zput(parsed.value, (juce::uint8) integer);
        break;
    case Attr::ZATTR_UINT16:
    case Attr::ZATTR_INT16:
        zput(parsed.value, (juce::uint16) integer);
        break;
    case Attr::ZATTR_UINT32:
    case Attr::ZATTR_INT32:
        zput(parsed.value, (juce::uint32) integer);
        break;
    case Attr::ZATTR_UINT64:
    case Attr::ZATTR_INT64:
        zput(parsed.value, integer);
        break;
    case Attr::ZATTR_DOUBLE:
        zput(parsed.value, zreadDouble(text));
        break;
    case Attr::ZATTR_BOOL:
        zput(parsed.value, (juce::uint8) (integer != 0 ? 1 : 0));
        break;
    case Attr::ZATTR_FLOAT:
    {
        const double d = zreadDouble(text);
        const double limit = (double) std::numeric_limits<float>::max();
        zput(parsed.value, (float) (std::isnan(d) ? d : juce::jlimit(-limit, limit, d)));
        break;
    }
    default:
        return parsed;
    }
    parsed.kind = Parsed::number;
    return parsed;
}

bool ZTypedAttrText::ZstoreKeyAttr(ZDSPGenericParameterID& id, int index, juce::uint32 code,
                                   const juce::String& text)
{
    const Parsed parsed = Zparse(code, text);
    switch (parsed.kind)
    {
    case Parsed::bytes:
        if (index < 0 || index >= id.keyAttrType.size() || id.keyAttrType[index] != code)
            return false;
        id.ZreplaceKeyAttr((unsigned int) index, (const unsigned char*) parsed.value.getData(),
                           (unsigned int) parsed.value.getSize());
        return true;
    case Parsed::text:
        return index >= 0 && id.ZreplaceKeyAttr((unsigned int) index, parsed.string);
    case Parsed::number:
        return zstoreInPlace(id.keyAttrType, id.keyAttrData, id.keyAttrDataLength, index, code, parsed);
    default:
        return false;
    }
}

bool ZTypedAttrText::ZstoreDeviceAttr(ZDeviceGenericParameterID& id, int index, juce::uint32 code,
                                      const juce::String& text)
{
    const Parsed parsed = Zparse(code, text);
    if (parsed.kind == Parsed::number)
        return zstoreInPlace(id.deviceAttrType, id.deviceAttrData, id.deviceAttrDataLength, index, code, parsed);
    if (parsed.kind == Parsed::nothing || index < 0 || index >= id.deviceAttrType.size() ||
        id.deviceAttrType[index] != code)
        return false;
    if (parsed.kind == Parsed::bytes)
        id.ZreplaceDeviceAttr((unsigned int) index, (const unsigned char*) parsed.value.getData(),
                              (unsigned int) parsed.value.getSize());
    else
        id.ZreplaceDeviceAttr((unsigned int) index, parsed.string);
    return true;
}

juce::String ZTypedAttrText::ZformatKeyAttr(const ZDSPGenericParameterID& id, int index, juce::uint32 code)
{
    if (index < 0 || index >= id.keyAttrType.size() || id.keyAttrType[index] != code)
        return {};
    return Zformat(code, id.keyAttrData[index], id.keyAttrDataLength[index]);
}

juce::String ZTypedAttrText::ZformatDeviceAttr(const ZDeviceGenericParameterID& id, int index, juce::uint32 code)
{
    if (index < 0 || index >= id.deviceAttrType.size() || id.deviceAttrType[index] != code)
        return {};
    return Zformat(code, id.deviceAttrData[index], id.deviceAttrDataLength[index]);
}
