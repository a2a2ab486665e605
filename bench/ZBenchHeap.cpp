// The C library's allocator wrapped to count the heap a case holds (ZHeapPeak): while counting,
// each allocation adds its usable size and each free takes it away; the peak of the sum is kept.
#include "ZBenchMemory.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

extern "C"
{
    void* __libc_malloc(size_t);
    void* __libc_calloc(size_t, size_t);
    void* __libc_realloc(void*, size_t);
    void __libc_free(void*);
    void* __libc_memalign(size_t, size_t);
}

namespace
{
std::atomic<int> counting{0};
std::atomic<long long> held{0};
std::atomic<long long> peak{0};
// A thread left out of the count (a stand-in device's, say) neither adds nor takes away.
thread_local bool uncounted = false;

void added(void* p)
{
    if (p == nullptr || uncounted || counting.load(std::memory_order_relaxed) == 0)
        return;
    const long long now = held.fetch_add((long long) malloc_usable_size(p), std::memory_order_relaxed) +
                          (long long) malloc_usable_size(p);
    long long seen = peak.load(std::memory_order_relaxed);
    while (now > seen && !peak.compare_exchange_weak(seen, now, std::memory_order_relaxed))
    {
    }
}

void removed(void* p)
{
    if (p != nullptr && !uncounted && counting.load(std::memory_order_relaxed) != 0)
        held.fetch_sub((long long) malloc_usable_size(p), std::memory_order_relaxed);
}
} // namespace

extern "C"
{
    void* malloc(size_t size)
    {
        void* p = __libc_malloc(size);
        added(p);
        return p;
    }
    void* calloc(size_t count, size_t size)
    {
        void* p = __libc_calloc(count, size);
        added(p);
        return p;
    }
    void* realloc(void* old, size_t size)
    {
        removed(old);
        void* p = __libc_realloc(old, size);
        added(p != nullptr ? p : (size == 0 ? nullptr : old));
        return p;
    }
    void free(void* p)
    {
        removed(p);
        __libc_free(p);
    }
    void* memalign(size_t alignment, size_t size)
    {
        void* p = __libc_memalign(alignment, size);
        added(p);
        return p;
    }
    void* aligned_alloc(size_t alignment, size_t size)
    {
        return memalign(alignment, size);
    }
    int posix_memalign(void** out, size_t alignment, size_t size)
    {
        void* p = memalign(alignment, size);
        if (p == nullptr)
            return ENOMEM;
        *out = p;
        return 0;
    }
}

ZHeapPeak::ZHeapPeak()
{
    held.store(0);
    peak.store(0);
    counting.fetch_add(1);
}

ZHeapPeak::~ZHeapPeak()
{
    counting.fetch_sub(1);
}

void ZHeapPeak::ZleaveThreadUncounted()
{
    uncounted = true;
}

double ZHeapPeak::risenMB() const
{
    return (double) peak.load() / (1024.0 * 1024.0);
}

namespace
{
// A field of /proc/self/status in megabytes; -1 when absent.
double zstatusMB(const char* field)
{
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (status == nullptr)
        return -1.0;
    char line[256];
    double mb = -1.0;
    const size_t length = std::strlen(field);
    while (std::fgets(line, sizeof(line), status) != nullptr)
        if (std::strncmp(line, field, length) == 0 && line[length] == ':')
        {
            mb = (double) std::strtoll(line + length + 1, nullptr, 10) / 1024.0; // kilobytes
            break;
        }
    std::fclose(status);
    return mb;
}

// The C library keeps up to 7 freed chunks of each small size (to 1 KB) in a cache of the thread
// that freed them, apart from the heap's free memory: after a large case they lie anywhere that
// case's memory lay and keep it split. They are taken out and given back to the heap while the
// cache is full of chunks taken together now.
void zhandBackThreadCache()
{
    constexpr size_t C_perSize = 7, C_sizes = 64;
    std::array<void*, C_perSize * C_sizes> cached{}, fresh{};
    for (auto* taken : {&cached, &fresh})
        for (size_t at = 0; at < taken->size(); ++at)
            (*taken)[at] = __libc_malloc(24 + 16 * (at / C_perSize));
    for (void* p : fresh)
        __libc_free(p);
    for (void* p : cached)
        __libc_free(p);
}
} // namespace

ZResidentPeak::ZResidentPeak()
{
    zhandBackThreadCache();
    malloc_trim(0);
    if (std::FILE* refs = std::fopen("/proc/self/clear_refs", "w"))
    {
        reset = std::fputs("5", refs) >= 0;
        reset = std::fclose(refs) == 0 && reset;
    }
    baseMB = zstatusMB("VmRSS");
}

double ZResidentPeak::risenMB() const
{
    return reset ? zstatusMB("VmHWM") - baseMB : 0.0;
}
