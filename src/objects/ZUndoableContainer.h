#pragma once
// A named container with an undo buffer: a stack of entries grouped so that one undo
// reverts one user operation. There is no redo.
#include "objects/ZNamedContainer.h"
#include "objects/ZUndoEntry.h"

#include <deque>

class ZUndoableContainer : public ZNamedContainer
{
public:
    ZUndoableContainer();
    ~ZUndoableContainer() override;

    // Adds through the container base, marks the container modified and records the add.
    bool ZaddChild(ZBaseObject* child) override;
    // Keeps the child alive in the undo buffer (unless loading or undoing) and records the delete.
    void ZremoveChild(ZBaseObject* child) override;
    using ZNamedContainer::ZremoveChild;
    // Removes the children as one undo group.
    void ZremoveChildren(const juce::Array<ZBaseObject*>& toRemove) override;
    // Removes every child, then empties the undo buffer (destroying the removed children).
    void ZclearContainer() override;

    // Opens a new group unless undoing, loading, in a multi-object operation, or one is open.
    void ZpushUndoBufferStart();
    // Records one change (add, modify or delete) of a child or link.
    void ZpushUndoBuffer(ZorvanUndoActionType action, ZBaseObject* object);
    // Reverts the newest group.
    virtual void ZperformUndoAction();
    // Empties the buffer, destroying the objects it still holds.
    void ZclearUndoBuffer();

    // Groups kept; pushing a group beyond this drops the oldest group and what it owns.
    static constexpr int C_maxUndoGroups = 200;

    std::deque<ZUndoEntry*> undoBuffer;  // oldest first; owned
    bool undoing = false;
    bool multiObjectUndo = false;
    bool loading = false;
    int undoGroupCount = 0;  // group starts in the buffer (recounted when trimming)

private:
    // Frees an entry and the object it owns while the buffer still holds that object.
    static void zdeleteEntry(ZUndoEntry* entry);
    // Drops the oldest groups while more than C_maxUndoGroups are held.
    void ztrimUndoBuffer();
    void znotifyUndo(bool start);
    void zundoLink(ZorvanUndoActionType action, class ZLink* link);

    JUCE_DECLARE_NON_COPYABLE(ZUndoableContainer)
};
