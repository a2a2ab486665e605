/*
 * Turns numeric object IDs into constructed objects. It keeps two sorted lists of ID ranges: the
 * registrations, which hold the creators, and an index of the shared class table joined with the
 * rows that families bring. Family rows go in first, class registration then matches creators to
 * rows by class name, and object creation looks up the resulting entries. Both lists are searched
 * by stepping back one place from the first range that starts after the ID, so they rely on sorted
 * order and ranges that do not overlap. The lists are plain shared state without a lock.
 */
#include "objects/ZObjectFactory.h"

#include "core/ZLogger.h"

#include <algorithm>
#include <cstring>

namespace
{
template <size_t N>
bool inRanges(const ZObjectIDRange (&ranges)[N], ZorvanObjectID id)
{
    for (const auto& r : ranges)
        if (id >= r.first && id <= r.last)
            return true;
    return false;
}

// Two inclusive ranges meet when each starts no later than the other ends: 5-9 and 9-12 share 9,
// while 5-8 and 9-12 share nothing.
template <size_t N>
bool overlapsRanges(const ZObjectIDRange (&ranges)[N], ZorvanObjectID first, ZorvanObjectID last)
{
    for (const auto& r : ranges)
        if (first <= r.last && r.first <= last)
            return true;
    return false;
}

// One parsed range with a pointer back to its row, so a row listing three ranges gives three of
// these. The pointer leads into the class table or a family's own array.
struct TableRange
{
    ZObjectIDRange range;
    const ZObjectClassRow* row;
};

// The rows and kind ranges families registered, each array as given.
struct FamilyRows
{
    const ZObjectClassRow* rows;
    int rowCount;
    const ZObjectKindRange* kinds;
    int kindCount;
};

// Changed only at start-up and shutdown, while the objects layer runs.
std::vector<FamilyRows> g_familyRows;

std::vector<FamilyRows>& familyRows()
{
    return g_familyRows;
}

// Every range of the class table and of the families' rows, by first ID.
std::vector<TableRange> buildTableRanges()
{
    std::vector<TableRange> all;
    for (const auto& row : C_objectClassTable)
        for (const auto& range : ZObjectFactory::ZparseIDRanges(row.ids))
            all.push_back({range, &row});
    for (const auto& family : familyRows())
        for (int i = 0; i < family.rowCount; ++i)
            for (const auto& range : ZObjectFactory::ZparseIDRanges(family.rows[i].ids))
                all.push_back({range, &family.rows[i]});
    // ZfindTableRow does a binary search on the first IDs, which gives wrong answers on an
    // unsorted list.
    std::sort(all.begin(), all.end(),
              [](const TableRange& a, const TableRange& b) { return a.range.first < b.range.first; });
    return all;
}

// The index of the table's and the families' ranges: built at the objects layer's start,
// built again when a family's rows change, released at the layer's shutdown.
std::vector<TableRange> g_tableRanges;
// Kept apart from the vector because an empty index and one not built yet would look alike.
bool g_indexBuilt = false;

const std::vector<TableRange>& tableRanges()
{
    jassert(g_indexBuilt); // the objects layer is started (ZObjects::Zinitialise)
    return g_tableRanges;
}

bool overlaps(const ZObjectIDRange& a, ZorvanObjectID first, ZorvanObjectID last)
{
    return first <= a.last && a.first <= last;
}

// The kind of an ID among the table's and the registered families' ranges, and among extra
// ranges not registered yet.
ZorvanObjectKind kindOf(ZorvanObjectID id, const ZObjectKindRange* extra, int extraCount)
{
    // Ranges already registered answer first. The extra ones let a family's rows rely on kind
    // ranges that arrive in the same call and are not stored yet.
    const auto kind = ZObjectFactory::ZgetObjectKind(id);
    if (kind != Z_OBJECT_KIND_NONE)
        return kind;
    for (int i = 0; i < extraCount; ++i)
        if (id >= extra[i].first && id <= extra[i].last)
            return extra[i].kind;
    return Z_OBJECT_KIND_NONE;
}

// Why a family's rows and kind ranges cannot be registered; empty when they can.
juce::String familyRowsRefusal(const ZObjectClassRow* rows, int rowCount, const ZObjectKindRange* kinds, int kindCount)
{
    // One list for old and new ranges lets a single loop find both a clash with an earlier family
    // and a clash within the new array.
    std::vector<ZObjectIDRange> taken; // kind ranges already named, then the new ones
    for (const auto& r : C_objectKindRanges)
        taken.push_back({r.first, r.last});
    for (const auto& family : familyRows())
        for (int i = 0; i < family.kindCount; ++i)
            taken.push_back({family.kinds[i].first, family.kinds[i].last});
    for (int i = 0; i < kindCount; ++i)
    {
        const auto& k = kinds[i];
        const juce::String what = "kind range " + juce::String(k.first) + "-" + juce::String(k.last);
        if (k.first > k.last || k.kind == Z_OBJECT_KIND_NONE)
            return what + " is empty or of no kind";
        for (const auto& t : taken)
            if (overlaps(t, k.first, k.last))
                return what + " overlaps a kind range already named";
        // Added only after passing, so the next new range is checked against this one too.
        taken.push_back({k.first, k.last});
    }
    std::vector<ZObjectIDRange> newRows;
    for (int i = 0; i < rowCount; ++i)
        for (const auto& range : ZObjectFactory::ZparseIDRanges(rows[i].ids))
        {
            const juce::String what =
                juce::String(rows[i].className) + " IDs " + juce::String(range.first) + "-" + juce::String(range.last);
            if (range.first > range.last)
                return what + " are empty";
            // ZregisterClass rejects these IDs as well; refusing them here stops the rows before
            // they enter the index.
            if (overlapsRanges(C_notYetImplementedObjectIDs, range.first, range.last) ||
                overlapsRanges(C_dspProcessorObjectIDs, range.first, range.last))
                return what + " are refused by the factory";
            // The index holds the class table and the families registered so far, which is why it
            // must be rebuilt after each successful registration.
            for (const auto& existing : tableRanges())
                if (overlaps(existing.range, range.first, range.last))
                    return what + " are already in " + existing.row->className + "'s row";
            // The new rows are not in the index yet, so they are compared among themselves here.
            for (const auto& other : newRows)
                if (overlaps(other, range.first, range.last))
                    return what + " are in two of the rows";
            if (kindOf(range.first, kinds, kindCount) == Z_OBJECT_KIND_NONE ||
                kindOf(range.last, kinds, kindCount) == Z_OBJECT_KIND_NONE)
                return what + " have no kind";
            newRows.push_back(range);
        }
    return {};
}

// While this is null, ZcreateObject still builds objects but gives them no registers.
ZObjectFactory::RegisterInstaller registerInstaller = nullptr;

const char* const logPrefix = "ZBaseObject->ZcreateObject: ";
} // namespace

// The list is created on first use, so a registration does not depend on the order in which static
// objects are set up.
std::vector<ZObjectClassEntry>& ZObjectFactory::zentries()
{
    static std::vector<ZObjectClassEntry> entries; // sorted by first ID, never overlapping
    return entries;
}

// Finds the place for the new range and compares it with its two neighbours, which is enough
// because the stored ranges are sorted and apart. With 10-19 and 30-39 stored, 20-29 falls between
// them and is inserted; 15-25 has the same neighbours but is rejected, as 19 is not below 15.
bool ZObjectFactory::ZregisterClass(const ZObjectClassEntry& entry)
{
    const juce::String what = juce::String("ZObjectFactory::ZregisterClass: ") +
                              (entry.className != nullptr ? entry.className : "(unnamed)") + " IDs " +
                              juce::String(entry.firstID) + "-" + juce::String(entry.lastID);
    if (entry.create == nullptr || entry.firstID > entry.lastID)
    {
        ZLogger::Zlog(ZLOG_ERROR, what + ": Invalid class entry");
        return false;
    }
    if (overlapsRanges(C_notYetImplementedObjectIDs, entry.firstID, entry.lastID) ||
        overlapsRanges(C_dspProcessorObjectIDs, entry.firstID, entry.lastID))
    {
        ZLogger::Zlog(ZLOG_ERROR, what + ": IDs are refused by the factory");
        return false;
    }

    auto& entries = zentries();
    // The search goes past an entry with an equal first ID, so an identical row turns up as prev,
    // not as next.
    auto next = std::upper_bound(entries.begin(), entries.end(), entry.firstID,
                                 [](ZorvanObjectID id, const ZObjectClassEntry& e) { return id < e.firstID; });
    // The end iterator stands for "no entry before", since stepping back from the beginning is not
    // allowed.
    auto prev = next == entries.begin() ? entries.end() : std::prev(next);

    // This test must come before the overlap test, which would reject a repeated row as a clash
    // with itself. The class name is not compared.
    if (prev != entries.end() && prev->firstID == entry.firstID && prev->lastID == entry.lastID &&
        prev->create == entry.create && prev->guiObjectID == entry.guiObjectID && prev->registers == entry.registers)
        return true; // the same row again

    if ((prev != entries.end() && prev->lastID >= entry.firstID) ||
        (next != entries.end() && next->firstID <= entry.lastID))
    {
        ZLogger::Zlog(ZLOG_ERROR, what + ": IDs already registered");
        return false;
    }
    // Inserting before next keeps the order. It can also move the stored entries, so a pointer
    // from ZfindClass must not be kept across a registration.
    entries.insert(next, entry);
    return true;
}

bool ZObjectFactory::ZregisterClasses(const ZObjectClassEntry* entries, int count)
{
    bool allRegistered = true;
    // The call stands on the left of && so that a failed row does not stop the later rows from
    // being registered.
    for (int i = 0; i < count; ++i)
        allRegistered = ZregisterClass(entries[i]) && allRegistered;
    return allRegistered;
}

// Looks up each creator's name in the class table and then in the families' rows. It walks the
// rows themselves and does not need the range index, but a family's rows must have been registered
// before its classes.
bool ZObjectFactory::ZregisterTableClasses(const ZObjectClassCreator* creators, int count)
{
    bool allRegistered = true;
    for (int i = 0; i < count; ++i)
    {
        bool found = false;
        auto take = [&](const ZObjectClassRow& row)
        {
            // The search does not stop at the first match, so a class with several rows gets the
            // ranges of all of them.
            if (std::strcmp(row.className, creators[i].className) != 0)
                return;
            found = true;
            // The entry keeps the row's class name as a pointer, without copying the text.
            for (const auto& range : ZparseIDRanges(row.ids))
                allRegistered = ZregisterClass({range.first, range.last, row.className, creators[i].create,
                                                row.guiObjectID, row.registers}) &&
                                allRegistered;
        };
        for (const auto& row : C_objectClassTable)
            take(row);
        for (const auto& family : familyRows())
            for (int r = 0; r < family.rowCount; ++r)
                take(family.rows[r]);
        if (!found)
        {
            ZLogger::Zlog(ZLOG_ERROR, juce::String("ZObjectFactory::ZregisterTableClasses: ") + creators[i].className +
                                          " has no row in the object ID table");
            allRegistered = false;
        }
    }
    return allRegistered;
}

bool ZObjectFactory::ZregisterFamilyRows(const ZObjectClassRow* rows, int rowCount, const ZObjectKindRange* kinds,
                                         int kindCount)
{
    // A null array is accepted with a count of zero, so a family may bring kind ranges without
    // rows, or rows without kind ranges.
    if (rowCount < 0 || kindCount < 0 || (rows == nullptr && rowCount > 0) || (kinds == nullptr && kindCount > 0))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZObjectFactory::ZregisterFamilyRows: Invalid rows");
        return false;
    }
    // Compares addresses and counts, not contents: equal rows in another array are treated as a
    // new family and go through the overlap checks.
    for (const auto& family : familyRows())
        if (family.rows == rows && family.rowCount == rowCount && family.kinds == kinds &&
            family.kindCount == kindCount)
            return true; // the same rows again
    if (!g_indexBuilt)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZObjectFactory::ZregisterFamilyRows: The objects layer is not started");
        return false;
    }
    // Every check is finished before anything is stored, so a refusal leaves the families and the
    // index as they were.
    const juce::String refusal = familyRowsRefusal(rows, rowCount, kinds, kindCount);
    if (refusal.isNotEmpty())
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZObjectFactory::ZregisterFamilyRows: " + refusal);
        return false;
    }
    familyRows().push_back({rows, rowCount, kinds, kindCount});
    // Makes the new rows visible to ZfindTableRow and to the overlap checks of the next family.
    g_tableRanges = buildTableRanges();
    return true;
}

// Finds the family by the addresses of both arrays, so pass the same pair as at registration; an
// unknown pair removes nothing. Class entries made from the rows are a separate list, emptied by
// ZclearRegistrations.
void ZObjectFactory::ZunregisterFamilyRows(const ZObjectClassRow* rows, const ZObjectKindRange* kinds)
{
    auto& families = familyRows();
    families.erase(std::remove_if(families.begin(), families.end(),
                                  [&](const FamilyRows& f) { return f.rows == rows && f.kinds == kinds; }),
                   families.end());
    // After the index has been released it stays released; the family is just dropped from the
    // list.
    if (g_indexBuilt)
        g_tableRanges = buildTableRanges();
}

void ZObjectFactory::ZbuildRangeIndex()
{
    g_tableRanges = buildTableRanges();
    g_indexBuilt = true;
}

void ZObjectFactory::ZreleaseRangeIndex()
{
    g_indexBuilt = false;
    // Swapping with an empty temporary gives the memory back, whereas clear() would keep the
    // capacity.
    std::vector<TableRange>().swap(g_tableRanges);
}

// Splits at commas, then at the first hyphen: "10-12, 20" gives 10-12 and 20-20. Empty parts are
// skipped, so a trailing comma adds nothing. A reversed range such as "9-7" is returned as
// written, and the registering methods test for it.
std::vector<ZObjectIDRange> ZObjectFactory::ZparseIDRanges(const char* ids)
{
    std::vector<ZObjectIDRange> ranges;
    for (const auto& part : juce::StringArray::fromTokens(juce::String(ids), ",", ""))
    {
        const juce::String text = part.trim();
        if (text.isEmpty())
            continue;
        const ZorvanObjectID first = text.upToFirstOccurrenceOf("-", false, false).trim().getIntValue();
        const ZorvanObjectID last =
            text.contains("-") ? text.fromFirstOccurrenceOf("-", false, false).trim().getIntValue() : first;
        ranges.push_back({first, last});
    }
    return ranges;
}

// Needs the built index. With ranges 10-19 and 30-39, ID 25 steps back from 30-39 to 10-19 and
// gives null because 25 is above 19; ID 35 has no later range and steps back from the end to
// 30-39.
const ZObjectClassRow* ZObjectFactory::ZfindTableRow(ZorvanObjectID id)
{
    const auto& ranges = tableRanges();
    auto next = std::upper_bound(ranges.begin(), ranges.end(), id,
                                 [](ZorvanObjectID value, const TableRange& r) { return value < r.range.first; });
    // No range starts at or below the ID, so there is nothing to step back to.
    if (next == ranges.begin())
        return nullptr;
    const auto& candidate = *std::prev(next);
    return id <= candidate.range.last ? candidate.row : nullptr;
}

void ZObjectFactory::ZclearRegistrations()
{
    zentries().clear();
}

// Same search as ZfindTableRow, but over the registrations: a row in the class table is not found
// here until its class is registered. The pointer leads into the list and holds until the list
// next changes.
const ZObjectClassEntry* ZObjectFactory::ZfindClass(ZorvanObjectID id)
{
    const auto& entries = zentries();
    auto next = std::upper_bound(entries.begin(), entries.end(), id,
                                 [](ZorvanObjectID value, const ZObjectClassEntry& e) { return value < e.firstID; });
    if (next == entries.begin())
        return nullptr;
    const auto& entry = *std::prev(next);
    return id <= entry.lastID ? &entry : nullptr;
}

// ZregisterClass keeps the two refused lists out of the registrations, so testing them first
// decides which reason is given, not whether the ID is refused.
ZorvanObjectRefusal ZObjectFactory::ZgetRefusal(ZorvanObjectID id)
{
    if (inRanges(C_notYetImplementedObjectIDs, id))
        return Z_REFUSAL_NOT_YET_IMPLEMENTED;
    if (inRanges(C_dspProcessorObjectIDs, id))
        return Z_REFUSAL_DSP_PROCESSOR;
    return ZfindClass(id) != nullptr ? Z_REFUSAL_NONE : Z_REFUSAL_UNKNOWN;
}

// Scans the ranges directly and so works without the index. Family ranges that overlap the table's
// are refused at registration, so a family cannot change the kind of an ID the table already
// names.
ZorvanObjectKind ZObjectFactory::ZgetObjectKind(ZorvanObjectID id)
{
    for (const auto& r : C_objectKindRanges)
        if (id >= r.first && id <= r.last)
            return r.kind;
    for (const auto& family : familyRows())
        for (int i = 0; i < family.kindCount; ++i)
            if (id >= family.kinds[i].first && id <= family.kinds[i].last)
                return family.kinds[i].kind;
    return Z_OBJECT_KIND_NONE;
}

void ZObjectFactory::ZsetRegisterInstaller(RegisterInstaller installer)
{
    registerInstaller = installer;
}

// Runs its checks from refusal to kind to context, and constructs nothing until all have passed.
// The factory keeps no reference to the new object; the pointer goes to the caller.
ZBaseObject* ZObjectFactory::ZcreateObject(ZorvanObjectID id, const ZBaseObject* container, const void* context,
                                           uint32_t acceptedKinds)
{
    switch (ZgetRefusal(id))
    {
    case Z_REFUSAL_NOT_YET_IMPLEMENTED:
        ZLogger::Zlog(ZLOG_ERROR, logPrefix + juce::String("Not Yet Implemented object ID ") + juce::String(id));
        return nullptr;
    case Z_REFUSAL_DSP_PROCESSOR:
        ZLogger::Zlog(ZLOG_ERROR, logPrefix + juce::String("Should not instantiate DSP Processor Object object ID ") +
                                      juce::String(id));
        return nullptr;
    case Z_REFUSAL_UNKNOWN:
        ZLogger::Zlog(ZLOG_ERROR, logPrefix + juce::String("Unknown object ID ") + juce::String(id));
        return nullptr;
    case Z_REFUSAL_NONE:
    default:
        break;
    }

    // Kinds are bit flags, so one shared bit with acceptedKinds is enough.
    if ((ZgetObjectKind(id) & acceptedKinds) == 0)
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      logPrefix + juce::String("Object kind not accepted here object ID ") + juce::String(id));
        return nullptr;
    }

    // Editors, GUI twins, proxies and physical devices are built around their context object.
    constexpr uint32_t kindsNeedingContext =
        Z_OBJECT_KIND_EDITOR | Z_OBJECT_KIND_GUI | Z_OBJECT_KIND_PROXY | Z_OBJECT_KIND_PHYSICAL_DEVICE;
    if (context == nullptr && (ZgetObjectKind(id) & kindsNeedingContext) != 0)
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      logPrefix + juce::String("Missing creation context for object ID ") + juce::String(id));
        return nullptr;
    }

    // Not null here: ZgetRefusal reports no refusal only when this same lookup succeeds.
    const auto* entry = ZfindClass(id);
    ZBaseObject* object = entry->create(context);
    // A creator may decline by returning null, which is passed on without a log line.
    if (object == nullptr)
        return nullptr;

    // The ID and container are set before ZobjectInitialize so that it can read them. The GUI
    // twin's ID follows afterwards, so the entry's value replaces whatever initialisation left
    // there.
    object->objectID = id;
    object->container = const_cast<ZBaseObject*>(container);
    object->ZobjectInitialize();
    object->guiObjectID = entry->guiObjectID;

    // Comes last, so the installer receives an initialised object. Its result is not used.
    if (entry->registers != Z_REGISTERS_NONE && registerInstaller != nullptr)
        registerInstaller(object, entry->registers);

    return object;
}

// Accepts every kind; the overload below lets the caller narrow the choice.
ZBaseObject* ZBaseObject::ZcreateObject(ZorvanObjectID id, const ZBaseObject* container, const void* context)
{
    return ZObjectFactory::ZcreateObject(id, container, context, Z_OBJECT_KIND_ANY);
}

ZBaseObject* ZBaseObject::ZcreateObject(ZorvanObjectID id, const ZBaseObject* container, const void* context,
                                        uint32_t acceptedKinds)
{
    return ZObjectFactory::ZcreateObject(id, container, context, acceptedKinds);
}
