// Netlist and preset cache files with arbitrary content: the first byte picks the image and
// the rest is the file. Loading, the lookups that follow a load, rewriting and the debug dump
// must stay inside their buffers.
#include "core/ZSystemSetting.h"
#include "ids/raruzoviru/ZDSPRaruzoviruPreset.h"
#include "ids/tolmar/ZDSPTolmarNetlist.h"
#include "ids/tolmar/ZDSPTolmarPreset.h"
#include "ids/varnello/ZDSPVarnelloNetlist.h"
#include "ids/varnello/ZDSPVarnelloPreset.h"

#include <cstddef>
#include <cstdint>

namespace
{
// Receives what ZobtainParamIDFromIndex finds: the setters discard their values and the key is a
// constant 0, so the lookup runs without a real parameter ID.
struct FuzzParameterID
{
    void ZsetDevicePhysicalID(juce::uint64) {}
    void ZsetModulePermID(juce::uint16) {}
    void ZsetDSPModType(juce::uint8) {}
    void ZsetDSPChannelID(juce::uint8) {}
    void ZsetDSPAuxID(juce::uint8) {}
    void ZsetDSPParamID(juce::uint8) {}
    void ZsetModuleDefinitionName(const juce::String&) {}
    juce::int64 ZregenerateProxyKey() { return 0; }
};

// The static lambda runs once per process, on the first input. It initializes the settings
// singleton before pointing its dataFolder at a fresh temporary directory, and later inputs reuse
// that directory.
const juce::File& dataFolder()
{
    static const juce::File folder = []
    {
        ZSystemSetting::ZsingletonInitialization();
        auto dir = juce::File::getSpecialLocation(juce::File::tempDirectory)
                       .getNonexistentChildFile("image_cache_fuzzer", "", false);
        dir.createDirectory();
        ZSystemSetting::C_Singleton.dataFolder = dir.getFullPathName();
        return dir;
    }();
    return folder;
}

// Matches the "7_" that starts the cache file names in the entry function; change both together.
constexpr juce::uint64 kDevice = 7;

// The same bytes go in twice: first through the cache file, then, once that file has been
// rewritten, straight from memory.
void fuzzNetlist(ZDSPZorvanNetlist& netlist, juce::uint32 cores, const uint8_t* data, size_t size)
{
    netlist.ZinitializeNetlistHeader(kDevice, cores);
    netlist.ZloadFromCacheFile();
    netlist.ZgenerateHash();
    netlist.ZdumpParamSection();
    netlist.ZwriteToCacheFile();
    netlist.ZloadFromMemoryBuffer(data, (juce::uint32) size);
    netlist.ZUpdateCacheFromBuffer((juce::uint32) size);
    juce::uint16 dynamicID = 0;
    // The lookup key is the first content byte, or 0 when there is no content to read.
    netlist.ZgetDynamicID(size > 0 ? (juce::int16) data[0] : 0, dynamicID);
}

// Every slot the loaded preset reports is queried, then the preset is written out and read back
// into the same object.
void fuzzPreset(ZDSPZorvanPreset& preset)
{
    preset.ZsetDeviceID(kDevice);
    preset.ZloadFromCacheFile();
    for (juce::uint32 i = 0; i < preset.ZgetNumOfSlots(); ++i)
    {
        const auto id = (juce::uint16) i;
        preset.ZhasPreset(id);
        preset.ZgetPresetName(id);
        preset.ZgenerateHash(id);
        juce::uint32 length = 0;
        preset.ZgetFilledPresetBuffer(id, length);
    }
    preset.ZwriteToCacheFile();
    preset.ZloadFromCacheFile();
}
} // namespace

extern "C" int zfuzz_image_cache_fuzzer(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    // Six is even, so the parity of the byte agrees with the switch below: cases 0, 2 and 4 get
    // the netlist file, 1, 3 and 5 the preset file. Byte 9 gives "7_Preset.dat" and case 3.
    const juce::File file(
        dataFolder().getChildFile("7_" + juce::String(data[0] % 2 == 0 ? "Netlist.dat" : "Preset.dat")));
    // With a one-byte input there is no content, and JUCE then deletes the file, so the load meets
    // a missing file.
    file.replaceWithData(data + 1, size - 1);

    switch (data[0] % 6)
    {
    case 0:
    {
        ZDSPVarnelloNetlist netlist;
        fuzzNetlist(netlist, 1, data + 1, size - 1);
        FuzzParameterID id;
        for (juce::uint32 index : {0u, 1u, 4093u, 4094u})
            netlist.ZobtainParamIDFromIndex(index, id);
        break;
    }
    case 1:
    {
        ZDSPVarnelloPreset preset;
        preset.ZinitializePresetHeader(kDevice);
        fuzzPreset(preset);
        break;
    }
    case 2:
    {
        ZDSPTolmarNetlist netlist;
        fuzzNetlist(netlist, 1, data + 1, size - 1);
        break;
    }
    case 3:
    {
        ZDSPTolmarPreset preset;
        fuzzPreset(preset);
        break;
    }
    case 4:
    {
        ZDSPTolmarNetlist netlist;
        // One to three cores, taken from the same byte: 4 gives 1, 10 gives 2, 16 gives 3 and 22
        // gives 1 again.
        fuzzNetlist(netlist, 1u + data[0] / 6 % 3, data + 1, size - 1);
        break;
    }
    default:
    {
        ZDSPRaruzoviruPreset preset;
        fuzzPreset(preset);
        break;
    }
    }
    return 0;
}
