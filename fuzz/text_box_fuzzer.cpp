// Keystrokes, commits and owner values into the text and number property boxes: what a box
// keeps and reports is never the marker and never a number outside the box's range.
#include "ZFuzzTextBoxes.h"
#include "core/ZLogger.h"

extern "C" int zfuzz_text_box_fuzzer(const uint8_t* data, size_t size)
{
    ZLogger::C_CurrentLogLevel = 0;
    ZfuzzTextBoxesOne(data, size);
    return 0;
}
