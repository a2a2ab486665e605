#pragma once

// Registers the on-screen classes (GUI object IDs) of the gui layer with the object factory.
// Called once at start-up by the gui layer, after the model layer registered its own.
bool ZregisterGuiObjects();
