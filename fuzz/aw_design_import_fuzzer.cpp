// Audio Weaver design descriptions: any bytes as the JSON a Raruzoviru device sends. Whatever the
// bytes, the import returns; a description whose first module names a class that is not an Audio
// Weaver module is refused.
#include "model/schematic/ZSchematicContainer.h"

#include <cstddef>
#include <cstdint>

extern "C" int zfuzz_aw_design_import_fuzzer(const uint8_t* data, size_t size)
{
    if (size > 65536)
        return 0;
    (void) ZSchematicContainer::ZloadContainerAWJsonFromDataBuffer(data, (juce::uint32) size);
    return 0;
}
