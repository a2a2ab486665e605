/*
 * Converts between protocol messages on the wire and parameter values, driven by the field list of
 * a message description. Going out, ZloadMessageParamID collects the fields' values in
 * valueBuffer, then ZgenerateMessageBuffer encodes them into outputBuffer and fills in the
 * checksum. Coming in, ZinterpretMessageBuffer decodes and checks the bytes into the same
 * valueBuffer, and ZreadMessageProxyParam afterwards moves values from there into a parameter's
 * key attributes and its value. Both directions share one value form, host-order bytes whose size
 * zfixedKind gives for fixed-size types, and both replace the values held before, so an object
 * holds one message at a time.
 */
#include "network/generic/ZGenericMessage.h"

#include "core/ZInputText.h"
#include "core/ZLogger.h"
#include "core/ZNumberText.h"
#include "definitions/generic/ZGenericStringToValueTable.h"
#include "ids/generic/ZDSPGenericParameterID.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

namespace
{
constexpr double zpowers[] = {1.0, 10.0, 100.0, 1000.0, 10000.0, 1e5, 1e6, 1e7, 1e8, 1e9};
// The largest number three base-96 digits can hold, 884735; the encoder clamps to it.
constexpr int zmaxZPInt = 96 * 96 * 96 - 1;

// Scale between a parameter's integer and the real number on the wire. The count is clamped to the
// table, so -1 scales by 1 and 12 scales by 1e9.
double zpowerOf10(int decimals)
{
    return zpowers[juce::jlimit(0, 9, decimals)];
}

bool zisText(int type)
{
    return type == Z_FIELD_ASCII || type == Z_FIELD_QUOTED_ASCII || type == Z_FIELD_DOUBLE_QUOTED_ASCII;
}

bool zisBool(int type)
{
    return type == Z_FIELD_BOOL_TRUE_FALSE || type == Z_FIELD_BOOL_YES_NO || type == Z_FIELD_BOOL_ON_OFF;
}

// Bytes of a type's value form when it has a fixed size; 0 for text, binary, checksum and unknown types.
// A fixed-size field type: its value form's size and the key attribute type code it is stored as.
struct ZFixedKind
{
    // 0 marks a type without a fixed size; callers test for it before they copy.
    unsigned int size;
    // ZreplaceParamIDKeyAttribute compares this with the type stored in the parameter before it
    // overwrites an attribute.
    juce::uint32 attributeCode;
};

// Single source for both the size and the attribute code of a type. Loading, encoding, decoding
// and attribute replacement all size their copies by it, so a new fixed-size type has to be
// entered here first.
ZFixedKind zfixedKind(int type)
{
    using A = ZDeviceGenericParameterID;
    switch (type)
    {
    case Z_FIELD_UINT8:
    case Z_FIELD_ASCII_HEX_BYTE:
    case Z_FIELD_ZP_BYTE:
        return {1, A::ZATTR_UINT8};
    case Z_FIELD_INT8:
        return {1, A::ZATTR_INT8};
    // The one type whose value form and attribute differ in size: one byte, counted from 0,
    // against a 32-bit number counted from 1. That is why the attribute copies treat it apart.
    case Z_FIELD_ZP_DEVICE_ID:
        return {1, A::ZATTR_INT32};
    case Z_FIELD_UINT16:
        return {2, A::ZATTR_UINT16};
    case Z_FIELD_INT16:
        return {2, A::ZATTR_INT16};
    case Z_FIELD_UINT32:
        return {4, A::ZATTR_UINT32};
    case Z_FIELD_FLOAT:
        return {4, A::ZATTR_FLOAT};
    case Z_FIELD_INT32:
    case Z_FIELD_BOOL_TRUE_FALSE:
    case Z_FIELD_BOOL_YES_NO:
    case Z_FIELD_BOOL_ON_OFF:
    case Z_FIELD_ASCII_INT32:
    case Z_FIELD_ZP_INT:
        return {4, A::ZATTR_INT32};
    case Z_FIELD_UINT64:
        return {8, A::ZATTR_UINT64};
    case Z_FIELD_INT64:
        return {8, A::ZATTR_INT64};
    case Z_FIELD_DOUBLE:
    case Z_FIELD_ASCII_DOUBLE:
        return {8, A::ZATTR_DOUBLE};
    default:
        return {0, A::ZATTR_UNKNOWN};
    }
}

unsigned int zvalueSize(int type)
{
    return zfixedKind(type).size;
}

// Relies on the numbering of the field types: whatever lies from Z_FIELD_UINT8 to Z_FIELD_FLOAT is
// decoded as raw bytes of the size in zfixedKind, so a type numbered in between needs an entry
// there.
bool zisBinaryNumber(int type)
{
    return type >= Z_FIELD_UINT8 && type <= Z_FIELD_FLOAT;
}

// Copies n host-order bytes (at most 8) to or from the wire order (big-endian unless littleEndian).
void zcopyOrdered(const unsigned char* from, unsigned char* to, unsigned int n, bool littleEndian)
{
    // The callers' buffers for a single number hold 8 bytes.
    n = std::min(n, 8u);
#if JUCE_LITTLE_ENDIAN
    // On a little-endian host 0x1234 lies in memory as 34 12, so it is reversed for a big-endian
    // field and copied straight for a little-endian one.
    const bool reverse = !littleEndian;
#else
    const bool reverse = littleEndian;
#endif
    for (unsigned int i = 0; i < n; ++i)
        to[i] = reverse ? from[n - 1 - i] : from[i];
}

// Words are in upper case because zequalsIgnoreCase raises only the received text. Any type other
// than the first two gets the on/off pair.
const char* zboolWord(int type, bool set)
{
    switch (type)
    {
    case Z_FIELD_BOOL_TRUE_FALSE:
        return set ? "TRUE" : "FALSE";
    case Z_FIELD_BOOL_YES_NO:
        return set ? "YES" : "NO";
    default:
        return set ? "ON" : "OFF";
    }
}

// The word must be given in upper case, as only the text is folded. Lengths have to agree, so
// "true" matches TRUE but "true " with a trailing blank does not.
bool zequalsIgnoreCase(const unsigned char* text, int length, const char* word)
{
    const int wordLength = (int) std::strlen(word);
    if (length != wordLength)
        return false;
    for (int i = 0; i < length; ++i)
        if (juce::CharacterFunctions::toUpperCase((juce::juce_wchar) text[i]) != (juce::juce_wchar) word[i])
            return false;
    return true;
}

bool zisBlank(unsigned char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Leading decimal integer: blanks, an optional sign, digits up to the first other character; low 32 bits.
juce::int32 zparseDecimal(const unsigned char* text, int length)
{
    int i = 0;
    while (i < length && zisBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < length && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    // Accumulated unsigned, because overflow then wraps where a signed one would be undefined:
    // "4294967297" gives 1. Text without leading digits gives 0, and "-12ab" gives -12.
    juce::uint32 value = 0;
    for (; i < length && text[i] >= '0' && text[i] <= '9'; ++i)
        value = value * 10u + (juce::uint32)(text[i] - '0');
    return (juce::int32)(negative ? 0u - value : value);
}

// Every hexadecimal digit in order, other characters skipped.
juce::uint32 zparseHex(const unsigned char* text, int length)
{
    // "1F" gives 31 and so does "0x1F", since the x is skipped and the leading 0 adds nothing.
    // Beyond eight digits the earliest ones are shifted out.
    juce::uint32 value = 0;
    for (int i = 0; i < length; ++i)
    {
        const int digit = juce::CharacterFunctions::getHexDigitValue((juce::juce_wchar) text[i]);
        if (digit >= 0)
            value = (value << 4) | (juce::uint32) digit;
    }
    return value;
}

// The leading floating-point number of received bytes (0.0 when there is none).
double zparseDouble(const unsigned char* text, int length)
{
    char buffer[ZGenericMessage::C_bufferSize + 1];
    const int n = juce::jmin(length, ZGenericMessage::C_bufferSize);
    // Null bytes and bytes above 0x7F become '?', which keeps the copy valid UTF-8 with its only
    // terminator at the end.
    for (int i = 0; i < n; ++i)
        buffer[i] = text[i] < 0x80 && text[i] != 0 ? (char) text[i] : '?';
    buffer[n] = 0;
    juce::CharPointer_UTF8 p(buffer);
    return ZNumberText::ZreadDouble(p);
}

// A format the field may apply: exactly one conversion of the kind (a double or an int), flags, a width
// and a precision of at most two digits each, and "%%" anywhere.
bool zisSafeFormat(const char* format, bool forDouble)
{
    // The format comes from the protocol description and goes to snprintf with exactly one
    // argument; a conversion of another kind, or a second one, would read an argument that is not
    // there. "%6.2f dB" passes for a double, while "%s", "%*d" and "%d %d" are refused.
    int conversions = 0;
    for (const char* p = format; *p != 0; ++p)
    {
        if (*p != '%')
            continue;
        ++p;
        // A literal percent sign takes no argument, so it is not counted.
        if (*p == '%')
            continue;
        while (*p == '-' || *p == '+' || *p == ' ' || *p == '#' || *p == '0')
            ++p;
        for (int digits = 0; *p >= '0' && *p <= '9'; ++p)
            if (++digits > 2)
                return false;
        if (*p == '.')
        {
            ++p;
            for (int digits = 0; *p >= '0' && *p <= '9'; ++p)
                if (++digits > 2)
                    return false;
        }
        // The l changes nothing for a double, but for an int it would make snprintf expect a wider
        // argument, so there it is refused.
        if (forDouble && *p == 'l')
            ++p;
        // The end of the text is tested first because strchr also finds the terminating null, and
        // the loop would then step past the end.
        if (*p == 0 || std::strchr(forDouble ? "eEfFgGaA" : "diouxX", *p) == nullptr)
            return false;
        ++conversions;
    }
    return conversions == 1;
}

juce::int32 zreadInt32(const unsigned char* bytes)
{
    juce::int32 v;
    // Copied rather than cast, as values lie packed in valueBuffer without alignment.
    std::memcpy(&v, bytes, sizeof(v));
    return v;
}

// Reads 4 bytes for Z_FIELD_FLOAT and 8 for whatever else is passed, so the caller must hold 8
// bytes for the other types.
double zreadNumber(int type, const unsigned char* bytes)
{
    if (type == Z_FIELD_FLOAT)
    {
        float f;
        std::memcpy(&f, bytes, sizeof(f));
        return f;
    }
    double d;
    std::memcpy(&d, bytes, sizeof(d));
    return d;
}

// Converting an out-of-range double to int is undefined, so values are clamped first: 3e9 gives
// 2147483647. NaN fails both range comparisons and needs its own test.
int ztruncateToInt(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= (double) std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (value <= (double) std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return (int) value;
}
} // namespace

ZGenericMessage::ZGenericMessage(const ZGenericMessageDescription* d) : description(d)
{
    // Offsets and lengths run parallel to fieldList, null entries included, so a field's index in
    // the description is also its index here. Without a description both stay empty.
    const size_t fields = description != nullptr ? description->fieldList.size() : 0;
    fieldValueOffset.assign(fields, -1);
    fieldValueLength.assign(fields, 0);
    std::memset(valueBuffer, 0, sizeof(valueBuffer));
    std::memset(outputBuffer, 0, sizeof(outputBuffer));
}

// An offset of -1 is the mark for a field without a value. The old bytes stay in valueBuffer,
// unreachable until overwritten.
void ZGenericMessage::zclearValues()
{
    valueTotal = 0;
    std::fill(fieldValueOffset.begin(), fieldValueOffset.end(), -1);
    std::fill(fieldValueLength.begin(), fieldValueLength.end(), 0u);
}

bool ZGenericMessage::zstoreValue(int field, const unsigned char* bytes, unsigned int length)
{
    // Nothing is recorded for an empty value, so ZgetFieldValue reports an empty text just like an
    // absent one.
    if (length == 0)
        return true;
    // Refused before anything is changed, so the values already stored remain intact.
    if (length > (unsigned int) (C_bufferSize - valueTotal))
        return false;
    std::memmove(valueBuffer + valueTotal, bytes, length);
    fieldValueOffset[(size_t) field] = valueTotal;
    fieldValueLength[(size_t) field] = length;
    valueTotal += (int) length;
    return true;
}

// The pointer leads into valueBuffer and its content holds until the next load or interpretation.
// Null with length 0 means an index out of range or a field without a value.
const unsigned char* ZGenericMessage::ZgetFieldValue(int field, unsigned int& length) const
{
    length = 0;
    if (field < 0 || (size_t) field >= fieldValueOffset.size() || fieldValueOffset[(size_t) field] < 0)
        return nullptr;
    length = fieldValueLength[(size_t) field];
    return valueBuffer + fieldValueOffset[(size_t) field];
}

// ---------------------------------------------------------------------------------------------
// Loading the values of an outgoing message

bool ZGenericMessage::zloadDataValue(const ZDSPGenericParameterID* parameter, int type,
                                     const ZGenericStringToValueTable* table, unsigned char* destination,
                                     unsigned int capacity, unsigned int& count, const juce::var& value)
{
    // Turns one value into the value form of the type at destination. When it does not fit,
    // nothing is written, count stays 0 and the result is false.
    count = 0;
    // Numbers travel as integers scaled by the parameter's decimals: 125 with one decimal stands
    // for 12.5. Only the text types look at the original value again.
    const int n = (int) value;
    const int decimals = parameter != nullptr ? parameter->numOfDecimal : 0;
    auto put = [&](const void* bytes, unsigned int size)
    {
        if (size > capacity)
            return false;
        if (size > 0)
            std::memcpy(destination, bytes, size);
        count = size;
        return true;
    };
    switch (type)
    {
    case Z_FIELD_UINT8:
    case Z_FIELD_INT8:
    case Z_FIELD_ASCII_HEX_BYTE:
    case Z_FIELD_ZP_BYTE:
    {
        // The low 8 bits are kept, the same for signed and unsigned fields: -1 becomes 255 and 300
        // becomes 44.
        const auto v = (juce::uint8) n;
        return put(&v, 1);
    }
    case Z_FIELD_UINT16:
    case Z_FIELD_INT16:
    {
        const auto v = (juce::uint16) n;
        return put(&v, 2);
    }
    case Z_FIELD_UINT32:
    case Z_FIELD_INT32:
    case Z_FIELD_BOOL_TRUE_FALSE:
    case Z_FIELD_BOOL_YES_NO:
    case Z_FIELD_BOOL_ON_OFF:
    case Z_FIELD_ASCII_INT32:
    case Z_FIELD_ZP_INT:
        // The bytes are left in host order; the byte order of the wire is applied only when
        // encoding.
        return put(&n, 4);
    case Z_FIELD_UINT64:
    case Z_FIELD_INT64:
    {
        // Sign-extended from the int, so -1 fills all eight bytes.
        const auto v = (juce::int64) n;
        return put(&v, 8);
    }
    case Z_FIELD_DOUBLE:
    case Z_FIELD_ASCII_DOUBLE:
    {
        const double v = n / zpowerOf10(decimals);
        return put(&v, 8);
    }
    case Z_FIELD_FLOAT:
    {
        const auto v = (float) (n / zpowerOf10(decimals));
        return put(&v, 4);
    }
    case Z_FIELD_ASCII:
    case Z_FIELD_QUOTED_ASCII:
    case Z_FIELD_DOUBLE_QUOTED_ASCII:
    {
        // The table goes first: even a string value is converted to a number and looked up when
        // the field has a table.
        if (table != nullptr)
        {
            const juce::String text = table->ZlookupString(n);
            return put(text.toRawUTF8(), (unsigned int) text.getNumBytesAsUTF8());
        }
        if (value.isString())
        {
            const juce::String text = value.toString();
            return put(text.toRawUTF8(), (unsigned int) text.getNumBytesAsUTF8());
        }
        char text[64];
        // %g drops trailing zeros, so 1250 with two decimals is sent as 12.5.
        const int length = std::snprintf(text, sizeof(text), "%g", n / zpowerOf10(decimals));
        return length > 0 && put(text, (unsigned int) juce::jmin(length, (int) sizeof(text) - 1));
    }
    case Z_FIELD_ZP_DEVICE_ID:
    {
        // Parameters number devices from 1, the value form from 0: device 1 is stored as 0.
        const auto v = (juce::uint8)(n - 1);
        return put(&v, 1);
    }
    default:
        // Binary, checksum and unknown types take no value from here. That is not a failure; the
        // field simply stays without one.
        return true;
    }
}

// Collects the values for one outgoing message; ZgenerateMessageBuffer encodes them afterwards.
// The result is all or nothing: if a value does not fit, the values are cleared and false is
// returned. sequenceNumber belongs to the caller and is advanced here.
bool ZGenericMessage::ZloadMessageParamID(const ZDSPGenericParameterID* parameter,
                                          const juce::Array<juce::var>* proxyValues, const juce::var& value,
                                          const juce::var& dynamicUDPPort, juce::uint32& sequenceNumber)
{
    if (description == nullptr || parameter == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZGenericMessage::ZloadMessageParamID: Null messsage description");
        return false;
    }
    zclearValues();
    int proxyIndex = 0;
    const auto& fields = description->fieldList;
    for (size_t f = 0; f < fields.size(); ++f)
    {
        const auto* field = fields[f].get();
        if (field == nullptr)
            continue;
        const int type = field->FIELD_D_TYPE;
        // Values are written straight to the place where they will be kept; they count as stored
        // only once valueTotal moves past them at the end of the pass.
        unsigned char* cursor = valueBuffer + valueTotal;
        const auto capacity = (unsigned int) (C_bufferSize - valueTotal);
        unsigned int length = 0;
        bool fits = true;
        // The index moves on only at proxy fields, so the second proxy field takes the second
        // proxy value. Fields beyond the end of the array get no proxy value. A source chosen
        // further down overwrites what is loaded here.
        if (proxyValues != nullptr && field->IS_PROXY && proxyIndex < proxyValues->size())
            fits = zloadDataValue(parameter, type, field->stringLookupTable, cursor, capacity, length,
                                  proxyValues->getReference(proxyIndex++));

        // An attribute of the identifier in the field type's value form.
        auto copyAttribute = [&](const juce::Array<unsigned char*>& data, const juce::Array<juce::uint32>& dataLength,
                                 const juce::Array<juce::uint32>& slotLength, int count)
        {
            // Discards a proxy value loaded before, so an attribute takes precedence over it.
            length = 0;
            const int index = field->PARAM_NUM;
            // A parameter with fewer attributes is no error: the field is left without a value and
            // the encoder falls back to zeros or an empty text.
            if (index >= count)
                return true;
            const unsigned char* source = data[index];
            const juce::uint32 stored = dataLength[index];
            if (type == Z_FIELD_BINARY || zisText(type))
                length = stored;
            else if (type == Z_FIELD_ZP_DEVICE_ID)
            {
                // An empty attribute leaves the field without a value; a missing byte of room is a
                // failure.
                if (stored == 0 || capacity < 1)
                    return stored == 0;
                // From the attribute's count from 1 to the wire's count from 0: device 3 goes in
                // as 2.
                cursor[0] = (unsigned char) (source[0] - 1);
                length = 1;
                return true;
            }
            else
            {
                const unsigned int size = zvalueSize(type);
                if (size > capacity)
                    return false;
                // The slot may be shorter than the field's type. Only what the slot holds is read
                // and the rest is zeroed: an 8-byte type on a 4-byte slot gets 4 bytes and 4
                // zeros.
                const unsigned int available = juce::jmin(size, (unsigned int) slotLength[index]);
                std::memcpy(cursor, source, available);
                std::memset(cursor + available, 0, size - available);
                length = size;
                return true;
            }
            if (length > capacity)
                return false;
            if (length > 0)
                std::memcpy(cursor, source, length);
            return true;
        };

        // The first matching source wins. copyAttribute checks only the upper end of the index, so
        // the test for a negative PARAM_NUM has to stay in these conditions.
        if (field->IS_KEY && field->PARAM_NUM >= 0)
            fits = copyAttribute(parameter->keyAttrData, parameter->keyAttrDataLength, parameter->keyAttrSlotLength,
                                 parameter->numOfKeyAttr);
        else if (field->IS_DEVICE_KEY && field->PARAM_NUM >= 0)
            fits = copyAttribute(parameter->deviceAttrData, parameter->deviceAttrDataLength,
                                 parameter->deviceAttrSlotLength, parameter->numOfDeviceAttr);
        else if (field->IS_VALUE)
            fits = zloadDataValue(parameter, type, field->stringLookupTable, cursor, capacity, length, value);
        else if (field->IS_DYNAMIC_UDP_PORT)
            fits = zloadDataValue(parameter, type, field->stringLookupTable, cursor, capacity, length, dynamicUDPPort);
        else if (field->IS_SEQUENCE_NUMBER)
        {
            fits = zloadDataValue(parameter, type, field->stringLookupTable, cursor, capacity, length,
                                  juce::var((int) sequenceNumber));
            // Advances once per sequence field, so two of them in one message carry consecutive
            // numbers. It has moved on even when the message is then refused.
            ++sequenceNumber;
        }
        if (!fits)
        {
            ZLogger::Zlog(ZLOG_ERROR, "ZGenericMessage::ZloadMessageParamID: Message values exceed the buffer");
            zclearValues();
            return false;
        }
        // A checksum can only be computed over the encoded bytes, so nothing is kept for it here.
        if (type == Z_FIELD_CHECKSUM)
            length = 0;
        // A field with an empty value keeps its offset of -1.
        if (length > 0)
        {
            fieldValueOffset[f] = valueTotal;
            fieldValueLength[f] = length;
            valueTotal += (int) length;
        }
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Encoding

void ZGenericMessage::ZChecksum::Zadd(const unsigned char* bytes, int count)
{
    // All three sums are kept up at once because the checksum type is looked at only at the end.
    // The bytes 01 02 give a sum of 3 and an exclusive-or of 3.
    for (int i = 0; i < count; ++i)
    {
        const unsigned char b = bytes[i];
        sum += b;
        xorValue = (juce::uint8)(xorValue ^ b);
        crc = (juce::uint16)(crc ^ b);
        // Bitwise CRC-16, least significant bit first, with the reflected polynomial 0xA001.
        for (int bit = 0; bit < 8; ++bit)
            crc = (juce::uint16)((crc & 1u) != 0 ? (crc >> 1) ^ 0xA001u : crc >> 1);
    }
}

// Used for both sending and checking, so the two agree on layout and padding. The caller provides
// width bytes at field.
void ZGenericMessage::zwriteChecksum(const ZChecksum& checksum, int type, bool littleEndian, unsigned char* field,
                                     int width)
{
    // The cases below write field[0] or field[width - 1], which exist only from a width of 1.
    if (width < 1)
        return;
    // Bytes the chosen type does not fill are sent, and in part compared, as zeros.
    std::memset(field, 0, (size_t) width);
    switch (type)
    {
    case 0:
        // The sum is right-aligned with its highest byte first, whatever byte order the field has:
        // 0x0234 fills two bytes as 02 34 and a single byte as 34.
        for (int i = 0; i < width && i < 4; ++i)
            field[width - 1 - i] = (unsigned char) (checksum.sum >> (8 * i));
        break;
    case 1:
        // Reduced to the range 32 to 127: a sum of 300 gives 44 after the first remainder, 44
        // after the second, and is sent as 76.
        field[0] = (unsigned char) ((checksum.sum % 256u) % 96u + 32u);
        break;
    case 2:
    {
        const auto high = (unsigned char) (checksum.crc >> 8), low = (unsigned char) checksum.crc;
        // The CRC takes the last two bytes of the field: 0x1234 is written 12 34, or 34 12 when
        // little-endian. With a width of 1 only the byte that would come last is written.
        field[width - 1] = littleEndian ? high : low;
        if (width > 1)
            field[width - 2] = littleEndian ? low : high;
        break;
    }
    case 3:
        field[0] = checksum.xorValue;
        break;
    default:
        break;
    }
}

// Appends one field to outputBuffer and moves position past it; false means there was no room. A
// value defined in the description takes precedence over the loaded one.
bool ZGenericMessage::zencodeField(const ZGenericFieldDescription& field, int index, int& position)
{
    const int type = field.FIELD_D_TYPE;
    unsigned int loadedLength = 0;
    const unsigned char* loaded = ZgetFieldValue(index, loadedLength);
    const auto* defined = static_cast<const unsigned char*>(field.definedValue.getData());
    // A length of 0 stands for no defined value from here on.
    const unsigned int definedLength = field.hasDefinedValue ? field.definedValueLength : 0;
    auto room = [&](int n) { return zhasRoom(position, n); };
    auto put = [&](const void* bytes, int n) { return zputBytes(position, bytes, n); };
    auto zeros = [&](int n) { return zputZeros(position, n); };

    // The source of a fixed-size type: the defined value, else the loaded value, else zero.
    unsigned char source[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    const unsigned int size = zvalueSize(type);
    if (size > 0)
    {
        // A size that does not match exactly is passed over: for a 4-byte type a 2-byte defined
        // value yields to the loaded one, and without a loaded one the field is sent as zero.
        if (definedLength == size)
            std::memcpy(source, defined, size);
        else if (loadedLength == size)
            std::memcpy(source, loaded, size);
    }
    // The text (or raw bytes) of binary and text types.
    const unsigned char* text = definedLength > 0 ? defined : loaded;
    const int textLength = (int) (definedLength > 0 ? definedLength : loadedLength);

    switch (type)
    {
    case Z_FIELD_BINARY:
    {
        const int width = juce::jmax(0, field.WIDTH);
        // Cut or filled to the width: 5 bytes in a width of 8 are followed by 3 zeros, and 10
        // bytes lose the last 2.
        const int used = juce::jmin(width, textLength);
        return put(text, used) && zeros(width - used);
    }
    case Z_FIELD_UINT8:
    case Z_FIELD_UINT16:
    case Z_FIELD_UINT32:
    case Z_FIELD_UINT64:
    case Z_FIELD_INT8:
    case Z_FIELD_INT16:
    case Z_FIELD_INT32:
    case Z_FIELD_INT64:
    case Z_FIELD_DOUBLE:
    case Z_FIELD_FLOAT:
    {
        // zcopyOrdered writes into outputBuffer directly and does not check, so the room is tested
        // here.
        if (!room((int) size))
            return false;
        zcopyOrdered(source, outputBuffer + position, size, field.BYTE_ORDER_LE);
        position += (int) size;
        return true;
    }
    case Z_FIELD_BOOL_TRUE_FALSE:
    case Z_FIELD_BOOL_YES_NO:
    case Z_FIELD_BOOL_ON_OFF:
    {
        const char* word = zboolWord(type, zreadInt32(source) != 0);
        return put(word, (int) std::strlen(word));
    }
    case Z_FIELD_ASCII:
    case Z_FIELD_QUOTED_ASCII:
    case Z_FIELD_DOUBLE_QUOTED_ASCII:
    case Z_FIELD_ASCII_HEX_BYTE:
    case Z_FIELD_ASCII_DOUBLE:
    case Z_FIELD_ASCII_INT32:
        return zencodeTextField(field, source, text, textLength, position);
    case Z_FIELD_ZP_INT:
    {
        // Three base-96 digits, each shifted by 32, follow the lead byte 0x12. 10000 is 1 * 9216 +
        // 8 * 96 + 16 and goes out as 0x12, 33, 40, 48. Negative numbers are sent as 0.
        const int v = juce::jlimit(0, zmaxZPInt, zreadInt32(source));
        const unsigned char bytes[4] = {0x12, (unsigned char) ((v / 9216) % 96 + 32),
                                        (unsigned char) ((v / 96) % 96 + 32), (unsigned char) (v % 96 + 32)};
        return put(bytes, 4);
    }
    case Z_FIELD_ZP_BYTE:
    case Z_FIELD_ZP_DEVICE_ID:
    {
        // The same shift by 32 as for the digits: 5 is sent as 37.
        const auto b = (unsigned char) (source[0] + 32);
        return put(&b, 1);
    }
    case Z_FIELD_CHECKSUM:
        // Only reserves the place; ZgenerateMessageBuffer fills it after the other fields are
        // encoded.
        return zeros(juce::jmax(0, field.WIDTH));
    default:
        return true;
    }
}

bool ZGenericMessage::zhasRoom(int position, int n) const
{
    // Compared by subtraction, as position + n could overflow for a large n. A negative n is
    // refused, which also catches a negative width.
    return n >= 0 && n <= C_bufferSize - position;
}

bool ZGenericMessage::zputBytes(int& position, const void* bytes, int n)
{
    if (!zhasRoom(position, n))
        return false;
    // A field without a value arrives here with a null pointer and a length of 0, and memcpy must
    // not be given a null pointer even then.
    if (n > 0)
        std::memcpy(outputBuffer + position, bytes, (size_t) n);
    position += n;
    return true;
}

bool ZGenericMessage::zputZeros(int& position, int n)
{
    if (!zhasRoom(position, n))
        return false;
    std::memset(outputBuffer + position, 0, (size_t) n);
    position += n;
    return true;
}

// A field sent as text: a text (quoted or not, fixed width or terminated), a hex byte or a
// formatted number, from the fixed-size source or the text.
bool ZGenericMessage::zencodeTextField(const ZGenericFieldDescription& field, const unsigned char* source,
                                       const unsigned char* text, int textLength, int& position)
{
    const int type = field.FIELD_D_TYPE;
    auto put = [&](const void* bytes, int n) { return zputBytes(position, bytes, n); };
    auto zeros = [&](int n) { return zputZeros(position, n); };
    switch (type)
    {
    case Z_FIELD_ASCII:
    case Z_FIELD_QUOTED_ASCII:
    case Z_FIELD_DOUBLE_QUOTED_ASCII:
    {
        // WIDTH counts the quotes, so they are taken off before the text is fitted.
        const int quotes = type == Z_FIELD_ASCII ? 0 : 2;
        const unsigned char quote = type == Z_FIELD_QUOTED_ASCII ? 0x27 : 0x22;
        if (field.fixedWidth)
        {
            // Too narrow for both quotes: the place is filled with zeros to keep the following
            // fields at their positions.
            if (field.WIDTH < quotes)
                return zeros(field.WIDTH);
            const int inner = field.WIDTH - quotes;
            const int used = juce::jmin(inner, textLength);
            // The padding goes inside the quotes: abc, quoted in a width of 8, is a quote, abc,
            // three zeros and the closing quote.
            return (quotes == 0 || put(&quote, 1)) && put(text, used) && zeros(inner - used) &&
                   (quotes == 0 || put(&quote, 1));
        }
        // Without a fixed width the text goes out whole, and the terminator follows the closing
        // quote.
        return (quotes == 0 || put(&quote, 1)) && put(text, textLength) && (quotes == 0 || put(&quote, 1)) &&
               (!field.WRITE_TERM || put(&field.TERM_BYTE, 1));
    }
    case Z_FIELD_ASCII_HEX_BYTE:
    {
        const char digits[] = "0123456789abcdef";
        // High half first and in lower case: 0x2F becomes 2f.
        const char hex[2] = {digits[source[0] >> 4], digits[source[0] & 0x0F]};
        return put(hex, 2);
    }
    case Z_FIELD_ASCII_DOUBLE:
    case Z_FIELD_ASCII_INT32:
    {
        const bool isDouble = type == Z_FIELD_ASCII_DOUBLE;
        const char* format = isDouble ? "%g" : "%d";
        // A format applies only to fixed-width fields and must itself produce WIDTH characters,
        // since nothing here pads or cuts the result: for a width of 5, "%05d" turns 42 into
        // 00042. A format that is refused falls back to the plain one.
        if (field.fixedWidth && field.STR_FORMAT.isNotEmpty() && zisSafeFormat(field.STR_FORMAT.toRawUTF8(), isDouble))
            format = field.STR_FORMAT.toRawUTF8();
        char formatted[256];
        const int length = isDouble ? std::snprintf(formatted, sizeof(formatted), format, zreadNumber(type, source))
                                    : std::snprintf(formatted, sizeof(formatted), format, zreadInt32(source));
        if (length < 0)
            return true;
        // snprintf returns the length the full text would have had, so it is limited to what the
        // array holds.
        return put(formatted, juce::jmin(length, (int) sizeof(formatted) - 1));
    }
    default:
        return true;
    }
}

// Encodes the loaded values field by field. The result points to outputBuffer and is overwritten
// by the next call; on failure it is null with length 0. The values are not used up, so the same
// message can be generated again.
const unsigned char* ZGenericMessage::ZgenerateMessageBuffer(unsigned int& length)
{
    length = 0;
    if (description == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZGenericMessage::ZgenerateMessageBuffer: Null messsage description");
        return nullptr;
    }
    outputLength = 0;
    ZChecksum checksum;
    const ZGenericFieldDescription* checksumField = nullptr;
    int checksumPosition = 0;
    int position = 0;
    const auto& fields = description->fieldList;
    for (size_t f = 0; f < fields.size(); ++f)
    {
        const auto* field = fields[f].get();
        if (field == nullptr)
            continue;
        const int start = position;
        if (!zencodeField(*field, (int) f, position))
        {
            ZLogger::Zlog(ZLOG_ERROR, "ZGenericMessage::ZgenerateMessageBuffer: Message exceeds the buffer");
            return nullptr;
        }
        // The checksum field itself never enters the sums. If a description has several, the last
        // one is filled in and the earlier ones stay zero.
        if (field->FIELD_D_TYPE == Z_FIELD_CHECKSUM)
        {
            checksumField = field;
            checksumPosition = start;
        }
        else if (field->CS_REQ)
            checksum.Zadd(outputBuffer + start, position - start);
    }
    // Done after the loop because fields behind the checksum may count towards it too.
    if (checksumField != nullptr)
        zwriteChecksum(checksum, checksumField->CS_TYPE, checksumField->BYTE_ORDER_LE, outputBuffer + checksumPosition,
                       juce::jmax(0, checksumField->WIDTH));
    outputLength = position;
    length = (unsigned int) position;
    return outputBuffer;
}

// ---------------------------------------------------------------------------------------------
// Decoding

// One field being decoded: its description, its value's index and its defined value.
struct ZGenericMessage::FieldDecode
{
    const ZGenericFieldDescription& field;
    int index;
    int type;
    const unsigned char* defined;
    // 0 when the field defines no value, whatever definedValue holds.
    unsigned int definedLength;
};

// A received value of a fixed size: kept as received when the field defines no value of that
// size, else checked against the defined value (when the field validates) and the defined one kept.
bool ZGenericMessage::zkeepFixedValue(const FieldDecode& decode, const unsigned char* received, unsigned int size,
                                      bool numeric)
{
    // With 5 defined and 7 received, a validating field refuses the message, while one that does
    // not validate stores 5.
    if (decode.definedLength != size)
        return zstoreValue(decode.index, received, size);
    if (decode.field.VALIDATE)
    {
        if (numeric)
        {
            // Floating-point values are compared as numbers, not as bytes, so -0.0 agrees with
            // 0.0, and a NaN agrees with nothing.
            const int numberType = decode.type == Z_FIELD_FLOAT ? Z_FIELD_FLOAT : Z_FIELD_DOUBLE;
            const double a = zreadNumber(numberType, received);
            const double b = zreadNumber(numberType, decode.defined);
            if (!(a == b))
                return false;
        }
        else if (std::memcmp(received, decode.defined, size) != 0)
            return false;
    }
    return zstoreValue(decode.index, decode.defined, size);
}

// Reads one field at position, stores its value and moves position past it. False refuses the
// whole message: the data is too short, a validated value differs or the values do not fit.
bool ZGenericMessage::zdecodeField(const ZGenericFieldDescription& field, int index, const unsigned char* data,
                                   int count, int& position)
{
    const int type = field.FIELD_D_TYPE;
    const FieldDecode decode{field, index, type, static_cast<const unsigned char*>(field.definedValue.getData()),
                             field.hasDefinedValue ? field.definedValueLength : 0};
    const unsigned int definedLength = decode.definedLength;
    const int remaining = count - position;
    const unsigned char* at = data + position;

    if (zisBinaryNumber(type))
    {
        const unsigned int size = zvalueSize(type);
        if ((int) size > remaining)
            return false;
        unsigned char host[8];
        zcopyOrdered(at, host, size, field.BYTE_ORDER_LE);
        position += (int) size;
        return zkeepFixedValue(decode, host, size, type == Z_FIELD_DOUBLE || type == Z_FIELD_FLOAT);
    }
    if (type == Z_FIELD_BINARY)
    {
        const int width = juce::jmax(0, field.WIDTH);
        if (width > remaining)
            return false;
        position += width;
        // Without a defined value the received bytes are kept as they are.
        if (definedLength == 0)
            return zstoreValue(index, at, (unsigned int) width);
        unsigned char padded[C_bufferSize];
        // The defined bytes are cut or zero-filled to the width exactly as zencodeField sends
        // them, so both sides of the comparison have the same shape.
        const int used = juce::jmin(width, (int) definedLength);
        std::memcpy(padded, decode.defined, (size_t) used);
        std::memset(padded + used, 0, (size_t) (width - used));
        if (field.VALIDATE && std::memcmp(padded, at, (size_t) width) != 0)
            return false;
        return zstoreValue(index, padded, (unsigned int) width);
    }
    if (zisBool(type) || zisText(type) || type == Z_FIELD_ASCII_HEX_BYTE || type == Z_FIELD_ASCII_DOUBLE ||
        type == Z_FIELD_ASCII_INT32)
        return zdecodeTextField(decode, at, remaining, position);
    switch (type)
    {
    case Z_FIELD_ZP_INT:
    {
        if (remaining < 4)
            return false;
        // Reverses the encoding and skips the lead byte: 33, 40, 48 give 1 * 9216 + 8 * 96 + 16 =
        // 10000.
        const juce::int32 received = (at[1] - 32) * 9216 + (at[2] - 32) * 96 + (at[3] - 32);
        position += 4;
        return zkeepFixedValue(decode, reinterpret_cast<const unsigned char*>(&received), 4, false);
    }
    case Z_FIELD_ZP_BYTE:
    case Z_FIELD_ZP_DEVICE_ID:
    {
        if (remaining < 1)
            return false;
        // 37 gives 5. A device number stays counted from 0 here; 1 is added only when it moves
        // into a parameter.
        const auto received = (unsigned char) (at[0] - 32);
        position += 1;
        return zkeepFixedValue(decode, &received, 1, false);
    }
    case Z_FIELD_CHECKSUM:
    {
        const int width = juce::jmax(0, field.WIDTH);
        if (width > remaining)
            return false;
        // Only stepped over; ZinterpretMessageBuffer compares it once the sums are complete.
        position += width;
        return true;
    }
    default:
        // An unknown type takes no bytes and does not refuse the message.
        return true;
    }
}

// A field sent as text (a bool word, a text, a hex byte, a decimal number): WIDTH bytes, or up to
// the terminator (consumed with READ_TERM).
bool ZGenericMessage::zdecodeTextField(const FieldDecode& decode, const unsigned char* text, int remaining,
                                       int& position)
{
    const auto& field = decode.field;
    const int type = decode.type;
    const unsigned int definedLength = decode.definedLength;
    // Stays 0, with nothing consumed, for a field that has neither a fixed width nor a negative
    // WIDTH.
    int textLength = 0;
    if (field.fixedWidth)
    {
        if (field.WIDTH > remaining)
            return false;
        textLength = field.WIDTH;
        position += textLength;
    }
    else if (field.WIDTH < 0)
    {
        // Without a terminator in the data the text runs to the end. For 12;34 with ';' as
        // terminator the text is 12, and the next field starts at 3 when the terminator is
        // consumed, else at 2, on the terminator.
        while (textLength < remaining && text[textLength] != field.TERM_BYTE)
            ++textLength;
        position += textLength;
        if (textLength < remaining && field.READ_TERM)
            ++position;
    }
    if (zisBool(type))
    {
        // Whatever is not the type's true word counts as 0, an empty text included.
        const juce::int32 received = zequalsIgnoreCase(text, textLength, zboolWord(type, true)) ? 1 : 0;
        return zkeepFixedValue(decode, reinterpret_cast<const unsigned char*>(&received), 4, false);
    }
    if (zisText(type))
    {
        if (definedLength == 0)
            return zstoreValue(decode.index, text, (unsigned int) textLength);
        unsigned char expected[C_bufferSize];
        int expectedLength;
        if (field.fixedWidth)
        {
            // The defined text is extended with zeros to the width, which is how an unquoted
            // fixed-width text is sent.
            expectedLength = textLength;
            const int used = juce::jmin(textLength, (int) definedLength);
            std::memcpy(expected, decode.defined, (size_t) used);
            std::memset(expected + used, 0, (size_t) (textLength - used));
        }
        else
        {
            expectedLength = juce::jmin(textLength, (int) definedLength);
            std::memcpy(expected, decode.defined, (size_t) expectedLength);
        }
        if (field.VALIDATE && (expectedLength != textLength || std::memcmp(expected, text, (size_t) textLength) != 0))
            return false;
        return zstoreValue(decode.index, expected, (unsigned int) expectedLength);
    }
    if (type == Z_FIELD_ASCII_HEX_BYTE)
    {
        // The last two hexadecimal digits decide; earlier ones fall away in the cast.
        const auto received = (unsigned char) zparseHex(text, textLength);
        return zkeepFixedValue(decode, &received, 1, false);
    }
    if (type == Z_FIELD_ASCII_DOUBLE)
    {
        const double received = zparseDouble(text, textLength);
        return zkeepFixedValue(decode, reinterpret_cast<const unsigned char*>(&received), 8, true);
    }
    const juce::int32 received = zparseDecimal(text, textLength);
    return zkeepFixedValue(decode, reinterpret_cast<const unsigned char*>(&received), 4, false);
}

// Decodes a received message into valueBuffer for ZreadMessageProxyParam and ZgetFieldValue. After
// a false result some values may already be stored, so the result has to be checked before they
// are used.
bool ZGenericMessage::ZinterpretMessageBuffer(const void* data, int count)
{
    if (description == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZGenericMessage::ZinterpretMessageBuffer: Null messsage description");
        return false;
    }
    zclearValues();
    const auto& fields = description->fieldList;
    // No data or no fields counts as read, and leaves all fields without a value.
    if (data == nullptr || count < 1 || fields.empty())
        return true;
    const auto* bytes = static_cast<const unsigned char*>(data);
    ZChecksum checksum;
    const ZGenericFieldDescription* checksumField = nullptr;
    int checksumPosition = 0;
    int position = 0;
    size_t f = 0;
    // Ends with the data or with the fields, whichever is first; f carries over into the next
    // loop. Bytes left after the last field are ignored.
    for (; f < fields.size() && position < count; ++f)
    {
        const auto* field = fields[f].get();
        if (field == nullptr)
            continue;
        const int start = position;
        if (!zdecodeField(*field, (int) f, bytes, count, position))
            return false;
        if (field->FIELD_D_TYPE == Z_FIELD_CHECKSUM)
        {
            checksumField = field;
            checksumPosition = start;
        }
        else if (field->CS_REQ)
            checksum.Zadd(bytes + start, position - start);
    }
    // The data ended: a validated or checksum field it does not hold refuses the message.
    for (; f < fields.size(); ++f)
    {
        const auto* field = fields[f].get();
        if (field != nullptr &&
            ((field->VALIDATE && field->hasDefinedValue) || field->FIELD_D_TYPE == Z_FIELD_CHECKSUM))
            return false;
    }
    if (checksumField == nullptr)
        return true;
    const int type = checksumField->CS_TYPE;
    const int width = juce::jmax(0, checksumField->WIDTH);
    // zwriteChecksum computes nothing for other types, and a width of 0 leaves nothing to compare,
    // so the message is accepted as decoded.
    if (type < 0 || type > 3 || width == 0)
        return true;
    unsigned char expected[C_bufferSize];
    zwriteChecksum(checksum, type, checksumField->BYTE_ORDER_LE, expected, width);
    // Types 1 and 3 fill only the first byte, so further bytes of the field are not compared; the
    // others are compared over the whole width, leading zeros included.
    const int compared = (type == 1 || type == 3) ? 1 : width;
    return std::memcmp(expected, bytes + checksumPosition, (size_t) compared) == 0;
}

// ---------------------------------------------------------------------------------------------
// Received values into parameters

void ZGenericMessage::zreadDataValue(int type, int decimals, const ZGenericStringToValueTable* table,
                                     const unsigned char* bytes, unsigned int count, juce::var& value)
{
    // The counterpart of zloadDataValue. When bytes are missing or too few, value keeps what it
    // held, so the caller's content survives.
    if (bytes == nullptr)
        return;
    const unsigned int size = zvalueSize(type);
    if (size > 0 && count < size)
        return;
    switch (type)
    {
    case Z_FIELD_UINT8:
    case Z_FIELD_ASCII_HEX_BYTE:
    case Z_FIELD_ZP_BYTE:
        value = (int) bytes[0];
        break;
    case Z_FIELD_INT8:
        // The cast to a signed byte first makes 0xFF read as -1, where the unsigned types above
        // give 255.
        value = (int) (juce::int8) bytes[0];
        break;
    case Z_FIELD_UINT16:
    case Z_FIELD_INT16:
    {
        juce::uint16 v;
        std::memcpy(&v, bytes, 2);
        value = type == Z_FIELD_UINT16 ? (int) v : (int) (juce::int16) v;
        break;
    }
    case Z_FIELD_UINT32:
    case Z_FIELD_INT32:
    case Z_FIELD_BOOL_TRUE_FALSE:
    case Z_FIELD_BOOL_YES_NO:
    case Z_FIELD_BOOL_ON_OFF:
    case Z_FIELD_ASCII_INT32:
    case Z_FIELD_ZP_INT:
        value = zreadInt32(bytes);
        break;
    case Z_FIELD_UINT64:
    case Z_FIELD_INT64:
    {
        juce::int64 v;
        std::memcpy(&v, bytes, 8);
        value = v;
        break;
    }
    case Z_FIELD_DOUBLE:
    case Z_FIELD_ASCII_DOUBLE:
    case Z_FIELD_FLOAT:
        // Back to the scaled integer, cut towards zero: with one decimal 12.57 becomes 125 and
        // -12.57 becomes -125. Results outside the int range are clamped.
        value = ztruncateToInt(std::trunc(zreadNumber(type, bytes) * zpowerOf10(decimals)));
        break;
    case Z_FIELD_ASCII:
    case Z_FIELD_QUOTED_ASCII:
    case Z_FIELD_DOUBLE_QUOTED_ASCII:
    {
        const juce::String text = ZInputText::ZdecodeText(bytes, count);
        if (table != nullptr)
        {
            int found = 0;
            // A text the table does not know is reported as 0.
            value = table->ZlookupValue(text, found) ? found : 0;
        }
        else
            value = text;
        break;
    }
    case Z_FIELD_ZP_DEVICE_ID:
        value = (int) bytes[0] + 1;
        break;
    default:
        break;
    }
}

// Overwrites one existing key attribute with a decoded value. Binary and text go through
// ZreplaceKeyAttr; numbers are written in place, and only when the attribute exists with the
// matching type. On a mismatch the attribute is left unchanged without a report.
void ZGenericMessage::ZreplaceParamIDKeyAttribute(ZDSPGenericParameterID* parameter, int type, unsigned int index,
                                                  const unsigned char* bytes, unsigned int count)
{
    if (parameter == nullptr || bytes == nullptr)
        return;
    if (type == Z_FIELD_BINARY)
    {
        parameter->ZreplaceKeyAttr(index, bytes, count);
        return;
    }
    if (zisText(type))
    {
        parameter->ZreplaceKeyAttr(index, ZInputText::ZdecodeText(bytes, count));
        return;
    }
    const auto kind = zfixedKind(type);
    const juce::uint32 code = kind.attributeCode;
    const unsigned int size = kind.size;
    if (size == 0)
        return;
    if (index >= (unsigned int) parameter->numOfKeyAttr || parameter->keyAttrType[(int) index] != code || count < size)
        return;
    unsigned char* target = parameter->keyAttrData[(int) index];
    if (type == Z_FIELD_ZP_DEVICE_ID)
    {
        // One byte counted from 0 becomes the 32-bit number counted from 1, so 2 is stored as 3.
        // The type check above has made sure that the attribute is a 32-bit integer.
        const juce::int32 number = (juce::int32) bytes[0] + 1;
        std::memcpy(target, &number, 4);
        return;
    }
    // Written in place, so the slot has to be large enough; a smaller one is left as it was.
    if (parameter->keyAttrSlotLength[(int) index] >= size)
        std::memcpy(target, bytes, size);
}

// Applies one proxy description to the message decoded last: first the key attributes, then the
// value. True means only that the arguments were usable; attributes and value keep their content
// where the message has nothing for them.
bool ZGenericMessage::ZreadMessageProxyParam(const ZGenericProxyParamDescription* proxy,
                                             ZDSPGenericParameterID* parameter, juce::var& value) const
{
    if (proxy == nullptr || parameter == nullptr || description == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZGenericMessage::ZreadMessageProxyParam: Null messsage description");
        return false;
    }
    const auto& fields = description->fieldList;
    const int fieldCount = (int) fields.size();
    for (int i = 0; i < proxy->KEY_FIELDS.size(); ++i)
    {
        // The position in KEY_FIELDS is the index of the key attribute. The entry is the field to
        // take it from, or negative when the description holds the value itself.
        const int f = proxy->KEY_FIELDS[i];
        const unsigned char* bytes = nullptr;
        unsigned int length = 0;
        int type = Z_FIELD_UNKNOW_TYPE;
        if (f >= 0)
        {
            if (f >= fieldCount)
                continue;
            bytes = ZgetFieldValue(f, length);
            type = fields[(size_t) f] != nullptr ? fields[(size_t) f]->FIELD_D_TYPE : (int) Z_FIELD_UNKNOW_TYPE;
        }
        else
        {
            // The hard-coded lists run parallel under index h. The first entry for this attribute
            // with a width other than 0 is used.
            for (int h = 0; h < proxy->paramKeyNumList.size(); ++h)
                if (proxy->paramKeyNumList[h] == i && proxy->valueWidthList[h] != 0)
                {
                    const auto& hardcoded = proxy->hardcodedValueList[(size_t) h];
                    bytes = static_cast<const unsigned char*>(hardcoded.getData());
                    // The stated width may exceed the bytes held, so the smaller of the two
                    // counts.
                    length = (unsigned int) juce::jmin((size_t) proxy->valueWidthList[h], hardcoded.getSize());
                    type = proxy->dataTypeList[h];
                    break;
                }
        }
        if (bytes != nullptr && length > 0)
            ZreplaceParamIDKeyAttribute(parameter, type, (unsigned int) i, bytes, length);
    }
    const int v = proxy->VALUE_FIELD;
    if (v >= 0 && v < fieldCount && fields[(size_t) v] != nullptr)
    {
        unsigned int length = 0;
        const unsigned char* bytes = ZgetFieldValue(v, length);
        if (bytes != nullptr && length > 0)
        {
            const auto& field = *fields[(size_t) v];
            // The decimals come from the field here, whereas sending uses those of the parameter.
            zreadDataValue(field.FIELD_D_TYPE, field.VALUE_NUM_DEC, field.stringLookupTable, bytes, length, value);
            // Picks a bit group out of the number: 0xA5 with mask 0xF0 and shift 4 gives 10. It
            // works unsigned so that zeros move in from the top, and the remainder keeps the shift
            // below the 32 bits of the type, from where it would be undefined.
            if (proxy->VALUE_BIT_MASK != 0)
                value = (int) (((juce::uint32)(int) value & proxy->VALUE_BIT_MASK) >> (proxy->VALUE_BIT_SHIFT % 32));
        }
    }
    return true;
}
