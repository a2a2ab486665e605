#include "objects/ZUndoableContainer.h"

#include "core/ZLogger.h"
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
        undoBuffer.push_back(new ZUndoEntry { ZORVAN_UNDO_ADD, child, false });
    return true;
}

void ZUndoableContainer::ZremoveChild(ZBaseObject* child)
{
    if (!ZhasChild(child))
    {
        ZBaseContainer::ZremoveChild(child);
        return;
    }
    const bool record = !loading && !undoing;
    if (record)
        child->retained = true;
    ZBaseContainer::ZremoveChild(child);
    ZpropagateParentModifiedState(true);
    if (record)
    {
        ZpushUndoBufferStart();
        ZpushUndoBuffer(ZORVAN_UNDO_DELETE, child);
    }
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
    const juce::Array<ZBaseObject*> snapshot(children);
    zholdRenumbering();
    for (auto* child : snapshot)
        ZremoveChild(child);
    zreleaseRenumbering();
    ZclearUndoBuffer();
}

void ZUndoableContainer::ZpushUndoBufferStart()
{
    if (undoing || loading || multiObjectUndo)
        return;
    if (!undoBuffer.empty() && undoBuffer.back() != nullptr && undoBuffer.back()->action == ZORVAN_UNDO_GROUP_START)
        return;
    undoBuffer.push_back(new ZUndoEntry { ZORVAN_UNDO_GROUP_START, nullptr, false });
    if (++undoGroupCount > C_maxUndoGroups)
        ztrimUndoBuffer();
}

void ZUndoableContainer::zdeleteEntry(ZUndoEntry* entry)
{
    if (entry == nullptr)
        return;
    if (entry->owned && entry->object != nullptr && entry->object->retained)
        delete entry->object;
    delete entry;
}

void ZUndoableContainer::ztrimUndoBuffer()
{
    undoGroupCount = 0;
    for (auto* entry : undoBuffer)
        if (entry != nullptr && entry->action == ZORVAN_UNDO_GROUP_START)
            ++undoGroupCount;
    // The oldest group runs from the front up to the next group start; entries in front of
    // the first start belong to it too.
    while (undoGroupCount > C_maxUndoGroups && !undoBuffer.empty())
    {
        ZUndoEntry* first = undoBuffer.front();
        undoBuffer.pop_front();
        if (first != nullptr && first->action == ZORVAN_UNDO_GROUP_START)
            --undoGroupCount;
        zdeleteEntry(first);
        while (!undoBuffer.empty()
               && (undoBuffer.front() == nullptr || undoBuffer.front()->action != ZORVAN_UNDO_GROUP_START))
        {
            zdeleteEntry(undoBuffer.front());
            undoBuffer.pop_front();
        }
    }
}

void ZUndoableContainer::ZpushUndoBuffer(ZorvanUndoActionType action, ZBaseObject* object)
{
    if (undoing || loading)
        return;
    if (object == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZUndoableContainer::ZpushUndoBuffer: Trying to push in empty object. Ignored!");
        return;
    }
    if (action == ZORVAN_UNDO_ADD)
    {
        undoBuffer.push_back(new ZUndoEntry { ZORVAN_UNDO_ADD, object, false });
        return;
    }
    if (action == ZORVAN_UNDO_DELETE)
    {
        object->retained = true;
        undoBuffer.push_back(new ZUndoEntry { ZORVAN_UNDO_DELETE, object, true });
        return;
    }

    // A modification: only the state before the first of several successive changes counts.
    ZUndoEntry* newest = undoBuffer.empty() ? nullptr : undoBuffer.back();
    if (newest != nullptr && newest->action == ZORVAN_UNDO_MODIFY && newest->object != nullptr)
    {
        if (dynamic_cast<ZSizableComponent*>(object) != nullptr)
        {
            if (newest->object->componentID == object->componentID)
                return;
        }
        else if (auto* link = dynamic_cast<ZLink*>(object))
        {
            auto* saved = dynamic_cast<ZLink*>(newest->object);
            if (saved != nullptr && saved->sourceComponentID == link->sourceComponentID
                && saved->sourceIndex == link->sourceIndex
                && saved->destinationComponentID == link->destinationComponentID
                && saved->destinationIndex == link->destinationIndex)
                return;
        }
        else
        {
            ZLogger::Zlog(ZLOG_ERROR, "ZUndoableContainer::ZpushUndoBuffer: Unhandled object type! Abort push!");
            return;
        }
    }
    ZBaseObject* copy = ZObjectFactory::ZcreateObject(object->objectID, object->container, nullptr);
    if (copy == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZUndoableContainer::ZpushUndoBuffer: Error creating a copy of the object! Abort push!");
        return;
    }
    object->ZobjectClone(copy, false);
    copy->retained = true;
    undoBuffer.push_back(new ZUndoEntry { action, copy, true });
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
struct ZPoppedEntry
{
    ZorvanUndoActionType action;
    ZBaseObject* object;
    bool owned;
};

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
    undoing = true;
    znotifyUndo(true);

    while (!undoBuffer.empty() && (undoBuffer.back() == nullptr || undoBuffer.back()->action == ZORVAN_UNDO_GROUP_START))
    {
        ZUndoEntry* entry = undoBuffer.back();
        undoBuffer.pop_back();
        if (entry == nullptr)
        {
            ZLogger::Zlog(ZLOG_ERROR, "ZUndoableContainer::zpopUndoStart: Null undo entry detected");
            break;
        }
        undoGroupCount = juce::jmax(0, undoGroupCount - 1);
        delete entry;
    }

    std::vector<ZPoppedEntry> components;
    std::vector<ZPoppedEntry> links;
    while (!undoBuffer.empty())
    {
        ZUndoEntry* entry = undoBuffer.back();
        if (entry == nullptr)
        {
            undoBuffer.pop_back();
            ZLogger::Zlog(ZLOG_ERROR, "ZUndoableContainer::ZpopUndoBuffer: Null undo entry detected");
            break;
        }
        if (entry->action == ZORVAN_UNDO_GROUP_START)
            break;
        undoBuffer.pop_back();
        ZBaseObject* object = entry->object;
        const ZPoppedEntry popped { entry->action, object, entry->owned };
        delete entry;
        if (object == nullptr)
            continue;
        object->retained = false;
        if (dynamic_cast<ZSizableComponent*>(object) != nullptr)
            components.push_back(popped);
        else if (dynamic_cast<ZLink*>(object) != nullptr)
            links.push_back(popped);
        else
        {
            ZLogger::Zlog(ZLOG_ERROR, "ZUndoableContainer::ZperformUndoAction: Undo Pop operation. Unknown object type :"
                                          + juce::String(object->objectID));
            if (popped.owned)
                delete object;
        }
    }

    for (const auto& entry : components)
    {
        if (entry.action == ZORVAN_UNDO_ADD)
            continue;
        if (entry.action == ZORVAN_UNDO_DELETE)
        {
            if (!ZaddChild(entry.object))
                delete entry.object;
        }
        else if (entry.action == ZORVAN_UNDO_MODIFY)
        {
            auto* live = dynamic_cast<ZSizableComponent*>(ZgetChildComponent(entry.object->componentID));
            if (live != nullptr)
            {
                auto* named = dynamic_cast<ZNamedComponent*>(live);
                const juce::String nameBefore = named != nullptr ? named->name : juce::String();
                entry.object->ZobjectClone(live, false);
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
                ZLogger::Zlog(ZLOG_ERROR, "ZUndoableContainer::ZperformUndoAction: Cannot obtain object to undo. Object ID:"
                                              + juce::String((unsigned int) entry.object->componentID));
            }
            delete entry.object;
        }
        else
        {
            ZLogger::Zlog(ZLOG_ERROR, "ZUndoableContainer::ZperformUndoAction: Invalid Action:"
                                          + juce::String((int) entry.action));
        }
    }

    for (const auto& entry : links)
        zundoLink(entry.action, static_cast<ZLink*>(dynamic_cast<ZLink*>(entry.object)));

    zholdRenumbering();  // step 7 renumbers once
    for (const auto& entry : components)
    {
        if (entry.action == ZORVAN_UNDO_ADD)
            ZremoveChild(entry.object);
        else if (entry.action != ZORVAN_UNDO_MODIFY && entry.action != ZORVAN_UNDO_DELETE)
            ZLogger::Zlog(ZLOG_ERROR, "ZUndoableContainer::ZperformUndoAction: Invalid Action:"
                                          + juce::String((int) entry.action));
    }

    renumberPending = false;  // step 7 renumbers
    zreleaseRenumbering();

    znotifyUndo(false);
    undoing = false;
    ZreArrangeChildDisplayOrder();
}

void ZUndoableContainer::zundoLink(ZorvanUndoActionType action, ZLink* link)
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
            ZLogger::Zlog(ZLOG_ERROR, "ZUndoableContainer::ZperformUndoAction: Error deleting link object. Inavlid IO type. Abort undo");
            return;
        }
        const bool output = point->ZisOutput();
        link->ZdisconnectComponent();
        zforEachIOListener(point, [link, output](ZIOListener* listener) {
            if (output)
                listener->ZIOOutputSourceLinkDeletedHandler(link);
            else
                listener->ZIOInputAndOutputSourceLinkDeletedHandler(link);
        });
        point->ZpropagateParentModifiedState(true);
        if (!link->retained)
            delete link;
        return;
    }
    if (action == ZORVAN_UNDO_MODIFY)
    {
        if (point == nullptr)
            ZLogger::Zlog(ZLOG_ERROR, "ZUndoableContainer::ZperformUndoAction: Error modify link object. Abort undo");
        else if (!point->ZisOutput() && !point->ZisInOut())
            ZLogger::Zlog(ZLOG_ERROR, "ZUndoableContainer::ZperformUndoAction: Error modify link object. Inavlid IO type. Abort undo");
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
                    if (liveLink != nullptr && liveLink->destinationComponentID == link->destinationComponentID
                        && liveLink->destinationIndex == link->destinationIndex)
                    {
                        link->ZobjectClone(liveLink, false);
                        liveLink->sendChangeMessage();
                        applied = true;
                        break;
                    }
                }
            }
        }
        delete link;
        return;
    }
    if (action == ZORVAN_UNDO_DELETE)
    {
        if (point == nullptr)
        {
            ZLogger::Zlog(ZLOG_ERROR, "ZUndoableContainer::ZperformUndoAction: Error add link object. Abort undo");
            delete link;
            return;
        }
        if (!point->ZisOutput() && !point->ZisInOut())
        {
            ZLogger::Zlog(ZLOG_ERROR, "ZUndoableContainer::ZperformUndoAction: Error add link object. Inavlid IO type. Abort undo");
            delete link;
            return;
        }
        const bool output = point->ZisOutput();
        const juce::String prefix = output ? "ZIO::ZreConnectRemovedOutputLink: " : "ZIO::ZreConnectRemovedInputAndOutputLink: ";
        auto* owner = point->ZgetParentComponent();
        if (owner == nullptr || link->sourceComponentID != owner->componentID)
        {
            ZLogger::Zlog(ZLOG_ERROR, prefix + "Cannot Add link. Unexpected Comp ID ");
            return;
        }
        const bool added = link->ZreConnectLinks() && (output ? point->ZaddOutputLink(link) : point->ZaddInOutSourceLink(link));
        if (!added)
        {
            ZLogger::Zlog(ZLOG_ERROR, prefix + "Cannot Add link.");
            return;
        }
        const unsigned short sourceID = link->sourceComponentID, destinationID = link->destinationComponentID;
        const int sourceIndex = link->sourceIndex, destinationIndex = link->destinationIndex;
        zforEachIOListener(point, [&](ZIOListener* listener) {
            if (output)
                listener->ZIONewOutputSourceLinkCreatedHandler(link, sourceID, sourceIndex, destinationID, destinationIndex);
            else
                listener->ZIONewInputAndOutputSourceLinkCreatedHandler(link, sourceID, sourceIndex, destinationID,
                                                                       destinationIndex);
        });
        point->ZpropagateParentModifiedState(true);
        return;
    }
    ZLogger::Zlog(ZLOG_ERROR, "ZUndoableContainer::ZperformUndoAction: Invalid Action:" + juce::String((int) action));
}

void ZUndoableContainer::ZclearUndoBuffer()
{
    while (!undoBuffer.empty())
    {
        ZUndoEntry* entry = undoBuffer.back();
        undoBuffer.pop_back();
        zdeleteEntry(entry);
    }
    undoGroupCount = 0;
}
