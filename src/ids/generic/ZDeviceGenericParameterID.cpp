/*
 * Stores typed values one after another in a single heap buffer, renders them as text and moves
 * them to and from XML. An added value goes through zappend to zappendSlot, which makes room with
 * zgrowSlotBuffer, copies the bytes and extends four parallel arrays. A replacement goes through
 * zreplaceSlot and zshiftSlotBuffer, which moves the entries behind it. The arrays, the entry
 * count and the used length describe the same entries and must change together. The start pointers
 * refer into the buffer, so they have to be rebuilt whenever the buffer or a slot length changes.
 */
#include "ids/generic/ZDeviceGenericParameterID.h"

#include "core/ZInputText.h"
#include "core/ZNumberText.h"
#include "core/ZXMLAttributes.h"
#include "core/ZXMLUtility.h"
#include "ids/ZDSPParameterID.h"

#include <cstdio>
#include <cstring>

// The templated ZaddDeviceAttr stores ZtypedAttrCode as the entry's type, while the switches here
// test ZAttrType, so a mismatch would make values read back as another type. The size check on
// bool matters because the template stores sizeof(T) bytes and zvalueWidth counts one for a bool.
static_assert(ZtypedAttrCode<unsigned char> == ZDeviceGenericParameterID::ZATTR_UINT8 &&
                  ZtypedAttrCode<unsigned short> == ZDeviceGenericParameterID::ZATTR_UINT16 &&
                  ZtypedAttrCode<unsigned int> == ZDeviceGenericParameterID::ZATTR_UINT32 &&
                  ZtypedAttrCode<unsigned long long> == ZDeviceGenericParameterID::ZATTR_UINT64 &&
                  ZtypedAttrCode<signed char> == ZDeviceGenericParameterID::ZATTR_INT8 &&
                  ZtypedAttrCode<short> == ZDeviceGenericParameterID::ZATTR_INT16 &&
                  ZtypedAttrCode<int> == ZDeviceGenericParameterID::ZATTR_INT32 &&
                  ZtypedAttrCode<long long> == ZDeviceGenericParameterID::ZATTR_INT64 &&
                  ZtypedAttrCode<double> == ZDeviceGenericParameterID::ZATTR_DOUBLE &&
                  ZtypedAttrCode<bool> == ZDeviceGenericParameterID::ZATTR_BOOL &&
                  ZtypedAttrCode<float> == ZDeviceGenericParameterID::ZATTR_FLOAT && sizeof(bool) == 1,
              "the number codes are the attribute type codes");

// Indexed directly by type code, so the order must follow ZAttrType: entry 10 is the caption of
// ZATTR_DOUBLE.
const juce::String ZDeviceGenericParameterID::C_paramTypeName[C_numOfParamType] = {"Unknown",
                                                                                   "Binary Data (Hex)",
                                                                                   "Unsigned 8 bit Integer",
                                                                                   "Unsigend 16 bit Integer",
                                                                                   "Unsigned 32 bit Integer",
                                                                                   "Unsigned 64 bit Integer",
                                                                                   "Signed 8 bit Integer",
                                                                                   "Signed 16 bit Integer",
                                                                                   "Signed 32 bit Integer",
                                                                                   "Signed 64 bit Integer",
                                                                                   "Double",
                                                                                   "Boolean (0/1)",
                                                                                   "String",
                                                                                   "Float 32 bit"};
const juce::String ZDeviceGenericParameterID::C_attrTypeTag("T");
const juce::String ZDeviceGenericParameterID::C_attrValueTag("V");
const juce::String ZDeviceGenericParameterID::C_elementTag("DEV_ATTR");

namespace
{
// Attribute names used when loading. They must equal C_attrTypeTag and C_attrValueTag, which the
// writer uses, or saved lists would not load again.
const juce::String zattrTypeName("T");
const juce::String zattrValueName("V");

juce::uint32 zroundUp4(juce::uint32 length)
{
    // Adds 3 and clears the two low bits: 5 gives 8, 8 stays 8 and 0 stays 0. The sum is taken in
    // 64 bits so that it cannot wrap; zappendSlot and zreplaceSlot have already held the length to
    // maxSize.
    return (juce::uint32)(((juce::uint64) length + 3u) & ~(juce::uint64) 3u);
}

// Bytes of the value proper for the fixed-width codes; 0 for the others.
juce::uint32 zvalueWidth(juce::uint32 code)
{
    switch (code)
    {
    case ZDeviceGenericParameterID::ZATTR_UINT8:
    case ZDeviceGenericParameterID::ZATTR_INT8:
    case ZDeviceGenericParameterID::ZATTR_BOOL:
        return 1;
    case ZDeviceGenericParameterID::ZATTR_UINT16:
    case ZDeviceGenericParameterID::ZATTR_INT16:
        return 2;
    case ZDeviceGenericParameterID::ZATTR_UINT32:
    case ZDeviceGenericParameterID::ZATTR_INT32:
    case ZDeviceGenericParameterID::ZATTR_FLOAT:
        return 4;
    case ZDeviceGenericParameterID::ZATTR_UINT64:
    case ZDeviceGenericParameterID::ZATTR_INT64:
    case ZDeviceGenericParameterID::ZATTR_DOUBLE:
        return 8;
    default:
        return 0;
    }
}

// A fixed-width value read from the entry, zero-extended when the entry holds fewer bytes.
template <typename T>
T zreadValue(const unsigned char* data, juce::uint32 length)
{
    T value{};
    // The smaller of the two sizes bounds the copy, so a short entry is not read past its end and
    // a long one cannot overrun value. On a little-endian host the two bytes 01 02 read as a 32
    // bit integer give 0x0201.
    if (data != nullptr)
        std::memcpy(&value, data, juce::jmin((size_t) length, sizeof(T)));
    return value;
}

juce::String zformatGeneral(double value)
{
    char text[40];
    // %g keeps at most six significant digits and drops trailing zeros: 0.5 gives "0.5" and
    // 1234567 gives "1.23457e+06".
    std::snprintf(text, sizeof(text), "%g", value);
    return text;
}
} // namespace

ZDeviceGenericParameterID::ZDeviceGenericParameterID()
{
    deviceAttrBuffer.calloc(C_bufferStep);
    deviceAttrBufferSize = C_bufferStep;
}

// Copying is written by hand because the start pointers must refer to this object's own buffer.
// Delegating to the default constructor first gives the copy a valid buffer, which
// ZcopyFromDeviceIDObject replaces only when the capacities differ.
ZDeviceGenericParameterID::ZDeviceGenericParameterID(const ZDeviceGenericParameterID& other)
    : ZDeviceGenericParameterID()
{
    ZcopyFromDeviceIDObject(&other);
}

ZDeviceGenericParameterID& ZDeviceGenericParameterID::operator=(const ZDeviceGenericParameterID& other)
{
    ZcopyFromDeviceIDObject(&other);
    return *this;
}

ZDeviceGenericParameterID::~ZDeviceGenericParameterID() = default;

// ---------------------------------------------------------------------------------------------
// Append and replace

void ZDeviceGenericParameterID::ZaddDeviceAttr(const unsigned char* data, unsigned int length)
{
    // Null data counts as length 0 and still appends an entry. Its slot takes no bytes, so it
    // shares its start address with the entry that follows.
    zappend(ZATTR_BINARY, data, data != nullptr ? length : 0);
}
void ZDeviceGenericParameterID::ZaddDeviceAttr(const juce::String& text)
{
    // The byte count leaves out the terminating zero. "abcd" fills its 4 byte slot completely with
    // no zero behind it, so readers must go by deviceAttrDataLength.
    zappend(ZATTR_STRING, text.toRawUTF8(), (juce::uint32) text.getNumBytesAsUTF8());
}

void ZDeviceGenericParameterID::ZreplaceDeviceAttr(unsigned int index, const unsigned char* data, unsigned int length)
{
    // Null data empties the entry: its slot shrinks to 0 bytes, but the entry keeps its index and
    // type.
    zreplace(index, ZATTR_BINARY, data, data != nullptr ? length : 0);
}

void ZDeviceGenericParameterID::ZreplaceDeviceAttr(unsigned int index, const juce::String& text)
{
    zreplace(index, ZATTR_STRING, text.toRawUTF8(), (juce::uint32) text.getNumBytesAsUTF8());
}

// Binary and text depend on valueLength, the fixed-width codes ignore it. Five binary bytes take
// 8, a 16 bit integer takes 4 and a double takes 8.
juce::uint32 ZDeviceGenericParameterID::ZgetSlotLength(juce::uint32 code, juce::uint32 valueLength)
{
    if (code == ZATTR_BINARY || code == ZATTR_STRING)
        return zroundUp4(valueLength);
    const auto width = zvalueWidth(code);
    return width == 0 ? 0 : (width == 8 ? 8 : 4);
}

void ZDeviceGenericParameterID::zappend(juce::uint32 code, const void* data, juce::uint32 length)
{
    zappendSlot(zdeviceSlotBuffer(), code, data, length);
}

void ZDeviceGenericParameterID::zreplace(unsigned int index, juce::uint32 code, const void* data, juce::uint32 length)
{
    zreplaceSlot(zdeviceSlotBuffer(), index, code, data, length);
}

// ---------------------------------------------------------------------------------------------
// Buffer

bool ZDeviceGenericParameterID::zappendSlot(ZSlotBuffer b, juce::uint32 code, const void* data, juce::uint32 length)
{
    // Must come before ZgetSlotLength, since rounding a length close to the 32 bit limit would
    // wrap to 0.
    if (length > b.maxSize)
        return false;
    const juce::uint32 slot = ZgetSlotLength(code, length);
    // The new slot begins at the end of the used bytes. zgrowSlotBuffer takes cursor by reference
    // and moves it along if the buffer is reallocated.
    unsigned char* cursor = b.buffer.get() + b.length;
    if (!zgrowSlotBuffer(b, cursor, slot))
        return false;
    // A code without a slot size gets slot 0, so no bytes are stored, yet the entry is recorded
    // with its code and a length of 0.
    const juce::uint32 stored = juce::jmin(length, slot);
    if (stored > 0 && data != nullptr)
        std::memcpy(cursor, data, stored);
    // The padding is cleared explicitly because the space may hold bytes of earlier entries:
    // ZclearData and a shrinking replace leave old content behind.
    if (slot > length)
        std::memset(cursor + length, 0, slot - length);

    // From here nothing can be refused, so the arrays and the count grow together. The members of
    // b are references, so these writes reach the owner although b itself is passed by value.
    b.type.add(code);
    b.starts.add(cursor);
    b.dataLength.add(stored);
    b.slotLength.add(slot);
    b.length += slot;
    ++b.numOfEntries;
    return true;
}

bool ZDeviceGenericParameterID::zreplaceSlot(ZSlotBuffer b, unsigned int index, juce::uint32 code, const void* data,
                                             juce::uint32 length)
{
    // The index is tested first so that the type array is read only for an existing entry. The
    // code test keeps a text from overwriting a binary entry and the other way round.
    if (index >= (unsigned int) b.numOfEntries || b.type[(int) index] != code || length > b.maxSize)
        return false;
    // Rounds the length directly instead of asking ZgetSlotLength, which fits the variable-length
    // codes 1 and 12 that the ZreplaceDeviceAttr methods pass.
    const juce::uint32 newSlot = zroundUp4(length);
    // Makes the slot fit before any byte is written. Going from 3 bytes to 6 widens the slot from
    // 4 to 8 and moves the later entries by 4; on failure the old value is still whole.
    if (!zshiftSlotBuffer(b, index, b.slotLength[(int) index], newSlot))
        return false;
    // Read only after the shift, because growing may have moved the buffer.
    unsigned char* start = b.starts[(int) index];
    if (length > 0)
        std::memcpy(start, data, length);
    if (newSlot > length)
        std::memset(start + length, 0, newSlot - length);
    // Only the value length is left to set; zshiftSlotBuffer has already updated the slot length
    // and the used length.
    b.dataLength.set((int) index, length);
    return true;
}

void ZDeviceGenericParameterID::zrecomputeSlotStarts(ZSlotBuffer b)
{
    juce::uint32 offset = 0;
    // Each start is the sum of the slot lengths before it: slots of 4, 8 and 4 bytes start at
    // offsets 0, 4 and 12. slotLength must therefore be up to date before this runs.
    for (int i = 0; i < b.slotLength.size(); ++i)
    {
        b.starts.set(i, b.buffer.get() + offset);
        offset += b.slotLength[i];
    }
}

bool ZDeviceGenericParameterID::zgrowSlotBuffer(ZSlotBuffer b, unsigned char*& cursor, unsigned int size)
{
    // Summed in 64 bits so that a large request cannot wrap and appear to fit.
    const juce::uint64 needed = (juce::uint64) b.length + size;
    if (needed <= b.bufferSize)
        return true;
    if (needed > b.maxSize)
        return false;

    // Grow in steps of 128 bytes until the request fits.
    const juce::uint64 missing = needed - b.bufferSize;
    // Rounds up to whole steps. With 120 of 128 bytes used and 20 more wanted, 12 are missing,
    // which makes one step and a new size of 256.
    const juce::uint64 steps = (missing + C_bufferStep - 1) / C_bufferStep;
    const auto newSize = (juce::uint32)(b.bufferSize + steps * C_bufferStep);

    // Kept as an offset because the pointer becomes stale once the buffer is swapped.
    const auto cursorOffset = (size_t) (cursor - b.buffer.get());
    juce::HeapBlock<unsigned char> grown(newSize, true);
    if (b.length > 0)
        std::memcpy(grown.get(), b.buffer.get(), b.length);
    // After the swap, grown owns the old block and frees it on return. Until the starts are
    // recomputed they still point into that block.
    b.buffer.swapWith(grown);
    b.bufferSize = newSize;
    zrecomputeSlotStarts(b);
    cursor = b.buffer.get() + cursorOffset;
    return true;
}

bool ZDeviceGenericParameterID::zshiftSlotBuffer(ZSlotBuffer b, unsigned int index, unsigned int oldSlotLength,
                                                 unsigned int newSlotLength)
{
    // An unchanged slot length needs no move, so replacing a value with one that rounds to the
    // same size leaves the other entries where they are.
    if (oldSlotLength == newSlotLength || index >= (unsigned int) b.numOfEntries)
        return true;

    // Positions are held as offsets so that they stay valid if the growth below reallocates the
    // buffer. With slots 4, 4 and 8, widening entry 1 to 12 gives start 4, old end 8 and a tail of
    // 8.
    const auto startOffset = (juce::uint32)(b.starts[(int) index] - b.buffer.get());
    const juce::uint32 oldEnd = startOffset + oldSlotLength;
    const juce::uint32 tail = b.length - oldEnd;

    if (newSlotLength > oldSlotLength)
    {
        unsigned char* cursor = b.buffer.get() + startOffset;
        // Only the difference is requested. This runs before anything is moved, so a refusal
        // leaves the list unchanged.
        if (!zgrowSlotBuffer(b, cursor, newSlotLength - oldSlotLength))
            return false;
    }
    // Fetched after the possible growth, which may have replaced the block.
    unsigned char* base = b.buffer.get();
    // memmove is needed because source and target can overlap. In the example above the 8 tail
    // bytes move from offset 8 to 16, and the used length goes from 16 to 24.
    if (tail > 0)
        std::memmove(base + startOffset + newSlotLength, base + oldEnd, tail);
    b.length = b.length - oldSlotLength + newSlotLength;
    b.slotLength.set((int) index, newSlotLength);
    // Has to follow the slotLength update, as the starts are summed from those lengths.
    zrecomputeSlotStarts(b);
    return true;
}

ZDeviceGenericParameterID::ZSlotBuffer ZDeviceGenericParameterID::zdeviceSlotBuffer()
{
    // The order must match the members of ZSlotBuffer. The slot length, type and data length
    // arrays have the same C++ type, so swapping them would compile and mix up the list.
    return {deviceAttrBuffer, deviceAttrBufferSize, deviceAttrLength, deviceAttrData, deviceAttrSlotLength,
            deviceAttrType,   deviceAttrDataLength, numOfDeviceAttr,  C_maxBufferSize};
}

void ZDeviceGenericParameterID::zrecomputeStarts()
{
    zrecomputeSlotStarts(zdeviceSlotBuffer());
}

void ZDeviceGenericParameterID::ZclearData()
{
    // Old bytes stay in the buffer; zappendSlot zeroes the padding of each new slot, so they do
    // not show through.
    numOfDeviceAttr = 0;
    deviceAttrLength = 0;
    deviceAttrType.clearQuick();
    deviceAttrData.clearQuick();
    deviceAttrDataLength.clearQuick();
    deviceAttrSlotLength.clearQuick();
}

void ZDeviceGenericParameterID::ZcopyFromDeviceIDObject(const ZDeviceGenericParameterID* other)
{
    if (other == nullptr || other == this)
        return;
    // Equal capacities reuse the present block. Otherwise it is replaced, and its content may be
    // dropped because the whole buffer is copied next.
    if (deviceAttrBufferSize != other->deviceAttrBufferSize)
    {
        deviceAttrBuffer.calloc(other->deviceAttrBufferSize);
        deviceAttrBufferSize = other->deviceAttrBufferSize;
    }
    if (deviceAttrBufferSize > 0)
        std::memcpy(deviceAttrBuffer.get(), other->deviceAttrBuffer.get(), deviceAttrBufferSize);
    deviceAttrLength = other->deviceAttrLength;
    deviceAttrType = other->deviceAttrType;
    deviceAttrDataLength = other->deviceAttrDataLength;
    deviceAttrSlotLength = other->deviceAttrSlotLength;
    numOfDeviceAttr = other->numOfDeviceAttr;
    deviceAttrData.clearQuick();
    // The other list's pointers refer to its own buffer, so they are not copied. Null placeholders
    // give the array its size, and zrecomputeStarts then fills in addresses within this buffer.
    deviceAttrData.insertMultiple(0, nullptr, deviceAttrSlotLength.size());
    zrecomputeStarts();
}

// ---------------------------------------------------------------------------------------------
// Value texts

const juce::String& ZDeviceGenericParameterID::ZgetParamTypeName(juce::uint32 code)
{
    return code < (juce::uint32) C_numOfParamType ? C_paramTypeName[code] : C_paramTypeName[0];
}

juce::String ZDeviceGenericParameterID::ZconvertAttrValueToText(juce::uint32 code, const unsigned char* data,
                                                                juce::uint32 length)
{
    // Makes null data behave like an empty value: integers print as 0 and a bool as FALSE.
    if (data == nullptr)
        length = 0;
    switch (code)
    {
    case ZATTR_BINARY:
    {
        if (length == 0)
            return {};
        // Reserves two digits and a separator for each byte. The bytes 0A FF become "0a ff", which
        // ZconvertTextToAttrValue splits again at the blank.
        juce::MemoryOutputStream text((size_t) length * 3);
        static const char* const hex = "0123456789abcdef";
        for (juce::uint32 i = 0; i < length; ++i)
        {
            if (i > 0)
                text.writeByte(' ');
            text.writeByte(hex[data[i] >> 4]);
            text.writeByte(hex[data[i] & 0x0F]);
        }
        return text.toString();
    }
    case ZATTR_UINT8:
        return juce::String((int) zreadValue<juce::uint8>(data, length));
    case ZATTR_UINT16:
        return juce::String((int) zreadValue<juce::uint16>(data, length));
    case ZATTR_UINT32:
        return juce::String((juce::uint64) zreadValue<juce::uint32>(data, length));
    case ZATTR_UINT64:
        return juce::String((juce::uint64) zreadValue<juce::uint64>(data, length));
    case ZATTR_INT8:
        return juce::String((int) zreadValue<juce::int8>(data, length));
    case ZATTR_INT16:
        return juce::String((int) zreadValue<juce::int16>(data, length));
    case ZATTR_INT32:
        return juce::String((int) zreadValue<juce::int32>(data, length));
    case ZATTR_INT64:
        return juce::String((juce::int64) zreadValue<juce::int64>(data, length));
    case ZATTR_DOUBLE:
        return zformatGeneral(zreadValue<double>(data, length));
    case ZATTR_FLOAT:
        return zformatGeneral((double) zreadValue<float>(data, length));
    case ZATTR_BOOL:
        // Read as a byte rather than a bool, so a stored value other than 0 or 1 is well defined
        // and counts as TRUE.
        return zreadValue<juce::uint8>(data, length) != 0 ? "TRUE" : "FALSE";
    case ZATTR_STRING:
        return ZInputText::ZdecodeText(data, length);
    default:
        return {};
    }
}

void ZDeviceGenericParameterID::ZconvertTextToAttrValue(juce::uint32 code, const juce::String* text,
                                                        juce::MemoryBlock& value)
{
    // Clearing first lets a caller reuse one block for many values, as
    // ZloadDeviceParamXMLAttribute does.
    value.reset();
    const juce::String empty;
    const juce::String& v = text != nullptr ? *text : empty;
    // Appends the number's own bytes in host order. The width comes from the argument type, so the
    // casts at the calls below decide how many bytes are stored.
    auto put = [&value](const auto number) { value.append(&number, sizeof(number)); };

    switch (code)
    {
    case ZATTR_BINARY:
    {
        // Tokens at blanks, tabs and line ends; hexadecimal digits of each accumulate, others are skipped.
        const char* bytes = v.toRawUTF8();
        const size_t length = v.getNumBytesAsUTF8();
        size_t i = 0;
        while (i < length)
        {
            while (i < length && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n'))
                ++i;
            if (i >= length)
                break;
            // Each token yields one byte, the low 8 bits of its digits: "1234" gives 0x34, "0x1F"
            // gives 0x1F and a token without hexadecimal digits gives 0. Runs of separators yield
            // nothing, so an empty text gives no bytes.
            juce::uint32 number = 0;
            while (i < length && !(bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n'))
            {
                const int digit =
                    juce::CharacterFunctions::getHexDigitValue((juce::juce_wchar)(unsigned char) bytes[i]);
                if (digit >= 0)
                    number = (number << 4) | (juce::uint32) digit;
                ++i;
            }
            put((juce::uint8) number);
        }
        break;
    }
    case ZATTR_UINT8:
        // The integer cases keep the low bits that fit their width: if ZreadDecimal yields 300,
        // the 8 bit cast stores 44.
        put((juce::uint8) ZDSPParameterID::ZreadDecimal(v));
        break;
    case ZATTR_UINT16:
        put((juce::uint16) ZDSPParameterID::ZreadDecimal(v));
        break;
    case ZATTR_UINT32:
        put((juce::uint32) ZDSPParameterID::ZreadDecimal(v));
        break;
    case ZATTR_UINT64:
        put((juce::uint64) ZDSPParameterID::ZreadDecimal(v));
        break;
    case ZATTR_INT8:
        put((juce::int8) ZDSPParameterID::ZreadDecimal(v));
        break;
    case ZATTR_INT16:
        put((juce::int16) ZDSPParameterID::ZreadDecimal(v));
        break;
    case ZATTR_INT32:
        put((juce::int32) ZDSPParameterID::ZreadDecimal(v));
        break;
    case ZATTR_INT64:
        put((juce::int64) ZDSPParameterID::ZreadDecimal(v));
        break;
    case ZATTR_DOUBLE:
        put(ZNumberText::ZparseDouble(v));
        break;
    case ZATTR_FLOAT:
        put((float) ZNumberText::ZparseDouble(v));
        break;
    case ZATTR_BOOL:
        // Matches exactly the text that ZconvertAttrValueToText writes for true; other spellings,
        // "1" among them, and a missing text store 0.
        put((juce::uint8)(v == "TRUE" ? 1 : 0));
        break;
    case ZATTR_STRING:
        value.append(v.toRawUTF8(), v.getNumBytesAsUTF8());
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------------------------
// XML

bool ZDeviceGenericParameterID::ZupdateDeviceParamXML(juce::OutputStream* stream)
{
    // Tested before the stream, so an empty list succeeds even with a null stream, while a null
    // stream with entries to write fails.
    if (numOfDeviceAttr == 0)
        return true;
    if (stream == nullptr)
        return false;
    const juce::String open = "\n<" + C_elementTag + " ";
    const juce::String close = "> </" + C_elementTag + ">";
    for (int i = 0; i < numOfDeviceAttr; ++i)
    {
        const juce::uint32 code = deviceAttrType[i];
        // The chain stops at the first failure; whatever was written before it stays in the
        // stream.
        if (!ZXMLUtility::ZappendText(stream, open) ||
            !ZXMLAttributes::Zwrite(stream, C_attrTypeTag, (juce::int32) code) ||
            !ZXMLAttributes::Zwrite(stream, C_attrValueTag,
                                    ZconvertAttrValueToText(code, deviceAttrData[i], deviceAttrDataLength[i])) ||
            !ZXMLUtility::ZappendText(stream, close))
            return false;
    }
    return true;
}

void ZDeviceGenericParameterID::ZloadDeviceParamXMLAttribute(const juce::XmlElement* element)
{
    // Comes before the null test, so a null element leaves the list empty rather than unchanged.
    ZclearData();
    if (element == nullptr)
        return;
    juce::MemoryBlock value;
    for (const auto* child : element->getChildIterator())
    {
        if (!child->getTagName().equalsIgnoreCase(C_elementTag))
            continue;
        const auto code = (juce::uint32) ZDSPParameterID::ZreadDecimalAttribute(*child, zattrTypeName);
        // A missing value attribute is passed on as null, which ZconvertTextToAttrValue treats
        // like an empty text.
        const juce::String* text = nullptr;
        juce::String valueText;
        if (child->hasAttribute(zattrValueName))
        {
            valueText = child->getStringAttribute(zattrValueName);
            text = &valueText;
        }
        ZconvertTextToAttrValue(code, text, value);
        // An element with an unknown code converts to no bytes but is still appended as an empty
        // entry, so the entries after it keep their positions.
        zappend(code, value.getData(), (juce::uint32) value.getSize());
    }
}
