// Reads arbitrary bytes as a schematic with its links and geometry, re-connects its wires and,
// in a build with the GUI, shows it on a canvas, paints, lassos, moves, deletes and undoes.
#include "ZFuzzCanvas.h"
#include "core/ZLogger.h"

extern "C" int zfuzz_canvas_fuzzer(const uint8_t* data, size_t size)
{
    ZLogger::C_CurrentLogLevel = 0;
    ZfuzzCanvasOne(data, size);
    return 0;
}
