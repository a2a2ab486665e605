#pragma once
// An allocator for the large flat arrays a compile walks in no set order: an array of 1 MB or
// more is mapped on its own in whole 2 MB blocks, aligned to 2 MB and offered to the system for
// large pages (Linux), so that walking it takes few address translations; smaller arrays come
// from the heap.
#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

template <class T>
struct ZLargePageAllocator
{
    using value_type = T;

    ZLargePageAllocator() = default;
    template <class U>
    ZLargePageAllocator(const ZLargePageAllocator<U>&) noexcept
    {
    }

    T* allocate(std::size_t n)
    {
        if (n > (std::size_t) -1 / sizeof(T))
            throw std::bad_array_new_length();
#if defined(__linux__)
        if (n * sizeof(T) >= C_mapped)
            return static_cast<T*>(zmap(zrounded(n * sizeof(T))));
#endif
        return static_cast<T*>(::operator new(n * sizeof(T)));
    }

    void deallocate(T* p, std::size_t n) noexcept
    {
#if defined(__linux__)
        if (n * sizeof(T) >= C_mapped)
        {
            munmap(p, zrounded(n * sizeof(T)));
            return;
        }
#endif
        ::operator delete(p);
    }

    template <class U>
    bool operator==(const ZLargePageAllocator<U>&) const noexcept
    {
        return true;
    }
    template <class U>
    bool operator!=(const ZLargePageAllocator<U>&) const noexcept
    {
        return false;
    }

private:
    static constexpr std::size_t C_page = (std::size_t) 2 << 20;
    static constexpr std::size_t C_mapped = C_page / 2;

    static std::size_t zrounded(std::size_t bytes)
    {
        return (bytes + C_page - 1) & ~(C_page - 1);
    }

#if defined(__linux__)
    // A block of the given whole number of large pages, aligned to one.
    static void* zmap(std::size_t bytes)
    {
        void* raw = mmap(nullptr, bytes + C_page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (raw == MAP_FAILED)
            throw std::bad_alloc();
        const auto start = reinterpret_cast<std::uintptr_t>(raw);
        const std::uintptr_t aligned = (start + C_page - 1) & ~(std::uintptr_t)(C_page - 1);
        if (aligned > start)
            munmap(raw, aligned - start);
        if (const std::uintptr_t end = start + bytes + C_page; end > aligned + bytes)
            munmap(reinterpret_cast<void*>(aligned + bytes), end - (aligned + bytes));
        madvise(reinterpret_cast<void*>(aligned), bytes, MADV_HUGEPAGE);
        return reinterpret_cast<void*>(aligned);
    }
#endif
};

// A flat array of one compile.
template <class T>
using ZCompileArray = std::vector<T, ZLargePageAllocator<T>>;
