/*
 * Fills the device and key value lists of generic parameters from the default texts in their
 * descriptions. Key and device values both pass through zappendTyped, which converts the text to
 * the described type and hands it to a lambda that appends it to the right list. The initializers
 * clear their target first, so calling one again replaces the values instead of adding to them. A
 * description of unknown type adds nothing.
 */
#include "ids/generic/ZGenericParameterIDInitializer.h"

#include "core/ZNumberText.h"
#include "definitions/generic/ZGenericProtocolDescription.h"
#include "definitions/ZLuaDeviceDriverDefinition.h"
#include "ids/generic/ZDSPGenericParameterID.h"

const juce::String ZGenericParameterIDInitializer::C_luaDefaultKeyName("Default");

namespace
{
// Appends one value of the described type through add (a generic lambda taking each value type).
template <typename Add>
bool zappendTyped(const ZGenericParameterIDDescription& description, Add&& add)
{
    const juce::String& text = description.DEFAULT;
    const juce::int64 integer = ZDSPParameterID::ZreadDecimal(text);
    // Keeps the low 32 bits; the 8 and 16 bit cases cut further, so a default read as 300 becomes
    // 44 for an unsigned 8 bit type.
    const auto integer32 = (juce::uint32) integer;
    switch (description.PARAM_ID_D_TYPE)
    {
    case ZDeviceGenericParameterID::ZATTR_BINARY:
    {
        const juce::MemoryBlock bytes = ZGenericParameterIDInitializer::ZconvertDefaultToBytes(text);
        // The one case with two arguments, which is why the lambdas take a parameter pack. The
        // pointer is valid only until this case ends, as bytes is local to it.
        add(static_cast<const unsigned char*>(bytes.getData()), (unsigned int) bytes.getSize());
        return true;
    }
    case ZDeviceGenericParameterID::ZATTR_UINT8:
        // The cast selects the stored type: ZaddDeviceAttr derives the code from the argument's
        // C++ type, so without it the value would be stored as an unsigned 32 bit integer.
        add((unsigned char) integer32);
        return true;
    case ZDeviceGenericParameterID::ZATTR_UINT16:
        add((unsigned short) integer32);
        return true;
    case ZDeviceGenericParameterID::ZATTR_UINT32:
        add((unsigned int) integer32);
        return true;
    case ZDeviceGenericParameterID::ZATTR_UINT64:
        add((unsigned long long) integer);
        return true;
    case ZDeviceGenericParameterID::ZATTR_INT8:
        add((signed char) integer32);
        return true;
    case ZDeviceGenericParameterID::ZATTR_INT16:
        add((short) integer32);
        return true;
    case ZDeviceGenericParameterID::ZATTR_INT32:
        add((int) integer32);
        return true;
    case ZDeviceGenericParameterID::ZATTR_INT64:
        add((long long) integer);
        return true;
    case ZDeviceGenericParameterID::ZATTR_DOUBLE:
        add(ZNumberText::ZparseDouble(text));
        return true;
    case ZDeviceGenericParameterID::ZATTR_BOOL:
        // The comparison yields a bool and with it the bool code. Only the number 1 counts as
        // true, so a default of 2 gives false.
        add(integer == 1);
        return true;
    case ZDeviceGenericParameterID::ZATTR_STRING:
        add(text);
        return true;
    case ZDeviceGenericParameterID::ZATTR_FLOAT:
        add((float) ZNumberText::ZparseDouble(text));
        return true;
    default:
        return false;
    }
}
} // namespace

juce::MemoryBlock ZGenericParameterIDInitializer::ZconvertDefaultToBytes(const juce::String& text)
{
    juce::MemoryBlock bytes;
    // An empty default gives a single zero byte, whereas ZconvertTextToAttrValue gives none for an
    // empty text.
    if (text.isEmpty())
    {
        const juce::uint8 zero = 0;
        bytes.append(&zero, 1);
        return bytes;
    }
    juce::uint32 value = 0;
    for (auto p = text.getCharPointer();; ++p)
    {
        const juce::juce_wchar c = *p;
        // Each separator closes a byte, and so does the end of the text. "0a ff" gives 0A FF,
        // while two blanks between them give 0A 00 FF.
        if (c == 0 || c == ' ' || c == '\t' || c == '\r' || c == '\n')
        {
            const auto byte = (juce::uint8) value;
            bytes.append(&byte, 1);
            value = 0;
            // Tested after the append so that the last byte is stored before the loop ends.
            if (c == 0)
                break;
            continue;
        }
        const int digit = juce::CharacterFunctions::getHexDigitValue(c);
        // Digits shift in from the right and only the low 8 bits are stored, so "1234" gives 0x34;
        // characters that are not hexadecimal digits are skipped.
        if (digit >= 0)
            value = (value << 4) | (juce::uint32) digit;
    }
    return bytes;
}

// The result tells whether the type was known, not whether the list accepted the value, since
// ZaddDeviceAttr returns nothing.
bool ZGenericParameterIDInitializer::ZappendDeviceAttr(ZDeviceGenericParameterID& device,
                                                       const ZGenericParameterIDDescription& description)
{
    return zappendTyped(description, [&device](auto... value) { device.ZaddDeviceAttr(value...); });
}

bool ZGenericParameterIDInitializer::ZappendKeyAttr(ZDSPGenericParameterID& parameter,
                                                    const ZGenericParameterIDDescription& description)
{
    return zappendTyped(description, [&parameter](auto... value) { parameter.ZaddKeyAttr(value...); });
}

void ZGenericParameterIDInitializer::zfillDevice(
    const std::vector<std::unique_ptr<ZGenericParameterIDDescription>>& list, ZDeviceGenericParameterID* device)
{
    if (device == nullptr)
        return;
    // ZclearData is not virtual in ZDeviceGenericParameterID, so through this pointer it empties
    // the device list alone. ZinitializeParameterIDData relies on that, as it has already added
    // the keys.
    device->ZclearData();
    // Null entries and descriptions of unknown type take no position, so an index in the device
    // list can be lower than the index in the description list.
    for (const auto& description : list)
        if (description != nullptr)
            ZappendDeviceAttr(*device, *description);
}

void ZGenericParameterIDInitializer::ZinitializeParameterIDData(const ZGenericProtocolDescription& description,
                                                                ZDSPGenericParameterID* parameter)
{
    if (parameter == nullptr)
        return;
    parameter->ZclearData();
    for (const auto& key : description.keyParamIDList)
        if (key != nullptr)
            ZappendKeyAttr(*parameter, *key);
    // Passes the parameter as its ZDeviceGenericParameterID base, so the device values land in the
    // same object as the keys.
    zfillDevice(description.deviceParamIDList, parameter);
}

void ZGenericParameterIDInitializer::ZinitializeDeviceParameterIDData(const ZGenericProtocolDescription& description,
                                                                      ZDeviceGenericParameterID* device)
{
    zfillDevice(description.deviceParamIDList, device);
}

void ZGenericParameterIDInitializer::ZinitializeDeviceParameterIDData(const ZLuaDeviceDriverDefinition& definition,
                                                                      ZDeviceGenericParameterID* device)
{
    zfillDevice(definition.deviceParameters, device);
}

// Adds one text key and no device values. Those come from the overload taking a
// ZLuaDeviceDriverDefinition, which can run afterwards without losing the key.
void ZGenericParameterIDInitializer::ZinitializeLuaDriverParameterIDData(ZDSPGenericParameterID* parameter)
{
    if (parameter == nullptr)
        return;
    parameter->ZclearData();
    parameter->ZaddKeyAttr(C_luaDefaultKeyName);
}
