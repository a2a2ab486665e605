// The export of what a Tolmar processor runs, from images as the processor gives them: any bytes
// split into a schematic image and preset slots (each taken as a device gives a slot: header and
// pairs), the schematic loaded into the model's export schematic and every present slot's pairs
// decoded and written into it. Pairs must come out in order, each with the image's device ID.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "ids/tolmar/ZDSPTolmarPreset.h"
#include "ids/ZDSPZorvanTargetCache.h"
#include "proxy/ZDesignExport.h"
#include "proxy/tolmar/ZTolmarDSPPhysicalDevice.h"

extern "C" int zfuzz_tolmar_design_export_fuzzer(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    // Two bytes: the schematic image's length; then the schematic; then slots, each a slot
    // number, a 16-bit length and that many bytes.
    size_t schematicSize = std::min<size_t>(((size_t) data[0] << 8) | data[1], size - 2);
    const uint8_t* schematicBytes = data + 2;
    size_t at = 2 + schematicSize;
    ZDSPTolmarPreset::Ptr presets = new ZDSPTolmarPreset();
    presets->ZinitializePresetHeader(0x0102030405ull);
    while (at + 3 <= size)
    {
        const auto slot = (juce::uint16) data[at];
        size_t length = std::min<size_t>(((size_t) data[at + 1] << 8) | data[at + 2], size - at - 3);
        presets->ZsetPresetFromBytes(slot, data + at + 3, (juce::uint32) length);
        at += 3 + length;
    }
    auto schematic = ZDesignExport::ZcreateSchematic();
    if (schematic == nullptr)
        std::abort();
    if (schematicSize > 0)
        schematic->ZloadFromBuffer(schematicBytes, (unsigned int) schematicSize);
    ZDSPZorvanTargetCache targets(ZORVAN_DSP_TYPE_TOLMAR);
    for (juce::uint16 slot = 0; slot < ZDSPZorvanPreset::C_maxNumOfSlots; ++slot)
    {
        if (!presets->ZhasPreset(slot))
            continue;
        juce::uint32 filled = 0;
        const unsigned char* bytes = presets->ZgetFilledPresetBuffer(slot, filled);
        filled = std::min(filled, presets->ZgetSlotCapacity(slot));
        if (bytes == nullptr || filled <= ZDSPTolmarPreset::C_headerSize)
            continue;
        ZTolmarDSPPhysicalDevice::ZexportPresetPairs(
            slot, bytes + ZDSPTolmarPreset::C_headerSize, filled - ZDSPTolmarPreset::C_headerSize,
            presets->ZgetDeviceID(), targets,
            [&](juce::uint16 preset, ZDSPZorvanParameterID& id, int value)
            {
                if (preset != slot || id.ZgetDevicePhysicalID() != presets->ZgetDeviceID())
                    std::abort();
                schematic->ZsetDataValueToPreset(preset, id.ZgetModulePermID(), id.ZgetDSPModType(),
                                                 id.ZgetDSPChannelID(), id.ZgetDSPAuxID(), id.ZgetDSPParamID(),
                                                 juce::var(value));
            });
    }
    return 0;
}
