#pragma once
// A named container with an undo buffer: a list of groups of entries, one group per user
// operation, so that one undo reverts one operation. There is no redo.
//
// The model records: adding a child, deleting one (ZdeleteChild), adding and deleting a wire,
// and changing a child's geometry or properties each record their entry here. A view only
// opens and closes a group around one gesture (ZbeginUndoGroup, ZendUndoGroup).
#include "objects/ZNamedContainer.h"
#include "objects/ZUndoEntry.h"

#include <deque>
#include <functional>
#include <initializer_list>
#include <string>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

class ZLink;

class ZUndoableContainer : public ZNamedContainer
{
public:
    ZUndoableContainer();
    ~ZUndoableContainer() override;

    ZUndoableContainer* ZgetUndoBuffer() override { return this; }

    // Adds through the container base, marks the container modified and records the add (the
    // child named by its component ID).
    bool ZaddChild(std::unique_ptr<ZBaseObject> child) override;
    // Deletes the children as one undo group.
    void ZremoveChildren(const juce::Array<ZBaseObject*>& toRemove) override;
    // Deletes every child, then empties the undo buffer (destroying the removed children).
    void ZclearContainer() override;

    void ZbeginUndoGroup() override;
    void ZendUndoGroup() override;
    // Whether a gesture's group is open.
    bool ZisInUndoGroup() const { return groupDepth > 0 || multiObjectUndo; }

    // Opens a new group unless undoing, loading, in a multi-object operation, or the newest
    // group is still empty.
    void ZpushUndoBufferStart();
    // Records one change of a child or link: an add names the child by its component ID (a
    // wire by its ends); a modify records a copy (an edit of field rows alone records the rows
    // by ZrecordRows). A delete is recorded by ZrecordDelete.
    void ZpushUndoBuffer(ZorvanUndoActionType action, ZBaseObject* object);

    // The recording mutators' entries. Each opens a group of its own outside a gesture, and
    // records nothing while loading or undoing.
    // A removed child or wire, which the buffer keeps; destroyed when nothing is recorded.
    // A child's entry keeps where it stood, so that undo puts it back there.
    void ZrecordDelete(std::unique_ptr<ZBaseObject> removed, ZDeletedPlace place = {});
    // A copy of a child or wire before a change. Within one group only the first change
    // of an object is recorded. True when an entry was added now.
    bool ZrecordChange(ZBaseObject* object);
    // Where ZrecordRows put its entry, for ZkeepChangedRows (no group: nothing recorded).
    struct ZPendingRows
    {
        const ZUndoGroup* group = nullptr;
        size_t index = 0;
    };
    // Whether undo can put field rows of the object back (a child item or block, found again by
    // its component ID, or this container itself); otherwise its changes are recorded as copies.
    static bool ZrestoresRows(const ZBaseObject& object);
    // Records, ahead of an edit, the field rows it sets with their values of before, as one entry
    // (no copy of the object is made). Nothing when not recording or when the group holds a copy
    // of the object already.
    ZPendingRows ZrecordRows(ZBaseObject& object, std::vector<ZBaseObject::ZKeptField> rows);
    // After the edit: the entry keeps the rows the edit changed and those of `alsoKept`, changed
    // or not (ZhasRecordedFields then tells that the group holds them).
    void ZkeepChangedRows(ZBaseObject& object, const ZPendingRows& pending,
                          std::initializer_list<const char*> alsoKept = {});
    // Whether the open group already holds the values of before of the object's attributes (or
    // a copy of the object), or nothing is recorded now.
    bool ZhasRecordedFields(ZBaseObject& object, std::initializer_list<const char*> attributes);
    // A wire attached between two children.
    void ZrecordLinkAdded(const ZLink& link);
    // A wire's route of before a change (its ends, bends, kind and behaviour), as one row of the
    // wire named by its ends: once a group, and nothing when the group holds a copy of the wire.
    void ZrecordRoute(const ZLink& link);
    // A change of the container's own making, undone as a whole.
    void ZrecordAction(std::unique_ptr<ZUndoAction> action);
    // Runs `change`, which changes `nested` (a container below this one, reached from here by
    // the component IDs of `path`). While this container records inside a group, what `nested`
    // records meanwhile leaves its buffer and joins this container's group, so that one undo
    // here takes back both; otherwise `nested` records it as before.
    void ZrecordNested(ZUndoableContainer& nested, std::vector<unsigned short> path,
                       const std::function<void()>& change);
    // Runs `change`, which records in `outer` (a container above this one, holding it): while
    // this container records inside a group, what `outer` records meanwhile leaves its buffer and
    // joins this container's group, so that one undo here takes it back in `outer`; otherwise
    // `outer` records it as before.
    void ZrecordOuter(ZUndoableContainer& outer, const std::function<void()>& change);

    // Reverts the newest group.
    virtual void ZperformUndoAction();
    // Reverts a group taken out of this buffer (by ZrecordNested), as if it were the newest.
    void ZundoTakenGroup(std::unique_ptr<ZUndoGroup> group);
    // Empties the buffer, destroying the objects it still holds.
    void ZclearUndoBuffer();
    // Whether some group holds a change to undo.
    bool ZcanUndo() const;
    // Whether the buffer owns the object (a removed child or link, or a copy).
    bool ZholdsObject(const ZBaseObject* object) const;
    // Whether changes are recorded now (not loading, not undoing, not held).
    bool ZisRecording() const { return !undoing && !loading && recordingHold == 0; }

    // Groups kept; opening a group beyond this drops the oldest group and what it owns.
    static constexpr int C_maxUndoGroups = 200;

    std::deque<std::unique_ptr<ZUndoGroup>> undoGroups; // oldest first
    bool undoing = false;
    bool multiObjectUndo = false;
    bool loading = false;

protected:
    // A child whose state of before an undo has just put back; figures the container derives
    // from its children are brought up to date here.
    virtual void zchildRestored(ZBaseObject&) {}
    // Keeps a deleted child: records its removal (one group with what went with it).
    void zdisposeDeleted(std::unique_ptr<ZBaseObject> removed, ZDeletedPlace place) override;
    // While held (calls nest), nothing is recorded: a change of many children records itself
    // once with ZrecordAction.
    void zholdRecording() { ++recordingHold; }
    void zreleaseRecording() { --recordingHold; }

private:
    // Appends an entry to the newest group (opening one that counts as never opened when
    // there is none).
    void zrecord(ZUndoEntry entry);
    // Drops the oldest groups while more than C_maxUndoGroups opened groups are held.
    void ztrimUndoBuffer();
    void znotifyUndo(bool start);
    // The steps of an undo of the newest group: its entries, newest first, by what they hold.
    struct ZUndoSteps
    {
        std::vector<ZUndoEntry> components;
        std::vector<ZUndoEntry> links;
        std::vector<ZUndoEntry> compounds;
    };
    // Takes the newest group that holds entries out of the buffer (the empty ones above it go).
    ZUndoSteps ztakeNewestGroup();
    // Removes the children the group added in place of ones it deleted, with their new wires.
    void zremoveReplacements(ZUndoSteps& steps);
    // Puts back deleted children and the state of before of changed ones.
    void zrestoreComponents(std::vector<ZUndoEntry>& components);
    void zrestoreChanged(ZUndoEntry& entry);
    // A child put back by undo with the place it was deleted from.
    struct ZRestoredChild
    {
        ZBaseObject* child;
        int index;
        juce::uint64 batch;
    };
    // Moves the children put back (newest deletion first) to where they stood.
    void zplaceRestored(const std::vector<ZRestoredChild>& restored);
    // Removes the children the group added, renumbering once.
    void zremoveAdded(const std::vector<ZUndoEntry>& components);
    void zundoLink(const ZUndoEntry& entry, ZLink* link, std::unique_ptr<ZBaseObject> kept);
    // The live wire named by its ends, or none; its source point (output or in/out), or none.
    ZLink* zfindLink(const ZUndoLinkEnds& ends);
    class ZIO* zsourcePoint(const ZUndoLinkEnds& ends, bool inOut);
    // A removed wire's source point found by its IDs in this container, taken as the wire's
    // source again (as ZLink::ZreObtainSourceIOObject does through the wire's container).
    class ZIO* zreattachSource(ZLink& link);
    // What a modify entry is kept once per group for.
    using ChangeKey = std::tuple<int, int, int, int, int>;
    static bool zchangeKey(ZBaseObject* object, ChangeKey& key);
    // Takes out of this buffer, as a group of their own, the entries recorded since `group`
    // held `before` entries (none: a new group); none when nothing was recorded since.
    std::unique_ptr<ZUndoGroup> ztakeEntriesSince(const ZUndoGroup* group, size_t before);
    // Runs the change inside a group of this buffer and takes out what it recorded there.
    std::unique_ptr<ZUndoGroup> ztakeWhatChangeRecords(const std::function<void()>& change);
    // Forgets what the group of before recorded once the newest group is another.
    void zfollowNewestGroup();
    // Whether the object is this container (its own rows, not a child's).
    bool zisSelf(const ZBaseObject& object) const { return &object == static_cast<const ZBaseObject*>(this); }
    // Whether a child other than `child` carries the name.
    bool zotherChildNamed(const ZBaseObject& child, const juce::String& name) const;

    int openedGroupCount = 0;
    int groupDepth = 0;
    bool multiBeforeGroup = false;
    int recordingHold = 0;
    // The objects of the newest group's modify entries.
    std::set<ChangeKey> changedInGroup;
    // The attributes of children the newest group holds as field rows of before.
    std::set<std::pair<unsigned short, std::string>> fieldsInGroup;
    // The wires whose route the newest group holds as a row of before.
    std::set<ChangeKey> routesInGroup;
    const ZUndoGroup* changedGroup = nullptr;

    JUCE_DECLARE_NON_COPYABLE(ZUndoableContainer)
};
