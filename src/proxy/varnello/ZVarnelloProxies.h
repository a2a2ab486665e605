#pragma once
// Start-up and shutdown of the Varnello device proxies, called by the proxy layer's: the proxy
// classes join the object factory, the manager is created, hears the Varnello service and tells
// the physical device registry.
namespace ZVarnelloProxies
{
void Zinitialise();
void Zshutdown();
} // namespace ZVarnelloProxies
