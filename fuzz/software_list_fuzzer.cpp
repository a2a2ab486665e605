// Reads arbitrary text as the published software version list: never a crash, and a download
// address is kept only when it is HTTPS.
#include "core/ZSoftwareVersionList.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int zfuzz_software_list_fuzzer(const uint8_t* data, size_t size)
{
    const auto text = juce::String::createStringFromData(data, (int) size);
    const auto list = ZSoftwareVersionList::Zread(text);
    if (list.downloadURL.isNotEmpty() && !list.downloadURL.startsWithIgnoreCase("https://"))
        std::abort();
    if (!list.valid && (list.version.isNotEmpty() || list.note.isNotEmpty()))
        std::abort();
    return 0;
}
