// The text box fuzz target's committed inputs, replayed through the real boxes.
#define Z_FUZZ_GUI
#include "../../../fuzz/ZFuzzTextBoxes.h"
#include "ZFuzzReplay.h"

#include <gtest/gtest.h>

TEST(ZTextBoxFuzzReplayTest, CommittedInputsRunThroughTheBoxes)
{
    ztest::ZreplayFuzzCorpus("text_box_fuzzer", ZfuzzTextBoxesOne);
}
