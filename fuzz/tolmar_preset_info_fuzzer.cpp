// The value of a Tolmar preset information reply: 80-byte records read into the 200-slot tables,
// records past the value or naming a slot of 200 or more ignored.
#include "network/tolmar/ZTolmarService.h"

#include <cstddef>
#include <cstdint>

extern "C" int zfuzz_tolmar_preset_info_fuzzer(const uint8_t* data, size_t size)
{
    juce::uint8 present[200];
    juce::int32 sizes[200];
    juce::String names[200];
    juce::String hashes[200];
    ZparseTolmarPresetInfo(data, (juce::uint32) size, present, sizes, names, hashes);
    for (int slot = 0; slot < 200; ++slot)
        if ((present[slot] == 0xFF) != (sizes[slot] == 0) || names[slot].getNumBytesAsUTF8() > 32 * 3 ||
            hashes[slot].getNumBytesAsUTF8() > 32 * 3)
            __builtin_trap();
    return 0;
}
