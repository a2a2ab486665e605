// Reads arbitrary bytes as a project with system modules and cables and, in a build with the GUI,
// shows it on the project canvas: cable labels and colours from the cables' attributes, paint,
// hit tests, selection and loop strokes.
#include "ZFuzzSystemCanvas.h"
#include "core/ZLogger.h"

extern "C" int zfuzz_system_canvas_fuzzer(const uint8_t* data, size_t size)
{
    ZLogger::C_CurrentLogLevel = 0;
    ZfuzzSystemCanvasOne(data, size);
    return 0;
}
