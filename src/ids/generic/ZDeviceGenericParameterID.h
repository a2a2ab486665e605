#pragma once
// Typed attribute list of a device driven by a generic protocol or a Lua driver.
#include <juce_core/juce_core.h>

#include <type_traits>

// The code of each number type a typed attribute list holds (the ZAttrType values below), in host
// byte order and its own width; 0 for a type it does not take.
template <class T>
inline constexpr juce::uint32 ZtypedAttrCode = 0;
template <>
inline constexpr juce::uint32 ZtypedAttrCode<unsigned char> = 2;
template <>
inline constexpr juce::uint32 ZtypedAttrCode<unsigned short> = 3;
template <>
inline constexpr juce::uint32 ZtypedAttrCode<unsigned int> = 4;
template <>
inline constexpr juce::uint32 ZtypedAttrCode<unsigned long long> = 5;
template <>
inline constexpr juce::uint32 ZtypedAttrCode<signed char> = 6;
template <>
inline constexpr juce::uint32 ZtypedAttrCode<short> = 7;
template <>
inline constexpr juce::uint32 ZtypedAttrCode<int> = 8;
template <>
inline constexpr juce::uint32 ZtypedAttrCode<long long> = 9;
template <>
inline constexpr juce::uint32 ZtypedAttrCode<double> = 10;
template <>
inline constexpr juce::uint32 ZtypedAttrCode<bool> = 11; // one byte, 0 or 1
template <>
inline constexpr juce::uint32 ZtypedAttrCode<float> = 13;

// Ordered typed values packed into one buffer: each entry's slot follows the previous one with no gap,
// is a multiple of 4 bytes long and zero after its value. Numbers are in host byte order.
// Users read the entry count and the per-entry lists directly.
class ZDeviceGenericParameterID
{
public:
    static constexpr int C_numOfParamType = 14;
    static constexpr juce::uint32 C_bufferStep = 128;

    // Type codes of typed attribute values (also used by the key attributes of generic parameters).
    enum ZAttrType : juce::uint32
    {
        ZATTR_UNKNOWN = 0,
        ZATTR_BINARY = 1,
        ZATTR_UINT8 = 2,
        ZATTR_UINT16 = 3,
        ZATTR_UINT32 = 4,
        ZATTR_UINT64 = 5,
        ZATTR_INT8 = 6,
        ZATTR_INT16 = 7,
        ZATTR_INT32 = 8,
        ZATTR_INT64 = 9,
        ZATTR_DOUBLE = 10,
        ZATTR_BOOL = 11,
        ZATTR_STRING = 12,
        ZATTR_FLOAT = 13
    };

    ZDeviceGenericParameterID();
    ZDeviceGenericParameterID(const ZDeviceGenericParameterID& other);
    ZDeviceGenericParameterID& operator=(const ZDeviceGenericParameterID& other);
    ~ZDeviceGenericParameterID();

    // Each appends one entry with the code of its argument type: binary (1), UTF-8 bytes of a
    // text (12, a literal included, not taken as bool) or a number or bool (ZtypedAttrCode).
    void ZaddDeviceAttr(const unsigned char* data, unsigned int length);
    void ZaddDeviceAttr(const juce::String& text);
    void ZaddDeviceAttr(const char* text) { ZaddDeviceAttr(juce::String::fromUTF8(text)); }
    template <class T, std::enable_if_t<ZtypedAttrCode<T> != 0, int> = 0>
    void ZaddDeviceAttr(T value)
    {
        zappend(ZtypedAttrCode<T>, &value, (juce::uint32) sizeof(T));
    }

    // Replace the bytes of an existing binary (code 1) or string (code 12) entry; later entries move.
    // Nothing happens for an index not below the entry count or an entry of another code.
    void ZreplaceDeviceAttr(unsigned int index, const unsigned char* data, unsigned int length);
    void ZreplaceDeviceAttr(unsigned int index, const juce::String& text);

    // Empties the list; the buffer and its capacity stay.
    void ZclearData();
    // Makes this list a copy of the other; null does nothing.
    void ZcopyFromDeviceIDObject(const ZDeviceGenericParameterID* other);

    // One "\n<DEV_ATTR  T=\"code\" V=\"value\"> </DEV_ATTR>" per entry. False at the first failed write.
    bool ZupdateDeviceParamXML(juce::OutputStream* stream);
    // Replaces the list with the DEV_ATTR children (tag compared without case) of the element.
    void ZloadDeviceParamXMLAttribute(const juce::XmlElement* element);

    // ---- typed-value helpers shared with the key attributes of generic parameters ----
    // Bytes a value of this code and length occupies (0 for code 0 and codes above 13).
    static juce::uint32 ZgetSlotLength(juce::uint32 code, juce::uint32 valueLength);
    // The value text written in the V attribute (the attribute writer escapes it).
    static juce::String ZconvertAttrValueToText(juce::uint32 code, const unsigned char* data, juce::uint32 length);
    // The value bytes read from a V attribute text (present or not) for a code.
    static void ZconvertTextToAttrValue(juce::uint32 code, const juce::String* text, juce::MemoryBlock& value);
    // Caption of a code; "Unknown" for a code outside the table.
    static const juce::String& ZgetParamTypeName(juce::uint32 code);

    static const juce::String C_paramTypeName[C_numOfParamType];
    static const juce::String C_attrTypeTag;  // T
    static const juce::String C_attrValueTag; // V
    static const juce::String C_elementTag;   // DEV_ATTR

    // ---- the list (read directly by its users) ----
    juce::HeapBlock<unsigned char> deviceAttrBuffer;
    juce::uint32 deviceAttrBufferSize = 0; // capacity
    juce::uint32 deviceAttrLength = 0;     // bytes used by slots
    juce::Array<juce::uint32> deviceAttrType;
    juce::Array<unsigned char*> deviceAttrData; // start of each entry's slot
    juce::Array<juce::uint32> deviceAttrDataLength;
    juce::Array<juce::uint32> deviceAttrSlotLength;
    juce::int32 numOfDeviceAttr = 0;

protected:
    // The parts of a slotted buffer (this list, or a subclass's list of the same layout).
    struct ZSlotBuffer
    {
        juce::HeapBlock<unsigned char>& buffer;
        juce::uint32& bufferSize;
        juce::uint32& length;
        juce::Array<unsigned char*>& starts;
        juce::Array<juce::uint32>& slotLength;
        juce::Array<juce::uint32>& type;
        juce::Array<juce::uint32>& dataLength;
        juce::int32& numOfEntries;
        juce::uint64 maxSize;
    };
    // Appends one entry of the code in a slot of ZgetSlotLength, zero after the value. False,
    // nothing added, when the value or the grown buffer would exceed maxSize.
    static bool zappendSlot(ZSlotBuffer b, juce::uint32 code, const void* data, juce::uint32 length);
    // Puts new bytes in entry index, whose code must be the one given, in a slot of their length
    // rounded up to 4; later entries move. False, nothing changed, for an index not below the
    // entry count, another code or a value beyond maxSize.
    static bool zreplaceSlot(ZSlotBuffer b, unsigned int index, juce::uint32 code, const void* data,
                             juce::uint32 length);
    // Grows the buffer in C_bufferStep steps to fit size more bytes; the cursor keeps its offset.
    // False when it would grow beyond maxSize.
    static bool zgrowSlotBuffer(ZSlotBuffer b, unsigned char*& cursor, unsigned int size);
    // Resizes the slot of one entry in place, moving the later entries.
    static bool zshiftSlotBuffer(ZSlotBuffer b, unsigned int index, unsigned int oldSlotLength,
                                 unsigned int newSlotLength);
    // Points each entry at its slot, the slots following one another from the buffer's start.
    static void zrecomputeSlotStarts(ZSlotBuffer b);

private:
    ZSlotBuffer zdeviceSlotBuffer();
    void zappend(juce::uint32 code, const void* data, juce::uint32 length);
    void zreplace(unsigned int index, juce::uint32 code, const void* data, juce::uint32 length);
    void zrecomputeStarts();

    static constexpr juce::uint32 C_maxBufferSize = 0x40000000u; // 1 GiB
};
