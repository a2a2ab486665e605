#pragma once
// Start-up and shutdown of the proxy layer (see texts/ZTextsLayer.h for the order).
namespace ZProxy
{
// Registers the physical-device classes with the object factory and creates the proxy
// processor pool, the physical device registry and the parameter proxy manager.
void Zinitialise();
// Deletes the registry (and its devices), then the pool once its commands have run.
void Zshutdown();
} // namespace ZProxy
