/*
 * Owns a container's children and keeps the child list, the ID map, the ID and name registers and
 * the display orders in step with one another. Children come in through ZaddChild, also when
 * loaded from XML or cloned, and leave through ZremoveChild or the batch path of
 * ZdeleteChildrenAtOnce; the destructor takes a shorter way that tells no listener. Loading and
 * cloning add the children first and connect links afterwards, since a link may name a child that
 * comes later. ZremoveChildren holds the renumbering, which leaves empty slots in the list until
 * the hold ends.
 */
#include "objects/ZBaseContainer.h"

#include "core/ZClassCast.h"
#include "core/ZLogger.h"
#include "core/ZThreadRules.h"
#include "core/ZUnique32BitID.h"
#include "core/ZUniqueName.h"
#include "core/ZXMLAttributes.h"
#include "objects/ZComponentEditingAttributes.h"
#include "objects/ZConnectivityComponent.h"
#include "objects/ZDxfDocWriter.h"
#include "objects/ZIO.h"
#include "objects/ZNamedComponent.h"
#include "objects/ZObjectFactory.h"
#include "objects/ZTreeGeneration.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace
{
// One counter for the whole process, not one per container. Relaxed access is enough for a bare
// number, but it orders no other memory: a changed value does not publish the tree to another
// thread.
std::atomic<uint64_t> treeGeneration{0};

// Containers reading now with dropReadChildElements passed on by their parent container.
thread_local int t_passedDrops = 0;

ZBaseContainer* zcontainerSideOf(ZBaseObject* child)
{
    // A component answers from the answers kept per class; anything else by the cast.
    auto* sizable = ZcastByClass<ZSizableComponent>(child);
    return sizable != nullptr ? sizable->ZgetContainerSide() : dynamic_cast<ZBaseContainer*>(child);
}

// Adding or removing a child that is no container leaves the counter alone, so answers that depend
// only on which containers hold which stay valid.
void zadvanceIfContainer(ZBaseObject* child)
{
    if (zcontainerSideOf(child) != nullptr)
        ZadvanceContainerTreeGeneration();
}
} // namespace

// A caller keeps the value next to what it worked out from the tree; a different value later means
// that its answer has to be worked out again.
uint64_t ZcontainerTreeGeneration()
{
    return treeGeneration.load(std::memory_order_relaxed);
}

void ZadvanceContainerTreeGeneration()
{
    treeGeneration.fetch_add(1, std::memory_order_relaxed);
}

// ---------------------------------------------------------------------------------------
// Container base

ZBaseContainer::ZBaseContainer() = default;

ZBaseContainer::~ZBaseContainer()
{
    // Advanced before the children go, so that an answer kept from before is already out of date
    // while they are being destroyed.
    ZadvanceContainerTreeGeneration();
    // The children go first because their destructors may still reach the registers and lists
    // released below. No ZchildRemovedHandler is called on this path, so a listener cannot count
    // on hearing of each child's end.
    zdeleteChildren();
    editingAttributes.reset();
    removalListeners.clear();
    unique32BitIDs.reset();
    uniqueNames.reset();
    componentIDs.Zclear();
    containerListeners.clear();
}

void ZBaseContainer::zdeleteChildren()
{
    // Children may still look at their siblings and their container while they go: each
    // leaves its slot (emptied, closed at the end) and the map before it is destroyed.
    for (int i = 0; i < children.size(); ++i)
    {
        std::unique_ptr<ZBaseObject> child(children.getUnchecked(i));
        // The false keeps the list from deleting the object, which the local pointer now owns and
        // destroys at the end of this pass.
        children.set(i, nullptr, false);
        if (child == nullptr)
            continue;
        if (zchildByID((short) child->componentID) == child.get())
            zsetChildByID((short) child->componentID, nullptr);
        childMapKeys.erase(child.get());
    }
    children.clear(false);
    childByID.clear();
    childMapKeys.clear();
}

// The hash lookup answers for most children; the scan of the list finds one that got no map entry
// because its key was taken. Only addresses are compared and nothing is read through the pointer.
bool ZBaseContainer::ZhasChild(const ZBaseObject* object) const
{
    return object != nullptr && (childMapKeys.count(object) > 0 || children.contains(object));
}

// The copy stays as it is while children come and go. During a renumbering hold it can contain
// null entries, one for each slot emptied so far.
juce::Array<ZBaseObject*> ZBaseContainer::ZgetChildList() const
{
    juce::Array<ZBaseObject*> list;
    list.addArray(children.begin(), children.size());
    return list;
}

ZBaseObject* ZBaseContainer::ZgetContainerObject()
{
    return dynamic_cast<ZBaseObject*>(this);
}

// Each register asked for is made new and empty: names and IDs of children already held are not
// entered, so install the registers before adding children.
bool ZBaseContainer::ZinstallRegisters(ZBaseObject* object, uint32_t registers)
{
    auto* containerSide = dynamic_cast<ZBaseContainer*>(object);
    if (containerSide == nullptr)
        return false;
    if ((registers & Z_REGISTERS_NAMES) != 0)
        containerSide->uniqueNames = std::make_unique<ZUniqueName>();
    if ((registers & Z_REGISTERS_IDS) != 0)
        containerSide->unique32BitIDs = std::make_unique<ZUnique32BitID>();
    return true;
}

void ZBaseContainer::znotifyChildAdded(ZBaseObject* child)
{
    // Walks backwards and limits the index again on each pass, because a handler may remove
    // listeners. If the handler at index 2 empties the list, i becomes min(1, -1) = -1 and the
    // loop ends.
    for (int i = containerListeners.size(); --i >= 0;)
    {
        i = juce::jmin(i, containerListeners.size() - 1);
        if (i < 0)
            break;
        if (auto* listener = containerListeners.getUnchecked(i))
            listener->ZchildAddedHandler(child);
    }
}

// The child has left the list and the map by now but is still alive, as the caller holds it in a
// unique_ptr until the handlers return.
void ZBaseContainer::znotifyChildRemoved(ZBaseObject* child)
{
    for (int i = removalListeners.size(); --i >= 0;)
    {
        i = juce::jmin(i, removalListeners.size() - 1);
        if (i < 0)
            break;
        if (auto* listener = removalListeners.getUnchecked(i))
            listener->ZchildRemovedHandler(child);
    }
}

// Takes ownership in every case: when the result is false the child is destroyed on return, and a
// raw pointer the caller kept to it is dead. Listeners are told last, when ID, name, map, list and
// display order are all settled.
bool ZBaseContainer::ZaddChild(std::unique_ptr<ZBaseObject> owned)
{
    auto* child = owned.get();
    ZASSERT_MODEL_THREAD();
    if (child == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZBaseContainer::ZaddChild: trying to add null child");
        return false;
    }
    // The component ID first: when none is left the child is refused before anything changes.
    if (child->componentID == 0)
    {
        const unsigned short id = componentIDs.ZnextID(child);
        if (id == 0)
        {
            ZLogger::Zlog(ZLOG_ERROR, "ZBaseContainer::ZaddChild: no component ID left. Child not added");
            return false;
        }
        child->componentID = id;
    }
    else if (!componentIDs.ZregisterID(child->componentID, child))
    {
        // Two children never share an ID: the newcomer gets a free one.
        ZLogger::Zlog(ZLOG_ERROR, "ZBaseContainer::ZaddChild: duplicate child compID. Cannot add to ID list :" +
                                      juce::String((unsigned int) child->componentID));
        const unsigned short id = componentIDs.ZnextID(child);
        if (id == 0)
        {
            ZLogger::Zlog(ZLOG_ERROR, "ZBaseContainer::ZaddChild: no component ID left. Child not added");
            return false;
        }
        child->componentID = id;
    }

    if (uniqueNames != nullptr)
    {
        if (auto* named = dynamic_cast<ZNamedComponent*>(child))
        {
            // With keepAddedNames a child keeps its name even when a sibling has the same one, and
            // the name is entered once. Otherwise the newcomer is renamed until its name is free,
            // so the name may differ after this call.
            if (keepAddedNames)
            {
                if (!uniqueNames->ZisNameUsed(named->name))
                    uniqueNames->ZaddName(named->name);
            }
            else
            {
                juce::String newName = named->name;
                while (uniqueNames->ZisNameUsed(newName))
                    newName = uniqueNames->ZgenerateName(newName);
                named->ZsetName(newName);
                uniqueNames->ZaddName(newName);
            }
        }
    }

    // The map is keyed by the signed form of the ID: 40000 becomes -25536. Lookups make the same
    // cast, so the sign does no harm. The key is also remembered per child, so that removal finds
    // the right slot even if componentID has changed since.
    const short key = (short) child->componentID;
    if (zchildByID(key) != nullptr)
        ZLogger::Zlog(ZLOG_ERROR, "ZBaseContainer::ZaddChild: duplicate child compID :" +
                                      juce::String((unsigned int) child->componentID));
    else
    {
        zsetChildByID(key, child);
        childMapKeys[child] = key;
    }

    children.add(std::move(owned));
    zadvanceIfContainer(child);
    // Appending moves no other child, so the positions noted at the start of the hold stay right
    // and only the new one is added.
    if (renumberHold > 0)
        heldPositions[child] = children.size() - 1;

    // A negative order means none was given. With the largest at 4 the child gets 5; a child that
    // arrives with 9 keeps it, and the next one without an order gets 10.
    if (child->displayOrder < 0)
    {
        // A file may hold the largest order there is; later children then share it.
        if (largestDisplayOrder < std::numeric_limits<int>::max())
            ++largestDisplayOrder;
        child->displayOrder = largestDisplayOrder;
    }
    else if (child->displayOrder > largestDisplayOrder)
        largestDisplayOrder = child->displayOrder;
    if (auto* sizable = ZcastByClass<ZSizableComponent>(child))
        sizable->ZsetContainerChild(true);

    znotifyChildAdded(child);
    return true;
}

// Hands the child back to the caller, who then owns it; an empty pointer means that it was null or
// not a child here.
std::unique_ptr<ZBaseObject> ZBaseContainer::ZremoveChild(ZBaseObject* child)
{
    ZASSERT_MODEL_THREAD();
    if (child == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZBaseContainer::ZremoveChild: trying to remove null child");
        return {};
    }
    if (!ZhasChild(child))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZBaseContainer::ZremoveChild: object is not a child of the container");
        return {};
    }
    if (auto* sizable = dynamic_cast<ZSizableComponent*>(child))
    {
        // Disconnecting comes first, while the child still has its ID, its map entry and its place
        // in the list, by which the other ends of its links can be found.
        sizable->ZdisconnectComponent();
        sizable->ZsetContainerChild(false);
    }
    if (uniqueNames != nullptr)
        if (auto* named = dynamic_cast<ZNamedComponent*>(child))
            uniqueNames->ZreleaseName(named->name);

    // The ID goes back to the allocator only when it was this child's.
    if (componentIDs.ZgetOwner(child->componentID) == child || child->componentID == 0)
        componentIDs.ZreleaseID(child->componentID);

    // Uses the key noted when the child was added, and empties the map slot only if it still holds
    // this child.
    const auto entry = childMapKeys.find(child);
    if (entry != childMapKeys.end())
    {
        if (zchildByID(entry->second) == child)
            zsetChildByID(entry->second, nullptr);
        childMapKeys.erase(entry);
    }

    // A container never holds one object twice.
    std::unique_ptr<ZBaseObject> removed(child);
    zadvanceIfContainer(child);
    // The noted position is trusted only after checking that the slot still holds this child;
    // otherwise the list is searched from the start.
    const auto held = heldPositions.find(child);
    if (held != heldPositions.end() && held->second < children.size() && children.getUnchecked(held->second) == child)
    {
        // The slot is emptied and not closed, so the positions noted for the other children stay
        // right. zreleaseRenumbering closes the gaps.
        children.set(held->second, nullptr, false);
        heldPositions.erase(held);
        heldGaps = true;
    }
    else
    {
        // The returned pointer can be dropped because "removed" already owns the child. Closing
        // the slot moves the later children down by one, so during a hold all positions are noted
        // afresh.
        children.removeAndReturn(children.indexOf(child));
        if (renumberHold > 0)
        {
            heldPositions.clear();
            for (int i = 0; i < children.size(); ++i)
                heldPositions[children.getUnchecked(i)] = i;
        }
    }
    // Renumbering goes through all children, so during a hold it is only marked as due and is done
    // once at the end. Until then the display orders have gaps.
    if (renumberHold > 0)
        renumberPending = true;
    else
        ZreArrangeChildDisplayOrder();
    znotifyChildRemoved(child);
    return removed;
}

// An unknown ID gives an empty pointer and no log entry, unlike the overload that takes the
// object.
std::unique_ptr<ZBaseObject> ZBaseContainer::ZremoveChild(unsigned short componentID)
{
    if (auto* child = zchildByID((short) componentID))
        return ZremoveChild(child);
    return {};
}

void ZBaseContainer::ZdeleteChild(ZBaseObject* child)
{
    ZASSERT_MODEL_THREAD();
    if (!ZhasChild(child))
    {
        ZremoveChild(child); // logs why
        return;
    }
    // The place must be worked out before the removal, after which the index is lost. Deleting A
    // and C from A, B, C under one hold gives places 0 and 2 with one batch number; two separate
    // calls give 0 and 1 with two batch numbers, since C has moved down by then.
    ZDeletedPlace place;
    const auto held = renumberHold > 0 ? heldPositions.find(child) : heldPositions.end();
    if (held != heldPositions.end() && held->second < children.size() && children.getUnchecked(held->second) == child)
        place = {held->second, deletionBatch};
    else
        place = {children.indexOf(child), ++deletionBatch};
    // The removal and the handing over of the deleted child lie in one undo group, with whatever
    // disconnecting the child records there.
    ZbeginUndoGroup();
    zdisposeDeleted(ZremoveChild(child), place);
    ZendUndoGroup();
}

void ZBaseContainer::ZdeleteChild(unsigned short componentID)
{
    if (auto* child = zchildByID((short) componentID))
        ZdeleteChild(child);
}

// Deletes the children through ZdeleteChild and does not hand them back, in spite of the name. It
// works on a copy because a deletion may change the caller's array. A pointer that is not a child
// is logged and passed over.
void ZBaseContainer::ZremoveChildren(const juce::Array<ZBaseObject*>& toRemove)
{
    ZASSERT_MODEL_THREAD();
    const juce::Array<ZBaseObject*> snapshot(toRemove);
    zholdRenumbering();
    for (auto* child : snapshot)
        ZdeleteChild(child);
    zreleaseRenumbering();
}

// Does the disconnecting that ZremoveChild does on the single path; the batch loop does not repeat
// it.
void ZBaseContainer::zbeforeBatchRemoval(ZBaseObject& child)
{
    if (auto* sizable = dynamic_cast<ZSizableComponent*>(&child))
        sizable->ZdisconnectComponent();
}

// Removes many children with one rebuild of the list and one renumbering instead of one for each
// child. First all are disconnected, then all leave the registers and the list, and only then are
// listeners told, so a handler never sees a half-removed batch.
void ZBaseContainer::ZdeleteChildrenAtOnce(const juce::Array<ZBaseObject*>& toDelete)
{
    ZASSERT_MODEL_THREAD();
    ZbeginUndoGroup();
    if (!ZdeletesInOneBatch() || renumberHold > 0)
    {
        // Asks again before each deletion, because an earlier one may have taken a later child
        // with it; such a child is passed over without a log entry. Duplicates in the list are
        // passed over the same way.
        for (auto* child : juce::Array<ZBaseObject*>(toDelete))
            if (ZhasChild(child))
                ZdeleteChild(child);
        ZendUndoGroup();
        return;
    }
    // The set drops duplicates and the vector keeps the caller's order, in which the children are
    // later announced.
    std::unordered_set<const ZBaseObject*> leaving;
    std::vector<ZBaseObject*> order;
    for (auto* child : toDelete)
        if (ZhasChild(child) && leaving.insert(child).second)
            order.push_back(child);
    // While every child is still listed: what each removal does to the rest of the design.
    for (auto* child : order)
        zbeforeBatchRemoval(*child);
    // No other code from here to the announcements: out of the registers, the map and the list.
    std::unordered_map<const ZBaseObject*, int> places;
    std::vector<ZBaseObject*> staying;
    staying.reserve((size_t) children.size());
    // Positions are taken only now, since zbeforeBatchRemoval may have changed the list. They are
    // the positions before any child of the batch leaves, so children 1 and 3 keep places 1 and 3.
    for (int i = 0; i < children.size(); ++i)
    {
        auto* child = children.getUnchecked(i);
        if (leaving.count(child) > 0)
            places.emplace(child, i);
        else
            staying.push_back(child);
    }
    std::vector<ZBaseObject*> removed;
    removed.reserve(order.size());
    for (auto* child : order)
    {
        if (places.count(child) == 0)
            continue; // no longer a child
        if (auto* sizable = dynamic_cast<ZSizableComponent*>(child))
            sizable->ZsetContainerChild(false);
        if (uniqueNames != nullptr)
            if (auto* named = dynamic_cast<ZNamedComponent*>(child))
                uniqueNames->ZreleaseName(named->name);
        if (componentIDs.ZgetOwner(child->componentID) == child || child->componentID == 0)
            componentIDs.ZreleaseID(child->componentID);
        const auto entry = childMapKeys.find(child);
        if (entry != childMapKeys.end())
        {
            if (zchildByID(entry->second) == child)
                zsetChildByID(entry->second, nullptr);
            childMapKeys.erase(entry);
        }
        zadvanceIfContainer(child);
        removed.push_back(child);
    }
    // Nothing is deleted here. The leaving children are held only by raw pointers in "removed"
    // until the last loop takes them over, so a return in between would leak them.
    children.clear(false);
    for (auto* child : staying)
        children.add(child);
    ZreArrangeChildDisplayOrder();
    const juce::uint64 batch = ++deletionBatch;
    for (auto* child : removed)
    {
        // Owned from here on, so the child outlives its handlers and zafterBatchRemoval and then
        // passes to zdisposeDeleted. The later ones of the batch are still alive but already out
        // of the container.
        std::unique_ptr<ZBaseObject> owned(child);
        znotifyChildRemoved(child);
        zafterBatchRemoval(*child);
        zdisposeDeleted(std::move(owned), {places[child], batch});
    }
    zendBatchRemoval();
    ZendUndoGroup();
}

// Goes through the normal deletion, with undo and listeners. The editing attributes, the size and
// the registers themselves remain.
void ZBaseContainer::ZclearContainer()
{
    ZremoveChildren(ZgetChildList());
}

// Holds can be nested: only the outermost one notes the positions and opens a new batch number,
// which the deletions under it share. Each call needs its zreleaseRenumbering.
void ZBaseContainer::zholdRenumbering()
{
    if (renumberHold++ > 0)
        return;
    ++deletionBatch;
    heldPositions.clear();
    for (int i = 0; i < children.size(); ++i)
        heldPositions[children.getUnchecked(i)] = i;
}

void ZBaseContainer::zreleaseRenumbering()
{
    // A release without a hold does nothing, and an inner release only counts down.
    if (renumberHold <= 0 || --renumberHold > 0)
        return;
    heldPositions.clear();
    // Gaps are closed before the renumbering, which takes the number of slots as the number of
    // children. The order of the remaining children is kept.
    if (heldGaps)
    {
        heldGaps = false;
        const juce::Array<ZBaseObject*> remaining(ZgetChildList());
        children.clear(false);
        for (auto* child : remaining)
            if (child != nullptr)
                children.add(child);
    }
    if (renumberPending)
    {
        renumberPending = false;
        ZreArrangeChildDisplayOrder();
    }
}

bool ZBaseContainer::ZcreateDefaultChild()
{
    return false;
}

void ZBaseContainer::ZreArrangeChildDisplayOrder()
{
    ZASSERT_MODEL_THREAD();
    // Shift every order up by n, then hand out 0, 1, ... by ascending shifted order (child
    // order on a tie). A child whose order was negative stays below n and is never picked.
    const int n = children.size();
    // Example with orders 3, 0, 7: n is 3 and m becomes 7, the shifted orders are 6, 3, 10, and
    // the children end with 1, 0, 2.
    int m = 0;
    std::vector<ZBaseObject*> picked;
    picked.reserve((size_t) n);
    for (auto* child : children)
    {
        if (child == nullptr)
            continue;
        m = juce::jmax(m, child->displayOrder);
        // An order read from a file may lie near the largest int: the shift saturates there.
        child->displayOrder = (int) juce::jmin<int64_t>(std::numeric_limits<int>::max(),
                                                        (int64_t) child->displayOrder + n);
    }
    // The upper limit is computed in 64 bits because n + m + 1 can pass the largest int when a
    // file holds a very large order.
    for (auto* child : children)
        if (child != nullptr && child->displayOrder >= n && (int64_t) child->displayOrder < (int64_t) n + m + 1)
            picked.push_back(child);
    std::stable_sort(picked.begin(), picked.end(),
                     [](const ZBaseObject* a, const ZBaseObject* b) { return a->displayOrder < b->displayOrder; });
    for (size_t i = 0; i < picked.size() && (int) i < n; ++i)
        picked[i]->displayOrder = (int) i;
    // The next child added without an order gets n and so comes last.
    largestDisplayOrder = n - 1;
}

void ZBaseContainer::ZsetContainerSize(int newWidth, int newHeight)
{
    ZASSERT_MODEL_THREAD();
    // An unchanged size is not announced, so a handler that sets the same size again does not
    // start an endless round.
    if (newWidth == width && newHeight == height)
        return;
    width = newWidth;
    height = newHeight;
    for (int i = containerListeners.size(); --i >= 0;)
    {
        i = juce::jmin(i, containerListeners.size() - 1);
        if (i < 0)
            break;
        if (auto* listener = containerListeners.getUnchecked(i))
            listener->ZcontainerSizeChangedHandler(newWidth, newHeight);
    }
}

ZBaseObject* ZBaseContainer::ZgetChildComponent(unsigned short componentID)
{
    return zchildByID((short) componentID);
}

juce::String ZBaseContainer::ZgetChildComponentName(unsigned short componentID)
{
    if (auto* named = dynamic_cast<ZNamedComponent*>(ZgetChildComponent(componentID)))
        return named->name;
    return {};
}

bool ZBaseContainer::ZallowComponentPaste(unsigned int)
{
    return false;
}

// The base answer is a logged refusal, as in the loading, editor and control panel methods below,
// so callers have to check the result.
bool ZBaseContainer::ZloadContainerXMLFromResource(const char* resourceName)
{
    ZLogger::Zlog(ZLOG_ERROR, "ZBaseContainer->ZloadContainerXMLFromResource: Not implemented for resource:" +
                                  juce::String(resourceName != nullptr ? resourceName : ""));
    return false;
}

bool ZBaseContainer::ZloadContainerXMLFromDataBuffer(unsigned char*, unsigned int)
{
    ZLogger::Zlog(ZLOG_ERROR, "ZBaseContainer->ZloadContainerXMLFromDataBuffer: Not implemented");
    return false;
}

bool ZBaseContainer::ZcreateObjectEditor(ZBaseObject*, ZorvanEditingPanelType&, juce::Array<ZBaseObject*>&)
{
    ZLogger::Zlog(ZLOG_ERROR, "ZBaseContainer->ZcreateObjectEditor: No Editor defined for object!");
    return false;
}

bool ZBaseContainer::ZcreateObjectControlPanel(ZBaseObject*, juce::Array<ZBaseObject*>&, juce::StringArray&)
{
    ZLogger::Zlog(ZLOG_ERROR, "ZBaseContainer->ZcreateObjectControlPanel: No Control Panel defined for object!");
    return false;
}

ZBaseObject* ZBaseContainer::ZcreateObjectEditorForChild(ZBaseObject*, ZBaseObject*)
{
    ZLogger::Zlog(ZLOG_ERROR, "ZBaseContainer->ZcreateObjectEditorForChild: No Editor defined for object!");
    return nullptr;
}

ZBaseObject* ZBaseContainer::zcreateEditor(ZorvanObjectID editorID, ZBaseObject* parent, ZBaseContainer* target)
{
    if (target == nullptr)
        return nullptr;
    return ZObjectFactory::ZcreateObject(editorID, parent, target, Z_OBJECT_KIND_EDITOR);
}

// An element counts as a child only if its tag is in the allowed list and its DEF_ID is present
// and not the "none" ID. Without a list no element is accepted.
bool ZBaseContainer::ZreadsChildElement(const juce::XmlElement& element) const
{
    const juce::String tag = element.getTagName();
    bool accepted = false;
    for (int i = 0; i < allowedXMLNodeCount && allowedXMLNode != nullptr; ++i)
        if (tag == allowedXMLNode[i])
            accepted = true;
    return accepted && element.hasAttribute("DEF_ID") &&
           ZXMLAttributes::ZreadInteger<ZorvanObjectID>(element, "DEF_ID") != Z_OBJECT_ID_NONE;
}

// Elements that are not children are skipped, but a child that cannot be made, read or added fails
// the whole load. Children read before the failure stay in the container, so after false the
// caller must not take it for empty.
bool ZBaseContainer::ZloadContainerXML(juce::XmlElement* element)
{
    ZBaseObject* parent = ZgetContainerObject();
    if (parent == nullptr)
    {
        ZLogger::Zlog(ZLOG_INFO, "ZBaseContainer->ZloadContainerXML: Non Base Object passed in. Invalid object!");
        return false;
    }
    if (element == nullptr)
        return false;

    for (auto* childElement : element->getChildIterator())
    {
        if (!ZreadsChildElement(*childElement))
            continue;
        const ZorvanObjectID id = ZXMLAttributes::ZreadInteger<ZorvanObjectID>(*childElement, "DEF_ID");
        if (beforeChildRead)
            beforeChildRead(*childElement);
        std::unique_ptr<ZBaseObject> child(ZObjectFactory::ZcreateObject(id, parent, nullptr, acceptedChildKinds));
        // An object of a class not kept here is dropped with a warning and the load goes on; a
        // null object ends the load just below.
        if (child != nullptr && !zacceptsLoadedChild(*child))
        {
            ZLogger::Zlog(ZLOG_WARNING, "ZBaseContainer->ZloadContainerXML: class not kept in this container, left "
                                        "out: DEF_ID " +
                                            juce::String((int) id));
            continue;
        }
        if (child == nullptr)
            return false;
        // A child container drops its children's inner elements as well, one level down only:
        // elements freed one by one between the objects made leave the allocator's memory scattered.
        ZBaseContainer* dropping =
            dropReadChildElements && t_passedDrops == 0 ? zcontainerSideOf(child.get()) : nullptr;
        // If container A drops its read elements, its child container B gets the flag too. While B
        // reads, t_passedDrops is 1, so B does not pass the flag on to its own children.
        if (dropping != nullptr)
        {
            dropping->dropReadChildElements = true;
            ++t_passedDrops;
        }
        const bool read = child->ZloadXML(childElement);
        // Restored before the result is looked at, so that a failed read leaves neither the flag
        // nor the thread's count set.
        if (dropping != nullptr)
        {
            dropping->dropReadChildElements = false;
            --t_passedDrops;
        }
        if (!read)
            return false;
        // A file that gives two children one ID is refused: links name their ends by ID, so
        // neither child could be told apart.
        if (child->componentID != 0 && componentIDs.ZgetOwner(child->componentID) != nullptr)
        {
            // This has to be tested before ZaddChild, which would give the newcomer another ID and
            // leave the links that name it pointing at its sibling. An ID of 0 is let through, as
            // ZaddChild hands one out.
            ZLogger::Zlog(ZLOG_ERROR, "ZBaseContainer->ZloadContainerXML: duplicate component ID in file :" +
                                          juce::String((unsigned int) child->componentID));
            return false;
        }
        if (!ZaddChild(std::move(child)))
            return false;
        // Only the inner elements go; the element itself stays, as the iterator and the second
        // loop still step over it. The caller's XML tree is changed and cannot be loaded a second
        // time.
        if (dropReadChildElements)
            childElement->deleteAllChildElements();
    }

    bool first = true;
    for (auto* childElement : element->getChildIterator())
    {
        // The tag is compared without regard to case. If there are several such elements, each
        // replaces the attributes read before it.
        if (!childElement->getTagName().equalsIgnoreCase(ZComponentEditingAttributes::C_elementName))
            continue;
        juce::ignoreUnused(first);
        editingAttributes = std::make_unique<ZContainerEditingAttributes>();
        editingAttributes->objectID = Z_OBJECT_ID_CONTAINER_EDITING_ATTRIBUTES;
        editingAttributes->ZobjectInitialize();
        editingAttributes->guiObjectID = Z_OBJECT_ID_NONE;
        if (!editingAttributes->ZloadXMLAttribute(childElement))
        {
            ZLogger::Zlog(ZLOG_ERROR, "ZBaseContainer->ZloadXML: Error loading Editing Attriubte!");
            editingAttributes.reset();
            return false;
        }
    }

    // Runs after all children are in place, since a link may name a child that stands later in the
    // file.
    if (!ZreConnectChildComponentLinks())
    {
        ZLogger::Zlog(ZLOG_INFO, "ZBaseContainer->ZloadContainerXML: Error re-connecting all links");
        return false;
    }
    // The lists grew child by child while read: they keep no room to grow.
    children.minimiseStorageOverheads();
    childByID.shrink_to_fit();
    componentIDs.ZshrinkToFit();
    return true;
}

bool ZBaseContainer::ZupdateContainerXML(juce::OutputStream* stream, bool withChildren, bool panelTarget,
                                         bool deviceTarget)
{
    return zupdateChildrenXML(stream, withChildren, panelTarget, deviceTarget, nullptr, nullptr);
}

// Writes in list order, not display order, with the editing attributes last. On false the stream
// already holds what was written before the failure.
bool ZBaseContainer::zupdateChildrenXML(juce::OutputStream* stream, bool withChildren, bool panelTarget,
                                        bool deviceTarget, ZBeforeChildWritten before, const void* context)
{
    // The children lie apart in memory: three ahead of the one written, its first kilobyte (a
    // control's fields, the pointers the next step reads among them) is asked for; two ahead, the
    // blocks those fields point to; one ahead, the blocks those point to.
    constexpr int C_linesAhead = 16;
    const int count = children.size();
    for (int i = 0; i < count; ++i)
    {
        // 16 lines of 64 bytes make the 1024 bytes wanted. A prefetch is only a hint and does not
        // fault, so an empty slot needs no test here, unlike in the two steps below that call a
        // method.
        if (i + 3 < count)
            for (int line = 0; line < C_linesAhead; ++line)
                __builtin_prefetch(reinterpret_cast<const char*>(children.getUnchecked(i + 3)) + 64 * line);
        if (i + 2 < count)
            if (const auto* later = children.getUnchecked(i + 2))
                later->ZprefetchForSave();
        if (i + 1 < count)
            if (const auto* next = children.getUnchecked(i + 1))
                next->ZprefetchLinkedForSave();
        auto* child = children.getUnchecked(i);
        // An empty slot fails the save, so the container cannot be written during a renumbering
        // hold that has left gaps.
        if (child == nullptr)
            return false;
        if (before != nullptr)
            before(*child, context);
        if (!child->ZupdateXML(stream, withChildren, panelTarget, deviceTarget))
            return false;
    }
    if (editingAttributes != nullptr)
        return editingAttributes->ZupdateXML(stream, withChildren, panelTarget, deviceTarget);
    return true;
}

// Adds copies to what the target already holds. The size is written straight to the fields, so no
// listener hears of it. A child the factory cannot make is left out without failing the clone.
void ZBaseContainer::ZcontainerClone(ZBaseContainer* target)
{
    if (target == nullptr)
        return;
    ZBaseObject* targetObject = target->ZgetContainerObject();
    if (targetObject == nullptr)
        return;
    target->width = width;
    target->height = height;
    for (auto* child : children)
    {
        if (child == nullptr)
            continue;
        std::unique_ptr<ZBaseObject> copy(ZObjectFactory::ZcreateObject(child->objectID, targetObject, nullptr));
        if (copy == nullptr)
            continue;
        child->ZobjectClone(copy.get(), true);
        auto* childContainer = dynamic_cast<ZBaseContainer*>(child);
        auto* copyContainer = dynamic_cast<ZBaseContainer*>(copy.get());
        // The inner children are copied before the copy is added, so the target's listeners see it
        // complete.
        if (childContainer != nullptr && copyContainer != nullptr)
            childContainer->ZcontainerClone(copyContainer);
        target->ZaddChild(std::move(copy));
    }
    // Parents are set before links are connected, and both wait until all copies are in, because a
    // link may lead to a child copied later.
    target->zupdateChildParentContainer();
    target->ZreConnectChildComponentLinks();
}

void ZBaseContainer::zupdateChildParentContainer()
{
    auto* self = dynamic_cast<ZComponent*>(this);
    if (self == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZBaseContainer::ZupdateChildParentContainer: Invalid parent container object!");
        return;
    }
    for (auto* child : children)
        if (auto* connectivity = ZobjectAs<ZConnectivityComponent>(child))
            connectivity->ZupdateParentContainer(self);
}

// Carries on after a failure so that each link that cannot be connected is logged in one run; the
// result is false if there was at least one.
bool ZBaseContainer::ZreConnectChildComponentLinks()
{
    bool result = true;
    // The children's wires are held by this design: found once here rather than once a wire.
    const auto* self = dynamic_cast<const ZComponent*>(this);
    for (auto* child : children)
    {
        auto* component = ZobjectAs<ZConnectivityComponent>(child);
        if (component == nullptr)
            continue;
        bool failed = false;
        // Limited by both the count and the list, since the list may be shorter than the count
        // says.
        for (int i = 0; i < component->numOutputPoints && i < component->outputPoints.size(); ++i)
        {
            auto* point = component->outputPoints.getUnchecked(i);
            if (point != nullptr && !point->ZreConnectIOLinks(self, this))
            {
                ZLogger::Zlog(ZLOG_ERROR,
                              "ZConnectivityComponent::ZreConnectComponentLinks: Error conencting Output Point index:" +
                                  juce::String(i));
                failed = true;
            }
        }
        for (int i = 0; i < component->numInputPoints && i < component->inputPoints.size(); ++i)
        {
            auto* point = component->inputPoints.getUnchecked(i);
            if (point != nullptr && !point->ZreConnectIOLinks(self, this))
            {
                ZLogger::Zlog(ZLOG_ERROR,
                              "ZConnectivityComponent::ZreConnectComponentLinks: Error conencting Input Point index:" +
                                  juce::String(i));
                failed = true;
            }
        }
        if (failed)
        {
            ZLogger::Zlog(ZLOG_ERROR, "ZBaseContainer::ZreConnectChildComponentLinks: Error connecting component ID:" +
                                          juce::String((unsigned int) component->componentID) +
                                          " Component Name:" + component->name);
            result = false;
        }
    }
    return result;
}

// Prints by display order 0, 1, 2 and so on, and ends at the first order no child has. The orders
// must therefore run without gaps, as ZreArrangeChildDisplayOrder leaves them: with 0, 1, 3 the
// walk ends at 2 and the last child is not printed.
bool ZBaseContainer::ZprintContainerDXF(juce::OutputStream* stream, juce::Point<int>* origin, juce::Point<int>* extent,
                                        unsigned int& handle)
{
    ZDxfDocWriter::C_classDXFInitialized = true;
    if (origin != nullptr)
        ZDxfDocWriter::C_SingletonDXF.containerOrigin = *origin;
    for (int order = 0;; ++order)
    {
        ZBaseObject* found = nullptr;
        for (auto* child : children)
            if (child != nullptr && child->displayOrder == order)
            {
                found = child;
                break;
            }
        if (found == nullptr)
            return true;
        if (auto* childContainer = dynamic_cast<ZBaseContainer*>(found))
            if (childContainer->printedAsOwnPage)
                continue;
        // Each child gets fresh copies, so what it does to them reaches neither its siblings nor
        // the caller. The handle is passed by reference and runs on from child to child.
        juce::Point<int> originCopy = origin != nullptr ? *origin : juce::Point<int>();
        juce::Point<int> extentCopy = extent != nullptr ? *extent : juce::Point<int>();
        if (!found->ZprintDXF(stream, &originCopy, &extentCopy, handle))
            return false;
    }
}

// Only looks for a free name and does not reserve it: until a child with that name is added, a
// second call may return the same one. Without a name register the base comes back unchanged.
juce::String ZBaseContainer::ZobtainAvailableName(juce::String base)
{
    if (uniqueNames == nullptr)
        return base;
    juce::String candidate = base;
    while (uniqueNames->ZisNameUsed(candidate))
        candidate = uniqueNames->ZgenerateName(candidate);
    return candidate;
}

// One list serves additions and size changes, the other removals. Adding a listener twice has no
// effect. The listeners are not owned and must be removed here before they are destroyed.
void ZBaseContainer::ZaddContainerListener(ZContainerListener* listener)
{
    if (listener == nullptr)
        return;
    containerListeners.addIfNotAlreadyThere(listener);
    removalListeners.addIfNotAlreadyThere(listener);
}

// May be called from inside a handler, as the notifying loops adjust their index to the shorter
// list.
void ZBaseContainer::ZremoveContainerListener(ZContainerListener* listener)
{
    containerListeners.removeAllInstancesOf(listener);
    removalListeners.removeAllInstancesOf(listener);
}
