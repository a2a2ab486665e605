#pragma once
// Start-up and shutdown of the ids layer (see texts/ZTextsLayer.h for the order).
namespace ZIds
{
// Nothing to set up yet.
void Zinitialise();
// Nothing to release yet.
void Zshutdown();
} // namespace ZIds
