#pragma once
// Identifier of a parameter of another maker's device, driven by typed command strings.
#include "ids/ZDSPParameterID.h"

// Checksum of a command or reply.
enum Zorvan3rdPartyCheckSumType : juce::int32
{
    Z3RDPARTY_CHECKSUM_NONE = 0,
    Z3RDPARTY_CHECKSUM_SUM_ALL = 1,      // additive sum, start byte included
    Z3RDPARTY_CHECKSUM_SUM_NO_START = 2, // additive sum without the start byte
    Z3RDPARTY_CHECKSUM_PRINTABLE = 3     // one character: sum modulo 96 plus 32, before the end bytes
};

// How the value is coded inside a command or reply.
enum Zorvan3rdPartyValueFormat : juce::int32
{
    Z3RDPARTY_VALUE_NONE = 0,
    Z3RDPARTY_VALUE_DECIMAL_TEXT = 1, // zero-padded decimal text
    Z3RDPARTY_VALUE_INT32 = 2,        // 4 bytes, most significant first
    Z3RDPARTY_VALUE_UINT16 = 3,       // 2 bytes, most significant first
    Z3RDPARTY_VALUE_INT8 = 4,         // 1 byte
    Z3RDPARTY_VALUE_BASE96 = 5        // base-96 digits, each plus 32, most significant first
};

enum Zorvan3rdPartyStringStart : juce::int32
{
    Z3RDPARTY_START_NONE = 0,
    Z3RDPARTY_START_CUSTOM = 1
};

enum Zorvan3rdPartyStringEnd : juce::int32
{
    Z3RDPARTY_END_NONE = 0,
    Z3RDPARTY_END_CR = 1,
    Z3RDPARTY_END_LF = 2,
    Z3RDPARTY_END_CR_LF = 3,
    Z3RDPARTY_END_CUSTOM = 4
};

// The user types the write command, the read command and the expected reply; the identifier keeps them
// with the device address, framing, checksum rule and value coding, and turns them into framed bytes.
// Data members are read and set directly by the command editor and the third-party proxies; a holder that
// changes the address or the commands regenerates the keys.
class ZDSP3rdPartyParameterID : public ZDSPParameterID
{
public:
    ZDSP3rdPartyParameterID();
    ~ZDSP3rdPartyParameterID() override;

    // Reads a THIRD_PARTY_CONTROL (or 3RD_PARTY_CONTROL) element and rebuilds the byte blocks. Always true.
    bool ZloadDSPParamXMLAttribute(const juce::XmlElement* element) override;
    bool ZupdateDSPParamXML(juce::OutputStream* stream) override;
    bool ZupdateDSPParamXMLAttribute(juce::OutputStream* stream) override;

    // Both proxy keys computed and equal; identifiers never keyed are not the same.
    bool ZisTheSame(ZDSPParameterID* other) override;
    // Equal device IP texts.
    bool ZisTheSameDevice(ZDSPParameterID* other) override;

    // Description name from any identifier; every field and the byte blocks from a third-party one
    // (not the token lists nor the test fields).
    void ZcopyFromIDObject(ZDSPParameterID* source) override;

    juce::uint64 ZgetDevicePhysicalID() override { return physicalID; }

    juce::int64 ZgenerateProxyKey() override;
    juce::uint32 ZgenerateParamKey() override;
    // Physical ID from the address and port, proxy key = hash of the read command (write command when
    // there is no read command).
    juce::int64 ZregenerateProxyKey() override;
    // Hash of the read command.
    juce::uint32 ZregenerateParamKey() override;

    bool ZvalidateDataValueRange(const juce::var& value) override;

    // ---- setters: changed is false when the value was already stored ----
    void ZsetCheckSumType(Zorvan3rdPartyCheckSumType type, bool& changed);
    void ZsetStartByteType(Zorvan3rdPartyStringStart type, bool& changed);
    void ZsetEndByteType(Zorvan3rdPartyStringEnd type, bool& changed);
    void ZsetCheckSumStart(int start, bool& changed);
    void ZsetCheckSumLength(int length, bool& changed);
    void ZsetStartBytesCustom(juce::uint8 byte, bool& changed);
    void ZsetEndBytesCustom(juce::uint8 byte, bool& changed);
    void ZsetReadEnable(bool enable, bool& changed);
    void ZsetDisplayUnit(const juce::String& unit, bool& changed);
    // Rebuilds the read command and regenerates both keys (also when nothing changed).
    void ZsetReadRawString(const juce::String& text, bool& changed);
    // Rebuilds the read-result template; a value field that no longer fits in it is reset to -1.
    void ZsetReadResultRawString(const juce::String& text, bool& changed);

    // ---- command bytes (used by the command editor and the third-party proxies) ----
    // One text into a framed block with checksum. An empty text gives an empty block. False (block
    // unchanged) for a text over 1,024 bytes, a bad token or an unknown string format; false with the
    // new block in place when the checksum does not fit.
    bool zconvertStringToBinary(const juce::String& text, juce::MemoryBlock& bytes, juce::StringArray& tokens,
                                bool wantTokens);
    // Writes the checksum into a framed block. The same rule as the reply check below: an unsigned sum,
    // most significant byte first.
    bool zgenerateCheckSum(juce::MemoryBlock& bytes);
    // Checks a reply against the read-result template (framing, checksum, fixed bytes) and extracts
    // the value. False leaves value as it was, except for a reply without a value format (value 0).
    bool ZinterpretReadResultString(const juce::MemoryBlock& reply, int& value);
    // Decodes one value field; false for an unknown format or a width that does not suit it.
    bool zobtainValue(Zorvan3rdPartyValueFormat format, const juce::uint8* field, int length, int& value);

    // Raw value as text by the decimals: 1 to 3 decimals shown, any other count as an integer.
    juce::String ZconvertUIRawToUIString(int raw) const;
    static juce::String ZconvertUIRawToUIString(int decimals, int raw);
    // Raw value read from the device: decimals apply only to the decimal-text value format.
    juce::String ZconvertDSPRawToDSPString(int raw) const;

    // ---- fields ----
    juce::String deviceIP;
    juce::uint32 ipPort = 0;
    juce::int32 transportType = 0; // 0 TCP, 1 UDP
    bool keepTCPConnection = true;
    bool periodicRead = true;
    juce::int32 paramKey = -1; // cache; -1 = not computed
    juce::uint64 physicalID = 0;
    bool writeEnable = true;
    bool readEnable = false;
    Zorvan3rdPartyCheckSumType checksumType = Z3RDPARTY_CHECKSUM_NONE;
    juce::int32 stringFormat = 0; // 0 text, 1/2 hex by blank/comma, 3/4 decimal by blank/comma
    Zorvan3rdPartyValueFormat valueFormat = Z3RDPARTY_VALUE_NONE;
    Zorvan3rdPartyStringStart startByteType = Z3RDPARTY_START_NONE;
    Zorvan3rdPartyStringEnd endByteType = Z3RDPARTY_END_NONE;
    juce::int32 dspMax = 1;
    juce::int32 dspMin = 0;
    juce::int32 numOfDecimal = 0;
    juce::String displayUnit;
    juce::uint8 startByte = 0; // derived from the start type
    juce::uint8 endByte = 0;   // derived: last end byte
    juce::uint8 startByteCustom = 0;
    juce::uint8 endByteCustom = 0;
    juce::int32 numOfStartBytes = 0; // derived: 0 or 1
    juce::int32 numOfEndBytes = 0;   // derived: 0, 1 or 2
    juce::int32 checksumStart = -1;  // 1-based position
    juce::int32 checksumLength = -1;
    juce::int32 writeValueStart = -1;
    juce::int32 writeValueLength = -1;
    juce::int32 readResultValueStart = -1;
    juce::int32 readResultValueLength = -1;
    juce::String writeRawString;
    juce::String readRawString;
    juce::String readResultRawString;
    juce::MemoryBlock writeBinary;
    juce::MemoryBlock readBinary;
    juce::MemoryBlock readResultBinary; // the expected reply (template)
    juce::StringArray writeTokens;
    juce::StringArray readTokens;
    juce::StringArray readResultTokens;
    // Filled by the test processor: 1 testing, 2 connected, 3 failed.
    juce::int32 connectionTestResult = 0;
    juce::MemoryBlock testSentData;
    juce::MemoryBlock testReceivedData;

    // ---- statics ----
    static const juce::String C_comma_separator; // ","
    static const juce::String C_space_separator; // " "
    static const juce::String C_deviceIPTag;
    static const juce::String C_ipPortTag;
    static const juce::String C_transportTypeTag;
    static const juce::String C_keepTCPConnectionTag;
    static const juce::String C_periodicReadTag;
    static const juce::String C_checksumTypeTag;
    static const juce::String C_checksumStartTag;
    static const juce::String C_checksumLengthTag;
    static const juce::String C_writeEnableTag;
    static const juce::String C_readEnableTag;
    static const juce::String C_stringFormatTag;
    static const juce::String C_valueFormatTag;
    static const juce::String C_dspMaxTag;
    static const juce::String C_dspMinTag;
    static const juce::String C_numOfDecTag;
    static const juce::String C_dspUnitTag;
    static const juce::String C_startByteFormatTag;
    static const juce::String C_startByteRawTag;
    static const juce::String C_endByteFormatTag;
    static const juce::String C_endByteRawTag;
    static const juce::String C_writeRawTag;
    static const juce::String C_writeValueStartTag;
    static const juce::String C_writeValueLengthTag;
    static const juce::String C_readRawTag;
    static const juce::String C_readResultRawTag;
    static const juce::String C_readResultValueStartTag;
    static const juce::String C_readResultValueLengthTag;
    static const juce::String C_elementTag;    // THIRD_PARTY_CONTROL
    static const juce::String C_oldElementTag; // 3RD_PARTY_CONTROL, accepted by loaders
    static constexpr juce::uint8 C_CR = 0x0D;
    static constexpr juce::uint8 C_LF = 0x0A;
    static constexpr int C_maxRawStringBytes = 1024;

private:
    // Derived start and end bytes from the types, then the three blocks from the three texts
    // (stops at the first text that does not convert). False when one failed.
    bool zrefreshFraming();
    // (first octet << 56) | (0xFF << 48) | (third << 40) | (fourth << 32) | (second << 16) | port (16 bits).
    juce::uint64 zcomputePhysicalID() const;
};
