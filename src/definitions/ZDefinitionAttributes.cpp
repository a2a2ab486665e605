#include "definitions/ZDefinitionAttributes.h"

#include "core/ZInputText.h"
#include "core/ZKeyedHash.h"
#include "core/ZXMLAttributes.h"
#include "core/ZXMLUtility.h"

#include "BinaryData.h"

#include <cstring>

namespace
{
// Keyed: names from a file cannot be chosen to fall on one slot.
juce::uint32 zhashName(const char* bytes, size_t length)
{
    return (juce::uint32) ZKeyedHash::Zhash(bytes, length);
}
} // namespace

ZDefinitionAttributes::ZDefinitionAttributes(const juce::XmlElement& element)
{
    const int total = element.getNumAttributes();
    if (total > C_inlineAttributes)
    {
        moreAttributes.resize((size_t) total);
        attributes = moreAttributes.data();
        juce::uint32 size = C_inlineSlots;
        while (size < (juce::uint32) total * 2)
            size *= 2;
        moreSlots.assign(size, 0);
        slots = moreSlots.data();
        slotMask = size - 1;
    }
    else
    {
        std::memset(inlineSlots, 0, sizeof(inlineSlots));
    }
    // In the element's order, in one pass (the framework's look-up by index walks its list).
    ZXMLAttributes::ZforEachAttribute(element, [this](const juce::String& name, const juce::String& value)
    {
        const char* bytes = name.toRawUTF8();
        const auto length = (juce::uint32) name.getNumBytesAsUTF8();
        const juce::uint32 hash = zhashName(bytes, length);
        juce::uint32 slot = hash & slotMask;
        // The first of a repeated name wins.
        for (; slots[slot] != 0; slot = (slot + 1) & slotMask)
        {
            const Attribute& other = attributes[slots[slot] - 1];
            if (other.hash == hash && other.length == length &&
                std::memcmp(other.name->toRawUTF8(), bytes, length) == 0)
                return;
        }
        attributes[count] = {hash, length, &name, &value};
        slots[slot] = (juce::uint32) ++count;
    });
}

const ZDefinitionAttributes::Attribute* ZDefinitionAttributes::zlookUp(juce::uint32 hash, const char* name,
                                                                       juce::uint32 length) const
{
    for (juce::uint32 slot = hash & slotMask; slots[slot] != 0; slot = (slot + 1) & slotMask)
    {
        const Attribute& attribute = attributes[slots[slot] - 1];
        if (attribute.hash == hash && attribute.length == length &&
            std::memcmp(attribute.name->toRawUTF8(), name, length) == 0)
            return &attribute;
    }
    return nullptr;
}

const juce::String* ZDefinitionAttributes::Zfind(const char* name) const
{
    const auto length = (juce::uint32) std::strlen(name);
    const Attribute* attribute = zlookUp(zhashName(name, length), name, length);
    return attribute != nullptr ? attribute->value : nullptr;
}

juce::String ZDefinitionAttributes::Ztext(const char* name) const
{
    auto* value = Zfind(name);
    return value != nullptr ? *value : juce::String();
}

int ZDefinitionAttributes::Znumber(const char* name, int dflt) const
{
    auto* value = Zfind(name);
    return value != nullptr ? ZDefinitionText::ZparseDecimal(*value) : dflt;
}

bool ZDefinitionAttributes::Zflag(const char* name) const
{
    auto* value = Zfind(name);
    return value != nullptr && *value == "TRUE";
}

juce::uint32 ZDefinitionAttributes::Zhex(const char* name) const
{
    auto* value = Zfind(name);
    return value != nullptr ? ZDefinitionText::ZparseHex(*value) : 0u;
}

namespace ZDefinitionText
{
juce::int64 ZparseDecimal64(const juce::String& text)
{
    // Wraps like the fixed-width conversions of the readers.
    return (juce::int64) ZXMLAttributes::ZwrappedDecimal(ZXMLAttributes::ZparseDecimal(text));
}

int ZparseDecimal(const juce::String& text)
{
    return (int) (juce::uint32)(juce::uint64) ZparseDecimal64(text);
}

juce::uint32 ZparseHex(const juce::String& text)
{
    juce::uint32 value = 0;
    for (auto p = text.getCharPointer(); !p.isEmpty(); ++p)
    {
        const int digit = juce::CharacterFunctions::getHexDigitValue(*p);
        if (digit >= 0)
            value = (value << 4) | (juce::uint32) digit;
    }
    return value;
}

juce::StringArray ZsplitTokens(const juce::String& text)
{
    juce::StringArray tokens;
    tokens.addTokens(text, " \n\r\t", "");
    tokens.removeEmptyStrings(false);
    return tokens;
}

juce::StringArray ZsplitTokensKeepEmpty(const juce::String& text, const char* quoteCharacters)
{
    juce::StringArray tokens;
    tokens.addTokens(text, " \n\r\t", quoteCharacters);
    return tokens;
}

int ZparsePlainIndex(const char* bytes, int start, int end)
{
    if (start >= end || end - start > 9)
        return -1;
    if (bytes[start] == '0' && end - start > 1)
        return -1;
    int value = 0;
    for (int i = start; i < end; ++i)
    {
        if (bytes[i] < '0' || bytes[i] > '9')
            return -1; // also stops at the terminating zero
        value = value * 10 + (bytes[i] - '0');
    }
    return value;
}

int ZparsePlainIndex(const juce::String& text, int start, int end)
{
    if (start < 0 || start >= end || end - start > 9)
        return -1;
    auto p = text.getCharPointer();
    for (int i = 0; i < start; ++i, ++p)
        if (p.isEmpty())
            return -1;
    // Digits are single bytes: a character of more bytes fails at its first byte, which lies within the
    // range's length in bytes.
    return ZparsePlainIndex(p.getAddress(), 0, end - start);
}

bool ZtagIs(const juce::XmlElement& element, const char* tag)
{
    return element.getTagName().equalsIgnoreCase(tag);
}

juce::String ZgetResourceText(const char* resourceName, bool& found)
{
    int size = 0;
    const char* data = BinaryData::getNamedResource(resourceName, size);
    found = (data != nullptr);
    if (data == nullptr || size <= 0)
        return {};
    const void* zero = std::memchr(data, 0, (size_t) size);
    const size_t length = zero != nullptr ? (size_t) ((const char*) zero - data) : (size_t) size;
    return ZInputText::ZdecodeText(data, length);
}
} // namespace ZDefinitionText

namespace ZDefinitionWriter
{
bool Zwrite(juce::OutputStream* stream, const juce::String& text)
{
    if (stream == nullptr)
        return false;
    const auto utf8 = text.toRawUTF8();
    const size_t bytes = std::strlen(utf8);
    return bytes == 0 || stream->write(utf8, bytes);
}
} // namespace ZDefinitionWriter
