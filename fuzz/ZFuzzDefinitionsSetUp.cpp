// The set-up of the targets that need the built-in definition libraries: the libraries are
// loaded, and in a build with the GUI layer (Z_FUZZ_GUI) the GUI layer is started too.
#include "ZFuzzStartup.h"
#include "definitions/ZDefinitionLibraryManager.h"
#ifdef Z_FUZZ_GUI
#include "gui/ZGuiLayer.h"
#endif

#include <cstdlib>

void ZfuzzLoadDefinitions()
{
    if (!ZDefinitionLibraryManager::ZloadDefinitionLibraries())
        std::abort();
#ifdef Z_FUZZ_GUI
    static juce::ScopedJuceInitialiser_GUI gui;
    ZGui::Zinitialise();
#endif
}
