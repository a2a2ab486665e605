// Control-string reader and writer over arbitrary buffers.
#include "core/ZUtility.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int zfuzz_control_string_fuzzer(const uint8_t* data, size_t size)
{
    // Exact-size copy so any read past the end is caught.
    std::vector<unsigned char> buffer(data, data + size);
    // data() of an empty vector may or may not be null, so empty input is passed as null
    // explicitly.
    unsigned char* base = buffer.empty() ? nullptr : buffer.data();

    unsigned int position = 0;
    unsigned char *target = nullptr, *value = nullptr;
    unsigned int targetLength = 0, valueLength = 0;
    int guard = 0;
    // The reader takes position by reference, which carries progress from pair to pair. The guard
    // ends the loop at the 100000th successful call, should position stop advancing.
    while (ZUtility::ZobtainNextTargetDataPairFromBuffer(base, (unsigned int) size, position, target, targetLength,
                                                         value, valueLength) &&
           ++guard < 100000)
    {
        // Touches the last byte of the reported range. Length 0 is skipped because 0 - 1 wraps to
        // the largest unsigned value.
        if (target != nullptr && targetLength > 0)
            (void) target[targetLength - 1];
        if (value != nullptr && valueLength > 0)
            (void) value[valueLength - 1];
    }

    // Positions taken from the input.
    if (size >= 4)
    {
        // Low byte first: 0x34 0x12 gives 0x1234, or 4660. Values reach 65535, so the start may
        // lie far beyond the input.
        unsigned int start = (unsigned int) data[0] | ((unsigned int) data[1] << 8);
        ZUtility::ZobtainNextTargetDataPairFromBuffer(base, (unsigned int) size, start, target, targetLength, value,
                                                      valueLength);

        // Write pairs taken from the input into a small exact-size buffer.
        std::vector<unsigned char> out((size_t) data[2] + 1);
        // Shared by all the writes below, so later ones meet a buffer of 1 to 256 bytes that is
        // already partly filled.
        unsigned int writePos = 0;
        // Capped at size so that size - targetLen cannot wrap: with 10 bytes and a wish for 200,
        // the lengths are 10 and 0.
        const unsigned int targetLen = juce::jmin((unsigned int) data[3], (unsigned int) size);
        for (int i = 0; i < 8; ++i)
            ZUtility::ZaddNextNumericSegmentToBuffer(out.data(), (unsigned int) out.size(), writePos, data, targetLen,
                                                     data, (unsigned int) (size - targetLen));
        ZUtility::ZaddNextTargetNumericDataToBuffer(out.data(), (unsigned int) out.size(), writePos, "/X", -123);
    }
    return 0;
}
