#pragma once
// Compiled schematic image of a DSP device: the text of its schematic file with the project's
// identity, as loaded into the device and kept in "<ID>_Schematic.xml".
#include <juce_core/juce_core.h>

class ZDSPZorvanSchematic : public juce::ReferenceCountedObject
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<ZDSPZorvanSchematic>;

    static constexpr juce::uint16 C_noPowerOnPreset = 1000;
    static constexpr const char* C_cacheFileSuffix = "_Schematic.xml";

    // Keys of a JSON design description.
    static const juce::String C_modNameTag;
    static const juce::String C_classIDTag;
    static const juce::String C_IDTag;
    static const juce::String C_ctrlListTag;
    static const juce::String C_ctrlNameTag;
    static const juce::String C_ctrlHandleTag;
    static const juce::String C_ctrlMaskTag;
    static const juce::String C_ctrlSizeTag;

    ZDSPZorvanSchematic();
    ~ZDSPZorvanSchematic() override;
    ZDSPZorvanSchematic(const ZDSPZorvanSchematic&) = delete;
    ZDSPZorvanSchematic& operator=(const ZDSPZorvanSchematic&) = delete;

    void ZsetDeviceID(juce::uint64 id, const juce::String& projectID, juce::uint16 powerOnPreset);
    void ZsetProjectGroupID(const juce::Array<juce::int64>& groupIDs);
    // Replaces the buffer by one of `size` bytes (contents unspecified) and returns it.
    unsigned char* ZcreateSchematicBuffer(juce::uint32 size);
    juce::String ZgenerateHash();
    bool ZwriteToCacheFile();
    bool ZloadFromCacheFile();

    juce::uint64 ZgetDeviceID() const { return deviceID; }
    const juce::String& ZgetProjectID() const { return projectID; }
    juce::uint16 ZgetPowerOnPreset() const { return powerOnPreset; }
    const juce::Array<juce::int64>& ZgetProjectGroupID() const { return projectGroupIDs; }
    const juce::String& ZgetHash() const { return hash; }
    unsigned char* ZgetBuffer() { return buffer.getData(); }
    const unsigned char* ZgetBuffer() const { return buffer.getData(); }
    juce::uint32 ZgetBufferSize() const { return bufferSize; }

private:
    juce::uint64 deviceID = 0;
    juce::String projectID;
    juce::uint16 powerOnPreset = C_noPowerOnPreset;
    juce::Array<juce::int64> projectGroupIDs;
    juce::String hash;
    juce::String secondText;
    juce::uint32 bufferSize = 0;
    juce::HeapBlock<unsigned char> buffer;
};
