#include "proxy/ZDSPDesignImages.h"

namespace ZDSPDesignImages
{
std::vector<juce::uint16> ZgetChangedPresets(ZDSPZorvanPreset& newImage, ZDSPZorvanPreset& held, int slotCount)
{
    newImage.ZgenerateAllHash();
    std::vector<juce::uint16> changed;
    for (int slot = 0; slot < slotCount; ++slot)
        if (newImage.ZhasPreset((juce::uint16) slot) &&
            newImage.ZgetHash((juce::uint16) slot) != held.ZgetHash((juce::uint16) slot))
            changed.push_back((juce::uint16) slot);
    return changed;
}

int ZfindFirstPresetMismatch(ZDSPZorvanPreset& expected, ZDSPZorvanPreset& read, int slotCount)
{
    read.ZgenerateAllHash();
    for (int slot = 0; slot < slotCount; ++slot)
        if (expected.ZhasPreset((juce::uint16) slot) &&
            expected.ZgetHash((juce::uint16) slot) != read.ZgetHash((juce::uint16) slot))
            return slot;
    return -1;
}

bool ZwriteCacheFiles(ZDSPZorvanNetlist& netlist, ZDSPZorvanSchematic& schematic, ZDSPZorvanPreset& preset,
                      ZDSPZorvan3rdPartyControlConfig& config)
{
    return netlist.ZwriteToCacheFile() && schematic.ZwriteToCacheFile() && preset.ZwriteToCacheFile() &&
           config.ZwriteToCacheFile();
}

ZCachedImages ZreloadCachedImages(juce::uint64 deviceID, juce::uint32 cores, ZDSPZorvanNetlist& netlist,
                                  ZDSPZorvanSchematic& schematic, ZDSPZorvanPreset& preset,
                                  ZDSPZorvan3rdPartyControlConfig& config, const juce::String& netlistHash,
                                  const juce::String& schematicHash, juce::uint32 schematicSize)
{
    ZCachedImages found;
    netlist.ZinitializeNetlistHeader(deviceID, cores);
    netlist.ZsetDeviceID(deviceID);
    found.netlistMatches = netlist.ZloadFromCacheFile() && netlist.ZgenerateHash() == netlistHash;
    schematic.ZsetDeviceID(deviceID, {}, ZDSPZorvanSchematic::C_noPowerOnPreset);
    found.schematicMatches = schematic.ZloadFromCacheFile() && schematic.ZgenerateHash() == schematicHash &&
                             schematic.ZgetBufferSize() == schematicSize;
    preset.ZsetDeviceID(deviceID);
    found.presetsLoaded = preset.ZloadFromCacheFile();
    preset.ZgenerateAllHash();
    config.ZsetDeviceID(deviceID);
    return found;
}
} // namespace ZDSPDesignImages
