#pragma once
// Identity of a Raruzoviru DSP processor: the shared identity plus the network
// settings of its two Dante interfaces and the size and hash of the netlist,
// schematic and presets last loaded into it.
#include "core/ZDeviceID.h"

class ZRaruzoviruDeviceID : public ZDeviceID, public ZNetworkAudioFields
{
public:
    ZRaruzoviruDeviceID();
    ~ZRaruzoviruDeviceID() override;

    bool ZloadDeviceIDXMLAttribute(ZAttributeSource attributes) override;
    bool ZupdateDeviceIDXML(juce::OutputStream* stream) override;
    bool ZupdateDeviceIDXMLAttribute(juce::OutputStream* stream) override;
    // Compares the Dante interfaces, not the image sizes and hashes.
    bool ZisTheSameID(const ZDeviceID* other) const override;
    // keepHashes keeps this record's image sizes and hashes.
    void ZcopyFromIDObject(const ZDeviceID* source, bool keepHashes) override;
    std::unique_ptr<ZDeviceID> ZcloneIdentity() const override { return zcloneAs<ZRaruzoviruDeviceID>(); }

    static const juce::String C_deviceElementName; // DEVICE_RARUZOVIRU

    juce::uint32 deviceNetlistSize = 0;
    juce::String deviceNetlistHash;
    juce::uint32 deviceSchematicSize = 0;
    juce::String deviceSchematicHash;
    juce::uint32 devicePresetsSize = 0;
    juce::String devicePresetsHash;
};
