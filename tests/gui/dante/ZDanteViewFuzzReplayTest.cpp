// Every input kept for the Dante view fuzz target, replayed through the Dante view's editors of
// this GUI build: layout, located crossings, hover and paint.
#define Z_FUZZ_GUI 1
#include "../../../fuzz/ZFuzzDanteView.h"

#include <gtest/gtest.h>

TEST(DanteViewFuzzReplay, KeptInputsLayOutLocateAndPaintWithoutFault)
{
    const juce::File corpus = juce::File(Z_SOURCE_DIR).getChildFile("fuzz/corpus/dante_view_fuzzer");
    const auto files = corpus.findChildFiles(juce::File::findFiles, true);
    ASSERT_FALSE(files.isEmpty());
    for (const auto& file : files)
    {
        SCOPED_TRACE(file.getFileName().toStdString());
        juce::MemoryBlock bytes;
        ASSERT_TRUE(file.loadFileAsData(bytes));
        ZfuzzDanteViewOne(static_cast<const uint8_t*>(bytes.getData()), bytes.getSize());
    }
}
