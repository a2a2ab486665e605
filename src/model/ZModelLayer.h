#pragma once
// Start-up and shutdown of the model layer (see texts/ZTextsLayer.h for the order).
namespace ZModel
{
// Registers the model's object classes (the project, its schematic and lists) with the object factory.
void Zinitialise();
// Nothing to release: the factory's tables are fixed for the run.
void Zshutdown();
} // namespace ZModel
