#pragma once
// The built-in definition libraries, loaded by the first test that needs them and kept for the
// rest of the process; the layer's shutdown cleans them up. No suite cleans them up: later suites
// and the objects that outlive a suite (registries, caches) still point to their definitions.
#include "definitions/ZDefinitionLibraryManager.h"

namespace ztest
{
// Loads the libraries unless they are loaded; looked at on every call, so it holds in any order.
inline bool ZloadDefinitionLibrariesOnce()
{
    return ZDefinitionLibraryManager::ZfindDefinition((juce::uint32) 701021) != nullptr ||
           ZDefinitionLibraryManager::ZloadDefinitionLibraries();
}
} // namespace ztest
