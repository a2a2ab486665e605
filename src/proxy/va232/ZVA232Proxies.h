#pragma once
// Start-up and shutdown of the VA232 gateway proxies, called by the proxy layer's: the proxy
// class joins the object factory, the manager is created, hears the VA232 service and tells the
// physical device registry.
namespace ZVA232Proxies
{
void Zinitialise();
void Zshutdown();
} // namespace ZVA232Proxies
