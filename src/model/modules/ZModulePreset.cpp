/*
 * Keeps a module's parameter values in one array sorted by 32-bit key, and loads, saves, clones,
 * applies and copies such sets; a 200-slot table holds stored presets. Lookups are binary
 * searches, so new entries enter only through Zinsert or Zassign, which keep the order and refuse
 * repeated keys. Loading gathers the child elements first and then hands them to the map. Saving
 * formats straight into a ZOutputBuffer when the stream is one, and otherwise writes the element
 * piece by piece. ZPresetSlots pairs storage made on demand with a bit mask, and the two must
 * change together.
 */
#include "model/modules/ZModulePreset.h"

#include "core/ZFieldTable.h"
#include "core/ZLogger.h"
#include "core/ZOutputBuffer.h"
#include "core/ZXMLAttributes.h"

#include <algorithm>
#include <charconv>
#include <cstring>

const char* const ZModulePreset::C_elementTag = "PRESET";
const char* const ZModulePreset::C_presetIDTag = "ID";

namespace
{
// Shared by ZobjectClone, both branches of ZloadXML and ZaddValue, so the log line alone does not
// tell which of them refused a repeated key.
const char* const C_addError = "ZModulePreset::ZaddValue: Error adding DSP value to preset";

bool keyLess(const ZModuleValueMap::Entry& e, juce::uint32 key)
{
    return e.key() < key;
}

// The preset ID as its decimal text wrapped to 16 bits ("65537" is 1, "-1" is 65535); 0 when missing.
struct PresetIDCodec : ZNumberCodec<juce::uint16>
{
    static void Zload(juce::uint16& value, ZAttributeSource e, const char* name, juce::int64)
    {
        value = (juce::uint16) ZXMLAttributes::ZwrappedDecimal(
            ZXMLAttributes::ZparseDecimal(ZXMLAttributes::ZreadText(e, name)));
    }
};

// The values are children, read, written and copied by hand; the writers format ID beside DEF_ID
// in one piece (zappendXMLAttributes, zwriteTo).
const ZField<ZModulePreset> c_presetFields[] = {
    Zfield<&ZModulePreset::presetID, PresetIDCodec>(ZModulePreset::C_presetIDTag),
};
} // namespace

// ---- ZModuleValueMap ----

std::vector<ZModuleValueMap::Entry>::iterator ZModuleValueMap::zlowerBound(juce::uint32 key)
{
    // Gives the first entry whose key is not below the one asked for. That can be the end or a
    // larger key, so callers test for both before they use the entry.
    return std::lower_bound(entries.begin(), entries.end(), key, keyLess);
}

std::vector<ZModuleValueMap::Entry>::const_iterator ZModuleValueMap::zlowerBound(juce::uint32 key) const
{
    return std::lower_bound(entries.begin(), entries.end(), key, keyLess);
}

ZZorvanModuleValue* ZModuleValueMap::Zfind(juce::uint32 key)
{
    const auto it = zlowerBound(key);
    return it != entries.end() && it->key() == key ? &it->value : nullptr;
}

const ZZorvanModuleValue* ZModuleValueMap::Zfind(juce::uint32 key) const
{
    const auto it = zlowerBound(key);
    return it != entries.end() && it->key() == key ? &it->value : nullptr;
}

int ZModuleValueMap::ZindexOf(juce::uint32 key) const
{
    const auto it = zlowerBound(key);
    return it != entries.end() && it->key() == key ? (int) (it - entries.begin()) : -1;
}

bool ZModuleValueMap::Zinsert(ZZorvanModuleValue&& value)
{
    // Read before the value is moved from. When the key turns out to be present, the caller's
    // value has not been touched.
    const juce::uint32 key = value.ZparamKey();
    // Half again when full, not double: a set built value by value keeps less unused room.
    if (entries.size() == entries.capacity())
        entries.reserve(entries.size() + std::max<size_t>(entries.size() / 2, 2));
    // Sets are mostly built in ascending key order: appending is the common case.
    if (entries.empty() || entries.back().key() < key)
    {
        entries.push_back({std::move(value)});
        return true;
    }
    // Searched only after the reserve above, which may move the array and would leave an earlier
    // iterator dangling. The entry goes in front of the first larger key: 4 into 2, 6 lands
    // between them.
    const auto it = zlowerBound(key);
    if (it != entries.end() && it->key() == key)
        return false;
    entries.insert(it, {std::move(value)});
    return true;
}

bool ZModuleValueMap::Zremove(juce::uint32 key)
{
    const auto it = zlowerBound(key);
    if (it == entries.end() || it->key() != key)
        return false;
    entries.erase(it);
    return true;
}

int ZModuleValueMap::Zassign(std::vector<Entry>&& newEntries)
{
    // The sort has to be stable: equal keys stay in the order they came, so the first of them is
    // the one kept. Keys 5, 3, 5 become 3, 5, 5; the pass below keeps 3 and the earlier 5 and
    // returns 1.
    std::stable_sort(newEntries.begin(), newEntries.end(),
                     [](const Entry& a, const Entry& b) { return a.key() < b.key(); });
    int dropped = 0;
    size_t out = 0;
    for (size_t i = 0; i < newEntries.size(); ++i)
    {
        // Entries before out are the kept ones, so comparing with the last of them finds every
        // repeat, also in a run of three or more.
        if (out > 0 && newEntries[out - 1].key() == newEntries[i].key())
        {
            ++dropped;
            continue;
        }
        // While nothing has been dropped, out equals i and the entry is already in place; the test
        // avoids moving a value onto itself.
        if (out != i)
            newEntries[out] = std::move(newEntries[i]);
        ++out;
    }
    newEntries.erase(newEntries.begin() + (std::ptrdiff_t) out, newEntries.end());
    newEntries.shrink_to_fit();
    entries = std::move(newEntries);
    return dropped;
}

// ---- ZModulePreset ----

ZModulePreset::ZModulePreset()
{
    // A set built directly has no object ID; ZcreateEmpty assigns C_objectID, which the writers
    // then put out as DEF_ID.
    objectID = Z_OBJECT_ID_NONE;
}

ZModulePreset::~ZModulePreset() = default;

std::unique_ptr<ZModulePreset> ZModulePreset::ZcreateEmpty(ZBaseObject* owner, juce::uint16 id)
{
    auto preset = std::make_unique<ZModulePreset>();
    preset->objectID = C_objectID;
    preset->container = owner;
    preset->ZobjectInitialize();
    preset->guiObjectID = Z_OBJECT_ID_NONE;
    // Set after ZobjectInitialize, which puts the preset ID back to 0 and would wipe an ID given
    // earlier.
    preset->presetID = id;
    return preset;
}

void ZModulePreset::ZobjectInitialize()
{
    ZBaseObject::ZobjectInitialize();
    presetID = 0;
}

// Merges rather than replaces: a key the target already holds keeps the target's value and is
// logged. A target that is not a ZModulePreset gets only the base class's part of the clone.
void ZModulePreset::ZobjectClone(ZBaseObject* target, bool asNewObject)
{
    ZBaseObject::ZobjectClone(target, asNewObject);
    auto* other = dynamic_cast<ZModulePreset*>(target);
    if (other == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZModulePreset::ZobjectClone: Invalid object type!");
        return;
    }
    ZcopyFields(*other, *this, c_presetFields);
    if (other->values.ZisEmpty())
        other->values.Zreserve((size_t) values.Zsize());
    for (const auto& entry : values)
    {
        // Values cannot be copy-constructed, so a fresh one takes over type, value and
        // description. The description must be filled before Zinsert, since the key is computed
        // from it.
        ZZorvanModuleValue copy;
        copy.ZcopyFromDSPValueObject(&entry.value);
        if (!other->values.Zinsert(std::move(copy)))
            ZLogger::Zlog(ZLOG_ERROR, C_addError);
    }
}

bool ZModulePreset::ZloadXMLAttribute(juce::XmlElement* element)
{
    if (element == nullptr)
        return false;
    ZloadFields(*this, *element, c_presetFields);
    return true;
}

// The preset ID is stored before the values are read, so a load that fails on a bad value has
// already changed the ID but leaves the value map as it was.
bool ZModulePreset::ZloadXML(juce::XmlElement* element)
{
    if (!ZloadXMLAttribute(element))
        return false;
    // Collected apart from the map, so that one unreadable value can end the load before any of
    // its siblings is stored.
    std::vector<ZModuleValueMap::Entry> read;
    read.reserve((size_t) element->getNumChildElements());
    for (auto* child : element->getChildIterator())
    {
        if (child->getTagName() != ZModuleValue::C_elementTag) // named exactly
            continue;
        ZZorvanModuleValue value;
        if (!value.ZloadModuleValueXML(child))
            return false;
        read.push_back({std::move(value)});
    }
    // A set is normally read once, into an empty map: sort once. Values already held keep their keys.
    if (values.ZisEmpty())
    {
        // Logs one line for each dropped repeat, as the insertion loop below does for a map that
        // already holds values.
        for (int dropped = values.Zassign(std::move(read)); dropped > 0; --dropped)
            ZLogger::Zlog(ZLOG_ERROR, C_addError);
        return true;
    }
    for (auto& entry : read)
        if (!values.Zinsert(std::move(entry.value)))
            ZLogger::Zlog(ZLOG_ERROR, C_addError);
    return true;
}

bool ZModulePreset::ZupdateXMLAttribute(juce::OutputStream* stream, bool, bool)
{
    ZXMLAttributes::ZPiece piece;
    zappendXMLAttributes(piece);
    return piece.Zwrite(stream);
}

void ZModulePreset::zappendXMLAttributes(ZXMLAttributes::ZPiece& piece) const
{
    piece.Znumber("DEF_ID", (juce::int64) objectID).Znumber(C_presetIDTag, (juce::int64) presetID);
}

bool ZModulePreset::ZupdateXML(juce::OutputStream* stream, bool, bool, bool)
{
    // When the stream is an output buffer, the element is formatted in place. The markup is
    // spelled out in both paths, so a change to one must be made in the other.
    if (auto* buffer = ZOutputBuffer::Zof(stream))
        return zwriteTo(*buffer);
    // The opening tag in one piece: the attributes are this class's own (no class derived from it writes more).
    ZXMLAttributes::ZPiece opening;
    opening.Ztext("\n<PRESET", 8);
    zappendXMLAttributes(opening);
    if (!opening.Ztext(">", 1).Zwrite(stream))
        return false;
    // The values lie in one array: one pass, each written without a virtual call.
    for (auto& entry : values)
        if (!entry.value.ZupdateModuleValueXML(stream))
            return false;
    return ZwriteText(stream, "\n</PRESET>");
}

bool ZModulePreset::zwriteTo(ZOutputBuffer& buffer)
{
    // The opening tag formatted straight into the buffer's block, then the values in one pass.
    static constexpr char C_open[] = "\n<PRESET DEF_ID=\"";
    static constexpr char C_id[] = "\" ID=\"";
    static constexpr char C_close[] = "\n</PRESET>";
    // The sets of a class share its ID: the digits of the last one written are kept.
    struct ZIDText
    {
        ZorvanObjectID id = 0;
        char digits[12] = {'0'};
        size_t size = 1;
    };
    // One per thread, so saves on different threads do not disturb each other's digits. The
    // starting state, ID 0 with the text "0", is already a valid pair and needs no formatting.
    thread_local ZIDText lastID;
    if (lastID.id != objectID)
    {
        lastID.id = objectID;
        lastID.size = (size_t) (std::to_chars(lastID.digits, lastID.digits + sizeof(lastID.digits), objectID).ptr -
                                lastID.digits);
    }
    // Room for the two fixed texts, up to 20 characters for each number and the closing quote and
    // bracket. Nothing is written when the buffer gives no room.
    char* out = buffer.Zroom(sizeof(C_open) + sizeof(C_id) + 2 * 20 + 2);
    if (out == nullptr)
        return false;
    out = std::copy(C_open, C_open + sizeof(C_open) - 1, out);
    // Copies the whole 12-byte array, a fixed size, and then steps only past the digits in use.
    // For 230000 that is six, and the text that follows overwrites the leftover bytes.
    std::memcpy(out, lastID.digits, sizeof(lastID.digits));
    out += lastID.size;
    out = std::copy(C_id, C_id + sizeof(C_id) - 1, out);
    out = std::to_chars(out, out + 20, (unsigned) presetID).ptr;
    *out++ = '"';
    *out++ = '>';
    // The opening tag is committed before the loop because the values ask the same buffer for room
    // of their own.
    buffer.Zcommit(out);
    for (auto& entry : values)
        if (!entry.value.ZwriteModuleValueTo(buffer))
            return false;
    out = buffer.Zroom(sizeof(C_close) - 1);
    if (out == nullptr)
        return false;
    buffer.Zcommit(std::copy(C_close, C_close + sizeof(C_close) - 1, out));
    return true;
}

bool ZModulePreset::ZgetValue(juce::uint8 type, juce::uint8 channel, juce::uint8 aux, juce::uint8 parameter,
                              juce::var& out) const
{
    return ZgetValue(ZmakeParamKey(type, channel, aux, parameter), out);
}

bool ZModulePreset::ZgetValue(juce::uint32 key, juce::var& out) const
{
    const ZZorvanModuleValue* value = values.Zfind(key);
    if (value == nullptr)
        return false;
    out = value->value;
    return true;
}

bool ZModulePreset::ZsetValue(juce::uint8 type, juce::uint8 channel, juce::uint8 aux, juce::uint8 parameter,
                              const juce::var& v)
{
    return ZsetValue(ZmakeParamKey(type, channel, aux, parameter), v);
}

// An update leaves the entry's description alone, so its key and place in the array stay right.
// Only a missing key leads to an insertion.
bool ZModulePreset::ZsetValue(juce::uint32 key, const juce::var& v)
{
    if (ZZorvanModuleValue* existing = values.Zfind(key))
    {
        existing->ZsetValue(v);
        return true;
    }
    ZZorvanModuleValue value;
    // Undoes ZmakeParamKey; each cast keeps the low eight bits. Key 0x01020304 gives module type
    // 1, channel 2, aux 3 and parameter 4.
    value.description.moduleType = (juce::uint8)(key >> 24);
    value.description.channel = (juce::uint8)(key >> 16);
    value.description.aux = (juce::uint8)(key >> 8);
    value.description.parameter = (juce::uint8) key;
    value.ZsetValue(v);
    return ZaddValue(std::move(value));
}

bool ZModulePreset::ZaddValue(ZZorvanModuleValue&& value)
{
    if (!values.Zinsert(std::move(value)))
    {
        ZLogger::Zlog(ZLOG_ERROR, C_addError);
        return false;
    }
    return true;
}

bool ZModulePreset::ZremoveValue(juce::uint32 key)
{
    if (!values.Zremove(key))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZModulePreset::ZremoveValue: Error removing DSP value from preset");
        return false;
    }
    return true;
}

// The target must already hold a key to receive its value, so applying never adds entries to it.
// ZsetValue derives the stored type from the var again.
void ZModulePreset::ZapplyPreset(ZModulePreset* target) const
{
    if (target == nullptr)
        return;
    for (const auto& entry : values)
    {
        if (!target->values.Zcontains(entry.key()))
        {
            ZLogger::Zlog(ZLOG_ERROR,
                          "ZModulePreset::ZapplyPreset: Error applying preset value key:" + ZformatParamKey(entry.key()));
            continue;
        }
        target->ZsetValue(entry.key(), entry.value.value);
    }
}

// Extra keys go first, then the source's values are updated or added. With keys 1, 2, 5 here and
// 2, 3 in the source, the cleanup leaves 2 and the loop updates 2 and adds 3. A null source, or
// the set itself, changes nothing.
void ZModulePreset::ZcopyPreset(const ZModulePreset* source)
{
    if (source == nullptr || source == this)
        return;
    ZcleanupPresetValueSet(source);
    // Sized once: a set filled from another holds no unused room.
    if (values.Zsize() < source->values.Zsize())
        values.Zreserve((size_t) source->values.Zsize());
    for (const auto& entry : source->values)
        ZsetValue(entry.key(), entry.value.value);
}

void ZModulePreset::ZcleanupPresetValueSet(const ZModulePreset* reference)
{
    if (reference == nullptr || reference == this)
        return;
    // Both sets are in key order: one merge pass decides every key.
    auto ref = reference->values.begin();
    const auto refEnd = reference->values.end();
    // The predicate answers true for keys to keep. It relies on being offered keys in ascending
    // order, as ref only moves forward, and it captures ref by reference so that copies of the
    // predicate share one position.
    values.ZremoveIf(
        [&](juce::uint32 key)
        {
            while (ref != refEnd && ref->key() < key)
                ++ref;
            return ref != refEnd && ref->key() == key;
        });
}

// ---- ZPresetSlots ----

ZPresetSlots& ZPresetSlots::operator=(ZPresetSlots&& other) noexcept
{
    if (this != &other)
    {
        slots = std::move(other.slots);
        used = other.used;
        // The mask is a plain array that a move would leave filled. With its storage gone, a set
        // bit would make the other object's ZforEach dereference a null pointer.
        other.used = {};
    }
    return *this;
}

// One shared array of null pointers stands in for storage not yet made, so indexing and iteration
// work on a table that never stored a preset.
const ZPresetSlots::Slots& ZPresetSlots::zemptySlots()
{
    static const Slots empty;
    return empty;
}

// Keeps the rule that a bit is set exactly when its slot holds a preset. An ID of 200 or more is
// ignored, and the preset passed with it is destroyed.
void ZPresetSlots::Zset(size_t id, std::unique_ptr<ZModulePreset> preset)
{
    if (id >= C_count)
        return;
    // ID 70 is bit 6 of word 1, since 70 / 64 is 1 and 70 % 64 is 6.
    const std::uint64_t bit = std::uint64_t(1) << (id % 64);
    if (preset != nullptr)
        used[id / 64] |= bit;
    else
        used[id / 64] &= ~bit;
    if (slots == nullptr)
    {
        // Emptying a slot of a table without storage has nothing to delete, and must not allocate
        // the array.
        if (preset == nullptr)
            return;
        slots = std::make_unique<Slots>();
    }
    (*slots)[id] = std::move(preset);
}

void ZPresetSlots::Zclear()
{
    // Without storage the mask is all zero, so the lambda is not called and the null slots pointer
    // is not followed.
    ZforEach([this](size_t id, ZModulePreset*) { (*slots)[id].reset(); });
    used = {};
    slots.reset();
}

int ZPresetSlots::ZgetNumUsed() const
{
    // Counts the mask's bits, which equal the stored presets because Zset updates both.
    int count = 0;
    for (const auto word : used)
        count += __builtin_popcountll(word);
    return count;
}

// ---- ZModuleParamCopyBuffer ----

ZModuleParamCopyBuffer::ZModuleParamCopyBuffer() = default;
ZModuleParamCopyBuffer::~ZModuleParamCopyBuffer() = default;
