#pragma once
// Start-up and shutdown of the model layer (see texts/ZTextsLayer.h for the order).
namespace ZModel
{
// Registers the model's object classes (the project, its schematic and lists, the module model)
// with the object factory, makes the modules' shared copy buffer and registers the schematic maker
// of device design exports.
void Zinitialise();
// Frees the copy buffer; the factory's tables are fixed for the run.
void Zshutdown();
} // namespace ZModel
