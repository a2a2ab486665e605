// Every input kept for the drawing item twins fuzz target, replayed through the twins of this GUI
// build (the fuzz build has no GUI, so the twin part of the target runs here).
#define Z_FUZZ_GUI 1
#include "../../../fuzz/ZFuzzDrawingItemTwins.h"
#include "gui/canvas/ZDeviceBlockTestSupport.h"

TEST(DrawingItemTwinsFuzzReplay, KeptInputsPaintAndHitTestWithoutFault)
{
    // The items name their twins from the loaded definitions, as the fuzz set-up loads them.
    ASSERT_TRUE(ztest::ZloadBuiltInDefinitions());
    const juce::File corpus = juce::File(Z_SOURCE_DIR).getChildFile("fuzz/corpus/drawing_item_twins_fuzzer");
    const auto files = corpus.findChildFiles(juce::File::findFiles, true);
    ASSERT_FALSE(files.isEmpty());
    for (const auto& file : files)
    {
        SCOPED_TRACE(file.getFileName().toStdString());
        juce::MemoryBlock bytes;
        ASSERT_TRUE(file.loadFileAsData(bytes));
        ZfuzzDrawingItemTwinsOne(static_cast<const uint8_t*>(bytes.getData()), bytes.getSize());
    }
}
