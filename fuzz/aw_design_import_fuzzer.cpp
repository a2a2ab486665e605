// Audio Weaver design descriptions: any bytes as the JSON a Raruzoviru device sends, imported into
// a fresh Raruzoviru schematic. Whatever the bytes, the import returns; a description whose first
// module names a class that is not an Audio Weaver module is refused and places nothing.
#include "model/raruzoviru/ZRaruzoviruSchematicContainer.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int zfuzz_aw_design_import_fuzzer(const uint8_t* data, size_t size)
{
    if (size > 65536)
        return 0;
    ZRaruzoviruSchematicContainer schematic;
    schematic.ZobjectInitialize();
    const int before = schematic.children.size();
    if (!schematic.ZloadContainerAWJsonFromDataBuffer(data, (juce::uint32) size) &&
        schematic.children.size() != before)
        std::abort();
    return 0;
}
