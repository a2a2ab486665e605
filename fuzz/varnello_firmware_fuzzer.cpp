// Varnello firmware-image helpers over arbitrary image texts and trailers.
#include "core/ZUtility.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int zfuzz_varnello_firmware_fuzzer(const uint8_t* data, size_t size)
{
    std::vector<char> text(data, data + size);
    char* base = text.empty() ? nullptr : text.data();

    unsigned int count = 0, recordLength = 0, first = 0, second = 0;
    if (ZUtility::ZgetVarnelloFirmwareInfo(base, (unsigned int) size, count, recordLength, first, second))
        ZUtility::ZinsertModelStringIntoVarnelloFirmware(base, (unsigned int) size, count, recordLength, "MODEL-1",
                                                         "MODEL-1");

    // Count and length taken from the first bytes instead of the trailer.
    if (size >= 4)
    {
        count = (unsigned int) data[0] << 8 | data[1];
        recordLength = (unsigned int) data[2] << 8 | data[3];
        ZUtility::ZinsertModelStringIntoVarnelloFirmware(base, (unsigned int) size, count, recordLength, "M", "");
    }
    return 0;
}
