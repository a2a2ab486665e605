// Every input kept for the widget element fuzz target, replayed through the widgets of this GUI
// build (the fuzz build has no GUI, so the widget part of the target runs here).
#define Z_FUZZ_GUI 1
#include "../../../fuzz/ZFuzzWidgetElements.h"
#include "ZFuzzReplay.h"

#include <gtest/gtest.h>

TEST(WidgetElementsFuzzReplay, KeptInputsMakeChangeAndPaintWidgetsWithoutFault)
{
    ztest::ZreplayFuzzCorpus("widget_elements_fuzzer", ZfuzzWidgetElementsOne);
}
