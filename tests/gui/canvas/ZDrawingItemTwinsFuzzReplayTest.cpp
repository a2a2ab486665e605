// Every input kept for the drawing item twins fuzz target, replayed through the twins of this GUI
// build (the fuzz build has no GUI, so the twin part of the target runs here).
#define Z_FUZZ_GUI 1
#include "../../../fuzz/ZFuzzDrawingItemTwins.h"
#include "ZFuzzReplay.h"
#include "gui/canvas/ZDeviceBlockTestSupport.h"

TEST(DrawingItemTwinsFuzzReplay, KeptInputsPaintAndHitTestWithoutFault)
{
    // The items name their twins from the loaded definitions, as the fuzz set-up loads them.
    ASSERT_TRUE(ztest::ZloadBuiltInDefinitions());
    ztest::ZreplayFuzzCorpus("drawing_item_twins_fuzzer", ZfuzzDrawingItemTwinsOne);
}
