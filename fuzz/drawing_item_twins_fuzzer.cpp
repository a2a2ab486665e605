// Drawing item twins fuzz target: the work is in ZFuzzDrawingItemTwins.h, which the GUI tests
// also replay through the twins of a GUI build.
#include "ZFuzzDrawingItemTwins.h"

extern "C" int zfuzz_drawing_item_twins_fuzzer(const uint8_t* data, size_t size)
{
    return ZfuzzDrawingItemTwinsOne(data, size);
}
