#pragma once
// Third-party control configuration image: a count followed by the configuration records through
// which the device itself sends control strings to third-party equipment.
#include <juce_core/juce_core.h>

#include <mutex>

// What a module gives for one third-party record; each family lays it out in its own record.
struct ZDSP3rdPartyConfigRecord
{
    const juce::String* name = nullptr; // the third-party name
    juce::uint8 flags = 0;              // 16 unless MODTYPE is 1, + type x 4 + increment x 2 + toggle
    juce::uint8 stringType = 0;         // THIRD_STRING_TYPE
    juce::uint8 duplicatePolicy = 0;
    juce::uint32 scale = 1; // 10^PRECISION
    juce::int32 minimum = 0, maximum = 0;
    juce::uint16 moduleID = 0; // component ID of the module
    juce::uint8 channel = 0, aux = 0, parameter = 0;
    // The parameter's protocol target is made of these and the three numbers above.
    int processType = 0;
    const juce::String* moduleDefinitionName = nullptr;
    juce::uint8 moduleType = 0; // MODTYPE
};

class ZDSPZorvan3rdPartyControlConfig : public juce::ReferenceCountedObject
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<ZDSPZorvan3rdPartyControlConfig>;

    static constexpr const char* C_cacheFileSuffix = "_3rdParty.dat";

    ~ZDSPZorvan3rdPartyControlConfig() override;
    ZDSPZorvan3rdPartyControlConfig(const ZDSPZorvan3rdPartyControlConfig&) = delete;
    ZDSPZorvan3rdPartyControlConfig& operator=(const ZDSPZorvan3rdPartyControlConfig&) = delete;

    // Back to the empty image: device ID 0, count 0, every other byte 0xFF.
    virtual void ZinitializeBuffer();
    virtual juce::uint16 ZgetNumOfConfig() const;

    // Appends one record after the ones written; false when the maximum is reached or the record
    // is longer than a record slot.
    bool ZaddConfigRecord(const void* record, juce::uint32 size);
    // Appends the family's record of the fields; false (logged with the maximum) when the image
    // is full, and false for an image of no family.
    virtual bool ZwriteNextConfigValue(const ZDSP3rdPartyConfigRecord& record);
    // MD5 text of the given bytes (callers pass the buffer and its size); nothing is stored.
    juce::String ZgenerateHash(const void* bytes, int length) const;
    // MD5 text of the whole buffer; nothing is stored.
    juce::String ZgenerateHash() const { return ZgenerateHash(ZgetBuffer(), (int) bufferSize); }
    // The whole buffer to "<ID>_3rdParty.dat" in the data folder.
    bool ZwriteToCacheFile();

    void ZsetDeviceID(juce::uint64 id) { deviceID = id; }
    juce::uint64 ZgetDeviceID() const { return deviceID; }
    int ZgetMaxNumOfConfig() const { return maxNumOfConfig; }
    unsigned char* ZgetBuffer()
    {
        zensureBuffer();
        return buffer.getData();
    }
    const unsigned char* ZgetBuffer() const
    {
        zensureBuffer();
        return buffer.getData();
    }
    juce::uint32 ZgetBufferSize() const { return bufferSize; }

protected:
    ZDSPZorvan3rdPartyControlConfig(int maxConfigs, juce::uint32 size, juce::uint32 countBytes,
                                    juce::uint32 recordBytes);
    virtual void zsetNumOfConfig(juce::uint16 count);
    // The buffer is made, as the empty image, when first used: a device's proxy often never needs it.
    void zensureBuffer() const;
    // A big-endian 32-bit field; the record's bytes 0-47, the same in every family's record: name
    // (33 bytes), flags, string type, policy, then big-endian scale, minimum and maximum.
    static void zputBigEndian(unsigned char* at, juce::uint32 value);
    static void zputRecordHead(unsigned char* at, const ZDSP3rdPartyConfigRecord& record);

    int maxNumOfConfig;
    mutable juce::HeapBlock<unsigned char> buffer;
    mutable std::once_flag bufferMade;
    juce::uint32 bufferSize;
    juce::uint64 deviceID = 0;
    juce::uint32 countFieldSize;
    juce::uint32 recordSize;
};
