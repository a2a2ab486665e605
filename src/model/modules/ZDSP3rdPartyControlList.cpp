/*
 * Keeps the third-party names of a module's parameters, finds them by parameter key and moves them
 * to and from XML. The records array owns the records and the hash map points at them, so every
 * add or removal touches both, and the map lets go of a record before it is deleted. Loading and
 * cloning build a separate array in the wanted order and hand it to zstoreInOrder, which empties
 * it through ZaddConfig; saving and visiting walk the map.
 */
#include "model/modules/ZDSP3rdPartyControlList.h"

#include "core/ZLogger.h"
#include "core/ZThreadRules.h"
#include "core/ZXMLAttributes.h"

#include <set>

const juce::String ZDSP3rdPartyControlList::C_elementName = "DSP_3RDPARTY_LIST";
const juce::String ZDSP3rdPartyControlList::C_entryName = "DSP_3RD_PARTY";

namespace
{
const ZField<ZDSP3rdPartyControlList> c_listFields[] = {
    Zfield<&ZDSP3rdPartyControlList::maxConfig>("MAX_CONFIG", ZWhen::Always,
                                                ZDSP3rdPartyControlList::C_maxConfigsVarnello),
};

std::unique_ptr<ZDSP3rdPartyConfigData> zmakeRecord(const juce::String& name, const ZDSPParameterDescription& d)
{
    auto record = std::make_unique<ZDSP3rdPartyConfigData>();
    record->name = name;
    record->description = d;
    // Computed here because ZloadXML compares record->key directly, without going through ZgetKey.
    record->ZgetKey();
    return record;
}

void zlogDuplicate()
{
    ZLogger::Zlog(ZLOG_ERROR, "ZDSP3rdPartyControlList::zaddConfig: Error adding 3rd party config to list");
}
} // namespace

const ZFieldList<ZDSP3rdPartyControlList> ZDSP3rdPartyControlList::C_fields("ZDSP3rdPartyControlList", c_listFields);

ZDSP3rdPartyControlList::ZDSP3rdPartyControlList() = default;

ZDSP3rdPartyControlList::~ZDSP3rdPartyControlList()
{
    ZclearConfigs();
}

void ZDSP3rdPartyControlList::ZobjectInitialize()
{
    ZFieldLevel::ZobjectInitialize();
    maxConfig = C_maxConfigsVarnello;
}

void ZDSP3rdPartyControlList::ZobjectClone(ZBaseObject* target, bool asNewObject)
{
    ZFieldLevel::ZobjectClone(target, asNewObject);
    auto* other = dynamic_cast<ZDSP3rdPartyControlList*>(target);
    if (other == nullptr || other == this)
        return;
    juce::OwnedArray<ZDSP3rdPartyConfigData> copies;
    ZforEachConfig([&copies](ZDSP3rdPartyConfigData& r) { copies.add(zmakeRecord(r.name, r.description)); });
    other->zstoreInOrder(copies);
}

bool ZDSP3rdPartyControlList::ZloadXML(juce::XmlElement* element)
{
    ZASSERT_MODEL_THREAD();
    if (element == nullptr || !ZFieldLevel::ZloadXML(element))
        return false;
    juce::OwnedArray<ZDSP3rdPartyConfigData> read;
    // Repeats are dropped here, before storing, so that the first one in the element wins:
    // zstoreInOrder adds from the back, where the last one would win.
    std::set<juce::uint32> keys;
    for (auto* child : element->getChildIterator())
    {
        if (child->getTagName() != C_entryName)
            continue;
        ZDSPParameterDescription description;
        description.ZloadDSPParamDescriptionXMLAttribute(child);
        auto record = zmakeRecord(ZXMLAttributes::ZreadText(*child, "N"), description);
        if (!keys.insert(record->key).second)
        {
            zlogDuplicate();
            continue;
        }
        read.add(std::move(record));
    }
    zstoreInOrder(read);
    return true;
}

void ZDSP3rdPartyControlList::zstoreInOrder(juce::OwnedArray<ZDSP3rdPartyConfigData>& inOrder)
{
    // Entries already present rule out choosing a slot count for the new ones alone, so these are
    // added front to back, and a key already in the map keeps its record.
    if (!ZisEmpty())
    {
        while (!inOrder.isEmpty())
            ZaddConfig(std::unique_ptr<ZDSP3rdPartyConfigData>(inOrder.removeAndReturn(0)));
        return;
    }
    // A map lists a slot's records latest first: records added in reverse come out in the given
    // order when the map has a slot count under which that order runs slot by slot and that the
    // records do not make it grow past. Saved and reopened, a list keeps its order.
    const int count = inOrder.size();
    // The map doubles its slots once it holds more than slots * 3 / 2 items, which would reshuffle
    // the order: 101 slots take 151 records, and 152 records start at 202 slots.
    auto fits = [count](int slots) { return count <= slots * 3 / 2; };
    // The map puts a key in slot key % slots, taken as unsigned, so the order survives when the
    // slots never step back. Keys 100 and 101 fall in slots 100 and 0 of 101 and fail, but in
    // slots 100 and 101 of 202 and pass.
    auto runsBySlot = [&inOrder](int slots)
    {
        juce::uint32 last = 0;
        for (auto* record : inOrder)
        {
            const juce::uint32 slot = record->key % (juce::uint32) slots;
            if (slot < last)
                return false;
            last = slot;
        }
        return true;
    };
    int slots = C_initialSlots;
    while (!fits(slots))
        slots *= 2;
    // Tries seven sizes, each double the last; if none gives the order, the smallest that fits is
    // kept and only the order is lost.
    for (int candidate = slots; candidate <= slots * 64; candidate *= 2)
        if (runsBySlot(candidate))
        {
            slots = candidate;
            break;
        }
    if (slots != configMap.getNumSlots())
        configMap.remapTable(slots);
    for (int i = inOrder.size(); --i >= 0;)
        ZaddConfig(std::unique_ptr<ZDSP3rdPartyConfigData>(inOrder.removeAndReturn(i)));
}

bool ZDSP3rdPartyControlList::ZupdateXML(juce::OutputStream* stream, bool, bool panelTarget, bool deviceTarget)
{
    if (!ZwriteText(stream, "\n<" + C_elementName) ||
        !ZBaseObject::ZupdateXML(stream, false, panelTarget, deviceTarget))
        return false;
    bool ok = true;
    for (juce::HashMap<int, ZDSP3rdPartyConfigData*>::Iterator it(configMap); ok && it.next();)
    {
        const ZDSP3rdPartyConfigData& record = *it.getValue();
        ok = ZwriteText(stream, "\n<" + C_entryName) &&
             record.description.ZupdateDSPParamDescriptionXMLAttribute(stream) &&
             ZXMLAttributes::Zwrite(stream, "N", record.name) && ZwriteText(stream, "></" + C_entryName + ">");
    }
    return ok && ZwriteText(stream, "\n</" + C_elementName + ">");
}

bool ZDSP3rdPartyControlList::ZgetConfigName(int key, juce::String& name) const
{
    if (auto* record = Zfind(key))
    {
        name = record->name;
        return true;
    }
    return false;
}

ZDSP3rdPartyConfigData* ZDSP3rdPartyControlList::Zfind(int key) const
{
    return configMap[key];
}

bool ZDSP3rdPartyControlList::ZaddConfig(std::unique_ptr<ZDSP3rdPartyConfigData> record)
{
    if (record == nullptr)
        return false;
    // A module type of 128 or more sets the top bit, so the int key is negative; the bits are the
    // same, and lookups must use the same int form.
    const int key = (int) record->ZgetKey();
    if (configMap.contains(key))
    {
        zlogDuplicate();
        return false;
    }
    configMap.set(key, records.add(std::move(record)));
    return true;
}

bool ZDSP3rdPartyControlList::ZremoveConfig(int key)
{
    ZDSP3rdPartyConfigData* record = configMap[key];
    if (record == nullptr)
        return false;
    configMap.remove(key);
    records.removeObject(record);
    return true;
}

void ZDSP3rdPartyControlList::ZclearConfigs()
{
    configMap.clear();
    records.clear();
}

void ZDSP3rdPartyControlList::ZforEachConfig(const std::function<void(ZDSP3rdPartyConfigData&)>& visit) const
{
    // The visitor must not add or remove records, as the iterator is walking the live map.
    for (juce::HashMap<int, ZDSP3rdPartyConfigData*>::Iterator it(configMap); it.next();)
        visit(*it.getValue());
}
