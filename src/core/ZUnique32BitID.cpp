#include "core/ZUnique32BitID.h"

ZUnique32BitID::ZUnique32BitID() = default;

ZUnique32BitID::~ZUnique32BitID()
{
    Zclear();
}

void ZUnique32BitID::Zclear()
{
    inUse.clear();
    released.clear();
    lastID = 1;
}

bool ZUnique32BitID::ZisIDUsed (juce::uint32 id) const
{
    return inUse.contains (id);
}

juce::uint32 ZUnique32BitID::ZnextID (const void* owner)
{
    if (released.size() > 0)
    {
        for (juce::HashMap<juce::uint32, juce::uint32>::Iterator it (released); it.next();)
        {
            const juce::uint32 id = it.getValue();
            if (id == 0)
                continue;
            released.remove (it.getKey());
            inUse.set (id, owner);
            if (id > lastID)
                lastID = id;
            return id;
        }
    }

    for (juce::uint32 id = lastID; id != 0xFFFFFFFFu; ++id)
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

void ZUnique32BitID::ZreleaseID (juce::uint32 id)
{
    inUse.remove (id);
    if (! released.contains (id))
        released.set (id, id);
}
