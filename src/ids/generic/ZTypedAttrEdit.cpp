#include "ids/generic/ZTypedAttrEdit.h"

#include <cstdlib>
#include <cstring>

namespace
{
using ID = ZDeviceGenericParameterID;

template <typename T>
T zread(const unsigned char* data, juce::uint32 length)
{
    T value{};
    if (data != nullptr && length >= sizeof(T))
        std::memcpy(&value, data, sizeof(T));
    return value;
}

// The leading decimal integer (0 when there is none).
long long zleadingInteger(const juce::String& text)
{
    return std::strtoll(text.toRawUTF8(), nullptr, 10);
}

double zleadingNumber(const juce::String& text)
{
    return std::strtod(text.toRawUTF8(), nullptr);
}

template <typename T>
bool zstoreInPlace(ID& list, int index, T value)
{
    if (list.deviceAttrDataLength[index] < sizeof(T) || list.deviceAttrData[index] == nullptr)
        return false;
    std::memcpy(list.deviceAttrData[index], &value, sizeof(T));
    return true;
}

bool zholds(const ID& list, int index, juce::uint32 code)
{
    return index >= 0 && index < list.numOfDeviceAttr && index < list.deviceAttrType.size() &&
           list.deviceAttrType[index] == code;
}
} // namespace

juce::String ZTypedAttrEdit::ZshowText(juce::uint32 code, const unsigned char* data, juce::uint32 length)
{
    if (data == nullptr)
        return {};
    switch (code)
    {
    case ID::ZATTR_BINARY:
    case ID::ZATTR_UINT8:
    case ID::ZATTR_UINT16:
    case ID::ZATTR_UINT32:
    case ID::ZATTR_UINT64:
    case ID::ZATTR_INT8:
    case ID::ZATTR_INT16:
    case ID::ZATTR_INT32:
    case ID::ZATTR_INT64:
        return ID::ZconvertAttrValueToText(code, data, length);
    case ID::ZATTR_DOUBLE:
        return juce::String(zread<double>(data, length));
    case ID::ZATTR_FLOAT:
        return juce::String((double) zread<float>(data, length));
    case ID::ZATTR_BOOL:
        return zread<juce::uint8>(data, length) != 0 ? "1" : "0";
    case ID::ZATTR_STRING:
        return juce::String::fromUTF8(reinterpret_cast<const char*>(data),
                                      (int) strnlen(reinterpret_cast<const char*>(data), length));
    default:
        return {};
    }
}

juce::String ZTypedAttrEdit::ZshowEntry(const ZDeviceGenericParameterID& list, int index, juce::uint32 code)
{
    if (!zholds(list, index, code))
        return {};
    return ZshowText(code, list.deviceAttrData[index], list.deviceAttrDataLength[index]);
}

bool ZTypedAttrEdit::ZstoreText(ZDeviceGenericParameterID& list, int index, juce::uint32 code, const juce::String& text)
{
    if (!zholds(list, index, code))
        return false;
    switch (code)
    {
    case ID::ZATTR_BINARY:
    {
        juce::MemoryBlock bytes;
        for (const auto& token : juce::StringArray::fromTokens(text, " \n\r\t", ""))
        {
            if (token.isEmpty())
                continue;                                                     // separators in a row
            const auto byte = (unsigned char) (token.getHexValue64() & 0xFF); // non-hex characters skipped
            bytes.append(&byte, 1);
        }
        if (bytes.isEmpty())
            return false;
        list.ZreplaceDeviceAttr((unsigned int) index, static_cast<const unsigned char*>(bytes.getData()),
                                (unsigned int) bytes.getSize());
        return true;
    }
    case ID::ZATTR_UINT8:
    case ID::ZATTR_INT8:
        return zstoreInPlace(list, index, (juce::uint8) zleadingInteger(text));
    case ID::ZATTR_UINT16:
    case ID::ZATTR_INT16:
        return zstoreInPlace(list, index, (juce::uint16) zleadingInteger(text));
    case ID::ZATTR_UINT32:
    case ID::ZATTR_INT32:
        return zstoreInPlace(list, index, (juce::uint32) zleadingInteger(text));
    case ID::ZATTR_UINT64:
    case ID::ZATTR_INT64:
        return zstoreInPlace(list, index, (juce::int64) zleadingInteger(text));
    case ID::ZATTR_DOUBLE:
        return zstoreInPlace(list, index, zleadingNumber(text));
    case ID::ZATTR_FLOAT:
        return zstoreInPlace(list, index, (float) zleadingNumber(text));
    case ID::ZATTR_BOOL:
        return zstoreInPlace(list, index, (juce::uint8)(zleadingInteger(text) != 0 ? 1 : 0));
    case ID::ZATTR_STRING:
        list.ZreplaceDeviceAttr((unsigned int) index, text);
        return true;
    default:
        return false;
    }
}
