#pragma once
// Start-up and shutdown of the gui layer (see texts/ZTextsLayer.h for the order).
namespace ZGui
{
// Registers the GUI classes with the object factory, sets up the shared drawing resources, the
// mouse-move filter and the display's event drain, installs the window prompter behind the
// message boxes and the boxes that answer the model's questions, and fills the inspector's fixed
// option lists and the scheduler's option lists. The application builds the look-and-feels once
// the settings are read.
void Zinitialise();
// Removes the prompter and the model's answerer, stops the drain, frees the filter and the
// drawing resources, deletes the look-and-feels.
void Zshutdown();
} // namespace ZGui
