/*
 * Builds a block's input and output points from its definition's dimension table or, with user
 * points, from the per-type counts the user entered. An edited group count travels from the field
 * table through ZrebuildPointsForEdit and ZrunRecordedStep to ZrebuildPoints, which checks the
 * totals, places the wanted points one by one and trims the surplus. Each side carries a position
 * that moves on with every point placed and ends up as the new point count. Inside a recording
 * undo group, a ZPointRecord collects what the rebuild takes out, adds and relabels, and ZundoIn
 * uses it to bring the earlier points back.
 */
#include "objects/ZModuleConnectivityComponent.h"

#include "core/ZFieldTable.h"
#include "core/ZLogger.h"
#include "core/ZOwned.h"
#include "core/ZThreadRules.h"
#include "core/ZXMLAttributes.h"
#include "objects/ZFieldLevel.h"
#include "objects/ZIO.h"
#include "objects/ZPropertyDataList.h"
#include "objects/ZUndoableContainer.h"
#include "definitions/ZConnectivityObjectDefinition.h"

#include <cstdio>
#include <set>
#include <utility>
#include <vector>

namespace
{
// ZupdatePropertyAttributes asks the base class first, so an ID that the base also accepts would
// never reach the rows of c_groupFields.
constexpr int C_propInputGroups = 10;
constexpr int C_propOutputGroups = 11;

// A group count beyond any device's reads as absent: a damaged file cannot make a module of
// billions of channels.
struct GroupCountCodec : ZNumberCodec<int>
{
    static void Zload(int& value, ZAttributeSource e, const char* name, juce::int64 fallback)
    {
        // This bounds only the count that is read. The points it leads to are checked again in
        // ZrebuildPoints against C_maxPointsPerSide.
        constexpr int maxGroups = 1024;
        value = ZXMLAttributes::ZreadInteger<int>(e, name, (int) fallback, 0, maxGroups, ZRangeRule::Refuse);
    }
};

using Module = ZModuleConnectivityComponent;

// The group counts a module without user points offers from its definition; an edit rebuilds the
// points and is refused (the count as it was) when they cannot be made.
bool groupCountsShown(const Module& m)
{
    // With user points the group counts play no part: both the counting and the placing take the
    // user count tables instead.
    return !m.hasUserPoints;
}

bool rebuildPoints(Module& m)
{
    return m.ZrebuildPointsForEdit();
}

template <bool Input>
bool groupCountChoices(const Module& m, juce::StringArray& names, juce::Array<int>& ids)
{
    auto* connectivity = dynamic_cast<ZConnectivityObjectDefinition*>(m.definition);
    // Without a connectivity definition there are no choices to offer, and both arrays stay as the
    // caller passed them.
    if (connectivity == nullptr)
        return false;
    names = Input ? connectivity->inputCountTexts : connectivity->outputCountTexts;
    ids = Input ? connectivity->inputCountOptions : connectivity->outputCountOptions;
    return true;
}

// The group counts, written when not 0 and shown on the sheet.
const ZField<Module> c_groupFields[] = {
    Zfield<&Module::numInputGroups, GroupCountCodec>("NUM_IN", ZWhen::Set)
        .Zsheet(C_propInputGroups, ZSheet::Arranging)
        .ZonlyWhen(groupCountsShown)
        .Zchoices(groupCountChoices<true>)
        .ZthenRecording(rebuildPoints),
    Zfield<&Module::numOutputGroups, GroupCountCodec>("NUM_OUT", ZWhen::Set)
        .Zsheet(C_propOutputGroups, ZSheet::Arranging)
        .ZonlyWhen(groupCountsShown)
        .Zchoices(groupCountChoices<false>)
        .ZthenRecording(rebuildPoints),
    Zcopied<&Module::hasUserPoints>(),
};

// The user point counts of a block with user points, per type of C_userPointTypes in its order:
// U_IN_<type>, then U_OUT_<type>, each written when not 0.
template <int Type>
constexpr ZFieldSpec<&Module::userInputCounts, ZNumberCodec<int>, Type> userInputRow(const char* name)
{
    // Type is the index into the count table and has to agree with the number in the attribute
    // name, since nothing checks one against the other.
    return Zentry<&Module::userInputCounts, Type>(name, ZWhen::Set);
}
template <int Type>
constexpr ZFieldSpec<&Module::userOutputCounts, ZNumberCodec<int>, Type> userOutputRow(const char* name)
{
    return Zentry<&Module::userOutputCounts, Type>(name, ZWhen::Set);
}

// A type added to C_userPointTypes needs its two rows here as well; without them its points would
// be built, but its counts would be neither saved, loaded nor cloned by this table.
const ZField<Module> c_userCountFields[] = {
    userInputRow<0>("U_IN_0"),   userOutputRow<0>("U_OUT_0"),   userInputRow<1>("U_IN_1"),
    userOutputRow<1>("U_OUT_1"), userInputRow<6>("U_IN_6"),     userOutputRow<6>("U_OUT_6"),
    userInputRow<17>("U_IN_17"), userOutputRow<17>("U_OUT_17"), userInputRow<18>("U_IN_18"),
    userOutputRow<18>("U_OUT_18"), userInputRow<19>("U_IN_19"), userOutputRow<19>("U_OUT_19"),
};
} // namespace

// The order here is the order in which user points are laid out, so changing it moves points to
// other indexes. With two inputs of type 0 and one of type 6, type 0 takes positions 0 and 1 and
// type 6 takes position 2.
const int ZModuleConnectivityComponent::C_userPointTypes[C_numUserPointTypes] = {0, 1, 6, 17, 18, 19};

ZModuleConnectivityComponent::ZModuleConnectivityComponent() = default;

ZModuleConnectivityComponent::~ZModuleConnectivityComponent() = default;

void ZModuleConnectivityComponent::ZobjectInitialize()
{
    // Clearing drops the tables altogether; reading a count through a const object then yields 0
    // without creating a table.
    userInputCounts.Zclear();
    userOutputCounts.Zclear();
    hasUserPoints = false;
    ZConnectivityComponent::ZobjectInitialize();
    numInputGroups = 0;
    numOutputGroups = 0;
    // The first option the definition lists becomes the starting count. When it lists none the
    // count stays 0, and the group that repeats by it gets no points.
    if (auto* connectivity = dynamic_cast<ZConnectivityObjectDefinition*>(definition))
    {
        if (!connectivity->inputCountOptions.isEmpty())
            numInputGroups = connectivity->inputCountOptions.getFirst();
        if (!connectivity->outputCountOptions.isEmpty())
            numOutputGroups = connectivity->outputCountOptions.getFirst();
    }
}

void ZModuleConnectivityComponent::ZobjectClone(ZBaseObject* target, bool asNewObject)
{
    if (auto* other = dynamic_cast<ZModuleConnectivityComponent*>(target))
    {
        // These rows carry hasUserPoints over too, so the target already knows which source its
        // points come from when the base class clones the rest.
        ZcopyFields(*other, *this, c_groupFields);
        if (hasUserPoints)
            ZcopyFields(*other, *this, c_userCountFields);
    }
    else
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZModuleConnectivityComponent::ZobjectClone: Invalid object type!");
    }
    ZConnectivityComponent::ZobjectClone(target, asNewObject);
}

// ---------------------------------------------------------------- XML

bool ZModuleConnectivityComponent::ZloadXMLAttribute(juce::XmlElement* element)
{
    ZASSERT_MODEL_THREAD();
    if (!ZConnectivityComponent::ZloadXMLAttribute(element))
        return false;
    ZloadFields(*this, *element, c_groupFields);
    // hasUserPoints has only a copied row and no attribute name, so it is not read here and must
    // be set before loading for the user counts to be picked up.
    if (hasUserPoints)
        ZloadFields(*this, *element, c_userCountFields);
    return true;
}

bool ZModuleConnectivityComponent::ZupdateXMLAttribute(juce::OutputStream* stream, bool panelTarget, bool deviceTarget)
{
    if (!ZConnectivityComponent::ZupdateXMLAttribute(stream, panelTarget, deviceTarget))
        return false;
    // The first table that fails to write ends the save with false, and the user counts are then
    // not attempted.
    return ZsaveFields(*this, stream, c_groupFields) &&
           (!hasUserPoints || ZsaveFields(*this, stream, c_userCountFields));
}

// ---------------------------------------------------------------- properties

bool ZModuleConnectivityComponent::ZloadPropertyAttributes(ZPropertyDataList& list, bool editing, bool dragAndDrop)
{
    ZConnectivityComponent::ZloadPropertyAttributes(list, editing, dragAndDrop);
    ZloadSheetFields(*this, list, editing, dragAndDrop, c_groupFields);
    return true;
}

ZBaseObject::ZEditRecord ZModuleConnectivityComponent::ZdescribeEdit(ZorvanPropertyID id,
                                                                     std::vector<ZKeptField>& rows) const
{
    const auto below = ZConnectivityComponent::ZdescribeEdit(id, rows);
    // The base class's answer wins; the group rows are consulted only when it knows nothing of the
    // ID.
    return below != ZEditRecord::None ? below : ZdescribeSheetEdit(*this, id, rows, c_groupFields);
}

bool ZModuleConnectivityComponent::ZupdatePropertyAttributes(ZorvanPropertyID id, juce::var& value)
{
    ZASSERT_MODEL_THREAD();
    if (ZConnectivityComponent::ZupdatePropertyAttributes(id, value))
        return true;
    // False covers both an ID that no row here handles and a count that was refused. In either
    // case the parent is not marked as modified.
    if (!ZupdateSheetField(*this, id, value, c_groupFields))
        return false;
    ZpropagateParentModifiedState(true);
    return true;
}

// ---------------------------------------------------------------- rebuilding the points

void ZModuleConnectivityComponent::ZcountPointsToBuild(juce::int64& inputs, juce::int64& outputs) const
{
    // Mirrors the placing methods without touching a list, so that ZrebuildPoints can refuse
    // early. A change to what zplaceUserPoints or zplaceDefinitionPoints makes has to be repeated
    // here, or the limit is tested against the wrong totals.
    inputs = 0;
    outputs = 0;
    if (hasUserPoints)
    {
        for (int type : C_userPointTypes)
        {
            // A negative count adds nothing, which matches zplaceUserPoints, whose loop does not
            // run for it. Without the clamp it would hide points of another type from the total.
            inputs += juce::jmax(0, userInputCounts[type]);
            outputs += juce::jmax(0, userOutputCounts[type]);
        }
        return;
    }
    auto* connectivity = dynamic_cast<ZConnectivityObjectDefinition*>(definition);
    if (connectivity == nullptr)
        return;
    for (int g = 0; g < 4; ++g)
    {
        // Kept in 64 bits so that the products below cannot overflow an int. With four input
        // groups and two inputs plus one in-out in group 1, that group adds 4 * 3 = 12 inputs.
        const juce::int64 repeats = g == 1 ? numInputGroups : (g == 2 ? numOutputGroups : 1);
        if (repeats <= 0 || !connectivity->hasGroup[(size_t) g])
            continue;
        juce::int64 in = 0, out = 0;
        for (int t = 0; t < 21; ++t)
        {
            if (!connectivity->hasType[(size_t) t])
                continue;
            const auto group = (ZorvanIOGroupType) g;
            const auto type = (ZorvanIOType) t;
            in += juce::jmax(0, connectivity->ZgetDimension(group, type, Z_IO_INPUT));
            in += juce::jmax(0, connectivity->ZgetDimension(group, type, Z_IO_INOUT));
            out += juce::jmax(0, connectivity->ZgetDimension(group, type, Z_IO_OUTPUT));
        }
        inputs += repeats * in;
        outputs += repeats * out;
    }
}

// What a recorded step changed in the points, undone in the design by the component's ID.
struct ZModuleConnectivityComponent::ZPointRecord : ZUndoAction
{
    struct Side
    {
        int count = 0; // the point count of before
        int size = 0;  // the list's size of before
        // The record owns these points, each with the position it was taken from; a record dropped
        // without an undo frees them.
        std::vector<std::pair<int, std::unique_ptr<ZIO>>> removed;
        std::set<int> added;
        std::vector<std::pair<int, juce::String>> labels; // kept points' base labels of before
    };

    // Takes counts, sizes and offsets as they stand, so it has to be built before the step changes
    // them. The removed, added and relabelled points are filled in later by ztakePointOut and
    // zplacePoint.
    explicit ZPointRecord(const ZModuleConnectivityComponent& m)
        : componentID(m.componentID), inputOffset(m.inputOffset), outputOffset(m.outputOffset),
          channelOffsetDone(m.channelOffsetDone)
    {
        inputs.count = m.numInputPoints;
        inputs.size = m.inputPoints.size();
        outputs.count = m.numOutputPoints;
        outputs.size = m.outputPoints.size();
        // The block's view may resize it to its new points after the step: its geometry of before
        // is kept too.
        ZkeepRowValues(static_cast<const ZSizableComponent&>(m), geometry, ZSizableComponent::C_fields.Zrows(0, 4));
    }

    static void putBack(ZModuleConnectivityComponent& m, juce::OwnedArray<ZIO>& list, Side& side)
    {
        // A position maps to itself unless its point was added by the step or lies past the old
        // size, which gives -1. With an old size of 5 and points added at 2, 5 and 6, positions 0,
        // 1, 3 and 4 keep their points, and the one removed from 2 comes back from the record.
        m.ZputPointsBack(
            list, (size_t) juce::jmax(0, side.size),
            [&side](int i) { return side.added.count(i) != 0 || i >= side.size ? -1 : i; }, side.removed);
        // Labels follow once the points are back, because they are stored by position in the old
        // list. A kept point never changes position during a rebuild, so the position still finds
        // it.
        for (const auto& [position, label] : side.labels)
            if (ZIO* point = list[position])
                point->baseLabel = label;
    }

    void ZundoIn(ZUndoableContainer& container) override
    {
        auto* m = dynamic_cast<ZModuleConnectivityComponent*>(container.ZgetChildComponent(componentID));
        if (m == nullptr)
        {
            ZLogger::Zlog(ZLOG_ERROR, "ZModuleConnectivityComponent: Cannot obtain component to undo its points");
            return;
        }
        putBack(*m, m->inputPoints, inputs);
        putBack(*m, m->outputPoints, outputs);
        for (const auto& row : geometry)
            if (row.restore)
                row.restore(*m);
        m->numInputPoints = inputs.count;
        m->numOutputPoints = outputs.count;
        m->inputOffset = inputOffset;
        m->outputOffset = outputOffset;
        m->channelOffsetDone = channelOffsetDone;
        // Renumbering comes after the lists and counts are restored, as it does at the end of
        // ZrebuildPoints.
        m->ZrenumberDantePoints();
        m->zpointsPutBack();
        // The subclass's own state goes last, when points, counts and offsets are those of before
        // the step.
        if (kept != nullptr)
            kept->ZputBack(*m);
    }

    unsigned short componentID;
    Side inputs, outputs;
    int inputOffset, outputOffset;
    bool channelOffsetDone;
    std::vector<ZKeptField> geometry;
    std::unique_ptr<ZRebuildKept> kept;
};

// One list's side of a rebuild: where its next point goes, how many points it held before and,
// in a recorded step, its side of the record (none: the points taken out are freed).
struct ZModuleConnectivityComponent::RebuildSide
{
    juce::OwnedArray<ZIO>& list;
    int position;
    // A point at or past this position is replaced even if its type and direction fit.
    const int oldCount;
    ZPointRecord::Side* record;
};

// The two sides of one rebuild.
struct ZModuleConnectivityComponent::Rebuild
{
    RebuildSide inputs;
    RebuildSide outputs;
};

bool ZModuleConnectivityComponent::ZrunRecordedStep(const std::function<bool(ZPointRecord*)>& step)
{
    ZASSERT_MODEL_THREAD();
    // A step begun within another shares the outer record, so both are undone as one action and
    // the snapshot remains the one taken before the outer step.
    if (stepRecord != nullptr)
        return step(stepRecord);
    // Recording needs this component to be the undo subject and a buffer that is recording inside
    // an open group. Otherwise the step still runs, but without a record, and the points it takes
    // out are freed.
    auto* undo = ZgetUndoSubject() == this ? ZgetHoldingUndoBuffer() : nullptr;
    if (undo == nullptr || !undo->ZisRecording() || !undo->ZisInUndoGroup())
        return step(nullptr);
    auto record = std::make_unique<ZPointRecord>(*this);
    // The subclass's state is captured before the step runs, and zkeptOf gives the step access to
    // it while it works.
    record->kept = zbeginRecordedStep();
    stepRecord = record.get();
    const bool done = step(record.get());
    stepRecord = nullptr;
    // A step that reports failure leaves no undo action. ZrebuildPoints fits this, as it returns
    // false only before it has touched either list.
    if (done)
        undo->ZrecordAction(std::move(record));
    return done;
}

ZModuleConnectivityComponent::ZRebuildKept* ZModuleConnectivityComponent::zkeptOf(ZPointRecord* record)
{
    return record != nullptr ? record->kept.get() : nullptr;
}

bool ZModuleConnectivityComponent::ZrebuildPointsForEdit()
{
    // ZrebuildPoints is virtual, so whatever a subclass rebuilds in its override falls within the
    // same recorded step.
    return ZrunRecordedStep([this](ZPointRecord* record) { return ZrebuildPoints(record); });
}

void ZModuleConnectivityComponent::ztakePointOut(RebuildSide& side, int position)
{
    // Removing closes the gap, so later points move down by one. Callers allow for this:
    // zplacePoint puts an empty entry in the gap, and ztrimPoints works from the end.
    std::unique_ptr<ZIO> point(side.list.removeAndReturn(position));
    if (point != nullptr)
        point->ZdisconnectComponent();
    if (side.record == nullptr || point == nullptr)
        return; // freed
    point->container = nullptr; // found again through the record only
    point->ioListeners.clear(); // its views go with the rebuild, as with a freed point
    side.record->removed.emplace_back(position, std::move(point));
}

// Surplus points past the side's next position leave the design.
void ZModuleConnectivityComponent::ztrimPoints(RebuildSide& side)
{
    // Going backwards makes each recorded position the one the point held before trimming. With
    // position 3 and six entries, the points at 5, 4 and 3 go in that order; going forwards would
    // shift the rest under the loop.
    for (int i = side.list.size() - 1; i >= side.position; --i)
        ztakePointOut(side, i);
}

bool ZModuleConnectivityComponent::ZreConstructIOPointsFromDefinition()
{
    return ZrebuildPoints(nullptr);
}

bool ZModuleConnectivityComponent::ZrebuildPoints(ZPointRecord* record)
{
    ZASSERT_MODEL_THREAD();
    auto* connectivity = dynamic_cast<ZConnectivityObjectDefinition*>(definition);
    if (connectivity == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZModuleConnectivityComponent::ZreConstructIOPointsFromDefinition: no defintion found!");
        return false;
    }
    juce::int64 inputsNeeded = 0, outputsNeeded = 0;
    ZcountPointsToBuild(inputsNeeded, outputsNeeded);
    // Checked before any point is touched, so a refused rebuild leaves both lists, their counts
    // and their wires as they were. Exactly C_maxPointsPerSide points on a side is still accepted.
    if (inputsNeeded > C_maxPointsPerSide || outputsNeeded > C_maxPointsPerSide)
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZModuleConnectivityComponent::ZreConstructIOPointsFromDefinition: Component number of " +
                          juce::String(inputsNeeded > C_maxPointsPerSide ? "input" : "output") +
                          " points has exceed the maximum of :" + juce::String((int) C_maxPointsPerSide));
        return false;
    }

    // Both sides start at position 0 and work on the component's own lists, with the old counts
    // taken now because they are overwritten below.
    Rebuild rebuild{{inputPoints, 0, numInputPoints, record != nullptr ? &record->inputs : nullptr},
                    {outputPoints, 0, numOutputPoints, record != nullptr ? &record->outputs : nullptr}};
    if (hasUserPoints)
        zplaceUserPoints(rebuild);
    else
        zplaceDefinitionPoints(rebuild, *connectivity);

    ztrimPoints(rebuild.inputs);
    ztrimPoints(rebuild.outputs);
    // Position has moved on once per point placed, so it is the new count; a point that could not
    // be made is not included.
    numInputPoints = rebuild.inputs.position;
    numOutputPoints = rebuild.outputs.position;
    ZrenumberDantePoints();
    return true;
}

// The point at the side's next position: the one there is kept when its type and direction fit
// (its label and its index renewed), otherwise replaced by a new one.
void ZModuleConnectivityComponent::zplacePoint(RebuildSide& side, int type, int direction, int group, int groupIndex,
                                               const juce::String& baseText)
{
    auto& list = side.list;
    int& position = side.position;
    ZIO* existing = juce::isPositiveAndBelow(position, list.size()) ? list.getUnchecked(position) : nullptr;
    // Matching is by position alone. If the list holds types 0, 0, 1 and the rebuild wants 0, 1, 1
    // in the same direction, the first and third points stay with their wires and only the middle
    // one is replaced.
    if (existing != nullptr && position < side.oldCount && existing->ioType == type &&
        existing->ioBehavior == direction)
    {
        // Only a label that really changes is recorded, and it has to be saved before the next
        // assignment overwrites it.
        if (side.record != nullptr && existing->baseLabel != baseText)
            side.record->labels.emplace_back(position, existing->baseLabel);
        existing->baseLabel = baseText;
        existing->ZsetPointIndex(position); // a point read from a file may have stood elsewhere
        ++position;
        return;
    }
    if (existing != nullptr)
    {
        ztakePointOut(side, position);
        list.insert(position, nullptr); // no entry left when the new point cannot be made
    }
    auto point = ZownedAs<ZIO>(std::unique_ptr<ZBaseObject>(
        ZBaseObject::ZcreateObject(ZIO::C_IOTypeToObjectID[type], this, nullptr, Z_OBJECT_KIND_POINT)));
    // Position does not move on here, so the next point wanted takes this slot, or ztrimPoints
    // drops the empty entry at the end.
    if (point == nullptr)
        return;
    point->ioBehavior = (ZorvanIOBehavior) direction;
    point->baseLabel = baseText;
    point->ZsetPointIndex(position);
    point->groupType = group;
    point->groupIndex = groupIndex;
    // The slot exists when a point was just taken out of it or an empty entry stood there;
    // otherwise the list grows by one.
    if (position < list.size())
        list.set(position, std::move(point));
    else
        list.add(std::move(point));
    // A replaced position appears in both the removed and the added set, which tells undo to drop
    // the new point and bring back the old one.
    if (side.record != nullptr)
        side.record->added.insert(position);
    ++position;
}

// A user-defined block's points: per type, its input count then its output count.
void ZModuleConnectivityComponent::zplaceUserPoints(Rebuild& rebuild)
{
    for (int type : C_userPointTypes)
    {
        // User points carry no group and no label text, so group and index are 0 and the base
        // label is empty.
        for (int k = 0; k < userInputCounts[type]; ++k)
            zplacePoint(rebuild.inputs, type, Z_IO_INPUT, 0, 0, {});
        for (int k = 0; k < userOutputCounts[type]; ++k)
            zplacePoint(rebuild.outputs, type, Z_IO_OUTPUT, 0, 0, {});
    }
}

// The definition's points, group by group; the channel offsets follow group 0.
void ZModuleConnectivityComponent::zplaceDefinitionPoints(Rebuild& rebuild,
                                                          const ZConnectivityObjectDefinition& connectivity)
{
    // The types the definition has, in type order, looked up once rather than per group.
    int types[21] = {};
    int typeCount = 0;
    for (int t = 0; t < 21; ++t)
        if (connectivity.hasType[(size_t) t])
            types[typeCount++] = t;
    for (int g = 0; g < 4; ++g)
    {
        const int repeats = g == 1 ? numInputGroups : (g == 2 ? numOutputGroups : 1);
        if (repeats > 0 && connectivity.hasGroup[(size_t) g])
            for (int e = 0; e < repeats; ++e)
            {
                // Numbers the labels only when the group does not occur exactly once: three
                // repetitions get the suffixes " 1", " 2" and " 3", a single one gets none.
                const juce::String suffix = repeats != 1 ? " " + juce::String(e + 1) : juce::String();
                for (int i = 0; i < typeCount; ++i)
                    zplaceGroupTypePoints(rebuild, connectivity, g, e, types[i], suffix);
            }
        // Runs even when the definition lacks group 0, and the offsets are then 0. If group 0
        // places two inputs and three outputs, the offsets are 2 and 3, the positions at which the
        // points of the later groups start.
        if (g == 0)
        {
            inputOffset = rebuild.inputs.position;
            outputOffset = rebuild.outputs.position;
            channelOffsetDone = true;
        }
    }
}

// One repetition of a group's points of one type: inputs, in-outs (on the input side), outputs,
// each labelled from the definition with the repetition's suffix.
void ZModuleConnectivityComponent::zplaceGroupTypePoints(Rebuild& rebuild,
                                                         const ZConnectivityObjectDefinition& connectivity, int group,
                                                         int groupIndex, int type, const juce::String& suffix)
{
    // The order of the runs fixes the order in the lists: in-outs follow the inputs of the same
    // type and count towards the input side, as in ZcountPointsToBuild.
    const std::pair<int, RebuildSide*> runs[] = {{Z_IO_INPUT, &rebuild.inputs},
                                                 {Z_IO_INOUT, &rebuild.inputs},
                                                 {Z_IO_OUTPUT, &rebuild.outputs}};
    for (const auto& [direction, side] : runs)
    {
        const int dimension = ZConnectivityObjectDefinition::ZgetDimensionIndex(group, type, direction);
        const int count =
            connectivity.ZgetDimension((ZorvanIOGroupType) group, (ZorvanIOType) type, (ZorvanIOBehavior) direction);
        for (int k = 0; k < count; ++k)
        {
            const juce::String* text = connectivity.ZgetPointLabel(dimension, k);
            // A point with no label in the definition still gets the suffix, so its label may be
            // just the repetition number.
            zplacePoint(*side, type, direction, group, groupIndex, (text != nullptr ? *text : juce::String()) + suffix);
        }
    }
}
