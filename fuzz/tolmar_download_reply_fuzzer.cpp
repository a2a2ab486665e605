// Replies to a Tolmar "Download" read as the DSP proxy reads them: the value taken only from an
// "Ok" frame whose first segment is the target asked for, never beyond the capacity; a preset
// slot taken from the value only when its header fits what was given.
#include "ids/tolmar/ZDSPTolmarPreset.h"
#include "proxy/tolmar/ZTolmarDSPDeviceProxy.h"

#include <cstddef>
#include <cstdint>

extern "C" int zfuzz_tolmar_download_reply_fuzzer(const uint8_t* data, size_t size)
{
    const auto length = (juce::uint32) size;
    for (const juce::uint32 capacity : {0u, 80u, 4096u, ZDSPTolmarPreset::C_slotSize})
    {
        juce::MemoryBlock block;
        if (!ZTolmarDSPDeviceProxy::ZtakeDownloadReply(data, length, "/Dev/Preset/1", capacity, block))
            continue;
        const auto* value = (const unsigned char*) block.getData();
        const auto valueLength = (juce::uint32) block.getSize();
        if (valueLength > capacity || valueLength > size)
            __builtin_trap();
        ZDSPTolmarPreset::Ptr preset = new ZDSPTolmarPreset();
        if (preset->ZsetPresetFromBytes(0, value, valueLength) && preset->zgetFilledSize(0) > valueLength)
            __builtin_trap();
        preset->ZgenerateHash(0);
    }
    return 0;
}
