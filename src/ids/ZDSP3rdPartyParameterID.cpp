#include "ids/ZDSP3rdPartyParameterID.h"

#include "core/ZLogger.h"
#include "core/ZUtility.h"
#include "core/ZXMLAttributes.h"
#include "core/ZXMLUtility.h"

#include <cstdio>
#include <limits>

const juce::String ZDSP3rdPartyParameterID::C_comma_separator(",");
const juce::String ZDSP3rdPartyParameterID::C_space_separator(" ");
const juce::String ZDSP3rdPartyParameterID::C_deviceIPTag("IP");
const juce::String ZDSP3rdPartyParameterID::C_ipPortTag("PORT");
const juce::String ZDSP3rdPartyParameterID::C_transportTypeTag("TRANSPORT");
const juce::String ZDSP3rdPartyParameterID::C_keepTCPConnectionTag("TCP_KEEP");
const juce::String ZDSP3rdPartyParameterID::C_periodicReadTag("PERIODIC_READ");
const juce::String ZDSP3rdPartyParameterID::C_checksumTypeTag("CHECK_SUM");
const juce::String ZDSP3rdPartyParameterID::C_checksumStartTag("CHECK_SUM_START");
const juce::String ZDSP3rdPartyParameterID::C_checksumLengthTag("CHECK_SUM_LENGTH");
const juce::String ZDSP3rdPartyParameterID::C_writeEnableTag("WRITE_ENABLE");
const juce::String ZDSP3rdPartyParameterID::C_readEnableTag("READ_ENABLE");
const juce::String ZDSP3rdPartyParameterID::C_stringFormatTag("STRING_FORMAT");
const juce::String ZDSP3rdPartyParameterID::C_valueFormatTag("VALUE_FORMAT");
const juce::String ZDSP3rdPartyParameterID::C_dspMaxTag("DSP_MAX");
const juce::String ZDSP3rdPartyParameterID::C_dspMinTag("DSP_MIN");
const juce::String ZDSP3rdPartyParameterID::C_numOfDecTag("DSP_DECIMAL");
const juce::String ZDSP3rdPartyParameterID::C_dspUnitTag("DSP_UNIT");
const juce::String ZDSP3rdPartyParameterID::C_startByteFormatTag("START_TYPE");
const juce::String ZDSP3rdPartyParameterID::C_startByteRawTag("START_RAW");
const juce::String ZDSP3rdPartyParameterID::C_endByteFormatTag("END_TYPE");
const juce::String ZDSP3rdPartyParameterID::C_endByteRawTag("END_RAW");
const juce::String ZDSP3rdPartyParameterID::C_writeRawTag("WRITE_RAW");
const juce::String ZDSP3rdPartyParameterID::C_writeValueStartTag("WRITE_VALUE_START");
const juce::String ZDSP3rdPartyParameterID::C_writeValueLengthTag("WRITE_VALUE_LENGTH");
const juce::String ZDSP3rdPartyParameterID::C_readRawTag("READ_RAW");
const juce::String ZDSP3rdPartyParameterID::C_readResultRawTag("READ_RESULT_RAW");
const juce::String ZDSP3rdPartyParameterID::C_readResultValueStartTag("READ_RESULT_VALUE_START");
const juce::String ZDSP3rdPartyParameterID::C_readResultValueLengthTag("READ_RESULT_VALUE_LENGTH");
const juce::String ZDSP3rdPartyParameterID::C_elementTag("THIRD_PARTY_CONTROL");
const juce::String ZDSP3rdPartyParameterID::C_oldElementTag("3RD_PARTY_CONTROL");

namespace
{
// Attribute names as read back (the tags without the blank, "=" and quote).
const juce::String zaDescName("DESC_NAME"), zaIP("IP"), zaPort("PORT"), zaTransport("TRANSPORT"), zaTCPKeep("TCP_KEEP"),
    zaPeriodicRead("PERIODIC_READ"), zaCheckSum("CHECK_SUM"), zaCheckSumStart("CHECK_SUM_START"),
    zaCheckSumLength("CHECK_SUM_LENGTH"), zaWriteEnable("WRITE_ENABLE"), zaReadEnable("READ_ENABLE"),
    zaStringFormat("STRING_FORMAT"), zaValueFormat("VALUE_FORMAT"), zaDSPMax("DSP_MAX"), zaDSPMin("DSP_MIN"),
    zaDSPDecimal("DSP_DECIMAL"), zaDSPUnit("DSP_UNIT"), zaStartType("START_TYPE"), zaStartRaw("START_RAW"),
    zaEndType("END_TYPE"), zaEndRaw("END_RAW"), zaWriteRaw("WRITE_RAW"), zaWriteValueStart("WRITE_VALUE_START"),
    zaWriteValueLength("WRITE_VALUE_LENGTH"), zaReadRaw("READ_RAW"), zaReadResultRaw("READ_RESULT_RAW"),
    zaReadResultValueStart("READ_RESULT_VALUE_START"), zaReadResultValueLength("READ_RESULT_VALUE_LENGTH");
const juce::String zTRUE("TRUE"), zFALSE("FALSE");

juce::int32 zreadInt(const juce::XmlElement& element, const juce::String& name, juce::int64 defaultValue)
{
    return (juce::int32) ZDSPParameterID::ZreadDecimalAttribute(element, name, defaultValue);
}

int zclampToInt(juce::int64 value)
{
    return (int) juce::jlimit<juce::int64>(std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), value);
}

// Sum of the bytes at indexes [from, to] as unsigned values, wrapping in 32 bits.
juce::uint32 zsum(const juce::uint8* bytes, juce::int64 from, juce::int64 to)
{
    juce::uint32 sum = 0;
    for (juce::int64 i = from; i <= to; ++i)
        sum += bytes[i];
    return sum;
}

// Byte k (0-based from the field's first byte) of a checksum field of length bytes: most significant first.
juce::uint8 zchecksumByte(juce::uint32 sum, juce::int64 k, juce::int64 length)
{
    const juce::int64 shift = length - 1 - k;
    return shift < 4 ? (juce::uint8)((sum >> (8 * shift)) & 0xFFu) : (juce::uint8) 0;
}

// Hexadecimal value of a token, every non-digit skipped; values above 255 are kept above 255.
juce::uint32 zreadHexToken(const juce::String& token)
{
    juce::uint32 value = 0;
    for (auto p = token.getCharPointer(); !p.isEmpty(); ++p)
    {
        const int digit = juce::CharacterFunctions::getHexDigitValue(*p);
        if (digit < 0)
            continue;
        value = juce::jmin<juce::uint32>((value << 4) | (juce::uint32) digit, 0x10000u);
    }
    return value;
}

// Decimal value of a token: leading blanks, one sign, digits up to the first other character.
// Saturates instead of wrapping, so a long number never reads as a small one.
juce::int64 zreadDecimalToken(const juce::String& token)
{
    auto p = token.getCharPointer();
    while (!p.isEmpty() && juce::CharacterFunctions::isWhitespace(*p))
        ++p;
    bool negative = false;
    if (*p == '-' || *p == '+')
    {
        negative = *p == '-';
        ++p;
    }
    juce::int64 value = 0;
    while (*p >= '0' && *p <= '9')
    {
        value = juce::jmin<juce::int64>(value * 10 + (juce::int64)(*p - '0'), 1000000);
        ++p;
    }
    return negative ? -value : value;
}

// Decimal text of a field, up to the first zero byte, scaled by 10^decimals and cut toward zero.
// Exact digit arithmetic, saturating at the int range.
int zreadScaledDecimal(const juce::uint8* field, int length, int decimals)
{
    int i = 0;
    while (i < length && field[i] != 0 &&
           (field[i] == ' ' || field[i] == '\t' || field[i] == '\r' || field[i] == '\n' || field[i] == '\v' ||
            field[i] == '\f'))
        ++i;
    bool negative = false;
    if (i < length && (field[i] == '-' || field[i] == '+'))
    {
        negative = field[i] == '-';
        ++i;
    }
    constexpr juce::int64 limit = (juce::int64) std::numeric_limits<int>::max() + 1;
    juce::int64 value = 0;
    while (i < length && field[i] >= '0' && field[i] <= '9')
    {
        value = juce::jmin<juce::int64>(value * 10 + (field[i] - '0'), limit);
        ++i;
    }
    int fractionDigits = 0;
    if (i < length && field[i] == '.')
    {
        ++i;
        while (i < length && field[i] >= '0' && field[i] <= '9' && fractionDigits < decimals)
        {
            value = juce::jmin<juce::int64>(value * 10 + (field[i] - '0'), limit);
            ++fractionDigits;
            ++i;
        }
    }
    for (; fractionDigits < decimals; ++fractionDigits)
        value = juce::jmin<juce::int64>(value * 10, limit);
    return zclampToInt(negative ? -value : value);
}
} // namespace

ZDSP3rdPartyParameterID::ZDSP3rdPartyParameterID() = default;

ZDSP3rdPartyParameterID::~ZDSP3rdPartyParameterID() = default;

// ---------------------------------------------------------------------------------------------
// XML

bool ZDSP3rdPartyParameterID::ZloadDSPParamXMLAttribute(const juce::XmlElement* element)
{
    if (element == nullptr)
        return false;
    const juce::XmlElement& e = *element;

    descriptionName = e.getStringAttribute(zaDescName);
    deviceIP = e.getStringAttribute(zaIP);
    ipPort = (juce::uint32) ZreadDecimalAttribute(e, zaPort, 0);
    transportType = zreadInt(e, zaTransport, 0);

    keepTCPConnection = e.getStringAttribute(zaTCPKeep) == zTRUE;
    periodicRead = e.getStringAttribute(zaPeriodicRead) != zFALSE;

    checksumType = (Zorvan3rdPartyCheckSumType) zreadInt(e, zaCheckSum, 0);
    if (checksumType != Z3RDPARTY_CHECKSUM_NONE)
    {
        checksumStart = zreadInt(e, zaCheckSumStart, -1);
        checksumLength = zreadInt(e, zaCheckSumLength, -1);
    }

    writeEnable = e.getStringAttribute(zaWriteEnable) == zTRUE;
    readEnable = e.getStringAttribute(zaReadEnable) == zTRUE;

    stringFormat = zreadInt(e, zaStringFormat, 0);
    valueFormat = (Zorvan3rdPartyValueFormat) zreadInt(e, zaValueFormat, 1);
    dspMax = zreadInt(e, zaDSPMax, 1);
    dspMin = zreadInt(e, zaDSPMin, 0);
    numOfDecimal = zreadInt(e, zaDSPDecimal, 0);
    displayUnit = e.getStringAttribute(zaDSPUnit);

    startByteType = (Zorvan3rdPartyStringStart) zreadInt(e, zaStartType, 0);
    endByteType = (Zorvan3rdPartyStringEnd) zreadInt(e, zaEndType, 0);
    if (startByteType == Z3RDPARTY_START_CUSTOM)
        startByteCustom = (juce::uint8)(ZreadDecimalAttribute(e, zaStartRaw, 0) & 0xFF);
    if (endByteType == Z3RDPARTY_END_CUSTOM)
        endByteCustom = (juce::uint8)(ZreadDecimalAttribute(e, zaEndRaw, 0) & 0xFF);

    if (writeEnable)
    {
        writeRawString = e.getStringAttribute(zaWriteRaw);
        writeValueStart = zreadInt(e, zaWriteValueStart, -1);
        writeValueLength = zreadInt(e, zaWriteValueLength, -1);
    }
    if (readEnable)
    {
        readRawString = e.getStringAttribute(zaReadRaw);
        readResultRawString = e.getStringAttribute(zaReadResultRaw);
        readResultValueStart = zreadInt(e, zaReadResultValueStart, -1);
        readResultValueLength = zreadInt(e, zaReadResultValueLength, -1);
    }

    if (!zrefreshFraming())
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZDSP3rdPartyParameterID::ZloadDSPParamXMLAttribute: Error re-generating data buffer");
    return true;
}

bool ZDSP3rdPartyParameterID::ZupdateDSPParamXML(juce::OutputStream* stream)
{
    if (!zwrite(stream, "\n<" + C_elementTag))
        return false;
    if (!ZDSPParameterID::ZupdateDSPParamXML(stream))
        return false;
    return zwrite(stream, "\n</" + C_elementTag + ">");
}

bool ZDSP3rdPartyParameterID::ZupdateDSPParamXMLAttribute(juce::OutputStream* stream)
{
    if (stream == nullptr)
        return false;
    auto put = [stream](const juce::String& tag, const juce::String& value)
    { return ZXMLAttributes::Zwrite(stream, tag, value); };

    if (!put(C_deviceIPTag, deviceIP) || !put(C_ipPortTag, juce::String((juce::uint64) ipPort)) ||
        !put(C_transportTypeTag, juce::String(transportType)))
        return false;
    if (keepTCPConnection && !put(C_keepTCPConnectionTag, zTRUE))
        return false;
    if (!periodicRead && !put(C_periodicReadTag, zFALSE))
        return false;
    if (checksumType != Z3RDPARTY_CHECKSUM_NONE && (!put(C_checksumTypeTag, juce::String((int) checksumType)) ||
                                                    !put(C_checksumStartTag, juce::String(checksumStart)) ||
                                                    !put(C_checksumLengthTag, juce::String(checksumLength))))
        return false;
    if (writeEnable && !put(C_writeEnableTag, zTRUE))
        return false;
    if (readEnable && !put(C_readEnableTag, zTRUE))
        return false;
    if (!put(C_stringFormatTag, juce::String(stringFormat)) || !put(C_valueFormatTag, juce::String((int) valueFormat)))
        return false;
    if (dspMax != 1 && !put(C_dspMaxTag, juce::String(dspMax)))
        return false;
    if (dspMin != 0 && !put(C_dspMinTag, juce::String(dspMin)))
        return false;
    if (numOfDecimal != 0 && !put(C_numOfDecTag, juce::String(numOfDecimal)))
        return false;
    if (displayUnit.isNotEmpty() && !put(C_dspUnitTag, displayUnit))
        return false;
    if (startByteType != Z3RDPARTY_START_NONE && !put(C_startByteFormatTag, juce::String((int) startByteType)))
        return false;
    if (startByteType == Z3RDPARTY_START_CUSTOM && !put(C_startByteRawTag, juce::String((int) startByteCustom)))
        return false;
    if (endByteType != Z3RDPARTY_END_NONE && !put(C_endByteFormatTag, juce::String((int) endByteType)))
        return false;
    if (endByteType == Z3RDPARTY_END_CUSTOM && !put(C_endByteRawTag, juce::String((int) endByteCustom)))
        return false;
    if (writeEnable)
    {
        if (writeRawString.isNotEmpty() && !put(C_writeRawTag, writeRawString))
            return false;
        if (writeValueStart != -1 && !put(C_writeValueStartTag, juce::String(writeValueStart)))
            return false;
        if (writeValueLength != -1 && !put(C_writeValueLengthTag, juce::String(writeValueLength)))
            return false;
    }
    if (readEnable)
    {
        if (readRawString.isNotEmpty() && !put(C_readRawTag, readRawString))
            return false;
        if (readResultRawString.isNotEmpty() && !put(C_readResultRawTag, readResultRawString))
            return false;
        if (readResultValueStart != -1 && !put(C_readResultValueStartTag, juce::String(readResultValueStart)))
            return false;
        if (readResultValueLength != -1 && !put(C_readResultValueLengthTag, juce::String(readResultValueLength)))
            return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Identity

bool ZDSP3rdPartyParameterID::ZisTheSame(ZDSPParameterID* other)
{
    auto* o = dynamic_cast<ZDSP3rdPartyParameterID*>(other);
    return o != nullptr && zhaveSameComputedProxyKey(o);
}

bool ZDSP3rdPartyParameterID::ZisTheSameDevice(ZDSPParameterID* other)
{
    auto* o = dynamic_cast<ZDSP3rdPartyParameterID*>(other);
    return o != nullptr && deviceIP == o->deviceIP;
}

void ZDSP3rdPartyParameterID::ZcopyFromIDObject(ZDSPParameterID* source)
{
    if (source == nullptr || source == this)
        return;
    ZDSPParameterID::ZcopyFromIDObject(source);
    auto* s = dynamic_cast<ZDSP3rdPartyParameterID*>(source);
    if (s == nullptr)
        return;

    deviceIP = s->deviceIP;
    ipPort = s->ipPort;
    transportType = s->transportType;
    keepTCPConnection = s->keepTCPConnection;
    periodicRead = s->periodicRead;
    checksumType = s->checksumType;
    checksumStart = s->checksumStart;
    checksumLength = s->checksumLength;
    proxyKey = s->proxyKey;
    paramKey = s->paramKey;
    physicalID = s->physicalID;
    writeEnable = s->writeEnable;
    readEnable = s->readEnable;
    dspMax = s->dspMax;
    dspMin = s->dspMin;
    numOfDecimal = s->numOfDecimal;
    displayUnit = s->displayUnit;
    stringFormat = s->stringFormat;
    valueFormat = s->valueFormat;
    startByteType = s->startByteType;
    endByteType = s->endByteType;
    startByte = s->startByte;
    endByte = s->endByte;
    startByteCustom = s->startByteCustom;
    endByteCustom = s->endByteCustom;
    numOfStartBytes = s->numOfStartBytes;
    numOfEndBytes = s->numOfEndBytes;
    writeRawString = s->writeRawString;
    writeValueStart = s->writeValueStart;
    writeValueLength = s->writeValueLength;
    readRawString = s->readRawString;
    readResultRawString = s->readResultRawString;
    readResultValueStart = s->readResultValueStart;
    readResultValueLength = s->readResultValueLength;
    writeBinary = s->writeBinary;
    readBinary = s->readBinary;
    readResultBinary = s->readResultBinary;
}

// ---------------------------------------------------------------------------------------------
// Keys

juce::uint64 ZDSP3rdPartyParameterID::zcomputePhysicalID() const
{
    unsigned char ip[4] = {0, 0, 0, 0};
    ZUtility::ZconvertStringToIPAddress(deviceIP, ip);
    // Bits 48-55 hold 0xFF, the mark of a third-party device; the port of a TCP or UDP peer fits 16 bits.
    return ((juce::uint64) ip[0] << 56) | ((juce::uint64) 0xFF << 48) | ((juce::uint64) ip[2] << 40) |
           ((juce::uint64) ip[3] << 32) | ((juce::uint64) ip[1] << 16) | (juce::uint64)(ipPort & 0xFFFFu);
}

juce::int64 ZDSP3rdPartyParameterID::ZgenerateProxyKey()
{
    if (proxyKey == -1)
        return ZregenerateProxyKey();
    return proxyKey;
}

juce::uint32 ZDSP3rdPartyParameterID::ZgenerateParamKey()
{
    if (paramKey == -1)
        return ZregenerateParamKey();
    return (juce::uint32) paramKey;
}

juce::int64 ZDSP3rdPartyParameterID::ZregenerateProxyKey()
{
    physicalID = zcomputePhysicalID();
    const juce::MemoryBlock& command = readBinary.getSize() > 0 ? readBinary : writeBinary;
    proxyKey = (juce::int64) ZUtility::Zgenerate64BitHashForMemoryBlock(command);
    return proxyKey;
}

juce::uint32 ZDSP3rdPartyParameterID::ZregenerateParamKey()
{
    const juce::uint32 key = ZUtility::Zgenerate32BitHashForMemoryBlock(readBinary);
    paramKey = (juce::int32) key;
    return key;
}

bool ZDSP3rdPartyParameterID::ZvalidateDataValueRange(const juce::var&)
{
    return true;
}

// ---------------------------------------------------------------------------------------------
// Setters

void ZDSP3rdPartyParameterID::ZsetCheckSumType(Zorvan3rdPartyCheckSumType type, bool& changed)
{
    if (!zchangeValue(checksumType, type, changed))
        return;
    if (type == Z3RDPARTY_CHECKSUM_PRINTABLE || checksumLength < 0)
        checksumLength = 1;
    zrefreshFraming();
}

void ZDSP3rdPartyParameterID::ZsetStartByteType(Zorvan3rdPartyStringStart type, bool& changed)
{
    if (zchangeValue(startByteType, type, changed))
        zrefreshFraming();
}

void ZDSP3rdPartyParameterID::ZsetEndByteType(Zorvan3rdPartyStringEnd type, bool& changed)
{
    if (zchangeValue(endByteType, type, changed))
        zrefreshFraming();
}

void ZDSP3rdPartyParameterID::ZsetCheckSumStart(int start, bool& changed)
{
    if (zchangeValue(checksumStart, start, changed))
        zrefreshFraming();
}

void ZDSP3rdPartyParameterID::ZsetCheckSumLength(int length, bool& changed)
{
    if (zchangeValue(checksumLength, length, changed))
        zrefreshFraming();
}

void ZDSP3rdPartyParameterID::ZsetStartBytesCustom(juce::uint8 byte, bool& changed)
{
    if (zchangeValue(startByteCustom, byte, changed))
        zrefreshFraming();
}

void ZDSP3rdPartyParameterID::ZsetEndBytesCustom(juce::uint8 byte, bool& changed)
{
    if (zchangeValue(endByteCustom, byte, changed))
        zrefreshFraming();
}

void ZDSP3rdPartyParameterID::ZsetReadEnable(bool enable, bool& changed)
{
    if (zchangeValue(readEnable, enable, changed))
        zrefreshFraming();
}

void ZDSP3rdPartyParameterID::ZsetDisplayUnit(const juce::String& unit, bool& changed)
{
    zchangeValue(displayUnit, unit, changed);
}

void ZDSP3rdPartyParameterID::ZsetReadRawString(const juce::String& text, bool& changed)
{
    changed = false;
    if (text != readRawString)
    {
        readRawString = text;
        changed = true;
        zconvertStringToBinary(readRawString, readBinary, readTokens, false);
    }
    ZregenerateProxyKey();
    ZregenerateParamKey();
}

void ZDSP3rdPartyParameterID::ZsetReadResultRawString(const juce::String& text, bool& changed)
{
    if (!zchangeValue(readResultRawString, text, changed))
        return;
    zconvertStringToBinary(readResultRawString, readResultBinary, readResultTokens, false);
    if ((juce::int64) readResultValueStart + readResultValueLength - 1 > (juce::int64) readResultBinary.getSize())
    {
        readResultValueStart = -1;
        readResultValueLength = -1;
    }
}

bool ZDSP3rdPartyParameterID::zrefreshFraming()
{
    if (startByteType == Z3RDPARTY_START_CUSTOM)
    {
        startByte = startByteCustom;
        numOfStartBytes = 1;
    }
    else
    {
        startByte = 0;
        numOfStartBytes = 0;
    }

    switch (endByteType)
    {
    case Z3RDPARTY_END_CR:
        endByte = C_CR;
        numOfEndBytes = 1;
        break;
    case Z3RDPARTY_END_LF:
        endByte = C_LF;
        numOfEndBytes = 1;
        break;
    case Z3RDPARTY_END_CR_LF:
        endByte = C_LF;
        numOfEndBytes = 2;
        break;
    case Z3RDPARTY_END_CUSTOM:
        endByte = endByteCustom;
        numOfEndBytes = 1;
        break;
    default:
        endByte = 0;
        numOfEndBytes = 0;
        break;
    }

    return zconvertStringToBinary(writeRawString, writeBinary, writeTokens, false) &&
           zconvertStringToBinary(readRawString, readBinary, readTokens, false) &&
           zconvertStringToBinary(readResultRawString, readResultBinary, readResultTokens, false);
}

// ---------------------------------------------------------------------------------------------
// Command bytes

bool ZDSP3rdPartyParameterID::zconvertStringToBinary(const juce::String& text, juce::MemoryBlock& bytes,
                                                     juce::StringArray& tokens, bool wantTokens)
{
    tokens.clearQuick();
    if (text.isEmpty())
    {
        bytes.reset();
        return true;
    }
    const size_t utf8Length = text.getNumBytesAsUTF8();
    if (utf8Length > (size_t) C_maxRawStringBytes)
        return false;

    juce::MemoryBlock body;
    if (stringFormat == 0)
    {
        body.append(text.toRawUTF8(), utf8Length);
        if (wantTokens)
        {
            const int characters = text.length();
            for (int i = 0; i < (int) utf8Length; ++i)
                tokens.add(i < characters ? juce::String::charToString(text[i]) : juce::String());
        }
    }
    else if (stringFormat >= 1 && stringFormat <= 4)
    {
        const bool hex = stringFormat <= 2;
        const juce::juce_wchar separator = (stringFormat == 1 || stringFormat == 3) ? ' ' : ',';
        int index = 0;
        const int length = text.length();
        while (index < length)
        {
            int next = text.indexOfChar(index, separator);
            if (next < 0)
                next = length;
            if (next > index)
            {
                const juce::String token = text.substring(index, next);
                const juce::int64 value = hex ? (juce::int64) zreadHexToken(token) : zreadDecimalToken(token);
                if (value < 0 || value > 255)
                    return false;
                const auto byte = (juce::uint8) value;
                body.append(&byte, 1);
                if (wantTokens)
                    tokens.add(token);
            }
            index = next + 1;
        }
    }
    else
    {
        return false;
    }

    bytes.reset();
    if (startByteType == Z3RDPARTY_START_CUSTOM)
        bytes.append(&startByteCustom, 1);
    bytes.append(body.getData(), body.getSize());
    switch (endByteType)
    {
    case Z3RDPARTY_END_CR:
        bytes.append(&C_CR, 1);
        break;
    case Z3RDPARTY_END_LF:
        bytes.append(&C_LF, 1);
        break;
    case Z3RDPARTY_END_CR_LF:
        bytes.append(&C_CR, 1);
        bytes.append(&C_LF, 1);
        break;
    case Z3RDPARTY_END_CUSTOM:
        bytes.append(&endByteCustom, 1);
        break;
    default:
        break;
    }

    if (checksumType != Z3RDPARTY_CHECKSUM_NONE)
        return zgenerateCheckSum(bytes);
    return true;
}

bool ZDSP3rdPartyParameterID::zgenerateCheckSum(juce::MemoryBlock& bytes)
{
    const auto n = (juce::int64) bytes.getSize();
    const juce::int64 S = checksumStart, L = checksumLength, SC = numOfStartBytes, EC = numOfEndBytes;
    if (n < 1)
        return false;
    if (checksumType == Z3RDPARTY_CHECKSUM_NONE)
        return true;
    auto* b = static_cast<juce::uint8*>(bytes.getData());

    if (checksumType == Z3RDPARTY_CHECKSUM_PRINTABLE)
    {
        const juce::int64 at = n - EC - 1;
        if (n < 3 || at < 0)
            return false;
        b[at] = (juce::uint8)(zsum(b, 0, at - 1) % 96u + 32u);
        return true;
    }

    if (S <= SC || SC < 0 || EC < 0 || S + L - 1 + EC > n)
        return false;
    for (juce::int64 k = 0; k < L; ++k)
        b[S - 1 + k] = 0;
    if (checksumType == Z3RDPARTY_CHECKSUM_SUM_ALL || checksumType == Z3RDPARTY_CHECKSUM_SUM_NO_START)
    {
        const juce::int64 from = checksumType == Z3RDPARTY_CHECKSUM_SUM_ALL ? 0 : SC;
        const juce::uint32 sum = zsum(b, from, n - EC - 1);
        for (juce::int64 k = 0; k < L; ++k)
            b[S - 1 + k] = zchecksumByte(sum, k, L);
    }
    return true;
}

bool ZDSP3rdPartyParameterID::ZinterpretReadResultString(const juce::MemoryBlock& reply, int& value)
{
    const auto n = (juce::int64) reply.getSize();
    const juce::int64 S = checksumStart, L = checksumLength, SC = numOfStartBytes, EC = numOfEndBytes;
    const bool printable = checksumType == Z3RDPARTY_CHECKSUM_PRINTABLE;
    const bool fieldChecksum = checksumType != Z3RDPARTY_CHECKSUM_NONE && !printable;

    if (n < 1 || EC < 0 || SC < 0)
        return false;
    if (printable && (n < 3 || n - EC - 1 < 0))
        return false;
    if (fieldChecksum && (S <= SC || S + L - 1 + EC > n))
        return false;

    const auto* b = static_cast<const juce::uint8*>(reply.getData());

    // Checksum: the rule of zgenerateCheckSum.
    if (checksumType == Z3RDPARTY_CHECKSUM_SUM_ALL || checksumType == Z3RDPARTY_CHECKSUM_SUM_NO_START)
    {
        const juce::int64 from = checksumType == Z3RDPARTY_CHECKSUM_SUM_ALL ? 0 : SC;
        juce::uint32 sum = zsum(b, from, n - EC - 1);
        for (juce::int64 k = 0; k < L; ++k)
            sum -= b[S - 1 + k];
        for (juce::int64 k = 0; k < L; ++k)
            if (b[S - 1 + k] != zchecksumByte(sum, k, L))
                return false;
    }
    else if (printable)
    {
        const juce::int64 at = n - EC - 1;
        if (b[at] != (juce::uint8)(zsum(b, 0, at - 1) % 96u + 32u))
            return false;
    }

    // Fixed bytes against the template.
    if (n > (juce::int64) readResultBinary.getSize())
        return false;
    const auto* t = static_cast<const juce::uint8*>(readResultBinary.getData());
    const juce::int64 VS = readResultValueStart, VL = readResultValueLength;
    for (juce::int64 i = 0; i < n; ++i)
    {
        const juce::int64 position = i + 1;
        if (fieldChecksum && position >= S && position <= S + L - 1)
            continue;
        if (printable && i == n - EC - 1)
            continue;
        if (valueFormat != Z3RDPARTY_VALUE_NONE && position >= VS && position <= VS + VL - 1)
            continue;
        if (b[i] != t[i])
            return false;
    }

    // The value.
    switch (valueFormat)
    {
    case Z3RDPARTY_VALUE_INT32:
    case Z3RDPARTY_VALUE_UINT16:
    case Z3RDPARTY_VALUE_INT8:
    case Z3RDPARTY_VALUE_BASE96:
        if (VS < 1 || VS + VL - 1 + EC > n || VL > n)
            return false;
        return zobtainValue(valueFormat, b + VS - 1, (int) VL, value);
    case Z3RDPARTY_VALUE_DECIMAL_TEXT:
    {
        if (VS < 1 || VS >= n)
            return false;
        juce::int64 length = VL;
        if (VS + length - 1 > n - EC)
            length = n - EC - VS + 1;
        if (length < 1)
        {
            value = 0;
            return true;
        }
        return zobtainValue(valueFormat, b + VS - 1, (int) length, value);
    }
    default:
        value = 0;
        return false;
    }
}

bool ZDSP3rdPartyParameterID::zobtainValue(Zorvan3rdPartyValueFormat format, const juce::uint8* field, int length,
                                           int& value)
{
    if (field == nullptr)
        length = 0;
    switch (format)
    {
    case Z3RDPARTY_VALUE_DECIMAL_TEXT:
    {
        int used = 0;
        while (used < length && field[used] != 0)
            ++used;
        if (numOfDecimal >= 1 && numOfDecimal <= 4)
            value = zreadScaledDecimal(field, used, numOfDecimal);
        else
            value = zreadScaledDecimal(field, used, 0);
        return true;
    }
    case Z3RDPARTY_VALUE_INT32:
        if (length != 4)
            return false;
        value = (int) (((juce::uint32) field[0] << 24) | ((juce::uint32) field[1] << 16) |
                       ((juce::uint32) field[2] << 8) | (juce::uint32) field[3]);
        return true;
    case Z3RDPARTY_VALUE_UINT16:
        if (length != 2)
            return false;
        value = (int) (((juce::uint32) field[0] << 8) | (juce::uint32) field[1]);
        return true;
    case Z3RDPARTY_VALUE_INT8:
        if (length != 1)
            return false;
        value = (int) (juce::int8) field[0];
        return true;
    case Z3RDPARTY_VALUE_BASE96:
    {
        juce::uint32 result = 0; // wraps like 32-bit arithmetic for overlong fields
        for (int i = 0; i < length; ++i)
            result = result * 96u + (juce::uint32)((int) field[i] - 32);
        value = (int) result;
        return true;
    }
    default:
        return false;
    }
}

// ---------------------------------------------------------------------------------------------
// Display

juce::String ZDSP3rdPartyParameterID::ZconvertUIRawToUIString(int decimals, int raw)
{
    return zformatDecimals(decimals, raw);
}

juce::String ZDSP3rdPartyParameterID::ZconvertUIRawToUIString(int raw) const
{
    return zformatDecimals(numOfDecimal, raw);
}

juce::String ZDSP3rdPartyParameterID::ZconvertDSPRawToDSPString(int raw) const
{
    if (valueFormat != Z3RDPARTY_VALUE_DECIMAL_TEXT)
        return juce::String(raw);
    return zformatDecimals(numOfDecimal, raw);
}
