// Every input kept for the canvas fuzz target, replayed through the canvas of this GUI build
// (the fuzz build has no GUI, so the canvas part of the target runs here).
#define Z_FUZZ_GUI 1
#include "../../../fuzz/ZFuzzCanvas.h"
#include "ZFuzzReplay.h"
#include "ZSchematicEditorTestSupport.h"

TEST(CanvasFuzzReplay, KeptInputsLoadDrawAndEditWithoutFault)
{
    ASSERT_TRUE(zcanvas::librariesLoaded());
    ztest::ZreplayFuzzCorpus("canvas_fuzzer", ZfuzzCanvasOne);
}
