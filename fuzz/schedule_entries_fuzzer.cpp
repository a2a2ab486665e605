// Builds a scheduler from bytes: each entry takes any start and end instant, preset, name and a
// recurrence change (valid or not), then the scheduler is saved, read into a fresh one and saved
// again (the two texts must be equal), its configuration file is written, and its entries are
// sorted by date (never out of order) and by name.
#include "core/ZInputText.h"
#include "core/ZLogger.h"
#include "model/project/ZProjectListsRegistration.h"
#include "model/project/ZProjectScheduleContainer.h"
#include "objects/ZObjectFactory.h"
#include "objects/ZObjectsRegistration.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

namespace
{
constexpr ZorvanObjectID C_schedulerID = 130017;
constexpr ZorvanObjectID C_entryID = 78103;

bool registerScheduleClasses()
{
    ZLogger::C_CurrentLogLevel = 0;
    return ZregisterObjectsLayer() && ZregisterProjectListObjects();
}

struct EntryReader
{
    const uint8_t* data;
    size_t size;
    size_t at = 0;

    uint8_t byte() { return at < size ? data[at++] : 0; }
    juce::int64 int64()
    {
        uint64_t v = 0;
        for (int i = 0; i < 8; ++i)
            v = (v << 8) | byte();
        juce::int64 out;
        std::memcpy(&out, &v, sizeof out);
        return out;
    }
};

std::unique_ptr<ZProjectScheduleContainer> makeScheduler()
{
    std::unique_ptr<ZBaseObject> object(ZBaseObject::ZcreateObject(C_schedulerID, nullptr, nullptr));
    auto* scheduler = dynamic_cast<ZProjectScheduleContainer*>(object.get());
    if (scheduler == nullptr)
        return nullptr;
    object.release();
    return std::unique_ptr<ZProjectScheduleContainer>(scheduler);
}

juce::String saveScheduler(ZProjectScheduleContainer& scheduler)
{
    juce::MemoryOutputStream out;
    scheduler.ZupdateXML(&out, true, false, false);
    return out.toUTF8();
}

void addEntry(ZProjectScheduleContainer& scheduler, EntryReader& in)
{
    std::unique_ptr<ZBaseObject> object(ZBaseObject::ZcreateObject(C_entryID, nullptr, nullptr));
    auto* entry = dynamic_cast<ZProjectScheduleComponent*>(object.get());
    if (entry == nullptr)
        __builtin_trap();
    entry->dateTime = in.int64();
    entry->endDate = in.int64();
    entry->presetID = (juce::uint16) ((in.byte() << 8) | in.byte());
    const int nameLength = in.byte() % 8;
    juce::String name;
    for (int i = 0; i < nameLength; ++i)
        name += juce::String::charToString((juce::juce_wchar) (0x20 + in.byte() % 0x60));
    entry->name = name;
    const int first = (int8_t) in.byte();
    const int second = (int8_t) in.byte();
    entry->ZsetRecurringType(first);
    entry->ZsetRecurringType(second);
    if (!scheduler.ZaddChild(entry))
        __builtin_trap();
    object.release();
}
} // namespace

extern "C" int zfuzz_schedule_entries_fuzzer(const uint8_t* data, size_t size)
{
    static const bool registered = registerScheduleClasses();
    if (!registered)
        return 0;
    auto scheduler = makeScheduler();
    if (scheduler == nullptr)
        return 0;
    EntryReader in{data, size};
    for (int n = 0; in.at < size && n < 32; ++n)
        addEntry(*scheduler, in);

    const juce::String saved = saveScheduler(*scheduler);
    auto xml = ZInputText::ZparseXMLText(saved);
    if (xml == nullptr)
        __builtin_trap(); // what is written always reads back
    auto reread = makeScheduler();
    if (reread == nullptr || !reread->ZloadXML(xml.get()) || saveScheduler(*reread) != saved)
        __builtin_trap(); // a saved scheduler reads back to the same text

    juce::MemoryOutputStream config;
    if (!reread->ZwriteScheduleConfig(&config))
        __builtin_trap(); // every entry read back has a recurrence with a text
    juce::Array<ZProjectScheduleComponent*> byDate;
    reread->ZfillScheduleList(byDate, false);
    for (int i = 1; i < byDate.size(); ++i)
        if (byDate[i - 1]->dateTime > byDate[i]->dateTime)
            __builtin_trap();
    juce::Array<ZProjectScheduleComponent*> byName;
    reread->ZfillScheduleList(byName, true);
    return 0;
}
