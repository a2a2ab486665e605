// Every input kept for the device-block fuzz target, replayed through the blocks of this GUI
// build (the fuzz build has no GUI, so the block part of the target runs here).
#define Z_FUZZ_GUI 1
#include "../../../fuzz/ZFuzzDeviceBlocks.h"
#include "ZFuzzReplay.h"
#include "gui/canvas/ZDeviceBlockTestSupport.h"

TEST(DeviceBlocksFuzzReplay, KeptInputsPaintAndHitTestWithoutFault)
{
    ASSERT_TRUE(ztest::ZloadBuiltInDefinitions());
    ztest::ZreplayFuzzCorpus("device_blocks_fuzzer", ZfuzzDeviceBlocksOne);
}
