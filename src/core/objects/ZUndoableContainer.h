#pragma once
// A named container with an undo buffer: a stack of entries grouped so that one undo
// reverts one user operation. There is no redo.
#include "core/objects/ZNamedContainer.h"
#include "core/objects/ZUndoEntry.h"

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
    // Removes every child, then empties the undo buffer (destroying the removed children).
    void ZclearContainer() override;

    // Opens a new group unless undoing, loading, in a multi-object operation, or one is open.
    void ZpushUndoBufferStart();
    // Records one change (add, modify or delete) of a child or link.
    void ZpushUndoBuffer(ZorvanUndoActionType action, ZBaseObject* object);
    // Reverts the newest group.
    void ZperformUndoAction();
    // Empties the buffer, destroying the objects it still holds.
    void ZclearUndoBuffer();

    std::deque<ZUndoEntry*> undoBuffer;  // oldest first; owned
    bool undoing = false;
    bool multiObjectUndo = false;
    bool loading = false;

private:
    void znotifyUndo(bool start);
    void zundoLink(ZorvanUndoActionType action, class ZLink* link);

    JUCE_DECLARE_NON_COPYABLE(ZUndoableContainer)
};
