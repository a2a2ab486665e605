#pragma once
// The VA232 family's descriptor owns the program's one VA232 service: made at the proxy layer's
// start-up before the family's manager hears it, started and stopped with the other device
// services, deleted at the proxy layer's shutdown after the family's proxies.
class ZVA232Service;

namespace ZVA232Family
{
// The service; null before the proxy layer starts and once it has shut down.
ZVA232Service* Zservice();
} // namespace ZVA232Family
