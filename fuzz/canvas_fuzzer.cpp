// Reads arbitrary bytes as a schematic with its links and geometry, re-connects its wires and,
// in a build with the GUI, shows it on a canvas, paints, lassos, moves, deletes and undoes.
#include "ZFuzzCanvas.h"
#include "ZFuzzStartup.h"
#include "core/ZLogger.h"
#include "definitions/ZDefinitionLibraryManager.h"
#ifdef Z_FUZZ_GUI
#include "gui/ZGuiLayer.h"
#endif

#include <cstdlib>

// Modules come from the built-in libraries; the GUI layer draws them.
void ZfuzzSetUp()
{
    if (!ZDefinitionLibraryManager::ZloadDefinitionLibraries())
        std::abort();
#ifdef Z_FUZZ_GUI
    static juce::ScopedJuceInitialiser_GUI gui;
    ZGui::Zinitialise();
#endif
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ZLogger::C_CurrentLogLevel = 0;
    ZfuzzCanvasOne(data, size);
    return 0;
}
