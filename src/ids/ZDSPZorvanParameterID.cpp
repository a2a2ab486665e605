#include "ids/ZDSPZorvanParameterID.h"

#include "core/ZInputText.h"

#include "core/ZXMLAttributes.h"
#include <cstdio>
#include <cstring>

const juce::String ZDSPZorvanParameterID::C_tolmarProcessTypeTag("TOL_PROC_T");
const juce::String ZDSPZorvanParameterID::C_dspPrototypTypeTag("DSP_TYPE");
const juce::String ZDSPZorvanParameterID::C_dspStringStartTag("/DSP/");
const juce::String ZDSPZorvanParameterID::C_ctlStringStartTag("/CTL/");
const juce::String ZDSPZorvanParameterID::C_dspBinaryStringStartTag("/D_B/");
const juce::String ZDSPZorvanParameterID::C_stringSepTag("/");
const juce::String ZDSPZorvanParameterID::C_emptyProtocolString;
const juce::String ZDSPZorvanParameterID::C_elementTag(C_tagName.data(), C_tagName.size());

namespace
{
const juce::String zdspTypeAttribute("DSP_TYPE");
const juce::String zprocessTypeAttribute("TOL_PROC_T");
constexpr size_t zprefixLength = 5;

// Index of the next '/' at or after from, or -1.
int zfindSlash(const char* bytes, int length, int from)
{
    for (int i = from; i < length; ++i)
        if (bytes[i] == '/')
            return i;
    return -1;
}

// Plain decimal as the builder writes it: digits only, no leading zero, at most maxValue.
bool zisCanonicalNumber(const char* bytes, int length, juce::uint32 maxValue)
{
    if (length < 1 || length > 5 || (length > 1 && bytes[0] == '0'))
        return false;
    juce::uint32 value = 0;
    for (int i = 0; i < length; ++i)
    {
        if (bytes[i] < '0' || bytes[i] > '9')
            return false;
        value = value * 10u + (juce::uint32)(bytes[i] - '0');
    }
    return value <= maxValue;
}

// Room for "/perm/type/channel/aux/param".
constexpr size_t zmaxNumbersLength = 22;

// The target prefix of a process type; an unknown type uses the DSP one.
const juce::String& zprefixOf(int processType)
{
    return processType == ZTOLMAR_PROCESS_CONTROL      ? ZDSPZorvanParameterID::C_ctlStringStartTag
           : processType == ZTOLMAR_PROCESS_DSP_BINARY ? ZDSPZorvanParameterID::C_dspBinaryStringStartTag
                                                       : ZDSPZorvanParameterID::C_dspStringStartTag;
}

juce::uint64 zfoldDecimal(juce::uint64 h, juce::uint32 value)
{
    char digits[12];
    int count = 0;
    do
    {
        digits[count++] = (char) ('0' + value % 10u);
        value /= 10u;
    } while (value != 0);
    while (count > 0)
        h = h * 101u + (juce::uint64) digits[--count];
    return h;
}
} // namespace

ZDSPZorvanParameterID::ZDSPZorvanParameterID() = default;

ZDSPZorvanParameterID::~ZDSPZorvanParameterID() = default;

// ---------------------------------------------------------------------------------------------
// XML

bool ZDSPZorvanParameterID::ZloadDSPParamXMLAttribute(const juce::XmlElement* element)
{
    if (element == nullptr)
        return false;
    ZDSPParameterID::ZloadDSPParamXMLAttribute(element);
    dspType = (juce::int32) ZreadDecimalAttribute(*element, zdspTypeAttribute);
    tolmarProcessType = (juce::int32) ZreadDecimalAttribute(*element, zprocessTypeAttribute);
    moduleDescription.ZloadDSPModuleDescriptionXMLAttribute(element);
    parameterDescription.ZloadDSPParamDescriptionXMLAttribute(element);
    ZupdateZorvanControlString();
    return true;
}

bool ZDSPZorvanParameterID::ZupdateDSPParamXML(juce::OutputStream* stream)
{
    if (!ZOutputBuffer::ZwriteOpenTag(stream, C_tagName))
        return false;
    if (!ZDSPParameterID::ZupdateDSPParamXML(stream))
        return false;
    return ZOutputBuffer::ZwriteCloseTag(stream, C_tagName);
}

bool ZDSPZorvanParameterID::ZupdateDSPParamXMLAttribute(juce::OutputStream* stream)
{
    if (stream == nullptr)
        return false;
    if (tolmarProcessType != 0 && !ZXMLAttributes::Zwrite(stream, {"TOL_PROC_T", 10}, (juce::int64) tolmarProcessType))
        return false;
    if (!ZXMLAttributes::Zwrite(stream, {"DSP_TYPE", 8}, (juce::int64) dspType))
        return false;
    if (!moduleDescription.ZupdateDSPModuleDescriptionXMLAttribute(stream))
        return false;
    return parameterDescription.ZupdateDSPParamDescriptionXMLAttribute(stream);
}

// ---------------------------------------------------------------------------------------------
// Behaviour and comparisons

bool ZDSPZorvanParameterID::ZisPeriodicBroadcastFromNetwork()
{
    return parameterDescription.moduleType == 1;
}

bool ZDSPZorvanParameterID::ZneedPeriodicQueryFromNetwork()
{
    return parameterDescription.moduleType != 1;
}

namespace
{
const ZDSPZorvanParameterID* zasZorvan(ZDSPParameterID* other)
{
    return dynamic_cast<const ZDSPZorvanParameterID*>(other);
}

bool zsameNonEmptyName(const ZDSPZorvanParameterID& a, const ZDSPZorvanParameterID& b)
{
    return a.moduleDescription.moduleDefinitionName.isNotEmpty() &&
           a.moduleDescription.moduleDefinitionName == b.moduleDescription.moduleDefinitionName;
}
} // namespace

bool ZDSPZorvanParameterID::ZisTheSame(ZDSPParameterID* other)
{
    const auto* o = zasZorvan(other);
    if (o == nullptr)
        return false;
    return dspType == o->dspType && tolmarProcessType == o->tolmarProcessType && zsameNonEmptyName(*this, *o) &&
           moduleDescription.devicePhysicalID == o->moduleDescription.devicePhysicalID &&
           moduleDescription.deviceProjectPermID == o->moduleDescription.deviceProjectPermID &&
           moduleDescription.modulePermID == o->moduleDescription.modulePermID &&
           parameterDescription.moduleType == o->parameterDescription.moduleType &&
           parameterDescription.parameter == o->parameterDescription.parameter &&
           parameterDescription.channel == o->parameterDescription.channel &&
           parameterDescription.aux == o->parameterDescription.aux;
}

bool ZDSPZorvanParameterID::ZisSimilarModuleType(ZDSPParameterID* other)
{
    const auto* o = zasZorvan(other);
    return o != nullptr && zsameNonEmptyName(*this, *o);
}

bool ZDSPZorvanParameterID::ZisTheSameDevice(ZDSPParameterID* other)
{
    const auto* o = zasZorvan(other);
    return o != nullptr && moduleDescription.devicePhysicalID == o->moduleDescription.devicePhysicalID &&
           moduleDescription.deviceProjectPermID == o->moduleDescription.deviceProjectPermID;
}

bool ZDSPZorvanParameterID::ZisTheSameModulePermID(ZDSPParameterID* other)
{
    const auto* o = zasZorvan(other);
    return o != nullptr && moduleDescription.modulePermID == o->moduleDescription.modulePermID;
}

bool ZDSPZorvanParameterID::ZisSimilarModuleParamType(ZDSPParameterID* other)
{
    const auto* o = zasZorvan(other);
    return o != nullptr && parameterDescription.moduleType == o->parameterDescription.moduleType &&
           parameterDescription.parameter == o->parameterDescription.parameter && zsameNonEmptyName(*this, *o);
}

bool ZDSPZorvanParameterID::ZisTheSameChannel(ZDSPParameterID* other)
{
    const auto* o = zasZorvan(other);
    return o != nullptr && parameterDescription.channel == o->parameterDescription.channel;
}

bool ZDSPZorvanParameterID::ZisTheSameAux(ZDSPParameterID* other)
{
    const auto* o = zasZorvan(other);
    return o != nullptr && parameterDescription.aux == o->parameterDescription.aux;
}

bool ZDSPZorvanParameterID::ZisTheSameParamID(ZDSPParameterID* other)
{
    const auto* o = zasZorvan(other);
    return o != nullptr && parameterDescription.parameter == o->parameterDescription.parameter;
}

void ZDSPZorvanParameterID::ZcopyFromIDObject(ZDSPParameterID* source)
{
    if (source == nullptr || source == this)
        return;
    ZDSPParameterID::ZcopyFromIDObject(source);
    const auto* o = zasZorvan(source);
    if (o == nullptr)
        return;
    dspType = o->dspType;
    tolmarProcessType = o->tolmarProcessType;
    controlString = o->controlString;
    controlStringOutdated = o->controlStringOutdated;
    lastModuleDefinitionName = o->lastModuleDefinitionName;
    lastModulePermID = o->lastModulePermID;
    lastModuleType = o->lastModuleType;
    lastChannel = o->lastChannel;
    lastAux = o->lastAux;
    lastParameter = o->lastParameter;
    moduleDescription = o->moduleDescription;
    parameterDescription = o->parameterDescription;
}

void ZDSPZorvanParameterID::ZsetModuleDefinitionName(const char* name)
{
    if (name == nullptr)
        return;
    const size_t length = strnlen(name, 9);
    // Plain ASCII names (what devices send) come from the thread's name pool: no allocation.
    if (length < 9 && zisPlainASCII(name, length))
    {
        moduleDescription.moduleDefinitionName = zinternName(name, length);
        return;
    }
    juce::juce_wchar chars[10] = {};
    int count = 0;
    if (length < 9)
    {
        for (size_t i = 0; i < length; ++i)
            chars[count++] = (juce::juce_wchar)(unsigned char) name[i];
    }
    else
    {
        for (size_t i = 0; i < 8 && (unsigned char) name[i] != 0xFF; ++i)
            chars[count++] = (juce::juce_wchar)(unsigned char) name[i];
    }
    chars[count] = 0;
    moduleDescription.moduleDefinitionName = juce::String(juce::CharPointer_UTF32(chars));
}

// ---------------------------------------------------------------------------------------------
// Keys

juce::uint64 ZDSPZorvanParameterID::ZtextHash64(const juce::String& text)
{
    return (juce::uint64) text.hashCode64();
}

juce::uint32 ZDSPZorvanParameterID::zcomputeParamKey() const
{
    return ((juce::uint32) parameterDescription.moduleType << 24) |
           ((juce::uint32) parameterDescription.channel << 16) | ((juce::uint32) parameterDescription.aux << 8) |
           (juce::uint32) parameterDescription.parameter;
}

juce::int64 ZDSPZorvanParameterID::zcomputeTypeZeroProxyKey(juce::uint32 key) const
{
    // hash64 of the name followed by the perm ID in decimal, folded without building the text.
    juce::uint64 h = 0;
    auto p = moduleDescription.moduleDefinitionName.getCharPointer();
    while (!p.isEmpty())
        h = h * 101u + (juce::uint64) p.getAndAdvance();
    h = zfoldDecimal(h, moduleDescription.modulePermID);
    const juce::uint64 low = (juce::uint64)(juce::int64)(juce::int32) key;
    return (juce::int64)((h << 32) + low);
}

juce::uint32 ZDSPZorvanParameterID::ZgenerateParamKey()
{
    if (paramKey == 0xFFFFFFFFu)
        paramKey = zcomputeParamKey();
    return paramKey;
}

juce::uint32 ZDSPZorvanParameterID::ZregenerateParamKey()
{
    paramKey = zcomputeParamKey();
    return paramKey;
}

juce::int64 ZDSPZorvanParameterID::ZgenerateProxyKey()
{
    if (proxyKey != -1)
        return proxyKey;
    if (dspType == ZORVAN_DSP_TYPE_VARNELLO)
    {
        proxyKey = zcomputeTypeZeroProxyKey(ZgenerateParamKey());
        return proxyKey;
    }
    ZupdateZorvanControlString();
    proxyKey = (juce::int64) ZtextHash64(controlString);
    return proxyKey;
}

juce::int64 ZDSPZorvanParameterID::ZregenerateProxyKey()
{
    if (dspType == ZORVAN_DSP_TYPE_VARNELLO)
    {
        proxyKey = zcomputeTypeZeroProxyKey(ZregenerateParamKey());
    }
    else if (dspType == ZORVAN_DSP_TYPE_TOLMAR || dspType == ZORVAN_DSP_TYPE_RARUZOVIRU)
    {
        ZupdateZorvanControlString();
        proxyKey = (juce::int64) ZtextHash64(controlString);
    }
    return proxyKey;
}

bool ZDSPZorvanParameterID::ZvalidateDataValueRange(const juce::var&)
{
    return true;
}

// ---------------------------------------------------------------------------------------------
// Control string

bool ZDSPZorvanParameterID::zcontrolStringInputsChanged() const
{
    return lastModulePermID != moduleDescription.modulePermID || lastModuleType != parameterDescription.moduleType ||
           lastChannel != parameterDescription.channel || lastAux != parameterDescription.aux ||
           lastParameter != parameterDescription.parameter ||
           lastModuleDefinitionName != moduleDescription.moduleDefinitionName;
}

void ZDSPZorvanParameterID::zrecordControlStringInputs()
{
    if (lastModuleDefinitionName.getCharPointer() != moduleDescription.moduleDefinitionName.getCharPointer())
        lastModuleDefinitionName = moduleDescription.moduleDefinitionName;
    lastModulePermID = moduleDescription.modulePermID;
    lastModuleType = parameterDescription.moduleType;
    lastChannel = parameterDescription.channel;
    lastAux = parameterDescription.aux;
    lastParameter = parameterDescription.parameter;
}

void ZDSPZorvanParameterID::ZupdateZorvanControlString()
{
    if (dspType != ZORVAN_DSP_TYPE_TOLMAR && dspType != ZORVAN_DSP_TYPE_RARUZOVIRU)
        return;
    if (!controlStringOutdated && !zcontrolStringInputsChanged())
        return;
    controlStringOutdated = false;
    zrecordControlStringInputs();
    // Built in place: the identifier keeps reusing its own buffer.
    const auto& name = moduleDescription.moduleDefinitionName;
    const size_t nameLength = name.getNumBytesAsUTF8();
    char text[160];
    if (zprefixLength + nameLength + zmaxNumbersLength <= sizeof(text))
    {
        std::memcpy(text, zprefixOf(tolmarProcessType).toRawUTF8(), zprefixLength);
        std::memcpy(text + zprefixLength, name.toRawUTF8(), nameLength);
        const size_t used = zprefixLength + nameLength;
        const int numbers =
            zformatNumbers(text + used, moduleDescription.modulePermID, parameterDescription.moduleType,
                           parameterDescription.channel, parameterDescription.aux, parameterDescription.parameter);
        zassignUTF8(controlString, text, used + (size_t) numbers);
        return;
    }
    controlString = ZgenerateProtocolTargetString(tolmarProcessType, name, moduleDescription.modulePermID,
                                                  parameterDescription.moduleType, parameterDescription.channel,
                                                  parameterDescription.aux, parameterDescription.parameter);
}

int ZDSPZorvanParameterID::zformatNumbers(char* text, juce::uint16 modulePermID, juce::uint8 moduleType,
                                          juce::uint8 channel, juce::uint8 aux, juce::uint8 parameter)
{
    int length = 0;
    for (const juce::uint32 value : {(juce::uint32) modulePermID, (juce::uint32) moduleType, (juce::uint32) channel,
                                     (juce::uint32) aux, (juce::uint32) parameter})
    {
        text[length++] = '/';
        length += zwriteDecimal(text + length, value);
    }
    return length;
}

juce::String ZDSPZorvanParameterID::ZgenerateProtocolTargetString(int processType,
                                                                  const juce::String& moduleDefinitionName,
                                                                  juce::uint16 modulePermID, juce::uint8 moduleType,
                                                                  juce::uint8 channel, juce::uint8 aux,
                                                                  juce::uint8 parameter)
{
    const juce::String& prefix = zprefixOf(processType);
    char numbers[zmaxNumbersLength + 1];
    const int length = zformatNumbers(numbers, modulePermID, moduleType, channel, aux, parameter);
    numbers[length] = 0;
    juce::String result;
    result.preallocateBytes(prefix.getNumBytesAsUTF8() + moduleDefinitionName.getNumBytesAsUTF8() + (size_t) length +
                            1);
    result << prefix << moduleDefinitionName << numbers;
    return result;
}

bool ZDSPZorvanParameterID::ZdecodeParameterFromControlString(const juce::String& text)
{
    return zdecode(text.toRawUTF8(), (int) text.getNumBytesAsUTF8());
}

bool ZDSPZorvanParameterID::ZdecodeParameterFromControlString(const char* bytes, size_t length)
{
    if (bytes != nullptr && zisPlainASCII(bytes, length))
        return zdecode(bytes, (int) length);
    return ZdecodeParameterFromControlString(ZInputText::ZdecodeText(bytes, length));
}

bool ZDSPZorvanParameterID::zdecode(const char* bytes, int length)
{
    if (dspType != ZORVAN_DSP_TYPE_TOLMAR && dspType != ZORVAN_DSP_TYPE_RARUZOVIRU)
        return false;
    if (length < (int) zprefixLength)
        return false;

    // The prefixes' bytes as literals: read without a call into the string class per target.
    if (std::memcmp(bytes, "/DSP/", zprefixLength) == 0)
        tolmarProcessType = ZTOLMAR_PROCESS_DSP;
    else if (std::memcmp(bytes, "/D_B/", zprefixLength) == 0)
        tolmarProcessType = ZTOLMAR_PROCESS_DSP_BINARY;
    else if (std::memcmp(bytes, "/CTL/", zprefixLength) == 0)
        tolmarProcessType = ZTOLMAR_PROCESS_CONTROL;
    else
        return false;

    // Module definition name, up to the next "/".
    int slash = zfindSlash(bytes, length, (int) zprefixLength);
    if (slash < 0)
        return false;
    const int nameLength = slash - (int) zprefixLength;
    zsetInternedName(moduleDescription.moduleDefinitionName, bytes + zprefixLength, (size_t) nameLength);

    // Perm ID, module type, channel and aux, each up to the next "/"; the parameter runs to the end.
    bool canonical = true;
    int position = slash + 1;
    juce::int64 values[5] = {};
    const juce::uint32 limits[5] = {0xFFFFu, 0xFFu, 0xFFu, 0xFFu, 0xFFu};
    for (int field = 0; field < 5; ++field)
    {
        int end = length;
        if (field < 4)
        {
            end = zfindSlash(bytes, length, position);
            if (end < 0)
                return false;
        }
        else if (position >= length)
        {
            return false;
        }
        values[field] = ZreadDecimal(bytes + position, (size_t) (end - position));
        canonical = canonical && zisCanonicalNumber(bytes + position, end - position, limits[field]);
        switch (field)
        {
        case 0:
            moduleDescription.modulePermID = (juce::uint16) values[0];
            break;
        case 1:
            parameterDescription.moduleType = (juce::uint8) values[1];
            break;
        case 2:
            parameterDescription.channel = (juce::uint8) values[2];
            break;
        case 3:
            parameterDescription.aux = (juce::uint8) values[3];
            break;
        default:
            parameterDescription.parameter = (juce::uint8) values[4];
            break;
        }
        position = end + 1;
    }

    if (canonical)
    {
        // The text is exactly what a rebuild would produce: copy it instead of building it.
        zassignUTF8(controlString, bytes, (size_t) length);
        controlStringOutdated = false;
        zrecordControlStringInputs();
        return true;
    }
    controlStringOutdated = true;
    ZupdateZorvanControlString();
    return true;
}
