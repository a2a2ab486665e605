#pragma once

// Registers the project's list classes with the object factory: the preset list and its
// presets, the scheduler and its entries, the third-party control list and its entries,
// and the two web-server containers. Called once at start-up, before any object is
// created; calling it again is harmless.
bool ZregisterProjectListObjects();
