#include "model/ZProjectPreset.h"

#include "core/ZLogger.h"
#include "core/ZXMLUtility.h"

#include <limits>

const juce::String ZProjectPreset::C_elementTag { "PROJECT_PRESET" };
const juce::String ZProjectPreset::C_presetIDTag = ZBaseObject::C_space + "ID" + ZBaseObject::C_equalQuote;
const juce::String ZProjectPreset::C_nameTag = ZBaseObject::C_space + "NAME" + ZBaseObject::C_equalQuote;
const juce::String ZProjectPreset::C_noMuteTag = ZBaseObject::C_space + "NOMUTE" + ZBaseObject::C_equalQuote;

namespace
{
// atoi of a text: leading blanks, one sign, digits; 0 without digits; held within 32 bits.
int zatoi(const juce::String& text)
{
    auto p = text.getCharPointer();
    while (juce::CharacterFunctions::isWhitespace(*p))
        ++p;
    bool negative = false;
    if (*p == '-' || *p == '+')
        negative = (p.getAndAdvance() == '-');
    juce::int64 value = 0;
    while (*p >= '0' && *p <= '9')
    {
        value = value * 10 + (int) (p.getAndAdvance() - '0');
        if (value > (juce::int64) std::numeric_limits<int>::max() + 1)
            value = (juce::int64) std::numeric_limits<int>::max() + 1;
    }
    if (negative)
        return (int) -value;
    return (int) juce::jmin(value, (juce::int64) std::numeric_limits<int>::max());
}
} // namespace

ZProjectPreset::ZProjectPreset() = default;

ZProjectPreset::~ZProjectPreset() = default;

void ZProjectPreset::ZobjectInitialize()
{
    name = juce::String();
    presetID = C_noPresetID;
    noMute = true;
    ZComponent::ZobjectInitialize();
}

void ZProjectPreset::ZobjectClone(ZBaseObject* target, bool asNewObject)
{
    ZComponent::ZobjectClone(target, asNewObject);
    auto* preset = dynamic_cast<ZProjectPreset*>(target);
    if (preset == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZProjectPreset::ZobjectClone: Invalid object type!");
        return;
    }
    preset->name = name;
    preset->presetID = presetID;
    preset->noMute = noMute;
}

bool ZProjectPreset::ZloadXML(juce::XmlElement* element)
{
    return ZloadXMLAttribute(element);
}

bool ZProjectPreset::ZloadXMLAttribute(juce::XmlElement* element)
{
    if (!ZComponent::ZloadXMLAttribute(element))
        return false;
    name = element->getStringAttribute("NAME");
    presetID = element->hasAttribute("ID") ? (juce::uint16) zatoi(element->getStringAttribute("ID"))
                                           : C_lastPowerOffPresetID;
    noMute = element->getStringAttribute("NOMUTE") == "TRUE";
    return true;
}

bool ZProjectPreset::ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget, bool deviceTarget)
{
    return ZwriteText(stream, "\n<" + C_elementTag)
           && ZComponent::ZupdateXML(stream, withChildren, panelTarget, deviceTarget)
           && ZwriteText(stream, "\n</" + C_elementTag + ">");
}

bool ZProjectPreset::ZupdateXMLAttribute(juce::OutputStream* stream, bool panelTarget, bool deviceTarget)
{
    if (!ZComponent::ZupdateXMLAttribute(stream, panelTarget, deviceTarget))
        return false;
    if (presetID == C_lastPowerOffPresetID)
        return true;
    return ZwriteText(stream, C_presetIDTag + juce::String((unsigned int) presetID) + C_endQuote)
           && ZwriteText(stream, C_nameTag + ZXMLUtility::ZconvertTextForXML(name) + C_endQuote)
           && ZwriteText(stream, C_noMuteTag + (noMute ? "TRUE" : "FALSE") + C_endQuote);
}
