#pragma once

// Registers the object classes of the object model layer (points, links, I/O cards,
// editing attributes) with the object factory and lets the factory give containers their
// registers. Called once at start-up, before any object is created; calling it again is
// harmless. Each higher layer has its own registration function for the IDs it implements.
bool ZregisterObjectsLayer();
