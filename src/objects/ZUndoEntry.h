#pragma once
// One recorded change of a container's undo buffer, and one group of them (one user
// operation). An entry owns what it holds (a removed object, a copy) or names a live object
// by its component ID (a child) or by its two ends (a wire); it never points at a live object.
#include <functional>
#include <memory>
#include <vector>

#include "objects/ZBaseObject.h"

class ZUndoableContainer;

// What an undo entry records.
enum ZorvanUndoActionType : int32_t
{
    ZORVAN_UNDO_NONE = 0,
    ZORVAN_UNDO_ADD = 1,        // a child was added or a link attached; named, not held
    ZORVAN_UNDO_MODIFY = 2,     // a copy taken before a change, or field rows' values before it
    ZORVAN_UNDO_DELETE = 3,     // a removed child or link, kept alive
    ZORVAN_UNDO_GROUP_START = 4 // where a group begins when the groups are listed as one sequence
};

// A wire named by its two ends.
struct ZUndoLinkEnds
{
    unsigned short sourceComponentID = 0;
    int sourceIndex = 0;
    unsigned short destinationComponentID = 0;
    int destinationIndex = 0;

    bool operator==(const ZUndoLinkEnds& other) const
    {
        return sourceComponentID == other.sourceComponentID && sourceIndex == other.sourceIndex &&
               destinationComponentID == other.destinationComponentID && destinationIndex == other.destinationIndex;
    }
};

// A change of the container's own making, undone as a whole (an expansion that replaced many
// children at once). Undone with the container's undoing flag set.
class ZUndoAction
{
public:
    virtual ~ZUndoAction() = default;
    virtual void ZundoIn(ZUndoableContainer& container) = 0;
};

struct ZUndoEntry
{
    ZorvanUndoActionType action = ZORVAN_UNDO_NONE;
    // An added child, by component ID, or an added wire, by its ends (isLink).
    bool isLink = false;
    unsigned short componentID = 0;
    ZUndoLinkEnds ends;
    // A copy or a removed object, owned by the entry.
    std::unique_ptr<ZBaseObject> kept;
    // A removed child's index in the child list when its batch of deletions began (-1: none
    // known, it goes back at the end), and the batch.
    int childIndex = -1;
    juce::uint64 deletionBatch = 0;
    // A change undone as a whole.
    std::unique_ptr<ZUndoAction> compound;
    // A modify of field rows of the child named by componentID (rowsOnly): the rows' values of
    // before, put back in place of a copy of the whole child.
    bool rowsOnly = false;
    std::vector<ZBaseObject::ZKeptField> rows;
    // The rows are the container's own, not a child's.
    bool self = false;

    ZBaseObject* object() const { return kept.get(); }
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
