// Every input kept for the device-block fuzz target, replayed through the blocks of this GUI
// build (the fuzz build has no GUI, so the block part of the target runs here).
#define Z_FUZZ_GUI 1
#include "../../../fuzz/ZFuzzDeviceBlocks.h"
#include "gui/canvas/ZDeviceBlockTestSupport.h"

TEST(DeviceBlocksFuzzReplay, KeptInputsPaintAndHitTestWithoutFault)
{
    ASSERT_TRUE(ztest::ZloadBuiltInDefinitions());
    const juce::File corpus = juce::File(Z_SOURCE_DIR).getChildFile("fuzz/corpus/device_blocks_fuzzer");
    const auto files = corpus.findChildFiles(juce::File::findFiles, true);
    ASSERT_FALSE(files.isEmpty());
    for (const auto& file : files)
    {
        SCOPED_TRACE(file.getFileName().toStdString());
        juce::MemoryBlock bytes;
        ASSERT_TRUE(file.loadFileAsData(bytes));
        ZfuzzDeviceBlocksOne(static_cast<const uint8_t*>(bytes.getData()), bytes.getSize());
    }
}
