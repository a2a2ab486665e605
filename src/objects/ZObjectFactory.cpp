#include "objects/ZObjectFactory.h"

#include "core/ZLogger.h"

#include <algorithm>

namespace
{
struct IDRange
{
    ZorvanObjectID first;
    ZorvanObjectID last;
};

// IDs that name classes not provided by the program.
const IDRange notYetImplementedIDs[] = {
    { 0, 0 },           { 120000, 120000 }, { 130000, 130000 }, { 130002, 130002 }, { 130006, 130006 },
    { 130011, 130011 }, { 130018, 130018 }, { 220016, 220016 }, { 230001, 230002 }, { 240000, 240040 },
    { 243000, 243020 }, { 245000, 245001 }, { 245010, 245010 }, { 310000, 310000 }, { 2000000, 3999999 },
};

// Processor definitions describe processors, they are not objects.
const IDRange dspProcessorIDs[] = { { 610000, 610019 } };

template <size_t N>
bool inRanges (const IDRange (&ranges)[N], ZorvanObjectID id)
{
    for (const auto& r : ranges)
        if (id >= r.first && id <= r.last)
            return true;
    return false;
}

template <size_t N>
bool overlapsRanges (const IDRange (&ranges)[N], ZorvanObjectID first, ZorvanObjectID last)
{
    for (const auto& r : ranges)
        if (first <= r.last && r.first <= last)
            return true;
    return false;
}

struct KindRange
{
    ZorvanObjectID first;
    ZorvanObjectID last;
    ZorvanObjectKind kind;
};

// Searched in order: a specific row stands before the wider row it lies in.
const KindRange kindRanges[] = {
    { 78100, 78100, Z_OBJECT_KIND_CONTAINER },
    { 78102, 78102, Z_OBJECT_KIND_CONTAINER },
    { 78104, 78104, Z_OBJECT_KIND_CONTAINER },
    { 1, 78105, Z_OBJECT_KIND_COMPONENT },
    { 80000, 80003, Z_OBJECT_KIND_POINT },
    { 90000, 90003, Z_OBJECT_KIND_LINK },
    { 112000, 116006, Z_OBJECT_KIND_COMPONENT },
    { 130012, 130012, Z_OBJECT_KIND_DEVICE },
    { 130001, 130030, Z_OBJECT_KIND_CONTAINER },
    { 200000, 200238, Z_OBJECT_KIND_DEVICE },
    { 210000, 210005, Z_OBJECT_KIND_CONTAINER },
    { 215000, 215000, Z_OBJECT_KIND_EDITOR },
    { 220000, 220022, Z_OBJECT_KIND_EDITOR },
    { 230000, 230003, Z_OBJECT_KIND_MODULE_DATA },
    { 231000, 231002, Z_OBJECT_KIND_EDITING_ATTRIBUTES },
    { 280000, 280020, Z_OBJECT_KIND_POINT },
    { 290000, 290017, Z_OBJECT_KIND_LINK },
    { 300000, 310005, Z_OBJECT_KIND_PROXY },
    { 320000, 320015, Z_OBJECT_KIND_PHYSICAL_DEVICE },
    { 400000, 501325, Z_OBJECT_KIND_GUI },
    { 600000, 601103, Z_OBJECT_KIND_OPTION_CARD },
    { 700000, 705001, Z_OBJECT_KIND_DEVICE },
    { 800000, 800800, Z_OBJECT_KIND_COMPONENT },
    { 900001, 900006, Z_OBJECT_KIND_DEVICE },
    { 950000, 1999999, Z_OBJECT_KIND_DEVICE },
    { 4000000, 5999999, Z_OBJECT_KIND_DEVICE },
};

ZObjectFactory::RegisterInstaller registerInstaller = nullptr;

const char* const logPrefix = "ZBaseObject->ZcreateObject: ";
} // namespace

std::vector<ZObjectClassEntry>& ZObjectFactory::zentries()
{
    static std::vector<ZObjectClassEntry> entries;  // sorted by first ID, never overlapping
    return entries;
}

bool ZObjectFactory::ZregisterClass (const ZObjectClassEntry& entry)
{
    const juce::String what = juce::String ("ZObjectFactory::ZregisterClass: ")
                              + (entry.className != nullptr ? entry.className : "(unnamed)") + " IDs "
                              + juce::String (entry.firstID) + "-" + juce::String (entry.lastID);
    if (entry.create == nullptr || entry.firstID > entry.lastID)
    {
        ZLogger::Zlog (ZLOG_ERROR, what + ": Invalid class entry");
        return false;
    }
    if (overlapsRanges (notYetImplementedIDs, entry.firstID, entry.lastID)
        || overlapsRanges (dspProcessorIDs, entry.firstID, entry.lastID))
    {
        ZLogger::Zlog (ZLOG_ERROR, what + ": IDs are refused by the factory");
        return false;
    }

    auto& entries = zentries();
    auto next = std::upper_bound (entries.begin(), entries.end(), entry.firstID,
                                  [] (ZorvanObjectID id, const ZObjectClassEntry& e) { return id < e.firstID; });
    auto prev = next == entries.begin() ? entries.end() : std::prev (next);

    if (prev != entries.end() && prev->firstID == entry.firstID && prev->lastID == entry.lastID
        && prev->create == entry.create && prev->guiObjectID == entry.guiObjectID
        && prev->registers == entry.registers)
        return true;  // the same row again

    if ((prev != entries.end() && prev->lastID >= entry.firstID)
        || (next != entries.end() && next->firstID <= entry.lastID))
    {
        ZLogger::Zlog (ZLOG_ERROR, what + ": IDs already registered");
        return false;
    }
    entries.insert (next, entry);
    return true;
}

bool ZObjectFactory::ZregisterClasses (const ZObjectClassEntry* entries, int count)
{
    bool allRegistered = true;
    for (int i = 0; i < count; ++i)
        allRegistered = ZregisterClass (entries[i]) && allRegistered;
    return allRegistered;
}

void ZObjectFactory::ZclearRegistrations()
{
    zentries().clear();
}

const ZObjectClassEntry* ZObjectFactory::ZfindClass (ZorvanObjectID id)
{
    const auto& entries = zentries();
    auto next = std::upper_bound (entries.begin(), entries.end(), id,
                                  [] (ZorvanObjectID value, const ZObjectClassEntry& e) { return value < e.firstID; });
    if (next == entries.begin())
        return nullptr;
    const auto& entry = *std::prev (next);
    return id <= entry.lastID ? &entry : nullptr;
}

ZorvanObjectRefusal ZObjectFactory::ZgetRefusal (ZorvanObjectID id)
{
    if (inRanges (notYetImplementedIDs, id))
        return Z_REFUSAL_NOT_YET_IMPLEMENTED;
    if (inRanges (dspProcessorIDs, id))
        return Z_REFUSAL_DSP_PROCESSOR;
    return ZfindClass (id) != nullptr ? Z_REFUSAL_NONE : Z_REFUSAL_UNKNOWN;
}

ZorvanObjectKind ZObjectFactory::ZgetObjectKind (ZorvanObjectID id)
{
    for (const auto& r : kindRanges)
        if (id >= r.first && id <= r.last)
            return r.kind;
    return Z_OBJECT_KIND_NONE;
}

void ZObjectFactory::ZsetRegisterInstaller (RegisterInstaller installer)
{
    registerInstaller = installer;
}

ZBaseObject* ZObjectFactory::ZcreateObject (ZorvanObjectID id, const ZBaseObject* container, const void* context,
                                            uint32_t acceptedKinds)
{
    switch (ZgetRefusal (id))
    {
        case Z_REFUSAL_NOT_YET_IMPLEMENTED:
            ZLogger::Zlog (ZLOG_ERROR, logPrefix + juce::String ("Not Yet Implemented object ID ") + juce::String (id));
            return nullptr;
        case Z_REFUSAL_DSP_PROCESSOR:
            ZLogger::Zlog (ZLOG_ERROR, logPrefix + juce::String ("Should not instantiate DSP Processor Object object ID ")
                                           + juce::String (id));
            return nullptr;
        case Z_REFUSAL_UNKNOWN:
            ZLogger::Zlog (ZLOG_ERROR, logPrefix + juce::String ("Unknown object ID ") + juce::String (id));
            return nullptr;
        case Z_REFUSAL_NONE:
        default:
            break;
    }

    if ((ZgetObjectKind (id) & acceptedKinds) == 0)
    {
        ZLogger::Zlog (ZLOG_ERROR, logPrefix + juce::String ("Object kind not accepted here object ID ")
                                       + juce::String (id));
        return nullptr;
    }

    // Editors, GUI twins, proxies and physical devices are built around their context object.
    constexpr uint32_t kindsNeedingContext = Z_OBJECT_KIND_EDITOR | Z_OBJECT_KIND_GUI | Z_OBJECT_KIND_PROXY
                                             | Z_OBJECT_KIND_PHYSICAL_DEVICE;
    if (context == nullptr && (ZgetObjectKind (id) & kindsNeedingContext) != 0)
    {
        ZLogger::Zlog (ZLOG_ERROR, logPrefix + juce::String ("Missing creation context for object ID ")
                                       + juce::String (id));
        return nullptr;
    }

    const auto* entry = ZfindClass (id);
    ZBaseObject* object = entry->create (context);
    if (object == nullptr)
        return nullptr;

    object->objectID = id;
    object->container = const_cast<ZBaseObject*> (container);
    object->ZobjectInitialize();
    object->guiObjectID = entry->guiObjectID;

    if (entry->registers != Z_REGISTERS_NONE && registerInstaller != nullptr)
        registerInstaller (object, entry->registers);

    return object;
}

ZBaseObject* ZBaseObject::ZcreateObject (ZorvanObjectID id, const ZBaseObject* container, const void* context)
{
    return ZObjectFactory::ZcreateObject (id, container, context, Z_OBJECT_KIND_ANY);
}

ZBaseObject* ZBaseObject::ZcreateObject (ZorvanObjectID id, const ZBaseObject* container, const void* context,
                                         uint32_t acceptedKinds)
{
    return ZObjectFactory::ZcreateObject (id, container, context, acceptedKinds);
}
