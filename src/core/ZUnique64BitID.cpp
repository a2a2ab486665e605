#include "core/ZUnique64BitID.h"

ZUnique64BitID::ZUnique64BitID (juce::uint64 firstID)
    : firstLastID (firstID), lastID (firstID)
{
}

ZUnique64BitID::~ZUnique64BitID()
{
    Zclear();
}

void ZUnique64BitID::Zclear()
{
    inUse.clear();
    released.clear();
    lastID = firstLastID;
}

bool ZUnique64BitID::ZisIDUsed (juce::uint64 id) const
{
    return inUse.contains (id);
}

juce::uint64 ZUnique64BitID::ZnextID (const void* owner)
{
    if (released.size() > 0)
    {
        for (juce::HashMap<juce::uint64, juce::uint64>::Iterator it (released); it.next();)
        {
            const juce::uint64 id = it.getValue();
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
    for (juce::uint64 id = (lastID == 0 ? 1 : lastID); id != ~(juce::uint64) 0; ++id)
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

void ZUnique64BitID::ZreleaseID (juce::uint64 id)
{
    inUse.remove (id);
    if (! released.contains (id))
        released.set (id, id);
}
