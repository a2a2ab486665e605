#pragma once
// One recorded change of a container's undo buffer, and one group of them (one user
// operation).
#include <memory>
#include <vector>

#include "objects/ZBaseObject.h"

// What an undo entry records.
enum ZorvanUndoActionType : int32_t
{
    ZORVAN_UNDO_NONE = 0,
    ZORVAN_UNDO_ADD = 1,        // a child was added or a link attached; the live object
    ZORVAN_UNDO_MODIFY = 2,     // a copy taken before a change
    ZORVAN_UNDO_DELETE = 3,     // a removed child or link, kept alive
    ZORVAN_UNDO_GROUP_START = 4 // where a group begins when the groups are listed as one sequence
};

struct ZUndoEntry
{
    ZorvanUndoActionType action = ZORVAN_UNDO_NONE;
    // An addition names the live object, which its owner keeps.
    ZBaseObject* live = nullptr;
    // A copy or a removed object, owned by the entry.
    std::unique_ptr<ZBaseObject> kept;

    ZBaseObject* object() const { return kept != nullptr ? kept.get() : live; }
};

// The entries of one user operation, oldest first. Entries recorded before any operation
// was opened form a group of their own that was never opened: it does not count towards
// the bound on groups.
struct ZUndoGroup
{
    explicit ZUndoGroup(bool wasOpened) : opened(wasOpened) {}

    bool opened;
    std::vector<ZUndoEntry> entries;
};
