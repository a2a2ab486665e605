#pragma once
// Steps every family's design load shares once the design is in the processor: which presets
// of a new design differ from those the proxy holds, the comparison of what was read back with
// what was sent, and the cache files of the verified images.
#include "ids/ZDSPZorvan3rdPartyControlConfig.h"
#include "ids/ZDSPZorvanNetlist.h"
#include "ids/ZDSPZorvanPreset.h"
#include "ids/ZDSPZorvanSchematic.h"

#include <functional>
#include <vector>

namespace ZDSPDesignImages
{
// The slots below slotCount that the new image uses and whose hash differs from the held
// image's, in ascending order (the new image's hashes are regenerated first).
std::vector<juce::uint16> ZgetChangedPresets(ZDSPZorvanPreset& newImage, ZDSPZorvanPreset& held, int slotCount);
// The first slot below slotCount that the expected image uses and the read image does not hold
// with the same hash (the read image's hashes are regenerated first); -1 when all match.
int ZfindFirstPresetMismatch(ZDSPZorvanPreset& expected, ZDSPZorvanPreset& read, int slotCount);
// Writes the four images to their cache files, in this order; false at the first failure.
bool ZwriteCacheFiles(ZDSPZorvanNetlist& netlist, ZDSPZorvanSchematic& schematic, ZDSPZorvanPreset& preset,
                      ZDSPZorvan3rdPartyControlConfig& config);

// What a proxy's reload of its cached images found.
struct ZCachedImages
{
    bool netlistMatches = false;   // loaded, and its hash is the identity's
    bool schematicMatches = false; // loaded, and its hash and size are the identity's
    bool presetsLoaded = false;
};
// Reloads a processor proxy's images from the device's cache files when the proxy receives its
// model definition: the netlist prepared for the device and its core count, the schematic
// with no project and no power-on preset, the presets (their hashes regenerated whether or
// not they loaded) and the configuration's device. The caller clears the hashes that do not
// match.
ZCachedImages ZreloadCachedImages(juce::uint64 deviceID, juce::uint32 cores, ZDSPZorvanNetlist& netlist,
                                  ZDSPZorvanSchematic& schematic, ZDSPZorvanPreset& preset,
                                  ZDSPZorvan3rdPartyControlConfig& config, const juce::String& netlistHash,
                                  const juce::String& schematicHash, juce::uint32 schematicSize);
// Logs, under the proxy's prefix, what a reload found wrong and clears the identity's hashes
// that do not match through the given setters.
void ZreportCachedImages(const ZCachedImages& found, const char* prefix, const juce::String& deviceName,
                         const std::function<void()>& clearNetlistHash,
                         const std::function<void()>& clearSchematicHash);
} // namespace ZDSPDesignImages
