#include "ids/generic/ZDSPGenericParameterID.h"
#include "ids/ZParameterOf.h"

#include "core/ZInputText.h"
#include "core/ZUtility.h"
#include "core/ZXMLAttributes.h"
#include "core/ZXMLUtility.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/generic/ZGenericProtocolDefinition.h"
#include "definitions/generic/ZGenericValueTable.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

const juce::String ZDSPGenericParameterID::C_paramIPTag("IP");
const juce::String ZDSPGenericParameterID::C_paramPeriodicReadTag("PERIODIC_READ");
const juce::String ZDSPGenericParameterID::C_paramProjectDeviceIDTag("DEVICE_PERM_ID");
const juce::String ZDSPGenericParameterID::C_paramProtocolIDTag("PROTOCOL");
const juce::String ZDSPGenericParameterID::C_paramWriteMsgIDTag("WRITE_MSG_ID");
const juce::String ZDSPGenericParameterID::C_paramWriteReplyMsgIDTag("WRITE_REPLY_ID");
const juce::String ZDSPGenericParameterID::C_paramReadMsgIDTag("READ_MSG_ID");
const juce::String ZDSPGenericParameterID::C_paramReadReplyMsgIDTag("READ_REPLY_ID");
const juce::String ZDSPGenericParameterID::C_paramDSPMaxTag("DSP_MAX");
const juce::String ZDSPGenericParameterID::C_paramDSPMinTag("DSP_MIN");
const juce::String ZDSPGenericParameterID::C_paramDSPNumOfDecTag("DSP_DECIMAL");
const juce::String ZDSPGenericParameterID::C_paramDSPUnitTag("DSP_UNIT");
const juce::String ZDSPGenericParameterID::C_elementTag("GENERIC_CONTROL");
const juce::String ZDSPGenericParameterID::C_keyAttrTag("KEY_ATTR");

namespace
{
const juce::String zaDescName("DESC_NAME"), zaIP("IP"), zaPeriodicRead("PERIODIC_READ"),
    zaDevicePermID("DEVICE_PERM_ID"), zaProtocol("PROTOCOL"), zaWriteMsgID("WRITE_MSG_ID"),
    zaWriteReplyID("WRITE_REPLY_ID"), zaReadMsgID("READ_MSG_ID"), zaReadReplyID("READ_REPLY_ID"), zaDSPMax("DSP_MAX"),
    zaDSPMin("DSP_MIN"), zaDSPDecimal("DSP_DECIMAL"), zaDSPUnit("DSP_UNIT"), zaT("T"), zaV("V");

int zroundHalfUp(double value)
{
    const double rounded = std::floor(value + 0.5);
    if (std::isnan(rounded))
        return 0;
    if (rounded >= (double) std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (rounded <= (double) std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return (int) rounded;
}
} // namespace

ZDSPGenericParameterID::ZDSPGenericParameterID()
{
    keyAttrBuffer.calloc(C_bufferStep);
    keyAttrBufferSize = C_bufferStep;
}

ZDSPGenericParameterID::~ZDSPGenericParameterID() = default;

// ---------------------------------------------------------------------------------------------
// XML

bool ZDSPGenericParameterID::ZloadDSPParamXMLAttribute(const juce::XmlElement* element)
{
    if (element == nullptr)
        return false;
    const juce::XmlElement& e = *element;

    descriptionName = e.getStringAttribute(zaDescName);
    deviceIP = e.getStringAttribute(zaIP);
    periodicRead = e.getStringAttribute(zaPeriodicRead) != "FALSE";
    deviceProjectPermID = (juce::uint16) ZreadDecimalAttribute(e, zaDevicePermID, 0);
    protocolID = (juce::uint32) ZreadDecimalAttribute(e, zaProtocol, 0);
    writeMsgID = (juce::uint32) ZreadDecimalAttribute(e, zaWriteMsgID, 0);
    writeReplyMsgID = (juce::uint32) ZreadDecimalAttribute(e, zaWriteReplyID, 0);
    readMsgID = (juce::uint32) ZreadDecimalAttribute(e, zaReadMsgID, 0);
    readReplyMsgID = (juce::uint32) ZreadDecimalAttribute(e, zaReadReplyID, 0);
    dspMax = (juce::int32) ZreadDecimalAttribute(e, zaDSPMax, 1);
    dspMin = (juce::int32) ZreadDecimalAttribute(e, zaDSPMin, 0);
    numOfDecimal = (juce::int32) ZreadDecimalAttribute(e, zaDSPDecimal, 0);
    displayUnit = e.getStringAttribute(zaDSPUnit);

    zclearKeys();
    juce::MemoryBlock value;
    for (const auto* child : e.getChildIterator())
    {
        if (!child->getTagName().equalsIgnoreCase(C_keyAttrTag))
            continue;
        const auto code = (juce::uint32) ZreadDecimalAttribute(*child, zaT, 0);
        juce::String valueText;
        const juce::String* text = nullptr;
        if (child->hasAttribute(zaV))
        {
            valueText = child->getStringAttribute(zaV);
            text = &valueText;
        }
        ZconvertTextToAttrValue(code, text, value);
        zappendKey(code, value.getData(), (juce::uint32) value.getSize());
    }

    ZloadDeviceParamXMLAttribute(element);
    return true;
}

bool ZDSPGenericParameterID::ZupdateDSPParamXML(juce::OutputStream* stream)
{
    if (!zwrite(stream, "\n<" + C_elementTag))
        return false;
    if (!ZDSPParameterID::ZupdateDSPParamXML(stream))
        return false;

    const juce::String open = "\n<" + C_keyAttrTag;
    const juce::String close = " > </" + C_keyAttrTag + ">";
    for (int i = 0; i < numOfKeyAttr; ++i)
    {
        const juce::uint32 code = keyAttrType[i];
        if (!zwrite(stream, open) || !ZXMLAttributes::Zwrite(stream, "T", (juce::int32) code) ||
            !ZXMLAttributes::Zwrite(stream, "V", ZconvertAttrValueToText(code, keyAttrData[i], keyAttrDataLength[i])) ||
            !zwrite(stream, close))
            return false;
    }
    if (!ZupdateDeviceParamXML(stream))
        return false;
    return zwrite(stream, "\n</" + C_elementTag + ">");
}

bool ZDSPGenericParameterID::ZupdateDSPParamXMLAttribute(juce::OutputStream* stream)
{
    if (stream == nullptr)
        return false;
    auto put = [stream](const juce::String& tag, const juce::String& value)
    { return ZXMLAttributes::Zwrite(stream, tag, value); };
    auto putID = [&put](const juce::String& tag, juce::uint32 id)
    { return id == 0 || put(tag, juce::String((juce::uint64) id)); };

    if (!put(C_paramIPTag, deviceIP))
        return false;
    if (!periodicRead && !put(C_paramPeriodicReadTag, "FALSE"))
        return false;
    if (!putID(C_paramProjectDeviceIDTag, deviceProjectPermID) || !putID(C_paramProtocolIDTag, protocolID) ||
        !putID(C_paramWriteMsgIDTag, writeMsgID) || !putID(C_paramWriteReplyMsgIDTag, writeReplyMsgID) ||
        !putID(C_paramReadMsgIDTag, readMsgID) || !putID(C_paramReadReplyMsgIDTag, readReplyMsgID))
        return false;
    if (dspMax != 1 && !put(C_paramDSPMaxTag, juce::String(dspMax)))
        return false;
    if (dspMin != 0 && !put(C_paramDSPMinTag, juce::String(dspMin)))
        return false;
    if (numOfDecimal != 0 && !put(C_paramDSPNumOfDecTag, juce::String(numOfDecimal)))
        return false;
    if (displayUnit.isNotEmpty() && !put(C_paramDSPUnitTag, displayUnit))
        return false;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Identity

bool ZDSPGenericParameterID::ZisTheSame(ZDSPParameterID* other)
{
    auto* o = dynamic_cast<ZDSPGenericParameterID*>(other);
    return o != nullptr && zhaveSameComputedProxyKey(o);
}

bool ZDSPGenericParameterID::ZisTheSameDevice(ZDSPParameterID* other)
{
    auto* o = dynamic_cast<ZDSPGenericParameterID*>(other);
    return o != nullptr && deviceIP == o->deviceIP;
}

bool ZDSPGenericParameterID::ZisSimilarModuleParamType(ZDSPParameterID* other)
{
    auto* o = dynamic_cast<ZDSPGenericParameterID*>(other);
    return o != nullptr && protocolID == o->protocolID && writeMsgID == o->writeMsgID &&
           writeReplyMsgID == o->writeReplyMsgID && readMsgID == o->readMsgID && readReplyMsgID == o->readReplyMsgID &&
           dspMax == o->dspMax && dspMin == o->dspMin && numOfDecimal == o->numOfDecimal;
}

void ZDSPGenericParameterID::ZcopyFromIDObject(ZDSPParameterID* source)
{
    if (source == nullptr || source == this)
        return;
    ZDSPParameterID::ZcopyFromIDObject(source);
    auto* s = dynamic_cast<ZDSPGenericParameterID*>(source);
    if (s == nullptr)
        return;

    deviceIP = s->deviceIP;
    periodicRead = s->periodicRead;
    deviceProjectPermID = s->deviceProjectPermID;
    paramKey = s->paramKey;
    devicePhysicalID = s->devicePhysicalID;
    valueTable = s->valueTable;
    protocolID = s->protocolID;
    writeMsgID = s->writeMsgID;
    writeReplyMsgID = s->writeReplyMsgID;
    readMsgID = s->readMsgID;
    readReplyMsgID = s->readReplyMsgID;
    dspMax = s->dspMax;
    dspMin = s->dspMin;
    numOfDecimal = s->numOfDecimal;
    displayUnit = s->displayUnit;

    if (keyAttrBufferSize != s->keyAttrBufferSize)
    {
        keyAttrBuffer.calloc(s->keyAttrBufferSize);
        keyAttrBufferSize = s->keyAttrBufferSize;
    }
    if (keyAttrBufferSize > 0)
        std::memcpy(keyAttrBuffer.get(), s->keyAttrBuffer.get(), keyAttrBufferSize);
    keyAttrLength = s->keyAttrLength;
    keyAttrType = s->keyAttrType;
    keyAttrDataLength = s->keyAttrDataLength;
    keyAttrSlotLength = s->keyAttrSlotLength;
    numOfKeyAttr = s->numOfKeyAttr;
    keyAttrData.clearQuick();
    keyAttrData.insertMultiple(0, nullptr, keyAttrSlotLength.size());
    zrecomputeKeyStarts();

    ZcopyFromDeviceIDObject(s);
}

void ZDSPGenericParameterID::ZsetDevicePhysicalID(juce::uint64 id)
{
    devicePhysicalID = id | C_physicalIDMark;
    const unsigned char ip[4] = {(unsigned char) (id >> 24), (unsigned char) (id >> 16), (unsigned char) (id >> 8),
                                 (unsigned char) id};
    deviceIP = ZUtility::ZconvertIpAddressToString(ip);
}

// ---------------------------------------------------------------------------------------------
// Keys

juce::uint64 ZDSPGenericParameterID::zcomputePhysicalID() const
{
    unsigned char ip[4] = {0, 0, 0, 0};
    ZUtility::ZconvertStringToIPAddress(deviceIP, ip);
    return C_physicalIDMark | ((juce::uint64) ip[0] << 24) | ((juce::uint64) ip[1] << 16) |
           ((juce::uint64) ip[2] << 8) | (juce::uint64) ip[3];
}

juce::int64 ZDSPGenericParameterID::ZgenerateProxyKey()
{
    if (proxyKey != -1)
        return proxyKey;
    return ZregenerateProxyKey();
}

juce::int64 ZDSPGenericParameterID::ZregenerateProxyKey()
{
    devicePhysicalID = zcomputePhysicalID();
    proxyKey = (juce::int64) ZUtility::Zgenerate64BitHashForMemoryBlock(keyAttrBuffer.get(), keyAttrLength);
    return proxyKey;
}

juce::uint32 ZDSPGenericParameterID::ZgenerateParamKey()
{
    if (paramKey != 0xFFFFFFFFu)
        return paramKey;
    return ZregenerateParamKey();
}

juce::uint32 ZDSPGenericParameterID::ZregenerateParamKey()
{
    paramKey = ZUtility::Zgenerate32BitHashForMemoryBlock(keyAttrBuffer.get(), keyAttrLength);
    return paramKey;
}

bool ZDSPGenericParameterID::ZvalidateDataValueRange(const juce::var&)
{
    return true;
}

// ---------------------------------------------------------------------------------------------
// Key attributes

void ZDSPGenericParameterID::ZclearData()
{
    zclearKeys();
    ZDeviceGenericParameterID::ZclearData();
}

void ZDSPGenericParameterID::zclearKeys()
{
    numOfKeyAttr = 0;
    keyAttrLength = 0;
    keyAttrType.clearQuick();
    keyAttrData.clearQuick();
    keyAttrDataLength.clearQuick();
    keyAttrSlotLength.clearQuick();
}

void ZDSPGenericParameterID::ZaddKeyAttr(const unsigned char* data, unsigned int length)
{
    zappendKey(ZATTR_BINARY, data, data != nullptr ? length : 0);
}
void ZDSPGenericParameterID::ZaddKeyAttr(const juce::String& text)
{
    zappendKey(ZATTR_STRING, text.toRawUTF8(), (juce::uint32) text.getNumBytesAsUTF8());
}

void ZDSPGenericParameterID::ZreplaceKeyAttr(unsigned int index, const unsigned char* data, unsigned int length)
{
    zreplaceKey(index, ZATTR_BINARY, data, data != nullptr ? length : 0);
}

bool ZDSPGenericParameterID::ZreplaceKeyAttr(unsigned int index, const juce::String& text)
{
    return zreplaceKey(index, ZATTR_STRING, text.toRawUTF8(), (juce::uint32) text.getNumBytesAsUTF8());
}

bool ZDSPGenericParameterID::ZreadKeyAttr(unsigned int index, juce::String& text) const
{
    if (index >= (unsigned int) numOfKeyAttr || keyAttrType[(int) index] != ZATTR_STRING)
        return false;
    text = ZInputText::ZdecodeText(keyAttrData[(int) index], keyAttrDataLength[(int) index]);
    return true;
}

void ZDSPGenericParameterID::zappendKey(juce::uint32 code, const void* data, juce::uint32 length)
{
    zappendSlot(zkeySlotBuffer(), code, data, length);
}

bool ZDSPGenericParameterID::zreplaceKey(unsigned int index, juce::uint32 code, const void* data, juce::uint32 length)
{
    return zreplaceSlot(zkeySlotBuffer(), index, code, data, length);
}

ZDeviceGenericParameterID::ZSlotBuffer ZDSPGenericParameterID::zkeySlotBuffer()
{
    return {keyAttrBuffer, keyAttrBufferSize, keyAttrLength, keyAttrData,       keyAttrSlotLength,
            keyAttrType,   keyAttrDataLength, numOfKeyAttr,  C_maxKeyBufferSize};
}

void ZDSPGenericParameterID::zrecomputeKeyStarts()
{
    zrecomputeSlotStarts(zkeySlotBuffer());
}

// ---------------------------------------------------------------------------------------------
// Display and conversions

void ZDSPGenericParameterID::ZsetDisplayUnit(const juce::String& unit, bool& changed)
{
    zchangeValue(displayUnit, unit, changed);
}

juce::String ZDSPGenericParameterID::ZconvertUIRawToUIString(int raw) const
{
    if (valueTable != nullptr)
    {
        int dsp = 0;
        if (!valueTable->ZlookupDSPRaw(raw, dsp))
            return {};
        return valueTable->ZlookupDisplayString(dsp);
    }
    return zformatDecimals(numOfDecimal, raw);
}

int ZDSPGenericParameterID::ZconvertUIDoubleToUIRaw(double value) const
{
    int raw = 0;
    if (valueTable != nullptr && valueTable->ZlookupUIRawFromDisplayValue(value, raw))
        return raw;
    if (numOfDecimal >= 1 && numOfDecimal <= 4)
        value *= std::pow(10.0, numOfDecimal);
    return zroundHalfUp(value);
}

juce::String ZDSPGenericParameterID::ZconvertDSPRawToUIString(int maximum, int minimum, int value) const
{
    if (valueTable != nullptr)
        return valueTable->ZlookupDisplayString(value);
    const juce::int64 dspRange = (juce::int64) dspMax - dspMin;
    if (dspRange == 0)
        return juce::String(minimum);
    // 128-bit intermediate: the product of two 33-bit differences does not fit 64 bits.
    const __int128 scaled =
        (__int128) ((juce::int64) value - dspMin) * ((juce::int64) maximum - minimum) / dspRange + minimum;
    const __int128 lo = std::numeric_limits<juce::int64>::min(), hi = std::numeric_limits<juce::int64>::max();
    return juce::String((juce::int64)(scaled < lo ? lo : (scaled > hi ? hi : scaled)));
}

void ZDSPGenericParameterID::ZresetKeysToText(const juce::String& text)
{
    ZclearData();
    ZaddKeyAttr(text);
}

void ZDSPGenericParameterID::ZattachValueTable()
{
    if (auto* protocol =
            dynamic_cast<ZGenericProtocolDefinition*>(ZDefinitionLibraryManager::ZgetDefinition(protocolID)))
        valueTable = protocol->ZgetLookupTable(writeMsgID, writeReplyMsgID, readMsgID, readReplyMsgID);
}

bool ZDSPGenericParameterID::ZlookupDeviceValue(int raw, int& value) const
{
    return valueTable != nullptr && valueTable->ZlookupDSPRaw(raw, value);
}

bool ZDSPGenericParameterID::ZlookupRawValue(int value, int& raw) const
{
    return valueTable != nullptr && valueTable->ZlookupUIRaw(value, raw);
}

ZDSPParameterID* ZparameterOf(ZDSPGenericParameterID* parameter)
{
    return parameter;
}
