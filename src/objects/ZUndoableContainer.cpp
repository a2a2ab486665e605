#include "objects/ZUndoableContainer.h"

#include "core/ZLogger.h"
#include "core/ZThreadRules.h"
#include "core/ZUniqueName.h"
#include "objects/ZConnectivityComponent.h"
#include "objects/ZIO.h"
#include "objects/ZLink.h"
#include "objects/ZObjectFactory.h"

#include <vector>

ZUndoableContainer::ZUndoableContainer() = default;

ZUndoableContainer::~ZUndoableContainer()
{
    ZclearUndoBuffer();
    undoing = false;
}

bool ZUndoableContainer::ZaddChild(ZBaseObject* child)
{
    if (!ZBaseContainer::ZaddChild(child))
    {
        ZpushUndoBufferStart();
        if (child == nullptr && !loading && !undoing)
            ZLogger::Zlog(ZLOG_ERROR, "ZUndoableContainer::ZpushUndoBuffer: Trying to push in empty object. Ignored!");
        return false;
    }
    ZpropagateParentModifiedState(true);
    ZpushUndoBufferStart();
    if (!loading && !undoing)
        zrecord(ZORVAN_UNDO_ADD, child, nullptr);
    return true;
}

std::unique_ptr<ZBaseObject> ZUndoableContainer::ZremoveChild(ZBaseObject* child)
{
    if (!ZhasChild(child))
        return ZBaseContainer::ZremoveChild(child);
    const bool record = !loading && !undoing;
    auto removed = ZBaseContainer::ZremoveChild(child);
    ZpropagateParentModifiedState(true);
    if (record)
    {
        ZpushUndoBufferStart();
        ZpushUndoBuffer(ZORVAN_UNDO_DELETE, removed.release());
    }
    return removed;
}

void ZUndoableContainer::ZremoveChildren(const juce::Array<ZBaseObject*>& toRemove)
{
    ZpushUndoBufferStart();
    const bool wasMultiObject = multiObjectUndo;
    multiObjectUndo = true;
    ZNamedContainer::ZremoveChildren(toRemove);
    multiObjectUndo = wasMultiObject;
}

void ZUndoableContainer::ZclearContainer()
{
    ZASSERT_MODEL_THREAD();
    const juce::Array<ZBaseObject*> snapshot(ZgetChildList());
    zholdRenumbering();
    for (auto* child : snapshot)
        ZremoveChild(child);
    zreleaseRenumbering();
    ZclearUndoBuffer();
}

void ZUndoableContainer::ZpushUndoBufferStart()
{
    ZASSERT_MODEL_THREAD();
    if (undoing || loading || multiObjectUndo)
        return;
    if (!undoGroups.empty() && undoGroups.back()->entries.empty())
        return;
    undoGroups.push_back(std::make_unique<ZUndoGroup>(true));
    if (++openedGroupCount > C_maxUndoGroups)
        ztrimUndoBuffer();
}

void ZUndoableContainer::zrecord(ZorvanUndoActionType action, ZBaseObject* live, std::unique_ptr<ZBaseObject> kept)
{
    if (undoGroups.empty())
        undoGroups.push_back(std::make_unique<ZUndoGroup>(false));
    if (kept != nullptr)
        keptObjects.insert(kept.get());
    undoGroups.back()->entries.push_back(ZUndoEntry{action, live, std::move(kept)});
}

void ZUndoableContainer::zforget(const ZUndoEntry& entry)
{
    if (entry.kept != nullptr)
        keptObjects.erase(entry.kept.get());
}

void ZUndoableContainer::ztrimUndoBuffer()
{
    // Oldest first, and within a group its oldest entry first.
    while (openedGroupCount > C_maxUndoGroups && !undoGroups.empty())
    {
        auto group = std::move(undoGroups.front());
        undoGroups.pop_front();
        if (group->opened)
            --openedGroupCount;
        for (auto& entry : group->entries)
        {
            zforget(entry);
            entry.kept.reset();
        }
    }
}

void ZUndoableContainer::ZpushUndoBuffer(ZorvanUndoActionType action, ZBaseObject* object)
{
    ZASSERT_MODEL_THREAD();
    if (undoing || loading)
        return;
    if (object == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZUndoableContainer::ZpushUndoBuffer: Trying to push in empty object. Ignored!");
        return;
    }
    if (action == ZORVAN_UNDO_ADD)
    {
        zrecord(ZORVAN_UNDO_ADD, object, nullptr);
        return;
    }
    if (action == ZORVAN_UNDO_DELETE)
    {
        // An object the buffer already owns is recorded again without a second owner.
        if (ZholdsObject(object))
            zrecord(ZORVAN_UNDO_DELETE, object, nullptr);
        else
            zrecord(ZORVAN_UNDO_DELETE, nullptr, std::unique_ptr<ZBaseObject>(object));
        return;
    }

    // A modification: only the state before the first of several successive changes counts.
    const ZUndoEntry* newest =
        undoGroups.empty() || undoGroups.back()->entries.empty() ? nullptr : &undoGroups.back()->entries.back();
    if (newest != nullptr && newest->action == ZORVAN_UNDO_MODIFY && newest->object() != nullptr)
    {
        if (dynamic_cast<ZSizableComponent*>(object) != nullptr)
        {
            if (newest->object()->componentID == object->componentID)
                return;
        }
        else if (auto* link = dynamic_cast<ZLink*>(object))
        {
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
    std::unique_ptr<ZBaseObject> copy(ZObjectFactory::ZcreateObject(object->objectID, object->container, nullptr));
    if (copy == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZUndoableContainer::ZpushUndoBuffer: Error creating a copy of the object! Abort push!");
        return;
    }
    object->ZobjectClone(copy.get(), false);
    zrecord(action, nullptr, std::move(copy));
}

void ZUndoableContainer::znotifyUndo(bool start)
{
    for (int i = containerListeners.size(); --i >= 0;)
    {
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

void ZUndoableContainer::ZperformUndoAction()
{
    ZASSERT_MODEL_THREAD();
    undoing = true;
    znotifyUndo(true);

    // An undone group stays, empty, until the next undo.
    while (!undoGroups.empty() && undoGroups.back()->entries.empty())
    {
        if (undoGroups.back()->opened)
            openedGroupCount = juce::jmax(0, openedGroupCount - 1);
        undoGroups.pop_back();
    }

    std::vector<ZUndoEntry> components;
    std::vector<ZUndoEntry> links;
    if (!undoGroups.empty())
    {
        auto& entries = undoGroups.back()->entries;
        while (!entries.empty())
        {
            ZUndoEntry entry = std::move(entries.back());
            entries.pop_back();
            zforget(entry);
            ZBaseObject* object = entry.object();
            if (dynamic_cast<ZSizableComponent*>(object) != nullptr)
                components.push_back(std::move(entry));
            else if (dynamic_cast<ZLink*>(object) != nullptr)
                links.push_back(std::move(entry));
            else
                ZLogger::Zlog(ZLOG_ERROR,
                              "ZUndoableContainer::ZperformUndoAction: Undo Pop operation. Unknown object type :" +
                                  juce::String(object->objectID));
        }
        // A group that was never opened has no start to keep.
        if (!undoGroups.back()->opened)
            undoGroups.pop_back();
    }

    for (auto& entry : components)
    {
        ZBaseObject* object = entry.object();
        if (entry.action == ZORVAN_UNDO_ADD)
            continue;
        if (entry.action == ZORVAN_UNDO_DELETE)
        {
            // Back in the container, which owns it again; refused, it goes.
            if (ZaddChild(object))
                entry.kept.release();
            else
                entry.kept.reset();
        }
        else if (entry.action == ZORVAN_UNDO_MODIFY)
        {
            auto* live = dynamic_cast<ZSizableComponent*>(ZgetChildComponent(object->componentID));
            if (live != nullptr)
            {
                auto* named = dynamic_cast<ZNamedComponent*>(live);
                const juce::String nameBefore = named != nullptr ? named->name : juce::String();
                object->ZobjectClone(live, false);
                // A restored name goes back through the name set, so that it stays true.
                if (named != nullptr && uniqueNames != nullptr && named->name != nameBefore)
                {
                    uniqueNames->ZreleaseName(nameBefore);
                    named->ZsetName(ZobtainAvailableName(named->name));
                    uniqueNames->ZaddName(named->name);
                }
                live->sendChangeMessage();
            }
            else
            {
                ZLogger::Zlog(ZLOG_ERROR,
                              "ZUndoableContainer::ZperformUndoAction: Cannot obtain object to undo. Object ID:" +
                                  juce::String((unsigned int) object->componentID));
            }
            entry.kept.reset();
        }
        else
        {
            ZLogger::Zlog(ZLOG_ERROR,
                          "ZUndoableContainer::ZperformUndoAction: Invalid Action:" + juce::String((int) entry.action));
        }
    }
    for (auto& entry : links)
    {
        auto* link = dynamic_cast<ZLink*>(entry.object());
        zundoLink(entry.action, link, std::move(entry.kept));
    }

    zholdRenumbering(); // step 7 renumbers once
    for (const auto& entry : components)
    {
        if (entry.action == ZORVAN_UNDO_ADD)
            ZremoveChild(entry.object());
        else if (entry.action != ZORVAN_UNDO_MODIFY && entry.action != ZORVAN_UNDO_DELETE)
            ZLogger::Zlog(ZLOG_ERROR,
                          "ZUndoableContainer::ZperformUndoAction: Invalid Action:" + juce::String((int) entry.action));
    }

    renumberPending = false; // step 7 renumbers
    zreleaseRenumbering();

    znotifyUndo(false);
    undoing = false;
    ZreArrangeChildDisplayOrder();
}

void ZUndoableContainer::zundoLink(ZorvanUndoActionType action, ZLink* link, std::unique_ptr<ZBaseObject> kept)
{
    ZIO* point = link->ZreObtainSourceIOObject();
    if (action == ZORVAN_UNDO_ADD)
    {
        if (point == nullptr)
        {
            ZLogger::Zlog(ZLOG_ERROR, "ZUndoableContainer::ZperformUndoAction: Error delete link object. Abort undo");
            return;
        }
        if (!point->ZisOutput() && !point->ZisInOut())
        {
            ZLogger::Zlog(
                ZLOG_ERROR,
                "ZUndoableContainer::ZperformUndoAction: Error deleting link object. Inavlid IO type. Abort undo");
            return;
        }
        const bool output = point->ZisOutput();
        link->ZdisconnectComponent();
        zforEachIOListener(point,
                           [link, output](ZIOListener* listener)
                           {
                               if (output)
                                   listener->ZIOOutputSourceLinkDeletedHandler(link);
                               else
                                   listener->ZIOInputAndOutputSourceLinkDeletedHandler(link);
                           });
        point->ZpropagateParentModifiedState(true);
        // Off both its points, the wire has no owner left unless the buffer keeps it.
        if (!ZholdsObject(link))
        {
            const std::unique_ptr<ZLink> detached(link);
        }
        return;
    }
    if (action == ZORVAN_UNDO_MODIFY)
    {
        if (point == nullptr)
            ZLogger::Zlog(ZLOG_ERROR, "ZUndoableContainer::ZperformUndoAction: Error modify link object. Abort undo");
        else if (!point->ZisOutput() && !point->ZisInOut())
            ZLogger::Zlog(
                ZLOG_ERROR,
                "ZUndoableContainer::ZperformUndoAction: Error modify link object. Inavlid IO type. Abort undo");
        else
        {
            const bool output = point->ZisOutput();
            bool applied = false;
            for (auto* child : children)
            {
                auto* component = dynamic_cast<ZConnectivityComponent*>(child);
                if (applied || component == nullptr || component->componentID != link->sourceComponentID)
                    continue;
                const auto& points = output ? component->outputPoints : component->inputPoints;
                const int count = output ? component->numOutputPoints : component->numInputPoints;
                const int index = link->sourceIndex;
                if (index < 0 || index > count || index >= points.size())
                    continue;
                ZIO* livePoint = points.getUnchecked(index);
                if (livePoint == nullptr || (output ? !livePoint->ZisOutput() : !livePoint->ZisInOut()))
                    continue;
                for (auto* candidate : (output ? livePoint->outputLinks : livePoint->inOutSourceLinks))
                {
                    auto* liveLink = dynamic_cast<ZLink*>(candidate);
                    if (liveLink != nullptr && liveLink->destinationComponentID == link->destinationComponentID &&
                        liveLink->destinationIndex == link->destinationIndex)
                    {
                        link->ZobjectClone(liveLink, false);
                        liveLink->sendChangeMessage();
                        applied = true;
                        break;
                    }
                }
            }
        }
        return; // the copy goes with kept
    }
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
        if (owner == nullptr || link->sourceComponentID != owner->componentID)
        {
            ZLogger::Zlog(ZLOG_ERROR, prefix + "Cannot Add link. Unexpected Comp ID ");
            return;
        }
        const bool added =
            link->ZreConnectLinks() && (output ? point->ZaddOutputLink(link) : point->ZaddInOutSourceLink(link));
        if (!added)
        {
            ZLogger::Zlog(ZLOG_ERROR, prefix + "Cannot Add link.");
            // Its destination point may hold it already.
            kept.release();
            return;
        }
        kept.release(); // the source point owns it again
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

void ZUndoableContainer::ZclearUndoBuffer()
{
    ZASSERT_MODEL_THREAD();
    // Newest first, and within a group its newest entry first.
    while (!undoGroups.empty())
    {
        auto& entries = undoGroups.back()->entries;
        while (!entries.empty())
        {
            zforget(entries.back());
            entries.pop_back();
        }
        undoGroups.pop_back();
    }
    openedGroupCount = 0;
    keptObjects.clear();
}
