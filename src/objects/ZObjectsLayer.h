#pragma once
// Start-up and shutdown of the objects layer (see texts/ZTextsLayer.h for the order).
namespace ZObjects
{
// Builds the object factory's index of the table's ID ranges and registers the layer's object
// classes with the factory.
void Zinitialise();
// Releases the factory's range index (the families' rows are taken back by their layers first).
void Zshutdown();
} // namespace ZObjects
