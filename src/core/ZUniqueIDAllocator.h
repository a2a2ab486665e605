#pragma once

#include <juce_core/juce_core.h>

// Hands out IDs of an unsigned type that are unique within one owner (0 means failure),
// searching upward from a first ID. Released IDs are handed out again before new ones. No locking.
template <typename IDType>
class ZUniqueIDAllocator
{
public:
    explicit ZUniqueIDAllocator (IDType firstID) : firstLastID (firstID), lastID (firstID) {}
    ~ZUniqueIDAllocator() { Zclear(); }

    // Next free ID registered for the owner; 0 when none is left.
    IDType ZnextID (const void* owner)
    {
        if (released.size() > 0)
        {
            for (typename juce::HashMap<IDType, IDType>::Iterator it (released); it.next();)
            {
                const IDType id = it.getValue();
                if (id == 0)
                    continue;
                released.remove (it.getKey());
                inUse.set (id, owner);
                if (id > lastID)
                    lastID = id;
                return id;
            }
        }

        // 0 is never handed out even when the search starts there.
        for (IDType id = (lastID == 0 ? (IDType) 1 : lastID); id != (IDType) ~(IDType) 0; ++id)
        {
            if (! inUse.contains (id))
            {
                inUse.set (id, owner);
                lastID = id;
                return id;
            }
        }
        return 0;
    }

    // Gives an ID back for reuse (also an ID never handed out).
    void ZreleaseID (IDType id)
    {
        inUse.remove (id);
        if (! released.contains (id))
            released.set (id, id);
    }

    // Forgets every ID; the search starts at the first ID again.
    void Zclear()
    {
        inUse.clear();
        released.clear();
        lastID = firstLastID;
    }

    bool ZisIDUsed (IDType id) const { return inUse.contains (id); }

private:
    juce::HashMap<IDType, const void*> inUse;
    juce::HashMap<IDType, IDType> released;
    const IDType firstLastID;
    IDType lastID;

    JUCE_DECLARE_NON_COPYABLE (ZUniqueIDAllocator)
};
