/*
 * Keeps a container's undo history as a queue of groups, each a list of entries undone together,
 * with the newest at the back. Recording calls open or reuse the newest group and append to it. An
 * entry holds an ID or a wire's ends, a saved object, single rows, or an action for another
 * container. ZperformUndoAction empties the newest group, sorts its entries into kinds and replays
 * them in a fixed order, because wires can be found only while their source component is a child.
 * The sets of changes already recorded describe one group and must be reset whenever that group
 * changes. There are no locks: the work belongs on the model thread.
 */
#include "objects/ZUndoableContainer.h"

#include "core/ZLogger.h"
#include "core/ZThreadRules.h"
#include "core/ZUniqueName.h"
#include "objects/ZConnectivityComponent.h"
#include "objects/ZIO.h"
#include "objects/ZLink.h"
#include "objects/ZObjectFactory.h"
#include "objects/ZUndoCopyCount.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>
#include <vector>

namespace
{
// One counter shared by all containers. Only the full copies taken in ZpushUndoBuffer raise it;
// row entries, routes and deletions cost no copy and do not count.
juce::uint64 copiesMade = 0;
}

juce::uint64 ZUndoCopyCount::ZcopiesMade()
{
    return copiesMade;
}

ZUndoableContainer::ZUndoableContainer() = default;

// The buffer is emptied here, while the other members still exist, so kept objects and actions are
// destroyed in ZclearUndoBuffer's order.
ZUndoableContainer::~ZUndoableContainer()
{
    ZclearUndoBuffer();
    undoing = false;
}

// Adds through the base class and records only the child's ID, since undoing an add just takes the
// child out again. A refused add still starts a group, which costs nothing: an empty newest group
// is reused by the next start.
bool ZUndoableContainer::ZaddChild(std::unique_ptr<ZBaseObject> owned)
{
    // The raw pointer is taken before the move, because `owned` is empty afterwards. It may be
    // dereferenced only once the base class has accepted the child.
    auto* child = owned.get();
    if (!ZBaseContainer::ZaddChild(std::move(owned)))
    {
        ZpushUndoBufferStart();
        if (child == nullptr && ZisRecording())
            ZLogger::Zlog(ZLOG_ERROR, "ZUndoableContainer::ZpushUndoBuffer: Trying to push in empty object. Ignored!");
        return false;
    }
    ZpropagateParentModifiedState(true);
    ZpushUndoBufferStart();
    if (ZisRecording())
    {
        ZUndoEntry entry;
        entry.action = ZORVAN_UNDO_ADD;
        entry.componentID = child->componentID;
        zrecord(std::move(entry));
    }
    return true;
}

// Ownership of the removed child goes on to ZrecordDelete, which either keeps it in the buffer or
// lets it be destroyed.
void ZUndoableContainer::zdisposeDeleted(std::unique_ptr<ZBaseObject> removed, ZDeletedPlace place)
{
    ZrecordDelete(std::move(removed), place);
}

// The group around the base call makes one undo bring back all the children removed here, rather
// than one undo per child.
void ZUndoableContainer::ZremoveChildren(const juce::Array<ZBaseObject*>& toRemove)
{
    ZbeginUndoGroup();
    ZNamedContainer::ZremoveChildren(toRemove);
    ZendUndoGroup();
}

// Deletes the children and then drops the history, so clearing cannot be undone, and the deletions
// recorded on the way are destroyed with the rest of the buffer.
void ZUndoableContainer::ZclearContainer()
{
    ZASSERT_MODEL_THREAD();
    // The loop runs over a copy of the list, because deleting a child changes the container's own
    // list.
    const juce::Array<ZBaseObject*> snapshot(ZgetChildList());
    zholdRenumbering();
    for (auto* child : snapshot)
        ZdeleteChild(child);
    zreleaseRenumbering();
    ZclearUndoBuffer();
}

// Groups nest, and only the outermost call has an effect. Depth 0 to 1 opens a group; 1 to 2 just
// counts. Each begin needs its own ZendUndoGroup, or later changes keep piling into the same
// group.
void ZUndoableContainer::ZbeginUndoGroup()
{
    ZASSERT_MODEL_THREAD();
    if (groupDepth++ > 0)
        return;
    // The start comes before the flag is set, because ZpushUndoBufferStart does nothing while
    // multiObjectUndo is true. If the flag was already set by someone else, no group is opened and
    // the changes join the one in progress.
    ZpushUndoBufferStart();
    multiBeforeGroup = multiObjectUndo;
    multiObjectUndo = true;
}

// Restores multiObjectUndo to its value from before the outermost begin, not simply to false. A
// surplus end at depth 0 is ignored, so the depth cannot go negative.
void ZUndoableContainer::ZendUndoGroup()
{
    ZASSERT_MODEL_THREAD();
    if (groupDepth == 0)
        return;
    if (--groupDepth == 0)
        multiObjectUndo = multiBeforeGroup;
}

// Marks where the next undo step begins. During an undo, loading, an open group or a recording
// hold it leaves the buffer alone, so that entries recorded then join the newest group.
void ZUndoableContainer::ZpushUndoBufferStart()
{
    ZASSERT_MODEL_THREAD();
    if (undoing || loading || multiObjectUndo || recordingHold > 0)
        return;
    // An empty newest group, such as one left by an undo or a refused add, is reused, so repeated
    // starts do not use up the limit.
    if (!undoGroups.empty() && undoGroups.back()->entries.empty())
        return;
    undoGroups.push_back(std::make_unique<ZUndoGroup>(true));
    if (++openedGroupCount > C_maxUndoGroups)
        ztrimUndoBuffer();
}

// Without a group to append to, it creates one marked as not opened. Such a group does not count
// towards C_maxUndoGroups and is removed entirely once undone.
void ZUndoableContainer::zrecord(ZUndoEntry entry)
{
    if (undoGroups.empty())
        undoGroups.push_back(std::make_unique<ZUndoGroup>(false));
    undoGroups.back()->entries.push_back(std::move(entry));
}

// Drops groups from the old end until the opened ones fit the limit again. Unopened groups met on
// the way go too without lowering the count: with one unopened group in front and the count one
// over the limit, two groups are dropped.
void ZUndoableContainer::ztrimUndoBuffer()
{
    // Oldest first, and within a group its oldest entry first.
    while (openedGroupCount > C_maxUndoGroups && !undoGroups.empty())
    {
        auto group = std::move(undoGroups.front());
        undoGroups.pop_front();
        if (group->opened)
            --openedGroupCount;
        // The pointer must not outlive its group: a later group could be allocated at the same
        // address, and zfollowNewestGroup would then take the old sets as belonging to it.
        if (group.get() == changedGroup)
            changedGroup = nullptr;
        for (auto& entry : group->entries)
        {
            entry.kept.reset();
            entry.compound.reset();
        }
    }
}

// Appends to the newest group without opening one, so callers run ZpushUndoBufferStart first where
// a new undo step is wanted. Adds store only an identity, while modifications store a detached
// full copy taken before the change. It must therefore be called before the object is altered.
void ZUndoableContainer::ZpushUndoBuffer(ZorvanUndoActionType action, ZBaseObject* object)
{
    ZASSERT_MODEL_THREAD();
    if (!ZisRecording())
        return;
    if (object == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZUndoableContainer::ZpushUndoBuffer: Trying to push in empty object. Ignored!");
        return;
    }
    if (action == ZORVAN_UNDO_ADD)
    {
        ZUndoEntry entry;
        entry.action = ZORVAN_UNDO_ADD;
        // A wire is identified by its four ends rather than a component ID, which is what
        // zfindLink later searches by.
        if (auto* link = dynamic_cast<ZLink*>(object))
        {
            entry.isLink = true;
            entry.ends = {link->sourceComponentID, link->sourceIndex, link->destinationComponentID,
                          link->destinationIndex};
        }
        else
            entry.componentID = object->componentID;
        zrecord(std::move(entry));
        return;
    }
    if (action == ZORVAN_UNDO_DELETE)
    {
        // A removed object reaches the buffer by ZrecordDelete, which takes it over.
        jassertfalse;
        return;
    }

    // A modification: only the state before the first of several successive changes counts.
    const ZUndoEntry* newest =
        undoGroups.empty() || undoGroups.back()->entries.empty() ? nullptr : &undoGroups.back()->entries.back();
    // Only the newest entry is compared. Changes to A, A, B, A store copies for the first A, for B
    // and for the last A; ZrecordChange is the call that also skips the last one.
    if (newest != nullptr && newest->action == ZORVAN_UNDO_MODIFY && newest->object() != nullptr)
    {
        if (dynamic_cast<ZSizableComponent*>(object) != nullptr)
        {
            if (newest->object()->componentID == object->componentID)
                return;
        }
        else if (auto* link = dynamic_cast<ZLink*>(object))
        {
            // The newest entry may hold a component instead of a wire, in which case the cast
            // gives null and a new copy is taken.
            auto* saved = dynamic_cast<ZLink*>(newest->object());
            if (saved != nullptr && saved->sourceComponentID == link->sourceComponentID &&
                saved->sourceIndex == link->sourceIndex &&
                saved->destinationComponentID == link->destinationComponentID &&
                saved->destinationIndex == link->destinationIndex)
                return;
        }
        else
        {
            ZLogger::Zlog(ZLOG_ERROR, "ZUndoableContainer::ZpushUndoBuffer: Unhandled object type! Abort push!");
            return;
        }
    }
    // The new object is owned at once, so each early return below frees it. If the factory gives
    // null, nothing is recorded and the change cannot be undone.
    std::unique_ptr<ZBaseObject> copy(ZObjectFactory::ZcreateObject(object->objectID, object->container, nullptr));
    if (copy == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZUndoableContainer::ZpushUndoBuffer: Error creating a copy of the object! Abort push!");
        return;
    }
    object->ZobjectClone(copy.get(), false);
    ++copiesMade;
    copy->container = nullptr; // the copy is found again by its IDs, never through a live object
    ZUndoEntry entry;
    entry.action = action;
    entry.kept = std::move(copy);
    zrecord(std::move(entry));
}

// Takes over the removed object itself instead of a copy, so undo gives back the very same object.
// When nothing is being recorded, the object is destroyed as the parameter goes out of scope.
void ZUndoableContainer::ZrecordDelete(std::unique_ptr<ZBaseObject> removed, ZDeletedPlace place)
{
    ZASSERT_MODEL_THREAD();
    if (removed == nullptr || !ZisRecording())
        return; // destroyed
    // A removed wire is found again by its IDs, never through the point it left.
    if (auto* link = dynamic_cast<ZLink*>(removed.get()))
        link->container = nullptr;
    ZpushUndoBufferStart();
    ZUndoEntry entry;
    entry.action = ZORVAN_UNDO_DELETE;
    entry.kept = std::move(removed);
    // Index and batch tell zplaceRestored where the child stood and which removals happened
    // together, as an index only makes sense against the list of its own batch.
    entry.childIndex = place.index;
    entry.deletionBatch = place.batch;
    zrecord(std::move(entry));
}

// Builds the identity used by the sets of recorded changes. The leading 1 or 0 separates wires
// from components: component 5 gives {0, 5, 0, 0, 0}, which cannot equal a wire starting at
// component 5. For other types it returns false and leaves the key as it was.
bool ZUndoableContainer::zchangeKey(ZBaseObject* object, ChangeKey& key)
{
    if (auto* link = dynamic_cast<ZLink*>(object))
    {
        key = {1, link->sourceComponentID, link->sourceIndex, link->destinationComponentID, link->destinationIndex};
        return true;
    }
    if (dynamic_cast<ZSizableComponent*>(object) != nullptr)
    {
        key = {0, object->componentID, 0, 0, 0};
        return true;
    }
    return false;
}

// Ties the sets to the newest group, emptying them when that group is a different one. It has to
// run before the sets are read and again after zrecord, which may have created a group.
void ZUndoableContainer::zfollowNewestGroup()
{
    const ZUndoGroup* group = undoGroups.empty() ? nullptr : undoGroups.back().get();
    if (group == changedGroup)
        return;
    changedInGroup.clear();
    fieldsInGroup.clear();
    routesInGroup.clear();
    changedGroup = group;
}

// Records the state before a change at most once per object and group, and returns true only if an
// entry was really added. False can also mean that recording is off, that an earlier copy already
// covers the change, or that no copy could be made.
bool ZUndoableContainer::ZrecordChange(ZBaseObject* object)
{
    ZASSERT_MODEL_THREAD();
    if (!ZisRecording())
        return false;
    ZpushUndoBufferStart();
    zfollowNewestGroup();
    const ZUndoGroup* group = changedGroup;
    ChangeKey key;
    const bool keyed = object != nullptr && zchangeKey(object, key);
    if (keyed && group != nullptr && changedInGroup.count(key) != 0)
        return false;
    const size_t before = group != nullptr ? group->entries.size() : 0;
    ZpushUndoBuffer(ZORVAN_UNDO_MODIFY, object);
    const ZUndoGroup* after = undoGroups.empty() ? nullptr : undoGroups.back().get();
    // An entry was added if the newest group is another one than before, as when zrecord had to
    // create it, or if the same group has grown.
    const bool added = after != nullptr && (after != group || after->entries.size() > before);
    if (keyed && added)
    {
        // The key must land in the sets of the group that received the entry. Following again
        // first matters when that group was only just created, since a later follow would wipe the
        // key.
        zfollowNewestGroup();
        changedInGroup.insert(key);
    }
    return added;
}

// Must agree with zrestoreChanged, which casts the live child to ZSizableComponent before it
// applies any rows.
bool ZUndoableContainer::ZrestoresRows(const ZBaseObject& object)
{
    return dynamic_cast<const ZSizableComponent*>(&object) != nullptr;
}

// Stores single rows with their values from before a change, a lighter form than a full copy. The
// returned group and index let ZkeepChangedRows find the entry after the change and drop the rows
// that stayed the same. An empty result means there is nothing to prune.
ZUndoableContainer::ZPendingRows ZUndoableContainer::ZrecordRows(ZBaseObject& object,
                                                                 std::vector<ZBaseObject::ZKeptField> rows)
{
    ZASSERT_MODEL_THREAD();
    if (!ZisRecording())
        return {};
    ZpushUndoBufferStart();
    zfollowNewestGroup();
    const bool self = zisSelf(object);
    ChangeKey key;
    // The container's own rows skip this test, because its component ID belongs to its parent's
    // numbering and could equal that of one of its children.
    if (!self && changedGroup != nullptr && zchangeKey(&object, key) && changedInGroup.count(key) != 0)
        return {}; // the copy of before holds the rows
    ZUndoEntry entry;
    entry.action = ZORVAN_UNDO_MODIFY;
    entry.componentID = object.componentID;
    entry.rowsOnly = true;
    entry.self = self;
    entry.rows = std::move(rows);
    zrecord(std::move(entry));
    // Makes changedGroup the group that just received the entry, so it is not null below. With
    // three entries in that group the returned index is 2.
    zfollowNewestGroup();
    return {changedGroup, changedGroup->entries.size() - 1};
}

// Call this after the change, with the result of ZrecordRows. Rows whose value the object still
// holds are removed, unless their attribute is listed in alsoKept. The entry stays even if no row
// is left, so the indices handed out for later entries remain valid.
void ZUndoableContainer::ZkeepChangedRows(ZBaseObject& object, const ZPendingRows& pending,
                                          std::initializer_list<const char*> alsoKept)
{
    ZASSERT_MODEL_THREAD();
    if (pending.group == nullptr)
        return;
    // The pending pointer is only compared, never followed, since its group may have been trimmed,
    // undone or cleared in the meantime.
    auto group =
        std::find_if(undoGroups.rbegin(), undoGroups.rend(),
                     [&pending](const std::unique_ptr<ZUndoGroup>& held) { return held.get() == pending.group; });
    if (group == undoGroups.rend() || pending.index >= (*group)->entries.size())
        return;
    auto& entry = (*group)->entries[pending.index];
    // Guards against an index that now leads to a different entry, for instance after the group
    // was emptied and filled again.
    if (!entry.rowsOnly || entry.self != zisSelf(object) || entry.componentID != object.componentID)
        return;
    auto& rows = entry.rows;
    // Attributes are compared by text, as equal names may sit at different addresses. A row
    // without an attribute cannot be asked for by name and is kept only if its value changed.
    rows.erase(std::remove_if(rows.begin(), rows.end(),
                              [&](const ZBaseObject::ZKeptField& row)
                              {
                                  const bool asked = row.attribute != nullptr &&
                                                     std::any_of(alsoKept.begin(), alsoKept.end(),
                                                                 [&row](const char* attribute) {
                                                                     return std::strcmp(attribute, row.attribute) == 0;
                                                                 });
                                  return !asked && row.holds(object);
                              }),
               rows.end());
    // The fields are noted only for the group the sets describe. The container's own entry is left
    // out, because its ID could be mistaken for a child's in ZhasRecordedFields.
    if (pending.group != changedGroup || entry.self)
        return;
    for (const auto& row : rows)
        if (row.attribute != nullptr)
            fieldsInGroup.insert({object.componentID, row.attribute});
}

// Tells a caller whether it can skip recording. With recording off the answer is true, as there is
// nothing to do. Outside a group it is false, because the next change belongs to a new undo step.
// Otherwise a full copy of the object covers every field; failing that, each listed attribute must
// have been noted by ZkeepChangedRows.
bool ZUndoableContainer::ZhasRecordedFields(ZBaseObject& object, std::initializer_list<const char*> attributes)
{
    ZASSERT_MODEL_THREAD();
    if (!ZisRecording())
        return true;
    if (!ZisInUndoGroup() || undoGroups.empty() || undoGroups.back().get() != changedGroup)
        return false;
    ChangeKey key;
    if (zchangeKey(&object, key) && changedInGroup.count(key) != 0)
        return true;
    return std::all_of(attributes.begin(), attributes.end(), [&](const char* attribute)
                       { return fieldsInGroup.count({object.componentID, attribute}) != 0; });
}

// Stores the ends and no pointer, so the entry stays usable even if the wire object is destroyed
// and another one with the same ends takes its place.
void ZUndoableContainer::ZrecordLinkAdded(const ZLink& link)
{
    ZASSERT_MODEL_THREAD();
    if (!ZisRecording())
        return;
    ZpushUndoBufferStart();
    ZUndoEntry entry;
    entry.action = ZORVAN_UNDO_ADD;
    entry.isLink = true;
    entry.ends = {link.sourceComponentID, link.sourceIndex, link.destinationComponentID, link.destinationIndex};
    zrecord(std::move(entry));
}

// Saves just the route of a wire, once per group, before it changes. The key goes into
// routesInGroup and not into changedInGroup, so a later change to other parts of the wire still
// gets its full copy. Undo then applies that copy first and this older route last.
void ZUndoableContainer::ZrecordRoute(const ZLink& link)
{
    ZASSERT_MODEL_THREAD();
    if (!ZisRecording())
        return;
    ZpushUndoBufferStart();
    zfollowNewestGroup();
    const ChangeKey key{1, link.sourceComponentID, link.sourceIndex, link.destinationComponentID,
                        link.destinationIndex};
    if (changedInGroup.count(key) != 0 || routesInGroup.count(key) != 0)
        return; // the copy or the row of before holds the route
    ZUndoEntry entry;
    entry.action = ZORVAN_UNDO_MODIFY;
    entry.isLink = true;
    entry.ends = {link.sourceComponentID, link.sourceIndex, link.destinationComponentID, link.destinationIndex};
    entry.rowsOnly = true;
    ZBaseObject::ZKeptField row;
    row.attribute = "ROUTE";
    // The route is captured by value, so later edits to the wire do not reach the saved one.
    const ZLink::Route route = link.ZgetRoute();
    row.restore = [route](ZBaseObject& object)
    {
        if (auto* wire = dynamic_cast<ZLink*>(&object))
            wire->ZsetRoute(route); // records nothing while undoing
    };
    entry.rows.push_back(std::move(row));
    zrecord(std::move(entry));
    zfollowNewestGroup();
    routesInGroup.insert(key);
}

// Takes ownership of an action that undoes itself through ZundoIn. If recording is off the action
// is dropped, and with it all that it holds.
void ZUndoableContainer::ZrecordAction(std::unique_ptr<ZUndoAction> action)
{
    ZASSERT_MODEL_THREAD();
    if (action == nullptr || !ZisRecording())
        return;
    ZpushUndoBufferStart();
    ZUndoEntry entry;
    entry.action = ZORVAN_UNDO_MODIFY;
    entry.compound = std::move(action);
    zrecord(std::move(entry));
}

namespace
{
// A nested container's changes, undone in it: the container is found again by its IDs.
class ZNestedUndoAction : public ZUndoAction
{
public:
    // Takes over the entries taken out of the nested container, along with the size it had before
    // the change.
    ZNestedUndoAction(std::vector<unsigned short> pathToNested, std::unique_ptr<ZUndoGroup> taken, int widthBefore,
                      int heightBefore)
        : path(std::move(pathToNested)), group(std::move(taken)), width(widthBefore), height(heightBefore)
    {
    }

    // Walks down by child ID: path {3, 7} means child 3 of the container, then child 7 inside
    // that. An ID that is gone, or is no container, turns the pointer to null for the rest of the
    // walk and ends in the log message. The group is moved out, so the action can run only once.
    void ZundoIn(ZUndoableContainer& container) override
    {
        ZBaseContainer* at = &container;
        for (const auto id : path)
            at = at != nullptr ? dynamic_cast<ZBaseContainer*>(at->ZgetChildComponent(id)) : nullptr;
        if (auto* nested = dynamic_cast<ZUndoableContainer*>(at))
        {
            nested->ZundoTakenGroup(std::move(group));
            // Its size followed its children; it is the one of before again.
            nested->ZsetContainerSize(width, height);
        }
        else
            ZLogger::Zlog(ZLOG_ERROR, "ZUndoableContainer::ZperformUndoAction: Cannot obtain nested container to undo");
    }

private:
    std::vector<unsigned short> path;
    std::unique_ptr<ZUndoGroup> group;
    int width, height;
};

// Changes recorded in a container above this one, undone there: it is found again by how many
// containers up it is.
class ZOuterUndoAction : public ZUndoAction
{
public:
    ZOuterUndoAction(int levelsUp, std::unique_ptr<ZUndoGroup> taken) : levels(levelsUp), group(std::move(taken)) {}

    // Climbs the `container` pointers: one level is the direct parent. Running out of parents, or
    // arriving at something that is no undoable container, is logged and the changes stay as they
    // are.
    void ZundoIn(ZUndoableContainer& container) override
    {
        ZBaseObject* at = &container;
        for (int i = 0; i < levels && at != nullptr; ++i)
            at = at->container;
        if (auto* outer = dynamic_cast<ZUndoableContainer*>(at))
            outer->ZundoTakenGroup(std::move(group));
        else
            ZLogger::Zlog(ZLOG_ERROR, "ZUndoableContainer::ZperformUndoAction: Cannot obtain outer container to undo");
    }

private:
    int levels;
    std::unique_ptr<ZUndoGroup> group;
};
} // namespace

// Runs the change inside a group of this container and returns whatever it recorded, or null if it
// recorded nothing. The position is noted after the group begins, so entries already there from an
// enclosing group are not taken.
std::unique_ptr<ZUndoGroup> ZUndoableContainer::ztakeWhatChangeRecords(const std::function<void()>& change)
{
    ZbeginUndoGroup();
    const ZUndoGroup* group = undoGroups.empty() ? nullptr : undoGroups.back().get();
    const size_t before = group != nullptr ? group->entries.size() : 0;
    change();
    ZendUndoGroup();
    return ztakeEntriesSince(group, before);
}

// Moves the entries from `before` onwards into a group of their own. With before = 2 and five
// entries, entries 2, 3 and 4 are taken and 0 and 1 stay. If the newest group is not the one noted
// earlier, all of its entries are new and are taken.
std::unique_ptr<ZUndoGroup> ZUndoableContainer::ztakeEntriesSince(const ZUndoGroup* group, size_t before)
{
    if (undoGroups.empty())
        return nullptr;
    auto& entries = undoGroups.back()->entries;
    const size_t first = undoGroups.back().get() == group ? juce::jmin(before, entries.size()) : 0;
    if (first == entries.size())
        return nullptr;
    auto taken = std::make_unique<ZUndoGroup>(false);
    for (size_t i = first; i < entries.size(); ++i)
        taken->entries.push_back(std::move(entries[i]));
    entries.erase(entries.begin() + (std::ptrdiff_t) first, entries.end());
    // The sets may name entries that have just left, and a later change to those objects would
    // then go unrecorded. Forgetting entries that stayed costs at most a second copy, and since
    // undo runs newest first the oldest state still wins.
    changedGroup = nullptr;
    changedInGroup.clear();
    fieldsInGroup.clear();
    routesInGroup.clear();
    return taken;
}

// Lets one undo in this container also revert changes recorded in a container below it: the nested
// entries are moved into a compound entry here. Without an open group here, or if either side is
// not recording, the change simply runs and any entries stay where they were recorded.
void ZUndoableContainer::ZrecordNested(ZUndoableContainer& nested, std::vector<unsigned short> path,
                                       const std::function<void()>& change)
{
    ZASSERT_MODEL_THREAD();
    if (!ZisRecording() || !ZisInUndoGroup() || !nested.ZisRecording() || &nested == this)
    {
        change();
        return;
    }
    // The size is read before the change runs, since the change may resize the nested container.
    const int widthBefore = nested.ZBaseContainer::width, heightBefore = nested.ZBaseContainer::height;
    if (auto taken = nested.ztakeWhatChangeRecords(change))
        ZrecordAction(std::make_unique<ZNestedUndoAction>(std::move(path), std::move(taken), widthBefore, heightBefore));
}

// The counterpart of ZrecordNested for a container above this one. If `outer` is the direct
// parent, levels is 1. When it is this container itself, or is not found above it, the change runs
// without being moved into an action.
void ZUndoableContainer::ZrecordOuter(ZUndoableContainer& outer, const std::function<void()>& change)
{
    ZASSERT_MODEL_THREAD();
    // How many containers up `outer` is.
    int levels = 0;
    const ZBaseObject* at = this;
    while (at != nullptr && at != static_cast<const ZBaseObject*>(&outer))
    {
        at = at->container;
        ++levels;
    }
    if (at == nullptr || levels == 0 || !ZisRecording() || !ZisInUndoGroup() || !outer.ZisRecording())
    {
        change();
        return;
    }
    if (auto taken = outer.ztakeWhatChangeRecords(change))
        ZrecordAction(std::make_unique<ZOuterUndoAction>(levels, std::move(taken)));
}

// Undoes a group that was taken out earlier by placing it at the back, where ZperformUndoAction
// looks first. An empty group must be turned away: it would be skipped as empty, and the
// container's own newest step would be undone instead.
void ZUndoableContainer::ZundoTakenGroup(std::unique_ptr<ZUndoGroup> group)
{
    ZASSERT_MODEL_THREAD();
    if (group == nullptr || group->entries.empty())
        return;
    // Never opened, so it leaves no start behind and does not count towards the bound.
    group->opened = false;
    undoGroups.push_back(std::move(group));
    ZperformUndoAction();
}

// Empty groups do not count, since undo leaves them behind and passes over them.
bool ZUndoableContainer::ZcanUndo() const
{
    for (const auto& group : undoGroups)
        if (!group->entries.empty())
            return true;
    return false;
}

// Looks only at objects kept directly in this buffer. Those inside a compound entry, held for a
// nested or outer container, are not found.
bool ZUndoableContainer::ZholdsObject(const ZBaseObject* object) const
{
    for (const auto& group : undoGroups)
        for (const auto& entry : group->entries)
            if (object != nullptr && entry.kept.get() == object)
                return true;
    return false;
}

void ZUndoableContainer::znotifyUndo(bool start)
{
    for (int i = containerListeners.size(); --i >= 0;)
    {
        // A listener may remove itself or others during the call, so the index is pulled back into
        // range. For example, if the call at index 4 leaves two listeners, the next index of 3
        // becomes 1.
        i = juce::jmin(i, containerListeners.size() - 1);
        if (i < 0)
            break;
        if (auto* listener = containerListeners.getUnchecked(i))
        {
            if (start)
                listener->ZcontainerUndoOperationStart();
            else
                listener->ZcontainerUndoOperationEnd();
        }
    }
}

namespace
{
// Walks the listeners backwards with the same index correction as znotifyUndo, as handlers may
// change the list.
template <typename Handler>
void zforEachIOListener(ZIO* point, Handler handler)
{
    for (int i = point->ioListeners.size(); --i >= 0;)
    {
        i = juce::jmin(i, point->ioListeners.size() - 1);
        if (i < 0)
            break;
        if (auto* listener = point->ioListeners.getUnchecked(i))
            handler(listener);
    }
}
} // namespace

bool ZUndoableContainer::zotherChildNamed(const ZBaseObject& child, const juce::String& name) const
{
    for (auto* other : children)
        if (other != &child)
            if (auto* named = dynamic_cast<const ZNamedComponent*>(other); named != nullptr && named->name == name)
                return true;
    return false;
}

// Empties the newest group that has entries and sorts them into compounds, components and wires.
// Each list runs newest first, an order that zremoveReplacements and zplaceRestored depend on.
// With nothing to undo, the lists come back empty.
ZUndoableContainer::ZUndoSteps ZUndoableContainer::ztakeNewestGroup()
{
    // An undone group stays, empty, until the next undo.
    while (!undoGroups.empty() && undoGroups.back()->entries.empty())
    {
        if (undoGroups.back()->opened)
            openedGroupCount = juce::jmax(0, openedGroupCount - 1);
        undoGroups.pop_back();
    }

    ZUndoSteps steps;
    if (!undoGroups.empty())
    {
        auto& entries = undoGroups.back()->entries;
        while (!entries.empty())
        {
            ZUndoEntry entry = std::move(entries.back());
            entries.pop_back();
            ZBaseObject* object = entry.object();
            // The order of the tests matters. Compounds come first, as they hold no object to
            // classify. Rows of a component follow, then entries without an object, which isLink
            // sorts. Only the remaining ones are classified by the type of the saved object.
            if (entry.compound != nullptr)
                steps.compounds.push_back(std::move(entry));
            else if (entry.rowsOnly && !entry.isLink)
                steps.components.push_back(std::move(entry));
            else if (object == nullptr)
                (entry.isLink ? steps.links : steps.components).push_back(std::move(entry));
            else if (dynamic_cast<ZSizableComponent*>(object) != nullptr)
                steps.components.push_back(std::move(entry));
            else if (dynamic_cast<ZLink*>(object) != nullptr)
                steps.links.push_back(std::move(entry));
            else
                ZLogger::Zlog(ZLOG_ERROR,
                              "ZUndoableContainer::ZperformUndoAction: Undo Pop operation. Unknown object type :" +
                                  juce::String(object->objectID));
        }
        // A group that was never opened has no start to keep.
        if (!undoGroups.back()->opened)
            undoGroups.pop_back();
    }
    // The entries behind these sets are gone, and an emptied group can be reused, so stale keys
    // would keep new changes in it from being recorded.
    changedGroup = nullptr;
    changedInGroup.clear();
    fieldsInGroup.clear();
    routesInGroup.clear();
    return steps;
}

// If child 4 was deleted and a new child then got ID 4, the list reads add 4, delete 4. The
// deletion is at index 1, so the add at index 0 is undone here, ahead of the deletion. Adds older
// than every deletion are left to zremoveAdded.
void ZUndoableContainer::zremoveReplacements(ZUndoSteps& steps)
{
    // A child the group added after it deleted another (a replacement: IDs and names are
    // handed out again) goes first, with the wires the group attached to it, so that the
    // deleted one comes back under its own ID and name.
    auto& components = steps.components;
    // Entries run newest first: an add is a replacement when a deletion lies after it.
    size_t oldestDeletion = 0;
    for (size_t i = 0; i < components.size(); ++i)
        if (components[i].action == ZORVAN_UNDO_DELETE && components[i].object() != nullptr)
            oldestDeletion = i;
    for (size_t added = 0; added < oldestDeletion; ++added)
    {
        auto& entry = components[added];
        if (entry.action != ZORVAN_UNDO_ADD)
            continue;
        auto* live = ZgetChildComponent(entry.componentID);
        if (live == nullptr)
            continue;
        // The wires come off first, because zfindLink reaches them through their source component.
        // Marking them as done keeps ZperformUndoAction from looking for them again.
        for (auto& wire : steps.links)
            if (wire.action == ZORVAN_UNDO_ADD && (wire.ends.sourceComponentID == entry.componentID ||
                                                   wire.ends.destinationComponentID == entry.componentID))
            {
                zundoLink(wire, nullptr, nullptr);
                wire.action = ZORVAN_UNDO_NONE; // done
            }
        for (auto& change : components)
            if (change.action == ZORVAN_UNDO_MODIFY && !change.self &&
                (change.object() != nullptr ? change.object()->componentID : change.componentID) == entry.componentID)
                change.action = ZORVAN_UNDO_NONE; // it goes
        ZremoveChild(live);
        entry.action = ZORVAN_UNDO_NONE; // done
    }
}

// Brings a child that still exists back to its earlier state, from saved rows or a full copy. The
// child is looked up by ID each time, as it may have been deleted and restored since the entry was
// made. Entries for the container itself apply to `this` and need no lookup.
void ZUndoableContainer::zrestoreChanged(ZUndoEntry& entry)
{
    if (entry.self)
    {
        for (const auto& row : entry.rows)
            if (row.restore)
                row.restore(*this);
        sendChangeMessage();
        return;
    }
    ZBaseObject* object = entry.object();
    const unsigned short id = object != nullptr ? object->componentID : entry.componentID;
    auto* live = dynamic_cast<ZSizableComponent*>(ZgetChildComponent(id));
    if (live == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZUndoableContainer::ZperformUndoAction: Cannot obtain object to undo. Object ID:" +
                                      juce::String((unsigned int) id));
        entry.kept.reset();
        return;
    }
    auto* named = dynamic_cast<ZNamedComponent*>(live);
    const juce::String nameBefore = named != nullptr ? named->name : juce::String();
    if (entry.rowsOnly)
    {
        for (const auto& row : entry.rows)
            if (row.restore)
                row.restore(*live);
    }
    else if (object != nullptr)
        live->ZrestoreFromCopy(*object);
    // A restored name goes back through the name set, so that it stays true. A name no other
    // child carries is this child's own (a change may have set the name without the set), so it
    // is neither released for another nor taken as used.
    if (named != nullptr && uniqueNames != nullptr && named->name != nameBefore)
    {
        // Suppose a rename from A to B is undone. The child is called A again, so B is released
        // unless another child uses it, and A is added. If another child has taken A meanwhile,
        // this one gets an available name based on A.
        const juce::String restored = named->name;
        if (!zotherChildNamed(*live, nameBefore))
            uniqueNames->ZreleaseName(nameBefore);
        if (zotherChildNamed(*live, restored))
            named->ZsetName(ZobtainAvailableName(restored));
        uniqueNames->ZaddName(named->name);
    }
    zchildRestored(*live);
    live->sendChangeMessage();
    entry.kept.reset();
}

// Puts restored children back at their former list positions and display orders. It first takes
// them out of the list, then merges each removal batch back in. Undoing the newest batch first
// recreates the list that the next older batch's indices refer to.
void ZUndoableContainer::zplaceRestored(const std::vector<ZRestoredChild>& restored)
{
    std::unordered_set<const ZBaseObject*> placed;
    // Children with a negative index have no known position and stay where ZaddChild put them.
    for (const auto& each : restored)
        if (each.index >= 0 && ZhasChild(each.child))
            placed.insert(each.child);
    if (placed.empty())
        return;
    std::vector<ZBaseObject*> order;
    order.reserve((size_t) children.size());
    for (auto* child : children)
        if (child != nullptr && placed.count(child) == 0)
            order.push_back(child);
    // The same children by display order: the deletions renumbered those that stayed.
    auto byLayer = [](const ZBaseObject* a, const ZBaseObject* b) { return a->displayOrder < b->displayOrder; };
    std::vector<ZBaseObject*> layers(order);
    std::stable_sort(layers.begin(), layers.end(), byLayer);
    // Batch by batch, newest first: each batch's indices count the list as it was before it.
    for (size_t first = 0; first < restored.size();)
    {
        size_t end = first;
        std::vector<std::pair<int, ZBaseObject*>> batch;
        while (end < restored.size() && restored[end].batch == restored[first].batch)
        {
            if (placed.count(restored[end].child) != 0)
                batch.emplace_back(restored[end].index, restored[end].child);
            ++end;
        }
        first = end;
        std::stable_sort(batch.begin(), batch.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<ZBaseObject*> merged;
        merged.reserve(order.size() + batch.size());
        size_t kept = 0, next = 0;
        // A restored child goes in once the merged list has reached its index. With A, C in the
        // list and B at 1, D at 3 in the batch, the result is A, B, C, D. An index beyond the end
        // appends the child.
        while (kept < order.size() || next < batch.size())
        {
            if (next < batch.size() && (batch[next].first <= (int) merged.size() || kept == order.size()))
                merged.push_back(batch[next++].second);
            else
                merged.push_back(order[kept++]);
        }
        order.swap(merged);

        std::vector<ZBaseObject*> raised;
        for (const auto& each : batch)
            raised.push_back(each.second);
        // The same merge by display order. If the remaining children have orders 0 and 1 and the
        // restored one has 1, it goes between them and the three are renumbered 0, 1, 2. Children
        // of older batches are not in the list yet, so they keep their own order until their turn.
        std::stable_sort(raised.begin(), raised.end(), byLayer);
        std::vector<ZBaseObject*> stacked;
        stacked.reserve(layers.size() + raised.size());
        size_t below = 0, up = 0;
        while (below < layers.size() || up < raised.size())
        {
            if (up < raised.size() && (raised[up]->displayOrder <= (int) stacked.size() || below == layers.size()))
                stacked.push_back(raised[up++]);
            else
                stacked.push_back(layers[below++]);
        }
        for (size_t i = 0; i < stacked.size(); ++i)
            stacked[i]->displayOrder = (int) i;
        layers.swap(stacked);
    }
    if (!layers.empty())
        largestDisplayOrder = juce::jmax(largestDisplayOrder, layers.back()->displayOrder);
    // The list is emptied without deleting the objects, since the same pointers are added again in
    // their new order.
    children.clear(false);
    for (auto* child : order)
        children.add(child);
    // While renumbering is held, positions are remembered per child. They describe the old order
    // now, so they are rebuilt from the new list.
    if (renumberHold > 0)
    {
        heldPositions.clear();
        heldGaps = false;
        for (int i = 0; i < children.size(); ++i)
            heldPositions[children.getUnchecked(i)] = i;
    }
}

// Brings back deleted children and reverts changed ones, newest first. Adds are passed over here,
// because their wires must be undone before zremoveAdded takes the children out.
void ZUndoableContainer::zrestoreComponents(std::vector<ZUndoEntry>& components)
{
    std::vector<ZRestoredChild> restored;
    for (auto& entry : components)
    {
        if (entry.action == ZORVAN_UNDO_ADD || entry.action == ZORVAN_UNDO_NONE)
            continue;
        if (entry.action == ZORVAN_UNDO_DELETE)
        {
            // Back in the container, which owns it again, under the name it had (the file held
            // it so); refused, it goes.
            ZBaseObject* child = entry.kept.get();
            // The flag is raised for this one add only, so the restored child keeps its name while
            // other adds are treated as usual.
            keepAddedNames = true;
            const bool added = ZaddChild(std::move(entry.kept));
            keepAddedNames = false;
            // The raw pointer is used only after a successful add; a refused child has already
            // been given away and may not be touched.
            if (added)
                restored.push_back({child, entry.childIndex, entry.deletionBatch});
        }
        else if (entry.action == ZORVAN_UNDO_MODIFY)
            zrestoreChanged(entry);
        else
            ZLogger::Zlog(ZLOG_ERROR,
                          "ZUndoableContainer::ZperformUndoAction: Invalid Action:" + juce::String((int) entry.action));
    }
    // Placement waits until all the children are back, because a batch's indices count its members
    // together.
    zplaceRestored(restored);
}

// Takes out the children that the group had added. It runs after the wires are undone: zfindLink
// needs the source component in place to find an added wire.
void ZUndoableContainer::zremoveAdded(const std::vector<ZUndoEntry>& components)
{
    zholdRenumbering(); // step 7 renumbers once
    for (const auto& entry : components)
    {
        if (entry.action == ZORVAN_UNDO_ADD)
        {
            // The added child, named by its ID, is taken out and destroyed.
            if (auto* live = ZgetChildComponent(entry.componentID))
                ZremoveChild(live);
            else
                ZLogger::Zlog(ZLOG_ERROR,
                              "ZUndoableContainer::ZperformUndoAction: Cannot obtain object to undo. Object ID:" +
                                  juce::String((unsigned int) entry.componentID));
        }
        else if (entry.action != ZORVAN_UNDO_MODIFY && entry.action != ZORVAN_UNDO_DELETE &&
                 entry.action != ZORVAN_UNDO_NONE)
            ZLogger::Zlog(ZLOG_ERROR,
                          "ZUndoableContainer::ZperformUndoAction: Invalid Action:" + juce::String((int) entry.action));
    }
    // Clearing the pending mark before the release prevents a renumbering here. The one at the end
    // of the outermost ZperformUndoAction does the work.
    renumberPending = false; // step 7 renumbers
    zreleaseRenumbering();
}

// Undoes one group. Changes in other containers go first, then replacements are cleared out of the
// way, components restored, wires undone and added children removed. Components precede wires
// because a deleted wire is attached to a source point that must exist again. Listeners get their
// start and end calls even if there is nothing to undo.
void ZUndoableContainer::ZperformUndoAction()
{
    ZASSERT_MODEL_THREAD();
    // An undo run from within one of this container's own undos (changes handed to a container
    // above that come back here) leaves the flag and the listeners to the first.
    const bool first = !undoing;
    undoing = true;
    if (first)
        znotifyUndo(true);
    ZUndoSteps steps = ztakeNewestGroup();
    for (auto& entry : steps.compounds)
        entry.compound->ZundoIn(*this);
    zremoveReplacements(steps);
    zrestoreComponents(steps.components);
    for (auto& entry : steps.links)
        if (entry.action != ZORVAN_UNDO_NONE)
        {
            // The raw pointer is read before the kept object is moved out. From then on the
            // parameter owns the wire and entry.object() can no longer be used for it.
            auto* link = dynamic_cast<ZLink*>(entry.object());
            zundoLink(entry, link, std::move(entry.kept));
        }
    zremoveAdded(steps.components);
    if (!first)
        return;
    // The end is announced while `undoing` is still set, so whatever a listener does in response
    // opens no new group.
    znotifyUndo(false);
    undoing = false;
    ZreArrangeChildDisplayOrder();
}

// Finds the source point by component ID and index, with in-out wires starting at an input point.
// The range check has to come first because getUnchecked does none in a release build.
ZIO* ZUndoableContainer::zsourcePoint(const ZUndoLinkEnds& ends, bool inOut)
{
    auto* component = dynamic_cast<ZConnectivityComponent*>(ZgetChildComponent(ends.sourceComponentID));
    if (component == nullptr)
        return nullptr;
    const auto& points = inOut ? component->inputPoints : component->outputPoints;
    return juce::isPositiveAndBelow(ends.sourceIndex, points.size()) ? points.getUnchecked(ends.sourceIndex) : nullptr;
}

// Points a saved wire at its source component and point again, since ZrecordDelete cleared its
// container. A source ID of 0 means no source and gives null without a log entry; a missing
// component is logged.
ZIO* ZUndoableContainer::zreattachSource(ZLink& link)
{
    if (link.sourceComponentID == 0)
        return nullptr;
    auto* source = dynamic_cast<ZConnectivityComponent*>(ZgetChildComponent(link.sourceComponentID));
    if (source == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZLink::ZreObtainSourceDestintaionIOObject: Source Component Not found for ID :" +
                                      juce::String((int) link.sourceComponentID));
        return nullptr;
    }
    link.sourceComponent = source;
    ZIO* point =
        link.ZisInOutLink() ? source->ZgetInputPoint(link.sourceIndex) : source->ZgetOutputPoint(link.sourceIndex);
    link.container = point;
    return point;
}

// All four ends must match. They do not say which side the wire starts on, so for index 0 the
// output point 0 is searched first and then the input point 0, the latter only if it is an in-out
// point.
ZLink* ZUndoableContainer::zfindLink(const ZUndoLinkEnds& ends)
{
    auto match = [&ends](const juce::OwnedArray<ZComponent>& list) -> ZLink*
    {
        for (auto* candidate : list)
            if (auto* link = dynamic_cast<ZLink*>(candidate))
                if (link->sourceComponentID == ends.sourceComponentID && link->sourceIndex == ends.sourceIndex &&
                    link->destinationComponentID == ends.destinationComponentID &&
                    link->destinationIndex == ends.destinationIndex)
                    return link;
        return nullptr;
    };
    auto* component = dynamic_cast<ZConnectivityComponent*>(ZgetChildComponent(ends.sourceComponentID));
    const int index = ends.sourceIndex;
    if (component == nullptr || index < 0)
        return nullptr;
    if (index < component->outputPoints.size())
        if (auto* point = component->outputPoints.getUnchecked(index); point != nullptr && point->ZisOutput())
            if (auto* link = match(point->outputLinks))
                return link;
    if (index < component->inputPoints.size())
        if (auto* point = component->inputPoints.getUnchecked(index); point != nullptr && point->ZisInOut())
            if (auto* link = match(point->inOutSourceLinks))
                return link;
    return nullptr;
}

// `kept` owns the saved wire and destroys it on every return except after a successful
// reconnection. `link` points to that same object and is null for entries that store only ends. An
// added wire is deleted, a changed one is overwritten in place, and a deleted one is connected
// again.
void ZUndoableContainer::zundoLink(const ZUndoEntry& entry, ZLink* link, std::unique_ptr<ZBaseObject> kept)
{
    const ZorvanUndoActionType action = entry.action;
    if (action == ZORVAN_UNDO_ADD)
    {
        // The wire named by its ends comes off its points and goes (nothing is recorded now).
        ZLink* live = zfindLink(entry.ends);
        if (live == nullptr || !ZIO::ZdeleteLink(live))
            ZLogger::Zlog(ZLOG_ERROR, "ZUndoableContainer::ZperformUndoAction: Error delete link object. Abort undo");
        return;
    }
    if (action == ZORVAN_UNDO_MODIFY && entry.rowsOnly)
    {
        // The rows of before go onto the live wire with the same ends.
        if (ZLink* live = zfindLink(entry.ends))
        {
            for (const auto& row : entry.rows)
                if (row.restore)
                    row.restore(*live);
            live->sendChangeMessage();
        }
        else
            ZLogger::Zlog(ZLOG_ERROR, "ZUndoableContainer::ZperformUndoAction: Error modify link object. Abort undo");
        return;
    }
    if (link == nullptr)
        return;
    if (action == ZORVAN_UNDO_MODIFY)
    {
        // The saved copy goes onto the live wire with the same ends, looked up by its IDs.
        const ZUndoLinkEnds ends{link->sourceComponentID, link->sourceIndex, link->destinationComponentID,
                                 link->destinationIndex};
        ZIO* point = zsourcePoint(ends, link->ZisInOutLink());
        if (point == nullptr)
            ZLogger::Zlog(ZLOG_ERROR, "ZUndoableContainer::ZperformUndoAction: Error modify link object. Abort undo");
        else if (!point->ZisOutput() && !point->ZisInOut())
            ZLogger::Zlog(
                ZLOG_ERROR,
                "ZUndoableContainer::ZperformUndoAction: Error modify link object. Inavlid IO type. Abort undo");
        else if (ZLink* live = zfindLink(ends))
        {
            // Copies from the saved wire onto the live one, the reverse of the copy made in
            // ZpushUndoBuffer. The live object stays the same, so pointers to it remain good.
            link->ZobjectClone(live, false);
            live->sendChangeMessage();
        }
        return; // the copy goes with kept
    }
    ZIO* point = zreattachSource(*link);
    if (action == ZORVAN_UNDO_DELETE)
    {
        if (point == nullptr)
        {
            ZLogger::Zlog(ZLOG_ERROR, "ZUndoableContainer::ZperformUndoAction: Error add link object. Abort undo");
            return;
        }
        if (!point->ZisOutput() && !point->ZisInOut())
        {
            ZLogger::Zlog(ZLOG_ERROR,
                          "ZUndoableContainer::ZperformUndoAction: Error add link object. Inavlid IO type. Abort undo");
            return;
        }
        const bool output = point->ZisOutput();
        const juce::String prefix =
            output ? "ZIO::ZreConnectRemovedOutputLink: " : "ZIO::ZreConnectRemovedInputAndOutputLink: ";
        auto* owner = point->ZgetParentComponent();
        // The point must belong to the component the wire names as its source, or the wire would
        // hang on a point that contradicts its own ends.
        if (owner == nullptr || link->sourceComponentID != owner->componentID)
        {
            ZLogger::Zlog(ZLOG_ERROR, prefix + "Cannot Add link. Unexpected Comp ID ");
            return;
        }
        // The destination is connected first, and the source point takes the wire only if that
        // worked. A failure can therefore leave the destination holding a wire that is about to be
        // destroyed.
        const bool added =
            link->ZreConnectLinks() && (output ? point->ZaddOutputLink(link) : point->ZaddInOutSourceLink(link));
        if (!added)
        {
            ZLogger::Zlog(ZLOG_ERROR, prefix + "Cannot Add link.");
            // Its destination point may hold it already: it lets go before the wire goes.
            link->ZdisconnectDestination();
            return;
        }
        // Ownership is given up only after the source point has accepted the wire. Releasing
        // earlier would leak it on a failed return; not releasing would destroy a wire still in
        // use.
        kept.release(); // the source point owns it again
        // The ends are read once before the loop, so each listener gets the same numbers even if
        // an earlier one altered the wire.
        const unsigned short sourceID = link->sourceComponentID, destinationID = link->destinationComponentID;
        const int sourceIndex = link->sourceIndex, destinationIndex = link->destinationIndex;
        zforEachIOListener(point,
                           [&](ZIOListener* listener)
                           {
                               if (output)
                                   listener->ZIONewOutputSourceLinkCreatedHandler(link, sourceID, sourceIndex,
                                                                                  destinationID, destinationIndex);
                               else
                                   listener->ZIONewInputAndOutputSourceLinkCreatedHandler(link, sourceID, sourceIndex,
                                                                                          destinationID,
                                                                                          destinationIndex);
                           });
        point->ZpropagateParentModifiedState(true);
        return;
    }
    ZLogger::Zlog(ZLOG_ERROR, "ZUndoableContainer::ZperformUndoAction: Invalid Action:" + juce::String((int) action));
}

// Forgets the whole history and destroys what it kept. Entries are popped one by one to fix the
// order of destruction. An open group's depth and flag are left alone, so a change recorded before
// its end goes into a new, unopened group.
void ZUndoableContainer::ZclearUndoBuffer()
{
    ZASSERT_MODEL_THREAD();
    // Newest first, and within a group its newest entry first.
    while (!undoGroups.empty())
    {
        auto& entries = undoGroups.back()->entries;
        while (!entries.empty())
            entries.pop_back();
        undoGroups.pop_back();
    }
    openedGroupCount = 0;
    changedGroup = nullptr;
    changedInGroup.clear();
    fieldsInGroup.clear();
    routesInGroup.clear();
}
