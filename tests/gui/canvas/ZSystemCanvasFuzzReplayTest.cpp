// Every input kept for the system canvas fuzz target, replayed through the project canvas of this
// GUI build (the fuzz build has no GUI, so the canvas part of the target runs here).
#define Z_FUZZ_GUI 1
#include "../../../fuzz/ZFuzzSystemCanvas.h"
#include "definitions/ZDefinitionLibraryManager.h"

#include <gtest/gtest.h>

TEST(SystemCanvasFuzzReplay, KeptInputsLoadDrawAndSelectWithoutFault)
{
    ASSERT_TRUE(ZDefinitionLibraryManager::ZfindDefinition(70000) != nullptr ||
                ZDefinitionLibraryManager::ZloadDefinitionLibraries());
    const juce::File corpus = juce::File(Z_SOURCE_DIR).getChildFile("fuzz/corpus/system_canvas_fuzzer");
    const auto files = corpus.findChildFiles(juce::File::findFiles, true);
    ASSERT_FALSE(files.isEmpty());
    for (const auto& file : files)
    {
        SCOPED_TRACE(file.getFileName().toStdString());
        juce::MemoryBlock bytes;
        ASSERT_TRUE(file.loadFileAsData(bytes));
        ZfuzzSystemCanvasOne(static_cast<const uint8_t*>(bytes.getData()), bytes.getSize());
    }
}
