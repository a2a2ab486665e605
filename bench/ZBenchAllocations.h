#pragma once
// Heap allocations counted while a benchmark loop asks for it (the counting operator new is defined once,
// in ZParameterDecodeBench.cpp).
#include <atomic>

inline std::atomic<long long> zallocations{0};
inline thread_local bool zcountAllocations = false;

struct ZCountAllocations
{
    ZCountAllocations() { zcountAllocations = true; }
    ~ZCountAllocations() { zcountAllocations = false; }
};
