#pragma once
// Start-up and shutdown of the model layer (see texts/ZTextsLayer.h for the order).
namespace ZModel
{
// Registers the model's object classes (the project, its schematic and lists, the module model)
// with the object factory and makes the modules' shared copy buffer.
void Zinitialise();
// Frees the copy buffer; the factory's tables are fixed for the run.
void Zshutdown();
} // namespace ZModel
