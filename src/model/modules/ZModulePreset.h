#pragma once
// A module's value set (its current values or one stored preset): a preset ID and the values
// by parameter key, kept in ascending key order so a set is written the same way every time.
#include "model/modules/ZModuleValue.h"
#include "objects/ZBaseObject.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class ZOutputBuffer;

// The values of one set by key, ascending, held in one array of values (a value's key is its
// parameter address): a set is one block, read front to back by a save. A pointer to a value
// stays valid until the set's keys change. The array grows by half when full, and a set filled
// from another is sized once.
class ZModuleValueMap
{
public:
    struct Entry
    {
        ZZorvanModuleValue value;
        juce::uint32 key() const { return value.ZparamKey(); }
    };
    using iterator = std::vector<Entry>::iterator;
    using const_iterator = std::vector<Entry>::const_iterator;

    ZModuleValueMap() = default;
    ZModuleValueMap(ZModuleValueMap&&) = default;
    ZModuleValueMap& operator=(ZModuleValueMap&&) = default;

    ZZorvanModuleValue* Zfind(juce::uint32 key);
    const ZZorvanModuleValue* Zfind(juce::uint32 key) const;
    // The position of the key's entry, or -1.
    int ZindexOf(juce::uint32 key) const;
    Entry& Zat(int index) { return entries[(size_t) index]; }
    bool Zcontains(juce::uint32 key) const { return ZindexOf(key) >= 0; }
    // Takes the value under its key; false (the value is dropped) when the key is present.
    bool Zinsert(ZZorvanModuleValue&& value);
    // Deletes the value of the key; false when absent.
    bool Zremove(juce::uint32 key);
    // Replaces the whole content with entries in any order; a repeated key keeps its first
    // value. Returns the number of entries dropped as repeats.
    int Zassign(std::vector<Entry>&& entries);
    // Deletes every value whose key `keep` answers false for; returns how many went.
    template <typename Predicate>
    int ZremoveIf(Predicate keep);
    void Zclear() { entries.clear(); }
    void Zreserve(size_t count) { entries.reserve(count); }
    int Zsize() const { return (int) entries.size(); }
    bool ZisEmpty() const { return entries.empty(); }
    // The first entry's address; null when empty.
    const Entry* Zdata() const { return entries.empty() ? nullptr : entries.data(); }

    iterator begin() { return entries.begin(); }
    iterator end() { return entries.end(); }
    const_iterator begin() const { return entries.begin(); }
    const_iterator end() const { return entries.end(); }

private:
    std::vector<Entry>::iterator zlowerBound(juce::uint32 key);
    std::vector<Entry>::const_iterator zlowerBound(juce::uint32 key) const;

    std::vector<Entry> entries;

    JUCE_DECLARE_NON_COPYABLE(ZModuleValueMap)
};

template <typename Predicate>
int ZModuleValueMap::ZremoveIf(Predicate keep)
{
    const auto before = entries.size();
    entries.erase(std::remove_if(entries.begin(), entries.end(), [&](const Entry& e) { return !keep(e.key()); }),
                  entries.end());
    return (int) (before - entries.size());
}

class ZModulePreset : public ZBaseObject
{
public:
    static constexpr ZorvanObjectID C_objectID = 230000;

    ZModulePreset();
    ~ZModulePreset() override;

    // Base initial values and preset ID 0.
    void ZobjectInitialize() override;
    // Copies the preset ID and adds a copy of every value the target does not hold yet.
    void ZobjectClone(ZBaseObject* target, bool asNewObject) override;
    // Reads ID and every DSP_V child; a value that cannot be read fails the load, a repeated
    // key is logged and dropped, other children are ignored.
    bool ZloadXML(juce::XmlElement* element) override;
    // ID as an integer, 0 when missing (kept in 16 bits; the module checks the ID as written).
    bool ZloadXMLAttribute(juce::XmlElement* element) override;
    // "\n<PRESET" DEF_ID ID ">", the values in ascending key, "\n</PRESET>".
    bool ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget, bool deviceTarget) final;
    bool ZupdateXMLAttribute(juce::OutputStream* stream, bool panelTarget, bool deviceTarget) final;

    // The value of the key into out; false (out unchanged) when absent.
    bool ZgetValue(juce::uint8 type, juce::uint8 channel, juce::uint8 aux, juce::uint8 parameter, juce::var& out) const;
    bool ZgetValue(juce::uint32 key, juce::var& out) const;
    // Updates the value of the key (its type follows the var) or adds a new value.
    bool ZsetValue(juce::uint8 type, juce::uint8 channel, juce::uint8 aux, juce::uint8 parameter, const juce::var& v);
    bool ZsetValue(juce::uint32 key, const juce::var& v);
    // Writes this set's values into the target's values of the same keys; keys the target
    // lacks are logged and skipped, the target's other keys stay.
    void ZapplyPreset(ZModulePreset* target) const;
    // Makes this set an exact copy of the source's keys and values.
    void ZcopyPreset(const ZModulePreset* source);
    // Deletes every value whose key the reference does not hold.
    void ZcleanupPresetValueSet(const ZModulePreset* reference);
    // Adds a value under its own key; false (and a log line) when the key is present.
    bool ZaddValue(ZZorvanModuleValue&& value);
    // Deletes the value of the key; false (and a log line) when absent.
    bool ZremoveValue(juce::uint32 key);
    ZModuleValue* ZgetValueObject(juce::uint32 key) { return values.Zfind(key); }
    const ZModuleValue* ZgetValueObject(juce::uint32 key) const { return values.Zfind(key); }
    int ZgetNumValues() const { return values.Zsize(); }

    // A new set made the way modules make theirs: object ID 230000, the owner as container,
    // initialised, no GUI twin, the given preset ID.
    static std::unique_ptr<ZModulePreset> ZcreateEmpty(ZBaseObject* owner, juce::uint16 presetID);

    juce::uint16 presetID = 0;
    ZModuleValueMap values;

    static const char* const C_elementTag;  // PRESET
    static const char* const C_presetIDTag; // ID

private:
    // DEF_ID and ID.
    void zappendXMLAttributes(ZXMLAttributes::ZPiece& piece) const;
    // The element written into the output buffer's block.
    bool zwriteTo(ZOutputBuffer& buffer);

    JUCE_DECLARE_NON_COPYABLE(ZModulePreset)
};

// The value set copied from one module to paste into another of the same shape.
class ZModuleParamCopyBuffer : public ZModulePreset
{
public:
    ZModuleParamCopyBuffer();
    ~ZModuleParamCopyBuffer() override;

    juce::String moduleDefinitionName;
    int numInputGroups = 0;
    int numOutputGroups = 0;
    int auxCount = 0;
};

// A module's stored presets by ID, with a mask of the slots in use: a walk over the presets
// passes the empty slots without reading them. Slots change only through Zset and Zreset. The
// slots' storage is made when the first preset is stored: a module without presets holds none.
class ZPresetSlots
{
public:
    static constexpr size_t C_count = 200;

    ZPresetSlots() = default;
    ZPresetSlots(ZPresetSlots&& other) noexcept { *this = std::move(other); }
    ZPresetSlots& operator=(ZPresetSlots&& other) noexcept;

    const std::unique_ptr<ZModulePreset>& operator[](size_t id) const { return zslots()[id]; }
    static constexpr size_t size() { return C_count; }
    auto begin() const { return zslots().cbegin(); }
    auto end() const { return zslots().cend(); }

    // Puts the preset (or nothing) in the slot; the one there before is deleted.
    void Zset(size_t id, std::unique_ptr<ZModulePreset> preset);
    void Zreset(size_t id) { Zset(id, nullptr); }
    void Zclear();
    int ZgetNumUsed() const;
    // Calls f(id, preset) for every slot in use, in ascending ID; f may change the slot it is given.
    template <typename F>
    void ZforEach(F&& f) const;

private:
    static constexpr size_t C_words = (C_count + 63) / 64;
    using Slots = std::array<std::unique_ptr<ZModulePreset>, C_count>;
    // Every slot empty, for a module that has not stored any.
    static const Slots& zemptySlots();
    const Slots& zslots() const { return slots != nullptr ? *slots : zemptySlots(); }

    std::array<std::uint64_t, C_words> used{};
    std::unique_ptr<Slots> slots; // null until a preset is stored

    JUCE_DECLARE_NON_COPYABLE(ZPresetSlots)
};

template <typename F>
void ZPresetSlots::ZforEach(F&& f) const
{
    for (size_t word = 0; word < C_words; ++word)
        for (std::uint64_t bits = used[word]; bits != 0; bits &= bits - 1)
        {
            const size_t id = word * 64 + (size_t) __builtin_ctzll(bits);
            f(id, (*slots)[id].get());
        }
}
