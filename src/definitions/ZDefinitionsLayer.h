#pragma once
// Start-up and shutdown of the definitions layer (see texts/ZTextsLayer.h for the order).
namespace ZDefinitions
{
// Nothing to set up: the application loads the definition libraries once the settings are read.
void Zinitialise();
// Empties the definition libraries.
void Zshutdown();
} // namespace ZDefinitions
