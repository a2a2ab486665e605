// System block reader: any bytes as a block element of any DEF_ID, with point and cable
// children of any DEF_ID and nesting; a block that loads must save, load again and save the same.
#include "ZFuzzComponentRoundTrip.h"
#include "model/system/ZSystemComponent.h"

extern "C" int zfuzz_system_block_fuzzer(const uint8_t* data, size_t size)
{
    return ZfuzzComponentRoundTrip<ZSystemComponent>(data, size, 65536);
}
