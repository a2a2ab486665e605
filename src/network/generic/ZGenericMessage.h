#pragma once
// One generic protocol message built from, or parsed into, its message description: the values of its
// fields (loaded from a parameter identifier or parsed from received bytes) and its encoded bytes.
#include "definitions/generic/ZGenericMessageDescription.h"

#include <vector>

class ZDSPGenericParameterID;
class ZGenericStringToValueTable;

// Not thread-safe; one thread uses a message at a time. Buffers are fixed: nothing is allocated per value.
class ZGenericMessage
{
public:
    static constexpr int C_bufferSize = 1024;

    explicit ZGenericMessage(const ZGenericMessageDescription* description);

    // Fills the value buffer for sending: proxy values (one per IS_PROXY field, in order), then key or
    // device attributes, the value, the dynamic UDP port or the sequence number (incremented per use).
    // False without a description or identifier, or when the values do not fit the buffer.
    bool ZloadMessageParamID(const ZDSPGenericParameterID* parameter, const juce::Array<juce::var>* proxyValues,
                             const juce::var& value, const juce::var& dynamicUDPPort, juce::uint32& sequenceNumber);
    // Encodes the loaded values with the checksum; the bytes stay owned by the message until the next call.
    // Null and length 0 without a description or when the encoding would not fit the buffer.
    const unsigned char* ZgenerateMessageBuffer(unsigned int& length);
    // Parses received bytes; true when every field present parsed, every validated field matched, no
    // validated or checksum field is missing and the checksum matched.
    bool ZinterpretMessageBuffer(const void* data, int count);
    // After a successful parse: the key attributes named by the proxy into the identifier and the proxy's
    // value field into value. False when the proxy, the identifier or the description is missing.
    bool ZreadMessageProxyParam(const ZGenericProxyParamDescription* proxy, ZDSPGenericParameterID* parameter,
                                juce::var& value) const;

    // Stores a field value as key attribute index of the identifier (binary and text types replace the
    // attribute; other types write into an attribute of the matching type code only).
    static void ZreplaceParamIDKeyAttribute(ZDSPGenericParameterID* parameter, int fieldType, unsigned int index,
                                            const unsigned char* bytes, unsigned int count);
    // Writes value in the field type's value form into destination (at most capacity bytes); count gets
    // the bytes written. False when it does not fit.
    static bool zloadDataValue(const ZDSPGenericParameterID* parameter, int fieldType,
                               const ZGenericStringToValueTable* table, unsigned char* destination,
                               unsigned int capacity, unsigned int& count, const juce::var& value);
    // Turns a field value back into a value; a value too short for its type leaves value unchanged.
    static void zreadDataValue(int fieldType, int decimals, const ZGenericStringToValueTable* table,
                               const unsigned char* bytes, unsigned int count, juce::var& value);

    // The value bytes of a field (null when it has none).
    const unsigned char* ZgetFieldValue(int field, unsigned int& length) const;
    const unsigned char* ZgetOutputBuffer() const { return outputBuffer; }
    int ZgetOutputLength() const { return outputLength; }
    const ZGenericMessageDescription* ZgetDescription() const { return description; }

private:
    struct ZChecksum
    {
        juce::uint32 sum = 0;
        juce::uint16 crc = 0;
        juce::uint8 xorValue = 0;
        void Zadd(const unsigned char* bytes, int count);
    };
    // The checksum field's bytes as the encoder writes them.
    static void zwriteChecksum(const ZChecksum& checksum, int type, bool littleEndian, unsigned char* field, int width);
    void zclearValues();
    bool zstoreValue(int field, const unsigned char* bytes, unsigned int length);
    // Encodes one field at the output position; false when it does not fit.
    bool zencodeField(const ZGenericFieldDescription& field, int index, int& position);
    bool zencodeTextField(const ZGenericFieldDescription& field, const unsigned char* source, const unsigned char* text,
                          int textLength, int& position);
    bool zhasRoom(int position, int n) const;
    bool zputBytes(int& position, const void* bytes, int n);
    bool zputZeros(int& position, int n);
    // Parses one field at the read position; false on a mismatch or a field cut off by the end of the data.
    bool zdecodeField(const ZGenericFieldDescription& field, int index, const unsigned char* data, int count,
                      int& position);
    struct FieldDecode;
    bool zkeepFixedValue(const FieldDecode& decode, const unsigned char* received, unsigned int size, bool numeric);
    bool zdecodeTextField(const FieldDecode& decode, const unsigned char* text, int remaining, int& position);

    const ZGenericMessageDescription* description = nullptr;
    unsigned char valueBuffer[C_bufferSize];
    int valueTotal = 0;
    std::vector<int> fieldValueOffset; // -1: no value
    std::vector<juce::uint32> fieldValueLength;
    unsigned char outputBuffer[C_bufferSize];
    int outputLength = 0;

    JUCE_DECLARE_NON_COPYABLE(ZGenericMessage)
};
