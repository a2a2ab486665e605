// Logo data, card attributes and picture bytes through the device blocks (see ZFuzzDeviceBlocks.h).
#include "ZFuzzDeviceBlocks.h"
#include "core/ZLogger.h"

extern "C" int zfuzz_device_blocks_fuzzer(const uint8_t* data, size_t size)
{
    ZLogger::C_CurrentLogLevel = 0;
    ZfuzzDeviceBlocksOne(data, size);
    return 0;
}
