// Every input kept for the Dante view fuzz target, replayed through the Dante view's editors of
// this GUI build: layout, located crossings, hover and paint.
#define Z_FUZZ_GUI 1
#include "../../../fuzz/ZFuzzDanteView.h"
#include "ZFuzzReplay.h"

#include <gtest/gtest.h>

TEST(DanteViewFuzzReplay, KeptInputsLayOutLocateAndPaintWithoutFault)
{
    ztest::ZreplayFuzzCorpus("dante_view_fuzzer", ZfuzzDanteViewOne);
}
