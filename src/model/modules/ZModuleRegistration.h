#pragma once
// Registers the module model's classes (value sets, compilable points and wires) with the object factory.
bool ZregisterModuleObjects();
