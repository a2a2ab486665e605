#pragma once
// One entry of a container's undo buffer.
#include <cstdint>

class ZBaseObject;

// What an undo entry records.
enum ZorvanUndoActionType : int32_t
{
    ZORVAN_UNDO_NONE = 0,
    ZORVAN_UNDO_ADD = 1,          // a child was added or a link attached; the live object, not owned
    ZORVAN_UNDO_MODIFY = 2,       // a copy taken before a change; owned
    ZORVAN_UNDO_DELETE = 3,       // a removed child or link, kept alive; owned
    ZORVAN_UNDO_GROUP_START = 4   // a new user operation begins; no object
};

struct ZUndoEntry
{
    ZorvanUndoActionType action = ZORVAN_UNDO_NONE;
    ZBaseObject* object = nullptr;
    bool owned = false;
};
