#pragma once
// Varnello preset image: fixed slots of positional 32-bit values with an enable byte each.
#include "ids/ZDSPZorvanPreset.h"

class ZDSPVarnelloPreset : public ZDSPZorvanPreset
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<ZDSPVarnelloPreset>;

    static constexpr juce::uint32 C_slotSize = 20992;
    static constexpr juce::uint32 C_numOfDeviceSlots = 70;
    static constexpr juce::uint32 C_presenceOffset = 0;
    static constexpr juce::uint32 C_nameOffset = 1;
    static constexpr juce::uint32 C_nameLength = 32;
    static constexpr juce::uint32 C_hashOffset = 33;
    static constexpr juce::uint32 C_hashLength = 32;
    static constexpr juce::uint32 C_noMuteOffset = 65;
    static constexpr juce::uint32 C_enableOffset = 512;
    static constexpr juce::uint32 C_valueOffset = 4608;
    static constexpr juce::uint32 C_maxEntryIndex = 4093;

    ZDSPVarnelloPreset();
    ~ZDSPVarnelloPreset() override;

    void ZinitializePresetHeader(juce::uint64 deviceId) override;
    bool ZenablePreset(juce::uint16 presetId, const juce::String& name, bool noMute) override;
    bool ZhasPreset(juce::uint16 presetId) override;
    juce::String ZgenerateHash(juce::uint16 presetId) override;
    juce::String ZgetPresetName(juce::uint16 presetId) override;
    bool ZloadFromCacheFile() override;
    bool ZwriteToCacheFile() override;
    using ZDSPZorvanPreset::ZwriteNextPresetValue;
    bool ZwriteNextPresetValue(juce::uint16 presetId, int value) override;
    bool ZwriteNextDisabledPresetValue(juce::uint16 presetId) override;
    bool ZhasFormOf(int dspType) const override { return dspType == 0; }
    juce::uint32 zgetFilledSize(juce::uint16 presetId) override;

    // Value `index` of a slot; false when the slot holds no preset or the value is not part of it.
    bool ZgetPresetDataValue(juce::uint16 presetId, juce::uint32 index, juce::int32& value);
    // Entries 0 to count - 1 in one pass over the slot: set[i] is 1 where ZgetPresetDataValue would
    // give entry i's value, and values[i] then holds it; 0 elsewhere. False, every set[i] 0, when
    // the preset is not there or count passes the last entry.
    bool ZgetPresetDataValues(juce::uint16 presetId, juce::uint32 count, juce::int32* values, unsigned char* set);

private:
    // The slot's bytes when the preset is there and lastIndex is an entry; null (logged when the
    // preset ID or index is out of range) otherwise.
    const unsigned char* zreadableSlot(juce::uint16 presetId, juce::uint32 lastIndex, const char* operation);
    bool zcheckWritableSlot(juce::uint16 presetId, const char* operation);
};
