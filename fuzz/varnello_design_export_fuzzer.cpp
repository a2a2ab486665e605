// Exports of arbitrary Varnello processor images into a real schematic: the netlist's table area,
// the preset slots and the schematic text all taken from the input, then the export's walk, the
// schematic load, the preset values and the save.
#include "ids/varnello/ZDSPVarnelloNetlist.h"
#include "ids/varnello/ZDSPVarnelloPreset.h"
#include "ids/ZDSPZorvanSchematic.h"
#include "proxy/ZDesignExport.h"
#include "proxy/varnello/ZVarnelloPhysicalDevice.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace
{
void fuzzExport(const uint8_t* data, size_t size)
{
    if (size < 4)
        return;
    ZDSPVarnelloNetlist netlist;
    netlist.ZinitializeNetlistHeader(0x0200000000CCull, 1);
    size_t at = 4;
    // The netlist as a processor sends it: the bytes given, the rest as a new image.
    const size_t netlistBytes =
        std::min((size_t) data[0] * 256, std::min(size - at, (size_t) netlist.ZgetTotalSize()));
    std::memcpy(netlist.ZgetBuffer(), data + at, netlistBytes);
    netlist.ZUpdateCacheFromBuffer(netlist.ZgetTotalSize());
    at += netlistBytes;

    // Presets: the slots named by the mask byte, their values from the input, a few disabled.
    ZDSPVarnelloPreset preset;
    preset.ZinitializePresetHeader(0x0200000000CCull);
    const size_t values = std::min((size_t) data[1] * 4, (size - at) / 4);
    for (int slot = 0; slot < 8; ++slot)
    {
        if ((data[2] & (1 << slot)) == 0)
            continue;
        const auto id = (juce::uint16)(slot * 9 + (data[3] & 7)); // reaches past slot 69
        if (!preset.ZenablePreset(id, "P", false))
            continue;
        for (size_t v = 0; v < values; ++v)
        {
            const uint8_t* p = data + at + 4 * v;
            const juce::int32 value = (juce::int32)((juce::uint32) p[0] << 24 | (juce::uint32) p[1] << 16 |
                                                    (juce::uint32) p[2] << 8 | p[3]);
            if ((p[3] & 0x0F) == 0x0F)
                preset.ZwriteNextDisabledPresetValue(id);
            else
                preset.ZwriteNextPresetValue(id, value);
        }
    }
    at += values * 4;

    ZDSPZorvanSchematic schematic;
    if (size > at)
        std::memcpy(schematic.ZcreateSchematicBuffer((juce::uint32)(size - at)), data + at, size - at);

    std::unique_ptr<ZDesignExportSchematic> target = ZDesignExport::ZcreateSchematic();
    if (target == nullptr)
        return;
    static const juce::File file =
        juce::File::getSpecialLocation(juce::File::tempDirectory).getChildFile("zfuzz_design_export.sxml");
    ZVarnelloDSPPhysicalDevice::ZexportDesignImages(netlist, preset, schematic, 0x0200000000CCull, *target, file);
    file.deleteFile();
}
} // namespace

extern "C" int zfuzz_varnello_design_export_fuzzer(const uint8_t* data, size_t size)
{
    fuzzExport(data, size);
    return 0;
}
