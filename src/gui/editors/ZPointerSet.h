#pragma once
// A set of object addresses in one flat table (open addressing, linear probing): adding and
// finding cost no allocation, so selecting thousands of blocks, pins and wires stays cheap.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

class ZPointerSet
{
public:
    // True when the address was not in the set yet.
    bool add(const void* p)
    {
        if (p == nullptr)
            return false;
        if ((used + 1) * 2 > slots.size())
            zrehash((count + 1) * 4); // drops the tombstones too
        size_t i = zhome(p);
        size_t free = npos;
        for (;; i = (i + 1) & mask())
        {
            const void* s = slots[i];
            if (s == p)
                return false;
            if (s == nullptr)
                break;
            if (s == ztombstone() && free == npos)
                free = i;
        }
        if (free == npos)
        {
            free = i;
            ++used;
        }
        slots[free] = p;
        ++count;
        return true;
    }

    // True when the address was in the set.
    bool remove(const void* p)
    {
        const size_t i = zfind(p);
        if (i == npos)
            return false;
        slots[i] = ztombstone();
        --count;
        return true;
    }

    bool contains(const void* p) const { return zfind(p) != npos; }

    void clear()
    {
        if (used != 0)
            std::fill(slots.begin(), slots.end(), nullptr);
        count = used = 0;
    }

    // Room for `n` addresses without a rehash.
    void reserve(size_t n)
    {
        if (n * 2 > slots.size())
            zrehash(n * 2);
    }

    size_t size() const { return count; }

private:
    static constexpr size_t npos = ~(size_t) 0;
    static const void* ztombstone() { return reinterpret_cast<const void*>((uintptr_t) 1); }
    size_t mask() const { return slots.size() - 1; }
    size_t zhome(const void* p) const
    {
        const auto h = (uint64_t) (uintptr_t) p * 0x9E3779B97F4A7C15ull;
        return (size_t) (h >> 32) & mask();
    }

    size_t zfind(const void* p) const
    {
        if (p == nullptr || count == 0)
            return npos;
        for (size_t i = zhome(p);; i = (i + 1) & mask())
        {
            if (slots[i] == p)
                return i;
            if (slots[i] == nullptr)
                return npos;
        }
    }

    void zrehash(size_t wanted)
    {
        size_t capacity = 16;
        while (capacity < wanted)
            capacity *= 2;
        std::vector<const void*> old(capacity, nullptr);
        old.swap(slots);
        count = used = 0;
        for (const void* p : old)
            if (p != nullptr && p != ztombstone())
                add(p);
    }

    std::vector<const void*> slots;
    size_t count = 0; // addresses in the set
    size_t used = 0;  // slots holding an address or a tombstone
};
