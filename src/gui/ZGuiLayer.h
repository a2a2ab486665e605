#pragma once
// Start-up and shutdown of the gui layer (see texts/ZTextsLayer.h for the order).
namespace ZGui
{
// Nothing to set up: the application builds the look-and-feels once the settings are read.
void Zinitialise();
// Deletes the look-and-feels.
void Zshutdown();
} // namespace ZGui
