#pragma once
// Registers the control widget classes built so far with the object factory.
bool ZregisterControlObjects();
