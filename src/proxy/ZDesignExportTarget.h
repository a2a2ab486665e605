#pragma once
// The schematic a physical device exports its running design into. The schematic classes live
// in a layer above the proxies, so that layer registers the maker of targets at start-up; without
// one, no export can be made.
#include <juce_core/juce_core.h>

#include <functional>
#include <memory>

class ZDesignExportTarget
{
public:
    virtual ~ZDesignExportTarget() = default;

    // Reads the schematic text the device holds; false when it cannot be loaded.
    virtual bool ZloadSchematic(const unsigned char* data, size_t size) = 0;
    // Every module takes its current values from the device with this ID.
    virtual void ZsetCurrentValues(juce::uint64 deviceID) = 0;
    // One value into a preset of a module (the preset made when missing).
    virtual void ZsetPresetValue(juce::uint16 preset, juce::uint16 moduleID, juce::uint8 type, juce::uint8 channel,
                                 juce::uint8 aux, juce::uint8 parameter, juce::int32 value) = 0;
    // Writes the schematic file with its values.
    virtual bool Zsave(const juce::File& file) = 0;

    using Maker = std::function<std::unique_ptr<ZDesignExportTarget>()>;
    // The maker the schematic layer registers (an empty one removes it); message thread.
    static void ZsetMaker(Maker maker);
    // A new empty target, or null without a maker or when the maker fails.
    static std::unique_ptr<ZDesignExportTarget> Zcreate();
};
