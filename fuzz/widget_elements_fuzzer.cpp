// Control elements and value changes through the model and, with the GUI, their widgets (see
// ZFuzzWidgetElements.h).
#include "ZFuzzWidgetElements.h"
#include "core/ZLogger.h"
#ifdef Z_FUZZ_GUI
#include "objects/ZMessageBox.h"
#endif

extern "C" int zfuzz_widget_elements_fuzzer(const uint8_t* data, size_t size)
{
#ifdef Z_FUZZ_GUI
    ZMessageBox::ZsetPrompter(nullptr); // a box answers at once
#endif
    ZLogger::C_CurrentLogLevel = 0;
    ZfuzzWidgetElementsOne(data, size);
    return 0;
}
