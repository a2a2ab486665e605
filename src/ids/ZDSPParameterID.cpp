#include "ids/ZDSPParameterID.h"

#include "core/ZInputText.h"
#include "core/ZUtility.h"
#include "core/ZXMLAttributes.h"
#include "core/ZXMLUtility.h"

#include <cstdio>
#include <cstring>
#include <vector>

const juce::String ZDSPParameterID::C_paramDescNameTag("DESC_NAME");

namespace
{
const juce::String zdescNameAttribute("DESC_NAME");

// Copies of short names read from device reports, one pool per thread: look-ups take no lock and the
// names a thread hands out are shared with no other thread. Bounded: once full, names are no longer kept.
class ZNamePool
{
public:
    // The pooled name for these bytes, or nullptr when it is not (and cannot be) kept.
    const juce::String* find(const char* utf8, size_t length)
    {
        if (length == 0 || length > C_maxNameLength || slots.empty())
            return nullptr;
        const juce::uint64 hash = zhash(utf8, length);
        size_t index = (size_t) hash & (C_slots - 1);
        for (size_t probe = 0; probe < C_slots; ++probe)
        {
            const Slot& slot = slots[index];
            if (slot.name.isEmpty())
                return nullptr;
            if (slot.hash == hash && slot.length == length && std::memcmp(slot.name.toRawUTF8(), utf8, length) == 0)
                return &slot.name;
            index = (index + 1) & (C_slots - 1);
        }
        return nullptr;
    }

    juce::String get(const char* utf8, size_t length)
    {
        if (length == 0)
            return {};
        if (length > C_maxNameLength)
            return ZInputText::ZdecodeText(utf8, length);
        if (slots.empty())
            slots.resize(C_slots);

        const juce::uint64 hash = zhash(utf8, length);
        size_t index = (size_t) hash & (C_slots - 1);
        for (size_t probe = 0; probe < C_slots; ++probe)
        {
            Slot& slot = slots[index];
            if (slot.name.isEmpty())
            {
                auto name = ZInputText::ZdecodeText(utf8, length);
                // Only names that decode unchanged are kept, so the byte comparison below stays in bounds.
                if (used < C_maxUsed && name.getNumBytesAsUTF8() == length)
                {
                    slot.hash = hash;
                    slot.length = length;
                    slot.name = name;
                    ++used;
                }
                return name;
            }
            if (slot.hash == hash && slot.length == length && std::memcmp(slot.name.toRawUTF8(), utf8, length) == 0)
                return slot.name;
            index = (index + 1) & (C_slots - 1);
        }
        return ZInputText::ZdecodeText(utf8, length);
    }

private:
    static constexpr size_t C_maxNameLength = 64;
    static constexpr size_t C_slots = 4096;
    static constexpr size_t C_maxUsed = 3072;

    struct Slot
    {
        juce::uint64 hash = 0;
        size_t length = 0;
        juce::String name;
    };

    static juce::uint64 zhash(const char* bytes, size_t length)
    {
        juce::uint64 h = 1469598103934665603ull;
        for (size_t i = 0; i < length; ++i)
            h = (h ^ (unsigned char) bytes[i]) * 1099511628211ull;
        return h;
    }

    std::vector<Slot> slots; // allocated at the thread's first name
    size_t used = 0;
};

ZNamePool& znamePool()
{
    thread_local ZNamePool pool;
    return pool;
}
} // namespace

ZDSPParameterID::ZDSPParameterID() = default;

ZDSPParameterID::~ZDSPParameterID() = default;

// ---------------------------------------------------------------------------------------------
// XML

bool ZDSPParameterID::ZloadDSPParamXML(const juce::XmlElement* element)
{
    if (element == nullptr)
        return false;
    return ZloadDSPParamXMLAttribute(element);
}

bool ZDSPParameterID::ZloadDSPParamXMLAttribute(const juce::XmlElement* element)
{
    if (element == nullptr)
        return false;
    descriptionName = element->getStringAttribute(zdescNameAttribute);
    return true;
}

bool ZDSPParameterID::ZupdateDSPParamXML(juce::OutputStream* stream)
{
    if (!ZupdateDSPParamXMLAttribute(stream))
        return false;
    if (descriptionName.isNotEmpty() && !ZXMLAttributes::Zwrite(stream, C_paramDescNameTag, descriptionName))
        return false;
    return ZOutputBuffer::ZwriteJoined(stream, {{">", 1}});
}

bool ZDSPParameterID::ZupdateDSPParamXMLAttribute(juce::OutputStream*)
{
    return true;
}

// ---------------------------------------------------------------------------------------------
// Neutral defaults

bool ZDSPParameterID::ZisPeriodicBroadcastFromNetwork()
{
    return false;
}
bool ZDSPParameterID::ZneedPeriodicQueryFromNetwork()
{
    return true;
}
bool ZDSPParameterID::ZisTheSame(ZDSPParameterID*)
{
    return false;
}
bool ZDSPParameterID::ZisSimilarModuleType(ZDSPParameterID*)
{
    return false;
}
bool ZDSPParameterID::ZisTheSameDevice(ZDSPParameterID*)
{
    return false;
}
bool ZDSPParameterID::ZisTheSameModulePermID(ZDSPParameterID*)
{
    return false;
}
bool ZDSPParameterID::ZisSimilarModuleParamType(ZDSPParameterID*)
{
    return false;
}
bool ZDSPParameterID::ZisTheSameChannel(ZDSPParameterID*)
{
    return false;
}
bool ZDSPParameterID::ZisTheSameAux(ZDSPParameterID*)
{
    return false;
}
bool ZDSPParameterID::ZisTheSameParamID(ZDSPParameterID*)
{
    return false;
}

void ZDSPParameterID::ZcopyFromIDObject(ZDSPParameterID* source)
{
    if (source == nullptr || source == this)
        return;
    descriptionName = source->descriptionName;
}

juce::uint64 ZDSPParameterID::ZgetDevicePhysicalID()
{
    return 0;
}
juce::uint16 ZDSPParameterID::ZgetDeviceProjectPermID()
{
    return 0;
}
juce::uint16 ZDSPParameterID::ZgetModulePermID()
{
    return 0;
}
const juce::String& ZDSPParameterID::ZgetModuleDefinitionName()
{
    return ZUtility::C_stringEmpty;
}
juce::uint8 ZDSPParameterID::ZgetDSPModType()
{
    return 0;
}
juce::uint8 ZDSPParameterID::ZgetDSPChannelID()
{
    return 0;
}
juce::uint8 ZDSPParameterID::ZgetDSPAuxID()
{
    return 0;
}
juce::uint8 ZDSPParameterID::ZgetDSPParamID()
{
    return 0;
}
void ZDSPParameterID::ZsetDevicePhysicalID(juce::uint64) {}
void ZDSPParameterID::ZsetDeviceProjectPermID(juce::uint16) {}
void ZDSPParameterID::ZsetModulePermID(juce::uint16) {}
void ZDSPParameterID::ZsetModuleDefinitionName(const juce::String&) {}
void ZDSPParameterID::ZsetModuleDefinitionName(const char*) {}
void ZDSPParameterID::ZsetDSPModType(juce::uint8) {}
void ZDSPParameterID::ZsetDSPChannelID(juce::uint8) {}
void ZDSPParameterID::ZsetDSPAuxID(juce::uint8) {}
void ZDSPParameterID::ZsetDSPParamID(juce::uint8) {}

juce::int64 ZDSPParameterID::ZgenerateProxyKey()
{
    return proxyKey;
}
juce::uint32 ZDSPParameterID::ZgenerateParamKey()
{
    return 0;
}
juce::int64 ZDSPParameterID::ZregenerateProxyKey()
{
    return proxyKey;
}
juce::uint32 ZDSPParameterID::ZregenerateParamKey()
{
    return 0;
}

void ZDSPParameterID::ZsetParameterDescriptionName(const juce::String& name)
{
    descriptionName = name;
}

// ---------------------------------------------------------------------------------------------
// Helpers

juce::int64 ZDSPParameterID::ZreadDecimal(const char* text, size_t length)
{
    return (juce::int64) ZXMLAttributes::ZwrappedDecimal(ZXMLAttributes::ZparseDecimal(text, length));
}

juce::int64 ZDSPParameterID::ZreadDecimal(const juce::String& text)
{
    return ZreadDecimal(text.toRawUTF8(), text.getNumBytesAsUTF8());
}

juce::int64 ZDSPParameterID::ZreadDecimalAttribute(const juce::XmlElement& element, const juce::String& name,
                                                   juce::int64 defaultValue)
{
    if (!element.hasAttribute(name))
        return defaultValue;
    return ZreadDecimal(element.getStringAttribute(name));
}

juce::uint32 ZDSPParameterID::ZreadHexOrDecimal(const juce::String& text)
{
    const char* bytes = text.toRawUTF8();
    const size_t length = text.getNumBytesAsUTF8();
    if (length >= 2 && bytes[0] == '0' && (bytes[1] == 'x' || bytes[1] == 'X'))
    {
        juce::uint32 value = 0;
        for (size_t i = 2; i < length; ++i)
        {
            const int digit = juce::CharacterFunctions::getHexDigitValue((juce::juce_wchar)(unsigned char) bytes[i]);
            if (digit < 0)
                break;
            value = (value << 4) | (juce::uint32) digit;
        }
        return value;
    }
    return (juce::uint32) ZreadDecimal(bytes, length);
}

bool ZDSPParameterID::zwrite(juce::OutputStream* stream, const juce::String& text)
{
    if (stream == nullptr)
        return false;
    return ZXMLUtility::ZappendText(stream, text);
}

bool ZDSPParameterID::zhaveSameComputedProxyKey(const ZDSPParameterID* other) const
{
    return other != nullptr && proxyKey != -1 && other->proxyKey != -1 && proxyKey == other->proxyKey;
}

juce::String ZDSPParameterID::zinternName(const char* utf8, size_t length)
{
    if (utf8 == nullptr)
        return {};
    return znamePool().get(utf8, length);
}

void ZDSPParameterID::zsetInternedName(juce::String& target, const char* utf8, size_t length)
{
    if (utf8 == nullptr)
    {
        target = juce::String();
        return;
    }
    if (zsameUTF8(target, utf8, length))
        return;
    if (const juce::String* pooled = znamePool().find(utf8, length))
    {
        target = *pooled;
        return;
    }
    target = znamePool().get(utf8, length);
}

bool ZDSPParameterID::zsameUTF8(const juce::String& text, const char* utf8, size_t length)
{
    const char* own = text.toRawUTF8();
    for (size_t i = 0; i < length; ++i)
        if (own[i] != utf8[i] || own[i] == 0)
            return false;
    return own[length] == 0;
}

int ZDSPParameterID::zwriteDecimal(char* text, juce::uint32 value)
{
    char digits[10];
    int count = 0;
    do
    {
        digits[count++] = (char) ('0' + value % 10u);
        value /= 10u;
    } while (value != 0);
    for (int i = 0; i < count; ++i)
        text[i] = digits[count - 1 - i];
    return count;
}

bool ZDSPParameterID::zisPlainASCII(const char* bytes, size_t length)
{
    if (length > (size_t) INT32_MAX)
        return false;
    for (size_t i = 0; i < length; ++i)
    {
        const auto c = (unsigned char) bytes[i];
        if (c == 0 || c >= 0x80)
            return false;
    }
    return true;
}

void ZDSPParameterID::zassignUTF8(juce::String& target, const char* utf8, size_t length)
{
    if (zsameUTF8(target, utf8, length))
        return;
    if (length == 0)
    {
        target = juce::String();
        return;
    }
    // preallocateBytes leaves target the only owner of a buffer with room for the bytes; when it already
    // was, the buffer is reused as it is.
    target.preallocateBytes(length);
    char* buffer = target.getCharPointer().getAddress();
    std::memcpy(buffer, utf8, length);
    buffer[length] = 0;
}

juce::String ZDSPParameterID::zformatDecimals(int decimals, int raw)
{
    char text[64];
    switch (decimals)
    {
    case 1:
        std::snprintf(text, sizeof(text), "%.1f", raw / 10.0);
        return text;
    case 2:
        std::snprintf(text, sizeof(text), "%.2f", raw / 100.0);
        return text;
    case 3:
        std::snprintf(text, sizeof(text), "%.3f", raw / 1000.0);
        return text;
    default:
        return juce::String(raw);
    }
}
