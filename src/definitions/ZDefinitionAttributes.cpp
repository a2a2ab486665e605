#include "definitions/ZDefinitionAttributes.h"

#include "core/ZInputText.h"
#include "core/ZXMLAttributes.h"
#include "core/ZXMLUtility.h"

#include "BinaryData.h"

#include <cstring>

ZDefinitionAttributes::ZDefinitionAttributes(const juce::XmlElement& element)
{
    const int count = element.getNumAttributes();
    attributes.reserve((size_t) count);
    index.reserve((size_t) count * 2);
    for (int i = 0; i < count; ++i)
    {
        // The text of a juce::String stays where it is when the string object moves.
        juce::String attributeName = element.getAttributeName(i);
        const std::string_view key(attributeName.toRawUTF8(), attributeName.getNumBytesAsUTF8());
        if (index.count(key) != 0)
            continue; // the first of a repeated name wins
        index.emplace(key, (int) attributes.size());
        attributes.emplace_back(std::move(attributeName), element.getAttributeValue(i));
    }
}

const juce::String* ZDefinitionAttributes::Zfind(const char* name) const
{
    auto it = index.find(std::string_view(name));
    return it == index.end() ? nullptr : &attributes[(size_t) it->second].second;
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
    return (int) (juce::uint32) (juce::uint64) ZparseDecimal64(text);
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

int ZparsePlainIndex(const juce::String& text, int start, int end)
{
    if (start >= end || end - start > 9)
        return -1;
    if (text[start] == '0' && end - start > 1)
        return -1;
    int value = 0;
    for (int i = start; i < end; ++i)
    {
        const auto c = text[i];
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (int) (c - '0');
    }
    return value;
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
