// Linked into every fuzzer: the layers are started once, before the first input, then the
// target's own set-up. A target built with Z_FUZZ_OBJECTS_LAYERS starts only the layers up to
// the objects, as that layer's unit tests do, so its test classes own their IDs.
#include "ZFuzzStartup.h"
#include "ZLayerStartup.h"

__attribute__((weak)) void ZfuzzSetUp() {}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
#ifdef Z_FUZZ_OBJECTS_LAYERS
    ztest::startLayersThroughObjects();
#else
    ztest::startLayersBelowGui();
#endif
    ZfuzzSetUp();
    return 0;
}
