// Every input kept for the Lua driver document fuzz target, replayed through the driver form and
// script editor of this GUI build (the fuzz build has no GUI, so the form part of the target runs
// here).
#define Z_FUZZ_GUI 1
#include "../../../fuzz/ZFuzzLuaDriverDocument.h"
#include "ZFuzzReplay.h"

#include <gtest/gtest.h>

TEST(LuaDriverDocumentFuzzReplay, KeptInputsTypeIntoTheFormAndScriptWithoutFault)
{
    ztest::ZreplayFuzzCorpus("lua_driver_document_fuzzer", ZfuzzLuaDriverDocumentOne);
}
