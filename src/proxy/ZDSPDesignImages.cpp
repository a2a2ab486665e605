#include "proxy/ZDSPDesignImages.h"
#include "core/ZLogger.h"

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
void ZreportCachedImages(const ZCachedImages& found, const char* prefix, const juce::String& deviceName,
                         const std::function<void()>& clearNetlistHash,
                         const std::function<void()>& clearSchematicHash)
{
    if (!found.netlistMatches)
    {
        ZLogger::Zlog(ZLOG_ERROR, juce::String(prefix) + "netlist local cache and hash mismatch. Device : " + deviceName);
        ZLogger::Zlog(ZLOG_ERROR, juce::String(prefix) + "clearing device ID netlist hash value");
        clearNetlistHash();
    }
    if (!found.schematicMatches)
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      juce::String(prefix) + "schematic local cache and hash mismatch. Device : " + deviceName);
        ZLogger::Zlog(ZLOG_ERROR, juce::String(prefix) + "clearing device ID schematic hash value");
        clearSchematicHash();
    }
    if (!found.presetsLoaded)
        ZLogger::Zlog(ZLOG_ERROR, juce::String(prefix) + "Error loading preset local cache");
}
} // namespace ZDSPDesignImages
