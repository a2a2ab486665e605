#pragma once
// Third-party control configuration image: a count followed by the configuration records through
// which the device itself sends control strings to third-party equipment.
#include <juce_core/juce_core.h>

#include <mutex>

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

    int maxNumOfConfig;
    mutable juce::HeapBlock<unsigned char> buffer;
    mutable std::once_flag bufferMade;
    juce::uint32 bufferSize;
    juce::uint64 deviceID = 0;
    juce::uint32 countFieldSize;
    juce::uint32 recordSize;
};

// Count in byte 0; at most 100 records of 64 bytes from byte 1.
class ZDSPVarnello3rdPartyControlConfig : public ZDSPZorvan3rdPartyControlConfig
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<ZDSPVarnello3rdPartyControlConfig>;
    static constexpr int C_maxNumOfConfig = 100;
    static constexpr juce::uint32 C_bufferSize = 8192;
    static constexpr juce::uint32 C_recordSize = 64;

    ZDSPVarnello3rdPartyControlConfig();
};

// Count in the big-endian 16-bit word at bytes 0-1; at most 1000 records of 128 bytes from byte 2.
class ZDSPTolmar3rdPartyControlConfig : public ZDSPZorvan3rdPartyControlConfig
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<ZDSPTolmar3rdPartyControlConfig>;
    static constexpr int C_maxNumOfConfig = 1000;
    static constexpr juce::uint32 C_bufferSize = 131072;
    static constexpr juce::uint32 C_recordSize = 128;

    ZDSPTolmar3rdPartyControlConfig();
    void ZinitializeBuffer() override;
    juce::uint16 ZgetNumOfConfig() const override;

protected:
    void zsetNumOfConfig(juce::uint16 count) override;
};
