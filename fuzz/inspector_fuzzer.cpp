// Reads arbitrary bytes as a selection of design components and edits one property of all of
// them, as the property inspector does; in a build with the GUI the inspector itself runs.
#include "ZFuzzInspector.h"
#include "core/ZLogger.h"

extern "C" int zfuzz_inspector_fuzzer(const uint8_t* data, size_t size)
{
    ZLogger::C_CurrentLogLevel = 0;
    ZfuzzInspectorOne(data, size);
    return 0;
}
