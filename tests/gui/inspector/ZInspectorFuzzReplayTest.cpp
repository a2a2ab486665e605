// The inspector fuzz target's committed inputs, replayed through the real property inspector.
#define Z_FUZZ_GUI
#include "../../../fuzz/ZFuzzInspector.h"
#include "model/controls/ZControlTestSupport.h"

TEST(ZInspectorFuzzReplayTest, CommittedInputsRunThroughTheInspector)
{
    zdsp::loadBuiltInDefinitions();
    const juce::File folder = juce::File(Z_SOURCE_DIR).getChildFile("fuzz/corpus/inspector_fuzzer");
    const auto files = folder.findChildFiles(juce::File::findFiles, true);
    ASSERT_FALSE(files.isEmpty());
    for (const auto& file : files)
    {
        juce::MemoryBlock bytes;
        ASSERT_TRUE(file.loadFileAsData(bytes));
        ZfuzzInspectorOne(static_cast<const uint8_t*>(bytes.getData()), bytes.getSize());
    }
}
