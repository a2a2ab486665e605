// Every input kept for the canvas fuzz target, replayed through the canvas of this GUI build
// (the fuzz build has no GUI, so the canvas part of the target runs here).
#define Z_FUZZ_GUI 1
#include "../../../fuzz/ZFuzzCanvas.h"
#include "ZSchematicEditorTestSupport.h"

TEST(CanvasFuzzReplay, KeptInputsLoadDrawAndEditWithoutFault)
{
    ASSERT_TRUE(zcanvas::librariesLoaded());
    const juce::File corpus = juce::File(Z_SOURCE_DIR).getChildFile("fuzz/corpus/canvas_fuzzer");
    const auto files = corpus.findChildFiles(juce::File::findFiles, true);
    ASSERT_FALSE(files.isEmpty());
    for (const auto& file : files)
    {
        SCOPED_TRACE(file.getFileName().toStdString());
        juce::MemoryBlock bytes;
        ASSERT_TRUE(file.loadFileAsData(bytes));
        ZfuzzCanvasOne(static_cast<const uint8_t*>(bytes.getData()), bytes.getSize());
    }
}
