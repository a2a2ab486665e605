// The text box fuzz target's committed inputs, replayed through the real boxes.
#define Z_FUZZ_GUI
#include "../../../fuzz/ZFuzzTextBoxes.h"

#include <gtest/gtest.h>

TEST(ZTextBoxFuzzReplayTest, CommittedInputsRunThroughTheBoxes)
{
    const juce::File folder = juce::File(Z_SOURCE_DIR).getChildFile("fuzz/corpus/text_box_fuzzer");
    const auto files = folder.findChildFiles(juce::File::findFiles, true);
    ASSERT_FALSE(files.isEmpty());
    for (const auto& file : files)
    {
        juce::MemoryBlock bytes;
        ASSERT_TRUE(file.loadFileAsData(bytes));
        ZfuzzTextBoxesOne(static_cast<const uint8_t*>(bytes.getData()), bytes.getSize());
    }
}
