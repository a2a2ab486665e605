#pragma once
// How a physical device rebuilds what a DSP processor runs as a schematic file: the model
// registers a maker of empty schematics at start-up (the proxies may not include the model),
// and a device export fills the schematic it gets through this interface.
#include <juce_core/juce_core.h>

#include <functional>
#include <memory>

class ZDesignExportSchematic
{
public:
    virtual ~ZDesignExportSchematic() = default;

    // The schematic's children from a schematic image as the device gives it; false when it
    // does not load.
    virtual bool ZloadFromBuffer(const unsigned char* data, unsigned int size) = 0;
    // Every module takes the current values of the device's parameter proxies.
    virtual void ZsetCurrentValueFromPhysicalDevice(juce::uint64 deviceID) = 0;
    // One value of one preset of one module (the preset is made when missing).
    virtual void ZsetDataValueToPreset(juce::uint16 preset, juce::uint16 modulePermID, juce::uint8 moduleType,
                                       juce::uint8 channel, juce::uint8 aux, juce::uint8 parameter,
                                       const juce::var& value) = 0;
    // Removes every I/O-card module.
    virtual void ZclearAllCardModules() = 0;
    // Saves an ordinary schematic file with values; false when it was not written.
    virtual bool ZsaveToFile(const juce::File& file) = 0;
};

namespace ZDesignExport
{
using ZSchematicMaker = std::function<std::unique_ptr<ZDesignExportSchematic>()>;
// Set by the model's start-up, cleared (empty maker) by its shutdown; message thread.
void ZsetSchematicMaker(ZSchematicMaker maker);
// A new empty schematic; null when no maker is registered or it made none.
std::unique_ptr<ZDesignExportSchematic> ZcreateSchematic();
} // namespace ZDesignExport
