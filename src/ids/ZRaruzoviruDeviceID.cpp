#include "ids/ZRaruzoviruDeviceID.h"

#include "core/ZFieldTable.h"
#include "core/ZXMLUtility.h"

#include <cstring>

const juce::String ZRaruzoviruDeviceID::C_deviceElementName { "DEVICE_RARUZOVIRU" };
const juce::String ZRaruzoviruDeviceID::C_netlistSizeTag { "NETLIST_SIZE" };
const juce::String ZRaruzoviruDeviceID::C_netlistHashTag { "NETLIST_HASH" };
const juce::String ZRaruzoviruDeviceID::C_schematicSizeTag { "SCHEMATIC_SIZE" };
const juce::String ZRaruzoviruDeviceID::C_schematicHashTag { "SCHEMATIC_HASH" };
const juce::String ZRaruzoviruDeviceID::C_presetsSizeTag { "PRESETS_SIZE" };
const juce::String ZRaruzoviruDeviceID::C_presetsHashTag { "PRESETS_HASH" };

ZRaruzoviruDeviceID::ZRaruzoviruDeviceID() = default;
ZRaruzoviruDeviceID::~ZRaruzoviruDeviceID() = default;

bool ZRaruzoviruDeviceID::ZloadDeviceIDXMLAttribute(const juce::XmlElement& element)
{
    ZDeviceID::ZloadDeviceIDXMLAttribute(element);

    deviceNetlistSize = static_cast<juce::uint32>(zreadNumber(element, C_netlistSizeTag));
    deviceNetlistHash = element.getStringAttribute(C_netlistHashTag);
    deviceSchematicSize = static_cast<juce::uint32>(zreadNumber(element, C_schematicSizeTag));
    deviceSchematicHash = element.getStringAttribute(C_schematicHashTag);
    devicePresetsSize = static_cast<juce::uint32>(zreadNumber(element, C_presetsSizeTag));
    devicePresetsHash = element.getStringAttribute(C_presetsHashTag);
    ZloadDanteFields(element, true);
    return true;
}

bool ZRaruzoviruDeviceID::ZupdateDeviceIDXML(juce::OutputStream* stream)
{
    return zwriteDeviceElement(stream, C_deviceElementName);
}

bool ZRaruzoviruDeviceID::ZupdateDeviceIDXMLAttribute(juce::OutputStream* stream)
{
    if (! ZDeviceID::ZupdateDeviceIDXMLAttribute(stream))
        return false;
    return ZsaveDanteFields(stream, true)
           && ZXMLAttributes::Zwrite(stream, C_netlistSizeTag, juce::String(deviceNetlistSize))
           && ZXMLAttributes::Zwrite(stream, C_netlistHashTag, deviceNetlistHash)
           && ZXMLAttributes::Zwrite(stream, C_schematicSizeTag, juce::String(deviceSchematicSize))
           && ZXMLAttributes::Zwrite(stream, C_schematicHashTag, deviceSchematicHash)
           && ZXMLAttributes::Zwrite(stream, C_presetsSizeTag, juce::String(devicePresetsSize))
           && ZXMLAttributes::Zwrite(stream, C_presetsHashTag, devicePresetsHash);
}

bool ZRaruzoviruDeviceID::ZisTheSameID(const ZDeviceID* other) const
{
    const auto* raruzoviru = dynamic_cast<const ZRaruzoviruDeviceID*>(other);
    if (raruzoviru == nullptr || ! ZDeviceID::ZisTheSameID(other))
        return false;
    const auto& o = *raruzoviru;
    return ZisSameDante(o, true);
}

void ZRaruzoviruDeviceID::ZcopyFromIDObject(const ZDeviceID* source, bool keepHashes)
{
    ZDeviceID::ZcopyFromIDObject(source, keepHashes);
    const auto* o = dynamic_cast<const ZRaruzoviruDeviceID*>(source);
    if (o == nullptr || o == this)
        return;
    ZcopyDanteFrom(*o);
    if (! keepHashes)
    {
        deviceNetlistSize = o->deviceNetlistSize;
        deviceNetlistHash = o->deviceNetlistHash;
        deviceSchematicSize = o->deviceSchematicSize;
        deviceSchematicHash = o->deviceSchematicHash;
        devicePresetsSize = o->devicePresetsSize;
        devicePresetsHash = o->devicePresetsHash;
    }
}
