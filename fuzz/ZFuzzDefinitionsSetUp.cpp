// The set-up of the targets that need the built-in definition libraries: the libraries are
// loaded, and in a build with the GUI layer (Z_FUZZ_GUI) the GUI layer is started too.
#include "ZFuzzStartup.h"
#include "definitions/ZDefinitionLibraryManager.h"
#ifdef Z_FUZZ_GUI
#include "gui/ZGuiLayer.h"
#include <juce_gui_basics/juce_gui_basics.h>
#endif

#include <cstdlib>

void ZfuzzLoadDefinitions()
{
    if (!ZDefinitionLibraryManager::ZloadDefinitionLibraries())
        std::abort();
#ifdef Z_FUZZ_GUI
    // JUCE's list of the objects deleted at shutdown is made before the initialiser, so it outlives
    // the initialiser's shutdown at exit.
    struct ZFirst : juce::DeletedAtShutdown
    {
    };
    delete new ZFirst();
    static juce::ScopedJuceInitialiser_GUI gui;
    ZGui::Zinitialise();
#endif
}
