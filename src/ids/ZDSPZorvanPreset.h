#pragma once
// Compiled preset image of one DSP device: one slot per preset ID, each a byte buffer in the
// family's layout. Slot buffers are created when a slot is enabled and hold only what the slot
// needs, growing up to the slot size.
#include <juce_core/juce_core.h>

#include <vector>

class ZDSPZorvanPreset : public juce::ReferenceCountedObject
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<ZDSPZorvanPreset>;

    static constexpr juce::uint32 C_maxNumOfSlots = 200;
    static constexpr const char* C_cacheFileSuffix = "_Preset.dat";

    explicit ZDSPZorvanPreset(juce::uint32 slotSizeInBytes);
    ~ZDSPZorvanPreset() override;
    ZDSPZorvanPreset(const ZDSPZorvanPreset&) = delete;
    ZDSPZorvanPreset& operator=(const ZDSPZorvanPreset&) = delete;

    // Sets the device and returns every slot to the empty state (buffers stay allocated).
    virtual void ZinitializePresetHeader(juce::uint64 deviceId);
    // Makes a slot present (buffer created when missing) and writes its header.
    virtual bool ZenablePreset(juce::uint16 presetId, const juce::String& name, bool noMute);
    virtual bool ZhasPreset(juce::uint16 presetId);
    // Computes, stores and returns the slot's MD5 text.
    virtual juce::String ZgenerateHash(juce::uint16 presetId) = 0;
    virtual juce::String ZgetPresetName(juce::uint16 presetId) = 0;
    // The per-device cache file "<ID>_Preset.dat"; false when it was not read or written whole.
    virtual bool ZloadFromCacheFile() = 0;
    virtual bool ZwriteToCacheFile() = 0;
    // The value forms a family does not use refuse (false, logged).
    virtual bool ZwriteNextPresetValue(juce::uint16 presetId, int value);
    virtual bool ZwriteNextPresetValue(juce::uint16 presetId, const juce::String& target, int value);
    virtual bool ZwriteNextDisabledPresetValue(juce::uint16 presetId);
    // Whether the image is in the form of a DSP type's family (as the netlists answer it).
    virtual bool ZhasFormOf(int dspType) const
    {
        juce::ignoreUnused(dspType);
        return false;
    }
    // Text form: appends bytes to the preset's value text; ignored by the other forms.
    virtual void ZappendPresetText(juce::uint16 presetId, const void* bytes, size_t size)
    {
        juce::ignoreUnused(presetId, bytes, size);
    }
    // Number of slot bytes that are sent.
    virtual juce::uint32 zgetFilledSize(juce::uint16 presetId) = 0;

    void ZclearPreset(juce::uint16 presetId);
    // The slot's buffer and, in size, zgetFilledSize; null (logged) for an invalid or empty slot.
    unsigned char* ZgetFilledPresetBuffer(juce::uint16 presetId, juce::uint32& size);
    // The slot's buffer at its full slot size (created 0xFF-filled when missing); null for an invalid ID.
    unsigned char* ZgetEntirePresetBuffer(juce::uint16 presetId, juce::uint32& size);
    // Pointer forms of the two getters; a null size pointer is allowed, a failure leaves *size as it was.
    unsigned char* ZgetFilledPresetBuffer(juce::uint16 presetId, juce::uint32* size)
    {
        juce::uint32 length = size != nullptr ? *size : 0;
        auto* data = ZgetFilledPresetBuffer(presetId, length);
        if (size != nullptr)
            *size = length;
        return data;
    }
    unsigned char* ZgetEntirePresetBuffer(juce::uint16 presetId, juce::uint32* size)
    {
        juce::uint32 length = size != nullptr ? *size : 0;
        auto* data = ZgetEntirePresetBuffer(presetId, length);
        if (size != nullptr)
            *size = length;
        return data;
    }
    void ZgenerateAllHash();
    juce::String ZgetHash(juce::uint16 presetId);

    void ZsetDeviceID(juce::uint64 id) { deviceID = id; }
    juce::uint64 ZgetDeviceID() const { return deviceID; }
    juce::uint32 ZgetNumOfSlots() const { return numOfSlots; }
    // Bytes the slot's buffer holds now (0 without a buffer).
    juce::uint32 ZgetSlotCapacity(juce::uint16 presetId) const;
    // Gives back each slot's trailing 0xFF bytes (a slot keeps at least one byte); the bytes read
    // the same, since a slot grows again with 0xFF. For images that wait to be sent. A slot keeps
    // the room of fewer than C_spareKept bytes rather than copy itself to give them back.
    void ZreleaseUnusedSpace();
    static constexpr size_t C_spareKept = 64;

protected:
    bool zisValidSlot(juce::uint16 presetId) const { return presetId < numOfSlots && presetId < C_maxNumOfSlots; }
    bool zhasBuffer(juce::uint16 presetId) const { return !slotBuffer[presetId].empty(); }
    // Bytes a newly enabled slot starts with.
    virtual juce::uint32 zinitialSlotBytes() const { return slotSize; }
    // Grows the slot's buffer to at least `bytes` (never past the slot size); new bytes are 0xFF.
    bool zreserve(juce::uint16 presetId, juce::uint32 bytes);
    juce::File zcacheFile() const;

    juce::uint64 deviceID = 0;
    juce::String slotHash[C_maxNumOfSlots];
    std::vector<unsigned char> slotBuffer[C_maxNumOfSlots];
    juce::int32 filledSize[C_maxNumOfSlots] = {};
    juce::uint32 numOfSlots = C_maxNumOfSlots;
    juce::uint32 slotSize = 0;
};
