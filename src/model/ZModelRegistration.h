#pragma once

// Registers the object classes of the model layer (the project, its control-logic
// schematic and the project's lists) with the object factory. Called once at start-up,
// after the object model layer registered its own; calling it again is harmless.
bool ZregisterModelObjects();

// The device family's own model classes, each registered by a file of the family; called by
// ZregisterModelObjects.
bool ZregisterTolmarModelObjects();
bool ZregisterVarnelloModelObjects();
bool ZregisterRaruzoviruModelObjects();
bool ZregisterDanteModelObjects();
bool ZregisterGenericModelObjects();
