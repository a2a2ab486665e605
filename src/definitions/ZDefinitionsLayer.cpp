/*
 * Start-up does nothing here, and shutdown passes straight to the library manager's cleanup.
 */
#include "definitions/ZDefinitionsLayer.h"

#include "definitions/ZDefinitionLibraryManager.h"

namespace ZDefinitions
{
void Zinitialise() {}

void Zshutdown()
{
    ZDefinitionLibraryManager::ZcleanupDefinitionLibraries();
}
} // namespace ZDefinitions
