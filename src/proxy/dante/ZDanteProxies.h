#pragma once
// Start-up and shutdown of the Dante device proxies, called by the proxy layer's: the proxy
// class joins the object factory, the manager is created and tells the physical device
// registry, and hears the Dante event hub once the hub exists.
class ZDanteBase;

namespace ZDanteProxies
{
void Zinitialise();
// After the registry is deleted: the hub stops reporting and the manager and its proxies go.
void Zshutdown();
// The hub (created after the proxy layer) reports to the manager from now on, until
// Zdisconnect or its deletion.
void Zconnect(ZDanteBase& hub);
void Zdisconnect(ZDanteBase& hub);
} // namespace ZDanteProxies
