#pragma once
// A named container with an undo buffer: a list of groups of entries, one group per user
// operation, so that one undo reverts one operation. There is no redo.
#include "objects/ZNamedContainer.h"
#include "objects/ZUndoEntry.h"

#include <deque>
#include <unordered_set>

class ZUndoableContainer : public ZNamedContainer
{
public:
    ZUndoableContainer();
    ~ZUndoableContainer() override;

    // Adds through the container base, marks the container modified and records the add.
    bool ZaddChild(ZBaseObject* child) override;
    // Unless loading or undoing, the undo buffer keeps the removed child (the result is then
    // empty) and records the delete.
    std::unique_ptr<ZBaseObject> ZremoveChild(ZBaseObject* child) override;
    using ZNamedContainer::ZremoveChild;
    // Removes the children as one undo group.
    void ZremoveChildren(const juce::Array<ZBaseObject*>& toRemove) override;
    // Removes every child, then empties the undo buffer (destroying the removed children).
    void ZclearContainer() override;

    // Opens a new group unless undoing, loading, in a multi-object operation, or the newest
    // group is still empty.
    void ZpushUndoBufferStart();
    // Records one change (add, modify or delete) of a child or link. A delete hands the
    // object to the buffer, which owns it from then on; a modify records a copy.
    void ZpushUndoBuffer(ZorvanUndoActionType action, ZBaseObject* object);
    // Reverts the newest group.
    virtual void ZperformUndoAction();
    // Empties the buffer, destroying the objects it still holds.
    void ZclearUndoBuffer();
    // Whether the buffer owns the object (a removed child or link, or a copy).
    bool ZholdsObject(const ZBaseObject* object) const { return keptObjects.count(object) != 0; }

    // Groups kept; opening a group beyond this drops the oldest group and what it owns.
    static constexpr int C_maxUndoGroups = 200;

    std::deque<std::unique_ptr<ZUndoGroup>> undoGroups; // oldest first
    bool undoing = false;
    bool multiObjectUndo = false;
    bool loading = false;

private:
    // Appends an entry to the newest group (opening one that counts as never opened when
    // there is none).
    void zrecord(ZorvanUndoActionType action, ZBaseObject* live, std::unique_ptr<ZBaseObject> kept);
    // Takes an entry's object out of the kept set; the entry still owns it.
    void zforget(const ZUndoEntry& entry);
    // Drops the oldest groups while more than C_maxUndoGroups opened groups are held.
    void ztrimUndoBuffer();
    void znotifyUndo(bool start);
    void zundoLink(ZorvanUndoActionType action, class ZLink* link, std::unique_ptr<ZBaseObject> kept);

    int openedGroupCount = 0;
    std::unordered_set<const ZBaseObject*> keptObjects;

    JUCE_DECLARE_NON_COPYABLE(ZUndoableContainer)
};
