#pragma once
// The Varnello family's descriptor owns the program's one Varnello service: made at the proxy
// layer's start-up before the family's manager hears it, started and stopped with the other
// device services, deleted at the proxy layer's shutdown after the family's proxies.
class ZVarnelloService;

namespace ZVarnelloFamily
{
// The service; null before the proxy layer starts and once it has shut down.
ZVarnelloService* Zservice();
} // namespace ZVarnelloFamily
