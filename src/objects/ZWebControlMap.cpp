/*
 * Keeps a hash table with linear probing, keyed by device ID and proxy key together. Zadd and
 * Ztake both find their slot through zslot, and an entry taken out leaves a marker so that later
 * probes still pass over it. Markers count as occupied until zresize rebuilds the block, and the
 * load limit in Zadd leaves empty slots for a probe to stop at.
 */
#include "objects/ZWebControlMap.h"

#include <algorithm>

namespace
{
size_t zhash(juce::uint64 deviceID, juce::int64 proxyKey)
{
    juce::uint64 h = deviceID * 0x9E3779B97F4A7C15ull ^ (juce::uint64) proxyKey;
    // The slot mask keeps just the low bits, so the shifts fold the high bits down into them.
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    return (size_t) h;
}

size_t zcapacityFor(size_t count)
{
    // Doubling from 16 keeps the size a power of two, which the mask in zslot needs: 7 entries fit
    // 16 slots, 8 ask for 18 and get 32.
    size_t capacity = 16;
    while (capacity < count * 2 + 2)
        capacity *= 2;
    return capacity;
}
} // namespace

ZWebControlMap::ZWebControlMap(int expectedEntries)
{
    if (expectedEntries > 0)
        entries.resize(zcapacityFor((size_t) expectedEntries));
}

size_t ZWebControlMap::zslot(juce::uint64 deviceID, juce::int64 proxyKey, bool& found) const
{
    const size_t mask = entries.size() - 1;
    size_t slot = zhash(deviceID, proxyKey) & mask;
    size_t free = entries.size();
    for (;; slot = (slot + 1) & mask)
    {
        const Entry& entry = entries[slot];
        if (entry.state == State::empty)
        {
            found = false;
            return free != entries.size() ? free : slot;
        }
        // The first taken slot is remembered for reuse, but the probe goes on, as the key may
        // still sit further along.
        if (entry.state == State::taken)
        {
            if (free == entries.size())
                free = slot;
        }
        else if (entry.deviceID == deviceID && entry.proxyKey == proxyKey)
        {
            found = true;
            return slot;
        }
    }
}

void ZWebControlMap::zresize(size_t capacity)
{
    std::vector<Entry> old(capacity);
    old.swap(entries);
    occupied = 0;
    for (const Entry& entry : old)
        if (entry.state == State::used)
        {
            bool found = false;
            entries[zslot(entry.deviceID, entry.proxyKey, found)] = entry;
            ++occupied;
        }
}

void ZWebControlMap::Zadd(juce::uint64 deviceID, juce::int64 proxyKey, int page)
{
    // An empty block passes this test too, so the first add allocates. With 16 slots, 2 live and 6
    // taken, zcapacityFor(3) gives 16 again and the rebuild just sheds the markers.
    if ((occupied + 1) * 2 > entries.size())
        zresize(zcapacityFor(live + 1));
    bool found = false;
    const size_t slot = zslot(deviceID, proxyKey, found);
    Entry& entry = entries[slot];
    if (!found)
    {
        if (entry.state == State::empty)
            ++occupied;
        entry = {deviceID, proxyKey, page, -1, State::used};
        ++live;
        return;
    }
    if (entry.firstPage == page)
        return;
    if (entry.more < 0)
    {
        entry.more = (int) morePages.size();
        morePages.push_back({page});
        return;
    }
    auto& more = morePages[(size_t) entry.more];
    if (std::find(more.begin(), more.end(), page) == more.end())
        more.push_back(page);
}

bool ZWebControlMap::Ztake(juce::uint64 deviceID, juce::int64 proxyKey, std::vector<int>& pages)
{
    pages.clear();
    // Also covers a map without a block, where zslot would have no slot to read.
    if (live == 0)
        return false;
    bool found = false;
    Entry& entry = entries[zslot(deviceID, proxyKey, found)];
    if (!found)
        return false;
    pages.push_back(entry.firstPage);
    if (entry.more >= 0)
    {
        auto& more = morePages[(size_t) entry.more];
        pages.insert(pages.end(), more.begin(), more.end());
        // Emptied in place, since erasing the list would shift the indexes that other entries
        // hold.
        more = {};
    }
    entry.state = State::taken;
    --live;
    return true;
}

void ZWebControlMap::clear()
{
    entries.assign(entries.size(), Entry{});
    morePages.clear();
    live = 0;
    occupied = 0;
}
