#pragma once

#include "objects/ZBaseObject.h"
#include "objects/ZObjectIDTable.h"

#include <vector>

// Why an ID gives no object.
enum ZorvanObjectRefusal : int32_t
{
    Z_REFUSAL_NONE = 0, // a class is registered for the ID
    Z_REFUSAL_NOT_YET_IMPLEMENTED = 1,
    Z_REFUSAL_DSP_PROCESSOR = 2, // processor definitions are not objects
    Z_REFUSAL_UNKNOWN = 3
};

// One row of the class table: the IDs first..last (inclusive) construct one class.
struct ZObjectClassEntry
{
    using Creator = ZBaseObject* (*) (const void* context);

    ZorvanObjectID firstID;
    ZorvanObjectID lastID;
    const char* className;      // the class constructed, for log lines and checks
    Creator create;             // constructs the object, returns its ZBaseObject side
    ZorvanObjectID guiObjectID; // Z_OBJECT_ID_NONE: no GUI twin
    uint32_t registers;         // ZorvanObjectRegisters
};

// A class a layer builds, by the name its rows in the object ID table give.
struct ZObjectClassCreator
{
    const char* className;
    ZObjectClassEntry::Creator create;
};

// Constructs T by its default constructor; the context is not used.
template <class T>
ZBaseObject* ZcreateObjectOfClass(const void*)
{
    return new T();
}

// The class table behind ZBaseObject::ZcreateObject. Each layer registers the ID ranges
// it implements once at start-up (before any object is created or other threads run);
// everything not registered is refused. Lookups take no lock.
class ZObjectFactory
{
public:
    ZObjectFactory() = delete;

    // Adds rows; a row overlapping a registered row or a refused range is rejected with
    // an ERROR line (false). Registering the same row twice is accepted once.
    static bool ZregisterClass(const ZObjectClassEntry& entry);
    static bool ZregisterClasses(const ZObjectClassEntry* entries, int count);
    // Registers every ID range of the object ID table's rows of these classes, with each
    // row's GUI twin and registers. False (ERROR line) when a class has no row or a range
    // is rejected.
    static bool ZregisterTableClasses(const ZObjectClassCreator* creators, int count);
    // Forgets every row (test set-up and shutdown).
    static void ZclearRegistrations();

    // The index of the table's and the families' ID ranges behind ZfindTableRow and the family
    // rows' checks: built by the objects layer's start (ZObjects::Zinitialise) and released at its
    // shutdown. Family rows are registered and taken back only while it is built.
    static void ZbuildRangeIndex();
    static void ZreleaseRangeIndex();

    // A family's own rows of the object ID table, in the table's form, and the kinds of its own
    // ID ranges, so that a family adds no row or range to the shared table: its descriptor
    // registers them before its classes (ZregisterTableClasses finds them as it finds the
    // table's) and takes them back when its layer shuts down. The arrays are not copied and
    // must outlive the registration. All or nothing: false (ERROR line), nothing registered,
    // when a range is empty or of no kind, overlaps a kind range of the table or another
    // family, or a row's IDs overlap a row of the table or another family, lie in a refused
    // range or have no kind, or when the objects layer is not started. Registering the same
    // arrays again is accepted once.
    static bool ZregisterFamilyRows(const ZObjectClassRow* rows, int rowCount, const ZObjectKindRange* kinds,
                                    int kindCount);
    static void ZunregisterFamilyRows(const ZObjectClassRow* rows, const ZObjectKindRange* kinds);

    // Every registered row, by first ID.
    static const std::vector<ZObjectClassEntry>& ZgetRegistrations() { return zentries(); }
    // The registered row for the ID, or null.
    static const ZObjectClassEntry* ZfindClass(ZorvanObjectID id);
    // Why the ID gives no object (Z_REFUSAL_NONE when a class is registered).
    static ZorvanObjectRefusal ZgetRefusal(ZorvanObjectID id);
    // The broad kind of an ID by its range, the table's or a family's (Z_OBJECT_KIND_NONE outside every range).
    static ZorvanObjectKind ZgetObjectKind(ZorvanObjectID id);

    // The ranges of an ID list of the object ID table ("1-2, 5, 7-9").
    static std::vector<ZObjectIDRange> ZparseIDRanges(const char* ids);
    // The row of the object ID table or of a family whose IDs hold the ID, or null.
    static const ZObjectClassRow* ZfindTableRow(ZorvanObjectID id);

    // Refuses (ERROR line, null) refused and unknown IDs, IDs of a kind not in acceptedKinds,
    // and editors, GUI twins, proxies and physical devices without a context.
    static ZBaseObject* ZcreateObject(ZorvanObjectID id, const ZBaseObject* container, const void* context,
                                      uint32_t acceptedKinds = Z_OBJECT_KIND_ANY);

    // Gives a container created by the factory its registers (set by the container layer,
    // which knows ZBaseContainer; without it registers are not given).
    using RegisterInstaller = bool (*)(ZBaseObject* object, uint32_t registers);
    static void ZsetRegisterInstaller(RegisterInstaller installer);

private:
    static std::vector<ZObjectClassEntry>& zentries();
};
