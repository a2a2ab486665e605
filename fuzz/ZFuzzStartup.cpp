// Linked into every fuzzer: the layers are started once, before the first input.
#include "ZLayerStartup.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    ztest::startLayersBelowGui();
    return 0;
}
