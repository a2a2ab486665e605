#include "ids/raruzoviru/ZDSPRaruzoviruParameterID.h"

#include "core/ZInputText.h"

#include <cstring>

const juce::String ZDSPRaruzoviruParameterID::C_controlPrefix("/awdsp/");
const juce::String ZDSPRaruzoviruParameterID::C_controlSeparator("/");
const juce::String ZDSPRaruzoviruParameterID::C_elementTag("RARUZOVIRU_CONTROL");

ZDSPRaruzoviruParameterID::ZDSPRaruzoviruParameterID() = default;

ZDSPRaruzoviruParameterID::~ZDSPRaruzoviruParameterID() = default;

// ---------------------------------------------------------------------------------------------
// XML

bool ZDSPRaruzoviruParameterID::ZloadDSPParamXMLAttribute(const juce::XmlElement* element)
{
    if (element == nullptr)
        return false;
    ZDSPParameterID::ZloadDSPParamXMLAttribute(element);
    moduleDescription.ZloadDSPModuleDescriptionXMLAttribute(element);
    awDescription.ZloadAWParamDescriptionXMLAttribute(element);
    return true;
}

bool ZDSPRaruzoviruParameterID::ZupdateDSPParamXML(juce::OutputStream* stream)
{
    if (!zwrite(stream, "\n<" + C_elementTag))
        return false;
    if (!ZDSPParameterID::ZupdateDSPParamXML(stream))
        return false;
    return zwrite(stream, "\n</" + C_elementTag + ">");
}

bool ZDSPRaruzoviruParameterID::ZupdateDSPParamXMLAttribute(juce::OutputStream* stream)
{
    if (stream == nullptr)
        return false;
    return moduleDescription.ZupdateDSPModuleDescriptionXMLAttribute(stream) &&
           awDescription.ZupdateAWParamDescriptionXMLAttribute(stream);
}

// ---------------------------------------------------------------------------------------------
// Comparisons and copy

bool ZDSPRaruzoviruParameterID::zsameRaruzoviruAddress(const ZDSPRaruzoviruParameterID& o) const
{
    return moduleDescription.moduleDefinitionName.isNotEmpty() &&
           moduleDescription.moduleDefinitionName == o.moduleDescription.moduleDefinitionName &&
           moduleDescription.devicePhysicalID == o.moduleDescription.devicePhysicalID &&
           moduleDescription.deviceProjectPermID == o.moduleDescription.deviceProjectPermID &&
           moduleDescription.modulePermID == o.moduleDescription.modulePermID && awDescription == o.awDescription;
}

bool ZDSPRaruzoviruParameterID::ZisTheSame(ZDSPParameterID* other)
{
    const auto* o = dynamic_cast<const ZDSPRaruzoviruParameterID*>(other);
    return o != nullptr && zsameRaruzoviruAddress(*o);
}

bool ZDSPRaruzoviruParameterID::ZisTheSameDevice(ZDSPParameterID* other)
{
    const auto* o = dynamic_cast<const ZDSPRaruzoviruParameterID*>(other);
    return o != nullptr && moduleDescription.devicePhysicalID == o->moduleDescription.devicePhysicalID &&
           moduleDescription.deviceProjectPermID == o->moduleDescription.deviceProjectPermID;
}

void ZDSPRaruzoviruParameterID::ZcopyFromIDObject(ZDSPParameterID* source)
{
    if (source == nullptr || source == this)
        return;
    ZDSPParameterID::ZcopyFromIDObject(source);
    const auto* o = dynamic_cast<const ZDSPRaruzoviruParameterID*>(source);
    if (o == nullptr)
        return;
    controlString = o->controlString;
    moduleDescription = o->moduleDescription;
    awDescription = o->awDescription;
}

// ---------------------------------------------------------------------------------------------
// Keys and control string

juce::int64 ZDSPRaruzoviruParameterID::ZgenerateProxyKey()
{
    if (proxyKey != -1)
        return proxyKey;
    return ZregenerateProxyKey();
}

juce::int64 ZDSPRaruzoviruParameterID::ZregenerateProxyKey()
{
    ZupdateRaruzoviruControlString();
    proxyKey = controlString.hashCode64();
    return proxyKey;
}

juce::uint32 ZDSPRaruzoviruParameterID::ZgenerateParamKey()
{
    return (juce::uint32) controlString.hashCode();
}

juce::uint32 ZDSPRaruzoviruParameterID::ZregenerateParamKey()
{
    return (juce::uint32) controlString.hashCode();
}

bool ZDSPRaruzoviruParameterID::ZvalidateDataValueRange(const juce::var&)
{
    return true;
}

bool ZDSPRaruzoviruParameterID::zhasControlForm(const juce::String& text) const
{
    const char* bytes = text.toRawUTF8();
    const size_t length = text.getNumBytesAsUTF8();
    char offsetText[10];
    const int offsetLength = zwriteDecimal(offsetText, awDescription.offset);

    const juce::String* parts[] = {&C_controlPrefix, &awDescription.moduleName, &C_controlSeparator,
                                   &awDescription.controlName, &C_controlSeparator};
    size_t position = 0;
    for (const auto* part : parts)
    {
        const size_t partLength = part->getNumBytesAsUTF8();
        if (position + partLength > length || std::memcmp(bytes + position, part->toRawUTF8(), partLength) != 0)
            return false;
        position += partLength;
    }
    return position + (size_t) offsetLength == length &&
           std::memcmp(bytes + position, offsetText, (size_t) offsetLength) == 0;
}

void ZDSPRaruzoviruParameterID::ZupdateRaruzoviruControlString()
{
    if (zhasControlForm(controlString))
        return;
    const size_t prefixLength = C_controlPrefix.getNumBytesAsUTF8();
    const size_t moduleLength = awDescription.moduleName.getNumBytesAsUTF8();
    const size_t controlLength = awDescription.controlName.getNumBytesAsUTF8();
    char text[192];
    if (prefixLength + moduleLength + controlLength + 6 <= sizeof(text))
    {
        // Built in place: the identifier keeps reusing its own buffer.
        size_t used = 0;
        auto append = [&text, &used](const char* bytes, size_t count)
        {
            std::memcpy(text + used, bytes, count);
            used += count;
        };
        append(C_controlPrefix.toRawUTF8(), prefixLength);
        append(awDescription.moduleName.toRawUTF8(), moduleLength);
        append("/", 1);
        append(awDescription.controlName.toRawUTF8(), controlLength);
        append("/", 1);
        used += (size_t) zwriteDecimal(text + used, awDescription.offset);
        zassignUTF8(controlString, text, used);
        return;
    }
    juce::String built;
    built.preallocateBytes(prefixLength + moduleLength + controlLength + 8);
    built << C_controlPrefix << awDescription.moduleName << C_controlSeparator << awDescription.controlName
          << C_controlSeparator << (int) awDescription.offset;
    controlString = built;
}

bool ZDSPRaruzoviruParameterID::ZdecodeParameterFromControlString(const juce::String& text)
{
    return zdecode(text.toRawUTF8(), text.getNumBytesAsUTF8());
}

bool ZDSPRaruzoviruParameterID::ZdecodeParameterFromControlString(const char* bytes, size_t length)
{
    if (bytes != nullptr && zisPlainASCII(bytes, length))
        return zdecode(bytes, length);
    return ZdecodeParameterFromControlString(ZInputText::ZdecodeText(bytes, length));
}

bool ZDSPRaruzoviruParameterID::zdecode(const char* bytes, size_t length)
{
    const size_t prefixLength = C_controlPrefix.getNumBytesAsUTF8();
    if (length < prefixLength || std::memcmp(bytes, C_controlPrefix.toRawUTF8(), prefixLength) != 0)
        return false;

    awDescription.instance = 1;

    // Module name up to the next "/", control name up to the following one, the offset after it.
    // A missing separator leaves the later parts empty.
    auto nextSlash = [bytes, length](size_t from)
    {
        const void* found = from < length ? std::memchr(bytes + from, '/', length - from) : nullptr;
        return found != nullptr ? (size_t) ((const char*) found - bytes) : length;
    };
    auto setName = [](juce::String& target, const char* start, size_t count)
    { zsetInternedName(target, start, count); };

    const size_t moduleEnd = nextSlash(prefixLength);
    setName(awDescription.moduleName, bytes + prefixLength, moduleEnd - prefixLength);
    const size_t controlStart = juce::jmin(moduleEnd + 1, length);
    const size_t controlEnd = nextSlash(controlStart);
    setName(awDescription.controlName, bytes + controlStart, controlEnd - controlStart);
    const size_t offsetStart = juce::jmin(controlEnd + 1, length);
    awDescription.offset = (juce::uint8) ZreadDecimal(bytes + offsetStart, length - offsetStart);
    return true;
}

void ZDSPRaruzoviruParameterID::ZsetTargetOffset(juce::uint8 offset)
{
    if (awDescription.offset == offset)
        return;
    awDescription.offset = offset;
    ZupdateRaruzoviruControlString();
    ZregenerateProxyKey();
}
