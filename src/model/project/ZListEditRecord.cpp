/*
 * Gives an edit of a list an undo record in a buffer that belongs to one of the list's ancestors.
 * The search climbs from the list to the nearest recorded holder and notes the steps back down.
 * The rows describing the edit are then wrapped so that they start at that holder and walk the
 * steps again whenever they are checked or restored. They are recorded before the change runs, and
 * afterwards the buffer is told to keep the changed ones.
 */
#include "model/project/ZListEditRecord.h"

#include "core/ZUniqueName.h"
#include "model/project/ZProjectContainer.h"
#include "model/project/ZProjectScheduleContainer.h"
#include "objects/ZNamedComponent.h"
#include "objects/ZUndoableContainer.h"

#include <vector>

namespace
{
// One step down from a holder: the project's own schedule, or a child by its component ID.
struct ZStep
{
    bool schedule = false;
    unsigned short componentID = 0;
};

using ZPath = std::vector<ZStep>;

// An empty path gives back the starting object; a step that meets the wrong type or finds no child
// ends the walk with null.
ZBaseObject* zfollow(ZBaseObject& from, const ZPath& path)
{
    ZBaseObject* at = &from;
    for (const auto& step : path)
    {
        if (step.schedule)
        {
            auto* project = dynamic_cast<ZProjectContainer*>(at);
            at = project != nullptr ? project->scheduler.get() : nullptr;
        }
        else
        {
            auto* container = dynamic_cast<ZBaseContainer*>(at);
            at = container != nullptr ? container->ZgetChildComponent(step.componentID) : nullptr;
        }
        if (at == nullptr)
            return nullptr;
    }
    return at;
}

struct ZHolder
{
    ZBaseObject* holder = nullptr;
    ZUndoableContainer* undo = nullptr;
    ZPath path;
};

// The nearest holder above the list whose edits a buffer records: an undoable container itself,
// or a child recorded in its container's buffer.
ZHolder zfindHolder(ZBaseObject& list)
{
    ZHolder found;
    ZBaseObject* child = &list;
    for (ZBaseObject* parent = list.container; parent != nullptr; child = parent, parent = parent->container)
    {
        ZStep step;
        auto* project = dynamic_cast<ZProjectContainer*>(parent);
        auto* container = dynamic_cast<ZBaseContainer*>(parent);
        // A step is accepted only if following it leads back to this very child. If the component
        // ID finds a different object, the search gives up, since undo would otherwise restore the
        // wrong one.
        if (project != nullptr && project->scheduler.get() == child)
            step.schedule = true;
        else if (container != nullptr && container->ZhasChild(child) &&
                 container->ZgetChildComponent(child->componentID) == child)
            step.componentID = child->componentID;
        else
            return {};
        // The climb goes up but the path is read downwards, so each step goes in front: a list
        // with ID 4 inside a child with ID 7 ends as 7, 4.
        found.path.insert(found.path.begin(), step);
        if (auto* own = parent->ZgetUndoBuffer(); own != nullptr && static_cast<ZBaseObject*>(own) == parent)
        {
            found.holder = parent;
            found.undo = own;
            return found;
        }
        auto* component = dynamic_cast<ZComponent*>(parent);
        if (component != nullptr && component->ZgetUndoSubject() == component)
            if (auto* undo = component->ZgetHoldingUndoBuffer())
            {
                found.holder = parent;
                found.undo = undo;
                return found;
            }
    }
    return {};
}

// Puts a row back on the list; a restored name goes back through its container's name set.
void zrestore(ZBaseObject& list, const std::function<void(ZBaseObject&)>& restore)
{
    auto* named = dynamic_cast<ZNamedComponent*>(&list);
    const juce::String before = named != nullptr ? named->name : juce::String();
    restore(list);
    if (named == nullptr || named->name == before || !named->ZisContainerChild())
        return;
    auto* container = dynamic_cast<ZBaseContainer*>(named->container);
    if (container != nullptr && container->uniqueNames != nullptr)
    {
        container->uniqueNames->ZreleaseName(before);
        container->uniqueNames->ZaddName(named->name);
    }
}

std::vector<ZBaseObject::ZKeptField> zreached(std::vector<ZBaseObject::ZKeptField> rows, const ZPath& path)
{
    std::vector<ZBaseObject::ZKeptField> out;
    out.reserve(rows.size());
    for (auto& row : rows)
    {
        ZBaseObject::ZKeptField reached;
        reached.attribute = row.attribute;
        // The path and the row's function are held by value because the row outlives this call. A
        // list that can no longer be reached counts as holding its value, which matches restore
        // doing nothing for it.
        reached.holds = [path, holds = std::move(row.holds)](const ZBaseObject& from)
        {
            auto* list = zfollow(const_cast<ZBaseObject&>(from), path);
            return list == nullptr || holds(*list);
        };
        reached.restore = [path, restore = std::move(row.restore)](ZBaseObject& from)
        {
            if (auto* list = zfollow(from, path))
                zrestore(*list, restore);
        };
        out.push_back(std::move(reached));
    }
    return out;
}
} // namespace

bool ZsetListProperty(ZComponent& list, ZorvanPropertyID id, juce::var& value, const std::function<bool()>& change)
{
    if (list.ZgetUndoSubject() == &list && list.ZgetHoldingUndoBuffer() != nullptr)
        return list.ZComponent::ZsetProperty(id, value);
    ZHolder holder = zfindHolder(list);
    // With no holder, or a list whose rows cannot be restored, the change still happens, only
    // without a record here.
    if (holder.undo == nullptr || !ZUndoableContainer::ZrestoresRows(list))
        return change();
    holder.undo->ZbeginUndoGroup();
    std::vector<ZBaseObject::ZKeptField> rows;
    const bool byRows = list.ZdescribeEdit(id, rows) == ZBaseObject::ZEditRecord::Rows;
    ZUndoableContainer::ZPendingRows pending;
    // The rows have to be recorded before the change runs, while the list still has its old
    // values.
    if (byRows)
        pending = holder.undo->ZrecordRows(*holder.holder, zreached(std::move(rows), holder.path));
    const bool changed = change();
    if (byRows)
        holder.undo->ZkeepChangedRows(*holder.holder, pending);
    holder.undo->ZendUndoGroup();
    return changed;
}
