// Lua driver documents and their edits through the model and, with the GUI, the driver form and
// script editor (see ZFuzzLuaDriverDocument.h).
#include "ZFuzzLuaDriverDocument.h"
#include "core/ZLogger.h"
#ifdef Z_FUZZ_GUI
#include "objects/ZMessageBox.h"
#endif

extern "C" int zfuzz_lua_driver_document_fuzzer(const uint8_t* data, size_t size)
{
    ZLogger::C_CurrentLogLevel = 0;
#ifdef Z_FUZZ_GUI
    ZMessageBox::ZsetPrompter(nullptr); // a box the form raises answers at once
#endif
    ZfuzzLuaDriverDocumentOne(data, size);
    return 0;
}
