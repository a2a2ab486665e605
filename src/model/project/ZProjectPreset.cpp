/*
 * Holds one preset's ID, name and no-mute flag and moves them to and from its XML element. The
 * field table describes the three values for loading and saving, while the methods add the tags
 * and the starting values. Nothing here checks the ID or the name; the list that owns the preset
 * does that.
 */
#include "model/project/ZProjectPreset.h"

#include "core/ZFieldTable.h"
#include "core/ZLogger.h"
#include "core/ZOutputBuffer.h"
#include "core/ZXMLUtility.h"

#include <limits>

const juce::String ZProjectPreset::C_elementTag{"PROJECT_PRESET"};

namespace
{
// Written only for a stored preset (not the last power-off one); a missing ID reads as that one.
const ZField<ZProjectPreset> c_fields[] = {
    Zfield<&ZProjectPreset::presetID, ZLowBitsCodec<juce::uint16, int>>("ID", ZWhen::Always,
                                                                        ZProjectPreset::C_lastPowerOffPresetID),
    Zfield<&ZProjectPreset::name>("NAME"),
    Zfield<&ZProjectPreset::noMute>("NOMUTE"),
};
} // namespace

const ZFieldList<ZProjectPreset> ZProjectPreset::C_fields("ZProjectPreset", c_fields);

ZProjectPreset::ZProjectPreset() = default;

ZProjectPreset::~ZProjectPreset() = default;

void ZProjectPreset::ZobjectInitialize()
{
    name = juce::String();
    presetID = C_noPresetID;
    noMute = true;
    ZComponent::ZobjectInitialize();
}

bool ZProjectPreset::ZloadXML(juce::XmlElement* element)
{
    // Only attributes are read; a preset takes nothing from child elements.
    return ZloadXMLAttribute(element);
}

bool ZProjectPreset::ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget, bool deviceTarget)
{
    const ZOutputBuffer::ZText tag{C_elementTag.toRawUTF8(), C_elementTag.getNumBytesAsUTF8()};
    // The start tag is left open so that the base call can put the attributes behind it. The
    // numbers are byte counts and must match their literals.
    return ZOutputBuffer::ZwriteJoined(stream, {{"\n<", 2}, tag}) &&
           ZComponent::ZupdateXML(stream, withChildren, panelTarget, deviceTarget) &&
           ZOutputBuffer::ZwriteJoined(stream, {{"\n</", 3}, tag, {">", 1}});
}

bool ZProjectPreset::ZupdateXMLAttribute(juce::OutputStream* stream, bool panelTarget, bool deviceTarget)
{
    if (!ZComponent::ZupdateXMLAttribute(stream, panelTarget, deviceTarget))
        return false;
    // Nothing is lost for the ID, since a missing one reads back as 200; name and flag are skipped
    // with it.
    if (presetID == C_lastPowerOffPresetID)
        return true;
    return ZsaveFields(*this, stream, C_fields);
}
