// Dante tables, names and subscription texts through the Dante view: read as devices joining its
// routing container and changing; with the GUI, through layout, locate, hover and paint.
#include "ZFuzzDanteView.h"
#include "core/ZLogger.h"
#include "objects/ZMessageBox.h"

extern "C" int zfuzz_dante_view_fuzzer(const uint8_t* data, size_t size)
{
#ifdef Z_FUZZ_GUI
    ZMessageBox::ZsetPrompter(nullptr); // a box answers at once
#endif
    ZLogger::C_CurrentLogLevel = 0;
    ZfuzzDanteViewOne(data, size);
    return 0;
}
