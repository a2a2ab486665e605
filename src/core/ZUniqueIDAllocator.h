#pragma once

#include <juce_core/juce_core.h>

#include <algorithm>
#include <unordered_map>
#include <vector>

// The released IDs of an allocator, handed out again in a fixed order: by slot (the ID as
// SlotKey, hashed modulo the slot count), newest first within a slot. The slot count starts
// at 101 and doubles when there are more than one and a half IDs per slot, re-dealing the
// IDs slot by slot. The non-empty slots are marked in a bit set, searched from the lowest
// slot that may be non-empty. The slots are made at the first release (most owners never
// release an ID).
template <typename IDType, typename SlotKey>
class ZReleasedIDs
{
public:
    bool contains(IDType id) const
    {
        if (slots.empty())
            return false;
        const auto& chain = slots[(size_t) slotOf(id, (int) slots.size())];
        return std::find(chain.begin(), chain.end(), id) != chain.end();
    }

    // Adds the ID unless it is there already.
    void add(IDType id)
    {
        if (slots.empty())
        {
            slots.resize(C_firstSlotCount);
            nonEmpty.assign(wordsFor(C_firstSlotCount), 0);
        }
        if (contains(id))
            return;
        const int slot = slotOf(id, (int) slots.size());
        slots[(size_t) slot].push_back(id); // the back of a chain is its newest entry
        mark(slot, true);
        if (++count > ((int) slots.size() * 3) / 2)
            redeal((int) slots.size() * 2);
    }

    void remove(IDType id)
    {
        if (slots.empty())
            return;
        const int slot = slotOf(id, (int) slots.size());
        auto& chain = slots[(size_t) slot];
        const auto found = std::find(chain.begin(), chain.end(), id);
        if (found == chain.end())
            return;
        chain.erase(found);
        --count;
        if (chain.empty())
            mark(slot, false);
    }

    // Takes out the first ID other than 0 (a released 0 stays and is never handed out);
    // 0 when there is none.
    IDType takeFirst()
    {
        for (int slot = nextMarked(firstMarked); slot >= 0; slot = nextMarked(slot + 1))
        {
            firstMarked = slot;
            auto& chain = slots[(size_t) slot];
            for (auto it = chain.rbegin(); it != chain.rend(); ++it)
            {
                const IDType id = *it;
                if (id == 0)
                    continue;
                chain.erase(std::next(it).base());
                --count;
                if (chain.empty())
                    mark(slot, false);
                return id;
            }
        }
        return 0;
    }

    // Empties every slot; the slot count stays.
    void clear()
    {
        for (auto& chain : slots)
            chain.clear();
        std::fill(nonEmpty.begin(), nonEmpty.end(), 0);
        firstMarked = 0;
        count = 0;
    }

private:
    static constexpr int C_firstSlotCount = 101;

    static int slotOf(IDType id, int numSlots)
    {
        return juce::DefaultHashFunctions::generateHash((SlotKey) id, numSlots);
    }

    void redeal(int numSlots)
    {
        std::vector<std::vector<IDType>> dealt((size_t) numSlots);
        for (const auto& chain : slots)
            for (auto it = chain.rbegin(); it != chain.rend(); ++it)
                dealt[(size_t) slotOf(*it, numSlots)].push_back(*it);
        slots.swap(dealt);
        nonEmpty.assign(wordsFor(numSlots), 0);
        firstMarked = 0;
        for (int slot = 0; slot < numSlots; ++slot)
            if (!slots[(size_t) slot].empty())
                mark(slot, true);
    }

    static size_t wordsFor(int numSlots) { return ((size_t) numSlots + 63) / 64; }

    void mark(int slot, bool marked)
    {
        auto& word = nonEmpty[(size_t) slot / 64];
        const auto bit = (juce::uint64) 1 << (slot % 64);
        word = marked ? (word | bit) : (word & ~bit);
        if (marked && slot < firstMarked)
            firstMarked = slot;
    }

    // The first marked slot at or after from, or -1.
    int nextMarked(int from) const
    {
        for (size_t w = (size_t) from / 64; w < nonEmpty.size(); ++w)
        {
            juce::uint64 word = nonEmpty[w];
            if (w == (size_t) from / 64)
                word &= ~(juce::uint64) 0 << (from % 64);
            if (word != 0)
                return (int) (w * 64) + __builtin_ctzll(word);
        }
        return -1;
    }

    std::vector<std::vector<IDType>> slots;
    std::vector<juce::uint64> nonEmpty; // a bit per slot: set when its chain is not empty
    int firstMarked = 0;                // no slot below it holds an ID other than 0
    int count = 0;
};

// The owners of the IDs in use: a hash map, or for IDs of 16 bits or fewer a table indexed
// by ID (grown up to the largest ID registered).
template <typename IDType, typename OwnerType, bool indexed = (sizeof(IDType) <= 2)>
class ZIDOwners
{
public:
    bool contains(IDType id) const { return owners.count(id) != 0; }
    const OwnerType* find(IDType id) const
    {
        const auto found = owners.find(id);
        return found != owners.end() ? &found->second : nullptr;
    }
    void set(IDType id, OwnerType owner) { owners[id] = owner; }
    void erase(IDType id) { owners.erase(id); }
    void clear() { owners.clear(); }
    void shrinkToFit() {}

private:
    std::unordered_map<IDType, OwnerType> owners;
};

template <typename IDType, typename OwnerType>
class ZIDOwners<IDType, OwnerType, true>
{
public:
    bool contains(IDType id) const { return (size_t) id < slots.size() && slots[(size_t) id].used; }
    const OwnerType* find(IDType id) const { return contains(id) ? &slots[(size_t) id].owner : nullptr; }
    void set(IDType id, OwnerType owner)
    {
        if ((size_t) id >= slots.size())
            slots.resize((size_t) id + 1);
        slots[(size_t) id] = {true, owner};
    }
    void erase(IDType id)
    {
        if ((size_t) id < slots.size())
            slots[(size_t) id] = {};
    }
    void clear() { slots.clear(); }
    void shrinkToFit() { slots.shrink_to_fit(); }

private:
    struct Slot
    {
        bool used = false;
        OwnerType owner{};
    };
    std::vector<Slot> slots;
};

// Hands out IDs of an unsigned type that are unique within one owner (0 means failure),
// searching upward from a first ID up to the largest value but one. Released IDs are handed
// out again before new ones. With searchBelow, a full top is followed by a search from 1 up
// to the last ID (IDs a file skipped). No locking.
template <typename IDType, typename OwnerType = const void*, typename SlotKey = IDType>
class ZUniqueIDAllocator
{
public:
    explicit ZUniqueIDAllocator(IDType firstID, bool searchBelowLast = false)
        : firstLastID(firstID), lastID(firstID), searchBelow(searchBelowLast)
    {
    }
    ~ZUniqueIDAllocator() { Zclear(); }

    // Next free ID registered for the owner; 0 when none is left.
    IDType ZnextID(OwnerType owner)
    {
        if (const IDType reused = released.takeFirst(); reused != 0)
        {
            inUse.set(reused, owner);
            if (reused > lastID)
                lastID = reused;
            return reused;
        }

        // 0 is never handed out even when the search starts there.
        for (IDType id = (lastID == 0 ? (IDType) 1 : lastID); id != (IDType) ~(IDType) 0; ++id)
        {
            if (!inUse.contains(id))
            {
                inUse.set(id, owner);
                lastID = id;
                return id;
            }
        }
        if (searchBelow)
            for (IDType id = 1; id < lastID; ++id)
                if (!inUse.contains(id))
                {
                    inUse.set(id, owner);
                    return id;
                }
        return 0;
    }

    // Registers an ID an owner already carries; false when another owner holds it.
    bool ZregisterID(IDType id, OwnerType owner)
    {
        if (const auto* holder = inUse.find(id))
            return *holder == owner;
        inUse.set(id, owner);
        released.remove(id);
        if (id > lastID)
            lastID = id;
        return true;
    }

    // Gives an ID back for reuse (also an ID never handed out).
    void ZreleaseID(IDType id)
    {
        inUse.erase(id);
        released.add(id);
    }

    // Forgets every ID; the search starts at the first ID again.
    void Zclear()
    {
        inUse.clear();
        released.clear();
        lastID = firstLastID;
    }

    bool ZisIDUsed(IDType id) const { return inUse.contains(id); }

    // Gives back the room the table of IDs in use keeps to grow (after a load, say).
    void ZshrinkToFit() { inUse.shrinkToFit(); }

    // The owner of an ID, or none.
    OwnerType ZgetOwner(IDType id) const
    {
        const auto* holder = inUse.find(id);
        return holder != nullptr ? *holder : OwnerType();
    }

private:
    ZIDOwners<IDType, OwnerType> inUse;
    ZReleasedIDs<IDType, SlotKey> released;
    const IDType firstLastID;
    IDType lastID;
    const bool searchBelow;

    JUCE_DECLARE_NON_COPYABLE(ZUniqueIDAllocator)
};
