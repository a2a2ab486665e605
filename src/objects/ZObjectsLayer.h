#pragma once
// Start-up and shutdown of the objects layer (see texts/ZTextsLayer.h for the order).
namespace ZObjects
{
// Registers the layer's object classes with the object factory.
void Zinitialise();
// Nothing to release: the factory's tables are fixed for the run.
void Zshutdown();
} // namespace ZObjects
