#pragma once
// The bounds of the waits on the way online that span a device's whole load, beside the
// network's per-request times (ZNetworkTime). They hold the product's values unless a test
// replaces them.
#include <atomic>

// Times in milliseconds.
struct ZProxyTimes
{
    int readyWaitMs = 300000; // the wait for pushed devices to report themselves ready
};

class ZProxyTime
{
public:
    static const ZProxyTimes& Zget() { return *current.load(); }
    // Replaces the times (tests); the product's come back with Zrestore.
    static void Zset(const ZProxyTimes& times);
    static void Zrestore();

private:
    static std::atomic<const ZProxyTimes*> current;
};
