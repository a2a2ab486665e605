#pragma once
// Start-up and shutdown of the proxy layer (see texts/ZTextsLayer.h for the order).
namespace ZProxy
{
// Registers the physical-device classes with the object factory and creates the proxy
// processor pool, the physical device registry and the parameter proxy manager (its data-type
// cache built, ticked by the network timer), and registers the processor family rows
// (ZDSPFamily) of the Tolmar, Raruzoviru and Varnello DSP types.
void Zinitialise();
// Deletes the physical device registry, then the pool once its commands have run, then the
// parameter proxy manager.
void Zshutdown();
} // namespace ZProxy
