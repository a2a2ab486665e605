#pragma once
// Start-up and shutdown of the proxy layer (see texts/ZTextsLayer.h for the order).
class ZProxyProcessorPool;

namespace ZProxy
{
// Registers the physical-device classes with the object factory and creates the proxy
// processor pool (sized for the given number of cores), the physical device registry and the parameter proxy manager (its data-type
// cache built, ticked by the network timer), then starts every device family's proxies
// (ZDeviceFamily::ZinitialiseProxies: managers, proxy classes, DSP rows).
void Zinitialise(int cpus);
// The first steps of the shutdown: the pool stops (queued commands are dropped, no new ones
// taken), pauses end, the device services stop (waits on devices end), then the commands still
// running are waited for.
void ZstopCommands(ZProxyProcessorPool* pool);
// ZstopCommands on the program's pool, then deletes the registry, the managers and last the pool.
void Zshutdown();
} // namespace ZProxy
