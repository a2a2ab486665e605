/*
 * Reads, writes, copies and orders single parameter values, each a var with a stored type and the
 * description that forms its key. Integers, the default type, take a short path that formats the
 * whole element into a ZOutputBuffer; other values are gathered in a ZPiece, with V written as
 * text when it is not a plain number. VT is left out for integers, and reading treats a missing VT
 * as type 0 to match.
 */
#include "model/modules/ZModuleValue.h"

#include "core/ZOutputBuffer.h"
#include "core/ZXMLAttributes.h"
#include "objects/ZBaseObject.h"

#include <array>
#include <charconv>
#include <cstring>

const char* const ZModuleValue::C_elementTag = "DSP_V";
const char* const ZModuleValue::C_presetValueTag = "V";
const char* const ZModuleValue::C_presetValueTypeTag = "VT";

namespace
{
template <size_t N>
char* putText(char* out, const char (&text)[N])
{
    // N counts the literal's closing zero, which is neither copied nor stepped over.
    std::memcpy(out, text, N - 1);
    return out + N - 1;
}

// A byte's decimal digits, padded to four bytes, and how many of them count.
struct ZByteText
{
    char digits[4];
    juce::uint8 size;
};

constexpr std::array<ZByteText, 256> makeByteTexts()
{
    std::array<ZByteText, 256> table{};
    for (unsigned v = 0; v < 256; ++v)
    {
        auto& entry = table[v];
        juce::uint8 size = 0;
        if (v >= 100)
            entry.digits[size++] = (char) ('0' + v / 100);
        // Tests the size of v rather than the digit, so an inner zero is kept: 207 gives 2, 0, 7
        // with size 3, while 45 gives two digits and 7 gives one.
        if (v >= 10)
            entry.digits[size++] = (char) ('0' + v / 10 % 10);
        entry.digits[size++] = (char) ('0' + v % 10);
        entry.size = size;
    }
    return table;
}
constexpr std::array<ZByteText, 256> c_byteTexts = makeByteTexts();

// Puts the byte's digits at out with one four-byte store (room for four bytes); gives their end.
char* putByte(char* out, juce::uint8 v)
{
    const ZByteText& text = c_byteTexts[v];
    // The fixed size copies padding too for short numbers. Only the digits are stepped over, so
    // the next text overwrites the padding; a caller must therefore have four bytes free even for
    // one digit.
    std::memcpy(out, text.digits, 4);
    return out + text.size;
}
} // namespace

juce::String ZformatParamKey(juce::uint32 key)
{
    return juce::String::toHexString((juce::int64) key).paddedLeft('0', 8);
}

ZModuleValue::~ZModuleValue() = default;

void ZModuleValue::ZcopyFromDSPValueObject(const ZModuleValue* source)
{
    if (source == nullptr)
        return;
    valueType = source->valueType;
    value = source->value;
}

ZorvanValueDataType ZModuleValue::ZgetVarValueType(const juce::var& v)
{
    if (v.isInt() || v.isInt64())
        return Z_VALUE_DATA_TYPE_INTEGER;
    if (v.isBool())
        return Z_VALUE_DATA_TYPE_BOOLEAN;
    if (v.isDouble())
        return Z_VALUE_DATA_TYPE_DOUBLE;
    if (v.isString())
        return Z_VALUE_DATA_TYPE_STRING;
    // A void var, an array or an object ends up here too.
    return Z_VALUE_DATA_TYPE_BINARY;
}

ZZorvanModuleValue::~ZZorvanModuleValue() = default;

bool ZZorvanModuleValue::ZloadModuleValueXML(const juce::XmlElement* element)
{
    return ZloadModuleValueXMLAttribute(element);
}

bool ZZorvanModuleValue::ZloadModuleValueXMLAttribute(const juce::XmlElement* element)
{
    if (element == nullptr)
        return false;
    // Read before V, because the type decides how V's text is converted. It stays an int until the
    // range check has passed, and a refused type leaves the value untouched.
    const int type = ZXMLAttributes::ZreadInteger<int>(*element, C_presetValueTypeTag, 0);
    // Only the five value types can be stored and sent; a value of another type has no meaning.
    if (type < Z_VALUE_DATA_TYPE_INTEGER || type > Z_VALUE_DATA_TYPE_BINARY)
        return false;
    valueType = (ZorvanValueDataType) type;
    ZUtility::ZconvertStringToVarDataValue(value, valueType, ZXMLAttributes::ZreadText(*element, C_presetValueTag));
    description.ZloadDSPParamDescriptionXMLAttribute(element);
    return true;
}

// The integer test matches the one in ZwriteModuleValueTo, which calls this method for everything
// else. As this one never calls back, the two cannot loop.
bool ZZorvanModuleValue::ZupdateModuleValueXML(juce::OutputStream* stream)
{
    if (valueType == Z_VALUE_DATA_TYPE_INTEGER && (value.isInt() || value.isInt64() || value.isBool()))
        if (auto* buffer = ZOutputBuffer::Zof(stream))
            return zwriteIntegerElement(*buffer);
    // A number value makes the whole element one piece.
    ZXMLAttributes::ZPiece piece;
    piece.Ztext("\n<DSP_V", 7);
    description.ZappendXMLAttributes(piece);
    if (zappendValue(piece))
        return piece.Ztext("></DSP_V>", 9).Zwrite(stream);
    // The piece may already hold VT even though V was not added, so it has to go out before the
    // value's text and the closing tag.
    return piece.Zwrite(stream) && zwriteValueText(stream) && ZBaseObject::ZwriteText(stream, "></DSP_V>");
}

bool ZZorvanModuleValue::ZwriteModuleValueTo(ZOutputBuffer& buffer)
{
    if (valueType == Z_VALUE_DATA_TYPE_INTEGER && (value.isInt() || value.isInt64() || value.isBool()))
        return zwriteIntegerElement(buffer);
    return ZupdateModuleValueXML(&buffer);
}

bool ZZorvanModuleValue::zwriteIntegerElement(ZOutputBuffer& buffer) const
{
    // The longest element: four three-digit bytes (each put with a four-byte store) and a
    // 20-character value.
    constexpr size_t C_longest = 7 + 4 * 8 + 1 + 25 + 9;
    char* out = buffer.Zroom(C_longest);
    if (out == nullptr)
        return false;
    out = putText(out, "\n<DSP_V MT=\"");
    out = putByte(out, description.moduleType);
    out = putText(out, "\" C=\"");
    out = putByte(out, description.channel);
    out = putText(out, "\" A=\"");
    out = putByte(out, description.aux);
    out = putText(out, "\" P=\"");
    out = putByte(out, description.parameter);
    out = putText(out, "\" V=\"");
    // A bool held under the integer type converts to 1 or 0 here.
    out = std::to_chars(out, out + 20, (juce::int64) (int) value).ptr;
    out = putText(out, "\"></DSP_V>");
    buffer.Zcommit(out);
    return true;
}

// Writes only VT and V; the description's attributes are added by ZupdateModuleValueXML alone.
bool ZZorvanModuleValue::ZupdateModuleValueXMLAttribute(juce::OutputStream* stream)
{
    ZXMLAttributes::ZPiece piece;
    return zappendValue(piece) ? piece.Zwrite(stream) : piece.Zwrite(stream) && zwriteValueText(stream);
}

// False means only that V is still to be written: VT may have been added already, so callers must
// write the piece either way and then call zwriteValueText.
bool ZZorvanModuleValue::zappendValue(ZXMLAttributes::ZPiece& piece) const
{
    if (valueType != Z_VALUE_DATA_TYPE_INTEGER)
        piece.Znumber(C_presetValueTypeTag, (juce::int64) valueType);
    // The common kinds formatted as the text conversion would.
    if (valueType == Z_VALUE_DATA_TYPE_INTEGER && (value.isInt() || value.isInt64() || value.isBool()))
    {
        piece.Znumber(C_presetValueTag, (juce::int64)(int) value);
        return true;
    }
    // A double whose var holds text is left to the text path instead of being turned into a number
    // here.
    if (valueType == Z_VALUE_DATA_TYPE_DOUBLE && !value.isString())
    {
        piece.Znumber(C_presetValueTag, (double) value);
        return true;
    }
    return false;
}

bool ZZorvanModuleValue::zwriteValueText(juce::OutputStream* stream) const
{
    if (valueType == Z_VALUE_DATA_TYPE_BOOLEAN)
        return ZXMLAttributes::Zwrite(stream, C_presetValueTag, (bool) value ? "1" : "0");
    return ZXMLAttributes::Zwrite(stream, C_presetValueTag, ZUtility::ZconvertVarDataValueToString(value, valueType));
}

// The description is the key, so copying into a value that already sits in a set could break the
// set's order; ZobjectClone fills a fresh value and inserts it afterwards. The display fields are
// not copied.
void ZZorvanModuleValue::ZcopyFromDSPValueObject(const ZModuleValue* source)
{
    ZModuleValue::ZcopyFromDSPValueObject(source);
    if (auto* other = dynamic_cast<const ZZorvanModuleValue*>(source))
        description = other->description;
}

// Leaves the description alone, so a value inside a set can be changed in place without losing its
// position.
void ZZorvanModuleValue::ZsetValue(const juce::var& newValue)
{
    valueType = ZgetVarValueType(newValue);
    value = newValue;
}

void ZZorvanModuleValue::ZclearCachedData()
{
    display.reset();
}

// The first field that differs decides. Channel and aux come from the display fields, so an unused
// aux of -1 sorts before 0, while the parameter ID comes from the description.
int ZZorvanModuleValueComparator::compareElements(ZModuleValue* a, ZModuleValue* b)
{
    auto* first = dynamic_cast<ZZorvanModuleValue*>(a);
    auto* second = dynamic_cast<ZZorvanModuleValue*>(b);
    if (first == nullptr || second == nullptr || first->display == nullptr || second->display == nullptr)
        return 0;
    const ZModuleValueDisplay& one = *first->display;
    const ZModuleValueDisplay& two = *second->display;
    if (const int c = one.ownerName.compare(two.ownerName); c != 0)
        return c;
    if (const int c = one.moduleName.compare(two.moduleName); c != 0)
        return c;
    auto order = [](int x, int y) { return x < y ? -1 : (x > y ? 1 : 0); };
    if (const int c = order(one.channel, two.channel); c != 0)
        return c;
    if (const int c = order(one.aux, two.aux); c != 0)
        return c;
    return order(first->description.parameter, second->description.parameter);
}
