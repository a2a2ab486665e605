#pragma once
// The schematic blocks, pins, wires and canvases of the gui layer, for the object factory.
#include "objects/ZObjectFactory.h"

#include <vector>

// Appends the creators of the canvas classes. GUI twins are built around their model, given
// to the factory as a ZBaseObject*; canvases around their model container (a ZBaseContainer*).
void ZappendCanvasClassCreators(std::vector<ZObjectClassCreator>& classes);
