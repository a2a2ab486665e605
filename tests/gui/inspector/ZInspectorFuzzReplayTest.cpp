// The inspector fuzz target's committed inputs, replayed through the real property inspector.
#define Z_FUZZ_GUI
#include "../../../fuzz/ZFuzzInspector.h"
#include "ZFuzzReplay.h"
#include "model/controls/ZControlTestSupport.h"

TEST(ZInspectorFuzzReplayTest, CommittedInputsRunThroughTheInspector)
{
    zdsp::loadBuiltInDefinitions();
    ztest::ZreplayFuzzCorpus("inspector_fuzzer", ZfuzzInspectorOne);
}
