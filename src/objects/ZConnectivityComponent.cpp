/*
 * Keeps a component's connection points in two owned lists and passes saving, loading, cloning,
 * disconnecting, modified marks, labels, bill of materials and drawing on to them. The counts
 * numInputPoints and numOutputPoints are held apart from the list sizes and a slot may be null, so
 * code that goes by a count also has to respect the size and test the slot. A load runs the base
 * first, picks one of two element forms, then removes duplicate output links and renumbers.
 * Rebuilding from the definition is virtual, so clone, remap and load reach the subclass's way of
 * making points.
 */
#include "objects/ZConnectivityComponent.h"

#include "core/ZFieldTable.h"
#include "core/ZLogger.h"
#include "core/ZOwned.h"
#include "core/ZThreadRules.h"
#include "core/ZXMLAttributes.h"
#include "objects/ZBaseContainer.h"
#include "objects/ZDxfDocWriter.h"
#include "objects/ZIO.h"
#include "objects/ZLink.h"
#include "objects/ZObjectFactory.h"
#include "definitions/ZConnectivityObjectDefinition.h"

namespace
{
// Point counts and channel offsets, each written when set.
const ZField<ZConnectivityComponent> c_fields[] = {
    Zfield<&ZConnectivityComponent::numInputPoints>("NUM_IN_IO", ZWhen::Set),
    Zfield<&ZConnectivityComponent::numOutputPoints>("NUM_OUT_IO", ZWhen::Set),
    Zfield<&ZConnectivityComponent::channelOffsetDone>("CH_OFFSET_DONE", ZWhen::Set),
    Zfield<&ZConnectivityComponent::inputOffset>("IN_OFFSET", ZWhen::Set).ZnotCopied(),
    Zfield<&ZConnectivityComponent::outputOffset>("OUT_OFFSET", ZWhen::Set).ZnotCopied(),
    Zcopied<&ZConnectivityComponent::allowedInputTags>(),
    Zcopied<&ZConnectivityComponent::allowedOutputTags>(),
    Zcopied<&ZConnectivityComponent::allowedInOutTags>(),
    Zcopied<&ZConnectivityComponent::allowedTagCount>(),
};
} // namespace

// The Zcopied entries carry no attribute name: the tag tables and their count go to a clone but
// have no place in the XML.
const ZFieldList<ZConnectivityComponent> ZConnectivityComponent::C_fields("ZConnectivityComponent", c_fields);

ZConnectivityComponent::ZConnectivityComponent()
{
    // Adds this class's bit to those set by other levels; the destructor takes the same bit away
    // again.
    classKinds |= C_classKind;
}

ZConnectivityComponent::~ZConnectivityComponent()
{
    // The points' own destructors free the wires they hold.
    inputPoints.clear();
    // Emptying the lists in the body, rather than leaving it to member destruction, deletes the
    // points while classKinds still carries this class's bit.
    outputPoints.clear();
    // The base destructors that run next see an object without this bit. The cast is there because
    // ~ widens the byte to int.
    classKinds &= (juce::uint8) ~C_classKind;
}

int ZConnectivityComponent::zwalkLimit(int count, const juce::OwnedArray<ZIO>& list)
{
    // A count of 5 over a list of 3 gives 3, and a negative count gives 0. Staying within the list
    // size is what lets callers use getUnchecked; a slot below the limit can still be null, so
    // they test it.
    return juce::jmax(0, juce::jmin(count, list.size(), (int) C_maxPointsPerSide));
}

ZIO* ZConnectivityComponent::ZgetInputPoint(int index) const
{
    // The index is tested against the list size, not the point count. Index 0 is accepted, and a
    // null result means either outside the list or an empty slot.
    return juce::isPositiveAndBelow(index, inputPoints.size()) ? inputPoints.getUnchecked(index) : nullptr;
}

ZIO* ZConnectivityComponent::ZgetOutputPoint(int index) const
{
    return juce::isPositiveAndBelow(index, outputPoints.size()) ? outputPoints.getUnchecked(index) : nullptr;
}

void ZConnectivityComponent::zdeleteAllPoints(bool disconnect)
{
    // Walks the whole lists whatever the counts say and leaves the counts as they are, so a caller
    // that goes on using the component resets them itself.
    for (auto* list : {&inputPoints, &outputPoints})
    {
        // Disconnecting has to come before the clear, which deletes the points. Without the flag
        // the points are deleted with no disconnect call from here.
        if (disconnect)
            for (auto* point : *list)
                if (point != nullptr)
                    point->ZdisconnectComponent();
        list->clear();
    }
}

// ---------------------------------------------------------------- lifecycle

void ZConnectivityComponent::ZobjectInitialize()
{
    inputOffset = 0;
    outputOffset = 0;
    numInputPoints = 0;
    numOutputPoints = 0;
    channelOffsetDone = false;
    inputPoints.clear();
    outputPoints.clear();
    // The tables are not owned, so the pointers are just dropped. With a tag count of 0 the
    // per-point reader matches no element until the tables are set again.
    allowedInputTags = nullptr;
    allowedOutputTags = nullptr;
    allowedInOutTags = nullptr;
    allowedTagCount = 0;
    ZNamedComponent::ZobjectInitialize();
}

bool ZConnectivityComponent::ZreConstructIOPointsFromDefinition()
{
    ZASSERT_MODEL_THREAD();
    ZLogger::Zlog(ZLOG_ERROR, "ZConnectivityComponent::ZreConstructIOPointsFromDefinition: Function NOT IMPLEMENTED");
    // This base body leaves lists and counts untouched. Callers in this class ignore the result,
    // so a false here does not stop a clone, a remap or a load.
    return false;
}

bool ZConnectivityComponent::ZcheckLinkLoop(ZComponent*, bool, unsigned int)
{
    // The base body follows no wires and gives the "no loop" answer for whatever it is asked.
    return true;
}

void ZConnectivityComponent::ZobjectClone(ZBaseObject* target, bool asNewObject)
{
    // The fields go first, so the target already has the tag tables and point counts when its
    // points are rebuilt.
    ZFieldLevel::ZobjectClone(target, asNewObject);
    auto* other = dynamic_cast<ZConnectivityComponent*>(target);
    if (other == nullptr)
        return;
    // Points are cloned into existing ones, so the target must have made its own before the copy
    // below. The call is virtual and runs the target's own rebuild.
    other->ZreConstructIOPointsFromDefinition();

    auto copyPoints = [asNewObject](const juce::OwnedArray<ZIO>& from, int count, const juce::OwnedArray<ZIO>& to)
    {
        // Pairs points by position as far as both sides reach: with a count of 4 and a target that
        // built 3, the first three are cloned and the fourth is left out.
        const int limit = juce::jmin(count, from.size(), to.size());
        for (int i = 0; i < limit; ++i)
        {
            ZIO* source = from.getUnchecked(i);
            ZIO* copy = to.getUnchecked(i);
            if (source != nullptr && copy != nullptr)
                source->ZobjectClone(copy, asNewObject);
        }
    };
    copyPoints(inputPoints, numInputPoints, other->inputPoints);
    copyPoints(outputPoints, numOutputPoints, other->outputPoints);
}

void ZConnectivityComponent::ZreMapObjectID(ZorvanObjectID id)
{
    ZASSERT_MODEL_THREAD();
    ZNamedComponent::ZreMapObjectID(id);
    // Runs after the base has handled the new ID, so the rebuild works from the component's state
    // after the change.
    ZreConstructIOPointsFromDefinition();
}

void ZConnectivityComponent::ZdisconnectComponent()
{
    ZASSERT_MODEL_THREAD();
    // The limit is worked out again on each pass, so the walk stays inside the list even if a call
    // changes its size. The points stay in their lists; only their connections are dropped.
    for (int i = 0; i < zwalkLimit(numInputPoints, inputPoints); ++i)
        if (auto* point = inputPoints.getUnchecked(i))
            point->ZdisconnectComponent();
    for (int i = 0; i < zwalkLimit(numOutputPoints, outputPoints); ++i)
        if (auto* point = outputPoints.getUnchecked(i))
            point->ZdisconnectComponent();
}

void ZConnectivityComponent::ZupdateParentContainer(ZComponent* parent)
{
    ZASSERT_MODEL_THREAD();
    ZNamedComponent::ZupdateParentContainer(parent);
    // The points are given the same parent as the component, not the component itself.
    for (int i = 0; i < zwalkLimit(numInputPoints, inputPoints); ++i)
        if (auto* point = inputPoints.getUnchecked(i))
            point->ZupdateParentContainer(parent);
    for (int i = 0; i < zwalkLimit(numOutputPoints, outputPoints); ++i)
        if (auto* point = outputPoints.getUnchecked(i))
            point->ZupdateParentContainer(parent);
}

bool ZConnectivityComponent::ZpropagateChildModifiedState(bool modifiedState)
{
    bool changed = ZNamedComponent::ZpropagateChildModifiedState(modifiedState);
    // Clearing: the points hold no mark once no component does.
    if (!modifiedState && ZModifiedMark::ZnoneHeld())
        return changed;
    // The call stands left of || on purpose: with the operands swapped, the first true would
    // short-circuit and the remaining points would not be told.
    for (int i = 0; i < zwalkLimit(numInputPoints, inputPoints); ++i)
        if (auto* point = inputPoints.getUnchecked(i))
            changed = point->ZpropagateChildModifiedState(modifiedState) || changed;
    for (int i = 0; i < zwalkLimit(numOutputPoints, outputPoints); ++i)
        if (auto* point = outputPoints.getUnchecked(i))
            changed = point->ZpropagateChildModifiedState(modifiedState) || changed;
    return changed;
}

void ZConnectivityComponent::ZrenumberDantePoints()
{
    ZASSERT_MODEL_THREAD();
    for (auto* list : {&inputPoints, &outputPoints})
    {
        const int count = list == &inputPoints ? numInputPoints : numOutputPoints;
        // The numbering starts afresh for each list, so an input and an output can both have index
        // 0.
        int dante = 0;
        for (int i = 0; i < count && i < list->size(); ++i)
        {
            ZIO* point = list->getUnchecked(i);
            // An empty slot ends the numbering of this list; points after it keep the index they
            // had.
            if (point == nullptr)
                break;
            // The number moves on only when the point takes it, so the indexes have no gaps: if
            // the points at positions 0, 2 and 3 accept, they get 0, 1 and 2.
            if (point->ZsetDanteIndex(dante))
                ++dante;
        }
    }
}

// ---------------------------------------------------------------- XML

void ZConnectivityComponent::ZprefetchForSave() const
{
    // Asks for the blocks of pointers, not for the points themselves, which ZupdateXML requests
    // later. A prefetch is a hint and does not fault on a null address, so empty lists need no
    // test.
    __builtin_prefetch(inputPoints.data());
    __builtin_prefetch(outputPoints.data());
}

bool ZConnectivityComponent::ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget,
                                        bool deviceTarget)
{
    // The points lie apart from the component: the first are asked for before its attributes are
    // written, each later one a few points ahead of its write (a block may have hundreds).
    const int inputs = zwalkLimit(numInputPoints, inputPoints);
    // Both limits are taken once, before anything is written, and fix the range that the single
    // running index below covers.
    const int outputs = zwalkLimit(numOutputPoints, outputPoints);
    // The point at a place among the inputs then the outputs; none past their end.
    const auto pointAt = [&](int at) -> ZIO*
    {
        // With 3 inputs and 2 outputs, places 0 to 2 are the inputs, 3 and 4 are outputs 0 and 1,
        // and 5 gives null. An empty slot gives null as well.
        return at < inputs             ? inputPoints.getUnchecked(at)
               : at < inputs + outputs ? outputPoints.getUnchecked(at - inputs)
                                       : nullptr;
    };
    constexpr int C_pointsAhead = 8;
    // Covers places 0 to 7. The write loop asks for place 8 while writing place 0, so the two
    // loops together request each point once.
    for (int at = 0; at < C_pointsAhead; ++at)
        if (const auto* ahead = pointAt(at))
            ahead->ZprefetchFields();
    // Attributes, ">" and, for a component that is also a container, its children.
    if (!ZNamedComponent::ZupdateXML(stream, withChildren, panelTarget, deviceTarget))
        return false;
    // A point that cannot be written makes the save fail.
    for (int at = 0; at < inputs + outputs; ++at)
    {
        if (const auto* ahead = pointAt(at + C_pointsAhead))
            ahead->ZprefetchFields();
        auto* point = pointAt(at);
        // Empty slots are skipped without a trace in the output, so positions close up when the
        // element is read back in per-point form.
        if (point != nullptr && !point->ZupdateXML(stream, withChildren, panelTarget, deviceTarget))
            return false;
    }
    return true;
}

bool ZConnectivityComponent::zloadLegacyPoints(juce::XmlElement* element)
{
    // The old elements are loaded into existing points, so the definition has to make them first.
    // If it makes none, the first IN or OUT element finds no point and the load fails.
    ZreConstructIOPointsFromDefinition();
    struct Side
    {
        const char* tag;
        juce::OwnedArray<ZIO>* list;
        int* count;
        const char* pointText;
        const char* countText;
    };
    const Side sides[] = {{"IN", &inputPoints, &numInputPoints,
                           "ZConnectivityComponent::ZloadXML: Error loading OLD Input point #",
                           "ZConnectivityComponent::ZloadXML: Number of IO IN points not match with definition "},
                          {"OUT", &outputPoints, &numOutputPoints,
                           "ZConnectivityComponent::ZloadXML: Error loading OLD Output point #",
                           "ZConnectivityComponent::ZloadXML: Number of IO OUT points not match with definition "}};
    // The children are walked once per side, so IN and OUT elements may be mixed; only the order
    // within a side decides which point an element belongs to.
    for (const auto& side : sides)
    {
        // Counts the matching elements, not the children: the second IN element goes to point 1
        // even if other tags stand between.
        int i = 0;
        for (auto* child : element->getChildIterator())
        {
            if (!child->getTagName().equalsIgnoreCase(side.tag))
                continue;
            ZIO* point = juce::isPositiveAndBelow(i, side.list->size()) ? side.list->getUnchecked(i) : nullptr;
            // The element's group gives the side: an input-list point stays an input or in/out point.
            const bool inputSide = side.list == &inputPoints;
            // Taken before ZloadXML, which may overwrite both values; they are needed to restore
            // the point or to compare its type afterwards.
            const int definitionType = point != nullptr ? point->ioType : ZIO::C_noIOType;
            const int definitionBehavior = point != nullptr ? point->ioBehavior : Z_IO_INPUT;
            // The order of the tests matters: the point must exist before it loads, and its
            // direction is judged after loading. An output read into the input list is refused,
            // and so is a non-output read into the output list.
            if (point == nullptr || !point->ZloadXML(child) || (inputSide ? point->ZisOutput() : !point->ZisOutput()))
            {
                // A refused element leaves the point of the definition's type on its own side.
                if (point != nullptr)
                {
                    point->ioType = definitionType;
                    point->ioBehavior = definitionBehavior;
                }
                ZLogger::Zlog(ZLOG_ERROR, juce::String(side.pointText) + juce::String(i));
                return false;
            }
            // The definition made the point's class, which stands for one type: a different type in
            // the old element is not taken, so the point saves under its class's name and reads back.
            if (point->ioType != definitionType)
            {
                ZLogger::Zlog(ZLOG_WARNING, juce::String("ZConnectivityComponent::ZloadXML: OLD point #") +
                                                juce::String(i) + " keeps its definition's type " +
                                                juce::String(definitionType) + ", not " + juce::String(point->ioType));
                point->ioType = definitionType;
            }
            // Set after the load, so the position in the list wins over an index the element may
            // have brought.
            point->ZsetPointIndex(i);
            ++i;
        }
        // Catches too few elements: with a count of 4 and three IN elements, i ends at 3 and the
        // load fails. A surplus element fails earlier, once the list has no point for it.
        if (i != *side.count)
        {
            ZLogger::Zlog(ZLOG_ERROR,
                          juce::String(side.countText) + juce::String(*side.count) + " vs " + juce::String(i));
            return false;
        }
    }
    return true;
}

bool ZConnectivityComponent::zloadPerPointForm(juce::XmlElement* element)
{
    // Old points are disconnected and removed before reading, and the counts go to 0 with them
    // because they serve as the append positions below.
    zdeleteAllPoints(true);
    numInputPoints = 0;
    numOutputPoints = 0;
    for (auto* child : element->getChildIterator())
    {
        const juce::String& tag = child->getTagName();
        int side = -1; // 0 input list, 1 output list
        for (int i = 0; i < allowedTagCount && side < 0; ++i)
        {
            // Tags are compared with exact case, unlike the old IN and OUT. Empty table entries
            // are passed over, and within one row the input and in/out names are tried before the
            // output name.
            if ((allowedInputTags != nullptr && allowedInputTags[i].isNotEmpty() && allowedInputTags[i] == tag) ||
                (allowedInOutTags != nullptr && allowedInOutTags[i].isNotEmpty() && allowedInOutTags[i] == tag))
                side = 0;
            else if (allowedOutputTags != nullptr && allowedOutputTags[i].isNotEmpty() && allowedOutputTags[i] == tag)
                side = 1;
        }
        // A child with an unknown tag or without DEF_ID is skipped rather than refused, since a
        // component's element may hold children that are not points.
        const juce::String* idText = side < 0 ? nullptr : ZXMLAttributes::Zfind(*child, "DEF_ID");
        if (idText == nullptr)
            continue;
        const int id = ZXMLAttributes::ZdecimalAs<int>(*idText);
        if (id == Z_OBJECT_ID_NONE)
            continue;

        // A reference, so the increment at the end of the pass updates the member itself.
        int& count = side == 0 ? numInputPoints : numOutputPoints;
        // A side that already has 256 points makes the whole load fail at the next one; the
        // surplus is not silently dropped. Points read so far stay in the lists.
        if (count >= C_maxPointsPerSide)
        {
            ZLogger::Zlog(ZLOG_ERROR, juce::String("ZConnectivityComponent::ZloadXML: Component number of ") +
                                          (side == 0 ? "input" : "output") + " points has exceed the maximum of :" +
                                          juce::String((int) C_maxPointsPerSide));
            return false;
        }
        // Only the typed point classes may come from a file: the abstract point base has no
        // element name of its own, so it could not be written back.
        const bool typed = id >= ZIO::C_IOTypeToObjectID[0] && id <= ZIO::C_IOTypeToObjectID[ZIO::C_numIOTypes - 1];
        if (!typed)
        {
            ZLogger::Zlog(ZLOG_ERROR,
                          "ZConnectivityComponent::ZloadXML: Not a point kind of a file: " + juce::String(id));
            return false;
        }
        // The local owner keeps the new point until it is added to a list, so each failing return
        // below deletes it.
        auto point = ZownedAs<ZIO>(
            std::unique_ptr<ZBaseObject>(ZBaseObject::ZcreateObject(id, this, nullptr, Z_OBJECT_KIND_POINT)));
        if (point == nullptr || !point->ZloadXML(child))
            return false;
        // A typed point is written under the name of its type and direction, and each point class
        // stands for one type; a point read as another class or under another name could not be
        // read back once saved.
        if (!ZIO::ZisValidIOType(point->ioType) || ZIO::C_IOTypeToObjectID[point->ioType] != id ||
            !ZIO::ZisElementName(point->ioType, point->ioBehavior, tag))
        {
            ZLogger::Zlog(ZLOG_ERROR,
                          "ZConnectivityComponent::ZloadXML: Point element does not match its type: " + tag);
            return false;
        }
        // Brings the list to exactly `count` entries, so that the new point lands at index
        // `count`. For a count of 2, a list of 3 loses its last point and a list of 1 gains a
        // null.
        auto& list = side == 0 ? inputPoints : outputPoints;
        if (list.size() > count)
            list.removeRange(count, list.size() - count);
        while (list.size() < count)
            list.add(nullptr);
        list.add(std::move(point));
        ++count;
    }
    // The lists hold what was read, no room to grow.
    inputPoints.minimiseStorageOverheads();
    outputPoints.minimiseStorageOverheads();
    return true;
}

bool ZConnectivityComponent::ZloadXML(juce::XmlElement* element)
{
    ZASSERT_MODEL_THREAD();
    if (element == nullptr || !ZNamedComponent::ZloadXML(element))
        return false;

    // A single IN or OUT child makes the whole element count as the old form. An element without
    // children takes the per-point path and ends with no points.
    bool legacy = false;
    for (auto* child : element->getChildIterator())
        if (child->getTagName().equalsIgnoreCase("IN") || child->getTagName().equalsIgnoreCase("OUT"))
        {
            legacy = true;
            break;
        }
    if (!(legacy ? zloadLegacyPoints(element) : zloadPerPointForm(element)))
        return false;

    // Waits until the points of both sides have been read, and works on the output side alone.
    for (int i = 0; i < numOutputPoints && i < outputPoints.size(); ++i)
        if (auto* point = outputPoints.getUnchecked(i))
            point->ZremoveDuplicateOutputLinks();
    ZrenumberDantePoints();
    // Read together with the component's other fields. While it is unset the points are rebuilt
    // once more, and the result of that does not affect the load.
    if (!channelOffsetDone)
        ZreConstructIOPointsFromDefinition();
    return true;
}

// ---------------------------------------------------------------- wiring

bool ZConnectivityComponent::ZconnectInputPoint(int index, ZComponent* link)
{
    ZASSERT_MODEL_THREAD();
    if (ZIO* point = ZgetInputPoint(index))
        return point->ZaddInputLink(link);
    // Reached only when the position has no point; a link refused by an existing point returns
    // that point's own result without this message.
    ZLogger::Zlog(ZLOG_ERROR, "ZConnectivityComponent::ZconnectInputPoint: Error conencting Input Point index:" +
                                  juce::String(index) + " Available Points:" + juce::String(inputPoints.size()));
    return false;
}

bool ZConnectivityComponent::ZconnectInOutDestPoint(int index, ZComponent* link)
{
    ZASSERT_MODEL_THREAD();
    // In/out points live in the input list, so the index counts positions there although the link
    // is a destination. A plain input at that position is refused.
    ZIO* point = ZgetInputPoint(index);
    if (point != nullptr && point->ZisInOut())
        return point->ZaddInOutDestLink(link);
    ZLogger::Zlog(ZLOG_ERROR, "ZConnectivityComponent::ZconnectInOutDestPoint: Error conencting Output Point index:" +
                                  juce::String(index));
    return false;
}

void ZConnectivityComponent::ZgetInputPointLabelList(int first, juce::Array<juce::String*>& labels)
{
    // A negative start counts as 0. Positions beyond the list still get a null entry, so entry k
    // belongs to position first + k: from 2 with a count of 5 there are three entries.
    for (int i = juce::jmax(0, first); i < numInputPoints; ++i)
    {
        ZIO* point = ZgetInputPoint(i);
        // The entries point at the point's own strings, not at copies: they must not be deleted,
        // and they are valid only while the point lives.
        labels.add(point == nullptr ? nullptr : (point->label.isNotEmpty() ? &point->label : &point->baseLabel));
    }
}

void ZConnectivityComponent::ZgetOutputPointLabelList(int first, juce::Array<juce::String*>& labels)
{
    for (int i = juce::jmax(0, first); i < numOutputPoints; ++i)
    {
        ZIO* point = ZgetOutputPoint(i);
        labels.add(point == nullptr ? nullptr : (point->label.isNotEmpty() ? &point->label : &point->baseLabel));
    }
}

// ---------------------------------------------------------------- labels

bool ZConnectivityComponent::zallowsLabelPropagation() const
{
    // The cast gives null both for a missing definition and for one of another class, and either
    // way labels are not passed on.
    auto* connectivity = dynamic_cast<ZConnectivityObjectDefinition*>(definition);
    return connectivity != nullptr && connectivity->supportPropagate;
}

ZIO* ZConnectivityComponent::zfindTwinOutputPoint(ZIO* point, ZComponent* origin) const
{
    // The first output with the same type, group and index wins. Leaving out `origin` keeps a
    // change from being handed back to the point it started from. `point` must not be null; the
    // callers test it.
    for (auto* candidate : outputPoints)
        if (candidate != nullptr && candidate != origin && candidate->ioType == point->ioType &&
            candidate->groupType == point->groupType && candidate->groupIndex == point->groupIndex &&
            candidate->pointIndex == point->pointIndex)
            return candidate;
    return nullptr;
}

bool ZConnectivityComponent::ZtriggerConnectivityComponentCheckLabelName(bool propagate, ZComponent* source,
                                                                         ZComponent* origin, juce::String& name,
                                                                         juce::String& message)
{
    auto* point = dynamic_cast<ZIO*>(source);
    if (!propagate || point == nullptr || !zallowsLabelPropagation())
        return true;
    // Name and message go on by reference, so what the twin writes into them reaches the first
    // caller. Having no twin counts as no objection.
    if (ZIO* twin = zfindTwinOutputPoint(point, origin))
        return twin->ZtriggerConnectivityComponentCheckLabelName(true, nullptr, origin, name, message);
    return true;
}

bool ZConnectivityComponent::ZtriggerConnectivityComponentLabelChange(bool propagate, ZComponent* source,
                                                                      ZComponent* origin, bool flag,
                                                                      juce::String& label)
{
    auto* point = dynamic_cast<ZIO*>(source);
    if (!propagate || point == nullptr || !zallowsLabelPropagation())
        return true;
    // The twin is passed as the source of the onward call, while `origin` stays the point where
    // the change began.
    if (ZIO* twin = zfindTwinOutputPoint(point, origin))
        return twin->ZtriggerConnectivityComponentLabelChange(true, twin, origin, flag, label);
    return true;
}

bool ZConnectivityComponent::ZtriggerConnectivityComponentPostLabelChangeProcessing(bool propagate, ZComponent* source,
                                                                                    ZComponent* origin,
                                                                                    juce::String& label)
{
    // Without a parent component the result stays true and the label goes straight on to the twin.
    bool result = true;
    if (auto* parent = dynamic_cast<ZComponent*>(container))
        result = parent->ZtriggerConnectivityComponentPostLabelChangeProcessing(propagate, source, origin, label);
    // The parent is asked first, and its refusal ends the propagation before a twin is looked up.
    if (!(propagate && result))
        return result;
    auto* point = dynamic_cast<ZIO*>(source);
    if (point == nullptr || !zallowsLabelPropagation())
        return true;
    if (ZIO* twin = zfindTwinOutputPoint(point, origin))
        return twin->ZtriggerConnectivityComponentPostLabelChangeProcessing(true, nullptr, origin, label);
    return true;
}

// ---------------------------------------------------------------- bill of materials and DXF

void ZConnectivityComponent::ZfillBOMList(ZBOMData* row, bool addToList, bool& added, juce::Array<ZBOMData*>& list,
                                          bool newItem, int& itemNumber, int& subItemNumber)
{
    if (row == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZConnectivityComponent::ZfillBOMList: null bomData");
        return;
    }
    ZNamedComponent::ZfillBOMList(row, addToList, added, list, newItem, itemNumber, subItemNumber);
    // Shared by the input points: once one of them sets it, the later ones are called with a null
    // row, so the row describes one connection. If none sets it, the connection reads "None".
    bool taken = false;
    for (int i = 0; i < zwalkLimit(numInputPoints, inputPoints); ++i)
        if (auto* point = inputPoints.getUnchecked(i))
            point->ZfillBOMList(taken ? nullptr : row, taken, taken, list, false, itemNumber, subItemNumber);
    if (!taken)
        row->connection = "None";
}

bool ZConnectivityComponent::ZprintDXFAttribute(juce::OutputStream* stream, juce::Point<int>* origin,
                                                juce::Point<int>* size, unsigned int& handle, unsigned int colour)
{
    ZNamedComponent::ZprintDXFAttribute(stream, origin, size, handle, colour);
    return true;
}

bool ZConnectivityComponent::ZprintDXF(juce::OutputStream* stream, juce::Point<int>* origin, juce::Point<int>* size,
                                       unsigned int& handle)
{
    if (origin == nullptr || !ZNamedComponent::ZprintDXF(stream, origin, size, handle))
        return false;
    juce::Point<int> pointSize(width, height);
    auto printSide = [&](const juce::OwnedArray<ZIO>& list, int count, int x)
    {
        // `this->y` is needed because the new local hides the member. With an origin y of 100 and
        // a component y of 20, the first point is drawn at 43 and the next at 33.
        int y = origin->y - this->y - 37;
        // The step down is part of the loop header, so an empty slot still uses up its line and
        // later points keep their places.
        for (int i = 0; i < zwalkLimit(count, list); ++i, y -= 10)
            if (auto* point = list.getUnchecked(i))
            {
                // A fresh position for each point, so the callee gets a pointer to a copy and
                // cannot shift the points after it.
                juce::Point<int> at(x, y);
                if (!point->ZprintDXF(stream, &at, &pointSize, handle))
                    return false;
            }
        return true;
    };
    // Inputs go near the left edge and outputs near the right: with an origin x of 50, x of 10 and
    // width of 100, they are drawn at 62 and 145. A failed input side stops the outputs.
    return printSide(inputPoints, numInputPoints, origin->x + x + 2) &&
           printSide(outputPoints, numOutputPoints, origin->x + x + width - 15);
}

void ZConnectivityComponent::ZputPointsBack(juce::OwnedArray<ZIO>& list, size_t size,
                                            const std::function<int(int)>& originOf,
                                            std::vector<std::pair<int, std::unique_ptr<ZIO>>>& removed)
{
    // One slot per earlier position. With size 3, a list A, N, C where N was made by the rebuild,
    // and B removed from position 1, the slots end as A, B, C.
    std::vector<std::unique_ptr<ZIO>> before(size);
    // Taken from the end, so the points still in the list keep their indexes and `originOf` is
    // asked with the position each had on entry.
    for (int i = list.size(); --i >= 0;)
    {
        std::unique_ptr<ZIO> live(list.removeAndReturn(i));
        if (live == nullptr)
            continue;
        const int from = originOf(i);
        // A point whose earlier position is out of range or already filled is treated like a new
        // one: disconnected, then deleted when `live` goes out of scope.
        if (from >= 0 && (size_t) from < size && before[(size_t) from] == nullptr)
            before[(size_t) from] = std::move(live);
        else
            live->ZdisconnectComponent(); // made by the step: it goes
    }
    // Only a free slot takes a removed point; one that finds no place stays in `removed`, which
    // goes on owning it.
    for (auto& [position, point] : removed)
        if (position >= 0 && (size_t) position < size && before[(size_t) position] == nullptr)
        {
            point->container = this;
            before[(size_t) position] = std::move(point);
        }
    // The list is empty by now and is refilled to exactly `size` entries, with null where no point
    // came back. The point counts are not touched here.
    for (auto& point : before)
        list.add(point.release());
}
