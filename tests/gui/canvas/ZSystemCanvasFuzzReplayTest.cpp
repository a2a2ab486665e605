// Every input kept for the system canvas fuzz target, replayed through the project canvas of this
// GUI build (the fuzz build has no GUI, so the canvas part of the target runs here).
#define Z_FUZZ_GUI 1
#include "../../../fuzz/ZFuzzSystemCanvas.h"
#include "ZFuzzReplay.h"
#include "definitions/ZDefinitionLibraryManager.h"

#include <gtest/gtest.h>

TEST(SystemCanvasFuzzReplay, KeptInputsLoadDrawAndSelectWithoutFault)
{
    ASSERT_TRUE(ZDefinitionLibraryManager::ZfindDefinition(70000) != nullptr ||
                ZDefinitionLibraryManager::ZloadDefinitionLibraries());
    ztest::ZreplayFuzzCorpus("system_canvas_fuzzer", ZfuzzSystemCanvasOne);
}
