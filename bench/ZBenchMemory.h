#pragma once
// Heap figures for the benchmarks.

// The heap a case holds at its peak above what was held when it began: every malloc, calloc,
// realloc and free of every thread is counted while one of these lives (bench/ZBenchHeap.cpp wraps
// the C library's allocator). Unlike the resident peak it also counts freed memory the case reused,
// so a figure never depends on what an earlier case left behind. One at a time.
class ZHeapPeak
{
public:
    ZHeapPeak();
    ~ZHeapPeak();
    double risenMB() const;
    // Leaves the calling thread's allocations and frees out of every count from now on: for a
    // stand-in device running in the same process, whose memory is not the product's.
    static void ZleaveThreadUncounted();
    ZHeapPeak(const ZHeapPeak&) = delete;
    ZHeapPeak& operator=(const ZHeapPeak&) = delete;
};
