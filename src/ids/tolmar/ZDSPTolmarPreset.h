#pragma once
// Tolmar preset image: slots of an 80-byte header followed by target/value pairs in
// control-string form. A slot's buffer starts small and grows with its pairs up to 1 MiB.
#include "ids/ZDSPZorvanPreset.h"

class ZDSPTolmarPreset : public ZDSPZorvanPreset
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<ZDSPTolmarPreset>;

    static constexpr juce::uint32 C_slotSize = 1048576;
    static constexpr juce::uint32 C_headerSize = 80;
    static constexpr juce::uint32 C_maxDataLength = 1048576;
    // Bytes a slot grows to at its first pair (header and a first stretch of pairs); a newly
    // enabled slot holds its header alone, as the slots of presets without values stay.
    static constexpr juce::uint32 C_initialSlotBytes = C_headerSize + 4096;
    static constexpr juce::uint32 C_presetIDOffset = 0;
    static constexpr juce::uint32 C_dataLengthOffset = 2;
    static constexpr juce::uint32 C_noMuteOffset = 6;
    static constexpr juce::uint32 C_nameOffset = 7;
    static constexpr juce::uint32 C_nameLength = 32;
    static constexpr juce::uint32 C_hashOffset = 39;
    static constexpr juce::uint32 C_hashLength = 32;

    ZDSPTolmarPreset();
    ~ZDSPTolmarPreset() override;

    void ZinitializePresetHeader(juce::uint64 deviceId) override;
    bool ZenablePreset(juce::uint16 presetId, const juce::String& name, bool noMute) override;
    bool ZhasPreset(juce::uint16 presetId) override;
    juce::String ZgenerateHash(juce::uint16 presetId) override;
    juce::String ZgetPresetName(juce::uint16 presetId) override;
    bool ZloadFromCacheFile() override;
    bool ZwriteToCacheFile() override;
    using ZDSPZorvanPreset::ZwriteNextPresetValue;
    bool ZwriteNextPresetValue(juce::uint16 presetId, const juce::String& target, int value) override;
    bool ZhasFormOf(int dspType) const override { return dspType == 1; }
    juce::uint32 zgetFilledSize(juce::uint16 presetId) override;

    // Data length of a slot (bytes of pairs after the header).
    juce::uint32 ZgetDataLength(juce::uint16 presetId) const;
    // Takes a slot as a device gives it (header and data): false, with the slot unchanged, for
    // an invalid slot, fewer bytes than the header or a header that claims more than was given.
    bool ZsetPresetFromBytes(juce::uint16 presetId, const unsigned char* bytes, juce::uint32 size);

protected:
    juce::uint32 zinitialSlotBytes() const override { return C_headerSize; }
    // Message prefix: the class's own name.
    virtual const char* zclassName() const { return "ZDSPTolmarPreset"; }
    juce::uint32 zdataCapacity() const;
};
