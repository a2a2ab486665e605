#pragma once
// One field of a generic protocol message: data type, width, byte order, terminator, checksum role,
// defined value and where an outgoing value comes from; and the hard-coded key attributes of a proxy field.
#include <juce_core/juce_core.h>

#include <memory>
#include <vector>

class ZGenericStringToValueTable;

// Values of FIELD_D_TYPE.
enum ZorvanGenericFieldDataType : int32_t
{
    Z_FIELD_BINARY = 0,
    Z_FIELD_UINT8 = 10,
    Z_FIELD_UINT16 = 11,
    Z_FIELD_UINT32 = 12,
    Z_FIELD_UINT64 = 13,
    Z_FIELD_INT8 = 14,
    Z_FIELD_INT16 = 15,
    Z_FIELD_INT32 = 16,
    Z_FIELD_INT64 = 17,
    Z_FIELD_DOUBLE = 18,
    Z_FIELD_FLOAT = 19,
    Z_FIELD_BOOL_TRUE_FALSE = 20,
    Z_FIELD_BOOL_YES_NO = 21,
    Z_FIELD_BOOL_ON_OFF = 22,
    Z_FIELD_ASCII = 30,
    Z_FIELD_QUOTED_ASCII = 31,
    Z_FIELD_DOUBLE_QUOTED_ASCII = 32,
    Z_FIELD_ASCII_HEX_BYTE = 33,
    Z_FIELD_ASCII_DOUBLE = 34,
    Z_FIELD_ASCII_INT32 = 35,
    Z_FIELD_ZP_INT = 40,
    Z_FIELD_ZP_BYTE = 41,
    Z_FIELD_ZP_DEVICE_ID = 42,
    Z_FIELD_CHECKSUM = 100,
    Z_FIELD_UNKNOW_TYPE = 1000
};

// Four parallel lists, one entry per hard-coded key attribute (shared by proxy fields and processing proxies).
class ZGenericHardcodedKeyList
{
public:
    // Appends one entry; false (nothing kept) for a negative key number or no bytes.
    bool ZappendEntry(int keyNumber, const juce::MemoryBlock& bytes, int dataType);
    // Writes every entry as "\n<HARDCODE_PARAM_ID PARAM_KEY_NUM FIELD_D_TYPE HARDCODED_VALUE VALUE_WIDTH></HARDCODE_PARAM_ID>".
    bool ZupdateXML(juce::OutputStream* stream) const;
    int ZgetNumEntries() const { return paramKeyNumList.size(); }
    void Zclear();

    // Largest VALUE_WIDTH of a text-type entry of a proxy field; wider entries are dropped.
    static constexpr int C_maxTextValueWidth = 65535;

    // Text types (30-32) keep their value as text bytes.
    static bool ZisTextType(int dataType)
    {
        return dataType >= Z_FIELD_ASCII && dataType <= Z_FIELD_DOUBLE_QUOTED_ASCII;
    }
    // One byte per token (split at blank, LF, CR, tab; empty tokens give 0x00): the token's hex digits, low 8 bits.
    static juce::MemoryBlock ZparseHexTokens(const juce::String& text);
    // Bytes as two lower-case hex digits each, separated by single blanks.
    static juce::String ZformatHexBytes(const juce::MemoryBlock& bytes);
    // Text bytes up to the first zero byte, decoded safely.
    static juce::String ZbytesAsText(const juce::MemoryBlock& bytes);

    juce::Array<int> paramKeyNumList;
    std::vector<juce::MemoryBlock> hardcodedValueList;
    juce::Array<int> valueWidthList;
    juce::Array<int> dataTypeList;
};

// The hard-coded key attributes of a field whose value comes from a related parameter.
class ZGenericProxyFieldDescription : public ZGenericHardcodedKeyList
{
};

class ZGenericFieldDescription
{
public:
    ZGenericFieldDescription() = default;

    // Reads the FIELD element's attributes and, for a proxy field, its first FIELD_PROXY child.
    void ZloadXML(const juce::XmlElement* element);
    // Rebuilds the defined-value bytes from the text by FIELD_D_TYPE; DEFINED_V becomes the text when bytes
    // resulted, else empty.
    void ZsetupDataValue(const juce::String& text);
    // Writes "\n<FIELD ...>[proxy]</FIELD>"; false at the first failed write.
    bool ZupdateXML(juce::OutputStream* stream) const;
    // Copies every setting, the proxy field and the defined value (rebuilt from DEFINED_V) into target.
    void ZcopyTo(ZGenericFieldDescription& target) const;

    static bool ZisTextWithTerminator(int dataType)
    {
        return dataType >= Z_FIELD_ASCII && dataType <= Z_FIELD_ASCII_INT32;
    }

    juce::uint8 ID = 0;
    bool IS_KEY = false;
    bool IS_DEVICE_KEY = false;
    bool IS_VALUE = false;
    bool hasDefinedValue = false;
    bool IS_PROXY = false;
    bool IS_DYNAMIC_UDP_PORT = false;
    bool IS_SEQUENCE_NUMBER = false;
    juce::int8 PARAM_NUM = -1;
    bool fixedWidth = true;
    juce::int32 WIDTH = 1;
    bool BYTE_ORDER_LE = false;
    bool WRITE_TERM = false;
    bool READ_TERM = false;
    juce::uint8 TERM_BYTE = 0;
    juce::String STR_FORMAT;
    juce::int32 FIELD_D_TYPE = Z_FIELD_UNKNOW_TYPE;
    juce::int32 VALUE_NUM_DEC = 0;
    bool CS_REQ = false;
    juce::int32 CS_TYPE = 0;
    bool VALIDATE = false;
    juce::int32 STRING_LOOKUP_TABLE = -1;
    // Set by the protocol reader; not owned.
    const ZGenericStringToValueTable* stringLookupTable = nullptr;
    std::unique_ptr<ZGenericProxyFieldDescription> fieldProxy;
    juce::String DEFINED_V;
    // Defined value in the host's own layout.
    juce::MemoryBlock definedValue;
    juce::uint32 definedValueLength = 0;

private:
    JUCE_DECLARE_NON_COPYABLE(ZGenericFieldDescription)
};
