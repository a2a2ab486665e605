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

// The resident memory a case reaches at its peak above what was resident when it began: memory
// the allocator kept from earlier cases (the calling thread's cache of small chunks too) is
// handed back first, and the kernel's high-water mark is reset, so the figure is the rise in pages
// the case itself touched. One at a time.
class ZResidentPeak
{
public:
    ZResidentPeak();
    double risenMB() const;
    // False when the kernel's high-water mark could not be reset (the figure is then not kept).
    bool ok() const { return reset; }

private:
    double baseMB = 0.0;
    bool reset = false;
};
