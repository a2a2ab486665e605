#include "ids/raruzoviru/ZRaruzoviruDeviceID.h"

#include "core/ZFieldTable.h"
#include "core/ZXMLUtility.h"

#include <cstring>

const juce::String ZRaruzoviruDeviceID::C_deviceElementName{"DEVICE_RARUZOVIRU"};

namespace
{
using R = ZRaruzoviruDeviceID;
// After the Dante fields: the sizes and hashes of the images loaded into the device.
const ZField<R> c_imageFields[] = {
    Zfield<&R::deviceNetlistSize, ZLowBitsCodec<juce::uint32>>("NETLIST_SIZE"),
    Zfield<&R::deviceNetlistHash>("NETLIST_HASH"),
    Zfield<&R::deviceSchematicSize, ZLowBitsCodec<juce::uint32>>("SCHEMATIC_SIZE"),
    Zfield<&R::deviceSchematicHash>("SCHEMATIC_HASH"),
    Zfield<&R::devicePresetsSize, ZLowBitsCodec<juce::uint32>>("PRESETS_SIZE"),
    Zfield<&R::devicePresetsHash>("PRESETS_HASH"),
};
} // namespace

ZRaruzoviruDeviceID::ZRaruzoviruDeviceID() = default;
ZRaruzoviruDeviceID::~ZRaruzoviruDeviceID() = default;

bool ZRaruzoviruDeviceID::ZloadDeviceIDXMLAttribute(ZAttributeSource attributes)
{
    ZDeviceID::ZloadDeviceIDXMLAttribute(attributes);

    ZloadFields(*this, attributes, c_imageFields);
    ZloadNetworkAudioFields(attributes, true);
    return true;
}

bool ZRaruzoviruDeviceID::ZupdateDeviceIDXML(juce::OutputStream* stream)
{
    return zwriteDeviceElement(stream, C_deviceElementName);
}

bool ZRaruzoviruDeviceID::ZupdateDeviceIDXMLAttribute(juce::OutputStream* stream)
{
    if (!ZDeviceID::ZupdateDeviceIDXMLAttribute(stream))
        return false;
    return ZsaveNetworkAudioFields(stream, true) && ZsaveFields(*this, stream, c_imageFields);
}

bool ZRaruzoviruDeviceID::ZisTheSameID(const ZDeviceID* other) const
{
    const auto* raruzoviru = dynamic_cast<const ZRaruzoviruDeviceID*>(other);
    if (raruzoviru == nullptr || !ZDeviceID::ZisTheSameID(other))
        return false;
    const auto& o = *raruzoviru;
    return ZisSameNetworkAudio(o, true);
}

void ZRaruzoviruDeviceID::ZcopyFromIDObject(const ZDeviceID* source, bool keepHashes)
{
    ZDeviceID::ZcopyFromIDObject(source, keepHashes);
    const auto* o = dynamic_cast<const ZRaruzoviruDeviceID*>(source);
    if (o == nullptr || o == this)
        return;
    ZcopyNetworkAudioFrom(*o);
    if (!keepHashes)
    {
        deviceNetlistSize = o->deviceNetlistSize;
        deviceNetlistHash = o->deviceNetlistHash;
        deviceSchematicSize = o->deviceSchematicSize;
        deviceSchematicHash = o->deviceSchematicHash;
        devicePresetsSize = o->devicePresetsSize;
        devicePresetsHash = o->devicePresetsHash;
    }
}
