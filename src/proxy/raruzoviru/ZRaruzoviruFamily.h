#pragma once
// The Raruzoviru family's descriptor owns the program's one Raruzoviru service: made at the proxy
// layer's start-up before the family's manager hears it, started and stopped with the other
// device services, deleted at the proxy layer's shutdown after the family's proxies.
class ZRaruzoviruService;

namespace ZRaruzoviruFamily
{
// The service; null before the proxy layer starts and once it has shut down.
ZRaruzoviruService* Zservice();
} // namespace ZRaruzoviruFamily
